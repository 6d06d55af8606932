// Sound effects on the rotating channel pool and the dedicated music channel, checked on the
// test backend's channel recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "audio/sfx.h"
#include "engine/settings.h"
#include "platform/audio.h"
#include "platform/testing/test_backend.h"
#include "tests/unit/engine_fixture.h"
#include "tests/unit/test_files.h"

namespace {

namespace fs = std::filesystem;
using plat::test::ChannelCall;
using plat::test::ChannelOp;

// A short silent WAV, so the effect under test is a real loaded sound.
std::string WriteTinyWav(const fs::path& path) { return testfiles::WriteSilentWav(path, 64); }

// Each test starts from fresh globals and default options, with effect 2 bound to a loaded silent
// WAV and the channel recorder emptied, so every recorded operation comes from the test body.
class SfxTest : public enginetest::FreshGlobalsTest {
protected:
    void SetUp() override {
        FreshGlobalsTest::SetUp();
        SetDefaultOptions();
        sound_ = plat::LoadSound(WriteTinyWav(folder_.Root() / "002.wav"));
        ASSERT_NE(sound_, 0);
        sfx[2] = sound_;
        // Cleared after the load so the ordered call lists checked below begin at the effect's own
        // Alloc.
        plat::test::ClearChannelCalls();
    }

    // The value recorded for the first operation of a kind since the last clear.
    float Recorded(ChannelOp op) {
        // Only the first match counts, so a loop that plays several effects must clear the
        // recorder between them, as the case loops do.
        for (const ChannelCall& c : plat::test::ChannelCalls())
            if (c.op == op) return c.value;
        // The NaN also fails the caller's float comparison, so a missing operation can never pass
        // as a value.
        ADD_FAILURE() << "operation not recorded";
        return NAN;
    }

