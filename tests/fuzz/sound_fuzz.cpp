// Feeds arbitrary bytes to the sound decoders (WAV and Ogg Vorbis, chosen by the first bytes): a
// sound is decoded whole or refused, never read past its end.
#include <cstdint>
#include <cstdlib>

#include "platform/common/sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::DecodedSound sound;
    std::string error;
    if (plat::DecodeSound(data, size, sound, &error)) {
        if (sound.channels != 1 && sound.channels != 2) std::abort();
        if (sound.rate <= 0) std::abort();
        if (sound.samples.size() % size_t(sound.channels) != 0) std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
