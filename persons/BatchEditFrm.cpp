/*
 * Lets the user pick a source field, a destination field and a mode, then rewrites the loaded
 * records row by row. btnOKClick drives it: checkSettings turns away unusable input, confirmed
 * asks twice and shows a sample, and run passes each source value through transform and writes the
 * result. The run handles pending events between rows instead of using a second thread, so
 * running_ and stopRequested_ are plain flags shared by run, the stop button and reject. A stop or
 * a database error leaves the transaction as an exception and comes out of run as false, which
 * keeps the dialog open.
 */
#include "persons/BatchEditFrm.h"

#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecordModel.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/RadioGroup.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <tuple>

using namespace BatchEditModes;

namespace {

// Positions and counts start at 1, so settings never carries a zero or a negative number.
QSpinBox* makeSpin(QWidget* parent, const char* name, int value) {
    auto* spin = named(new QSpinBox(parent), name);
    spin->setRange(1, 10000000);
    spin->setValue(value);
    return spin;
}

// A failed run writes nothing; its stop or error is reported as such.
class RunEnded : public std::exception {
public:
    // Thrown inside the transaction callback to abandon it; run catches it outside and shows the
    // text.
    explicit RunEnded(QString text) : text(std::move(text)) {}
    QString text;
};

} // namespace

