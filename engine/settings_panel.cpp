// The settings panel. Everything it edits lives in the shared tables (Options, KeyV, StickOn); only
// Apply acts on the display at once, and the file receives the rest at the next Tab, Apply or exit.
#include "engine/settings_panel.h"

#include <string>

#include "audio/sfx.h"
#include "engine/debug_log.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/program.h"
#include "engine/settings.h"
#include "engine/strings.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/text.h"

int mh1 = 0, mh2 = 0;

namespace {

constexpr int kHidden = -300;
constexpr int kSlideStep = 32;

// Whether the panel showed in the previous call: arrow presses made while it was hidden are
// dropped when it opens, so they cannot step the display mode behind the player's back. Presses
// made while it shows wait until the mouse reaches the mode button.
bool shownLastCall = false;

constexpr int kArrows[] = {vk::Right, vk::Up, vk::Left, vk::Down};

// A value read from Setup.ini may lie outside a widget's states. It then picks state 0's icon
// instead of some other widget's frame of the strip.
int IconState(int state, int iconFrames) { return state >= 0 && state < iconFrames ? state : 0; }

// The toggle behind OptionButton. `iconFrames` is how many frames of the strip belong to the
// button (the display-mode button has two, 4:3 and wide, but one caption).
int DrawOptionButton(int index, int x, int y, int frame, int iconFrames, std::string captions[6]) {
    if (captions[0] == "AUDIO") {
        for (int k = 0; k < 6 && k < static_cast<int>(AuxDrivers.size()); ++k)
            captions[k] = "Audio Driver|" + AuxDrivers[static_cast<size_t>(k)];
    }
    int states = 1;
    std::string shown = captions[0];
    const int s = Options[index];
    for (int k = 1; k <= 5; ++k) {
        if (captions[k].empty()) continue;
        states = k + 1;
        if (s == k) shown = captions[k];
    }
    if (iconFrames <= 0) iconFrames = states;

    SetSize(1);
    plat::SetImageFont(Font[2]);
    std::string first = shown;
    if (shown.find('|') != std::string::npos) {
        first = SplitText(shown, "|", 1);
        Text(x + 38, y + optin + 8, first, 0, 1);
        Text(x + 38, y + optin + 24, SplitText(shown, "|", 2), 0, 1);
    } else {
        Text(x + 38, y + optin + 16, shown, 0, 1);
    }

    SetSize(2);
    const int w = plat::TextWidth(first);
    const int icon = frame + IconState(s, iconFrames);
    if (!Mousein(x, y + optin, w, 32)) drawimg(CommonIcons, x, y + optin, icon, 1);
    if (Mousein(x, y + optin, w + 38, 32)) {
        GlowImage(CommonIcons, x, y + optin, icon, CommonIconsF, 1.1f, 0.8f);
        if (mh1 != 0) Options[index] = ((s + 1) % states + states) % states;
        return 1;
    }
    return 0;
}

// The volumes snap to silence and to full near the ends of the bar.
int Snap(int volume) {
    if (volume < 6) return 0;
    if (volume > 94) return 100;
    return volume;
}

void StepMode(int step) {
    // Without any listed mode there is nothing to step to: the button keeps showing the size in use.
    if (MostResses <= 0) return;
    int index = Options[4] + step;
    if (index > MostResses) index = 1;
    if (index < 1) index = MostResses;
    Options[4] = index;
    Options[5] = ResolutionW[index];
    Options[6] = ResolutionH[index];
}

void QualityCaption() {
    if (Options[6] < 900) {
        SetCol(255, 180, 80);
        Text(80, optin + 128, "Small (Bit blurry)");
    } else if (Options[6] <= 960) {
        SetCol(255, 255, 80);
        Text(80, optin + 128, "Native (Crisp, Clear)");
    } else {
        SetCol(180, 255, 80);
        Text(80, optin + 128, "Bigger! (High-Definition!)");
    }
}

void Apply() {
    mh1 = 0;
    // From inside a display change (its self-test runs frames, and with them this panel) a second
    // one would close the display under the one being loaded.
    if (DisplayChangeUnderWay()) {
        Debug("\tApply ignored: a display change is still under way.");
        return;
    }
    OptionScreen = 0;
    SaveIni();
    ChangeRes();
    // Every font was made again: the panel goes on drawing with the new one.
    plat::SetImageFont(Font[2]);
}

void GraphicsColumn() {
    SetCol(80, 255, 80);
    Text(20, optin + 4, "Graphics");
    OptionButton(1, 20, 30, 13, "Windowed", "Fullscreen");

    std::string mode[6] = {"Resolution"};
    const bool overMode = DrawOptionButton(2, 20, 70, 11, 2, mode) == 1 || Mousein(20, 70 + optin, 200, 70);
    if (overMode) {
        if (plat::KeyHit(vk::Right) + plat::KeyHit(vk::Up) > 0 || mh1 != 0) StepMode(+1);
        if (plat::KeyHit(vk::Left) + plat::KeyHit(vk::Down) > 0 || mh2 != 0) StepMode(-1);
    }

    SetSize(1);
    SetCol(80, 255, 80);
    Text(20, optin + 108, std::to_string(Options[5]) + "x" + std::to_string(Options[6]));
    QualityCaption();

    SetCol(80, 255, 80);
    OptionButton(7, 20, 146, 18, "Draw all Frames|Decent System", "Frameskip|Slow System");

    SetSize(1);
    SetCol(0, 120, 0, 0.5f);
    const int w = plat::TextWidth("Apply");
    const int h = plat::TextHeight("Apply");
    if (Mousein(18, optin + 258, w + 4, h + 4)) {
        plat::DrawRect(18, static_cast<float>(optin + 258), static_cast<float>(w + 4), static_cast<float>(h + 4));
        if (mh1 != 0) Apply();
    }
    SetCol(80, 255, 80, 1);
    Text(20, optin + 260, "Apply");
}

void BindingLabel(int x, int y, const char* label) { Text(x, y, label, 0, 1); }

void BindingColumns() {
    int x0 = 250;
    int y0 = optin + 10;
    for (int n = 1; n <= AvailablePlayers; ++n) {
        const int b = (n - 1) * 20;
        if (MouseInput == 0) {
            SetCol(80, 255, 80);
            ControlButton(b + ActUp, x0 + 50, y0);
            ControlButton(b + ActLeft, x0, y0 + 50);
            ControlButton(b + ActRight, x0 + 100, y0 + 50);
            ControlButton(b + ActDown, x0 + 50, y0 + 50);
            SetCol(80, 255, 80);
            ControlButton(b + ActFire, x0 + 155, y0);
            BindingLabel(x0 + 240, y0 + 16, "Shoot");
            SetCol(255, 255, 80);
            ControlButton(b + ActUse, x0 + 155, y0 + 50);
            BindingLabel(x0 + 240, y0 + 66, "Use");
            SetCol(255, 80, 80);
            ControlButton(b + ActSwitch, x0 + 155, y0 + 100);
            BindingLabel(x0 + 240, y0 + 116, "Switch");
            SetCol(80, 80, 255);
            ControlButton(b + ActRun, x0 + 155, y0 + 150);
            BindingLabel(x0 + 240, y0 + 166, "Run");
        }
        y0 += 150;
        if (n == 2) {
            y0 = optin + 10;
            x0 += 400;
        }
    }
}

void AudioColumn() {
    const int x1 = VScrw - 280;
    const int y1 = optin + 10;
    // A driver picked here replaces the name Setup.ini kept for a driver that is away.
    if (OptionButton(14, x1, 20, 24, "AUDIO") == 1 && mh1 != 0) KeptAudioDriver.clear();

    SetSize(1);
    SetCol(255, 180, 180);
    Text(x1, y1 + 40, "Changes require a Restart");

    Options[11] = Snap(OptionSlider(Options[11], x1, y1 + 60, "Master Volume"));
    Options[12] = Snap(OptionSlider(Options[12], x1, y1 + 110, "Sounds"));
    Options[13] = Snap(OptionSlider(Options[13], x1, y1 + 160, "Music"));

    int y = y1 + 220;
    for (int s = 1; s <= StickCount && s <= 4; ++s, y += 15) {
        SetCol(80, 255, 80, 1);
        if (plat::JoyButtonDown(s - 1, 0)) SetCol(255, 255, 80);
        if (StickOn[s] == 0) plat::SetAlpha(0.2f);
        if (Mousein(x1, y, plat::TextWidth(Stick[s]), 14) && mh1 != 0) {
            mh1 = 0;
            StickOn[s] = 1 - StickOn[s];
        }
        Text(x1, y, Stick[s]);
    }
}

}  // namespace

