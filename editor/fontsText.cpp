// The font list, the import of fonts and the Text box.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "editor/Unit1.h"
#include "editor/fontImportDialog.h"
#include "editor/frameGrid.h"
#include "editor/undoCommands.h"
#include "editor/userPrompts.h"
#include "text/fontImport.h"
#include "text/renderText.h"

namespace lumivane {

void TForm1::ComboBox1Change()
{
    // With nothing selected the index is -1, which would turn into 255 in a uint8_t; it becomes 0
    // instead.
    fontIndex = static_cast<uint8_t>(std::max(ComboBox1->currentIndex(), 0));
    if (curScreen != nullptr && curScreen->isText) {
        // The old screen is copied first, then rendered over in place, and only then pushed: the
        // command finds its after state in the screen itself, and its first redo changes nothing.
        document_.NotifyAboutToChange();
        TmyScreen before = *curScreen;
        RenderText(*curScreen, curScreen->text, fontLib, fontIndex);
        document_.Push(new TScreenCommand(document_, PositionOf(curAnim), *curScreen, std::move(before),
                                           QStringLiteral("Font")));
        RepaintGrid();
        pgm->viewport()->update();
    }
    pgm->setFocus();
}

// Only the flag changes here, yet the command keeps the whole screen before and after, so undo
// works as it does for a stroke.
void TForm1::isTextClick()
{
    if (curScreen == nullptr)
        return;
    document_.NotifyAboutToChange();
    TmyScreen before = *curScreen;
    curScreen->isText = isText->isChecked();
    document_.Push(new TScreenCommand(document_, PositionOf(curAnim), *curScreen, std::move(before),
                                       QStringLiteral("Text flag")));
    pgm->setFocus();
    pgm->viewport()->update();
}

void TForm1::ImportFontClick()
{
    // An imported font is stored as a file, so without a folder for it there is nothing to do.
    if (setup_.userFontFolder.empty())
        return;
    const QString fileName = setup_.prompts.OpenFontFileName(this);
    if (fileName.isEmpty())
        return;
    std::vector<uint8_t> file;
    if (const auto error = ReadFontFile(QFile::encodeName(fileName).toStdString(), file)) {
        setup_.prompts.ShowMessage(this,
                                   fileName + QLatin1Char(':') + QString::fromStdString(error->message));
        return;
    }
    const FontFaces faces = ListFontFaces(file);
    if (faces.faces.empty()) {
        setup_.prompts.ShowMessage(this, fileName + QLatin1Char(':') + QString::fromStdString(faces.error));
        return;
    }
    TFontImportDialog dialog(fileName, faces, std::move(file), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Result())
        return;
    AddImportedFont(*dialog.Result().font, dialog.FontName());
}

// Stores the font as a file first and adds it to the list only when that succeeded, so a failure
// leaves the library and the combo box as they were.
bool TForm1::AddImportedFont(const TmyChars& font, const QString& name)
{
    // The name becomes a file name in the folder and nowhere else.
    QString safeName = name.trimmed();
    // The name "../a" becomes ".._a" here and "_a" after the loop; a name of dots alone ends up
    // empty and gets the fallback.
    safeName.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    while (safeName.startsWith(QLatin1Char('.')))
        safeName.remove(0, 1);
    if (safeName.isEmpty())
        safeName = QStringLiteral("Imported");

    const QDir folder(QFile::decodeName(QByteArray::fromStdString(setup_.userFontFolder.string())));
    if (!QDir().mkpath(folder.path())) {
        setup_.prompts.ShowMessage(this, folder.path() + QStringLiteral(":cannot make the folder"));
        return false;
    }
    QString fontName = safeName;
    // A taken name gets a number from 2 up: with "Sign.fnt" and "Sign 2.fnt" in the folder, the
    // new font is "Sign 3".
    for (int n = 2; QFileInfo::exists(folder.filePath(fontName + QStringLiteral(".fnt"))); ++n)
        fontName = QStringLiteral("%1 %2").arg(safeName).arg(n);
    const QString path = folder.filePath(fontName + QStringLiteral(".fnt"));

    const std::vector<uint8_t> bytes = FontFileBytes(font);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves no half-written font.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !out.commit()) {
        setup_.prompts.ShowMessage(this, path + QLatin1Char(':') + out.errorString());
        return false;
    }

    auto added = std::make_unique<TmyChars>(font);
    added->name = fontName.toStdString();
    // The combo box index serves as the index into fontLib, so both must grow together and in the
    // same order.
    fontLib.Add(std::move(added));
    ComboBox1->addItem(fontName);
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    ComboBox1Change();
    return true;
}

}  // namespace lumivane
