#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The numbers of the automatic numbering: prefix, fixed digit width and
// forbidden digit strings.
namespace AutoNumbering {

struct Exclusions {
    QStringList items;     // forbidden digit strings
    bool anywhere = false; // false: only at the number's end
    // Every number from this one on is excluded, when that is known.
    std::optional<qint64> everyExcludedFrom;
};

// Reads an exclusion list: commas, full-width commas, semicolons and blanks
// separate items, double quotes group, empty items are left out.
Exclusions parseExclusions(const QString& text, bool anywhere);

// Whether the decimal form of n ends with (or holds) one of the items.
bool isExcluded(qint64 n, const Exclusions& exclusions);

// The first number from n on that is not excluded; nothing when every number
// from n on is excluded (or none is found in a very long run).
std::optional<qint64> nextAllowed(qint64 n, const Exclusions& exclusions);

// The prefix, then zeros up to the width, then n; a wider number is not cut.
QString numberText(const QString& prefix, int width, qint64 n);

} // namespace AutoNumbering
