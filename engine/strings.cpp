#include "engine/strings.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/frame.h"
#include "platform/random.h"

namespace {

unsigned char Code(const std::string& text, long long pos) {  // 1-based
    return static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)]);
}

// 1-based position of the first `what` in `text` at or after `from`, or 0.
long long Find(const std::string& text, const std::string& what, long long from) {
    if (from < 1 || from - 1 > static_cast<long long>(text.size())) return 0;
    size_t p = text.find(what, static_cast<size_t>(from - 1));
    return p == std::string::npos ? 0 : static_cast<long long>(p) + 1;
}

bool Inside(int px, int py, int x, int y, int w, int h) {
    // Widened so that a rectangle near the integer limits cannot overflow its far edge.
    long long l = x, t = y;
    return l < px && px < l + w && t < py && py < t + h;
}

}  // namespace

int Limit(int value, int low, int high) {
    if (value > high) value = high;
    if (value < low) value = low;
    return value;
}

float LimitF(float value, float low, float high) {
    if (std::isnan(value)) return low;
    if (value > high) value = high;
    if (value < low) value = low;
    return value;
}

int Mousein(int x, int y, int w, int h) { return Inside(mx, my, x, y, w, h) ? 1 : 0; }

int MouseWasin(int x, int y, int w, int h) { return Inside(wx, wy, x, y, w, h) ? 1 : 0; }

std::string TrimText(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return text.substr(b, e - b);
}

std::string UpperText(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string SplitText(const std::string& text, const std::string& delimiter, int n, int alsoBlank) {
    const std::string t = TrimText(text);
    long long last = 0, start = 1;
    bool missing = false;
    for (long long k = 1; k <= static_cast<long long>(n) - 1; ++k) {
        long long p = Find(t, delimiter, start);
        // A delimiter that was not found again leaves `last` where it was.
        if (p + 1 <= last) missing = true;
        if (p + 1 > last) last = p + 1;
        if (alsoBlank == 1) {
            long long q = Find(t, " ", start);
            if (q > 0 && q + 1 < last) last = q + 1;
        }
        start = last;
        // Once a field is missing the answer is settled; `last` grows every other pass, so the
        // loop ends within the text's length whatever n is.
        if (missing) break;
    }
    if (missing) return "-+-";
    long long len = Find(t, delimiter, start) - start;
    if (alsoBlank == 1) {
        long long q = Find(t, " ", start);
        if (q > 0 && q - start < len) len = q - start;
    }
    if (start > static_cast<long long>(t.size())) return "";
    if (len < 0) return t.substr(static_cast<size_t>(start - 1));
    return t.substr(static_cast<size_t>(start - 1), static_cast<size_t>(len));
}

std::string ShuffleString(const std::string& text) {
    std::string out = text;
    const int count = static_cast<int>(out.size());
    for (int i = 1; i <= count; ++i) {
        int r = plat::Rand(1, count);
        std::swap(out[i - 1], out[r - 1]);
    }
    return out;
}

std::string IniLeft(const std::string& line) { return UpperText(TrimText(SplitText(line, "=", 1, 0))); }

std::string IniRight(const std::string& line) { return TrimText(SplitText(line, "=", 2, 0)); }

int Hex2Int(const std::string& text) {
    // Unsigned so that the wrap past 32 bits is defined; eight "F"s read as -1.
    uint32_t value = 0;
    for (char ch : text) {
        uint32_t digit = 0;
        if (ch >= '0' && ch <= '9') digit = static_cast<uint32_t>(ch - '0');
        else if (ch >= 'A' && ch <= 'F') digit = static_cast<uint32_t>(ch - 'A' + 10);
        value = value * 16u + digit;
    }
    return static_cast<int>(value);
}

namespace {

// One step of the XOR scrambler: position i takes the XOR with a partner position chosen by the
// character two places on. The partner is never i itself unless the text has one character.
void XorStep(std::string& t, long long i) {
    const long long len = static_cast<long long>(t.size());
    unsigned c = Code(t, i);
    long long m = Code(t, ((i + 1) % len) + 1);
    long long partner = ((i + m) % len) + 1;
    if (partner == i) {
        ++m;
        partner = ((i + m) % len) + 1;
    }
    t[static_cast<size_t>(i - 1)] = static_cast<char>(c ^ Code(t, partner));
}

}  // namespace

std::string XorEncrypt(const std::string& text) {
    std::string t = text;
    const long long len = static_cast<long long>(t.size());
    for (long long i = 1; i <= len; ++i) XorStep(t, i);
    return t;
}

std::string XorDecrypt(const std::string& text) {
    std::string t = text;
    const long long len = static_cast<long long>(t.size());
    for (long long i = len; i >= 1; --i) XorStep(t, i);
    return t;
}

std::string Zovrunch(const std::string& text) {
    // The engine's code for the character of an empty text is -1 (65535 as a 16-bit character);
    // an 8-bit text keeps its low byte.
    if (text.empty()) return std::string("A") + static_cast<char>(0xFF);
    struct Run {
        char ch;
        int count;
    };
    std::vector<Run> runs;
    for (char ch : text) {
        if (!runs.empty() && runs.back().ch == ch && runs.back().count < 52) ++runs.back().count;
        else runs.push_back({ch, 1});
    }
    std::string out;
    for (size_t j = 0; j < runs.size(); ++j) {
        int count = runs[j].count;
        out += static_cast<char>(count <= 26 ? count + 64 : count + 70);
        out += runs[j].ch;
        if ((j + 1) % 10 == 0 && j + 1 < runs.size()) out += ' ';
    }
    return out;
}

std::string Zuovrunch(const std::string& text) {
    std::string out;
    const long long len = static_cast<long long>(text.size());
    if (len == 0) return out;
    long long pos = 1;
    do {
        unsigned c = Code(text, pos);
        if (c >= 65 && c <= 122) {
            int count = c <= 90 ? static_cast<int>(c) - 64 : static_cast<int>(c) - 70;
            // A count letter in the last position has no character to repeat: it adds nothing.
            if (pos + 1 <= len) out.append(static_cast<size_t>(count), text[static_cast<size_t>(pos)]);
            pos += 2;
        } else {
            pos += 1;
        }
    } while (pos < len);
    return out;
}
