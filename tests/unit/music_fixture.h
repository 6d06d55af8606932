// A music generator with its samples and a song-rule file in a throw-away per-game folder, and a
// row-by-row view of what playback does on the test backend's channel recorder.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "audio/music.h"
#include "audio/music_tables.h"
#include "audio/sfx.h"
#include "engine/settings.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/testing/test_backend.h"
#include "tests/unit/engine_fixture.h"
#include "tests/unit/test_files.h"

namespace musictest {

// A song-rule file from its sections; an empty section text leaves the header out.
struct Rules {
    std::string drums = "\"1 2 3 4 \"";
    std::string chords = "\"qwer\"";
    std::string bass = "\"q w e r \"";
    std::string melody = "\"q   w   \"";
    std::string accompany = "\"q       \"";

    std::string Text() const {
        std::string text;
        auto section = [&](const char* header, const std::string& body) {
            if (!body.empty()) text += std::string(header) + "\n" + body + "\n";
        };
        section("[DRUMS]", drums);
        section("[CHORDS]", chords);
        section("[BASS]", bass);
        section("[MELODY]", melody);
        section("[ACCOMPANY]", accompany);
        return text;
    }
};

// One note a row played: the track by its slot, and the settings said to its channel.
struct Note {
    int track = -1;
    int row = -1;
    int channel = 0;
    int sound = 0;
    bool hasPan = false, hasRate = false;
    float pan = 0, rate = 0, volume = -1;
    std::vector<plat::test::ChannelOp> ops;  // in order, from the allocation on
};

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::ResetAllGlobals();
        SetDefaultOptions();
        folder_.MakeDataTree();
        plat::ChangeDir(folder_.Game().string());
        std::filesystem::create_directories("music");
    }
    void TearDown() override {
        ZovM_Stop();
        ResetMusicGlobals();
        plat::test::Reset();
    }

    // Writes the five families' samples: both drum sets 1–8 and `variants` of each melodic one.
    void WriteSamples(int variants = 8) {
        for (int n = 1; n <= 8; ++n) {
            testfiles::WriteSilentWav("music/d1-" + std::to_string(n) + ".wav");
            testfiles::WriteSilentWav("music/d2-" + std::to_string(n) + ".wav");
        }
        for (const char* family : {"bass", "lead", "accompany"})
            for (int n = 1; n <= variants; ++n)
                testfiles::WriteSilentWav("music/" + std::string(family) + std::to_string(n) + ".wav");
    }

    static void WriteRules(const std::string& name, const std::string& text) {
        std::ofstream("music/" + name + ".ini", std::ios::binary) << text;
    }

    // Loads the samples, writes the rules and starts their song.
    // `missing`: a sample file taken away before the samples are loaded.
    void StartSong(const Rules& rules, int seed = 42, int tempo = 250, const std::string& missing = "") {
        WriteSamples();
        if (!missing.empty()) std::filesystem::remove(missing);
        ZovM_Load();
        WriteRules("song", rules.Text());
        ZovM_NewSong("song", seed, tempo);
        ASSERT_EQ(ZovM_Playing, 1);
    }

    // Plays `rows` rows, each as soon as it is due, and answers the notes they started.
    std::vector<Note> PlayRows(int rows) {
        std::vector<Note> notes;
        for (int i = 0; i < rows; ++i) {
            plat::test::SetClock(ZovM_BeatAt + 1);
            plat::test::ClearChannelCalls();
            ZovM_Play();
            std::map<int, size_t> byChannel;
            for (const auto& call : plat::test::ChannelCalls()) {
                if (call.op == plat::test::ChannelOp::Alloc) {
                    Note n;
                    n.row = ZovM_RowAt;
                    n.channel = call.channel;
                    for (int t = 0; t < 5; ++t)
                        if (Channel[t] == call.channel) n.track = t;
                    byChannel[call.channel] = notes.size();
                    notes.push_back(n);
                }
                auto it = byChannel.find(call.channel);
                if (it == byChannel.end()) continue;
                Note& n = notes[it->second];
                n.ops.push_back(call.op);
                switch (call.op) {
                    case plat::test::ChannelOp::Cue: n.sound = call.sound; break;
                    case plat::test::ChannelOp::Pan: n.hasPan = true, n.pan = call.value; break;
                    case plat::test::ChannelOp::Rate: n.hasRate = true, n.rate = call.value; break;
                    case plat::test::ChannelOp::Volume: n.volume = call.value; break;
                    default: break;
                }
            }
        }
        return notes;
    }

    // The rows of the pattern on which track t starts a note.
    static std::vector<int> RowsOf(const std::vector<Note>& notes, int track) {
        std::vector<int> rows;
        for (const Note& n : notes)
            if (n.track == track) rows.push_back(n.row);
        return rows;
    }

    enginetest::TempFolder folder_;
};

}  // namespace musictest
