#pragma once

#include "platform/Graphics.h"

#include <QObject>
#include <QStringList>

// A rich-text edit box kept off screen, without a border: it wraps its text at its
// width with its font, breaking Chinese text between characters and Latin text at
// spaces (a word longer than the width anywhere), and gives back the lines as shown.
class TRichEdit : public QObject {
    Q_OBJECT
public:
    explicit TRichEdit(QObject* owner = nullptr);

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont& value) { font_->Assign(value); }
    QString Text() const { return text_; }
    void SetText(const QString& value) { text_ = value; }

    // The displayed lines: each paragraph of the text wrapped to the width.
    QStringList Lines() const;

private:
    int width_ = 0;
    std::unique_ptr<TFont> font_;
    QString text_;
};
