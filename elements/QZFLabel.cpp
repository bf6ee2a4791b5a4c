/*
 * Lays out a caption in one of three ways: sizing the label to the text, fitting one line to the
 * label's width, or wrapping over several lines. Paint goes through DrawCaption to DrawTo, which
 * prepares the painter and runs a short-lived Layouter that measures, places and draws in one
 * pass. That pass also writes results such as bounds, character width and the list of lines back
 * into the label, so drawing changes its state and later runs start from those values. Without a
 * painter it still measures and updates.
 */
#include "elements/QZFLabel.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace QZFLabel;

namespace {

// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

// The share of the leftover width each gap takes: at least one pixel while any is left.
int shareOf(int remaining, int n) {
    // With 3 pixels left and 8 characters, 0.375 rounds to 0 and is raised to 1, so the first
    // three gaps take a pixel each; at 0 the last gap would take them all.
    const int share = roundEven(double(remaining) / n);
    return remaining > 0 && share == 0 ? 1 : share;
}

} // namespace

// One layout run: measures with the layout font and draws when a painter is given.
class TQZFLabel::Layouter {
public:
    // Reversing once here lets the layouts draw text_ as it stands; when wrapped, the first line
    // then holds the end of the caption.
    Layouter(TQZFLabel& label, QPainter* painter) : e_(label), painter_(painter), text_(label.Caption()) {
        if (e_.isReverse_)
            std::reverse(text_.begin(), text_.end());
        n_ = int(text_.size());
    }

    void run() {
        // The font must exist before a layout calls tw or th; fixWidth replaces it while it looks
        // for a width.
        makeFont(e_.wordWidth_, e_.wordHeight_, e_.wordWeight_);
        switch (e_.dispType_) {
        case dtAutoSize:
            autoSize();
            break;
        case dtFixWidth:
            fixWidth();
            break;
        case dtMutiLine:
            multiLine();
            break;
        }
    }

private:
    void makeFont(int width, int height, int weight) { font_.emplace(e_.LayoutFont(width, height, weight)); }
    int tw(const QString& s) const { return font_->TextWidth(s); }
    int th(const QString& s) const { return font_->TextHeight(s); }
    int spacedWidth(const QString& s) const { return tw(s) + (int(s.size()) - 1) * e_.wordSpace_; }
    void draw(int x, int y, const QString& s) const {
        if (painter_)
            font_->TextOut(*painter_, x, y, s);
    }
    // Character by character when there is extra space between them.
    void drawSpaced(int x, int y, const QString& s) const {
        if (e_.wordSpace_ == 0) {
            draw(x, y, s);
            return;
        }
        for (QChar c : s) {
            draw(x, y, QString(c));
            x += tw(QString(c)) + e_.wordSpace_;
        }
    }

    void autoSize() {
        const int lineHeight = e_.wordHeight_ < 1 ? th(e_.Caption()) : e_.wordHeight_;
        e_.startLeft_ = 0;
        e_.startTop_ = 0;
        // The label takes the size of its text on each run, so a width or height set from outside
        // is replaced at the next drawing.
        e_.SetBounds(e_.Left(), e_.Top(), spacedWidth(e_.Caption()), lineHeight);
        drawSpaced(0, 0, text_);
    }

    void fixWidth() {
        const int w = e_.Width();
        const int lineHeight = e_.Height();
        e_.wordHeight_ = lineHeight;
        e_.normalWidth_ = w;
        // The text is first measured at font width 0 and keeps that font only if it is narrower
        // than the label. Otherwise it goes through the same width search as with the flag off.
        if (e_.isNoFat_) {
            e_.wordWidth_ = 0;
            makeFont(0, lineHeight, e_.wordWeight_);
            e_.normalWidth_ = spacedWidth(e_.Caption());
        }
        int start = 0, base = 0, remaining = 0, share = 0;
        if (e_.isNoFat_ && e_.normalWidth_ < w) {
            const int free = w - e_.normalWidth_;
            switch (e_.alignOnFixWidth_) {
            case taQZFRight:
                start = free;
                break;
            case taQZFCenter:
                start = roundEven(free / 2.0);
                break;
            case taQZFWidth:
                // For 10 free pixels and 4 characters, base is 2, remaining is 10 - 3 * 2 = 4 and
                // share is 1, so the drawing loop makes gaps of 3, 3 and 4.
                base = free / n_;
                remaining = free - (n_ - 1) * base;
                share = shareOf(remaining, n_);
                break;
            case taQZFLeft:
                break;
            }
        } else {
            // Starts from an equal slice of the width, such as 12 for 100 pixels and 8 characters,
            // and narrows by one until the text and its word spaces fit. If no width down to 1
            // fits, cw ends at 0.
            int cw = roundEven(double(w) / n_);
            for (; cw >= 1; --cw) {
                makeFont(cw, lineHeight, e_.wordWeight_);
                if (spacedWidth(e_.Caption()) <= w)
                    break;
            }
            e_.wordWidth_ = std::max(cw, 0);
            // Needed when the search ended at 0, because font_ then still holds a different width.
            makeFont(e_.wordWidth_, lineHeight, e_.wordWeight_);
            e_.normalWidth_ = spacedWidth(e_.Caption());
            remaining = w - e_.normalWidth_;
            share = shareOf(remaining, n_);
        }
        int x = start;
        for (int i = 0; i < n_; ++i) {
            const QString c(text_[i]);
            draw(x, 0, c);
            x += tw(c) + e_.wordSpace_ + base;
            if (remaining > 0) {
                // The gap before the last character takes all that is left, so rounding in share
                // does not leave the text short of the right edge.
                const int step = i + 2 == n_ ? remaining : share;
                x += step;
                remaining -= step;
            }
        }
    }

