/*
 * Checks sound from clip loading to playback, at two levels. Audio sources on game objects play
 * into a recorder that counts plays by clip name, while the mixer tests send clips straight to a
 * backend running on SDL's dummy driver or on a driver name that cannot open. The driver is picked
 * through SDL_AUDIODRIVER, which belongs to the whole process, so it is set before a backend opens
 * the device and unset afterwards. Log checks count messages since the last Clear.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Log.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

std::string Sound(const char* name) {
    return (std::filesystem::path(QUORNA_SOURCE_DIR) / "content" / "sounds" / name).string();
}

TEST_F(UiTest, RecorderCountsPlaysByClipAndSilentSourcesCountNothing) {
    // Filled in by the lambda through its by-reference capture, so they are null until Build has
    // run it.
    AudioSource *click = nullptr, *shuffle = nullptr, *muted = nullptr, *empty = nullptr;
    Build([&](GameObject* canvas) {
        GameObject* sound = canvas->AddChild("soundgameobj");
        click = sound->AddComponent<AudioSource>();
        shuffle = sound->AddChild("Shuffle")->AddComponent<AudioSource>();
        muted = sound->AddChild("Muted")->AddComponent<AudioSource>();
        empty = sound->AddChild("Empty")->AddComponent<AudioSource>();
    });
    click->clip = AudioClip::Load(Sound("click.ogg"));
    shuffle->clip = AudioClip::Load(Sound("shuffle.ogg"));
    // Sharing the clip makes a leak visible: if the muted source were recorded, "click" would
    // count 3 instead of 2.
    muted->clip = click->clip;
    muted->mute = true;
    ASSERT_TRUE(click->clip && shuffle->clip);
    // The clip's name is the file name without folder or extension, and it is the key passed to
    // Count below.
    EXPECT_EQ(click->clip->name, "click");

    AudioRecorder* rec = Audio::Recorder();
    ASSERT_NE(rec, nullptr) << "tests record instead of playing";
    click->Play();
    click->Play();
    shuffle->Play();
    muted->Play();
    empty->Play();
    EXPECT_EQ(rec->Count("click"), 2);
    EXPECT_EQ(rec->Count("shuffle"), 1);
    // Two clicks and one shuffle; the muted source and the one with no clip add nothing.
    EXPECT_EQ(rec->Total(), 3);
    EXPECT_EQ(click->PlayCount(), 2);
    EXPECT_EQ(muted->PlayCount(), 0);
}

TEST(AudioClipTest, MissingFileIsLoggedAndGivesNoClip) {
    Log::SetQuiet(true);
    Log::Clear();
    EXPECT_EQ(AudioClip::Load(Sound("no-such.ogg")), nullptr);
    EXPECT_TRUE(Log::Contains("no-such.ogg"));
}

TEST(MixerTest, DecodesOggAndIgnoresBadBytesWithoutAnAudioDevice) {
    // SDL's dummy driver opens without any sound hardware and plays into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetQuiet(true);
    Log::Clear();
    EXPECT_EQ(Audio::Init(true), "mixer");
    auto win = AudioClip::Load(Sound("win.ogg"));
    ASSERT_TRUE(win);
    Audio::Backend().Play(*win, 1);
    // Has to come before the bad clip plays, since that leaves this same message in the log.
    EXPECT_FALSE(Log::Contains("does not decode"));
    AudioClip bad{"broken", {1, 2, 3, 4}};
    Audio::Backend().Play(bad, 1);
    Audio::Backend().Play(bad, 1);
    EXPECT_EQ(Log::Count("does not decode"), 1) << "a bad clip is tried once";
    Audio::Shutdown();
    // After Shutdown the recorder is in place again, as the recorder test needs if it runs later
    // in this process.
    EXPECT_NE(Audio::Recorder(), nullptr);
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();  // frees SDL's per-thread error text, as the runner does at its end
}

// The window's backend keeps SDL2_mixer and the device off the way to the first frame: neither is
// there until the first frame is on screen (Prepare) or a sound plays, whichever comes first.
TEST(MixerTest, ADeferredBackendLoadsTheMixerAndOpensTheDeviceOnlyWhenAsked) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetQuiet(true);
    Log::Clear();
    auto win = AudioClip::Load(Sound("win.ogg"));
    ASSERT_TRUE(win);
    // Covers both ways of opening: Prepare before Play, then Play alone. The second round can
    // start with audio closed only because the first one reset its backend.
    for (bool prepareFirst : {true, false}) {
        auto backend = MixerBackend::Deferred();
        EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << prepareFirst;
        if (prepareFirst) {
            backend->Prepare();
            EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
            backend->Prepare();  // once open, it stays so
        }
        backend->Play(*win, 1);
        EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO)) << prepareFirst;
        EXPECT_FALSE(Log::Contains("does not decode"));
        backend.reset();
        EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "closed with the backend";
    }
    // With no device it stays silent, and says so once.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto silent = MixerBackend::Deferred();
    silent->Prepare();
    silent->Play(*win, 1);
    // Prepare and Play both meet the missing device, yet one message is logged.
    EXPECT_EQ(Log::Count("sounds are off"), 1);
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
}

TEST(MixerTest, NoDeviceFallsBackToTheRecorder) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::SetQuiet(true);
    // The same call returns "mixer" when the dummy driver is set, so the result depends on whether
    // the device opens.
    EXPECT_EQ(Audio::Init(true), "recorder");
    unsetenv("SDL_AUDIODRIVER");
    Audio::Shutdown();
    SDL_Quit();
}

}  // namespace
