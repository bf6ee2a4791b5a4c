#include "designer/EntryPoints.h"

#include "designer/Multilanguage.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

TEntryPoints& EntryPoints() {
    static TEntryPoints entryPoints;
    return entryPoints;
}

namespace EntryPoint {

void ReportNotAvailable() {
    Dialogs::MessageBox(GetLangStr("NotAvailable", QStringLiteral("该功能尚未提供。")), Application::Title(),
                        Dialogs::MB_ICONINFORMATION);
}

} // namespace EntryPoint
