/*
 * Keeps one shared slot table, created with empty slots on first use.
 */
#include "designer/EntryPoints.h"

TEntryPoints& EntryPoints() {
    static TEntryPoints entryPoints;
    return entryPoints;
}
