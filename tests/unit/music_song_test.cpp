// A song played for ten simulated minutes: the generator drives the test backend frame by frame,
// and the recorded channel operations are replayed on the software mixer to hear the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/common/mixer.h"
#include "platform/common/sound_decode.h"
#include "tests/unit/music_fixture.h"

namespace {

using musictest::MusicTest;
using musictest::Rules;
using plat::test::ChannelOp;

// Plays a generated song for about ten simulated minutes and checks that the result stays bounded
// and audible. The test first writes short 16-bit WAV tones as the song's sounds, then loads them,
// writes rules for all five sections and starts a song. Each 16 ms frame advances the test clock
// and runs ZovM_Play. MixerBridge then replays that frame's recorded channel calls on a
// plat::Mixer and mixes one frame of stereo samples, reporting ended voices back to the test
// backend. Per-second sums of the samples count silent and flat stretches, and the loop tracks the
// peak level and the most live channels and voices. kRate serves as the sample rate of both the
// written files and the mixer.
constexpr int kRate = 8000;

// A 16-bit mono WAV of a decaying tone (or, with `buzz`, a square wave like a drum's rattle).
void WriteTone(const std::string& path, double hertz, double seconds, bool buzz = false) {
    // For example, 0.12 s at 8000 Hz gives 960 sample frames of 2 bytes each.
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 bytes of header up to the data chunk
    // plus the sample bytes.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The fmt chunk holds 16 bytes: PCM format 1, one channel, the sample rate, the byte rate
    // (rate × 2), a block align of 2 and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double wave = std::sin(2 * M_PI * hertz * t);
        if (buzz) wave = wave >= 0 ? 1 : -1;
        // The envelope falls linearly from 1 toward 0, so each tone decays to near silence by its
        // end.
        const double envelope = 1.0 - static_cast<double>(i) / frames;
        // The cast through int16_t keeps the two's-complement bits of a negative sample when it is
        // written as an unsigned 16-bit value.
        u16(static_cast<uint16_t>(static_cast<int16_t>(12000 * envelope * wave)));
    }
}

// Replays the recorder's channel operations on a mixer, and tells the test backend when a
// channel's sound has ended, as a real backend would answer.
class MixerBridge {
public:
    MixerBridge() : mixer_(kRate) {
        for (const auto& s : plat::test::LoadedSounds()) {
            plat::DecodedSound decoded;
            // The table maps each backend handle to a mixer handle. A file that fails to decode
            // gets no entry here.
            if (plat::DecodeSoundFile(s.path, decoded)) sounds_[s.handle] = mixer_.AddSound(std::move(decoded));
        }
    }

    // Channel numbers the backend allocated are mapped to new mixer channels, and calls on
    // unmapped channels are skipped. Stop removes the mapping, so later calls on that number are
    // ignored until it is allocated again.
    void Apply() {
        for (const auto& call : plat::test::ChannelCalls()) {
            if (call.op == ChannelOp::Alloc) {
                channels_[call.channel] = mixer_.AllocChannel();
                continue;
            }
            auto it = channels_.find(call.channel);
            if (it == channels_.end()) continue;
            const plat::Handle ch = it->second;
            switch (call.op) {
                case ChannelOp::Cue: mixer_.Cue(sounds_[call.sound], ch); break;
                case ChannelOp::Volume: mixer_.SetVolume(ch, call.value); break;
                case ChannelOp::Pan: mixer_.SetPan(ch, call.value); break;
                case ChannelOp::Rate: mixer_.SetRate(ch, call.value); break;
                case ChannelOp::Resume: mixer_.Resume(ch); break;
                case ChannelOp::Stop:
                    mixer_.Stop(ch);
                    channels_.erase(it);
                    break;
                default: break;
            }
        }
        // Clearing the recorded calls keeps the next Apply from replaying this frame's operations.
        plat::test::ClearChannelCalls();
    }

    void Mix(std::vector<float>& out, int frames) {
        // The mixer writes interleaved stereo, two floats per sample frame.
        out.resize(2 * static_cast<size_t>(frames));
        mixer_.MixFrames(out.data(), frames);
        // The backend learns that a voice has finished only here, after mixing. The generator
        // therefore sees a channel end on the frame after its sound runs out.
        for (const auto& [testChannel, ch] : channels_)
            if (!mixer_.Playing(ch)) plat::test::SetChannelPlaying(testChannel, false);
    }

