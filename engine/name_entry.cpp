// Text entry: one frame of editing a field, and the modal name screen after a run.
#include <functional>
#include <string>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/key_codes.h"
#include "engine/name_entry.h"
#include "engine/program.h"
#include "engine/screens.h"
#include "engine/selftest.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "scores/score_file.h"

namespace {

// One frame of editing: the next typed character when `accept` takes it, then a Backspace hit.
std::string EditStep(const std::string& text, const std::function<bool(const std::string&, int)>& accept) {
    std::string result = text;
    const int c = plat::GetChar();
    if (c != 0 && accept(result, c)) result += static_cast<char>(c);
    if (plat::KeyHit(vk::Backspace) && !result.empty()) result.pop_back();
    return result;
}

bool ConfirmHeld() { return plat::KeyDown(vk::Esc) || plat::KeyDown(vk::Return) || plat::MouseDown(1); }

// The waits poll without drawing; a 1 ms sleep per poll keeps them from spinning a core, and the
// system's quit request ends the program as it does everywhere else.
void WaitWhileConfirmHeld() {
    while (ConfirmHeld()) {
        if (plat::AppTerminate()) Finish();
        plat::Delay(1);
    }
}

void ForgetPendingHits() {
    plat::FlushKeys();
    for (int button = 1; button <= 3; ++button) plat::MouseHit(button);
}

}  // namespace

std::string Inputter(const std::string& text) {
    return EditStep(text, [](const std::string&, int c) { return c >= 32; });
}

bool NameAccepts(const std::string& name, int c) {
    if (c < 32 || c > 255 || c == '|') return false;
    if (name.size() >= kMaxNameLength) return false;
    const std::string joined = name + static_cast<char>(c);
    return joined.find(kBestSeparator) == std::string::npos;
}

int GetPlayerName() {
    // Esc confirms the name here; the run's pause screen must not take it. The screen counts as
    // outside the run for the frame routine and gives the run its state back on the way out.
    const int inGame = InGame;
    InGame = 0;

    plat::FlushKeys();
    WaitWhileConfirmHeld();

    bool done = false;
    while (!done) {
        CLS3d(1);
        AddGradient();
        MyName = EditStep(MyName, NameAccepts);

        SetCol(0, 255, 0);
        plat::SetImageFont(Font[6]);
        Text(VScrw / 2, VScrh / 2 - 100, "Enter Your Name", 1, 1);

        plat::SetImageFont(Font[5]);
        const std::string cursor = MMillisecs() % 600 < 300 ? "_" : " ";
        Text(VScrw / 2 - plat::TextWidth(MyName) / 2, VScrh / 2, MyName + cursor, 0, 1);

        done = plat::KeyHit(vk::Return) != 0 || plat::MouseDown(1) || plat::KeyDown(vk::Esc);
        fps(UseFPS, 0, 1);
    }

    plat::SeedRnd(MMillisecs());
    WaitWhileConfirmHeld();
    // The keys typed into the name are still pending as hits (a digit would step the next run's
    // weapon), and so is the confirming click; none of them was meant for what comes next.
    ForgetPendingHits();
    InGame = inGame;
    return 0;
}
