/*
 * Builds the form for a text effect and turns its values into frames, a preview, notes and a
 * memory cost. A change in the text, a combo box or a spin box leads to Recompute, which reads the
 * widgets back through Effect and Font, converts the text to the font's bytes, makes the frames
 * and measures them. The widgets themselves hold the values, while the converted text and the
 * frames are kept as members for the caller to fetch. SetValues fills the boxes silently and then
 * recomputes once.
 */
#include "editor/content/textEffectDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/widgets/lampView.h"
#include "editor/widgets/liveLabel.h"
#include "editor/widgets/spinSuffix.h"
#include "editor/widgets/timeText.h"
#include "text/unicodeText.h"

namespace lumivane {

namespace {

QSpinBox* NumberBox(QWidget* parent, const char* name, const QString& accessible, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setRange(low, high);
    return box;
}

TLiveLabel* SecondsLabel(QWidget* parent, const char* name, const QString& purpose)
{
    auto* label = new TLiveLabel(QLatin1String(name), purpose, parent);
    // Room for a value is reserved up front, so the row does not shift when the seconds change
    // from one width to another.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0.00 s  ")));
    return label;
}

// A spin box of ticks with the seconds beside it, as the time column shows them.
QWidget* TicksRow(QWidget* parent, QSpinBox* box, QLabel* seconds)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(new QLabel(QStringLiteral("ticks ="), row));
    layout->addWidget(seconds);
    layout->addStretch();
    return row;
}

}  // namespace

