/*
 * Writes generated files so that a rebuild which changes nothing leaves the existing files alone.
 * WriteIfChanged compares the new bytes with what is on disk, and only when they differ writes a
 * ".part" file beside the target and renames it over the target. SavePng turns float canvas
 * colours into RGBA bytes, encodes them into a temporary PNG, reads that back and hands the bytes
 * to WriteIfChanged. Every successful WriteIfChanged bumps one of two file-scope counters, which
 * Written and Unchanged report.
 */
#include "tools/output.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/pixmap.h"

namespace out {

namespace {

// Process-wide tallies that are never reset; a failed write changes neither.
int written = 0;
int unchanged = 0;

// A missing or unopenable file gives false, which WriteIfChanged treats as "differs". Reaching end
// of file is not an error; only a bad stream is.
bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Clamps to 0..1 and rounds, e.g. 0.5 gives lround(127.5) = 128.
uint8_t Byte(float v) {
    if (v <= 0) return 0;
    if (v >= 1) return 255;
    return (uint8_t)std::lround(v * 255.0f);
}

}  // namespace

// Errors land in ec rather than throwing, and success is judged by the folder existing afterwards,
// so a folder that was already there also returns true.
bool MakeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> old;
    // Reads and compares the whole existing file; an identical file counts as unchanged and is not
    // touched.
    if (ReadAll(path, old) && old == bytes) {
        ++unchanged;
        return true;
    }
    // Write beside the target and rename, so a broken run never leaves half a file in place.
    std::string tmp = path + ".part";
    {
        // The inner scope closes the stream, flushing it, before the rename below.
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        // On any failure before the rename, the target keeps its old contents.
        if (!o) return false;
        o.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
        if (!o) return false;
    }
    std::error_code ec;
    // Replaces an existing target in one step; on failure the temp file is deleted.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    ++written;
    return true;
}

bool SavePng(const art::Canvas& canvas, const std::string& path) {
    plat::Pixmap pm(canvas.W(), canvas.H());
    auto& b = pm.Bytes();
    for (int y = 0; y < canvas.H(); ++y)
        for (int x = 0; x < canvas.W(); ++x) {
            art::Col c = canvas.Get(x, y);
            // Row-major RGBA offset, e.g. pixel (3,2) on a 64-wide canvas is (2*64+3)*4 = 524.
            size_t i = ((size_t)y * canvas.W() + x) * 4;
            uint8_t a = Byte(c.a);
            // Fully transparent pixels are stored as transparent black: smaller files, and a
            // filtered (smoothly scaled) draw does not bleed stray colour at the edges.
            b[i] = a ? Byte(c.r) : 0;
            b[i + 1] = a ? Byte(c.g) : 0;
            b[i + 2] = a ? Byte(c.b) : 0;
            b[i + 3] = a;
        }
    // The suffix differs from WriteIfChanged's ".part", so the two temp files for one path cannot
    // collide.
    std::string tmp = path + ".png.part";
    if (!plat::SavePixmapPNG(pm, tmp, 9)) return false;
    std::vector<uint8_t> bytes;
    bool ok = ReadAll(tmp, bytes);
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    // The temp file is removed whether or not reading succeeded; an identical PNG is counted as
    // unchanged.
    return ok && WriteIfChanged(path, bytes);
}

bool CopyIfChanged(const std::string& from, const std::string& to) {
    std::vector<uint8_t> bytes;
    // An unreadable source fails without touching the target.
    if (!ReadAll(from, bytes)) return false;
    return WriteIfChanged(to, bytes);
}

int Written() { return written; }
int Unchanged() { return unchanged; }

}  // namespace out
