// The desktop store's record of bought transactions, kept in the player's data folder: a
// transaction is written as bought before the game is told of it and marked finished only when the
// game answers Complete, so one the game never finished (it was killed in between) can be
// delivered again. The file is replaced atomically on every change.
#pragma once

#include <string>
#include <vector>

namespace engine {

class TransactionLedger {
public:
    struct Transaction {
        std::string id;
        std::string productId;
        bool finished = false;
    };

    // The data folder's ledger file.
    static std::string DefaultPath();

    // Reads the ledger at `path` (none yet is an empty ledger). A file that cannot be understood
    // is moved aside, logged, and the ledger starts empty.
    void Open(const std::string& path);
    const std::string& Path() const { return path_; }

    // Records a bought transaction of `productId` and returns its identifier; empty (and nothing
    // recorded) when the file could not be written, with `error` saying why.
    std::string RecordBought(const std::string& productId, std::string& error);
    // Marks the transaction finished; false when the file could not be written (it then stays
    // unfinished on disk and is delivered again later).
    bool Finish(const std::string& transactionId, std::string& error);
    std::vector<Transaction> Unfinished() const;
    const std::vector<Transaction>& All() const { return transactions_; }

private:
    bool Write(std::string& error);

    std::string path_;
    std::vector<Transaction> transactions_;
    long long next_ = 1;
};

}  // namespace engine
