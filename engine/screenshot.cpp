// Screenshots: the picture drawn so far, saved as PNG in the data folder.
#include <string>

#include "engine/debug_log.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/folders.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/screens.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"
#include "platform/text.h"

// Removes every character of kRejected, so "12:30" becomes "1230"; the dot is rejected too, which
// is why ".png" is added after the call.
std::string SFW(const std::string& text) {
    static const std::string kRejected = "#',`.\\/:|*?\"";
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (kRejected.find(ch) == std::string::npos) out += ch;
    return out;
}

namespace {

// Two screenshots in the same second must not overwrite each other: the second gets a number.
std::string UnusedScreenshotName(const std::string& date, const std::string& time) {
    const std::string base = GameName1 + " " + GameName2 + " (Screenshot_" + date + "_" + time;
    std::string name = SFW(base + ")") + ".png";
    // Tries "_2", "_3" and so on while a file of that name exists, stopping at 999.
    for (int n = 2; plat::FileType(name) != plat::FileKind::None && n < 1000; ++n)
        name = SFW(base + "_" + std::to_string(n) + ")") + ".png";
    return name;
}

void ShowSavingNotice() {
    ResetDraw();
    plat::SetImageFont(Font[5]);
    Text(VScrw / 2, VScrh / 2 - 30, "Saving Screenshot", 1, 1);
    plat::SetImageFont(Font[6]);
    Text(VScrw / 2, VScrh / 2 + 30, "Sometimes, this takes a while!", 1, 1);
    // Shown at once, because saving can take a noticeable time before the next frame.
    plat::Flip(false);
}

}  // namespace

int SaveScreenshot() {
    Debug("");
    Debug("\tScreenshot");
    // The data folder is one level up; when it cannot be entered, nothing is saved, but the log
    // and the player's notice still report the attempt.
    const FolderVisit data("..");
    const bool inDataFolder = data.Entered();
    Debug("\tGrabbing Screenshot");
    // The picture is grabbed before the notice is drawn, so the notice does not appear in the
    // saved image.
    const plat::Pixmap picture = plat::GrabPixmap(0, 0, MyScrw, MyScrh);

    ShowSavingNotice();

    const std::string name = UnusedScreenshotName(plat::CurrentDate(), plat::CurrentTime());
    Debug("\tSaving Screenshot : " + name);
    const bool saved = inDataFolder && plat::SavePixmapPNG(picture, name, 9);
    Debug(std::string("\tSaved Screenshot ") + (saved ? "1" : "0"));
    Debug("");

    AddComment(saved ? "Saved Screenshot" : "Screenshot could not be saved", 1);
    return 0;
}
