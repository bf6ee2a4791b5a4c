// The free layout window: its controls, building the card positions, moving, showing and
// hiding them, and opening the card editor.
#include "printing/PrintFreeFrm.h"

#include "designer/ChildFrm.h"
#include "elements/ElementKinds.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuRuler.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "printing/EditFrm.h"
#include "printing/FreePrintStyleFrm.h"
#include "printing/PrintOptionFrm.h"
#include "printing/RecordCards.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

TPrintFreeFrm* PrintFreeFrm = nullptr;

namespace {

// The page panels stand just inside the rulers.
constexpr int RulerSize = 17;
// Free strip right of and below the page, so that its edge can be seen when scrolled to the end.
constexpr int PageMargin = 40;
// The number the page background's copies carry on the back page.
constexpr int BackPageNumber = 9999999;

// Returns the component with its own type, so that creating, naming and storing it fit into one
// expression.
template <class T> T* named(T* component, const QString& name) {
    component->setObjectName(name);
    return component;
}

QToolButton* newToolButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = named(new QToolButton(parent), QLatin1String(name));
    button->setText(caption);
    button->setAutoRaise(true);
    return button;
}

// The dotted frame over a position; never printed.
class PositionOutline : public QWidget {
public:
    // Clicks pass through it to the elements below.
    explicit PositionOutline(QWidget* panel) : QWidget(panel) {
        setGeometry(panel->rect());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A one-pixel pen draws the right and bottom edges one pixel outside the given rectangle;
        // without the adjustment the widget would clip them.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A QLabel has no clicked signal, so createControls installs the window's event filter on these
// labels to catch the click.
QLabel* newLinkLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = named(new QLabel(caption, parent), QLatin1String(name));
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet("color: blue");
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

// The number counts from 1 and is also part of the object name by which Panel finds the position.
TFreeCardPanel::TFreeCardPanel(QWidget* page, int number, TColor color)
    : QWidget(page), number_(number), color_(color) {
    setCursor(Qt::PointingHandCursor);
}

void TFreeCardPanel::SetColor(TColor color) {
    color_ = color;
    update();
}

// Takes direct children only, so controls nested inside an element are not listed as elements of
// the card.
QList<TGraphicControl*> TFreeCardPanel::Elements() const {
    return findChildren<TGraphicControl*>(Qt::FindDirectChildrenOnly);
}

void TFreeCardPanel::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Colors::toQColor(color_));
}

// The background is recognised by the name addBackground gave it. The prefix ImgBg covers both
// ImgBg_ on the front and ImgBgBack_ on the back.
void TFreeCardPanel::resizeEvent(QResizeEvent*) {
    // The outline and the background picture fill the panel.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<PositionOutline*>(child))
            child->setGeometry(rect());
    for (TGraphicControl* element : Elements())
        if (element->Name().startsWith("ImgBg", Qt::CaseInsensitive))
            element->SetBounds(0, 0, width(), height());
}

// The options and the document are kept as references and must outlive the window. The controls
// have to exist before the positions are built: the panels go onto the two page panels, and the
// move buttons take their visibility from ckShowMoveBtn.
TPrintFreeFrm::TPrintFreeFrm(TPrintOptionFrm& options, TChildFrm& document, QWidget* parent)
    : QDialog(parent), options_(options), document_(document) {
    PrintFreeFrm = this;
    setObjectName("PrintFreeFrm");
    setWindowTitle("自由拼板设置");
    createControls();
    buildPositions();
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
    resize(1100, 800);
}

TPrintFreeFrm::~TPrintFreeFrm() {
    if (PrintFreeFrm == this)
        PrintFreeFrm = nullptr;
}

