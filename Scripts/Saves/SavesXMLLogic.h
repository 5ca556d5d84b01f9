// Owns the save file's path and moves the save record between memory and the file. SaveValue
// calls it for every load and save. The file is replaced atomically; a copy of the last good
// file stays beside it ("save.atgame.bak"), and a damaged file is moved aside, never
// overwritten, so nothing a player had is lost.
//
// When the file falls behind the game (a write failed, or the save could not be read and is
// not written over), the last record the game wrote is held here and every load returns it, so
// that all components go on from the same state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Scripts/Saves/SavesValuesData.h"

class SaveValue;

class SavesXMLLogic {
public:
    // Writes the record. On any failure logs "Файл сохранений не найден", leaves the file as it
    // was, holds the record for the next loads and returns false; the game carries on. While the
    // save is one that could not be read, nothing is written at all.
    static bool SavesValues(const SaveValue& saveVal);
    // SavesValues, telling apart a write whose new file is in place but whose folder could not be
    // flushed (a power cut may still bring the old file back): the record is then what the file
    // holds, not held, and the trouble is reported as for a failed write.
    enum class Written { Lasting, NotFlushed, No };
    static Written Write(const SaveValue& saveVal);
    // After a failed write: the game holds `saveVal` instead of what that write held (a credit
    // that could not be made lasting is taken back out; everything else stays as held).
    static void HoldInstead(const SaveValue& saveVal);

    // What lets a credit be recognised later: a digest of the file a write of `saveVal` makes.
    static std::string Receipt(const SaveValue& saveVal);
    // The save file as it is now stays beside it as the credited copy, until the next credit:
    // the evidence that a credit landed outlives the writes that come after it.
    static void KeepCredited();
    // The save file, its last good copy or its credited copy is the file whose receipt this is:
    // the write that made it landed.
    static bool Carries(const std::string& receipt);
    static std::string CreditedPath() { return Path() + ".credited"; }
    // The stored record (or the held one, see above). No file: logs "Файл сохранений не найден"
    // and returns nothing. A file that cannot be read as a save record: logs what is wrong with
    // it, moves it aside and returns the last good copy (putting it back in place), or nothing
    // when there is none. A file that cannot be read at all (no permission, a disk error) is left
    // as it is: the last good copy serves when it reads; else nothing comes back and the game
    // stops writing, so the unread progress is never written over.
    static std::optional<SavesValuesData> LoadSave();

    // Why progress is not reaching the save file, for the notice that tells the player.
    enum class Trouble { None, Unreadable, DiskFull, ReadOnly, WriteFailed };
    static Trouble NotSaving();
    // The player is told once a run (or a data folder) that progress is not being saved.
    static bool PlayerTold();
    static void MarkPlayerTold();
    // Forgets the held record and the refusal, as a new start of the game would.
    static void Restart();
    // Moves on with every write (or attempt) and every restart: a reader that saw a record at
    // one count has the same record while the count and Path() stay.
    static uint64_t Writes();

    // The persistent data directory followed by "/save.atgame". Worked out on first use when
    // empty (so that a --data-dir given on the command line counts); tests may set it. A new
    // path starts with nothing held and nothing refused.
    static std::string path;
    static const std::string& Path();
    // Beside the save: the last good copy, and the prefix of a damaged file moved aside.
    static std::string BackupPath() { return Path() + ".bak"; }
    static constexpr const char* kDamagedSuffix = ".damaged-";
    static constexpr const char* kUnreadableSuffix = ".unreadable-";

    static constexpr const char* kNotFound = "Файл сохранений не найден";
};
