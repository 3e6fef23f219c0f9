#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "editor/widgets/userPrompts.h"

namespace lumivane::testing {

// Answers the editor's boxes and dialogs from queues that a test fills, and
// records every text shown. An unexpected question fails the test through
// `unexpected`.
class TScriptedPrompts : public TUserPrompts {
public:
    Answer AskYesNoCancel(QWidget*, const QString& text) override
    {
        asked << text;
        return Take(yesNoCancel, Answer::Cancel);
    }
    bool AskRetry(QWidget*, const QString& text) override
    {
        asked << text;
        return Take(retry, false);
    }
    void ShowMessage(QWidget*, const QString& text) override { messages << text; }
    void ShowInformation(QWidget*, const QString& text) override { messages << text; }
    std::optional<QString> AskText(QWidget*, const QString& caption, const QString& prompt,
                                   const QString& defaultText) override
    {
        asked << prompt;
        lastInputCaption = caption;
        lastInputDefault = defaultText;
        if (texts.empty()) {
            ++unexpected;
            return std::nullopt;
        }
        const bool given = texts.front().has_value();
        const QString text = given ? *texts.front() : QString();
        texts.pop_front();
        if (!given)
            return std::nullopt;
        return text;
    }
    std::optional<std::pair<int, int>> AskShift(QWidget*, int width, int height) override
    {
        asked << QStringLiteral("Shift by");
        shiftLimits = {width, height};
        return Take(shifts, std::optional<std::pair<int, int>>());
    }
    QString OpenFileName(QWidget*, const QString& initialName) override
    {
        openInitial << initialName;
        return Take(openNames, QString());
    }
    QString SaveFileName(QWidget*, const QString& initialName) override
    {
        saveInitial << initialName;
        return Take(saveNames, QString());
    }
    std::vector<TRecoveryChoice> ChooseRecovery(QWidget*, const std::vector<TRecoveryOffer>& offers) override
    {
        recoveryOffers.push_back(offers);
        return Take(recoveryChoices, std::vector<TRecoveryChoice>(offers.size(), TRecoveryChoice::Later));
    }
    QString OpenFontFileName(QWidget*) override { return Take(fontNames, QString()); }
    QString SaveBdfFileName(QWidget*, const QString& initialName) override
    {
        bdfInitial << initialName;
        return Take(bdfNames, QString());
    }

    QString PictureFileName(QWidget*, const QString& initialName) override
    {
        pictureInitial << initialName;
        return Take(pictureNames, QString());
    }
    // The import dialog: an answer may set its values and says whether it
    // is accepted; with none it is accepted as it opens, never shown.
    bool AskPictureImport(QWidget*, QDialog& dialog) override
    {
        ++importDialogs;
        if (importAnswers.empty())
            return true;
        const std::function<bool(QDialog&)> answer = importAnswers.front();
        importAnswers.pop_front();
        return answer(dialog);
    }
    std::optional<TExportChoice> AskExport(QWidget*, const TExportChoice& proposal) override
    {
        exportProposals.push_back(proposal);
        const TExportChoice choice = Take(exportChoices, TExportChoice());
        if (choice.fileName.isEmpty())
            return std::nullopt;
        return choice;
    }

    std::deque<Answer> yesNoCancel;
    std::deque<bool> retry;
    std::deque<std::optional<QString>> texts;
    std::deque<QString> openNames;
    std::deque<QString> saveNames;
    std::deque<std::vector<TRecoveryChoice>> recoveryChoices;
    std::deque<std::optional<std::pair<int, int>>> shifts;  // nothing for Cancel
    std::deque<QString> fontNames;
    std::deque<QString> bdfNames;
    std::deque<QString> pictureNames;
    // An entry without a file name cancels the export dialog.
    std::deque<TExportChoice> exportChoices;
    std::deque<std::function<bool(QDialog&)>> importAnswers;

    QStringList asked;     // questions, in order
    QStringList messages;  // messages and information, in order
    QStringList openInitial;
    QStringList saveInitial;
    std::vector<std::vector<TRecoveryOffer>> recoveryOffers;  // each recovery dialog's offers
    QStringList pictureInitial;
    QStringList bdfInitial;
    std::vector<TExportChoice> exportProposals;
    QString lastInputCaption;
    QString lastInputDefault;
    std::pair<int, int> shiftLimits;  // the width and height the last shift was asked for
    int importDialogs = 0;
    int unexpected = 0;  // questions asked with an empty queue

private:
    template <typename T>
    T Take(std::deque<T>& queue, const T& fallback)
    {
        if (queue.empty()) {
            ++unexpected;
            return fallback;
        }
        // A copy, because the reference from front() is no longer valid after pop_front.
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

}  // namespace lumivane::testing
