#pragma once

#include <QString>

// The capture settings of section Driver of pirvo.ini.
struct VideoSettings {
    int Index = 0;    // the capture device; a stored negative value is read as 0
    int PWidth = 150; // the selection box
    int PHight = 180;

    static VideoSettings Read(const QString& programFolder);
    // Writes all three.
    void Write(const QString& programFolder) const;
    // Writes the device index alone.
    static void WriteIndex(const QString& programFolder, int index);
};