int Option() {
    mh1 = plat::MouseHit(1);
    mh2 = plat::MouseHit(2);

    if (OptionScreen == 1 && optin < 0) optin += kSlideStep;
    if (OptionScreen == 0 && optin > kHidden) optin -= kSlideStep;
    if (optin <= kHidden) {
        shownLastCall = false;
        return 0;
    }

    if (!shownLastCall)
        for (int key : kArrows) plat::KeyHit(key);
    shownLastCall = true;

    plat::SetImageFont(Font[2]);
    ResetDraw();
    Blend(2);
    SetCol(40, 40, 40, 0.8f);
    plat::DrawRect(0, 0, static_cast<float>(VScrw), static_cast<float>(optin + 300));
    Blend(1);
    SetCol(80, 80, 80, 0.4f);
    plat::DrawRect(0, 0, static_cast<float>(VScrw), static_cast<float>(optin + 298));
    SetCol(180, 255, 180, 1);
    plat::DrawRect(0, static_cast<float>(optin + 298), static_cast<float>(VScrw), 2);

    // The panel's icons are drawn whatever the screen below has used of its budgets.
    DrawCount[1] = 0;
    DrawCount[2] = 0;

    GraphicsColumn();
    BindingColumns();
    AudioColumn();
    return 0;
}

