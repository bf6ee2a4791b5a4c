/*
 * Widens tool buttons that show a menu arrow beside their text, through a proxy over the default
 * style. Install puts the proxy in place, and Qt then asks its sizeFromContents when it works out
 * a button's size.
 */
#include "platform/MenuButtonStyle.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOptionToolButton>

namespace {

class MenuButtonRoom : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        // An arrow room of 8 adds 16: the text is centred, so only half of the extra width falls
        // on the arrow's side.
        if (type == CT_ToolButton && button && drawsArrowInCorner(*button))
            size.rwidth() += 2 * arrowRoom(*button, widget); // the text stays centred
        return size;
    }

private:
    static bool drawsArrowInCorner(const QStyleOptionToolButton& button) {
        return (button.features & QStyleOptionToolButton::HasMenu) &&
               !(button.features & QStyleOptionToolButton::MenuButtonPopup) &&
               button.toolButtonStyle != Qt::ToolButtonIconOnly && !button.text.isEmpty();
    }

    // The corner arrow reaches this far in from the right edge (as the common style draws it).
    int arrowRoom(const QStyleOptionToolButton& button, const QWidget* widget) const {
        return pixelMetric(PM_MenuButtonIndicator, &button, widget) - 4;
    }
};

} // namespace

namespace MenuButtonStyle {

void Install() {
    // The cast keeps a second call from replacing the style already installed. QApplication takes
    // ownership of the new one.
    if (!dynamic_cast<MenuButtonRoom*>(QApplication::style()))
        QApplication::setStyle(new MenuButtonRoom);
}

} // namespace MenuButtonStyle
