// The workbench screen: the weapon on the bench (slot 5) is built from the carried cards, one part
// box at a time, and then replaces one of the four carried weapons.
#include <vector>

#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/strings.h"
#include "game/cards.h"
#include "game/images.h"
#include "game/popup_screens.h"
#include "game/run_state.h"
#include "game/weapon_icons.h"

namespace {

constexpr int kBenchSlot = 5;

// One part of the weapon record and the card ids that fit it.
struct PartKind {
    int pon::*field;
    int firstCard, lastCard;
    int offset;  // card id = part code + offset
};

// By PutTo: 1 element, 2 second element, 3 style, 4 add-on.
constexpr PartKind kParts[5] = {
    {nullptr, 0, 0, 0},
    {&pon::element, 8, 11, 7},
    {&pon::elementb, 8, 11, 7},
    {&pon::style, 24, 30, 23},
    {&pon::x, 49, 51, 48},
};

// The weapon on the bench. The run gives every slot a record each frame; should the bench's be
// missing, an empty one stands in, as the run would add.
pon& BenchWeapon() {
    if (pon* w = WeaponInSlot(kBenchSlot)) return *w;
    weapons.push_back(pon{});
    weapons.back().pos = kBenchSlot;
    return weapons.back();
}

// The selected part box swaps the bench weapon's part with the card in slot n, when that card is
// of the box's kind or the slot is empty. Anything else leaves both as they are.
void ExchangeCard(pon& bench, int n) {
    if (PutTo < 1 || PutTo > 4) return;
    const PartKind& kind = kParts[PutTo];
    const int id = Card[n];
    if (id != 0 && (id < kind.firstCard || id > kind.lastCard)) return;
    int& part = bench.*kind.field;
    const int old = part;
    part = id == 0 ? 0 : id - kind.offset;
    Card[n] = old > 0 ? old + kind.offset : 0;
}

void CardColumn(pon& bench, int cx, int cy) {
    for (int n = 1; n <= 5; ++n) {
        const int x = cx + 100, y = cy + 160 * n - 565;
        SetCol(250, 250, 250, 0.9f);
        if (Mousein(x, y, 398, 150)) {
            SetCol(100, 250, 250, 1);
            if (Clicked(1, mlatch)) {
                PopupClick();
                ExchangeCard(bench, n);
            }
        }
        FillBox(x, y, 398, 150);
        SetCol(255, 255, 255, 1);
        if (CardPicture(Card[n])) DescribeCard(cx + 104, y + 4, Card[n]);
    }
}

struct PartBox {
    int x, y;
    int selects;  // the PutTo it sets
    const char* caption;
    int captionX, captionY;
    int iconX, iconY;
    int icon;  // frame, 0 for none
};

void DrawPartBox(const PartBox& box) {
    SetCol(100, 150, 100, 0.9f);
    if (Mousein(box.x, box.y, 98, 98)) {
        SetCol(100, 100, 150, 0.9f);
        if (Clicked(1, wblatch)) {
            PutTo = box.selects;
            PopupClick();
        }
    }
    if (PutTo == box.selects) SetCol(100, 180, 180, 1);
    FillBox(box.x, box.y, 98, 98);
    SetCol(255, 255, 255, 1);
    if (box.caption) Text(box.captionX, box.captionY, box.caption, 1, 0);
    if (box.icon) drawimg(gfx, box.iconX, box.iconY, box.icon, 1);
}

void PartBoxes(const pon& bench, int cx, int cy) {
    SetSize(1);
    UseFont(1, 3);
    // From level 10 the element box splits in two, for a second element.
    if (plevel < 10) {
        DrawPartBox({cx - 400, cy - 300, 1, "Element", cx - 350, cy - 340, cx - 383, cy - 283,
                     ElementIcon(bench.element)});
    } else {
        DrawPartBox({cx - 400, cy - 350, 1, "Elements", cx - 350, cy - 210, cx - 383, cy - 333,
                     ElementIcon(bench.element)});
        DrawPartBox({cx - 400, cy - 250, 2, nullptr, 0, 0, cx - 383, cy - 233,
                     ElementIcon(bench.elementb)});
    }
    DrawPartBox({cx - 300, cy - 300, 3, "Style", cx - 250, cy - 340, cx - 283, cy - 283,
                 StyleIcon(bench.style)});
    DrawPartBox({cx - 200, cy - 300, 4, "Power", cx - 150, cy - 340, cx - 183, cy - 283,
                 AddOnIcon(bench.x)});
}

const char* SlotName(int slot) {
    static const char* const names[5] = {"", "Primary weapon", "Switchable weapon",
                                         "Additional weapon A", "Additional weapon B"};
    return names[slot];
}

const char* SlotLabel(int slot) {
    static const char* const labels[5] = {"", "Primary", "Switch", "Hold A", "Hold B"};
    return labels[slot];
}

// The hover texts of a replace box, drawn centred on the mouse.
void HoverText(int dy, const char* text) {
    Text(mx, my + dy, text, 1, 1);
}

// The replace boxes of the carried weapons. A click puts the bench weapon in the slot; the slot's
// old weapon leaves the game with its parts. Whether the bench weapon is complete is judged as it
// stood before this frame's clicks.
void ReplaceBoxes(bool hasElement, bool hasStyle, int cx, int cy) {
    // The carried weapons as the frame found them: a replaced record leaves the list during the
    // walk, and the bench weapon that takes its slot must not get a second box.
    std::vector<pon*> carried;
    for (pon& w : weapons)
        if (w.pos >= 1 && w.pos <= 4) carried.push_back(&w);

    for (pon* old : carried) {
        const int slot = old->pos;
        const int x = cx - 640 + 150 * slot, y = cy + 200;
        const pon* shown = old;
        SetSize(1);
        SetCol(180, 80, 80, 0.5f);
        if (Mousein(x, y, 130, 80)) {
            UseFont(1, 2);
            SetCol(0, 0, 0, 1);
            if (hasElement && hasStyle) {
                HoverText(-80, "Click here to replace your");
                HoverText(-60, SlotName(slot));
                if (slot >= 3) HoverText(-30, "Use a Cabinet to switch.");
                SetCol(255, 180, 180, 0.8f);
                pon* bench = WeaponInSlot(kBenchSlot);
                if (bench && Clicked(1, mlatch)) {
                    PopupClick();
                    bench->pos = slot;
                    shown = bench;
                    weapons.remove_if([old](const pon& w) { return &w == old; });
                }
            } else {
                if (!hasElement) HoverText(-100, "Your weapon needs an Element");
                if (!hasStyle) HoverText(-80, "Your weapon needs a Style");
            }
        }
        FillBox(x, y, 130, 80);
        SetSize(0.5f);
        SetCol(255, 255, 255, 1);
        DrawPartIcons(*shown, x + 10, x + 50, x + 90, y + 35);
        SetSize(1);
        UseFont(1, 2);
        Text(x + 75, y + 5, SlotLabel(slot), 1, 0);
    }
}

}  // namespace

void WorkbenchScreen() {
    const int cx = PopupCentreX(), cy = PopupCentreY();
    if (Clicked(2, firelatch)) ClosePopup();

    pon& bench = BenchWeapon();
    const bool hasElement = bench.element > 0 || bench.elementb > 0;
    const bool hasStyle = bench.style > 0;

    ResetDraw();
    SetCol(120, 250, 120, 0.9f);
    FillBox(cx - 500, cy - 425, 1000, 850);

    CardColumn(bench, cx, cy);
    PartBoxes(bench, cx, cy);
    ReplaceBoxes(hasElement, hasStyle, cx, cy);

    if (!Mousein(cx - 500, cy - 425, 1000, 850) && Clicked(1, wblatch)) {
        mlatch = 1;
        ClosePopup();
    }
}
