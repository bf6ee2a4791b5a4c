/*
 * Links the controls of a property dialog to the named properties of a target object, which is
 * edited live. The bind functions register a fill that reads the property and connect a handler
 * that writes it back. FormShow runs the fills with Shown false, so that the handlers stay quiet,
 * then copies the target's state to a hidden copy. Later edits go straight to the target and
 * enable the buttons. Apply renews the hidden copy, and leaving Execute without acceptance copies
 * it back to the target.
 */
#include "propertydialogs/PropertyDialog.h"

#include "designer/MainFrm.h"
#include "platform/ColorPickerButton.h"
#include "platform/Dialogs.h"
#include "platform/GdiPlus.h"
#include "platform/Graphics.h"
#include "platform/Multilanguage.h"
#include "platform/RadioGroup.h"
#include "propertydialogs/ColorSZFrm.h"
#include "propertydialogs/FieldChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace Millimetres {

// Rounds to tenths of a millimetre, the precision MillimetreBox shows. At 96 pixels per inch, for
// example, 100 pixels are 264.58 tenths, which gives 26.5 mm, and toPixels turns 26.5 back into
// 100.
double fromPixels(int pixels) {
    return std::nearbyint(pixels * 254.0 / DesignPixelsPerInch) / 10;
}

int toPixels(double millimetres) {
    return int(std::nearbyint(millimetres * DesignPixelsPerInch * 10 / 254));
}

} // namespace Millimetres

// Listens to the text as well as the value, because an emptied or negative text changes what
// pixels() returns without necessarily changing the value. One edit can thus reach announce()
// twice.
MillimetreBox::MillimetreBox(QWidget* parent, const QString& name) : QDoubleSpinBox(parent) {
    setObjectName(name);
    setDecimals(1);
    setRange(0, 1000000000);
    setSingleStep(1);
    setKeyboardTracking(true);
    connect(this, &QDoubleSpinBox::valueChanged, this, &MillimetreBox::announce);
    connect(lineEdit(), &QLineEdit::textChanged, this, &MillimetreBox::announce);
}

bool MillimetreBox::typedNothingOrNegative() const {
    const QString typed = cleanText().trimmed();
    return typed.isEmpty() || typed.startsWith(locale().negativeSign());
}

// An empty or negative text counts as 0, whatever number value() still holds.
int MillimetreBox::pixels() const {
    if (typedNothingOrNegative())
        return 0;
    return Millimetres::toPixels(value());
}

void MillimetreBox::setPixels(int pixels) {
    setValue(Millimetres::fromPixels(pixels));
}

// Reports only a change in whole pixels. This filters out the second signal of an edit and steps
// too small to reach another pixel.
void MillimetreBox::announce() {
    const int now = pixels();
    if (now == announced_)
        return;
    announced_ = now;
    emit pixelsChanged();
}

// The range starts at 0, so the base class rejects a minus sign. Here "-" and "-5" become
// Intermediate, which lets typing go on, while "-x" stays Invalid because the part after the sign
// is checked by itself.
QValidator::State MillimetreBox::validate(QString& text, int& pos) const {
    const QValidator::State state = QDoubleSpinBox::validate(text, pos);
    if (state != QValidator::Invalid || !text.trimmed().startsWith(locale().negativeSign()))
        return state;
    // A negative number may be typed; it stands for 0 until the box is left.
    QString magnitude = text.trimmed().mid(locale().negativeSign().size());
    if (magnitude.isEmpty())
        return QValidator::Intermediate;
    int at = 0;
    return QDoubleSpinBox::validate(magnitude, at) == QValidator::Invalid ? QValidator::Invalid
                                                                          : QValidator::Intermediate;
}

// Called by the spin box when an unfinished text has to be settled; an empty or negative one
// becomes the minimum, 0.
void MillimetreBox::fixup(QString& text) const {
    const QString typed = text.trimmed();
    if (typed.isEmpty() || typed.startsWith(locale().negativeSign()))
        text = textFromValue(minimum());
    else
        QDoubleSpinBox::fixup(text);
}

