#pragma once

#include <QFile>
#include <cstdio>

// A read-only stdio stream over a Paradox table for pxlib. pxlib follows the chain of data
// blocks without bounds, and for an encrypted table it follows the decrypted chain, reading
// blocks past the end of the file as if they were there. This stream refuses to seek past
// the end, and while the table is opened it refuses more seeks than walking every block a
// few times needs, so that an endless chain fails instead of hanging.
class ParadoxFileStream {
public:
    explicit ParadoxFileStream(const QString& path);
    ~ParadoxFileStream();
    ParadoxFileStream(const ParadoxFileStream&) = delete;
    ParadoxFileStream& operator=(const ParadoxFileStream&) = delete;

    // Null when the file cannot be opened.
    FILE* stream() const { return stream_; }
    // Lifts the bound on seeks once pxlib has opened the table and built its block index.
    void endOpening() { seeksLeft_ = -1; }

private:
    static ssize_t read(void* cookie, char* buffer, size_t size);
    static int seek(void* cookie, off64_t* offset, int whence);

    QFile file_;
    qint64 size_ = 0;
    FILE* stream_ = nullptr;
    qint64 seeksLeft_ = -1;
};