    enginetest::TempFolder folder_;
    int sound_ = 0;
};

// The pool is slots 20 to 255, which is 236 slots, and from fresh globals the first effect lands
// on 21. Plays 0 to 234 take 21 to 255, play 235 wraps to 20, and play 236 returns to 21.
TEST_F(SfxTest, SlotsRotateFrom21Through255ThenWrapTo20) {
    std::vector<int> slots;
    for (int i = 0; i < 237; ++i) {
        PlaySFX(2, 1, 1, 0);
        slots.push_back(LChan);
    }
    EXPECT_EQ(slots[0], 21);
    EXPECT_EQ(slots[234], 255);
    EXPECT_EQ(slots[235], 20);
    EXPECT_EQ(slots[236], 21);
    // Scanning up to 259 shows PlaySFX hands no channel to a slot below 20 or past 255.
    for (int s = 0; s < 260; ++s) {
        if (s >= 20 && s <= 255) {
            EXPECT_NE(Channel[s], 0) << "slot " << s;
        } else {
            EXPECT_EQ(Channel[s], 0) << "slot " << s;
        }
    }
}

TEST_F(SfxTest, OperationOrderOnFreshSlotStillPlayingSlotAndFinishedSlot) {
    PlaySFX(2, 1.5f, 1, 0.5f);
    const int first = Channel[21];
    const std::vector<ChannelCall> fresh = plat::test::ChannelCalls();
    ASSERT_EQ(fresh.size(), 6u);
    EXPECT_EQ(fresh[0].op, ChannelOp::Alloc);
    EXPECT_EQ(fresh[1].op, ChannelOp::Cue);
    EXPECT_EQ(fresh[1].sound, sound_);
    EXPECT_EQ(fresh[2].op, ChannelOp::Volume);
    EXPECT_EQ(fresh[3].op, ChannelOp::Pan);
    EXPECT_FLOAT_EQ(fresh[3].value, 0.5f);
    EXPECT_EQ(fresh[4].op, ChannelOp::Rate);
    EXPECT_FLOAT_EQ(fresh[4].value, 1.5f);
    EXPECT_EQ(fresh[5].op, ChannelOp::Resume);
    for (size_t i = 1; i < fresh.size(); ++i) EXPECT_EQ(fresh[i].channel, first);

    // Round the pool once more: slot 21's first effect still sounds, so it is cut off and the
    // slot gets a fresh channel.
    for (int i = 0; i < 235; ++i) PlaySFX(2, 1, 1, 0);
    // After the first play at 21, the 235 plays cover 22 to 255 (234 plays) and 20 (one play), so
    // the next play lands on 21 again.
    plat::test::ClearChannelCalls();
    PlaySFX(2, 1, 1, 0);
    ASSERT_EQ(LChan, 21);
    const std::vector<ChannelCall> cut = plat::test::ChannelCalls();
    // Seven calls: a Stop on the old channel, then the same six as a fresh slot.
    ASSERT_EQ(cut.size(), 7u);
    EXPECT_EQ(cut[0].op, ChannelOp::Stop);
    EXPECT_EQ(cut[0].channel, first);
    EXPECT_EQ(cut[1].op, ChannelOp::Alloc);
    EXPECT_NE(Channel[21], first);
    EXPECT_EQ(cut[2].op, ChannelOp::Cue);
    EXPECT_EQ(cut[2].channel, Channel[21]);

    // A slot whose channel has finished keeps and reuses it.
    const int second = Channel[21];
    // Marking the channel finished selects the reuse path, which has no Stop and no Alloc.
    plat::test::SetChannelPlaying(second, false);
    for (int i = 0; i < 235; ++i) PlaySFX(2, 1, 1, 0);
    plat::test::ClearChannelCalls();
    PlaySFX(2, 1, 1, 0);
    ASSERT_EQ(LChan, 21);
    EXPECT_EQ(Channel[21], second);
    const std::vector<ChannelCall> reuse = plat::test::ChannelCalls();
    ASSERT_FALSE(reuse.empty());
    EXPECT_EQ(reuse[0].op, ChannelOp::Cue);
    EXPECT_EQ(reuse[0].channel, second);
}

// Every case must leave both LChan and the recorder untouched. This means the rejection happens
// before a slot is claimed.
TEST_F(SfxTest, NothingPlaysAndTheTurnStaysPut) {
    struct Case {
        const char* name;
        int effect;
        int soundVolume;
    };
    const Case cases[] = {
        {"sound volume 0", 2, 0},     {"sound volume negative", 2, -5},
        {"effect not loaded", 3, 50}, {"effect 0 not loaded", 0, 50},
        {"effect below 0", -1, 50},   {"effect above 200", 201, 50},
        {"far outside the table", 100000, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options[12] = c.soundVolume;
        // A mid-pool slot, so any advance would show up as 41.
        LChan = 40;
        plat::test::ClearChannelCalls();
        PlaySFX(c.effect, 1, 1, 0);
        EXPECT_EQ(LChan, 40);
        EXPECT_TRUE(plat::test::ChannelCalls().empty());
    }
    // The next effect that does play takes the slot after the last one used.
    Options[12] = 50;
    PlaySFX(2, 1, 1, 0);
    EXPECT_EQ(LChan, 41);
}

// Rate is held to 0.25 to 4, volume to 0 to 1 before scaling, and pan to -1 to 1. NaN lands on
// each lower limit and infinities on the matching end. For example, rate 10 gives 4, and volume 2
// gives 1 × 0.25.
TEST_F(SfxTest, ArgumentsAreClampedAndNaNTakesTheLowerLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float rate, volume, pan;
        float wantRate, wantVolume, wantPan;
    };
    // Channel volume = 0.25 × clamped volume at the default 50 / 50 settings.
    const Case cases[] = {
        {1, 1, 0, 1, 0.25f, 0},
        {1, 2, 0, 1, 0.25f, 0},
        {1, -0.5f, 0, 1, 0, 0},
        {0.1f, 1, 0, 0.25f, 0.25f, 0},
        {10, 1, 0, 4, 0.25f, 0},
        {1, 1, -3, 1, 0.25f, -1},
        {1, 1, 3, 1, 0.25f, 1},
        {0.25f, 0, -1, 0.25f, 0, -1},
        {4, 1, 1, 4, 0.25f, 1},
        {nan, nan, nan, 0.25f, 0, -1},
        {inf, inf, inf, 4, 0.25f, 1},
        {-inf, -inf, -inf, 0.25f, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.volume << " " << c.pan);
        plat::test::ClearChannelCalls();
        PlaySFX(2, c.rate, c.volume, c.pan);
        EXPECT_FLOAT_EQ(Recorded(ChannelOp::Rate), c.wantRate);
        EXPECT_FLOAT_EQ(Recorded(ChannelOp::Volume), c.wantVolume);
        EXPECT_FLOAT_EQ(Recorded(ChannelOp::Pan), c.wantPan);
    }
}

// For example, sound 70 and master 30 give 2100, then /100 is 21, and /100 again is 0.21. Master 0
// still plays the effect at volume 0, unlike sound volume 0, which plays nothing.
TEST_F(SfxTest, ChannelVolumeIsSoundTimesMasterOver10000TimesVolume) {
    struct Case {
        int master, sound;
        float volume, want;
    };
    const Case cases[] = {
        {100, 100, 1, 1.0f}, {50, 50, 1, 0.25f}, {0, 50, 1, 0.0f},
        {50, 50, 0.5f, 0.125f}, {30, 70, 1, 0.21f}, {100, 1, 1, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.sound << " " << c.volume);
        Options[11] = c.master;
        Options[12] = c.sound;
        const int before = LChan;
        plat::test::ClearChannelCalls();
        PlaySFX(2, 1, c.volume, 0);
        // The slot advances in every case, including master 0.
        EXPECT_EQ(LChan, before + 1);
        // Worked in the same order as the formula, so the exact EXPECT_EQ holds in float. The
        // EXPECT_NEAR ties it to the hand-written value.
        const float want = static_cast<float>(c.sound * c.master) / 100.0f / 100.0f * c.volume;
        EXPECT_EQ(Recorded(ChannelOp::Volume), want);
        EXPECT_NEAR(Recorded(ChannelOp::Volume), c.want, 1e-6);
    }
}

// Music volume is master × music / 10000, so 50 × 40 gives 0.2. Music takes Alloc, Cue, Volume and
// Resume, with no Pan or Rate.
TEST_F(SfxTest, PlayMusicUsesAFreshChannelEachTimeAndStopsTheLast) {
    Options[11] = 50;
    Options[13] = 40;
    PlayMusic(sound_);
    const int first = MusicChannel;
    ASSERT_NE(first, 0);
    const std::vector<ChannelCall> calls = plat::test::ChannelCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, ChannelOp::Alloc);
    EXPECT_EQ(calls[1].op, ChannelOp::Cue);
    EXPECT_EQ(calls[1].sound, sound_);
    EXPECT_EQ(calls[2].op, ChannelOp::Volume);
    EXPECT_FLOAT_EQ(calls[2].value, 0.2f);
    EXPECT_EQ(calls[3].op, ChannelOp::Resume);

    // Music volume 0: nothing happens and the earlier music goes on.
    Options[13] = 0;
    // With music volume 0, PlayMusic makes no channel call at all, so MusicChannel keeps its
    // handle.
    plat::test::ClearChannelCalls();
    PlayMusic(sound_);
    EXPECT_TRUE(plat::test::ChannelCalls().empty());
    EXPECT_EQ(MusicChannel, first);

    // Even a finished channel is replaced, never reused.
    Options[13] = 40;
    // Unlike an effect slot, a finished music channel is still stopped and replaced.
    plat::test::SetChannelPlaying(first, false);
    plat::test::ClearChannelCalls();
    PlayMusic(sound_);
    const std::vector<ChannelCall> again = plat::test::ChannelCalls();
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[0].op, ChannelOp::Stop);
    EXPECT_EQ(again[0].channel, first);
    EXPECT_EQ(again[1].op, ChannelOp::Alloc);
    EXPECT_NE(MusicChannel, first);
    // Slot 20 is the pool's first slot, and no PlaySFX ran in this test.
    EXPECT_EQ(Channel[20], 0);  // the effects pool is not touched
}

}  // namespace
