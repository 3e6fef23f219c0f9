#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/document/projectDocument.h"
#include "editor/window/editorSetup.h"
#include "editor/widgets/editorView.h"
#include "editor/canvas/toolState.h"
#include "editor/window/Unit1Features.h"
#include "editor/window/Unit1Widgets.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/userPrompts.h"
#include "model/memImage.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace lumivane {

class TAutosave;
class TForm2;
enum class TRollDirection;

// The main window. Its document owns the project for the program's whole
// run; every change the user makes is a command on the document's stack.
//
// It keeps the described widgets (TForm1Widgets) and handlers, in files by
// concern named after it (Unit1Positions.cpp, Unit1FrameList.cpp,
// Unit1Files.cpp, Unit1Fonts.cpp, Unit1Canvas.cpp, Unit1Timing.cpp,
// Unit1Preview.cpp, Unit1Clipboard.cpp, Unit1Transfer.cpp), and wires the
// features (Unit1Features.cpp), each a class of its own in its folder that
// takes the document and a narrow view of the window.
class TForm1 : public QMainWindow, public TEditorView, public TForm1Widgets, public TForm1Features {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Lumivane 2018.1";
    // The window's size at design, which it opens at where the screen has room.
    static constexpr int kDesignWidth = 990;
    static constexpr int kDesignHeight = 670;

    explicit TForm1(TEditorSetup setup, QWidget* parent = nullptr);
    ~TForm1() override;

    TProjectDocument& document() { return document_; }
    // The described `tool` (with the stroke flag) and `penValue`.
    int tool() const { return tools_.tool(); }
    uint8_t penValue() const { return tools_.penValue(); }
    TToolState& toolState() { return tools_; }

    // ---- what the features see of the window ----
    QWidget* Window() override { return this; }
    TUserPrompts& Prompts() override { return setup_.prompts; }
    TSettingsStore& Store() override { return setup_.store; }
    TActionRegistry& Actions() override { return actions_; }
    int CurrentPosition() const override { return PositionOf(curAnim); }
    TmyScreen* CurrentScreen() const override { return curScreen; }
    void ShowFrame(int position, int row) override;
    TFrameGrid& FrameList() { return *pgm; }
    TPixelGrid& PixelGrid() { return *DrawGrid1; }
    void RepaintGrid() override;
    int DefaultFrameTime() const override { return defaultTime; }
    const TmyFonts& Fonts() const override { return fontLib; }
    uint8_t FontIndex() const override { return fontIndex; }
    void UpdateTitle() override;
    void ShowNotice(const QString& text) override;

    const TmyProject& project() const { return document_.project(); }
    const TmyFonts& fonts() const { return fontLib; }
    QUndoStack& undoStack() { return document_.undoStack(); }
    bool saved() const { return document_.saved(); }
    const QString& fileName() const { return document_.fileName(); }
    const QString& shownFile() const { return document_.shownFile(); }

    // ---- formats and positions ----
    void SetDisplayFormat(int width, int height);
    void ClearProject();
    // False when the user kept the old project.
    bool NewProject(int width, int height);
    void poziciaClick();
    void FillFrameList();
    void ShowScreen(TmyScreen* screen);
    // Brings the memory gauge up to date; lastOffset, -1 when it does not fit.
    int RefreshGauge();

    // ---- frame list ----
    void AddTextFrame(const std::string& text);
    bool pgmSelectCell(int column, int row);
    void pgmRowMoved(int from, int to);
    void pgmKeyDown(QKeyEvent* event);
    void pgmSetEditText(int column, int row, const QString& text);
    // A cell editor opened: the keystrokes that follow are one edit.
    void pgmEditorOpened(int column, int row);
    // The cell editor was left with Esc: what this edit did is taken back.
    void pgmEditCancelled(int column, int row);
    void pgmDrawCell(QPainter& painter, const QRect& rect, int row);
    int CurrentRow() const override;
    // What is being typed into a name or time cell takes effect now.
    void CommitCellEdit() override;

    // "chybne data" and why the project does not fit.
    QString DoesNotFitMessage() const;
    // What Save and Transfer data do first: what is being typed or drawn is
    // finished, and the project compiled; nothing, after "chybne data", when
    // it does not fit.
    struct TCompiled {
        TMemImage image{};
        int lastOffset = -1;
    };
    std::optional<TCompiled> CompileForOutput();

    // ---- files ----
    void ToolButton10Click();   // Save
    void ToolButton11Click();   // Open
    bool LoadFromFile(const QString& fileName) override;
    // "Save current data?": true to go on (saved, or No), false to stop.
    bool AskToSave() override;

