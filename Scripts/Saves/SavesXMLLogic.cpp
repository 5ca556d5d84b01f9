#include "Scripts/Saves/SavesXMLLogic.h"

#include "Scripts/Saves/AtomicFile.h"
#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

using engine::Log;

std::string SavesXMLLogic::path;

const std::string& SavesXMLLogic::Path() {
    if (path.empty()) path = engine::Application::PersistentDataPath() + "/save.atgame";
    return path;
}

namespace {

std::optional<SavesValuesData> ReadRecord(const std::string& file, std::string& error) {
    auto bytes = AtomicFile::Read(file, error);
    if (!bytes) return std::nullopt;
    return SavesValuesData::Deserialize(*bytes, error);
}

// `replacing`: a new file is about to be renamed over the damaged one. The damaged file then
// stays in place as well until that rename, so a failed write never leaves the save missing.
void SetDamagedAside(const std::string& file, const std::string& error, bool replacing) {
    std::string aside = replacing ? AtomicFile::KeepAside(file, SavesXMLLogic::kDamagedSuffix)
                                  : AtomicFile::MoveAside(file, SavesXMLLogic::kDamagedSuffix);
    Log::Error("save file " + file + " is damaged (" + error + "); " +
               (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside));
}

}  // namespace

bool SavesXMLLogic::SavesValues(const SaveValue& saveVal) {
    const std::string& file = Path();
    std::string error;
    // The file about to be replaced becomes the last good copy, if it is one; a damaged one is
    // kept aside and the older good copy stays.
    if (AtomicFile::Exists(file)) {
        std::string readError;
        if (ReadRecord(file, readError)) {
            std::string copyError;
            if (!AtomicFile::KeepCopy(file, BackupPath(), copyError)) {
                Log::Error("save file backup failed: " + copyError);
            }
        } else {
            SetDamagedAside(file, readError, true);
        }
    }
    auto bytes = SavesValuesData(saveVal).Serialize();
    if (!AtomicFile::Replace(file, bytes, error)) {
        Log::Error(kNotFound);
        Log::Error("save file not written: " + error);
        return false;
    }
    return true;
}

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
    const std::string& file = Path();
    if (!AtomicFile::Exists(file)) {
        Log::Error(kNotFound);
        return std::nullopt;
    }
    std::string error;
    auto bytes = AtomicFile::Read(file, error);
    if (!bytes) {
        // Unreadable is not damaged: the file stays where it is for the next try.
        Log::Error("save file " + file + " cannot be read: " + error);
        return std::nullopt;
    }
    auto record = SavesValuesData::Deserialize(*bytes, error);
    if (record) return record;

    std::string backupError;
    auto backup = AtomicFile::Read(BackupPath(), backupError);
    if (!backup) {
        SetDamagedAside(file, error, false);
        Log::Error("no good copy of the save file to fall back to: " + backupError);
        return std::nullopt;
    }
    record = SavesValuesData::Deserialize(*backup, backupError);
    if (!record) {
        SetDamagedAside(file, error, false);
        Log::Error("the save file's copy " + BackupPath() + " is damaged too (" + backupError +
                   ")");
        return std::nullopt;
    }
    SetDamagedAside(file, error, true);
    // Put the good copy back, so the next start finds a save and does not begin afresh.
    if (!AtomicFile::Replace(file, *backup, backupError)) {
        Log::Error("save file not restored from its copy: " + backupError);
    } else {
        Log::Info("save file restored from " + BackupPath());
    }
    return record;
}
