#pragma once

#include <QObject>
#include <QString>

#include "model/memImage.h"

class QAction;
class QMenu;
class QProgressBar;
class QWidget;

namespace lumivane {

class TMemoryDialog;
class TProjectDocument;
class TActionRegistry;

// The memory gauge follows every change of the project; "Memory…" (and a
// click on the gauge) shows where the bytes go; and the one text that says
// why a project does not fit.
class TMemoryGauge : public QObject {
    Q_OBJECT

public:
    TMemoryGauge(TProjectDocument& document, QProgressBar* gauge, QWidget* window, TActionRegistry& actions);

    // "Memory…" joins the File menu after `transfer`.
    void Build(QMenu* fileMenu, QAction* transfer);
    void MemoryClick();
    // Compiles into a scratch image to bring the gauge up to date; returns
    // lastOffset (-1 when the project does not fit).
    int Refresh();
    // "chybne data" and why the project does not fit.
    QString DoesNotFitMessage() const;

    QAction* actMemory = nullptr;

private:
    TProjectDocument& document_;
    QProgressBar* gauge_;
    QWidget* window_;
    TActionRegistry& actions_;
    TMemoryDialog* memoryDialog_ = nullptr;
    TMemImage scratch_{};
};

}  // namespace lumivane
