// The instrument samples of the per-game "music/" folder, loaded at every display load.
#include <string>

#include "audio/music.h"
#include "audio/music_tables.h"
#include "engine/asset_slots.h"
#include "platform/audio.h"
#include "platform/files.h"

namespace {

// Loads an optional family member: its variant count rises to n when the file is there.
void LoadVariant(const std::string& family, int n, int familyIndex, int entryBase) {
    const std::string path = "music/" + family + std::to_string(n) + ".wav";
    if (plat::FileType(path) != plat::FileKind::File) return;
    ZovM_PatternHave[familyIndex] = n;
    ReplaceSound(ZovM_inst[entryBase + n], plat::LoadSound(path));
}

}  // namespace

int ZovM_Load() {
    // Variant counts are not cleared: a family whose files have gone keeps the samples it had.
    for (int n = 1; n <= 8; ++n) {
        ReplaceSound(ZovM_inst[n], plat::LoadSound("music/d1-" + std::to_string(n) + ".wav"));
        ReplaceSound(ZovM_inst[n + 10], plat::LoadSound("music/d2-" + std::to_string(n) + ".wav"));
        LoadVariant("bass", n, 1, 20);
        LoadVariant("lead", n, 2, 30);
        LoadVariant("accompany", n, 3, 40);
    }
    return 0;
}
