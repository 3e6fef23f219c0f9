/*
 * Shows a transfer's status, progress, retries and outcome on standard error. The setters store
 * the status, range and position; on a terminal Draw then turns them into text through
 * ProgressText and rewrites the current line in place, while elsewhere a new status gets a line of
 * its own. drawn_ and lineOpen_ remember what stands on the unfinished line, and messages go
 * through PrintLine or EndLine so that they do not land behind a bar.
 */
#include "cli/cliTransferView.h"

#include <algorithm>
#include <cstdio>

#include "cli/cliSupport.h"
#include "cli/terminal.h"
#include "devicelink/iomemThread.h"
#include "devicelink/transferContext.h"

namespace lumivane::cli {

namespace {

constexpr int kBarWidth = 30;

}  // namespace

bool StandardErrorIsTerminal()
{
    return IsTerminal(stderr);
}

TCliTransferView::TCliTransferView(int retries, const Ti2c* bus)
    : terminal_(StandardErrorIsTerminal()), bus_(bus), retriesLeft_(retries), retriesAllowed_(retries)
{
}

TCliTransferView::~TCliTransferView()
{
    EndLine();
}

void TCliTransferView::EndLine()
{
    // Draw leaves its line without a newline, so one is due just when lineOpen_ is set. Clearing
    // drawn_ below makes the next Draw print even an unchanged bar.
    if (lineOpen_)
        PrintErr(QStringLiteral("\n"));
    lineOpen_ = false;
    drawn_.clear();
}

void TCliTransferView::PrintLine(const QString& text)
{
    EndLine();
    PrintErr(text + QLatin1Char('\n'));
}

QString ProgressText(const QString& status, int max, int position, bool hasPosition)
{
    // A status without progress of its own ("Initializing", "Finished ...")
    // shows as its text alone.
    if (!hasPosition)
        return QStringLiteral("%1").arg(status, -18);
    // Position 37 of 256 gives 3700 / 256 = 14 percent, then 14 * 30 / 100 = 4 hashes and 26 dots.
    // A max of 0 counts as 0 percent instead of dividing by zero.
    const int percent = max > 0 ? std::clamp(position * 100 / max, 0, 100) : 0;
    const int filled = percent * kBarWidth / 100;
    return QStringLiteral("%1 [%2%3] %4%")
        .arg(status, -18)
        .arg(QString(filled, QLatin1Char('#')))
        .arg(QString(kBarWidth - filled, QLatin1Char('.')))
        .arg(percent, 3);
}

void TCliTransferView::Draw()
{
    // The carriage return overwrites the old text without erasing it; this works because a status
    // keeps its bar's width once it has one, and the bare status is shorter.
    const QString line = QLatin1Char('\r') + ProgressText(status_, max_, position_, hasPosition_);
    if (line == drawn_)
        return;
    PrintErr(line);
    drawn_ = line;
    lineOpen_ = true;
}

void TCliTransferView::ShowStatus(const QString& text)
{
    if (text == status_) {
        if (terminal_)
            Draw();
        return;
    }
    status_ = text;
    position_ = 0;
    hasPosition_ = false;
    if (terminal_) {
        EndLine();
        Draw();
    } else {
        PrintLine(text);
    }
}

void TCliTransferView::SetProgressMax(int max)
{
    max_ = max;
    if (terminal_)
        Draw();
}

void TCliTransferView::SetProgressPosition(int position)
{
    position_ = position;
    hasPosition_ = true;
    if (terminal_)
        Draw();
}

bool TCliTransferView::AskRetry(int code)
{
    // Code 9 comes only from the user's Ctrl+C, which is not to be retried.
    if (retriesLeft_ <= 0 || code == kAborted)
        return false;
    --retriesLeft_;
    // The count has already gone down, so the first of 3 retries reads "1 of 3" (3 - 2).
    PrintLine(QStringLiteral("Error %1: %2; retrying (%3 of %4)")
                  .arg(code)
                  .arg(QString::fromStdString(TransferFailureText(code, bus_)))
                  .arg(retriesAllowed_ - retriesLeft_)
                  .arg(retriesAllowed_));
    // With the status forgotten, the next attempt's first text counts as new; ShowStatus would
    // otherwise take the same text for a repeat, keep the old position and, off a terminal, print
    // nothing.
    status_.clear();
    return true;
}

void TCliTransferView::ShowSuccess()
{
    EndLine();
    PrintSuccess();
}

void TCliTransferView::ShowVerifyMismatch(const TVerifyMismatch& mismatch)
{
    // Block 2, offset 5 is shown as address 2 * 256 + 5 = 517.
    PrintLine(QStringLiteral("Verify mismatch at address %1 (block %2, offset %3): read %4, expected %5")
                  .arg(mismatch.block * 256 + mismatch.offset)
                  .arg(mismatch.block)
                  .arg(mismatch.offset)
                  .arg(mismatch.readBack)
                  .arg(mismatch.expected));
}

void TCliTransferView::ShowPortError(const QString&)
{
    // The verb reports it as its failure.
    EndLine();
}

void PrintSuccess()
{
    PrintErr(QStringLiteral("Data was trasferred correctly\n"));
}

void TCliPortControls::ShowStatus(const QString& text)
{
    TPortSettings::ShowStatus(text);
    PrintErr(text + QLatin1Char('\n'));
}

}  // namespace lumivane::cli
