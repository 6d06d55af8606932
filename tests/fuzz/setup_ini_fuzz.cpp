// Feeds arbitrary bytes to the settings reader as "Setup.ini" and checks that what it sets stays
// inside the tables' ranges.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "engine/settings.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader reads the file of the current folder; a private folder keeps parallel runs apart.
    if (chdir(fuzz::MakeScratchFolder().c_str()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteWhole("Setup.ini", data, size);
    SetDefaultOptions();
    SetDefaultKeys();
    ReadSetup();
    // Stored numbers are absolute values: nothing the file says makes a setting negative.
    for (int i : {5, 6, 11, 12, 13})
        if (Options[i] < 0) std::abort();
    for (int k : KeyV)
        if (k < 0) std::abort();
    return 0;
}
