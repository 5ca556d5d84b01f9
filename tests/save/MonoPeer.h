// The save-file peer for tests: one Mono process running the runtime's own serialiser, fed one
// command a line. The tests start it once per test and stop exactly that process.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class MonoPeer {
public:
    // Starts `mono peerExe`; Running() tells whether that worked.
    MonoPeer(const std::string& mono, const std::string& peerExe);
    ~MonoPeer();
    MonoPeer(const MonoPeer&) = delete;
    MonoPeer& operator=(const MonoPeer&) = delete;

    bool Running() const { return pid_ > 0; }
    // Sends one command (its words joined by tabs) and returns the answer line.
    std::string Call(const std::vector<std::string>& words);

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    std::string buffered_;
};
