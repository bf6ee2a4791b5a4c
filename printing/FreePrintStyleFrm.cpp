/*
 * Stores named sets of card places in an ini file and offers a dialog to choose, name or delete
 * them. Sections are numbered from 1 to nCount without gaps: Save appends at the end, and Delete
 * moves the last style into the freed section. The dialog itself changes the file only when
 * deleting; after it is accepted, its caller reads ChosenSection and TypedName to load or save.
 * The list rows and sections_ are filled together, because a row number need not equal a section
 * number.
 */
#include "printing/FreePrintStyleFrm.h"

#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFreePrintStyleFrm* FreePrintStyleFrm = nullptr;

namespace FreeStyles {

namespace {

const QString AllStyle = QStringLiteral("AllStyle");

QString sectionName(int section) {
    return QStringLiteral("Style%1").arg(section);
}

// The number of styles, at most one per section of the file.
int styleCount(const TIniFile& file) {
    return file.ReadCount(AllStyle, "nCount", file.ReadSections().size());
}

} // namespace

QString FileName() {
    return ProgramFolder::file("FreeStyle.ini");
}

// Nameless sections are skipped but keep their number: if section 2 of 3 has no name, the result
// holds sections 1 and 3.
QList<Style> List(const TIniFile& file) {
    QList<Style> styles;
    const int count = styleCount(file);
    for (int k = 1; k <= count; ++k) {
        const QString name = file.ReadString(sectionName(k), "FName", {});
        if (!name.isEmpty())
            styles.append({k, name});
    }
    return styles;
}

bool Save(TIniFile& file, int section, const QString& name, const QList<std::optional<QPoint>>& places) {
    file.BeginUpdate();
    if (section <= 0) {
        // With 3 styles saved, a new one goes into "Style4" and nCount becomes 4.
        section = styleCount(file) + 1;
        file.WriteInteger(AllStyle, "nCount", section);
    }
    const QString style = sectionName(section);
    // Clears the old keys first. Otherwise a style overwritten with fewer places, or with a place
    // now absent, would keep stale TOP and LEFT entries.
    file.EraseSection(style);
    file.WriteString(style, "FName", name);
    // Counts absent places as well, so later ones keep their position number; an absent place gets
    // no keys, and Load reads it as -1, -1.
    file.WriteInteger(style, "FCount", int(places.size()));
    for (int i = 1; i <= places.size(); ++i)
        if (const std::optional<QPoint>& place = places[i - 1]) {
            file.WriteInteger(style, QStringLiteral("TOP%1").arg(i), place->y());
            file.WriteInteger(style, QStringLiteral("LEFT%1").arg(i), place->x());
        }
    return file.UpdateFile();
}

QList<QPoint> Load(const TIniFile& file, int section) {
    const QString style = sectionName(section);
    QList<QPoint> places;
    const int count = file.ReadCount(style, "FCount", file.ReadSection(style).size());
    for (int i = 1; i <= count; ++i)
        places.append(QPoint(std::max(-1, file.ReadInteger(style, QStringLiteral("LEFT%1").arg(i), -1)),
                             std::max(-1, file.ReadInteger(style, QStringLiteral("TOP%1").arg(i), -1))));
    return places;
}

// A section outside 1 ... nCount counts as done and leaves the file alone. Otherwise the gap is
// filled from the end: deleting 2 of 4 copies "Style4" into "Style2", erases "Style4" and sets
// nCount to 3. Section numbers read earlier may then name another style.
bool Delete(TIniFile& file, int section) {
    const int last = styleCount(file);
    if (section < 1 || section > last)
        return true;
    file.BeginUpdate();
    file.EraseSection(sectionName(section));
    if (section != last) {
        const QString from = sectionName(last);
        const QString to = sectionName(section);
        file.WriteString(to, "FName", file.ReadString(from, "FName", {}));
        const int count = file.ReadCount(from, "FCount", file.ReadSection(from).size());
        file.WriteInteger(to, "FCount", count);
        for (int i = 1; i <= count; ++i)
            for (const QString& key : {QStringLiteral("TOP%1").arg(i), QStringLiteral("LEFT%1").arg(i)})
                file.WriteInteger(to, key, file.ReadInteger(from, key, 0));
        // Only now may the source go, since the loop above still reads from it.
        file.EraseSection(from);
    }
    file.WriteInteger(AllStyle, "nCount", last - 1);
    return file.UpdateFile();
}

} // namespace FreeStyles

