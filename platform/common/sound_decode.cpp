/*
 * Decodes WAV and Ogg Vorbis bytes held in memory into interleaved 16-bit samples. DecodeSoundFile
 * reads the whole file into a buffer, and DecodeSound picks a decoder by the first four bytes. The
 * WAV path walks the RIFF chunks itself, bounding each one by the real buffer size. The Ogg path
 * first checks that the stream ends on a whole closing page, then feeds libvorbisfile a
 * MemoryStream through callbacks owned by VorbisFile. Both decoders cap the sample count and
 * assign `out` only on success, so a failure leaves it as it was.
 */
#include "platform/common/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>

namespace plat {

namespace {

// Anything longer than this (about 50 minutes of 44.1 kHz stereo) is taken as a broken file rather
// than a sound effect or an instrument sample, so a bad length field cannot exhaust memory.
constexpr size_t kMaxSamples = size_t{1} << 28;
// This bounds the buffer DecodeSoundFile allocates before any decoding starts.
constexpr size_t kMaxFileBytes = size_t{1} << 30;
// This is the upper limit on the sample rate for both decoders; a rate of 0 is rejected as well.
constexpr int kMaxRate = 1000000;

// Returns false so callers can write `return Fail(...)`; a null `error` only drops the reason.
bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

// Assembled byte by byte, so the host's byte order and the pointer's alignment do not matter.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Field offsets follow the WAVE fmt layout: channels at 2, rate at 4, block align at 12 and bits
// at 14.
bool ReadWavFormat(const uint8_t* p, size_t size, WavFormat& fmt, std::string* error) {
    if (size < 16) return Fail(error, "WAV format chunk too short");
    uint16_t tag = Le16(p);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) return Fail(error, "WAV extensible format chunk too short");
        tag = Le16(p + 24);
    }
    if (tag != kFormatPcm) return Fail(error, "WAV is not PCM");
    fmt.channels = Le16(p + 2);
    uint32_t rate = Le32(p + 4);
    fmt.blockAlign = Le16(p + 12);
    fmt.bits = Le16(p + 14);
    if (fmt.channels != 1 && fmt.channels != 2) return Fail(error, "WAV has neither one nor two channels");
    if (fmt.bits != 8 && fmt.bits != 16) return Fail(error, "WAV samples are neither 8 nor 16 bits");
    if (rate == 0 || rate > static_cast<uint32_t>(kMaxRate)) return Fail(error, "WAV sample rate out of range");
    fmt.rate = static_cast<int>(rate);
    // For example, stereo 16-bit needs 4. Because channels and bits are checked first, a matching
    // blockAlign is at least 1, so the frame count never divides by zero.
    if (fmt.blockAlign != fmt.channels * fmt.bits / 8) return Fail(error, "WAV block size does not match its format");
    return true;
}

}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out, std::string* error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    // The RIFF length field is often wrong in files from careless writers; the chunks themselves
    // are checked against the real size instead.
    WavFormat fmt;
    bool haveFormat = false;
    // Parsing starts after the 12-byte RIFF/WAVE header. pos never exceeds size, because every
    // advance below is bounded, so `size - pos` cannot wrap.
    size_t pos = 12;
    while (true) {
        if (size - pos < 8) return Fail(error, haveFormat ? "WAV has no data chunk" : "WAV has no format chunk");
        const uint8_t* head = data + pos;
        uint32_t chunkSize = Le32(head + 4);
        pos += 8;
        // Comparing with the remaining bytes instead of pos + chunkSize avoids overflow on a huge
        // length field.
        if (chunkSize > size - pos) return Fail(error, "WAV chunk runs past the end of the file");
        const uint8_t* body = data + pos;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            // A later fmt chunk overwrites an earlier one, so the last one before data wins.
            if (!ReadWavFormat(body, chunkSize, fmt, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "WAV data chunk comes before its format chunk");
            // For example, chunkSize 10 with blockAlign 4 gives 2 frames and 4 stereo samples, and
            // the last 2 bytes are ignored; all reads stay within the chunk.
            size_t frames = chunkSize / static_cast<size_t>(fmt.blockAlign);  // a partial last frame is dropped
            size_t count = frames * static_cast<size_t>(fmt.channels);
            if (count > kMaxSamples) return Fail(error, "WAV too long");
            DecodedSound sound;
            sound.rate = fmt.rate;
            sound.channels = fmt.channels;
            sound.samples.resize(count);
            if (fmt.bits == 8) {
                for (size_t i = 0; i < count; ++i)
                    sound.samples[i] = static_cast<int16_t>((static_cast<int>(body[i]) - 128) * 256);
            } else {
                for (size_t i = 0; i < count; ++i)
                    sound.samples[i] = static_cast<int16_t>(Le16(body + 2 * i));
            }
            out = std::move(sound);
            return true;
        }
        // Chunks are padded to an even length; the pad byte of a final chunk may be missing.
        pos += chunkSize;
        if ((chunkSize & 1) && pos < size) ++pos;
    }
}

namespace {

// pos stays within 0..size: MemSeek rejects targets outside it, and MemRead advances only by what
// was available.
struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t MemRead(void* ptr, size_t elemSize, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (elemSize == 0) return 0;
    // Only whole elements are returned, like fread; with elemSize 4 and 10 bytes left, at most 2
    // are copied.
    size_t avail = (s->size - s->pos) / elemSize;
    size_t n = count < avail ? count : avail;
    std::memcpy(ptr, s->data + s->pos, n * elemSize);
    s->pos += n * elemSize;
    return n;
}

// Follows the callback convention of 0 for success and −1 for failure, refusing unknown whence
// values and targets outside the data.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(s->pos);
    else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(s->size);
    else if (whence != SEEK_SET) return -1;
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(s->size)) return -1;
    s->pos = static_cast<size_t>(target);
    return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->pos); }

