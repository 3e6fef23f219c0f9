// EEPROM image files: the emulated sign's memory kept between runs.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "devicelink/emulator/cableEmulator.h"

namespace lumivane {
namespace {

// Each test gets its own temporary folder, which is removed together with the fixture.
class CableImageTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return QDir(dir_.path()).filePath(name).toStdString(); }
    // The file object closes when the helper returns, so the bytes are on disk before a test loads
    // them. ASSERT_TRUE requires the void return type.
    void WriteFile(const std::string& path, const QByteArray& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
};

TEST_F(CableImageTest, ShortFileLeavesTheRestErased)
{
    const std::string path = PathOf("short.gdf");
    WriteFile(path, QByteArray("\x01\x02\x1b", 3));
    CableEmulator cable;
    // Zeros first, so the 0xFF found after loading must come from LoadImage and not from the
    // initial state.
    cable.eeprom().fill(0);
    std::string error;
    ASSERT_TRUE(cable.LoadImage(path, error)) << error;
    EXPECT_EQ(cable.eeprom()[0], 1);
    EXPECT_EQ(cable.eeprom()[2], 27);
    EXPECT_EQ(cable.eeprom()[3], 0xFF);
    // 32767 is the last address, so the erased part reaches the very end.
    EXPECT_EQ(cable.eeprom()[32767], 0xFF);
}

TEST_F(CableImageTest, SaveAndLoadRoundTrip)
{
    CableEmulator cable;
    // Mixing in the high byte makes the 256-byte blocks differ: address 2 holds 2, but address 258
    // holds 3. A block saved or loaded at the wrong place would show.
    for (size_t i = 0; i < cable.eeprom().size(); ++i) cable.eeprom()[i] = static_cast<uint8_t>(i ^ (i >> 8));
    const std::string path = PathOf("sign.bin");
    std::string error;
    ASSERT_TRUE(cable.SaveImage(path, error)) << error;
    EXPECT_EQ(QFile(QString::fromStdString(path)).size(), 32768);
    CableEmulator other;
    ASSERT_TRUE(other.LoadImage(path, error)) << error;
    EXPECT_EQ(other.eeprom(), cable.eeprom());
}

TEST_F(CableImageTest, BadFilesNameTheFileAndChangeNothing)
{
    const std::string big = PathOf("big.bin");
    // One byte more than the 32768 that fit.
    WriteFile(big, QByteArray(32769, '\0'));
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        // The system's own words.
#ifdef _WIN32
        {PathOf("absent.bin"), "not found"},
#else
        {PathOf("absent.bin"), "No such file"},
#endif
        {big, "larger than the EEPROM's 32768 bytes"},
        {dir_.path().toStdString(), ""},
    };
    for (const Case& c : cases) {
        CableEmulator cable;
        // A marker in memory; it must survive the failed load.
        cable.eeprom()[0] = 7;
        std::string error;
        EXPECT_FALSE(cable.LoadImage(c.path, error)) << c.path;
        // rfind with position 0 matches only at the start, so the message must begin with the
        // path.
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(cable.eeprom()[0], 7);
    }
}

// Saving does not create the folder: it fails with a message that starts with the path, and no
// file appears.
TEST_F(CableImageTest, SaveIntoAMissingFolderFails)
{
    CableEmulator cable;
    std::string error;
    const std::string path = PathOf("missing/x.bin");
    EXPECT_FALSE(cable.SaveImage(path, error));
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

}  // namespace
}  // namespace lumivane
