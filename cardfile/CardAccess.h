#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// Access modes of a card document.
enum CardAccessMode { FullAccess = 0, ReadOnlyAccess = 1, RefusedAccess = 2 };

// What the password windows read and set of a card document: its two stored
// passwords (empty: none; else a salted digest or, from older files, the typed
// text), its access mode and how to mark it modified with its save command enabled.
struct CardAccess {
    QString* openPassword = nullptr;
    QString* modifyPassword = nullptr;
    int* accessMode = nullptr;
    std::function<void()> markModified;
};

// Asks for the card's open password and then its modify password, each only when
// the card has one, and sets the access mode from the answers. Returns whether the
// document may stay open; when not (mode 2), the caller disables the document
// commands and closes the document window.
bool RunPasswordCheck(const CardAccess& card, QWidget* parent);

// A password entry box: "*" for each character, at most 40 characters.
QLineEdit* NewPasswordEdit(QWidget* parent, const QString& name);
