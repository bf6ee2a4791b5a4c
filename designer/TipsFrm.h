#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The tip of the day: a random tip from tipsofday.ini in the program folder, or from the
// current language's tips file beside its language file (ENGLISH_tipsofday.ini), and
// whether the window opens at start-up (OpenAtStart in tipsofday.ini, written at each change).
class TTipsFrm : public QDialog {
    Q_OBJECT
public:
    TTipsFrm(const QString& tipsFile, bool openAtStart, QWidget* parent = nullptr);

    // Shows another random tip.
    void ShowNextTip();

    QLabel* lbTitle;
    QLabel* lbTip;
    QCheckBox* ckOpen;
    QPushButton* btnNext;
    QPushButton* btnClose;

private:
    QString tipsFile_;
};
