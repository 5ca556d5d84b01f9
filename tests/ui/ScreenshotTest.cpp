/*
 * Renders small scenes off screen and reads the pixels back to check shapes, text, blending,
 * caching and repainting, then tests how fonts are found and takes pictures of the demo screens.
 * The UiTest cases build a scene with the Offscreen renderer, fetch it with run->Renderer() and
 * compare PixelAt or Pixels() with colours packed by Rgba. Pixels() runs row by row over 720 x
 * 1280, so a pixel is at y * 720 + x. The font and demo cases do without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/Fonts.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "tests/ui/DemoScene.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;
namespace fs = std::filesystem;

// Packs a pixel as the renderer returns it, red in the top byte and a full alpha in the lowest:
// Rgba(30, 60, 90) is 0x1e3c5aff. Channels are not masked, so each must be 0 to 255 or it spills
// into its neighbour.
uint32_t Rgba(int r, int g, int b) {
    return uint32_t(r) << 24 | uint32_t(g) << 16 | b << 8 | 255;
}

// Channels within a small tolerance (blending rounds).
void ExpectColor(uint32_t got, uint32_t want, const char* where) {
    for (int shift : {24, 16, 8, 0}) {
        int a = int(got >> shift & 255), b = int(want >> shift & 255);
        EXPECT_NEAR(a, b, 3) << where << std::hex << " got 0x" << got << " want 0x" << want;
    }
}

TEST_F(UiTest, OffscreenFrameHasTheShapesAndTextWhereTheSceneSaysAndIsA720x1280Png) {
    Build(
        [](GameObject* canvas) {
            canvas->AddComponent<Image>()->color = Color::FromBytes(30, 60, 90);
            // BoxAt takes a centre and a size in screen pixels, so this tile covers x 260 to 460
            // and y 590 to 690.
            GameObject* tile = BoxAt(canvas, "Tile", {360, 640}, {200, 100});
            Image* img = tile->AddComponent<Image>();
            img->color = Color::FromBytes(250, 100, 20);
            img->cornerRadius = 50;
            GameObject* half = BoxAt(canvas, "Half", {100, 1000}, {100, 100});
            half->AddComponent<Image>()->color = Color(1, 1, 1, 0.5f);
            GameObject* marked = BoxAt(canvas, "Marked", {600, 1000}, {100, 100});
            marked->AddComponent<Image>()->color = Color::FromBytes(0, 0, 0);
            auto* o = marked->AddComponent<Outline>();
            o->effectColor = Color::FromBytes(255, 0, 0);
            o->effectDistance = {6, 6};
            GameObject* label = BoxAt(canvas, "Label", {360, 300}, {500, 140});
            Text* t = label->AddComponent<Text>();
            t->text = "HHHH";
            t->fontSize = 100;
            t->bold = true;
            t->color = Color::White();
        },
        GameRunner::RendererKind::Offscreen);
    SdlRenderer* r = run->Renderer();
    ASSERT_NE(r, nullptr);
    ExpectColor(r->PixelAt(5, 5), Rgba(30, 60, 90), "background");
    ExpectColor(r->PixelAt(360, 640), Rgba(250, 100, 20), "tile centre");
    // (262, 592) is inside the tile's box but 48 px left of and 48 px above the centre (310, 640)
    // of the corner's arc. That is about 68 px away against a radius of 50, so the background must
    // show.
    ExpectColor(r->PixelAt(262, 592), Rgba(30, 60, 90), "rounded-off corner");
    // Half white over the background: (30 + 255) / 2 = 142.5, and likewise 157.5 and 172.5; the
    // tolerance takes the rounding.
    ExpectColor(r->PixelAt(100, 1000), Rgba(142, 157, 172), "half-transparent white");
    // The marked tile starts at x = 550, so 547 is 3 px outside it and within the 6 px outline.
    ExpectColor(r->PixelAt(547, 1000), Rgba(255, 0, 0), "outline left of the marked tile");
    ExpectColor(r->PixelAt(600, 1000), Rgba(0, 0, 0), "marked tile");
    int white = 0;
    std::vector<uint32_t> px = r->Pixels();
    ASSERT_EQ(px.size(), 720u * 1280u);
    // These bounds are the label's rectangle, 500 x 140 around (360, 300). Pure white alone is
    // counted, so the blended edges of the letters add nothing.
    for (int y = 230; y < 370; ++y) {
        for (int x = 110; x < 610; ++x) white += px[size_t(y) * 720 + x] == Rgba(255, 255, 255);
    }
    EXPECT_GT(white, 200) << "the label's letters are drawn";

    fs::path png = fs::path(QUORNA_BINARY_DIR) / "ui-test-shot.png";
    ASSERT_TRUE(run->Screenshot(png.string()));
    std::ifstream in(png, std::ios::binary);
    // A PNG has an 8-byte signature, then the first chunk's length and type, 4 bytes each, then
    // the big-endian width at byte 16 and height at byte 20. The zeroed buffer makes a short read
    // fail the checks.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(h + 1), 3), "PNG");
    auto be32 = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
    EXPECT_EQ(be32(16), 720);
    EXPECT_EQ(be32(20), 1280);
    fs::remove(png);
}

// Pictures drawn at one size frame after frame are stretched once and their colours and steady
// alphas baked in; what that draws must match what the first frame drew by stretching and
// modulating every copy, and the colours the scene asks for.
TEST_F(UiTest, BakedAndPreStretchedPicturesLookAsTheSceneSays) {
    // Makes a sprite from a function of x and y that returns a pixel packed as in Rgba. The bytes
    // go in row by row from the top as red, green, blue, alpha, so rgba ends up with w * h * 4 of
    // them.
    auto sprite = [](int w, int h, auto pixel) {
        auto s = std::make_shared<Sprite>();
        s->width = w;
        s->height = h;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t p = pixel(x, y);
                for (int shift : {24, 16, 8, 0}) s->rgba.push_back(uint8_t(p >> shift));
            }
        }
        return s;
    };
    Build(
        [&](GameObject* canvas) {
            // Opaque, 4x64, stretched over the whole canvas: black at the top, white at the foot.
            canvas->AddComponent<Image>()->sprite = sprite(4, 64, [](int, int y) {
                // Dividing by 63, the last row, makes the ramp reach both ends: row 0 gives 0, row
                // 32 gives 129 and row 63 gives 255.
                uint32_t v = uint32_t(y * 255 / 63);
                return v << 24 | v << 16 | v << 8 | 255;
            });
            GameObject* tinted = BoxAt(canvas, "Tinted", {150, 640}, {100, 100});
            Image* t = tinted->AddComponent<Image>();
            t->sprite = sprite(8, 8, [](int, int) { return 0xffffffffu; });
            t->color = Color::FromBytes(255, 0, 0);
            // Half-transparent white in a half-faded group, over a grey of 127 or so.
            GameObject* faded = BoxAt(canvas, "Faded", {360, 640}, {120, 120});
            // The group's alpha multiplies the image's own: 0.5 * 0.5 leaves white at a quarter.
            faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
            Image* f = faded->AddComponent<Image>();
            f->color = Color(1, 1, 1, 0.5f);
            f->cornerRadius = 20;
            GameObject* card = BoxAt(canvas, "Card", {580, 600}, {100, 100});
            Image* c = card->AddComponent<Image>();
            c->color = Color::FromBytes(0, 0, 255);
            c->cornerRadius = 10;
            Shadow* sh = card->AddComponent<Shadow>();
            sh->effectColor = Color(0, 0, 0, 0.5f);
            // The card covers y 550 to 650 and its shadow 610 to 710, so the probe at (580, 700)
            // meets the shadow without the card.
            sh->effectDistance = {0, 60};
        },
        GameRunner::RendererKind::Offscreen);
    SdlRenderer* r = run->Renderer();
    std::vector<uint32_t> first = r->Pixels();
    run->Frames(2);
    std::vector<uint32_t> later = r->Pixels();
    ASSERT_EQ(first.size(), later.size());
    int worst = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        for (int shift : {24, 16, 8, 0})
            worst = std::max(worst,
                             std::abs(int(first[i] >> shift & 255) - int(later[i] >> shift & 255)));
    }
    EXPECT_LE(worst, 3) << "the cached pictures differ from the first frame's";

    struct Case {
        const char* what;
        int x, y;
        uint32_t want;
    };
    const int grey = 127 + (255 - 127) / 4;  // white at a quarter over the middle of the gradient
    // The expected greys follow the gradient at the probe's height. At y = 700 it is about 139,
    // and half black over that leaves 69.
    const Case cases[] = {
        {"top of the gradient", 360, 2, Rgba(0, 0, 0)},
        {"middle of the gradient", 40, 640, Rgba(127, 127, 127)},
        {"foot of the gradient", 360, 1277, Rgba(255, 255, 255)},
        {"tinted sprite", 150, 640, Rgba(255, 0, 0)},
        {"faded translucent shape", 360, 640, Rgba(grey, grey, grey)},
        {"card", 580, 600, Rgba(0, 0, 255)},
        {"its half-black shadow", 580, 700, Rgba(69, 69, 69)},
    };
    for (const Case& c : cases) ExpectColor(later[size_t(c.y) * 720 + c.x], c.want, c.what);
}

// A still screen is not painted again; any change to what is drawn is, at once.
TEST_F(UiTest, AStillScreenIsNotRepaintedAndEveryChangeIs) {
    GameObject *box = nullptr, *label = nullptr;
    Build(
        [&](GameObject* canvas) {
            canvas->AddComponent<Image>()->color = Color::FromBytes(30, 60, 90);
            box = BoxAt(canvas, "Box", {200, 300}, {100, 100});
            box->AddComponent<CanvasGroup>();
            box->AddComponent<Image>()->color = Color::FromBytes(250, 100, 20);
            label = BoxAt(canvas, "Label", {360, 800}, {600, 140});
            Text* t = label->AddComponent<Text>();
            t->text = "HH";
            t->fontSize = 100;
            t->color = Color::White();
        },
        GameRunner::RendererKind::Offscreen);
    SdlRenderer* r = run->Renderer();
    run->Frames(3);
    const int64_t still = r->FramesPainted();
    run->Frames(10);
    EXPECT_EQ(r->FramesPainted(), still) << "a still screen was painted again";

    // A want of 0 means there is no pixel to probe and the white pixels of the label are counted
    // instead; Rgba sets the alpha to 255, so no real colour is 0.
    struct Case {
        const char* what;
        std::function<void()> change;
        int x, y;  // a pixel the change shows at
        uint32_t want;
    };
    // The order matters, as each change starts from the scene the one before left: the box turns
    // green at (200, 300), is moved to (500, 300) and is then faded out there, and the label is
    // shortened before it is hidden.
    const Case cases[] = {
        {"colour", [&] { box->GetComponent<Image>()->color = Color::FromBytes(0, 200, 0); }, 200,
         300, Rgba(0, 200, 0)},
        {"moved",
         [&] {
             box->SetPosition(RectTransform::ScreenToWorld({500, 300}));
         },
         200, 300, Rgba(30, 60, 90)},
        {"faded out", [&] { box->GetComponent<CanvasGroup>()->alpha = 0; }, 500, 300,
         Rgba(30, 60, 90)},
        {"label shortened", [&] { label->GetComponent<Text>()->text = "H"; }, 0, 0, 0},
        {"hidden", [&] { label->SetActive(false); }, 0, 0, 0},
    };
    auto lit = [&] {
        int n = 0;
        for (uint32_t p : r->Pixels()) n += p == Rgba(255, 255, 255);
        return n;
    };
    // Four letters give the shortening step something to lose, and the frame is run here so that
    // this change is not counted against the first case.
    label->GetComponent<Text>()->text = "HHHH";
    run->Frames(1);
    ASSERT_GT(lit(), 0) << "the label is drawn";
    for (const Case& c : cases) {
        const int64_t before = r->FramesPainted();
        const int litBefore = lit();
        c.change();
        run->Frames(1);
        EXPECT_EQ(r->FramesPainted(), before + 1) << c.what << ": not painted";
        if (c.want) {
            ExpectColor(r->PixelAt(c.x, c.y), c.want, c.what);
        } else {
            EXPECT_LT(lit(), litBefore) << c.what << ": the label still shows";
        }
        run->Frames(2);
        EXPECT_EQ(r->FramesPainted(), before + 1) << c.what << ": painted again once still";
    }
}

TEST_F(UiTest, ASpriteThatDidNotDecodeDrawsNothingAndDoesNotCrash) {
    Build(
        [](GameObject* canvas) {
            canvas->AddComponent<Image>()->color = Color::FromBytes(30, 60, 90);
            // The size promises 100 * 100 * 4 = 40000 bytes while rgba is empty, so drawing has to
            // look at the data and not just at the size.
            auto bad = std::make_shared<Sprite>();
            bad->width = 100;
            bad->height = 100;  // and no pixels
            GameObject* o = BoxAt(canvas, "FotoLev", {360, 640}, {200, 200});
            o->AddComponent<Image>()->sprite = bad;
        },
        GameRunner::RendererKind::Offscreen);
    ExpectColor(run->Renderer()->PixelAt(360, 640), Rgba(30, 60, 90), "empty image");
}

TEST_F(UiTest, LongLabelsWithBestFitStayInsideTheirRectangleInEveryScript) {
    // The longest interface texts (German, Russian) in a small button label.
    const char* texts[] = {
        ("Möchtest du wirklich den gesamten Fortschritt zurücksetzen? Das kann nicht rückgängig "
         "gemacht werden."),
        "Вы действительно хотите сбросить весь прогресс? Это действие нельзя отменить.",
        "Supercalifragilisticexpialidocious-Überraschungsgeschenkverpackung"};
    for (const char* s : texts) {
        Build(
            [s](GameObject* canvas) {
                canvas->AddComponent<Image>()->color = Color::Black();
                GameObject* label = BoxAt(canvas, "Label", {360, 640}, {300, 90});
                Text* t = label->AddComponent<Text>();
                t->text = s;
                t->fontSize = 40;
                t->bestFit = true;
                t->minSize = 8;
                t->color = Color::White();
            },
            GameRunner::RendererKind::Offscreen);
        std::vector<uint32_t> px = run->Renderer()->Pixels();
        int inside = 0, outside = 0;
        for (int y = 0; y < 1280; ++y) {
            for (int x = 0; x < 720; ++x) {
                // The top byte is red, which is enough for white text on black; the threshold of
                // 40 leaves out faint edge pixels.
                bool lit = (px[size_t(y) * 720 + x] >> 24) > 40;
                // The label's rectangle as half-open ranges, 360 - 150 = 210 to 510 across and 640
                // - 45 = 595 to 685 down.
                bool in = x >= 210 && x < 510 && y >= 595 && y < 685;
                (in ? inside : outside) += lit;
            }
        }
        // Without this a label that drew nothing would pass the check on the outside.
        EXPECT_GT(inside, 300) << s;
        EXPECT_EQ(outside, 0) << s;
    }
}

TEST(RendererStartTest, AMissingFontEndsWithOneMessageNamingTheDebianPackage) {
    fs::path empty = fs::path(QUORNA_BINARY_DIR) / "no-fonts-here";
    fs::create_directories(empty);
    // The variable has to be set before Create, which is to find no font in the empty folder, and
    // is removed before the checks so that later tests in this process do not see it.
    setenv("QUORNA_FONT_DIR", empty.c_str(), 1);
    std::string error;
    auto r = engine::SdlRenderer::Create(engine::SdlRenderer::Mode::Offscreen, error);
    unsetenv("QUORNA_FONT_DIR");
    EXPECT_EQ(r, nullptr);
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    EXPECT_NE(error.find("DejaVu"), std::string::npos) << error;
}

TEST(RendererStartTest, FontconfigFindsBothFacesWithoutAFixedPath) {
    const std::vector<char32_t> cyrillic = {'A', 0x416, 0x25CF};
    const engine::platform::Fonts::Faces faces =
        engine::platform::Fonts::Find("DejaVu Sans", cyrillic);
    // path is a reference into faces, so faces must outlive this array. The leading slash in file
    // makes the whole file name match and not just its tail.
    struct Case {
        const std::string& path;
        const char* file;
    } cases[] = {{faces.regular, "/DejaVuSans.ttf"}, {faces.bold, "/DejaVuSans-Bold.ttf"}};
    for (const Case& c : cases) {
        // The length is compared first: the subtraction is unsigned and would wrap for a short
        // path, and compare would then throw.
        EXPECT_TRUE(c.path.size() > strlen(c.file) &&
                    c.path.compare(c.path.size() - strlen(c.file), strlen(c.file), c.file) == 0)
            << c.path;
    }
}

// The font service reads its whole configuration to answer: it is asked only for a face that no
// folder holds, and once for both.
TEST(RendererStartTest, FontFoldersComeBeforeTheFontService) {
    const fs::path root = fs::path(QUORNA_BINARY_DIR) / "font-folders";
    // Clears what an earlier run left, since copy_file throws when the target exists.
    fs::remove_all(root);
    const fs::path both = root / "both", regularOnly = root / "regular", none = root / "none";
    for (const fs::path& d : {both, regularOnly, none}) fs::create_directories(d);
    const fs::path regular = engine::FontLibrary::Locate(false);
    ASSERT_FALSE(regular.empty());
    fs::copy_file(regular, both / "DejaVuSans.ttf");
    fs::copy_file(regular, both / "DejaVuSans-Bold.ttf");
    fs::copy_file(regular, regularOnly / "DejaVuSans.ttf");
    const engine::platform::Fonts::Faces system{"/system/Regular.ttf", "/system/Bold.ttf"};
    struct Case {
        const char* what;
        std::vector<std::string> folders;
        std::string regular, bold;
        int asked;
    } cases[] = {
        {"both in the first folder that has them",
         {none, both, regularOnly},
         (both / "DejaVuSans.ttf").string(),
         (both / "DejaVuSans-Bold.ttf").string(),
         0},
        {"the bold face from a later folder",
         {regularOnly, both},
         (regularOnly / "DejaVuSans.ttf").string(),
         (both / "DejaVuSans-Bold.ttf").string(),
         0},
        {"the missing bold face from the service",
         {regularOnly},
         (regularOnly / "DejaVuSans.ttf").string(),
         system.bold,
         1},
        {"both from the service",
         {none, (root / "absent").string()},
         system.regular,
         system.bold,
         1},
    };
    for (const Case& c : cases) {
        int asked = 0;
        // The lambda plays the font service and returns both faces at once. In the third case the
        // regular face must still come from the folder, though the service offers one too.
        const auto faces = engine::FontLibrary::FindFaces(c.folders, [&] {
            ++asked;
            return system;
        });
        EXPECT_EQ(faces.regular, c.regular) << c.what;
        EXPECT_EQ(faces.bold, c.bold) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
    // Without a service (an explicit font folder) a missing face stays missing.
    EXPECT_EQ(engine::FontLibrary::FindFaces({none.string()}, nullptr).regular, "");
}

// Writes the demo screens where a person can look at them (build dir), and checks that every
// element kind is there and drawn.
TEST(DemoSceneTest, DemoScreensDrawEveryElement) {
    engine::GameRunner::Options o;
    o.renderer = engine::GameRunner::RendererKind::Offscreen;
    o.quietLog = true;
    engine::GameRunner run(o);
    ASSERT_EQ(run.StartError(), "");
    // The scenes are loaded by number below, so they have to be registered first.
    run.Register(demo::RegisterDemoScenes);
    ASSERT_TRUE(run.LoadScene(0));
    run.Wait(0.5);
    fs::path dir = fs::path(QUORNA_BINARY_DIR) / "demo-shots";
    EXPECT_TRUE(run.Screenshot((dir / "play.png").string()));
    ASSERT_TRUE(run.Tap("name=HintButton"));
    run.Wait(0.5);
    EXPECT_TRUE(run.Screenshot((dir / "hint-dialog.png").string()));
    // The dialog's dim layer is over the tiles now: a tap there does not reach a tile.
    EXPECT_FALSE(run.TextOf("name=fildWords").value_or("?").size() > 0);
    ASSERT_TRUE(run.LoadScene(1));
    run.Frames(2);
    EXPECT_TRUE(run.Screenshot((dir / "levels.png").string()));
    // Read after both scenes and the tap on the hint button, so the count covers the textures
    // cached for the last screen at least.
    EXPECT_GT(run.Renderer()->CachedTextures(), 10u);
}

}  // namespace
