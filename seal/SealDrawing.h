#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPolygon>
#include <QRandomGenerator>
#include <QRect>
#include <QString>
#include <functional>

// The parameters of a seal as the seal maker's controls hold them: lengths in
// millimetres, angles in degrees, weights in hundreds, styles as item indexes.
struct SealSettings {
    int DrawStyle = 0; // 0 round, 1 oval, 2 square, 3 flat, 4 diamond, 5 triangle
    QColor Color = Qt::red;
    // outline
    double SPE_W = 0, PLAN_H = 0, PLAN_W = 0;
    // symbol: a star (0) or a picture (1)
    int CB_Style = 0;
    double SPE_STAR = 0, SPB_H = 0, SPB_W = 0, SPB_L = 0, SPB_T = 0;
    QImage Symbol;
    // centre box or line
    double CL_LW = 0, CL_JJ = 0, CL_H = 0, CL_W = 0, CL_L = 0, CL_T = 0;
    // text 1: on a ring (0) or in a row (1)
    QString LE_TXT, FontD;
    int CB_F1_Style = 0;
    double F1_H = 0, F1_W = 0, SPE_F_H = 0, SPE_F_W = 0, SPE_F_R = 0, SPE_F_B = 0, SPE_JD = 0, F1_L = 0,
           F1_T = 0;
    // text 2, always in a row
    QString SPE_TXT_2, FontD2;
    double SPE_F2_XW = 0, SPE_F2_H = 0, SPE_F2_W = 0, SPE_F2_L = 0, SPE_F2_T = 0;
    // text 3: on a ring (0) or in a row (1), a column on a triangle
    QString TXT_Code, Font_Code;
    int Code_Style = 0;
    double CODE_HEIGHT = 0, CODE_WIDTH = 0, CODE_H = 0, CODE_W = 0, CODE_WT = 0, CODE_R = 0, CODE_JD = 0,
           CODE_L = 0, CODE_T = 0;
    // frosting
    int TB_MS = 0, TB_Block = 1;

    // Fills the parameters by component name: numbers (lengths in millimetres) and texts.
    static SealSettings Read(const std::function<double(const QString&)>& number,
                             const std::function<QString(const QString&)>& text);
};

// One character of a seal text: its cell's top-left corner on the working canvas, its
// clockwise turn about that corner, and its logical font.
struct SealGlyph {
    QChar Char;
    QPoint At;
    int Angle = 0;
    QString Font;
    int Weight = 0; // hundreds; 0 the font's default
    int Width = 0;  // average character width; full-width characters are twice as wide
    int Height = 0; // cell height
};

// Draws a seal on a working canvas of 2910 x 2910 units (a tenth of a preview pixel at
// 100 %) and reduces it to the preview.
class SealDrawing {
public:
    static constexpr int CanvasSize = 2910;
    static constexpr int Centre = 1455;
    static constexpr int PreviewSize = 291;
    static constexpr QRgb WindowColor = 0xFFFFFFFF;

    // k: millimetres per screen pixel. The seed makes the frosting repeatable.
    explicit SealDrawing(double k, quint32 seed = QRandomGenerator::global()->generate());

    // Draws everything on the working canvas.
    void Draw(const SealSettings& settings);
    const QImage& Canvas() const { return canvas_; }
    // The outline box grown by the line width (left, top, right, bottom in canvas units).
    QRect OutputRect() const { return output_; }
    // The working canvas reduced to size x size; a pixel keeps the seal colour when any
    // of its source pixels has it.
    QImage Reduced(int size) const;

    // Where the characters of the three texts go.
    QList<SealGlyph> Glyphs(const SealSettings& settings) const;

    // The output picture cut from the processed preview of the given size.
    static QImage Output(const QImage& processedPreview, const QRect& output, int previewSize, bool turned);
    // The size label's millimetres of the output at a preview size: "长w x 宽h".
    QString SizeText(int previewSize) const;

    static QString ToFullWidth(const QString& text);
    // The ten corners of a five-pointed star.
    static QPolygon StarPoints(int x, int y, int radius);
    // Round(x / k x 10), halves to even.
    int u(double millimetres) const;
    // Round(x / k x 10 / 2), halves to even.
    int h(double millimetres) const;

private:
    double units(double millimetres) const { return millimetres / k_ * 10; }
    void drawCentreBox(const SealSettings& s);
    void drawOutline(const SealSettings& s);
    void drawSymbol(const SealSettings& s);
    void drawGlyph(const SealGlyph& glyph, const QColor& color);
    void frost(const SealSettings& s);
    QList<SealGlyph> text1(const SealSettings& s) const;
    QList<SealGlyph> text2(const SealSettings& s) const;
    QList<SealGlyph> text3(const SealSettings& s) const;

    double k_;
    QRandomGenerator random_;
    QImage canvas_;
    QImage texture_;
    QRect output_;
    int left0_ = 0;
    int top0_ = 0;
};
