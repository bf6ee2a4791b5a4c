#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;
class TCardDocument;
class TDsnStage;

// A card file (".bvk") or template (".bvg"): the version, then for the front and the
// back the stage record, the element list and an extension list; the print parameters,
// the passwords and the locked elements as text; then the page background as a side.
enum class CardFileKind { Card, Template };

// What a card file carries, as the document window holds it.
struct CardFileContent {
    QWidget* owner = nullptr; // the document window, owner of the elements
    TDsnStage* front = nullptr;
    TDsnStage* back = nullptr;
    TDsnStage* pageBackground = nullptr;
    // Print parameters and passwords (stored forms; an older typed text is written as its digest).
    TCardDocument* document = nullptr;
    QStringList lockedElements; // names of the locked elements, in lock-list order
};

struct CardReadResult {
    enum Status {
        Complete,   // the whole file was read
        Partial,    // reading stopped at an error, or elements were skipped; what was read stays
        Unreadable, // not even the front stage could be read: this is no card file
        NotOpened,  // the file could not be opened; nothing changed
    };
    Status status = Complete;
    qint32 version = 0;
    QString error;                // why reading stopped
    QStringList skipped;          // properties and records the element lists dropped
    QStringList skippedElements;  // elements of classes that cannot be read, "name (class)"
    bool needsConversion = false; // the sides hold the older element classes
    int stagesRead = 0;           // stage records read completely

    // The older element classes read were converted to the current ones (by loadCardFile).
    bool converted() const { return needsConversion && stagesRead > 0; }
    // Every item was read, though elements may have been skipped.
    bool readToTheEnd() const { return status == Complete || (status == Partial && error.isEmpty()); }
};

namespace CardFile {

constexpr qint32 CurrentVersion = 6620000;
constexpr qint32 FirstChunkedVersion = 5700000;
constexpr qint32 FirstExtensionVersion = 6620000;
// The first line of a card file's locked-element list; templates have none.
inline const QString LockedMarker = QStringLiteral("qilvar");

} // namespace CardFile

// The file's bytes. The caller removes the page-position outlines from the page
// background first and returns the zoom to 100 %.
QByteArray writeCardFile(const CardFileContent& content, CardFileKind kind);

// Writes the file through a temporary file beside it that replaces it only once
// complete, so a failure leaves the previous file as it was. On failure false is
// returned and `failure` (when given) receives the reason, naming the file.
bool saveCardFile(const QString& path, const CardFileContent& content, CardFileKind kind,
                  QString* failure = nullptr);

// Reads a card file into the document: the elements of the three stages are replaced
// and the other items as far as the file holds them; front and back end up at (5, 5).
// Files of the unversioned layout are read as well; older element classes stay.
CardReadResult readCardFile(const QByteArray& bytes, CardFileContent& target);

// Opens and reads a card file; NotOpened, with the reason, when the file cannot be opened.
// The elements of an unversioned or first chunked version file are converted to the
// current classes (converted() tells). The caller tells the user.
CardReadResult loadCardFile(const QString& path, CardFileContent& target);
