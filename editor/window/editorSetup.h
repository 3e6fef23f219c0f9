#pragma once

#include <QString>
#include <filesystem>
#include <vector>

namespace lumivane {

class TSettingsStore;
class TUserPrompts;

// What the main window needs from outside: the settings store (window
// placement, recent files, the autosave interval), the boxes and dialogs, the
// folders its fonts come from, the folder of the autosaves that all editors
// share (none: no autosaves and no recovery), and the user's own fonts
// folder, where "Import font…" puts the fonts it makes (made when missing;
// none leaves the command disabled).
struct TEditorSetup {
    TSettingsStore& store;
    TUserPrompts& prompts;
    std::vector<std::filesystem::path> fontFolders;
    QString autosaveFolder = {};
    std::filesystem::path userFontFolder = {};
};

}  // namespace lumivane
