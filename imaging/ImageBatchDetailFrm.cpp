/*
 * Lets the user pick a source and a destination folder, look through the pictures found and crop,
 * resize or rotate them all. The two read-only path fields hold the state that enables the batch
 * buttons, and FileLst holds the names still to be handled. Cropping and resizing first show a
 * sample picture, take their settings from a dialog based on it and then pass an operation to
 * runOverList. The run stays on the window's own thread and handles pending events after each
 * file, which is how the progress bar moves and a stop request gets through.
 */
#include "imaging/ImageBatchDetailFrm.h"

#include "imaging/ImageBatchDetailOptionFrm.h"
#include "imaging/ImageDealFrm.h"
#include "imaging/ImageFilters.h"
#include "imaging/ImageSizeFrm.h"
#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/PictureBox.h"
#include "platform/PictureFile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An empty path stays empty, so updateButtons still sees it as not chosen. The closing slash lets
// SetSourceFolder append a subfolder name directly and gives both paths the same form for
// comparison.
QString withSeparator(const QString& folder) {
    return folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

} // namespace

TImageBatchDetailFrm::TImageBatchDetailFrm(QWidget* owner, const QString& programFolder)
    : QDialog(owner), programFolder_(programFolder) {
    setObjectName(QStringLiteral("ImageBatchDetailFrm"));
    setWindowTitle(QStringLiteral("图象批量处理：图像格式：JPG和BMP；不想批量处理的，按Del键删除。"));
    resize(820, 600);
    OpenFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };

    GroupBox1 = named(new QGroupBox(QStringLiteral("选择图像文件夹"), this), "GroupBox1");
    txtSource = named(new QLineEdit(GroupBox1), "txtSource");
    txtDest = named(new QLineEdit(GroupBox1), "txtDest");
    btnSource = named(new QPushButton("...", GroupBox1), "btnSource");
    btnDest = named(new QPushButton("...", GroupBox1), "btnDest");
    ProgressBar1 = named(new QProgressBar(GroupBox1), "ProgressBar1");
    ProgressBar1->hide();
    auto* folders = new QGridLayout(GroupBox1);
    folders->addWidget(named(new QLabel(QStringLiteral("源目录："), GroupBox1), "Label1"), 0, 0);
    folders->addWidget(txtSource, 0, 1);
    folders->addWidget(btnSource, 0, 2);
    folders->addWidget(named(new QLabel(QStringLiteral("保存目录："), GroupBox1), "Label2"), 1, 0);
    folders->addWidget(txtDest, 1, 1);
    folders->addWidget(btnDest, 1, 2);
    folders->addWidget(ProgressBar1, 2, 0, 1, 3);
    for (QLineEdit* edit : {txtSource, txtDest}) {
        // The user cannot type here, so a path changes only through the code, and each change
        // reaches updateButtons by this signal.
        edit->setReadOnly(true);
        connect(edit, &QLineEdit::textChanged, this, &TImageBatchDetailFrm::updateButtons);
    }
    btnSource->setFixedWidth(30);
    btnDest->setFixedWidth(30);
    connect(btnSource, &QPushButton::clicked, this, &TImageBatchDetailFrm::sourceClick);
    connect(btnDest, &QPushButton::clicked, this, &TImageBatchDetailFrm::destClick);

    GroupBox2 = named(new QGroupBox(QStringLiteral("图片列表"), this), "GroupBox2");
    FileLst = named(new QListWidget(GroupBox2), "FileLst");
    Hints::setHint(FileLst, QStringLiteral("使用Delete键移除不需要处理的图象"));
    (new QVBoxLayout(GroupBox2))->addWidget(FileLst);
    connect(FileLst, &QListWidget::itemClicked, this, &TImageBatchDetailFrm::ShowSelected);
    ScrollBox1 = named(new QScrollArea(this), "ScrollBox1");
    ScrollBox1->setWidgetResizable(true);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    Image1 = new TPictureBox(nullptr, "Image1");
    Image1->Center = true;
    Image1->Proportional = true;
    ScrollBox1->setWidget(Image1);

    btnCrop = named(new QPushButton(QStringLiteral("批量裁剪"), this), "btnCrop");
    btnSize = named(new QPushButton(QStringLiteral("批量调整大小"), this), "btnSize");
    btnRotate = named(new QPushButton(QStringLiteral("批量旋转"), this), "btnRotate");
    btnStop = named(new QPushButton(QStringLiteral("停止"), this), "btnStop");
    btnExit = named(new QPushButton(QStringLiteral("退出"), this), "btnExit");
    for (QPushButton* button : {btnCrop, btnSize, btnRotate, btnStop}) {
        button->setEnabled(false);
        // Keeps the Enter key from starting a batch, since push buttons in a QDialog are
        // auto-default unless told otherwise.
        button->setAutoDefault(false);
    }
    connect(btnCrop, &QPushButton::clicked, this, &TImageBatchDetailFrm::BatchCrop);
    connect(btnSize, &QPushButton::clicked, this, &TImageBatchDetailFrm::BatchResize);
    connect(btnRotate, &QPushButton::clicked, this, &TImageBatchDetailFrm::BatchRotate);
    connect(btnStop, &QPushButton::clicked, this, [this] {
        // Only sets a flag. The step callback in runOverList reads it once the current file is
        // finished, so no file is cut off halfway.
        stopRequested_ = true;
        btnStop->setEnabled(false);
    });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* middle = new QHBoxLayout;
    middle->addWidget(GroupBox2, 1);
    middle->addWidget(ScrollBox1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnCrop, btnSize, btnRotate, btnStop})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);

    // Restores the last source folder but no destination, so the batch buttons stay disabled until
    // one is set.
    const QString last =
        TIniFile(QDir(programFolder_).filePath("pirvo.ini")).ReadString("PhotoPath", "LastBatchPath", {});
    if (!last.isEmpty() && QDir(last).exists()) {
        txtSource->setText(withSeparator(last));
        ListFiles();
        if (FileLst->count() > 0) {
            FileLst->setCurrentRow(0);
            ShowSelected();
        }
    }
}

