#pragma once

// The base of every settings dialog of an element or a card side.
//
// A new dialog:
//   class TProperty_XxxFrm : public PropertyDialogFor<TXxx> {
//   public:
//       TProperty_XxxFrm() : PropertyDialogFor("Property_XxxFrm", "...设置：", "Xxx_Old") {
//           auto* spAngle = createAngleBox();          // shared controls, bound for you
//           bind(newSpin(...), "PenWidth", [this] { ...refill... });  // a control per property
//           ...lay the controls out in body()...
//           finishCreation();                          // language texts, last
//       }
//       QStringList RevertedProperties() const override { return {"Height", "Left", ...}; }
//   };
// and in its .cpp, one line that makes the document window open it:
//   static const bool registered = RegisterPropertyDialog<TProperty_XxxFrm>("TXxx");
//
// Each binding fills its control from the element's published property when the
// dialog shows and writes the control's value into the element on every change
// (nothing while Shown is false), then enables OK and Apply. Apply and show copy
// the listed properties into the hidden copy; cancel copies them back in order.

#include "designer/PropertyDialogRegistry.h"
#include "platform/Colors.h"
#include "platform/Properties.h"
#include "propertydialogs/FieldChoice.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QList>
#include <functional>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TColorPickerButton;
class TFont;
class TJPEGImage;
class TPicture;
class TSaveDialog;
class TMultilanguage;
class TRadioGroup;

// Millimetres shown to 0.1 mm for a length kept in pixels at the design resolution.
namespace Millimetres {
// Round(p × 254 ÷ PPI) ÷ 10, halves to even.
double fromPixels(int pixels);
// Round(mm × PPI × 10 ÷ 254), halves to even.
int toPixels(double millimetres);
} // namespace Millimetres

// A position or size box: millimetres of the card with one decimal, 0 .. 1,000,000,000,
// for a length of an element in the card's pixels.
// A text typed empty or negative stands for 0 at once; leaving the box then shows 0.0.
class MillimetreBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    MillimetreBox(QWidget* parent, const QString& name);
    // The element's pixels for the box's text.
    int pixels() const;
    void setPixels(int pixels);

signals:
    // The pixels changed, typed or set.
    void pixelsChanged();

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

private:
    bool typedNothingOrNegative() const;
    void announce();

    int announced_ = 0;
};

class TPropertyDialog : public QDialog {
    Q_OBJECT
public:
    bool Shown = false;
    QPushButton* btnSave;   // OK
    QPushButton* btnOK;     // Apply
    QPushButton* btnCancel; // Cancel
    TMultilanguage* Multilanguage = nullptr;

    // Shows the dialog modally; true on OK. Any other result puts the listed
    // properties back from the hidden copy.
    bool Execute();
    // Fills the controls from the target, applies once and starts live editing.
    void FormShow();
    // Apply: the hidden copy takes the target's listed properties; OK and Apply are disabled.
    void btnOKClick();
    // Sets the listed properties of the target back from the hidden copy.
    void RestoreTarget();

    // The properties the dialog changes, in the order a cancel restores them.
    virtual QStringList RevertedProperties() const = 0;
    virtual TPersistent& Target() = 0;
    virtual TPersistent& HiddenCopy() = 0;

protected:
    TPropertyDialog(const QString& formName, const QString& caption);
    ~TPropertyDialog() override;

    // The area above the button panel where the dialog lays out its controls.
    QWidget* body() const { return body_; }
    // Texts from the language file; the last step of a dialog's constructor.
    void finishCreation(bool withLanguage = true);
    // A fixed dialog frame: the window keeps the size its controls need.
    void fixFrame();
    virtual QString TargetName() const = 0;
    // After the bound controls are filled at show: enabled states and the like.
    virtual void AfterFill() {}
    // Before the modal run and after a restore (links the element to what it needs).
    virtual void BeforeShow() {}
    virtual void AfterRestore() {}

    // Enables OK and Apply after a change.
    void Changed();
    // Runs a step with Shown false, so that rewriting boxes writes nothing back.
    void Refill(const std::function<void()>& step);

    using Hook = std::function<void()>;
    // Runs a change handler only while Shown; then enables OK and Apply.
    Hook whenShown(Hook handler);

    // Binds a control to a published property of the target (by its stored name).
    void bind(QSpinBox* box, const QString& property, Hook after = {});
    void bind(QDoubleSpinBox* box, const QString& property, Hook after = {});
    void bind(MillimetreBox* box, const QString& property, Hook after = {});
    void bind(QCheckBox* box, const QString& property, Hook after = {});
    void bind(QComboBox* box, const QString& property, Hook after = {});
    void bind(TRadioGroup* group, const QString& property, Hook after = {});
    void bind(QLineEdit* edit, const QString& property, Hook after = {});
    // A number box whose empty text writes 0 (other boxes ignore an empty text).
    void bindEmptyAsZero(QSpinBox* box, const QString& property, Hook after = {});
    void bindEmptyAsZero(QDoubleSpinBox* box, const QString& property, Hook after = {});
    // Runs a change handler when the user empties the box's text.
    void whenEmptied(QAbstractSpinBox* box, Hook handler);
    // A whole-number box with its own reading and writing of the target.
    void bindNumber(QSpinBox* box, std::function<int()> get, std::function<void(int)> set, Hook after = {});
    // Also opens the custom colour dialog from the button's default entry.
    void bind(TColorPickerButton* button, const QString& property, Hook after = {});
    void bindColor(TColorPickerButton* button, std::function<TColor()> get, std::function<void(TColor)> set,
                   Hook after = {});
    // Cancelling the custom colour dialog still enables OK and Apply.
    bool customColourCancelChanges = false;
    // A fill step of a control that binds itself.
    void addFill(Hook fill) { fills_.append(std::move(fill)); }