void TPrintFreeFrm::createControls() {
    Label1 = named(new QLabel("显示--", this), "Label1");
    Label1->setStyleSheet("color: maroon; font-weight: bold");
    RBFront = named(new QRadioButton("正面", this), "RBFront");
    RBFront->setChecked(true);
    RBBack = named(new QRadioButton("反面", this), "RBBack");
    ckShowMoveBtn = named(new QCheckBox("显示移动钮", this), "ckShowMoveBtn");
    lbShowAll = newLinkLabel(this, "lbShowAll", "显示所有卡证");
    lbHideAll = newLinkLabel(this, "lbHideAll", "隐藏所有卡证");
    btnSaveCardPos = newToolButton(this, "btnSaveCardPos", "保存排版样式");
    btnLoadCardPos = newToolButton(this, "btnLoadCardPos", "载入排版样式");

    ScrollBox = named(new QScrollArea(this), "ScrollBox");
    ScrollBox->setStyleSheet("QScrollArea { background: grey }");
    auto* sheet = new QWidget;
    sheet->setPalette(QPalette(Qt::gray));
    sheet->setAutoFillBackground(true);
    const QSize page = PageSize();
    // The ruler strip and the margin are added once in each direction: a page 794 pixels wide
    // gives a sheet of 794 + 17 + 40 = 851.
    sheet->resize(page + QSize(RulerSize + PageMargin, RulerSize + PageMargin));
    PnlCardFather = named(new QWidget(sheet), "PnlCardFather");
    pnlCardBackFather = named(new QWidget(sheet), "pnlCardBackFather");
    for (QWidget* pagePanel : {PnlCardFather, pnlCardBackFather}) {
        pagePanel->setAutoFillBackground(true);
        pagePanel->setPalette(QPalette(Qt::white));
        pagePanel->setGeometry(QRect(QPoint(RulerSize, RulerSize), page));
        // Clicks on the bare page reach eventFilter this way, which moves the focus to txtFoucs.
        pagePanel->installEventFilter(this);
    }
    pnlCardBackFather->hide();
    VemtuRuler1 = named(new TVemtuRuler(this), "VemtuRuler1");
    VemtuRuler2 = named(new TVemtuRuler(this), "VemtuRuler2");
    VemtuRuler2->SetRulerDirection(rdVertical);
    for (TVemtuRuler* ruler : {VemtuRuler1, VemtuRuler2}) {
        ruler->SetParent(sheet);
        ruler->SetBKColor(Colors::clWhite);
        ruler->SetCursorPos(-10);
        ruler->SetDisplayCaption(true);
    }
    VemtuRuler1->SetStartPos(22);
    VemtuRuler2->SetStartPos(5);
    VemtuRuler1->SetBounds(RulerSize, 0, sheet->width() - RulerSize, RulerSize);
    VemtuRuler2->SetBounds(0, RulerSize, RulerSize, sheet->height() - RulerSize);
    // Lies outside the visible sheet and serves as a place to put the keyboard focus after a click
    // beside the cards or after the editor closes.
    txtFoucs = named(new QLineEdit(sheet), "txtFoucs");
    txtFoucs->setGeometry(-200, -200, 20, 20);
    ScrollBox->setWidget(sheet);
    sheet->installEventFilter(this);
    // The wheel is caught at the viewport, before the scroll area turns it into vertical
    // scrolling.
    ScrollBox->viewport()->installEventFilter(this);

    RGBodyLine = new TRadioGroup(this, "RGBodyLine", "分界线类型", {"无", "边框", "四角"}, 3);
    RGBodyLine->SetItemIndex(clCorners);
    RGPrintType = new TRadioGroup(this, "RGPrintType", "打印方式", {"当前版式", "编号方式", "连接数据库"}, 3);
    RGPrintType->SetItemIndex(0);
    ckDoubleSide = named(new QCheckBox("双面打印", this), "ckDoubleSide");
    btnPrint = newToolButton(this, "btnPrint", "打印预览");
    btnEdit = newToolButton(this, "btnEdit", "编辑(&E)");
    btnExit = newToolButton(this, "btnExit", "退出");

    auto* top = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{Label1, RBFront, RBBack, ckShowMoveBtn, lbShowAll,
                                                           lbHideAll, btnSaveCardPos, btnLoadCardPos})
        top->addWidget(widget);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(RGBodyLine);
    bottom->addWidget(RGPrintType);
    bottom->addWidget(ckDoubleSide);
    bottom->addStretch();
    for (QToolButton* button : {btnPrint, btnEdit, btnExit})
        bottom->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ScrollBox, 1);
    layout->addLayout(bottom);

    connect(RBFront, &QRadioButton::toggled, this, &TPrintFreeFrm::RBFrontClick);
    connect(ckShowMoveBtn, &QCheckBox::toggled, this, &TPrintFreeFrm::ckShowMoveBtnClick);
    lbShowAll->installEventFilter(this);
    lbHideAll->installEventFilter(this);
    connect(btnSaveCardPos, &QToolButton::clicked, this, &TPrintFreeFrm::btnSaveCardPosClick);
    connect(btnLoadCardPos, &QToolButton::clicked, this, &TPrintFreeFrm::btnLoadCardPosClick);
    connect(btnPrint, &QToolButton::clicked, this, &TPrintFreeFrm::btnPrintClick);
    // The lambda drops the checked state that clicked carries, which would otherwise arrive as the
    // index; the button opens the first position.
    connect(btnEdit, &QToolButton::clicked, this, [this] { btnEditClick(0); });
    connect(btnExit, &QToolButton::clicked, this, &QDialog::accept);
}

