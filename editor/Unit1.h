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
#include "editor/editorSetup.h"
#include "editor/editorView.h"
#include "editor/gridCanvas.h"
#include "editor/userPrompts.h"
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
class TAutosaveFeature;
class TCommandLineRun;
class TFontImportFeature;
class TForm2;
class TFrameCommands;
class TMemoryGauge;
class TDrawingActions;
class TFrameGrid;
class TPictureFeature;
class TPixelGrid;
class TRecentMenu;
enum class TRollDirection;
class TSettingsStore;
class TUserPrompts;

// The main window. Its document owns the project for the program's whole
// run; every change the user makes is a command on the document's stack.
//
// It keeps the described widgets and handlers, in files by concern
// (Unit1.cpp, Unit1Layout.cpp, positions.cpp, frameList.cpp, files.cpp,
// fontsText.cpp, canvas.cpp, timing.cpp, preview.cpp, clipboard.cpp), and
// wires the features (featureWiring.cpp), each a class of its own that takes the document and
// the narrow view of the window (TEditorView).
class TForm1 : public QMainWindow, public TEditorView {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Lumivane 2018.1";
    // Tools, the low eight bits of `tool`; bit 8 is set during a stroke.
    static constexpr int kToolMove = 1;
    static constexpr int kToolPencil = 2;
    static constexpr int kToolText = 3;
    static constexpr int kToolErase = 4;
    static constexpr int kToolLine = TGridCanvas::kToolLine;
    static constexpr int kToolBox = TGridCanvas::kToolBox;
    static constexpr int kToolFill = TGridCanvas::kToolFill;
    static constexpr int kStrokeFlag = TGridCanvas::kStrokeFlag;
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

    // ---- features ----
    TFrameCommands& frameCommands() { return *frameCommands_; }
    TMemoryGauge& memory() { return *memory_; }
    TGridCanvas& canvas() { return *canvas_; }
    TDrawingActions& drawing() { return *drawing_; }
    // "chybne data" and why the project does not fit.
    QString DoesNotFitMessage() const;

    // ---- files ----
    void ToolButton10Click();   // Save
    void ToolButton11Click();   // Open
    bool LoadFromFile(const QString& fileName) override;
    // "Save current data?" when there are unsaved changes: true to go on
    // (saved, or the user said No), false to stop.
    bool AskToSave() override;

    // ---- the features of classes of their own ----
    TAutosaveFeature& autosaveFeature() { return *autosave_; }
    TRecentMenu& recentMenu() { return *recentMenu_; }
    TPictureFeature& pictures() { return *pictures_; }
    TFontImportFeature& fontImport() { return *fontImport_; }
    TCommandLineRun& commandLine() { return *commandLine_; }
    // Theirs, under the names the program and the tests use: this editor's
    // autosave (none without an autosave folder), Open Recent, a picture's
    // import, the program's arguments after its name (walked once, after
    // the first show) and the command line's status (0 or 1).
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
    // Transfer data; false when the dialog was not shown (no dialog, or the
    // project does not compile).
    bool SpeedButton1Click();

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
    // The features the menus do not need to be built first.
    void BuildFeatures();
    // After the whole project was replaced (New, a format, Open, a read):
    // the undo history is dropped and every view shows the new project.
    void ProjectReplaced();
    void FillControls();
    void RepaintGrid();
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
    // The format menu's items: N72x101, N64x101 (hidden), N60x101, N48x141,
    // N48x161, N32x61, MenuItem1 ("33 x 6 !").
    std::vector<QAction*> formatItems;

private:
    TEditorSetup setup_;
    TProjectDocument document_;
    bool shown_ = false;
    // Each opening of a frame-list cell editor starts a new edit; the
    // keystrokes of one edit merge into one command.
    int editSession_ = 0;
    int editStart_ = 0;   // the undo stack's index when the edit began
    TForm2* form2_ = nullptr;
    // The features, children of this window.
    TFrameCommands* frameCommands_ = nullptr;
    TMemoryGauge* memory_ = nullptr;
    TAutosaveFeature* autosave_ = nullptr;
    TRecentMenu* recentMenu_ = nullptr;
    TPictureFeature* pictures_ = nullptr;
    TFontImportFeature* fontImport_ = nullptr;
    TCommandLineRun* commandLine_ = nullptr;

    TGridCanvas* canvas_ = nullptr;
    TDrawingActions* drawing_ = nullptr;
};

}  // namespace lumivane
