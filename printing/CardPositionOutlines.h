#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class TChildFrm;
class TPrintOptionFrm;

// The card positions of the print dialog's page parameters drawn as grey outlines on the
// page background: a display aid that is neither an element nor saved, selected or moved.
class TCardPositionOutlines : public QWidget {
    Q_OBJECT
public:
    explicit TCardPositionOutlines(QWidget* stage);
    const QList<QRect>& Outlines() const { return outlines_; }

    // Removes the outlines of the document's page background; when shown is set, sizes the
    // page background to the dialog's page and outlines every card position.
    static void Show(TChildFrm& document, const TPrintOptionFrm& dialog, bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRect> outlines_;
};
