/*
 * Checks the batch run over a folder of pictures, first through the ImageBatch functions and then
 * through the batch window. PictureFolder supplies two readable pictures and a broken one, so a
 * run meets both outcomes, and headOf() tells from the file content which format was written. In
 * the window tests the source folder is set before the destination, since choosing the source also
 * fills in a destination. Script answers the modal dialogs a button click raises and records them,
 * so the order of the requests can be checked as well.
 */
#include "imaging/ImageBatch.h"
#include "TestSupport.h"
#include "imaging/ImageBatchDetailFrm.h"
#include "imaging/ImageBatchDetailOptionFrm.h"
#include "imaging/ImageDealFrm.h"
#include "platform/IniFile.h"
#include "platform/PictureBox.h"
#include "platform/RadioGroup.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage filled(int w, int h, QRgb rgb) {
    QImage picture(w, h, QImage::Format_RGB888);
    picture.fill(rgb);
    return picture;
}

// The first two bytes identify the format: FF D8 for JPEG, "BM" for BMP. A file that cannot be
// opened gives an empty array, so a missing result fails the comparison.
QByteArray headOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.read(2) : QByteArray();
}

// A source folder with two readable pictures and one file that is no picture.
struct PictureFolder {
    // The members are built before this body runs, so file() already has its folder. The endings
    // vary in length and case, and "c.bmp" has a picture's ending without a picture's content. The
    // file object closes at the end of the constructor, which puts the text on disk.
    PictureFolder() {
        filled(40, 30, qRgb(200, 10, 10)).save(file("a.jpeg"), "JPG");
        filled(40, 30, qRgb(10, 200, 10)).save(file("b.BMP"), "BMP");
        QFile broken(file("c.bmp"));
        broken.open(QIODevice::WriteOnly);
        broken.write("not a picture");
    }
    QString file(const QString& name) const { return QDir(source.path()).filePath(name); }
    // A folder that does not exist yet; the run has to create it.
    QString dest() const { return QDir(target.path()).filePath("out"); }
    QTemporaryDir source, target;
};

// Answers modal requests with a function while alive.
struct Script {
    explicit Script(std::function<int(const Dialogs::Request&)> answer) {
        // The hook holds a pointer to this object, so a Script must stay in place while installed;
        // the destructor removes the hook before the request list goes.
        Dialogs::setHook([answer, this](const Dialogs::Request& request) {
            requests.append(request);
            Dialogs::Answer reply;
            reply.result = answer(request);
            return reply;
        });
    }
    ~Script() { Dialogs::setHook({}); }
    QList<Dialogs::Request> requests;
};

} // namespace

TEST(ImageBatch, RunSkipsAnUnreadableFileAndReportsIt) {
    const PictureFolder folder;
    const QStringList files = ImageBatch::PictureFiles(folder.source.path());
    // Bare names are returned, and "c.bmp" is among them: files are picked without decoding them.
    EXPECT_EQ(files, QStringList({"a.jpeg", "b.BMP", "c.bmp"}));
    QList<int> steps;
    const ImageBatch::Report report = ImageBatch::Run(
        folder.source.path(), files, folder.dest(), [](const QImage& picture) { return picture.mirrored(); },
        [&steps](int handled) {
            steps << handled;
            return true;
        });
    EXPECT_EQ(report.done, QStringList({"a.jpeg", "b.BMP"}));
    EXPECT_EQ(report.skipped, QStringList({"c.bmp"}));
    EXPECT_FALSE(report.stopped);
    // The count passed to the callback includes skipped files, so it reaches 3 although two
    // pictures were written.
    EXPECT_EQ(steps, QList<int>({1, 2, 3}));
    EXPECT_EQ(headOf(QDir(folder.dest()).filePath("a.jpeg")), QByteArray("\xFF\xD8"));
    EXPECT_EQ(headOf(QDir(folder.dest()).filePath("b.BMP")), QByteArray("BM"));
    EXPECT_FALSE(QFile::exists(QDir(folder.dest()).filePath("c.bmp")));
    EXPECT_TRUE(ImageBatch::NeedsReport(report));
    EXPECT_TRUE(ImageBatch::ReportText(report).contains("c.bmp"));
}

