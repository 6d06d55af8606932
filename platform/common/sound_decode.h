// Decoding of sound files (RIFF WAV with 8- or 16-bit PCM, Ogg Vorbis) into interleaved 16-bit PCM.
// Shared by both audio outputs: the software mixer plays the samples directly and OpenAL uploads them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct DecodedSound {
    int rate = 0;      // frames per second
    int channels = 0;  // 1 (mono) or 2 (stereo, left first)
    std::vector<int16_t> samples;  // interleaved

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Each decoder answers false, with a one-line reason in `error` when given, for anything it cannot
// take whole: a wrong header, an unsupported format, or a file cut short. It never reads outside
// [data, data + size).
bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out, std::string* error = nullptr);
bool DecodeOggVorbis(const uint8_t* data, size_t size, DecodedSound& out, std::string* error = nullptr);

// Picks the decoder by the file's first four bytes ("RIFF" or "OggS"), not by its name.
bool DecodeSound(const uint8_t* data, size_t size, DecodedSound& out, std::string* error = nullptr);
bool DecodeSoundFile(const std::string& path, DecodedSound& out, std::string* error = nullptr);

}  // namespace plat
