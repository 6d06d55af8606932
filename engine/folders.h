// Moving between the data folder, "Common/" and the per-game folder. Every file operation of the
// program runs with the per-game folder current and visits the others only for a while.
#pragma once
#include <string>

// Enters a folder (relative to the current one) for the life of the object and then goes back to
// the folder that was current before, by its full path: a failed or partial move can never leave
// later writes one folder too high or too low. A folder that cannot be entered is logged and the
// current folder stays.
class FolderVisit {
public:
    explicit FolderVisit(const std::string& path);
    ~FolderVisit();
    FolderVisit(const FolderVisit&) = delete;
    FolderVisit& operator=(const FolderVisit&) = delete;

    bool Entered() const { return entered_; }

private:
    std::string previous_;
    bool entered_ = false;
};
