/*
 * Gives menu entries without an access letter one of their own, unique within their menu where
 * possible. KeepAccessLetters starts a watch on the bar's menus, and each watched menu runs
 * GiveAccessLetters whenever it is about to show, so entries added later are covered. Submenus
 * come under watch when their parent opens.
 */
#include "editor/widgets/accessLetters.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <memory>

namespace lumivane {

namespace {

constexpr const char* kLetteredProperty = "accessLettersKept";

// The property stops a menu from being connected twice. The shared pointer keeps the set alive for
// handlers that run long after KeepAccessLetters has returned.
void Watch(QMenu& menu, std::shared_ptr<const QSet<const QMenu*>> keep)
{
    if (keep->contains(&menu) || menu.property(kLetteredProperty).toBool())
        return;
    menu.setProperty(kLetteredProperty, true);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, keep] {
        GiveAccessLetters(menu);
        for (QAction* action : menu.actions())
            if (action->menu() != nullptr)
                Watch(*action->menu(), keep);
    });
}

}  // namespace

QChar AccessLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1);
        // Steps over both characters of a "&&": "Save && E&xit" gives 'x'.
        ++i;
    }
    return {};
}

void GiveAccessLetters(QMenu& menu)
{
    QSet<QChar> taken;
    const QList<QAction*> entries = menu.actions();
    // Letters already set are reserved first, so that a new one cannot clash with an entry further
    // down.
    for (const QAction* action : entries)
        if (const QChar letter = AccessLetter(action->text()); !letter.isNull())
            taken.insert(letter.toLower());
    for (QAction* action : entries) {
        const QString text = action->text();
        if (action->isSeparator() || text.isEmpty() || !AccessLetter(text).isNull())
            continue;
        // Initials first, then any letter or digit; never one of a "&&".
        qsizetype chosen = -1;
        // With 's' taken, "Save as" becomes "Save &as": the first pass tries word initials only,
        // the second any position.
        for (const bool initials : {true, false}) {
            for (qsizetype i = 0; i < text.size() && chosen < 0; ++i) {
                const QChar c = text.at(i);
                const bool initial = i == 0 || !text.at(i - 1).isLetterOrNumber();
                if (c.isLetterOrNumber() && (initial || !initials) && !taken.contains(c.toLower()) &&
                    (i == 0 || text.at(i - 1) != QLatin1Char('&')))
                    chosen = i;
            }
            if (chosen >= 0)
                break;
        }
        // With no free letter left, the entry keeps its text unchanged.
        if (chosen < 0)
            continue;
        taken.insert(text.at(chosen).toLower());
        action->setText(QString(text).insert(chosen, QLatin1Char('&')));
    }
}

void KeepAccessLetters(QMenuBar& bar, const QSet<const QMenu*>& keep)
{
    const auto kept = std::make_shared<const QSet<const QMenu*>>(keep);
    for (QAction* action : bar.actions())
        if (action->menu() != nullptr)
            Watch(*action->menu(), kept);
}

}  // namespace lumivane
