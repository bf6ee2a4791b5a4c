/*
 * Shows an amount as text and makes the element exactly as large as that text. The setters just
 * store the value and ask for a repaint; Paint turns it into words, measures them, resizes the
 * element and draws. MoneyStr therefore keeps the previous text until the next paint.
 */
#include "elements/VemtuMoney.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/MoneyText.h"

TVemtuMoney::TVemtuMoney(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), font_(std::make_unique<TFont>()),
      traditional_(MoneyText::traditionalByDefault()) {
    font_->OnChange = [this] { StyleChanged(); };
}

const PropertyTable& TVemtuMoney::Properties() const {
    using C = TVemtuMoney;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .object("Font", &C::Font)
            .floating("MoneyNum", &C::MoneyNum, &C::SetMoneyNum)
            .boolean("IsMoney", &C::IsMoney, &C::SetIsMoney, true)
            .ansiString("MoneyStr", &C::MoneyStr, nullptr)
            .add(platformProperties({"Align", "Anchors", "DragCursor", "DragKind", "DragMode", "Constraints",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

void TVemtuMoney::SetMoneyNum(double value) {
    moneyNum_ = value;
    Invalidate();
}

void TVemtuMoney::SetIsMoney(bool value) {
    isMoney_ = value;
    Invalidate();
}

void TVemtuMoney::Paint() {
    moneyStr_ = isMoney_ ? MoneyText::capitalNumerals(moneyNum_, traditional_)
                         : MoneyText::digitByDigit(moneyNum_, traditional_);
    TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(bsClear);
    // The font has to be set before TextWidth and TextHeight are called, or the bounds would be
    // measured with another font than the text is drawn in.
    canvas.Font().Assign(*font_);
    SetBounds(Left(), Top(), canvas.TextWidth(moneyStr_), canvas.TextHeight(moneyStr_));
    canvas.TextOut(0, 0, moneyStr_);
}

namespace {

// Drawn through its own painting, scaled to the device.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuMoney>({});

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuMoney>({});

} // namespace
