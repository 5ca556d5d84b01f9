// The player's own file beside the save ("player.json"): what the game keeps about a player that
// the save record has no place for (statistics, settings of this build, whether the first-level
// guide was seen). One JSON object with a version and one section per feature; a section a build
// does not know is kept as it was, so that features can add theirs without a new format. Written
// through the platform layer's atomic replace, with the last good copy beside it (".bak").
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class PlayerFile {
public:
    static constexpr int kVersion = 1;

    // The section `name` as the file holds it; an empty object when the file, the section or
    // both copies are missing or damaged.
    static nlohmann::json Section(const std::string& name);
    // Replaces one section and writes the file. Other sections stay as read. A failed write is
    // logged; the game carries on with the old file.
    static bool WriteSection(const std::string& name, const nlohmann::json& value);

    // The whole file as read (the good copy when the file itself does not read).
    static nlohmann::json Load();
    // The persistent data directory followed by "/player.json"; tests may set `path`.
    static std::string path;
    static std::string Path();
    static std::string BackupPath() { return Path() + ".bak"; }
};
