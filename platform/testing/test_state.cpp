#include "platform/testing/test_state.h"

#include "platform/common/clock_text.h"

namespace plat::test {
namespace detail {

namespace {
State& Fresh() {
    static State state = [] {
        State s;
        s.modes = DefaultModes();
        s.drivers = DefaultDrivers();
        return s;
    }();
    return state;
}
bool g_dateFixed = false;
}  // namespace

State& S() {
    // The fixed date and time texts live in the common runtime; set them once before first use.
    if (!g_dateFixed) {
        g_dateFixed = true;
        common::SetFixedDateTime("13 Dec 2026", "22:03:05");
    }
    return Fresh();
}

int NextHandle() {
    static int next = 0;
    return ++next;
}

DrawCall MakeCall(DrawKind kind) {
    const State& s = S();
    DrawCall c;
    c.kind = kind;
    c.handle = 0;
    c.r = s.r;
    c.g = s.g;
    c.b = s.b;
    c.alpha = s.alpha;
    c.sx = s.sx;
    c.sy = s.sy;
    c.rotation = s.rotation;
    c.blend = s.blend;
    return c;
}

void RunHook(const std::function<void()>& hook) {
    State& s = S();
    if (!hook || s.inHook) return;
    // A copy, so a hook that replaces itself does not destroy the function while it runs.
    std::function<void()> run = hook;
    s.inHook = true;
    try {
        run();
    } catch (...) {
        S().inHook = false;
        throw;
    }
    S().inHook = false;
}

std::vector<DisplayMode> DefaultModes() {
    return {{800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 720, 32, 60}, {1280, 800, 32, 60},
            {1280, 960, 32, 60}};
}

std::vector<std::string> DefaultDrivers() { return {"MIXR alsa", "MIXR dummy", "OpenAL"}; }

}  // namespace detail

void Reset() {
    detail::State& s = detail::S();
    s = detail::State{};
    s.modes = detail::DefaultModes();
    s.drivers = detail::DefaultDrivers();
    common::SetFixedDateTime("13 Dec 2026", "22:03:05");
}

}  // namespace plat::test
