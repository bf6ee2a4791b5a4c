#pragma once

#include <QObject>

// The application's hint window: just before a tool tip shows, a hint that names
// an element class is replaced by the description of its insert command in the
// current language; every other hint shows unchanged.
class TNewHint : public QObject {
    Q_OBJECT
public:
    // Makes this the hint window of the whole application (once).
    static void Install();
    // The text the hint window shows for a hint.
    static QString HintText(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
