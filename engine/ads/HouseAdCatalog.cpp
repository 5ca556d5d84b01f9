/*
 * Loads a manifest and its pictures on a worker thread and turns them into sprites on the thread
 * that calls Poll. The constructor starts Run, which collects the entries in local lists, moves
 * them into fetched_ and bytes_ under the lock, and sets done_ last. Poll leaves those lists alone
 * until done_ is set, then decodes one picture a call into creatives_, which OfType searches.
 * fetched_ and bytes_ run in parallel, so an entry and its picture must be added together.
 */
#include "engine/ads/HouseAdCatalog.h"

#include <curl/curl.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/ads/AdType.h"
#include "engine/assets/HttpDefaults.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr uint64_t kMaxManifestBytes = 256 * 1024;
constexpr uint64_t kMaxPictureBytes = 8 * 1024 * 1024;
// A rewarded card nobody would sit through is a mistake in the manifest.
constexpr double kMaxCardSeconds = 300;

// Picture names end up in paths and URLs: nothing that could climb out of the folder.
bool IsPlainFileName(const std::string& name) {
    // The name has 1 to 100 characters, starts with a letter or digit and cannot contain a slash.
    // A name such as "a..b.png" passes the pattern and is refused by the second test.
    static const std::regex plain("[A-Za-z0-9][A-Za-z0-9_.-]{0,99}");
    return std::regex_match(name, plain) && name.find("..") == std::string::npos;
}

// Zero marks an unknown kind, which ParseManifest uses to leave the entry out.
int TypeCode(const std::string& kind) {
    if (kind == "banner") return AdType::Banner;
    if (kind == "interstitial") return AdType::Interstitial;
    if (kind == "rewarded") return AdType::Rewarded;
    return 0;
}

// A text field of a manifest entry; a missing one, or one of another type, is `fallback`.
std::string Field(const nlohmann::json& entry, const char* key, const std::string& fallback = {}) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The size is checked before the buffer is allocated, so an oversized file costs no memory. If the
// file shrinks before the read, the short read sets the stream's fail state and the result is
// false.
bool ReadFile(const fs::path& path, uint64_t cap, std::string& out) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > cap) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(size_t(size), '\0');
    in.read(out.data(), std::streamsize(size));
    return bool(in);
}

// One HTTP GET into memory, with a size cap and a cancel flag. curl holds a pointer to this object
// during Run, so it must stay in place until Run returns.
struct Get {
    const std::atomic<bool>* cancel;
    uint64_t cap;
    std::string body;
    bool overCap = false;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* g = static_cast<Get*>(user);
        const size_t n = size * count;
        // Returning less than n makes curl abort the transfer. The check comes before the append,
        // so body never grows past cap.
        if (g->body.size() + n > g->cap) {
            g->overCap = true;
            return 0;
        }
        g->body.append(data, n);
        return n;
    }
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A nonzero result makes curl abort, so the destructor need not wait for a long download
        // to finish.
        return static_cast<Get*>(user)->cancel->load() ? 1 : 0;
    }

    bool Run(const std::string& url, std::string& why) {
        CURL* curl = curl_easy_init();
        if (!curl) {
            why = "no HTTP client";
            return false;
        }
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        SetHttpDefaults(curl);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        // Together with the next option this gives up when the transfer stays below 1 byte a
        // second for 30 seconds, so a stalled server cannot hold the worker for good.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Get::Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Get::Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        // curl calls Progress only when this option is 0; without it a cancel would go unnoticed
        // during a transfer.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        const CURLcode rc = curl_easy_perform(curl);
        long http = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
        curl_easy_cleanup(curl);
        // The order of these tests matters. A 404 can arrive with CURLE_OK, so the status is
        // looked at first, and overCap comes before rc because curl would report only a general
        // write error.
        if (http >= 400) {
            why = "HTTP " + std::to_string(http) + " for " + url;
        } else if (overCap) {
            why = url + " is larger than expected";
        } else if (rc != CURLE_OK) {
            why =
                url + ": " + (error[0] ? std::string(error) : std::string(curl_easy_strerror(rc)));
        } else {
            return true;
        }
        return false;
    }
};

