/*
 * Saves the stored photos of chosen grid rows as files in one folder and words the outcome for the
 * user. ExportPhotos takes the rows in turn: it reads the photo, has FileName make a name from the
 * grid value, and passes both to SavePhotoFile, which asks the replace callback before touching an
 * existing file. Each row handled adds to exactly one part of Result, which ResultText then turns
 * into the message.
 */
#include "persondata/PhotoExport.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "platform/FileSave.h"
#include "platform/Multilanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace PhotoExport {

namespace {
constexpr qsizetype MaxFailuresListed = 10;
}

QString FileName(const QString& value, const QString& recordNumber) {
    // Records with equal values, or several with none, get the same name; the later one then meets
    // the earlier file and goes through the replace question.
    if (value.isEmpty())
        return QStringLiteral("NoName");
    QString name;
    for (const QChar c : value) {
        if (c.category() == QChar::Other_Control)
            continue;
        name += c == '/' || c == '\\' ? QChar('_') : c;
    }
    // One pass is not enough: "...." first becomes ".." and only then ".". For "../A/B" the steps
    // give ".._A_B", "._A_B" and, once the leading point is gone, "_A_B".
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("."));
    // A leading point would hide the file.
    while (name.startsWith('.') || name.startsWith(' '))
        name.remove(0, 1);
    name = name.trimmed();
    // A value such as "..." is used up by the steps above and takes the record number, not
    // "NoName".
    return name.isEmpty() ? recordNumber : name;
}

SaveOutcome SavePhotoFile(const QString& folder, const QString& name, const ReplaceFile& replace,
                          const QByteArray& bytes, QString* failure) {
    // The format is read from the bytes themselves, so the same name can lead to different files
    // for a PNG and a JPEG.
    QString extension = PictureFormatFromStream(bytes);
    if (extension.isEmpty())
        extension = QStringLiteral("jpg");
    const QString path = QDir(folder).filePath(name + '.' + extension);
    const QFileInfo existing(path);
    // exists() follows a link and is false when the target is missing, so links need their own
    // test.
    if (existing.exists() || existing.isSymLink()) {
        if (!replace(path))
            return SaveOutcome::NotReplaced;
        // A link is replaced, never written through.
        if (existing.isSymLink() && !QFile::remove(path)) {
            *failure = SaveFailureText(path, errno);
            return SaveOutcome::Failed;
        }
    }
    return SaveFileWhole(path, bytes, failure) ? SaveOutcome::Written : SaveOutcome::Failed;
}

Result ExportPhotos(PersonRecordModel& records, const QList<int>& rows, int namingColumn,
                    PersonRecords::Photo photo, const QString& folder, const ReplaceFile& replace) {
    Result result;
    for (const int row : rows) {
        const qint64 autoId = records.autoId(row);
        const QByteArray bytes = PersonRecords::photoBytes(SharedConnection(), autoId, photo);
        // Tested before any name is made, so a record without a photo never raises the replace
        // question.
        if (bytes.isEmpty()) {
            ++result.withoutPhoto;
            continue;
        }
        // Column 0 supplies the record number; the AutoId steps in when that cell is empty, so
        // FileName has a fallback that is not empty.
        QString number = records.data(records.index(row, 0)).toString();
        if (number.isEmpty())
            number = QString::number(autoId);
        const QString value = records.data(records.index(row, namingColumn)).toString();
        // Fresh for each row, so a reason cannot carry over to the next file.
        QString failure;
        switch (SavePhotoFile(folder, FileName(value, number), replace, bytes, &failure)) {
        case SaveOutcome::Written:
            ++result.written;
            break;
        case SaveOutcome::NotReplaced:
            ++result.notWritten;
            break;
        case SaveOutcome::Failed:
            result.failures.append(failure);
            break;
        }
    }
    return result;
}

QString ResultText(const Result& result, bool singleRecord) {
    QString text = singleRecord ? QStringLiteral("OK:%1!").arg(result.written)
                                : QStringLiteral("OK!Total:%1!").arg(result.written);
    // A count of zero adds no line, so a run without trouble shows only the OK text.
    if (result.withoutPhoto > 0)
        text += '\n' +
                GetLangStr(QStringLiteral("PhotoExportNoPhoto"), QStringLiteral("没有图像而跳过的记录：")) +
                QString::number(result.withoutPhoto);
    if (result.notWritten > 0)
        text += '\n' +
                GetLangStr(QStringLiteral("PhotoExportNotReplaced"), QStringLiteral("未覆盖的同名文件：")) +
                QString::number(result.notWritten);
    if (!result.failures.isEmpty()) {
        text += '\n' + GetLangStr(QStringLiteral("PhotoExportFailed"), QStringLiteral("没有写入的文件：")) +
                QString::number(result.failures.size());
        // The count above covers all failures, the list only the first ones: 12 failures show the
        // number 12, ten reasons and a closing "…".
        const qsizetype shown = std::min<qsizetype>(result.failures.size(), MaxFailuresListed);
        for (qsizetype i = 0; i < shown; ++i)
            text += '\n' + result.failures[i];
        if (shown < result.failures.size())
            text += QStringLiteral("\n…");
    }
    return text;
}

} // namespace PhotoExport
