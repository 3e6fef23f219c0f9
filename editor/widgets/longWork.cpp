/*
 * Runs a function on a worker thread while a local event loop keeps the window alive. The two
 * sides share only three atomics: the worker writes done and total, which a timer copies into the
 * dialog, and Cancel sets a flag that the worker gets back from its next progress call.
 */
#include "editor/widgets/longWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace lumivane {

namespace {

// Shown only for work that lasts: short work passes without a flicker.
constexpr int kDialogDelayMs = 400;
constexpr int kRefreshMs = 50;

}  // namespace

bool RunLongWork(QWidget* parent, const QString& label, bool showDialog,
                 const std::function<void(const TWorkProgress&)>& work)
{
    if (!showDialog) {
        work([](int, int) { return true; });
        return true;
    }
    std::atomic<bool> cancelled{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    // The range 0 to 0 shows a busy bar until the work reports a total.
    QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("ProgressDialog"));
    dialog.setAccessibleName(label);
    dialog.setWindowModality(Qt::WindowModal);
    // Otherwise reaching the maximum would reset and hide the dialog while the work still runs.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(kDialogDelayMs);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });

    QTimer refresh;
    refresh.setInterval(kRefreshMs);
    QObject::connect(&refresh, &QTimer::timeout, &dialog, [&] {
        if (total.load() > 0 && !cancelled.load()) {
            dialog.setMaximum(total.load());
            dialog.setValue(done.load());
        }
    });
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        work([&](int d, int t) {
            done = d;
            total = t;
            return !cancelled.load();
        });
    }));
    // Connected before the start and queued: if the work ends before exec runs, the quit waits in
    // the queue instead of being lost.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    refresh.start();
    loop.exec();
    // The worker uses locals of this function by reference, so it must have ended before they go.
    thread->wait();
    return !cancelled.load();
}

}  // namespace lumivane
