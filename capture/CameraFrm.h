#pragma once

#include <QDialog>

// A camera window of the picture dialog. It takes no photo itself: a photo
// arrives only as "cam.jpg" in the temporary folder.
class TCameraFrm : public QDialog {
    Q_OBJECT
public:
    TCameraFrm(QWidget* owner, const QString& name, const QString& caption);
};
