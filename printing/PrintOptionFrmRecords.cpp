// Printing database records: which records, the query builder, the picked records, the
// record runs and the preview.
#include "persondata/PersonConnection.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonsFrm.h"
#include "platform/Dialogs.h"
#include "platform/FormatDateTime.h"
#include "platform/Hints.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "platform/WaitCursor.h"
#include "printing/CardPainter.h"
#include "printing/PrintFrm.h"
#include "printing/PrintOptionFrm.h"
#include "printing/PrintPanel.h"
#include "printing/QueryMutilFrm.h"
#include "printing/RecordCards.h"
#include "printing/SerialCards.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The values of the page background's labels on a preview page.
class PageValues : public TBindingValues {
public:
    PageValues(int sheet, int sheets) : sheet_(sheet), sheets_(sheets) {}
    // Names match in any letter case, so "PageNo" and "PAGENO" are the same label.
    bool FieldExists(const QString& name) const override {
        const QString key = name.toUpper();
        return key == "DATE" || key == "PAGENO" || key == "PAGECOUNT";
    }
    QString FieldValue(const QString& name) const override {
        const QString key = name.toUpper();
        // A name other than DATE and PAGENO gives the sheet count, so FieldExists has to be asked
        // first.
        return key == "DATE" ? dateText : QString::number(key == "PAGENO" ? sheet_ : sheets_);
    }

private:
    int sheet_, sheets_;
};

} // namespace

// Copies only what the checked choice needs. When none of the three tested buttons is checked, the
// selection keeps the kind it was constructed with.
TRecordSelection TPrintOptionFrm::RecordSelection() const {
    TRecordSelection selection;
    if (RBRange->isChecked()) {
        selection.which = TRecordSelection::Range;
        selection.rangeFrom = spBeginBh->value();
        selection.rangeTo = spEndBh->value();
    } else if (RBMFTJ->isChecked()) {
        selection.which = TRecordSelection::Conditions;
        selection.conditions = conditions_;
    } else if (RBSelFromDB->isChecked()) {
        selection.which = TRecordSelection::Picked;
        selection.picked = picked_;
    }
    const QString sortField = cobFieldLst->currentData().toString();
    // An entry without field data leaves the selection's own default sort field in place.
    if (!sortField.isEmpty())
        selection.sortField = sortField;
    selection.descending = ckDESC->isChecked();
    return selection;
}

