// Level packages: opening, taking assets out, unloading, and refusing damaged or hostile archives.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "Scripts/LoadFromFileExample.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/PendingPictures.h"
#include "tests/assets/ZipMaker.h"

using engine::AssetBundle;

namespace {

// Read once, before the tests run. It is a sound 512x512 JPEG, used both as it is and as raw
// material for damaged ones.
const std::string kPhoto =
    ReadAll(std::string(QUORNA_SOURCE_DIR) + "/content/levels/Level_0/image/1.jpg");

std::unique_ptr<AssetBundle> Open(const std::vector<ZipEntry>& entries,
                                  std::string* error = nullptr,
                                  const engine::BundleLimits& limits = {}) {
    // Builds the archive in memory and opens it. A refusal gives a null pointer, with the reason
    // in error where the caller asked for one.
    return AssetBundle::LoadFromMemory(MakeZip(entries), "test", error, limits);
}

class AssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet still records: the tests go on looking up lines with Log::Contains.
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
    }
};

TEST_F(AssetBundleTest, TakesImagesAndTextsOutAndKeepsThemAfterUnload) {
    auto bundle = Open({{"Assets/Resources/level_7/image/1.jpg", kPhoto},
                        {"Assets/Resources/level_7/text/11.txt", "e:apple"}});
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Contains("Assets/Resources/level_7/image/1.jpg"));
    EXPECT_FALSE(bundle->Contains("Assets/Resources/level_7/image/2.jpg"));
    auto sprite = bundle->LoadImage("Assets/Resources/level_7/image/1.jpg");
    auto text = bundle->LoadTextAsset("Assets/Resources/level_7/text/11.txt");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(text);
    // An asset is named after its file, without folder or ending.
    EXPECT_EQ(sprite->name, "1");
    EXPECT_EQ(sprite->width, 512);
    // Four bytes a pixel, so 512 x 512 x 4 = 1048576 bytes.
    EXPECT_EQ(sprite->rgba.size(), size_t(512 * 512 * 4));
    EXPECT_EQ(text->name, "11");
    EXPECT_EQ(text->bytes, "e:apple");

    // From here the bundle gives nothing more, but the sprite and the text hold their own data and
    // have to stay as they were.
    bundle->Unload();
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_FALSE(bundle->Contains("Assets/Resources/level_7/image/1.jpg"));
    EXPECT_FALSE(bundle->LoadTextAsset("Assets/Resources/level_7/text/11.txt"));
    EXPECT_EQ(sprite->width, 512);
    EXPECT_EQ(text->bytes, "e:apple");
}

TEST_F(AssetBundleTest, RefusesEntryNamesThatLeaveThePackage) {
    // Absolute paths, steps up at the start and in the middle, an empty part, a drive letter,
    // backslashes and a "." part are each refused.
    for (const char* name : {"/etc/passwd", "../x.txt", "Assets/../../x.txt", "a//b.txt",
                             "C:/x.txt", "a\\..\\x.txt", "./a.txt"}) {
        std::string error;
        // The sound entry beside the bad one shows that a single unsafe name refuses the whole
        // package, instead of just being skipped.
        EXPECT_FALSE(Open({{"Assets/ok.txt", "x"}, {name, "x"}}, &error)) << name;
        EXPECT_NE(error.find("unsafe entry name"), std::string::npos) << error;
    }
}

