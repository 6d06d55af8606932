// The score panel of the title screen: the board of the best 25, the history graph of every
// matching record (newest on the right) and the details box of the record pointed at or clicked.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/program.h"
#include "engine/strings.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/text.h"
#include "scores/score_tables.h"
#include "scores/scores.h"

int fscroll = 0;
int HoldMe = 0;
int GetTheLastOne = 0;
const Scores* drawscore = nullptr;
const Scores* ThisIsHigh = nullptr;

namespace {

constexpr int kBoardRows = 25;
constexpr int kKeptNewest = 50;   // matching records always kept, besides those on the board
constexpr int kGraphHeight = 150;
constexpr int kColumn = 18;
constexpr int kScrollStep = 8;
constexpr int kScrollMax = 1000;
constexpr int kPointFrame = 7;  // frame of the icon strip drawn as a graph point
constexpr size_t kNameCut = 24;

bool Matches(const Scores& r, int mode, int level, int flags) {
    return r.Level == level && r.GameMode == mode && r.GameFlags == flags;
}

bool OnBoard(const Scores* r) {
    for (int s = 1; s <= kBoardRows; ++s)
        if (HighTable[s] == r) return true;
    return false;
}

// Ranks every matching record into HighTable slots 1–25, highest score first; among equal scores
// the record met first in the list stays above. Answers the best score, 1 when none is above 0.
int64_t RankBoard(std::list<Scores>& list, int mode, int level, int flags) {
    std::fill(std::begin(HighTable), std::end(HighTable), nullptr);
    int64_t best = 0;
    for (Scores& r : list) {
        High = &r;
        if (!Matches(r, mode, level, flags)) continue;
        best = std::max(best, r.Score);
        int target = 0;
        for (int s = 1; s <= kBoardRows && target == 0; ++s)
            if (HighTable[s] != nullptr && HighTable[s]->Score < r.Score) target = s;
        for (int s = 1; s <= kBoardRows && target == 0; ++s)
            if (HighTable[s] == nullptr) target = s;
        if (target == 0) continue;
        for (int k = kBoardRows - 1; k >= target; --k) HighTable[k + 1] = HighTable[k];
        HighTable[target] = &r;
    }
    return best == 0 ? 1 : best;
}

// Height of a point above the base line: Score × 150 / best, in 128-bit arithmetic so that no
// score overflows. Only scores below −best reach beyond the panel; they are held a little below it
// so that the drawing coordinates stay sane.
int GraphHeight(int64_t score, int64_t best) {
    const __int128 v = static_cast<__int128>(score) * kGraphHeight / best;
    return static_cast<int>(std::clamp<__int128>(v, -10 * kGraphHeight, kGraphHeight));
}

// Interactive: the panel, the graph, the selection, and pruning. Records to prune are only
// collected here; they are removed after the details box has been drawn.
void DrawGraph(std::list<Scores>& list, int x, int w, int mode, int level, int flags, int64_t best,
               std::vector<std::list<Scores>::iterator>& pruned) {
    ResetDraw();
    SetCol(0, 0, 0, 0.6f);
    plat::DrawRect(static_cast<float>(x + 7), static_cast<float>(VScrh - 585), static_cast<float>(w + 2), 575);
    SetCol(0, 0, 80, 1);
    plat::DrawLine(static_cast<float>(x + 7), static_cast<float>(VScrh - 160), static_cast<float>(VScrw - 8),
                   static_cast<float>(VScrh - 160));

    drawscore = nullptr;
    int px = VScrw - 24 + fscroll;
    bool havePrevious = false;
    int prevX = 0, prevY = 0;
    int n = 0;
    for (auto it = list.begin(); it != list.end(); ++it) {
        const Scores& r = *it;
        if (!Matches(r, mode, level, flags)) continue;
        ++n;
        if (GetTheLastOne == 1) {
            HoldMe = n;
            GetTheLastOne = 0;
        }
        if (n == HoldMe && drawscore == nullptr) drawscore = &r;
        if (n > kKeptNewest && !OnBoard(&r)) pruned.push_back(it);

        if (px > x + 1) {
            const int v = GraphHeight(r.Score, best);
            const int py = VScrh - 10 - v;
            SetCol(static_cast<float>(255 - v), 255, 80, 1);
            drawimg(CommonIconsF, px - 8, py - 8, kPointFrame, 1);
            SetCol(255, static_cast<float>(80 + v), 80);
            if (havePrevious)
                plat::DrawLine(static_cast<float>(px), static_cast<float>(py), static_cast<float>(prevX),
                               static_cast<float>(prevY));
            SetCol(0, 0, 0, 0.3f);
            plat::DrawLine(static_cast<float>(px - 9), static_cast<float>(VScrh - 160), static_cast<float>(px - 9),
                           static_cast<float>(VScrh - 11));
            havePrevious = true;
            prevX = px;
            prevY = py;
            if (Mousein(px - 9, VScrh - 160, 19, kGraphHeight)) {
                drawscore = &r;
                if (plat::MouseDown(1)) HoldMe = n;
            }
            if (drawscore == &r) {
                SetCol(255, 255, 255, 0.3f);
                plat::DrawRect(static_cast<float>(px - 9), static_cast<float>(VScrh - 160), 19, kGraphHeight);
            }
            px -= kColumn;
        }
    }

    if (Mousein(VScrw - w - 32, VScrh - 160, 64, kGraphHeight) && fscroll < kScrollMax) fscroll += kScrollStep;
    if (Mousein(VScrw - 32, VScrh - 160, 62, kGraphHeight) && fscroll > 0) fscroll -= kScrollStep;
}

// The board rows, and the board's result (the best record's score, and the record to upload).
int64_t BoardRows(int x, int w, int mode, int interactive) {
    plat::SetImageFont(Font[3]);
    int64_t result = 0;
    bool first = true;
    for (int r = 1; r <= kBoardRows; ++r) {
        const Scores* s = HighTable[r];
        if (s == nullptr) continue;
        if (first) {
            first = false;
            result = s->Score;
            if (mode >= 0) ThisIsHigh = s;
        }
        if (!interactive) continue;
        const int yr = VScrh - 589 + 17 * (r - 1);
        if (HoldMe == r + 1000 && drawscore == nullptr) drawscore = s;
        SetCol(255, 255, 255, 1);
        if (Mousein(x + 9, yr, w, 18)) {
            drawscore = s;
            if (plat::MouseDown(1)) HoldMe = r + 1000;
        }
        Text(x + 9, yr, s->Name.substr(0, kNameCut), 0, 0);
        const std::string padded = "000000000000" + std::to_string(s->Score);
        Text(x + w + 1, yr, padded.substr(padded.size() - 12), 2, 0);
        if (drawscore == s) {
            SetCol(255, 255, 255, 0.3f);
            plat::DrawRect(static_cast<float>(x + 9), static_cast<float>(yr), static_cast<float>(w), 17);
        }
    }
    return result;
}

void DetailsBox(int x, int w, int mode) {
    const Scores& d = *drawscore;
    if (mode >= 0)
        SetCol(255, 255, 255, 0.6f);
    else
        SetCol(125, 180, 125, 1);
    plat::DrawRect(static_cast<float>(x + 3), static_cast<float>(VScrh - 729), static_cast<float>(w), 140);

    plat::SetImageFont(Font[1]);
    SetCol(80, 80, 0);
    Text(x + 9, VScrh - 725, d.Name, 0, 0);
    SetCol(0, 0, 80);
    Text(x + w + 1, VScrh - 704, std::to_string(d.Score), 2, 0);

    plat::SetImageFont(Font[4]);
    SetCol(0, 80, 0);
    if (d.Best[30] == 1) Text(x + 9, VScrh - 679, "Complete!", 0, 1);

    SetCol(0, 0, 0);
    plat::SetImageFont(Font[3]);
    Text(x + 9, VScrh - 593, StampDate(d.Timestamp) + ", " + StampTime(d.Timestamp), 0, 2);

    SetSize(0.28f);
    SetCol(255, 255, 255, 1);
    for (int b = 1; b <= GameBadges; ++b)
        if (GetFlag(d.Badges, b) == 1) drawimg(BadgeIcons, x + 11 + 20 * (b - 1), VScrh - 639, b - 1, 1);
    SetSize(1);
}

int64_t ScoreBoard(std::list<Scores>& list, int x, int w, int mode, int level, int flags, int interactive) {
    interactive = interactive != 0 ? 1 : 0;
    const int64_t best = RankBoard(list, mode, level, flags);

    std::vector<std::list<Scores>::iterator> pruned;
    if (interactive) DrawGraph(list, x, w, mode, level, flags, best, pruned);

    const int64_t result = BoardRows(x, w, mode, interactive);

    if (interactive) {
        if (drawscore != nullptr) {
            High = const_cast<Scores*>(drawscore);
            DetailsBox(x, w, mode);
        }
        GetTheLastOne = 0;
    }

    // Pruned records go only now, once this frame has shown them; nothing may point at them after.
    for (auto it : pruned) {
        ForgetRecord(&*it);
        list.erase(it);
    }
    return result;
}

}  // namespace

int64_t Graph(int x, int w, int mode, int level, int flags, int interactive) {
    return ScoreBoard(Highscores, x, w, mode, level, flags, interactive);
}

int64_t AltGraph(int x, int w, int mode, int level, int flags, int interactive) {
    return ScoreBoard(AltScores, x, w, mode, level, flags, interactive);
}
