// The player's files in the page's storage: emscripten's file system in memory, mounted over
// the browser's IndexedDB. A replacement goes beside the old file and is renamed over it, so the
// memory copy is never torn; it is durable only once Commit has synced the mount to IndexedDB,
// which the browser does in the background and reports on a later turn of the main thread.
#include "engine/platform/Files.h"

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>

#include "engine/platform/web/Storage.h"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

// The default for why reads errno at the call, so call this before anything else can change errno.
// Codes not listed below stay Io.
Error FromErrno(const std::string& what, int why = errno) {
    Error::Kind kind = Error::Kind::Io;
    if (why == ENOENT || why == ENOTDIR) kind = Error::Kind::NotFound;
    if (why == EACCES || why == EPERM || why == EROFS) kind = Error::Kind::Denied;
    if (why == ENOSPC || why == EDQUOT || why == EFBIG) kind = Error::Kind::Full;
    return {kind, what + ": " + std::strerror(why)};
}

// True while the memory copy may hold changes that no sync has picked up. The methods that change
// files raise it; StartSync and TakeUnsyncedWrites lower it.
bool unsynced = false;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

Error WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    // Raised before the open, because "wb" may already have created or emptied the file when a
    // later step fails.
    unsynced = true;
    File f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) return FromErrno("cannot write " + path);
    if (size > 0 && std::fwrite(data, 1, size, f.get()) != size) {
        // A short write that leaves errno at 0 is reported as ENOSPC, and so as Kind::Full.
        return FromErrno("cannot write " + path, errno ? errno : ENOSPC);
    }
    // Closing flushes buffered bytes and can fail, so the result is checked; release() keeps the
    // unique_ptr from closing the file a second time.
    if (std::fclose(f.release()) != 0) return FromErrno("cannot write " + path);
    return {};
}

// Commits wait in line: IndexedDB takes one sync of the mount at a time, and a commit asked for
// while one runs needs a sync of its own, for what was written after that one began.
struct Syncs {
    // running holds the callbacks of the sync under way, waiting those that the next sync will
    // answer.
    std::deque<std::function<void(const Error&)>> running, waiting;
    bool busy = false;
};
Syncs& Pending() {
    static Syncs s;
    return s;
}

// The page's storage module (web/site/storage.js) answers with a kind and a sentence; without a
// page (the unit tests under node, on the machine's own files) the file system syncs itself.
EM_JS(void, quorna_sync_storage, (), {
    const answer = function(kind, text) {
        // A kind missing from this table, such as the 'io' used below, becomes 4 and lands in the
        // default case of quorna_storage_synced.
        const codes = {'': 0, 'full': 1, 'unavailable': 2, 'unread': 3};
        const code = kind in codes ? codes[kind] : 4;
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        // The receiver copies the text into a std::string before it returns, so the buffer can be
        // freed right after.
        _quorna_storage_synced(code, out);
        _free(out);
    };
    if (Module.quornaSyncStorage) {
        Module.quornaSyncStorage(answer);
    } else {
        // false means from memory to IndexedDB; true would load the stored files over the ones in
        // memory.
        FS.syncfs(false, function(err) { answer(err ? 'io' : '', err ? String(err) : ''); });
    }
});

// Call only when no sync runs and running is empty: the swap then leaves waiting empty for later
// commits. The flag is lowered before the sync begins, so a write made while it runs raises it
// again.
void StartSync() {
    unsynced = false;
    Syncs& s = Pending();
    s.busy = true;
    s.running.swap(s.waiting);
    quorna_sync_storage();
}

}  // namespace

namespace web {
bool TakeUnsyncedWrites() {
    const bool was = unsynced;
    unsynced = false;
    return was;
}
}  // namespace web

// Ends the sync under way: turns the page's code into an Error, starts the next sync if commits
// are waiting, then tells the callbacks of the finished one.
extern "C" EMSCRIPTEN_KEEPALIVE void quorna_storage_synced(int code, const char* problem) {
    Syncs& s = Pending();
    const std::string why = problem ? problem : "";
    Error outcome;
    switch (code) {
        case 0:
            break;
        case 1:
            outcome = Error(Error::Kind::Full, "the browser's storage is full: " + why);
            break;
        case 2:
            outcome = Error(Error::Kind::Denied, "the browser keeps nothing for the game: " + why);
            break;
        case 3:
            // What an earlier visit stored may all be there: this run writes nothing over it.
            outcome = Error(Error::Kind::Damaged,
                            "the browser's storage could not be read back, so nothing is written "
                            "to it: " + why);
            break;
        default:
            outcome = Error(Error::Kind::Io, "the browser's storage did not take the last "
                                             "writes: " + why);
            break;
    }
    // The finished callbacks are taken out first, so one that calls Commit again joins the next
    // queue and not the list being walked. With A running and B and C waiting, A's answer starts
    // one sync for both B and C, and then A is told.
    auto done = std::move(s.running);
    s.running.clear();
    s.busy = false;
    if (!s.waiting.empty()) StartSync();
    for (auto& callback : done) {
        // Commit accepts a null callback from a caller that wants the sync but no report.
        if (callback) callback(outcome);
    }
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Not the opposite of Exists: when the status cannot be determined, both return false, so an
// unreadable path is not taken for an absent one.
bool Files::Missing(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    return st.type() == fs::file_type::not_found;
}

bool Files::IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

int64_t Files::Size(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : int64_t(size);
}

// On success the caller owns file and must close it; on failure file is null and size is left
// untouched.
Error Files::OpenForReading(const std::string& path, std::FILE*& file, uint64_t& size) {
    file = nullptr;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        // ENOENT is passed explicitly because the checks above report through ec, not errno.
        return fs::exists(path, ec) ? Error(Error::Kind::Damaged, path + " is not a file")
                                    : FromErrno("cannot read " + path, ENOENT);
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return FromErrno("cannot read " + path);
    auto bytes = fs::file_size(path, ec);
    if (ec) {
        std::fclose(f);
        return {Error::Kind::Io, "cannot tell the size of " + path};
    }
    file = f;
    size = bytes;
    return {};
}

Error Files::Read(const std::string& path, std::vector<uint8_t>& bytes, uint64_t maxBytes) {
    bytes.clear();
    std::FILE* raw = nullptr;
    uint64_t size = 0;
    if (Error e = OpenForReading(path, raw, size); !e.Ok()) return e;
    File f(raw, std::fclose);
    // Checked before the resize, so an oversized file costs no memory; exactly maxBytes is still
    // accepted.
    if (size > maxBytes) return {Error::Kind::Damaged, path + " is larger than it may be"};
    bytes.resize(size_t(size));
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        // A partial read is dropped, so on error the caller finds bytes empty.
        bytes.clear();
        return FromErrno("cannot read " + path, errno ? errno : EIO);
    }
    return {};
}

