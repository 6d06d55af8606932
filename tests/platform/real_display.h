// Opens the real display once for the whole test program (under Xvfb) and reads pixels back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"

namespace realdisplay {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

// True when a window could be opened; tests skip themselves otherwise.
inline bool Open() {
    static const bool ok = [] {
        if (!plat::Init()) return false;
        if (!plat::OpenDisplay(kWidth, kHeight, 0, 60)) return false;
        plat::SetVirtualResolution(kWidth, kHeight);
        return true;
    }();
    return ok;
}

// Back to plain drawing: identity transform, white, opaque, alpha blend, black clear colour.
inline void ResetState() {
    plat::SetVirtualResolution(kWidth, kHeight);
    plat::SetScale(1, 1);
    plat::SetRotation(0);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    plat::SetBlend(plat::BlendMode::Alpha);
    plat::SetClsColor(0, 0, 0);
}

struct Rgb {
    int r, g, b;
};

inline Rgb PixelAt(int x, int y) {
    uint32_t argb = plat::GrabPixmap(x, y, 1, 1).ReadPixel(0, 0);
    return {int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255)};
}

inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 2) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b
                                         << ") want (" << want.r << "," << want.g << ","
                                         << want.b << ")";
}

class RealDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Open()) GTEST_SKIP() << "no display available";
        ResetState();
        plat::Cls();
    }
};

}  // namespace realdisplay
