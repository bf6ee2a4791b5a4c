#pragma once

#include <QList>
#include <QString>

// How the QR code element turns its content into data (stored by identifier).
// qrUTF8NoBOM writes the UTF-8 byte-order mark and qrUTF8BOM does not: the names are
// those of existing card files.
enum TQRCodeEncoding { qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM };

// A square module matrix in rows, true = dark; empty when the content could not be encoded.
using TQRModuleMatrix = QList<QList<bool>>;

// The QR code (level L, smallest version, no ECI) of a content in the mode its encoding
// gives: numeric, alphanumeric or 8-bit.
TQRModuleMatrix EncodeQRMatrix(const QString& content, TQRCodeEncoding encoding);
// Whether EncodeQRMatrix gives a symbol for the content, found without encoding it.
bool QRContentFits(const QString& content, TQRCodeEncoding encoding);
// How many times EncodeQRMatrix has run in this process.
qint64 QRSymbolsEncoded();