TEST_F(AssetBundleTest, DamagedArchivesAreErrorsNotCrashes) {
    // The long run of one letter is compressed, while the single "b" is stored as it is, which
    // gives the damage checks below one entry of each kind.
    std::string good = MakeZip({{"Assets/a.txt", std::string(5000, 'a')}, {"Assets/b.txt", "b"}});
    // Two entries with one name: the second one's name is made the first's, everywhere.
    std::string twice = good;
    // A zip holds each name twice, before the data and in the directory at the end. "Assets/" is 7
    // characters, so the letter at 7 is the one to change. A changed name no longer matches, so
    // searching again from the same place moves on.
    for (size_t at = twice.find("Assets/b.txt"); at != std::string::npos;
         at = twice.find("Assets/b.txt", at))
        twice[at + 7] = 'a';
    // The two cuts differ: half the file loses the directory altogether, while 10 bytes less
    // damages just the closing record, which is at least 22 bytes long.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"not a zip", "hello, this is not an archive"},
                 {"cut short", good.substr(0, good.size() / 2)},
                 {"no directory end", good.substr(0, good.size() - 10)},
                 {"one name twice", twice}};
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, "bad", &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_TRUE(engine::Log::Contains("holds Assets/a.txt twice"));

    // A damaged entry opens (the directory is whole) but taking it out fails cleanly, and the
    // other entry still comes out, from memory as from a file. The stored entry is caught by its
    // CRC alone.
    const size_t aData = 30 + 12, bData = good.find("Assets/b.txt") + 12;
    // Makes sure the offset is right and the entry is stored, since the damage would otherwise
    // land somewhere else.
    ASSERT_EQ(good[bData], 'b');
    // The process number keeps test runs that go on at the same time from writing to each other's
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("quorna-damaged-" + std::to_string(::getpid()) + ".zip");
    for (auto [damaged, at, other] : {std::tuple{"Assets/a.txt", aData + 4, "Assets/b.txt"},
                                      std::tuple{"Assets/b.txt", bData, "Assets/a.txt"}}) {
        std::string bytes = good;
        // Flipping bits with a value other than zero changes the byte whatever it was: 'b', 0x62,
        // becomes 0x37, which is '7'. The length stays the same, so the sizes still agree.
        bytes[at] ^= 0x55;
        std::ofstream(file, std::ios::binary) << bytes;
        std::unique_ptr<AssetBundle> bundles[] = {AssetBundle::LoadFromMemory(bytes, "damaged"),
                                                  AssetBundle::LoadFromFile(file.string())};
        for (const auto& bundle : bundles) {
            ASSERT_TRUE(bundle) << damaged;
            std::string out;
            EXPECT_FALSE(bundle->ReadBytes(damaged, out)) << damaged;
            // A failed read hands out no partial bytes.
            EXPECT_TRUE(out.empty()) << damaged;
            EXPECT_FALSE(bundle->LoadTextAsset(damaged)) << damaged;
            EXPECT_TRUE(bundle->LoadTextAsset(other)) << damaged;
        }
    }
    std::filesystem::remove(file);
}

