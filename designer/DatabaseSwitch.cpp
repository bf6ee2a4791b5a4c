#include "designer/DatabaseSwitch.h"

#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"

namespace DatabaseSwitch {

using PersonDatabaseFiles::ConversionNotice;

void tellConversion(const ConversionNotice& notice) {
    if (notice.outcome == ConversionNotice::NothingToConvert)
        return;
    Dialogs::MessageBox(notice.text, NoticeTitle(),
                        notice.outcome == ConversionNotice::Failed ? Dialogs::MB_ICONERROR
                                                                   : Dialogs::MB_ICONINFORMATION);
}

bool accept(const QString& path) {
    const PersonDatabaseFiles::Acceptance acceptance = PersonDatabaseFiles::acceptDatabase(path);
    tellConversion(acceptance.conversion);
    if (!acceptance.refusal.isEmpty())
        Dialogs::MessageBox(acceptance.refusal, WarningTitle(), Dialogs::MB_ICONERROR);
    return acceptance.accepted();
}

void switchTo(const QString& path) {
    tellConversion(PersonDatabaseFiles::switchCurrentDatabase(path));
}

} // namespace DatabaseSwitch
