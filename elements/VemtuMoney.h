#pragma once

#include "platform/GraphicControl.h"

// An amount shown in capital numerals or digit by digit, sized to its text when painted.
class TVemtuMoney : public TGraphicControl {
    Q_OBJECT
public:
    explicit TVemtuMoney(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    // The element's own font, apart from the control's.
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont& value) { font_->Assign(value); }
    double MoneyNum() const { return moneyNum_; }
    void SetMoneyNum(double value);
    bool IsMoney() const { return isMoney_; }
    void SetIsMoney(bool value);
    // The text of the last paint.
    QString MoneyStr() const { return moneyStr_; }

    void Paint() override;

private:
    std::unique_ptr<TFont> font_;
    double moneyNum_ = 0;
    bool isMoney_ = true;
    QString moneyStr_ = QStringLiteral("零元整");
    bool traditional_;
};
