// The browser's host: one frame for each of the page's animation frames. Between two frames the
// game's stack is set aside (Asyncify) and the browser runs the page, so Run() loops as on the
// desktop and everything main made stays where it is, yet no frame ever blocks the tab. A hidden
// tab gets no animation frames: the game pauses, after committing what must last; leaving the
// page commits too.
#include "engine/platform/Host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/Files.h"
#include "engine/platform/web/Storage.h"

namespace engine::platform {
namespace {

// main's own return is not seen by the page once it has waited for a frame: the page hears of
// the end here.
EM_JS(void, quorna_report_exit, (int code), {
    if (Module.onQuornaExit) Module.onQuornaExit(code);
});

EM_ASYNC_JS(void, quorna_next_frame, (), {
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
});

class BrowserHost : public Host {
public:
    int Run(HostClient& client) override {
        client_ = &client;
        emscripten_set_visibilitychange_callback(this, false, &BrowserHost::OnVisibility);
        emscripten_set_beforeunload_callback(this, &BrowserHost::OnUnload);
        double last = 0;
        for (;;) {
            const double now = emscripten_get_now() / 1000.0;
            const double dt = last == 0 || resumed_ ? 0 : now - last;
            resumed_ = false;
            last = now;
            const FrameOutcome out = client.Frame(dt);
            // Whatever the frame wrote goes to IndexedDB now, not at some later commit.
            if (web::TakeUnsyncedWrites()) Files::Commit(nullptr);
            if (out.done) {
                client.OnPause();
                Stop();
                quorna_report_exit(out.exitCode);
                return out.exitCode;
            }
            quorna_next_frame();
        }
    }

private:
    void Stop() {
        emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
        emscripten_set_beforeunload_callback(nullptr, nullptr);
        client_ = nullptr;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        auto* host = static_cast<BrowserHost*>(self);
        if (!host->client_) return EM_FALSE;
        if (e->hidden) {
            host->client_->OnHidden(true);
            host->client_->OnPause();
        } else {
            // The time away is not one long frame.
            host->resumed_ = true;
            host->client_->OnResume();
            host->client_->OnHidden(false);
        }
        return EM_FALSE;
    }

    static const char* OnUnload(int, const void*, void* self) {
        auto* host = static_cast<BrowserHost*>(self);
        if (host->client_) host->client_->OnPause();
        return nullptr;  // never asks the player to stay
    }

    HostClient* client_ = nullptr;
    bool resumed_ = false;
};

}  // namespace

std::unique_ptr<Host> MakeHost() {
    return std::make_unique<BrowserHost>();
}

}  // namespace engine::platform
