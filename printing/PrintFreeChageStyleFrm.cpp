/*
 * Shows the front and back of a card file, one side at a time. The first show reads the file named
 * by SetFileName, and the change button reads another; both go through LoadCardFile, which fills a
 * separate set of stages and swaps it in only after the card was read to its end and its password
 * accepted. The constructor must call newCard before RBFrontClick, since showing a side needs both
 * stages.
 */
#include "printing/PrintFreeChageStyleFrm.h"

#include "cardfile/CardAccess.h"
#include "cardfile/CardDocument.h"
#include "cardfile/CardFile.h"
#include "cardfile/CardFileBytes.h"
#include "cardfile/PwdReadLogoFrm.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtEndian>

TPrintFreeChageStyleFrm* PrintFreeChageStyleFrm = nullptr;

namespace {

QString openCardError() {
    return GetLangStr(QStringLiteral("OpenCardErr"), QStringLiteral("打开卡证出错！"));
}

// The first version the free layout reads.
constexpr qint32 FirstReadVersion = 5700001;

// One card's three stages under a common owner widget. Whoever moves the owner out takes over its
// lifetime; otherwise it is destroyed with this struct, which is how a card that was not accepted
// is discarded.
struct CardStages {
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    TDsnStage *front, *back, *pageBackground;
    CardStages() {
        front = new TDsnStage(owner.get());
        back = new TDsnStage(owner.get());
        pageBackground = new TDsnStage(owner.get());
        front->SetName("DsnStage");
        back->SetName("DsnStage_Back");
        pageBackground->SetName("DsnStage_PageBg");
        for (TDsnStage* stage : {front, back, pageBackground})
            stage->SetParent(owner.get());
    }
};

// Asks for the card's open password until it is typed right; false when cancelled.
bool openPasswordGiven(QString openPassword, QWidget* parent) {
    if (openPassword.isEmpty())
        return true;
    QString modifyPassword;
    // The prompt receives pointers to these locals, so they have to outlive it. The mode starts as
    // full access, and the answer counts only if the dialog was accepted and did not leave the
    // mode at refused.
    int mode = FullAccess;
    TPwdReadLogoFrm prompt(CardAccess{&openPassword, &modifyPassword, &mode, {}}, parent);
    return Dialogs::ShowModal(&prompt) == QDialog::Accepted && mode != RefusedAccess;
}

} // namespace

TPrintFreeChageStyleFrm::TPrintFreeChageStyleFrm(QWidget* parent) : QDialog(parent) {
    PrintFreeChageStyleFrm = this;
    setObjectName("PrintFreeChageStyleFrm");
    setWindowTitle("修改卡证件样式");
    gpFileName = new QGroupBox("预览", this);
    gpFileName->setObjectName("gpFileName");
    ScrollBox = new QScrollArea(gpFileName);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(true);
    stageArea_ = new QWidget;
    ScrollBox->setWidget(stageArea_);
    (new QVBoxLayout(gpFileName))->addWidget(ScrollBox);
    RBFront = new QRadioButton("正面", this);
    RBFront->setObjectName("RBFront");
    RBFront->setChecked(true);
    RBBack = new QRadioButton("反面", this);
    RBBack->setObjectName("RBBack");
    XPButton1 = new QPushButton("更改文件", this);
    XPButton1->setObjectName("XPButton1");
    btnOK = new QPushButton("确定(&O)", this);
    btnOK->setObjectName("btnOK");
    btnCancel = new QPushButton("取消", this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RBFront);
    buttons->addWidget(RBBack);
    buttons->addStretch();
    for (QPushButton* button : {XPButton1, btnOK, btnCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gpFileName, 1);
    layout->addLayout(buttons);
    // Both buttons share a parent and exclude each other, so RBFront toggles whichever of the two
    // is clicked. One connection is enough and runs the switch once per change.
    connect(RBFront, &QRadioButton::toggled, this, &TPrintFreeChageStyleFrm::RBFrontClick);
    connect(XPButton1, &QPushButton::clicked, this, &TPrintFreeChageStyleFrm::XPButton1Click);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    newCard();
    auto* backLabel = new QLabel("卡证反面，制作方法和正面同！", DsnStage_Back);
    backLabel->setObjectName("lbBack1");
    DsnStage->SetColor(Colors::clWhite);
    DsnStage_Back->SetColor(Colors::clSilver);
    DsnStage->SetTag(1);
    for (TDsnStage* stage : {DsnStage, DsnStage_Back})
        stage->SetBounds(13, 33, 336, 208);
    RBFrontClick();
    resize(480, 380);
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
}

TPrintFreeChageStyleFrm::~TPrintFreeChageStyleFrm() {
    // The global pointer is cleared only while it still points here; a window created later may
    // have taken it over.
    if (PrintFreeChageStyleFrm == this)
        PrintFreeChageStyleFrm = nullptr;
}

void TPrintFreeChageStyleFrm::newCard() {
    CardStages stages;
    // Moving the owner into the member keeps it alive after the local struct is gone; the stage
    // pointers stay valid because the widgets themselves do not move.
    card_ = std::move(stages.owner);
    DsnStage = stages.front;
    DsnStage_Back = stages.back;
    for (TDsnStage* stage : {DsnStage, DsnStage_Back})
        stage->SetParent(stageArea_);
}

void TPrintFreeChageStyleFrm::SetFileName(const QString& fileName) {
    // The hint doubles as the store for the file name: showEvent reads it back from there.
    gpFileName->setToolTip(fileName);
}

void TPrintFreeChageStyleFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    // Set before loading, because loading may open message boxes or the password prompt, whose
    // event loops could deliver another show event. Hiding and showing the window again does not
    // reread the file.
    shownOnce_ = true;
    if (!gpFileName->toolTip().isEmpty())
        LoadCardFile(gpFileName->toolTip());
}

