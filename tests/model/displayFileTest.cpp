#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/displayFile.h"
#include "projectFixtures.h"
#include "tests/processId.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;

class DisplayFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("lumivane-displayfile-" + std::to_string(testing::ProcessId()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    static std::vector<uint8_t> Bytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path Save(TmyProject& project, const std::string& name)
    {
        TMemImage image;
        const int last = CompileImage(project, image);
        const fs::path path = folder_ / name;
        EXPECT_EQ(WriteDisplayFile(path, image, last), "");
        return path;
    }

    fs::path folder_;
};

TEST_F(DisplayFileTest, EmptyProjectIs578Bytes)
{
    TmyProject project;
    const auto bytes = Bytes(Save(project, "empty.gdf"));
    ASSERT_EQ(bytes.size(), 578u);
    EXPECT_EQ(bytes[574], 4);
    EXPECT_EQ(bytes[577], 0);
}

TEST_F(DisplayFileTest, SaveThenOpenGivesTheProjectBack)
{
    TmyProject project = testing::MakeLetterAProject();
    const fs::path path = Save(project, "a.gdf");
    EXPECT_EQ(fs::file_size(path), 679u);

    TmyProject opened;
    opened.saved = false;
    std::string message;
    ASSERT_TRUE(LoadFromFile(path, opened, message)) << message;
    EXPECT_TRUE(opened.saved);
    ASSERT_EQ(opened.positions[0].Count(), 1);
    EXPECT_EQ(opened.positions[0].frames[0].time, 43);
    EXPECT_EQ(opened.positions[0].frames[0].screen->text, "A");
    EXPECT_TRUE(opened.positions[0].frames[0].screen->isText);
    EXPECT_EQ(opened.positions[0].frames[0].screen->GetPixel(3, 4), 1);

    // Saving what was opened writes the same bytes.
    EXPECT_EQ(Bytes(Save(opened, "again.gdf")), Bytes(path));
}

TEST_F(DisplayFileTest, ShortAndLongFiles)
{
    TmyProject project = testing::MakeLetterAProject();
    const auto whole = Bytes(Save(project, "a.gdf"));

    struct Case {
        const char* name;
        size_t size;          // the whole file cut to this, or grown with 0xEE
        const char* refusal;  // nullptr when the file opens
    };
    const Case cases[] = {
        {"one-short.gdf", 678, nullptr},  // the record's final 0 comes from the cleared buffer
        {"longer.gdf", kMemSize + 100, nullptr},
        {"two-short.gdf", 677, "the file is cut short: it has 677 bytes of the 679 its image needs"},
        {"in-a-record.gdf", 675, "the file is cut short: it has 675 bytes of the 679"},
        {"format-only.gdf", 62, "the file is cut short: it has 62 bytes of the 578"},  // an empty project
        {"header.gdf", 60, "not a display file: the display format 0 x 0 has no pixels"},
        {"empty.gdf", 0, "not a display file: the display format 0 x 0 has no pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / c.name;
        auto bytes = whole;
        bytes.resize(c.size, 0xEE);
        WriteBytes(path, bytes);
        TmyProject opened = testing::MakeLetterAProject();
        opened.positions[1].Add(opened.screens[0].get(), 7);
        std::string message;
        EXPECT_EQ(LoadFromFile(path, opened, message), c.refusal == nullptr) << message;
        if (c.refusal == nullptr) {
            EXPECT_EQ(opened.positions[0].Count(), 1);
            EXPECT_EQ(opened.positions[1].Count(), 0);
        } else {
            EXPECT_EQ(message.rfind(path.string() + ":" + c.refusal, 0), 0u) << message;
            EXPECT_EQ(opened.positions[1].Count(), 1) << "the project is untouched";
        }
    }
}

TEST_F(DisplayFileTest, FailedLoadLeavesTheProjectAlone)
{
    TmyProject project = testing::MakeLetterAProject();
    project.saved = false;
    std::string message;
    EXPECT_FALSE(LoadFromFile(folder_ / "gone.gdf", project, message));
    EXPECT_EQ(message, (folder_ / "gone.gdf").string() + ":No such file or directory");
    EXPECT_FALSE(project.saved);
    EXPECT_EQ(project.positions[0].Count(), 1);

    // A damaged file (a frame naming a missing screen) is refused whole.
    TmyProject other = testing::MakeLetterAProject();
    auto bytes = Bytes(Save(other, "bad.gdf"));
    bytes[673] = 3;
    WriteBytes(folder_ / "bad.gdf", bytes);
    EXPECT_FALSE(LoadFromFile(folder_ / "bad.gdf", project, message));
    EXPECT_NE(message.find("no screen 3"), std::string::npos) << message;
    EXPECT_EQ(project.positions[0].Count(), 1);
    EXPECT_FALSE(project.saved);

    EXPECT_FALSE(LoadFromFile(folder_, project, message)) << "a folder is no display file";
    EXPECT_EQ(message, folder_.string() + ":not a regular file (a folder)");
}

// The cases below use the POSIX system's own tools (links, rights, a file
// size limit, devices, the umask) and its error texts.
#ifndef _WIN32
TEST_F(DisplayFileTest, FailedSaveKeepsThePreviousFile)
{
    TmyProject project = testing::MakeLetterAProject();
    const fs::path path = Save(project, "keep.gdf");
    const auto before = Bytes(path);

    if (::geteuid() != 0) {
        // Without write rights on the folder neither the file nor a
        // temporary one can be written.
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        TmyProject empty;
        TMemImage image;
        const int last = CompileImage(empty, image);
        EXPECT_NE(WriteDisplayFile(path, image, last), "");
        fs::permissions(folder_, fs::perms::owner_all);
        EXPECT_EQ(Bytes(path), before);
    }

    // A full disk: a file size limit makes the write fail part way, as a
    // full disk does. The child reports what WriteDisplayFile said.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{300, 300};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TmyProject big = testing::MakeLetterAProject();
        TMemImage image;
        const int last = CompileImage(big, image);
        const std::string error = WriteDisplayFile(path, image, last);
        ::_exit(error.rfind(path.string() + ":File too large", 0) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not reported";
    EXPECT_EQ(Bytes(path), before);

    // A device is no display file to replace.
    if (fs::exists("/dev/full")) {
        TMemImage image{};
        EXPECT_EQ(WriteDisplayFile("/dev/full", image, 100), "/dev/full:not a regular file");
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }

    // A folder that does not exist.
    TMemImage image{};
    const std::string error = WriteDisplayFile(folder_ / "missing" / "x.gdf", image, 600);
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // Nothing but the saved file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(DisplayFileTest, SavingThroughALinkWritesTheFileItNamesAndKeepsTheLink)
{
    struct Case {
        const char* name;
        fs::path target;  // relative to the link's folder
        bool existing;
    };
    fs::create_directories(folder_ / "sub");
    const Case cases[] = {
        {"existing", "real.gdf", true},
        {"dangling", "new.gdf", false},
        {"dangling into a folder", "sub/new.gdf", false},
        {"dangling through another link", "second-link.gdf", false},
    };
    fs::create_symlink("sub/final.gdf", folder_ / "second-link.gdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.existing) {
            TmyProject empty;
            Save(empty, c.target.string());
        }
        const fs::path link = folder_ / "link.gdf";
        fs::remove(link);
        fs::create_symlink(c.target, link);
        TmyProject letter = testing::MakeLetterAProject();
        Save(letter, "link.gdf");
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
        EXPECT_EQ(fs::read_symlink(link), c.target);
        EXPECT_EQ(fs::file_size(link), 679u) << "its target is written";
    }
    EXPECT_TRUE(fs::is_regular_file(folder_ / "sub/final.gdf"));

    // A link to a file in a folder that does not exist names the problem.
    fs::remove(folder_ / "link.gdf");
    fs::create_symlink("missing/x.gdf", folder_ / "link.gdf");
    TMemImage image{};
    const std::string error = WriteDisplayFile(folder_ / "link.gdf", image, 600);
    EXPECT_EQ(error, (folder_ / "link.gdf").string() + ":No such file or directory");
}

TEST_F(DisplayFileTest, TheTargetIsCheckedWithoutWritingIt)
{
    TmyProject project;
    const fs::path existing = Save(project, "existing.gdf");
    const auto before = Bytes(existing);
    struct Case {
        fs::path path;
        std::string error;  // after "NAME:"
    };
    // Nobody may create files in /sys, root neither.
    const Case cases[] = {
        {folder_ / "new.gdf", ""},
        {existing, ""},
        {folder_, "Is a directory"},
        {folder_ / "missing" / "x.gdf", "No such file or directory"},
        {"/sys/lumivane-test.gdf", "Permission denied"},
        {"/dev/null", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(CheckDisplayFileTarget(c.path), c.error.empty() ? "" : c.path.string() + ":" + c.error);
    }
    if (::geteuid() != 0) {
        // A file its owner made read-only (root may write it anyway).
        fs::permissions(existing, fs::perms::owner_read);
        EXPECT_EQ(CheckDisplayFileTarget(existing), existing.string() + ":Permission denied");
        fs::permissions(existing, fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_FALSE(fs::exists(folder_ / "new.gdf")) << "nothing is created";
    EXPECT_EQ(Bytes(existing), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_))
        ++files;
    EXPECT_EQ(files, 1) << "no file is left behind";
}

// Every change of the process's umask passes here. The umask belongs to
// the whole process: a save that changed it for a moment would give a file
// that another thread creates meanwhile the wrong permissions.
std::atomic<int> umaskChanges{0};
#endif  // _WIN32

}  // namespace
}  // namespace lumivane

#ifndef _WIN32

extern "C" mode_t umask(mode_t mask)
{
    const auto previous = static_cast<mode_t>(::syscall(SYS_umask, mask));
    if (previous != mask)
        ++lumivane::umaskChanges;
    return previous;
}

namespace lumivane {
namespace {

TEST_F(DisplayFileTest, ANewFileGetsTheUmasksPermissionsAndTheUmaskStaysAsItIs)
{
    struct Case {
        mode_t umask;
        fs::perms perms;
    };
    const Case cases[] = {{022, fs::perms(0644)}, {027, fs::perms(0640)}, {077, fs::perms(0600)}};
    const mode_t original = ::umask(022);
    fs::path first;
    for (const Case& c : cases) {
        ::umask(c.umask);
        umaskChanges = 0;
        TmyProject project;
        const fs::path path = Save(project, "new-" + std::to_string(c.umask) + ".gdf");
        EXPECT_EQ(umaskChanges, 0) << "the umask was changed while saving";
        EXPECT_EQ(fs::status(path).permissions(), c.perms) << std::oct << c.umask;
        if (first.empty())
            first = path;
    }
    // A file that is replaced keeps its own permissions.
    fs::permissions(first, fs::perms(0604));
    TmyProject project;
    Save(project, first.filename().string());
    EXPECT_EQ(fs::status(first).permissions(), fs::perms(0604));
    ::umask(original);
}

}  // namespace
}  // namespace lumivane
#endif  // _WIN32
