#pragma once

#include "persondata/PersonRecords.h"

#include <QDialog>
#include <QList>

class PersonRecordModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TDBGridEh;

// The single-record window ("单记录编辑模式"): the person window's current record
// as a form, one edit box per grid column, a navigator over the records and
// the record's two photos. Edits go to the person window's record query.
class TPersonSingleRecFrm : public QDialog {
    Q_OBJECT
public:
    TPersonSingleRecFrm(PersonRecordModel* records, TDBGridEh* grid, QWidget* parent = nullptr);

    QLabel* Label15 = nullptr;
    QLabel* DBText1 = nullptr; // OrderBH of the current record
    QWidget* DBNavigator1 = nullptr;
    QToolButton* nbFirst = nullptr;
    QToolButton* nbPrior = nullptr;
    QToolButton* nbNext = nullptr;
    QToolButton* nbLast = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QList<QLabel*> fieldLabels;
    QList<QLineEdit*> fieldEdits; // one per grid column from the second on
    QPushButton* btnAddNew = nullptr;
    QPushButton* btnExit = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* btnModifyPhoto = nullptr;
    QPushButton* btnModifyPhoto1 = nullptr;
    QPushButton* btnDeletePhoto = nullptr;
    QPushButton* btnDeletePhoto1 = nullptr;
    QPushButton* XPButton1 = nullptr;
    QPushButton* XPButton4 = nullptr;

    int currentRow() const;
    // Moves to a record; pending edits are stored first.
    void moveTo(int row);
    // Shows the current record's values and photos.
    void LoadRecord();
    // Stores the edited boxes into the current record (a new one when there is none). A value
    // the database refuses stays in its box to be corrected; false then.
    bool PostEdits();

public slots:
    void btnAddNewClick();
    void ModifyPhoto(PersonRecords::Photo photo);
    void DeletePhoto(PersonRecords::Photo photo);
    // Takes the photo with the capture window (a new record when there is none).
    void CapturePhoto(PersonRecords::Photo photo);
    // Stays open while a box holds a refused value.
    void done(int result) override;
    // Escape first gives up refused values, then closes.
    void reject() override;

private:
    void buildFieldRows();
    QGroupBox* buildPhotoBox(const char* name, const QString& title, QLabel*& image, QPushButton*& modify,
                             QPushButton*& remove, QPushButton*& capture, const char* modifyName,
                             const char* removeName, const char* captureName);
    void showPhotos();
    void storePhoto(PersonRecords::Photo photo, const QByteArray& bytes);

    PersonRecordModel* records_;
    TDBGridEh* grid_;
    bool holdsRefusedValue_ = false;
};
