#pragma once

#include "platform/GraphicControl.h"

#include <QString>
#include <functional>

// The element classes a component stream can create, by their stored class names.
namespace ClassRegistry {

// Creates an element owned by the given component.
using Factory = std::function<TGraphicControl*(QObject* owner)>;

struct Entry {
    QString className;
    Factory create;
};

// Registers a class; registering a name again replaces its factory.
void registerClass(const QString& className, const Factory& create);

template <class T> void registerClass() {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "a streamed class is named by its Q_OBJECT");
    registerClass(QString::fromLatin1(T::staticMetaObject.className()),
                  [](QObject* owner) -> TGraphicControl* { return new T(owner); });
}

// The class stored under that name, compared without regard to case; nullptr for none.
const Entry* find(const QString& className);

} // namespace ClassRegistry
