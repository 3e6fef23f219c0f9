#include "editor/content/pictureJob.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <unordered_map>

#include "editor/widgets/userPrompts.h"

namespace lumivane {

namespace {

// Shown only for work that lasts: a short export passes without a flicker.
constexpr int kDialogDelayMs = 400;
constexpr int kRefreshMs = 50;
// Replaced files named in the question; the rest are counted.
constexpr int kNamedFiles = 3;

}  // namespace

void RunPictureJob(QWidget* parent, const QString& label, bool showDialog,
                   const std::function<void(const TFrameProgress&)>& work)
{
    if (!showDialog) {
        work({});
        return;
    }
    std::atomic<bool> cancelled{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("ProgressDialog"));
    dialog.setAccessibleName(label);
    dialog.setWindowModality(Qt::WindowModal);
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
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    refresh.start();
    loop.exec();
    thread->wait();
}

bool ConfirmReplacing(TUserPrompts& prompts, QWidget* parent, const QStringList& existing)
{
    if (existing.isEmpty())
        return true;
    QString question;
    if (existing.size() == 1) {
        question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                       .arg(QFileInfo(existing.first()).fileName());
    } else {
        QStringList names;
        for (int i = 0; i < existing.size() && i < kNamedFiles; ++i)
            names << QFileInfo(existing[i]).fileName();
        if (existing.size() > kNamedFiles)
            names << QStringLiteral("and %1 more").arg(existing.size() - kNamedFiles);
        question = QStringLiteral("%1 files of this export already exist: %2.\nDo you want to replace them?")
                       .arg(existing.size())
                       .arg(names.join(QStringLiteral(", ")));
    }
    return prompts.AskYesNoCancel(parent, question) == TUserPrompts::Answer::Yes;
}

TAnimationCopy::TAnimationCopy(const TmyAnim& anim)
{
    // A screen shown by several frames is copied once.
    std::unordered_map<const TmyScreen*, TmyScreen*> copies;
    for (const TmyFrame& frame : anim.frames) {
        TmyScreen*& copy = copies[frame.screen];
        if (copy == nullptr) {
            screens_.push_back(std::make_unique<TmyScreen>(*frame.screen));
            copy = screens_.back().get();
        }
        anim_.Add(copy, frame.time);
    }
}

}  // namespace lumivane
