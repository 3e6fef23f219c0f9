// The Help menu: every command with its keys, the README's quick start and
// About; and the access letters of every menu.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTreeWidget>

#include "editor/help/helpFeature.h"
#include "editor/widgets/accessLetters.h"
#include "editor/widgets/actionRegistry.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

// Checks that what the Help menu shows agrees with its sources: the shortcut list with the action
// registry, the quick start with the README. The windows are opened by triggering the menu's
// actions and then read through the feature that Help() looks up by object name, which must exist
// because the pointer is dereferenced unchecked. The access letters are tested twice, first on a
// bare menu with a known order of captions, then on the real menus after their aboutToShow signal.
// Save As is run through its registered action with a prepared answer to the file prompt.
THelpFeature& Help(TForm1& form)
{
    return *form.findChild<THelpFeature*>(QStringLiteral("HelpFeature"));
}

TEST_F(EditorTest, TheHelpMenuComesLastWithItsThreeEntries)
{
    TForm1& form = Show();
    const QList<QAction*> bar = form.menuBar()->actions();
    ASSERT_FALSE(bar.isEmpty());
    // An assertion that stops the test, since the entries are read from this menu next.
    ASSERT_EQ(bar.last()->menu(), Help(form).MenuHelp);
    QStringList entries;
    for (QAction* action : Help(form).MenuHelp->actions())
        if (!action->isSeparator())
            entries << TActionRegistry::AccessibleName(*action);
    EXPECT_EQ(entries, (QStringList{"Keyboard shortcuts", "Quick start", "About Lumivane"}));
}

