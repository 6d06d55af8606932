// The software mixer's core (volume, pan, rate, channel life cycle, handles) mixed directly,
// and the WAV decoder on files built here byte by byte.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/mixer.h"
#include "platform/common/sound_decode.h"
#include "test_files.h"

namespace {

using plat::DecodedSound;
using plat::Handle;
using plat::Mixer;

// At 1000 frames per second, a sound recorded at the same rate advances one source frame per
// output frame, so played lengths can be counted exactly in frames.
constexpr int kOutRate = 1000;

// Fills frames × channels samples with the same value. A value of 16384 mixes to 16384 / 32768 =
// 0.5.
DecodedSound Constant(int frames, int16_t value, int rate = kOutRate, int channels = 1) {
    DecodedSound s;
    s.rate = rate;
    s.channels = channels;
    s.samples.assign(static_cast<size_t>(frames * channels), value);
    return s;
}

struct Stereo {
    std::vector<float> left, right;
};

// MixFrames writes interleaved stereo, left then right; the helper splits it into the two sides.
Stereo Mix(Mixer& m, int frames) {
    std::vector<float> buf(2 * static_cast<size_t>(frames));
    m.MixFrames(buf.data(), frames);
    Stereo out;
    for (int i = 0; i < frames; ++i) {
        out.left.push_back(buf[2 * i]);
        out.right.push_back(buf[2 * i + 1]);
    }
    return out;
}

// Silence mixes to exactly 0, so counting the non-zero samples measures how many frames of a sound
// were played.
int Sounding(const std::vector<float>& v) {
    int n = 0;
    for (float x : v) n += x != 0.0f;
    return n;
}

class MixerTest : public ::testing::Test {
protected:
    // Each test gets a fresh mixer, so channel and sound handles start over.
    Mixer mixer{kOutRate};

    // A channel playing `sound` from its start.
    Handle Play(Handle sound) {
        Handle ch = mixer.AllocChannel();
        // Cue leaves the channel paused at the sound's start, so Resume is needed before it
        // sounds.
        mixer.Cue(sound, ch);
        mixer.Resume(ch);
        return ch;
    }
};

TEST_F(MixerTest, VolumeAndPanScaleEachSide) {
    struct Case {
        float volume, pan, left, right;
    };
    // Half-scale input; the balance law keeps the near side at full volume.
    const Case cases[] = {
        {1, 0, 0.5f, 0.5f},      {0.25f, 0, 0.125f, 0.125f}, {3, 0, 0.5f, 0.5f},   {-1, 0, 0, 0},
        {1, -1, 0.5f, 0},        {1, 1, 0, 0.5f},            {1, 0.5f, 0.25f, 0.5f}, {1, -0.5f, 0.5f, 0.25f},
        {0.5f, 5, 0, 0.25f},
    };
    Handle sound = mixer.AddSound(Constant(100, 16384));
    for (const Case& c : cases) {
        Handle ch = mixer.AllocChannel();
        mixer.Cue(sound, ch);
        mixer.SetVolume(ch, c.volume);
        mixer.SetPan(ch, c.pan);
        mixer.Resume(ch);
        // Frame 5 lies well inside the 100-frame sound, away from its start and end.
        Stereo out = Mix(mixer, 10);
        EXPECT_NEAR(out.left[5], c.left, 1e-4) << "volume " << c.volume << " pan " << c.pan;
        EXPECT_NEAR(out.right[5], c.right, 1e-4) << "volume " << c.volume << " pan " << c.pan;
        // Each channel is stopped so that the next case is mixed alone.
        mixer.Stop(ch);
    }
}

TEST_F(MixerTest, StereoSoundKeepsItsSides) {
    DecodedSound s = Constant(50, 0, kOutRate, 2);
    // Even samples are the left side of each interleaved frame. 8192 / 32768 = 0.25.
    for (size_t i = 0; i < s.samples.size(); i += 2) s.samples[i] = 8192;  // left only
    Handle ch = Play(mixer.AddSound(std::move(s)));
    Stereo out = Mix(mixer, 10);
    EXPECT_NEAR(out.left[3], 0.25f, 1e-4);
    EXPECT_EQ(out.right[3], 0.0f);
    // Pan also applies to a stereo sound: full right silences its left side.
    mixer.SetPan(ch, 1);
    out = Mix(mixer, 10);
    EXPECT_EQ(out.left[3], 0.0f);
}

TEST_F(MixerTest, RateAndSoundRateSetTheLength) {
    struct Case {
        int soundRate;
        float rate;
        int expectedFrames;
    };
    // 100 frames of a tone; its played length is 100 / (rate × sound rate / output rate).
    const Case cases[] = {
        {1000, 1, 100}, {1000, 2, 50}, {1000, 0.5f, 200}, {2000, 1, 50}, {500, 1, 200}, {2000, 0.5f, 100},
    };
    for (const Case& c : cases) {
        Handle sound = mixer.AddSound(Constant(100, 10000, c.soundRate));
        Handle ch = Play(sound);
        mixer.SetRate(ch, c.rate);
        // 400 frames is more than the longest case needs (200), so each channel finishes and
        // reports that it is not playing.
        Stereo out = Mix(mixer, 400);
        EXPECT_EQ(Sounding(out.left), c.expectedFrames) << "sound rate " << c.soundRate << " rate " << c.rate;
        EXPECT_FALSE(mixer.Playing(ch));
    }
}

TEST_F(MixerTest, SlowRateInterpolatesBetweenFrames) {
    DecodedSound ramp;
    ramp.rate = kOutRate;
    ramp.channels = 1;
    ramp.samples = {0, 1000, 2000, 3000};
    Handle ch = Play(mixer.AddSound(std::move(ramp)));
    mixer.SetRate(ch, 0.5f);
    Stereo out = Mix(mixer, 6);
    // At half rate, output frame i reads source position i / 2 and interpolates linearly between
    // neighbours; frame 3 reads position 1.5, halfway between 1000 and 2000, which gives 1500. The
    // mix is multiplied by 32768 to compare on the int16 scale.
    const float expected[] = {0, 500, 1000, 1500, 2000, 2500};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out.left[i] * 32768, expected[i], 0.5) << "frame " << i;
}

