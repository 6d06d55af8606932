// A private folder in memory for fuzz targets whose reader takes a file name: each input is written
// there as the file, and the folder goes when the process ends.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::string& ScratchFolder() {
    static std::string folder;
    return folder;
}

// Makes the folder (in /dev/shm where there is one: a file a run on disk is a hundred times slower).
inline const std::string& MakeScratchFolder() {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/drubble-fuzz.XXXXXX"
                                                                     : "/tmp/drubble-fuzz.XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    ScratchFolder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return ScratchFolder();
}

inline void WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace fuzz