// The cheap size test comes first, so only bytes of the right length are hashed. The hash is
// compared character by character, so the manifest must use the letter case that Sha256Hex writes.
bool Matches(const HouseCreative& c, const std::string& bytes) {
    return bytes.size() == c.size && Sha256Hex(bytes) == c.sha256;
}

}  // namespace

HouseAdCatalog::HouseAdCatalog(Source source) : source_(std::move(source)) {
    static std::once_flag curlInit;
    if (!source_.serverUrl.empty())
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started in the body and not in the initialiser list: worker_ is declared before the flags
    // and the mutex, which Run needs to find already constructed.
    worker_ = std::thread([this] { Run(); });
}

// The flag must be set before the join, since the worker looks at it between pictures and during
// transfers. Destroying a thread that is still joinable would end the process.
HouseAdCatalog::~HouseAdCatalog() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

std::optional<std::vector<HouseCreative>> HouseAdCatalog::ParseManifest(const std::string& text,
                                                                        std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("creatives") ||
        !json["creatives"].is_array()) {
        error = "the advert manifest cannot be read";
        return std::nullopt;
    }
    std::vector<HouseCreative> out;
    for (const auto& e : json["creatives"]) {
        if (!e.is_object()) continue;
        // A missing or wrongly typed number keeps the struct's default: 15 seconds and an amount
        // of 1. The default size is 0, which the test below refuses, so size is required in
        // effect.
        HouseCreative c;
        c.name = Field(e, "name");
        c.adType = TypeCode(Field(e, "type"));
        c.image = Field(e, "image");
        c.sha256 = Field(e, "sha256");
        c.link = Field(e, "link");
        c.title = Field(e, "title");
        if (e.contains("size") && e["size"].is_number_unsigned())
            c.size = e["size"].get<uint64_t>();
        if (e.contains("seconds") && e["seconds"].is_number())
            c.seconds = e["seconds"].get<double>();
        if (e.contains("amount") && e["amount"].is_number()) c.amount = e["amount"].get<double>();
        c.currency = Field(e, "currency", c.currency);
        if (!c.adType || !IsPlainFileName(c.image) || c.sha256.size() != 64 || c.size == 0 ||
            c.size > kMaxPictureBytes || !(c.seconds > 0 && c.seconds <= kMaxCardSeconds) ||
            !std::isfinite(c.amount)) {
            Log::Error("adverts: the manifest entry '" + c.name + "' is not usable, left out");
            continue;
        }
        out.push_back(std::move(c));
    }
    return out;
}

HouseAdCatalog::State HouseAdCatalog::Poll() {
    if (state_ != State::Fetching) return state_;
    // On the fixed clock the game time stands still while the pictures are read, so an advert
    // comes at the same frame however busy the machine is and a script plays the same each run.
    while (!done_ && Time::IsFixedStep()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!done_) return state_;
    // Run sets done_ after its last write to the shared lists, so from here on they are complete
    // and no longer change on the worker's side.
    std::lock_guard lock(mutex_);
    if (failed_) {
        state_ = State::Failed;
        return state_;
    }
    // One picture a frame: a full-screen picture takes a good part of a frame to decode.
    if (decoded_ < fetched_.size()) {
        HouseCreative& c = fetched_[decoded_];
        c.sprite = DecodeImage(bytes_[decoded_].data(), bytes_[decoded_].size(), c.image,
                               /*svg=*/false);
        bytes_[decoded_].clear();
        // A picture that does not decode is dropped but still counted by decoded_. With three
        // pictures fetched, the third call after the fetch returns Ready; with none, the first
        // does.
        if (c.sprite) creatives_.push_back(std::move(c));
        ++decoded_;
    }
    if (decoded_ < fetched_.size()) return state_;
    bytes_.clear();
    state_ = State::Ready;
    return state_;
}

// The pointers lead into creatives_, so they hold only while it does not grow. Take them once Poll
// has returned Ready, and drop them before the catalog is destroyed.
std::vector<const HouseCreative*> HouseAdCatalog::OfType(int adType) const {
    std::vector<const HouseCreative*> out;
    for (const auto& c : creatives_) {
        if (c.adType == adType) out.push_back(&c);
    }
    return out;
}

