// The card table, the chest loot rule and the card's picture with its texts.
#include "game/cards.h"

#include "engine/draw_helpers.h"
#include "game/images.h"
#include "platform/random.h"

namespace {

// Built once on first call and kept for the program's life, so the pointers FindCard returns stay
// valid; ids run 8-11 elements, 24-30 shots and 49-51 add-ons.
const std::vector<CardInfo>& Cards() {
    static const std::vector<CardInfo> cards = {
        {8, "Flame Element",
         {"With this element, you", "can create a weapon which", "is twice as effective at",
          "defeating Red monsters."},
         ""},
        {9, "Land Element",
         {"With this element, you", "can create a weapon which", "is twice as effective at",
          "defeating Green monsters."},
         ""},
        {10, "Water Element",
         {"With this element, you", "can create a weapon which", "is twice as effective at",
          "defeating Blue monsters."},
         ""},
        {11, "Wind Element",
         {"With this element, you", "can create a weapon which", "is twice as effective at",
          "defeating White monsters."},
         ""},
        {24, "Single Shot",
         {"Use this to create a weapon", "which can fire a single", "projectile at a time."}, ""},
        {25, "Double Shot", {"Use this to create a weapon", "which can fire two", "projectiles at a time."},
         ""},
        {26, "Rapid Fire",
         {"Use this to create a weapon", "which can fire a single", "projectile at a time,",
          "at a faster rate."},
         ""},
        {27, "Triple Shot",
         {"Use this to create a weapon", "which can fire three", "projectiles at a time."}, "REQ : Lvl 3"},
        {28, "Homing Shot",
         {"Use this to create a weapon", "which can fire a single", "projectile at a time,",
          "which homes in on the", "closest monster."},
         "REQ : Lvl 5"},
        {29, "Sweeping Shot",
         {"Use this to create a weapon", "which sweeps around the player", "to defeat monsters which",
          "are too close for comfort."},
         "REQ : Lvl 6"},
        {30, "Blasting Shot",
         {"Use this to create a weapon", "which fires a circular mass", "of projectiles, around the",
          "player's location."},
         "REQ : Lvl 7"},
        {49, "Speed", {"Add this onto a weapon to", "speed up it's movement."}, "REQ : Lvl 2"},
        {50, "Power", {"Add this onto a weapon to", "double it's effectiveness."}, "REQ : Lvl 4"},
        {51, "Defence", {"Add this onto weapon to", "increase it's firing rate."}, "REQ : Lvl 8"},
    };
    return cards;
}

bool IsAddOn(int card) { return card >= 49 && card <= 51; }

}  // namespace

// A linear search of the table by id, returning the first match.
const CardInfo* FindCard(int card) {
    for (const CardInfo& c : Cards())
        if (c.id == card) return &c;
    return nullptr;
}

// Draw r maps to a card id: 0-3 give elements 8-11, 4-10 give shots 24-30, 11-13 give add-ons
// 49-51; only the last draw decides.
int GiveCard(int distance) {
    // Every draw is made even where a later one replaces it: the dungeon's sequence depends on it.
    int r = plat::Rand(0, 13);
    // Under 75 cells, Sweeping and Blasting (r 9, 10) become Speed or Power, and Defence cannot
    // come up.
    if (distance < 75) {
        r = plat::Rand(0, 10);
        if (r > 8) r = plat::Rand(11, 12);
    }
    // Under 40 cells, only the four elements and the first three shots (24-26) remain; for
    // example, distance 30 makes three or four draws and keeps the last Rand(0, 6).
    if (distance < 40) r = plat::Rand(0, 6);
    // For example, r = 2 gives 10 (Water Element), r = 5 gives 25 (Double Shot) and r = 12 gives
    // 50 (Power).
    if (r <= 3) return r + 8;
    if (r <= 10) return r + 20;
    return r + 38;
}

int DescribeCard(int x, int y, int card) {
    SetSize(2, 2);
    SetCol(255, 255, 255, 1);
    drawimg(gfx, x, y, card, 1);
    SetSize(1, 1);
    if (const CardInfo* c = FindCard(card)) {
        // Texts start 132 pixels right of the picture's left edge, with the title on the picture's
        // top line.
        const int tx = x + 132;
        UseFont(1, 4);
        SetCol(80, 0, 0, 1);
        Text(tx, y, c->title);
        UseFont(1, 2);
        SetCol(0, 60, 80, 1);
        // Description lines step 20 pixels from y + 30, so three lines leave ly at y + 90, where
        // the requirement goes (y + 110 for an add-on).
        int ly = y + 30;
        for (const std::string& line : c->lines) {
            Text(tx, ly, line);
            ly += 20;
        }
        if (!c->requirement.empty()) {
            // The add-ons leave a line free above their requirement.
            if (IsAddOn(card)) ly += 20;
            SetCol(255, 0, 0, 1);
            Text(tx, ly, c->requirement);
        }
    }
    SetSize(1, 1);
    return 0;
}
