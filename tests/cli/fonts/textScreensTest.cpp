// The renderer that "build" uses for text screens, called in-process.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cli/textScreens.h"
#include "tests/text/fontFixtures.h"

namespace lumivane {
namespace {

void WriteFont(const QString& path, int height)
{
    const std::vector<uint8_t> bytes = test::ValidFontBytes(height);
    QFile file(path);
    // ASSERT leaves just this helper, not the test that called it. A font that could not be
    // written then shows up as a failed render.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Counts the rows with at least one lit pixel; the break makes a row count once. The glyphs are
// full blocks, so the result is the height of the font used.
int LitRows(const TmyScreen& screen)
{
    int rows = 0;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (screen.GetPixel(x, y)) {
                ++rows;
                break;
            }
    return rows;
}

TEST(TextScreenRenderer, RendersTheScreensTextWithTheNamedFontAndLoadsOnce)
{
    QTemporaryDir dir;
    WriteFont(dir.filePath("Small.fnt"), 6);
    WriteFont(dir.filePath("Tall.fnt"), 9);
    // Index 0 is Small and index 1 is Tall, by file name.
    const cli::RenderTextScreen render = cli::MakeTextScreenRenderer(dir.path());

    TmyScreen screen(72, 10);
    screen.text = "Hi";
    QString error;
    ASSERT_TRUE(render(screen, QString(), error)) << error.toStdString();
    EXPECT_EQ(LitRows(screen), 6) << "font 0 by default";
    EXPECT_TRUE(screen.isText);

    // The fonts were read at the first screen; later screens do not read the folder again.
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    ASSERT_TRUE(render(screen, QStringLiteral("Tall"), error)) << error.toStdString();
    EXPECT_EQ(LitRows(screen), 9);
    // A string of digits is taken as an index, so "0" finds Small.
    ASSERT_TRUE(render(screen, QStringLiteral("0"), error)) << error.toStdString();
    EXPECT_EQ(LitRows(screen), 6);

    EXPECT_FALSE(render(screen, QStringLiteral("Wide"), error));
    // The list of names in the message comes from the fonts in memory, as the folder is gone by
    // now.
    EXPECT_EQ(error, QStringLiteral("no font named \"Wide\" (fonts: Small, Tall)"));
}

TEST(TextScreenRenderer, FolderThatIsNotThereIsAnError)
{
    QTemporaryDir dir;
    // Making the renderer for a missing folder reports nothing; the error comes with the first
    // screen to be drawn.
    const cli::RenderTextScreen render = cli::MakeTextScreenRenderer(dir.filePath("missing"));
    TmyScreen screen(72, 10);
    screen.text = "Hi";
    QString error;
    EXPECT_FALSE(render(screen, QString(), error));
    EXPECT_EQ(error, dir.filePath("missing") + QStringLiteral(":no such folder"));
    // A failed render must not mark the screen as a text screen.
    EXPECT_FALSE(screen.isText);
}

}  // namespace
}  // namespace lumivane
