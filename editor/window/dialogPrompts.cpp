/*
 * Asks the user through modal Qt boxes and dialogs and turns each result into a plain value. Every
 * call blocks until its dialog closes and keeps no state for the next one. The single-name dialogs
 * for display files and pictures share RunFileDialog, while the font dialogs and the one for
 * several pictures set up their own. A dismissed file dialog gives an empty name or list, and a
 * dismissed text, shift or export dialog gives nullopt, so callers must test for these before they
 * act.
 */
#include "editor/window/dialogPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpinBox>

#include "editor/content/exportDialog.h"
#include "editor/recovery/recoveryDialog.h"
#include "editor/window/Unit1.h"

namespace lumivane {

namespace {

const QString kDisplayFileFilter = QStringLiteral("Graphics Display File (*.gdf)");

QString Title()
{
    return QString::fromLatin1(TForm1::kCaption);
}

// Runs one open or save dialog and returns the chosen name, or an empty string when it was
// dismissed. The defaults suit display files; the picture dialog passes its own filters and
// suffix.
QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& initialName,
                      const QStringList& filters = {kDisplayFileFilter},
                      const QString& suffix = QStringLiteral("gdf"))
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // Saving must accept a name that does not exist yet; opening must not.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // Added to a typed name that has no suffix: "shop" becomes "shop.gdf". An empty suffix adds
    // nothing.
    dialog.setDefaultSuffix(suffix);
    dialog.setSizeGripEnabled(true);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    // Tests the selection as well, because constFirst() needs a list that is not empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

TUserPrompts::Answer TDialogPrompts::AskYesNoCancel(QWidget* parent, const QString& text)
{
    // Yes is the default button, so Enter answers Yes.
    const auto button = QMessageBox::question(
        parent, Title(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Answer::Yes;
    if (button == QMessageBox::No)
        return Answer::No;
    // Escape and closing the box end here too, so a dismissed question never counts as Yes or No.
    return Answer::Cancel;
}

// True only for the Retry button, which is also the default; dismissing the box counts as giving
// up.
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
    // Tells a cancelled dialog from an accepted empty text, since getText() returns an empty
    // string for both.
    bool ok = false;
    QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

// Asks for a shift in columns and rows, in that order in the pair. Each amount may go as far as
// the full size either way: a width of 32 allows -32 to 32. Both start at 0, so accepting the
// untouched dialog returns {0, 0}, which is not the same as nullopt.
std::optional<std::pair<int, int>> TDialogPrompts::AskShift(QWidget* parent, int width, int height)
{
    // Lives on the stack and owns the layout, the boxes and the buttons made below, so they go
    // when this method returns.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ShiftDialog"));
    dialog.setWindowTitle(QStringLiteral("Shift by"));
    auto* form = new QFormLayout(&dialog);
    // Adds one labelled number box. The accessible name is set without the colon that the visible
    // label carries.
    const auto addAmount = [&](const QString& label, const QString& name, int limit) {
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(name);
        box->setRange(-limit, limit);
        box->setAccessibleName(label);
        form->addRow(label + QLatin1Char(':'), box);
        return box;
    };
    QSpinBox* columns = addAmount(QStringLiteral("Columns"), QStringLiteral("ShiftColumns"), width);
    QSpinBox* rows = addAmount(QStringLiteral("Rows"), QStringLiteral("ShiftRows"), height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The values are copied out while the boxes still exist.
    return std::pair{columns->value(), rows->value()};
}

QString TDialogPrompts::OpenFileName(QWidget* parent, const QString& initialName)
{
    return RunFileDialog(parent, QFileDialog::AcceptOpen, initialName);
}

QString TDialogPrompts::SaveFileName(QWidget* parent, const QString& initialName)
{
    return RunFileDialog(parent, QFileDialog::AcceptSave, initialName);
}

std::vector<TRecoveryChoice> TDialogPrompts::ChooseRecovery(QWidget* parent,
                                                            const std::vector<TRecoveryOffer>& offers)
{
    TRecoveryDialog dialog(offers, parent);
    // The result of exec() is not used: the choices are read from the dialog however it was
    // closed.
    dialog.exec();
    return dialog.Choices();
}

QString TDialogPrompts::OpenFontFileName(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The first filter is the one the dialog starts with; the second lets the user reach fonts
    // with other suffixes.
    dialog.setNameFilters({QStringLiteral("Fonts (*.ttf *.otf *.ttc *.otc *.bdf *.pcf *.pcf.gz *.fon *.fnt)"),
                           QStringLiteral("All files (*)")});
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TDialogPrompts::SaveBdfFileName(QWidget* parent, const QString& initialName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With "All files" chosen a name may keep another suffix; "bdf" is added to a name that has
    // none.
    dialog.setNameFilters({QStringLiteral("BDF font (*.bdf)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("bdf"));
    dialog.selectFile(initialName);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

namespace {

// Pictures the toolkit reads and the videos FFmpeg's libraries are most
// often given.
QStringList PictureFilters()
{
    QStringList patterns;
    // Turns a format name such as "png" into the pattern "*.png". The list depends on the image
    // plugins present at run time.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.%1").arg(QString::fromLatin1(format));
    const QString videos = QStringLiteral("*.mp4 *.webm *.mkv *.avi *.mov *.m4v");
    // The combined filter comes first, so pictures and videos are both listed when the dialog
    // opens.
    return {QStringLiteral("Pictures and videos (%1 %2)").arg(patterns.join(QLatin1Char(' ')), videos),
            QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))),
            QStringLiteral("Videos (%1)").arg(videos), QStringLiteral("All files (*)")};
}

}  // namespace

QString TDialogPrompts::PictureFileName(QWidget* parent, const QString& initialName)
{
    // The empty suffix leaves a typed name as it is, since no single suffix fits all these
    // filters.
    return RunFileDialog(parent, QFileDialog::AcceptOpen, initialName, PictureFilters(), QString());
}

QStringList TDialogPrompts::PictureFileNames(QWidget* parent, const QString& initialName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Several files may be picked, which is why RunFileDialog, with its single name, is not used
    // here.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(PictureFilters());
    dialog.setSizeGripEnabled(true);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<TExportChoice> TDialogPrompts::AskExport(QWidget* parent, const TExportChoice& proposal)
{
    TExportDialog dialog(parent, proposal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

}  // namespace lumivane
