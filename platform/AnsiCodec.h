#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The one 8-bit code page used at every file boundary (GBK unless set otherwise).
// A character the code page cannot hold becomes "?".
namespace AnsiCodec {

QByteArray codePage();
void setCodePage(const QByteArray& iconvName);

QByteArray fromUnicode(const QString& text);
QString toUnicode(const QByteArray& bytes);
// Bytes in a code page of their own (an iconv name), such as one a file names for its texts;
// in the current code page when that name is empty or unknown.
QString toUnicode(const QByteArray& bytes, const QByteArray& iconvName);

// A text file from outside: UTF-8 (with or without a byte-order mark) when
// its bytes are valid UTF-8, else the code page.
QString decodeExternalText(const QByteArray& bytes);
// The bytes can be a text file: no NUL byte, and valid UTF-8 or valid in the code page.
bool isText(const QByteArray& bytes);
// Every byte sequence of the bytes is a character of the code page.
bool isCodePageText(const QByteArray& bytes);

// Byte length of the text once converted to the code page.
int byteLength(const QString& text);

} // namespace AnsiCodec
