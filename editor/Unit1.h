#pragma once

#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <QUndoStack>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/document.h"
#include "editor/editorView.h"
#include "editor/tools/gridTool.h"
#include "editor/userPrompts.h"
#include "formats/lampSprites.h"
#include "model/memImage.h"
#include "model/myAnim.h"
#include "text/myFont.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPainter;
class QProgressBar;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace lumivane {

class TAutosave;
class TForm2;
class TMemoryDialog;
class TFrameGrid;
class TPixelGrid;
enum class TRollDirection;
class TSettingsStore;
struct TStaleAutosave;
class TTextEffectFeature;
class TUserPrompts;

// What the main window needs from outside: the settings store (window
// placement, recent files, the autosave interval), the boxes and dialogs, the
// folders its fonts come from, the folder of the autosaves that all editors
// share (none: no autosaves and no recovery), and the user's own fonts
// folder, where "Import font…" puts the fonts it makes (made when missing;
// none leaves the command disabled).
struct TEditorSetup {
    TSettingsStore& store;
    TUserPrompts& prompts;
    std::vector<std::filesystem::path> fontFolders;
    QString autosaveFolder = {};
    std::filesystem::path userFontFolder = {};
};

// The main window. It owns the project for the program's whole run; every
// change the user makes to the project is a command on its undo stack, and
// the project is saved exactly while the stack is at its clean state.
//
// Its methods sit in files by concern: Unit1.cpp (start, show, close,
// title, undo), Unit1Layout.cpp (the widgets), positions.cpp (formats and
// positions), frameList.cpp, frameCommands.cpp (several frames, the frame
// clipboard, shared screens), memoryTable.cpp (the gauge and "Memory…"),
// files.cpp, fontsText.cpp, canvas.cpp (the pixel grid and the four first
// tools), gridTools.cpp (the tools of editor/tools), transforms.cpp,
// onionSkin.cpp, drawingLayout.cpp (their widgets), timing.cpp (times, mode,
// text lines), preview.cpp, clipboard.cpp, recovery.cpp (autosaves and
// recovering them), recentMenu.cpp; undoCommands.h holds the commands.
class TForm1 : public QMainWindow, public TEditorView {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Lumivane 2018.1";
    // Tools, the low eight bits of `tool`; bit 8 is set during a stroke.
    static constexpr int kToolMove = 1;
    static constexpr int kToolPencil = 2;
    static constexpr int kToolText = 3;
    static constexpr int kToolErase = 4;
    static constexpr int kToolLine = 5;
    static constexpr int kToolBox = 6;
    static constexpr int kToolFill = 7;
    static constexpr int kStrokeFlag = 256;
    static constexpr int kDefaultTime = 43;
    static constexpr int kMinCellSize = 3;
    static constexpr int kMaxCellSize = 20;

    explicit TForm1(TEditorSetup setup, QWidget* parent = nullptr);
    ~TForm1() override;

    TProjectDocument& document() { return document_; }

    // ---- what the features see of the window ----
    QWidget* Window() override { return this; }
    TUserPrompts& Prompts() override { return setup_.prompts; }
    TSettingsStore& Store() override { return setup_.store; }
    int CurrentPosition() const override { return PositionOf(curAnim); }
    TmyScreen* CurrentScreen() const override { return curScreen; }
    void ShowFrame(int position, int row) override;
    TFrameGrid& FrameList() override { return *pgm; }
    TPixelGrid& PixelGrid() override { return *DrawGrid1; }
    int DefaultFrameTime() const override { return defaultTime; }
    const TmyFonts& Fonts() const override { return fontLib; }
    uint8_t FontIndex() const override { return fontIndex; }
    void UpdateTitle() override;

    TmyProject& project() { return document_.project(); }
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
    // Compiles into a scratch image to bring the memory gauge up to date;
    // returns lastOffset (-1 when the project does not fit).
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