TFreePrintStyleFrm::TFreePrintStyleFrm(bool saving, QWidget* parent) : QDialog(parent) {
    FreePrintStyleFrm = this;
    setObjectName("FreePrintStyleFrm");
    setWindowTitle("排版样式列表");
    auto* listGroup = new QGroupBox("已保存样式列表", this);
    listGroup->setObjectName("GroupBox1");
    LstStyle = new QListWidget(listGroup);
    LstStyle->setObjectName("LstStyle");
    QFont song(QStringLiteral("SimSun"));
    song.setPixelSize(16);
    LstStyle->setFont(song);
    (new QVBoxLayout(listGroup))->addWidget(LstStyle);
    gpFName = new QGroupBox("请输入样式名称", this);
    gpFName->setObjectName("gpFName");
    txtName = new QLineEdit(gpFName);
    txtName->setObjectName("txtName");
    (new QVBoxLayout(gpFName))->addWidget(txtName);
    // Besides hiding the name box, this records the mode: btnSaveClick tells loading from saving
    // by it.
    gpFName->setVisible(saving);
    btnSave = new QPushButton("确定", this);
    btnSave->setObjectName("btnSave");
    btnDel = new QPushButton("删除", this);
    btnDel->setObjectName("btnDel");
    btnclose = new QPushButton("取消", this);
    btnclose->setObjectName("btnclose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnSave, btnDel, btnclose})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listGroup, 1);
    layout->addWidget(gpFName);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &TFreePrintStyleFrm::btnSaveClick);
    connect(btnDel, &QPushButton::clicked, this, &TFreePrintStyleFrm::btnDelClick);
    connect(btnclose, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a style copies its name into the box, and losing the choice empties it;
    // btnSaveClick has to allow for both.
    connect(LstStyle, &QListWidget::currentTextChanged, txtName, &QLineEdit::setText);
    (new TMultilanguage(this))->SetActive(true);
    fillList();
    resize(360, 420);
}

TFreePrintStyleFrm::~TFreePrintStyleFrm() {
    if (FreePrintStyleFrm == this)
        FreePrintStyleFrm = nullptr;
}

void TFreePrintStyleFrm::fillList() {
    LstStyle->clear();
    sections_.clear();
    // The styles are returned by value, so the loop does not depend on the temporary file object.
    for (const FreeStyles::Style& style : FreeStyles::List(TIniFile(FreeStyles::FileName()))) {
        LstStyle->addItem(style.name);
        sections_ << style.section;
    }
}

int TFreePrintStyleFrm::ChosenSection() const {
    const int row = LstStyle->currentRow();
    // No current row gives 0, which Save takes as a request for a new style.
    return row >= 0 && row < sections_.size() ? sections_[row] : 0;
}

QString TFreePrintStyleFrm::TypedName() const {
    return txtName->text();
}

// When loading, the button does nothing until a style is chosen. When saving, a typed name that
// matches a listed one selects that row, so ChosenSection tells the caller which section to
// overwrite; a new name clears the choice and gives 0.
void TFreePrintStyleFrm::btnSaveClick() {
    if (gpFName->isHidden()) {
        if (ChosenSection() > 0)
            accept();
        return;
    }
    const QString name = txtName->text();
    // MatchFixedString ignores case, so "card a" finds "Card A" and leads to the overwrite
    // question.
    const QList<QListWidgetItem*> same = LstStyle->findItems(name, Qt::MatchFixedString);
    LstStyle->setCurrentRow(same.isEmpty() || name.isEmpty() ? -1 : LstStyle->row(same.first()));
    // Changing the row has put the listed name, or an empty text, into the box; the typed name is
    // put back.
    txtName->setText(name);
    if (name.isEmpty()) {
        Dialogs::MessageBox(GetLangStr("StyleNameMissing", "请填写名称！"), NoticeTitle(),
                            Dialogs::MB_ICONERROR);
        return;
    }
    if (ChosenSection() > 0 &&
        Dialogs::MessageBox(GetLangStr("StyleOverwrite", "当前样式名称已经存在，是否覆盖？"), NoticeTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    accept();
}

// Deletes in the file at once, so the cancel button does not bring the style back.
void TFreePrintStyleFrm::btnDelClick() {
    const int section = ChosenSection();
    if (section == 0 ||
        Dialogs::MessageBox(GetLangStr("StyleDelete", "确认删除当前样式数据？"), NoticeTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    TIniFile file(FreeStyles::FileName());
    if (!FreeStyles::Delete(file, section))
        ShowSaveError(file.SaveFailure());
    // Needed after each attempt, because a deletion can give the last style a new section number
    // and sections_ would be out of date.
    fillList();
}
