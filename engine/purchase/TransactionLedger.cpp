/*
 * Keeps purchase transactions in memory and writes the whole list to a JSON file on each change.
 * Open must come first, since it sets the path that Write saves to and the number the next
 * identifier uses. RecordBought and Finish change the list and then call Write, which trims old
 * finished entries, builds the text and hands it to ReplaceFile. A change is reported as done only
 * after that write has succeeded.
 */
#include "engine/purchase/TransactionLedger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Finished transactions kept as history; older ones are dropped.
constexpr size_t kFinishedKept = 200;

// One write may take only part of the bytes, so the loop resumes at `done`: if 4096 of 10000 went
// out, the next call offers the other 5904. A call interrupted by a signal is retried; any other
// error, or a count of zero, fails.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Beside the old file, flushed, renamed over it, the folder flushed: a crash leaves the old
// ledger or the new one, never a torn one.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
    // The temporary file sits in the target's folder because rename replaces a file atomically
    // only within one file system.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close may overwrite errno, so the reason for a failed write or flush is saved before it.
    int saved = errno;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(ok ? errno : saved);
        ::unlink(tmp.c_str());
        return false;
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, so the current folder is flushed instead. Failing to open
    // the folder is not reported, as the new file is already in place.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

std::string TransactionLedger::DefaultPath() {
    return Application::PersistentDataPath() + "/store-ledger.json";
}

void TransactionLedger::Open(const std::string& path) {
    path_ = path;
    transactions_.clear();
    next_ = 1;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    // Exceptions are turned off here: bad text gives a discarded value, which is_object then
    // rejects.
    json j = json::parse(text.str(), nullptr, false);
    bool understood = j.is_object() && j.contains("transactions") && j["transactions"].is_array();
    if (understood) {
        for (const json& t : j["transactions"]) {
            if (!t.is_object() || !t.value("id", json()).is_string() ||
                !t.value("product", json()).is_string()) {
                understood = false;
                break;
            }
            // Any state other than "finished", or none at all, counts as bought, so a doubtful
            // entry is delivered again and not lost.
            transactions_.push_back(Transaction{t["id"].get<std::string>(),
                                                t["product"].get<std::string>(),
                                                t.value("state", json()) == "finished"});
        }
        // Read even when a bad entry ended the loop above, so numbering carries on after a damaged
        // list.
        if (auto n = j.find("next"); n != j.end() && n->is_number_integer()) {
            next_ = std::max(next_, n->get<long long>());
        }
    }
    if (!understood) {
        transactions_.clear();
        std::string aside = path + ".damaged";
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Log::Error("store ledger " + path + " could not be read; it was moved to " + aside);
    }
}

std::string TransactionLedger::RecordBought(const std::string& productId, std::string& error) {
    std::string id = "desktop-" + std::to_string(next_);
    transactions_.push_back(Transaction{id, productId, false});
    // Raised before the write, so the file already holds the following number: recording desktop-7
    // saves 8, and a restart does not hand out 7 again.
    ++next_;
    if (!Write(error)) {
        // The new entry is still the last one, because Write drops only finished entries and this
        // one is not.
        transactions_.pop_back();
        --next_;
        return {};
    }
    return id;
}

bool TransactionLedger::Finish(const std::string& transactionId, std::string& error) {
    for (Transaction& t : transactions_) {
        if (t.id != transactionId || t.finished) continue;
        t.finished = true;
        if (Write(error)) return true;
        t.finished = false;
        return false;
    }
    // An unknown or already finished identifier counts as success, and nothing is written.
    return true;
}

std::vector<TransactionLedger::Transaction> TransactionLedger::Unfinished() const {
    std::vector<Transaction> out;
    for (const Transaction& t : transactions_) {
        if (!t.finished) out.push_back(t);
    }
    return out;
}

bool TransactionLedger::Write(std::string& error) {
    size_t finished = 0;
    for (const Transaction& t : transactions_) finished += t.finished;
    // The oldest finished ones go first; an unfinished one is never dropped.
    std::erase_if(transactions_, [&](const Transaction& t) {
        // With 203 finished entries, three are dropped and the count stops at 200.
        if (!t.finished || finished <= kFinishedKept) return false;
        --finished;
        return true;
    });
    json list = json::array();
    for (const Transaction& t : transactions_) {
        list.push_back({{"id", t.id},
                        {"product", t.productId},
                        {"state", t.finished ? "finished" : "bought"}});
    }
    json j = {{"next", next_}, {"transactions", list}};
    return ReplaceFile(path_, j.dump(2) + "\n", error);
}

}  // namespace engine
