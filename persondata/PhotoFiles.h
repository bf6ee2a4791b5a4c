#pragma once

#include <QByteArray>
#include <optional>

// Asks for a picture file (the person windows' open-picture dialog) and reads it whole;
// nothing when the user cancels or the file cannot be read (the user is told).
std::optional<QByteArray> ChoosePhotoFile();