// The button names mislead: btnSave accepts and closes, while btnOK is the Apply button and leaves
// the dialog open. The controls made by the helpers below become children of body_, above the
// button row.
TPropertyDialog::TPropertyDialog(const QString& formName, const QString& caption)
    : QDialog(MainFrm), caption_(caption) {
    setObjectName(formName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    body_ = new QWidget(this);
    layout->addWidget(body_);
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("确定(&O)"), panel);
    btnSave->setObjectName("btnSave");
    btnOK = new QPushButton(QStringLiteral("应用"), panel);
    btnOK->setObjectName("btnOK");
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), panel);
    btnCancel->setObjectName("btnCancel");
    for (QPushButton* button : {btnSave, btnOK, btnCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addWidget(panel);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOK, &QPushButton::clicked, this, &TPropertyDialog::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TPropertyDialog::~TPropertyDialog() = default;

// To be called once the controls exist, since both the button search and the translation work on
// what is there.
void TPropertyDialog::finishCreation(bool withLanguage) {
    // Enter in a box never presses a button of its own accord.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    if (withLanguage) {
        Multilanguage = new TMultilanguage(this);
        Multilanguage->SetActive(true);
    }
    // Activating the language may have changed the title, and FormShow builds the full title from
    // this stored caption.
    caption_ = windowTitle();
}

void TPropertyDialog::fixFrame() {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Runs the whole session and returns true if the user accepted. The target already carries the
// edits by then, so acceptance needs no further write, while any other ending has to undo them.
bool TPropertyDialog::Execute() {
    BeforeShow();
    FormShow();
    if (Dialogs::ShowModal(this) == QDialog::Accepted)
        return true;
    RestoreTarget();
    return false;
}

// Shown must stay false until the end, because setting a box raises its change signal. The hidden
// copy is taken after AfterFill, so whatever that hook writes to the target counts as the starting
// state and is not undone by Cancel.
void TPropertyDialog::FormShow() {
    Shown = false;
    setWindowTitle(caption_ + TargetName());
    for (const Hook& fill : fills_)
        fill();
    AfterFill();
    btnOKClick();
    Shown = true;
}

// Copies from the target to the hidden copy, so a later Cancel returns to this point and not to
// the state at opening. FormShow uses the same step to take the first copy and to start with both
// buttons disabled.
void TPropertyDialog::btnOKClick() {
    copyProperties(Target(), HiddenCopy(), RevertedProperties());
    btnSave->setEnabled(false);
    btnOK->setEnabled(false);
}

// The reverse copy, limited to the same properties as the one in btnOKClick; both must use the
// same list for the undo to match.
void TPropertyDialog::RestoreTarget() {
    copyProperties(HiddenCopy(), Target(), RevertedProperties());
    AfterRestore();
}

void TPropertyDialog::Changed() {
    btnSave->setEnabled(true);
    btnOK->setEnabled(true);
}

// Runs a step that sets controls without writing to the target. The former value of Shown is put
// back, not simply true, so a call made during FormShow or inside another Refill does not switch
// the handlers on early.
void TPropertyDialog::Refill(const std::function<void()>& step) {
    const bool shown = Shown;
    Shown = false;
    step();
    Shown = shown;
}

// Wraps a handler so that it does nothing while the controls are being filled. Shown is tested
// when the signal arrives, not when the connection is made, so binding can happen before the first
// FormShow.
TPropertyDialog::Hook TPropertyDialog::whenShown(Hook handler) {
    return [this, handler = std::move(handler)] {
        if (!Shown)
            return;
        handler();
        Changed();
    };
}

// Looks the property up on the current Target() at every call. An unknown name throws, so a
// mistyped property shows up at the first fill or write.
const PropertyInfo& TPropertyDialog::info(const QString& property) {
    const PropertyInfo* found = Target().Properties().find(property);
    if (!found)
        throw PropertyError{"No property " + property};
    return *found;
}

qint64 TPropertyDialog::ordinal(const QString& property) {
    return info(property).getOrdinal(Target());
}

void TPropertyDialog::setOrdinal(const QString& property, qint64 value) {
    info(property).setOrdinal(Target(), value);
}

// Falls back to the ordinal accessor when the property has no float getter, so one numeric binding
// serves both kinds.
long double TPropertyDialog::number(const QString& property) {
    const PropertyInfo& found = info(property);
    return found.getFloat ? found.getFloat(Target()) : found.getOrdinal(Target());
}

void TPropertyDialog::setNumber(const QString& property, long double value) {
    const PropertyInfo& found = info(property);
    if (found.setFloat)
        found.setFloat(Target(), value);
    else
        found.setOrdinal(Target(), qint64(std::nearbyint(value)));
}

QString TPropertyDialog::text(const QString& property) {
    return info(property).getString(Target());
}

void TPropertyDialog::setText(const QString& property, const QString& value) {
    info(property).setString(Target(), value);
}

TPersistent* TPropertyDialog::object(const QString& property) {
    return info(property).getObject(Target());
}

// The pattern of the overloads below: the fill copies property to box, the signal copies box to
// property, and the optional after hook then runs with the new value already in the target.
void TPropertyDialog::bind(QSpinBox* box, const QString& property, Hook after) {
    addFill([this, box, property] { box->setValue(int(std::nearbyint(double(number(property))))); });
    connect(box, &QSpinBox::valueChanged, this, whenShown([this, box, property, after] {
                setNumber(property, box->value());
                if (after)
                    after();
            }));
}

void TPropertyDialog::bind(QDoubleSpinBox* box, const QString& property, Hook after) {
    addFill([this, box, property] { box->setValue(double(number(property))); });
    connect(box, &QDoubleSpinBox::valueChanged, this, whenShown([this, box, property, after] {
                setNumber(property, box->value());
                if (after)
                    after();
            }));
}

// The property holds pixels while the box shows millimetres. Listening to pixelsChanged instead of
// valueChanged means that an edit within the same pixel writes nothing.
void TPropertyDialog::bind(MillimetreBox* box, const QString& property, Hook after) {
    addFill([this, box, property] { box->setPixels(int(ordinal(property))); });
    connect(box, &MillimetreBox::pixelsChanged, this, whenShown([this, box, property, after] {
                setOrdinal(property, box->pixels());
                if (after)
                    after();
            }));
}

void TPropertyDialog::bind(QCheckBox* box, const QString& property, Hook after) {
    addFill([this, box, property] { box->setChecked(ordinal(property) != 0); });
    // clicked comes from the user only; a setChecked() in code does not raise it.
    connect(box, &QCheckBox::clicked, this, whenShown([this, box, property, after] {
                setOrdinal(property, box->isChecked());
                if (after)
                    after();
            }));
}

void TPropertyDialog::bind(QComboBox* box, const QString& property, Hook after) {
    addFill([this, box, property] { box->setCurrentIndex(int(ordinal(property))); });
    connect(box, &QComboBox::currentIndexChanged, this, whenShown([this, box, property, after] {
                // An index of -1 means no selection and is not written, though the after hook
                // still runs.
                if (box->currentIndex() >= 0)
                    setOrdinal(property, box->currentIndex());
                if (after)
                    after();
            }));
}

void TPropertyDialog::bind(TRadioGroup* group, const QString& property, Hook after) {
    addFill([this, group, property] { group->SetItemIndex(int(ordinal(property))); });
    connect(group, &TRadioGroup::Click, this, whenShown([this, group, property, after] {
                setOrdinal(property, group->ItemIndex());
                if (after)
                    after();
            }));
}

void TPropertyDialog::bind(QLineEdit* edit, const QString& property, Hook after) {
    addFill([this, edit, property] { edit->setText(text(property)); });
    connect(edit, &QLineEdit::textChanged, this, whenShown([this, edit, property, after] {
                setText(property, edit->text());
                if (after)
                    after();
            }));
}

// Builds the handler for an emptied box: it stores 0 and runs the same after hook as an ordinary
// change.
TPropertyDialog::Hook TPropertyDialog::zeroWriter(const QString& property, Hook after) {
    return [this, property, after] {
        setNumber(property, 0);
        if (after)
            after();
    };
}

// Two routes write the property: bind covers changes of the value, and whenEmptied covers the text
// being cleared, when the box keeps its last number.
void TPropertyDialog::bindEmptyAsZero(QSpinBox* box, const QString& property, Hook after) {
    bind(box, property, after);
    whenEmptied(box, zeroWriter(property, after));
}

void TPropertyDialog::bindEmptyAsZero(QDoubleSpinBox* box, const QString& property, Hook after) {
    bind(box, property, after);
    whenEmptied(box, zeroWriter(property, after));
}

// The line edit is looked up as a child because QAbstractSpinBox does not give public access to
// it.
void TPropertyDialog::whenEmptied(QAbstractSpinBox* box, Hook handler) {
    // An empty text is no value: the box itself reports no change.
    connect(box->findChild<QLineEdit*>(), &QLineEdit::textChanged, this,
            [box, handler = whenShown(std::move(handler))] {
                // text() includes a prefix or suffix, so this works only for boxes that have
                // neither.
                if (box->text().trimmed().isEmpty())
                    handler();
            });
}

// For numbers that are not simply one property: the caller supplies how to read and write the
// value, and the filling and change marking stay the same.
void TPropertyDialog::bindNumber(QSpinBox* box, std::function<int()> get, std::function<void(int)> set,
                                 Hook after) {
    addFill([box, get] { box->setValue(get()); });
    connect(box, &QSpinBox::valueChanged, this, whenShown([box, set, after] {
                set(box->value());
                if (after)
                    after();
            }));
}

void TPropertyDialog::bind(TColorPickerButton* button, const QString& property, Hook after) {
    bindColor(
        button, [this, property] { return TColor(ordinal(property)); },
        [this, property](TColor color) { setOrdinal(property, qint64(color)); }, std::move(after));
}

// Change and a plain click on the button both write the selected colour, so clicking applies the
// current colour again. DefaultSelect opens the custom colour dialog, starting from that colour.
void TPropertyDialog::bindColor(TColorPickerButton* button, std::function<TColor()> get,
                                std::function<void(TColor)> set, Hook after) {
    addFill([button, get] { button->SetSelectionColor(get()); });
    const Hook write = whenShown([button, set, after] {
        set(button->SelectionColor());
        if (after)
            after();
    });
    connect(button, &TColorPickerButton::Change, this, write);
    connect(button, &QToolButton::clicked, this, write);
    // Shown is tested by hand here, because whenShown would call Changed() even after a cancelled
    // dialog.
    connect(button, &TColorPickerButton::DefaultSelect, this, [this, button] {
        if (!Shown)
            return;
        TColorSZFrm custom(this);
        custom.SetColor(button->SelectionColor());
        // The drop-down is closed before the modal dialog opens.
        button->CloseUp();
        if (Dialogs::ShowModal(&custom) == QDialog::Accepted)
            button->SetSelectionColor(custom.Color());
        else if (!customColourCancelChanges)
            return;
        Changed();
    });
}

// Each pair takes two grid columns, so the second pair of a row has its label in column 2 and its
// widget in column 3. An empty label or a null widget leaves its cell blank. Adding a widget to
// the grid also makes it a child of the group. The caller still has to place the group itself.
QGroupBox* TPropertyDialog::newGroup(const QString& name, const QString& caption,
                                     const QList<QList<std::pair<QString, QWidget*>>>& rows) {
    auto* group = new QGroupBox(caption, body_);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    for (int row = 0; row < rows.size(); ++row) {
        int column = 0;
        for (const auto& [label, widget] : rows[row]) {
            if (!label.isEmpty()) {
                auto* text = new QLabel(label, group);
                if (widget)
                    text->setObjectName("lb_" + widget->objectName());
                grid->addWidget(text, row, column);
            }
            if (widget)
                grid->addWidget(widget, row, column + 1);
            column += 2;
        }
    }
    return group;
}

// Makes the element run its paint code at once, whether or not it is on screen. A hidden widget
// would ignore repaint(), so it is rendered into a throwaway pixmap.
void RefreshElement(QWidget* element) {
    if (element->isVisible()) {
        element->repaint();
    } else {
        // At least 1 by 1, because a pixmap with a zero side is null and cannot be painted on.
        QPixmap scratch(qMax(1, element->width()), qMax(1, element->height()));
        element->render(&scratch);
    }
}

// Not tied to a property yet; the caller binds it.
QSpinBox* TPropertyDialog::newSpinBox(const QString& name, int minimum, int maximum) {
    auto* box = new QSpinBox(body_);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    return box;
}

QCheckBox* TPropertyDialog::newCheckBox(const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, body_);
    box->setObjectName(name);
    return box;
}

QGroupBox* TPropertyDialog::newSizeGroup(MillimetreBox* height, MillimetreBox* width, MillimetreBox* left,
                                         MillimetreBox* top) {
    return newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                    {{{QStringLiteral("高"), height}, {QStringLiteral("宽"), width}},
                     {{QStringLiteral("左"), left}, {QStringLiteral("上"), top}}});
}

