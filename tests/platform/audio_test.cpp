// The real audio backend: the driver list, opening the SDL dummy output and OpenAL's null device,
// and a channel that plays a sound through to its end. Runs with SDL_AUDIODRIVER=dummy and
// ALSOFT_DRIVERS=null (set by the Xvfb wrapper; set here too when missing).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/common/sound_decode.h"
#include "scratch_folder.h"

namespace {

const std::string kDummy = std::string(plat::kMixerDriverPrefix) + " dummy";

class AudioEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new AudioEnvironment);

void Put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit tone of `frames` frames at 22050 Hz.
std::string WriteTone(const std::string& name, int frames) {
    std::string data;
    for (int i = 0; i < frames; ++i) Put(data, (i / 20) % 2 ? 0x2000 : 0xE000, 2);
    std::string f = "RIFF";
    Put(f, static_cast<uint32_t>(36 + data.size()), 4);
    f += "WAVEfmt ";
    Put(f, 16, 4);
    Put(f, 1, 2);
    Put(f, 1, 2);
    Put(f, 22050, 4);
    Put(f, 22050 * 2, 4);
    Put(f, 2, 2);
    Put(f, 16, 2);
    f += "data";
    Put(f, static_cast<uint32_t>(data.size()), 4);
    f += data;
    std::string path = scratch::Path(name);
    std::ofstream(path, std::ios::binary) << f;
    return path;
}