// Until the rename succeeds, path keeps its old content, and a failure on the way removes the
// temporary file. inPlace may be null and is only ever set to false here.
Error Files::Replace(const std::string& path, std::span<const uint8_t> bytes, bool* inPlace) {
    if (inPlace) *inPlace = false;
    const std::string tmp = path + ".tmp";
    // unlink, not remove: whatever stood in the way of the temporary file (a folder) is not
    // ours to take away.
    if (Error e = WriteWhole(tmp, bytes.data(), bytes.size()); !e.Ok()) {
        ::unlink(tmp.c_str());
        return e;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        // The error is built before unlink, which could overwrite errno.
        Error e = FromErrno("cannot rename over " + path);
        ::unlink(tmp.c_str());
        return e;
    }
    return {};
}

Error Files::Replace(const std::string& path, const std::string& text) {
    return Replace(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()),
                                                  text.size()));
}

Error Files::KeepCopy(const std::string& path, const std::string& copyPath) {
    std::vector<uint8_t> bytes;
    if (Error e = Read(path, bytes); !e.Ok()) return e;
    return Replace(copyPath, bytes);
}

// Takes the first free number from 1 to 999: "a.dat" with suffix ".bad" becomes "a.dat.bad1", or
// "a.dat.bad2" if the first is taken. aside stays empty unless the move succeeded.
Error Files::MoveAside(const std::string& path, const std::string& suffix, std::string& aside) {
    unsynced = true;
    aside.clear();
    for (int n = 1; n < 1000; ++n) {
        std::string name = path + suffix + std::to_string(n);
        // rename would silently replace an existing file, so taken names are skipped.
        if (Exists(name)) continue;
        if (std::rename(path.c_str(), name.c_str()) != 0) return FromErrno("cannot move " + path);
        aside = name;
        return {};
    }
    return {Error::Kind::Busy, "no free name beside " + path};
}

// Like MoveAside, but the original stays where it is and its bytes are copied.
Error Files::KeepAside(const std::string& path, const std::string& suffix, std::string& aside) {
    aside.clear();
    std::vector<uint8_t> bytes, other;
    if (Error e = Read(path, bytes); !e.Ok()) return e;
    for (int n = 1; n < 1000; ++n) {
        std::string name = path + suffix + std::to_string(n);
        if (Exists(name)) {
            // An equal earlier copy is reused, so repeated calls on an unchanged file do not pile
            // up copies.
            if (Read(name, other).Ok() && other == bytes) {
                aside = name;
                return {};
            }
            continue;
        }
        // Only the first free name is tried; if writing there fails, the error is returned and no
        // further number is attempted.
        Error e = Replace(name, bytes);
        if (e.Ok()) aside = name;
        return e;
    }
    return {Error::Kind::Busy, "no free name beside " + path};
}

// Writes straight to the file with no temporary copy, so a failure can leave part of bytes at its
// end.
Error Files::Append(const std::string& path, std::string_view bytes) {
    unsynced = true;
    File f(std::fopen(path.c_str(), "ab"), std::fclose);
    if (!f) return FromErrno("cannot open " + path);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        return FromErrno("cannot write " + path, errno ? errno : ENOSPC);
    }
    if (std::fclose(f.release()) != 0) return FromErrno("cannot close " + path);
    return {};
}

Error Files::RemoveFile(const std::string& path) {
    unsynced = true;
    std::error_code ec;
    // symlink_status does not follow links, so a link is judged and removed itself, even if its
    // target is gone or is a folder.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found) return {};
    if (st.type() == fs::file_type::directory) return {Error::Kind::Denied, path + " is a folder"};
    if (::unlink(path.c_str()) != 0) return FromErrno("cannot remove " + path);
    return {};
}

Error Files::Rename(const std::string& from, const std::string& to) {
    unsynced = true;
    if (std::rename(from.c_str(), to.c_str()) != 0) return FromErrno("cannot move " + from);
    return {};
}

// Unlike RemoveFile, this takes a folder with everything in it. A path that is already gone counts
// as success.
Error Files::Remove(const std::string& path) {
    unsynced = true;
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        return {Error::Kind::Io, "cannot remove " + path + ": " + ec.message()};
    }
    return {};
}

// Commits made while a sync runs share the next one, which covers what was written before they
// were asked for.
void Files::Commit(std::function<void(const Error&)> done) {
    Syncs& s = Pending();
    s.waiting.push_back(std::move(done));
    if (!s.busy) StartSync();
}

}  // namespace engine::platform
