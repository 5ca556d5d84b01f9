/*
 * Starts a program with posix_spawn, waits for it to end and collects its exit code and output.
 * Run builds the child's environment and argument list first, then sends its stdout and stderr to
 * files in a temporary folder and reads them back after the child has ended. The same file helpers
 * and folder class serve the tests for their own input. Run has no time limit, so a program that
 * does not end by itself blocks the test.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

extern char** environ;

namespace clitest {
namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& text) {
    // The stream is a temporary, so the text is flushed and the file closed when this statement
    // ends, before a child can look at it.
    std::ofstream(path, std::ios::binary) << text;
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "quorna-cli-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name once it succeeds.
    path_ = mkdtemp(pattern.data()) ? pattern : "";
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken the permissions away; give them back so everything goes.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator enters a folder only on the next increment, so the permissions are back
        // before it is opened.
        if (it->is_directory(ec)) chmod(it->path().c_str(), 0700);
    }
    chmod(path_.c_str(), 0700);
    fs::remove_all(path_, ec);
}

Result Run(const std::string& program, const std::vector<std::string>& args,
           const Environment& env) {
    std::vector<std::string> drop = env.drop;
    // A variable that is set is dropped from the inherited ones too, so the child does not see it
    // twice: "HOME=/x" adds "HOME" to the list.
    for (const std::string& e : env.set) drop.push_back(e.substr(0, e.find('=')));
    std::vector<std::string> set = env.set;
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool skip = false;
        // The equals sign makes the whole name count: dropping HOME leaves HOMEPAGE=1 in place.
        for (const std::string& name : drop) skip |= entry.rfind(name + "=", 0) == 0;
        if (!skip) envp.push_back(*e);
    }
    // envp points into the strings of set, which must not change or move until the child is
    // started; argv depends on copy in the same way.
    for (std::string& e : set) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> copy = args;
    copy.insert(copy.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);

    // With files in place of pipes the child cannot block on a full pipe, so waiting first and
    // reading afterwards is enough. The folder goes when Run returns, after both files are read.
    TempDir io;
    std::string out = io / "out", err = io / "err";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Result r;
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // The code is -1 when a signal ended the child, and it also keeps its initial -1 when the
        // program could not be started.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

}  // namespace clitest
