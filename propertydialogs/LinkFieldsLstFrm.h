#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// Ticks several binding choices at once: person fields, the current date and the
// serial number. Keys come in and go out as one comma text, in list order.
class TLinkFieldsLstFrm : public QDialog {
    Q_OBJECT
public:
    explicit TLinkFieldsLstFrm(QWidget* owner);

    // The keys to start from; fills and ticks the list.
    void SetKeys(const QString& commaText);
    // The ticked keys after OK.
    QString Keys() const { return keys_; }

    QListWidget* lstFields;
    QPushButton *btnOK, *btnCancel;

    void btnOKClick();

private:
    void lstFieldsClickCheck();
    bool ticked(int index) const;
    void tick(int index, bool on);

    QString keys_;
};