TBatchEditFrm::TBatchEditFrm(PersonRecordModel* records, QWidget* parent)
    : QDialog(parent), records_(records) {
    setObjectName(QStringLiteral("BatchEditFrm"));
    setWindowTitle(QStringLiteral("数据批量修改"));

    Label1 = named(new QLabel(QStringLiteral("注意：请慎重操作，建议操作前做好数据备份！"), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: red;"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("选择源字段"), this), "GroupBox1");
    cobFCName = named(new QComboBox(GroupBox1), "cobFCName");
    GroupBox2 = named(new QGroupBox(QStringLiteral("选择目标字段"), this), "GroupBox2");
    cobDestFName = named(new QComboBox(GroupBox2), "cobDestFName");
    // Both combos and LstFEName are filled in step, so one index means the same field in all
    // three. A field with a non-zero tag is left out of all of them; skipping it in just one would
    // make run read or write the wrong field.
    for (const PersonRecordModel::QueryField& field : records_->queryFields()) {
        if (field.tag != 0)
            continue;
        cobFCName->addItem(field.label);
        cobDestFName->addItem(field.label);
        LstFEName.append(field.name);
    }
    for (auto [group, combo, label] : {std::tuple{GroupBox1, cobFCName, "lblSourceName"},
                                       std::tuple{GroupBox2, cobDestFName, "lblDestName"}}) {
        auto* row = new QHBoxLayout(group);
        row->addWidget(named(new QLabel(QStringLiteral("字段名称："), group), label));
        row->addWidget(combo, 1);
    }

    // The item index is used directly as the mode, so the order of these captions must match the
    // numbering in BatchEditModes.
    RGEditType = new TRadioGroup(this, QStringLiteral("RGEditType"), QStringLiteral("修改方式"),
                                 {QStringLiteral("覆盖"), QStringLiteral("替换"), QStringLiteral("加"),
                                  QStringLiteral("减"), QStringLiteral("乘"), QStringLiteral("除"),
                                  QStringLiteral("加前缀"), QStringLiteral("加后缀"), QStringLiteral("插入"),
                                  QStringLiteral("删字符")},
                                 5);
    RGEditType->SetItemIndex(0);

    GroupBox3 = named(new QGroupBox(this), "GroupBox3");
    lblFieldStr = named(new QLabel(QStringLiteral("被替换字符："), GroupBox3), "lblFieldStr");
    txtFieldStr = named(new QLineEdit(GroupBox3), "txtFieldStr");
    txtValueStr = named(new QLineEdit(GroupBox3), "txtValueStr");
    lblInsertPos = named(new QLabel(QStringLiteral("位置(从左到右计):"), GroupBox3), "lblInsertPos");
    spInsertPos = makeSpin(GroupBox3, "spInsertPos", 2);
    lblDelNums = named(new QLabel(QStringLiteral("删除字符数:"), GroupBox3), "lblDelNums");
    spDelNums = makeSpin(GroupBox3, "spDelNums", 1);
    auto* values = new QGridLayout(GroupBox3);
    values->addWidget(lblFieldStr, 0, 0);
    values->addWidget(txtFieldStr, 0, 1);
    values->addWidget(named(new QLabel(QStringLiteral("修改值："), GroupBox3), "lblValueStr"), 1, 0);
    values->addWidget(txtValueStr, 1, 1);
    values->addWidget(lblInsertPos, 2, 0);
    values->addWidget(spInsertPos, 2, 1);
    values->addWidget(lblDelNums, 3, 0);
    values->addWidget(spDelNums, 3, 1);

    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    btnStop = named(new QPushButton(QStringLiteral("停止"), this), "btnStop");
    btnStop->setEnabled(false);
    // With auto-default off, Enter in a text box does not press a button and so cannot start a run
    // by accident.
    for (QPushButton* button : {btnOK, btnCancel, btnStop})
        button->setAutoDefault(false);
    ProgressBar = named(new QProgressBar(this), "ProgressBar");
    ProgressBar->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar, 1);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnStop);

    auto* fields = new QHBoxLayout;
    fields->addWidget(GroupBox1);
    fields->addWidget(GroupBox2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addWidget(RGEditType);
    layout->addWidget(GroupBox3);
    layout->addLayout(buttons);

    // Choosing a source moves the destination to the same field, so a plain in-place edit needs
    // one choice. The link is one-way: the destination can then be changed without touching the
    // source, but choosing a source again resets it.
    connect(cobFCName, &QComboBox::currentIndexChanged, cobDestFName, &QComboBox::setCurrentIndex);
    connect(RGEditType, &TRadioGroup::Click, this, &TBatchEditFrm::RGEditTypeClick);
    connect(btnOK, &QPushButton::clicked, this, &TBatchEditFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TBatchEditFrm::reject);
    connect(btnStop, &QPushButton::clicked, this, &TBatchEditFrm::btnStopClick);
    // Called by hand because no click has come yet; it brings the inputs into line with mode 0.
    RGEditTypeClick();

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
}

// The values are listed in the member order of Settings. Inputs disabled for the current mode are
// still included, with whatever they last held.
Settings TBatchEditFrm::settings() const {
    return {RGEditType->ItemIndex(), txtFieldStr->text(), txtValueStr->text(), spInsertPos->value(),
            spDelNums->value()};
}

void TBatchEditFrm::RGEditTypeClick() {
    const int mode = RGEditType->ItemIndex();
    lblFieldStr->setEnabled(mode == Replace);
    txtFieldStr->setEnabled(mode == Replace);
    for (QWidget* widget : std::initializer_list<QWidget*>{lblInsertPos, spInsertPos})
        widget->setEnabled(mode == Insert || mode == DeleteChars);
    for (QWidget* widget : std::initializer_list<QWidget*>{lblDelNums, spDelNums})
        widget->setEnabled(mode == DeleteChars);
}

// The focus moves after the message is closed, so the user lands on the input to correct.
void TBatchEditFrm::refuse(const QString& text, QWidget* focus) {
    Dialogs::MessageBox(text, NoticeTitle(), Dialogs::MB_ICONERROR);
    focus->setFocus();
}

// Stops at the first problem, so one message is shown per attempt. The order matters: later checks
// rely on earlier ones having passed.
bool TBatchEditFrm::checkSettings() {
    const int mode = RGEditType->ItemIndex();
    const QString value = txtValueStr->text();
    // A range test on the mode numbers, from Add (2) to Insert (8) in the order of the radio
    // captions. Modes outside it, Replace among them, accept an empty value.
    if (mode >= Add && mode <= Insert && value.isEmpty()) {
        refuse(GetLangStr("BatchNoValue", QStringLiteral("请输入修改值！")), txtValueStr);
        return false;
    }
    if (isArithmetic(mode) && !number(value)) {
        refuse(GetLangStr("BatchValueType", QStringLiteral("修改值类型不正确！")), txtValueStr);
        return false;
    }
    // The dereference is valid because the check above has already returned for text that is not a
    // number; keep this one after it.
    if (mode == Divide && *number(value) == 0) {
        refuse(GetLangStr("BatchZero", QStringLiteral("不能为零！")), txtValueStr);
        return false;
    }
    if (mode == Replace && txtFieldStr->text().isEmpty()) {
        refuse(GetLangStr("BatchNoReplaced", QStringLiteral("请输入被替换字符！")), txtFieldStr);
        return false;
    }
    return true;
}

// Needs two yes answers. The second question runs the real transform on a sample, so it must come
// after checkSettings has accepted the input.
bool TBatchEditFrm::confirmed() {
    const auto ask = [](const QString& question) {
        return Dialogs::MessageBox(question, NoticeTitle(),
                                   int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) == Dialogs::IDYES;
    };
    if (!ask(GetLangStr("BatchStart", QStringLiteral("是否确定开始批量操作，该操作不可恢复，继续吗？"))))
        return false;
    const Settings current = settings();
    // The sample for Replace has the searched text built in, so there is something to replace:
    // "ab" gives "1234ab56789". The other modes get plain digits, which also serve as a number for
    // arithmetic.
    const QString sample =
        current.mode == Replace ? "1234" + current.replaced + "56789" : QStringLiteral("123456789");
    const QStringList lines = {cobDestFName->currentText() +
                                   GetLangStr("BatchWillChange", QStringLiteral(" 将被批量修改！")),
                               QString(),
                               GetLangStr("BatchSample", QStringLiteral("示例：")),
                               sample,
                               GetLangStr("BatchChangedTo", QStringLiteral("修改为：")),
                               transform(current, sample).value_or(QString()),
                               QString(),
                               GetLangStr("BatchConfirmAgain", QStringLiteral("请再次确认，继续吗？"))};
    return ask(lines.join('\n'));
}

void TBatchEditFrm::btnOKClick() {
    // An index is below zero when no field was offered, and the click is then ignored. The checks
    // run from left to right, so the user is not asked to confirm settings that were refused.
    if (cobFCName->currentIndex() < 0 || cobDestFName->currentIndex() < 0 || !checkSettings() || !confirmed())
        return;
    if (run()) {
        Dialogs::MessageBox(GetLangStr("BatchDone", QStringLiteral("操作完成")), Application::Title());
        accept();
    }
}

// Called in pairs around a run. Locking the inputs matters because run handles events between
// rows, and a second click on btnOK would otherwise start a run inside the first.
void TBatchEditFrm::setRunning(bool running) {
    running_ = running;
    // Cleared at both ends, so a stop left over from one run cannot end the next.
    stopRequested_ = false;
    ProgressBar->setVisible(running);
    btnStop->setEnabled(running);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{GroupBox1, GroupBox2, RGEditType, GroupBox3, btnOK, btnCancel})
        widget->setEnabled(!running);
}

