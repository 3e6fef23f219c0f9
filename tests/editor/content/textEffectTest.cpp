// "Text effect…": the dialog, its preview and cost line, and the frames it
// adds as one command.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "editor/widgets/lampView.h"
#include "editor/content/textEffectDialog.h"
#include "tests/editor/editorFixture.h"
#include "text/effectCost.h"
#include "text/transliterate.h"

namespace lumivane::testing {
namespace {

class TextEffectTest : public EditorTest {
protected:
    QAction* Action() const
    {
        for (QAction* action : form->MenuFrame->actions())
            if (action->objectName() == QLatin1String("actTextEffect"))
                return action;
        return nullptr;
    }
    // Presses Ctrl+T; while the dialog is up, `inside` acts in it.
    void RunDialog(const std::function<void(TTextEffectDialog&)>& inside)
    {
        bool seen = false;
        QTimer::singleShot(0, form.get(), [&] {
            auto* dialog = qobject_cast<TTextEffectDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            seen = true;
            inside(*dialog);
        });
        form->activateWindow();
        QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(seen) << "the dialog was not shown";
    }
    static QPushButton* Ok(TTextEffectDialog& dialog) { return dialog.Buttons->button(QDialogButtonBox::Ok); }
};

TEST_F(TextEffectTest, TheFramesComeAsOneCommandThatUndoTakesBackWhole)
{
    TForm1& form = Show();
    SelectPosition(4);
    TypeName(0, "Hi");
    ASSERT_EQ(form.project().positions[4].Count(), 1);
    QAction* action = Action();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8("Te&xt effect\u2026"));
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    const int steps = form.undoStack().count();

    int expectedFrames = 0;
    RunDialog([&](TTextEffectDialog& dialog) {
        EXPECT_EQ(dialog.FontBox->currentIndex(), form.fontIndex);
        dialog.EffectBox->setCurrentIndex(static_cast<int>(TEffectKind::Blink));
        dialog.BlinksBox->setValue(4);
        QTest::keyClicks(dialog.TextBox, "Open");
        expectedFrames = static_cast<int>(dialog.Frames().frames.size());
        EXPECT_EQ(dialog.Preview->FrameCount(), 8);
        EXPECT_TRUE(dialog.CostLabel->text().startsWith(QStringLiteral("adds 8 frames, 2 screens, ")))
            << dialog.CostLabel->text().toStdString();
        EXPECT_TRUE(Ok(dialog)->isEnabled());
        QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    });
    ASSERT_EQ(expectedFrames, 8);
    const TmyAnim& anim = form.project().positions[4];
    ASSERT_EQ(anim.Count(), 9);
    EXPECT_EQ(anim.frames[1].screen, anim.frames[3].screen);
    EXPECT_EQ(anim.frames[1].screen->text, "Blink 001");
    EXPECT_EQ(NameCell(1), QStringLiteral("Blink 001"));
    EXPECT_EQ(form.undoStack().count(), steps + 1);
    EXPECT_FALSE(form.saved());

