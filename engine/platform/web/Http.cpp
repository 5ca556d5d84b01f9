// GETs with the browser's fetch: the page's JavaScript runs the transfer and keeps what has come,
// and Poll() looks at it and enforces the deadlines, so nothing ever waits on the main thread.
// Another origin than the page's answers only when its server allows it (CORS).
#include "engine/platform/Http.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine::platform {
namespace {

// The page's side: Module.quornaHttp[id] = {state, so, total, status, body, error, abort}.
EM_JS(int, quorna_http_start, (const char* url, double maxBytes), {
    const all = Module.quornaHttp || (Module.quornaHttp = {next: 1});
    const id = all.next++;
    const ctl = new AbortController();
    const t = {state: 0, so: 0, total: 0, status: 0, body: null, error: '', kind: 0, ctl: ctl};
    all[id] = t;
    const fail = (kind, text) => {
        if (t.state !== 0) return;
        t.state = 2;
        t.kind = kind;
        t.error = text;
        ctl.abort();
    };
    const address = UTF8ToString(url);
    fetch(address, {signal: ctl.signal, credentials: 'same-origin', cache: 'no-cache'})
        .then(async (response) => {
            t.status = response.status;
            if (!response.ok) return fail(1, 'HTTP ' + response.status + ' for ' + address);
            // A compressed answer's length is not the length of what it gives.
            const length = Number(response.headers.get('Content-Length') || 0);
            if (!response.headers.get('Content-Encoding')) t.total = length;
            if (maxBytes && t.total > maxBytes) return fail(3, address + ' is larger than allowed');
            const reader = response.body.getReader();
            const chunks = [];
            for (;;) {
                const {done, value} = await reader.read();
                if (done) break;
                chunks.push(value);
                t.so += value.length;
                if (maxBytes && t.so > maxBytes) return fail(3, address + ' is larger than allowed');
            }
            const body = new Uint8Array(t.so);
            let at = 0;
            for (const c of chunks) {
                body.set(c, at);
                at += c.length;
            }
            if (t.state === 0) {
                t.body = body;
                t.state = 1;
            }
        })
        .catch((e) => fail(1, 'server unreachable (' + address + '): ' + (e && e.message || e)));
    return id;
});

EM_JS(int, quorna_http_state, (int id, double* soFar, double* total, int* status), {
    const t = Module.quornaHttp[id];
    HEAPF64[soFar >> 3] = t.so;
    HEAPF64[total >> 3] = t.total;
    HEAP32[status >> 2] = t.status;
    return t.state;
});

// The failure's kind (1 Network, 2 Timeout, 3 Damaged, 4 Busy) and a malloc'd sentence.
EM_JS(int, quorna_http_failure, (int id, char** text), {
    const t = Module.quornaHttp[id];
    const size = lengthBytesUTF8(t.error) + 1;
    const out = _malloc(size);
    stringToUTF8(t.error, out, size);
    HEAP32[text >> 2] = out;
    return t.kind;
});

EM_JS(void, quorna_http_fail, (int id, int kind, const char* text), {
    const t = Module.quornaHttp[id];
    if (t.state !== 0) return;
    t.state = 2;
    t.kind = kind;
    t.error = UTF8ToString(text);
    t.ctl.abort();
});

// Copies the body into `out` (its size is known from the state) and lets it go.
EM_JS(void, quorna_http_take, (int id, uint8_t* out), {
    const t = Module.quornaHttp[id];
    if (t.body) HEAPU8.set(t.body, out);
    t.body = null;
});

EM_JS(void, quorna_http_forget, (int id), {
    const t = Module.quornaHttp[id];
    if (t && t.state === 0) t.ctl.abort();
    delete Module.quornaHttp[id];
});

class FetchTransfer : public HttpTransfer {
public:
    explicit FetchTransfer(HttpRequest request) : request_(std::move(request)) {
        started_ = lastMove_ = emscripten_get_now() / 1000.0;
        id_ = quorna_http_start(request_.url.c_str(), double(request_.maxBytes));
    }
    ~FetchTransfer() override { quorna_http_forget(id_); }

    Progress Poll() override {
        double soFar = 0, total = 0;
        int status = 0;
        const int state = quorna_http_state(id_, &soFar, &total, &status);
        status_ = status;
        progress_.bytesSoFar = uint64_t(soFar);
        progress_.bytesTotal = uint64_t(total);
        progress_.state = state == 0 ? State::Running : state == 1 ? State::Done : State::Failed;
        if (progress_.state == State::Running) CheckPace();
        return progress_;
    }

    std::vector<uint8_t> TakeBody() override {
        if (Poll().state != State::Done || taken_) return {};
        taken_ = true;
        std::vector<uint8_t> body(size_t(progress_.bytesSoFar));
        quorna_http_take(id_, body.data());
        return body;
    }

    long StatusCode() const override { return status_; }

    Error Failure() const override {
        char* text = nullptr;
        const int kind = quorna_http_failure(id_, &text);
        std::string sentence = text ? text : "";
        std::free(text);
        switch (kind) {
            case 1:
                return {Error::Kind::Network, sentence};
            case 2:
                return {Error::Kind::Timeout, sentence};
            case 3:
                return {Error::Kind::Damaged, sentence};
            case 4:
                return {Error::Kind::Busy, sentence};
            default:
                return {};
        }
    }

    void Cancel() override { quorna_http_fail(id_, 4, "cancelled"); }

private:
    // The pace that curl keeps on the desktop: an answer must start within the connect time,
    // keep up at least the minimum speed over each slow window, and be whole by the deadline
    // its size allows.
    void CheckPace() {
        const double now = emscripten_get_now() / 1000.0;
        const std::string& url = request_.url;
        const HttpPace& pace = request_.pace;
        const double deadline = double(pace.DeadlineMs(request_.maxBytes)) / 1000.0;
        if (status_ == 0 && now - started_ > double(pace.connectTimeoutSeconds)) {
            Fail(1, "server unreachable (" + url + "): no answer in " +
                        std::to_string(pace.connectTimeoutSeconds) + " s");
        } else if (request_.maxBytes > 0 && now - started_ > deadline) {
            Fail(2, url + " came too slowly: not whole within " +
                        std::to_string(int64_t(deadline)) + " s");
        } else if (now - lastMove_ >= double(pace.slowSeconds)) {
            const uint64_t moved = progress_.bytesSoFar - bytesAtMove_;
            if (status_ != 0 &&
                double(moved) < double(pace.minBytesPerSecond) * (now - lastMove_)) {
                Fail(2, url + " came too slowly: under " +
                            std::to_string(pace.minBytesPerSecond) + " bytes a second");
            }
            lastMove_ = now;
            bytesAtMove_ = progress_.bytesSoFar;
        }
    }

    void Fail(int kind, const std::string& why) {
        quorna_http_fail(id_, kind, why.c_str());
        progress_.state = State::Failed;
    }

    const HttpRequest request_;
    int id_ = 0;
    Progress progress_;
    long status_ = 0;
    bool taken_ = false;
    double started_ = 0, lastMove_ = 0;
    uint64_t bytesAtMove_ = 0;
};

}  // namespace

std::unique_ptr<HttpTransfer> Http::Get(const HttpRequest& request) {
    return std::make_unique<FetchTransfer>(request);
}

}  // namespace engine::platform
