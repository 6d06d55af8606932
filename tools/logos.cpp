// The logos: the engine's and the site's in the Common folder, the game's in the game folder.
#include <cmath>

#include "tools/assets.h"

using namespace art;

namespace gen {

namespace {
const Col kWhite = Rgb(255, 255, 255);
}  // namespace

Canvas EngineLogo(const std::string& fontDir) {
    // The engine's emblem: a cut gem in a ring, with its name beneath.
    Canvas c(256, 128);
    FillCircle(c, 128, 46, 40, Rgb(40, 44, 70));
    Ring(c, 128, 46, 40, 5, Rgb(200, 170, 90));
    std::vector<float> gem;
    for (int i = 0; i < 6; ++i) {
        float a = i * 3.14159265f / 3;
        gem.push_back(128 + std::sin(a) * 26);
        gem.push_back(46 - std::cos(a) * 26);
    }
    FillPolygon(c, gem, Rgb(90, 200, 230));
    FillPolygon(c, {128, 20, 150.5f, 33, 128, 46}, Rgb(180, 240, 255));
    FillPolygon(c, {128, 46, 150.5f, 59, 128, 72}, Rgb(40, 120, 170));
    FillPolygon(c, {128, 46, 105.5f, 59, 105.5f, 33}, Rgb(70, 170, 210));
    std::string font = fontDir + "DejaVuSerif-Bold.ttf";
    std::string name = "PELLORAN";
    int w = TextWidth(font, 30, name);
    DrawText(c, font, 30, name, 128 - w / 2.0f, 118, Rgb(235, 225, 200));
    Outline(c, Rgb(0, 0, 0, 0.9f));
    return c;
}

Canvas SiteLogo(const std::string& fontDir) {
    Canvas c(256, 96);
    FillRoundRect(c, 4, 10, 248, 76, 22, Rgb(30, 90, 70));
    FillRoundRect(c, 8, 14, 240, 68, 18, Rgb(50, 150, 110));
    GradientV(c, 14, 82, Rgb(120, 220, 170), Rgb(20, 80, 60), 0.5f);
    // A leaf-shaped "V" mark on the left.
    FillPolygon(c, {26, 26, 44, 70, 62, 26, 52, 26, 44, 50, 36, 26}, Rgb(240, 250, 230));
    std::string font = fontDir + "DejaVuSans-Bold.ttf";
    DrawText(c, font, 36, "antreel", 66, 62, Rgb(240, 250, 230));
    Outline(c, Rgb(0, 0, 0, 0.8f));
    return c;
}

Canvas GameLogo(const std::string& fontDir) {
    Canvas c(512, 192);
    std::string font = fontDir + "DejaVuSerif-Bold.ttf";
    std::string l1 = "Fenwix's", l2 = "Drubble";
    // A shield behind the words, then the words with a drop shadow and a warm gradient.
    FillRoundRect(c, 40, 20, 432, 160, 40, Rgb(50, 30, 70, 0.85f));
    Canvas words(512, 192);
    int w1 = TextWidth(font, 44, l1), w2 = TextWidth(font, 84, l2);
    DrawText(words, font, 44, l1, 256 - w1 / 2.0f, 72, kWhite);
    DrawText(words, font, 84, l2, 256 - w2 / 2.0f, 156, kWhite);
    GradientV(words, 30, 160, Rgb(255, 230, 120), Rgb(230, 90, 40), 1.0f);
    Canvas shadow(512, 192);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 512; ++x) {
            Col p = words.Get(x - 4, y - 4);
            if (p.a > 0) shadow.Set(x, y, Col{0, 0, 0, p.a * 0.7f});
        }
    Outline(words, Rgb(40, 10, 10));
    Paste(c, shadow, 0, 0);
    Paste(c, words, 0, 0);
    // Sparks round the title.
    Rng rng(7);
    for (int i = 0; i < 14; ++i) {
        float x = rng.Float(60, 452), y = rng.Float(28, 170);
        if (words.Get((int)x, (int)y).a > 0) continue;
        Star(c, x, y, rng.Float(3, 6), 4, 0.3f, Rgb(255, 240, 180, 0.9f));
    }
    return c;
}

}  // namespace gen
