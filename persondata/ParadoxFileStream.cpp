#include "persondata/ParadoxFileStream.h"

#include <cerrno>

namespace {

// While opening a table pxlib seeks a few times for its header, and at most four times for
// each block it visits; a sound chain visits each block once, so twice that is ample.
constexpr qint64 SeeksForTheHeader = 64;
constexpr qint64 SeeksPerBlock = 2 * 4;
constexpr qint64 SmallestBlock = 1024;

} // namespace

ParadoxFileStream::ParadoxFileStream(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
        return;
    size_ = file_.size();
    seeksLeft_ = SeeksForTheHeader + SeeksPerBlock * (size_ / SmallestBlock);
    cookie_io_functions_t functions = {};
    functions.read = &ParadoxFileStream::read;
    functions.seek = &ParadoxFileStream::seek;
    stream_ = fopencookie(this, "rb", functions);
}

ParadoxFileStream::~ParadoxFileStream() {
    if (stream_)
        std::fclose(stream_);
}

ssize_t ParadoxFileStream::read(void* cookie, char* buffer, size_t size) {
    auto* self = static_cast<ParadoxFileStream*>(cookie);
    return self->file_.read(buffer, qint64(size));
}

int ParadoxFileStream::seek(void* cookie, off64_t* offset, int whence) {
    auto* self = static_cast<ParadoxFileStream*>(cookie);
    const qint64 position = self->file_.pos();
    qint64 target = *offset;
    if (whence == SEEK_CUR)
        target += position;
    else if (whence == SEEK_END)
        target += self->size_;
    *offset = target;
    if (target == position)
        return 0;
    if (target < 0 || target > self->size_ || self->seeksLeft_ == 0) {
        errno = EINVAL;
        return -1;
    }
    if (self->seeksLeft_ > 0)
        --self->seeksLeft_;
    return self->file_.seek(target) ? 0 : -1;
}
