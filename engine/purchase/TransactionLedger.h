// The desktop store's record of bought transactions, kept in the player's data folder: a
// transaction is written as bought before the game is told of it, carries the receipt the game
// leaves before it makes the grant lasting, and is marked finished when the game answers
// Complete. One the game never finished (it was stopped in between) is delivered again with its
// receipt, so the game can tell whether its grant already landed.
//
// The file is replaced atomically on every change, with the previous file kept as the last good
// copy beside it. A damaged file is kept aside under a numbered name (never written over) and the
// last good copy takes its place; a file that cannot be read at all blocks every new purchase, so
// that what it holds is neither written over nor its numbers given out twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TransactionLedger {
public:
    struct Transaction {
        std::string id;
        std::string productId;
        bool finished = false;
        // The game's receipt for its grant; empty until it leaves one.
        std::string receipt;
    };

    // A ledger larger than this is not one the store wrote (it keeps a bounded history), and is
    // not read: it is treated as damaged.
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kDamagedSuffix = ".damaged-";

    // The data folder's ledger file.
    static std::string DefaultPath();

    // Reads the ledger at `path` (none yet is an empty ledger); see above for damaged and
    // unreadable files. Everything unusual is logged.
    void Open(const std::string& path);
    const std::string& Path() const { return path_; }
    // The file could not be read: nothing may be recorded until a later Open reads it.
    bool Blocked() const { return blocked_; }

    // Records a bought transaction of `productId` and returns its identifier; empty (and nothing
    // recorded) when it could not be written or numbered, with `error` saying why.
    std::string RecordBought(const std::string& productId, std::string& error);
    // Keeps the game's receipt on an unfinished transaction; false (and the transaction as it
    // was) when it could not be written.
    bool KeepReceipt(const std::string& transactionId, const std::string& receipt,
                     std::string& error);
    // Marks the transaction finished. In memory it is finished whatever happens; false when the
    // file could not be written, and then every later write (or Flush) carries it.
    bool Finish(const std::string& transactionId, std::string& error);
    // Writes what the file is behind on; true when it is not behind any more.
    bool Flush(std::string& error);
    bool Behind() const { return behind_; }

    std::vector<Transaction> Unfinished() const;
    const std::vector<Transaction>& All() const { return transactions_; }

private:
    bool Write(std::string& error);
    bool Parse(const std::string& text, std::vector<Transaction>& into, int64_t& next) const;
    void Restore(const std::string& why);

    std::string path_;
    std::vector<Transaction> transactions_;
    int64_t next_ = 1;
    bool blocked_ = false;
    bool behind_ = false;
};

}  // namespace engine
