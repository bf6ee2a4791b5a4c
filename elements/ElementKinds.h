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
//       .insertion = {.command = "MInsertMine", .setUp = ..., .paletteLook = ...},
//   });
//   } // namespace
//
// Its settings dialog registers in propertydialogs/ (RegisterPropertyDialog).

#include "platform/Colors.h"

#include <QImage>
#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QPainter;
class QWidget;
class TFont;
class TGraphicControl;
class TPicture;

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

// An element's own picture, for the free layout's photo box.
struct TElementPicture {
    std::function<QImage(const TGraphicControl&)> image;
    std::function<void(TGraphicControl&)> clear;
    // Shows a picture file; why not, changing nothing, when it cannot be read (empty
    // when shown).
    std::function<QString(TGraphicControl&, const QString& file)> load;
    // Takes a record's picture (the image's bytes, or none) as its own; empty when the
    // element keeps its picture and the record's is only shown.
    std::function<void(TGraphicControl&, const QByteArray& bytes)> takeRecordPicture;
};

// What an Insert command gives its new element: the insertion point, and the font and
// text of the element's text (the program's title, or the text pasted).
struct TNewElement {
    QPoint at;
    QString fontName;
    QString text;
};

// How the designer makes new elements of a kind.
struct TElementInsertion {
    // The action name of the Insert menu's command for the kind ("MInsertLine"); empty
    // when the menu has none.
    QString command;
    // Places an element that command made at the insertion point and gives it its first
    // content and look.
    std::function<void(TGraphicControl&, const TNewElement&)> setUp;
    // The Insert command then asks for a picture file of this filter to show in the element.
    std::function<QString()> pictureFilter;
    // Gives an element placed from the palette its first look, its text in the font named.
    std::function<void(TGraphicControl&, const QString& fontName)> paletteLook;
    // The kind of pictures pasted, imported, captured or made in the seal maker, which it
    // shows through this (placed from the palette, it asks for its picture file); and the
    // kind of pasted text and picked symbols.
    std::function<void(TGraphicControl&, const TPicture&)> showPicture;
    bool holdsText = false;
};

struct TElementKind {
    QString className;       // set by Register ("TVemtuLine")
    ComponentFactory create; // set by Register
    // New elements are named by this prefix and the smallest free number ("xLabel"); the
    // design surface uses surfaceNamePrefix where it differs, and elements of a kind
    // without one are named by the class name without its leading "T".
    QString namePrefix;
    QString surfaceNamePrefix;
    // The class name the old card layout stores for the kind where it is not the kind's
    // own ("TLine"); the old layout names the others by class, in any case.
    QString oldLayoutName;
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
    // The element's value as the free layout's editor shows it and takes a typed one; the
    // caption when empty.
    std::function<QString(const TGraphicControl&)> valueText;
    std::function<void(TGraphicControl&, const QString&)> setValueText;
    // Its own picture, for kinds that show one.
    std::optional<TElementPicture> picture;
    // Whether an element of the kind is a stamp (a picture holding stamp parameters): it is
    // edited in the seal maker and listed as a stamp in the free layout.
    std::function<bool(const TGraphicControl&)> isStamp;
    // The element takes record values by keys of its own (a table's cells), whatever its
    // hint: the free layout fills it in every filling mode, and whole when its card editor
    // loads a record.
    bool bindsOwnKeys = false;
    // A click on the element in the free layout opens the card editor (lines take none).
    bool freeLayoutOpensEditor = true;
    // The free layout copies elements of the kind onto its cards, and lists them with
    // this row in its card editor (none: not listed).
    bool freeLayoutCopies = false;
    std::optional<TFreeLayoutRow> freeLayoutRow;
    // The Font and Colour commands set the font (and font colour) of its elements: the
    // control's, or the one commandFont gives (a classic barcode's label font).
    bool takesFont = false;
    std::function<TFont*(TGraphicControl&)> commandFont;
    // The Colour command's setting for a kind without a font (a line's pen colour).
    std::function<void(TGraphicControl&, TColor)> setColour;
    TElementInsertion insertion;

    // The name prefix of a new element placed on the design surface.
    QString SurfaceNamePrefix() const;
    QString ValueText(const TGraphicControl& element) const;
    void SetValueText(TGraphicControl& element, const QString& text) const;
    bool IsStamp(const TGraphicControl& element) const { return isStamp && isStamp(element); }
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
// Loads a picture file into the picture; why not, when it cannot be read (empty when loaded).
QString LoadPictureFile(TPicture& picture, const QString& file);
// The picture of a kind that keeps it as its Picture() (shapes, masked pictures).
template <class Element> TElementPicture HeldPicture() {
    return {
        .image = [](const TGraphicControl& e) { return static_cast<const Element&>(e).Picture()->image(); },
        .clear =
            [](TGraphicControl& e) {
                static_cast<Element&>(e).Picture()->Clear();
                static_cast<Element&>(e).Invalidate();
            },
        .load =
            [](TGraphicControl& e, const QString& file) {
                const QString failure = LoadPictureFile(*static_cast<Element&>(e).Picture(), file);
                static_cast<Element&>(e).Invalidate();
                return failure;
            },
        .takeRecordPicture = {},
    };
}

// Every registered kind, by class name.
QList<const TElementKind*> All();
// The class names the palette offers, in palette order.
QStringList PaletteClasses();

} // namespace ElementKinds
