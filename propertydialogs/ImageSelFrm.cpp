/*
 * Lets the user walk a folder tree and pick a picture from thumbnails. A change of the tree's
 * current item calls ShowFolder, which queues the folder's files in pending_; loadNext then takes
 * one file per turn of the event loop until the queue is empty or stopRequested_ is set, and
 * finishLoading ends the run. idle_ is false during a run and makes ShowFolder ignore further
 * calls. Selecting a thumbnail loads its file into preview_, and choosing it accepts the dialog
 * with that picture.
 */
#include "propertydialogs/ImageSelFrm.h"

#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/Multilanguage.h"
#include "platform/PictureFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QSortFilterProxyModel>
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
    // Leaves two pixels on each side for the bevels. The proportions are not kept: a 200 × 100
    // picture fills the same 76 × 76 square.
    painter.drawImage(QRect(2, 2, ThumbnailSize - 4, ThumbnailSize - 4), picture);
    painter.setPen(Qt::gray);
    // A one-pixel outline covers one pixel more than the given size, so 79 reaches the last pixel
    // of 80.
    painter.drawRect(0, 0, ThumbnailSize - 1, ThumbnailSize - 1);
    painter.setPen(Qt::white);
    painter.drawLine(1, 1, ThumbnailSize - 2, 1);
    painter.drawLine(1, 1, 1, ThumbnailSize - 2);
    return QIcon(thumbnail);
}

// The mark of a file that cannot be read as a picture: a crossed-out empty frame.
QIcon unreadableThumbnail() {
    QPixmap thumbnail(ThumbnailSize, ThumbnailSize);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, ThumbnailSize - 1, ThumbnailSize - 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 3));
    // With 80 pixels the inset is 20, so the cross runs between 20 and 60.
    const int inset = ThumbnailSize / 4;
    painter.drawLine(inset, inset, ThumbnailSize - inset, ThumbnailSize - inset);
    painter.drawLine(ThumbnailSize - inset, inset, inset, ThumbnailSize - inset);
    return QIcon(thumbnail);
}

// A null image is the sign of failure that loadNext tests for.
QImage readPicture(const QString& file) {
    return PictureLimits::decodeFile(file, nullptr, {.upright = true});
}

} // namespace

// The folder tree's model: the default folder itself is the one top item (its
// siblings are left out), so that it can be chosen again after a subfolder.
class RootFolderTree : public QSortFilterProxyModel {
public:
    RootFolderTree(QFileSystemModel* folders, QObject* parent)
        : QSortFilterProxyModel(parent), folders_(folders) {
        setSourceModel(folders);
    }
    // Roots the tree at the folder; returns the index under which it is the one item.
    QModelIndex setRoot(const QString& folder) {
        // Paths are compared as text in filterAcceptsRow, so "C:/Pics/" has to become "C:/Pics"
        // first.
        root_ = QDir::cleanPath(folder);
        const QFileInfo info(root_);
        // For "/data/pics" the parent is "/data"; a file system root has none, and the empty
        // string then turns the filter off.
        parent_ = info.isRoot() ? QString() : QDir::cleanPath(info.path());
        // The folder is a row of its parent, so the model has to watch the parent for that row to
        // exist.
        folders_->setRootPath(parent_.isEmpty() ? root_ : parent_);
        folders_->index(root_); // makes the folder's node before filtering
        // The filter depends on root_ and parent_, so rows judged with the old values have to be
        // judged again.
        invalidateFilter();
        // The view is rooted at the parent, whose one accepted child is the folder; an invalid
        // index means the model's top level.
        return parent_.isEmpty() ? QModelIndex() : mapFromSource(folders_->index(parent_));
    }
    QModelIndex rootItem() const { return mapFromSource(folders_->index(root_)); }
    QString pathOf(const QModelIndex& index) const { return folders_->filePath(mapToSource(index)); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        // Only direct children of the parent are filtered. Its ancestors have to pass or the
        // parent could not be mapped, and rows below the folder pass so that its subfolders show.
        if (parent_.isEmpty() || folders_->filePath(parent) != parent_)
            return true;
        return QDir::cleanPath(folders_->filePath(folders_->index(row, 0, parent))) == root_;
    }

private:
    QFileSystemModel* folders_;
    QString root_, parent_;
};

TImageSelFrm::TImageSelFrm(QWidget* owner) : QDialog(owner) {
    setObjectName("ImageSelFrm");
    setWindowTitle(QStringLiteral("图片选择"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(760, 520);

    auto* folders = new QFileSystemModel(this);
    folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    tree_ = new RootFolderTree(folders, this);
    auto* folderGroup = new QGroupBox(QStringLiteral("目录选择"), this);
    folderGroup->setObjectName("GroupBox1");
    folderGroup->setMinimumWidth(190);
    auto* folderSplit = new QSplitter(Qt::Vertical, folderGroup);
    ShellTreeView = new QTreeView(folderSplit);
    ShellTreeView->setObjectName("ShellTreeView");
    ShellTreeView->setModel(tree_);
    // Leaves the name as the one visible column; the file system model also has size, type and
    // date.
    for (int column = 1; column < tree_->columnCount(); ++column)
        ShellTreeView->hideColumn(column);
    ShellTreeView->header()->hide();
    ImgView = new QLabel(folderSplit);
    ImgView->setObjectName("ImgView");
    ImgView->setFixedHeight(164);
    ImgView->setScaledContents(true);
    ImgView->setFrameShape(QFrame::StyledPanel);
    // A QLabel has no click signal, so eventFilter catches the mouse release.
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

    // setModel gives the view a new selection model, so this connection has to follow it.
    connect(ShellTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShowFolder(tree_->pathOf(current)); });
    connect(ListView, &QListWidget::itemSelectionChanged, this, &TImageSelFrm::showSelected);
    connect(ListView, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Unreadable files are listed without the selectable flag, so a double click on one does
        // nothing.
        if (item->isSelected())
            chooseSelected();
    });
    // Only sets the flag; loadNext sees it on its next turn.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { stopRequested_ = true; });
    (new TMultilanguage(this))->SetActive(true);
}

