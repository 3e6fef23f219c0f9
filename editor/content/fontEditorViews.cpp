// The font editor's views of the font: the sample line and the legibility
// findings with the pair of the one chosen.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

#include "editor/content/fontEdit.h"
#include "editor/content/fontEditor.h"
#include "editor/widgets/lampView.h"
#include "editor/widgets/oneByteValidator.h"
#include "text/fontGlyphs.h"
#include "text/renderText.h"

namespace lumivane {

namespace {

// The pair of a finding drawn with this many dark columns between them.
constexpr int kPairGap = 2;

}  // namespace

const TmyScreen& TFontEditor::Sample() const
{
    return SampleLamps->Screen();
}

// The sample is drawn with a copy of the edited font in a font set of its own, so no other font
// can take part and the edit keeps its font.
void TFontEditor::RefreshSample()
{
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(edit_->Font()));
    TmyScreen screen(signWidth_, signHeight_);
    RenderText(screen, OneByteBytes(SampleBox->text()), fonts, 0);
    SampleLamps->Show(screen);
}

void TFontEditor::RefreshFindings()
{
    // The finding chosen stays chosen while the check still finds it.
    const int chosen = FindingsList->currentRow();
    // The finding itself is copied before findings_ is replaced, because the new check may put it
    // in another row. The bounds also cover the "Nothing found" row, which is row 0 with findings_
    // empty.
    const std::optional<TLegibilityFinding> kept =
        chosen >= 0 && chosen < static_cast<int>(findings_.size())
            ? std::optional(findings_[static_cast<size_t>(chosen)])
            : std::nullopt;
    findings_ = CheckLegibility(edit_->Font(), {signWidth_, signHeight_});
    // With signals blocked, nothing listening to the list reacts to the half-filled rows, so
    // ShowFinding has to be called directly at the end.
    const QSignalBlocker blocker(FindingsList);
    FindingsList->clear();
    int row = -1;
    for (const TLegibilityFinding& finding : findings_) {
        // The count is read before the item is added and so is the row the item will get: with two
        // items in the list, the third becomes row 2.
        if (kept && finding == *kept)
            row = FindingsList->count();
        FindingsList->addItem(QString::fromStdString(LegibilityText(finding)));
    }
    if (findings_.empty()) {
        auto* none = new QListWidgetItem(QStringLiteral("Nothing found"), FindingsList);
        // Without flags the line can't be selected, and row stays -1, so no pair is shown.
        none->setFlags(Qt::NoItemFlags);
    }
    FindingsList->setCurrentRow(row);
    ShowFinding(row);
}

void TFontEditor::ShowFinding(int row)
{
    // Row -1, or one past the findings, clears the view. The findings then fall into three cases:
    // TooTall shows no glyph, Empty and TooWide show one glyph, and the other kinds show two.
    const bool valid = row >= 0 && row < static_cast<int>(findings_.size());
    const TLegibilityFinding finding = valid ? findings_[static_cast<size_t>(row)] : TLegibilityFinding{};
    const bool pair = valid && finding.kind != TLegibilityKind::Empty && finding.kind != TLegibilityKind::TooWide &&
                      finding.kind != TLegibilityKind::TooTall;
    const bool glyph = valid && finding.kind != TLegibilityKind::TooTall;
    PairFirstButton->setVisible(glyph);
    PairSecondButton->setVisible(pair);
    PairLamps->setVisible(glyph);
    PairLabel->SetText(valid ? QString::fromStdString(LegibilityText(finding)) : QString());
    PairLamps->setAccessibleDescription(PairLabel->text());
    if (!glyph) {
        // With no glyph to show, the lamps go blank at one column, keeping the font's height.
        PairLamps->Show(nullptr, 1, std::max<int>(edit_->Font().height, 1));
        return;
    }
    const TmyChars& font = edit_->Font();
    const int height = std::max<int>(font.height, 1);
    const TMyChar& a = font.chars[finding.code];
    const TMyChar& b = font.chars[finding.other];
    // One column past the glyph's width is shown as well, up to kMaxGlyphWidth. Widths 5 and 3,
    // below that limit, give 6 and 4 columns and a screen of 6 + 2 + 4 = 12, with the second glyph
    // starting at column 8.
    const int widthA = std::min(a.width + 1, kMaxGlyphWidth);
    const int widthB = pair ? std::min(b.width + 1, kMaxGlyphWidth) : 0;
    TmyScreen lamps(widthA + (pair ? kPairGap + widthB : 0), height);
    // This row is a row of lamps and hides the parameter of the same name, which is a row of the
    // list.
    for (int row = 0; row < font.height; ++row) {
        for (int column = 0; column < widthA; ++column)
            lamps.SetPixel(column, row, GlyphLamp(a, column, row) ? 1 : 0);
        for (int column = 0; column < widthB; ++column)
            lamps.SetPixel(widthA + kPairGap + column, row, GlyphLamp(b, column, row) ? 1 : 0);
    }
    PairLamps->Show(lamps);
    PairFirstButton->setText(QStringLiteral("Edit %1").arg(QString::fromStdString(QuotedCharacter(finding.code))));
    PairSecondButton->setText(QStringLiteral("Edit %1").arg(QString::fromStdString(QuotedCharacter(finding.other))));
}

}  // namespace lumivane