    void multiLine() {
        const int w = e_.Width(), h = e_.Height();
        const int lineHeight = e_.wordHeight_ < 1 ? th(e_.Caption()) : e_.wordHeight_;
        e_.mutiList_.clear();
        QStringList lines{QString()};
        QList<int> counts{0};
        int run = 0;
        for (QChar c : text_) {
            const int cw = tw(QString(c));
            // Lines break on width alone, between characters and not at words. The run > 0 test
            // keeps a first character wider than the label from leaving an empty line above it.
            if (run > 0 && cw + run > w) {
                lines << QString(c);
                counts << 1;
                run = cw;
            } else {
                lines.last() += c;
                ++counts.last();
                run += cw + e_.wordSpace_;
            }
        }
        const int count = int(lines.size());
        // Three lines of 20 with a line space of 5 make a block of 70; in a label 100 high it
        // starts at 15 when centred and at 30 when at the bottom. A taller block than the label
        // gives these two a negative top.
        const int block = count * lineHeight + (count - 1) * e_.lineSpace_;
        int top = 0;
        if (e_.layout_ == tlQZFCenter)
            top = roundEven((h - block) / 2.0);
        else if (e_.layout_ == tlQZFBottom)
            top = h - block;
        for (int i = 0; i < count; ++i) {
            e_.mutiList_ << lines[i];
            const int lineWidth = tw(lines[i]) + counts[i] * e_.wordSpace_;
            int x = 0;
            if (e_.alignment_ == taRightJustify)
                x = w - lineWidth;
            else if (e_.alignment_ == taCenter)
                x = roundEven((w - lineWidth) / 2.0);
            drawSpaced(x, top, lines[i]);
            top += th(lines[i]) + e_.lineSpace_;
        }
    }

    TQZFLabel& e_;
    QPainter* painter_;
    QString text_;
    int n_ = 0;
    std::optional<TLogFont> font_;
};

TQZFLabel::TQZFLabel(QObject* owner, QWidget* stage) : TGraphicControl(owner, stage) {
    SetBounds(0, 0, 121, 25);
}

