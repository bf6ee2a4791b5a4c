#pragma once

class QPainter;
class QRect;

// What an empty picture element shows while the card is designed: its frame and the
// outline of a portrait, in grey. Drawn on screen only, never printed.
void DrawPicturePlaceholder(QPainter& painter, const QRect& box);
