#pragma once

#include <QObject>
#include <filesystem>
#include <functional>

class QAction;
class QMenuBar;
class QToolBar;
class QWidget;

namespace lumivane {

class TEditorView;
class TFontEditor;
class TGlyphGridView;
class TProjectDocument;
struct TmyChars;

// "Edit font…" and "New font…" of the Fonts menu, and the button beside the
// font box: the font editor, with the font chosen or a new one. A font saved
// there joins the font list at once (or takes the place of the font of the
// file it replaced) and is chosen. Without the user's fonts folder Save can
// only say so. The editor closes with the main window, asking first when
// its font has unsaved changes.
class TFontEditorFeature : public QObject {
    Q_OBJECT

public:
    using TMakeGrid = std::function<TGlyphGridView*(QWidget* parent)>;

    TFontEditorFeature(TProjectDocument& document, TEditorView& view, std::filesystem::path userFontFolder,
                       TMakeGrid makeGrid, QObject* parent);

    // A "Fonts" menu at the end of the menu bar (the commands, then
    // `importFont`), and the Edit font button after the font box on the
    // tool bar that holds it.
    void AddTo(QMenuBar& menuBar, QWidget* fontBox, QAction* importFont);

    void EditFontClick();
    void NewFontClick();
    // The window, made when first asked for.
    TFontEditor& Editor();
    bool EditorMade() const { return editor_ != nullptr; }

    QAction* actEditFont = nullptr;
    QAction* actNewFont = nullptr;

protected:
    // The main window closing asks about an unsaved font first; Cancel
    // keeps both open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Saved(const TmyChars& font, bool replaced);
    void Present();

    TProjectDocument& document_;
    TEditorView& view_;
    std::filesystem::path folder_;
    TMakeGrid makeGrid_;
    QWidget* window_ = nullptr;
    TFontEditor* editor_ = nullptr;
};

}  // namespace lumivane