    form.UndoStep(false);
    EXPECT_EQ(form.project().positions[4].Count(), 1);
    form.UndoStep(true);
    EXPECT_EQ(form.project().positions[4].Count(), 9);
}

TEST_F(TextEffectTest, InsertedBeforeTheCurrentFrameWithWhatItReplacedListed)
{
    if (!TTransliterator::Available())
        GTEST_SKIP() << "built without ICU";
    TForm1& form = Show();
    TypeName(0, "A");
    form.pgm->setFocus();
    QTest::keyClick(form.pgm, Qt::Key_Down);
    TypeName(1, "B");
    ClickCell(TFrameGrid::kNameColumn, 1);
    RunDialog([&](TTextEffectDialog& dialog) {
        dialog.EffectBox->setCurrentIndex(static_cast<int>(TEffectKind::Pages));
        dialog.TextBox->setText(QString::fromUtf8("Łódź ☃"));
        EXPECT_EQ(dialog.Converted().bytes, "Lodz ");
        EXPECT_TRUE(dialog.NotesLabel->text().contains(QString::fromUtf8("replaced Ł by L")))
            << dialog.NotesLabel->text().toStdString();
        EXPECT_TRUE(
            dialog.NotesLabel->text().contains(QString::fromUtf8("left out, no glyph in the font: ☃")));
        ASSERT_TRUE(dialog.InsertBox->isEnabled());
        dialog.InsertBox->setChecked(true);
        QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    });
    const TmyAnim& anim = form.project().positions[0];
    ASSERT_EQ(anim.Count(), 3);
    EXPECT_EQ(anim.frames[0].screen->text, "A");
    EXPECT_EQ(anim.frames[1].screen->text, "Page 001");
    EXPECT_EQ(anim.frames[2].screen->text, "B");
    EXPECT_EQ(form.CurrentRow(), 1);
}

// A project nearly full: OK goes grey and the line names the step that fits.
TEST_F(TextEffectTest, WhatDoesNotFitIsRefusedWithTheSmallestStep)
{
    TForm1& form = Show();
    Arrange(form, [](TmyProject& project) {
        for (int i = 0; i < 240; ++i) {
            TmyScreen* screen = project.AddScreen();
            screen->SetPixel(i % 72, i / 72, 1);
            project.positions[9].Add(screen, 43);
        }
    });
    RunDialog([&](TTextEffectDialog& dialog) {
        dialog.TextBox->setText(QStringLiteral("Hello"));
        EXPECT_FALSE(Ok(dialog)->isEnabled());
        EXPECT_TRUE(dialog.CostLabel->text().contains(QStringLiteral("more than the 256 the sign holds")));
        EXPECT_TRUE(dialog.CostLabel->text().contains(QStringLiteral("is the smallest that fits")))
            << dialog.CostLabel->text().toStdString();
        dialog.reject();
    });
    EXPECT_EQ(form.project().positions[0].Count(), 0);
}

// The limit counts the characters the user sees (an emoji is one, a letter
// with its accent too); a longer paste is cut and the cost line says so;
// decomposed letters find their glyph; invisible characters are named; and
// warnings that wrap leave the lamps their height.
TEST_F(TextEffectTest, TextsAreCountedAndNamedAsTheUserSeesThem)
{
    if (!TTransliterator::Available())
        GTEST_SKIP() << "built without ICU";
    TForm1& form = Show();
    TTextEffectDialog dialog(form.project(), 0, false, form.fonts(), 0, &form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int lampsHeight = dialog.Preview->height();

    QString emoji;
    for (int i = 0; i < 500; ++i)
        emoji += QString::fromUtf8("\U0001F600");
    dialog.TextBox->setText(emoji + QStringLiteral("0123456789"));
    EXPECT_EQ(dialog.TextBox->text().size(), 1010) << "510 characters are taken";
    EXPECT_FALSE(dialog.CostLabel->text().contains(QStringLiteral("cut")));

    QApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
    dialog.TextBox->selectAll();
    dialog.TextBox->paste();
    EXPECT_EQ(dialog.TextBox->text().size(), 1000);
    EXPECT_TRUE(dialog.CostLabel->text().startsWith(
        QStringLiteral("The text was cut to its first 1,000 characters")))
        << dialog.CostLabel->text().toStdString();

    // Sixty characters the fonts lack, named one after the other: the
    // notes wrap over several lines.
    QString lacking;
    for (char16_t ch = 0x4E00; ch < 0x4E3C; ++ch)
        lacking += QChar(ch);
    dialog.TextBox->setText(QStringLiteral("S\u030Cta\u200D\x01 ") + lacking);
    EXPECT_EQ(dialog.Converted().bytes.substr(0, 3), "\x8Ata");
    const QString notes = dialog.NotesLabel->text();
    EXPECT_TRUE(notes.contains(QStringLiteral("U+200D ZERO WIDTH JOINER"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("U+0001 control character"))) << notes.toStdString();
    EXPECT_FALSE(notes.contains(QChar(0x200D)));
    EXPECT_FALSE(notes.contains(QStringLiteral("CARON")));
    EXPECT_FALSE(dialog.CostLabel->text().contains(QStringLiteral("cut")));
    QApplication::processEvents();
    EXPECT_GE(dialog.Preview->height(), lampsHeight) << "the lamps keep their height";
    dialog.reject();
}

// The preview's frames change when the sign's schedule says, at exact
// multiples of 16.384 ms from the start, whenever the timer happens to fire.
TEST(LampPreview, FramesChangeAtTheSignsScheduleNotARoundedTimer)
{
    TLampView preview;
    int64_t now = 0;
    preview.SetClock([&now] { return now; });
    std::vector<TmyScreen> screens(2, TmyScreen(33, 6));
    screens[1].SetPixel(0, 0, 1);
    preview.SetFrames(screens, {{0, 61}, {1, 3}});
    constexpr int64_t kRound = 64 * kTickNs;   // 1048.576 ms
    const struct {
        int64_t at;   // when the timer fires, in ns since playing began
        int frame;
        int64_t start;
    } steps[] = {
        {999'000'000, 0, 0},                    // 999 ms: 61 ticks are 999.424 ms, not yet
        {999'424'000, 1, 61 * kTickNs},         // exactly then
        {1'048'575'999, 1, 61 * kTickNs},
        {kRound, 0, kRound},                    // round two begins exactly one round on
        {1000 * kRound + 61 * kTickNs, 1, 1000 * kRound + 61 * kTickNs},   // no drift after 1,000 rounds
    };
    for (const auto& step : steps) {
        now = step.at;
        preview.Advance();
        EXPECT_EQ(preview.CurrentFrame(), step.frame) << step.at;
        EXPECT_EQ(preview.Step().start, step.start) << step.at;
        EXPECT_TRUE(preview.Playing());
    }
    EXPECT_EQ(preview.Lit(0, 0), true);

    // A frame of 0 ticks stays until moved on; one frame alone plays nothing.
    preview.SetFrames(screens, {{0, 3}, {1, 0}});
    now += 3 * kTickNs;
    preview.Advance();
    EXPECT_EQ(preview.CurrentFrame(), 1);
    EXPECT_FALSE(preview.Playing());
    preview.Advance();
    EXPECT_EQ(preview.CurrentFrame(), 0);
    preview.SetFrames({}, {});
    EXPECT_FALSE(preview.Playing());
    EXPECT_FALSE(preview.Lit(0, 0));
}

}  // namespace
}  // namespace lumivane::testing
