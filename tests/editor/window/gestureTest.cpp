// A gesture in progress (a pencil or erase stroke with the pointer or the
// keys, a Line or Box drag, floating lamps) and every operation that
// replaces the project, changes the screen shown or reads the project whole
// (Save, Transfer data):
// the gesture ends first, so nothing refers to freed screens, its lamps are
// one undo command or not drawn at all, and undoing to the clean state gives
// back exactly the saved file.
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "devicelink/emulator/ptyCable.h"
#include "editor/transfer/Unit2.h"
#include "editor/window/commandLineRun.h"
#include "model/displayFile.h"
#include "model/memImage.h"
#include "tests/editor/editorFixture.h"
#include "text/renderText.h"

namespace lumivane::testing {
namespace {

class GestureTest;

struct Gesture {
    const char* name;
    QAction* (*tool)(TForm1&);
    // What comes before the drag, if anything.
    void (*prepare)(GestureTest&, TForm1&) = nullptr;
    // Drawn with Shift and the arrows instead of the pointer.
    bool keys = false;
};

void SelectRectangle(GestureTest& t, TForm1& form);

const Gesture kGestures[] = {
    {"Pencil", [](TForm1& f) { return f.actPencil; }},
    {"Erase", [](TForm1& f) { return f.actErase; }},
    {"Line", [](TForm1& f) { return f.drawing().actLine; }},
    {"Box", [](TForm1& f) { return f.drawing().actBox; }},
    // The drag moves the selected lamps: they float until they are put down.
    {"Select", [](TForm1& f) { return f.findChild<QAction*>(QStringLiteral("actSelect")); }, SelectRectangle},
    {"KeyboardPencil", [](TForm1& f) { return f.actPencil; }, nullptr, true},
    {"KeyboardErase", [](TForm1& f) { return f.actErase; }, nullptr, true},
};

// An arrow pressed while Shift is held down (QTest would press and release
// Shift around each key).
void ShiftHeldArrow(TForm1& form, Qt::Key arrow)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, arrow, Qt::ShiftModifier);
        QApplication::sendEvent(form.DrawGrid1, &event);
    }
}

struct Operation {
    const char* name;
    // True when the operation replaces the project (or closes the window):
    // nothing of the gesture may remain afterwards.
    bool replaces;
    std::function<void(GestureTest&, TForm1&)> run;
};

class GestureTest : public EditorTest {
public:
    // A saved project of two frames on position 0 and one on position 1,
    // every frame with lit lamps, opened from its file.
    TForm1& ShowSaved()
    {
        TForm1& form = Show();
        savedFile = files.filePath(QStringLiteral("saved.gdf"));
        TmyProject project;
        const TmyFonts& fonts = form.fonts();
        for (const auto& [position, text] : {std::pair{0, "ABCDEF"}, {0, "GHIJKL"}, {1, "MNOPQR"}}) {
            TmyScreen* screen = project.AddScreen();
            screen->text = text;
            screen->isText = true;
            RenderText(*screen, screen->text, fonts, 0);
            project.positions[static_cast<size_t>(position)].frames.push_back({screen, 43});
        }
        TMemImage image{};
        const int last = CompileImage(project, image);
        EXPECT_EQ(WriteDisplayFile(savedFile.toStdString(), image, last), "");
        savedBytes = QByteArray(reinterpret_cast<const char*>(image.data()), last + 1);
        EXPECT_TRUE(form.LoadFromFile(savedFile));
        EXPECT_TRUE(form.saved());
        form.pgm->setCurrentCell(0, TFrameGrid::TableColumn(TFrameGrid::kNameColumn));
        return form;
    }
    QPoint At(int column, int row) const { return form->DrawGrid1->CellRect(column, row).center(); }

    QString savedFile;
    QByteArray savedBytes;
};

void SelectRectangle(GestureTest& t, TForm1& form)
{
    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, t.At(0, 0));
    QTest::mouseMove(form.DrawGrid1, t.At(6, 6));
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, t.At(6, 6));
}

QString WritePicture(const QString& folder)
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString name = folder + QStringLiteral("/picture.png");
    picture.save(name);
    return name;
}

