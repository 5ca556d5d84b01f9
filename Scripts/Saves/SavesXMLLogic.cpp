#include "Scripts/Saves/SavesXMLLogic.h"

#include <memory>
#include <vector>

#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SaveValueCheck.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

using engine::Log;
using engine::platform::Files;

std::string SavesXMLLogic::path;

namespace {

// What the game knows that the file does not, for the path it was learnt on.
struct FileState {
    std::string forPath;
    std::optional<SavesValuesData> held;
    // The save could not be read: it must not be written over.
    bool refused = false;
    SavesXMLLogic::Trouble trouble = SavesXMLLogic::Trouble::None;
    bool told = false;
    // A record has been read in this run: the next ones are the game's own.
    bool started = false;
};
FileState state;
uint64_t writes = 0;

FileState& StateFor(const std::string& file) {
    if (state.forPath != file) {
        state = FileState{};
        state.forPath = file;
    }
    return state;
}

// A read error can pass (a disk or a network folder that hiccups): the same read is tried again
// before the file counts as unreadable, so that a start does not fall back to an older copy, or
// to none, for one bad moment. Each try is one whole read; none waits.
constexpr int kReadTries = 3;

// The whole file; nothing (and the reason in `error`) when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& file, std::string& error) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kReadTries; ++i) {
        const auto e = Files::Read(file, bytes);
        if (e.Ok()) return bytes;
        error = e.Text();
        if (Files::Missing(file)) break;
    }
    return std::nullopt;
}

std::optional<SavesValuesData> ReadRecord(const std::string& file, std::string& error) {
    auto bytes = ReadFile(file, error);
    if (!bytes) return std::nullopt;
    return SavesValuesData::Deserialize(*bytes, error);
}

// `replacing`: a new file is about to be renamed over the damaged one. The damaged file then
// stays in place as well until that rename, so a failed write never leaves the save missing.
bool SetDamagedAside(const std::string& file, const std::string& error, bool replacing,
                     const char* suffix = SavesXMLLogic::kDamagedSuffix) {
    std::string aside;
    if (replacing)
        Files::KeepAside(file, suffix, aside);
    else
        Files::MoveAside(file, suffix, aside);
    Log::Error("save file " + file + " is damaged (" + error + "); " +
               (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside));
    return !aside.empty();
}

SavesXMLLogic::Trouble TroubleOf(const engine::platform::Error& e) {
    switch (e.GetKind()) {
        case engine::platform::Error::Kind::Full:
            return SavesXMLLogic::Trouble::DiskFull;
        case engine::platform::Error::Kind::Denied:
            return SavesXMLLogic::Trouble::ReadOnly;
        // Storage that could not be read back at the start (the browser's) takes no writes, so
        // that what it may still hold is not written over.
        case engine::platform::Error::Kind::Damaged:
            return SavesXMLLogic::Trouble::Unreadable;
        default:
            return SavesXMLLogic::Trouble::WriteFailed;
    }
}

std::optional<SavesValuesData> Checked(std::optional<SavesValuesData> record) {
    if (record) {
        const bool atStart = !state.started;
        state.started = true;
        for (const std::string& mended : SaveValueCheck::Mend(*record, atStart)) {
            Log::Error("save file value mended: " + mended);
        }
    }
    return record;
}

}  // namespace

const std::string& SavesXMLLogic::Path() {
    if (path.empty()) path = engine::Application::PersistentDataPath() + "/save.atgame";
    return path;
}

SavesXMLLogic::Trouble SavesXMLLogic::NotSaving() {
    return StateFor(Path()).trouble;
}

bool SavesXMLLogic::PlayerTold() {
    return StateFor(Path()).told;
}

void SavesXMLLogic::MarkPlayerTold() {
    StateFor(Path()).told = true;
}

uint64_t SavesXMLLogic::Writes() {
    return writes;
}

void SavesXMLLogic::Restart() {
    ++writes;
    state = FileState{};
}

bool SavesXMLLogic::SavesValues(const SaveValue& saveVal) {
    return Write(saveVal) == Written::Lasting;
}

void SavesXMLLogic::HoldInstead(const SaveValue& saveVal) {
    FileState& st = StateFor(Path());
    if (st.held) st.held = SavesValuesData(saveVal);
}

