#include "TestSupport.h"

#include "platform/AnsiCodec.h"
#include "platform/FontChooser.h"
#include "platform/LangId.h"
#include "platform/ProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QtEndian>

#include <csignal>
#include <gtest/gtest.h>
#include <zip.h>

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The content streams of a PDF file, inflated.
QByteArray pdfPageContents(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    static const QRegularExpression stream(R"(/FlateDecode[^>]*>>\s*stream\r?\n)");
    QByteArray contents;
    // Latin-1 turns each byte into one character, so match positions in the string are also
    // offsets into bytes.
    for (const QRegularExpressionMatch& found : stream.globalMatch(QString::fromLatin1(bytes))) {
        const qsizetype start = found.capturedEnd();
        // qUncompress wants the expected size as four big-endian bytes in front of the zlib data.
        // The real size is unknown here, so 16 MiB is given as a first guess.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(1 << 24, sized.data());
        const QByteArray inflated =
            qUncompress(sized + bytes.mid(start, bytes.indexOf("endstream", start) - start));
        // Page content is told by its cm operator, which sets the transformation. Data that failed
        // to inflate is empty and drops out as well.
        if (inflated.contains(" cm\n"))
            contents += inflated;
    }
    return contents;
}

// Alpha counts in the comparison, so background must be a full ARGB value such as 0xFFFFFFFF. Ink
// at (2, 3) and (5, 4) gives a 4 x 2 rectangle at (2, 3); no ink gives a null rectangle.
QRect inkBounds(const QImage& image, QRgb background) {
    QRect bounds;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (line[x] != background)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

ScriptedDialogs::ScriptedDialogs(QList<Dialogs::Answer> answers) : answers_(std::move(answers)) {
    // The hook captures this, so it must be cleared before the object is gone. A dialog with no
    // answer left fails the test but is cancelled, so the code that asked can go on.
    Dialogs::setHook([this](const Dialogs::Request& request) {
        requests_.append(request);
        if (answers_.isEmpty()) {
            ADD_FAILURE() << "unexpected dialog: " << request.text.toStdString();
            return Dialogs::Answer{Dialogs::IDCANCEL, false, {}, {}};
        }
        return answers_.takeFirst();
    });
}

ScriptedDialogs::~ScriptedDialogs() {
    Dialogs::setHook({});
}

FontAndColourChoice::FontAndColourChoice(const QFont& font, QColor colour) {
    // One hook serves both choosers: a font is set in the FontChooser window itself, a colour goes
    // back in the answer.
    Dialogs::setHook([font, colour](const Dialogs::Request& request) {
        if (auto* chooser = qobject_cast<FontChooser*>(request.window)) {
            chooser->setCurrentFont(font);
            chooser->accept();
        }
        return Dialogs::Answer{QDialog::Accepted, true, {}, colour};
    });
}

FontAndColourChoice::~FontAndColourChoice() {
    Dialogs::setHook({});
}

TempProgramFolder::TempProgramFolder(int langId) {
    ProgramFolder::setOverride(dir_.path());
    LangId::setOverride(langId);
}

TempProgramFolder::~TempProgramFolder() {
    ProgramFolder::setOverride({});
    LangId::setOverride(0);
}

void TempProgramFolder::write(const QString& relativePath, const QString& text) const {
    const QString path = file(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    out.write(AnsiCodec::fromUnicode(text));
}

void writeZip(const QString& path, const QList<std::pair<const char*, QByteArray>>& members) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : members) {
        // The final 0 leaves the bytes with the caller. libzip reads them in zip_close, so members
        // must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Cells are inline strings, so no shared string table is needed and numbers too are stored as
// text. They carry no references, so only their order places them.
void writeXlsx(const QString& path, const QList<QStringList>& rows) {
    QByteArray sheet = "<worksheet><sheetData>";
    for (const QStringList& row : rows) {
        sheet += "<row>";
        for (const QString& cell : row)
            sheet += "<c t=\"inlineStr\"><is><t>" + cell.toHtmlEscaped().toUtf8() + "</t></is></c>";
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    writeZip(path,
             {{"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="Sheet1" r:id="rId1"/>)"
                                  R"(</sheets></workbook>)"},
              {"xl/_rels/workbook.xml.rels",
               R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
              {"xl/worksheets/sheet1.xml", sheet}});
}

QByteArray encodedPicture(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray filledPicture(const char* format, QColor color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return encodedPicture(image, format);
}

namespace {

template <typename T> void putLittleEndian(QByteArray& out, T value) {
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof value);
}

} // namespace

QByteArray emptyGif(int width, int height) {
    // Declares its size in 26 bytes in all: the screen height stays 0 and the frame holds the real
    // one. Both sides must fit 16 bits.
    QByteArray gif("GIF89a");
    for (const quint16 value : {quint16(width), quint16(0)}) // the logical screen
        putLittleEndian(gif, value);
    gif.append(QByteArray(3, '\0')).append(','); // no colour table; the frame:
    for (const quint16 value : {quint16(0), quint16(0), quint16(width), quint16(height)})
        putLittleEndian(gif, value);
    return gif.append("\0\x02\x00;", 4); // no colour table, code size 2, no data blocks, end
}

QByteArray emptyRunLengthBmp(int width, int height) {
    // Headers and palette make 1078 bytes and two bytes of data follow, so the file has 1080 bytes
    // whatever size it claims.
    const qint32 dataOffset = 14 + 40 + 256 * 4;
    QByteArray bmp("BM");
    for (const qint32 value : {dataOffset + 2, 0, dataOffset, 40, width, height})
        putLittleEndian(bmp, value);
    putLittleEndian(bmp, qint16(1)); // planes
    putLittleEndian(bmp, qint16(8)); // bits a pixel
    for (const qint32 value : {1 /* run-length */, 2, 2835, 2835, 256, 0})
        putLittleEndian(bmp, value);
    bmp.append(QByteArray(256 * 4, '\0'));
    return bmp.append("\x00\x01", 2); // end of picture
}

QList<std::pair<const char*, QByteArray>> picturesBeyondTheLimit() {
    // At four bytes a pixel this is 134,250,496 bytes, one row more than 128 MiB.
    QImage grey(8192, 4097, QImage::Format_Grayscale8);
    grey.fill(0);
    const QByteArray png = encodedPicture(grey, "PNG");
    QByteArray icon = QByteArray::fromHex("000001000100"
                                          "10100000010008000000000016000000");
    // The PNG's length goes in at offset 14; the PNG itself follows the 22-byte header.
    qToLittleEndian<quint32>(quint32(png.size()), icon.data() + 14);
    return {{"GIF 24889 x 1400", emptyGif(24889, 1400)},
            {"BMP 8192 x 4097", emptyRunLengthBmp(8192, 4097)},
            {"icon of 16 x 16 holding 8192 x 4097", icon + png}};
}

UnlimitedDecoders::UnlimitedDecoders() : saved_(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(0);
}

UnlimitedDecoders::~UnlimitedDecoders() {
    QImageReader::setAllocationLimit(saved_);
}

namespace {

void putU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void putU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// PackBits as the format defines it: a run of 3 or more equal bytes becomes a repeat,
// the rest literal runs of at most 128 bytes.
QByteArray packBits(const QByteArray& row) {
    QByteArray out;
    qsizetype i = 0;
    while (i < row.size()) {
        qsizetype run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            out.append(char(1 - run));
            out.append(row[i]);
            i += run;
            continue;
        }
        qsizetype literal = 0;
        // Stops before three equal bytes so that they can become a repeat: AABBB gives 01 A A,
        // then FE B. At least one byte is taken, since a run of three at i was handled above, so
        // the outer loop moves on.
        while (i + literal < row.size() && literal < 128 &&
               !(i + literal + 2 < row.size() && row[i + literal] == row[i + literal + 1] &&
                 row[i + literal] == row[i + literal + 2]))
            ++literal;
        out.append(char(literal - 1));
        out.append(row.mid(i, literal));
        i += literal;
    }
    return out;
}

} // namespace

QByteArray psdFile(quint16 mode, int depth, int width, int height, const QList<QList<int>>& channels,
                   quint16 compression) {
    QByteArray out("8BPS");
    putU16(out, 1);
    out.append(6, '\0');
    putU16(out, quint16(channels.size()));
    putU32(out, quint32(height));
    putU32(out, quint32(width));
    putU16(out, quint16(depth));
    putU16(out, mode);
    putU32(out, 0);  // colour mode data
    putU32(out, 12); // image resources
    out.append("8BIM\x04\x04\0\0\0\0\0\0", 12);
    putU32(out, 4); // layers and masks
    putU32(out, 0);
    putU16(out, compression);
    QList<QByteArray> rows;
    for (const QList<int>& samples : channels) {
        for (int y = 0; y < height; ++y) {
            QByteArray row;
            for (int x = 0; x < width; ++x) {
                // Samples are planar: one list a channel, in row order, with at least width *
                // height values.
                const int value = samples[y * width + x];
                if (depth == 8)
                    row.append(char(value));
                else
                    putU16(row, quint16(value));
            }
            rows.append(compression == 1 ? packBits(row) : row);
        }
    }
    // The lengths of all rows come before the first row, which is why the rows were gathered:
    // three channels of two rows give six 16-bit lengths.
    if (compression == 1)
        for (const QByteArray& row : rows)
            putU16(out, quint16(row.size()));
    for (const QByteArray& row : rows)
        out.append(row);
    return out;
}

FullDisk::FullDisk(qint64 bytesAllowed) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
    rlimit limit = previous_;
    // Only the soft limit is lowered, so the destructor can raise it again without privileges. It
    // bounds the size of each file, not their total.
    limit.rlim_cur = rlim_t(bytesAllowed);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() {
    // The limit goes first: with the old signal handler back and the limit still low, a write
    // could end the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}
