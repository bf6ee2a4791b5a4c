#pragma once

#include "persondata/RecordListReport.h"

#include <QDialog>
#include <QList>
#include <memory>

class PersonRecordModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class TIniFile;

// The record-list report window ("报表打印"): a table report of the person
// window's records made from the ticked fields, the paper and the margins,
// previewed, printed or exported; or a report layout saved before, from a folder.
class TWageTBPrintFrm : public QDialog {
    Q_OBJECT
public:
    TWageTBPrintFrm(const PersonRecordModel* records, const QString& programFolder,
                    QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;

    // Saved layouts
    QWidget* TabSheet1 = nullptr;
    QLabel* lbDirectory = nullptr;
    QPushButton* btnSelDir = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnDesign = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QCheckBox* ckPreview = nullptr;

    // New layout
    QWidget* TabSheet2 = nullptr;
    QLineEdit* txtTitle = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QCheckBox* ckAutoSetParam = nullptr;
    QLabel* lbSumCount = nullptr;
    QLabel* lbSelCount = nullptr;
    QComboBox* cobPageType = nullptr;
    QSpinBox* spPageHeight = nullptr;
    QSpinBox* spPageWidth = nullptr;
    QRadioButton* rbLandscape = nullptr;
    QRadioButton* rbPortrait = nullptr;
    QLabel* imgLandScape = nullptr;
    QLabel* imgPortrait = nullptr;
    QSpinBox* spLeftMargin = nullptr;
    QSpinBox* spRightMargin = nullptr;
    QSpinBox* spTopMargin = nullptr;
    QSpinBox* spBottomMargin = nullptr;
    QPushButton* btnNewPreview = nullptr;
    QPushButton* btnNewDesign = nullptr;
    QPushButton* btnExit = nullptr;

    // One row per field of the record query after AutoId.
    struct FieldRow {
        QString field; // the query field's name
        QCheckBox* check = nullptr;
        QSpinBox* width = nullptr;
    };
    const QList<FieldRow>& FieldRows() const { return fieldRows_; }

    // The report of the current settings; nullptr when no field is ticked.
    std::unique_ptr<TRecordListReport> BuildReport() const;
    // The folder whose layout files the list shows.
    QString LayoutFolder() const { return layoutFolder_; }

public slots:
    void PaperChanged();
    void FieldTicked();
    void FitWidths();
    void btnNewPreviewClick();
    // Keeps the current settings as a layout file of the layout folder.
    void btnNewDesignClick();
    void btnSelDirClick();
    void OpenFolder(const QString& folder);
    // Shows or prints the selected layout with the records.
    void btnPreviewClick();
    // Takes the selected layout into the new-layout page to change it.
    void btnDesignClick();

private:
    // A message titled "提示" with the error icon.
    static void warn(const QString& text);
    QWidget* buildSavedPage();
    QWidget* buildNewPage();
    QWidget* buildFieldRows();
    QWidget* buildPaperGroup();
    QWidget* buildMarginGroup();
    void showOrientation();
    int tickedCount() const;
    TRecordListReport::Page page() const;
    void showReport(const TRecordListReport& report);
    // The selected layout file; empty (and the user told) when none is.
    QString selectedLayout() const;
    // Takes a layout file's settings; false (and the user told) when it is not one.
    bool loadLayout(const QString& path);
    void saveLayout(TIniFile& layout) const;
    void rememberLayout(const QString& path) const;

    const PersonRecordModel* records_;
    QString settingsFile_;
    QString layoutFolder_;
    QList<FieldRow> fieldRows_;
    bool landscapeShown_ = false;
};
