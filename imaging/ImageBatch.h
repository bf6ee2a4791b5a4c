#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

// One operation applied to many picture files, written under their own names into
// another folder.
namespace ImageBatch {

// The JPEG and BMP files of the folder itself, by name.
QStringList PictureFiles(const QString& folder);
// JPEG at quality 100, or BMP when the name ends with ".bmp" in any case.
bool SavePicture(const QImage& picture, const QString& fileName);

struct Report {
    QStringList done;
    QStringList skipped; // unreadable or unwritable files
    bool stopped = false;
};

using Operation = std::function<QImage(const QImage&)>;
// Called after each file with the number of files handled; false stops the run.
using Step = std::function<bool(int handled)>;

// Loads each file of the source folder, applies the operation and saves the result
// into the destination folder (made when missing). A file that cannot be read or
// written is skipped and the run goes on.
Report Run(const QString& sourceFolder, const QStringList& files, const QString& destFolder,
           const Operation& operation, const Step& step);
// Processes one file; false when it could not be read or written.
bool ProcessFile(const QString& sourceFile, const QString& destFile, const Operation& operation);

// What a stopped or partly failed run did, for the user.
QString ReportText(const Report& report);
// Whether the user needs to be told more than that the run is over.
inline bool NeedsReport(const Report& report) {
    return report.stopped || !report.skipped.isEmpty();
}

} // namespace ImageBatch
