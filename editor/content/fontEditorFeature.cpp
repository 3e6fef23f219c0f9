// "Edit font…" and "New font…": the font editor's window, opened from the
// main window.
#include "editor/content/fontEditorFeature.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "editor/content/fontEditor.h"
#include "editor/document/projectDocument.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/widgets/toolBarActions.h"
#include "model/regularFile.h"
#include "text/fontGlyphs.h"

namespace lumivane {

// Links the main window to a single font editor window. The two actions lead to Editor(), which
// makes the window on first use, and to Present(), which gives it the project's sign size and
// brings it to the front. A saved font comes back through the callback set up in Editor() and
// lands in Saved(), which updates the view's fonts. An event filter on the main window lets
// unsaved font changes hold up its closing.
TFontEditorFeature::TFontEditorFeature(TProjectDocument& document, TEditorView& view,
                                       std::filesystem::path userFontFolder, TMakeGrid makeGrid, QObject* parent)
    : QObject(parent), document_(document), view_(view), folder_(std::move(userFontFolder)),
      makeGrid_(std::move(makeGrid))
{
    actEditFont = view_.Actions().Add(view_.Window(),
                                      {"actEditFont", QStringLiteral("&Edit font\u2026"), "edit-font",
                                       QStringLiteral("Opens the font chosen in the font editor"), {}, false,
                                       QStringLiteral("Edit font")});
    actNewFont = view_.Actions().Add(view_.Window(),
                                     {"actNewFont", QStringLiteral("&New font\u2026"), nullptr,
                                      QStringLiteral("Makes a font of a height you choose, in the font editor"), {},
                                      false, QStringLiteral("New font")});
    connect(actEditFont, &QAction::triggered, this, &TFontEditorFeature::EditFontClick);
    connect(actNewFont, &QAction::triggered, this, &TFontEditorFeature::NewFontClick);
    window_ = view_.Window();
    window_->installEventFilter(this);
}

// The filter sees the close event before the main window does, so Cancel in the editor's question
// keeps both windows open. A hidden editor isn't asked.
bool TFontEditorFeature::eventFilter(QObject* watched, QEvent* event)
{
    // Only the window's own pointer is compared: while the window goes its
    // view is no longer there to ask.
    if (event->type() == QEvent::Close && watched == window_ && editor_ != nullptr &&
        editor_->isVisible() && !editor_->AskToSave()) {
        // Both steps are needed: returning true keeps the event from the window, but a close event
        // starts out accepted and the window would still close unless it is ignored.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TFontEditorFeature::AddTo(QMenuBar& menuBar, QWidget* fontBox, QAction* importFont)
{
    QMenu* menu = menuBar.addMenu(QStringLiteral("F&onts"));
    menu->setObjectName(QStringLiteral("MenuFonts"));
    menu->addActions({actEditFont, actNewFont});
    if (importFont != nullptr) {
        menu->addSeparator();
        menu->addAction(importFont);
    }
    // qobject_cast gives null for a null pointer and for a parent that is no tool bar; the menu is
    // then the one place that gets the actions.
    auto* toolBar = qobject_cast<QToolBar*>(fontBox != nullptr ? fontBox->parentWidget() : nullptr);
    if (toolBar == nullptr)
        return;
    const QList<QAction*> actions = toolBar->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        // Finds the action that stands for the font box, so the button can go right after it. With
        // the box at index 2 of 5 the button goes before action 3; at index 4 nothing follows and
        // nullptr is passed.
        if (toolBar->widgetForAction(actions[i]) != fontBox)
            continue;
        // The window's tool bars decide whether it shows its caption.
        AddButton(toolBar, actEditFont, QStringLiteral("ToolButtonEditFont"),
                  i + 1 < actions.size() ? actions[i + 1] : nullptr);
        break;
    }
}

TFontEditor& TFontEditorFeature::Editor()
{
    // Later calls return the same window, so it keeps its font and undo stack between uses.
    if (editor_ == nullptr) {
        TFontEditorSetup setup{view_.Prompts(), view_.Actions(), makeGrid_, folder_,
                               [this](const TmyChars& font, const std::filesystem::path&, bool replaced) {
                                   Saved(font, replaced);
                               }};
        // A window of its own that closes with the main window.
        editor_ = new TFontEditor(std::move(setup), view_.Window());
        editor_->setWindowFlag(Qt::Window);
    }
    return *editor_;
}

void TFontEditorFeature::Present()
{
    TFontEditor& editor = Editor();
    const TmyProject& project = document_.project();
    // Set on each showing, because the project's sign size may have changed since the last one.
    editor.SetSignFormat(project.dispWidth, project.dispHeight);
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void TFontEditorFeature::EditFontClick()
{
    TFontEditor& editor = Editor();
    // Asked before Open below puts another font in the editor; Cancel or a failed save leaves the
    // current one in place.
    if (editor.isVisible() && !editor.AskToSave())
        return;
    const TmyFonts& fonts = view_.Fonts();
    const int index = view_.FontIndex();
    // An index past the last font means there is none to edit, so an empty one of the sign's
    // height is opened.
    if (index >= fonts.Count()) {
        editor.Open(EmptyFont(document_.project().dispHeight));
    } else {
        const TmyChars& font = *fonts.fonts[static_cast<size_t>(index)];
        // The font's own file, when it came from the user's folder: Save
        // writes it back without asking.
        std::filesystem::path own;
        if (!folder_.empty()) {
            const std::filesystem::path file = folder_ / std::filesystem::path(font.name + ".fnt");
            const RegularFileBytes read = ReadRegularFile(file, FontFileSize(kMaxFontHeight));
            // A matching name isn't enough, since a font from elsewhere can share it. If the bytes
            // differ or the file can't be read, own stays empty and Save asks before replacing
            // that file.
            if (read && read.bytes == FontFileBytes(font))
                own = file;
        }
        editor.Open(font, own);
    }
    Present();
}

void TFontEditorFeature::NewFontClick()
{
    // Shown first because the new font's dialog has the editor as its parent. If that dialog is
    // cancelled, the editor stays open with the font it had.
    Present();
    Editor().NewFontClick();
}

void TFontEditorFeature::Saved(const TmyChars& font, bool replaced)
{
    // The search runs just when a file was replaced. With five fonts and the saved name at 1 and
    // 4, it stops at 4. If nothing was replaced, or no name matches, index stays -1 and the font
    // is added as a new one.
    const TmyFonts& fonts = view_.Fonts();
    int index = -1;
    // The user's fonts load after the shipped ones: the last of that name
    // is the one the file replaced held.
    for (int i = fonts.Count() - 1; replaced && i >= 0 && index < 0; --i)
        if (fonts.FontName(i) == font.name)
            index = i;
    if (index >= 0)
        view_.ReplaceFont(index, std::make_unique<TmyChars>(font));
    else
        view_.AddFont(std::make_unique<TmyChars>(font));
}

}  // namespace lumivane
