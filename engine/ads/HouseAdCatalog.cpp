/*
 * Turns a manifest into creatives with checked pictures, one step per poll. Start obtains the
 * manifest from the server or the folder, OnManifest queues its usable entries in pending_, and
 * NextPicture walks that queue until the state is Ready. TakePicture records each outcome in
 * pictures_ without moving next_; the following NextPicture call sees the record, publishes the
 * creative if there is a sprite, and advances. A bad picture costs only the creatives that name
 * it, while an unreadable manifest fails the whole catalogue. Decoded does the late pixel work and
 * can still withdraw a picture after Ready.
 */
#include "engine/ads/HouseAdCatalog.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/ads/AdType.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Log.h"
#include "engine/core/PendingPictures.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

constexpr uint64_t kMaxManifestBytes = 256 * 1024;
// Limits the compressed file; the decoded size is held separately by kMaxPixels.
constexpr uint64_t kMaxPictureBytes = 8 * 1024 * 1024;
// A rewarded card nobody would sit through is a mistake in the manifest.
constexpr double kMaxCardSeconds = 300;

// Picture names end up in paths and URLs: nothing that could climb out of the folder.
bool IsPlainFileName(const std::string& name) {
    // One to 100 characters, starting with a letter or digit. "a/b.png" fails the pattern because
    // of the slash; "a..png" passes it and is refused by the search for two dots.
    static const std::regex plain("[A-Za-z0-9][A-Za-z0-9_.-]{0,99}");
    return std::regex_match(name, plain) && name.find("..") == std::string::npos;
}

// Zero marks an unknown kind, which works because no AdType code is zero; ParseManifest drops such
// entries.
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

