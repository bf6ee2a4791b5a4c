#pragma once

#include <QLatin1String>
#include <QObject>

// Gives a component its name (the object name a language file refers to) and returns it.
template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}
