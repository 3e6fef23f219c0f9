// Long work on a thread of its own, with its progress and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>

#include "editor/widgets/longWork.h"

namespace lumivane::testing {
namespace {

// Work that reports its steps until it is told to stop, or a bound of time.
struct EndlessWork {
    std::atomic<bool> stopped{false};
    QThread* thread = nullptr;
    void operator()(const TWorkProgress& progress)
    {
        thread = QThread::currentThread();
        QElapsedTimer timer;
        timer.start();
        for (int done = 0; timer.elapsed() < 20000; ++done) {
            if (!progress(done % 100, 100)) {
                stopped = true;
                return;
            }
            QThread::msleep(2);
        }
    }
};

TEST(LongWork, RunsOffTheWindowsThreadWhichGoesOnAnsweringUntilCancel)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    QString label;
    // Once the dialog shows and the window's events have gone on meanwhile,
    // Cancel is clicked.
    QTimer::singleShot(0, &window, [&] {
        QProgressDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = window.findChild<QProgressDialog*>(QStringLiteral("ProgressDialog"))) != nullptr &&
                dialog->isVisible() && dialog->value() > 0,
            10000);
        label = dialog->accessibleName();
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    EndlessWork work;
    const bool finished = RunLongWork(&window, QStringLiteral("Comparing"), true, std::ref(work));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(work.stopped);
    EXPECT_NE(work.thread, QThread::currentThread());
    EXPECT_GT(ticks, 10) << "the window's events went on";
    EXPECT_EQ(label, QStringLiteral("Comparing"));
}

TEST(LongWork, WithoutADialogItRunsHereToItsEnd)
{
    QThread* ran = nullptr;
    const bool finished =
        RunLongWork(nullptr, QStringLiteral("Comparing"), false, [&](const TWorkProgress& progress) {
            ran = QThread::currentThread();
            EXPECT_TRUE(progress(1, 2));
        });
    EXPECT_TRUE(finished);
    EXPECT_EQ(ran, QThread::currentThread());
}

}  // namespace
}  // namespace lumivane::testing
