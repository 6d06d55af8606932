// The Online tab of the title screen: the login form, the message of the day, "Refresh Scores",
// and the refresh cycle that downloads the table and uploads the best local record.
#include <cstdint>
#include <string>

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/key_codes.h"
#include "engine/name_entry.h"
#include "engine/program.h"
#include "engine/strings.h"
#include "platform/input.h"
#include "scores/online.h"
#include "scores/score_tables.h"
#include "scores/scores.h"
#include "scores/scrambler.h"

// Which login field takes the typing: 0 none, 1 the account name, 2 the password. EditField sets
// it on a click, and DrawLoginForm moves it with Return, Down, Up and Tab.
int intextedit = 0;

namespace {

// Sends the account name and Credentials() joined by "|", scrambled with an empty key argument.
// loginmsg and nolink are set before the reply is judged, so every failed attempt shows a reason.
// A success clears the message and sets refresh to 1, which the next OnlineFrame turns into a
// table fetch.
void Login(OnlineState& s) {
    const std::string reply = ServerSend2(Scramble(RegName + "|" + Credentials(), ""));
    s.loginmsg = 1;
    s.refresh = 0;
    s.nolink = ServerFailed;
    if (!LoginSucceeded(reply)) return;
    s.loggedin = 1;
    s.loginmsg = 0;
    s.refresh = 1;  // the table is fetched at once
    ReadMessageOfTheDay(reply);
}

void DrawLoggedIn(OnlineState& s, int panelx, int panelw) {
    UseFont(1, 4);
    SetCol(255, 255, 255);
    if (Mousein(panelx, 120, panelw, 50)) {
        SetCol(0, 255, 255);
        if (plat::MouseDown(1) && s.refresh == 0) s.refresh = 1;
    }
    Text(panelx + panelw / 2, 120, "Refresh Scores", 1, 0);
    UseFont(1, 2);
    SetCol(180, 180, 180);
    for (int n = 1; n <= motds; ++n)
        if (!MOTD[n].empty()) Text(panelx + 10, 150 + 20 * n, MOTD[n]);
}

// Each row's y is taken from VScrh, so the block keeps its spacing at any screen height: with
// VScrh 600 the first row is drawn at 58.
void DrawIntroduction(int panelx) {
    UseFont(1, 3);
    const struct {
        int y, x;
        const char* text;
        int r, g, b;
    } lines[] = {
        {542, 10, "If you're new..", 255, 255, 255},
        {512, 30, "Use a new name,", 255, 255, 255},
        {482, 30, "and you'll be registered.", 255, 255, 255},
        {422, 10, "If you're returning..", 255, 255, 180},
        {392, 30, "Simply log back in.", 255, 255, 180},
        {332, 10, "Use a password that's", 180, 255, 255},
        {302, 30, "easy to remember!!", 180, 255, 255},
    };
    for (const auto& line : lines) {
        SetCol(static_cast<float>(line.r), static_cast<float>(line.g), static_cast<float>(line.b));
        Text(panelx + line.x, VScrh - line.y, line.text);
    }
}

// One login field (1 the account name, 2 the password). The two cursors blink in opposite phases.
void EditField(int field, int panelx, std::string& value) {
    const int top = field == 1 ? VScrh - 120 : VScrh - 60;
    UseFont(1, 2);
    SetCol(0, 180, 255);
    Text(panelx + 10, top - 30, field == 1 ? "Username" : "Password");

    UseFont(1, 3);
    SetCol(255, 255, 0);
    const int64_t clock = MMillisecs();
    // At a clock of 1000 ms, 1000 % 750 is 250, which is below 325, so the account name's cursor
    // is off and the password's cursor is on. The field being edited uses the faster 500 ms cycle
    // instead.
    bool cursor = (clock % 750 >= 325) == (field == 1);
    if (intextedit == field) {
        SetCol(100, 255, 100);
        cursor = (clock % 500 >= 250) == (field == 1);
    }
    const bool over = Mousein(panelx + 20, top, 200, 30) != 0;
    if (over) {
        SetCol(100, 255, 255);
        if (plat::MouseDown(1)) {
            intextedit = field;
            plat::FlushKeys();
        }
    }
    const std::string shown = field == 1 ? value : std::string(value.size(), '*');
    Text(panelx + 20, top, shown + (cursor ? "_" : ""));
    if (intextedit == field) {
        value = Inputter(value);
        // A click outside this field ends editing. If the click lands on the other field, that
        // field's own EditField call then takes the focus, so the focus moves in one click.
        if (plat::MouseDown(1) && !over) intextedit = 0;
    }
}

void DrawLoginForm(OnlineState& s, int panelx) {
    DrawIntroduction(panelx);
    if (s.loginmsg == 1) {
        SetCol(255, 0, 0);
        // Reasons are tried in order, so a short name hides the rest: a three-character name whose
        // request also failed to connect shows USERNAME TOO SHORT.
        const char* why = RegName.size() < 4   ? "USERNAME TOO SHORT"
                          : RegPass.size() < 4 ? "PASSWORD TOO SHORT"
                          : s.nolink == 1      ? "CONNECTION FAILED"
                                               : "WRONG PASSWORD";
        Text(panelx + 10, VScrh - 242, why);
    }
    if (intextedit != s.lastedit) {
        s.lastedit = intextedit;
        PlaySFX(99, 1, 1, 0);
    }
    EditField(1, panelx, RegName);
    EditField(2, panelx, RegPass);

    UseFont(1, 2);
    SetCol(255, 180, 0);
    if (Mousein(panelx + 50, VScrh - 30, 200, 30)) {
        SetCol(0, 255, 255);
        // One request per click, however long the button is held.
        if (plat::MouseDown(1) && s.loginlatch == 0) {
            s.loginlatch = 1;
            Login(s);
        }
    }
    // The latch is re-armed on a release anywhere, not only over the button.
    if (!plat::MouseDown(1)) s.loginlatch = 0;
    Text(panelx + 70, VScrh - 30, "Login");

    if (intextedit != 0 && plat::KeyHit(vk::Return)) intextedit = 0;
    if (intextedit == 1 && (plat::KeyHit(vk::Down) || plat::KeyHit(vk::Tab))) intextedit = 2;
    if (intextedit == 2 && (plat::KeyHit(vk::Up) || plat::KeyHit(vk::Tab))) intextedit = 1;
}

}  // namespace

