#pragma once

#include "elements/ElementPrinting.h"
#include "elements/QRCodeEncoder.h"
#include "platform/GraphicControl.h"

#include <optional>

// A QR code: the module matrix of its content, one pixel per module in a bitmap,
// copied onto the element scaled or not.
class TVemtuQRCode : public TGraphicControl {
    Q_OBJECT
public:
    explicit TVemtuQRCode(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    QString Code() const { return code_; }
    void SetCode(const QString& value);
    TQRCodeEncoding Encoding() const { return encoding_; }
    void SetEncoding(TQRCodeEncoding value);
    // Blank margin in element pixels, 0 to 100.
    int QuietZone() const { return quietZone_; }
    void SetQuietZone(int value);
    // Blank modules on each side of the matrix, 0 to 100.
    int QuietZoneCode() const { return quietZoneCode_; }
    void SetQuietZoneCode(int value);
    // Matrix size plus the blank modules on both sides.
    int Rows() const;
    int Columns() const { return Rows(); }
    TColor ColorCode() const { return colorCode_; }
    void SetColorCode(TColor value);
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(const TBitmap& value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);

    bool IsDarkModule(int row, int col) const;
    // Why the content prints no symbol: nothing but blanks and line breaks (bound fields that
    // are all empty), or more than a QR code holds; empty when it prints.
    QString ErrorText() const;
    void Paint() override;
    // Draws the code on a device at its resolution: every module a square of whole device
    // dots, all dark modules filled as one path.
    void PrintTo(TCanvas& device, const TCardPlacement& place) const;

private:
    // Drops the matrix; it is encoded again when next asked for, so that reading an element
    // property by property encodes its content once.
    void Regenerate();
    const TQRModuleMatrix& matrix() const;
    void RenderModules();

    QString code_ = QStringLiteral("VemtuQRCode");
    TQRCodeEncoding encoding_ = qrAuto;
    int quietZone_ = 4;
    int quietZoneCode_ = 0;
    TColor colorCode_ = Colors::clBlack;
    bool center_ = true;
    bool stretch_ = true;
    std::unique_ptr<TBitmap> bitmap_;
    mutable std::optional<TQRModuleMatrix> matrix_;
};
