// The settings panel that slides down over any screen: display, frame skip, key bindings, audio
// driver, volumes and joysticks. The frame routine calls Option once a frame.
#pragma once
#include <string>

extern int mh1, mh2;  // mouse button 1 and 2 presses taken by the panel at the start of each call

// Slides the panel in or out by OptionScreen and, while any of it shows, draws it and takes its
// input. Returns 0.
int Option();

// A toggle bound to Options[index], one state a caption (empty captions end the list). `y` is
// relative to the panel. Answers 1 while the mouse is over it.
int OptionButton(int index, int x, int y, int frame, const std::string& caption0,
                 const std::string& caption1 = "", const std::string& caption2 = "",
                 const std::string& caption3 = "", const std::string& caption4 = "",
                 const std::string& caption5 = "");
// A 0–100 slider at an absolute position; answers the new value.
int OptionSlider(int value, int x, int y, const std::string& caption);
// A binding cell for KeyV[index] at an absolute position. Returns 0.
int ControlButton(int index, int x, int y);

// The panel's state back to its load values.
void ResetPanelGlobals();
