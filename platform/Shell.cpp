/*
 * Passes a document's path to the hook if one is set, and otherwise opens it as a local file URL
 * through QDesktopServices.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

std::function<void(const QString&)>& openHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

} // namespace

namespace Shell {

void OpenDocument(const QString& path) {
    if (openHook())
        openHook()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setOpenDocumentHook(std::function<void(const QString&)> hook) {
    openHook() = std::move(hook);
}

} // namespace Shell
