#pragma once

#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

// A radio group: captions side by side in a group box, one of them chosen by index.
struct RadioButtonGroup {
    QGroupBox* box = nullptr;
    QButtonGroup* buttons = nullptr;

    static RadioButtonGroup Create(QWidget* parent, const char* name, const QString& caption,
                                   const QStringList& items, int index);
    // The chosen item, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);
};
