/*
 * Breaks text into displayed lines without a widget, by laying out its paragraphs with
 * QTextLayout. Nothing is cached: Lines works from the text, font and width held at the time of
 * the call.
 */
#include "platform/RichEdit.h"

#include <QRegularExpression>
#include <QTextLayout>

TRichEdit::TRichEdit(QObject* owner) : QObject(owner), font_(std::make_unique<TFont>()) {}

QStringList TRichEdit::Lines() const {
    // The pair comes first in the pattern, so that a carriage return with line feed counts as one
    // break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    if (text_.isEmpty())
        return {};
    QStringList paragraphs = text_.split(lineBreak);
    // A lone line break splits into two empty parts; one is kept and gives one empty line.
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast(); // a final line break opens no further line
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font_->toQFont());
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(0, width_));
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (lines.size() == before)
            lines << QString(); // an empty paragraph is an empty line
    }
    return lines;
}
