// File > Open Recent: the display files opened or saved last.
#include "editor/recovery/recentMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "editor/document/projectDocument.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/recovery/recentFiles.h"
#include "editor/widgets/userPrompts.h"

namespace lumivane {

// The submenu itself stays in place; only its entries are rebuilt, here and after each change this
// class makes to the list.
TRecentMenu::TRecentMenu(TProjectDocument& document, TEditorView& view, QMenu* fileMenu, QAction* before,
                         QObject* parent)
    : QObject(parent), document_(document), view_(view)
{
    MenuRecent = new QMenu(QStringLiteral("Open Recent"), view_.Window());
    MenuRecent->setObjectName(QStringLiteral("MenuRecent"));
    fileMenu->insertMenu(before, MenuRecent);
    actClearRecent = view_.Actions().Add(this, {"actClearRecent", QStringLiteral("Clear list")});
    connect(actClearRecent, &QAction::triggered, this, &TRecentMenu::ClearRecentFiles);
    FillRecentMenu();
}

void TRecentMenu::FillRecentMenu()
{
    // This takes actClearRecent off as well, which is why it is added again below the entries.
    MenuRecent->clear();
    const QStringList files = ReadRecentFiles(view_.Store());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QString caption = QDir::toNativeSeparators(file);
        // A single & would become a shortcut mark: "R&D" needs "R&&D" to show as it is.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is the shortcut key. With at most eight entries it is always one digit.
        QAction* entry = MenuRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        entry->setObjectName(QStringLiteral("actRecent%1").arg(i + 1));
        // The path is captured by value because `file` ends with this pass of the loop; the
        // caption would not do, as its separators and ampersands are changed.
        connect(entry, &QAction::triggered, this, [this, file] { OpenRecent(file); });
    }
    MenuRecent->addSeparator();
    MenuRecent->addAction(actClearRecent);
    // With no files the whole submenu is greyed out, and "Clear list" with it.
    MenuRecent->menuAction()->setEnabled(!files.isEmpty());
}

QStringList TRecentMenu::RecentFiles() const
{
    return ReadRecentFiles(view_.Store());
}

void TRecentMenu::RememberFile(const QString& fileName)
{
    WriteRecentFiles(view_.Store(), AddRecentFile(ReadRecentFiles(view_.Store()), fileName));
    FillRecentMenu();
}

void TRecentMenu::OpenRecent(const QString& fileName)
{
    // Checked before AskToSave, so that nobody is asked about unsaved work for a file that cannot
    // be opened.
    if (!QFileInfo::exists(fileName)) {
        QStringList files = ReadRecentFiles(view_.Store());
        // Compares the exact text, which fits because a menu entry passes the path just as the
        // list holds it.
        files.removeAll(fileName);
        WriteRecentFiles(view_.Store(), files);
        FillRecentMenu();
        view_.Prompts().ShowMessage(view_.Window(), fileName + QStringLiteral(":the file no longer exists"));
        return;
    }
    if (!view_.AskToSave())
        return;
    // The document takes the new name only after a successful load.
    if (view_.LoadFromFile(fileName)) {
        document_.SetFileName(fileName);
        view_.UpdateTitle();
    }
}

void TRecentMenu::ClearRecentFiles()
{
    WriteRecentFiles(view_.Store(), {});
    FillRecentMenu();
}

}  // namespace lumivane
