#pragma once

#include <QString>
#include <optional>

// The ten ways batch edit rewrites a field's text.
namespace BatchEditModes {

enum Mode { Overwrite, Replace, Add, Subtract, Multiply, Divide, AddPrefix, AddSuffix, Insert, DeleteChars };

struct Settings {
    int mode = Overwrite;
    QString replaced; // the text that Replace looks for
    QString value;    // V
    int position = 2; // counted from 1 at the left (Insert, DeleteChars)
    int count = 1;    // characters that DeleteChars removes
};

// Whether the mode reads the source text and V as numbers.
bool isArithmetic(int mode);
// A decimal number in the system's format.
std::optional<double> number(const QString& text);

// The source text s transformed; nothing when an arithmetic mode meets a text
// that is not a number (an empty s counts as 0).
std::optional<QString> transform(const Settings& settings, const QString& source);

} // namespace BatchEditModes
