#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// Buttons the person tools' dialogs build alike.
namespace DialogParts {

// A named button that Enter does not press.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text);
// "确定(&O)" (the default button) and "取消(&C)" (rejects the dialog) at the right of a row.
QHBoxLayout* makeOkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

} // namespace DialogParts
