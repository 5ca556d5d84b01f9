#include "engine/purchase/TransactionLedger.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

using nlohmann::json;

// Finished transactions kept as history; older ones are dropped.
constexpr size_t kFinishedKept = 200;
constexpr const char* kIdPrefix = "desktop-";

// Replaced whole: a crash leaves the old ledger or the new one, never a torn one.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
    bool inPlace = false;
    const platform::Error e = platform::Files::Replace(
        path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &inPlace);
    if (e.Ok()) return true;
    if (inPlace) {
        // The file holds the new entries; only their lasting through a power cut is unsure. The
        // receipts make either outcome safe, so this is no failed write.
        Log::Error("store ledger: " + e.Text());
        return true;
    }
    error = e.Text();
    return false;
}

// The file at `path` becomes the last good copy, whole or the old one.
void KeepLastGood(const std::string& path) {
    const std::string copy = path + TransactionLedger::kBackupSuffix;
    if (auto e = platform::Files::KeepCopy(path, copy); !e.Ok())
        Log::Error("store ledger: no last good copy kept at " + copy + ": " + e.Text());
}

// A numbered name beside `path` that nothing has; the file is renamed there. Empty on failure.
std::string MoveAside(const std::string& path) {
    std::string aside;
    platform::Files::MoveAside(path, TransactionLedger::kDamagedSuffix, aside);
    return aside;
}

enum class Read { Missing, Text, Damaged, Unreadable };

// The file's text, read only when it is a regular file of a size the store could have written.
Read ReadBounded(const std::string& path, std::string& text, std::string& why) {
    std::vector<uint8_t> bytes;
    const platform::Error e = platform::Files::Read(path, bytes, TransactionLedger::kMaxFileBytes);
    if (e.Ok()) {
        text.assign(bytes.begin(), bytes.end());
        return Read::Text;
    }
    // Missing, unless what stands where its folder should be is a file: a ledger under a file
    // is one that cannot be read.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const bool underAFile = platform::Files::Exists(folder) && !platform::Paths::IsFolder(folder);
    if (e.GetKind() == platform::Error::Kind::NotFound && !underAFile) return Read::Missing;
    why = e.Text();
    return e.GetKind() == platform::Error::Kind::Damaged ? Read::Damaged : Read::Unreadable;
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
    if (platform::Files::IsFile(path_)) KeepLastGood(path_);
    behind_ = !ReplaceFile(path_, j.dump(2) + "\n", error);
    return !behind_;
}

}  // namespace engine