QSize TPrintFreeFrm::PageSize() const {
    return QSize(RoundHalfEven(PixelsOf(options_.spPageWidth->value())),
                 RoundHalfEven(PixelsOf(options_.spPageHeight->value())));
}

bool TPrintFreeFrm::ShowsBack() const {
    return RBBack->isChecked();
}

// Finds a position by its object name on the front or back page, whether it is visible or not.
// Gives null for a number that has no panel, so callers have to check.
TFreeCardPanel* TPrintFreeFrm::Panel(int number, bool back) const {
    const QString name = (back ? "PnlCardBack" : "PnlCard") + QString::number(number);
    for (auto* panel : (back ? pnlCardBackFather : PnlCardFather)
                           ->findChildren<TFreeCardPanel*>(Qt::FindDirectChildrenOnly))
        if (panel->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return panel;
    return nullptr;
}

// Fills the page backgrounds first and then adds a front and a back panel for each filling cell,
// numbered from 1 in the order the layout returns them. It only adds, so it expects page panels
// without positions.
void TPrintFreeFrm::buildPositions() {
    if (options_.ckPrintPageBG_Front->isChecked())
        FillCardPanel(*document_.DsnStage_PageBg, *PnlCardFather, fmCurrentCard, 0);
    if (options_.ckPrintPageBG_Back->isChecked())
        FillCardPanel(*document_.DsnStage_PageBg, *pnlCardBackFather, fmCurrentCard, BackPageNumber);
    // Serial numbers take precedence over database records; with neither chosen, each position
    // shows the current card.
    const TFreeFillMode mode = options_.RBSerialNo->isChecked()       ? fmSerialNumber
                               : options_.RBDataBaseCard->isChecked() ? fmDatabaseRecord
                                                                      : fmCurrentCard;
    fillMode_ = mode;
    const TSheetSettings settings = options_.FreeLayoutSettings();
    const TSheetLayout layout(settings, QSize(document_.DsnStage->Width(), document_.DsnStage->Height()));
    // The full grid, for example 2 columns by 5 rows give 10. The loops over the positions run up
    // to this number and skip those without a panel.
    count_ = settings.columns * settings.rows;
    int number = 0;
    for (const QPoint& cell : layout.FillingCells()) {
        ++number;
        // Front and back of a position show the same serial number or record.
        const qint64 serial = serialNext_;
        const int given = serialsGiven_;
        const int record = records_ ? records_->Position() : 0;
        addPanel(PnlCardFather, number, layout.CardPosition(cell.x(), cell.y(), false), *document_.DsnStage,
                 false);
        // Filling the front may advance the serial number and the record, so both are put back
        // before the back is filled. If the front started at serial 7, the back starts at 7 too,
        // and what the back consumes is the starting point of the next position.
        serialNext_ = serial;
        serialsGiven_ = given;
        if (records_)
            records_->Seek(record);
        // The back goes into the mirrored column of the same row, because turning a sheet over
        // swaps left and right.
        addPanel(pnlCardBackFather, number,
                 layout.CardPosition(layout.MirroredColumn(cell.x()), cell.y(), false),
                 *document_.DsnStage_Back, true);
    }
}

// The order of the steps matters. The geometry comes first because the background and the outline
// copy the panel's size. New child widgets are stacked on top, so the outline has to follow the
// card's elements and the move button the outline, or the elements would cover them.
TFreeCardPanel* TPrintFreeFrm::addPanel(QWidget* page, int number, QPoint position, const TDsnStage& stage,
                                        bool back) {
    auto* panel = new TFreeCardPanel(page, number, stage.Color());
    panel->setObjectName((back ? "PnlCardBack" : "PnlCard") + QString::number(number));
    // Both sides take the front's size.
    panel->setGeometry(QRect(position, QSize(document_.DsnStage->Width(), document_.DsnStage->Height())));
    panel->installEventFilter(this);
    addBackground(*panel, stage, (back ? "ImgBgBack_" : "ImgBg_") + QString::number(number));
    FillCardPanel(stage, *panel, fillMode_, number);
    addOutlineAndMoveButton(*panel, back);
    panel->show();
    return panel;
}

// A stage without a fill picture gets no background element; the panel then shows only the stage's
// colour, which it paints itself.
void TPrintFreeFrm::addBackground(TFreeCardPanel& panel, const TDsnStage& stage, const QString& name) {
    if (!stage.IsFillPic() || stage.Picture()->Empty())
        return;
    auto* background = new TVemtuGDIImage(&panel);
    background->SetName(name);
    background->SetParent(&panel);
    background->SetPicture(*stage.Picture());
    background->SetStretch(true);
    background->SetBounds(0, 0, panel.width(), panel.height());
    // Puts the picture beneath whatever else is on the panel.
    background->lower();
}

// ckShowMoveBtnClick finds the button as the panel's direct QToolButton child, so it must not be
// wrapped in another widget. Its dragging is done in eventFilter.
void TPrintFreeFrm::addOutlineAndMoveButton(TFreeCardPanel& panel, bool back) {
    (new PositionOutline(&panel))->show();
    const QString number = QString::number(panel.Number());
    auto* move = named(new QToolButton(&panel), (back ? "MoveBack_" : "Move_") + number);
    move->setText(number);
    move->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    move->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    move->setLayoutDirection(Qt::RightToLeft); // the glyph right of the number
    move->setGeometry(0, 0, 32, 19);
    move->setCursor(Qt::SizeAllCursor);
    move->setVisible(ckShowMoveBtn->isChecked());
    move->installEventFilter(this);
}

void TPrintFreeFrm::RBFrontClick() {
    PnlCardFather->setVisible(!RBBack->isChecked());
    pnlCardBackFather->setVisible(RBBack->isChecked());
}

void TPrintFreeFrm::ckShowMoveBtnClick() {
    for (int n = 1; n <= count_; ++n)
        for (bool back : {false, true})
            if (TFreeCardPanel* panel = Panel(n, back))
                if (auto* move = panel->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
                    move->setVisible(ckShowMoveBtn->isChecked());
}

// Sets both sides regardless of which page is in front. Panels on the hidden page keep the setting
// and follow it once that page is shown.
void TPrintFreeFrm::lbShowAllClick(bool show) {
    for (int n = 1; n <= count_; ++n)
        for (bool back : {false, true})
            if (TFreeCardPanel* panel = Panel(n, back))
                panel->setVisible(show);
}

// The index counts from 0, one less than the panel's number.
void TPrintFreeFrm::btnEditClick(int index) {
    TEditFrm editor(*this);
    editor.SetPosition(index);
    Dialogs::ShowModal(&editor);
    txtFoucs->setFocus();
}

// Gathers the input of the viewport, sheet, pages, panels, move buttons and link labels. The tests
// run from special to general: the wheel, then dragging, which needs press and move events, and
// only then the clicks, which count on release of the left button. Returning true ends an event
// here; the rest goes on to QDialog.
bool TPrintFreeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched == ScrollBox->viewport()) {
        // With exactly Ctrl held the wheel scrolls sideways.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() != Qt::ControlModifier)
            return false;
        QScrollBar* bar = ScrollBox->horizontalScrollBar();
        // One wheel notch reports 120. With a single step of 20, one notch away from the user
        // lowers the value by 1 * 20 * 3 = 60, which scrolls to the left.
        bar->setValue(bar->value() - wheel->angleDelta().y() / 120 * bar->singleStep() * 3);
        return true;
    }
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QDialog::eventFilter(watched, event);
    // The window's other tool buttons get no event filter in createControls, so a tool button here
    // is a move button and its parent is the panel.
    if (auto* move = qobject_cast<QToolButton*>(watched)) {
        // A move button drags its panel within the page.
        QWidget* panel = move->parentWidget();
        // dragStart_ holds the distance between the mouse and the panel's corner. Pressed at (500,
        // 300) with the panel at (100, 50) it is (400, 250); the mouse at (530, 310) then puts the
        // panel at (130, 60). Global coordinates are needed because the button moves along with
        // the panel, which would shift local ones.
        if (event->type() == QEvent::MouseButtonPress)
            dragStart_ = mouse->globalPosition().toPoint() - panel->pos();
        else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            panel->move(mouse->globalPosition().toPoint() - dragStart_);
        // Also ends the release, so that letting go of the button does not open the editor through
        // the panel.
        return true;
    }
    if (event->type() != QEvent::MouseButtonRelease || mouse->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    if (watched == lbShowAll || watched == lbHideAll) {
        lbShowAllClick(watched == lbShowAll);
        return true;
    }
    if (auto* panel = qobject_cast<TFreeCardPanel*>(watched)) {
        // A click opens the editor, unless it falls on an element that takes none.
        const auto* hit = qobject_cast<const TGraphicControl*>(panel->childAt(mouse->position().toPoint()));
        // childAt passes over the outline because that is transparent for the mouse, and so finds
        // the element below it. A click on the bare panel has no element and therefore no kind,
        // and opens the editor as well.
        const TElementKind* kind = hit ? ElementKinds::Of(*hit) : nullptr;
        if (!kind || kind->freeLayoutOpensEditor)
            btnEditClick(panel->Number() - 1);
        return true;
    }
    txtFoucs->setFocus();
    return QDialog::eventFilter(watched, event);
}

void TPrintFreeFrm::btnSaveCardPosClick() {
    TFreePrintStyleFrm styles(true, this);
    if (Dialogs::ShowModal(&styles) != QDialog::Accepted)
        return;
    QList<std::optional<QPoint>> places;
    for (int n = 1; n <= count_; ++n) {
        const TFreeCardPanel* panel = ShownPanel(n);
        // A position without a shown panel keeps its slot as an empty entry, so that entry n - 1
        // belongs to position n. With the second of three hidden, the list is place, nothing,
        // place.
        places.append(panel ? std::optional<QPoint>(panel->pos()) : std::nullopt);
    }
    TIniFile file(FreeStyles::FileName());
    if (!FreeStyles::Save(file, styles.ChosenSection(), styles.TypedName(), places))
        ShowSaveError(file.SaveFailure());
}

void TPrintFreeFrm::btnLoadCardPosClick() {
    TFreePrintStyleFrm styles(false, this);
    if (Dialogs::ShowModal(&styles) != QDialog::Accepted)
        return;
    // The style may hold another number of places than this layout: surplus places find no panel
    // and are skipped, and panels beyond the list stay where they are.
    const QList<QPoint> places = FreeStyles::Load(TIniFile(FreeStyles::FileName()), styles.ChosenSection());
    for (int n = 1; n <= places.size(); ++n)
        if (TFreeCardPanel* panel = ShownPanel(n)) {
            // A place above or left of the page was saved but is not applied.
            const QPoint place = places[n - 1];
            // Each coordinate is judged alone: a saved place of (-5, 80) moves a panel from (40,
            // 10) to (40, 80).
            panel->move(place.x() >= 0 ? place.x() : panel->x(), place.y() >= 0 ? place.y() : panel->y());
        }
}