void TPrintFreeChageStyleFrm::LoadCardFile(const QString& fileName) {
    const std::optional<QByteArray> file = ReadCardFileBytes(fileName);
    if (!file) {
        Dialogs::MessageBox(openCardError(), WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    WaitCursor wait;
    const QByteArray& bytes = *file;
    // The file begins with its version as a little-endian 32-bit number. A file shorter than four
    // bytes counts as version 0 and so as an old format; 5700000 is refused, 5700001 is read.
    const qint32 version = bytes.size() >= 4 ? qFromLittleEndian<qint32>(bytes.constData()) : 0;
    CardStages read;
    if (version < FirstReadVersion) {
        Dialogs::MessageBox(GetLangStr("OldFileDenyRead", QStringLiteral("旧卡证文件格式，不支持读取！")),
                            InformationTitle(), Dialogs::MB_ICONERROR);
    } else {
        TCardDocument document;
        CardFileContent content{read.owner.get(), read.front, read.back, read.pageBackground, &document, {}};
        const CardReadResult result = readCardFile(bytes, content);
        if (!result.readToTheEnd()) {
            // A damaged card is not taken: the stages keep what they showed.
            Dialogs::MessageBox(openCardError() + "\n" + result.error, WarningTitle(), Dialogs::MB_ICONERROR);
            return;
        }
        if (openPasswordGiven(document.OpenPassword, this)) {
            loaded_ = true;
            // The shown stages were handed to stageArea_, so they are deleted here rather than
            // left to the replacement of card_. From here until the new pointers are set, nothing
            // may use the stage members.
            delete DsnStage;
            delete DsnStage_Back;
            card_ = std::move(read.owner);
            DsnStage = read.front;
            DsnStage_Back = read.back;
            for (TDsnStage* stage : {DsnStage, DsnStage_Back})
                stage->SetParent(stageArea_);
            placeStages();
            // Qt hides a widget when its parent changes, so the side chosen by the radio buttons
            // has to be shown again.
            RBFrontClick();
            return;
        }
    }
    // An older format or a refused password: both stages are emptied.
    loaded_ = false;
    // Direct children are enough, since deeper widgets die with their parents. The stages
    // themselves remain, so the members stay usable.
    for (TDsnStage* stage : {DsnStage, DsnStage_Back})
        qDeleteAll(stage->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    placeStages();
}

// Centres the front in the visible area and gives the back the same corner, so the card does not
// jump when the sides are switched. With a viewport 460 wide and a front of 336, left is (460 -
// 336) / 2 = 62; a front wider than the viewport starts at 0, and the minimum size set here makes
// the scroll area scroll.
void TPrintFreeChageStyleFrm::placeStages() {
    const QSize area = ScrollBox->viewport()->size();
    const int left = DsnStage->Width() < area.width() ? (area.width() - DsnStage->Width()) / 2 : 0;
    const int top = DsnStage->Height() < area.height() ? (area.height() - DsnStage->Height()) / 2 : 0;
    stageArea_->setMinimumSize(std::max(DsnStage->Width(), DsnStage_Back->Width()),
                               std::max(DsnStage->Height(), DsnStage_Back->Height()));
    DsnStage->SetBounds(left, top, DsnStage->Width(), DsnStage->Height());
    DsnStage_Back->SetBounds(left, top, DsnStage_Back->Width(), DsnStage_Back->Height());
}

void TPrintFreeChageStyleFrm::RBFrontClick() {
    (RBFront->isChecked() ? DsnStage : DsnStage_Back)->raise();
    DsnStage->setVisible(RBFront->isChecked());
    DsnStage_Back->setVisible(!RBFront->isChecked());
}

void TPrintFreeChageStyleFrm::XPButton1Click() {
    const QString file = Dialogs::OpenFile(Messages::OpenTitle(), Messages::CardFileFilter());
    // A cancelled file dialog gives an empty name and leaves the current card in place.
    if (!file.isEmpty()) {
        SetFileName(file);
        LoadCardFile(file);
    }
}
