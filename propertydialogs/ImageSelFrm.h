#pragma once

#include "platform/Graphics.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class RootFolderTree;
class QLabel;
class QListWidget;
class QProgressBar;
class QToolButton;
class QTreeView;
class QWidget;

// The picture browser: a folder tree rooted at a default folder, the pictures of
// the chosen folder as 80 × 80 thumbnails made one at a time while the window
// stays live (a file that cannot be read is listed with a mark), and a preview of
// the selected picture, which is what the caller takes after OK (a double click
// or Enter on a selected thumbnail).
class TImageSelFrm : public QDialog {
    Q_OBJECT
public:
    explicit TImageSelFrm(QWidget* owner);

    // The caller's default folder, kept in the hint of ckDefault.
    void SetDefaultFolder(const QString& folder);
    // The preview picture: the selected file's bytes unchanged.
    const TPicture& Preview() const { return preview_; }
    // Starts listing a folder; ignored while another folder is loading.
    void ShowFolder(const QString& folder);
    bool Idle() const { return idle_; }
    // Files of a folder that the browser lists, in their sorted order.
    static QStringList PictureFiles(const QString& folder);

    QTreeView* ShellTreeView;
    QLabel* ImgView;
    QListWidget* ListView;
    QLabel* pnlCount;
    QProgressBar* ProgressBar;
    QWidget* pnlStop;
    QToolButton* SpeedButton1;
    QCheckBox* ckDefault;

signals:
    // A folder finished loading, or its loading stopped.
    void FolderLoaded();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void loadNext();
    void finishLoading();
    // Previews the selected picture; nothing when no item is selected.
    void showSelected();
    void chooseSelected();
    void ImgViewClick();

    RootFolderTree* tree_;
    QString defaultFolder_;
    TPicture preview_;
    QStringList pending_;
    bool idle_ = true;
    bool stopRequested_ = false;
};

// The viewer: a picture at its own size on a white window; a click closes it.
class TImgViewFrm : public QDialog {
    Q_OBJECT
public:
    TImgViewFrm(QWidget* owner, const QImage& picture);
    QLabel* Image1;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
