// Reading a file that must be an ordinary file: its bytes up to a limit, and
// a clear refusal, without waiting, of anything else.
#include <gtest/gtest.h>

// Pipes and devices as POSIX systems have them.
#ifndef _WIN32
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "model/regularFile.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and removes it with its content at the end of the scope.
// Hand it on by reference, as the cases do: a copy would remove the same folder when it is
// destroyed.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the unique name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/regularFileXXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~TempFolder()
    {
        // With an error code a failed removal does not throw, which would end the whole test
        // program from inside a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

// Byte i gets the value i modulo 256, so that a reader which skips, repeats or reorders bytes is
// noticed.
void Write(const fs::path& path, std::size_t size)
{
    // The stream closes on return, so the content is in the file before the path is handed to the
    // reader.
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i)
        out.put(static_cast<char>(i & 0xFF));
}

struct ReadCase {
    const char* name;
    // Creates what the case needs in the given folder and returns the path to read.
    std::function<fs::path(const TempFolder&)> make;
    // The number of bytes to get back, not the size of the file: Longer writes 5000 and expects
    // 100.
    std::size_t bytes;
    // Set only if the file goes on past the limit; a file of exactly 100 bytes is complete.
    bool truncated;
    const char* error;  // empty: read
};

// googletest finds this through the namespace of ReadCase and shows the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegularFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RegularFileTest, ReadsUpToTheLimitOrSaysWhyNot)
{
    const ReadCase& c = GetParam();
    // Has to outlive the read, as its destructor deletes the file.
    TempFolder folder;
    const RegularFileBytes read = ReadRegularFile(c.make(folder), 100);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.bytes.size(), c.bytes);
    EXPECT_EQ(read.truncated, c.truncated);
    // Refused paths have no bytes and skip the loop. ASSERT ends it at the first wrong byte
    // instead of reporting up to a hundred.
    for (std::size_t i = 0; i < read.bytes.size(); ++i)
        ASSERT_EQ(read.bytes[i], i & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RegularFileTest,
    ::testing::Values(ReadCase{"Empty",
                               [](const TempFolder& f) {
                                   Write(f / "e", 0);
                                   return f / "e";
                               },
                               0, false, ""},
                      ReadCase{"Short",
                               [](const TempFolder& f) {
                                   Write(f / "s", 7);
                                   return f / "s";
                               },
                               7, false, ""},
                      ReadCase{"AtTheLimit",
                               [](const TempFolder& f) {
                                   Write(f / "l", 100);
                                   return f / "l";
                               },
                               100, false, ""},
                      ReadCase{"Longer",
                               [](const TempFolder& f) {
                                   Write(f / "g", 5000);
                                   return f / "g";
                               },
                               100, true, ""},
                      ReadCase{"Missing", [](const TempFolder& f) { return f / "missing"; }, 0, false,
                               "No such file or directory"},
                      ReadCase{"Folder",
                               [](const TempFolder& f) {
                                   fs::create_directory(f / "d");
                                   return f / "d";
                               },
                               0, false, "not a regular file (a folder)"},
                      ReadCase{"NamedPipe",
                               [](const TempFolder& f) {
                                   ::mkfifo((f / "p").c_str(), 0600);
                                   // Nothing opens the writing end, so an ordinary blocking open
                                   // for reading would wait here forever and hang the test.
                                   return f / "p";
                               },
                               0, false, "not a regular file (a named pipe)"},
                      ReadCase{"Device", [](const TempFolder&) { return fs::path("/dev/zero"); }, 0, false,
                               "not a regular file (a device)"},
                      ReadCase{"LinkToAFile",
                               [](const TempFolder& f) {
                                   Write(f / "t", 3);
                                   // The link is judged by its target: it leads to a regular file,
                                   // so the three bytes are read.
                                   fs::create_symlink(f / "t", f / "k");
                                   return f / "k";
                               },
                               3, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivane

#endif
