// A static HTTP server on loopback for tests that fetch over the network: python3's http.server
// serving one folder, on a port the system picks, stopped by its own pid when the test is done.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

extern char** environ;

class HttpServer {
public:
    explicit HttpServer(const std::filesystem::path& root) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string dir = root.string();
        const char* argv[] = {"python3", "-u",        "-m",          "http.server", "0",
                              "--bind",  "127.0.0.1", "--directory", dir.c_str(),   nullptr};
        if (posix_spawnp(&pid, "python3", &actions, nullptr, const_cast<char**>(argv), environ) !=
            0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
        FILE* f = fdopen(out[0], "r");
        char line[512];
        if (pid > 0 && f && fgets(line, sizeof line, f)) {
            const char* p = strstr(line, " port ");
            if (p) port = std::atoi(p + 6);
        }
        if (f) fclose(f);
    }
    ~HttpServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    int port = 0;
    pid_t pid = -1;
};
