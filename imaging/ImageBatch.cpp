/*
 * Applies one operation to a list of pictures and saves each result under its old name in another
 * folder. Run sends every file through ProcessFile, which decodes it, calls the operation and
 * saves through SavePicture, and it sorts the names into the report. ReportText then turns that
 * report into lines for the user.
 */
#include "imaging/ImageBatch.h"

#include "platform/FileSave.h"
#include "platform/Multilanguage.h"
#include "platform/PictureFile.h"

#include <QDir>

namespace ImageBatch {

QStringList PictureFiles(const QString& folder) {
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({"*.jpeg", "*.jpg", "*.bmp"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool SavePicture(const QImage& picture, const QString& fileName) {
    // Only the last four characters count, so "a.BMP" is saved as BMP while "a.jpeg" gives "JPEG"
    // and falls through to JPG.
    if (fileName.right(4).toUpper() == ".BMP")
        return SavePictureWhole(fileName, picture, "BMP");
    return SavePictureWhole(fileName, picture, "JPG", 100);
}

bool ProcessFile(const QString& sourceFile, const QString& destFile, const Operation& operation) {
    const QImage picture = PictureLimits::decodeFile(sourceFile);
    if (picture.isNull())
        return false;
    return SavePicture(operation(picture), destFile);
}

Report Run(const QString& sourceFolder, const QStringList& files, const QString& destFolder,
           const Operation& operation, const Step& step) {
    Report report;
    QDir().mkpath(destFolder);
    const QDir source(sourceFolder), dest(destFolder);
    for (int i = 0; i < files.size(); ++i) {
        const QString& name = files[i];
        if (ProcessFile(source.filePath(name), dest.filePath(name), operation))
            report.done << name;
        else
            report.skipped << name;
        // The step is asked after skipped files too. Stopping after the last of 3 files leaves
        // stopped false, since 3 < 3 fails and nothing was left undone.
        if (step && !step(i + 1)) {
            report.stopped = i + 1 < files.size();
            break;
        }
    }
    return report;
}

QString ReportText(const Report& report) {
    QStringList lines;
    if (report.stopped)
        lines << GetLangStr("BatchImageStopped", "处理已停止。");
    lines << GetLangStr("BatchImageDone", "已处理的图片：%1").arg(report.done.size());
    if (!report.skipped.isEmpty())
        lines << GetLangStr("BatchImageSkipped", "无法读取或保存、已跳过的图片：%1")
                     .arg(report.skipped.join(QStringLiteral(", ")));
    return lines.join('\n');
}

} // namespace ImageBatch
