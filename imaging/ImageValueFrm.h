#pragma once

#include <QDialog>
#include <QImage>

class QCheckBox;
class QFormLayout;
class QPushButton;
class QSpinBox;
class TImageDealFrm;

// The common frame of the editor's value dialogs: spin edits, a preview box and
// OK/Cancel. Every change previews into the editor's working picture, made anew from
// the untouched source picture ImgTmp.
class TImageValueFrm : public QDialog {
    Q_OBJECT
public:
    TImageValueFrm(TImageDealFrm& editor, const char* name, const QString& caption);

    QImage ImgTmp; // the untouched source picture
    QCheckBox* ckPreview;
    QPushButton *btnOK, *btnCancel;

protected:
    // A spin edit without practical limits, starting at 0, that previews on change.
    QSpinBox* addValue(const char* name, const char* labelName, const QString& label);
    // Shows the settings on the editor's picture.
    virtual void Preview() = 0;
    // Whether a change previews while the preview box is unchecked.
    virtual bool PreviewsAlways() const { return false; }
    void changed();
    // Applies the language file once the dialog's components exist.
    void translate();

    TImageDealFrm& editor_;

private:
    void okClick();
    QFormLayout* values_;
};
