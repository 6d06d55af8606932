// Small files that tests write and read: a path of their own in the temporary folder, a silent WAV,
// and a text file's lines.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testfiles {

// A path in the system's temporary folder that no other test process uses. Under ctest a test runs
// alone and, at the same time, in the shuffled run of the whole suite: a fixed name would be shared
// by the two and each would write over the other's files.
inline std::filesystem::path UniqueTempPath(const std::string& name) {
    // The process number tells apart processes that start at the same moment.
    static const std::string stamp = std::to_string(getpid()) + "-" +
                                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::filesystem::temp_directory_path() / ("drubble-" + stamp + "-" + name);
}

// A silent 8-bit mono WAV of `samples` samples at 22050 Hz. Answers its path.
inline std::string WriteSilentWav(const std::filesystem::path& path, uint32_t samples = 16) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(samples);
    for (uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(128));
    return path.string();
}

// The lines of a text file, CR LF or LF, without their ends.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testfiles
