/*
 * Passes a path to the person database routines and shows the user the outcome in message boxes;
 * accept and switchTo differ only in the routine they call, and both report through tell.
 */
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

// The conversion is reported before the refusal, and a file can bring up both messages, one after
// the other.
bool tell(const PersonDatabaseFiles::Acceptance& acceptance) {
    tellConversion(acceptance.conversion);
    if (!acceptance.refusal.isEmpty())
        Dialogs::MessageBox(acceptance.refusal, WarningTitle(), Dialogs::MB_ICONERROR);
    return acceptance.accepted();
}

bool accept(const QString& path) {
    return tell(PersonDatabaseFiles::acceptDatabase(path));
}

bool switchTo(const QString& path) {
    return tell(PersonDatabaseFiles::switchCurrentDatabase(path));
}

} // namespace DatabaseSwitch