// A package file is read from as its entries are taken out: the checks of downloaded bytes hold
// for it, and a file put in its place meanwhile (as the cache replaces a package) does not mix in.
TEST_F(AssetBundleTest, PackageFilesAreCheckedAndReadAsTheyWereOpened) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quorna-package-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "a folder");
    // Returns the full path, so a case in the table below can write its file and name it in one
    // go.
    auto Write = [&](const std::string& file, const std::string& bytes) {
        std::ofstream(dir / file, std::ios::binary) << bytes;
        return (dir / file).string();
    };
    const std::string good = MakeZip({{"Assets/a.txt", "first"}});
    engine::BundleLimits small;
    // One byte less than the archive, so it is refused by the smallest possible margin.
    small.maxArchiveSize = good.size() - 1;
    struct Case {
        const char* what;
        std::string path;
        engine::BundleLimits limits;
    } cases[] = {{"missing", (dir / "missing").string(), {}},
                 {"a folder", (dir / "a folder").string(), {}},
                 {"empty", Write("empty", ""), {}},
                 {"not a zip", Write("text", "hello, this is not an archive"), {}},
                 {"too large", Write("large", good), small},
                 {"unsafe name", Write("unsafe", MakeZip({{"../a.txt", "x"}})), {}}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetBundle::LoadFromFile(c.path, &error, c.limits)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    const std::string path = Write("level_0", good);
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    // A bundle opened from a file takes its name from that file.
    EXPECT_EQ(bundle->Name(), "level_0");
    Write("level_0.part", MakeZip({{"Assets/a.txt", "second"}, {"Assets/b.txt", "b"}}));
    // The rename swaps the file under the path in one step. The bundle opened before still has the
    // old one, so the text read afterwards is "first", and the new package's extra entry is
    // unknown to it.
    std::filesystem::rename(dir / "level_0.part", path);
    auto text = bundle->LoadTextAsset("Assets/a.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->bytes, "first");
    EXPECT_FALSE(bundle->Contains("Assets/b.txt"));
    bundle->Unload();
    EXPECT_FALSE(bundle->LoadTextAsset("Assets/a.txt"));
    std::filesystem::remove_all(dir);
}

TEST_F(AssetBundleTest, LimitsStopZipBombsAndEntryFloods) {
    engine::BundleLimits small;
    // Ten entries, 1 MiB for each and 3 MiB for all together. Each of the three checks below goes
    // over one of these and stays within the other two.
    small.maxEntries = 10;
    small.maxEntrySize = 1 << 20;
    small.maxTotalSize = 3 << 20;
    // Two megabytes of zeros deflate to a couple of kilobytes.
    std::string error;
    EXPECT_FALSE(Open({{"Assets/bomb.txt", std::string(2 << 20, '\0')}}, &error, small));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    std::vector<ZipEntry> many;
    // Eleven tiny entries: one more than allowed, with sizes that do not matter.
    for (int i = 0; i < 11; ++i) many.push_back({"Assets/" + std::to_string(i) + ".txt", "x"});
    EXPECT_FALSE(Open(many, &error, small));
    EXPECT_NE(error.find("too many entries"), std::string::npos) << error;

    // Each entry is 900 KiB, under the 1 MiB limit, but four make 3600 KiB against the 3072
    // allowed. Two make 1800 and open under the same limits.
    std::vector<ZipEntry> total;
    for (int i = 0; i < 4; ++i)
        total.push_back({"Assets/" + std::to_string(i) + ".txt", std::string(900 << 10, 'z')});
    EXPECT_FALSE(Open(total, &error, small));
    EXPECT_TRUE(Open({total[0], total[1]}, &error, small));
}

TEST_F(AssetBundleTest, ImagesThatDoNotDecodeAreNullAndLogged) {
    // The length is passed separately, and 10 is exactly that of the text.
    EXPECT_FALSE(engine::DecodeImage("not a jpeg", 10, "x.jpg"));
    EXPECT_FALSE(engine::LoadImageFile("no/such/file.png"));
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">)"
                      R"(<rect width="8" height="4" fill="#ff0000"/></svg>)";
    // Without a fourth argument SVG is accepted; a test below turns it off.
    auto sprite = engine::DecodeImage(svg.data(), svg.size(), "red.svg");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 8);
    EXPECT_EQ(sprite->height, 4);
    // Pixels are stored as red, green, blue and alpha, so a solid red one starts with 255, 0 and
    // has 255 as its fourth byte.
    EXPECT_EQ(sprite->rgba[0], 255);
    EXPECT_EQ(sprite->rgba[1], 0);
    EXPECT_EQ(sprite->rgba[3], 255);
}

