#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The picture-link list ("数据库外置图像连接设置"): edits the ImageLst rows of
// the current person database, each naming a folder of pictures and the field
// whose value names a record's picture file there.
class TPhotoLstFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPhotoLstFrm(QWidget* parent = nullptr);

    QTableWidget* DBGMain = nullptr;
    QLineEdit* DBEdit1 = nullptr; // ImgName
    QComboBox* cobFCName = nullptr;
    QLineEdit* DBEdit2 = nullptr; // ImgPath
    QPushButton* btnSelPath = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnExit = nullptr;

    bool IsEditing() const { return editing_; }

public slots:
    void btnAddClick();
    void btnEditClick();
    void btnSelPathClick();
    void btnSaveClick();
    void btnCancelClick();
    void btnDelClick();

private:
    struct Link {
        qint64 autoId = 0; // 0: not stored yet
        QString name, fieldName, path;
    };
    struct Field {
        QString name, caption;
    };

    void buildGrid();
    void readFields();
    // Reads the rows again and makes the row of that AutoId current (else the first).
    void readLinks(qint64 currentAutoId);
    void showLinks();
    QString captionOf(const QString& fieldName) const;
    // Shows the current row in the edit controls.
    void rowChanged();
    void setEditing(bool editing);
    // Inserts or updates the row; returns its AutoId. Throws DatabaseError.
    qint64 storeLink(const Link& link);
    int currentRow() const;

    QList<Field> fields_;
    QList<Link> links_;
    bool editing_ = false;
    bool adding_ = false;
};
