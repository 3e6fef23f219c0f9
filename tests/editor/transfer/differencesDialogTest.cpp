// The differences dialog with thousands of differing frames: a row each,
// and a picture drawn only for the rows that come into view.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "editor/transfer/differencesDialog.h"
#include "editor/widgets/lampView.h"

namespace lumivane::testing {
namespace {

// A position of `frames` frames over 40 screens, as the sign holds them;
// the sign's copy has every screen's first lamp switched, and one line
// differs with a letter of one byte beyond ASCII.
std::pair<TmyProject, TmyProject> Projects(int frames)
{
    std::pair<TmyProject, TmyProject> projects;
    for (TmyProject* project : {&projects.first, &projects.second}) {
        for (int s = 0; s < 40; ++s) {
            TmyScreen* screen = project->AddScreen();
            screen->SetPixel(s, s % 10, 1);
            screen->SetPixel(0, 0, project == &projects.second ? 1 : 0);
        }
        for (int f = 0; f < frames; ++f)
            project->positions[3].Add(project->screens[static_cast<size_t>(f % 40)].get(), 10);
    }
    projects.first.lines[2] = "caf\xe9";
    return projects;
}

TEST(DifferencesDialog, PicturesAreDrawnAsTheirRowsComeIntoView)
{
    auto [project, sign] = Projects(10000);
    TProjectDiff diff = CompareProjects(project, sign);
    ASSERT_EQ(diff.frames.size(), 10000u);
    TDifferencesDialog dialog(std::move(project), std::move(sign), std::move(diff),
                              QStringLiteral("ttyUSB0"));
    dialog.resize(1000, 700);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    ASSERT_EQ(dialog.lstFrames->count(), 10000);
    EXPECT_EQ(dialog.lstFrames->item(9999)->text(),
              QStringLiteral("Position 03, frame 10000: 1 lamp differs (the project | the sign)"));
    const int shownFirst = dialog.PicturesDrawn();
    EXPECT_GT(shownFirst, 0);
    EXPECT_LT(shownFirst, 50) << "only the rows in view";
    dialog.lstFrames->scrollToBottom();
    QTest::qWait(50);
    EXPECT_GT(dialog.PicturesDrawn(), shownFirst);
    EXPECT_LT(dialog.PicturesDrawn(), 100);
    // Texts of the projects read as the sign's characters.
    EXPECT_EQ(dialog.lstDifferences->item(0)->text(),
              QString::fromUtf8("text line 2: \"caf\u00e9\" in the project, \"\" in the sign"));
}

// The frame chosen shows in the sign's lamps from each side, a side without
// the frame dark.
TEST(DifferencesDialog, TheChosenFrameShowsInLampsFromEachSide)
{
    auto [project, sign] = Projects(3);
    sign.positions[3].frames.pop_back();
    TProjectDiff diff = CompareProjects(project, sign);
    TDifferencesDialog dialog(std::move(project), std::move(sign), std::move(diff), QStringLiteral("ttyUSB0"));
    ASSERT_EQ(dialog.lstFrames->count(), 3);
    const struct {
        int row;
        bool projectLit;   // lamp 0, 0: dark in the project, lit on the sign
        bool signLit;
    } cases[] = {{0, false, true}, {2, false, false}, {1, false, true}};
    for (const auto& c : cases) {
        dialog.lstFrames->setCurrentRow(c.row);
        EXPECT_EQ(dialog.lampProject->Lit(0, 0), c.projectLit) << c.row;
        EXPECT_EQ(dialog.lampSign->Lit(0, 0), c.signLit) << c.row;
        // Screen r lights lamp r, r (r above 0) where that side has the frame.
        if (c.row > 0) {
            EXPECT_TRUE(dialog.lampProject->Lit(c.row, c.row)) << c.row;
            EXPECT_EQ(dialog.lampSign->Lit(c.row, c.row), c.row != 2) << c.row;
        }
    }
}

}  // namespace
}  // namespace lumivane::testing
