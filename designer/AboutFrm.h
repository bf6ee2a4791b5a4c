#pragma once

#include <QDialog>
#include <QLabel>

class QPushButton;

// A label that opens a fixed web address when clicked; it turns red and
// underlined under the mouse, blue without underline when the mouse leaves.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& address, QWidget* parent);
    const QString& Address() const { return address_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showHot(bool hot);

    QString address_;
};

// The about box: the program's title, its version and links to the maker's web pages.
class TAboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutFrm(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* lbSoftname;
    QLabel* lbSoftVer;
    QLabel* lbVer;
    QLabel* imgRight;
    TLinkLabel* lbWebSite;
    TLinkLabel* lbTaoBaoSite;
    QPushButton* btnOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens a web address with the desktop's default handler.
void OpenWebAddress(const QString& address);
