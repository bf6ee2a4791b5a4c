// Filling the free layout's card positions: copies of a side's elements, bound to the
// next serial number or the next record.
#include "cardfile/ComponentStream.h"
#include "designer/ChildFrm.h"
#include "elements/ElementKinds.h"
#include "persondata/PersonConnection.h"
#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/FormatDateTime.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "printing/PrintFreeFrm.h"
#include "printing/PrintOptionFrm.h"
#include "printing/RecordCards.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

namespace {

const QString CurrentTimeKey = QStringLiteral("CURRTIME");
const QString SerialNumberKey = QStringLiteral("SERIALNO");

// The free layout copies the elements of the kinds that say so; other children of a side
// stay behind.
bool isCopied(const TGraphicControl& element) {
    const TElementKind* kind = ElementKinds::Of(element);
    return kind && kind->freeLayoutCopies;
}

// A record as the filling reads it: the current time counts as a field (so a QR code's
// list turns it into the date), the serial number as none.
class FillRecordValues : public TBindingValues {
public:
    explicit FillRecordValues(TRecordCards& records) : records_(records) {}
    bool FieldExists(const QString& name) const override {
        const QString key = name.toUpper();
        return key == CurrentTimeKey || (key != SerialNumberKey && records_.FieldExists(name));
    }
    QString FieldValue(const QString& name) const override {
        return name.toUpper() == CurrentTimeKey ? dateText : records_.FieldValue(name);
    }
    QByteArray Photo(const QString& column) const override { return records_.Photo(column); }
    QString PictureFile(const QString& link) const override { return records_.PictureFile(link); }
    QString FieldCaption(const QString& name) const override { return records_.FieldCaption(name); }
    bool AtEnd() const override { return records_.AtEnd(); }
    void Next() override { records_.Next(); }

private:
    TRecordCards& records_;
};

// Binds one copy by the filling's rules: serial numbers reach only the serial number, the
// time and tables; records reach every bound element but those of the serial number.
void bindCopy(TGraphicControl& copy, TBindingValues& values, TFreeFillMode mode) {
    const QString key = copy.Hint().toUpper();
    const TElementKind* kind = ElementKinds::Of(copy);
    const bool ownKeys = kind && kind->bindsOwnKeys;
    if (!ownKeys && mode == fmSerialNumber && key != SerialNumberKey && key != CurrentTimeKey)
        return;
    if (!ownKeys && mode == fmDatabaseRecord && (key.isEmpty() || key == SerialNumberKey))
        return;
    try {
        ElementPrinting::Bind(copy, copy, values);
    } catch (...) {
        // A value the element cannot show leaves it as it was; the next element follows.
    }
}

// Copies the side's copied elements onto the target, named with the number.
QList<TGraphicControl*> copyElements(const TDsnStage& stage, QWidget& target, int number) {
    QList<const TGraphicControl*> sources;
    const QObject* root = &stage;
    for (const TGraphicControl* element : stage.Elements())
        if (isCopied(*element)) {
            sources << element;
            if (element->Owner())
                root = element->Owner();
        }
    if (sources.isEmpty())
        return {};
    QWidget holder;
    QList<TGraphicControl*> copies;
    try {
        copies =
            ComponentStream::readElementList(ComponentStream::writeElements(sources, *root), target, holder)
                .elements;
    } catch (const StreamError&) {
        copies = holder.findChildren<TGraphicControl*>(Qt::FindDirectChildrenOnly);
    }
    for (int i = 0; i < copies.size(); ++i) {
        if (i < sources.size())
            copies[i]->SetName(sources[i]->Name() + "_" + QString::number(number));
        copies[i]->SetParent(&target);
    }
    return copies;
}

} // namespace

QString TPrintFreeFrm::DateText() const {
    return FormatDateTime(GetDateFormatSetting(ProgramFolder::path()), QDateTime::currentDateTime());
}

TNumberExclusions TPrintFreeFrm::serialExclusions() const {
    return TNumberExclusions(ExclusionList(options_.txtNoNum->text()));
}

QString TPrintFreeFrm::serialText(qint64 number) const {
    return SerialText(options_.txtSerialPre->text(), number, options_.spSerialLen->value());
}

bool TPrintFreeFrm::openRecords() {
    if (records_)
        return true;
    if (recordsFailed_)
        return false;
    try {
        records_ = std::make_unique<TRecordCards>(SharedConnection(), options_.RecordSelection());
        records_->tableContinuous = options_.RB_Grid_Continue->isChecked();
        records_->tableHeader = options_.ckGridTitle->isChecked();
        return true;
    } catch (const DatabaseError&) {
        // Said once; the positions keep the card as designed.
        recordsFailed_ = true;
        Dialogs::MessageBox(GetLangStr("OpenDBErr", QStringLiteral("打开数据资料出错，条件错误！")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        return false;
    }
}

void TPrintFreeFrm::FillCardPanel(const TDsnStage& stage, QWidget& target, TFreeFillMode mode, int number) {
    const QList<TGraphicControl*> copies = copyElements(stage, target, number);
    if (mode == fmSerialNumber) {
        if (serialsGiven_ == 0)
            serialNext_ = options_.spSerialBeginNo->value();
        const qint64 serial = serialExclusions().NextAllowed(serialNext_);
        if (serial >= 0 && serialsGiven_ < options_.spSerialEndNo->value()) {
            TBindingValues values;
            values.serialText = serialText(serial);
            values.dateText = DateText();
            values.noDatabase = true;
            for (TGraphicControl* copy : copies)
                bindCopy(*copy, values, mode);
        }
        serialNext_ = std::max(serial, serialNext_) + 1;
        ++serialsGiven_;
    } else if (mode == fmDatabaseRecord && openRecords()) {
        if (!records_->AtEnd()) {
            FillRecordValues values(*records_);
            values.dateText = DateText();
            values.tableContinuous = records_->tableContinuous;
            values.tableHeader = records_->tableHeader;
            for (TGraphicControl* copy : copies)
                bindCopy(*copy, values, mode);
        }
        records_->Next();
    }
}

void TPrintFreeFrm::RebuildCardFromStyle(int number, const TDsnStage& front, const TDsnStage& back) {
    for (bool backSide : {false, true}) {
        TFreeCardPanel* panel = Panel(number, backSide);
        if (!panel)
            continue;
        const TDsnStage& stage = backSide ? back : front;
        qDeleteAll(panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        panel->resize(front.Width(), front.Height());
        panel->SetColor(stage.Color());
        addBackground(*panel, stage, (backSide ? "ImgBgBack_" : "ImgBg_") + QString::number(number));
        copyElements(stage, *panel, number);
        addOutlineAndMoveButton(*panel, backSide);
    }
}
