// Small text and mouse helpers: clamps, mouse-in-rectangle tests, the field splitter, the
// key = value halves, a hexadecimal reader and two pairs of text codecs. Texts are 8-bit Latin-1,
// one byte a character; positions in the comments are 1-based.
#pragma once
#include <string>

// Lowers `value` to `high`, then raises it to `low`: when low > high the answer is low.
int Limit(int value, int low, int high);
// As Limit; a value that is not a number gives `low`.
float LimitF(float value, float low, float high);

// 1 when the latched mouse position (mx, my) lies strictly inside the rectangle, else 0.
int Mousein(int x, int y, int w, int h);
// The same test on the position latched one frame earlier (wx, wy).
int MouseWasin(int x, int y, int w, int h);

// Field n (1-based; n <= 1 is field 1) of the trimmed text cut at `delimiter`, or "-+-" past the
// last field. Field 2 of a text without the delimiter is the whole trimmed text. With alsoBlank 1
// a blank ends a field too, as long as a delimiter still follows further on. The field itself is
// not trimmed.
std::string SplitText(const std::string& text, const std::string& delimiter, int n, int alsoBlank = 0);

// The same characters in random order (one draw of plat::Rand per character).
std::string ShuffleString(const std::string& text);

// The key of a "key = value" line (trimmed, upper case) and its value (trimmed).
std::string IniLeft(const std::string& line);
std::string IniRight(const std::string& line);

// Upper-case hexadecimal digits to a 32-bit integer, wrapping; any other character adds 0.
int Hex2Int(const std::string& text);

// A self-keyed XOR scrambler; XorDecrypt undoes XorEncrypt for texts of two or more characters.
std::string XorEncrypt(const std::string& text);
std::string XorDecrypt(const std::string& text);

// Run-length coding: count letters "A"-"Z" (1-26) and "a"-"z" (27-52) each followed by the
// character, a blank after every tenth run.
std::string Zovrunch(const std::string& text);
std::string Zuovrunch(const std::string& text);

// Removes every character of code 32 or less from both ends.
std::string TrimText(const std::string& text);
// Letters "a"-"z" to upper case; every other character is kept.
std::string UpperText(const std::string& text);
