#pragma once

#include "platform/Graphics.h"

#include <QString>

// Text elements in tests: Noto Sans CJK at 12 points (a 16-pixel em) and the full block,
// whose ink fills its whole advance.
inline const QString Block = QStringLiteral("█");

inline TFont testFont(int points = 12) {
    TFont font;
    font.SetName(QStringLiteral("Noto Sans CJK SC"));
    font.SetSize(points);
    return font;
}
