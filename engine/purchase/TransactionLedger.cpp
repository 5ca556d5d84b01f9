#include "engine/purchase/TransactionLedger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Finished transactions kept as history; older ones are dropped.
constexpr size_t kFinishedKept = 200;
constexpr const char* kIdPrefix = "desktop-";

std::string Reason(const std::string& what, const std::string& path, int code) {
    return what + " " + path + ": " + std::strerror(code);
}

std::string Folder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

void SyncFolder(const std::string& path) {
    int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = dir >= 0 && ::fsync(dir) == 0;
    int code = errno;
    if (dir >= 0) ::close(dir);
    // The rename is done and the file holds the new entries; only their lasting through a power
    // cut is unsure. The receipts make either outcome safe, so this is no failed write.
    if (!ok) Log::Error(Reason("store ledger: cannot flush the folder of", path, code));
}

// Beside the old file, flushed, renamed over it, the folder flushed: a crash leaves the old
// ledger or the new one, never a torn one.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", tmp, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Reason(ok ? "cannot rename over" : "cannot write", ok ? path : tmp,
                       ok ? errno : code);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

// The file at `path` becomes the last good copy: a second link put in place by a rename, so the
// copy is whole or the old one.
void KeepLastGood(const std::string& path) {
    std::string copy = path + TransactionLedger::kBackupSuffix;
    std::string tmp = copy + ".tmp";
    ::unlink(tmp.c_str());
    if (::link(path.c_str(), tmp.c_str()) != 0 || ::rename(tmp.c_str(), copy.c_str()) != 0) {
        Log::Error(Reason("store ledger: no last good copy kept at", copy, errno));
        ::unlink(tmp.c_str());
    }
}

// A numbered name beside `path` that nothing has; the file is renamed there. Empty on failure.
std::string MoveAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + TransactionLedger::kDamagedSuffix + std::to_string(n);
        struct stat st;
        if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) return {};
        return aside;
    }
    return {};
}

enum class Read { Missing, Text, Damaged, Unreadable };

// The file's text, read only when it is a regular file of a size the store could have written.
Read ReadBounded(const std::string& path, std::string& text, std::string& why) {
    // Non-blocking, so that a pipe put there cannot hold the frame.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        why = Reason("cannot open", path, errno);
        return Read::Unreadable;
    }
    struct stat st;
    Read result = Read::Text;
    if (::fstat(fd, &st) != 0) {
        why = Reason("cannot look at", path, errno);
        result = Read::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        why = path + " is not a file";
        result = Read::Damaged;
    } else if (uintmax_t(st.st_size) > TransactionLedger::kMaxFileBytes) {
        why = path + " is " + std::to_string(st.st_size) + " bytes, more than any ledger";
        result = Read::Damaged;
    } else {
        text.assign(size_t(st.st_size), '\0');
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = Reason("cannot read", path, errno);
                result = Read::Unreadable;
                break;
            }
            if (n == 0) break;
            done += size_t(n);
        }
        text.resize(done);
    }
    ::close(fd);
    return result;
}

// The number of one of our own identifiers, 0 for any other.
int64_t NumberOf(const std::string& id) {
    if (id.rfind(kIdPrefix, 0) != 0) return 0;
    int64_t n = 0;
    const char* first = id.data() + std::strlen(kIdPrefix);
    auto [end, ec] = std::from_chars(first, id.data() + id.size(), n);
    return ec == std::errc() && end == id.data() + id.size() && n > 0 ? n : 0;
}

}  // namespace

std::string TransactionLedger::DefaultPath() {
    return Application::PersistentDataPath() + "/store-ledger.json";
}

bool TransactionLedger::Parse(const std::string& text, std::vector<Transaction>& into,
                              int64_t& next) const {
    json j = json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("transactions") || !j["transactions"].is_array()) {
        return false;
    }
    into.clear();
    next = 1;
    for (const json& t : j["transactions"]) {
        if (!t.is_object() || !t.value("id", json()).is_string() ||
            !t.value("product", json()).is_string()) {
            return false;
        }
        Transaction tr{t["id"].get<std::string>(), t["product"].get<std::string>(),
                       t.value("state", json()) == "finished", {}};
        if (auto r = t.find("receipt"); r != t.end() && r->is_string()) tr.receipt = *r;
        // An identifier given out is never given again, whatever "next" says.
        if (int64_t n = NumberOf(tr.id)) {
            next = std::max(next, n == std::numeric_limits<int64_t>::max() ? n : n + 1);
        }
        into.push_back(std::move(tr));
    }
    if (auto n = j.find("next"); n != j.end()) {
        if (n->is_number_unsigned() &&
            n->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
            next = std::numeric_limits<int64_t>::max();
        } else if (n->is_number_integer()) {
            next = std::max(next, n->get<int64_t>());
        }
    }
    return true;
}

