#pragma once

#include "persondata/PersonRecords.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class PersonRecordModel;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TDBGridEh;
class TImage;
class TVemtuGDIImage;
class TVideoBoxSelection;
class TVideoCap;

// The person window ("数据库"): the list of person databases on the left, the
// records of the current one in a grid on the right, photo filters and the
// frequent commands at the bottom. Modal; opened by ShowPersonsWindow.
class TPersonsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPersonsFrm(const QString& programFolder, QWidget* parent = nullptr);
    ~TPersonsFrm() override;

    // Database list
    QWidget* PnlLeft = nullptr;
    QTreeWidget* LstViewDB = nullptr;
    QMenu* PopMenu_DB = nullptr;
    QAction* N31 = nullptr;       // 新增数据库
    QAction* N30 = nullptr;       // 添加数据库
    QAction* N36 = nullptr;       // 另存数据库
    QAction* MDeleteDB = nullptr; // 删除数据库
    QPushButton* btnDB = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QComboBox* cobPhotoLst = nullptr;
    TVemtuGDIImage* ImgPhoto = nullptr;

    // Records
    QWidget* pnlDetail = nullptr;
    QLabel* PnlTitle = nullptr;
    TDBGridEh* DBGMain = nullptr;
    PersonRecordModel* QryMain = nullptr;
    QLabel* btnSelect = nullptr;
    QSplitter* Splitter2 = nullptr;
    QGroupBox* GpShowCam = nullptr;
    QMenu* PopupMenu1 = nullptr; // 记录操作
    QMenu* PopupMenu2 = nullptr; // 相片操作
    QMenu* PopupMenu3 = nullptr; // 其他操作
    QMenu* PopupMenu4 = nullptr; // the grid's context menu
    QAction* btnAddNew = nullptr;
    QAction* N21 = nullptr;
    QAction* btnSingleRec = nullptr;
    QAction* btnDelete = nullptr;
    QAction* MPrint = nullptr;
    QAction* MDataBatchInput = nullptr;
    QAction* MBatchEdit = nullptr;
    QAction* MSearch = nullptr;
    QAction* MRefreshBh = nullptr;
    QAction* N8 = nullptr;
    QAction* btnInputData = nullptr;
    QAction* ExcelCSV1 = nullptr;
    QAction* N1 = nullptr;
    QAction* btnEditFName = nullptr;
    QAction* MSaveColWidth = nullptr;
    QAction* btnClear = nullptr;

    // Photo menu: photo 1 and photo 2 sub-menus, repeated in the grid's context menu
    QAction* btnPhoto = nullptr;          // 修改图像1(文件)
    QAction* MGetCCDPhoto = nullptr;      // 修改图像1(摄像头)
    QAction* btnIputPhoto = nullptr;      // 批量导入图像1
    QAction* MDealPhoto1 = nullptr;       // 图像处理-图像1
    QAction* btnDeletePhoto = nullptr;    // 删除当前图像1
    QAction* btnClearPhoto = nullptr;     // 清除所有图像1
    QAction* MOutPhoto1 = nullptr;        // 导出图像1(当前记录)
    QAction* MBatchOutPhoto1 = nullptr;   // 导出图像1(批量)
    QAction* MModifyPhoto2File = nullptr; // 修改图像2(文件)
    QAction* MGetCCDPhoto1 = nullptr;     // 修改图像2(摄像头)
    QAction* InputPhoto1 = nullptr;       // 批量导入图像2
    QAction* MDealPhoto2 = nullptr;       // 图像处理-图像2
    QAction* MDelPhoto1 = nullptr;        // 删除当前图像2
    QAction* MClearPhoto1 = nullptr;      // 清除所有图像2
    QAction* MOutPhoto2 = nullptr;        // 导出图像2(当前记录)
    QAction* MBatchOutPhoto2 = nullptr;   // 导出图像2(批量)
    QAction* MOtherPhoto = nullptr;       // 其他图像(外置)

    // Capture strip (GpShowCam)
    QFrame* Panel5 = nullptr;
    TImage* imgDestinate = nullptr;
    QLabel* PaintBox1 = nullptr;
    QPushButton* lbSizeSet = nullptr;
    QPushButton* btnGetPhoto = nullptr;
    QRadioButton* RBGetImg1 = nullptr;
    QRadioButton* RBGetImg2 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TVideoCap* VideoCap1 = nullptr;
    // BoxWidth, BoxHeight, Dragging, BoxMoved, LastBoxX, LastBoxY of the strip
    TVideoBoxSelection* BoxSelection = nullptr;

    // Filters and frequent commands
    QRadioButton* RBAll = nullptr;
    QRadioButton* RBYesImg1 = nullptr;
    QRadioButton* RBNoImg1 = nullptr;
    QRadioButton* RBYesImg2 = nullptr;
    QRadioButton* RBNoImg2 = nullptr;
    QCheckBox* ckShowCam = nullptr;
    QPushButton* btnBatchInput = nullptr;
    QPushButton* btnBatchEdit = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnExit = nullptr;

    // The photo filter of the checked button.
    PersonRecords::PhotoFilter photoFilter() const;
    // The grid's columns from the field dictionary; throws DatabaseError.
    void BuildGridColumns();
    // The records that pass the photo filter; throws DatabaseError.
    void LoadRecords();

    // Picking records to print: the database list hidden and the left panel disabled (the
    // database cannot change), a normal window, and btnSelect shown over the grid.
    void SetPickingMode();
    // Closes with OK when at most MaxPicked rows are ticked; else says so and stays open.
    void btnSelectClick();
    // The AutoId of each ticked row, in the grid's order.
    QList<qint64> PickedAutoIds() const;
    static constexpr int MaxPicked = 200;
    // Picking one record for a card: single selection without tick boxes, a double
    // click on a grid row confirms, a normal window, and btnSelect shown over the grid.
    void SetSinglePickMode();
    // The OrderBH of the current record as text; empty without records.
    QString PickedOrderBh() const;