// Reads the folder again, so names that RemoveSelected took out come back if their files still
// exist.
void TImageBatchDetailFrm::ListFiles() {
    FileLst->clear();
    FileLst->addItems(ImageBatch::PictureFiles(txtSource->text()));
}

QStringList TImageBatchDetailFrm::ListedFiles() const {
    QStringList files;
    for (int i = 0; i < FileLst->count(); ++i)
        files << FileLst->item(i)->text();
    return files;
}

// Takes a folder only if it holds pictures. Otherwise the list and the source path are cleared,
// which also disables the batch buttons through textChanged. An accepted "D:/in" becomes "D:/in/"
// with "D:/in/Dealed/" as destination, replacing any destination chosen before, and is remembered
// for the next time the window opens.
bool TImageBatchDetailFrm::SetSourceFolder(const QString& folder) {
    const QString chosen = withSeparator(folder);
    if (ImageBatch::PictureFiles(chosen).isEmpty()) {
        FileLst->clear();
        Dialogs::MessageBox(GetLangStr("ImageBatchNoPictures", QStringLiteral("没有图像(JPG或BMP文件)存在!")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        txtSource->clear();
        return false;
    }
    txtSource->setText(chosen);
    ListFiles();
    txtDest->setText(chosen + "Dealed/");
    FileLst->setCurrentRow(0);
    ShowSelected();
    TIniFile settings(QDir(programFolder_).filePath("pirvo.ini"));
    settings.WriteString("PhotoPath", "LastBatchPath", chosen);
    return true;
}

void TImageBatchDetailFrm::SetDestFolder(const QString& folder) {
    txtDest->setText(withSeparator(folder));
}

void TImageBatchDetailFrm::sourceClick() {
    const QString folder = Dialogs::SelectFolder(Messages::ChooseFolderTitle(), txtSource->text());
    if (!folder.isEmpty())
        SetSourceFolder(folder);
}

void TImageBatchDetailFrm::destClick() {
    const QString folder = Dialogs::SelectFolder(Messages::ChooseFolderTitle(), txtDest->text());
    if (!folder.isEmpty())
        SetDestFolder(folder);
}

// Results keep their file names, so equal folders would overwrite the originals. Case is ignored
// in the comparison: "D:/Pics/" and "d:/pics/" leave the buttons disabled.
void TImageBatchDetailFrm::updateButtons() {
    const QString source = txtSource->text(), dest = txtDest->text();
    const bool ready = !source.isEmpty() && !dest.isEmpty() && source.compare(dest, Qt::CaseInsensitive) != 0;
    for (QPushButton* button : {btnCrop, btnSize, btnRotate})
        button->setEnabled(ready);
}

// Returns false both when nothing is selected and when the file cannot be decoded, but only the
// second case shows a message. Callers rely on true meaning that Image1 now holds the selected
// picture.
bool TImageBatchDetailFrm::ShowSelected() {
    QListWidgetItem* item = FileLst->currentItem();
    if (!item)
        return false;
    const QImage picture = PictureLimits::decodeFile(QDir(txtSource->text()).filePath(item->text()));
    if (picture.isNull()) {
        Dialogs::MessageBox(Messages::FileOpenError(), WarningTitle(), Dialogs::MB_ICONERROR);
        return false;
    }
    // One side is enough: a 400 by 900 picture in a box 500 wide and 450 high is stretched because
    // of its height, while a smaller picture is not.
    Image1->Stretch = picture.width() > ScrollBox1->width() || picture.height() > ScrollBox1->height();
    Image1->SetPicture(picture.convertToFormat(QImage::Format_RGB888));
    return true;
}

// Takes the name off the list only; the file stays on disk. The entry above is selected next:
// removing row 3 selects row 2, and removing row 0 selects the new row 0.
void TImageBatchDetailFrm::RemoveSelected() {
    const int row = FileLst->currentRow();
    if (row < 0)
        return;
    // takeItem gives up ownership of the item, so it must be deleted here.
    delete FileLst->takeItem(row);
    if (FileLst->count() == 0)
        return;
    FileLst->setCurrentRow(std::max(row - 1, 0));
    ShowSelected();
}

// Delete counts only while the list has the focus; other keys go on to QDialog.
void TImageBatchDetailFrm::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && FileLst->hasFocus())
        RemoveSelected();
    else
        QDialog::keyReleaseEvent(event);
}

