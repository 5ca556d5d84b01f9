// The desktop host: frames until the client is done, its exit code back, no rest for a client
// that does not ask for one, and the hide hook when the picture goes out of sight and back.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/platform/Host.h"

namespace {

using namespace engine::platform;

// Visible for `shownFor` frames, hidden for as many, shown again; done after `total`.
class Client : public HostClient {
public:
    Client(int total, bool paced, int stillFrom = 0)
        : total_(total), paced_(paced), stillFrom_(stillFrom) {}

    FrameOutcome Frame(double realSeconds) override {
        seconds.push_back(realSeconds);
        FrameOutcome out;
        if (int(seconds.size()) > total_) {
            out.done = true;
            out.exitCode = 7;
            return out;
        }
        const int n = int(seconds.size());
        out.paced = paced_;
        out.display.visible = !(n > 2 && n <= 4);
        out.display.still = stillFrom_ > 0 && n >= stillFrom_;
        return out;
    }
    bool RestUntilEvent(double s) override {
        rests.push_back(s);
        return true;
    }
    void OnHidden(bool hidden) override { hides.push_back(hidden); }

    std::vector<double> seconds, rests;
    std::vector<bool> hides;

private:
    int total_;
    bool paced_;
    int stillFrom_;  // frames from this one on are still (0: none)
};

TEST(HostTest, RunsFramesUntilTheClientIsDoneAndTellsOfHidingAndShowing) {
    Client client(6, false);
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(MakeHost()->Run(client), 7);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    EXPECT_EQ(client.seconds.size(), 7u) << "six frames and the one that said it was done";
    EXPECT_EQ(client.hides, (std::vector<bool>{true, false}));
    EXPECT_TRUE(client.rests.empty()) << "an unpaced client never rests";
    EXPECT_LT(took, 0.05) << "an unpaced client's frames follow at once";
}

TEST(HostTest, APacedClientRestsAndAHiddenOneRestsUntilItsOwnEvent) {
    Client client(6, true);
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(MakeHost()->Run(client), 7);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // Frames 3 and 4 are hidden: the client rests there itself, a slow tick each.
    ASSERT_EQ(client.rests.size(), 2u);
    for (double r : client.rests) EXPECT_NEAR(r, FramePacer::kHiddenTickSeconds, 0.01);
    // The four shown frames rest by the cap: the host slept, so real time reached the client.
    EXPECT_GE(took, 3 * FramePacer::kCapSeconds);
    EXPECT_GE(client.seconds[2], FramePacer::kCapSeconds * 0.9);
}

TEST(HostTest, AStillScreenRestsItsLongerTickUntilItsOwnEvent) {
    Client client(7, true, /*stillFrom=*/6);
    EXPECT_EQ(MakeHost()->Run(client), 7);
    // The hidden frames 3 and 4 and the still frames 6 and 7 rest until an event; 1, 2 and 5 sleep.
    ASSERT_EQ(client.rests.size(), 4u);
    EXPECT_NEAR(client.rests[2], FramePacer::kStillTickSeconds, 0.01);
    EXPECT_NEAR(client.rests[3], FramePacer::kStillTickSeconds, 0.01);
}

}  // namespace
