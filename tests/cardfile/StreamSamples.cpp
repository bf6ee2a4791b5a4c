/*
 * Gives the sample classes their property tables, through which a component stream reads and
 * writes them by name. Each table pairs a stored name with getter and setter member pointers, and
 * the samples record what they see while being loaded. The class names have to be registered
 * before a stream can create the elements by name.
 */
#include "StreamSamples.h"

#include "cardfile/ComponentClasses.h"

TSample::TSample(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), lines_(std::make_unique<TStrings>()),
      picture_(std::make_unique<TPicture>()) {}

const PropertyTable& TSample::Properties() const {
    using S = TSample;
    // Built on the first call and shared by every instance; the member pointers are applied to
    // whichever sample is passed in. "Total" reads the same value as "Count" but has no setter.
    static const PropertyTable table =
        PropertyTableBuilder<S>()
            .floating("Number", &S::Number, &S::SetNumber)
            .ansiString("Text", &S::Text, &S::SetText)
            .wideString("Wide", &S::Wide, &S::SetWide)
            .integer("Count", &S::Count, &S::SetCount, 0)
            .integer("Total", &S::Count, nullptr)
            .color("Shade", &S::Shade, &S::SetShade, Colors::clWhite)
            .int64("Big", &S::Big, &S::SetBig)
            .character("Letter", &S::Letter, &S::SetLetter, 0)
            .setOf("Style", &S::Style, &S::SetStyle, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, 0)
            .enumeration("Mode", &S::Mode, &S::SetMode, {"smFirst", "smSecond", "smThird"}, smFirst)
            .boolean("Flag", &S::Flag, &S::SetFlag, false)
            .component("Link", &S::Link, &S::SetLink)
            .event("OnPing", &S::OnPing, &S::SetOnPing)
            .object("Lines", &S::Lines)
            .object("Picture", &S::Picture)
            .add(TGraphicControl::platformProperty("Font"))
            .defined(
                "Extra",
                [](const S& s) -> std::optional<StreamValue> {
                    // Null means no value, so nullopt is returned instead.
                    if (s.Extra().type == StreamValue::Type::Null)
                        return std::nullopt;
                    return s.Extra();
                },
                [](S& s, const StreamValue& v) { s.SetExtra(v); })
            .build();
    return table;
}

void TSample::SetCount(int value) {
    count_ = value;
    // Overwritten on each call, so it reflects the latest assignment.
    wasLoadingWhileRead = IsLoading();
}

void TSample::Loaded() {
    TGraphicControl::Loaded();
    // Shows whether the link was already resolved at this point.
    sawLinkWhenLoaded = link_ != nullptr;
    // The list is shared and keeps growing until a caller clears it.
    loadedOrder() << Name();
}

QStringList& TSample::loadedOrder() {
    static QStringList order;
    return order;
}

const PropertyTable& TSampleRow::Properties() const {
    using R = TSampleRow;
    static const PropertyTable table = PropertyTableBuilder<R>()
                                           .ansiString("Caption", &R::Caption, &R::SetCaption)
                                           .component("Link", &R::Link, &R::SetLink)
                                           .build();
    return table;
}

const PropertyTable& TSampleRows::Properties() const {
    // No entries: the collection itself publishes nothing beside its rows.
    static const PropertyTable table;
    return table;
}

const PropertyTable& TSampleGrid::Properties() const {
    // Rows has no setter, so reading fills the existing collection.
    static const PropertyTable table =
        PropertyTableBuilder<TSampleGrid>().object("Rows", &TSampleGrid::Rows).build();
    return table;
}

void registerSampleClasses() {
    ComponentClasses::Register("TSample",
                               [](QObject* owner, QWidget* stage) { return new TSample(owner, stage); });
    ComponentClasses::Register("TSampleGrid",
                               [](QObject* owner, QWidget* stage) { return new TSampleGrid(owner, stage); });
}