    // ---- several frames, the frame clipboard, shared screens ----
    // The frames the frame commands act on: the rows selected through the
    // handle column, or else the current row; only rows that hold frames.
    std::vector<int> SelectedFrameRows() const;
    void DeleteFramesClick();    // Ctrl+Delete
    void DuplicateFrameClick();  // "Duplicate frame"
    void CopyFramesClick();
    void CutFramesClick();
    void PasteFramesClick();
    void PasteLinkClick();  // "Paste as link"
    void UnlinkFrameClick();
    // Where else the screen of a row is shown, for its thumbnail's hint;
    // empty when no other frame shows it.
    QString LinkHint(int row) const;

    // ---- memory ----
    void MemoryClick();  // "Memory…": the table of where the bytes go
    // "chybne data" and why the project does not fit.
    QString DoesNotFitMessage() const;

    // ---- files ----
    void ToolButton10Click();   // Save
    void ToolButton11Click();   // Open
    bool LoadFromFile(const QString& fileName) override;
    // "Save current data?" when there are unsaved changes: true to go on
    // (saved, or the user said No), false to stop.
    bool AskToSave() override;

    // ---- autosave, recovery and recent files ----
    // Offers the autosaves that editors no longer running left behind
    // (after the command line, unless nobody is there to answer).
    void OfferRecovery();
    // This editor's autosave; nothing without an autosave folder.
    TAutosave* autosave() { return autosave_.get(); }
    void OpenRecent(const QString& fileName);
    void ClearRecentFiles();
    QStringList RecentFiles() const;

    // ---- fonts and the Text box ----
    void ComboBox1Change();
    void isTextClick();
    // "Import font…": a font file, then the import dialog; the font made
    // goes into the user's fonts folder and the font list, selected.
    void ImportFontClick();
    // Saves the font as NAME.fnt in the user's fonts folder (NAME 2.fnt and
    // so on when that file exists), adds it to the font list and selects it.
    // False, with a message, when it cannot be saved.
    bool AddImportedFont(const TmyChars& font, const QString& name);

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

    // ---- the tools of editor/tools, transforms and onion skin ----
    void ToolButtonLineClick();
    void ToolButtonBoxClick();
    void ToolButtonFillClick();
    // A transform of the current screen, or with allFrames of every screen
    // the frames of the current position show: one command.
    void TransformClick(const std::function<void(TmyScreen&)>& transform, const QString& text,
                        bool allFrames);
    // "Shift by…": asks for the columns and rows, then shifts.
    void ShiftByClick(bool allFrames);
    void OnionSkinClick(bool on);
    void OnionNextClick(bool on);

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

    // ---- pictures ----
    void ImportAnimationClick();   // "Import animation…"
    void ExportAnimationClick();   // "Export animation…"
    // Appends a picture's frames to the current position as one command;
    // false, and a message naming the file, when it takes none.
    bool ImportPicture(const QString& fileName);

    // ---- transfer and the command line ----
    // The transfer dialog, made after this window; "Transfer data" works
    // once it is set.
    void SetTransferDialog(TForm2* dialog);
    // Transfer data; false when the dialog was not shown (no dialog, or the
    // project does not compile).
    bool SpeedButton1Click();
    // The program's arguments after its name; walked once, after the first
    // show.
    void SetCommandLine(const QStringList& arguments) { arguments_ = arguments; }
    // 0 when every file loaded and every transfer and cable command of the
    // command line succeeded, else 1.
    int CommandLineStatus() const { return commandLineStatus_; }

    // Undo or redo, from the buttons, the menu or the shortcuts; nothing
    // while a stroke is being drawn.
    void UndoStep(bool redo);

    // The project was changed by an undo or a redo of a command on this
    // position: the views follow it.
    void CommandApplied(int position);

    // Project and editing state, under the names the whole editor uses.
    int tool = kToolMove;
    TmyFonts fontLib;
    TmyAnim* curAnim = nullptr;
    TmyScreen* curScreen = nullptr;
    uint8_t fontIndex = 0;
    uint8_t penValue = 0;
    int defaultTime = kDefaultTime;
    QImage pasteBitmap;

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
    void RunCommandLine();
    // Ends the command line's run with status 1 and says why on standard
    // error; `told` when a box already said it.
    void CommandLineFailed(const QString& what, bool told = false);
    // After the whole project was replaced (New, a format, Open, a read):
    // the undo history is dropped and every view shows the new project.
    void ProjectReplaced();
    void FillControls();
    void RepaintGrid();
    void RepaintThumbnail(int row);
    void SizeFrameList();
    int PositionOf(const TmyAnim* anim) const;

