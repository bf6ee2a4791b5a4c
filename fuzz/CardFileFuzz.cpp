// Reads arbitrary bytes as a card file. A file read completely is written and read
// again: the second read must be complete too and write the same bytes, once the values
// the format cannot keep have settled.
#include "FuzzSupport.h"

#include "cardfile/CardPassword.h"
#include "cardfile/ComponentClasses.h"
#include "platform/GraphicControl.h"

#include <memory>

namespace {

// Saving turns a typed password into a digest at a deliberate cost (about 2 s under the
// sanitizers, longer than a hang on a busy machine); a digest stands in for typed passwords.
void replaceTypedPasswords(CardFileContent& content) {
    const QString digest = QStringLiteral("$pbkdf2-sha256$200000$AAAAAAAAAAAAAAAAAAAAAA==$"
                                          "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    for (QString* password : {&content.document->OpenPassword, &content.document->ModifyPassword})
        if (!password->isEmpty() && !CardPassword::isDigest(*password))
            *password = digest;
}

// Ordinal, floating-point and text values: the kinds whose unstored value comes back as
// the new element's.
bool isSettled(const PropertyInfo& info, const TPersistent& object, const TPersistent& fresh) {
    switch (info.kind) {
    case PropKind::Integer:
    case PropKind::Char:
    case PropKind::Enumeration:
    case PropKind::Boolean:
    case PropKind::Set:
    case PropKind::Int64:
        return info.getOrdinal(object) == info.getOrdinal(fresh);
    case PropKind::Float:
        return info.getFloat(object) == info.getFloat(fresh);
    case PropKind::AnsiString:
    case PropKind::WideString:
        return info.getString(object) == info.getString(fresh);
    default:
        return true;
    }
}

void takeFreshValue(const PropertyInfo& info, const TPersistent& fresh, TPersistent& object) {
    if (info.kind == PropKind::Float)
        info.setFloat(object, info.getFloat(fresh));
    else if (info.kind == PropKind::AnsiString || info.kind == PropKind::WideString)
        info.setString(object, info.getString(fresh));
    else
        info.setOrdinal(object, info.getOrdinal(fresh));
}

// A value equal to its declared default is not stored, so it reads back as a new element's
// value; where the two differ the format cannot keep it (reopened cards rely on that). The
// same holds for a defined value that writes nothing, such as an empty list of strings, as
// the format has always been written. Such values take the new element's before the first
// save: both saves must then agree.
void settleUnkeptValues(TPersistent& object, const TPersistent& fresh) {
    for (const DefinedProperty& defined : object.Properties().definedProperties()) {
        const std::optional<StreamValue> freshValue = defined.write(fresh);
        if (!defined.write(object) && freshValue)
            defined.read(object, *freshValue);
    }
    for (const PropertyInfo& info : object.Properties().properties()) {
        if (!info.isReadable() || !info.isWritable() || !info.isStored(object))
            continue;
        if (info.kind == PropKind::Object) {
            TPersistent* nested = info.getObject(object);
            const TPersistent* freshNested = info.getObject(fresh);
            if (nested && freshNested)
                settleUnkeptValues(*nested, *freshNested);
        } else if (info.holdsDefault(object) && !isSettled(info, object, fresh)) {
            takeFreshValue(info, fresh, object);
        }
    }
}

void settleUnkeptValues(const CardFileContent& content) {
    for (TGraphicControl* element : content.owner->findChildren<TGraphicControl*>()) {
        const ComponentFactory create = ComponentClasses::Find(element->metaObject()->className());
        if (create) {
            const std::unique_ptr<TGraphicControl> fresh(create(nullptr, nullptr));
            settleUnkeptValues(*element, *fresh);
        }
    }
    const TDsnStage freshStage(nullptr);
    for (TDsnStage* stage : {content.front, content.back, content.pageBackground})
        settleUnkeptValues(*stage, freshStage);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzCard card;
    if (readCardFile(fuzzInput(data, size), card.content).status != CardReadResult::Complete)
        return 0;
    replaceTypedPasswords(card.content);
    settleUnkeptValues(card.content);
    const QByteArray written = writeCardFile(card.content, CardFileKind::Card);
    FuzzCard again;
    const CardReadResult result = readCardFile(written, again.content);
    if (result.status != CardReadResult::Complete || !result.skipped.isEmpty())
        fuzzFault("a written card file does not read back completely");
    if (writeCardFile(again.content, CardFileKind::Card) != written)
        fuzzFault("a card file read back writes different bytes");
    return 0;
}
