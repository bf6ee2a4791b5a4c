#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

// A framed group of radio buttons made from a list of item texts; ItemIndex is
// the checked item (-1: none). Click is raised when the user checks an item and
// when the program changes the index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
public:
    TRadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items,
                int columns = 1);

    QStringList Items() const { return items_; }
    // New texts keep the checked index.
    void SetItems(const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    void Click();

private:
    QStringList items_;
    QButtonGroup* buttons_;
    QGridLayout* layout_;
    int columns_;
};