    // ---- several frames ----
    void BuildFrameCommands();
    // Replaces the current position's frames by `after` as one command and
    // selects `selected` rows with `current` the current one.
    void ChangeFrames(std::vector<TmyFrame> after, const QString& text, const std::vector<int>& selected,
                      int current);
    // A drag of one of several selected rows moves them all; false when the
    // drag concerns one row only.
    bool MoveSelectedFrames(int from, int to);
    void PasteFrames(bool link);
    void DrawLinkMark(QPainter& painter, const QRect& rect, const TmyScreen& screen) const;
    void BuildMemoryCommands();

    // ---- pixel grid and tools ----
    // An edit of curScreen is done; before is the screen as it was.
    void PushScreenEdit(TmyScreen before, const QString& text);
    void BeginStroke();
    // Paints the cells from the stroke's last position on a cell to this one.
    void PaintStrokeTo(QPoint cell);
    void EndStroke();
    // After an edit of the current screen: the Text box, the grid and the
    // thumbnails show it as it is.
    void CurScreenChanged();
    // Ends the gesture in progress (a stroke is kept as one command, a shape
    // not yet drawn is dropped): the document is about to change.
    void EndGesture();
    void RollCurScreen(TRollDirection direction);

    // ---- autosave, recovery and recent files ----
    void SetUpAutosave();
    void StartAutosaveTimer();
    void AutosaveTimerTimer();
    QByteArray AutosaveDocument() const;
    // The window closes: the autosave goes, unless the work was neither
    // saved nor given up.
    void AutosaveClosing();
    bool Recover(TStaleAutosave& autosave);
    void BuildRecentMenu();
    void FillRecentMenu();
    // A display file was opened or saved.
    void RememberFile(const QString& fileName);
    // ---- the tools of editor/tools, transforms and onion skin ----
    void BuildDrawingActions();
    void AddDrawingButtons();
    void AddDrawingMenus();
    void ConnectDrawingActions();
    // The chosen tool when it is one of editor/tools, else null.
    TGridTool* GridTool() const;
    void ChooseGridTool(int value);
    void GridToolPress(TGridTool& gridTool, Qt::MouseButton button, QPoint pos,
                       Qt::KeyboardModifiers modifiers);
    void GridToolMove(TGridTool& gridTool, QPoint pos, Qt::KeyboardModifiers modifiers);
    void GridToolRelease(TGridTool& gridTool, Qt::MouseButton button, QPoint pos,
                         Qt::KeyboardModifiers modifiers);
    // True when the tool used the key.
    bool GridToolKey(QKeyEvent* event);
    // Ends the tool's gesture without drawing.
    void CancelGridTool();
    // Shows over the lamps what the tool's gesture would paint now.
    void ShowToolPreview();
    // The onion skin marks of a cell (TOnionMark).
    int OnionMarks(int column, int row) const;

public:
    // The widgets, under their component names.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton14 = nullptr;   // New, with the format menu
    QMenu* PopupDisplay = nullptr;
    QComboBox* ComboBox1 = nullptr;        // fonts
    QProgressBar* ProgressBar1 = nullptr;  // memory gauge
    QListWidget* pozicia = nullptr;
    QScrollArea* Panel5 = nullptr;
    TPixelGrid* DrawGrid1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    TFrameGrid* pgm = nullptr;
    QWidget* Panel4 = nullptr;
    QCheckBox* isText = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QToolButton* SpeedButton1 = nullptr;   // Transfer data
    QComboBox* ComboBox2 = nullptr;        // display mode
    QToolButton* Button1 = nullptr;
    QToolButton* Button2 = nullptr;
    QToolButton* Button3 = nullptr;
    QToolButton* Button4 = nullptr;
    QMenu* PopupTime = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* MenuFile = nullptr;
    QMenu* MenuEdit = nullptr;
    QMenu* MenuFrame = nullptr;
    QMenu* MenuRecent = nullptr;
    QAction* actClearRecent = nullptr;
    QTimer* AutosaveTimer = nullptr;   // only with an autosave folder