std::string SavesXMLLogic::Receipt(const SaveValue& saveVal) {
    auto bytes = SavesValuesData(saveVal).Serialize();
    return engine::Sha256Hex(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SavesXMLLogic::KeepCredited() {
    if (auto e = Files::KeepCopy(Path(), CreditedPath()); !e.Ok()) {
        Log::Error("save file: no credited copy kept: " + e.Text());
    }
}

bool SavesXMLLogic::Carries(const std::string& receipt) {
    if (receipt.empty()) return false;
    for (const std::string& file : {Path(), BackupPath(), CreditedPath()}) {
        std::string error;
        auto bytes = ReadFile(file, error);
        if (bytes && engine::Sha256Hex(std::string_view(reinterpret_cast<const char*>(
                                           bytes->data()),
                                       bytes->size())) == receipt) {
            return true;
        }
    }
    return false;
}

SavesXMLLogic::Written SavesXMLLogic::Write(const SaveValue& saveVal) {
    ++writes;
    const std::string& file = Path();
    FileState& st = StateFor(file);
    st.started = true;
    SavesValuesData record(saveVal);
    // A copy made by a link that a full disk or a crash left half done: whatever this save
    // meets, it does not stay beside the save.
    Files::RemoveFile(BackupPath() + ".tmp");
    if (st.refused) {
        st.held = std::move(record);
        Log::Error(kNotFound);
        return Written::No;
    }
    std::string error;
    // The file about to be replaced becomes the last good copy, if it is one; a damaged or
    // unreadable one is kept aside and the older good copy stays. Bytes that cannot be kept are
    // not written over.
    // A file that cannot even be looked at is not taken for a missing one.
    if (!Files::Missing(file)) {
        std::string readError;
        auto old = ReadFile(file, readError);
        if (old && SavesValuesData::Deserialize(*old, readError)) {
            if (auto e = Files::KeepCopy(file, BackupPath()); !e.Ok()) {
                Log::Error("save file backup failed: " + e.Text());
            }
        } else if (!SetDamagedAside(file, readError, true,
                                    old ? kDamagedSuffix : kUnreadableSuffix)) {
            // Unread progress refuses every later write too; a damaged file only this one.
            st.refused = !old;
            st.trouble = old ? Trouble::WriteFailed : Trouble::Unreadable;
            st.held = std::move(record);
            Log::Error(kNotFound);
            return Written::No;
        }
    }
    auto bytes = record.Serialize();
    bool renamed = false;
    engine::platform::Error failed = Files::Replace(file, bytes, &renamed);
    // Where storage syncs later (the browser), the write lasts only once it is committed; on the
    // desktop the commit answers at once. A failed commit is a write in place that may not last.
    if (failed.Ok()) {
        struct Answer {
            bool reported = false;  // the write's outcome has been given to the caller
            std::optional<engine::platform::Error> error;
        };
        auto answer = std::make_shared<Answer>();
        Files::Commit([answer, file](const engine::platform::Error& e) {
            if (!answer->reported) {
                answer->error = e;
                return;
            }
            // The answer came after the write was reported: the save notice shows, as for any
            // failed write, and the last good copy stays what it was.
            if (e.Ok()) return;
            Log::Error("save file written, but it may not last a power cut: " + e.Text());
            StateFor(file).trouble = TroubleOf(e);
        });
        answer->reported = true;
        if (answer->error && !answer->error->Ok()) {
            failed = *answer->error;
            renamed = true;
        }
    }
    if (!failed.Ok()) {
        error = failed.Text();
        st.trouble = TroubleOf(failed);
        if (renamed) {
            // The file holds the record; only its lasting is in doubt.
            Log::Error("save file written, but it may not last a power cut: " + error);
            st.held.reset();
            return Written::NotFlushed;
        }
        Log::Error(kNotFound);
        Log::Error("save file not written: " + error);
        st.held = std::move(record);
        return Written::No;
    }
    st.held.reset();
    st.trouble = Trouble::None;
    return Written::Lasting;
}

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
    const std::string& file = Path();
    FileState& st = StateFor(file);
    if (st.held) return st.held;
    if (st.refused) return std::nullopt;
    if (Files::Missing(file)) {
        Log::Error(kNotFound);
        return std::nullopt;
    }
    std::string error;
    auto bytes = ReadFile(file, error);
    if (!bytes) {
        // Unreadable is not damaged and not missing: the progress may all be in there.
        std::string backupError;
        auto backup = ReadRecord(BackupPath(), backupError);
        if (backup) {
            // The next write keeps the unread file aside before it takes its place.
            Log::Error("save file " + file + " cannot be read (" + error + "); playing on from " +
                       BackupPath());
            return Checked(std::move(backup));
        }
        Log::Error("save file " + file + " cannot be read (" + error +
                   "); nothing will be written over it");
        st.refused = true;
        st.trouble = Trouble::Unreadable;
        return std::nullopt;
    }
    auto record = SavesValuesData::Deserialize(*bytes, error);
    if (record) return Checked(std::move(record));

    std::string backupError;
    auto backup = ReadFile(BackupPath(), backupError);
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
    if (auto e = Files::Replace(file, *backup); !e.Ok()) {
        Log::Error("save file not restored from its copy: " + e.Text());
    } else {
        Log::Info("save file restored from " + BackupPath());
    }
    return Checked(std::move(record));
}