// Runs on the worker. Error() reads error_ without the lock, so its text is to be used only after
// Poll has returned Failed.
void HouseAdCatalog::Fail(std::string why) {
    Log::Error("adverts: " + why);
    std::lock_guard lock(mutex_);
    failed_ = true;
    error_ = std::move(why);
}

void HouseAdCatalog::Run() {
    std::vector<HouseCreative> creatives;
    std::vector<std::string> bytes;
    const bool ok =
        source_.serverUrl.empty() ? FromFolder(creatives, bytes) : FromServer(creatives, bytes);
    if (ok) {
        std::lock_guard lock(mutex_);
        fetched_ = std::move(creatives);
        bytes_ = std::move(bytes);
    }
    // Set on failure and cancel too; otherwise Poll on the fixed clock would wait forever.
    done_ = true;
}

// A missing or unreadable manifest fails the whole load, while a picture that is missing or
// differs from its entry costs only that entry.
bool HouseAdCatalog::FromFolder(std::vector<HouseCreative>& creatives,
                                std::vector<std::string>& bytes) {
    const fs::path folder = source_.folder;
    std::string text, error;
    if (!ReadFile(folder / "manifest.json", kMaxManifestBytes, text)) {
        Fail("no advert manifest in " + folder.string());
        return false;
    }
    auto listed = ParseManifest(text, error);
    if (!listed) {
        Fail(error);
        return false;
    }
    for (auto& c : *listed) {
        if (cancel_) return false;
        std::string picture;
        if (!ReadFile(folder / c.image, kMaxPictureBytes, picture) || !Matches(c, picture)) {
            Log::Error("adverts: " + c.image + " does not match the manifest, left out");
            continue;
        }
        creatives.push_back(std::move(c));
        bytes.push_back(std::move(picture));
    }
    return true;
}

// The manifest is fetched on every start and only pictures are cached, so a changed hash in the
// manifest is what replaces a cached picture.
bool HouseAdCatalog::FromServer(std::vector<HouseCreative>& creatives,
                                std::vector<std::string>& bytes) {
    const std::string base = source_.serverUrl + "/";
    std::string why, error;
    Get manifest{&cancel_, kMaxManifestBytes, {}};
    if (!manifest.Run(base + "manifest.json", why)) {
        Fail("cannot fetch the advert manifest: " + why);
        return false;
    }
    auto listed = ParseManifest(manifest.body, error);
    if (!listed) {
        Fail(error);
        return false;
    }
    std::error_code ec;
    fs::create_directories(source_.cacheDir, ec);
    for (auto& c : *listed) {
        if (cancel_) return false;
        const fs::path cached = fs::path(source_.cacheDir) / c.image;
        std::string picture;
        // A cached picture serves while it is the one the manifest describes.
        if (ReadFile(cached, kMaxPictureBytes, picture) && Matches(c, picture)) {
            creatives.push_back(std::move(c));
            bytes.push_back(std::move(picture));
            continue;
        }
        // The cap is the size the manifest lists, so a longer reply is cut off during the
        // transfer; a shorter one is caught by Matches.
        Get get{&cancel_, c.size, {}};
        if (!get.Run(base + c.image, why) || !Matches(c, get.body)) {
            Log::Error("adverts: " + c.image + " did not arrive as the manifest says, left out" +
                       (why.empty() ? "" : " (" + why + ")"));
            // Run leaves why alone on success, so an old reason would otherwise be logged for a
            // later picture that arrived but did not match.
            why.clear();
            continue;
        }
        // Written aside and renamed, so the cache never holds half a picture.
        const fs::path part = cached.string() + ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(get.body.data(), std::streamsize(get.body.size()));
        }
        fs::rename(part, cached, ec);
        // A failed rename costs only the cached copy: the picture is still used from memory and
        // will be fetched again next time.
        if (ec) fs::remove(part, ec);
        creatives.push_back(std::move(c));
        bytes.push_back(std::move(get.body));
    }
    return true;
}

}  // namespace engine