class VorbisFile {
public:
    VorbisFile() = default;
    ~VorbisFile() {
        // open_ is true only after a successful open, and only then is the decoder cleared.
        if (open_) ov_clear(&file_);
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    bool Open(MemoryStream& stream) {
        // The close callback is null because the stream does not own its bytes. The MemoryStream
        // must outlive this object, which DecodeOggVorbis ensures by declaring it first.
        ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
        open_ = ov_open_callbacks(&stream, &file_, nullptr, 0, callbacks) == 0;
        return open_;
    }
    OggVorbis_File* get() { return &file_; }

private:
    OggVorbis_File file_{};
    bool open_ = false;
};

// A stream cut short still decodes up to its last whole page, so the cut is found here instead:
// the last page must be whole (its checksum holds) and must close the stream.
bool OggEndsProperly(const uint8_t* data, size_t size) {
    // The data is fed to the page syncer in pieces of up to 64 KiB. A positive pageout is a whole
    // page whose checksum held, and a negative one is skipped bytes, which leave the flag alone.
    // No page at all gives false.
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool lastWasEnd = false;
    size_t pos = 0;
    while (pos < size) {
        size_t n = std::min<size_t>(size - pos, 65536);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
        if (!buffer) break;
        std::memcpy(buffer, data + pos, n);
        ogg_sync_wrote(&sync, static_cast<long>(n));
        pos += n;
        ogg_page page;
        int got;
        while ((got = ogg_sync_pageout(&sync, &page)) != 0) {
            if (got > 0) lastWasEnd = ogg_page_eos(&page) != 0;
        }
    }
    // Releases the sync buffer on both the normal path and the early break.
    ogg_sync_clear(&sync);
    return lastWasEnd;
}

}  // namespace

bool DecodeOggVorbis(const uint8_t* data, size_t size, DecodedSound& out, std::string* error) {
    MemoryStream stream{data, size, 0};
    VorbisFile vf;
    if (!vf.Open(stream)) return Fail(error, "not an Ogg Vorbis stream");
    if (!OggEndsProperly(data, size)) return Fail(error, "Ogg Vorbis stream is cut short");
    vorbis_info* info = ov_info(vf.get(), -1);
    if (!info) return Fail(error, "Ogg Vorbis stream has no header");
    if (info->channels != 1 && info->channels != 2) return Fail(error, "Ogg Vorbis stream has neither one nor two channels");
    if (info->rate <= 0 || info->rate > kMaxRate) return Fail(error, "Ogg Vorbis sample rate out of range");
    DecodedSound sound;
    sound.channels = info->channels;
    sound.rate = static_cast<int>(info->rate);
    // ov_read is asked for native-endian, 2-byte, signed words, so its bytes can be copied
    // directly into the int16_t samples.
    const int bigEndian = (std::endian::native == std::endian::big) ? 1 : 0;
    char buffer[8192];
    // Starting at −1 makes the first read check its link's format against the header's.
    int link = -1;
    while (true) {
        int current = 0;
        long got = ov_read(vf.get(), buffer, sizeof buffer, bigEndian, 2, 1, &current);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream; the decoder picks up after it
        if (got < 0) return Fail(error, "Ogg Vorbis stream is damaged");
        if (current != link) {
            // A chained stream whose later part changes format cannot go into one sample buffer.
            vorbis_info* li = ov_info(vf.get(), current);
            if (!li || li->channels != sound.channels || li->rate != sound.rate)
                return Fail(error, "Ogg Vorbis stream changes format midway");
            link = current;
        }
        // got counts bytes, so half of it is the number of 16-bit samples.
        size_t count = static_cast<size_t>(got) / 2;
        // The cap is checked before growing, so a long stream fails without allocating past
        // kMaxSamples.
        if (sound.samples.size() + count > kMaxSamples) return Fail(error, "Ogg Vorbis stream too long");
        size_t at = sound.samples.size();
        sound.samples.resize(at + count);
        std::memcpy(sound.samples.data() + at, buffer, count * 2);
    }
    // Keep whole frames only.
    sound.samples.resize(sound.Frames() * static_cast<size_t>(sound.channels));
    out = std::move(sound);
    return true;
}

bool DecodeSound(const uint8_t* data, size_t size, DecodedSound& out, std::string* error) {
    // Only the magic bytes decide the decoder; a file under 4 bytes matches neither.
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) return DecodeWav(data, size, out, error);
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return DecodeOggVorbis(data, size, out, error);
    return Fail(error, "neither a WAV nor an Ogg Vorbis file");
}

bool DecodeSoundFile(const std::string& path, DecodedSound& out, std::string* error) {
    // Opening at the end lets tellg give the file length without a second pass.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, "cannot open file");
    std::streamoff length = in.tellg();
    if (length < 0) return Fail(error, "cannot read file");
    if (static_cast<unsigned long long>(length) > kMaxFileBytes) return Fail(error, "file too large for a sound");
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    in.seekg(0);
    // An empty file skips the read and then fails in DecodeSound as too short for any magic.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length)) return Fail(error, "cannot read file");
    return DecodeSound(bytes.data(), bytes.size(), out, error);
}

}  // namespace plat
