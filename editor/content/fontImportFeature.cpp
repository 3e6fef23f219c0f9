// "Import font…": fonts of other programs become fonts of the user's own.
#include "editor/content/fontImportFeature.h"

#include <QAction>
#include <QDir>

#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/content/fontImportDialog.h"
#include "editor/widgets/userPrompts.h"
#include "formats/nativePath.h"
#include "model/myAnim.h"
#include "text/fontImport.h"
#include "text/fontSave.h"

namespace lumivane {

// The action is registered with the view's other actions and stays disabled when there is no
// folder to save in.
TFontImportFeature::TFontImportFeature(TEditorView& view, std::filesystem::path userFontFolder,
                                       QObject* parent)
    : QObject(parent), view_(view), folder_(std::move(userFontFolder))
{
    actImportFont = view_.Actions().Add(
        view_.Window(), {"actImportFont", QStringLiteral("Import font\u2026"), nullptr,
                         QStringLiteral("Makes a font of a TrueType, OpenType, BDF, PCF or FON font")});
    actImportFont->setEnabled(!folder_.empty());
    connect(actImportFont, &QAction::triggered, this, &TFontImportFeature::ImportFontClick);
}

void TFontImportFeature::ImportFontClick()
{
    // The method is public and can be called without the action, so being disabled there is not
    // enough.
    if (folder_.empty())
        return;
    const QString fileName = view_.Prompts().OpenFontFileName(view_.Window());
    if (fileName.isEmpty())
        return;
    std::vector<uint8_t> file;
    // A file that can't be read or has no faces ends here with a message, before the dialog is
    // made; the dialog needs at least one face.
    if (const auto error = ReadFontFile(NativePath(fileName), file)) {
        view_.Prompts().ShowMessage(view_.Window(),
                                    fileName + QLatin1Char(':') + QString::fromStdString(error->message));
        return;
    }
    // The faces are listed before the bytes move into the dialog, as file no longer holds them
    // afterwards.
    const FontFaces faces = ListFontFaces(file);
    if (faces.faces.empty()) {
        view_.Prompts().ShowMessage(view_.Window(),
                                    fileName + QLatin1Char(':') + QString::fromStdString(faces.error));
        return;
    }
    const TmyScreen* screen = view_.CurrentScreen();
    // Legibility is judged for the size of the current screen, or for the default sign when there
    // is none.
    const TLegibilitySign sign = screen != nullptr ? TLegibilitySign{screen->Width(), screen->Height()} : TLegibilitySign{};
    TFontImportDialog dialog(fileName, faces, std::move(file), view_.Window(), sign);
    if (dialog.exec() != QDialog::Accepted || !dialog.Result())
        return;
    AddImportedFont(*dialog.Result().font, dialog.FontName());
}

// The steps run from folder to file to font list, so a font that could not be saved doesn't appear
// in the list.
bool TFontImportFeature::AddImportedFont(const TmyChars& font, const QString& name)
{
    const QString folder = PathToQString(folder_);
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        view_.Prompts().ShowMessage(view_.Window(), folder + QStringLiteral(":cannot make the folder"));
        return false;
    }
    // The name becomes a file name in the folder and nowhere else.
    const TSavedFont saved =
        SaveImportedFont(font, folder_, NativePath(name.trimmed()).string(), TFontFileTaken::NextName);
    if (!saved) {
        view_.Prompts().ShowMessage(view_.Window(), QString::fromStdString(saved.error));
        return false;
    }
    auto added = std::make_unique<TmyChars>(font);
    // The list shows the name the font was saved under, which differs from the one asked for when
    // that file name was taken.
    added->name = saved.name;
    view_.AddFont(std::move(added));
    return true;
}

}  // namespace lumivane
