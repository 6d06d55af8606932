/*
 * Builds the game's display name and its per-game folder name from the game number.
 */
#include "engine/identity.h"

const std::string GameName1 = "Fenwix's";
const std::string GameName2 = "Drubble";
std::string GameName;

std::string MakeGameName(int week) {
    return "#" + std::to_string(week) + " : " + GameName1 + " " + GameName2;
}

std::string ThreeDigits(int n) {
    // Pads with three zeros and keeps the last three characters: 7 gives "007" and 1234 gives
    // "234".
    const std::string padded = "000" + std::to_string(n);
    return padded.substr(padded.size() - 3);
}

std::string GameFolder(int week) { return ThreeDigits(week) + "/"; }
