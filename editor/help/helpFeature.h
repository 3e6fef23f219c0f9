#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "editor/help/shortcutList.h"

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QTextBrowser;

namespace lumivane {

class TEditorView;

// The Quick start section of the README ("## Quick start" up to the next
// "## " heading), as Markdown; empty when there is none.
QString QuickStartMarkdown(const QString& readme);
// What About says: the program's caption and version, its licence, the
// libraries it uses and the licences of the fonts it ships.
QString AboutText(const QString& caption);

// The Help menu: "Keyboard shortcuts" (every command of the registry with
// its keys), "Quick start" (the README's steps) and "About". Each window is
// made when first asked for.
class THelpFeature : public QObject {
    Q_OBJECT

public:
    THelpFeature(TEditorView& view, QMenuBar& menuBar, const QString& caption);

    void ShortcutsClick();
    void QuickStartClick();
    void AboutClick();

    // The windows, once shown.
    TShortcutList* Shortcuts() const { return shortcuts_; }
    QDialog* QuickStart() const { return quickStart_; }
    QDialog* About() const { return about_; }

    QMenu* MenuHelp = nullptr;
    QAction* actShortcuts = nullptr;
    QAction* actQuickStart = nullptr;
    QAction* actAbout = nullptr;

private:
    QDialog* TextWindow(const char* name, const QString& title, const QString& markdown, QTextBrowser*& text);

    TEditorView& view_;
    QString caption_;
    QPointer<TShortcutList> shortcuts_;
    QPointer<QDialog> quickStart_;
    QPointer<QDialog> about_;
};

}  // namespace lumivane
