#include "engine/ads/HouseAdCatalog.h"

#include <curl/curl.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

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
// However slow the disk, a frame on the fixed clock waits no longer than this for the folder.
constexpr std::chrono::seconds kFolderWait{10};

// Picture names end up in paths and URLs: nothing that could climb out of the folder.
bool IsPlainFileName(const std::string& name) {
    static const std::regex plain("[A-Za-z0-9][A-Za-z0-9_.-]{0,99}");
    return std::regex_match(name, plain) && name.find("..") == std::string::npos;
}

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

struct Get {
    Get(const std::atomic<bool>* cancel, uint64_t cap, const HttpPace& pace)
        : cancel(cancel), cap(cap), pace(pace) {}
    const std::atomic<bool>* cancel;
    uint64_t cap;
    const HttpPace& pace;
    std::string body;
    bool overCap = false;
    bool tooSlow = false;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* g = static_cast<Get*>(user);
        const size_t n = size * count;
        if (g->body.size() + n > g->cap) {
            g->overCap = true;
            return 0;
        }
        g->body.append(data, n);
        return n;
    }
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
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
        SetHttpPace(curl, pace, cap);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Get::Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Get::Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        const CURLcode rc = curl_easy_perform(curl);
        long http = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
        curl_easy_cleanup(curl);
        tooSlow = rc == CURLE_OPERATION_TIMEDOUT;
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

bool Matches(const HouseCreative& c, const std::string& bytes) {
    return bytes.size() == c.size && Sha256Hex(bytes) == c.sha256;
}

}  // namespace

HouseAdCatalog::HouseAdCatalog(Source source) : source_(std::move(source)) {
    static std::once_flag curlInit;
    if (!source_.serverUrl.empty())
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The decoders' first use sets them up; here, before the worker can race the main thread.
    PrepareImageDecoding();
    worker_ = std::thread([this] { Run(); });
}

HouseAdCatalog::~HouseAdCatalog() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

std::optional<std::vector<HouseCreative>> HouseAdCatalog::ParseManifest(const std::string& text,
                                                                        std::string& error) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("creatives") ||
        !json["creatives"].is_array()) {
        error = "the advert manifest cannot be read";
        return std::nullopt;
    }
    std::vector<HouseCreative> out;
    for (const auto& e : json["creatives"]) {
        if (!e.is_object()) continue;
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
    // On the fixed clock the game time stands still while a folder's pictures are read, so an
    // advert comes at the same frame however busy the machine is and a script plays the same each
    // run. A server is never waited for: a slow one would freeze the game.
    if (Time::IsFixedStep() && source_.serverUrl.empty()) {
        const auto until = std::chrono::steady_clock::now() + kFolderWait;
        while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!done_) return state_;
    std::lock_guard lock(mutex_);
    if (failed_) {
        state_ = State::Failed;
        return state_;
    }
    creatives_ = std::move(fetched_);
    state_ = State::Ready;
    return state_;
}

std::vector<const HouseCreative*> HouseAdCatalog::OfType(int adType) const {
    std::vector<const HouseCreative*> out;
    for (const auto& c : creatives_) {
        if (c.adType == adType) out.push_back(&c);
    }
    return out;
}

int64_t HouseAdCatalog::DecodedPixels() const {
    std::set<const Sprite*> seen;
    int64_t pixels = 0;
    for (const auto& c : creatives_) {
        if (c.sprite && seen.insert(c.sprite.get()).second)
            pixels += int64_t(c.sprite->width) * c.sprite->height;
    }
    return pixels;
}

void HouseAdCatalog::Fail(std::string why) {
    Log::Error("adverts: " + why);
    std::lock_guard lock(mutex_);
    failed_ = true;
    error_ = std::move(why);
}