TEST_F(MixerTest, CuedChannelIsSilentUntilResumed) {
    Handle sound = mixer.AddSound(Constant(100, 10000));
    Handle ch = mixer.AllocChannel();
    mixer.Cue(sound, ch);
    EXPECT_FALSE(mixer.Playing(ch));
    // Mixing does not advance a paused channel, so after Resume all 100 frames are still to come.
    EXPECT_EQ(Sounding(Mix(mixer, 50).left), 0);
    mixer.Resume(ch);
    EXPECT_TRUE(mixer.Playing(ch));
    // Paused at its start: the whole sound is still to come.
    EXPECT_EQ(Sounding(Mix(mixer, 400).left), 100);
}

TEST_F(MixerTest, ResumeWithoutASoundDoesNothing) {
    Handle ch = mixer.AllocChannel();
    mixer.Resume(ch);
    EXPECT_FALSE(mixer.Playing(ch));
}

TEST_F(MixerTest, CueingAgainRestartsFromTheStartPaused) {
    Handle sound = mixer.AddSound(Constant(100, 10000));
    Handle ch = Play(sound);
    Mix(mixer, 60);
    // Cueing the same sound again resets the position to 0 and pauses, so after Resume the full
    // 100 frames play again.
    mixer.Cue(sound, ch);
    EXPECT_FALSE(mixer.Playing(ch));
    mixer.Resume(ch);
    EXPECT_EQ(Sounding(Mix(mixer, 400).left), 100);
}

TEST_F(MixerTest, FinishedChannelDropsItsVoiceButKeepsItsHandle) {
    Handle sound = mixer.AddSound(Constant(30, 10000));
    Handle ch = Play(sound);
    mixer.SetVolume(ch, 0.5f);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    // After exactly 30 frames the voice is finished and removed, but the channel handle stays
    // valid.
    Mix(mixer, 30);  // ends exactly at the buffer's end
    EXPECT_FALSE(mixer.Playing(ch));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_TRUE(mixer.IsChannel(ch));
    // Settings said to it now cost nothing and do not outlive the next cue.
    mixer.SetVolume(ch, 0.25f);
    mixer.SetPan(ch, 1);
    mixer.SetRate(ch, 2);
    mixer.Resume(ch);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_FALSE(mixer.Playing(ch));
    // Cued again it plays again, from the defaults.
    mixer.Cue(sound, ch);
    mixer.Resume(ch);
    EXPECT_TRUE(mixer.Playing(ch));
    Stereo out = Mix(mixer, 40);
    // 30 frames at full level show that the earlier rate 2 (which would give 15 frames), pan 1
    // (which would silence the left) and volume 0.25 were all dropped by the new cue.
    EXPECT_EQ(Sounding(out.left), 30);
    EXPECT_NEAR(out.left[0], 10000 / 32768.0f, 1e-4);
}

