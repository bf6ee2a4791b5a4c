#pragma once

#include <QString>

// What a barcode encoder's error means, in the user's language: which content the code
// cannot take and what to do. The element itself keeps the encoder's text.
QString BarcodeErrorText(const QString& error);