const PropertyTable& TQZFLabel::Properties() const {
    using C = TQZFLabel;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .boolean("AutoSize", &C::AutoSize, &C::SetAutoSize)
            .enumeration("Layout", &C::Layout, &C::SetLayout, {"tlQZFTop", "tlQZFCenter", "tlQZFBottom"},
                         tlQZFCenter)
            .enumeration("Alignment", &C::Alignment, &C::SetAlignment,
                         {"taLeftJustify", "taRightJustify", "taCenter"}, taCenter)
            .integer("WordSpace", &C::WordSpace, &C::SetWordSpace)
            .integer("LineSpace", &C::LineSpace, &C::SetLineSpace, 0)
            .enumeration("LabelDirection", &C::LabelDirection, &C::SetLabelDirection, {"ldTB", "ldLR"})
            .integer("Angle", &C::Angle, &C::SetAngle, 0)
            .integer("WordHeight", &C::WordHeight, &C::SetWordHeight, 0)
            .integer("WordWidth", &C::WordWidth, &C::SetWordWidth, 0)
            .integer("WordWeight", &C::WordWeight, &C::SetWordWeight, 0)
            .boolean("IsReverse", &C::IsReverse, &C::SetIsReverse)
            .enumeration("DispType", &C::DispType, &C::SetDispType,
                         {"dtAutoSize", "dtMutiLine", "dtFixWidth"})
            .enumeration("AlignOnFixWidth", &C::AlignOnFixWidth, &C::SetAlignOnFixWidth,
                         {"taQZFLeft", "taQZFCenter", "taQZFRight", "taQZFWidth"})
            .boolean("IsNoFat", &C::IsNoFat, &C::SetIsNoFat)
            .integer("NormalWidth", &C::NormalWidth, &C::SetNormalWidth)
            .add(platformProperties({"Font", "Caption", "Align", "Anchors", "DragCursor", "DragKind",
                                     "DragMode", "Constraints", "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

void TQZFLabel::SetLayout(TQZFTextLayout value) {
    Store(layout_, value);
}

void TQZFLabel::SetAlignment(TAlignment value) {
    Store(alignment_, value);
}

void TQZFLabel::SetWordSpace(int value) {
    Store(wordSpace_, value);
}

void TQZFLabel::SetLineSpace(int value) {
    Store(lineSpace_, value);
}

void TQZFLabel::SetLabelDirection(TLabelDirection value) {
    Store(labelDirection_, value);
}

void TQZFLabel::SetAngle(int value) {
    Store(angle_, value);
}

// Negative values are stored as 0, which autoSize and multiLine replace with the measured text
// height. In dtFixWidth the layout overwrites the value with the label's height.
void TQZFLabel::SetWordHeight(int value) {
    if (value != wordHeight_)
        Store(wordHeight_, std::max(value, 0));
}

void TQZFLabel::SetWordWidth(int value) {
    if (value != wordWidth_)
        Store(wordWidth_, std::max(value, 0));
}

void TQZFLabel::SetWordWeight(int value) {
    if (value != wordWeight_)
        Store(wordWeight_, std::max(value, 0));
}

void TQZFLabel::SetIsReverse(bool value) {
    Store(isReverse_, value);
}

void TQZFLabel::SetDispType(TQZFDispType value) {
    Store(dispType_, value);
}

// Matters only in dtFixWidth with IsNoFat on and text narrower than the label; otherwise fixWidth
// spreads the leftover pixels over the gaps.
void TQZFLabel::SetAlignOnFixWidth(TQZFAlign value) {
    Store(alignOnFixWidth_, value);
}

void TQZFLabel::SetIsNoFat(bool value) {
    Store(isNoFat_, value);
}

TLogFont TQZFLabel::LayoutFont(int width, int height, int weight) const {
    TFont font;
    font.Assign(*Font());
    // By the Windows naming convention a leading @ selects a font's vertical form, with East Asian
    // glyphs turned on their side. The name is changed on a copy, so the label's own font stays as
    // set and the prefix does not pile up.
    if (labelDirection_ == QZFLabel::ldLR)
        font.SetName("@" + font.Name());
    return TLogFont(font, height, width, weight, angle_);
}

void TQZFLabel::DrawCaption() {
    DrawTo(Canvas(), 0, 0, 1.0f);
}

void TQZFLabel::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    // The layouts rely on this: fixWidth divides by the number of characters.
    if (Caption().isEmpty())
        return;
    QPainter* painter = canvas.painter();
    if (painter) {
        painter->save();
        // Scaling before translating makes x and y count in unscaled units: at scale 2, an x of 10
        // moves the origin by 20.
        painter->scale(scale, scale);
        painter->translate(x, y);
    }
    Layouter(*this, painter).run();
    if (painter)
        painter->restore();
}

void TQZFLabel::Paint() {
    DrawCaption();
}

namespace {

// Printed at the device's resolution; the caption takes the bound value.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TQZFLabel>(
    {.paint = ElementPrinting::DrawToHook<TQZFLabel>(), .bind = ElementPrinting::BindCaption});

void drawPaletteIcon(QPainter& p) {
    IconDrawing::letter(p, "A", QRectF(0, 0, 16, 16), IconDrawing::blue);
}

void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    element.Font()->SetName(n.fontName);
    element.SetCaption(n.text);
    element.SetBounds(n.at.x(), n.at.y(), 72, 12);
}

// Registration happens while this constant is initialised, and its value is not read afterwards.
// Insertion sets font name, text and bounds, while the palette look changes only the font name.
[[maybe_unused]] const bool kind = ElementKinds::Register<TQZFLabel>({
    .namePrefix = "QZFLabel",
    .palettePosition = 1,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsQZFLabel",
    .hintText = "插入可调节字体宽度、高度和间距文字",
    .freeLayoutCopies = true,
    .freeLayoutRow = TFreeLayoutRow{.kindKey = "Word",
                                    .kindText = "文字",
                                    .showsText = true,
                                    .typed = true,
                                    .iconClass = "TVemtuGDILB"},
    .takesFont = true,
    .insertion = {.command = "MInsertQZFLabel",
                  .setUp = setUpInserted,
                  .paletteLook = [](TGraphicControl& e,
                                    const QString& fontName) { e.Font()->SetName(fontName); }},
});

} // namespace
