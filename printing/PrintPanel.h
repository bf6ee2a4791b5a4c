#pragma once

#include "platform/Colors.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

class TBindingValues;
class TDsnStage;
class TGraphicControl;

// A card side as it is printed: a clone of a design stage (size, colour, tag, background
// picture, printable elements) that records are bound into, so that printing never
// changes the document. Each element keeps a designed copy that every binding starts from.
class TPrintPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPrintPanel(QWidget* parent = nullptr);
    ~TPrintPanel() override;

    // Replaces the clone by one of the stage: every printable element whose tag is not -1
    // and that is not named "MYGRID" or "MYGRID_BACK" (any case), below them the stage's
    // background picture when the side is printed with it.
    void CloneStage(const TDsnStage& stage);
    void Clear();

    // -1: the side is printed without its colour and background picture.
    int Tag() const { return tag_; }
    TColor Color() const { return color_; }
    QSize CardSize() const { return size(); }
    // The elements in drawing order, bottom first.
    const QList<TGraphicControl*>& Elements() const { return elements_; }

    // Fills every element with the values of a record, a serial number or the time.
    void Bind(TBindingValues& values);
    // Fills the codes alone, and returns why those that cannot encode their value fail.
    QStringList BindCodes(TBindingValues& values);
    // Why the codes that cannot encode their present value fail; they print nothing.
    QStringList CodeErrors() const;

private:
    void cloneElements(const TDsnStage& stage);
    void addBackground(const TDsnStage& stage);

    int tag_ = 0;
    TColor color_ = Colors::clWhite;
    QList<TGraphicControl*> elements_;
    QList<TGraphicControl*> designed_; // parallel to elements_; null for the background
    std::unique_ptr<QWidget> designedHolder_;
};
