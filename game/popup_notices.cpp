// The two notices: the book a bookcase gave, and the level-up notice with what the new level
// makes usable.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/draw_helpers.h"
#include "game/popup_screens.h"
#include "game/run_state.h"

namespace {

// What each level makes usable, as the notice words it; levels not listed add nothing.
std::vector<std::string> UnlockLines(int level) {
    switch (level) {
        case 2: return {"You can now use", "Speed"};
        case 3: return {"You can now use", "Triple Shot"};
        case 4: return {"You can now use", "Power and", "Target Arrow"};
        case 5: return {"You can now use", "Homing Shots"};
        case 6: return {"You can now use", "Sweeping Shots"};
        case 7: return {"You can now use", "Blasting Shots"};
        case 8: return {"You can now use", "Damage"};
        case 10: return {"You can now use", "Double Elements"};
        default: return {};
    }
}

bool Bookcase(int kind) { return kind >= 10 && kind <= 15; }

// The panel with its heading; the lines below it are written in the smaller font this leaves set.
void NoticeHeading(const std::string& heading) {
    NoticePanel();
    SetCol(80, 80, 0, 1);
    UseFont(1, 5);
    Text(PopupCentreX(), PopupCentreY() - 156, heading, 1, 0);
    UseFont(1, 3);
}

}  // namespace

void BookScreen() {
    const bool left = Clicked(1, mlatch);
    const bool right = Clicked(2, firelatch);
    if (left || right) ClosePopup();

    // A read bookcase, and any other within reach, turns into a weapon cabinet: using it again
    // opens the cabinet screen. Bookcase kinds 10-15 become cabinet kinds 4-9.
    for (iture& f : furniture)
        if (Bookcase(f.n) && std::abs(f.x - px) < 4 && std::abs(f.y - py) < 4) f.n -= 6;

    const int cx = PopupCentreX(), cy = PopupCentreY();
    NoticeHeading("You Found a Book!");
    Text(cx, cy - 36, "The book teaches you", 1, 0);
    Text(cx, cy - 11, "some 1337 skills.", 1, 0);
    Text(cx, cy + 29, "You Gain", 1, 0);
    Text(cx, cy + 54, std::to_string(bookexp) + "+ exp", 1, 0);
}

void LevelUpNotice() {
    // Closes on a held button, without a latch: a button already down when the notice opens
    // closes it at once.
    if (ButtonDown(1) || ButtonDown(2)) ClosePopup();

    const int cx = PopupCentreX(), cy = PopupCentreY();
    NoticeHeading("Level Up!");
    Text(cx, cy - 36, "You've reached level", 1, 0);
    UseFont(1, 5);
    Text(cx, cy - 6, std::to_string(plevel), 1, 0);
    UseFont(1, 3);
    int y = cy + 34;
    for (const std::string& line : UnlockLines(plevel)) {
        Text(cx, y, line, 1, 0);
        y += 25;
    }
}
