// The picture import dialog and the command it gives the document.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "editor/content/pictureFeature.h"
#include "editor/content/pictureImportDialog.h"
#include "editor/widgets/lampView.h"
#include "editor/widgets/liveLabel.h"
#include "tests/editor/editorFixture.h"
#include "tests/formats/videoClips.h"

namespace lumivane::testing {
namespace {

// A white picture twice the sign's size with a black block over the left
// half of its top half: lamps 0..35 of rows 0..9 at 1:1, 0..17 of rows
// 0..4 fitted.
QString BlockPicture(const QString& name)
{
    // The block's size makes the two placements tell apart: at 1:1 it covers 36 x 10 = 360 lamps,
    // while fitting halves both sides and leaves 18 x 5 = 90.
    QImage picture(144, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The painter is a temporary, so it ends its work on the picture with this statement, before
    // the save below reads it.
    QPainter(&picture).fillRect(0, 0, 36, 10, Qt::black);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function has to return the name.
    EXPECT_TRUE(picture.save(name));
    return name;
}

bool OkEnabled(const TPictureImportDialog& dialog)
{
    return dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled();
}

// Lit lamps of the preview, counted.
int LitInPreview(const TPictureImportDialog& dialog)
{
    // The bounds are the sign's 72 x 10 lamps, so a full preview counts 720.
    int lit = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 72; ++x)
            lit += dialog.Preview->Lit(x, y) ? 1 : 0;
    return lit;
}

// 25 pictures a second of 64 x 32 pixels, a black bar moving two pixels a
// picture across white: 32 pictures that differ.
Clip MovingBar(double seconds)
{
    Clip clip;
    clip.times = EvenTimes(25, seconds);
    clip.picture = [](int i) {
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // Picture 31 has the bar in columns 62 and 63, and picture 32 starts again at column 0.
        // The width is a multiple of the step, so the bar is never cut at the edge. A clip of more
        // than 32 pictures repeats earlier ones.
        QPainter(&picture).fillRect(i * 2 % 64, 0, 2, 32, Qt::black);
        return picture;
    };
    return clip;
}

// Leaves room in the sign's memory for `screens` more screens of 72 x 10.
void LeaveRoomFor(TForm1& form, int screens)
{
    // Works in two stages: 200 screens are stored first, then frames that repeat the last screen
    // use up what is left in smaller portions. The loop stops once the free bytes are at most 4 +
    // 96 per screen + 50: 246 for two screens, 1206 for twelve.
    Arrange(form, [screens](TmyProject& project) {
        for (int i = 0; i < 200; ++i) {
            TmyScreen* screen = project.AddScreen();
            // Each screen lights one lamp at a place of its own, so no two are equal: screen 0
            // lights (0, 0), screen 72 lights (0, 1) and screen 199 lights (55, 2).
            screen->SetPixel(i % 72, i / 72, 1);
            // The filling goes to position 9, out of the way of position 0, into which the dialogs
            // import.
            project.positions[9].Add(screen, 5);
        }
        // Room for `screens` screens of a frame each, and not one more.
        while (RoomFor(project, 0).bytes > 4 + screens * (3 + 93) + 50)
            project.positions[9].Add(project.screens.back().get(), 5);
    });
}

TEST_F(EditorTest, TheImportDialogPreviewsTheLampsAndTheirCostAsTheValuesChange)
{
    TForm1& form = Show();
    const QString name = BlockPicture(files.filePath(QStringLiteral("block.png")));
    const int commands = form.undoStack().count();
    TPictureImportDialog dialog(form.project(), 0, {name}, {}, &form);
    dialog.show();
    // The frames are made in the background, so the preview and the cost line can be read only
    // after this wait.
    QTRY_VERIFY(dialog.Ready());
    EXPECT_EQ(LitInPreview(dialog), 36 * 10) << "1:1";
    EXPECT_TRUE(
        dialog.CostLabel->text().startsWith(QStringLiteral("adds 1 frame, 1 screen, 100 bytes: memory ")))
        << dialog.CostLabel->text().toStdString();
    EXPECT_TRUE(dialog.CostLabel->text().contains(QStringLiteral("larger than the sign")));
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_TRUE(dialog.OffsetXBox->isEnabled());

    // The cast works only while the box lists its entries in the order of TPlacement.
    dialog.PlacementBox->setCurrentIndex(static_cast<int>(TPlacement::Fit));
    // Checked before anything runs the event loop again: the change itself has to withdraw the old
    // frames, or OK could import frames that don't match the values shown.
    EXPECT_FALSE(dialog.Ready()) << "the frames shown are stale";
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_FALSE(dialog.OffsetXBox->isEnabled());
    QTRY_VERIFY(dialog.Ready());
    EXPECT_EQ(LitInPreview(dialog), 18 * 5);
    // Lamp (17, 4) is the last corner of the fitted block and (18, 4) the first lamp beyond it, so
    // a block of the right count in the wrong place fails here.
    EXPECT_TRUE(dialog.Preview->Lit(17, 4));
    EXPECT_FALSE(dialog.Preview->Lit(18, 4));

    dialog.InvertBox->click();
    QTRY_VERIFY(dialog.Ready());
    // Inverting swaps lit and dark over the whole sign: 720 - 90 = 630.
    EXPECT_EQ(LitInPreview(dialog), 72 * 10 - 18 * 5) << "the light lamps lit";
    EXPECT_EQ(dialog.Options().conversion.placement, TPlacement::Fit);
    EXPECT_TRUE(dialog.Options().conversion.invert);

    dialog.DitherBox->setCurrentIndex(static_cast<int>(TDither::BlueNoise));
    EXPECT_FALSE(dialog.ThresholdBox->isEnabled()) << "the threshold is for no dithering only";
    QTRY_VERIFY(dialog.Ready());
    EXPECT_TRUE(OkEnabled(dialog));

    EXPECT_EQ(form.undoStack().count(), commands) << "nothing changes until OK";
    EXPECT_EQ(form.project().positions[0].Count(), 0);
}

// Pictures that do not fit: OK stays disabled and the line says why.
TEST_F(EditorTest, TheImportDialogRefusesWhatDoesNotFitAndSaysWhy)
{
    TForm1& form = Show();
    LeaveRoomFor(form, 2);
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The black pixel sits in another column in each picture, so the four give four different
        // screens, where there is room for two.
        picture.setPixel(i, 1, qRgb(0, 0, 0));
        names << files.filePath(QStringLiteral("dot_%1.png").arg(i));
        ASSERT_TRUE(picture.save(names.back()));
    }
    TPictureImportDialog dialog(form.project(), 0, names, {}, &form);
    dialog.show();
    // Ready says that the frames are made, not that they fit; only OK tells the two apart.
    QTRY_VERIFY(dialog.Ready());
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_TRUE(dialog.CostLabel->text().startsWith(QStringLiteral("cannot be imported: ")))
        << dialog.CostLabel->text().toStdString();
    EXPECT_TRUE(dialog.CostLabel->text().contains(QStringLiteral("room for 0 more")))
        << dialog.CostLabel->text().toStdString();
    EXPECT_FALSE(dialog.StepButton->isVisible()) << "pictures have no frame step";
}

// A video too long for the memory: OK stays disabled, the shortest frame
// step that fits is offered, and taking it makes frames that fit.
TEST_F(EditorTest, TheImportDialogOffersTheFrameStepThatFitsAVideo)
{
    TForm1& form = Show();
    LeaveRoomFor(form, 12);
    const QString name = files.filePath(QStringLiteral("bar.mkv"));
    ASSERT_EQ(WriteClip(name, MovingBar(2)), "");
    TImportOptions options;
    // One tick is 16.384 ms and a picture of the clip lasts 40 ms, so the finest step passes over
    // none of the pictures and asks for more than the twelve screens left.
    options.every = 1;
    TPictureImportDialog dialog(form.project(), 0, {name}, options, &form);
    ASSERT_TRUE(dialog.HasVideo());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.Ready(), 20000);
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_TRUE(
        dialog.CostLabel->text().contains(QStringLiteral("does not fit: the sign's memory is full at ")))
        << dialog.CostLabel->text().toStdString();
    ASSERT_TRUE(dialog.StepButton->isVisible()) << dialog.CostLabel->text().toStdString();
    dialog.StepButton->click();
    // The click writes the offered step into the box at once, so it can be read before the new
    // frames are ready.
    const int step = dialog.EveryBox->value();
    EXPECT_GT(step, 1);
    EXPECT_TRUE(dialog.StepButton->text().contains(QStringLiteral("every %1 ticks").arg(step)));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.Ready(), 20000);
    EXPECT_TRUE(OkEnabled(dialog)) << dialog.CostLabel->text().toStdString();
    EXPECT_TRUE(dialog.CostLabel->text().startsWith(QStringLiteral("adds ")));
}