TEST_F(MixerTest, ManyShortNotesLeaveNoVoicesBehind) {
    // The music generator's pattern: a fresh channel for every note, never stopped.
    Handle sound = mixer.AddSound(Constant(5, 1000));
    std::vector<Handle> seen;
    // Each 5-frame note ends within its 10-frame mix, so no voice outlives its iteration.
    for (int note = 0; note < 2000; ++note) {
        Handle ch = Play(sound);
        seen.push_back(ch);
        Mix(mixer, 10);
    }
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // Channel handles strictly increase, so none is ever handed out twice.
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_GT(seen[i], seen[i - 1]);
}

TEST_F(MixerTest, StopSilencesAndReleasesTheHandle) {
    Handle sound = mixer.AddSound(Constant(100, 10000));
    Handle ch = Play(sound);
    Mix(mixer, 10);
    mixer.Stop(ch);
    EXPECT_FALSE(mixer.Playing(ch));
    EXPECT_FALSE(mixer.IsChannel(ch));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_EQ(Sounding(Mix(mixer, 50).left), 0);
    // A released handle takes no more orders, and is never handed out again.
    mixer.Cue(sound, ch);
    mixer.SetVolume(ch, 1);
    mixer.Resume(ch);
    EXPECT_FALSE(mixer.Playing(ch));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // A new channel gets a handle above the released one, so orders sent to the old handle cannot
    // reach the new channel.
    Handle next = mixer.AllocChannel();
    EXPECT_GT(next, ch);
    mixer.Stop(ch);  // a second stop is harmless
    EXPECT_TRUE(mixer.IsChannel(next));
}

TEST_F(MixerTest, UnknownHandlesAreIgnored) {
    Handle sound = mixer.AddSound(Constant(10, 1000));
    // None of these handles has been allocated in this fresh mixer.
    for (Handle bad : {0, -3, 999}) {
        mixer.Cue(sound, bad);
        mixer.SetVolume(bad, 1);
        mixer.Resume(bad);
        mixer.Stop(bad);
        EXPECT_FALSE(mixer.Playing(bad));
        EXPECT_FALSE(mixer.IsChannel(bad));
    }
    Handle ch = mixer.AllocChannel();
    // 12345 is not a sound handle, so the cue leaves the channel empty and Resume has nothing to
    // play.
    mixer.Cue(12345, ch);
    mixer.Resume(ch);
    EXPECT_FALSE(mixer.Playing(ch));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(MixerTest, SoundHandlesAreNotReusedAndAFreedSoundPlaysOut) {
    Handle a = mixer.AddSound(Constant(100, 10000));
    Handle ch = Play(a);
    // Freeing a sound that is still playing lets its channel play to the end: 100 frames sound
    // below.
    mixer.FreeSound(a);
    Handle b = mixer.AddSound(Constant(10, 10000));
    EXPECT_NE(a, b);
    EXPECT_EQ(mixer.Sound(a), nullptr);
    EXPECT_EQ(Sounding(Mix(mixer, 200).left), 100);
    Handle other = mixer.AllocChannel();
    mixer.Cue(a, other);  // freed: nothing to cue
    mixer.Resume(other);
    EXPECT_FALSE(mixer.Playing(other));
    EXPECT_FALSE(mixer.Playing(ch));
    // An empty sound is refused, and the refusal is reported as handle 0.
    EXPECT_EQ(mixer.AddSound(DecodedSound{}), 0);
}

TEST_F(MixerTest, ChannelsAddUpAndInt16OutputClips) {
    Handle sound = mixer.AddSound(Constant(20, 30000));
    Play(sound);
    Play(sound);
    std::vector<int16_t> out(2 * 10);
    // The int16 overload of MixFrames clips: two 30000 samples add up to 60000 and come out as
    // 32767 on both sides.
    mixer.MixFrames(out.data(), 10);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], 32767);
    // A second mixer is used so that the two channels above, which still have 10 frames left, do
    // not add into this check.
    Mixer other(kOutRate);
    Handle q = other.AddSound(Constant(20, -8192));
    Handle ch = other.AllocChannel();
    other.Cue(q, ch);
    other.Resume(ch);
    other.MixFrames(out.data(), 10);
    EXPECT_NEAR(out[4], -8192, 1);
}

