#pragma once

#include <QString>

#include "editor/widgets/liveLabel.h"

class QMainWindow;

namespace lumivane {

// Shows a notice in the main window's status line ("StatusLine"), made when
// first needed: a live label, so that a screen reader announces each one as
// the eye sees it.
void ShowStatusNotice(QMainWindow& window, const QString& text);
// The label of the status line; null before the first notice.
TLiveLabel* StatusNotice(const QMainWindow& window);

}  // namespace lumivane
