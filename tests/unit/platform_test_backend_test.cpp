// Behaviours of the test backend that engine and game tests build on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/key_codes.h"
#include "platform/audio.h"
#include "platform/common/png_io.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"
#include "platform/testing/test_backend.h"
#include "platform/text.h"
#include "tests/unit/test_files.h"

namespace fs = std::filesystem;
namespace pt = plat::test;

namespace {

// Resetting around every test returns the backend's shared state, such as the clock, flip count,
// date and recorded calls, to its starting values.
class TestBackend : public ::testing::Test {
protected:
    void SetUp() override { pt::Reset(); }
    void TearDown() override { pt::Reset(); }
};

// KeyHit counts presses of a key since the last KeyHit for it and then zeroes the count; setting a
// held key down again adds nothing, so press, hold, release, press gives 2.
TEST_F(TestBackend, KeyHitCountsPressesSinceThePreviousQuery) {
    // The raw code 65 and vk::A name the same key, as the count of 2 below shows.
    EXPECT_EQ(plat::KeyHit(65), 0);
    pt::PressKey(vk::A);
    pt::SetKey(vk::A, true);  // still held: no new press
    EXPECT_TRUE(plat::KeyDown(vk::A));
    pt::ReleaseKey(vk::A);
    pt::PressKey(vk::A);
    EXPECT_EQ(plat::KeyHit(65), 2);
    EXPECT_EQ(plat::KeyHit(65), 0);  // the query took them
    EXPECT_TRUE(plat::KeyDown(vk::A));
    EXPECT_EQ(plat::KeyHit(66), 0);  // other keys are untouched

    pt::PressKey(vk::Esc);
    pt::TypeChar('a');
    plat::FlushKeys();
    EXPECT_EQ(plat::KeyHit(27), 0);
    EXPECT_EQ(plat::GetChar(), 0);
    EXPECT_TRUE(plat::KeyDown(vk::Esc));  // flushing forgets hits, not what is held

    // Codes out of range read as not held and as having no hits.
    EXPECT_FALSE(plat::KeyDown(-1));
    EXPECT_EQ(plat::KeyHit(100000), 0);
}

TEST_F(TestBackend, MouseJoysticksAndQuit) {
    pt::SetMouse(640, 480);
    EXPECT_FLOAT_EQ(plat::MouseX(), 640);
    plat::MoveMouse(10, 20);
    EXPECT_FLOAT_EQ(plat::MouseY(), 20);
    // Setting button 1 down twice counts one hit, because the second call is no new press.
    pt::SetMouseButton(1, true);
    pt::SetMouseButton(1, true);
    EXPECT_EQ(plat::MouseHit(1), 1);
    EXPECT_TRUE(plat::MouseDown(1));
    plat::HideMouse();
    EXPECT_FALSE(pt::MouseVisible());

    // With no pads, JoyHat reads -1; after Joystick(1) is filled in, JoyCount reports 2, so index
    // 0 counts as well.
    EXPECT_EQ(plat::JoyCount(), 0);
    EXPECT_FLOAT_EQ(plat::JoyHat(0), -1.0f);
    pt::Joystick(1).name = "Pad";
    pt::Joystick(1).axes[1] = -1.0f;
    // buttonsDown is a bit mask, in which bit 3 is button 3.
    pt::Joystick(1).buttonsDown = 1u << 3;
    EXPECT_EQ(plat::JoyCount(), 2);
    EXPECT_EQ(plat::JoyName(1), "Pad");
    EXPECT_FLOAT_EQ(plat::JoyAxis(1, 1), -1.0f);
    EXPECT_TRUE(plat::JoyButtonDown(1, 3));
    EXPECT_FALSE(plat::JoyButtonDown(1, 2));

    EXPECT_FALSE(plat::AppTerminate());
    pt::RequestQuit();
    EXPECT_TRUE(plat::AppTerminate());
    EXPECT_TRUE(plat::AppTerminate());  // stays set
}

TEST_F(TestBackend, VirtualClockAndHooks) {
    // The clock moves only by SetClock, Delay or a read step. With a step of 5, each Millisecs
    // returns the current value and then adds 5, so two reads give 1000 and 1005 and leave 1010.
    pt::SetClock(1000);
    EXPECT_EQ(plat::Millisecs(), 1000);
    EXPECT_EQ(plat::Millisecs(), 1000);  // read step 0: reading does not move the clock
    pt::SetClockReadStep(5);
    EXPECT_EQ(plat::Millisecs(), 1000);
    EXPECT_EQ(plat::Millisecs(), 1005);
    EXPECT_EQ(pt::Clock(), 1010);
    pt::SetClockReadStep(0);

    std::vector<int64_t> seen;
    // Delay(1) moves the clock to 1011 before the hook runs, and the hook's own Delay(100) brings
    // it to 1111 without running the hook a second time.
    pt::OnDelay([&] {
        seen.push_back(pt::Clock());
        plat::Delay(100);  // a hook's own Delay does not run the hook again
    });
    plat::Delay(1);
    EXPECT_EQ(seen, (std::vector<int64_t>{1011}));
    EXPECT_EQ(pt::Clock(), 1111);

    int flipped = 0;
    // The hook runs on every Flip whatever its argument; the two Space presses come with no
    // release between them, so KeyHit counts one.
    pt::OnFlip([&] {
        ++flipped;
        pt::PressKey(vk::Space);
    });
    plat::Flip(true);
    plat::Flip(false);
    EXPECT_EQ(flipped, 2);
    EXPECT_EQ(pt::FlipCount(), 2);
    EXPECT_EQ(plat::KeyHit(32), 1);

    // A busy loop that only reads the clock ends once a read step is set.
    pt::SetClockReadStep(1);
    const int64_t start = plat::Millisecs();
    // The loop ends only because each read adds 1 to the clock.
    while (plat::Millisecs() - start < 2500) {
    }
    EXPECT_GE(pt::Clock() - start, 2500);

    // EndProcess throws ProcessExit with the code instead of ending the test run.
    EXPECT_THROW(plat::EndProcess(3), plat::ProcessExit);
    try {
        plat::EndProcess(7);
    } catch (const plat::ProcessExit& e) {
        EXPECT_EQ(e.code, 7);
    }
    // The backend starts from a fixed date and time; SetDateTime overrides them until the next
    // Reset.
    EXPECT_EQ(plat::CurrentDate(), "13 Dec 2026");
    pt::SetDateTime("01 Jan 2027", "00:00:01");
    EXPECT_EQ(plat::CurrentTime(), "00:00:01");
    pt::Reset();
    EXPECT_EQ(plat::CurrentTime(), "22:03:05");
    EXPECT_EQ(pt::Clock(), 0);
    EXPECT_EQ(pt::FlipCount(), 0);
}

// A depth of 0 opens a window of any size, while a nonzero depth needs a listed full-screen mode.
TEST_F(TestBackend, DisplayModesAndOpenings) {
    EXPECT_TRUE(plat::FullscreenModeExists(1280, 960, 32));
    EXPECT_FALSE(plat::FullscreenModeExists(1280, 960, 16));
    EXPECT_FALSE(plat::OpenDisplay(1234, 567, 32, 60));  // no such full-screen mode
    EXPECT_TRUE(plat::OpenDisplay(1234, 567, 0, 60));    // any window size
    EXPECT_EQ(plat::DisplayWidth(), 1234);
    plat::CloseDisplay();
    EXPECT_FALSE(plat::DisplayOpen());
    // While failing is set, opens fail; DisplayOpenings records only successful opens, so only the
    // 1234-wide window is listed.
    pt::SetOpenDisplayFails(true);
    EXPECT_FALSE(plat::OpenDisplay(800, 600, 0, 60));
    ASSERT_EQ(pt::DisplayOpenings().size(), 1u);
    EXPECT_EQ(pt::DisplayOpenings()[0].width, 1234);
    EXPECT_EQ(pt::DisplayCloses(), 1);

    pt::SetOpenDisplayFails(false);
    ASSERT_TRUE(plat::OpenDisplay(800, 600, 0, 60));
    // Grabbing the whole display gives a pixmap of the display's size.
    plat::Pixmap grab = plat::GrabPixmap(0, 0, plat::DisplayWidth(), plat::DisplayHeight());
    EXPECT_EQ(grab.Width(), 800);
    EXPECT_EQ(grab.Height(), 600);
    plat::SetAppTitle("#42 : Fenwix's Drubble");
    EXPECT_EQ(pt::AppTitle(), "#42 : Fenwix's Drubble");
}

// Each recorded call copies the colour, alpha, scale, rotation and blend in force when it was
// made, so later SetColor calls leave earlier entries alone; calls that draw nothing are not
// recorded.
TEST_F(TestBackend, RecorderHoldsTheStateAtEachCall) {
    const int img = plat::CreateImage(32, 16, 4, plat::kMasked);
    ASSERT_NE(img, 0);
    plat::SetColor(10, 20, 30);
    plat::SetAlpha(0.5f);
    plat::SetScale(2, 3);
    plat::SetRotation(45);
    plat::SetBlend(plat::BlendMode::Light);
    plat::DrawImage(img, 100, 50, 3);
    plat::SetColor(255, 255, 255);
    plat::DrawRect(1, 2, 3, 4);
    plat::DrawImage(img, 0, 0, 4);  // frame out of range: nothing drawn
    plat::DrawImage(0, 0, 0);
    plat::SetClsColor(9, 8, 7);
    // Cls is recorded with the colour set by SetClsColor.
    plat::Cls();

    const auto& calls = pt::DrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, pt::DrawKind::Image);
    EXPECT_EQ(calls[0].handle, img);
    EXPECT_EQ(calls[0].frame, 3);
    EXPECT_EQ(calls[0].r, 10);
    EXPECT_FLOAT_EQ(calls[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(calls[0].sy, 3);
    EXPECT_FLOAT_EQ(calls[0].rotation, 45);
    EXPECT_EQ(calls[0].blend, plat::BlendMode::Light);
    EXPECT_EQ(calls[1].kind, pt::DrawKind::Rect);
    EXPECT_EQ(calls[1].r, 255);
    EXPECT_FLOAT_EQ(calls[1].h, 4);
    EXPECT_EQ(calls[2].kind, pt::DrawKind::Cls);
    EXPECT_EQ(calls[2].r, 9);

    int r, g, b;
    // GetColor returns the last SetColor values, 255 × 3 = 765; SetClsColor does not change them.
    plat::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 765);
    pt::ClearDrawCalls();
    EXPECT_TRUE(pt::DrawCalls().empty());
}

// 64 × 32 cut into 16 × 16 frames gives 4 × 2 = 8, while an explicit count of 20 is kept even
// though only 8 fit.
TEST_F(TestBackend, ImagesAreDecodedForSizesAndFrames) {
    const std::string path = testfiles::UniqueTempPath("backend-strip.png").string();
    ASSERT_TRUE(plat::SavePixmapPNG(plat::Pixmap(64, 32), path, 1));
    // The mid handle is applied to images loaded after this call.
    plat::SetAutoMidHandle(true);

    const int single = plat::LoadImage(path, plat::kMasked | plat::kFiltered);
    EXPECT_EQ(plat::ImageWidth(single), 64);
    EXPECT_EQ(plat::ImageFrames(single), 1);
    EXPECT_TRUE(pt::ImageMidHandle(single));

    const int strip = plat::LoadAnimImage(path, 16, 16, 0, 0, plat::kMasked);
    EXPECT_EQ(plat::ImageFrames(strip), 8);
    EXPECT_EQ(plat::ImageHeight(strip), 16);
    const int counted = plat::LoadAnimImage(path, 16, 16, 0, 20, 0);
    EXPECT_EQ(plat::ImageFrames(counted), 20);

    // Failed loads return handle 0 and are not recorded, which leaves three entries.
    EXPECT_EQ(plat::LoadImage(path + ".missing", 0), 0);
    EXPECT_EQ(plat::LoadAnimImage(path, 0, 16, 0, 0, 0), 0);
    ASSERT_EQ(pt::LoadedImages().size(), 3u);
    EXPECT_EQ(pt::LoadedImages()[1].frames, 8);
    EXPECT_NE(single, strip);

    // A freed handle reads as width 0.
    plat::FreeImage(strip);
    EXPECT_EQ(plat::ImageWidth(strip), 0);
    fs::remove(path);
}

TEST_F(TestBackend, FontsRealFakeAndMissing) {
    // The fake font is 7 wide per character and 11 high, so "abc" is 21 wide.
    const int fake = pt::FakeFont(7, 11);
    plat::SetImageFont(fake);
    EXPECT_EQ(plat::TextWidth("abc"), 21);
    EXPECT_EQ(plat::TextHeight("abc"), 11);

    // A font that cannot be loaded still gets a handle; it measures 8 per character and 16 high,
    // so "abcd" is 32 wide.
    const int missing = plat::LoadImageFont("/nonexistent/November.ttf", 24);
    ASSERT_NE(missing, 0);
    plat::SetImageFont(missing);
    EXPECT_EQ(plat::TextWidth("abcd"), 32);
    EXPECT_EQ(plat::TextHeight(""), 16);

    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (fs::exists(dejavu)) {
        const int real = plat::LoadImageFont(dejavu, 20);
        ASSERT_NE(real, 0);
        plat::SetImageFont(real);
        // DejaVu Sans at 20 px gives a text height of 24.
        EXPECT_EQ(plat::TextHeight("x"), 24);
        EXPECT_GT(plat::TextWidth("WWW"), plat::TextWidth("iii"));
        plat::DrawText("Hi", 5, 6);
        ASSERT_FALSE(pt::DrawCalls().empty());
        EXPECT_EQ(pt::DrawCalls().back().text, "Hi");
        EXPECT_EQ(pt::DrawCalls().back().handle, real);
    }
}

// SetAudioDriver accepts only names in the list, and a failed set leaves the current driver empty.
TEST_F(TestBackend, AudioDriversSoundsAndChannels) {
    EXPECT_EQ(plat::AudioDrivers(), (std::vector<std::string>{"MIXR alsa", "MIXR dummy", "OpenAL"}));
    EXPECT_TRUE(plat::SetAudioDriver("MIXR alsa"));
    EXPECT_EQ(plat::CurrentAudioDriver(), "MIXR alsa");
    EXPECT_FALSE(plat::SetAudioDriver("MIXR pulse"));
    EXPECT_EQ(plat::CurrentAudioDriver(), "");
    // After this call both EnableOpenAL and choosing OpenAL fail.
    pt::SetAudioDrivers({"OpenAL"}, false);
    EXPECT_FALSE(plat::EnableOpenAL());
    EXPECT_FALSE(plat::SetAudioDriver("OpenAL"));

    const std::string path = testfiles::UniqueTempPath("backend-001.wav").string();
    { std::ofstream(path) << "RIFF"; }
    // LoadSound succeeds for this four-byte file and returns 0 for a missing one.
    const int sound = plat::LoadSound(path);
    EXPECT_NE(sound, 0);
    EXPECT_EQ(plat::LoadSound(path + ".missing"), 0);

    const int ch = plat::AllocChannel();
    // A cued sound is not playing until ResumeChannel; SetChannelPlaying lets the test stop it as
    // though the sound had ended.
    plat::CueSound(sound, ch);
    plat::SetChannelVolume(ch, 0.25f);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    plat::ResumeChannel(ch);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    pt::SetChannelPlaying(ch, false);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    plat::ResumeChannel(ch);
    plat::StopChannel(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    const int next = plat::AllocChannel();
    EXPECT_NE(next, ch);  // never reused

    // Every channel call is logged in order, the second Resume included; ChannelPlaying queries
    // are not logged.
    std::vector<pt::ChannelOp> ops;
    for (const auto& c : pt::ChannelCalls()) ops.push_back(c.op);
    using Op = pt::ChannelOp;
    EXPECT_EQ(ops, (std::vector<Op>{Op::Alloc, Op::Cue, Op::Volume, Op::Resume, Op::Resume, Op::Stop, Op::Alloc}));
    EXPECT_EQ(pt::ChannelCalls()[1].sound, sound);
    EXPECT_FLOAT_EQ(pt::ChannelCalls()[2].value, 0.25f);
    fs::remove(path);
}

// Handle numbers go on counting across Reset, so an old handle never names a new image and reads
// as width 0.
TEST_F(TestBackend, HandlesAreNotReusedAcrossReset) {
    const int before = plat::CreateImage(4, 4, 1, 0);
    pt::Reset();
    EXPECT_EQ(plat::ImageWidth(before), 0);
    const int after = plat::CreateImage(4, 4, 1, 0);
    EXPECT_NE(after, before);
}

}  // namespace
