#pragma once

#include "persondata/PersonRecords.h"

#include <QDialog>
#include <QStringList>

class PersonRecordModel;
class QCheckBox;
class QComboBox;
class QDir;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TRadioGroup;

// The photo import ("图片导入"): fills photo 1 or 2 of many records from a
// folder of picture files, either into the loaded records whose field value
// names a file, or as one new record per file.
class TPhotoInputFrm : public QDialog {
    Q_OBJECT
public:
    TPhotoInputFrm(PersonRecordModel* records, const QString& programFolder, QWidget* parent = nullptr);

    // Which photo the import fills; shown in lbImageName.
    void SetTargetPhoto(PersonRecords::Photo photo);

    QLabel* lbImageName = nullptr;
    QComboBox* cobFName = nullptr;
    QCheckBox* ckLike = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* btnSelPath = nullptr;
    TRadioGroup* RGImportType = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The files of a folder that the import takes, by picture extension, sorted by name.
    static QStringList PictureFiles(const QDir& folder);

public slots:
    void btnSelPathClick();
    void btnOKClick();

private:
    QString cellText(int row) const;
    // The picture file for a field value: by its exact name with the first
    // picture extension that exists, or the first listed file whose name contains it.
    QString fileForValue(const QDir& folder, const QStringList& files, const QString& value) const;
    void importIntoRecords(const QDir& folder);
    void importAsNewRecords(const QDir& folder, bool withPhotos);
    void storePhoto(qint64 autoId, const QString& file) const;
    void finish(const QString& text, int count);

    PersonRecordModel* records_;
    QString settingsFile_;
    PersonRecords::Photo photo_ = PersonRecords::Photo::WPhoto;
};
