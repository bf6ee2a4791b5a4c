#pragma once

#include <QList>
#include <QString>

class QObject;

// Components and their owners. A control or a stage names its owner explicitly (the
// window that frees it and in whose name space its name is unique), apart from the
// widget it is placed on; any other object is owned by its QObject parent.

// The owner of a component.
QObject* componentOwner(const QObject* component);

// The named components an owner holds: its named descendants, without the controls
// and stages that another owner holds, in tree order. An owner's controls are thus
// placed inside it: the stages that carry a window's elements lie inside that window.
QList<QObject*> ownedComponents(const QObject* owner);

// The owner's component of that name, compared without regard to case; nullptr for none.
QObject* findOwnedComponent(const QObject* owner, const QString& name);
