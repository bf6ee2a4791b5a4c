#pragma once

#include "platform/Colors.h"
#include "platform/Properties.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <functional>

using TNotifyEvent = std::function<void()>;

// Base of the owned settings objects: a change notification the owner connects
// to its StyleChanged.
class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    void Changed() const {
        if (OnChange)
            OnChange();
    }
    // Stores a new value and notifies only when it differs.
    template <class T, class V> void Update(T& field, const V& value) {
        if (field == value)
            return;
        field = value;
        Changed();
    }
};

// Windows MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = quint32; // bit (1 << TFontStyle)
enum TFontPitch { fpDefault, fpVariable, fpFixed };
constexpr int DEFAULT_CHARSET = 1;
constexpr int GB2312_CHARSET = 134;
// Design pixels per inch: every font is sized from points at this resolution.
constexpr int DesignPixelsPerInch = 96;

class TFont : public TGraphicsObject {
public:
    TFont();
    const PropertyTable& Properties() const override;
    void Assign(const TFont& source);

    int Charset() const { return charset_; }
    void SetCharset(int value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    int Height() const { return height_; }
    void SetHeight(int value);
    QString Name() const { return name_; }
    void SetName(const QString& value);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch value);
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value);
    bool hasStyle(TFontStyle style) const { return style_ & (1u << style); }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }

    // The font at design resolution: pixel size from the height, never from the display's DPI.
    QFont toQFont() const;
    bool operator==(const TFont& other) const;

private:
    int charset_ = DEFAULT_CHARSET;
    TColor color_ = Colors::clWindowText;
    int height_ = -12;
    QString name_;
    TFontPitch pitch_ = fpDefault;
    TFontStyles style_ = 0;
    int pixelsPerInch_ = DesignPixelsPerInch;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

class TPen : public TGraphicsObject {
public:
    const PropertyTable& Properties() const override;
    void Assign(const TPen& source);

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode value);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value);
    int Width() const { return width_; }
    void SetWidth(int value);

private:
    TColor color_ = Colors::clBlack;
    TPenMode mode_ = pmCopy;
    TPenStyle style_ = psSolid;
    int width_ = 1;
};

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class TBrush : public TGraphicsObject {
public:
    const PropertyTable& Properties() const override;
    void Assign(const TBrush& source);

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value);

private:
    TColor color_ = Colors::clWhite;
    TBrushStyle style_ = bsSolid;
};

// A list of lines, stored as the defined property "Strings".
class TStrings : public TGraphicsObject {
public:
    const PropertyTable& Properties() const override;
    void Assign(const TStrings& source);

    int Count() const { return int(lines_.size()); }
    const QString& operator[](int index) const { return lines_[index]; }
    void Set(int index, const QString& value);
    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    // The value of the first "name=value" line whose name matches without regard to case.
    QString Values(const QString& name) const;
    // All lines, each ended by CR LF.
    QString Text() const;
    void SetText(const QString& text);
    const QStringList& lines() const { return lines_; }
    void SetLines(const QStringList& lines);

private:
    QStringList lines_;
};

// A bitmap: an image in memory with the platform's 24-bit scan-line layout when asked.
class TBitmap : public TGraphicsObject {
public:
    const PropertyTable& Properties() const override;
    void Assign(const TBitmap& source);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }
    void SetSize(int width, int height);
    const QImage& image() const { return image_; }
    void SetImage(const QImage& image);
    // The bytes of a complete BMP file.
    QByteArray toBmp() const;
    bool LoadFromBmp(const QByteArray& bytes);
    bool SaveToFile(const QString& fileName) const;

private:
    QImage image_;
};

// Pictures beyond this size are refused: decoding one would take more memory than an image may.
namespace PictureLimits {
constexpr qint64 MaxPixels = qint64(32) << 20; // 128 MB at 32 bits a pixel
// Why the picture in the bytes is refused by its size (from its header alone); empty when it is not.
QString sizeProblem(const QByteArray& bytes);
struct DecodeOptions {
    const char* format = nullptr; // guessed from the bytes when null
    bool upright = false;         // turned as the picture's orientation tag says
};
// The picture in the bytes, decoded within the limit: null (with the reason) when its header
// or what the decoder yields is beyond it, or the bytes hold no picture.
QImage decode(const QByteArray& bytes, QString* reason = nullptr, DecodeOptions options = {});
// Why the bytes cannot be taken as a picture: beyond the size limit, or not decodable; empty when they can.
QString unreadableReason(const QByteArray& bytes);
// The same for a picture file, or why it cannot be opened.
QString unreadableFileReason(const QString& fileName);
} // namespace PictureLimits

// A JPEG image held as its file bytes, stored as the defined property "Data" (length, bytes).
class TJPEGImage : public TGraphicsObject {
public:
    const PropertyTable& Properties() const override;
    void Assign(const TJPEGImage& source);

    bool Empty() const { return bytes_.isEmpty(); }
    void Clear();
    const QByteArray& FileBytes() const { return bytes_; }
    // Takes the bytes of a JPEG file; false (and nothing changed) when they are not one.
    bool LoadFromBytes(const QByteArray& bytes);
    bool LoadFromFile(const QString& fileName);
    QImage image() const;

private:
    QByteArray bytes_;
};

// A picture: the bytes of one graphic file and its graphic class, decoded on demand.
class TPicture : public TGraphicsObject {
public:
    const PropertyTable& Properties() const override;
    void Assign(const TPicture& source);

    bool Empty() const { return bytes_.isEmpty(); }
    void Clear();
    // "TBitmap", "TJPEGImage", "TGIFImage", "TIcon", "TMetafile", or another format's name.
    QString GraphicClass() const { return graphicClass_; }
    const QByteArray& FileBytes() const { return bytes_; }
    // Takes the bytes of a picture file; false (and nothing changed) when they cannot be read.
    bool LoadFromBytes(const QByteArray& bytes);
    bool LoadFromFile(const QString& fileName);
    void SetImage(const QImage& image); // kept as a bitmap
    QImage image() const;
    int Width() const { return image().width(); }
    int Height() const { return image().height(); }

    // The payload of the stored "Data" entry: class name, then the graphic's own data.
    QByteArray DataPayload() const;
    // Unknown graphic classes leave the picture empty; a broken payload throws PropertyError.
    void SetDataPayload(const QByteArray& payload);

    // Graphic class for the bytes of a picture file, by their first bytes.
    static QString graphicClassOf(const QByteArray& bytes);

private:
    QString graphicClass_;
    QByteArray bytes_;
    mutable QImage decoded_;
};