const Operation kOperations[] = {
    {"New", true,
     [](GestureTest& t, TForm1& form) {
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         form.actNew->trigger();
     }},
    {"Format", true,
     [](GestureTest& t, TForm1& form) {
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         form.formatItems.at(2)->trigger();
     }},
    {"Open", true,
     [](GestureTest& t, TForm1& form) {
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         t.prompts.openNames = {t.savedFile};
         form.actOpen->trigger();
     }},
    {"Drop", true,
     [](GestureTest& t, TForm1& form) {
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         DropFile(form, t.savedFile);
     }},
    {"OpenRecent", true,
     [](GestureTest& t, TForm1& form) {
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         form.OpenRecent(t.savedFile);
     }},
    {"Close", true,
     [](GestureTest& t, TForm1& form) {
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         form.close();
     }},
    {"DropPicture", false,
     [](GestureTest& t, TForm1& form) { DropFile(form, WritePicture(t.files.path())); }},
    {"ImportPicture", false,
     [](GestureTest& t, TForm1& form) { form.ImportPicture(WritePicture(t.files.path())); }},
    {"Paste", false,
     [](GestureTest&, TForm1& form) {
         QImage picture(6, 3, QImage::Format_RGB32);
         picture.fill(Qt::black);
         QGuiApplication::clipboard()->setImage(picture);
         form.actPaste->trigger();
     }},
    {"ClearDisplay", false, [](GestureTest&, TForm1& form) { form.actClear->trigger(); }},
    {"FlipHorizontally", false,
     [](GestureTest&, TForm1& form) { form.drawing().transformActions[0]->trigger(); }},
    {"InvertAllFrames", false,
     [](GestureTest&, TForm1& form) { form.drawing().allFramesActions[2]->trigger(); }},
    {"ShiftBy", false,
     [](GestureTest& t, TForm1& form) {
         t.prompts.shifts = {std::pair{2, 1}};
         form.drawing().transformActions[4]->trigger();
     }},
    {"Undo", false, [](GestureTest&, TForm1& form) { form.actUndo->trigger(); }},
    {"Redo", false, [](GestureTest&, TForm1& form) { form.actRedo->trigger(); }},
    {"Position", false, [](GestureTest&, TForm1& form) { form.pozicia->setCurrentRow(1); }},
    {"Frame", false, [](GestureTest& t, TForm1&) { t.ClickCell(TFrameGrid::kNameColumn, 1); }},
    {"PreviewStep", false,
     [](GestureTest&, TForm1& form) {
         form.Timer1Timer();
         form.Timer1->stop();
     }},
    {"TextLine", false, [](GestureTest&, TForm1& form) { form.Edit2->setText(QStringLiteral("line")); }},
    // The dialog opens with what the user saw, floating lamps put down, and
    // closes without a transfer: the project stays.
    {"TransferData", false,
     [](GestureTest& t, TForm1& form) {
         TForm2 dialog(t.store, t.prompts, &form, [] { return QStringList(); });
         form.SetTransferDialog(&dialog);
         QTimer::singleShot(0, &dialog, [&dialog] {
             QTRY_VERIFY(dialog.isVisible());
             dialog.reject();
         });
         EXPECT_TRUE(form.SpeedButton1Click());
         form.SetTransferDialog(nullptr);
     }},
    // The sign's memory (the saved file) replaces the project.
    {"ReadFromSign", true,
     [](GestureTest& t, TForm1& form) {
         PtyCable cable;
         std::string error;
         ASSERT_TRUE(cable.Start(error)) << error;
         cable.WithEmulator([&](CableEmulator& emulator) {
             std::copy(t.savedBytes.begin(), t.savedBytes.end(), emulator.eeprom().begin());
             return 0;
         });
         const QString port = QString::fromStdString(cable.path());
         TForm2 dialog(t.store, t.prompts, &form, [port] { return QStringList{port}; });
         dialog.SetAutoConf(false);
         form.SetTransferDialog(&dialog);
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         QTimer::singleShot(0, &dialog, [&dialog] {
             QTRY_VERIFY(dialog.isVisible());
             QTest::mouseClick(dialog.Button1, Qt::LeftButton);
         });
         EXPECT_TRUE(form.SpeedButton1Click());
         form.SetTransferDialog(nullptr);
         EXPECT_EQ(Compiled(form.project()), t.savedBytes);
     }},
    // The command line opens a file in place of the project.
    {"CommandLine", true,
     [](GestureTest& t, TForm1& form) {
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         form.SetCommandLine({t.savedFile});
         form.commandLine().Run();
         EXPECT_EQ(form.shownFile(), t.savedFile);
     }},
    // What was drawn so far is saved, floating lamps put down: the file is
    // the new clean state.
    {"Save", false,
     [](GestureTest& t, TForm1& form) {
         const QString name = t.files.filePath(QStringLiteral("during.gdf"));
         t.prompts.saveNames = {name};
         form.actSave->trigger();
         t.savedBytes = ReadAll(name);
         EXPECT_EQ(t.savedBytes, Compiled(form.project()));
     }},
};

