#pragma once

#include <QByteArray>
#include <optional>

// Asks for a picture file (the person windows' open-picture dialog) and reads it whole;
// nothing when the user cancels, or when the file cannot be read or is no picture within
// the picture limits (the user is told, with the file and the reason).
std::optional<QByteArray> ChoosePhotoFile();