int OptionButton(int index, int x, int y, int frame, const std::string& caption0, const std::string& caption1,
                 const std::string& caption2, const std::string& caption3, const std::string& caption4,
                 const std::string& caption5) {
    std::string captions[6] = {caption0, caption1, caption2, caption3, caption4, caption5};
    return DrawOptionButton(index, x, y, frame, 0, captions);
}

int OptionSlider(int value, int x, int y, const std::string& caption) {
    SetCol(80, 255, 80);
    SetSize(3.1f, 1.5f);
    drawimg(CommonIcons, x - 2, y, 21, 1);
    drawimg(CommonIcons, x + 48, y, 22, 1);
    SetCol(255, 80, 80);
    SetSize(1, 1.5f);
    drawimg(CommonIcons, x + value - 9, y, 23, 1);

    SetCol(80, 180, 255);
    if (Mousein(x - 2, y - 4, 100, 24) && plat::MouseDown(1)) value = mx - x + 2;
    SetSize(1);
    Text(x, y + 20, caption + " : " + std::to_string(value), 0, 0);
    return value;
}

int ControlButton(int index, int x, int y) {
    const int c = KeyV[index];
    bool lit = false;
    if (Mousein(x, y, 48, 48) && optin >= 0) {
        lit = true;
        const int g = GetKey();
        if (g > vk::Backspace) KeyV[index] = g;
        if (g == vk::Backspace) KeyV[index] = 0;
    }
    if (key(KeyV[index])) lit = true;

    int icon = -1;
    int textX = x + 24, textY = y + 24;
    std::string name = KeyName(KeyV[index]);
    const int sub = c % 50;
    if (c == 0) {
        icon = 3;
        name = "?!";
    } else if (c >= 9 && c <= 254) {
        icon = 3;
    } else if (c >= 300 && sub < 12) {
        icon = 9;
        textX = x;
        textY = y;
    } else if (sub >= 20 && sub <= 29) {
        icon = 8;
        textX = x;
        textY = y;
    } else if (sub >= 30) {
        icon = 10;
    }
    if (icon < 0) return 0;
    SetSize(3);
    GlowImg(CommonIcons, x, y, icon, CommonIconsF, 1.1f, lit ? 1.0f : 0.0f);
    SetSize(1);
    Text(textX, textY, name, 1, 1);
    return 0;
}

void ResetPanelGlobals() {
    mh1 = mh2 = 0;
    shownLastCall = false;
}
