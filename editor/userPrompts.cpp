/*
 * Puts the editor's questions and messages to the user, or deals with them when there is no user.
 * TDialogPrompts opens modal Qt dialogs and turns a cancelled one into Cancel, false, an empty
 * name or nullopt. TUnattendedPrompts opens nothing: it returns those same values at once, so a
 * caller can treat both classes alike and a run does not hang on a question. Its texts go to
 * stderr or stdout, and failed records that a problem or an unanswered yes/no question came up.
 */
#include "editor/userPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

#include "editor/exportDialog.h"

namespace lumivane {

namespace {

const QString kDisplayFileFilter = QStringLiteral("Graphics Display File (*.gdf)");

QString Title()
{
    return QApplication::applicationDisplayName();
}

// Returns an empty string when the user cancels. Saving accepts a name that does not exist yet,
// while opening needs an existing file. A name typed without a suffix gets the default one when
// saving, so "sign" becomes "sign.gdf".
QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& initialName,
                      const QStringList& filters = {kDisplayFileFilter}, const QString& suffix = QStringLiteral("gdf"))
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffix);
    dialog.setSizeGripEnabled(true);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

TUserPrompts::Answer TDialogPrompts::AskYesNoCancel(QWidget* parent, const QString& text)
{
    const auto button = QMessageBox::question(parent, Title(), text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Answer::Yes;
    if (button == QMessageBox::No)
        return Answer::No;
    // Closing the box with Escape ends here as well.
    return Answer::Cancel;
}

bool TDialogPrompts::AskRetry(QWidget* parent, const QString& text)
{
    return QMessageBox::critical(parent, Title(), text, QMessageBox::Retry | QMessageBox::Cancel,
                                 QMessageBox::Retry) == QMessageBox::Retry;
}

void TDialogPrompts::ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, Title(), text);
}

void TDialogPrompts::ShowInformation(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, Title(), text);
}

std::optional<QString> TDialogPrompts::AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                               const QString& defaultText)
{
    bool ok = false;
    QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, defaultText, &ok);
    // ok tells a cancelled dialog from an empty text that the user confirmed.
    if (!ok)
        return std::nullopt;
    return text;
}

QString TDialogPrompts::OpenFileName(QWidget* parent, const QString& initialName)
{
    return RunFileDialog(parent, QFileDialog::AcceptOpen, initialName);
}

QString TDialogPrompts::SaveFileName(QWidget* parent, const QString& initialName)
{
    return RunFileDialog(parent, QFileDialog::AcceptSave, initialName);
}

QString TDialogPrompts::PictureFileName(QWidget* parent, const QString& initialName)
{
    // The filter is built from the formats Qt's image readers report at run time, giving a list
    // such as "*.png *.jpg". The empty suffix below keeps "gdf" from being added to a picture's
    // name.
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.%1").arg(QString::fromLatin1(format));
    return RunFileDialog(parent, QFileDialog::AcceptOpen, initialName,
                         {QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))),
                          QStringLiteral("All files (*)")},
                         QString());
}

std::optional<TExportChoice> TDialogPrompts::AskExport(QWidget* parent, const TExportChoice& proposal)
{
    TExportDialog dialog(parent, proposal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

namespace {

// The text is an argument and not the format, so a percent sign in it prints as it is. Flushing
// gets the line out at once, even into a file or pipe.
void Say(std::FILE* stream, const QString& text)
{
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
    // Returning false ends the caller's attempts; with true and nobody there to cancel, a lasting
    // error could repeat forever.
    Say(stderr, text);
    failed = true;
    return false;
}

void TUnattendedPrompts::ShowMessage(QWidget*, const QString& text)
{
    Say(stderr, text);
    failed = true;
}

// Information is not a problem, so it goes to stdout and leaves failed alone.
void TUnattendedPrompts::ShowInformation(QWidget*, const QString& text)
{
    Say(stdout, text);
}

// Looks like a cancelled input to the caller; nothing is printed and failed stays as it was.
std::optional<QString> TUnattendedPrompts::AskText(QWidget*, const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

QString TUnattendedPrompts::OpenFileName(QWidget*, const QString&)
{
    // An empty name is also what RunFileDialog returns on cancel.
    return {};
}

QString TUnattendedPrompts::SaveFileName(QWidget*, const QString&)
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

}  // namespace lumivane