// A file of at most `cap` bytes.
bool ReadFile(const std::string& path, uint64_t cap, std::string& out) {
    const int64_t size = platform::Files::Size(path);
    std::vector<uint8_t> bytes;
    // The size is tested before reading, so an oversized file is never loaded into memory.
    if (size < 0 || uint64_t(size) > cap || !platform::Files::Read(path, bytes).Ok()) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// The length is compared first, so a file of the wrong size is refused without being hashed.
bool Matches(const HouseCreative& c, const std::string& bytes) {
    return bytes.size() == c.size && Sha256Hex(bytes) == c.sha256;
}

std::string AsString(std::vector<uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The cache reads its folder from source_, not from the moved-out parameter. That relies on
// source_ being declared before cache_ in the class.
HouseAdCatalog::HouseAdCatalog(Source source)
    : source_(std::move(source)), cache_(source_.cacheDir) {
    PrepareImageDecoding();
}

std::optional<std::vector<HouseCreative>> HouseAdCatalog::ParseManifest(const std::string& text,
                                                                        std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value. The tests below
    // run in order: the const lookup of "creatives" is valid only once the key is known to exist.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("creatives") ||
        !json["creatives"].is_array()) {
        error = "the advert manifest cannot be read";
        return std::nullopt;
    }
    std::vector<HouseCreative> out;
    // A faulty entry is skipped by itself, so an empty result is still a success and leads to a
    // Ready catalogue with nothing to show.
    for (const auto& e : json["creatives"]) {
        if (!e.is_object()) continue;
        HouseCreative c;
        c.name = Field(e, "name");
        c.adType = TypeCode(Field(e, "type"));
        c.image = Field(e, "image");
        c.sha256 = Field(e, "sha256");
        c.link = Field(e, "link");
        c.action = Field(e, "action");
        if (e.contains("title") && e["title"].is_object()) {
            for (const auto& [language, title] : e["title"].items()) {
                if (title.is_string()) c.titles[language] = title.get<std::string>();
            }
            // Without an English title the fallback is empty, even when other languages are
            // present.
            c.title = c.titles.count("en") ? c.titles["en"] : std::string();
        } else {
            c.title = Field(e, "title");
        }
        // A missing, negative or fractional size leaves the default 0, which the check below
        // refuses. Missing seconds or amount keep their defaults of 15 and 1 and pass.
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

// A manifest with one plain title leaves `titles` empty, so every language gets that title.
std::string HouseCreative::TitleIn(const std::string& language) const {
    auto it = titles.find(language);
    return it != titles.end() ? it->second : title;
}

HouseAdCatalog::State HouseAdCatalog::Poll() {
    // On the fixed clock a folder's pictures are all read in the frame that first asks, so an
    // advert comes at the same frame however busy the machine is and a script plays the same each
    // run. A server is never waited for: a slow one would freeze the game.
    const bool whole = Time::IsFixedStep() && source_.serverUrl.empty();
    // At least one step runs per call. The loop ends because each picture step either records a
    // new picture or finishes the queue.
    do {
        Step();
    } while (whole && state_ == State::Fetching);
    return state_;
}

// The pointers lead into creatives_, which can reallocate while pictures are still arriving; they
// hold once the state has left Fetching.
std::vector<const HouseCreative*> HouseAdCatalog::OfType(int adType) const {
    std::vector<const HouseCreative*> out;
    for (const auto& c : creatives_) {
        if (c.adType == adType && c.sprite) out.push_back(&c);
    }
    return out;
}

// Counts by sprite address: two creatives sharing one 1000x500 picture add 500,000 pixels, not a
// million.
int64_t HouseAdCatalog::DecodedPixels() const {
    std::set<const Sprite*> seen;
    int64_t pixels = 0;
    for (const auto& c : creatives_) {
        if (c.sprite && seen.insert(c.sprite.get()).second)
            pixels += int64_t(c.sprite->width) * c.sprite->height;
    }
    return pixels;
}

// Reached only before the picture phase, so a failed catalogue has no creatives. Step does nothing
// in this state, which makes the failure final.
void HouseAdCatalog::Fail(std::string why) {
    Log::Error("adverts: " + why);
    error_ = std::move(why);
    transfer_.reset();
    pending_.clear();
    state_ = State::Failed;
}

void HouseAdCatalog::Step() {
    if (state_ != State::Fetching) return;
    switch (phase_) {
        case Phase::Start:
            return Start();
        case Phase::Manifest: {
            const auto progress = transfer_->Poll();
            if (progress.state == platform::HttpTransfer::State::Running) return;
            // Moving the transfer out leaves transfer_ null, which FetchPicture relies on to tell
            // that no download is under way.
            auto done = std::move(transfer_);
            if (progress.state == platform::HttpTransfer::State::Failed)
                return Fail("cannot fetch the advert manifest: " + done->Failure().Text());
            return OnManifest(AsString(done->TakeBody()));
        }
        case Phase::Pictures:
            return NextPicture();
    }
}

// A server address wins over the folder. The download is only begun here and polled from the next
// step on, whereas a folder's manifest is read and parsed within this step.
void HouseAdCatalog::Start() {
    if (!source_.serverUrl.empty()) {
        phase_ = Phase::Manifest;
        transfer_ = platform::Http::Get(
            {source_.serverUrl + "/manifest.json", kMaxManifestBytes, source_.pace});
        return;
    }
    std::string text;
    const std::string manifest = source_.folder + "/manifest.json";
    if (!ReadFile(manifest, kMaxManifestBytes, text))
        return Fail("no advert manifest in " + source_.folder);
    OnManifest(text);
}

void HouseAdCatalog::OnManifest(const std::string& text) {
    std::string error;
    auto listed = ParseManifest(text, error);
    if (!listed) return Fail(error);
    pending_ = std::move(*listed);
    next_ = 0;
    phase_ = Phase::Pictures;
}

// For creatives showing A, B, A from a folder, the first call reads A; the second publishes it and
// reads B; the third publishes B and the last A, then sets Ready. The key joins name and checksum
// with a line break, which a plain file name cannot contain, so two pairs never collide.
void HouseAdCatalog::NextPicture() {
    // Creatives whose picture is known already cost nothing: on to one that needs work.
    while (next_ < pending_.size()) {
        const HouseCreative& c = pending_[next_];
        auto known = pictures_.find(c.image + "\n" + c.sha256);
        if (known == pictures_.end()) break;
        // A null sprite records a picture that was left out; its creatives are passed over without
        // another attempt.
        if (known->second) {
            HouseCreative kept = std::move(pending_[next_]);
            kept.sprite = known->second;
            creatives_.push_back(std::move(kept));
        }
        ++next_;
    }
    if (next_ == pending_.size()) {
        pending_.clear();
        state_ = State::Ready;
        return;
    }
    const HouseCreative& c = pending_[next_];
    if (!source_.serverUrl.empty()) return FetchPicture(c);
    std::string picture;
    if (!ReadFile(source_.folder + "/" + c.image, kMaxPictureBytes, picture) ||
        !Matches(c, picture)) {
        Log::Error("adverts: " + c.image + " does not match the manifest, left out");
        picture.clear();
    }
    TakePicture(picture);
}

// Called again on each step until the picture is settled; transfer_ being set means this
// creative's download is already running.
void HouseAdCatalog::FetchPicture(const HouseCreative& c) {
    if (!transfer_) {
        // A cached picture serves while it is the one the manifest describes.
        if (auto cached = cache_.Cached(c.image, {c.size, c.sha256}))
            return TakePicture(AsString(std::move(*cached)));
        // After a timeout, pictures missing from the cache are recorded as absent at once, while
        // cached ones are still served because the cache is asked first.
        if (stop_) return TakePicture({});
        transfer_ = platform::Http::Get({source_.serverUrl + "/" + c.image, c.size, source_.pace});
    }
    const auto progress = transfer_->Poll();
    if (progress.state == platform::HttpTransfer::State::Running) return;
    auto done = std::move(transfer_);
    std::string picture;
    if (progress.state == platform::HttpTransfer::State::Done) picture = AsString(done->TakeBody());
    // A failed transfer leaves `picture` empty, so failures and wrong contents share this path.
    if (picture.empty() || !Matches(c, picture)) {
        const std::string why = done->Failure().Text();
        Log::Error("adverts: " + c.image + " did not arrive as the manifest says, left out" +
                   (why.empty() ? "" : " (" + why + ")"));
        if (done->Failure().GetKind() == platform::Error::Kind::Timeout) {
            Log::Error("adverts: the content server is too slow; the other pictures are left out");
            stop_ = true;
        }
        return TakePicture({});
    }
    // Kept whole or not at all, so the cache never holds half a picture.
    const std::vector<uint8_t> bytes(picture.begin(), picture.end());
    // A failed store is only logged: the picture is already verified and still serves this run.
    if (auto e = cache_.Store(c.image, bytes); !e.Ok()) Log::Error("adverts: " + e.Text());
    TakePicture(picture);
}

// Settles the current picture for good; an empty string means there is none. next_ stays put, so
// the next NextPicture call hands the result to this creative.
void HouseAdCatalog::TakePicture(const std::string& picture) {
    HouseCreative& c = pending_[next_];
    SpritePtr sprite;
    int64_t w = 0, h = 0;
    // The budget is 6144 x 4096 = 25,165,824 pixels. With 20,000,000 used, a 2048x2048 picture
    // (4,194,304) fits and leaves 971,520, so a following 1024x1024 one (1,048,576) is left out,
    // though a smaller one later may still fit.
    if (!picture.empty() && ImageSize(picture.data(), picture.size(), w, h) && w > 0 && h > 0 &&
        w * h > kMaxPixels - pixels_) {
        Log::Error("adverts: " + c.image + " (" + std::to_string(w) + "x" + std::to_string(h) +
                   ") left out: the adverts' pictures would take more than " +
                   std::to_string(kMaxPixels) + " pixels");
    } else if (!picture.empty()) {
        sprite = DecodeImageOnDemand(picture, c.image);
        if (sprite) pixels_ += int64_t(sprite->width) * sprite->height;
    }
    // Known now, with or without a picture: the next creative that names it takes the same.
    pictures_.emplace(c.image + "\n" + c.sha256, std::move(sprite));
}

bool HouseAdCatalog::Decoded(const HouseCreative& creative) {
    // A copy, because `creative` may be an element of creatives_ whose sprite is cleared below;
    // the copy keeps the picture alive for the comparisons.
    const SpritePtr picture = creative.sprite;
    if (!picture) return false;
    // Raw addresses suffice here: pictures_ keeps every decoded sprite alive, so an address is not
    // reused.
    if (decoded_.count(picture.get())) return true;
    PendingPictures::Finish(picture.get());
    if (picture->width > 0 && picture->height > 0 && !picture->rgba.empty()) {
        decoded_.insert(picture.get());
        return true;
    }
    Log::Error("adverts: " + creative.image + " does not decode, left out");
    for (auto& c : creatives_) {
        if (c.sprite == picture) c.sprite = nullptr;
    }
    // Clearing the record too makes the picture count as left out everywhere; the creatives stay
    // in place, so pointers from OfType remain valid.
    for (auto& [key, known] : pictures_) {
        if (known == picture) known = nullptr;
    }
    return false;
}

}  // namespace engine
