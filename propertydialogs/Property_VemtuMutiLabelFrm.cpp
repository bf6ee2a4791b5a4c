/*
 * Edits a multi-line text element whose size follows from its content. Changes to the text, line
 * spacing, margins or pen width end in RefreshSize, which gets the two disabled size boxes, and
 * the font controls are handed the same step. The text box and the element's caption are kept
 * alike by a fill step in one direction and captionChanged in the other, and the box uses the
 * element's own font. The constructor creates all controls before layOut places them.
 */
#include "propertydialogs/Property_VemtuMutiLabelFrm.h"

#include "platform/ColorPickerButton.h"
#include "platform/Graphics.h"
#include "propertydialogs/EnterKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

static const bool registered = RegisterPropertyDialog<TProperty_VemtuMutiLabelFrm>("TVemtuMutiLabel");

TProperty_VemtuMutiLabelFrm::TProperty_VemtuMutiLabelFrm()
    : PropertyDialogFor("Property_VemtuMutiLabelFrm", QStringLiteral("多行文字属性设置："),
                        "VemtuMutiLabel_Old") {
    // The element sizes itself: height and width only show its size.
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spHeight->setEnabled(false);
    spWidth->setEnabled(false);
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");

    txtVemtuMutiLabelCaption = new QPlainTextEdit(body());
    txtVemtuMutiLabelCaption->setObjectName("txtVemtuMutiLabelCaption");
    txtVemtuMutiLabelCaption->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtVemtuMutiLabelCaption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtVemtuMutiLabelCaption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EnterKey::KeepInBox(txtVemtuMutiLabelCaption);
    // Joins the caption with the same '\n' that captionChanged splits on, so lines pass through
    // the box unchanged. The font is set here too, because a newly shown element may have another
    // one.
    addFill([this] {
        txtVemtuMutiLabelCaption->setPlainText(TargetElement->Caption()->lines().join('\n'));
        showLinesInElementFont();
    });
    // setPlainText in the fill step also emits textChanged, which is why the handler goes through
    // whenShown instead of being connected bare.
    connect(txtVemtuMutiLabelCaption, &QPlainTextEdit::textChanged, this,
            whenShown([this] { captionChanged(); }));
    // Takes two callbacks: one brings the size boxes up to date, the other gives the text box the
    // element's font.
    fontControls = createFontControls([this] { RefreshSize(spHeight, spWidth); }, 100,
                                      [this] { showLinesInElementFont(); });

    cobVemtuMutiAlign = new QComboBox(body());
    cobVemtuMutiAlign->setObjectName("cobVemtuMutiAlign");
    cobVemtuMutiAlign->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐"),
                                 QStringLiteral("分散对齐")});
    bind(cobVemtuMutiAlign, "WordAlign");
    spvemtuMutiLinespace = newSpinBox("spvemtuMutiLinespace", -1000000, 1000000);
    // Spacing can be negative, down to the limit set above, which draws lines closer together.
    bindEmptyAsZero(spvemtuMutiLinespace, "LineSpace", [this] { RefreshSize(spHeight, spWidth); });
    spMarginX = newSpinBox("spMarginX", -1000000, 1000000);
    bind(spMarginX, "MarginX", [this] { RefreshSize(spHeight, spWidth); });
    spMarginY = newSpinBox("spMarginY", -1000000, 1000000);
    bind(spMarginY, "MarginY", [this] { RefreshSize(spHeight, spWidth); });

    cobPenType = createPenStyleCombo("cobPenType", "PenStyle");
    colPenColor = createColorButton("colPenColor", "PenColor");
    spPenWidth = newSpinBox("spPenWidth", 0, 10000);
    bind(spPenWidth, "PenWidth", [this] { RefreshSize(spHeight, spWidth); });
    colFillColor = createColorButton("colFillColor", "BrushColor");
    ckIsBrush = newCheckBox("ckIsBrush", QStringLiteral("是否填充"));
    bind(ckIsBrush, "IsBrush");
    cobMirrorType = createMirrorCombo();
    ckNoPrint = createNoPrintBox();
    // Dereferences nothing itself but hands the control pointers on, so a control added later must
    // be created above this call.
    layOut();
    finishCreation();
}

// Four grid rows: size and font, the text across both columns, arrangement across both columns,
// then frame and fill beside the remaining settings.
void TProperty_VemtuMutiLabelFrm::layOut() {
    auto* grid = new QGridLayout(body());
    grid->addWidget(newSizeGroup(spHeight, spWidth, spLeft, spTop), 0, 0);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("文字"),
                             {{{{}, newFontButtonRow(fontControls)}},
                              {{QStringLiteral("字体颜色："), fontControls.colFontColor}},
                              {{QStringLiteral("字体大小："), fontControls.spFontSize}}}),
                    0, 1);
    auto* content = new QGroupBox(QStringLiteral("内容"), body());
    content->setObjectName("GroupBox3");
    (new QVBoxLayout(content))->addWidget(txtVemtuMutiLabelCaption);
    grid->addWidget(content, 1, 0, 1, 2);
    // Only the text row has a stretch factor, so it takes the extra height when the dialog grows.
    grid->setRowStretch(1, 1);
    grid->addWidget(
        newGroup("GroupBox4", QStringLiteral("排列"),
                 {{{QStringLiteral("对齐方式："), cobVemtuMutiAlign},
                   {QStringLiteral("行间距："), spvemtuMutiLinespace}},
                  {{QStringLiteral("左右边距："), spMarginX}, {QStringLiteral("上下边距："), spMarginY}}}),
        2, 0, 1, 2);
    grid->addWidget(
        newGroup("GroupBox5", QStringLiteral("边框及填充属性"),
                 {{{QStringLiteral("样式"), cobPenType}, {QStringLiteral("颜色"), colPenColor}},
                  {{QStringLiteral("宽度"), spPenWidth}, {QStringLiteral("填充颜色"), colFillColor}},
                  {{{}, ckIsBrush}}}),
        3, 0);
    grid->addWidget(newGroup("GroupBox6", QStringLiteral("其他属性"),
                             {{{QStringLiteral("镜像方式："), cobMirrorType}}, {{{}, ckNoPrint}}}),
                    3, 1);
}

// Height and Width are left out because the element works them out from its content; AfterRestore
// in the header refreshes the element for that reason.
QStringList TProperty_VemtuMutiLabelFrm::RevertedProperties() const {
    return {"Left",       "Top",     "Caption", "WordAlign", "LineSpace",  "PenStyle", "PenColor", "PenWidth",
            "BrushColor", "IsBrush", "MarginX", "MarginY",   "MirrorType", "Tag",      "Font"};
}

// Replaces the whole caption on each change of the text, then updates the displayed size.
void TProperty_VemtuMutiLabelFrm::captionChanged() {
    const QString text = txtVemtuMutiLabelCaption->toPlainText();
    TStrings lines;
    // Splitting an empty string would give one empty line, so empty text is turned into a list of
    // no lines. A trailing line break does count: "a\n" becomes "a" and an empty second line.
    lines.SetLines(text.isEmpty() ? QStringList() : text.split('\n'));
    TargetElement->SetCaption(lines);
    RefreshSize(spHeight, spWidth);
}

void TProperty_VemtuMutiLabelFrm::showLinesInElementFont() {
    txtVemtuMutiLabelCaption->setFont(TargetElement->Font()->toQFont());
}
