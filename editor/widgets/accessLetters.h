#pragma once

#include <QSet>

class QMenu;
class QMenuBar;
class QString;

namespace lumivane {

// The letter after a single "&" of a caption ("&&" stands for itself); a
// null character when there is none.
QChar AccessLetter(const QString& caption);

// Gives every entry of a menu that has no access letter one of its own in
// that menu: the first free initial of its words, else its first free
// letter or digit. Entries whose letters are all taken stay without one.
void GiveAccessLetters(QMenu& menu);

// Letters the menus of a menu bar and their submenus whenever they open, so
// that entries added later and captions that change get one too. The menus
// in `keep` keep their captions as they are.
void KeepAccessLetters(QMenuBar& bar, const QSet<const QMenu*>& keep = {});

}  // namespace lumivane