MillimetreBox* TPropertyDialog::createSizeBox(const QString& name, const QString& property, Hook after) {
    auto* box = new MillimetreBox(body_, name);
    bind(box, property, std::move(after));
    return box;
}

QSpinBox* TPropertyDialog::createAngleBox(Hook after) {
    auto* box = new QSpinBox(body_);
    box->setObjectName("spAngle");
    box->setRange(0, 360);
    bind(box, "Angle", std::move(after));
    return box;
}

QComboBox* TPropertyDialog::createMirrorCombo() {
    auto* box = new QComboBox(body_);
    box->setObjectName("cobMirrorType");
    // The position of a caption is the number written to MirrorType, so reordering these texts
    // changes the meaning of stored values.
    box->addItems({QStringLiteral("无"), QStringLiteral("左右镜像"), QStringLiteral("垂直镜像")});
    bind(box, "MirrorType");
    return box;
}

namespace {

// A picture of a line in one GDI+ dash style.
QIcon dashStyleIcon(int style) {
    QPixmap pixmap(60, 12);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QPen pen(Qt::black, 2);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    pen.setStyle(styles[style]);
    painter.setPen(pen);
    painter.drawLine(2, 6, 58, 6);
    return QIcon(pixmap);
}

} // namespace

QComboBox* TPropertyDialog::createPenStyleCombo(const QString& name, const QString& property, Hook after) {
    auto* box = new QComboBox(body_);
    box->setObjectName(name);
    box->setIconSize(QSize(60, 12));
    // The loop starts at 0, so an item's index equals its dash style and bind can store the index
    // as it is.
    for (int style = Gdiplus::DashStyleSolid; style <= Gdiplus::DashStyleDashDotDot; ++style)
        box->addItem(dashStyleIcon(style), QString());
    bind(box, property, std::move(after));
    return box;
}

