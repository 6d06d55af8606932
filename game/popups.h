// The pop-up screens that open over a running run: workbench, cabinet, book, level-up notice and
// the found-card screen. Card[6] says which one is open.
#pragma once

// Draws the open screen and handles its clicks; called once per run frame after the card bar.
void PopupScreens();
