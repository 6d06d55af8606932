#include "scores/bit_flags.h"

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/frame.h"
#include "scores/score_tables.h"
#include "scores/scores.h"

namespace {
constexpr uint32_t kFlagMask = 0x3FFFFFFFu;  // flags 1–30
constexpr int kBadgeCount = 16;
constexpr float kBadgeVolume = 1.0f;  // the badge sound plays as loud as the start-up jingle
}  // namespace

int GetFlag(int32_t word, int n) {
    // A shift by 32 or more is undefined; such flags do not exist.
    if (n < 1 || n > 32) return 0;
    const uint32_t bit = 1u << (n - 1);
    return (static_cast<uint32_t>(word) & bit) != 0 ? 1 : 0;
}

int32_t SetFlag(int32_t word, int n, int value) {
    uint32_t result = static_cast<uint32_t>(word) & kFlagMask;
    if (n >= 1 && n <= 30) {
        const uint32_t bit = 1u << (n - 1);
        result &= ~bit;
        if (value != 0) result |= bit;
    }
    return static_cast<int32_t>(result);
}

int GiveBadge(int n) {
    if (n < 1 || n > kBadgeCount) return 0;
    Mybadges = SetFlag(Mybadges, n, 1);
    // Titles run 0–15 for badges 1–16.
    AddComment(BadgeT[n - 1] + " : ", 1);

    // The effects pool's next slot, as effects take it, but also with the sound volume at 0.
    ++LChan;
    if (LChan > 255 || LChan < 20) LChan = 20;
    PlayOnSlot(LChan, BadgeGet, 1.0f, kBadgeVolume, 0.0f);
    return 0;
}