TColorPickerButton* TPropertyDialog::createColorButton(const QString& name, const QString& property,
                                                       Hook after, bool colourTexts) {
    auto* button = new TColorPickerButton(body_, name);
    if (colourTexts)
        button->UseColourTexts();
    bind(button, property, std::move(after));
    return button;
}

// The choice is kept in Tag: -1 is ticked, and any other value shows as unticked. Another value
// survives until the user clicks the box, which then writes -1 or 0.
QCheckBox* TPropertyDialog::createNoPrintBox(const QString& caption) {
    auto* box = new QCheckBox(caption, body_);
    box->setObjectName("ckNoPrint");
    addFill([this, box] { box->setChecked(ordinal("Tag") == -1); });
    connect(box, &QCheckBox::clicked, this,
            whenShown([this, box] { setOrdinal("Tag", box->isChecked() ? -1 : 0); }));
    return box;
}

// The chosen binding is stored as a key in the target's Hint, while the list shows captions;
// FieldChoice translates between them.
QComboBox* TPropertyDialog::createFieldCombo(const FieldChoice::Options& options) {
    auto* box = new QComboBox(body_);
    box->setObjectName("cobFields");
    box->setMaxVisibleItems(20);
    // The list is rebuilt at each fill. Clearing it and adding items moves the current index,
    // which would overwrite Hint if Shown were not false at this time.
    addFill([this, box, options] {
        box->clear();
        // On a page background, when the options ask for it, the box stays empty and disabled, and
        // Hint is left as it was.
        const bool off = options.offOnPageBackground && FieldChoice::OnPageBackground();
        box->setEnabled(!off);
        if (off)
            return;
        box->addItems(FieldChoice::Items(options.withPhotos, options.withFields));
        FieldChoice::Select(box, text("Hint"));
    });
    // The present Hint is passed along with the selection, so KeyOfCombo has both to work out the
    // new key.
    connect(box, &QComboBox::currentIndexChanged, this, whenShown([this, box, options] {
                setText("Hint", FieldChoice::KeyOfCombo(box, options, text("Hint")));
            }));
    return box;
}
