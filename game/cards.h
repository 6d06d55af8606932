// The fourteen cards: weapon parts found in chests. A card's id is also its icon's frame in "gfx.png".
#pragma once
#include <string>
#include <vector>

struct CardInfo {
    int id;
    std::string title;
    std::vector<std::string> lines;  // description
    std::string requirement;         // "" when the card has none
};

// The table entry for a card id; nullptr for ids that are no card.
const CardInfo* FindCard(int card);

// The card a chest holds, by its distance from the start cell in whole cells. Two to four draws.
int GiveCard(int distance);

// Draws the card's picture at double size with its top-left at (x, y) and its texts beside it.
// Returns 0.
int DescribeCard(int x, int y, int card);
