#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <optional>

#include "editor/widgets/liveLabel.h"
#include "text/legibility.h"
#include "text/myFont.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace lumivane {

class TActionRegistry;
class TFontEdit;
class TGlyphGridView;
class TGlyphTable;
class TLampView;
class TUserPrompts;
class TmyScreen;

// What the font editor needs from the program: the boxes, the place its
// commands are registered, the glyph grid (made by the window, which owns
// the grid's tools), the user's fonts folder Save writes into, and who hears
// of a font saved.
struct TFontEditorSetup {
    TUserPrompts& prompts;
    TActionRegistry& actions;
    std::function<TGlyphGridView*(QWidget* parent)> makeGrid;
    std::filesystem::path userFontFolder;
    // A font was saved as `file`; `replaced` when that file was its own.
    std::function<void(const TmyChars& font, const std::filesystem::path& file, bool replaced)> saved;
};

// The font editor, a window of its own: the glyph table, the grid of the
// glyph chosen with its width, the legibility findings, and a sample line
// drawn with the font at a sign's width as the sign shows it. Every change
// is a command of the font's own undo stack; "Save" writes NAME.fnt into the
// user's fonts folder, asking before it replaces a file that is not the
// font's own.
class TFontEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit TFontEditor(TFontEditorSetup setup, QWidget* parent = nullptr);
    ~TFontEditor() override;

    // Edits a font. `ownFile` is the file it was read from, when that is in
    // the user's fonts folder: Save writes it back without asking.
    void Open(const TmyChars& font, const std::filesystem::path& ownFile = {});
    // Asks to save unsaved changes: true to go on (saved, or not wanted).
    bool AskToSave();
    // The sign whose width the sample line has, one of the sign's formats.
    void SetSignFormat(int width, int height);

    TFontEdit& Edit() const { return *edit_; }
    int CurrentCode() const { return code_; }
    void ChooseCode(int code);
    std::vector<TLegibilityFinding> Findings() const { return findings_; }
    // The sample line as drawn now.
    const TmyScreen& Sample() const;

    // ---- the commands, under the names of their actions ----
    bool SaveClick();
    void ExportClick();
    void NewFontClick();
    void CopyClick();
    void CutClick();
    void PasteClick();
    // The glyph on the clipboard goes back to its own code.
    void PasteToCodeClick();
    void FitWidthClick();
    void FitAllWidthsClick();
    void ShiftClick(int direction);  // TGlyphShift
    void FlipClick(int flip);        // TGlyphFlip

    // ---- the widgets, under their component names ----
    TGlyphTable* GlyphTable = nullptr;
    TGlyphGridView* GlyphGrid = nullptr;
    QSpinBox* WidthBox = nullptr;
    QLineEdit* NameBox = nullptr;
    TLiveLabel* GlyphLabel = nullptr;
    QListWidget* FindingsList = nullptr;
    TLampView* PairLamps = nullptr;
    TLiveLabel* PairLabel = nullptr;
    QPushButton* PairFirstButton = nullptr;
    QPushButton* PairSecondButton = nullptr;
    QLineEdit* SampleBox = nullptr;
    QComboBox* SignBox = nullptr;
    TLampView* SampleLamps = nullptr;

    QAction* actFontNew = nullptr;
    QAction* actFontSave = nullptr;
    QAction* actFontExport = nullptr;
    QAction* actFontUndo = nullptr;
    QAction* actFontRedo = nullptr;
    QAction* actFontCopy = nullptr;
    QAction* actFontCut = nullptr;
    QAction* actFontPaste = nullptr;
    QAction* actFontPasteToCode = nullptr;
    QAction* actFontSelectAll = nullptr;
    QAction* actFontFitWidth = nullptr;
    QAction* actFontFitAll = nullptr;
    std::vector<QAction*> shiftActions;  // by TGlyphShift
    std::vector<QAction*> flipActions;   // by TGlyphFlip
    std::vector<QAction*> toolActions;   // by TGlyphTool

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildWidgets();
    QAction* Add(const char* id, const QString& caption, const QKeySequence& key = {}, const char* icon = nullptr,
                 const QString& hint = {});
    // A change is about to be made: the grid's gesture ends.
    void BeforeChange();
    void GlyphsChanged(const QList<int>& codes);
    void ShowCurrentGlyph();
    void RefreshSample();
    void RefreshFindings();
    // Shows the glyphs of a finding (none for -1).
    void ShowFinding(int row);
    void UpdateTitle();
    // The glyph with an edit made to a copy of it, as one command.
    void ChangeGlyph(const std::function<void(TMyChar&)>& change, const QString& what);

    TFontEditorSetup setup_;
    TFontEdit* edit_ = nullptr;
    int code_ = 'A';
    std::filesystem::path ownFile_;
    std::vector<TLegibilityFinding> findings_;
    int signWidth_ = 72;
    int signHeight_ = 10;
    QActionGroup* toolGroup_ = nullptr;
};

}  // namespace lumivane
