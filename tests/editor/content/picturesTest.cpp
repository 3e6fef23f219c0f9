// Importing pictures into a position and exporting its animation, from the
// File menu and by dropping a picture on the window.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "editor/content/pictureFeature.h"
#include "formats/animationExport.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

// A GIF of frames with these times, each with a pattern of its own, for
// the 72 x 10 format.
QString MakeAnimation(const QString& name, const std::vector<int>& times)
{
    TmyProject project;
    for (size_t i = 0; i < times.size(); ++i) {
        TmyScreen* screen = project.AddScreen();
        screen->SetPixel(static_cast<int>(i), static_cast<int>(i), 1);
        project.positions[0].Add(screen, static_cast<uint8_t>(times[i]));
    }
    EXPECT_EQ(ExportAnimation(project.positions[0], name, {}).error, "");
    return name;
}

QString MakeStill(const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    EXPECT_TRUE(image.save(name));
    return name;
}

// Lamps all over the screen, a pattern of its own for every n.
void FillBusy(TmyScreen& screen, int n)
{
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            screen.SetPixel(x, y, ((x * 7 + y * 13 + n * 5) * 2654435761u >> 7) % 3 == 0 ? 1 : 0);
}

// Once the work that follows has shown its progress dialog and done some of
// its frames, `check` looks at the dialog and Cancel is clicked.
void CancelOnceUnderway(TForm1& form, const std::function<void(const QProgressDialog&)>& check)
{
    QTimer::singleShot(0, &form, [&form, check] {
        QProgressDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = form.findChild<QProgressDialog*>(QStringLiteral("ProgressDialog"))) != nullptr &&
                dialog->isVisible(),
            20000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->value() > 0, 20000);
        check(*dialog);
        QPushButton* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
}

// The File menu imports and exports; the Frame menu offers the same import.
TEST_F(EditorTest, TheFileMenuImportsAndExportsAnimations)
{
    TForm1& form = Show();
    QStringList captions;
    for (const QAction* action : form.MenuFile->actions())
        captions << action->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Import picture…")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Export animation…")));
    EXPECT_TRUE(form.MenuFrame->actions().contains(form.pictures().actImportAnimation));
}

TEST_F(EditorTest, AnImportIsOneCommandThatOneUndoTakesBack)
{
    TForm1& form = Show();
    SelectPosition(4);
    TypeName(0, QStringLiteral("first"));
    form.undoStack().setClean();
    const QString name = MakeAnimation(files.filePath(QStringLiteral("three.gif")), {5, 43, 200});
    prompts.pictureNames = {name};
    const int commands = form.undoStack().count();

    form.pictures().actImportAnimation->trigger();
    const TmyAnim& anim = form.project().positions[4];
    ASSERT_EQ(anim.Count(), 4);
    EXPECT_EQ(anim.frames[1].time, 5);
    EXPECT_EQ(anim.frames[3].time, 200);
    EXPECT_EQ(anim.frames[3].screen->GetPixel(2, 2), 1);
    EXPECT_EQ(form.undoStack().count(), commands + 1);
    EXPECT_FALSE(form.saved());
    EXPECT_EQ(form.pgm->rowCount(), 5);
    EXPECT_EQ(form.CurrentRow(), 1) << "the first new frame is shown";
    EXPECT_EQ(form.curScreen, anim.frames[1].screen);
    EXPECT_TRUE(prompts.messages.isEmpty());

    form.actUndo->trigger();
    EXPECT_EQ(anim.Count(), 1);
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(form.pgm->rowCount(), 2);
    form.actRedo->trigger();
    ASSERT_EQ(anim.Count(), 4);
    EXPECT_EQ(anim.frames[2].time, 43);

    // The dialog proposes the picture imported last.
    prompts.pictureNames = {QString()};
    form.pictures().actImportAnimation->trigger();
    EXPECT_EQ(prompts.pictureInitial.last(), name);
    EXPECT_EQ(anim.Count(), 4);
}

TEST_F(EditorTest, APictureThatIsNoneIsRefusedNamingIt)
{
    TForm1& form = Show();
    const QString name = files.filePath(QStringLiteral("empty.gif"));
    QFile(name).open(QIODevice::WriteOnly);
    prompts.pictureNames = {name};
    form.pictures().actImportAnimation->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(name + QLatin1Char(':'))) << prompts.messages[0].toStdString();
    EXPECT_EQ(form.undoStack().count(), 0);
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(form.project().positions[0].Count(), 0);
}

TEST_F(EditorTest, ADroppedPictureJoinsTheCurrentPositionWithAWarningWhenLarger)
{
    TForm1& form = Show();
    SelectPosition(2);
    const QString name = MakeStill(files.filePath(QStringLiteral("wide.png")), QSize(100, 20));
    DropFile(form, name);
    const TmyAnim& anim = form.project().positions[2];
    ASSERT_EQ(anim.Count(), 1);
    EXPECT_EQ(anim.frames[0].time, form.defaultTime);
    EXPECT_EQ(anim.frames[0].screen->GetPixel(71, 9), 1);
    EXPECT_TRUE(prompts.asked.isEmpty()) << "the project stays; nothing to save first";
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("100 x 20")))
        << prompts.messages[0].toStdString();
    EXPECT_TRUE(form.DrawGrid1->isEnabled());
    EXPECT_EQ(form.fileName(), QString());
    form.actUndo->trigger();
    EXPECT_EQ(anim.Count(), 0);
}

