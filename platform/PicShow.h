#pragma once

#include <QImage>
#include <QWidget>

// A picture transition: shows the background picture, then reveals the picture
// step by step in one of 127 numbered styles (wipes, blinds, boxes, circles,
// checkerboards, fades, splits, dissolves, slides).
class TPicShow : public QWidget {
    Q_OBJECT
public:
    static constexpr int StyleCount = 127;

    explicit TPicShow(QWidget* parent, const QString& name = {});

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    const QImage& BgPicture() const { return bgPicture_; }
    void SetBgPicture(const QImage& picture);
    int Style() const { return style_; }
    // Styles outside 1..127 are taken into that range.
    void SetStyle(int style);
    int Delay() const { return delay_; }
    void SetDelay(int milliseconds) { delay_ = milliseconds; }
    int Step() const { return step_; }
    void SetStep(int percent) { step_ = percent; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }

    // Runs the transition once, synchronously: Step percent at a time, Delay ms apart.
    void Execute();
    // 0 shows the background picture, 100 the picture.
    int Progress() const { return progress_; }

    // One frame of a style: from at 0 percent, to at 100 (both of the same size).
    static QImage frame(int style, const QImage& from, const QImage& to, int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage fitted(const QImage& image) const;

    QImage picture_;
    QImage bgPicture_;
    int style_ = 1;
    int delay_ = 20;
    int step_ = 6;
    bool stretch_ = true;
    int progress_ = 0;
};
