// A folder of this test program's own for the files its tests write. Another program (a second
// checkout's suite, say) may run at the same time: files under fixed names in the shared
// temporary folder would be written over by it, or be left owned by another user.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace scratch {

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "drubble-platform-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// `name` inside the program's folder, which is made at the first call and removed when the
// program ends.
inline std::string Path(const std::string& name) {
    static const Folder folder;
    return (folder.Path() / name).string();
}

}  // namespace scratch
