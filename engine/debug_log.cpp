#include "engine/debug_log.h"

std::unique_ptr<plat::TextWriter> DebugFile;

void OpenDebugLog(const std::string& path) {
    DebugFile = std::make_unique<plat::TextWriter>(path);
    // A folder without write access: nobody reads the log back, so its lines are simply dropped.
    if (!DebugFile->Good()) DebugFile.reset();
}

void CloseDebugLog() {
    if (DebugFile) DebugFile->Close();
    DebugFile.reset();
}

int Debug(const std::string& text) {
    if (!DebugFile) return 0;
    DebugFile->WriteLine(text);
    // Flushed line by line so the log still tells how far the program got if it dies.
    DebugFile->Flush();
    return 0;
}
