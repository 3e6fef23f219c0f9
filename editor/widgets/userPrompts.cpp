/*
 * Supplies the prompt defaults that subclasses may inherit, and the answers for a run with nobody
 * present. There, questions and errors are printed and set `failed`, which no method here clears,
 * while requests for a file, text or options print nothing and come back as cancelled.
 */
#include "editor/widgets/userPrompts.h"

#include <QDialog>
#include <cstdio>

namespace lumivane {

std::vector<TRecoveryChoice> TUserPrompts::ChooseRecovery(QWidget*, const std::vector<TRecoveryOffer>& offers)
{
    // Sized to match the offers, so three offers give three Later entries and none give an empty
    // vector.
    return std::vector<TRecoveryChoice>(offers.size(), TRecoveryChoice::Later);
}

namespace {

void Say(std::FILE* stream, const QString& text)
{
    // The text is an argument, not the format, so a percent sign in a file name prints as it is.
    std::fprintf(stream, "lumivane: %s\n", qPrintable(text));
    std::fflush(stream);
}

}  // namespace

TUserPrompts::Answer TUnattendedPrompts::AskYesNoCancel(QWidget*, const QString& text)
{
    Say(stderr, text + QStringLiteral(" (no one to answer: Cancel)"));
    failed = true;
    return Answer::Cancel;
}

bool TUnattendedPrompts::AskRetry(QWidget*, const QString& text)
{
    Say(stderr, text);
    failed = true;
    return false;
}

void TUnattendedPrompts::ShowMessage(QWidget*, const QString& text)
{
    Say(stderr, text);
    failed = true;
}

void TUnattendedPrompts::ShowInformation(QWidget*, const QString& text)
{
    // Information is not an error: it goes to standard output and leaves `failed` alone.
    Say(stdout, text);
}

std::optional<QString> TUnattendedPrompts::AskText(QWidget*, const QString&, const QString&, const QString&)
{
    // No value means cancelled, which differs from an empty text.
    return std::nullopt;
}

std::optional<std::pair<int, int>> TUnattendedPrompts::AskShift(QWidget*, int, int)
{
    return std::nullopt;
}

QString TUnattendedPrompts::OpenFileName(QWidget*, const QString&)
{
    return {};
}

QString TUnattendedPrompts::SaveFileName(QWidget*, const QString&)
{
    return {};
}

QString TUnattendedPrompts::OpenFontFileName(QWidget*)
{
    return {};
}

QString TUnattendedPrompts::SaveBdfFileName(QWidget*, const QString&)
{
    return {};
}

QString TUnattendedPrompts::PictureFileName(QWidget*, const QString&)
{
    return {};
}

std::optional<TExportChoice> TUnattendedPrompts::AskExport(QWidget*, const TExportChoice&)
{
    return std::nullopt;
}

QStringList TUserPrompts::PictureFileNames(QWidget* parent, const QString& initialName)
{
    const QString name = PictureFileName(parent, initialName);
    // A cancelled dialog must give an empty list, not a list holding one empty name.
    return name.isEmpty() ? QStringList() : QStringList{name};
}

bool TUserPrompts::AskPictureImport(QWidget*, QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace lumivane
