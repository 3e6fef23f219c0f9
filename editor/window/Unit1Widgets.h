#pragma once

#include <QImage>
#include <vector>

#include "editor/canvas/gridCanvas.h"
#include "model/myAnim.h"
#include "text/myFont.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace lumivane {

class TFrameGrid;
class TPixelGrid;

// The main window's described widgets and commands under their component
// names, and its editing state under the names the whole editor uses.
struct TForm1Widgets {
    // Tools, the low eight bits of `tool`; bit 8 is set during a stroke.
    static constexpr int kToolMove = TGridCanvas::kToolMove;
    static constexpr int kToolPencil = TGridCanvas::kToolPencil;
    static constexpr int kToolText = TGridCanvas::kToolText;
    static constexpr int kToolErase = TGridCanvas::kToolErase;
    static constexpr int kToolLine = TGridCanvas::kToolLine;
    static constexpr int kToolBox = TGridCanvas::kToolBox;
    static constexpr int kToolFill = TGridCanvas::kToolFill;
    static constexpr int kStrokeFlag = TGridCanvas::kStrokeFlag;
    static constexpr int kDefaultTime = 43;
    static constexpr int kMinCellSize = 3;
    static constexpr int kMaxCellSize = 20;

    // The widgets, under their component names.
    QToolBar* ToolBar1 = nullptr;  // New to Preview; ToolBar2 the rest, Undo to Paste
    QToolBar* ToolBar2 = nullptr;
    QToolButton* ToolButton14 = nullptr;  // New, with the format menu
    QMenu* PopupDisplay = nullptr;
    QComboBox* ComboBox1 = nullptr;        // fonts
    QProgressBar* ProgressBar1 = nullptr;  // memory gauge
    QListWidget* pozicia = nullptr;
    QScrollArea* Panel5 = nullptr;
    TPixelGrid* DrawGrid1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    TFrameGrid* pgm = nullptr;
    QWidget* Panel4 = nullptr;
    QCheckBox* isText = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // Transfer data
    QComboBox* ComboBox2 = nullptr;       // display mode
    QToolButton* Button1 = nullptr;
    QToolButton* Button2 = nullptr;
    QToolButton* Button3 = nullptr;
    QToolButton* Button4 = nullptr;
    QMenu* PopupTime = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* MenuFile = nullptr;
    QMenu* MenuEdit = nullptr;
    QMenu* MenuFrame = nullptr;

    // The commands; the tool bar, the menus and the shortcuts share them.
    QAction* actNew = nullptr;
    QAction* actSave = nullptr;
    QAction* actOpen = nullptr;
    QAction* actUndo = nullptr;
    QAction* actRedo = nullptr;
    QAction* actDefault = nullptr;
    QAction* actPencil = nullptr;
    QAction* actErase = nullptr;
    QAction* actText = nullptr;
    QActionGroup* toolGroup = nullptr;
    QAction* btnPreview = nullptr;
    QAction* actZoomIn = nullptr;
    QAction* actZoomOut = nullptr;
    QAction* actClear = nullptr;
    QAction* actPaste = nullptr;
    QAction* actTransfer = nullptr;
    // The format menu's items: N72x101, N64x101 (hidden), N60x101, N48x141,
    // N48x161, N32x61, MenuItem1 ("33 x 6 !").
    std::vector<QAction*> formatItems;

    // Project and editing state, under the names the whole editor uses.
    TmyFonts fontLib;
    const TmyAnim* curAnim = nullptr;
    TmyScreen* curScreen = nullptr;
    uint8_t fontIndex = 0;
    int defaultTime = kDefaultTime;
    QImage pasteBitmap;
};

}  // namespace lumivane