std::unique_ptr<TRecordCards> TPrintOptionFrm::OpenRecords() {
    std::unique_ptr<TRecordCards> records;
    try {
        // Opening the records can throw on a condition the database rejects; a DatabaseError ends
        // here as a message and a null result, so callers need not catch it.
        records = std::make_unique<TRecordCards>(SharedConnection(), RecordSelection());
    } catch (const DatabaseError&) {
        Dialogs::MessageBox(GetLangStr("OpenDBErr", QStringLiteral("打开数据资料出错，条件错误！")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        return nullptr;
    }
    // An empty selection is also null after a message, so a caller that gets records has at least
    // one and needs no message of its own for null.
    if (records->Count() == 0) {
        Dialogs::MessageBox(GetLangStr("NoRecords", QStringLiteral("没有要打印的记录！")), NoticeTitle(),
                            Dialogs::MB_ICONINFORMATION);
        return nullptr;
    }
    PrepareRecords(*records);
    return records;
}

void TPrintOptionFrm::PrepareRecords(TRecordCards& records) const {
    // The date is fixed once when the records are opened, so cards of one run share it even if the
    // run passes midnight, and a print started from the preview shows the preview's date.
    records.dateText =
        FormatDateTime(GetDateFormatSetting(ProgramFolder::path()), QDateTime::currentDateTime());
    records.tableContinuous = RB_Grid_Continue->isChecked();
    records.tableHeader = ckGridTitle->isChecked();
}

bool TPrintOptionFrm::ConfirmCodes(TRecordCursor& cards) {
    // The check covers the side or sides to be printed, so it depends on the side buttons as they
    // stand at this moment.
    const QStringList failed = CardsWithUncodableCodes(*PnlFront, *PnlBack, PrintSide(), cards);
    if (failed.isEmpty())
        return true;
    constexpr int Listed = 20;
    QString text =
        GetLangStr("CodesNotEncoded", QStringLiteral("以下 %1 张卡片的条码无法编码：")).arg(failed.size()) +
        "\n" + failed.mid(0, Listed).join("\n");
    // At most 20 cards are named to keep the message readable: with 25 failures, 20 are listed and
    // the last line counts 5 more.
    if (failed.size() > Listed)
        text +=
            "\n" + GetLangStr("AndMoreCards", QStringLiteral("以及另外 %1 张")).arg(failed.size() - Listed);
    text += "\n\n" +
            GetLangStr("PrintWithoutCodes", QStringLiteral("是否打印这些卡片（不带条码）？选“否”取消打印。"));
    // Any answer but Yes cancels the run.
    return Dialogs::MessageBox(text, WarningTitle(), int(Dialogs::MB_YESNO) | Dialogs::MB_ICONWARNING) ==
           Dialogs::IDYES;
}

TRunResult TPrintOptionFrm::PrintDataCardsTo(QPrinter& printer, TPageRange range, bool mirror,
                                             const TRunProgress& progress) {
    const std::unique_ptr<TRecordCards> records = OpenRecords();
    // The null test has to come first, since ConfirmCodes takes the records by reference. A run
    // stopped here is marked notRun, which tells it apart from one that began.
    if (!records || !ConfirmCodes(*records))
        return {.notRun = true};
    return PrintCardsTo(printer, *records, range, mirror, progress);
}

// Shared by record runs and by the preview's print command. It neither opens cards nor asks about
// codes, so callers do both beforehand.
TRunResult TPrintOptionFrm::PrintCardsTo(QPrinter& printer, TRecordCursor& cards, TPageRange range,
                                         bool mirror, const TRunProgress& progress) {
    const std::unique_ptr<TPageTarget> target = PrinterTarget(printer, mirror);
    TRunSides run = RunSides(progress);
    run.range = range;
    return PrintRecordCards(run, cards, PrinterLayout(printer, mirror), *target);
}

TRunResult TPrintOptionFrm::PrintDataCardsToFiles(const QString& folder, const QString& prefix,
                                                  const QString& fieldName, double zoom, QSize pictureSize,
                                                  int bitsPerPixel, bool asBmp, bool mirror) {
    const std::unique_ptr<TRecordCards> records = OpenRecords();
    if (!records || !ConfirmCodes(*records))
        return {.notRun = true};
    TRecordCards& cards = *records;
    TPictureFilesTarget target({}, pictureSize, zoom, bitsPerPixel, asBmp, mirror);
    // Names each picture when its page ends. The lambda holds the records by reference, which
    // works because they are declared before the target and so outlive it.
    target.SetNaming([&cards, folder, prefix, fieldName](const TPageEnd& end) {
        const QString page = QString::number(end.page);
        if (fieldName.isEmpty())
            return PictureFileStem(folder, prefix + "-" + page, page);
        const int keep = cards.Position();
        // The page ends in the middle of the run, so the cursor is moved to the page's last record
        // just for reading the field and then put back; otherwise the run would go on from the
        // wrong record.
        cards.Seek(end.lastRecord);
        const QString value = cards.FieldValue(fieldName);
        cards.Seek(keep);
        return PictureFileStem(folder, value, page);
    });
    // No printer is involved, so the sheet comes straight from the dialog's settings instead of
    // PrinterLayout.
    const TSheetLayout layout(SheetSettings(), PrintedCardSize());
    ShowStatus(true);
    const TRunResult result = PrintRecordCards(RunSides(Progress()), cards, layout, target);
    ShowStatus(false);
    return result;
}

void TPrintOptionFrm::BindPageBackground(TPageTarget& target, int sheet, bool backPage, int sheets) {
    // Front and back pages have a check box each, but both draw the same background panel.
    if (!(backPage ? ckPrintPageBG_Back : ckPrintPageBG_Front)->isChecked())
        return;
    // A count of 0 means the current card is shown without records; the labels are then left
    // unbound and the panel is painted as it is.
    if (sheets > 0) {
        PageValues values(sheet, sheets);
        values.dateText =
            FormatDateTime(GetDateFormatSetting(ProgramFolder::path()), QDateTime::currentDateTime());
        PnlPageBack->Bind(values);
    }
    TCanvas device(&target.Painter());
    PaintCardPanel(*PnlPageBack, device, target.Sheet());
}

std::unique_ptr<TPrintFrm> TPrintOptionFrm::MakePreview() {
    // The window's source numbers: 1 the current card, 3 serial numbers, 2 database records, the
    // last also when neither of the tested buttons is checked.
    const int source = RBCurrCard->isChecked() ? 1 : RBSerialNo->isChecked() ? 3 : 2;
    std::shared_ptr<TRecordCursor> records;
    if (source == 2)
        records = OpenRecords();
    else if (source == 3)
        records = OpenSerialCards();
    // The cards whose codes cannot be encoded are listed before any page is shown.
    if (source != 1 && (!records || !ConfirmCodes(*records)))
        return nullptr;
    const TSheetLayout layout(SheetSettings(), PrintedCardSize());
    const TPrintSide side = PrintSide();
    // sheets is the total that the PAGECOUNT label shows, while pages is how many the window can
    // turn to. For the current card these are 0 and either 1 or 2, depending on whether both sides
    // are printed.
    const int sheets = records ? layout.PageCount(records->Count()) : 0;
    const int pages = records ? RecordPageCount(layout, records->Count(), side) : side == psBothSides ? 2 : 1;
    auto preview = std::make_unique<TPrintFrm>(this);
    preview->SetPortrait(rbPortrait->isChecked());
    preview->SetSource(source);
    // The layout is copied and the records are shared, so both live as long as the window and
    // later changes to the sheet controls do not alter its pages. The dialog itself is held by
    // pointer and has to outlive the preview.
    preview->SetPages(pages, layout.PageSize(),
                      [this, layout, records, sheets](QPaintDevice& device, int page, double zoom) {
                          TPainterTarget target(device, zoom);
                          TRunSides run = RunSides({});
                          // The range of a single page makes the ordinary run draw just the page
                          // asked for, so preview and print share the same drawing code.
                          run.range = {page, page};
                          run.background = [this, sheets](TPageTarget& on, int sheet, bool backPage) {
                              BindPageBackground(on, sheet, backPage, sheets);
                          };
                          if (records)
                              PrintRecordCards(run, *records, layout, target);
                          else
                              PrintCurrentCard(run, layout, target);
                      });
    // Prints the records already opened, without asking about codes again, since that was settled
    // before the window was made. Null records mean the current card.
    preview->SetPrint(
        [this, records](QPrinter& printer, TPageRange range, bool mirror, const TRunProgress& progress) {
            return records ? PrintCardsTo(printer, *records, range, mirror, progress)
                           : PrintCurrentCardTo(printer, range, mirror, progress);
        });
    return preview;
}

void TPrintOptionFrm::btnMulWhereClick() {
    TQueryMutilFrm builder(this);
    // The first entry of the sort list is offered as the integer field OrderBH, whatever data it
    // carries; the loop adds the others as text fields from their item data. A change in that
    // list's order therefore changes the builder's fields.
    QList<TQueryField> fields = {{"OrderBH", cobFieldLst->itemText(0), TFieldKind::Integer}};
    for (int i = 1; i < cobFieldLst->count(); ++i)
        fields.append({cobFieldLst->itemData(i).toString(), cobFieldLst->itemText(i), TFieldKind::Text});
    builder.SetFields(fields);
    if (Dialogs::ShowModal(&builder) != QDialog::Accepted)
        return;
    SetConditions(builder.Entries());
    // Checking both buttons makes the new conditions take effect: RecordSelection ignores them
    // while another choice is checked.
    RBMFTJ->setChecked(true);
    RBDataBaseCard->setChecked(true);
}

void TPrintOptionFrm::SetConditions(const QList<TQueryEntry>& entries) {
    // Runs use conditions_, while the list and its hint merely display it, so all three are
    // replaced together and in the same order.
    conditions_ = entries;
    LstMutilQuery->clear();
    QString hint;
    for (const TQueryEntry& entry : entries) {
        LstMutilQuery->addItem(entry.readable);
        hint += "\n" + entry.readable;
    }
    Hints::setHint(LstMutilQuery, hint);
}

void TPrintOptionFrm::btnSelFromDBClick() {
    std::unique_ptr<TPersonsFrm> persons;
    {
        // The inner scope ends the wait cursor once the window is built, before it is shown for
        // picking.
        WaitCursor wait;
        persons = std::make_unique<TPersonsFrm>(ProgramFolder::path(), this);
    }
    persons->SetPickingMode();
    if (Dialogs::ShowModal(persons.get()) != QDialog::Accepted)
        return;
    // The picks are read while the window still exists; it is destroyed when this method returns.
    // Cancelling leaves the former picks and buttons unchanged.
    SetPicked(persons->PickedAutoIds());
    RBDataBaseCard->setChecked(true);
    RBSelFromDB->setChecked(true);
}

void TPrintOptionFrm::SetPicked(const QList<qint64>& autoIds) {
    // RecordSelection reads this list, not the texts added below, which show one entry for each id
    // in the same order.
    picked_ = autoIds;
    lstSelWhere->clear();
    for (qint64 autoId : autoIds)
        lstSelWhere->addItem(QStringLiteral("AutoId=%1").arg(autoId));
}
