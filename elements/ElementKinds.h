#pragma once

// What the program knows of an element kind besides the element itself.
//
// The card reader makes elements by class name, the palette offers them, the insert
// commands and the design surface name them, the status bar describes them and the free
// layout copies them and lists them in its card editor: all of them read this registry.
// A new element kind registers once, in its own .cpp file, beside its printing hooks:
//
//   namespace {
//   [[maybe_unused]] const bool kind = ElementKinds::Register<TMyElement>({
//       .namePrefix = "xMine",
//       .palettePosition = 11,
//       .paletteIcon = [](QPainter& p) {...},
//       .hintKey = "InsMine",
//       .hintText = "插入...",
//       .freeLayoutCopies = true,
//       .freeLayoutRow = TFreeLayoutRow{.kindKey = "Mine", .kindText = "...", .showsText = true},
//       .takesFont = true,
//   });
//   } // namespace
//
// Its settings dialog registers in propertydialogs/ (RegisterPropertyDialog).

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QPainter;
class QWidget;
class TGraphicControl;

// Makes an element of a kind, owned by the owner, on the stage given if any.
using ComponentFactory = std::function<TGraphicControl*(QObject* owner, QWidget* stage)>;

// The row of an element in the free layout's card editor.
struct TFreeLayoutRow {
    QString kindKey;  // language key of the kind column
    QString kindText; // its built-in text
    // The value column shows the element's text, and the editor takes a typed one.
    bool showsText = false;
    bool typed = false;
    // The key column: the element's hint, or this fixed text ("" for none).
    std::optional<QString> fixedKey;
    // The kind whose palette image marks the row; the element's own when empty.
    QString iconClass;
};

struct TElementKind {
    QString className;       // set by Register ("TVemtuLine")
    ComponentFactory create; // set by Register
    // New elements are named by this prefix and the smallest free number ("xLabel"); the
    // design surface uses surfaceNamePrefix where it differs, and elements of a kind
    // without one are named by the class name without its leading "T".
    QString namePrefix;
    QString surfaceNamePrefix;
    // The place on the element palette, from 1; 0 when the palette does not offer it.
    int palettePosition = 0;
    // The palette image, drawn on a 16 x 16 grid; empty when the kind has none.
    std::function<void(QPainter&)> paletteIcon;
    // The description of the insert command, shown for the palette hint (the class name
    // without its "T"): language key and built-in texts for the status bar and the hint
    // window (the same as the status bar's when empty).
    QString hintKey;
    QString hintText;
    QString hintWindowText;
    // The free layout copies elements of the kind onto its cards, and lists them with
    // this row in its card editor (none: not listed).
    bool freeLayoutCopies = false;
    std::optional<TFreeLayoutRow> freeLayoutRow;
    // The Font and Colour commands set the font (and font colour) of its elements.
    bool takesFont = false;

    // The name prefix of a new element placed on the design surface.
    QString SurfaceNamePrefix() const;
};

namespace ElementKinds {

void Register(const QMetaObject& elementClass, TElementKind kind);
template <class Element> bool Register(TElementKind kind) {
    kind.create = [](QObject* owner, QWidget* stage) -> TGraphicControl* {
        return new Element(owner, stage);
    };
    Register(Element::staticMetaObject, std::move(kind));
    return true;
}

// The kind of a class by name: the spelling given first, then without regard to case.
const TElementKind* Find(const QString& className);
// The kind of an element's class or of its nearest registered base; null when none.
const TElementKind* Of(const TGraphicControl& element);
const TElementKind* Of(const QMetaObject& elementClass);
template <class Element> const TElementKind& Of() {
    return *Of(Element::staticMetaObject);
}
// Every registered kind, by class name.
QList<const TElementKind*> All();
// The class names the palette offers, in palette order.
QStringList PaletteClasses();

} // namespace ElementKinds
