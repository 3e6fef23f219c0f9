/*
 * Gives access by reference to the feature objects that TForm1 makes. The pointers start null and
 * are filled in two steps: BuildWidgets makes the canvas, drawing, picture, font, frame and memory
 * objects, and BuildFeatures, which already uses some of those, makes the rest. An accessor
 * dereferences its pointer without a check, so it may be called only once the step that makes its
 * object has run.
 */
#pragma once

namespace lumivane {

class TAutosaveFeature;
class TCommandLineRun;
class TDrawingActions;
class TFontEditorFeature;
class TFontImportFeature;
class TFrameCommands;
class TGridCanvas;
class TMemoryGauge;
class TPictureFeature;
class TRecentMenu;
class TToolBarRows;
class TWindowStatusBar;

// The main window's features, each a class of its own and a child of the
// window, which makes and wires them (Unit1Features.cpp, Unit1Layout.cpp).
class TForm1Features {
public:
    TFrameCommands& frameCommands() { return *frameCommands_; }
    TMemoryGauge& memory() { return *memory_; }
    TGridCanvas& canvas() { return *canvas_; }
    TDrawingActions& drawing() { return *drawing_; }
    TAutosaveFeature& autosaveFeature() { return *autosave_; }
    TRecentMenu& recentMenu() { return *recentMenu_; }
    TPictureFeature& pictures() { return *pictures_; }
    TFontImportFeature& fontImport() { return *fontImport_; }
    TFontEditorFeature& fontEditor() { return *fontEditor_; }
    TCommandLineRun& commandLine() { return *commandLine_; }
    TWindowStatusBar& statusLine() { return *statusBar_; }

protected:
    TFrameCommands* frameCommands_ = nullptr;
    TMemoryGauge* memory_ = nullptr;
    TAutosaveFeature* autosave_ = nullptr;
    TRecentMenu* recentMenu_ = nullptr;
    TPictureFeature* pictures_ = nullptr;
    TFontImportFeature* fontImport_ = nullptr;
    TFontEditorFeature* fontEditor_ = nullptr;
    TCommandLineRun* commandLine_ = nullptr;
    TGridCanvas* canvas_ = nullptr;
    TDrawingActions* drawing_ = nullptr;
    // Has no accessor above: it is set in BuildFeatures, after both tool bars have been filled.
    TToolBarRows* toolBarRows_ = nullptr;
    TWindowStatusBar* statusBar_ = nullptr;
};

}  // namespace lumivane
