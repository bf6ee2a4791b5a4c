/*
 * Builds the property window of a QR code element and writes edits back to TargetElement. Content,
 * encoding and geometry have hand-written fill and write-back code, because their values need
 * converting between control and element; the quiet zones and colours are tied to properties by
 * name. Linked database fields are kept as comma text in the element's Hint, chosen in a separate
 * window and shown as captions on a label that behaves like a link. That label has no click
 * signal, so its clicks arrive through eventFilter and go on to lbFieldsClick.
 */
#include "propertydialogs/Property_QRCodeFrm.h"

#include "designer/MainFrm.h"
#include "persondata/PersonConnection.h"
#include "platform/ColorPickerButton.h"
#include "platform/CommaText.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "propertydialogs/EnterKey.h"
#include "propertydialogs/FieldChoice.h"
#include "propertydialogs/LinkFieldsLstFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

// Registers the dialog under the element's class name while statics are initialised; the value
// itself is not used.
static const bool registered = RegisterPropertyDialog<TProperty_QRCodeFrm>("TVemtuQRCode");

namespace {

// The position in this table is the item index in cobEncoding, so both lists must keep the same
// order. A new encoding needs an entry here, a caption in the combo box and a higher loop limit in
// ItemOfEncoding.
constexpr TQRCodeEncoding encodingItems[] = {qrAuto,     qrNumeric, qrAlphanumeric,
                                             qrISO88591, qrUTF8BOM, qrUTF8NoBOM};

QSpinBox* newSpin(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 1000);
    return box;
}

} // namespace

// The item indexes the table directly, so it must be from 0 to 5. For example, 4 gives qrUTF8BOM.
// The combo box handler filters out -1 before calling.
TQRCodeEncoding TProperty_QRCodeFrm::EncodingOfItem(int item) {
    return encodingItems[item];
}

// Searches the table in reverse direction: qrISO88591 gives 3. An encoding without an entry gives
// -1, which a combo box takes as no selection.
int TProperty_QRCodeFrm::ItemOfEncoding(TQRCodeEncoding encoding) {
    for (int item = 0; item < 6; ++item)
        if (encodingItems[item] == encoding)
            return item;
    return -1;
}

TProperty_QRCodeFrm::TProperty_QRCodeFrm()
    : PropertyDialogFor("Property_QRCodeFrm", QStringLiteral("二维条码属性设置(QRCode)"), "VemtuQRCode_Old") {
    customColourCancelChanges = true;
    spHeight = new MillimetreBox(body(), "spHeight");
    spWidth = new MillimetreBox(body(), "spWidth");
    spLeft = new MillimetreBox(body(), "spLeft");
    spTop = new MillimetreBox(body(), "spTop");
    addFill([this] {
        spHeight->setPixels(TargetElement->Height());
        spWidth->setPixels(TargetElement->Width());
        spLeft->setPixels(TargetElement->Left());
        spTop->setPixels(TargetElement->Top());
    });
    // The four boxes share one handler that writes the whole rectangle, so it does not matter
    // which of them changed.
    for (MillimetreBox* box : {spHeight, spWidth, spLeft, spTop})
        connect(box, &MillimetreBox::pixelsChanged, this, whenShown([this] { spHeightChange(); }));

    MemoCode = new QPlainTextEdit(body());
    MemoCode->setObjectName("MemoCode");
    MemoCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EnterKey::KeepInBox(MemoCode);
    // The element separates lines with CR LF while the editor uses a bare LF. "A\r\nB" is shown as
    // "A\nB" and turned back when written below. The QString wrapper makes a temporary, because
    // replace modifies the string it is called on.
    addFill([this] { MemoCode->setPlainText(QString(TargetElement->Code()).replace("\r\n", "\n")); });
    connect(MemoCode, &QPlainTextEdit::textChanged, this,
            whenShown([this] { TargetElement->SetCode(MemoCode->toPlainText().replace('\n', "\r\n")); }));

    cobEncoding = new QComboBox(body());
    cobEncoding->setObjectName("cobEncoding");
    // Captions stand in the order of encodingItems; moving one alone would select the wrong
    // encoding.
    cobEncoding->addItems({QStringLiteral("自动"), QStringLiteral("数字编码"), QStringLiteral("混合字符"),
                           QStringLiteral("单字节编码"), QStringLiteral("UTF8带BOM"),
                           QStringLiteral("UTF8无BOM")});
    addFill([this] { cobEncoding->setCurrentIndex(ItemOfEncoding(TargetElement->Encoding())); });
    connect(cobEncoding, &QComboBox::currentIndexChanged, this, whenShown([this] {
                // The index is -1 when nothing is selected, for instance after a fill with an
                // encoding outside the table. The element then keeps its encoding.
                if (cobEncoding->currentIndex() >= 0)
                    TargetElement->SetEncoding(EncodingOfItem(cobEncoding->currentIndex()));
            }));

    spQuietZone = newSpin(body(), "spQuietZone");
    bind(spQuietZone, "QuietZone");
    spQuietZoneCode = newSpin(body(), "spQuietZoneCode");
    bind(spQuietZoneCode, "QuietZoneCode");
    // The box is bound but not placed in any group below; hiding it keeps it from appearing loose
    // on the body.
    spQuietZoneCode->hide();
    colBarColor = createColorButton("colBarColor", "ColorCode");
    colBarBGColor = createColorButton("colBarBGColor", "Color");
    lbFields = new QLabel(QStringLiteral("不连接数据库字段"), body());
    lbFields->setObjectName("lbFields");
    lbFields->setCursor(Qt::PointingHandCursor);
    lbFields->setStyleSheet("color: blue; text-decoration: underline");
    lbFields->setWordWrap(true);
    // QLabel has no clicked signal, so mouse events are caught by the dialog's own eventFilter.
    lbFields->installEventFilter(this);
    // On the page background fields cannot be linked: the label is disabled and its text is left
    // as it is, without looking up captions.
    addFill([this] {
        lbFields->setEnabled(!FieldChoice::OnPageBackground());
        if (lbFields->isEnabled())
            ShowLinkedFieldNames(TargetElement->Hint());
    });
    ckNoPrint = createNoPrintBox();

    auto* contentGroup = new QGroupBox(QStringLiteral("条码内容"), body());
    contentGroup->setObjectName("GroupBox2");
    (new QVBoxLayout(contentGroup))->addWidget(MemoCode);
    auto* grid = new QGridLayout(body());
    grid->addWidget(newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                             {{{QStringLiteral("高"), spHeight}, {QStringLiteral("宽"), spWidth}},
                              {{QStringLiteral("左"), spLeft}, {QStringLiteral("上"), spTop}}}),
                    0, 0);
    grid->addWidget(contentGroup, 1, 0);
    grid->addWidget(newGroup("GroupBox3", QStringLiteral("其他属性"),
                             {{{QStringLiteral("编码："), cobEncoding}},
                              {{QStringLiteral("静空区："), spQuietZone}},
                              {{QStringLiteral("条码颜色："), colBarColor}},
                              {{QStringLiteral("背景颜色："), colBarBGColor}},
                              {{QStringLiteral("连接数据库字段："), lbFields}},
                              {{{}, ckNoPrint}}}),
                    0, 1, 2, 1);
    finishCreation();
}

