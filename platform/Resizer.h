#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class TResizer;

// A window that covers a control invisibly and passes its mouse and keys to the resizer.
class TMover : public QWidget {
public:
    TMover(TResizer& resizer, QWidget* control);
    QWidget* Control() const { return control_; }
    void SetControl(QWidget* control) { control_ = control; }
    // Takes the control's bounds and parent and comes to the front.
    void Cover();

protected:
    void paintEvent(QPaintEvent*) override {}
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TResizer& resizer_;
    QPointer<QWidget> control_;
};

// One of the eight black 6 x 6 sizing handles; its index tells which edges it moves.
class TSizer : public QWidget {
public:
    TSizer(TResizer& resizer, int index);
    int Index() const { return index_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TResizer& resizer_;
    int index_;
};

// Lets the user move and resize one control at run time with the mouse or the
// arrow keys, in grid steps, optionally kept inside its parent.
class TResizer : public QObject {
    Q_OBJECT
public:
    explicit TResizer(QObject* owner = nullptr);
    ~TResizer() override;

    bool Active() const { return active_; }
    void SetActive(bool value);
    QWidget* ResizeControl() const { return control_; }
    // Throws std::invalid_argument when a group is set and the control is not in it.
    void SetResizeControl(QWidget* control);
    QWidget* ResizeGroup() const { return group_; }
    void SetResizeGroup(QWidget* group);
    int GridX = 4;
    int GridY = 4;
    bool AllowSize = true;
    bool AllowMove = true;
    bool KeepInParent = true;
    bool HotTrack = false;

    std::function<void(TResizer*)> OnSized;
    std::function<void(TResizer*, int& left, int& top, int& width, int& height)> OnSizing;
    std::function<void(TResizer*)> OnMoved;
    std::function<void(TResizer*, int& left, int& top)> OnMoving;

private:
    friend class TMover;
    friend class TSizer;
    void update();
    void hideHandles();
    void deleteGroupCovers();
    void moverPressed(TMover* mover, const QPoint& globalPos);
    void moverMoved(const QPoint& globalPos);
    void moverReleased();
    void sizerPressed(const QPoint& globalPos);
    void sizerMoved(int index, const QPoint& globalPos);
    void sizerReleased();
    void keyPressed(QKeyEvent* event);
    QRect keptInParent(QRect rect) const;
    QRect clampedSize(QRect rect) const;
    void showFrame();
    void takeWorkingRect();

    bool active_ = true;
    QPointer<QWidget> control_;
    QPointer<QWidget> group_;
    // The covers, handles and frame live on the control's parent, which may free them first.
    QPointer<TMover> single_;
    QList<QPointer<TMover>> groupCovers_;
    QPointer<TMover> inUse_;
    std::array<QPointer<TSizer>, 8> handles_{};
    QPointer<QWidget> frame_;
    bool moving_ = false;
    bool sizing_ = false;
    QPoint start_;
    QRect startBounds_;
    QRect working_;
};
