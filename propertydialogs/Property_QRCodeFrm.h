#pragma once

#include "elements/VemtuQRCode.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// Settings of a QR code: content lines, encoding, quiet zone, colours, position
// and size, printing, and the fields whose values make its content when printed.
class TProperty_QRCodeFrm : public PropertyDialogFor<TVemtuQRCode> {
    Q_OBJECT
public:
    TProperty_QRCodeFrm();
    QStringList RevertedProperties() const override;

    // Encoding list item to element value and back.
    static TQRCodeEncoding EncodingOfItem(int item);
    static int ItemOfEncoding(TQRCodeEncoding encoding);

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    QPlainTextEdit* MemoCode;
    QComboBox* cobEncoding;
    QSpinBox *spQuietZone, *spQuietZoneCode;
    TColorPickerButton *colBarColor, *colBarBGColor;
    QLabel* lbFields;
    QCheckBox* ckNoPrint;

    void lbFieldsClick();
    void ShowLinkedFieldNames(const QString& keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void spHeightChange();
};