// A picture is outside input: its header may claim a size that would take gigabytes to decode.
// The claim is read first and refused; sound pictures of every kind still decode.
TEST_F(AssetBundleTest, PicturesClaimingHugeSizesAreRefusedBeforeDecoding) {
    // The JPEG's frame header (SOF0..SOF2) holds height and width after the precision byte.
    auto JpegClaiming = [](std::string jpeg, int w, int h) {
        // Starts after the two bytes that open every JPEG and stops early enough that the size
        // bytes are inside the string. The marker takes two bytes, the length two and the
        // precision one, so height is at 5 and width at 7, high byte first: 60000 is 0xEA60,
        // written as EA 60.
        for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
            if (uint8_t(jpeg[i]) == 0xFF && uint8_t(jpeg[i + 1]) >= 0xC0 &&
                uint8_t(jpeg[i + 1]) <= 0xC2) {
                jpeg[i + 5] = char(h >> 8), jpeg[i + 6] = char(h);
                jpeg[i + 7] = char(w >> 8), jpeg[i + 8] = char(w);
                break;
            }
        }
        return jpeg;
    };
    // The PNG's IHDR with its checksum made right again, so only the size is wrong.
    auto PngClaiming = [](std::string png, uint32_t w, uint32_t h) {
        // The signature takes 8 bytes and the chunk's length and type 4 each, so width is at 16
        // and height at 20, both high byte first.
        for (int i = 0; i < 4; ++i) {
            png[16 + size_t(i)] = char(w >> (24 - 8 * i));
            png[20 + size_t(i)] = char(h >> (24 - 8 * i));
        }
        // The checksum covers the type and the 13 data bytes, 17 from offset 12, and is stored
        // right after them at 29. Left as it was, the picture could be refused for its checksum
        // and not for its size.
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
        for (int i = 0; i < 4; ++i) png[29 + size_t(i)] = char(crc >> (24 - 8 * i));
        return png;
    };
    const std::string png = ReadAll(std::string(QUORNA_SOURCE_DIR) + "/content/ui/coin.png");
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40000" )"
                            R"(height="40000"><rect width="8" height="4"/></svg>)";
    // A known format that is not among those accepted, so it has to be refused for its kind, not
    // for a size.
    const std::string bmp = std::string("BM") + std::string(60, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    } refused[] = {
        {"JPEG of 60000x60000", JpegClaiming(kPhoto, 60000, 60000), "claims 60000x60000"},
        {"JPEG of 5000x5000", JpegClaiming(kPhoto, 5000, 5000), "claims 5000x5000"},
        {"JPEG of 9000x16", JpegClaiming(kPhoto, 9000, 16), "claims 9000x16"},
        {"PNG of 30000x30000", PngClaiming(png, 30000, 30000), "claims 30000x30000"},
        {"SVG of 40000x40000", svg, "claims 40000x40000"},
        {"BMP", bmp, "not a readable"},
        {"SVG in a package", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"/>)",
         "not a readable JPEG or PNG"},
        {"cut JPEG header", kPhoto.substr(0, 40), "not a readable"},
    };
    for (const Case& c : refused) {
        engine::Log::Clear();
        // Turns SVG off for the one case that stands for a picture from a package. That drawing is
        // a modest 8x4, so it is refused for its kind alone.
        const bool svg = std::string(c.name) != "SVG in a package";
        EXPECT_FALSE(engine::DecodeImage(c.bytes.data(), c.bytes.size(), c.name, svg)) << c.name;
        // The logged words tell a refused size claim from a picture that merely failed to decode.
        EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.name;
    }
    // The same photo without the changed header decodes, so the refusals above were due to the
    // claims.
    auto photo = engine::DecodeImage(kPhoto.data(), kPhoto.size(), "photo");
    ASSERT_TRUE(photo);
    EXPECT_GT(photo->width, 0);
    EXPECT_TRUE(engine::DecodeImage(png.data(), png.size(), "coin"));
}

// The loader takes what the package holds, in number order, and skips what is missing.
TEST_F(AssetBundleTest, LoaderTakesTheLevelsAssetsInNumberOrder) {
    std::vector<ZipEntry> entries;
    // Put in out of order and with 3 missing, so the sorted result 1, 2, 4 cannot come from the
    // archive's own order.
    for (int n : {4, 1, 2}) entries.push_back({LoadFromFileExample::ImagePath(7, n), kPhoto});
    // Numbers 30 down to 11 without 12 leave 19 texts. Each holds its own number, so the positions
    // can be checked: 11 is followed by 13, and 30 is last, at 18.
    for (int n = 30; n >= 11; --n)
        if (n != 12) entries.push_back({LoadFromFileExample::TextPath(7, n), std::to_string(n)});
    // Photo 3 exists for level 6 only. It must not fill the gap in level 7.
    entries.push_back({LoadFromFileExample::ImagePath(6, 3), kPhoto});
    auto bundle = Open(entries);
    ASSERT_TRUE(bundle);
    LoadFromFileExample load;
    auto sprites = load.LoadBundles(bundle.get(), 7);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name, "1");
    EXPECT_EQ(sprites[1]->name, "2");
    EXPECT_EQ(sprites[2]->name, "4");
    auto texts = load.LoadBundles_TextAsset(bundle.get(), 7);
    ASSERT_EQ(texts.size(), 19u);
    EXPECT_EQ(texts[0]->bytes, "11");
    EXPECT_EQ(texts[1]->bytes, "13");
    EXPECT_EQ(texts[18]->bytes, "30");
    // A gap in the numbers is normal and is not logged as a problem, unlike a picture that does
    // not decode.
    EXPECT_FALSE(engine::Log::Contains("find a problem"));
    // Whole division by five picks the package: 7 / 5 is 1.
    EXPECT_EQ(LoadFromFileExample::PackageName(7 / 5), "level_1");
    EXPECT_EQ(LoadFromFileExample::ImagePath(7, 1), "Assets/Resources/level_7/image/1.jpg");
}

