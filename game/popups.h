// The pop-up screens that open over a running run: workbench, cabinet, book, level-up notice and
// the found-card screen. Card[6] says which one is open.
#pragma once

// Draws the open screen and handles its clicks; called once per run frame after the card bar.
void PopupScreens();
// The screen the last frame drew, drawn once more as it was, without acting on any input: the
// picture behind "Game Over".
void PopupPicture();
