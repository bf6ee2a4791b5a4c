#include "persondata/CommaFileRows.h"

#include "platform/AnsiCodec.h"

CommaFileRows::CommaFileRows(const QByteArray& bytes)
    : text_(AnsiCodec::decodeExternalText(bytes)), records_(text_) {}

bool CommaFileRows::next(QStringList& cells) {
    QStringView record;
    if (!records_.next(record))
        return false;
    CommaText::split(record, cells);
    return true;
}
