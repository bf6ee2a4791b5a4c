// Printing serial numbers: the settings of the data-source page and the runs to the
// printer and to picture files.
#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "printing/PrintOptionFrm.h"
#include "printing/SerialCards.h"

#include <QLineEdit>
#include <QSpinBox>

// The field spSerialEndNo supplies a quantity and not a last number: a start of 5 with 3 in that
// field asks for three numbers.
TSerialSettings TPrintOptionFrm::SerialSettings() const {
    return {.prefix = txtSerialPre->text(),
            .start = spSerialBeginNo->value(),
            .quantity = spSerialEndNo->value(),
            .width = spSerialLen->value(),
            .excluded = txtNoNum->text(),
            .dateFormat = GetDateFormatSetting(ProgramFolder::path())};
}

// Returns null, after telling the user, when the exclusions leave fewer numbers than were asked
// for. Callers therefore need no message of their own and just give up the run.
std::unique_ptr<TSerialCards> TPrintOptionFrm::OpenSerialCards() {
    auto cards = std::make_unique<TSerialCards>(SerialSettings());
    if (cards->Complete())
        return cards;
    Dialogs::MessageBox(GetLangStr("SerialExcluded",
                                   QStringLiteral("“尾数不含”排除的编号太多，只有 %1 个编号可用，无法打印！"))
                            .arg(cards->Count()),
                        WarningTitle(), Dialogs::MB_ICONERROR);
    return nullptr;
}

TRunResult TPrintOptionFrm::PrintSerialCardsTo(QPrinter& printer, TPageRange range, bool mirror,
                                               const TRunProgress& progress) {
    const std::unique_ptr<TSerialCards> cards = OpenSerialCards();
    // Both checks come before the printer is touched. notRun marks a refusal, for which
    // ReportPrintRun shows nothing.
    if (!cards || !ConfirmCodes(*cards))
        return {.notRun = true};
    return PrintCardsTo(printer, *cards, range, mirror, progress);
}

TRunResult TPrintOptionFrm::PrintSerialCardsToFiles(const QString& fileBase, double zoom, QSize pictureSize,
                                                    int bitsPerPixel, bool asBmp, bool mirror) {
    const std::unique_ptr<TSerialCards> cards = OpenSerialCards();
    if (!cards || !ConfirmCodes(*cards))
        return {.notRun = true};
    // The target holds a picture of a whole page, so it is made after the checks have passed.
    TPictureFilesTarget target(fileBase, pictureSize, zoom, bitsPerPixel, asBmp, mirror);
    // Replaces the default endings _0 and _1 with the page number, so page 3 is named "base-3".
    target.SetNaming([fileBase](const TPageEnd& end) { return fileBase + "-" + QString::number(end.page); });
    const TSheetLayout layout(SheetSettings(), PrintedCardSize());
    ShowStatus(true);
    const TRunResult result = PrintRecordCards(RunSides(Progress()), *cards, layout, target);
    ShowStatus(false);
    return result;
}
