#pragma once

#include "platform/GraphicControl.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class ComponentNames;
class QWidget;

// A component stream that cannot be read on; the text is the one shown to the user.
struct StreamError {
    QString message;
};

// The binary component stream in which elements and design stages are stored, copied
// and cloned. A component is a QObject with published properties (TPersistent); the
// writer takes its class name from its Q_OBJECT, the reader creates elements through
// the classes registered in ComponentClasses.
namespace ComponentStream {

// Signature and record of one component, which is the root of the names it writes.
QByteArray writeComponent(const QObject& component);

// Signature and record of every element on the stage, bottom-most first, then an end
// byte. References and handlers are named relative to the root (the elements' owner).
QByteArray writeElementList(const QWidget& stage, const QObject& root);
// The same shape for the given elements only (a clone stream holds one).
QByteArray writeElements(const QList<const TGraphicControl*>& elements, const QObject& root);

// Reads one component's stream into an existing instance: it takes the stored name
// (unique among the owner's components) and the stored properties; children are created
// owned by it. Every error is thrown; what was read before it stays in place.
void readComponent(const QByteArray& stream, QObject& instance, QObject* owner);
// The same with the names of the owner's components gathered by the caller, who reads
// several streams into one owner (a card file); the instance's new name is entered there.
void readComponent(const QByteArray& stream, QObject& instance, ComponentNames& ownerNames);

struct ElementListResult {
    QList<TGraphicControl*> elements; // the elements read, in stream order
    QStringList skipped;              // dropped properties and records of unknown classes
    QStringList skippedElements;      // the records of unknown classes as "name (class)"
};

// Replaces the elements on the stage by those of an element list, created owned by the
// owner and renamed where the owner already holds their name. A faulty property or an
// unknown class is skipped and reported in the result; a broken or truncated stream
// throws, keeping the elements read completely before it.
ElementListResult readElementList(const QByteArray& stream, QObject& owner, QWidget& stage);
// Deletes the stage's elements, first to last, so that Qt finds each at the front of its children.
void freeElements(QWidget& stage);
// The same with the names of the owner's components gathered by the caller; the elements
// read are entered there.
ElementListResult readElementList(const QByteArray& stream, QObject& owner, QWidget& stage,
                                  ComponentNames& ownerNames);

// Adds the elements of an element list to the stage as copies, keeping the elements
// there. Each copy continues from its stored name's number: the copy of "xLabel3" is
// "xLabel4", or the next number the owner does not hold; "Logo" becomes "Logo1".
ElementListResult readCopies(const QByteArray& stream, QObject& owner, QWidget& stage);

} // namespace ComponentStream
