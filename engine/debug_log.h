// The debug log "Debug.txt": rewritten at every start, one entry a line, CR LF.
#pragma once
#include <memory>
#include <string>

#include "platform/files.h"

extern std::unique_ptr<plat::TextWriter> DebugFile;

// Creates (empties) the log in the current folder. When it cannot be created the lines are dropped.
void OpenDebugLog(const std::string& path);
void CloseDebugLog();
// Appends one line (8-bit characters, CR LF). Returns 0.
int Debug(const std::string& text);