// Position and size are included because, unlike read-only boxes, the ones here write to the
// element.
QStringList TProperty_QRCodeFrm::RevertedProperties() const {
    return {"Code", "QuietZone", "QuietZoneCode", "Color", "ColorCode", "Encoding",
            "Tag",  "Hint",      "Height",        "Width", "Left",      "Top"};
}

// Writes all four values whichever box changed, so the boxes must already hold the element's
// geometry; an unfilled one would overwrite it.
void TProperty_QRCodeFrm::spHeightChange() {
    TargetElement->SetHeight(spHeight->pixels());
    TargetElement->SetWidth(spWidth->pixels());
    TargetElement->SetLeft(spLeft->pixels());
    TargetElement->SetTop(spTop->pixels());
}

void TProperty_QRCodeFrm::ShowLinkedFieldNames(const QString& keys) {
    QStringList captions;
    try {
        for (const QString& key : CommaText::split(keys))
            captions << MainFrm->FieldCaptionFromName(key);
    } catch (const DatabaseError&) {
        // Captions are all or nothing: if the lookup of the third key throws, the two already
        // found are dropped too, and the label shows the text for no linked field.
        captions.clear();
    }
    const QString text = CommaText::join(captions);
    lbFields->setText(text.isEmpty() ? GetLangStr("NoField", QStringLiteral("不连接字段...")) : text);
}

void TProperty_QRCodeFrm::lbFieldsClick() {
    // Tested here as well as through the label's enabled state, since this public method can be
    // called without a click.
    if (FieldChoice::OnPageBackground())
        return;
    TLinkFieldsLstFrm link(this);
    link.SetKeys(TargetElement->Hint());
    if (Dialogs::ShowModal(&link) != QDialog::Accepted)
        return;
    TargetElement->SetHint(link.Keys());
    ShowLinkedFieldNames(link.Keys());
    Changed();
}

bool TProperty_QRCodeFrm::eventFilter(QObject* watched, QEvent* event) {
    // A release on the enabled label opens the field list and is consumed. Other events, including
    // those of a disabled label, go on to the base class.
    if (watched == lbFields && event->type() == QEvent::MouseButtonRelease && lbFields->isEnabled()) {
        lbFieldsClick();
        return true;
    }
    return PropertyDialogFor::eventFilter(watched, event);
}