    // ---- what the features do, under the names the program and the tests use ----
    TAutosave* autosave();
    void OpenRecent(const QString& fileName);
    QStringList RecentFiles() const;
    bool ImportPicture(const QString& fileName);
    void SetCommandLine(const QStringList& arguments);
    int CommandLineStatus() const;

    // ---- fonts and the Text box ----
    void ComboBox1Change();
    void isTextClick();
    void AddFont(PmyChars font) override;
    void ReplaceFont(int index, PmyChars font) override;

    // ---- pixel grid and tools ----
    void DrawGrid1DrawCell(QPainter& painter, int column, int row, const QRect& rect, int state);
    void DrawGrid1MouseDown(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers = {});
    void DrawGrid1MouseMove(QPoint pos, Qt::KeyboardModifiers modifiers = {});
    void DrawGrid1MouseUp(Qt::MouseButton button, QPoint pos = {}, Qt::KeyboardModifiers modifiers = {});
    void DrawGrid1Selection(int column);
    void DrawGrid1KeyDown(QKeyEvent* event);
    void DrawGrid1KeyPress(QKeyEvent* event);
    void SelectTextColumn(int column);
    void ToolButton3Click();    // Default (Move)
    void ToolButton1Click();    // Pencil
    void ToolButton5Click();    // Erase
    void ToolButton2Click();    // Text
    void ToolButton9Click();    // Zoom In
    void ToolButton8Click();    // Zoom Out
    void Button1Click();        // roll up
    void Button2Click();        // roll down
    void Button3Click();        // roll right
    void Button4Click();        // roll left

    // ---- times, mode and text lines ----
    // The time typed in seconds for the current row; on the empty row it
    // only becomes the default time of new frames.
    void SetFrameTime(const QString& text);
    // SetRowTime as the user's edit of a frame's time: always one command.
    void EditRowTime(int row, const QString& text);
    void SetRowTime(int row, const QString& text);
    void pgmMouseDown(QMouseEvent* event);
    void N051Click();    // PopupTime "0.5"
    void N071Click();    // "0.7"
    void N11Click();     // "1"
    void Other1Click();  // "Other": asks for the time
    QString pgmGetEditText(int row);
    void pgmEditingDone(int column, int row, const QString& text);
    void ModeChosen(int index);
    void TextLineEdited(int line, const QString& text);

    // ---- preview ----
    void btnPreviewClick(bool down);
    void Timer1Timer();

    // ---- clipboard ----
    void ToolButton13Click();   // Paste
    void ToolButton16Click();   // Clear Display

    // ---- transfer ----
    // The transfer dialog, made after this window; "Transfer data" (and the
    // command line's "-x", "-0", "-1") work once it is set.
    void SetTransferDialog(TForm2* dialog);
    // Transfer data; false when the dialog was not shown.
    bool SpeedButton1Click();

    // Undo or redo; nothing while a gesture is drawn.
    void UndoStep(bool redo);

    // The project was changed by an undo or a redo of a command on this
    // position: the views follow it.
    void CommandApplied(int position);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildWidgets();
    void BuildToolBar();
    void BuildPanel4(QWidget* panel);
    void ConnectSignals();
    void FormCreate();
    void FormShow();
    void FormClose();
    // The features the menus do not need to be built first.
    void BuildFeatures();
    // After the whole project was replaced (New, a format, Open, a read):
    // the undo history is dropped and every view shows the new project.
    void ProjectReplaced();
    void FillControls();
    void RepaintThumbnail(int row);
    void SizeFrameList();
    int PositionOf(const TmyAnim* anim) const;

    // ---- pixel grid and tools ----
    // An edit of curScreen is done; before is the screen as it was.
    void PushScreenEdit(TmyScreen before, const QString& text);
    // After an edit of the current screen: the Text box, the grid and the
    // thumbnails show it as it is.
    void CurScreenChanged();
    void ScreenEdited() override { CurScreenChanged(); }
    void RollCurScreen(TRollDirection direction);

private:
    TEditorSetup setup_;
    TProjectDocument document_;
    TActionRegistry actions_;
    // `tool` and `penValue`.
    TToolState tools_;
    bool shown_ = false;
    // Each opening of a frame-list cell editor starts a new edit; the
    // keystrokes of one edit merge into one command.
    int editSession_ = 0;
    int editStart_ = 0;   // the undo stack's index when the edit began
    TForm2* form2_ = nullptr;
};

}  // namespace lumivane