TEST_F(EditorTest, AnExportWritesTheChosenPicturesAndIsProposedAgain)
{
    TForm1& form = Show();
    SelectPosition(5);
    form.pictures().actExportAnimation->trigger();
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Position 05 has no frames to export.")});
    EXPECT_TRUE(prompts.exportProposals.empty());

    form.AddTextFrame("A");
    form.AddTextFrame("B");
    form.FillFrameList();
    const TExportChoice choice{files.filePath(QStringLiteral("out.gif")), {3, TPictureLook::Lamps, false}};
    prompts.exportChoices = {choice, TExportChoice()};
    form.pictures().actExportAnimation->trigger();
    QImageReader reader(choice.fileName);
    EXPECT_EQ(reader.imageCount(), 2);
    EXPECT_EQ(reader.size(), QSize(72 * 3, 10 * 3));

    form.pictures().actExportAnimation->trigger();  // cancelled
    ASSERT_EQ(prompts.exportProposals.size(), 2u);
    EXPECT_EQ(prompts.exportProposals[1].fileName, choice.fileName);
    EXPECT_EQ(prompts.exportProposals[1].options, choice.options);
    EXPECT_EQ(prompts.messages.size(), 1);
}

QByteArray ReadAll(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PNG a frame replaces files the user never named: the export asks once,
// naming how many and the first few, and replaces none unless told to.
TEST_F(EditorTest, AnExportAsksOnceBeforeReplacingFiles)
{
    TForm1& form = Show();
    for (int i = 0; i < 5; ++i)
        form.AddTextFrame(std::string(1, static_cast<char>('A' + i)));
    form.FillFrameList();
    const QStringList there = {QStringLiteral("f.png"), QStringLiteral("f_000.png"),
                               QStringLiteral("f_001.png"), QStringLiteral("f_002.png"),
                               QStringLiteral("f_003.png")};
    for (const QString& name : there) {
        QFile file(files.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    const TExportChoice choice{files.filePath(QStringLiteral("f.png")), {}};
    prompts.exportChoices = {choice, choice};
    prompts.yesNoCancel = {TUserPrompts::Answer::No, TUserPrompts::Answer::Yes};
    form.pictures().actExportAnimation->trigger();
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0], QStringLiteral("4 files of this export already exist: f_000.png, f_001.png, "
                                               "f_002.png, and 1 more.\nDo you want to replace them?"));
    for (const QString& name : there)
        EXPECT_EQ(ReadAll(files.filePath(name)), "mine") << name.toStdString();
    EXPECT_FALSE(QFile::exists(files.filePath(QStringLiteral("f_004.png"))));

    form.pictures().actExportAnimation->trigger();
    EXPECT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(ReadAll(files.filePath(QStringLiteral("f.png"))), "mine") << "never written";
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(QImageReader(files.filePath(QStringLiteral("f_00%1.png").arg(i))).canRead()) << i;
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('\n')).toStdString();
}

// A long export runs while the window goes on answering, with a progress
// dialog whose Cancel stops it and leaves no file behind.
TEST_F(EditorTest, ALongExportShowsItsProgressAndCancelLeavesNoFile)
{
    TForm1& form = Show();
    form.AddTextFrame("A");
    // Screens of their own, each all over the sign: an export writes a
    // screen repeated in a row once, and only what changes from the one
    // before.
    Arrange(form, [](TmyProject& project) {
        TmyAnim& anim = project.positions[0];
        for (int i = 1; i < 1000; ++i) {
            TmyScreen* screen = project.AddScreen();
            FillBusy(*screen, i);
            anim.Add(screen, 10);
        }
    });
    form.FillFrameList();
    const QString name = files.filePath(QStringLiteral("long.gif"));
    prompts.exportChoices = {TExportChoice{name, {32, TPictureLook::Lamps, false}}};
    bool sawProgress = false;
    CancelOnceUnderway(form, [&](const QProgressDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        sawProgress = dialog.maximum() == 1000 && dialog.value() < 1000;
    });
    form.pictures().actExportAnimation->trigger();
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(QDir(files.path()).entryList({QStringLiteral("*long*")}, QDir::Files | QDir::Hidden),
              QStringList());
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('\n')).toStdString();
}

// A long import shows its progress too, and Cancel leaves the position,
// the history and the saved state as they were.
TEST_F(EditorTest, ALongImportShowsItsProgressAndCancelAddsNothing)
{
    TForm1& form = Show();
    // As many frames as the sign has room for, each a large picture of lamps
    // that takes a while to decode.
    TmyProject source;
    for (int i = 0; i < 340; ++i) {
        TmyScreen* screen = source.AddScreen();
        FillBusy(*screen, i);
        source.positions[0].Add(screen, 10);
    }
    const QString name = files.filePath(QStringLiteral("long.gif"));
    ASSERT_EQ(ExportAnimation(source.positions[0], name, {32, TPictureLook::Lamps}).error, "");
    SelectPosition(2);
    form.undoStack().setClean();
    const int commands = form.undoStack().count();
    prompts.pictureNames = {name};
    bool sawProgress = false;
    CancelOnceUnderway(form, [&](const QProgressDialog& dialog) {
        EXPECT_TRUE(dialog.labelText().contains(QStringLiteral("long.gif")));
        sawProgress = dialog.value() < dialog.maximum();
    });
    form.pictures().actImportAnimation->trigger();
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(form.project().positions[2].Count(), 0);
    EXPECT_EQ(form.undoStack().count(), commands);
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(form.pgm->rowCount(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace lumivane::testing
