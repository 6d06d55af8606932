// Writing the generated files: each is replaced only when its bytes differ, so a rebuild that
// changes nothing leaves every file (and its time stamp) alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/draw.h"

namespace out {

// Makes the folder and its parents. False when that fails.
bool MakeFolder(const std::string& path);
// Writes bytes unless the file already holds exactly them. False on a write error.
bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);
// Encodes the canvas as PNG (RGBA) and writes it the same way.
bool SavePng(const art::Canvas& canvas, const std::string& path);
bool CopyIfChanged(const std::string& from, const std::string& to);
// Counts written and unchanged files, for the closing line of the run.
int Written();
int Unchanged();

}  // namespace out
