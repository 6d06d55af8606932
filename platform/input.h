// Polled input: keyboard by virtual-key number, mouse in virtual units, joysticks, quit request.
// Every query pumps the system's event queue first, so a loop that only polls input cannot hang.
#pragma once
#include <string>

namespace plat {

// Keyboard, by virtual-key number (letters 65–90, digits 48–57, F1–F12 112–123, sided modifiers
// 160–165, keypad 96–105, ...). KeyHit answers the presses since the previous query of that key.
bool KeyDown(int vk);
int KeyHit(int vk);
void FlushKeys();  // forgets pending hits and typed characters
// Takes in the system's pending events without asking anything: for waits that poll no input.
void PumpEvents();

// Typed characters (Latin-1 codes; 0 when none is waiting). The queue is bounded.
int GetChar();

// Mouse: buttons 1 left, 2 right, 3 middle. Position in virtual units.
bool MouseDown(int button);
int MouseHit(int button);
float MouseX();
float MouseY();
void MoveMouse(float x, float y);
void HideMouse();
void ShowMouse();

// The system asked the program to quit (window closed, Alt+F4 handled by the window manager...).
// Stays set once raised.
bool AppTerminate();

// Joysticks by port 0..JoyCount()-1.
int JoyCount();
std::string JoyName(int port);
int JoyButtonMask(int port);          // bit b set when the joystick has button b
bool JoyButtonDown(int port, int button);
// Axes 0 X, 1 Y, 2 Z, 3 R, 4 U, 5 V; each −1…+1.
float JoyAxis(int port, int axis);
// −1 when centred, else eighths of a turn clockwise from up (0 up, 0.25 right, 0.5 down, 0.75 left).
float JoyHat(int port);

}  // namespace plat
