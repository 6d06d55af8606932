/*
 * Checks the plat file layer against real files in a fresh folder for each test. TextWriter ends
 * every line with CR LF, and TextReader accepts CR LF, LF and an unterminated last line. The
 * folder, delete, rename and SaveReplacing calls report failure through their return values. The
 * fixture names the folder after the running test, clears and recreates it in SetUp, and removes
 * it in TearDown. Tests that change the current folder restore it before they end, because later
 * relative names resolve against it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"
#include "tests/unit/test_files.h"

namespace fs = std::filesystem;

namespace {

class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Adding the test name keeps each test's folder apart, and remove_all first clears
        // anything already at that path.
        dir_ = testfiles::UniqueTempPath("files-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code overload keeps TearDown from throwing when the removal fails.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Binary mode shows CR LF pairs exactly as written; a missing file gives an empty string
    // because the stream iterator starts at its end.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Writes bytes verbatim so tests can build inputs with mixed line endings; the temporary
    // stream closes, and flushes, at the end of the statement.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

// WriteLine adds CR LF after every line, an empty one included, so three calls give three
// terminators.
TEST_F(PlatformFiles, WrittenLinesEndInCrLf) {
    plat::TextWriter w(Path("a.txt"));
    ASSERT_TRUE(w.Good());
    w.WriteLine("first");
    w.WriteLine("");
    w.WriteLine("caf\xE9");  // Latin-1 bytes go out unchanged
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(Bytes(Path("a.txt")), "first\r\n\r\ncaf\xE9\r\n");
}

// Five lines come back: CR LF and a lone LF each end a line, the blank line is kept, and "last" is
// returned although nothing ends it; after it Eof is true and further reads give empty strings.
TEST_F(PlatformFiles, ReadsCrLfLfAndAnUnterminatedLastLine) {
    Write(Path("b.txt"), "one\r\ntwo\nthree\r\n\nlast");
    plat::TextReader r(Path("b.txt"));
    ASSERT_TRUE(r.Good());
    std::vector<std::string> lines;
    while (!r.Eof()) lines.push_back(r.ReadLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
    EXPECT_EQ(r.ReadLine(), "");
}

TEST_F(PlatformFiles, ReadsBytesAsTheyAreUpToACount) {
    // The file is 5 + 9000 + 2 = 9007 bytes; after reading 5 and then 8000, 1002 remain, so asking
    // for 5000 returns just those 1002, the NUL and 0x1A bytes included.
    const std::string bytes = "one\r\n" + std::string(9000, 'x') + std::string("\0\x1a", 2);
    Write(Path("c.txt"), bytes);
    plat::TextReader r(Path("c.txt"));
    EXPECT_EQ(r.ReadBytes(5), "one\r\n");
    EXPECT_EQ(r.ReadBytes(8000), std::string(8000, 'x'));  // more than one buffer's worth
    EXPECT_EQ(r.ReadBytes(5000), bytes.substr(8005));      // the rest, shorter than asked
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.ReadBytes(10), "");
    // A reader whose open failed gives an empty string rather than an error.
    EXPECT_EQ(plat::TextReader(Path("missing.txt")).ReadBytes(10), "");
}

// A failed open leaves both objects usable: the reader reports Eof at once and reads empty lines,
// and the writer drops lines and reports the failure from Close.
TEST_F(PlatformFiles, MissingFileReadsAsEmpty) {
    plat::TextReader r(Path("missing.txt"));
    EXPECT_FALSE(r.Good());
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.ReadLine(), "");
    plat::TextWriter w(Path("no_such_folder/x.txt"));
    EXPECT_FALSE(w.Good());
    w.WriteLine("lost");
    EXPECT_FALSE(w.Close());
}

// A failed ChangeDir leaves the current folder as it was.
TEST_F(PlatformFiles, FolderOperations) {
    const std::string before = plat::CurrentDir();
    EXPECT_FALSE(plat::ChangeDir(Path("nowhere")));
    EXPECT_EQ(plat::CurrentDir(), before);

    fs::create_directories(dir_ / "sub");
    ASSERT_TRUE(plat::ChangeDir(Path("sub")));
    // Comparing with the canonical path keeps symlinks in the temp folder's path from causing a
    // mismatch with what CurrentDir reports.
    EXPECT_EQ(fs::path(plat::CurrentDir()), fs::canonical(dir_ / "sub"));
    // Relative names from here resolve against the sub folder just entered.
    EXPECT_TRUE(plat::CreateEmptyFile("crash.dat"));
    EXPECT_EQ(plat::FileType("crash.dat"), plat::FileKind::File);
    EXPECT_EQ(plat::FileType(".."), plat::FileKind::Folder);
    EXPECT_TRUE(plat::DeleteFile("crash.dat"));
    EXPECT_EQ(plat::FileType("crash.dat"), plat::FileKind::None);
    // A second delete of the same name fails because nothing is left to delete.
    EXPECT_FALSE(plat::DeleteFile("crash.dat"));
    EXPECT_FALSE(plat::DeleteFile(".."));  // folders are never deleted
    // Restores the folder so that later tests and TearDown are not run from inside dir_.
    ASSERT_TRUE(plat::ChangeDir(before));
}

// RenameFile overwrites an existing target instead of failing, and fails once its source is gone.
TEST_F(PlatformFiles, RenameReplacesTarget) {
    Write(Path("new.dat"), "new");
    Write(Path("old.dat"), "old");
    EXPECT_TRUE(plat::RenameFile(Path("new.dat"), Path("old.dat")));
    EXPECT_EQ(Bytes(Path("old.dat")), "new");
    EXPECT_EQ(plat::FileType(Path("new.dat")), plat::FileKind::None);
    EXPECT_FALSE(plat::RenameFile(Path("new.dat"), Path("x.dat")));
}

// A save replaces the old file whole and leaves nothing beside it; a save that fails at either
// step leaves the old file as it was and removes what it had begun.
TEST_F(PlatformFiles, SaveReplacingIsWholeOrNothing) {
    // The filler SaveReplacing calls with the TextWriter it opened, so its lines get CR LF
    // endings.
    const auto lines = [](plat::TextWriter& f) {
        f.WriteLine("one");
        f.WriteLine("two");
    };
    Write(Path("s.dat"), "old");
    // With the third argument true, the saved file ends with owner read and write permissions
    // only, and the s.dat.tmp written beside it is gone.
    EXPECT_EQ(plat::SaveReplacing(Path("s.dat"), lines, true), plat::SaveResult::Saved);
    EXPECT_EQ(Bytes(Path("s.dat")), "one\r\ntwo\r\n");
    // Masking with perms::all compares only the nine read, write and execute bits and drops the
    // set-id and sticky bits.
    EXPECT_EQ(fs::status(Path("s.dat")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(Path("s.dat.tmp")));

    // A relative name saves into the current folder.
    const std::string before = plat::CurrentDir();
    // Changing into dir_ makes r.dat land there, where Bytes reads it after the folder is
    // restored.
    ASSERT_TRUE(plat::ChangeDir(dir_.string()));
    EXPECT_EQ(plat::SaveReplacing("r.dat", lines), plat::SaveResult::Saved);
    ASSERT_TRUE(plat::ChangeDir(before));
    EXPECT_EQ(Bytes(Path("r.dat")), "one\r\ntwo\r\n");

    // The new file cannot be made: a folder holds its name.
    fs::create_directory(Path("s.dat.tmp"));
    // A folder named s.dat.tmp blocks the temporary file, so the save stops before it touches
    // s.dat.
    EXPECT_EQ(plat::SaveReplacing(Path("s.dat"), [](plat::TextWriter& f) { f.WriteLine("lost"); }),
              plat::SaveResult::NotWritten);
    EXPECT_EQ(Bytes(Path("s.dat")), "one\r\ntwo\r\n");
    EXPECT_TRUE(fs::is_directory(Path("s.dat.tmp"))) << "a folder is never removed";

    // The old one cannot be replaced: it is a folder.
    fs::create_directory(Path("d.dat"));
    // Here the temporary file can be written but cannot replace the folder d.dat, so the save
    // deletes its own d.dat.tmp.
    EXPECT_EQ(plat::SaveReplacing(Path("d.dat"), lines), plat::SaveResult::NotReplaced);
    EXPECT_TRUE(fs::is_directory(Path("d.dat")));
    EXPECT_FALSE(fs::exists(Path("d.dat.tmp")));
}

}  // namespace
