/*
 * Runs a child process with its standard input and output on two pipes and talks to it in lines.
 * The constructor spawns it and keeps the parent's pipe ends, Call writes one line and blocks
 * until a whole line comes back, and the destructor closes the pipes before it waits for the
 * child.
 */
#include "MonoPeer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

MonoPeer::MonoPeer(const std::string& mono, const std::string& peerExe) {
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string a0 = mono, a1 = peerExe;
    char* argv[] = {a0.data(), a1.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, mono.c_str(), &actions, nullptr, argv, environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies of these ends. If the parent kept out[1] open, read would see
    // no end of file once the child had gone, and Call would hang.
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
}

MonoPeer::~MonoPeer() {
    if (to_ >= 0) close(to_);  // end of input: the peer leaves on its own
    if (from_ >= 0) close(from_);
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::string MonoPeer::Call(const std::vector<std::string>& words) {
    if (!Running()) return "error peer not running";
    std::string line;
    for (size_t i = 0; i < words.size(); ++i) line += (i ? "\t" : "") + words[i];
    line += "\n";
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = write(to_, line.data() + done, line.size() - done);
        if (n <= 0) return "error write to peer";
        done += size_t(n);
    }
    while (true) {
        // A read can stop in mid-line or bring more than one line, so bytes gather in buffered_
        // and whatever follows the newline is kept for the next call.
        auto nl = buffered_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return answer;
        }
        char chunk[4096];
        ssize_t n = read(from_, chunk, sizeof chunk);
        if (n <= 0) return "error peer closed";
        buffered_.append(chunk, size_t(n));
    }
}
