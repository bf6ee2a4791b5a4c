#include "persondata/CommaFileRows.h"

#include "platform/AnsiCodec.h"

namespace {

constexpr qint64 PieceSize = 1 << 20;
const QByteArray Utf8Mark = "\xEF\xBB\xBF";

// Reads the next piece of the file: about `size` bytes, up to and with a line feed, so that no
// character of the code page or of UTF-8 is cut; a piece without one runs to the end of the file.
QByteArray nextPiece(QIODevice& file, qint64 size) {
    QByteArray piece = file.read(size);
    for (qsizetype searched = 0; !piece.isEmpty() && !file.atEnd(); searched = piece.size()) {
        const qsizetype lineFeed = QByteArrayView(piece).sliced(searched).lastIndexOf('\n');
        if (lineFeed >= 0) {
            const qsizetype end = searched + lineFeed + 1;
            file.seek(file.pos() - (piece.size() - end));
            piece.truncate(end);
            break;
        }
        piece += file.read(size);
    }
    return piece;
}

} // namespace

CommaFileRows::Survey CommaFileRows::survey(QIODevice& file) {
    Survey found;
    file.seek(0);
    const bool bom = file.peek(Utf8Mark.size()) == Utf8Mark;
    qint64 size = 0;
    for (QByteArray piece; !(piece = nextPiece(file, PieceSize)).isEmpty();) {
        size += piece.size();
        found.text = found.text && !piece.contains('\0');
        found.utf8 = found.utf8 && QByteArrayView(piece).isValidUtf8();
    }
    if (found.text && !found.utf8) {
        file.seek(0);
        for (QByteArray piece; found.text && !(piece = nextPiece(file, PieceSize)).isEmpty();)
            found.text = AnsiCodec::isCodePageText(piece);
    }
    found.utf8 = found.utf8 || bom;
    found.empty = size == (bom ? Utf8Mark.size() : 0);
    file.seek(0);
    return found;
}

CommaFileRows::CommaFileRows(QIODevice& file, const Survey& survey)
    : file_(file), utf8_(survey.utf8), pieceSize_(PieceSize), records_(text_) {
    file_.seek(0);
    if (utf8_ && file_.peek(Utf8Mark.size()) == Utf8Mark)
        file_.read(Utf8Mark.size());
}

CommaFileRows::CommaFileRows(const QByteArray& bytes)
    : ownBuffer_(std::make_unique<QBuffer>()), file_(*ownBuffer_), records_(text_) {
    ownBuffer_->setData(bytes);
    ownBuffer_->open(QIODevice::ReadOnly);
    const bool bom = bytes.startsWith(Utf8Mark);
    utf8_ = bom || QByteArrayView(bytes).isValidUtf8();
    pieceSize_ = PieceSize;
    if (bom)
        file_.read(Utf8Mark.size());
}

void CommaFileRows::readOn(qsizetype keep) {
    const QByteArray piece = nextPiece(file_, pieceSize_);
    atEnd_ = piece.isEmpty();
    text_.remove(0, keep);
    text_ += utf8_ ? QString::fromUtf8(piece) : AnsiCodec::toUnicode(piece);
    records_ = CommaText::RecordReader(text_, atEnd_);
}

bool CommaFileRows::next(QStringList& cells) {
    for (;;) {
        const qsizetype start = records_.position();
        QStringView record;
        const bool found = records_.next(record);
        // A record that runs to the end of the text may go on in the next piece.
        if (found && (atEnd_ || records_.position() < text_.size())) {
            pieceSize_ = PieceSize;
            CommaText::split(record, cells);
            return true;
        }
        if (atEnd_)
            return false;
        if (found && start == 0)
            pieceSize_ *= 2; // a record longer than a piece is read on in ever larger pieces
        readOn(start);
    }
}

qint64 CommaFileRows::bytesRead() const {
    return file_.pos();
}
