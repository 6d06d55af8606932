// A run ends by asking the player's name. Installed as the backend's delay hook, this answers the
// name screen as a player would: once "Enter Your Name" has been drawn, Return goes down, and at
// the next pause it is let go. Screens without that text are left alone.
#pragma once
#include "engine/key_codes.h"
#include "platform/testing/test_backend.h"

namespace nametest {

inline void AnswerNameScreen() {
    namespace pt = plat::test;
    static bool pressed = false;
    if (pressed) {
        pt::ReleaseKey(vk::Return);
        pressed = false;
        return;
    }
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Text && d.text == "Enter Your Name") {
            pt::PressKey(vk::Return);
            pressed = true;
            return;
        }
}

}  // namespace nametest