// Brackets a run. The stop flag is cleared on both calls, so an old request cannot end the next
// run. When the run is over, updateButtons has the last word, because the loop enables the buttons
// without looking at the folders.
void TImageBatchDetailFrm::setBusy(bool busy) {
    for (QPushButton* button : {btnCrop, btnSize, btnRotate})
        button->setEnabled(!busy);
    btnStop->setEnabled(busy);
    stopRequested_ = false;
    ProgressBar1->setVisible(busy);
    if (!busy)
        updateButtons();
}

// Makes sure that Image1 shows a readable picture before a dialog takes it as its sample. The
// current selection is kept, and the first entry is used only if there is none.
bool TImageBatchDetailFrm::sampleChosen(const QString& emptyText, const QString& emptyTitle) {
    if (FileLst->count() == 0) {
        Dialogs::MessageBox(emptyText, emptyTitle, Dialogs::MB_ICONERROR);
        return false;
    }
    if (!FileLst->currentItem())
        FileLst->setCurrentRow(0);
    return ShowSelected();
}

void TImageBatchDetailFrm::runOverList(const ImageBatch::Operation& operation) {
    // Copied before the run, because processEvents lets the user remove entries from FileLst while
    // it is going on.
    const QStringList files = ListedFiles();
    setBusy(true);
    ProgressBar1->setRange(0, int(files.size()));
    ProgressBar1->setValue(0);
    const ImageBatch::Report report =
        ImageBatch::Run(txtSource->text(), files, txtDest->text(), operation, [this](int handled) {
            ProgressBar1->setValue(handled);
            // Without this call, a click on btnStop would not be delivered until the whole run had
            // ended.
            QApplication::processEvents();
            return !stopRequested_;
        });
    setBusy(false);
    if (ImageBatch::NeedsReport(report))
        Dialogs::MessageBox(ImageBatch::ReportText(report), WarningTitle(), Dialogs::MB_ICONWARNING);
    OpenFolder(txtDest->text());
}

// The user draws the frame on one sample, and the rectangle and size worked out from it are then
// applied unchanged to every listed picture.
void TImageBatchDetailFrm::BatchCrop() {
    if (!sampleChosen(GetLangStr("ImageBatchNothingToDo", QStringLiteral("没有图片需要处理!")),
                      WarningTitle()))
        return;
    TImageDealFrm editor(this);
    editor.ImgTmp->SetPicture(Image1->Picture());
    editor.ImgTmp->SetTransparent(false);
    editor.EnterBatchCropMode();
    if (Dialogs::ShowModal(&editor) != QDialog::Accepted)
        return;
    // Turns the frame's place on the displayed image into a rectangle of the picture, using the
    // picture size and both widget geometries.
    const ImageFilters::CropGeometry cut = ImageFilters::CropFromFrame(
        editor.Picture().size(), editor.Image1->geometry(), editor.ShapeSel->geometry());
    if (cut.size.isEmpty()) {
        Dialogs::MessageBox(GetLangStr("CropEmpty", "请先选择要剪切的区域！"), WarningTitle(),
                            Dialogs::MB_ICONERROR);
        return;
    }
    // Capturing cut by reference works because runOverList returns only after the last file has
    // been handled.
    runOverList(
        [&cut](const QImage& picture) { return ImageFilters::CopyRect(picture, cut.source, cut.size); });
}

// The sample only supplies the dialog's starting size. Every picture gets the same target: if 800
// by 600 is entered, a 3000 by 4000 portrait is also drawn to 800 by 600.
void TImageBatchDetailFrm::BatchResize() {
    if (!sampleChosen(GetLangStr("ImageBatchNothingToDo", QStringLiteral("没有图片需要处理!")),
                      WarningTitle()))
        return;
    TImageSizeFrm dialog(this);
    dialog.SetPictureSize(Image1->Picture().width(), Image1->Picture().height());
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return;
    const QSize size(dialog.PixelWidth(), dialog.PixelHeight());
    runOverList([size](const QImage& picture) { return ImageFilters::StretchDraw(picture, size); });
}

// Always samples the first entry, whatever was selected. Unlike the other two it does not call
// runOverList, so it opens the destination itself once the options dialog is accepted. The list is
// read again even after a cancel.
void TImageBatchDetailFrm::BatchRotate() {
    if (FileLst->count() == 0) {
        Dialogs::MessageBox(GetLangStr("ImageBatchNoPicture", QStringLiteral("没图像!")), NoticeTitle(),
                            Dialogs::MB_ICONERROR);
        return;
    }
    FileLst->setCurrentRow(0);
    if (!ShowSelected())
        return;
    TImageBatchDetailOptionFrm options(*this, Image1->Picture());
    if (Dialogs::ShowModal(&options) == QDialog::Accepted)
        OpenFolder(txtDest->text());
    ListFiles();
}