// Waits, with a very wide limit, for a channel to stop playing; the output runs in real time.
bool FinishesWithin(plat::Handle channel, int seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (!plat::ChannelPlaying(channel)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Long enough that "still playing" right after a resume holds even when a loaded machine leaves
// the test's thread waiting for a while (the channels play at rate 2).
constexpr int kHalfSecondAtDoubleRate = 22050;

// Cues, checks it waits paused, resumes, and lets it play out; then the channel is cued once more.
void PlaysThrough(plat::Handle sound) {
    plat::Handle ch = plat::AllocChannel();
    ASSERT_GT(ch, 0);
    plat::CueSound(sound, ch);
    plat::SetChannelVolume(ch, 0.5f);
    plat::SetChannelPan(ch, -0.5f);
    plat::SetChannelRate(ch, 2.0f);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    plat::ResumeChannel(ch);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    EXPECT_TRUE(FinishesWithin(ch, 20));
    // Finished but not stopped: the handle still takes a sound.
    plat::CueSound(sound, ch);
    plat::ResumeChannel(ch);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    plat::StopChannel(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    plat::ResumeChannel(ch);  // stopped: released for good
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    EXPECT_GT(plat::AllocChannel(), ch);
}

TEST(Audio, DriverListShape) {
    std::vector<std::string> drivers = plat::AudioDrivers();
    ASSERT_FALSE(drivers.empty());
    std::set<std::string> unique(drivers.begin(), drivers.end());
    EXPECT_EQ(unique.size(), drivers.size());
    const std::string prefix = std::string(plat::kMixerDriverPrefix) + " ";
    for (const std::string& d : drivers) {
        if (d == "OpenAL") continue;
        EXPECT_EQ(d.compare(0, prefix.size(), prefix), 0) << d;
        EXPECT_GT(d.size(), prefix.size()) << d;
        EXPECT_EQ(d.find_first_of("=,"), std::string::npos) << d;
    }
    EXPECT_TRUE(plat::AudioDriverExists(kDummy));
    EXPECT_FALSE(plat::AudioDriverExists("MIXR"));
    EXPECT_FALSE(plat::AudioDriverExists("MIXR disk"));
    // OpenAL Soft's null device always opens, so OpenAL is listed, and last.
    EXPECT_TRUE(plat::EnableOpenAL());
    EXPECT_EQ(drivers.back(), "OpenAL");
    // The game's default takes the last mixer driver: the backend SDL_AUDIODRIVER names.
    ASSERT_GE(drivers.size(), 2u);
    std::string wanted = std::getenv("SDL_AUDIODRIVER");
    EXPECT_EQ(drivers[drivers.size() - 2], prefix + wanted.substr(0, wanted.find(',')));
}

TEST(Audio, SoundLoadedBeforeADriverPlaysOnTheMixer) {
    plat::Handle early = plat::LoadSound(WriteTone("early.wav", kHalfSecondAtDoubleRate));
    ASSERT_GT(early, 0);
    if (plat::CurrentAudioDriver().empty()) {
        // No driver yet: silent, but channels are handed out and take every call.
        plat::Handle ch = plat::AllocChannel();
        EXPECT_GT(ch, 0);
        plat::CueSound(early, ch);
        plat::SetChannelVolume(ch, 1);
        plat::ResumeChannel(ch);
        EXPECT_FALSE(plat::ChannelPlaying(ch));
        plat::StopChannel(ch);
    }
    ASSERT_TRUE(plat::SetAudioDriver(kDummy));
    EXPECT_EQ(plat::CurrentAudioDriver(), kDummy);
    PlaysThrough(early);
    plat::FreeSound(early);
}

TEST(Audio, OpenALPlaysTheSameWay) {
    plat::Handle early = plat::LoadSound(WriteTone("al.wav", kHalfSecondAtDoubleRate));
    ASSERT_GT(early, 0);
    ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
    EXPECT_EQ(plat::CurrentAudioDriver(), "OpenAL");
    PlaysThrough(early);
    plat::FreeSound(early);
    ASSERT_TRUE(plat::SetAudioDriver(kDummy));
}

TEST(Audio, UnknownDriverLeavesTheCurrentOne) {
    ASSERT_TRUE(plat::SetAudioDriver(kDummy));
    EXPECT_FALSE(plat::SetAudioDriver("MIXR no-such-backend"));
    EXPECT_FALSE(plat::SetAudioDriver("DirectSound"));
    EXPECT_EQ(plat::CurrentAudioDriver(), kDummy);
}

TEST(Audio, BadSoundFilesLoadAsNothing) {
    std::string path = WriteTone("cut.wav", 100);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
    EXPECT_EQ(plat::LoadSound(path), 0);
    EXPECT_EQ(plat::LoadSound(path + ".missing"), 0);
    // Cueing the failed load is harmless.
    plat::Handle ch = plat::AllocChannel();
    plat::CueSound(0, ch);
    plat::ResumeChannel(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
}

// The generated assets hold WAV effects and an Ogg Vorbis jingle; each decodes to a real sound,
// and an Ogg file cut short anywhere is refused.
TEST(Audio, GeneratedSoundAssetsDecode) {
    namespace fs = std::filesystem;
    fs::path files = DIST_FILES_DIR;
    if (!fs::exists(files)) GTEST_SKIP() << "no generated assets";
    int oggs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(files)) {
        std::string ext = entry.path().extension().string();
        if (ext != ".ogg" && ext != ".wav") continue;
        plat::DecodedSound whole;
        std::string error;
        ASSERT_TRUE(plat::DecodeSoundFile(entry.path().string(), whole, &error)) << entry.path() << ": " << error;
        EXPECT_GT(whole.rate, 0);
        EXPECT_GT(whole.Frames(), 0u) << entry.path();
        plat::Handle h = plat::LoadSound(entry.path().string());
        EXPECT_GT(h, 0) << entry.path();
        plat::FreeSound(h);
        if (ext != ".ogg") continue;
        ++oggs;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t cut : {size_t{0}, size_t{10}, size_t{100}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
            std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            plat::DecodedSound s;
            EXPECT_FALSE(plat::DecodeSound(part.data(), part.size(), s)) << "cut at " << cut;
        }
    }
    if (oggs == 0) GTEST_SKIP() << "no Ogg Vorbis assets";
}

}  // namespace
