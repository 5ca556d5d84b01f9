// HTTP(S) GETs as asynchronous requests polled on the main thread: the one client of the game, for
// level packages and house adverts alike. Starting and polling never block a frame (the browser
// has no second thread to wait for): the transfer runs on the platform's own (a worker thread on
// the desktop, fetch in the browser) and Poll() reports what has come so far.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Error.h"

namespace engine::platform {

// How long a download may take. A server that sends a few bytes now and then would otherwise keep
// a transfer going for ever: it must keep a minimum speed, and finish within a time scaled to the
// most it may send. The defaults suit a phone on a slow line.
struct HttpPace {
    long connectTimeoutSeconds = 10;
    long minBytesPerSecond = 1024;
    long slowSeconds = 30;
    long graceSeconds = 60;

    // The whole transfer's deadline for a body of at most `cap` bytes.
    uint64_t DeadlineMs(uint64_t cap) const;
};

struct HttpRequest {
    std::string url;  // http:// or https:// only; redirects are followed within those
    // An answer longer than this fails as Damaged without being kept; it also sets the deadline.
    uint64_t maxBytes = 0;
    HttpPace pace;
};

class HttpTransfer {
public:
    enum class State { Running, Done, Failed };
    struct Progress {
        State state = State::Running;
        uint64_t bytesSoFar = 0;
        uint64_t bytesTotal = 0;  // 0 while the server has not said
    };

    virtual ~HttpTransfer() = default;
    // Where the transfer is; main thread, never blocks.
    virtual Progress Poll() = 0;
    // Once Done, the whole answer (taken once); empty before.
    virtual std::vector<uint8_t> TakeBody() = 0;
    // Once Failed: why (Network for an unreachable server or an HTTP error status, Timeout,
    // Damaged for an answer over maxBytes, Busy when cancelled).
    virtual Error Failure() const = 0;
    // The server's HTTP status once it answered; 0 while it has not (or never could).
    virtual long StatusCode() const = 0;
    // Ends the transfer soon, as a failure; does not wait. Destroying a running transfer
    // cancels it too.
    virtual void Cancel() = 0;
};

class Http {
public:
    // Starts a GET; it runs until done, failed or cancelled.
    static std::unique_ptr<HttpTransfer> Get(const HttpRequest& request);
};

}  // namespace engine::platform
