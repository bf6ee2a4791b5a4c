#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class QObject;

// Components and their owners. A control or a stage names its owner explicitly (the
// window that frees it and in whose name space its name is unique), apart from the
// widget it is placed on. Any other object belongs to its form: the nearest window
// around it, or the window content inside a multiple-document area.

// The owner of a component.
QObject* componentOwner(const QObject* component);

// The named components an owner holds, found among its descendants in tree order: an
// owner's controls are placed inside it (the stages that carry a window's elements lie
// inside that window).
QList<QObject*> ownedComponents(const QObject* owner);

// The owner's component of that name, compared without regard to case; nullptr for none.
QObject* findOwnedComponent(const QObject* owner, const QString& name);

// The names of an owner's components, gathered once for many look-ups in a row (reading
// a card names and finds thousands of elements). Components added meanwhile are added
// here too; a component freed meanwhile is no longer found.
class ComponentNames {
public:
    explicit ComponentNames(const QObject* owner);
    // The component of that name, compared without regard to case; nullptr for none.
    QObject* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    void add(QObject* component);
    // Gives the component another name, here and as its object name.
    void rename(QObject* component, const QString& name);

    // A name that equals and hashes alike in any case, without a lower-case copy. The
    // hash of its case-folded text is taken once; names that differ in it differ at once.
    struct CaselessName {
        explicit CaselessName(const QString& name);
        bool operator==(const CaselessName& other) const {
            return hash == other.hash && text.compare(other.text, Qt::CaseInsensitive) == 0;
        }
        friend size_t qHash(const CaselessName& name, size_t seed) noexcept { return name.hash ^ seed; }

        QString text;
        size_t hash;
    };

private:
    QHash<CaselessName, QPointer<QObject>> byName_;
};

// The application's form of that name, compared without regard to case; nullptr for none.
QObject* findForm(const QString& name);
