#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// How a masked picture is made: the base picture, the frame, the mask and the
// composite, each pictured with its explanation.
class TMaskImageHelpFrm : public QDialog {
    Q_OBJECT
public:
    explicit TMaskImageHelpFrm(QWidget* owner);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton* btnClose;
};