struct GestureCase {
    Gesture gesture;
    Operation operation;
};

class GestureTableTest : public GestureTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTableTest, TheGestureEndsBeforeTheProjectChanges)
{
    const GestureCase& c = GetParam();
#ifdef _WIN32
    if (std::string(c.operation.name) == "ReadFromSign")
        GTEST_SKIP() << "the emulator serves pseudo terminals, which Windows does not have";
#endif
    TForm1& form = ShowSaved();
    c.gesture.tool(form)->trigger();
    if (c.gesture.prepare != nullptr)
        c.gesture.prepare(*this, form);
    if (c.gesture.keys) {
        form.DrawGrid1->setFocus();
        form.DrawGrid1->SetCurrentCell(1, 1);
        QTest::keyPress(form.DrawGrid1, Qt::Key_Shift, Qt::ShiftModifier);
        for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
            ShiftHeldArrow(form, arrow);
    } else {
        QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, At(1, 1));
        QTest::mouseMove(form.DrawGrid1, At(5, 3));
        QTest::mouseMove(form.DrawGrid1, At(9, 4));
    }

    c.operation.run(*this, form);
    if (std::string(c.operation.name) == "Close") {
        EXPECT_FALSE(form.isVisible());
        return;
    }
    // The button (or Shift) comes up after the operation, as it does for a
    // user.
    if (c.gesture.keys) {
        QTest::keyRelease(form.DrawGrid1, Qt::Key_Shift);
    } else {
        QTest::mouseMove(form.DrawGrid1, At(12, 6));
        QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, At(12, 6));
    }
    EXPECT_EQ(form.tool() & TForm1::kStrokeFlag, 0);

    if (c.operation.replaces) {
        // What was drawn on the project that went is gone with it.
        EXPECT_TRUE(form.saved());
        EXPECT_EQ(form.undoStack().count(), 0);
        return;
    }
    const QByteArray end = Compiled(form.project());
    QUndoStack& stack = form.undoStack();
    while (!stack.isClean() && stack.canUndo())
        form.actUndo->trigger();
    ASSERT_TRUE(stack.isClean());
    EXPECT_EQ(Compiled(form.project()), savedBytes) << "undoing to the clean state gives the saved file";
    while (stack.canRedo())
        form.actRedo->trigger();
    EXPECT_EQ(Compiled(form.project()), end) << "redoing everything gives what the user saw";
}

std::vector<GestureCase> AllCases()
{
    std::vector<GestureCase> cases;
    for (const Gesture& gesture : kGestures)
        for (const Operation& operation : kOperations)
            cases.push_back({gesture, operation});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Gestures, GestureTableTest, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.gesture.name) + "_" + info.param.operation.name;
});

// A box that opens while the button is held takes the release: the grid
// never hears it, and the gesture ends when the box blocks the window.
TEST_F(GestureTest, AReleaseTakenByADialogEndsTheStroke)
{
    TForm1& form = ShowSaved();
    form.actPencil->trigger();
    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, At(20, 1));
    QTest::mouseMove(form.DrawGrid1, At(24, 1));

    QDialog box(&form);
    box.setModal(true);
    QTimer::singleShot(0, &box, &QDialog::accept);
    box.exec();

    EXPECT_EQ(form.tool() & TForm1::kStrokeFlag, 0);
    ASSERT_EQ(form.undoStack().count(), 1) << "the stroke is one command";
    EXPECT_TRUE(form.actUndo->isEnabled());
    // The pointer, back over the grid without the button, paints nothing.
    QTest::mouseMove(form.DrawGrid1, At(30, 5));
    EXPECT_EQ(form.undoStack().count(), 1);
    form.actUndo->trigger();
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(Compiled(form.project()), savedBytes);
    // A later New finds nothing left of the stroke.
    form.actNew->trigger();
    EXPECT_EQ(form.project().positions[0].Count(), 0);
}

}  // namespace
}  // namespace lumivane::testing
