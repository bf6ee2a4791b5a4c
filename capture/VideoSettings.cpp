/*
 * Loads and stores the capture settings through the ini file that ProgramSettingsFile names for
 * the program folder. Write leaves the index to WriteIndex and then opens the file again for the
 * box size, so the index is stored in one place.
 */
#include "capture/VideoSettings.h"

#include "persondata/SharedRoutines.h"
#include "platform/IniFile.h"

#include <algorithm>

namespace {

const QString Section = QStringLiteral("Driver");

} // namespace

VideoSettings VideoSettings::Read(const QString& programFolder) {
    const TIniFile ini(ProgramSettingsFile(programFolder));
    VideoSettings settings;
    // A stored -1 becomes 0; an index past the last device passes here and shows up when the
    // device is opened.
    settings.Index = std::max(ini.ReadInteger(Section, "Index", 0), 0);
    settings.PWidth = ini.ReadInteger(Section, "PWidth", 150);
    settings.PHight = ini.ReadInteger(Section, "PHight", 180);
    return settings;
}

void VideoSettings::Write(const QString& programFolder) const {
    WriteIndex(programFolder, Index);
    TIniFile ini(ProgramSettingsFile(programFolder));
    ini.WriteInteger(Section, "PWidth", PWidth);
    ini.WriteInteger(Section, "PHight", PHight);
}

void VideoSettings::WriteIndex(const QString& programFolder, int index) {
    TIniFile ini(ProgramSettingsFile(programFolder));
    ini.WriteInteger(Section, "Index", index);
}