void HouseAdCatalog::Run() {
    std::vector<HouseCreative> creatives;
    const bool fromServer = !source_.serverUrl.empty();
    const bool ok = fromServer ? FromServer(creatives) : FromFolder(creatives);
    if (ok) {
        Decode(creatives, fromServer);
        std::lock_guard lock(mutex_);
        fetched_ = std::move(creatives);
    }
    done_ = true;
}

bool HouseAdCatalog::FromFolder(std::vector<HouseCreative>& creatives) {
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
    creatives = std::move(*listed);
    return true;
}

bool HouseAdCatalog::FromServer(std::vector<HouseCreative>& creatives) {
    std::string why, error;
    Get manifest{&cancel_, kMaxManifestBytes, source_.pace};
    if (!manifest.Run(source_.serverUrl + "/manifest.json", why)) {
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
    creatives = std::move(*listed);
    return true;
}

void HouseAdCatalog::Decode(std::vector<HouseCreative>& creatives, bool fromServer) {
    // A picture is known by its name and checksum: many creatives may show one picture, and it
    // costs its pixels once.
    std::map<std::string, SpritePtr> pictures;
    int64_t pixels = 0;
    bool stop = false;
    std::vector<HouseCreative> kept;
    for (auto& c : creatives) {
        if (cancel_) break;
        const std::string key = c.image + "\n" + c.sha256;
        auto known = pictures.find(key);
        if (known == pictures.end()) {
            SpritePtr sprite;
            std::string picture;
            const bool got =
                fromServer ? !stop && FetchPicture(c, picture, stop) : ReadPicture(c, picture);
            int64_t w = 0, h = 0;
            if (got && ImageSize(picture.data(), picture.size(), w, h) && w > 0 && h > 0 &&
                w * h > kMaxPixels - pixels) {
                Log::Error("adverts: " + c.image + " (" + std::to_string(w) + "x" +
                           std::to_string(h) +
                           ") left out: the adverts' pictures would take more "
                           "than " +
                           std::to_string(kMaxPixels) + " pixels");
            } else if (got) {
                sprite = DecodeImage(picture.data(), picture.size(), c.image, /*svg=*/false);
                if (sprite) pixels += int64_t(sprite->width) * sprite->height;
            }
            known = pictures.emplace(key, std::move(sprite)).first;
        }
        if (!known->second) continue;
        c.sprite = known->second;
        kept.push_back(std::move(c));
    }
    creatives = std::move(kept);
}

bool HouseAdCatalog::ReadPicture(const HouseCreative& c, std::string& picture) {
    if (!ReadFile(fs::path(source_.folder) / c.image, kMaxPictureBytes, picture) ||
        !Matches(c, picture)) {
        Log::Error("adverts: " + c.image + " does not match the manifest, left out");
        return false;
    }
    return true;
}

bool HouseAdCatalog::FetchPicture(const HouseCreative& c, std::string& picture, bool& stop) {
    const fs::path cached = fs::path(source_.cacheDir) / c.image;
    // A cached picture serves while it is the one the manifest describes.
    if (ReadFile(cached, kMaxPictureBytes, picture) && Matches(c, picture)) return true;
    std::string why;
    Get get{&cancel_, c.size, source_.pace};
    if (!get.Run(source_.serverUrl + "/" + c.image, why) || !Matches(c, get.body)) {
        Log::Error("adverts: " + c.image + " did not arrive as the manifest says, left out" +
                   (why.empty() ? "" : " (" + why + ")"));
        // A server that drips one picture would drip the next: the rest are not waited for.
        if (get.tooSlow) {
            Log::Error("adverts: the content server is too slow; the other pictures are left out");
            stop = true;
        }
        return false;
    }
    // Written aside and renamed, so the cache never holds half a picture.
    std::error_code ec;
    const fs::path part = cached.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(get.body.data(), std::streamsize(get.body.size()));
    }
    fs::rename(part, cached, ec);
    if (ec) fs::remove(part, ec);
    picture = std::move(get.body);
    return true;
}

}  // namespace engine
