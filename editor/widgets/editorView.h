#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QMenu;
class QToolBar;
class QWidget;

namespace lumivane {

class TActionRegistry;
class TSettingsStore;
class TUserPrompts;
class TmyFonts;
struct TmyChars;
class TmyScreen;

// What a feature of the editor sees of the main window: the place for its
// boxes, the widgets it works on and what the user has chosen there. The
// project itself is the document's.
class TEditorView {
public:
    virtual ~TEditorView() = default;

    // The parent of boxes and dialogs.
    virtual QWidget* Window() = 0;
    virtual TUserPrompts& Prompts() = 0;
    virtual TSettingsStore& Store() = 0;
    // Where every command of the editor is registered.
    virtual TActionRegistry& Actions() = 0;

    // The position, frame-list row and screen shown (the work screen on the
    // empty row); -1 or null when there is none.
    virtual int CurrentPosition() const = 0;
    virtual int CurrentRow() const = 0;
    virtual TmyScreen* CurrentScreen() const = 0;
    // Shows a position with one of its rows current.
    virtual void ShowFrame(int position, int row) = 0;

    // The time new frames get, the fonts and the font chosen.
    virtual int DefaultFrameTime() const = 0;
    virtual const TmyFonts& Fonts() const = 0;
    virtual uint8_t FontIndex() const = 0;
    // Adds a font to the font list and chooses it.
    virtual void AddFont(std::unique_ptr<TmyChars> font) = 0;
    // Puts a font in the place of the font list's font at `index`, under its
    // own name; screens drawn with the old one keep their lamps.
    virtual void ReplaceFont(int index, std::unique_ptr<TmyChars> font) = 0;

    // The screen shown was edited: the grid, the Text box and the thumbnails
    // show it as it is.
    virtual void ScreenEdited() = 0;
    // The grid's lamps are painted again (an onion skin shown or hidden).
    virtual void RepaintGrid() = 0;
    // A name or time still being typed takes effect now.
    virtual void CommitCellEdit() = 0;
    // "Save current data?" when there is unsaved work: true to go on.
    virtual bool AskToSave() = 0;
    // Opens a display file in place of the project; false, after a box
    // naming the file, when it cannot.
    virtual bool LoadFromFile(const QString& fileName) = 0;
    // A notice in the window's status line, which a screen reader announces.
    virtual void ShowNotice(const QString& text) = 0;
    // The title follows the file shown and the saved state.
    virtual void UpdateTitle() = 0;
};

}  // namespace lumivane
