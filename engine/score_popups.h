// Score pop-ups and the number formatter.
#pragma once
#include <cstdint>
#include <list>
#include <string>

// A score pop-up: points shown at a world position (the run camera's zoomed pixels), rising and
// fading over its 120 frames.
struct ore {
    int n = 0;
    float x = 0, y = 0;
    int t = 0;  // frames left
    int r = 0, g = 0, b = 0;
};
extern std::list<ore> scoreget;  // live pop-ups, oldest first

// Adds `points` to the run's score and spawns their pop-up at (x, y) in colour (r, g, b). Returns 0.
int Gimme(int points, int x, int y, int r, int g, int b);
// Draws and ages every pop-up, removing those whose time is up; always leaves the drawing state
// reset with font 3 selected. Called first in every frame by fps. Returns 0.
int DrawScores();
// `prefix` followed by n with "," between groups of three digits ("-1,234").
std::string MoneyDisplay(int64_t n, const std::string& prefix = "");
