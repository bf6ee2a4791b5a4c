#pragma once

// How an element kind takes part in printing.
//
// Printing draws cloned card sides onto a device (printer page, PDF page, page picture)
// and fills the clones with the values of a record, a serial number or the present time.
// It knows element kinds only through this registry: a kind that is not registered is
// neither cloned nor printed. A new element kind registers once, in its own .cpp file:
//
//   namespace {
//   [[maybe_unused]] const bool printing = ElementPrinting::Register<TMyElement>({
//       .paint = ElementPrinting::DrawToHook<TMyElement>(), // or a painter of its own
//       .bind = [](TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {...},
//   });
//   } // namespace
//
// paint draws the element at the device's resolution (see TCardPlacement); an empty paint
// draws the element's own Paint through a scaled painter (PaintScaledHook). bind writes
// the element's bound value into the clone; it must set every value it binds, taking the
// designed element's value where the record gives none, so that nothing of one card
// is left on the next. The rule helpers below give the common binding rules.

#include "platform/GraphicControl.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

class QMetaObject;

// Where a card lies on a device: a point (x, y) of the card in design pixels lands on
// the device at (sx * (x0 + x) - ox, sy * (y0 + y) - oy).
struct TCardPlacement {
    double x0 = 0, y0 = 0; // the card's top-left corner on the sheet, design pixels
    double ox = 0, oy = 0; // the device's offsets (a printer's unprintable margins), device units
    double sx = 1, sy = 1; // device units per design pixel
    bool printer = false;  // the device is a printer's own page, not a picture

    // A point of the sheet in design pixels on the device, each coordinate rounded.
    QPoint map(double x, double y) const;
    // A rectangle of the sheet in design pixels on the device, its edges rounded.
    QRect map(const QRectF& rect) const;
};

// The values cards are filled with: one record of the person table, a serial number,
// the present time. Printing derives from it for its record source.
class TBindingValues {
public:
    virtual ~TBindingValues() = default;

    // The serial number of the card; a serial number means that no record is read.
    QString serialText;
    // The present time in the date format.
    QString dateText;
    // Tables only: the cards come from no database (serial numbers).
    bool noDatabase = false;
    // Tables only: one record per table row from the current record on (else every cell
    // from the current record), and the first row as column captions.
    bool tableContinuous = true;
    bool tableHeader = true;

    bool HasSerial() const { return !serialText.isEmpty(); }
    // A column of the current record (names compared without regard to case).
    virtual bool FieldExists(const QString&) const { return false; }
    virtual QString FieldValue(const QString&) const { return {}; }
    // The bytes of a photo column ("WPhoto", "WPhoto1") of the current record; empty when null.
    virtual QByteArray Photo(const QString&) const { return {}; }
    // The picture file of the current record for a picture link by name; empty when none.
    virtual QString PictureFile(const QString&) const { return {}; }
    // The display caption of a field.
    virtual QString FieldCaption(const QString&) const { return {}; }
    // Continuous tables move on through the records.
    virtual bool AtEnd() const { return true; }
    virtual void Next() {}
};

struct TElementPrintHooks {
    // Draws the element of a card placed on the device.
    std::function<void(TGraphicControl& element, TCanvas& device, const TCardPlacement& place)> paint;
    // Writes the bound value into a clone; empty when the kind takes no record data.
    std::function<void(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values)> bind;
    // Codes only: why the element cannot encode its value (empty when it can). Such an
    // element prints nothing rather than its error text.
    std::function<QString(TGraphicControl& element)> codeError;
};

namespace ElementPrinting {

void Register(const QMetaObject& elementClass, TElementPrintHooks hooks);
template <class Element> bool Register(TElementPrintHooks hooks) {
    Register(Element::staticMetaObject, std::move(hooks));
    return true;
}
// The hooks of an element's class or its nearest registered base; null when not printed.
const TElementPrintHooks* Find(const TGraphicControl& element);
bool IsPrintable(const TGraphicControl& element);

// Draws a registered element on a device; unregistered ones are skipped.
void Paint(TGraphicControl& element, TCanvas& device, const TCardPlacement& place);
// Binds a clone of a registered element from its designed copy.
void Bind(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values);
// Codes: whether the kind can fail to encode its value, and why this element does.
bool IsCode(const TGraphicControl& element);
QString CodeError(TGraphicControl& element);

// The paint hook of a class with DrawTo(canvas, x, y, scale): the element's corner at
// x0 + Left - ox / sx, y0 + Top - oy / sy, drawn at the horizontal scale.
template <class Element> auto DrawToHook() {
    return [](TGraphicControl& element, TCanvas& device, const TCardPlacement& place) {
        static_cast<Element&>(element).DrawTo(device, float(place.x0 + element.Left() - place.ox / place.sx),
                                              float(place.y0 + element.Top() - place.oy / place.sy),
                                              float(place.sx));
    };
}
// Runs the element's own Paint through a painter scaled to the device (vector output).
void PaintScaled(TGraphicControl& element, TCanvas& device, const TCardPlacement& place);

// Binding rules shared by the element kinds. The key is the element's hint.

// Text elements and barcodes: "CURRTIME" gives the date text, "SERIALNO" the serial text
// when a serial number is printed, any other key the value of that field when no serial
// number is printed and the field exists; nothing otherwise.
std::optional<QString> BoundText(const QString& key, const TBindingValues& values);
// The bind hook of text elements: the clone's caption becomes the bound text, or the
// designed element's caption when the record gives none.
void BindCaption(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values);
// QR codes: "SERIALNO", and "CURRTIME" with a serial number, as BoundText; otherwise,
// without a serial number, a line for each comma-listed item, each followed by CR LF: the
// date text for "CURRTIME", the value of a field that exists ("SERIALNO" gives none).
std::optional<QString> BoundQRContent(const QString& key, const TBindingValues& values);

// Pictures bound to a photo column ("WPHOTO", "WPHOTO1") or a picture link ("[Pic]name").
struct TBoundPicture {
    QByteArray bytes; // the photo's bytes
    QString file;     // the linked picture file
    bool IsEmpty() const { return bytes.isEmpty() && file.isEmpty(); }
};
// Nothing for other keys or with a serial number: the element keeps its designed picture.
std::optional<TBoundPicture> BoundPicture(const QString& key, const TBindingValues& values);

} // namespace ElementPrinting
