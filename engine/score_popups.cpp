// Score pop-ups and the number formatter.
#include <string>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/score_popups.h"
#include "game/camera.h"
#include "platform/text.h"
#include "scores/scores.h"

std::list<ore> scoreget;

namespace {
constexpr int kPopupLife = 120;
}

// The score changes at once; the pop-up only shows it, and it holds no link back to the score.
int Gimme(int points, int x, int y, int r, int g, int b) {
    score += points;
    ore pop;
    pop.n = points;
    pop.x = static_cast<float>(x);
    pop.y = static_cast<float>(y);
    pop.t = kPopupLife;
    pop.r = r;
    pop.g = g;
    pop.b = b;
    scoreget.push_back(pop);
    return 0;
}

int DrawScores() {
    plat::SetImageFont(Font[3]);
    ResetDraw();
    // erase returns the following element, so removing a pop-up never skips its neighbour.
    for (auto it = scoreget.begin(); it != scoreget.end();) {
        ore& pop = *it;
        pop.t -= 1;
        pop.y -= 0.25f;
        SetCol(static_cast<float>(pop.r), static_cast<float>(pop.g), static_cast<float>(pop.b),
               pop.t / static_cast<float>(kPopupLife));
        Text(static_cast<int>(pop.x - scrx), static_cast<int>(pop.y - scry), std::to_string(pop.n), 1, 1);
        it = pop.t <= 0 ? scoreget.erase(it) : std::next(it);
    }
    return 0;
}

std::string MoneyDisplay(int64_t n, const std::string& prefix) {
    const std::string digits = std::to_string(n);
    // The sign stays in front of the groups rather than counting as one of their digits.
    const bool negative = !digits.empty() && digits[0] == '-';
    const std::string body = negative ? digits.substr(1) : digits;
    std::string result;
    int taken = 0;
    // Digits go in from the right, with a comma after every third one while more remain: 1234567
    // gives "1,234,567", and "123456" gets no leading comma because i is then 0.
    for (size_t i = body.size(); i-- > 0;) {
        result.insert(result.begin(), body[i]);
        if (++taken == 3 && i > 0) {
            result.insert(result.begin(), ',');
            taken = 0;
        }
    }
    return prefix + (negative ? "-" : "") + result;
}
