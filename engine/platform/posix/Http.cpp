// GETs with libcurl, each on a thread of its own, so the main thread only ever looks at how far
// one has come. A transfer that is dropped is cancelled and its thread joined; curl's progress
// callback notices the cancel within a moment.
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace engine::platform {
namespace {

std::once_flag curlInit;

class CurlTransfer : public HttpTransfer {
public:
    explicit CurlTransfer(HttpRequest request) : request_(std::move(request)) {
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        worker_ = std::thread([this] { Run(); });
    }
    ~CurlTransfer() override {
        cancel_ = true;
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
    void Cancel() override { cancel_ = true; }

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
        CURL* curl = curl_easy_init();
        if (!curl) return {Error::Kind::Unsupported, "no HTTP client"};
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Only http(s), also after a redirect; a handful of redirects at most; no signals (we
        // are not the main thread); an error status is a failure.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        const HttpPace& pace = request_.pace;
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, pace.connectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, pace.minBytesPerSecond);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, pace.slowSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(pace.DeadlineMs(request_.maxBytes)));
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        const CURLcode rc = curl_easy_perform(curl);
        long http = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
        curl_easy_cleanup(curl);
        {
            std::lock_guard lock(mutex_);
            status_ = http;
        }
        const std::string why = error[0] ? std::string(error) : std::string(curl_easy_strerror(rc));
        if (http >= 400)
            return {Error::Kind::Network, "HTTP " + std::to_string(http) + " for " + url};
        if (rc == CURLE_ABORTED_BY_CALLBACK && cancel_) return {Error::Kind::Busy, "cancelled"};
        if (overCap_) return {Error::Kind::Damaged, url + " is larger than allowed"};
        if (rc == CURLE_OPERATION_TIMEDOUT && http != 0)
            return {Error::Kind::Timeout, url + " came too slowly: " + why};
        if (rc != CURLE_OK)
            return {Error::Kind::Network, "server unreachable (" + url + "): " + why};
        return {};
    }

    const HttpRequest request_;
    mutable std::mutex mutex_;
    Progress progress_;
    std::vector<uint8_t> body_;
    Error failure_;
    long status_ = 0;
    bool overCap_ = false;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpTransfer> Http::Get(const HttpRequest& request) {
    return std::make_unique<CurlTransfer>(request);
}

}  // namespace engine::platform