TTextEffectDialog::TTextEffectDialog(const TmyProject& project, int position, bool canInsert,
                                     const TmyFonts& fonts, int font, QWidget* parent)
    : QDialog(parent), project_(project), position_(position), fonts_(fonts)
{
    setObjectName(QStringLiteral("TextEffectDialog"));
    setWindowTitle(QStringLiteral("Text effect"));

    TextBox = new QLineEdit(this);
    TextBox->setObjectName(QStringLiteral("TextBox"));
    TextBox->setAccessibleName(QStringLiteral("Text"));
    FontBox = new QComboBox(this);
    FontBox->setObjectName(QStringLiteral("FontBox"));
    FontBox->setAccessibleName(QStringLiteral("Font"));
    for (int i = 0; i < fonts.Count(); ++i)
        FontBox->addItem(QString::fromStdString(fonts.FontName(i)));
    // A font number outside the list falls back to the first font. With no fonts at all the box
    // stays empty and its index is -1, which Recompute takes as nothing to draw with.
    FontBox->setCurrentIndex(font >= 0 && font < fonts.Count() ? font : 0);
    EffectBox = new QComboBox(this);
    EffectBox->setObjectName(QStringLiteral("EffectBox"));
    EffectBox->setAccessibleName(QStringLiteral("Effect"));
    // The captions have to stand in the order of TEffectKind, because SetValues and Effect cast
    // between the box's index and the enum.
    for (const char* caption : kEffectCaptions)
        EffectBox->addItem(QString::fromLatin1(caption));
    StepBox = NumberBox(this, "StepBox", QStringLiteral("Step"), kMinEffectStep, kMaxEffectStep);
    SetCountSuffix(*StepBox, QStringLiteral(" lamp"), QStringLiteral(" lamps"));
    // A frame lasts at least one tick, while the hold time below may be 0. Both end at 255, the
    // largest value that fits the byte in which a frame keeps its time.
    TimeBox = NumberBox(this, "TimeBox", QStringLiteral("Time a frame"), 1, 255);
    TimeSeconds = SecondsLabel(this, "TimeSeconds", QStringLiteral("Time a frame in seconds"));
    HoldBox = NumberBox(this, "HoldBox", QStringLiteral("Hold time"), 0, 255);
    HoldSeconds = SecondsLabel(this, "HoldSeconds", QStringLiteral("Hold time in seconds"));
    SpacingBox = NumberBox(this, "SpacingBox", QStringLiteral("Letter spacing"), 0, kMaxEffectSpacing);
    BlinksBox = NumberBox(this, "BlinksBox", QStringLiteral("Blinks"), 1, kMaxBlinks);
    PlaceBox = new QComboBox(this);
    PlaceBox->setObjectName(QStringLiteral("PlaceBox"));
    PlaceBox->setAccessibleName(QStringLiteral("Vertical placement"));
    // The order has to match TVerticalPlace, as the index is cast to it and back.
    PlaceBox->addItems({QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")});
    InsertBox = new QCheckBox(QStringLiteral("Insert before the current frame"), this);
    InsertBox->setObjectName(QStringLiteral("InsertBox"));
    InsertBox->setAccessibleName(QStringLiteral("Insert before the current frame"));
    InsertBox->setEnabled(canInsert);
    Preview = new TLampView(this);
    // Warnings that wrap take room from the dialog, not from the lamps.
    Preview->setMinimumHeight(Preview->sizeHint().height());
    NotesLabel = new TLiveLabel(QStringLiteral("NotesLabel"), QStringLiteral("Replaced and left out"), this);
    NotesLabel->setWordWrap(true);
    CostLabel = new TLiveLabel(QStringLiteral("CostLabel"), QStringLiteral("Memory cost"), this);
    CostLabel->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    Buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Text:"), TextBox);
    form->addRow(QStringLiteral("&Font:"), FontBox);
    form->addRow(QStringLiteral("&Effect:"), EffectBox);
    form->addRow(QStringLiteral("&Step:"), StepBox);
    form->addRow(QStringLiteral("T&ime a frame:"), TicksRow(this, TimeBox, TimeSeconds));
    form->addRow(QStringLiteral("&Hold time:"), TicksRow(this, HoldBox, HoldSeconds));
    form->addRow(QStringLiteral("&Letter spacing:"), SpacingBox);
    form->addRow(QStringLiteral("&Blinks:"), BlinksBox);
    form->addRow(QStringLiteral("&Vertical placement:"), PlaceBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(InsertBox);
    // The stretch factor gives the preview the spare height when the dialog grows.
    layout->addWidget(Preview, 1);
    layout->addWidget(NotesLabel);
    layout->addWidget(CostLabel);
    layout->addWidget(Buttons);

    // Recompute touches nearly all the widgets, so this first fill has to come after they are
    // created. It runs before the connections below, and the dialog therefore opens with its
    // labels and the OK button already matching the empty text.
    SetValues(QString(), TTextEffect{});
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(TextBox, &QLineEdit::textChanged, this, &TTextEffectDialog::Recompute);
    for (QComboBox* box : {FontBox, EffectBox, PlaceBox})
        connect(box, &QComboBox::currentIndexChanged, this, &TTextEffectDialog::Recompute);
    for (QSpinBox* box : {StepBox, TimeBox, HoldBox, SpacingBox, BlinksBox})
        connect(box, &QSpinBox::valueChanged, this, &TTextEffectDialog::Recompute);
}

void TTextEffectDialog::SetValues(const QString& text, const TTextEffect& effect)
{
    {
        // Without the blockers each setter that changes a value would run Recompute on a mixture
        // of old and new values. They end with this block, so the single call after it sees the
        // complete set. The font and the insert choice are left as they are.
        const QSignalBlocker blockText(TextBox), blockEffect(EffectBox), blockPlace(PlaceBox),
            blockStep(StepBox), blockTime(TimeBox), blockHold(HoldBox), blockSpacing(SpacingBox),
            blockBlinks(BlinksBox);
        TextBox->setText(text);
        EffectBox->setCurrentIndex(static_cast<int>(effect.kind));
        PlaceBox->setCurrentIndex(static_cast<int>(effect.place));
        StepBox->setValue(effect.step);
        TimeBox->setValue(effect.time);
        HoldBox->setValue(effect.hold);
        SpacingBox->setValue(effect.spacing);
        BlinksBox->setValue(effect.blinks);
    }
    Recompute();
}

QString TTextEffectDialog::Text() const
{
    return TextBox->text();
}

TTextEffect TTextEffectDialog::Effect() const
{
    TTextEffect effect;
    // A combo box without a selection reports -1; the lower bound of 0 turns that into the first
    // enumerator instead of an invalid one.
    effect.kind = static_cast<TEffectKind>(std::max(EffectBox->currentIndex(), 0));
    effect.place = static_cast<TVerticalPlace>(std::max(PlaceBox->currentIndex(), 0));
    effect.step = StepBox->value();
    effect.time = TimeBox->value();
    effect.hold = HoldBox->value();
    effect.spacing = SpacingBox->value();
    effect.blinks = BlinksBox->value();
    return effect;
}

int TTextEffectDialog::Font() const
{
    return FontBox->currentIndex();
}

bool TTextEffectDialog::InsertChosen() const
{
    // The check mark counts only when the constructor enabled the box, so a dialog opened without
    // a frame to insert before asks for appending.
    return InsertBox->isEnabled() && InsertBox->isChecked();
}

// Runs from top to bottom in a fixed order: the text is cut to the limit first, then converted,
// made into frames and measured, as each step works on the result of the one before. Text()
// therefore returns the shortened text after a paste that was too long.
void TTextEffectDialog::Recompute()
{
    const TTextEffect effect = Effect();
    // A box the effect does not use is disabled but keeps its value, which Effect still reports
    // and which is there again when the user switches back.
    StepBox->setEnabled(effect.UsesStep());
    BlinksBox->setEnabled(effect.kind == TEffectKind::Blink);
    SpacingBox->setEnabled(effect.kind != TEffectKind::Pages);
    TimeSeconds->SetText(TimeText(effect.time) + QStringLiteral(" s"));
    HoldSeconds->SetText(TimeText(effect.hold) + QStringLiteral(" s"));

    // The limit counts what the user sees; a longer text (a paste) is cut,
    // and the cost line says so until the text changes again.
    if (TextBox->text() != textShown_)
        cutNote_.clear();
    const std::string typed = TextBox->text().toStdString();
    if (CountCharacters(typed) > kMaxEffectText) {
        // Setting the text would otherwise emit textChanged and enter Recompute again from within
        // itself.
        const QSignalBlocker blocker(TextBox);
        TextBox->setText(QString::fromStdString(FirstCharacters(typed, kMaxEffectText)));
        cutNote_ = QStringLiteral("The text was cut to its first %1 characters, as many as an effect takes.")
                       .arg(QString::fromStdString(GroupedNumber(kMaxEffectText)));
    }
    // Remembered after the cut, so a later change of, say, the step finds the same text and leaves
    // the note standing. Typing a character makes the two differ and clears it.
    textShown_ = TextBox->text();
    const int font = Font();
    // Without a font both the conversion and the frames are replaced by empty ones, so nothing
    // from an earlier run remains and OK ends up disabled.
    converted_ = font >= 0 ? transliterator_.Transliterate(TextBox->text().toStdString(), fonts_, font)
                           : TTransliteration{};
    frames_ = font >= 0 ? MakeTextEffect(converted_.bytes, fonts_, font, effect, project_.dispWidth,
                                         project_.dispHeight)
                        : TEffectFrames{};
    std::vector<TLampView::Frame> played;
    played.reserve(frames_.frames.size());
    for (const TEffectFrame& frame : frames_.frames)
        played.push_back({frame.screen, frame.time});
    Preview->SetFrames(frames_.screens, std::move(played));

    QStringList notes;
    for (const std::string& note : TransliterationNotes(converted_))
        notes << QString::fromStdString(note);
    NotesLabel->SetText(notes.join(QLatin1Char('\n')));
    // An empty label is hidden so that it takes no space in the layout.
    NotesLabel->setVisible(!notes.isEmpty());

    // Stays false when there are no frames, which keeps OK disabled on that path too.
    bool fits = false;
    QString cost;
    if (frames_.frames.empty()) {
        cost = fonts_.Count() == 0 ? QStringLiteral("no fonts: nothing can be drawn") : QStringLiteral("no frames");
    } else {
        const TEffectCost measured = MeasureEffectCost(project_, position_, frames_);
        fits = measured.Fits();
        // The search for a smaller step is made only when the frames do not fit, as the cost text
        // has no use for one otherwise. It may find none, and CostText is then given an empty
        // value.
        const std::optional<int> smallest =
            fits ? std::nullopt
                 : SmallestStepThatFits(project_, position_, converted_.bytes, fonts_, font, effect);
        cost = QString::fromStdString(CostText(measured, effect, smallest));
    }
    // The note about the cut goes on a line of its own above the cost.
    CostLabel->SetText(cutNote_.isEmpty() ? cost : cutNote_ + QLatin1Char('\n') + cost);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(fits);
}

}  // namespace lumivane
