/*
 * Records a transfer's calls to its dialog so that a test can compare them afterwards. Each
 * override first notes the calling thread through Note, then stores its argument or counts the
 * call. AskRetry takes its replies from the front of answers, and the two callbacks let a test
 * step in while the transfer is still going on. Nothing here is locked, so a test must not read
 * the members while another thread may be calling the view.
 */
#pragma once

#include <QString>
#include <QThread>
#include <deque>
#include <functional>
#include <vector>

#include "devicelink/transferView.h"

namespace lumivane::testing {

// A transfer dialog without widgets: keeps what it was shown, answers the
// error question from a list (Cancel when the list is used up) and notes the
// threads it was called in.
class RecordingView : public TTransferView {
public:
    void ShowStatus(const QString& text) override
    {
        Note();
        statuses.push_back(text);
        if (onStatus) onStatus(text);
    }
    void SetProgressMax(int max) override
    {
        Note();
        progressMax = max;
    }
    void SetProgressPosition(int position) override
    {
        Note();
        progressPositions.push_back(position);
    }
    bool AskRetry(int code) override
    {
        Note();
        questions.push_back(code);
        // This returns before onRetry, so the hook runs only for a question that had a queued
        // answer, be it true or false.
        if (answers.empty()) return false;
        const bool retry = answers.front();
        answers.pop_front();
        if (onRetry) onRetry();
        return retry;
    }
    void ShowSuccess() override
    {
        Note();
        ++successes;
    }
    void ShowVerifyMismatch(const TVerifyMismatch& mismatch) override
    {
        Note();
        mismatches.push_back(mismatch);
    }
    void ShowPortError(const QString& message) override
    {
        Note();
        portErrors.push_back(message);
    }

    int Count(const QString& status) const
    {
        int n = 0;
        for (const QString& s : statuses) n += s == status ? 1 : 0;
        return n;
    }

    std::vector<QString> statuses;
    int progressMax = 0;
    std::vector<int> progressPositions;
    std::vector<int> questions;
    std::deque<bool> answers;
    int successes = 0;
    std::vector<TVerifyMismatch> mismatches;
    std::vector<QString> portErrors;
    std::vector<QThread*> callThreads;
    std::function<void(const QString&)> onStatus;
    std::function<void()> onRetry;

private:
    void Note() { callThreads.push_back(QThread::currentThread()); }
};

}  // namespace lumivane::testing