TEST_F(AssetBundleTest, LoaderLogsAndKeepsWhatItTookWhenAPhotoIsBroken) {
    auto bundle = Open({{LoadFromFileExample::ImagePath(0, 1), kPhoto},
                        {LoadFromFileExample::ImagePath(0, 2), "broken"},
                        {LoadFromFileExample::ImagePath(0, 3), kPhoto}});
    LoadFromFileExample load;
    // The list ends at the broken photo, so the sound third one is not taken either.
    EXPECT_EQ(load.LoadBundles(bundle.get(), 0).size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("Sprite find a problem"));

    // No package at all (the data folder lacks it): both messages, nothing taken.
    engine::Log::Clear();
    EXPECT_TRUE(load.LoadBundles(nullptr, 0).empty());
    EXPECT_TRUE(load.LoadBundles_TextAsset(nullptr, 0).empty());
    EXPECT_TRUE(engine::Log::Contains("Sprite find a problem"));
    EXPECT_TRUE(engine::Log::Contains("Text find a problem"));
}

// A level starts with the photo its stage shows decoded and the others checked but kept as their
// bytes until something needs them (the painter drawing one); whenever they are decoded, and
// again after their pixels were let go, they are the pictures decoded at once.
TEST_F(AssetBundleTest, LoaderDecodesTheShownPhotoNowAndTheOthersWhenNeeded) {
    // The waiting pictures are shared by the whole program, so those left by other tests are
    // dropped first.
    engine::PendingPictures::Clear();
    std::vector<ZipEntry> entries;
    // Photo 5 is sound but lies behind the broken 4, so it must not turn up in either list.
    for (int n : {1, 2, 3, 5}) entries.push_back({LoadFromFileExample::ImagePath(3, n), kPhoto});
    entries.push_back({LoadFromFileExample::ImagePath(3, 4), "broken"});
    auto bundle = Open(entries);
    ASSERT_TRUE(bundle);
    LoadFromFileExample load;
    // Loaded without a shown photo, everything is decoded at once. These pixels are what the later
    // decoding is compared with.
    const auto whole = load.LoadBundles(bundle.get(), 3);
    ASSERT_EQ(whole.size(), 3u) << "the broken fourth photo ends the list";
    engine::Log::Clear();
    // This is a position in the list, not a photo number: 1 means the second photo, sprites[1].
    // The log was cleared just before, so the message checked next comes from this call.
    const auto sprites = load.LoadBundles(bundle.get(), 3, /*firstShown=*/1);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_TRUE(engine::Log::Contains("Sprite find a problem"))
        << "a header that does not read still ends the list there";
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->width, whole[i]->width) << "the size is known at once";
        EXPECT_EQ(sprites[i]->height, whole[i]->height);
    }
    EXPECT_EQ(sprites[1]->rgba, whole[1]->rgba);
    // The photos put off are not queued for decoding in the background; they wait until Finish
    // asks for them.
    EXPECT_FALSE(engine::PendingPictures::DecodeNext()) << "nothing waits for a turn";
    EXPECT_TRUE(sprites[0]->rgba.empty());
    EXPECT_TRUE(sprites[2]->rgba.empty());

    // Finish decodes this one picture and says whether it had anything to do, so a second call
    // returns false. The first photo stays undecoded.
    EXPECT_TRUE(engine::PendingPictures::Finish(sprites[2].get()));
    EXPECT_EQ(sprites[2]->rgba, whole[2]->rgba);
    EXPECT_FALSE(engine::PendingPictures::Finish(sprites[2].get())) << "it is there already";
    EXPECT_TRUE(sprites[0]->rgba.empty());

    // Let go, as the painter does once its textures are made, and decoded again alike; the photo
    // decoded at once can be let go as well.
    for (const auto& photo : {sprites[1], sprites[2], whole[0]}) {
        const std::vector<uint8_t> before = photo->rgba;
        // Release returns true just when there were pixels to drop, and enough is kept for Finish
        // to make the same ones again.
        EXPECT_TRUE(engine::PendingPictures::Release(photo.get()));
        EXPECT_TRUE(photo->rgba.empty());
        EXPECT_FALSE(engine::PendingPictures::Release(photo.get()));
        EXPECT_TRUE(engine::PendingPictures::Finish(photo.get()));
        EXPECT_EQ(photo->rgba, before);
    }
    // This one was never decoded, so it has no pixels to drop.
    EXPECT_FALSE(engine::PendingPictures::Release(sprites[0].get())) << "nothing to let go";
}

