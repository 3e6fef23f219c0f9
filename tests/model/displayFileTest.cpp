#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/displayFile.h"
#include "projectFixtures.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;

class DisplayFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("lumivane-displayfile-" + std::to_string(::getpid()) + "-" +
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
        std::vector<uint8_t> bytes;
        bool opens;
    };
    auto oneShort = whole;
    oneShort.resize(whole.size() - 1);   // the record's final 0 comes from the cleared buffer
    auto longer = whole;
    longer.resize(kMemSize + 100, 0xEE);
    auto truncated = whole;
    truncated.resize(675);   // inside the animation record: the frame stays, its end is a 0
    auto header = whole;
    header.resize(60);       // no format bytes at all
    const Case cases[] = {{"one-short.gdf", oneShort, true},
                          {"longer.gdf", longer, true},
                          {"truncated.gdf", truncated, true},
                          {"header.gdf", header, false},
                          {"empty.gdf", {}, false}};
    for (const Case& c : cases) {
        const fs::path path = folder_ / c.name;
        WriteBytes(path, c.bytes);
        const ReadImageResult read = ReadDisplayFile(path);
        ASSERT_TRUE(read.image) << read.error;
        TmyProject opened;
        std::string message;
        EXPECT_EQ(LoadFromFile(path, opened, message), c.opens) << c.name << ": " << message;
        if (c.opens) {
            EXPECT_EQ(opened.positions[0].Count(), 1) << c.name;
        } else {
            EXPECT_EQ(message.rfind(path.string() + ":", 0), 0u) << message;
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
    EXPECT_NE(message.find("directory"), std::string::npos) << message;
}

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

TEST_F(DisplayFileTest, SavingThroughALinkReplacesItsTarget)
{
    TmyProject project;
    const fs::path real = Save(project, "real.gdf");
    fs::create_symlink(real, folder_ / "link.gdf");
    TmyProject letter = testing::MakeLetterAProject();
    Save(letter, "link.gdf");
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.gdf"));
    EXPECT_EQ(fs::file_size(real), 679u);
}

}  // namespace
}  // namespace lumivane
