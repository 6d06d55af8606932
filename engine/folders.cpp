/*
 * Records the current folder by its full path before moving, and goes back to it on destruction
 * only when the move succeeded.
 */
#include "engine/folders.h"

#include "engine/debug_log.h"
#include "platform/files.h"

FolderVisit::FolderVisit(const std::string& path) : previous_(plat::CurrentDir()) {
    entered_ = plat::ChangeDir(path);
    if (!entered_) Debug("\tFolder not found: " + path + " (staying in " + previous_ + ")");
}

FolderVisit::~FolderVisit() {
    if (entered_ && !plat::ChangeDir(previous_)) Debug("\tCould not return to " + previous_);
}
