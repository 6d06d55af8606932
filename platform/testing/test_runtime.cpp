// Runtime of the test backend: a virtual clock that only moves when told, and process exit as an
// exception a test can catch.
#include "platform/common/clock_text.h"
#include "platform/runtime.h"
#include "platform/testing/test_state.h"

namespace plat {

using test::detail::S;

bool Init() { return true; }

int64_t Millisecs() {
    auto& s = S();
    const int64_t now = s.clock;
    s.clock += s.readStep;
    return now;
}

void Delay(int ms) {
    auto& s = S();
    if (ms > 0) s.clock += ms;
    test::detail::RunHook(s.onDelay);
}

void EndProcess(int code) { throw ProcessExit{code}; }

int64_t MemoryInUse() { return 4 * 1024 * 1024; }

int64_t CollectGarbage() { return 0; }

namespace test {

void SetClock(int64_t ms) { detail::S().clock = ms; }
int64_t Clock() { return detail::S().clock; }
void SetClockReadStep(int64_t ms) { detail::S().readStep = ms < 0 ? 0 : ms; }

void SetDateTime(const std::string& date, const std::string& time) {
    detail::S();  // applies the defaults first, so these are not overwritten later
    common::SetFixedDateTime(date, time);
}

void OnDelay(std::function<void()> hook) { detail::S().onDelay = std::move(hook); }
void OnFlip(std::function<void()> hook) { detail::S().onFlip = std::move(hook); }
int FlipCount() { return detail::S().flips; }

}  // namespace test
}  // namespace plat