bool TBatchEditFrm::run() {
    const QString source = LstFEName.value(cobFCName->currentIndex());
    const QString destination = LstFEName.value(cobDestFName->currentIndex());
    const Settings current = settings();
    const WaitCursor wait;
    ProgressBar->setRange(0, records_->rowCount());
    ProgressBar->setValue(0);
    setRunning(true);
    std::optional<QString> failure;
    try {
        records_->transaction([&] {
            for (int row = 0; row < records_->rowCount(); ++row) {
                // Delivers clicks and repaints between rows. Without it the stop button would not
                // respond and the bar would not move until the loop ended.
                QApplication::processEvents();
                ProgressBar->setValue(row + 1);
                // Tested right after the events are handled, so a stop takes effect before this
                // row is read or written.
                if (stopRequested_)
                    throw RunEnded(GetLangStr("BatchStopped", QStringLiteral("操作已停止！")));
                // Each row is read just before it is written, so source and destination may be the
                // same field.
                const QString text = records_->value(row, source);
                const std::optional<QString> result = transform(current, text);
                // In an arithmetic mode, no result ends the whole run, even if earlier rows went
                // through. In the other modes the source text itself is written instead.
                if (!result && isArithmetic(current.mode))
                    throw RunEnded(GetLangStr("BatchFieldType", QStringLiteral("字段数据类型不正确！")));
                try {
                    records_->writeValue(row, destination, result.value_or(text));
                } catch (const DatabaseError& error) {
                    // Turns the database error into a RunEnded that also carries the value being
                    // written. The outer handler for RunEnded takes it from there.
                    throw RunEnded(GetLangStr("BatchSaveErr", QStringLiteral("保存数据出错！")) +
                                   cobFCName->currentText() + ":=" + result.value_or(text) + "\n" +
                                   DatabaseErrorText(error));
                }
            }
        });
    } catch (const RunEnded& ended) {
        failure = ended.text;
    } catch (const DatabaseError& error) {
        // Reached by database errors raised outside the row write, which the inner handler does
        // not cover.
        failure = DatabaseErrorText(error);
    }
    // The handlers just keep the text, so success and failure both pass here and the inputs are
    // unlocked before a message appears.
    setRunning(false);
    if (failure) {
        Dialogs::MessageBox(*failure + "\n" +
                                GetLangStr("BatchNotSaved", QStringLiteral("所有修改均未保存！")),
                            NoticeTitle(), Dialogs::MB_ICONERROR);
        return false;
    }
    return true;
}

void TBatchEditFrm::btnStopClick() {
    // Just raises the flag; run sees it at its next row and does the unwinding.
    stopRequested_ = true;
    btnStop->setEnabled(false);
}

// Cancel, Escape and the window's close button all arrive here. Ignoring them during a run keeps
// the dialog open while run is still using its widgets; the stop button is the way out.
void TBatchEditFrm::reject() {
    if (!running_)
        QDialog::reject();
}
