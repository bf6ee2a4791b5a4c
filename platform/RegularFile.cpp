#include "platform/RegularFile.h"

#include "platform/Multilanguage.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 ReadPiece = qint64(1) << 20;

std::optional<QByteArray> refuse(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> ReadRegularFile(const QString& fileName, qint64 maxBytes, QString* reason) {
    // Opened without waiting, so that a pipe without a writer cannot block; checked by what
    // was opened, so that the name cannot change between the check and the read.
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return refuse(reason, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return refuse(reason, GetLangStr(QStringLiteral("NotRegularFile"),
                                         QStringLiteral("这不是普通文件（可能是设备、管道或文件夹）")));
    }
    ::fcntl(descriptor, F_SETFL, O_RDONLY);
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return refuse(reason, file.errorString());
    }
    // In pieces, to the end or one byte past the limit: a file may grow while it is read.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(status.st_size, maxBytes) + 1));
    while (bytes.size() <= maxBytes) {
        const QByteArray piece = file.read(std::min<qint64>(ReadPiece, maxBytes + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > maxBytes)
        return refuse(reason,
                      GetLangStr(QStringLiteral("FileTooLarge"), QStringLiteral("文件超过 %L1 字节的上限"))
                          .arg(maxBytes));
    if (file.error() != QFileDevice::NoError)
        return refuse(reason, file.errorString());
    return bytes;
}