// The frames are made off the window's thread: Stop ends the work, and OK
// waits for frames made anew.
TEST_F(EditorTest, TheImportDialogsWorkStopsWhenAskedAndStartsAgainOnAChange)
{
    TForm1& form = Show();
    const QString name = files.filePath(QStringLiteral("long.mkv"));
    // Twenty seconds are 500 pictures, enough that the work is still going on when Stop is
    // clicked. Nothing waits between show and that click for the same reason.
    ASSERT_EQ(WriteClip(name, MovingBar(20)), "");
    TImportOptions options;
    options.every = 1;
    TPictureImportDialog dialog(form.project(), 0, {name}, options, &form);
    dialog.show();
    ASSERT_TRUE(dialog.StopButton->isVisible()) << "the work starts as the dialog opens";
    EXPECT_TRUE(dialog.Progress->isVisible());
    EXPECT_FALSE(OkEnabled(dialog));
    dialog.StopButton->click();
    EXPECT_FALSE(dialog.StopButton->isVisible());
    EXPECT_TRUE(dialog.CostLabel->text().startsWith(QStringLiteral("stopped")))
        << dialog.CostLabel->text().toStdString();
    // Runs the event loop for a while, so that a result still on its way when Stop was clicked has
    // the chance to arrive and be wrongly taken.
    QTest::qWait(100);
    EXPECT_FALSE(dialog.Ready()) << "what the work made meanwhile is not taken";
    EXPECT_FALSE(OkEnabled(dialog));

    // The value has to differ from the 1 the dialog opened with, since a spin box reports only
    // real changes. Twenty seconds are about 1,220 ticks, so a step of 8 gives some 150 frames.
    dialog.EveryBox->setValue(8);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.Ready(), 20000);
    EXPECT_TRUE(OkEnabled(dialog)) << dialog.CostLabel->text().toStdString();
    EXPECT_EQ(form.project().positions[0].Count(), 0);
}

