#include "propertydialogs/ImageSelFrm.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/Multilanguage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int ThumbnailSize = 80;

// A thumbnail as the hidden template panel draws it: the picture stretched into
// the panel inside a raised inner and a lowered outer bevel.
QIcon thumbnailOf(const QImage& picture) {
    QPixmap thumbnail(ThumbnailSize, ThumbnailSize);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(2, 2, ThumbnailSize - 4, ThumbnailSize - 4), picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, ThumbnailSize - 1, ThumbnailSize - 1);
    painter.setPen(Qt::white);
    painter.drawLine(1, 1, ThumbnailSize - 2, 1);
    painter.drawLine(1, 1, 1, ThumbnailSize - 2);
    return QIcon(thumbnail);
}

QImage readPicture(const QString& file) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

TImageSelFrm::TImageSelFrm(QWidget* owner) : QDialog(owner) {
    setObjectName("ImageSelFrm");
    setWindowTitle(QStringLiteral("图片选择"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(760, 520);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    auto* folderGroup = new QGroupBox(QStringLiteral("目录选择"), this);
    folderGroup->setObjectName("GroupBox1");
    folderGroup->setMinimumWidth(190);
    auto* folderSplit = new QSplitter(Qt::Vertical, folderGroup);
    ShellTreeView = new QTreeView(folderSplit);
    ShellTreeView->setObjectName("ShellTreeView");
    ShellTreeView->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column)
        ShellTreeView->hideColumn(column);
    ShellTreeView->header()->hide();
    ImgView = new QLabel(folderSplit);
    ImgView->setObjectName("ImgView");
    ImgView->setFixedHeight(164);
    ImgView->setScaledContents(true);
    ImgView->setFrameShape(QFrame::StyledPanel);
    ImgView->installEventFilter(this);
    (new QVBoxLayout(folderGroup))->addWidget(folderSplit);

    auto* listGroup = new QGroupBox(QStringLiteral("预览(双击图片选择)"), this);
    listGroup->setObjectName("GroupBox2");
    ListView = new QListWidget(listGroup);
    ListView->setObjectName("ListView");
    ListView->setViewMode(QListView::IconMode);
    ListView->setIconSize(QSize(ThumbnailSize, ThumbnailSize));
    ListView->setResizeMode(QListView::Adjust);
    ListView->setMovement(QListView::Static);
    ListView->installEventFilter(this);
    pnlCount = new QLabel(QStringLiteral("0个对象"), listGroup);
    pnlCount->setObjectName("pnlCount");
    ProgressBar = new QProgressBar(listGroup);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setValue(0);
    pnlStop = new QWidget(listGroup);
    pnlStop->setObjectName("pnlStop");
    SpeedButton1 = new QToolButton(pnlStop);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(QStringLiteral("停止"));
    SpeedButton1->setAutoRaise(true);
    (new QHBoxLayout(pnlStop))->addWidget(SpeedButton1);
    pnlStop->hide();
    ckDefault = new QCheckBox(QStringLiteral("只显示预设路径"), this);
    ckDefault->setObjectName("ckDefault");
    ckDefault->setChecked(true);
    ckDefault->hide();
    auto* status = new QHBoxLayout;
    status->addWidget(pnlCount);
    status->addWidget(ProgressBar, 1);
    status->addWidget(pnlStop);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(ListView);
    listLayout->addLayout(status);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(folderGroup);
    split->addWidget(listGroup);
    split->setStretchFactor(1, 1);
    (new QVBoxLayout(this))->addWidget(split);

    connect(ShellTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShowFolder(folders_->filePath(current)); });
    connect(ListView, &QListWidget::currentItemChanged, this, &TImageSelFrm::selectItem);
    connect(ListView, &QListWidget::itemDoubleClicked, this, &TImageSelFrm::chooseSelected);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { stopRequested_ = true; });
    (new TMultilanguage(this))->SetActive(true);
}

void TImageSelFrm::SetDefaultFolder(const QString& folder) {
    defaultFolder_ = folder;
    Hints::setHint(ckDefault, folder);
    FormShow();
}

void TImageSelFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShellTreeView->setFocus();
}

void TImageSelFrm::FormShow() {
    idle_ = true;
    const QString& root = defaultFolder_;
    folders_->setRootPath(root);
    ShellTreeView->setRootIndex(folders_->index(root));
    ShowFolder(root);
}

QStringList TImageSelFrm::PictureFiles(const QString& folder) {
    static const QStringList mask = {"*.gif", "*.jpg", "*.jpeg", "*.bmp", "*.ico", "*.emf", "*.wmf"};
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(mask, QDir::Files, QDir::Name | QDir::IgnoreCase))
        files << dir.filePath(name);
    return files;
}

void TImageSelFrm::ShowFolder(const QString& folder) {
    if (!idle_)
        return;
    ImgView->clear();
    preview_.Clear();
    ListView->clear();
    if (!QDir(folder).isReadable())
        return;
    pending_ = PictureFiles(folder);
    idle_ = false;
    stopRequested_ = false;
    pnlStop->show();
    pnlCount->setText(QString::number(pending_.size()));
    ProgressBar->setRange(0, qMax(1, int(pending_.size())));
    ProgressBar->setValue(0);
    QTimer::singleShot(0, this, &TImageSelFrm::loadNext);
}

// One thumbnail per turn of the event loop, so the window stays live and can stop it.
void TImageSelFrm::loadNext() {
    if (stopRequested_ || pending_.isEmpty()) {
        finishLoading();
        return;
    }
    const QString file = pending_.takeFirst();
    const QImage picture = readPicture(file);
    if (picture.isNull()) {
        Dialogs::MessageBox(
            QStringLiteral("读取图片：") + QDir::toNativeSeparators(file) +
                QStringLiteral("时发生错误！\r\n该文件不是标准格式的文件，或者该文件已经被损坏！"),
            Application::Title(), Dialogs::MB_ICONERROR);
        finishLoading();
        return;
    }
    auto* item = new QListWidgetItem(thumbnailOf(picture), QFileInfo(file).fileName(), ListView);
    item->setData(Qt::UserRole, file);
    ProgressBar->setValue(ProgressBar->value() + 1);
    QTimer::singleShot(0, this, &TImageSelFrm::loadNext);
}

void TImageSelFrm::finishLoading() {
    pending_.clear();
    ProgressBar->setValue(0);
    idle_ = true;
    pnlStop->hide();
    emit FolderLoaded();
}

void TImageSelFrm::selectItem(QListWidgetItem* item) {
    if (!item)
        return;
    if (preview_.LoadFromFile(item->data(Qt::UserRole).toString()))
        ImgView->setPixmap(QPixmap::fromImage(preview_.image()));
}

void TImageSelFrm::chooseSelected() {
    if (!ListView->currentItem())
        return;
    stopRequested_ = true;
    accept();
}

void TImageSelFrm::ImgViewClick() {
    if (preview_.Empty())
        return;
    TImgViewFrm viewer(this, preview_.image());
    Dialogs::ShowModal(&viewer);
}

bool TImageSelFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgView && event->type() == QEvent::MouseButtonRelease) {
        ImgViewClick();
        return true;
    }
    if (watched == ListView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TImgViewFrm::TImgViewFrm(QWidget* owner, const QImage& picture) : QDialog(owner) {
    setObjectName("ImgViewFrm");
    setWindowTitle("Picture");
    setStyleSheet("background: white");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(this))->addWidget(Image1);
}

void TImgViewFrm::mousePressEvent(QMouseEvent*) {
    accept();
}