void TransactionLedger::Open(const std::string& path) {
    path_ = path;
    transactions_.clear();
    next_ = 1;
    blocked_ = false;
    behind_ = false;
    std::string text, why;
    switch (ReadBounded(path, text, why)) {
        case Read::Missing:
            return;
        case Read::Unreadable:
            blocked_ = true;
            Log::Error("store ledger: " + why + "; no purchase can be made until it can be read");
            return;
        case Read::Damaged:
            break;
        case Read::Text:
            if (Parse(text, transactions_, next_)) return;
            why = path + " is not a ledger";
            break;
    }
    Restore(why);
}

// The file at path_ is damaged: it goes aside and the last good copy takes its place.
void TransactionLedger::Restore(const std::string& why) {
    transactions_.clear();
    next_ = 1;
    std::string aside = MoveAside(path_);
    if (aside.empty()) {
        blocked_ = true;
        Log::Error("store ledger: " + why + ", and it cannot be moved aside; no purchase can be " +
                   "made until it is");
        return;
    }
    Log::Error("store ledger: " + why + "; it was kept as " + aside);
    std::string copy = path_ + kBackupSuffix;
    std::string text, copyWhy;
    switch (ReadBounded(copy, text, copyWhy)) {
        case Read::Missing:
            Log::Error("store ledger: no last good copy to go on from; starting empty");
            return;
        case Read::Unreadable:
            blocked_ = true;
            Log::Error("store ledger: " + copyWhy + "; no purchase can be made until it can be read");
            return;
        case Read::Text:
            if (Parse(text, transactions_, next_)) {
                Log::Info("store ledger: going on from its last good copy " + copy);
                std::string error;
                if (!ReplaceFile(path_, text, error)) {
                    Log::Error("store ledger: not put back from its copy: " + error);
                }
                return;
            }
            [[fallthrough]];
        case Read::Damaged:
            break;
    }
    std::string copyAside = MoveAside(copy);
    Log::Error("store ledger: its last good copy is damaged too" +
               (copyAside.empty() ? std::string() : " (kept as " + copyAside + ")") +
               "; starting empty");
    transactions_.clear();
    next_ = 1;
}

std::string TransactionLedger::RecordBought(const std::string& productId, std::string& error) {
    if (blocked_) {
        error = "the ledger " + path_ + " cannot be read";
        return {};
    }
    if (next_ == std::numeric_limits<int64_t>::max()) {
        error = "the ledger's transaction numbers are used up";
        return {};
    }
    std::string id = kIdPrefix + std::to_string(next_);
    transactions_.push_back(Transaction{id, productId, false, {}});
    ++next_;
    if (!Write(error)) {
        transactions_.pop_back();
        --next_;
        return {};
    }
    return id;
}

bool TransactionLedger::KeepReceipt(const std::string& transactionId, const std::string& receipt,
                                    std::string& error) {
    for (Transaction& t : transactions_) {
        if (t.id != transactionId || t.finished) continue;
        std::string old = std::exchange(t.receipt, receipt);
        if (Write(error)) return true;
        t.receipt = std::move(old);
        return false;
    }
    error = "no unfinished transaction " + transactionId;
    return false;
}

bool TransactionLedger::Finish(const std::string& transactionId, std::string& error) {
    for (Transaction& t : transactions_) {
        if (t.id != transactionId || t.finished) continue;
        t.finished = true;
        return Write(error);
    }
    return true;
}

bool TransactionLedger::Flush(std::string& error) {
    return !behind_ || Write(error);
}

std::vector<TransactionLedger::Transaction> TransactionLedger::Unfinished() const {
    std::vector<Transaction> out;
    for (const Transaction& t : transactions_) {
        if (!t.finished) out.push_back(t);
    }
    return out;
}

bool TransactionLedger::Write(std::string& error) {
    if (blocked_) {
        error = "the ledger " + path_ + " cannot be read";
        behind_ = true;
        return false;
    }
    size_t finished = 0;
    for (const Transaction& t : transactions_) finished += t.finished;
    // The oldest finished ones go first; an unfinished one is never dropped.
    std::erase_if(transactions_, [&](const Transaction& t) {
        if (!t.finished || finished <= kFinishedKept) return false;
        --finished;
        return true;
    });
    json list = json::array();
    for (const Transaction& t : transactions_) {
        json entry = {{"id", t.id},
                      {"product", t.productId},
                      {"state", t.finished ? "finished" : "bought"}};
        if (!t.receipt.empty()) entry["receipt"] = t.receipt;
        list.push_back(std::move(entry));
    }
    json j = {{"next", next_}, {"transactions", list}};
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) KeepLastGood(path_);
    behind_ = !ReplaceFile(path_, j.dump(2) + "\n", error);
    return !behind_;
}

}  // namespace engine
