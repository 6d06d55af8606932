// The note table: two and a half octaves of a tracker keyboard as rate ratios against "q".
#include <cctype>

#include "audio/music.h"

float ZovM_NoteVal(char key) {
    // Keyboard order from z (an octave below q) to ] (19 semitones above); each value is
    // 2^(k/12) to four places, and every upper key's value is exactly twice the one 12 keys below.
    static constexpr char kKeys[] = "zsxdcvgbhnjmq2w3er5t6y7ui9o0p[=]";
    static constexpr float kRatios[] = {
        0.5f,  0.5295f, 0.561f, 0.5945f, 0.63f,  0.6675f, 0.707f, 0.749f, 0.7935f, 0.841f, 0.891f, 0.944f,
        1.0f,  1.059f,  1.122f, 1.189f,  1.26f,  1.335f,  1.414f, 1.498f, 1.587f,  1.682f, 1.782f, 1.888f,
        2.0f,  2.118f,  2.244f, 2.378f,  2.52f,  2.67f,   2.828f, 2.996f,
    };
    static_assert(sizeof(kKeys) - 1 == sizeof(kRatios) / sizeof(kRatios[0]));
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    for (int i = 0; kKeys[i] != '\0'; ++i)
        if (kKeys[i] == lower) return kRatios[i];
    return 0.0f;
}
