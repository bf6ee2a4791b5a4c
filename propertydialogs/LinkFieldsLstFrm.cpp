/*
 * Turns a comma text of keys into ticked captions and the ticked captions back into such a text. A
 * caller hands the starting text to SetKeys, which fills the list, and reads Keys() once the
 * dialog is accepted. Rows are known by position: row 0 stands for no binding and excludes the
 * others, and the last two stand for CurrTime and SerialNo. MainFrm translates the other captions
 * to and from field names.
 */
#include "propertydialogs/LinkFieldsLstFrm.h"

#include "designer/MainFrm.h"
#include "persondata/PersonConnection.h"
#include "platform/CommaText.h"
#include "platform/Hints.h"
#include "platform/Multilanguage.h"
#include "propertydialogs/FieldChoice.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TLinkFieldsLstFrm::TLinkFieldsLstFrm(QWidget* owner) : QDialog(owner) {
    setObjectName("LinkFieldsLstFrm");
    setWindowTitle(QStringLiteral("连接数据库字段"));
    auto* group = new QGroupBox(QStringLiteral("数据库字段列表"), this);
    group->setObjectName("GroupBox1");
    lstFields = new QListWidget(group);
    lstFields->setObjectName("lstFields");
    (new QVBoxLayout(group))->addWidget(lstFields);
    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TLinkFieldsLstFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstFields, &QListWidget::itemChanged, this, &TLinkFieldsLstFrm::lstFieldsClickCheck);
    (new TMultilanguage(this))->SetActive(true);
}

bool TLinkFieldsLstFrm::ticked(int index) const {
    return lstFields->item(index)->checkState() == Qt::Checked;
}

void TLinkFieldsLstFrm::tick(int index, bool on) {
    lstFields->item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TLinkFieldsLstFrm::SetKeys(const QString& commaText) {
    keys_ = commaText;
    Hints::setHint(lstFields, commaText);
    // The ticks set below would otherwise run lstFieldsClickCheck through itemChanged while the
    // list is still being filled.
    const QSignalBlocker quiet(lstFields);
    lstFields->clear();
    for (const QString& text : FieldChoice::Items(false, true)) {
        auto* item = new QListWidgetItem(text, lstFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    const int count = lstFields->count();
    const QStringList keys = CommaText::split(commaText);
    // With fewer than four rows the positions counted from the end run into row 0: for three rows,
    // count - 3 is 0.
    if (keys.isEmpty() || count < 4) {
        tick(0, true);
        return;
    }
    // A key that matches neither a fixed name nor a caption ticks nothing, so it is absent from
    // the text built on OK.
    for (const QString& key : keys) {
        if (key.compare("CurrTime", Qt::CaseInsensitive) == 0)
            tick(count - 2, true);
        else if (key.compare("SerialNo", Qt::CaseInsensitive) == 0)
            tick(count - 1, true);
        else if (const auto found =
                     lstFields->findItems(MainFrm->FieldCaptionFromName(key), Qt::MatchExactly);
                 !found.isEmpty() && !MainFrm->FieldCaptionFromName(key).isEmpty())
            found.first()->setCheckState(Qt::Checked);
    }
}

void TLinkFieldsLstFrm::lstFieldsClickCheck() {
    if (!ticked(0))
        return;
    // Unticking raises itemChanged again, and the blocker stops that recursion. While row 0 is
    // ticked, a tick on another row is undone at once.
    const QSignalBlocker quiet(lstFields);
    for (int i = 1; i < lstFields->count(); ++i)
        tick(i, false);
}

void TLinkFieldsLstFrm::btnOKClick() {
    QStringList keys;
    const int count = lstFields->count();
    if (!ticked(0)) {
        for (int i = 1; i < count; ++i) {
            // The third row from the end gives no key even when ticked. With ten rows that is row
            // 7, while rows 8 and 9 give CurrTime and SerialNo.
            if (!ticked(i) || i == count - 3)
                continue;
            if (i == count - 2)
                keys << QStringLiteral("CurrTime");
            else if (i == count - 1)
                keys << QStringLiteral("SerialNo");
            else
                keys << MainFrm->FieldNameFromCaption(lstFields->item(i)->text());
        }
    }
    // A caption that translates to an empty name would otherwise leave a blank entry in the comma
    // text.
    keys.removeAll(QString());
    keys_ = CommaText::join(keys);
    Hints::setHint(lstFields, keys_);
    accept();
}
