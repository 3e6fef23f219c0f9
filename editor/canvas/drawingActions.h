#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "model/lampArea.h"

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class QToolButton;

namespace lumivane {

class TEditorView;
class TGridCanvas;
class TLampSelection;
class TProjectDocument;
class TmyScreen;

// The Line, Box and Fill tools' commands, the transforms of the screen shown
// or of every screen of the position's frames, and the onion skin.
class TDrawingActions : public QObject {
    Q_OBJECT

public:
    TDrawingActions(TProjectDocument& document, TEditorView& view);

    void AddButtons(QToolBar* ToolBar1, QActionGroup* toolGroup);
    void AddMenus(QMenu* MenuFrame);
    // The tools are chosen on the canvas, which shows the onion skin.
    void Connect(TGridCanvas& canvas);
    // The transforms act on the lamps it selects, when it selects any.
    void SetSelection(TLampSelection* selection) { selection_ = selection; }

    // A transform of the current screen, or with allFrames of every screen
    // the frames of the current position show: one command. With lamps
    // selected it acts on their rectangle alone, which stays selected.
    void TransformClick(const std::function<void(TmyScreen&)>& transform, const QString& text,
                        bool allFrames);
    // "Shift by…": asks for the columns and rows, then shifts.
    void ShiftByClick(bool allFrames);
    void OnionSkinClick(bool on);
    void OnionNextClick(bool on);

    QAction* actLine = nullptr;
    QAction* actBox = nullptr;
    QAction* actFill = nullptr;
    // The transforms of the current screen, then the same of all frames of
    // the position: flip horizontally, flip vertically, invert, rotate 180°,
    // shift by.
    std::array<QAction*, 5> transformActions{};
    std::array<QAction*, 5> allFramesActions{};
    QMenu* MenuAllFrames = nullptr;
    QToolButton* ToolButtonTransform = nullptr;  // the transforms, as a drop-down
    QAction* actOnionSkin = nullptr;
    QAction* actOnionNext = nullptr;  // onion skin shows the next frame too

private:
    void ApplyTransform(const std::function<void(TmyScreen&)>& transform, const QString& text, bool allFrames,
                        const std::optional<TLampArea>& area);
    std::optional<TLampArea> SelectedArea();

    TProjectDocument& document_;
    TEditorView& view_;
    TLampSelection* selection_ = nullptr;
};

}  // namespace lumivane