// The refresh cycle needs both entry points. At 1, OnlineFrame clears the old records and sets 2.
// This function then downloads and sets 3. State 3 returns to 0, with uploaded cleared, only once
// the mouse is up, so a held click cannot start the next cycle at once.
void OnlineTab(OnlineState& s, int panelx, int panelw) {
    if (s.loggedin == 1)
        DrawLoggedIn(s, panelx, panelw);
    else
        DrawLoginForm(s, panelx);

    if (s.refresh == 2) {
        PlaySFX(99, 0.5f, 1, 0);
        DownloadTable(s.uploaded);
        PlaySFX(99, 1, 1, 0);
        s.refresh = 3;
    }
    if (s.refresh == 3 && !plat::MouseDown(1)) {
        s.refresh = 0;
        s.uploaded = 0;
    }
}

void OnlineFrame(OnlineState& s, int panelx, int panelw, int shown) {
    if (s.loggedin == 1) AltGraph(panelx, panelw, -(GameMode + 1), GameLevel, GameFlags, shown);
    if (s.refresh == 1) {
        // A refresh replaces the downloaded records of the current combination.
        AltScores.remove_if([](const Scores& r) {
            // Each removed record passes through ForgetRecord before remove_if destroys it, so no
            // global keeps its address. Records of other modes, levels or flags stay in the list.
            const bool gone = r.GameMode == -(GameMode + 1) && r.Level == GameLevel && r.GameFlags == GameFlags;
            if (gone) ForgetRecord(&r);
            return gone;
        });
        s.refresh = 2;
    }
}
