// The font editor's window: its commands, widgets and what follows a change.
#include "editor/content/fontEditor.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include "editor/content/fontEdit.h"
#include "editor/content/glyphTable.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/glyphGridView.h"
#include "editor/widgets/lampView.h"
#include "editor/widgets/oneByteValidator.h"
#include "editor/widgets/toolBarActions.h"
#include "editor/widgets/userPrompts.h"
#include "model/signFormats.h"
#include "text/fontGlyphs.h"
#include "text/oneByteText.h"

namespace lumivane {

namespace {

constexpr const char32_t* kSample = U"Open 9-17 \u20ac";
QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

TFontEditor::TFontEditor(TFontEditorSetup setup, QWidget* parent)
    : QMainWindow(parent), setup_(std::move(setup))
{
    setObjectName(QStringLiteral("FontEditor"));
    // Closing hides the window without destroying it, so its font and undo commands are still
    // there when it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The order matters: Open fills the widgets and sets the state of the undo actions, so both
    // must exist by then.
    BuildActions();
    BuildWidgets();
    Open(EmptyFont(signHeight_));
    resize(1080, 720);
}

TFontEditor::~TFontEditor()
{
    // The font and its commands go while the widgets they tell are still here.
    disconnect(edit_, nullptr, this, nullptr);
    // As a child object it would otherwise be deleted by the base class, after the members of this
    // class are gone.
    delete edit_;
    edit_ = nullptr;
}

QAction* TFontEditor::Add(const char* id, const QString& caption, const QKeySequence& key, const char* icon,
                          const QString& hint)
{
    QAction* action = setup_.actions.Add(this, {id, caption, icon, hint, key});
    // The keys count while this window is the active one, so the same key can belong to another
    // command in another window.
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action that some widget holds; held by the window, it works
    // wherever the focus is inside it.
    addAction(action);
    return action;
}

void TFontEditor::BuildActions()
{
    actFontNew = Add("actFontNew", QStringLiteral("&New font\u2026"), QKeySequence::New, "new",
                     QStringLiteral("Starts a font of a height you choose, empty or made from another font"));
    actFontSave = Add("actFontSave", QStringLiteral("&Save"), QKeySequence::Save, "save",
                      QStringLiteral("Saves the font into your fonts folder under its name"));
    actFontExport = Add("actFontExport", QStringLiteral("&Export\u2026"), QKeySequence(QStringLiteral("Ctrl+E")),
                        nullptr, QStringLiteral("Writes the font as a BDF font for other programs"));
    QAction* close = Add("actFontClose", QStringLiteral("&Close"), QKeySequence(QStringLiteral("Ctrl+W")));
    actFontUndo = Add("actFontUndo", QStringLiteral("&Undo"), QKeySequence::Undo, "undo");
    actFontRedo = Add("actFontRedo", QStringLiteral("&Redo"), QKeySequence::Redo, "redo");
    actFontCut = Add("actFontCut", QStringLiteral("Cu&t"), QKeySequence::Cut, nullptr,
                     QStringLiteral("Cuts the lamps selected, or else the whole glyph"));
    actFontCopy = Add("actFontCopy", QStringLiteral("&Copy"), QKeySequence::Copy, nullptr,
                      QStringLiteral("Copies the lamps selected, or else the whole glyph"));
    actFontPaste = Add("actFontPaste", QStringLiteral("&Paste"), QKeySequence::Paste, "paste",
                       QStringLiteral("Pastes a glyph into the glyph chosen, or lamps to move into place"));
    actFontPasteToCode = Add("actFontPasteToCode", QStringLiteral("Paste to its c&ode"),
                             QKeySequence(QStringLiteral("Ctrl+Shift+V")), nullptr,
                             QStringLiteral("Pastes a glyph back at the code it was copied from"));
    actFontSelectAll = Add("actFontSelectAll", QStringLiteral("Select &all lamps"), QKeySequence::SelectAll);
    actFontFitWidth = Add("actFontFitWidth", QStringLiteral("&Fit width"), QKeySequence(QStringLiteral("Ctrl+F")),
                          nullptr, QStringLiteral("Makes the glyph as wide as its lamps"));
    actFontFitAll = Add("actFontFitAll", QStringLiteral("Fit &all widths"), {}, nullptr,
                        QStringLiteral("Makes every glyph with lamps as wide as its lamps"));
    // The row number is the direction handed to ShiftClick: 0 left, 1 right, 2 up, 3 down.
    // Reordering the rows means changing what ShiftClick makes of the number.
    const struct {
        const char* id;
        QString caption;
        const char* key;
    } shifts[] = {
        {"actFontShiftLeft", QStringLiteral("Shift &left"), "Ctrl+Shift+Left"},
        {"actFontShiftRight", QStringLiteral("Shift &right"), "Ctrl+Shift+Right"},
        {"actFontShiftUp", QStringLiteral("Shift &up"), "Ctrl+Shift+Up"},
        {"actFontShiftDown", QStringLiteral("Shift &down"), "Ctrl+Shift+Down"},
    };
    for (int i = 0; i < 4; ++i) {
        shiftActions.push_back(Add(shifts[i].id, shifts[i].caption, QKeySequence(QString::fromLatin1(shifts[i].key)),
                                   nullptr, QStringLiteral("Moves the glyph's lamps by one")));
        // `i` is captured by value, since the loop is long over when the action is triggered.
        connect(shiftActions.back(), &QAction::triggered, this, [this, i] { ShiftClick(i); });
    }
    // FlipClick gets 0 for the horizontal flip and 1 for the vertical one, by the order of these
    // two lines.
    flipActions.push_back(Add("actFontFlipHorizontal", QStringLiteral("Flip &horizontally")));
    flipActions.push_back(Add("actFontFlipVertical", QStringLiteral("Flip &vertically")));
    for (int i = 0; i < 2; ++i)
        connect(flipActions[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { FlipClick(i); });

    // An action group is exclusive by default: checking one tool unchecks the one before.
    toolGroup_ = new QActionGroup(this);
    // The row number is cast to TGlyphTool below, so the rows must stand in the order of that
    // enum. Select must also stay last, because the "Select all lamps" command finds it with
    // back().
    const struct {
        const char* id;
        QString caption;
        const char* icon;
    } tools[] = {
        {"actFontPencil", QStringLiteral("&Pencil"), "pencil"}, {"actFontErase", QStringLiteral("&Erase"), "erase"},
        {"actFontLine", QStringLiteral("&Line"), "line"},       {"actFontBox", QStringLiteral("&Box"), "box"},
        {"actFontFill", QStringLiteral("F&ill"), "fill"},       {"actFontSelect", QStringLiteral("&Select"), "select"},
    };
    for (int i = 0; i < 6; ++i) {
        // The tools are registered directly and not through Add, so they get no shortcut. The hint
        // drops the caption's mnemonic mark: "F&ill" gives "Tool: Fill".
        QAction* tool = setup_.actions.Add(this, {tools[i].id, tools[i].caption, tools[i].icon,
                                                  QStringLiteral("Tool: %1").arg(QString(tools[i].caption).remove('&')),
                                                  {}, true});
        toolGroup_->addAction(tool);
        toolActions.push_back(tool);
        connect(tool, &QAction::triggered, this, [this, i] {
            // The grid is made in BuildWidgets, after the actions, so the pointer is looked at
            // when the tool is chosen and not when it is connected.
            if (GlyphGrid != nullptr)
                GlyphGrid->SetTool(static_cast<TGlyphTool>(i));
        });
    }
    // setChecked does not emit `triggered`, so the grid is not told; the button shown as pressed
    // is right as long as the grid itself starts with the pencil.
    toolActions.front()->setChecked(true);

    connect(actFontNew, &QAction::triggered, this, &TFontEditor::NewFontClick);
    connect(actFontSave, &QAction::triggered, this, &TFontEditor::SaveClick);
    connect(actFontExport, &QAction::triggered, this, &TFontEditor::ExportClick);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // edit_ is read at the moment of the click, because Open replaces the object. A direct
    // connection to a TFontEdit would end with the first font.
    connect(actFontUndo, &QAction::triggered, this, [this] { edit_->Undo(); });
    connect(actFontRedo, &QAction::triggered, this, [this] { edit_->Redo(); });
    connect(actFontCut, &QAction::triggered, this, &TFontEditor::CutClick);
    connect(actFontCopy, &QAction::triggered, this, &TFontEditor::CopyClick);
    connect(actFontPaste, &QAction::triggered, this, &TFontEditor::PasteClick);
    connect(actFontPasteToCode, &QAction::triggered, this, &TFontEditor::PasteToCodeClick);
    connect(actFontSelectAll, &QAction::triggered, this, [this] {
        GlyphGrid->SelectAllLamps();
        // Shows Select as the chosen tool without calling SetTool, as setChecked does not trigger
        // the action.
        toolActions.back()->setChecked(true);
    });
    connect(actFontFitWidth, &QAction::triggered, this, &TFontEditor::FitWidthClick);
    connect(actFontFitAll, &QAction::triggered, this, &TFontEditor::FitAllWidthsClick);

    // The menus and the tool bar share the same action objects, so a change of an action's enabled
    // or checked state shows in both.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MenuFontFile"));
    file->addActions({actFontNew, actFontSave, actFontExport});
    file->addSeparator();
    file->addAction(close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("MenuFontEdit"));
    edit->addActions({actFontUndo, actFontRedo});
    edit->addSeparator();
    edit->addActions({actFontCut, actFontCopy, actFontPaste, actFontPasteToCode, actFontSelectAll});
    QMenu* glyph = menuBar()->addMenu(QStringLiteral("&Glyph"));
    glyph->setObjectName(QStringLiteral("MenuFontGlyph"));
    glyph->addActions({actFontFitWidth, actFontFitAll});
    glyph->addSeparator();
    for (QAction* shift : shiftActions)
        glyph->addAction(shift);
    glyph->addSeparator();
    for (QAction* flip : flipActions)
        glyph->addAction(flip);
    QMenu* toolMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    toolMenu->setObjectName(QStringLiteral("MenuFontTools"));
    for (QAction* tool : toolActions)
        toolMenu->addAction(tool);

    QToolBar* bar = addToolBar(QStringLiteral("Font"));
    bar->setObjectName(QStringLiteral("FontToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    AddButton(bar, actFontNew, QStringLiteral("FontNewButton"));
    AddButton(bar, actFontSave, QStringLiteral("FontSaveButton"));
    AddButton(bar, actFontUndo, QStringLiteral("FontUndoButton"));
    AddButton(bar, actFontRedo, QStringLiteral("FontRedoButton"));
    bar->addSeparator();
    for (QAction* tool : toolActions)
        AddButton(bar, tool, tool->objectName() + QStringLiteral("Button"));
    bar->addSeparator();
    AddButton(bar, actFontFitWidth, QStringLiteral("FontFitWidthButton"));
}

void TFontEditor::BuildWidgets()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    GlyphTable = new TGlyphTable(central);
    GlyphTable->setMinimumWidth(330);

    NameBox = new QLineEdit(central);
    NameBox->setObjectName(QStringLiteral("NameBox"));
    NameBox->setAccessibleName(QStringLiteral("Font name"));
    GlyphLabel = new TLiveLabel(QStringLiteral("GlyphLabel"), QStringLiteral("Glyph"), central);
    GlyphGrid = setup_.makeGrid(central);
    WidthBox = new QSpinBox(central);
    WidthBox->setObjectName(QStringLiteral("WidthBox"));
    WidthBox->setAccessibleName(QStringLiteral("Width"));
    // The same limits SetWidth clamps to, so each value the box can give is stored as it stands.
    // Width 0 is allowed.
    WidthBox->setRange(0, kMaxGlyphWidth);
    WidthBox->setSuffix(QStringLiteral(" columns"));

    FindingsList = new QListWidget(central);
    FindingsList->setObjectName(QStringLiteral("FindingsList"));
    FindingsList->setAccessibleName(QStringLiteral("Legibility findings"));
    PairLamps = new TLampView(central);
    PairLamps->setObjectName(QStringLiteral("PairLamps"));
    PairLamps->setAccessibleName(QStringLiteral("The glyphs of the finding"));
    PairLamps->SetPreferredCell(8);
    PairLabel = new TLiveLabel(QStringLiteral("PairLabel"), QStringLiteral("The finding"), central);
    PairLabel->setWordWrap(true);
    PairFirstButton = new QPushButton(central);
    PairFirstButton->setObjectName(QStringLiteral("PairFirstButton"));
    PairSecondButton = new QPushButton(central);
    PairSecondButton->setObjectName(QStringLiteral("PairSecondButton"));

    // The sample goes to one-byte text and back, so the box starts with characters as the font's
    // codes give them. If the conversion fails, the box starts empty.
    SampleBox = new QLineEdit(FromOneByteBytes(ToOneByteText(kSample).value_or(std::string())), central);
    SampleBox->setObjectName(QStringLiteral("SampleBox"));
    SampleBox->setAccessibleName(QStringLiteral("Sample text"));
    SampleBox->setValidator(new TOneByteValidator(SampleBox));
    SignBox = new QComboBox(central);
    SignBox->setObjectName(QStringLiteral("SignBox"));
    SignBox->setAccessibleName(QStringLiteral("Sign format"));
    // One row a format in the order of the table, so the row number is an index into kSignFormats.
    // The handler of the box and SetSignFormat both count on that.
    for (const TSignFormat& format : kSignFormats)
        SignBox->addItem(QStringLiteral("%1 x %2").arg(format.width).arg(format.height));
    SampleLamps = new TLampView(central);
    SampleLamps->setObjectName(QStringLiteral("SampleLamps"));
    SampleLamps->setAccessibleName(QStringLiteral("Sample in lamps"));
    SampleLamps->SetPreferredCell(9);

    auto* nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("&Name:"), NameBox);
    auto* side = new QVBoxLayout;
    auto* widthRow = new QFormLayout;
    widthRow->addRow(QStringLiteral("&Width:"), WidthBox);
    side->addLayout(widthRow);
    side->addWidget(new QLabel(QStringLiteral("Legibility:"), central));
    side->addWidget(FindingsList, 1);
    side->addWidget(PairLamps);
    side->addWidget(PairLabel);
    auto* pairButtons = new QHBoxLayout;
    pairButtons->addWidget(PairFirstButton);
    pairButtons->addWidget(PairSecondButton);
    side->addLayout(pairButtons);
    auto* glyphRow = new QHBoxLayout;
    // Without stretch the grid keeps its own size at the top, and the column beside it takes the
    // width left over.
    glyphRow->addWidget(GlyphGrid, 0, Qt::AlignTop);
    glyphRow->addLayout(side, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(nameRow);
    right->addWidget(GlyphLabel);
    right->addLayout(glyphRow, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(GlyphTable, 1);
    top->addLayout(right, 2);
    auto* sampleRow = new QFormLayout;
    sampleRow->addRow(QStringLiteral("Sa&mple:"), SampleBox);
    sampleRow->addRow(QStringLiteral("S&ign:"), SignBox);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top, 1);
    layout->addLayout(sampleRow);
    layout->addWidget(SampleLamps);

    // The connections come after the widgets are filled. The first row added to SignBox already
    // changes its current index, and its handler would refresh the sample and the findings while
    // no font is open.
    connect(GlyphTable, &TGlyphTable::codeChosen, this, &TFontEditor::ChooseCode);
    connect(GlyphGrid, &TGlyphGridView::lampsEdited, this, [this](const TmyScreen& lamps, const QString& what) {
        // The picture holds the lamps but not the glyph's width, so the width is taken from the
        // glyph as it is now. The edit comes back through glyphsChanged, which shows the stored
        // glyph in the grid.
        edit_->SetGlyph(static_cast<uint8_t>(code_), GlyphFromPicture(lamps, edit_->Glyph(code_).width), what);
    });
    // Each step of a drag arrives here, and TFontEdit merges the steps for one glyph into a single
    // undo command.
    connect(GlyphGrid, &TGlyphGridView::widthDragged, this,
            [this](int width, bool) { edit_->SetWidth(static_cast<uint8_t>(code_), width); });
    connect(GlyphGrid, &TGlyphGridView::problem, this,
            [this](const QString& text) { setup_.prompts.ShowMessage(this, text); });
    connect(WidthBox, &QSpinBox::valueChanged, this,
            [this](int width) { edit_->SetWidth(static_cast<uint8_t>(code_), width); });
    // textEdited comes from the user's typing and not from setText, so filling the box in Open
    // does not rename the font.
    connect(NameBox, &QLineEdit::textEdited, this, [this](const QString& name) {
        // The name bypasses the undo stack: it shows in the title at once, but Undo does not bring
        // the old one back.
        edit_->SetName(name.trimmed().toStdString());
        UpdateTitle();
    });
    connect(SampleBox, &QLineEdit::textChanged, this, &TFontEditor::RefreshSample);
    connect(SignBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the box has no current row.
        if (index < 0 || index >= static_cast<int>(kSignFormats.size()))
            return;
        signWidth_ = kSignFormats[static_cast<size_t>(index)].width;
        signHeight_ = kSignFormats[static_cast<size_t>(index)].height;
        RefreshSample();
        RefreshFindings();
    });
    // Choosing a finding shows its glyphs and chooses the first.
    connect(FindingsList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when nothing is current, for instance after the list is cleared.
        // ShowFinding is told of that too, while choosing a glyph needs a row that exists in
        // findings_.
        ShowFinding(row);
        if (row >= 0 && row < static_cast<int>(findings_.size()))
            ChooseCode(findings_[static_cast<size_t>(row)].code);
    });
    // Goes back to the first glyph after the second was chosen. Clicking the same row of the list
    // again would not do it, because the current row does not change.
    connect(PairFirstButton, &QPushButton::clicked, this, [this] {
        const int row = FindingsList->currentRow();
        if (row >= 0 && row < static_cast<int>(findings_.size()))
            ChooseCode(findings_[static_cast<size_t>(row)].code);
    });
    connect(PairSecondButton, &QPushButton::clicked, this, [this] {
        const int row = FindingsList->currentRow();
        if (row >= 0 && row < static_cast<int>(findings_.size()))
            ChooseCode(findings_[static_cast<size_t>(row)].other);
    });
}

// Replaces the font being edited and shows the new one, keeping the code chosen. `font` must not
// refer into the font now open, which is deleted before the new one is copied.
void TFontEditor::Open(const TmyChars& font, const std::filesystem::path& ownFile)
{
    if (edit_ != nullptr) {
        // Ended while the old font still exists, so that whatever the gesture hands on has a font
        // to go to.
        GlyphGrid->EndGesture();
        // This cuts the signals of edit_ itself; those of its undo stack are blocked by its
        // destructor, so deleting it does not call back into the window.
        disconnect(edit_, nullptr, this, nullptr);
        delete edit_;
    }
    edit_ = new TFontEdit(font, this);
    ownFile_ = ownFile;
    connect(edit_, &TFontEdit::aboutToChange, this, &TFontEditor::BeforeChange);
    connect(edit_, &TFontEdit::glyphsChanged, this, &TFontEditor::GlyphsChanged);
    // The stack is part of edit_, so the connections made from it here end when the next font
    // replaces it.
    QUndoStack& stack = edit_->Stack();
    connect(&stack, &QUndoStack::cleanChanged, this, &TFontEditor::UpdateTitle);
    // A new stack has nothing to undo or redo and emits no change to say so. The old stack went
    // silently, so the actions could still be enabled from the font before.
    actFontUndo->setEnabled(false);
    actFontRedo->setEnabled(false);
    connect(&stack, &QUndoStack::canUndoChanged, actFontUndo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, actFontRedo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, this, [this](const QString& text) {
        actFontUndo->setToolTip(text.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo %1").arg(text));
    });
    connect(&stack, &QUndoStack::redoTextChanged, this, [this](const QString& text) {
        actFontRedo->setToolTip(text.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo %1").arg(text));
    });
    // Set before UpdateTitle below, which takes the name from this box and not from the font.
    NameBox->setText(QString::fromStdString(font.name));
    GlyphTable->ShowFont(*edit_);
    {
        // Without the blocker the table could answer with codeChosen and enter ChooseCode before
        // the new font is fully shown.
        const QSignalBlocker blocker(GlyphTable);
        GlyphTable->SetCurrentCode(code_);
    }
    ShowCurrentGlyph();
    RefreshSample();
    RefreshFindings();
    UpdateTitle();
}

void TFontEditor::SetSignFormat(int width, int height)
{
    // Works through the box: its signal updates the sign's size, the sample and the findings. A
    // size not in the table changes nothing, and neither does the one already chosen.
    for (std::size_t i = 0; i < kSignFormats.size(); ++i)
        if (kSignFormats[i].width == width && kSignFormats[i].height == height)
            SignBox->setCurrentIndex(static_cast<int>(i));
}

void TFontEditor::ChooseCode(int code)
{
    // Codes come from the table and from findings alike; one outside the range of glyphs is
    // ignored, and the glyph shown stays.
    if (code < kFirstGlyphCode || code > kLastGlyphCode)
        return;
    // The gesture must end before code_ changes. The handler of lampsEdited stores lamps under
    // code_, so a drawing finished later would land on the newly chosen glyph.
    BeforeChange();
    code_ = code;
    {
        // The choice may have come from the table itself; blocked, it does not send the same code
        // back here.
        const QSignalBlocker blocker(GlyphTable);
        GlyphTable->SetCurrentCode(code);
    }
    ShowCurrentGlyph();
}

void TFontEditor::BeforeChange()
{
    // Reached from aboutToChange, from choosing another glyph and from closing: in each case a
    // drawing in progress ends against the glyph it was begun on.
    GlyphGrid->EndGesture();
}

void TFontEditor::GlyphsChanged(const QList<int>& codes)
{
    for (const int code : codes)
        GlyphTable->Refresh(*edit_, static_cast<uint8_t>(code));
    // The grid is redrawn just when its own glyph is among the codes, as with an undo that touches
    // several glyphs.
    if (codes.contains(code_))
        ShowCurrentGlyph();
    // The sample and the findings are redone whichever codes changed, since both draw on more than
    // the glyph chosen.
    RefreshSample();
    RefreshFindings();
    UpdateTitle();
}

void TFontEditor::ShowCurrentGlyph()
{
    const TMyChar& glyph = edit_->Glyph(static_cast<uint8_t>(code_));
    // The picture spans kMaxGlyphWidth columns whatever the glyph's width, which is why the width
    // is handed over separately. Lamps beyond the width thus reach the grid and survive an edit
    // there.
    GlyphGrid->ShowGlyph(GlyphPicture(glyph, edit_->Font().height), glyph.width);
    {
        // Keeps the box from reporting the width shown here as an edit by the user.
        const QSignalBlocker blocker(WidthBox);
        WidthBox->setValue(glyph.width);
    }
    GlyphLabel->SetText(QStringLiteral("%1, code %2").arg(FromUtf8(QuotedCharacter(static_cast<uint8_t>(code_)))).arg(code_));
    // The grid carries the same words for screen readers, so they change with each glyph shown.
    GlyphGrid->setAccessibleDescription(GlyphLabel->text());
}

void TFontEditor::UpdateTitle()
{
    const QString name = NameBox->text().trimmed();
    // Qt puts its mark for unsaved changes where "[*]" stands and removes the placeholder
    // otherwise. An empty name gives "Font editor - unnamed".
    setWindowTitle(QStringLiteral("Font editor - %1[*]").arg(name.isEmpty() ? QStringLiteral("unnamed") : name));
    // Taken from the stack's clean state, so undoing back to the saved point clears the mark as
    // well.
    setWindowModified(!edit_->Stack().isClean());
}

void TFontEditor::closeEvent(QCloseEvent* event)
{
    // A drawing in progress is finished first, so that it counts as a change when AskToSave looks
    // at the font. If that returns false, the event is ignored and the window stays open.
    BeforeChange();
    if (AskToSave())
        event->accept();
    else
        event->ignore();
}

}  // namespace lumivane
