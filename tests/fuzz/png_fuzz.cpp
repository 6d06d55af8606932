// Feeds arbitrary bytes to the PNG loader as a file: it must answer a picture or an empty pixmap,
// never crash, and never hand back a picture larger than it promises to hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/common/png_io.h"
#include "tests/fuzz/scratch_file.h"

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    path = fuzz::MakeScratchFolder() + "/in.png";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteWhole(path, data, size);
    const plat::common::DecodedPNG png = plat::common::DecodePNG(path);
    if (!png.pixels.Empty()) {
        if (png.pixels.Width() <= 0 || png.pixels.Height() <= 0) std::abort();
        if (png.pixels.Bytes().size() != size_t(png.pixels.Width()) * png.pixels.Height() * 4) std::abort();
    }
    return 0;
}
