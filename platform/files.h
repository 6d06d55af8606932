// Files and folders. Text files are 8-bit, one byte a character; written lines end in CR LF,
// and lines read may end in CR LF or LF.
#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace plat {

std::string CurrentDir();
bool ChangeDir(const std::string& path);  // false when the folder does not exist
bool MakeFolder(const std::string& path);  // true when the folder exists afterwards

enum class FileKind { None = 0, File = 1, Folder = 2 };
FileKind FileType(const std::string& path);
bool DeleteFile(const std::string& path);
bool CreateEmptyFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // replaces `to`
// Read and write for the owner only (for files that hold a password). False when it failed.
bool MakeOwnerOnly(const std::string& path);

class TextWriter {
public:
    // Creates (or empties) the file. Good() is false when it could not be opened.
    explicit TextWriter(const std::string& path);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    bool Good() const;
    void WriteLine(const std::string& line);  // appends CR LF
    void Flush();
    // Flushes and has the system put what was written onto the disk itself, not only into its
    // caches; false when that failed (then Close() fails too).
    bool Sync();
    // Flushes and closes; false when any write failed.
    bool Close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// How a save by SaveReplacing ended.
enum class SaveResult { Saved, NotWritten, NotReplaced };

// Saves the file `path` whole or not at all: `write` fills a new file beside it ("<path>.tmp"),
// which is put onto the disk, renamed over `path`, and then the folder's entry is put onto the
// disk as well. After a kill, a crash or a power cut at any moment `path` holds either its old or
// its new contents, never a cut-off mix. `ownerOnly` restricts the new file before anything is
// written into it. On failure the new file is removed and `path` left as it was: NotWritten when
// the new file could not be made, written or put onto the disk, NotReplaced when the rename failed.
SaveResult SaveReplacing(const std::string& path, const std::function<void(TextWriter&)>& write,
                         bool ownerOnly = false);

class TextReader {
public:
    explicit TextReader(const std::string& path);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    bool Good() const;
    bool Eof();
    std::string ReadLine();  // without the line end; empty at the end of the file
    // The next `count` bytes as they are, line ends included; fewer at the end of the file. Lets a
    // reader take a file whole without holding more of it than it means to.
    std::string ReadBytes(size_t count);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace plat