// Also restarts the tree and the list at the folder through FormShow; showing the window does not
// do that, so this has to be called for the browser to have content.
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
    ShellTreeView->setRootIndex(tree_->setRoot(defaultFolder_));
    const QModelIndex root = tree_->rootItem();
    {
        // Without the blocker the new current item would call ShowFolder through the connection as
        // well; the listing is left to the call at the end.
        const QSignalBlocker quiet(ShellTreeView->selectionModel());
        ShellTreeView->setCurrentIndex(root);
    }
    ShellTreeView->expand(root);
    ShowFolder(defaultFolder_);
}

QStringList TImageSelFrm::PictureFiles(const QString& folder) {
    static const QStringList mask = {"*.gif", "*.jpg", "*.jpeg", "*.bmp", "*.ico", "*.emf", "*.wmf"};
    QStringList files;
    const QDir dir(folder);
    // Name filters ignore case by default, so "A.JPG" is found too; subfolders are not searched.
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
    // An unreadable folder leaves the list empty and the browser idle; no run starts, so
    // FolderLoaded is not emitted.
    if (!QDir(folder).isReadable())
        return;
    pending_ = PictureFiles(folder);
    setCursor(Qt::BusyCursor);
    idle_ = false;
    stopRequested_ = false;
    pnlStop->show();
    pnlCount->setText(QString::number(pending_.size()));
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty folder gets a
    // maximum of 1.
    ProgressBar->setRange(0, qMax(1, int(pending_.size())));
    ProgressBar->setValue(0);
    // Starts from the event loop even for an empty folder, so FolderLoaded comes only after this
    // method has returned.
    QTimer::singleShot(0, this, &TImageSelFrm::loadNext);
}

// One thumbnail per turn of the event loop, so the window stays live and can stop it.
void TImageSelFrm::loadNext() {
    // Looked at between files, so a picture being decoded is finished before a stop takes effect.
    if (stopRequested_ || pending_.isEmpty()) {
        finishLoading();
        return;
    }
    const QString file = pending_.takeFirst();
    const QImage picture = readPicture(file);
    auto* item = new QListWidgetItem(QFileInfo(file).fileName(), ListView);
    // The item's text is only the file name; showSelected reads the full path from here.
    item->setData(Qt::UserRole, file);
    if (picture.isNull()) {
        // Listed, marked and not selectable: the files after it are still listed.
        item->setIcon(unreadableThumbnail());
        item->setFlags(Qt::ItemIsEnabled);
        item->setToolTip(QStringLiteral("读取图片：") + QDir::toNativeSeparators(file) +
                         QStringLiteral("时发生错误！\r\n该文件不是标准格式的文件，或者该文件已经被损坏！"));
    } else {
        item->setIcon(thumbnailOf(picture));
    }
    ProgressBar->setValue(ProgressBar->value() + 1);
    QTimer::singleShot(0, this, &TImageSelFrm::loadNext);
}

void TImageSelFrm::finishLoading() {
    // After a stop this drops the files not yet reached; the thumbnails already made stay in the
    // list.
    pending_.clear();
    ProgressBar->setValue(0);
    idle_ = true;
    pnlStop->hide();
    unsetCursor();
    // Emitted last, when idle_ is true again, so a connected slot can call ShowFolder at once.
    emit FolderLoaded();
}

// Reads the file again from disk, because the list holds only the reduced icon. Both the label and
// preview_ are cleared first, so a failed load shows no picture of an earlier selection.
void TImageSelFrm::showSelected() {
    ImgView->clear();
    preview_.Clear();
    const QList<QListWidgetItem*> selected = ListView->selectedItems();
    if (!selected.isEmpty() && preview_.LoadFromFile(selected.first()->data(Qt::UserRole).toString()))
        ImgView->setPixmap(QPixmap::fromImage(preview_.image()));
}

void TImageSelFrm::chooseSelected() {
    // The caller takes Preview() after the dialog is accepted, so a selection whose picture did
    // not load must not close it.
    if (ListView->selectedItems().isEmpty() || preview_.Empty())
        return;
    // Ends a run still going, which would otherwise keep decoding files after the dialog has
    // closed.
    stopRequested_ = true;
    accept();
}

void TImageSelFrm::ImgViewClick() {
    if (preview_.Empty())
        return;
    TImgViewFrm viewer(this, preview_.image());
    Dialogs::ShowModal(&viewer);
}

// Returning true keeps a handled event from its widget. Enter in the list is used up even when
// chooseSelected finds nothing to choose.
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

// Any mouse button closes the viewer. The label does not handle presses itself, so a click on the
// picture arrives here as well.
void TImgViewFrm::mousePressEvent(QMouseEvent*) {
    accept();
}
