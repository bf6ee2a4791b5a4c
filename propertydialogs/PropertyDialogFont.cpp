/*
 * Builds the font controls that text dialogs share and ties them to the target's Font object. Fill
 * steps copy the font into the controls when the dialog shows; after that a change goes straight
 * into the font, as long as Shown is true. The font button instead edits the main window's shared
 * dialog font, copies it back once confirmed, and refills the other controls with Shown false so
 * that they write nothing.
 */
#include "designer/MainFrm.h"
#include "platform/ColorPickerButton.h"
#include "platform/CommonDialogs.h"
#include "platform/Graphics.h"
#include "propertydialogs/PropertyDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

QToolButton* newStyleButton(QWidget* parent, const char* name, const QString& face, TFontStyle style) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(face);
    button->setCheckable(true);
    QFont look = button->font();
    look.setBold(style == fsBold);
    look.setItalic(style == fsItalic);
    look.setUnderline(style == fsUnderline);
    look.setStrikeOut(style == fsStrikeOut);
    button->setFont(look);
    return button;
}

} // namespace

// The cast is unchecked, so the target must publish a TFont under this name.
TFont& TPropertyDialog::font() {
    return *static_cast<TFont*>(object("Font"));
}

QPushButton* TPropertyDialog::createFontButton(Hook refill, Hook afterFontDialog) {
    auto* button = new QPushButton(QStringLiteral("字体设置"), body());
    button->setObjectName("btnFont");
    // QDialog makes its push buttons auto-default, which would let Enter open the font dialog.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, refill, afterFontDialog] {
        TFont* chosen = MainFrm->FontDialog->Font();
        // The shared dialog font is loaded from the target on each click, so a cancelled run
        // leaves the target untouched.
        chosen->Assign(font());
        if (!MainFrm->FontDialog->Execute())
            return;
        font().Assign(*chosen);
        if (refill)
            Refill(refill);
        if (afterFontDialog)
            afterFontDialog();
        // This handler is not wrapped in whenShown, so it has to enable OK and Apply itself.
        Changed();
    });
    return button;
}

TPropertyDialog::FontControls TPropertyDialog::createFontControls(Hook refill, int maxSize,
                                                                  Hook afterFontDialog) {
    FontControls c;
    c.colFontColor = new TColorPickerButton(body(), "colFontColor");
    c.colFontColor->UseColourTexts();
    bindColor(
        c.colFontColor, [this] { return font().Color(); }, [this](TColor color) { font().SetColor(color); });
    c.spFontSize = new QSpinBox(body());
    c.spFontSize->setObjectName("spFontSize");
    // The box clamps what it is given: with maxSize 100, a font of size 120 shows as 100.
    c.spFontSize->setRange(1, maxSize);
    c.spFontSize->setValue(9);
    addFill([this, box = c.spFontSize] { box->setValue(font().Size()); });
    connect(c.spFontSize, &QSpinBox::valueChanged, this, whenShown([this, box = c.spFontSize, refill] {
                font().SetSize(box->value());
                if (refill)
                    Refill(refill);
            }));
    const QList<std::pair<QToolButton*, TFontStyle>> styles = {
        {c.btnBlod = newStyleButton(body(), "btnBlod", "B", fsBold), fsBold},
        {c.btnItalic = newStyleButton(body(), "btnItalic", "I", fsItalic), fsItalic},
        {c.btnUnderline = newStyleButton(body(), "btnUnderline", "U", fsUnderline), fsUnderline},
        {c.btnStrikeOut = newStyleButton(body(), "btnStrikeOut", "S", fsStrikeOut), fsStrikeOut},
    };
    const auto fillStyles = [this, styles] {
        for (const auto& [button, style] : styles)
            button->setChecked(font().hasStyle(style));
    };
    addFill(fillStyles);
    for (const auto& entry : styles) {
        QToolButton* button = entry.first;
        const int style = entry.second;
        // Uses clicked, which setChecked does not emit, so fillStyles cannot trigger a write.
        connect(button, &QToolButton::clicked, this, whenShown([this, button, style] {
                    // Each style owns the bit at its ordinal: ordinal 2 gives 4, so unchecking it
                    // turns a Style of 5 into 1.
                    const TFontStyles bit = 1u << style;
                    font().SetStyle(button->isChecked() ? font().Style() | bit : font().Style() & ~bit);
                }));
    }

    // The lambda copies c, so the colour button and size box must exist by now. It already runs
    // inside Refill, hence the direct call of refill.
    c.btnFont = createFontButton(
        [c, fillStyles, refill, this] {
            c.colFontColor->SetSelectionColor(font().Color());
            c.spFontSize->setValue(font().Size());
            fillStyles();
            if (refill)
                refill();
        },
        afterFontDialog);
    return c;
}

QWidget* TPropertyDialog::newFontButtonRow(const FontControls& controls) {
    auto* row = new QWidget(body());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls.btnFont);
    for (QToolButton* button :
         {controls.btnBlod, controls.btnItalic, controls.btnUnderline, controls.btnStrikeOut})
        layout->addWidget(button);
    layout->addStretch();
    return row;
}
