#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The options dialog: the date format with which elements bound to the current
// time are filled, kept as DateFormat in section Options of pirvo.ini.
class TOptionFrm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionFrm(const QString& programFolder, QWidget* parent = nullptr);

    // The sixteen preset formats of the list, in its order.
    static const QStringList& DatePresets();

    QString CurrentFormat() const { return format_; }

    QTabWidget* PageControl1;
    QListWidget* LstDates;
    QLabel* Label1;
    QLabel* lbDateSample;
    QCheckBox *ckY, *ckM, *ckD;
    QRadioButton *RBY4, *RBY2, *RBM2, *RBM1, *RBD2, *RBD1;
    QLabel *Label2, *Label3, *Label4;
    QComboBox *cobY, *cobM, *cobD;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void createControls();
    void layOut();
    void buildFormat();
    void choosePreset(int row);
    void showStoredFormat();
    void showSample();
    bool save();

    QString programFolder_;
    QString format_;
    bool choosing_ = false;
};