TEST_F(MixerTest, MixingOnAnotherThreadWhileChannelsChange) {
    Handle sound = mixer.AddSound(Constant(50, 1000));
    std::atomic<bool> done{false};
    // The audio thread mixes without pause while the main thread allocates, retunes, stops and
    // frees, which checks that the mixer copes with both at once.
    std::thread audio([&] {
        std::vector<int16_t> buf(2 * 64);
        while (!done) mixer.MixFrames(buf.data(), 64);
    });
    for (int i = 0; i < 3000; ++i) {
        Handle ch = Play(sound);
        mixer.SetPan(ch, (i % 3) - 1.0f);
        // Rates cycle through 0.5, 1.5, 2.5 and 3.5.
        mixer.SetRate(ch, 0.5f + (i % 4));
        if (i % 2) mixer.Stop(ch);
        if (i % 500 == 0) {
            Handle extra = mixer.AddSound(Constant(50, 1000));
            Play(extra);
            // The extra sound is freed while it plays, so mixing has to keep the sound data alive
            // until its channel finishes.
            mixer.FreeSound(extra);
        }
    }
    done = true;
    audio.join();
    // The slowest voice (50 frames at rate 0.5) needs 100 frames, so 1000 frames finish every
    // channel that was left playing.
    Mix(mixer, 1000);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

// ---- WAV decoding ----

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    // Little-endian, as RIFF stores its numbers.
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Copies the four tag bytes with no terminator.
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

struct WavSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    // Added to the computed block align so that the header disagrees with channels × bits / 8.
    int blockAlignDelta = 0;
    bool extraChunkFirst = false;  // an odd-sized chunk with its pad byte before "fmt "
    bool dataBeforeFormat = false;
    std::vector<uint8_t> data;
};

// Builds the 16-byte fmt payload, then a body starting with WAVE, an optional LIST chunk, and the
// fmt and data chunks in the chosen order. The RIFF header with the body's size goes in front.
std::vector<uint8_t> MakeWav(const WavSpec& w) {
    std::vector<uint8_t> fmt;
    Put16(fmt, w.format);
    Put16(fmt, w.channels);
    Put32(fmt, w.rate);
    // For example, mono 16-bit gives 1 × 16 / 8 = 2 bytes per frame, and the byte rate is rate ×
    // align.
    uint16_t align = static_cast<uint16_t>(w.channels * w.bits / 8 + w.blockAlignDelta);
    Put32(fmt, w.rate * align);
    Put16(fmt, align);
    Put16(fmt, w.bits);
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    if (w.extraChunkFirst) {
        PutTag(body, "LIST");
        // The chunk declares 3 bytes but 4 are written: the trailing 0 is the pad byte that keeps
        // an odd-sized chunk on an even offset, so the decoder has to skip it to find fmt.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    auto putFmt = [&] {
        PutTag(body, "fmt ");
        Put32(body, static_cast<uint32_t>(fmt.size()));
        body.insert(body.end(), fmt.begin(), fmt.end());
    };
    auto putData = [&] {
        PutTag(body, "data");
        Put32(body, static_cast<uint32_t>(w.data.size()));
        body.insert(body.end(), w.data.begin(), w.data.end());
    };
    if (w.dataBeforeFormat) {
        putData();
        putFmt();
    } else {
        putFmt();
        putData();
    }
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    // The RIFF size counts everything from the WAVE tag onward.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavDecode, ReadsPcmLayouts) {
    {
        WavSpec w;
        // Little-endian pairs: 00 80 is 0x8000, which is −32768 as int16.
        w.data = {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12};  // -32768, 32767, 0x1234
        DecodedSound s;
        auto file = MakeWav(w);
        ASSERT_TRUE(plat::DecodeWav(file.data(), file.size(), s));
        EXPECT_EQ(s.rate, 22050);
        EXPECT_EQ(s.channels, 1);
        EXPECT_EQ(s.samples, (std::vector<int16_t>{-32768, 32767, 0x1234}));
    }
    {
        WavSpec w;
        w.channels = 2;
        w.bits = 8;
        w.rate = 8000;
        w.extraChunkFirst = true;
        // 8-bit samples are unsigned around 128 and widen as (v − 128) × 256, so 0 becomes −32768
        // and 255 becomes 127 × 256. Five bytes in 2-byte frames make 2 frames.
        w.data = {0, 128, 255, 64, 7};  // the odd last byte is half a frame and is dropped
        DecodedSound s;
        auto file = MakeWav(w);
        ASSERT_TRUE(plat::DecodeWav(file.data(), file.size(), s));
        EXPECT_EQ(s.channels, 2);
        EXPECT_EQ(s.rate, 8000);
        EXPECT_EQ(s.Frames(), 2u);
        EXPECT_EQ(s.samples, (std::vector<int16_t>{-32768, 0, 127 * 256, -64 * 256}));
    }
}

