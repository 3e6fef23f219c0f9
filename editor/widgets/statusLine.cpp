/*
 * Finds the notice label by its object name instead of keeping a pointer, so the name given at
 * creation must match the one searched for. The status bar owns the label, and later notices reuse
 * it.
 */
#include "editor/widgets/statusLine.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace lumivane {

TLiveLabel* StatusNotice(const QMainWindow& window)
{
    return window.findChild<TLiveLabel*>(QStringLiteral("StatusNotice"));
}

void ShowStatusNotice(QMainWindow& window, const QString& text)
{
    TLiveLabel* label = StatusNotice(window);
    if (label == nullptr) {
        QStatusBar* line = window.statusBar();
        line->setObjectName(QStringLiteral("StatusLine"));
        line->setSizeGripEnabled(false);
        label = new TLiveLabel(QStringLiteral("StatusNotice"), QStringLiteral("Notice"), line);
        line->addWidget(label, 1);
    }
    label->SetText(text);
    label->setToolTip(text);
}

}  // namespace lumivane