    size_t Voices() const { return mixer_.VoiceCount(); }

private:
    plat::Mixer mixer_;
    std::map<int, plat::Handle> sounds_;
    std::map<int, plat::Handle> channels_;
};

TEST_F(MusicTest, TenMinutesOfSongStayBoundedAndSound) {
    const double bassHz[8] = {65, 73, 82, 87, 98, 110, 123, 131};
    for (int n = 1; n <= 8; ++n) {
        WriteTone("music/d1-" + std::to_string(n) + ".wav", 60 + 20 * n, 0.12, true);
        WriteTone("music/d2-" + std::to_string(n) + ".wav", 900 + 150 * n, 0.05, true);
    }
    for (int n = 1; n <= 3; ++n) {
        WriteTone("music/bass" + std::to_string(n) + ".wav", bassHz[n], 0.6);
        WriteTone("music/lead" + std::to_string(n) + ".wav", 262 * n, 0.2);
        WriteTone("music/accompany" + std::to_string(n) + ".wav", 131 * n, 1.5);  // longer than a chord
    }
    ZovM_Load();
    Rules r;
    r.drums = "STRETCH RANDOM+\n\"1 2 3 1 \"\n\"1  5  1 7\"\n\"4 4 4 4 \"";
    r.chords = "\"qqwwqqee\"\n\"zxcv\"\n\"qerwqert\"\n\"q3e5\"";
    r.bass = "STRETCH RANDOM\n\"q q w q e \"\n\"z  x  c v \"";
    r.melody = "\"q w e r t y u i \"\n\"i u y t r e w q \"\n\"q   e   t   u   \"";
    r.accompany = "STRETCH DOUBLE\n\"q e t \"\n\"w r y\"";
    WriteRules("song", r.Text());
    ZovM_NewSong("song", 2026, 250);
    ASSERT_EQ(ZovM_Playing, 1);

    MixerBridge bridge;
    constexpr int kFrameMs = 16;
    // 1000 / 16 truncates to 62, so the test's per-second statistics cover 62 frames, which is 992
    // ms of simulated time.
    constexpr int kFramesPerSecond = 1000 / kFrameMs;
    // 8000 × 16 / 1000 gives 128 sample frames mixed per game frame.
    constexpr int kMixFrames = kRate * kFrameMs / 1000;
    std::vector<float> buffer;
    int maxLive = 0;
    size_t maxVoices = 0;
    float peak = 0;
    int silentSeconds = 0, flatSeconds = 0;
    double sum = 0, sumSquares = 0;
    int inSecond = 0;
    // 10 × 60 × 62 gives 37200 frames, which is 595.2 s of clock time.
    for (int frame = 0; frame < 10 * 60 * kFramesPerSecond; ++frame) {
        plat::test::SetClock(plat::test::Clock() + kFrameMs);
        ZovM_Play();
        bridge.Apply();
        maxLive = std::max(maxLive, plat::test::LiveChannels());
        maxVoices = std::max(maxVoices, bridge.Voices());
        bridge.Mix(buffer, kMixFrames);
        for (float s : buffer) {
            peak = std::max(peak, std::fabs(s));
            sum += s;
            sumSquares += static_cast<double>(s) * s;
        }
        if (++inSecond == kFramesPerSecond) {
            // A second of output: sounding, and varying rather than pinned to one value.
            const double n = static_cast<double>(2 * kMixFrames * kFramesPerSecond);
            const double mean = sum / n;
            const double variance = sumSquares / n - mean * mean;
            // A window counts as silent only when every sample is exactly zero. A window whose
            // samples barely vary counts as flat instead.
            if (sumSquares == 0) ++silentSeconds;
            else if (variance < 1e-6) ++flatSeconds;
            sum = sumSquares = 0;
            inSecond = 0;
        }
    }
    EXPECT_GE(ZovM_SongAt, 70);  // about 75 patterns of 8 s
    EXPECT_LE(maxLive, 5);
    EXPECT_LE(maxVoices, 5u);
    EXPECT_LE(silentSeconds, 6) << "of 600";  // a pattern's rests and mutes may leave a moment's quiet
    EXPECT_EQ(flatSeconds, 0);
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(peak, 1.0f);  // never clipped
}

}  // namespace
