#pragma once

#include "imaging/ImageBatch.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class TPictureBox;

// Crops, resizes or flips and turns every JPEG and BMP picture of a folder into
// another folder, under the same file names.
class TImageBatchDetailFrm : public QDialog {
    Q_OBJECT
public:
    // Reads the last source folder from the settings file of the program folder.
    TImageBatchDetailFrm(QWidget* owner, const QString& programFolder);

    QGroupBox* GroupBox1;
    QLineEdit *txtSource, *txtDest;
    QPushButton *btnSource, *btnDest;
    QProgressBar* ProgressBar1;
    QGroupBox* GroupBox2;
    QListWidget* FileLst;
    QScrollArea* ScrollBox1;
    TPictureBox* Image1;
    QPushButton *btnCrop, *btnSize, *btnRotate, *btnStop, *btnExit;
    // Opens a finished run's destination folder in the desktop's file manager.
    std::function<void(const QString& folder)> OpenFolder;

    // Lists a source folder; false (with a warning) when it holds no pictures.
    bool SetSourceFolder(const QString& folder);
    void SetDestFolder(const QString& folder);
    // The file names still listed, in order.
    QStringList ListedFiles() const;
    // Shows the selected picture; false (with a message) when it cannot be read.
    bool ShowSelected();
    void RemoveSelected();
    // Re-reads the file list from the source folder.
    void ListFiles();

    void BatchCrop();
    void BatchResize();
    void BatchRotate();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void sourceClick();
    void destClick();
    void updateButtons();
    void setBusy(bool busy);
    // Runs an operation over the listed files with progress and stop; reports trouble.
    void runOverList(const ImageBatch::Operation& operation);
    // Selects the first entry when none is; false with a message when the list is empty.
    bool sampleChosen(const QString& emptyText, const QString& emptyTitle);

    QString programFolder_;
    bool stopRequested_ = false;
};