// "Import picture…" asks for the files, then the dialog: accepted, its
// frames are one command that one undo takes back; cancelled, nothing
// changes.
TEST_F(EditorTest, AnAcceptedImportDialogIsOneCommandAndACancelledOneChangesNothing)
{
    TForm1& form = Show();
    SelectPosition(3);
    const QString name = BlockPicture(files.filePath(QStringLiteral("block.png")));
    // Marks the present state as saved, so that saved() below shows whether the import changed the
    // project and whether undo leads back to this very state.
    form.undoStack().setClean();
    const int commands = form.undoStack().count();

    // The fixture's prompts stand in for the user: pictureNames answers the file question, and
    // importAnswers holds a function that gets the dialog and returns whether it is accepted. Both
    // are set again before each trigger.
    prompts.pictureNames = {name};
    prompts.importAnswers = {[](QDialog&) { return false; }};
    form.pictures().actImportAnimation->trigger();
    EXPECT_EQ(prompts.importDialogs, 1);
    EXPECT_EQ(form.project().positions[3].Count(), 0);
    EXPECT_EQ(form.undoStack().count(), commands);
    EXPECT_TRUE(form.saved());

    prompts.pictureNames = {name};
    prompts.importAnswers = {[](QDialog& shown) {
        auto& dialog = static_cast<TPictureImportDialog&>(shown);
        dialog.PlacementBox->setCurrentIndex(static_cast<int>(TPlacement::Fit));
        dialog.show();
        // Waits with qWaitFor because QTRY_VERIFY returns without a value on failure, which a
        // lambda returning bool can't do. OK is looked at only once the frames are ready.
        return QTest::qWaitFor([&dialog] { return dialog.Ready(); }, 10000) && OkEnabled(dialog);
    }};
    form.pictures().actImportAnimation->trigger();
    const TmyAnim& anim = form.project().positions[3];
    ASSERT_EQ(anim.Count(), 1);
    EXPECT_EQ(anim.frames[0].screen->GetPixel(17, 4), 1);
    // The lamp right of the block and, next, the one below it stay dark, which a 1:1 import would
    // have lit.
    EXPECT_EQ(anim.frames[0].screen->GetPixel(18, 4), 0);
    EXPECT_EQ(anim.frames[0].screen->GetPixel(0, 5), 0);
    EXPECT_EQ(form.undoStack().count(), commands + 1);
    EXPECT_EQ(form.undoStack().undoText(), QStringLiteral("Import picture"));
    EXPECT_FALSE(form.saved());
    form.actUndo->trigger();
    EXPECT_EQ(anim.Count(), 0);
    EXPECT_TRUE(form.saved());

    // The values chosen are proposed again.
    prompts.pictureNames = {name};
    // Starts as the other placement, so Fit can come only from the dialog's own options. The undo
    // above took back the frames but not the remembered choice.
    TPlacement proposed = TPlacement::OneToOne;
    prompts.importAnswers = {[&proposed](QDialog& shown) {
        proposed = static_cast<TPictureImportDialog&>(shown).Options().conversion.placement;
        return false;
    }};
    form.pictures().actImportAnimation->trigger();
    EXPECT_EQ(proposed, TPlacement::Fit);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('\n')).toStdString();
}

// A video dropped on the window goes through the import dialog too.
TEST_F(EditorTest, ADroppedVideoIsImportedThroughTheDialog)
{
    TForm1& form = Show();
    SelectPosition(1);
    Clip clip;
    clip.times = EvenTimes(10, 1);
    clip.picture = [](int i) {
        QImage picture(64, 32, QImage::Format_RGB32);
        // Pictures 0 to 4 are white and 5 to 9 black, so ten pictures hold just two different
        // images.
        picture.fill(i < 5 ? Qt::white : Qt::black);
        return picture;
    };
    const QString name = files.filePath(QStringLiteral("two.mkv"));
    ASSERT_EQ(WriteClip(name, clip), "");
    DropFile(form, name);
    EXPECT_EQ(prompts.importDialogs, 1);
    const TmyAnim& anim = form.project().positions[1];
    // Equal pictures in a row become one frame. This is an ASSERT because the lines below index
    // both frames.
    ASSERT_EQ(anim.Count(), 2) << "a white half second, then a black one";
    // Black lights a lamp and white leaves it dark, so the first frame is empty and the second
    // lit.
    EXPECT_EQ(anim.frames[0].screen->GetPixel(0, 0), 0);
    EXPECT_EQ(anim.frames[1].screen->GetPixel(0, 0), 1);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace lumivane::testing
