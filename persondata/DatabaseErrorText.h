#pragma once

#include "persondata/PersonConnection.h"

#include <QString>

// What a person database failure means for the user, in the user's language: the file or
// field concerned and what to do, without the engine's own English.
QString DatabaseErrorText(const DatabaseError& error);
