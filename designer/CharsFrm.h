#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The special symbol picker: six pages of symbols; the chosen one shows in a preview.
class TCharsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCharsFrm(QWidget* parent = nullptr);

    // The symbol in the preview ("☆" until one is chosen).
    QString Symbol() const;
    QTableWidget* Grid(int page) const { return grids_.value(page); }

    QTabWidget* PageControl1;
    QLabel* pnlOK;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QTableWidget* makeGrid(const QStringList& lines);

    QList<QTableWidget*> grids_;
};