// The packages the build makes: level 7 is in level_1, with all its assets.
TEST_F(AssetBundleTest, BuiltSamplePackagesHoldEveryLevel) {
    // Levels 0 and 4 are the first and last of package 0, and 5, 7 and 9 lie in package 1, so both
    // sides of the boundary are checked.
    for (int level : {0, 4, 5, 7, 9}) {
        std::string path = std::string(QUORNA_BINARY_DIR) + "/data/AssetBundles/" +
                           LoadFromFileExample::PackageName(level / 5);
        auto bundle = AssetBundle::LoadFromFile(path);
        ASSERT_TRUE(bundle) << path;
        LoadFromFileExample load;
        auto sprites = load.LoadBundles(bundle.get(), level);
        auto texts = load.LoadBundles_TextAsset(bundle.get(), level);
        // Unloaded before the checks, as what was taken out has to stand on its own.
        bundle->Unload();
        EXPECT_EQ(sprites.size(), 5u) << level;
        // Twenty texts are the full run of numbers from 11 to 30.
        EXPECT_EQ(texts.size(), 20u) << level;
        for (const auto& s : sprites) EXPECT_EQ(s->width, 512);
    }
}

// Fifty levels in ten packages of five: each package holds its own five levels and no other, and
// there is no eleventh.
TEST_F(AssetBundleTest, BuiltSamplePackagesAreTenOfFiveLevels) {
    const std::string dir = std::string(QUORNA_BINARY_DIR) + "/data/AssetBundles/";
    for (int p = 0; p < 10; ++p) {
        SCOPED_TRACE(p);
        auto bundle = AssetBundle::LoadFromFile(dir + LoadFromFileExample::PackageName(p));
        ASSERT_TRUE(bundle);
        std::set<std::string> levels;
        for (const auto& name : bundle->GetAllAssetNames()) {
            const std::string prefix = "Assets/Resources/";
            // Searching backwards from position 0 can match at the very start alone, so this asks
            // whether the name begins with the prefix.
            ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
            // Cuts out the folder after the prefix: in "Assets/Resources/level_7/image/1.jpg" the
            // prefix is 17 long and the next slash is at 24, which leaves the 7 characters of
            // "level_7". The set keeps each level once however many assets it has.
            levels.insert(
                name.substr(prefix.size(), name.find('/', prefix.size()) - prefix.size()));
        }
        bundle->Unload();
        std::set<std::string> expected;
        for (int level = 5 * p; level < 5 * p + 5; ++level)
            expected.insert("level_" + std::to_string(level));
        // Comparing whole sets catches a missing level as well as one that belongs to another
        // package; package 1 has to hold level_5 to level_9.
        EXPECT_EQ(levels, expected);
    }
    EXPECT_FALSE(std::filesystem::exists(dir + LoadFromFileExample::PackageName(10)));
}

}  // namespace