TEST_F(EditorTest, TheShortcutListHoldsEveryCommandOfTheRegistryWithItsKeys)
{
    TForm1& form = Show();
    Help(form).actShortcuts->trigger();
    TShortcutList* list = Help(form).Shortcuts();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    QHash<QString, QStringList> shown;   // command -> keys, where
    for (int i = 0; i < list->lstShortcuts->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->lstShortcuts->topLevelItem(i);
        // The place is part of the key because one command may be listed for several places; with
        // the command alone, a later line would replace an earlier one.
        shown.insert(item->text(0) + QLatin1Char('|') + item->text(2), {item->text(1)});
    }
    // Each command is there, with each of its keys.
    for (QAction* action : form.Actions().Actions()) {
        const QString command = TActionRegistry::AccessibleName(*action);
        bool found = false;
        for (auto line = shown.cbegin(); line != shown.cend(); ++line) {
            // The bar in the prefix ends the command's name. Without it "Save" would also match
            // "Save As…|" and be checked against the wrong keys.
            if (!line.key().startsWith(command + QLatin1Char('|')))
                continue;
            found = true;
            // All keys of an action stand in one cell, so each is looked for inside that text, in
            // the same native spelling. An action without keys passes here but must still have a
            // line.
            for (const QKeySequence& key : action->shortcuts())
                EXPECT_TRUE(line.value().constFirst().contains(key.toString(QKeySequence::NativeText)))
                    << command.toStdString() << ": " << key.toString().toStdString();
        }
        EXPECT_TRUE(found) << command.toStdString();
    }
    // The keys a place claims say where they work.
    EXPECT_TRUE(shown.contains(QStringLiteral("Copy lamps|in the pixel grid")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Copy frames|in the frame list")));
    // value() twice instead of an index: a missing line gives an empty list and then an empty
    // string, so the comparison fails without reading out of range.
    EXPECT_EQ(shown.value(QStringLiteral("Save As…|")).value(0),
              QKeySequence(QKeySequence::SaveAs).toString(QKeySequence::NativeText));

    // A command registered later is listed when the list opens again.
    form.Actions().Add(&form, {"actLater", QStringLiteral("Later command"), nullptr, {}, QKeySequence(Qt::Key_F12)});
    // The list is filled again by the trigger. The pointer from above is still used, so the window
    // must be the same object on each opening.
    Help(form).actShortcuts->trigger();
    EXPECT_FALSE(list->lstShortcuts->findItems(QStringLiteral("Later command"), Qt::MatchExactly).isEmpty());
}

TEST(QuickStartText, IsTheReadmesSectionUpToTheNextHeading)
{
    const QString readme = QStringLiteral("# Lumivane\nintro\n\n## Quick start\n\n1. Start.\n2. Type.\n\n"
                                          "## Installing\nmore\n");
    // The heading stays in the result, while the blank line before the next heading is cut off.
    EXPECT_EQ(QuickStartMarkdown(readme), QStringLiteral("## Quick start\n\n1. Start.\n2. Type."));
    // A text without the section gives an empty string; Qt compares null and empty strings as
    // equal.
    EXPECT_EQ(QuickStartMarkdown(QStringLiteral("# No steps\n")), QString());

    // The program carries the README's own, with its picture.
    QFile built(QStringLiteral(":/help/README.md"));
    // The copy in the Qt resources is compared byte for byte with the file in the source tree, so
    // a README changed without rebuilding the resources fails here.
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    QFile source(QStringLiteral(LUMIVANE_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(built.readAll(), source.readAll());
    // The picture lies under the same resource folder as the README, which lets a relative link to
    // docs/editor.png resolve.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/docs/editor.png")));
}

TEST_F(EditorTest, QuickStartAndAboutOpenTheirWindows)
{
    TForm1& form = Show();
    Help(form).actQuickStart->trigger();
    ASSERT_NE(Help(form).QuickStart(), nullptr);
    const auto* steps = Help(form).QuickStart()->findChild<QTextBrowser*>();
    ASSERT_NE(steps, nullptr);
    // These phrases come from the quick start, so rewording that section means changing them here
    // too.
    EXPECT_TRUE(steps->toPlainText().contains(QStringLiteral("lumivane-cli emulate")));
    EXPECT_TRUE(steps->toPlainText().contains(QStringLiteral("press the Down arrow")));

    Help(form).actAbout->trigger();
    ASSERT_NE(Help(form).About(), nullptr);
    const QString about = Help(form).About()->findChild<QTextBrowser*>()->toPlainText();
    // The space after a library's name requires more text to follow it, so the bare name at the
    // end of a line is not enough.
    for (const char* part : {"Lumivane 2018.1", "Licence", "Qt ", "FreeType ", "ICU ", "giflib ", "libpng ", "Sony"})
        EXPECT_TRUE(about.contains(QLatin1String(part))) << part;
}

TEST(AccessLetters, EachEntryGetsAFreeLetterOfItsOwn)
{
    QMenu menu;
    // The order matters, as each caption finds the letters before it taken. By "Cone" these are n,
    // f, o, s and c: its initial C is gone, then o and n, which leaves e. "Co" finds both of its
    // letters taken and stays unmarked.
    const struct {
        const char* caption;
        const char* lettered;
    } cases[] = {
        {"&New", "&New"},                         // kept
        {"New format", "New &format"},            // N is taken: the next initial
        {"Open", "&Open"},
        {"Onion skin", "Onion &skin"},
        {"Copy && paste", "&Copy && paste"},      // "&&" is an ampersand
        {"Cone", "Con&e"},                        // no initial free: a letter
        {"Co", "Co"},                             // nothing free
        {"", ""},
    };
    for (const auto& c : cases)
        menu.addAction(QString::fromUtf8(c.caption));
    GiveAccessLetters(menu);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(menu.actions().at(i)->text(), QString::fromUtf8(cases[i].lettered)) << cases[i].caption;
    // The doubled ampersand is passed over and the single one after it counts. With no single one
    // the result is a null QChar.
    EXPECT_EQ(AccessLetter(QStringLiteral("Copy && &paste")), QLatin1Char('p'));
    EXPECT_TRUE(AccessLetter(QStringLiteral("Copy && paste")).isNull());
}

TEST_F(EditorTest, EveryMenuEntryHasAnAccessLetterWhenItsMenuOpens)
{
    TForm1& form = Show();
    // A std::function rather than auto, because the lambda calls itself for submenus and needs a
    // name it can capture.
    const std::function<void(QMenu*)> check = [&](QMenu* menu) {
        if (menu == form.PopupDisplay)
            return;   // the sign's formats keep their captions
        // Emits the signal without opening the menu, so whatever is connected to it has run before
        // the captions are read.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QSet<QChar> letters;
        for (QAction* action : menu->actions()) {
            // Hidden entries are passed over; they cannot be chosen by letter.
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QChar letter = AccessLetter(action->text());
            EXPECT_FALSE(letter.isNull()) << menu->objectName().toStdString() << ": " << action->text().toStdString();
            letters.insert(letter.toLower());
            if (action->menu() != nullptr)
                check(action->menu());
        }
    };
    for (QAction* top : form.menuBar()->actions()) {
        EXPECT_FALSE(AccessLetter(top->text()).isNull()) << top->text().toStdString();
        check(top->menu());
    }
    // The counterpart of the early return above: the formats must have no letter at all, so a
    // marked caption fails.
    for (QAction* format : form.formatItems)
        EXPECT_TRUE(AccessLetter(format->text()).isNull()) << format->text().toStdString();
}

TEST_F(EditorTest, SaveAsAsksForTheFileAndSaves)
{
    TForm1& form = Show();
    form.AddTextFrame("A");
    QAction* saveAs = form.Actions().Find(QStringLiteral("actSaveAs"));
    ASSERT_NE(saveAs, nullptr);
    EXPECT_TRUE(form.MenuFile->actions().contains(saveAs));
    EXPECT_EQ(saveAs->shortcut(), QKeySequence(QKeySequence::SaveAs));
    const QString name = files.filePath(QStringLiteral("other.gdf"));
    // Set before the trigger, because the prompt is answered while trigger() runs.
    prompts.saveNames = {name};
    saveAs->trigger();
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_TRUE(form.saved());
    // The form takes over the new name, so it now stands for the file just written.
    EXPECT_EQ(form.fileName(), name);
}

}  // namespace
}  // namespace lumivane::testing
