#pragma once

class QWidget;
class TDsnStage;

// Replaces the older text, money, picture and shape elements of a card side by elements
// of the current classes, named with the old name followed by "_ts" and keeping its
// hint and tag. Other elements stay as they are.
void ConvertOldElements(QWidget& owner, TDsnStage& side);
