// File > Open Recent: the display files opened or saved last.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "editor/Unit1.h"
#include "editor/recentFiles.h"
#include "editor/userPrompts.h"

namespace lumivane {

// Needs MenuFile and actSave to exist already. "Clear list" belongs to the form, not to the
// submenu, so the clear() at each refill leaves it alive to be added again.
void TForm1::BuildRecentMenu()
{
    MenuRecent = new QMenu(QStringLiteral("Open Recent"), this);
    MenuRecent->setObjectName(QStringLiteral("MenuRecent"));
    MenuFile->insertMenu(actSave, MenuRecent);
    actClearRecent = new QAction(QStringLiteral("Clear list"), this);
    actClearRecent->setObjectName(QStringLiteral("actClearRecent"));
    connect(actClearRecent, &QAction::triggered, this, &TForm1::ClearRecentFiles);
    FillRecentMenu();
}

// Rebuilds the whole submenu from the stored list, so each change to that list has to be followed
// by a call to this.
void TForm1::FillRecentMenu()
{
    MenuRecent->clear();
    const QStringList files = ReadRecentFiles(setup_.store);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QString caption = QDir::toNativeSeparators(file);
        // A single & would mark a shortcut letter and vanish from the caption: "R&D" becomes
        // "R&&D" and shows as "R&D".
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The caption goes in last, so a "%1" within a path is not taken for a placeholder. The
        // first entry reads "&1 " and its path.
        QAction* entry = MenuRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        entry->setObjectName(QStringLiteral("actRecent%1").arg(i + 1));
        // The path is captured by value, since the list it came from is gone when the entry is
        // chosen.
        connect(entry, &QAction::triggered, this, [this, file] { OpenRecent(file); });
    }
    MenuRecent->addSeparator();
    MenuRecent->addAction(actClearRecent);
    MenuRecent->menuAction()->setEnabled(!files.isEmpty());
}

QStringList TForm1::RecentFiles() const
{
    return ReadRecentFiles(setup_.store);
}

void TForm1::RememberFile(const QString& fileName)
{
    WriteRecentFiles(setup_.store, AddRecentFile(ReadRecentFiles(setup_.store), fileName));
    FillRecentMenu();
}

// A missing file is dropped from the list before the question about unsaved work, so the open
// project is untouched. The name is set only after a successful load.
void TForm1::OpenRecent(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        QStringList files = ReadRecentFiles(setup_.store);
        files.removeAll(fileName);
        WriteRecentFiles(setup_.store, files);
        FillRecentMenu();
        setup_.prompts.ShowMessage(this, fileName + QStringLiteral(":the file no longer exists"));
        return;
    }
    if (!AskToSave())
        return;
    if (LoadFromFile(fileName)) {
        document_.SetFileName(fileName);
        UpdateTitle();
    }
}

void TForm1::ClearRecentFiles()
{
    WriteRecentFiles(setup_.store, {});
    FillRecentMenu();
}

}  // namespace lumivane