TEST(WavDecode, RejectsMalformedFiles) {
    struct Case {
        const char* what;
        WavSpec spec;
    };
    std::vector<Case> cases;
    // Each case starts from a valid 4-byte mono file and changes exactly one thing, so a rejection
    // can be traced to that change.
    auto add = [&](const char* what, auto change) {
        WavSpec w;
        w.data = {1, 2, 3, 4};
        change(w);
        cases.push_back({what, w});
    };
    add("float format", [](WavSpec& w) { w.format = 3; });
    add("24-bit", [](WavSpec& w) { w.bits = 24; });
    add("three channels", [](WavSpec& w) { w.channels = 3; });
    add("no channels", [](WavSpec& w) { w.channels = 0; });
    add("rate 0", [](WavSpec& w) { w.rate = 0; });
    // Mono 16-bit needs an align of 2; the delta makes it 4.
    add("block size mismatch", [](WavSpec& w) { w.blockAlignDelta = 2; });
    add("data before format", [](WavSpec& w) { w.dataBeforeFormat = true; });
    for (const Case& c : cases) {
        auto file = MakeWav(c.spec);
        DecodedSound s;
        std::string error;
        EXPECT_FALSE(plat::DecodeWav(file.data(), file.size(), s, &error)) << c.what;
        // Every rejection must also fill in the error text.
        EXPECT_FALSE(error.empty()) << c.what;
    }
    WavSpec w;
    w.data = {1, 2, 3, 4};
    auto file = MakeWav(w);
    // A data chunk claiming far more than the file holds (a size near 4 GiB must not wrap).
    std::vector<uint8_t> huge = file;
    // The file ends with the data chunk's 4-byte size field and its 4 data bytes, so the size
    // field starts 8 bytes before the end; setting it to 0xFFFFFFFF claims about 4 GiB.
    size_t dataSize = huge.size() - 4 - 4;
    huge[dataSize] = huge[dataSize + 1] = huge[dataSize + 2] = huge[dataSize + 3] = 0xFF;
    DecodedSound s;
    EXPECT_FALSE(plat::DecodeWav(huge.data(), huge.size(), s));
    std::vector<uint8_t> notWave = file;
    // Offset 8 is the form tag right after "RIFF" and its size.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    EXPECT_FALSE(plat::DecodeWav(notWave.data(), notWave.size(), s));
    EXPECT_FALSE(plat::DecodeSound(reinterpret_cast<const uint8_t*>("OggS garbage"), 12, s));
    EXPECT_FALSE(plat::DecodeSound(reinterpret_cast<const uint8_t*>("MThd"), 4, s));
}

TEST(WavDecode, EveryTruncationIsRejected) {
    WavSpec w;
    w.extraChunkFirst = true;
    w.data = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto file = MakeWav(w);
    for (size_t len = 0; len < file.size(); ++len) {
        // An exact-size copy, so a read past the end is caught by the sanitizer build.
        std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(len));
        DecodedSound s;
        EXPECT_FALSE(plat::DecodeSound(cut.data(), cut.size(), s)) << "length " << len;
    }
    DecodedSound whole;
    EXPECT_TRUE(plat::DecodeSound(file.data(), file.size(), whole));
}

TEST(WavDecode, FromAFile) {
    const auto dir = testfiles::UniqueTempPath("mixer_test_wav");
    std::filesystem::create_directories(dir);
    WavSpec w;
    w.data = {0x10, 0x00, 0x20, 0x00};
    auto bytes = MakeWav(w);
    std::string good = (dir / "tone.wav").string();
    // The first file is written whole and the second one byte short.
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string cut = (dir / "cut.wav").string();
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() - 1));
    DecodedSound s;
    EXPECT_TRUE(plat::DecodeSoundFile(good, s));
    // The bytes 10 00 and 20 00 read little-endian as 16 and 32.
    EXPECT_EQ(s.samples, (std::vector<int16_t>{16, 32}));
    std::string error;
    EXPECT_FALSE(plat::DecodeSoundFile(cut, s, &error));
    EXPECT_FALSE(plat::DecodeSoundFile((dir / "missing.wav").string(), s, &error));
    // Only the missing file's error text is checked; the cut file just has to fail.
    EXPECT_EQ(error, "cannot open file");
    std::filesystem::remove_all(dir);
}

}  // namespace