    // The commands; the tool bar, the menus and the shortcuts share them.
    QAction* actNew = nullptr;
    QAction* actSave = nullptr;
    QAction* actOpen = nullptr;
    QAction* actUndo = nullptr;
    QAction* actRedo = nullptr;
    QAction* actDefault = nullptr;
    QAction* actPencil = nullptr;
    QAction* actErase = nullptr;
    QAction* actText = nullptr;
    QActionGroup* toolGroup = nullptr;
    QAction* btnPreview = nullptr;
    QAction* actZoomIn = nullptr;
    QAction* actZoomOut = nullptr;
    QAction* actClear = nullptr;
    QAction* actPaste = nullptr;
    QAction* actTransfer = nullptr;
    QAction* actDuplicateFrame = nullptr;
    QAction* actCopyFrames = nullptr;
    QAction* actCutFrames = nullptr;
    QAction* actPasteFrames = nullptr;
    QAction* actPasteLink = nullptr;
    QAction* actUnlinkFrame = nullptr;
    QAction* actDeleteFrames = nullptr;
    QAction* actMemory = nullptr;
    QMenu* PopupFrames = nullptr;  // the frame list's context menu
    QAction* actLine = nullptr;
    QAction* actBox = nullptr;
    QAction* actFill = nullptr;
    // The transforms of the current screen, then the same of all frames of
    // the position: flip horizontally, flip vertically, invert, rotate 180°,
    // shift by.
    std::array<QAction*, 5> transformActions{};
    std::array<QAction*, 5> allFramesActions{};
    QMenu* MenuAllFrames = nullptr;
    QToolButton* ToolButtonTransform = nullptr;  // the transforms, as a drop-down
    QAction* actOnionSkin = nullptr;
    QAction* actOnionNext = nullptr;  // onion skin shows the next frame too
    QAction* actImportFont = nullptr;
    QAction* actImportAnimation = nullptr;
    QAction* actExportAnimation = nullptr;
    // The format menu's items: N72x101, N64x101 (hidden), N60x101, N48x141,
    // N48x161, N32x61, MenuItem1 ("33 x 6 !").
    std::vector<QAction*> formatItems;

private:
    TEditorSetup setup_;
    TProjectDocument document_;
    TMemImage scratch_{};
    QString pictureName_;        // the picture imported last
    TExportChoice exportChoice_;   // the export made last, proposed again
    bool shown_ = false;
    // Each opening of a frame-list cell editor starts a new edit; the
    // keystrokes of one edit merge into one command.
    int editSession_ = 0;
    int editStart_ = 0;   // the undo stack's index when the edit began
    TForm2* form2_ = nullptr;
    QStringList arguments_;
    int commandLineStatus_ = 0;
    bool quitting_ = false;   // "-q" closes without asking
    std::unique_ptr<TAutosave> autosave_;
    int changeCount_ = 0;       // steps of the undo stack so far
    int autosavedCount_ = 0;    // changeCount_ at the last autosave
    bool autosaveFailing_ = false;

    // ---- pixel grid and tools ----
    // The stroke in progress: its screen as it was before, the cell of the
    // last pointer position when that was on a cell, and whether any cell was
    // written (which counts as a change even when no pixel differs).
    TmyScreen* strokeScreen_ = nullptr;
    std::optional<TmyScreen> strokeBefore_;
    std::optional<QPoint> strokeLast_;
    bool strokeWrote_ = false;
    TLampSprites lampSprites_;
    TMemoryDialog* memoryDialog_ = nullptr;

    // ---- the tools of editor/tools ----
    // Line, Box and Fill, by tool value - kToolLine.
    std::array<std::unique_ptr<TGridTool>, 3> gridTools_;
    // The screen a gesture began on, and the picture it would leave while
    // it lasts (with the cells that picture changes), shown in its place.
    TmyScreen* toolScreen_ = nullptr;
    std::optional<TmyScreen> toolPreview_;
    std::vector<TCell> previewCells_;

    std::unique_ptr<TTextEffectFeature> textEffect_;  // "Text effect…"
};

}  // namespace lumivane
