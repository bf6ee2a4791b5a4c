#pragma once

#include "persondata/PersonRecords.h"

#include <QByteArray>
#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QToolButton;
class TDBGridEh;
class TImage;
class TQuickEntryModel;

// The quick data entry window ("快速输入数据并制作证卡"): many new persons typed or
// pasted into a grid, up to two photos each, saved together and numbered after the
// records already there. The caller sets lbDBName to the database file first; the
// window makes that file the current database when it is shown. Its texts are always
// the built-in ones.
class TInDataQuickFrm : public QDialog {
    Q_OBJECT
public:
    explicit TInDataQuickFrm(QWidget* parent = nullptr);
    ~TInDataQuickFrm() override;

    QLabel *Label1, *lbDBName, *Label2;
    QPushButton *btnPaste, *btnOK, *btnCancel, *btnDel, *btnDelAll;
    QCheckBox* ckSetParam;
    TDBGridEh* DBGMain;
    TQuickEntryModel* QryMain;
    QGroupBox *GroupBox1, *GroupBox2;
    TImage *Image1, *Image2;
    QToolButton *btnModifyPhoto, *btnModifyPhoto1, *btnDeletePhoto, *btnDeletePhoto1, *btnChangePhoto,
        *btnChangePhoto1;
    QMenu* PopMenu;
    QAction *MFromConnox, *MFromEos, *MDealImg;

    // Takes a photo with the capture window (tests put a stand-in here): the BMP file's
    // bytes, none when cancelled.
    static std::function<std::optional<QByteArray>(QWidget* parent)> CapturePhoto;

    // Prepares the window for the database of lbDBName (run when it is shown). The same
    // database as last time keeps the records not saved yet; another one starts empty.
    // False, after saying so, when the file is missing (the window then closes).
    bool FormShow();
    // The AutoId of the first record saved (the records saved have this one or larger).
    qint64 FirstSavedAutoId() const;

    // The current record's row; the empty row below the records when there is none.
    int CurrentRow() const;
    void SetCurrentRow(int row);

public slots:
    void btnPasteClick();
    void btnOKClick();
    void btnDelClick();
    void btnDelAllClick();
    // The photo commands of image 1 (photo 0) and image 2 (photo 1).
    void ModifyPhoto(PersonRecords::Photo photo);
    void DeletePhoto(PersonRecords::Photo photo);
    void ChangePhoto(PersonRecords::Photo photo);
    void MFromConnoxClick();
    void MDealImgClick();
    // Shows the current record's photos.
    void ShowPhotos();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* makePhotoGroup(const QString& name, const QString& title, PersonRecords::Photo photo);
    bool prepare(const QString& path);
    TImage* photoBox(PersonRecords::Photo photo) const;
    void storePhoto(PersonRecords::Photo photo, const QByteArray& bytes);

    QString preparedPath_; // the database the window was last prepared for
    PersonRecords::Photo menuTarget_ = PersonRecords::Photo::WPhoto;
};

// The program-wide quick data entry window, while it exists.
extern TInDataQuickFrm* InDataQuickFrm;
// Frees the program-wide window and clears InDataQuickFrm.
void FreeInDataQuickFrm();
