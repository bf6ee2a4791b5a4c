#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// The texts a user reads on a component itself: captions, hints, menu, tab and
// list titles, column titles, fixed list items and file filters.
QStringList ownTexts(const QObject* component);

// Every text of a window's components for which the test holds, each as
// "window/component: text". Components named in `skipped`, and those within them,
// are left out; so are other windows the window made.
QStringList textsWhere(const QWidget* window, bool (*test)(const QString& text),
                       const QStringList& skipped = {});

// The window a component belongs to: its nearest owner that is a window of its own.
const QWidget* windowOf(const QObject* component);

// Whether a text holds a Chinese character.
bool hasChinese(const QString& text);
