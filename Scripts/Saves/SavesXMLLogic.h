// Owns the save file's path and moves the save record between memory and the file. SaveValue
// calls it for every load and save. The file is replaced atomically; a copy of the last good
// file stays beside it ("save.atgame.bak"), and a damaged file is moved aside, never
// overwritten, so nothing a player had is lost.
#pragma once

#include <optional>
#include <string>

#include "Scripts/Saves/SavesValuesData.h"

class SaveValue;

class SavesXMLLogic {
public:
    // Writes the record. On any failure logs "Файл сохранений не найден", leaves the file as it
    // was and returns false; the game carries on.
    static bool SavesValues(const SaveValue& saveVal);
    // The stored record. No file: logs "Файл сохранений не найден" and returns nothing. A file
    // that cannot be read as a save record: logs what is wrong with it, moves it aside and
    // returns the last good copy (putting it back in place), or nothing when there is none.
    static std::optional<SavesValuesData> LoadSave();

    // The persistent data directory followed by "/save.atgame". Worked out on first use when
    // empty (so that a --data-dir given on the command line counts); tests may set it.
    static std::string path;
    static const std::string& Path();
    // Beside the save: the last good copy, and the prefix of a damaged file moved aside.
    static std::string BackupPath() { return Path() + ".bak"; }
    static constexpr const char* kDamagedSuffix = ".damaged-";

    static constexpr const char* kNotFound = "Файл сохранений не найден";
};
