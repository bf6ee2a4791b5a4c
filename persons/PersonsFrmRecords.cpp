// The person window's record grid and record commands.

#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonMessages.h"
#include "persons/PersonsFrm.h"
#include "platform/Application.h"
#include "platform/DBGridEh.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>

using namespace Dialogs;

namespace {

// Width of the order number column, which stands in front of the fields. It is fixed here and is
// not among the widths that MSaveColWidthClick stores.
constexpr int OrderColumnWidth = 40;
const QColor MoneyGreen(192, 220, 192);

bool askYesNo(const QString& text, int icon) {
    return MessageBox(text, InformationTitle(), int(MB_YESNO) | icon) == IDYES;
}

} // namespace

// Turns the radio buttons into the filter used for loading and searching. RBAll isn't tested,
// because All is simply what remains when none of the other four is checked.
PersonRecords::PhotoFilter TPersonsFrm::photoFilter() const {
    using PersonRecords::PhotoFilter;
    if (RBYesImg1->isChecked())
        return PhotoFilter::WithPhoto1;
    if (RBNoImg1->isChecked())
        return PhotoFilter::WithoutPhoto1;
    if (RBYesImg2->isChecked())
        return PhotoFilter::WithPhoto2;
    if (RBNoImg2->isChecked())
        return PhotoFilter::WithoutPhoto2;
    return PhotoFilter::All;
}

// Sets up the model's fields and the grid's columns from the same list so that they stay in step.
// Column 0 is the order number, so shown field i appears in column i + 1: three shown fields make
// four columns.
void TPersonsFrm::BuildGridColumns() {
    QStringList shown;
    QList<TColumnEh> columns = {{OrderColumnWidth, MoneyGreen, true}};
    for (const PersonRecords::ShownField& field : PersonRecords::shownFields(SharedConnection())) {
        shown.append(field.name);
        columns.append({field.width, {}, false});
    }
    QryMain->setFields(BuildPersonFields(CurrentDBPath), shown);
    DBGMain->setColumns(columns);
}

// Lets a DatabaseError pass to the caller, which must catch it as filterChanged does.
void TPersonsFrm::LoadRecords() {
    const WaitCursor wait;
    QryMain->load(photoFilter());
}

// Reloads under the current filter and reports a failure. The import commands also use it to show
// their new records.
void TPersonsFrm::filterChanged() {
    try {
        LoadRecords();
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
}

// A database that cannot be read shows no count rather than the one shown before.
void TPersonsFrm::showRecordCount() {
    PnlTitle->setText(QryMain->isOpen()
                          ? QString::number(QryMain->rowCount()) + GetLangStr("Rec", QStringLiteral(" 笔"))
                          : QString());
}

void TPersonsFrm::reportDatabaseError(const QString& message) {
    MessageBox(message, Application::Title(), MB_ICONERROR);
}

void TPersonsFrm::btnAddNewClick() {
    // The filter goes back to all records before the append, so the new row isn't held against a
    // photo condition. It has to come first, because the row number is only taken afterwards and a
    // reload could make it wrong.
    if (!RBAll->isChecked())
        RBAll->setChecked(true);
    if (!QryMain->isOpen())
        return;
    const int row = QryMain->appendRecord();
    if (row < 0)
        return;
    // Editing starts in column 1, the first field after the order number; a grid with only the
    // order column falls back to 0.
    const QModelIndex first = QryMain->index(row, QryMain->columnCount() > 1 ? 1 : 0);
    DBGMain->setCurrentIndex(first);
    DBGMain->scrollTo(first);
    DBGMain->setFocus();
}

void TPersonsFrm::btnDeleteClick() {
    if (QryMain->rowCount() == 0)
        return;
    if (!askYesNo(PersonMessages::ConfirmDeleteRecords(), MB_ICONQUESTION))
        return;
    // Painting is held off so that the grid is drawn once with the result and not after each
    // removed row.
    DBGMain->setUpdatesEnabled(false);
    QryMain->deleteRecords(DBGMain->selectedBookmarks());
    DBGMain->setUpdatesEnabled(true);
}

void TPersonsFrm::MRefreshBhClick() {
    if (!askYesNo(
            GetLangStr("ClearBh", QStringLiteral("整理序号的目的是使数据库的序号按顺序排列，按确定继续！")),
            MB_ICONINFORMATION))
        return;
    const WaitCursor wait;
    try {
        PersonRecords::renumber(SharedConnection());
        // The numbers were changed in the database, while the model still holds the old ones.
        QryMain->refresh();
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
}

void TPersonsFrm::btnClearClick() {
    if (!askYesNo(GetLangStr("ClearData", QStringLiteral("确认清除所有记录？")), MB_ICONQUESTION))
        return;
    const WaitCursor wait;
    try {
        PersonDatabase::clearAndCompact();
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
    // A separate try block, so the grid is read again even if clearing failed and shows whatever
    // the database now holds.
    try {
        QryMain->refresh();
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
}

// Stores the current grid widths in TbRec, one prepared UPDATE run once per field. Field names are
// matched without regard to case, and a name with no matching row changes nothing.
void TPersonsFrm::MSaveColWidthClick() {
    const WaitCursor wait;
    PersonConnection& connection = SharedConnection();
    try {
        connection.transaction([&] {
            QSqlQuery statement = connection.prepare(
                QStringLiteral("UPDATE TbRec SET ColWidth = ? WHERE FEName = ? COLLATE NOCASE"));
            // Starts at 1 because column 0 is the order number and has no field. With four
            // columns, the widths of columns 1 to 3 are saved.
            for (int column = 1; column < QryMain->columnCount(); ++column)
                connection.run(statement, {DBGMain->columnWidth(column), QryMain->fieldOfColumn(column)});
        });
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
}

// Triggers the actions instead of calling the handlers, so a key takes the same path as the menu
// command. F3, for instance, reaches btnSearchClick through the connection made in
// connectRecordTools.
void TPersonsFrm::DBGMainKeyUp(int key) {
    switch (key) {
    case Qt::Key_Delete:
        btnDelete->trigger();
        break;
    case Qt::Key_F2:
        MDataBatchInput->trigger();
        break;
    case Qt::Key_F3:
        MSearch->trigger();
        break;
    default:
        break;
    }
}