public slots:
    // Database list
    void LstViewDBSelectItem();
    void SaveDatabaseList();
    void N31Click();
    void N30Click();
    void N36Click();
    void MDeleteDBClick();
    void btnUpClick();
    void btnDownClick();

    // Records
    void btnAddNewClick();
    // 批量添加: the quick data entry window for the current database, saving only.
    void N21Click();
    void btnDeleteClick();
    void MRefreshBhClick();
    void btnClearClick();
    void MSaveColWidthClick();

    // Record tools
    void btnSingleRecClick();
    void MDataBatchInputClick();
    void MBatchEditClick();
    void btnSearchClick();
    void N8Click();
    void btnEditFNameClick();
    void MPrintClick(); // 打印记录: the record-list report
    void btnInputDataClick();
    void ExcelCSV1Click();
    void N1Click();

    // Photos of the current record
    // The current record changed: the photo query follows it and the preview shows its picture.
    void QryMainAfterScroll();
    // Shows the chosen picture of the current record in the preview.
    void QryPhotoAfterScroll();
    // Appends a record to an empty list; returns the current row (-1 when none can be stored).
    int EnsureCurrentRecord();
    // The chosen preview item: photo 1, photo 2 or a picture source.
    void cobPhotoLstChange();
    void LoadPhotoFile(PersonRecords::Photo photo);
    void CapturePhoto(PersonRecords::Photo photo);
    // The photo import window for a photo of many records.
    void ImportPhotos(PersonRecords::Photo photo);
    void EditPhoto(PersonRecords::Photo photo);
    void DeleteCurrentPhoto(PersonRecords::Photo photo);
    void ClearAllPhotos(PersonRecords::Photo photo);
    // Writes the photo of the current record or of every listed record to picture files.
    void ExportPhotos(PersonRecords::Photo photo, bool allRecords);
    // The picture-link list; then the preview list is rebuilt from it.
    void MOtherPhotoClick();

    // Capture strip
    void ckShowCamClick();
    void lbSizeSetClick();
    void btnGetPhotoClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildLeftPanel();
    void buildDatabaseMenu();
    void buildDetailPanel();
    void buildRecordMenus();
    void buildButtonPanel();
    void buildPhotoMenu();
    void buildCaptureStrip();
    // Stores a photo of the current record and refreshes the preview.
    void storePhoto(int row, PersonRecords::Photo photo, const QByteArray& bytes);
    QAction* addCommand(QMenu* menu, QAction*& action, const QString& name, const QString& text);

    void fillDatabaseList();
    void selectStartEntry();
    QTreeWidgetItem* makeDatabaseEntry(const QString& path) const;
    // Lists the file at the selected entry's place (at the top when none is
    // selected), makes it current and saves the list.
    void insertDatabaseEntry(const QString& path);
    QString selectedPath() const;
    bool isListed(const QString& path) const;
    void selectEntry(const QString& path);
    void moveSelectedEntry(int step);
    void updateDatabaseMenu();
    // Asks for a new file, has it made by copyTo and lists it as the current database.
    void addCopiedDatabase(const QString& failureText, const std::function<bool(const QString&)>& copyTo);
    void fillPhotoList();
    void filterChanged();
    void showRecordCount();
    void DBGMainKeyUp(int key);
    void connectRecordTools();
    // The grid's current row; -1 without records.
    int currentRow() const;
    void reportDatabaseError(const QString& message);

    // btnSelect: a double click confirms, a drag moves it out of the way.
    bool selectButtonEvent(QEvent* event);
    void showSelectButton();

    QString programFolder_;
    QString caption_; // the title while no database is current
    QButtonGroup* filterButtons_ = nullptr;
    QPoint dragOffset_;
    QMetaObject::Connection gridDoubleClick_;
    bool shown_ = false;
};

// Opens the person window on the program folder's databases and returns when it closes.
int ShowPersonsWindow(QWidget* parent, const QString& programFolder);
