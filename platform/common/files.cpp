// Files and folders over std::filesystem and stdio, and POSIX calls to put saved files onto the
// disk. Text files are written with CR LF line ends so that they read the same on every system the
// game's files travel to.
#include "platform/files.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace plat {

namespace {

// Puts a folder's entries (a rename into it) onto the disk.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

std::string CurrentDir() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool ChangeDir(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return false;
    fs::current_path(path, ec);
    return !ec;
}

bool MakeFolder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directory(path, ec);
    return fs::is_directory(path, ec);
}

FileKind FileType(const std::string& path) {
    if (path.empty()) return FileKind::None;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec) return FileKind::None;
    if (fs::is_directory(st)) return FileKind::Folder;
    if (fs::exists(st)) return FileKind::File;
    return FileKind::None;
}

bool DeleteFile(const std::string& path) {
    // Only files: a folder given by mistake must not be removed.
    if (FileType(path) != FileKind::File) return false;
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

bool CreateEmptyFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    return std::fclose(f) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool MakeOwnerOnly(const std::string& path) {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    return !ec;
}

// ---- TextWriter

TextWriter::TextWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}

TextWriter::~TextWriter() { Close(); }

bool TextWriter::Good() const { return file_ != nullptr; }

void TextWriter::WriteLine(const std::string& line) {
    if (!file_) {
        failed_ = true;
        return;
    }
    if (!line.empty() && std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
    if (std::fwrite("\r\n", 1, 2, file_) != 2) failed_ = true;
}

void TextWriter::Flush() {
    if (file_ && std::fflush(file_) != 0) failed_ = true;
}

bool TextWriter::Sync() {
    if (!file_) return false;
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) failed_ = true;
    return !failed_;
}

bool TextWriter::Close() {
    if (!file_) return false;
    if (std::fflush(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

// ---- Saving whole files

SaveResult SaveReplacing(const std::string& path, const std::function<void(TextWriter&)>& write, bool ownerOnly) {
    const std::string temp = path + ".tmp";
    bool written = false;
    {
        TextWriter file(temp);
        if (file.Good()) {
            // Before the first line goes in: the file may hold a password.
            if (ownerOnly) MakeOwnerOnly(temp);
            write(file);
            // Onto the disk before the rename: renamed first, a power cut could leave the new name
            // on an empty or partly written file.
            written = file.Sync() && file.Close();
        }
    }
    if (!written) {
        DeleteFile(temp);
        return SaveResult::NotWritten;
    }
    if (!RenameFile(temp, path)) {
        DeleteFile(temp);
        return SaveResult::NotReplaced;
    }
    // The rename itself lives in the folder. It has taken effect whether or not this succeeds (some
    // file systems refuse to flush a folder); the system then writes it back in its own time.
    fs::path folder = fs::path(path).parent_path();
    SyncFolder(folder.empty() ? fs::path(".") : folder);
    return SaveResult::Saved;
}

// ---- TextReader

TextReader::TextReader(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}

TextReader::~TextReader() {
    if (file_) std::fclose(file_);
}

bool TextReader::Good() const { return file_ != nullptr; }

bool TextReader::Eof() {
    if (!file_) return true;
    int c = std::fgetc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

std::string TextReader::ReadLine() {
    std::string line;
    if (!file_) return line;
    int c;
    while ((c = std::fgetc(file_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string TextReader::ReadBytes(size_t count) {
    std::string bytes;
    if (!file_) return bytes;
    char buffer[4096];
    while (bytes.size() < count) {
        const size_t want = std::min(sizeof buffer, count - bytes.size());
        const size_t got = std::fread(buffer, 1, want, file_);
        bytes.append(buffer, got);
        if (got < want) break;
    }
    return bytes;
}

}  // namespace plat
