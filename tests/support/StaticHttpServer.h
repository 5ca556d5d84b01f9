// Loopback HTTP servers for tests that fetch over the network: a python3 process that prints the
// port the system gave it on its first line, stopped by its own pid when the test is done.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

// Starts `python3 ARGS...` and reads "... port N ..." from its first line of output (the form of
// http.server's "Serving HTTP on 127.0.0.1 port 41234 ..."); port stays 0 when it did not start.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::vector<std::string>& args, bool quiet = false) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // A request log would only clutter the test output.
        if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv{const_cast<char*>("python3")};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[512];
        if (pid > 0 && f && fgets(line, sizeof line, f)) {
            if (const char* p = strstr(line, " port ")) port = std::atoi(p + 6);
        }
        if (f) fclose(f);
    }
    ~LoopbackServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    int port = 0;
    pid_t pid = -1;
};

// python3's http.server serving one folder on 127.0.0.1 and the given port (0: the system picks).
class HttpServer : public LoopbackServer {
public:
    explicit HttpServer(const std::filesystem::path& root, int wantPort = 0, bool quiet = false)
        : LoopbackServer({"-u", "-m", "http.server", std::to_string(wantPort), "--bind",
                          "127.0.0.1", "--directory", root.string()},
                         quiet) {}
};

// Serves a folder's .json files whole and every other file two bytes every half second, as a
// hostile or broken server would.
inline constexpr const char* kDripServer = R"(
import http.server, os, sys, time
root = sys.argv[1]
class Drip(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        data = open(os.path.join(root, os.path.basename(self.path)), 'rb').read()
        self.send_response(200)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        step = len(data) if self.path.endswith('.json') else 2
        try:
            for i in range(0, len(data), step):
                self.wfile.write(data[i:i + step])
                self.wfile.flush()
                time.sleep(0 if step == len(data) else 0.5)
        except (BrokenPipeError, ConnectionResetError):
            pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Drip)
print('Serving HTTP on 127.0.0.1 port %d' % server.server_address[1], flush=True)
server.serve_forever()
)";

class DripServer : public LoopbackServer {
public:
    explicit DripServer(const std::filesystem::path& root)
        : LoopbackServer({"-u", "-c", kDripServer, root.string()}) {}
};
