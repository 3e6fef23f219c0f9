#pragma once

#include <QObject>
#include <QString>
#include <filesystem>

class QAction;

namespace lumivane {

class TEditorView;
struct TmyChars;

// "Import font…": a font file, then the import dialog; the font made goes
// into the user's fonts folder (made when missing) and into the font list,
// chosen. Without that folder the command is disabled.
class TFontImportFeature : public QObject {
    Q_OBJECT

public:
    TFontImportFeature(TEditorView& view, std::filesystem::path userFontFolder, QObject* parent = nullptr);

    void ImportFontClick();
    // Saves the font as NAME.fnt in the user's fonts folder (NAME 2.fnt and
    // so on when that file exists), adds it to the font list and chooses it.
    // False, with a message, when it cannot be saved.
    bool AddImportedFont(const TmyChars& font, const QString& name);

    QAction* actImportFont = nullptr;

private:
    TEditorView& view_;
    std::filesystem::path folder_;
};

}  // namespace lumivane
