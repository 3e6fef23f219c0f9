// The main window's widgets, under their component names, and the commands
// that the tool bar, the menus and the shortcuts share.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/window/Unit1.h"
#include "editor/canvas/drawingActions.h"
#include "editor/frames/frameCommands.h"
#include "editor/frames/memoryGauge.h"
#include "editor/canvas/glyphGrid.h"
#include "editor/content/fontEditorFeature.h"
#include "editor/content/fontImportFeature.h"
#include "editor/frames/frameGrid.h"
#include "editor/widgets/oneByteValidator.h"
#include "editor/content/pictureFeature.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/widgets/toolBarActions.h"
#include "model/signFormats.h"

namespace lumivane {

// Builds the window from top to bottom, and the order matters: the actions come first, then the
// features whose actions the menus show, then the tool bar, the menus and the central widgets.
// Signals between the widgets and the window's handlers are mostly left to ConnectSignals, which
// needs all of these to exist.
void TForm1::BuildWidgets()
{
    // Qt shows the [*] as a modified mark while windowModified is set, and hides it otherwise;
    // ConnectSignals ties that to the document's clean state.
    setWindowTitle(QString::fromLatin1(kCaption) + QStringLiteral("[*]"));
    setMinimumSize(400, 400);

    // The braces hold, in order, the object name, the caption, the icon, the hint and the
    // shortcut. A hint left out before a shortcut is written as {}, as for the zoom actions.
    actNew = actions_.Add(this, {"actNew", QStringLiteral("New"), "new", QStringLiteral("New project"), QKeySequence(QKeySequence::New)});
    actSave = actions_.Add(this, {"actSave", QStringLiteral("Save"), "save", QStringLiteral("Save File"), QKeySequence(QKeySequence::Save)});
    actOpen = actions_.Add(this, {"actOpen", QStringLiteral("Open"), "open", QStringLiteral("Open File"), QKeySequence(QKeySequence::Open)});
    // The buttons have short captions and tell in their hints what would be
    // undone; the Edit menu has the entries Qt makes, which say it, and the
    // shortcuts.
    actUndo = actions_.Add(this, {"actUndo", QStringLiteral("Undo"), "undo"});
    // canUndoChanged tells only of changes, so the action has to start in the state of an empty
    // stack.
    actUndo->setEnabled(false);
    // The button goes through UndoStep and not straight to the stack; the menu entry further down
    // is led the same way.
    connect(actUndo, &QAction::triggered, this, [this] { UndoStep(false); });
    connect(&document_.undoStack(), &QUndoStack::canUndoChanged, actUndo, &QAction::setEnabled);
    // An empty text means there is nothing to undo. Otherwise the command's own name is added, so
    // after a paste the hint reads "Undo Paste".
    connect(&document_.undoStack(), &QUndoStack::undoTextChanged, actUndo, [this](const QString& text) {
        actUndo->setToolTip(text.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo %1").arg(text));
    });
    actRedo = actions_.Add(this, {"actRedo", QStringLiteral("Redo"), "redo"});
    actRedo->setEnabled(false);
    connect(actRedo, &QAction::triggered, this, [this] { UndoStep(true); });
    connect(&document_.undoStack(), &QUndoStack::canRedoChanged, actRedo, &QAction::setEnabled);
    connect(&document_.undoStack(), &QUndoStack::redoTextChanged, actRedo, [this](const QString& text) {
        actRedo->setToolTip(text.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo %1").arg(text));
    });

    // The Move tool draws nothing: its hint says what it does do.
    actDefault = actions_.Add(this, {"actDefault", QStringLiteral("Default"), "move",
                                     QStringLiteral("Tool: Move\nClicks and the arrow keys only choose a lamp; "
                                                    "nothing is drawn")});
    actPencil = actions_.Add(this, {"actPencil", QStringLiteral("Pencil"), "pencil", QStringLiteral("Tool: Pencil")});
    actErase = actions_.Add(this, {"actErase", QStringLiteral("Erase"), "erase", QStringLiteral("Tool: Erase")});
    actText = actions_.Add(this, {"actText", QStringLiteral("Text"), "text", QStringLiteral("Tool: Text")});
    toolGroup = new QActionGroup(this);
    // One tool is checked at a time. The buttons of drawing_ and the selection tool are handed
    // this same group later, so checking one of them unchecks these four.
    toolGroup->setExclusive(true);
    for (QAction* action : {actDefault, actPencil, actErase, actText}) {
        action->setCheckable(true);
        toolGroup->addAction(action);
    }
    btnPreview = actions_.Add(this, {"btnPreview", QStringLiteral("Preview"), "preview"});
    btnPreview->setCheckable(true);
    actZoomIn = actions_.Add(this, {"actZoomIn", QStringLiteral("Zoom In"), "zoom-in", {}, QKeySequence(QKeySequence::ZoomIn)});
    actZoomOut = actions_.Add(this, {"actZoomOut", QStringLiteral("Zoom Out"), "zoom-out", {}, QKeySequence(QKeySequence::ZoomOut)});
    actClear = actions_.Add(this, {"actClear", QStringLiteral("Clear Display"), "clear"});
    actPaste = actions_.Add(this, {"actPaste", QStringLiteral("Paste"), "paste"});
    actTransfer = actions_.Add(this, {"actTransfer", QStringLiteral("Transfer data"), "transfer",
                                      QStringLiteral("Write the project to the sign, read the sign's memory, or "
                                                     "choose the cable's port")});
    actTransfer->setEnabled(false);
    // These features are made before the menus because the menus take actions from them, such as
    // actImportFont and actImportAnimation. They receive the window while it is still half built.
    drawing_ = new TDrawingActions(document_, *this);
    pictures_ = new TPictureFeature(document_, *this, this);
    fontImport_ = new TFontImportFeature(*this, setup_.userFontFolder, this);
    // The font editor gets a function that makes its grid, so it can create a TGlyphGrid under a
    // parent of its own choosing.
    fontEditor_ = new TFontEditorFeature(document_, *this, setup_.userFontFolder,
                                         [](QWidget* parent) { return new TGlyphGrid(parent); }, this);

    // One menu used in two places: as the drop-down of the New button and as "New format" in the
    // File menu.
    PopupDisplay = new QMenu(this);
    PopupDisplay->setObjectName(QStringLiteral("PopupDisplay"));
    // The sign's formats under their component names, then "33 x 6 !".
    static constexpr const char* kFormatNames[] = {"N72x101", "N64x101", "N60x101",
                                                   "N48x141", "N48x161", "N32x61"};
    // Names and formats are paired by index in the loop below, so a format added without a name
    // has to stop the build; it would read past the end of the names.
    static_assert(std::size(kFormatNames) == kSignFormats.size());
    const auto addFormat = [this](const char* name, const QString& caption, TSignFormat format) {
        QAction* item = actions_.Add(PopupDisplay, {name, caption});
        PopupDisplay->addAction(item);
        // The size travels with the action as two properties, which ConnectSignals reads back when
        // the item is chosen. Renaming them here alone would make toInt() give 0 there.
        item->setProperty("formatWidth", format.width);
        item->setProperty("formatHeight", format.height);
        formatItems.push_back(item);
    };
    for (std::size_t i = 0; i < kSignFormats.size(); ++i)
        addFormat(kFormatNames[i],
                  QStringLiteral("%1 x %2").arg(kSignFormats[i].width).arg(kSignFormats[i].height),
                  kSignFormats[i]);
    // Takes its size from the last sign format, not from its caption. ConnectSignals knows this
    // item by its object name and gives the project mode 5 as well.
    addFormat("MenuItem1", QStringLiteral("33 x 6 !"), kSignFormats.back());
    formatItems[1]->setVisible(false);   // 64 x 10 comes only with a display file

    // Has to stand here: it needs the actions, PopupDisplay and drawing_ from above, and makes
    // ComboBox1 and ProgressBar1, which are passed on below.
    BuildToolBar();

    MenuFile = menuBar()->addMenu(QStringLiteral("&File"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuFile->addAction(actNew);
    // The text is set on the action that stands for the submenu, so the menu itself is left
    // unchanged.
    MenuFile->addMenu(PopupDisplay)->setText(QStringLiteral("New &format"));
    MenuFile->addAction(actOpen);
    MenuFile->addAction(actSave);
    // Save always asks for the file; Save As is where a user looks for that.
    QAction* saveAs = actions_.Add(this, {"actSaveAs", QStringLiteral("Save &As…"), "save",
                                          QStringLiteral("Save the project under a name you choose"),
                                          QKeySequence(QKeySequence::SaveAs)});
    // Runs the same handler as Save, which asks for a file name each time.
    connect(saveAs, &QAction::triggered, this, &TForm1::ToolButton10Click);
    MenuFile->addAction(saveAs);
    MenuFile->addAction(fontImport_->actImportFont);
    MenuFile->addSeparator();
    MenuFile->addAction(pictures_->actImportAnimation);
    MenuFile->addAction(pictures_->actExportAnimation);
    MenuFile->addSeparator();
    MenuFile->addAction(actTransfer);
    MenuFile->addSeparator();
    QAction* quit = actions_.Add(this, {"actQuit", QStringLiteral("&Quit"), nullptr, {}, QKeySequence(QKeySequence::Quit)});
    connect(quit, &QAction::triggered, this, &QWidget::close);
    MenuFile->addAction(quit);
    MenuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    MenuEdit->setObjectName(QStringLiteral("MenuEdit"));
    QMenu* editMenu = MenuEdit;
    // Qt keeps this entry's text and enabled state in step with the stack, so unlike actUndo it
    // needs no connections for them.
    QAction* undoEntry = document_.undoStack().createUndoAction(editMenu, QStringLiteral("&Undo"));
    undoEntry->setObjectName(QStringLiteral("menuUndo"));
    undoEntry->setIcon(actUndo->icon());
    // The shortcut belongs to this entry alone. If actUndo had it too, Qt would find the key
    // ambiguous and trigger neither.
    undoEntry->setShortcut(QKeySequence::Undo);
    // Qt connects the entry straight to the stack's undo. Left in place, that connection would
    // undo one step by itself in addition to the call of UndoStep.
    disconnect(undoEntry, &QAction::triggered, &document_.undoStack(), &QUndoStack::undo);
    actions_.Adopt(undoEntry, QStringLiteral("Undo"));
    connect(undoEntry, &QAction::triggered, this, [this] { UndoStep(false); });
    editMenu->addAction(undoEntry);
    QAction* redoEntry = document_.undoStack().createRedoAction(editMenu, QStringLiteral("&Redo"));
    redoEntry->setObjectName(QStringLiteral("menuRedo"));
    redoEntry->setIcon(actRedo->icon());
    redoEntry->setShortcut(QKeySequence::Redo);
    // As for undo: without this, one choice of the entry would redo on the stack directly and run
    // UndoStep as well.
    disconnect(redoEntry, &QAction::triggered, &document_.undoStack(), &QUndoStack::redo);
    actions_.Adopt(redoEntry, QStringLiteral("Redo"));
    connect(redoEntry, &QAction::triggered, this, [this] { UndoStep(true); });
    editMenu->addAction(redoEntry);
    editMenu->addSeparator();
    editMenu->addAction(actPaste);
    editMenu->addAction(actClear);
    // Commands on the current frame and on the frames of a position.
    MenuFrame = menuBar()->addMenu(QStringLiteral("F&rame"));
    MenuFrame->setObjectName(QStringLiteral("MenuFrame"));
    // The Frame menu is filled in stages: the drawing commands now, the frame commands and the
    // animation import at the end of this method, and the text effect in BuildFeatures. The order
    // of the calls is the order of the entries.
    drawing_->AddMenus(MenuFrame);
    // Needs ComboBox1, so it cannot come before BuildToolBar.
    fontEditor_->AddTo(*menuBar(), ComboBox1, fontImport_->actImportFont);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* rows = new QHBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);

    pozicia = new QListWidget(central);
    pozicia->setObjectName(QStringLiteral("pozicia"));
    pozicia->setAccessibleName(QStringLiteral("Positions"));
    pozicia->setFixedWidth(50);
    pozicia->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->addWidget(pozicia);

    Splitter1 = new QSplitter(Qt::Vertical, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(4);
    // Neither half can be dragged shut; each keeps at least its minimum height.
    Splitter1->setChildrenCollapsible(false);
    rows->addWidget(Splitter1, 1);

    Panel5 = new QScrollArea(Splitter1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setAccessibleName(QStringLiteral("Pixel grid area"));
    Panel5->setMinimumHeight(40);
    // Made without a parent; setWidget below hands it to the scroll area, which owns it from then
    // on.
    DrawGrid1 = new TPixelGrid;
    // The canvas keeps working on DrawGrid1 and the shared tools_, and is needed again when
    // ConnectSignals calls drawing_->Connect.
    canvas_ = new TGridCanvas(document_, *this, *DrawGrid1, tools_);
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    DrawGrid1->setAccessibleName(QStringLiteral("Pixel grid"));
    // The grid asks the window to paint each cell through this callback, so what a lamp looks like
    // is decided in DrawGrid1DrawCell.
    DrawGrid1->drawCell = [this](QPainter& painter, int column, int row, const QRect& rect, int state) {
        DrawGrid1DrawCell(painter, column, row, rect, state);
    };
    Panel5->setWidget(DrawGrid1);
    Panel5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Splitter1->addWidget(Panel5);

    auto* lower = new QWidget(Splitter1);
    auto* lowerRow = new QHBoxLayout(lower);
    lowerRow->setContentsMargins(0, 0, 0, 0);
    pgm = new TFrameGrid(lower);
    pgm->setObjectName(QStringLiteral("pgm"));
    pgm->setAccessibleName(QStringLiteral("Frame list"));
    // The frame list, and under it what its link mark means.
    auto* listColumn = new QVBoxLayout;
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->addWidget(pgm, 1);
    lowerRow->addLayout(listColumn, 1);
    Panel4 = new QWidget(lower);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedWidth(139);
    // The panel is filled before the minimum height is worked out, because minimumSizeHint depends
    // on what is in it. If the panel needs 250 pixels, the lower part gets 250 and not 92.
    BuildPanel4(Panel4);
    lowerRow->addWidget(Panel4);
    // At least the splitter's 92 pixels, and never less than Panel4 needs.
    lower->setMinimumHeight(std::max(92, Panel4->minimumSizeHint().height()));
    Splitter1->addWidget(lower);
    Splitter1->setSizes({169, 400});
    // Index 1 is the lower half. It alone has a stretch factor, so it takes the extra height when
    // the window grows and the pixel grid's area keeps its own.
    Splitter1->setStretchFactor(1, 1);

    // The entries are looked up again by these names in ConnectSignals, so a name changed here
    // must be changed there too.
    PopupTime = new QMenu(this);
    PopupTime->setObjectName(QStringLiteral("PopupTime"));
    for (const auto& [name, caption] : {std::pair{"N051", "0.5"}, std::pair{"N071", "0.7"},
                                        std::pair{"N11", "1"}, std::pair{"Other1", "Other"}})
        PopupTime->addAction(actions_.Add(PopupTime, {name, QString::fromLatin1(caption)}));

    // Only made here, not started; its timeout is connected to Timer1Timer in ConnectSignals.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    setCentralWidget(central);
    // Needs pgm, which is why the frame commands reach MenuFrame only now, after the drawing
    // commands.
    frameCommands_ = new TFrameCommands(document_, *this, *pgm);
    frameCommands_->Build(MenuFrame);
    frameCommands_->AddLinkLegend(*listColumn);
    // Pictures become frames: the same command as the File menu's.
    MenuFrame->addSeparator();
    MenuFrame->addAction(pictures_->actImportAnimation);
    // Comes last because it takes the progress bar from BuildToolBar, and adds to a File menu that
    // already has its other entries.
    memory_ = new TMemoryGauge(document_, ProgressBar1, this, actions_);
    memory_->Build(MenuFile, actTransfer);
}

void TForm1::BuildToolBar()
{
    // The described bar in two parts, which share a row where the window
    // is wide enough (TToolBarRows): the file commands, the tools and the
    // playback; then the edits, the font, the zoom, the memory and Paste.
    const auto makeBar = [this](const char* name, const QString& title) {
        // Both bars are fixed in place, since their rows are arranged by TToolBarRows and not by
        // the user.
        QToolBar* bar = addToolBar(title);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(32, 32));
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        return bar;
    };
    ToolBar1 = makeBar("ToolBar1", QStringLiteral("Tools"));
    ToolBar2 = makeBar("ToolBar2", QStringLiteral("Edit and view"));

    // Made by hand because it has two parts: the button itself triggers actNew, and the arrow
    // beside it opens the formats.
    ToolButton14 = new QToolButton(ToolBar1);
    ToolButton14->setObjectName(QStringLiteral("ToolButton14"));
    ToolButton14->setDefaultAction(actNew);
    ToolButton14->setMenu(PopupDisplay);
    ToolButton14->setPopupMode(QToolButton::MenuButtonPopup);
    // A tool button put in with addWidget does not follow the bar's button style, so style and
    // icon size are set again on the button.
    ToolButton14->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolButton14->setIconSize(QSize(32, 32));
    ToolButton14->setMinimumSize(48, 64);
    ToolButton14->setAccessibleName(QStringLiteral("New"));
    ToolBar1->addWidget(ToolButton14);
    ToolBar1->addSeparator();
    // The object names matter beyond this method: BuildFeatures looks the buttons up by them to
    // tell which ones belong to the design and keep their captions longest.
    AddButton(ToolBar1, actSave, QStringLiteral("ToolButton10"));
    AddButton(ToolBar1, actOpen, QStringLiteral("ToolButton11"));
    ToolBar1->addSeparator();
    AddButton(ToolBar1, actDefault, QStringLiteral("ToolButton3"));
    AddButton(ToolBar1, actPencil, QStringLiteral("ToolButton1"));
    AddButton(ToolBar1, actErase, QStringLiteral("ToolButton5"));
    AddButton(ToolBar1, actText, QStringLiteral("ToolButton2"));
    // These go in before the separator so that they stand with the other tools, and they join
    // toolGroup.
    drawing_->AddButtons(ToolBar1, toolGroup);
    ToolBar1->addSeparator();
    AddButton(ToolBar1, btnPreview, QStringLiteral("btnPreviewButton"));

    // Undo and Redo are not in the list of designed buttons in BuildFeatures, so they are among
    // the first to lose their captions in a narrow window.
    AddButton(ToolBar2, actUndo, QStringLiteral("ToolButtonUndo"));
    AddButton(ToolBar2, actRedo, QStringLiteral("ToolButtonRedo"));
    ToolBar2->addSeparator();
    ComboBox1 = new QComboBox(ToolBar2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Font"));
    ComboBox1->setToolTip(QStringLiteral("Font"));
    ComboBox1->setFixedWidth(112);
    ToolBar2->addWidget(ComboBox1);
    ToolBar2->addSeparator();
    // BuildFeatures finds the two zoom buttons through their actions on ToolBar2, to give them the
    // "Zoom to fit" menu. Moved to the other bar, they would no longer be found there.
    AddButton(ToolBar2, actZoomIn, QStringLiteral("ToolButton9"));
    AddButton(ToolBar2, actZoomOut, QStringLiteral("ToolButton8"));
    ToolBar2->addSeparator();
    AddButton(ToolBar2, actClear, QStringLiteral("ToolButton16"));
    ToolBar2->addSeparator();
    ProgressBar1 = new QProgressBar(ToolBar2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Memory usage"));
    ProgressBar1->setOrientation(Qt::Vertical);
    // The range is the memory size itself, so a value needs no scaling: half of kMemSize shows as
    // a half-full bar.
    ProgressBar1->setRange(0, kMemSize);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedSize(20, 64);
    ProgressBar1->setToolTip(QStringLiteral("Memory Usage"));
    ToolBar2->addWidget(ProgressBar1);
    ToolBar2->addSeparator();
    AddButton(ToolBar2, actPaste, QStringLiteral("ToolButton13"));
}

// Fills the narrow panel beside the frame list from top to bottom. It also sets the members for
// the widgets it makes, which ConnectSignals uses later, so it has to run before that.
void TForm1::BuildPanel4(QWidget* panel)
{
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);

    isText = new QCheckBox(QStringLiteral("Text"), panel);
    isText->setObjectName(QStringLiteral("isText"));
    isText->setAccessibleName(QStringLiteral("Text"));
    isText->setToolTip(QStringLiteral("A text frame: a new name is drawn in the chosen font. "
                                      "Untick it to keep the lamps as they are drawn"));
    column->addWidget(isText);

    auto* lines = new QGridLayout;
    // Holds the addresses of the members, so the loop can store each new edit in its own one. The
    // numbers are shifted against each other: i = 0 gives the caption "0:", Label1, and Edit2.
    QLineEdit** const edits[kTextLineCount] = {&Edit2, &Edit3, &Edit4};
    for (int i = 0; i < kTextLineCount; ++i) {
        auto* label = new QLabel(QStringLiteral("%1:").arg(i), panel);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
        edit->setAccessibleName(QStringLiteral("Text line %1").arg(i));
        // setMaxLength counts characters while the limit is named in bytes; the two agree as long
        // as a character takes one byte, hence the validator on the next line.
        edit->setMaxLength(kMaxLineBytes);
        edit->setValidator(new TOneByteValidator(edit));
        label->setBuddy(edit);
        const QString tip = QStringLiteral("Text line %1 of the sign, at most %2 characters").arg(i).arg(kMaxLineBytes);
        label->setToolTip(tip);
        edit->setToolTip(tip);
        lines->addWidget(label, i, 0);
        lines->addWidget(edit, i, 1);
        *edits[i] = edit;
    }
    column->addLayout(lines);

    SpeedButton1 = new QToolButton(panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // The button takes icon, hint and enabled state from the action, so it is disabled and enabled
    // together with the menu entry.
    SpeedButton1->setDefaultAction(actTransfer);
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton1->setIconSize(QSize(32, 32));
    SpeedButton1->setAccessibleName(QStringLiteral("Transfer data"));
    SpeedButton1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(SpeedButton1);

    ComboBox2 = new QComboBox(panel);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setAccessibleName(QStringLiteral("Display mode"));
    ComboBox2->setToolTip(QStringLiteral("Display mode: how the sign shows the whole project"));
    for (const char* mode : kModeNames)
        ComboBox2->addItem(QString::fromLatin1(mode));
    // Modes count from 1 and the items of the box from 0, so mode 5 is item 4. The same shift lies
    // behind ModeChosen(4) in ConnectSignals.
    ComboBox2->setCurrentIndex(kDefaultMode - 1);
    column->addWidget(ComboBox2);

    auto* cross = new QGridLayout;
    cross->setSpacing(0);
    // One row of the table below: the member to fill, the button's names and hint, and its cell in
    // the cross.
    struct Arrow {
        QToolButton** button;
        const char* name;
        Qt::ArrowType arrow;
        const char* accessible;
        const char* tip;
        int row;
        int column;
    };
    // The cells form a cross in a 3 by 3 grid: up at row 0, column 1, left and right in row 1,
    // down in row 2. The middle cell stays empty.
    const Arrow arrows[] = {
        {&Button1, "Button1", Qt::UpArrow, "Shift up", "Shift the frame up a lamp; the top row comes back at the bottom", 0, 1},
        {&Button2, "Button2", Qt::DownArrow, "Shift down", "Shift the frame down a lamp; the bottom row comes back at the top", 2, 1},
        {&Button3, "Button3", Qt::RightArrow, "Shift right", "Shift the frame right a lamp; the last column comes back on the left", 1, 2},
        {&Button4, "Button4", Qt::LeftArrow, "Shift left", "Shift the frame left a lamp; the first column comes back on the right", 1, 0},
    };
    for (const Arrow& arrow : arrows) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromLatin1(arrow.name));
        button->setArrowType(arrow.arrow);
        button->setAccessibleName(QString::fromLatin1(arrow.accessible));
        button->setToolTip(QString::fromLatin1(arrow.tip));
        button->setFixedSize(17, 17);
        cross->addWidget(button, arrow.row, arrow.column);
        *arrow.button = button;
    }
    // Equal stretches on both sides keep the cross in the middle of the panel.
    auto* crossRow = new QHBoxLayout;
    crossRow->addStretch();
    crossRow->addLayout(cross);
    crossRow->addStretch();
    column->addLayout(crossRow);
    // The last stretch takes up the spare height, so the controls stay together at the top.
    column->addStretch();
}

// Connects what the build methods made to the window's handlers. Most widget members used here are
// dereferenced or connected without a check, so BuildWidgets must have run. It should run once: a
// second call would connect each signal again, and every handler would then run twice.
void TForm1::ConnectSignals()
{
    connect(&document_, &TProjectDocument::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });

    // New keeps the sign's size of the project at hand; another size comes from the format items
    // below.
    connect(actNew, &QAction::triggered, this, [this] { NewProject(document_.project().dispWidth, document_.project().dispHeight); });
    for (QAction* item : formatItems) {
        // The item is captured by value, since the loop variable is gone by the time the menu is
        // used.
        connect(item, &QAction::triggered, this, [this, item] {
            const bool made =
                NewProject(item->property("formatWidth").toInt(), item->property("formatHeight").toInt());
            // For the ordinary formats the work ends with the new project; only MenuItem1 also
            // sets the mode.
            if (item->objectName() != QLatin1String("MenuItem1"))
                return;
            // "5 - Special mode 1", even when New was cancelled: then it is
            // a change to the old project.
            if (made) {
                // Still the new project, saved as it came.
                document_.Replace([](TmyProject& project) { project.mode = 5; }, document_.shownFile());
                // The mode was set in the project and not through ComboBox2, so the controls are
                // filled again.
                FillControls();
            } else {
                // The argument is the item's index, not the mode: item 4 stands for mode 5, the
                // same mode as in the other branch.
                ModeChosen(4);
            }
        });
    }
    connect(actSave, &QAction::triggered, this, &TForm1::ToolButton10Click);
    connect(actOpen, &QAction::triggered, this, &TForm1::ToolButton11Click);

    // A list that is cleared or has no current row reports -1, which is no position to switch to.
    connect(pozicia, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            poziciaClick();
    });

    // The frame list reports through callbacks and not signals. Each has one handler, a later
    // assignment replaces it, and selectCell and editorText can give an answer back to the list.
    pgm->selectCell = [this](int column, int row) { return pgmSelectCell(column, row); };
    pgm->keyDown = [this](QKeyEvent* event) { pgmKeyDown(event); };
    pgm->mouseDown = [this](QMouseEvent* event) { pgmMouseDown(event); };
    pgm->rowMoved = [this](int from, int to) { pgmRowMoved(from, to); };
    pgm->drawThumbnail = [this](QPainter& painter, const QRect& rect, int row) { pgmDrawCell(painter, rect, row); };
    pgm->editText = [this](int column, int row, const QString& text) { pgmSetEditText(column, row, text); };
    // Opening and cancelling belong together: pgmEditorOpened notes where the edit began, and
    // pgmEditCancelled undoes back to that point.
    pgm->editorOpened = [this](int column, int row) { pgmEditorOpened(column, row); };
    pgm->editorText = [this](int /*column*/, int row) { return pgmGetEditText(row); };
    pgm->editingDone = [this](int column, int row, const QString& text) { pgmEditingDone(column, row, text); };
    pgm->editCancelled = [this](int column, int row) { pgmEditCancelled(column, row); };
    // Pairs the object names given in BuildWidgets with the handlers. With a name that does not
    // match, findChild returns null and that entry is left unconnected.
    const std::pair<const char*, void (TForm1::*)()> timeItems[] = {{"N051", &TForm1::N051Click},
                                                                    {"N071", &TForm1::N071Click},
                                                                    {"N11", &TForm1::N11Click},
                                                                    {"Other1", &TForm1::Other1Click}};
    for (const auto& [name, handler] : timeItems)
        connect(PopupTime->findChild<QAction*>(QLatin1String(name)), &QAction::triggered, this, handler);

    // activated, clicked and textEdited are emitted for what the user does, not for values set in
    // code. Filling the controls from the project therefore does not come back here as an edit.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(isText, &QCheckBox::clicked, this, [this] { isTextClick(); });
    connect(ComboBox2, &QComboBox::activated, this, &TForm1::ModeChosen);
    QLineEdit* const edits[kTextLineCount] = {Edit2, Edit3, Edit4};
    // The line number i is captured by value, so the three edits share one handler and each passes
    // its own line.
    for (int i = 0; i < kTextLineCount; ++i)
        connect(edits[i], &QLineEdit::textEdited, this, [this, i](const QString& text) { TextLineEdited(i, text); });

    connect(DrawGrid1, &TPixelGrid::mousePressed, this, &TForm1::DrawGrid1MouseDown);
    connect(DrawGrid1, &TPixelGrid::mouseMoved, this, &TForm1::DrawGrid1MouseMove);
    connect(DrawGrid1, &TPixelGrid::mouseReleased, this, &TForm1::DrawGrid1MouseUp);
    // Only the column is passed on; the row of the new cell is dropped.
    connect(DrawGrid1, &TPixelGrid::currentCellChanged, this, [this](int column, int) { DrawGrid1Selection(column); });
    // One key event goes through both handlers, KeyDown always first, so what it changes is
    // already in place when KeyPress sees the same event.
    connect(DrawGrid1, &TPixelGrid::keyPressed, this, [this](QKeyEvent* event) {
        DrawGrid1KeyDown(event);
        DrawGrid1KeyPress(event);
    });
    // triggered comes when the user chooses a tool, not when code merely checks its action, so
    // checking one in code does not run these handlers.
    connect(actDefault, &QAction::triggered, this, &TForm1::ToolButton3Click);
    connect(actPencil, &QAction::triggered, this, &TForm1::ToolButton1Click);
    connect(actErase, &QAction::triggered, this, &TForm1::ToolButton5Click);
    connect(actText, &QAction::triggered, this, &TForm1::ToolButton2Click);
    connect(actZoomIn, &QAction::triggered, this, &TForm1::ToolButton9Click);
    connect(actZoomOut, &QAction::triggered, this, &TForm1::ToolButton8Click);
    connect(Button1, &QToolButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QToolButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QToolButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QToolButton::clicked, this, &TForm1::Button4Click);

    connect(btnPreview, &QAction::triggered, this, &TForm1::btnPreviewClick);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(actPaste, &QAction::triggered, this, &TForm1::ToolButton13Click);
    connect(actClear, &QAction::triggered, this, &TForm1::ToolButton16Click);
    // Needs both canvas_ and drawing_, which BuildWidgets has made by now.
    drawing_->Connect(*canvas_);
}

}  // namespace lumivane
