// The memory gauge, the "Memory…" command and why a project does not fit.
#include "editor/frames/memoryGauge.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <algorithm>
#include <functional>

#include "editor/document/projectDocument.h"
#include "editor/frames/memoryTable.h"
#include "editor/widgets/actionRegistry.h"
#include "model/memoryUse.h"

namespace lumivane {

namespace {

// Calls back on a left click on the watched widget.
class TClickFilter : public QObject {
public:
    // The parent owns the filter. Build passes the gauge itself, so the filter lives as long as
    // the widget it watches.
    TClickFilter(QObject* parent, std::function<void()> clicked)
        : QObject(parent), clicked_(std::move(clicked))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            clicked_();
        // The click is only observed; the widget still gets the event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clicked_;
};

}  // namespace

TMemoryGauge::TMemoryGauge(TProjectDocument& document, QProgressBar* gauge, QWidget* window,
                           TActionRegistry& actions)
    : QObject(window), document_(document), gauge_(gauge), window_(window), actions_(actions)
{
}

void TMemoryGauge::Build(QMenu* fileMenu, QAction* transfer)
{
    actMemory = actions_.Add(window_, {"actMemory", QStringLiteral("Memory…"), nullptr,
                                       QStringLiteral("Where the sign's memory goes")});
    const QList<QAction*> fileEntries = fileMenu->actions();
    // Beside "Transfer data", the other look at the image.
    QAction* before = nullptr;
    // Stops one short of the end so that i + 1 is a valid entry. With `transfer` at 1 of three
    // entries, `before` is entry 2; if it is last or absent, `before` stays null and insertAction
    // appends.
    for (qsizetype i = 0; i + 1 < fileEntries.size(); ++i)
        if (fileEntries.at(i) == transfer)
            before = fileEntries.at(i + 1);
    fileMenu->insertAction(before, actMemory);
    connect(actMemory, &QAction::triggered, this, &TMemoryGauge::MemoryClick);
    gauge_->installEventFilter(new TClickFilter(gauge_, [this] { MemoryClick(); }));
    gauge_->setCursor(Qt::PointingHandCursor);
    // A compile takes microseconds: every change shows at once what it costs.
    connect(&document_.undoStack(), &QUndoStack::indexChanged, this, [this] { Refresh(); });
}

void TMemoryGauge::MemoryClick()
{
    // Made on first use as a child of the window, then kept and refilled at each opening.
    if (memoryDialog_ == nullptr)
        memoryDialog_ = new TMemoryDialog(window_);
    memoryDialog_->Show(MeasureMemory(document_.project()));
    memoryDialog_->show();
    memoryDialog_->raise();
    memoryDialog_->activateWindow();
}

QString TMemoryGauge::DoesNotFitMessage() const
{
    // The qualifier is needed because the member of the same name hides the free function.
    return QString::fromStdString(lumivane::DoesNotFitMessage(MeasureMemory(document_.project())));
}

int TMemoryGauge::Refresh()
{
    const int lastOffset = CompileImage(document_.project(), scratch_);
    const TMemoryUse use = MeasureMemory(document_.project());
    // Ten bytes give 9. The value is capped at kMemSize while still 64 bits wide, so a far too
    // large project cannot overflow the int.
    gauge_->setValue(static_cast<int>(std::min<int64_t>(use.bytes - 1, kMemSize)));
    gauge_->setToolTip(QString::fromStdString(MemoryHintText(use)));
    // Only a visible dialog follows each change; a hidden one is filled afresh by MemoryClick.
    if (memoryDialog_ != nullptr && memoryDialog_->isVisible())
        memoryDialog_->Show(use);
    return lastOffset;
}


}  // namespace lumivane