    // Plain controls on the body, not bound.
    QSpinBox* newSpinBox(const QString& name, int minimum, int maximum);
    QCheckBox* newCheckBox(const QString& name, const QString& caption);

    // The shared controls, created and bound.
    MillimetreBox* createSizeBox(const QString& name, const QString& property, Hook after = {});
    QSpinBox* createAngleBox(Hook after = {});
    QComboBox* createMirrorCombo();
    QComboBox* createPenStyleCombo(const QString& name, const QString& property, Hook after = {});
    TColorPickerButton* createColorButton(const QString& name, const QString& property, Hook after = {},
                                          bool colourTexts = false);
    // The font controls of the text dialogs, bound to the target's Font. After the font
    // dialog and after the size box the boxes the dialog names are refilled by `refill`;
    // `afterFontDialog` runs only after a confirmed font dialog.
    struct FontControls {
        QPushButton* btnFont;
        TColorPickerButton* colFontColor;
        QSpinBox* spFontSize;
        QToolButton *btnBlod, *btnItalic, *btnUnderline, *btnStrikeOut;
    };
    FontControls createFontControls(Hook refill = {}, int maxSize = 100, Hook afterFontDialog = {});
    // Only the font dialog's button ("字体设置"); after a chosen font `refill` runs with
    // Shown false, then `afterFontDialog`.
    QPushButton* createFontButton(Hook refill = {}, Hook afterFontDialog = {});
    TFont& font();
    // The font button and the style buttons in one row.
    QWidget* newFontButtonRow(const FontControls& controls);
    // "不打印": the target's Tag is -1 while checked.
    QCheckBox* createNoPrintBox(const QString& caption = QStringLiteral("不打印"));
    // "连接数据库字段：": the binding key in the target's Hint.
    QComboBox* createFieldCombo(const FieldChoice::Options& options = {});

    // Lays out labelled controls in rows of a new group box (a null widget skips a cell).
    QGroupBox* newGroup(const QString& name, const QString& caption,
                        const QList<QList<std::pair<QString, QWidget*>>>& rows);

    // "(单位：mm)": the height, width, left and top boxes.
    QGroupBox* newSizeGroup(MillimetreBox* height, MillimetreBox* width, MillimetreBox* left,
                            MillimetreBox* top);

    QToolButton* newFlatButton(const QString& name, const QString& caption);

    // Pictures: loading a chosen file (an unreadable one is reported and changes
    // nothing) and writing picture bytes unchanged to a file the user chooses.
    bool loadPictureFile(TPicture& picture, const QString& file);
    bool loadPictureFile(TJPEGImage& picture, const QString& file);
    bool exportBytes(TSaveDialog& dialog, const QByteArray& bytes, const QString& defaultExt,
                     const QString& filter);

    // Ordinal, float and text values of the target's published properties.
    qint64 ordinal(const QString& property);
    void setOrdinal(const QString& property, qint64 value);
    long double number(const QString& property);
    void setNumber(const QString& property, long double value);
    QString text(const QString& property);
    void setText(const QString& property, const QString& value);
    TPersistent* object(const QString& property);

private:
    const PropertyInfo& info(const QString& property);
    // Writes 0 into the property, then runs `after`.
    Hook zeroWriter(const QString& property, Hook after);
    void reportUnreadablePicture(const QString& file);

    QWidget* body_;
    QString caption_;
    QList<Hook> fills_;
};

// Repaints an element now, so that one that sizes itself when it paints has its new size.
void RefreshElement(QWidget* element);

// A dialog of one target class with its hidden copy of the same class.
template <class Edited> class PropertyDialogFor : public TPropertyDialog {
public:
    Edited* TargetElement = nullptr;

    TPersistent& Target() override { return *TargetElement; }
    TPersistent& HiddenCopy() override { return *copy_; }
    Edited& Copy() const { return *copy_; }

protected:
    PropertyDialogFor(const QString& formName, const QString& caption, const QString& copyName)
        : TPropertyDialog(formName, caption), copy_(std::make_unique<Edited>(nullptr)) {
        copy_->setObjectName(copyName);
    }
    QString TargetName() const override { return TargetElement->objectName(); }
    // Repaints the element now, so that it sizes itself, and shows its size in the two boxes.
    void RefreshSize(MillimetreBox* height, MillimetreBox* width) {
        RefreshElement(TargetElement);
        Refill([this, height, width] {
            height->setPixels(TargetElement->Height());
            width->setPixels(TargetElement->Width());
        });
    }

private:
    std::unique_ptr<Edited> copy_;
};

// Registers a dialog as the one the document window opens for a class.
template <class Dialog> bool RegisterPropertyDialog(const QString& className) {
    return PropertyDialogRegistry::Register(className, [](QWidget& target) {
        Dialog dialog;
        dialog.TargetElement = &static_cast<std::remove_pointer_t<decltype(dialog.TargetElement)>&>(target);
        return dialog.Execute();
    });
}