TEST(ImageBatch, RunSkipsPicturesDecodingBeyondThePictureLimit) {
    const UnlimitedDecoders unlimited;
    QTemporaryDir source, target;
    QStringList files;
    for (const auto& [picture, bytes] : picturesBeyondTheLimit()) {
        files << QString::number(files.size()) + ".bmp";
        QFile file(QDir(source.path()).filePath(files.last()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes at the end of each pass, so the bytes are on disk before Run starts.
        file.write(bytes);
    }
    // The empty braces pass no progress function; the run has to manage without one.
    const ImageBatch::Report report = ImageBatch::Run(source.path(), files, target.path(),
                                                      [](const QImage& picture) { return picture; }, {});
    EXPECT_TRUE(report.done.isEmpty());
    EXPECT_EQ(report.skipped, files);
}

TEST(ImageBatch, StopEndsTheRunAfterTheCurrentFile) {
    const PictureFolder folder;
    const ImageBatch::Report report = ImageBatch::Run(
        folder.source.path(), {"a.jpeg", "b.BMP"}, folder.dest(),
        [](const QImage& picture) { return picture; }, [](int) { return false; });
    // The callback comes after a file is finished, so answering false keeps "a.jpeg" and leaves
    // "b.BMP" untouched.
    EXPECT_EQ(report.done, QStringList({"a.jpeg"}));
    EXPECT_TRUE(report.stopped);
    EXPECT_TRUE(ImageBatch::SavePicture(filled(2, 2, 0), QDir(folder.dest()).filePath("d.bmp")));
    EXPECT_EQ(headOf(QDir(folder.dest()).filePath("d.bmp")), QByteArray("BM"));
}

TEST(ImageBatchDetailFrm, FoldersEnableTheOperations) {
    const TempProgramFolder program;
    const PictureFolder folder;
    TImageBatchDetailFrm window(nullptr, program.path());
    EXPECT_FALSE(window.btnCrop->isEnabled());
    {
        // The scripted dialogs are limited to this block, which covers the refused folder. The
        // refusal leaves the source field empty.
        ScriptedDialogs dialogs({{}});
        EXPECT_FALSE(window.SetSourceFolder(folder.target.path())); // no pictures there
        EXPECT_TRUE(window.txtSource->text().isEmpty());
    }
    EXPECT_TRUE(window.SetSourceFolder(folder.source.path()));
    EXPECT_EQ(window.txtDest->text(), window.txtSource->text() + "Dealed/");
    EXPECT_TRUE(window.btnSize->isEnabled());
    // The upper-case path still counts as the source folder. With source and destination the same
    // the operations are disabled, as results would land on the pictures they come from.
    window.SetDestFolder(window.txtSource->text().toUpper());
    EXPECT_FALSE(window.btnSize->isEnabled());
    EXPECT_EQ(TIniFile(program.file("pirvo.ini")).ReadString("PhotoPath", "LastBatchPath", {}),
              window.txtSource->text());
    // the next window starts in the last folder
    TImageBatchDetailFrm next(nullptr, program.path());
    EXPECT_EQ(next.ListedFiles(), QStringList({"a.jpeg", "b.BMP", "c.bmp"}));
}

TEST(ImageBatchDetailFrm, CropCutsTheSampleRectangleFromEveryListedFile) {
    const TempProgramFolder program;
    const PictureFolder folder;
    TImageBatchDetailFrm window(nullptr, program.path());
    QStringList opened;
    // Replaces the step that opens the result folder, so the test records the path and opens
    // nothing.
    window.OpenFolder = [&opened](const QString& path) { opened << path; };
    window.SetSourceFolder(folder.source.path());
    window.SetDestFolder(folder.dest());
    window.FileLst->setCurrentRow(1);
    window.RemoveSelected(); // b.BMP is left out
    Script script([](const Dialogs::Request& request) {
        // The cast tells the requests apart: for the crop editor it places a 20 by 20 selection at
        // the picture's corner, and other requests are simply accepted.
        if (auto* editor = qobject_cast<TImageDealFrm*>(request.window)) {
            editor->show();
            editor->ShapeSel->setGeometry(QRect(editor->Image1->pos() + QPoint(0, 0), QSize(20, 20)));
        }
        return int(QDialog::Accepted);
    });
    window.btnCrop->click();
    EXPECT_EQ(opened, QStringList({window.txtDest->text()}));
    const QImage cut(QDir(folder.dest()).filePath("a.jpeg"));
    EXPECT_FALSE(cut.isNull());
    EXPECT_FALSE(QFile::exists(QDir(folder.dest()).filePath("b.BMP")));
    // Has to be an ASSERT, as the next line reads the second request.
    ASSERT_EQ(script.requests.size(), 2); // the editor, then the report of the unreadable file
    EXPECT_TRUE(script.requests[1].text.contains("c.bmp"));
    EXPECT_TRUE(window.btnCrop->isEnabled());
    EXPECT_FALSE(window.btnStop->isEnabled());
}

TEST(ImageBatchDetailFrm, RotateRunWorksThroughTheListedFiles) {
    const TempProgramFolder program;
    const PictureFolder folder;
    TImageBatchDetailFrm window(nullptr, program.path());
    window.OpenFolder = [](const QString&) {};
    window.SetSourceFolder(folder.source.path());
    window.SetDestFolder(folder.dest());
    Script script([](const Dialogs::Request& request) {
        if (auto* options = qobject_cast<TImageBatchDetailOptionFrm*>(request.window)) {
            // Index 1 turns the picture by a quarter, which is why 40 by 30 comes out as 30 by 40
            // below.
            options->RGAngle->SetItemIndex(1);
            options->okClick();
            return options->result();
        }
        // Answers both the question before the start and the report at the end.
        return int(Dialogs::IDYES);
    });
    window.btnRotate->click();
    EXPECT_EQ(QImage(QDir(folder.dest()).filePath("b.BMP")).size(), QSize(30, 40));
    EXPECT_EQ(QImage(QDir(folder.dest()).filePath("a.jpeg")).size(), QSize(30, 40));
    EXPECT_EQ(window.ListedFiles().size(), 3); // listed again from the folder
    // The order is fixed: the options window, the question whether to start, then the report
    // naming the unreadable file.
    ASSERT_GE(script.requests.size(), 3);
    EXPECT_EQ(script.requests[1].text, QStringLiteral("开始处理吗?"));
    EXPECT_TRUE(script.requests[2].text.contains("c.bmp"));
}
