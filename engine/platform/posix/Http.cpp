// GETs with libcurl, each on a thread of its own, so the main thread only ever looks at how far
// one has come. libcurl is loaded by the first transfer's thread, off the game's start. A transfer
// waits on curl's multi interface, which a cancel wakes: a dropped transfer (one still running
// when the game quits) is ended and its thread joined at once, not at curl's next timer.
#include "engine/platform/Http.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/platform/posix/CurlLibrary.h"

namespace engine::platform {
namespace {

class CurlTransfer : public HttpTransfer {
public:
    explicit CurlTransfer(HttpRequest request) : request_(std::move(request)) {
        worker_ = std::thread([this] { Run(); });
    }
    ~CurlTransfer() override {
        Cancel();
        if (worker_.joinable()) worker_.join();
    }

    Progress Poll() override {
        std::lock_guard lock(mutex_);
        return progress_;
    }
    std::vector<uint8_t> TakeBody() override {
        std::lock_guard lock(mutex_);
        if (progress_.state != State::Done) return {};
        return std::move(body_);
    }
    Error Failure() const override {
        std::lock_guard lock(mutex_);
        return failure_;
    }
    long StatusCode() const override {
        std::lock_guard lock(mutex_);
        return status_;
    }
    void Cancel() override {
        cancel_ = true;
        std::lock_guard lock(wakeMutex_);
        if (waiting_) curl_->multi_wakeup(waiting_);
    }

private:
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<CurlTransfer*>(user);
        const size_t n = size * count;
        std::lock_guard lock(t->mutex_);
        if (t->body_.size() + n > t->request_.maxBytes) {
            t->overCap_ = true;
            return 0;
        }
        t->body_.insert(t->body_.end(), data, data + n);
        t->progress_.bytesSoFar = t->body_.size();
        return n;
    }
    static int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto* t = static_cast<CurlTransfer*>(user);
        if (total > 0) {
            std::lock_guard lock(t->mutex_);
            t->progress_.bytesTotal = uint64_t(total);
        }
        return t->cancel_ ? 1 : 0;
    }

    void Run() {
        Error failure = Perform();
        std::lock_guard lock(mutex_);
        if (failure.Ok()) {
            progress_.state = State::Done;
            if (!progress_.bytesTotal) progress_.bytesTotal = body_.size();
        } else {
            progress_.state = State::Failed;
            failure_ = std::move(failure);
            body_.clear();
        }
    }

    Error Perform() {
        const std::string& url = request_.url;
        if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
            return {Error::Kind::Denied, "not an http(s) address: " + url};
        std::string missing;
        curl_ = CurlLibrary::Get(missing);
        if (!curl_) return {Error::Kind::Unsupported, missing};
        const CurlLibrary& c = *curl_;
        CURL* curl = c.easy_init();
        if (!curl) return {Error::Kind::Unsupported, "no HTTP client"};
        char error[CURL_ERROR_SIZE] = {};
        c.easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Only http(s), also after a redirect; a handful of redirects at most; no signals (we
        // are not the main thread); an error status is a failure.
        c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        c.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        c.easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        c.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        const HttpPace& pace = request_.pace;
        c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, pace.connectTimeoutSeconds);
        c.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, pace.minBytesPerSecond);
        c.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, pace.slowSeconds);
        c.easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(pace.DeadlineMs(request_.maxBytes)));
        c.easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
        c.easy_setopt(curl, CURLOPT_WRITEDATA, this);
        c.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
        c.easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        c.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        const CURLcode rc = RunToEnd(curl);
        long http = 0;
        c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
        c.easy_cleanup(curl);
        {
            std::lock_guard lock(mutex_);
            status_ = http;
        }
        const std::string why = error[0] ? std::string(error) : std::string(c.easy_strerror(rc));
        if (http >= 400)
            return {Error::Kind::Network, "HTTP " + std::to_string(http) + " for " + url};
        if (cancel_ && rc != CURLE_OK) return {Error::Kind::Busy, "cancelled"};
        if (overCap_) return {Error::Kind::Damaged, url + " is larger than allowed"};
        if (rc == CURLE_OPERATION_TIMEDOUT && http != 0)
            return {Error::Kind::Timeout, url + " came too slowly: " + why};
        if (rc != CURLE_OK)
            return {Error::Kind::Network, "server unreachable (" + url + "): " + why};
        return {};
    }

    // The transfer on a multi handle of its own, waiting in curl_multi_poll, which Cancel wakes.
    CURLcode RunToEnd(CURL* curl) {
        const CurlLibrary& c = *curl_;
        CURLM* multi = c.multi_init();
        if (!multi || c.multi_add_handle(multi, curl) != CURLM_OK) {
            if (multi) c.multi_cleanup(multi);
            return CURLE_OUT_OF_MEMORY;
        }
        {
            std::lock_guard lock(wakeMutex_);
            waiting_ = multi;
        }
        CURLcode result = CURLE_ABORTED_BY_CALLBACK;
        for (int running = 1; running && !cancel_;) {
            if (c.multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            while (CURLMsg* msg = c.multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
            }
            if (running && !cancel_ && c.multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
        }
        {
            std::lock_guard lock(wakeMutex_);
            waiting_ = nullptr;
        }
        c.multi_remove_handle(multi, curl);
        c.multi_cleanup(multi);
        return result;
    }

    const HttpRequest request_;
    mutable std::mutex mutex_;
    Progress progress_;
    std::vector<uint8_t> body_;
    Error failure_;
    long status_ = 0;
    bool overCap_ = false;
    std::atomic<bool> cancel_{false};
    const CurlLibrary* curl_ = nullptr;
    // The multi handle the worker waits on, for Cancel to wake; null when it waits on none.
    std::mutex wakeMutex_;
    CURLM* waiting_ = nullptr;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpTransfer> Http::Get(const HttpRequest& request) {
    return std::make_unique<CurlTransfer>(request);
}

}  // namespace engine::platform
