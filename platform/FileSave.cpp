/*
 * Writes files so that the target is replaced in one step or not at all, and turns failures into a
 * message for the user. FileSave does this through QSaveFile; PdfFileSave does it by hand with a
 * temporary file and rename(), because something else writes the bytes. Both flush to disk before
 * the replacement. Errors travel as errno values, which is why errno is cleared before the calls
 * whose result is reported.
 */
#include "platform/FileSave.h"

#include "platform/Multilanguage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString reasonOf(const QString& path, int error, const QString& systemText) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // The most specific cause comes first: with a missing folder the later tests on the file and
    // its folder would mislead.
    if (!folder.isDir())
        return GetLangStr(QStringLiteral("SaveNoFolder"), QStringLiteral("文件夹“%1”不存在。"))
            .arg(nativePath(folder.filePath()));
    // The limit counts encoded bytes, not characters: 90 Chinese characters take 270 bytes in
    // UTF-8 and exceed a limit of 255.
    if (error == ENAMETOOLONG || QFile::encodeName(file.fileName()).size() > NAME_MAX)
        return GetLangStr(QStringLiteral("SaveNameTooLong"), QStringLiteral("文件名过长。"));
    if (error == ENOSPC || error == EFBIG || error == EDQUOT)
        return GetLangStr(QStringLiteral("SaveDiskFull"), QStringLiteral("磁盘空间不足。"));
    if (file.exists() && !file.isWritable())
        return GetLangStr(QStringLiteral("SaveFileReadOnly"), QStringLiteral("文件是只读的。"));
    if (error == EACCES || error == EPERM || error == EROFS || !folder.isWritable())
        return GetLangStr(QStringLiteral("SaveFolderReadOnly"), QStringLiteral("文件夹“%1”不可写入。"))
            .arg(nativePath(folder.filePath()));
    return systemText;
}

} // namespace

QString SaveFailureText(const QString& path, int error, const QString& systemText) {
    return GetLangStr(QStringLiteral("SaveFileErr"), QStringLiteral("文件“%1”没有保存：%2"))
        .arg(nativePath(path), reasonOf(path, error, systemText));
}

FileSave::FileSave(const QString& path) : path_(path), file_(path) {
    // Unbuffered: a failed write shows at once, never first at the commit.
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(errno);
}

bool FileSave::write(const QByteArray& bytes) {
    if (!failure_.isEmpty())
        return false;
    errno = 0;
    if (file_.write(bytes) != bytes.size()) {
        // A short write need not set errno, so 0 is reported as a full disk.
        fail(errno ? errno : ENOSPC);
        return false;
    }
    return true;
}

bool FileSave::commit() {
    if (!failure_.isEmpty())
        return false;
    errno = 0;
    // EINVAL and EROFS mean that this kind of file cannot be synced, which is no reason to give up
    // the save.
    if (!file_.flush() || (::fdatasync(file_.handle()) != 0 && errno != EINVAL && errno != EROFS)) {
        fail(errno);
        return false;
    }
    errno = 0;
    if (!file_.commit()) {
        fail(errno);
        return false;
    }
    return true;
}

void FileSave::fail(int error) {
    // The error text is fetched before cancelWriting() touches the file.
    failure_ = SaveFailureText(path_, error, file_.errorString());
    if (file_.isOpen())
        file_.cancelWriting();
}

PdfFileSave::PdfFileSave(const QString& path) : path_(path) {
    // Made in the target's folder, since rename() cannot cross file systems.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    errno = 0;
    if (!file.open()) {
        failure_ = SaveFailureText(path, errno, file.errorString());
        return;
    }
    // The permissions of the file it replaces, else those a new file takes.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(path).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put back at once. A umask of 022
        // gives 0666 & ~022 = 0644.
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    ::fchmod(file.handle(), mode);
    printPath_ = file.fileName();
}

PdfFileSave::~PdfFileSave() {
    // Still set when commit() was not called or failed, so the unfinished file is removed.
    if (!printPath_.isEmpty())
        QFile::remove(printPath_);
}

bool PdfFileSave::commit() {
    if (printPath_.isEmpty())
        return false;
    QFile printed(printPath_);
    // A complete PDF ends with this marker, so the last 1024 bytes are enough: a file of 5000
    // bytes is read from 3976, a shorter one than 1024 from 0.
    const qint64 tail = 1024;
    bool whole = printed.open(QIODevice::ReadOnly) &&
                 printed.seek(std::max<qint64>(0, printed.size() - tail)) &&
                 printed.read(tail).contains("%%EOF");
    whole = whole && ::fdatasync(printed.handle()) == 0;
    printed.close();
    errno = 0;
    if (!whole ||
        ::rename(QFile::encodeName(printPath_).constData(), QFile::encodeName(path_).constData()) != 0) {
        // An incomplete print leaves no usable errno and is reported as a full disk.
        failure_ = SaveFailureText(path_, whole ? errno : ENOSPC);
        return false;
    }
    // The file now has the target's name. Clearing the path keeps the destructor from removing
    // anything and makes a second commit() return false.
    printPath_.clear();
    return true;
}

bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* failure) {
    FileSave save(path);
    const bool saved = save.write(bytes) && save.commit();
    if (failure)
        *failure = save.failure();
    return saved;
}

QByteArray EncodePicture(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, format, quality))
        return {};
    return bytes;
}

bool SavePictureWhole(const QString& path, const QImage& image, const char* format, int quality,
                      QString* failure) {
    const QByteArray bytes = EncodePicture(image, format, quality);
    // Encoding is finished before the target is touched, so a picture that cannot be encoded
    // leaves the old file alone.
    if (bytes.isEmpty()) {
        if (failure)
            *failure = SaveFailureText(
                path, 0, GetLangStr(QStringLiteral("PicEncodeErr"), QStringLiteral("图片无法编码。")));
        return false;
    }
    return SaveFileWhole(path, bytes, failure);
}
