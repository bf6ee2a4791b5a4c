#pragma once

#include <QImage>
#include <QWidget>

class TPicShow;

// The splash window: borderless, 400 x 264, centred on the whole desktop; a
// picture transition from the desktop behind it to the splash picture
// ("myCard.jpg" from the program folder when it can be read, else the built-in one,
// whose subtitle is in the interface language).
class TSplashFrm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashFrm(QWidget* parent = nullptr);

    // Plays the transition once, synchronously.
    void FormActivate();

    // Where a window of the given size sits centred on a desktop of the given size.
    static QPoint CentredOn(QSize desktop, QSize window);
    static QImage BuiltInPicture();

    TPicShow* PicShow1;

private:
    void FormCreate();
};
