#include "scores/scrambler.h"

#include <cstdint>

#include "engine/identity.h"
#include "engine/strings.h"
#include "platform/runtime.h"

std::string GameUniqueKey;
const std::string GameKey = "Tweakle, Tweaky, Tweakish, Twea";
const std::string RegKey = "W7QT2LM9";

namespace {

// ---------------------------------------------------------------------------------------------
// The scrambler's constants. Every score file ever written depends on them: they are chosen once
// and must never change. The golden lines in tests/unit/scrambler_test.cpp catch any change.
//
// Running checksum: sum of code × position × kChecksumMultiplier, modulo kChecksumModulus
// (2^19 = 524,288, so a checksum has at most six decimal digits).
constexpr int64_t kChecksumMultiplier = 7;
constexpr int64_t kChecksumModulus = 1 << 19;
//
// Key passes of GetUniqueKey: code → (code + game number + step × multiplier) mod modulus + offset.
// Title characters go through passes 1 and 2, GameKey characters through passes 3 and 4; each pass
// ends inside 33–126, so the key holds printable 7-bit characters only.
struct KeyPass {
    int multiplier, modulus, offset;
};
constexpr KeyPass kTitlePasses[2] = {{3, 89, 33}, {5, 91, 35}};
constexpr KeyPass kGameKeyPasses[2] = {{7, 83, 40}, {11, 87, 38}};
// ---------------------------------------------------------------------------------------------

constexpr size_t kFieldDigits = 6;

int Code(char c) { return static_cast<unsigned char>(c); }

int64_t Checksum(const std::string& text) {
    int64_t sum = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        sum += Code(text[i]) * static_cast<int64_t>(i + 1) * kChecksumMultiplier;
        sum %= kChecksumModulus;
    }
    return sum;
}

std::string SixDigits(int64_t checksum) {
    const std::string s = "000000" + std::to_string(checksum);
    return s.substr(s.size() - kFieldDigits);
}

// The key character for 1-based position i: the key's character at (i mod length) + 1. An empty
// key (GameUniqueKey before start-up built it) leaves every character as it is.
int KeyCode(const std::string& key, size_t i) {
    if (key.empty()) return 0;
    return Code(key[i % key.size()]);
}

std::string XorWithKey(const std::string& text, const std::string& key) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(Code(out[i]) ^ KeyCode(key, i + 1));
    return out;
}

// Turned left by r places (r taken modulo the length; nothing to turn in an empty text).
std::string TurnLeft(const std::string& text, int64_t r) {
    if (text.empty()) return text;
    const size_t n = text.size();
    const size_t by = static_cast<size_t>(r % static_cast<int64_t>(n));
    return text.substr(by) + text.substr(0, by);
}

std::string TurnBack(const std::string& text, int64_t r) {
    if (text.empty()) return text;
    const size_t n = text.size();
    const size_t by = static_cast<size_t>(r % static_cast<int64_t>(n));
    return text.substr(n - by) + text.substr(0, n - by);
}

int ApplyPass(int code, const KeyPass& pass, int step) {
    return (code + GameWeek + step * pass.multiplier) % pass.modulus + pass.offset;
}

// Splits off a trailing six-digit field; false when the text is too short or the field holds
// anything but digits (a checksum is never negative and never longer).
bool TakeField(std::string& text, int64_t& value) {
    if (text.size() < kFieldDigits) return false;
    const std::string field = text.substr(text.size() - kFieldDigits);
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    text.resize(text.size() - kFieldDigits);
    return true;
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

const std::string& KeyOrDefault(const std::string& key) { return key.empty() ? GameUniqueKey : key; }

}  // namespace

int GetUniqueKey() {
    const std::string title = GameName1 + " " + GameName2;
    const size_t t = title.size(), k = GameKey.size();
    std::string key;
    for (size_t i = 1; i <= t + k; ++i) {
        const int step = static_cast<int>(i);
        int code = Code(title[i % t]);
        for (const KeyPass& pass : kTitlePasses) code = ApplyPass(code, pass, step);
        key += static_cast<char>(code);
        code = Code(GameKey[i % k]);
        for (const KeyPass& pass : kGameKeyPasses) code = ApplyPass(code, pass, step);
        key += static_cast<char>(code);
    }
    GameUniqueKey = key;
    return 0;
}

std::string Scramble(const std::string& text, const std::string& keyText) {
    const std::string& key = KeyOrDefault(keyText);
    const int64_t c1 = Checksum(text);
    const std::string a = TurnLeft(text, c1) + SixDigits(c1);
    const std::string b = XorWithKey(a, key);
    const int64_t c2 = Checksum(b);
    const std::string d = TurnLeft(b, c2) + SixDigits(c2);

    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(d.size() * 2);
    for (size_t i = 0; i < d.size(); ++i) {
        const int v = (Code(d[i]) ^ KeyCode(key, i + 1)) & 0xFF;
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    plat::CollectGarbage();
    return out;
}

std::string Unscramble(const std::string& scrambled, const std::string& keyText) {
    static const std::string kFailed = "XXX";
    const std::string& key = KeyOrDefault(keyText);
    const size_t pairs = scrambled.size() / 2;
    // Two six-digit fields around at least one character.
    if (pairs < 2 * kFieldDigits + 1) return kFailed;

    std::string e;
    e.reserve(pairs);
    for (size_t i = 0; i < pairs; ++i) {
        const std::string pair = scrambled.substr(2 * i, 2);
        if (!IsUpperHexDigit(pair[0]) || !IsUpperHexDigit(pair[1])) return kFailed;
        e += static_cast<char>((Hex2Int(pair) ^ KeyCode(key, i + 1)) & 0xFF);
    }

    int64_t c2 = 0;
    if (!TakeField(e, c2)) return kFailed;
    const std::string f = TurnBack(e, c2);
    if (Checksum(f) != c2) return kFailed;

    std::string g = XorWithKey(f, key);
    int64_t c1 = 0;
    if (!TakeField(g, c1)) return kFailed;
    const std::string h = TurnBack(g, c1);
    if (Checksum(h) != c1) return kFailed;

    plat::CollectGarbage();
    return h;
}
