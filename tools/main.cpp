// make_assets <Files folder> <game number>: writes every image, sound and font the game loads.
// It writes only asset files; the player's files in the same folders (settings, log, scores,
// screenshots, the last dungeon's picture) are never touched.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/assets.h"
#include "tools/output.h"

namespace {

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// The four font roles of the engine, filled from Debian's DejaVu family.
struct FontCopy {
    const char* source;  // full path
    const char* package;  // the Debian package that ships it
    const char* target;
};
// The second font sets long lines of the thank-you screen and the hints, so it must be narrow.
const FontCopy kFonts[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core", "SVBasicManual.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core", "November.ttf"},
    {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf", "fonts-liberation",
     "Blue Highway.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core",
     "Acknowledge TT Xol.ttf"},
};

bool failed = false;

void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "make_assets: could not write %s\n", what.c_str());
        failed = true;
    }
}

void Png(const art::Canvas& c, const std::string& path) { Check(out::SavePng(c, path), path); }
void Bytes(const std::vector<uint8_t>& b, const std::string& path) {
    Check(!b.empty() && out::WriteIfChanged(path, b), path);
}

std::string ThreeDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_assets <Files folder> <game number>\n");
        return 2;
    }
    std::string files = argv[1];
    char* end = nullptr;
    long week = std::strtol(argv[2], &end, 10);
    if (!end || *end || week < 0 || week > 999) {
        std::fprintf(stderr, "make_assets: the game number must be 0-999, not \"%s\"\n", argv[2]);
        return 2;
    }
    for (const FontCopy& f : kFonts) {
        if (!std::filesystem::is_regular_file(f.source)) {
            std::fprintf(stderr, "make_assets: font %s is missing; install the Debian package %s\n",
                         f.source, f.package);
            return 1;
        }
    }
    std::string common = files + "/Common/";
    std::string game = files + "/" + ThreeDigits((int)week) + "/";
    std::string music = game + "music/";
    for (const std::string& d : {common, game, music})
        if (!out::MakeFolder(d)) {
            std::fprintf(stderr, "make_assets: cannot create folder %s\n", d.c_str());
            return 1;
        }

    for (const FontCopy& f : kFonts)
        Check(out::CopyIfChanged(f.source, common + f.target), common + f.target);
    Png(gen::Icons(), common + "icons.png");
    Png(gen::EngineLogo(kFontDir), common + "logo.png");
    Png(gen::SiteLogo(kFontDir), common + "Vantreel.png");
    Bytes(gen::JingleOgg(), common + "open.ogg");

    Png(gen::GameLogo(kFontDir), game + "logo.png");
    Png(gen::Badges(), game + "badges.png");
    Png(gen::Walls(), game + "bg.png");
    Png(gen::Floors(), game + "bg2.png");
    Png(gen::Gfx(), game + "gfx.png");
    Png(gen::Monsters(), game + "baddiesb.png");
    Png(gen::Furniture(), game + "furniture.png");
    for (int n : gen::EffectNumbers()) Bytes(gen::EffectWav(n), game + ThreeDigits(n) + ".wav");

    for (int n = 1; n <= 8; ++n) {
        std::string k = std::to_string(n);
        Bytes(gen::DrumWav(1, n), music + "d1-" + k + ".wav");
        Bytes(gen::DrumWav(2, n), music + "d2-" + k + ".wav");
        Bytes(gen::BassWav(n), music + "bass" + k + ".wav");
        Bytes(gen::LeadWav(n), music + "lead" + k + ".wav");
        Bytes(gen::AccompanyWav(n), music + "accompany" + k + ".wav");
    }

    std::printf("make_assets: %d files written, %d unchanged\n", out::Written(), out::Unchanged());
    return failed ? 1 : 0;
}
