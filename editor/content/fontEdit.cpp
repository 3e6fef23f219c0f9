/*
 * Converts glyphs to lamp pictures and back, and holds a font whose glyphs change through undo
 * commands. An edit that would change something is announced with aboutToChange and pushed; the
 * push runs redo, which reaches Apply, and Apply writes the glyphs and emits glyphsChanged. Undo
 * takes the same way with the old glyphs, so a listener needs no other signal to follow the lamps.
 */
#include "editor/content/fontEdit.h"

#include <QUndoCommand>
#include <algorithm>

#include "text/fontGlyphs.h"

namespace lumivane {

namespace {

constexpr int kWidthCommand = 1;

bool SameGlyph(const TMyChar& a, const TMyChar& b)
{
    return a.width == b.width && a.rows == b.rows;
}

}  // namespace

TmyScreen GlyphPicture(const TMyChar& glyph, int height)
{
    // A height of 0 still gives one row, which the loop leaves as it was made.
    TmyScreen picture(kMaxGlyphWidth, std::max(height, 1));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < kMaxGlyphWidth; ++column)
            picture.SetPixel(column, row, GlyphLamp(glyph, column, row) ? 1 : 0);
    return picture;
}

TMyChar GlyphFromPicture(const TmyScreen& picture, int width)
{
    TMyChar glyph;
    glyph.width = static_cast<uint8_t>(std::clamp(width, 0, kMaxGlyphWidth));
    for (int row = 0; row < picture.Height(); ++row)
        for (int column = 0; column < picture.Width(); ++column)
            SetGlyphLamp(glyph, column, row, picture.GetPixel(column, row) != 0);
    return glyph;
}

// Glyphs of the font replaced, and put back by an undo.
class TGlyphsCommand : public QUndoCommand {
public:
    using Glyphs = std::vector<std::pair<uint8_t, TMyChar>>;

    TGlyphsCommand(TFontEdit& edit, Glyphs before, Glyphs after, const QString& text, bool width)
        : QUndoCommand(text), edit_(edit), before_(std::move(before)), after_(std::move(after)), width_(width)
    {
    }

    void redo() override { edit_.Apply(after_); }
    void undo() override { edit_.Apply(before_); }
    // QUndoStack tries to merge neighbours with equal ids, and -1 means no merging. That also
    // makes the cast in mergeWith valid for the commands pushed here.
    int id() const override { return width_ ? kWidthCommand : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TGlyphsCommand*>(other);
        if (next->after_.size() != 1 || after_.size() != 1 || next->after_[0].first != after_[0].first)
            return false;
        // before_ is kept, so one undo goes back to the width before the first step. Steps from 5
        // to 6 and back to 5 cancel out, and the stack drops the obsolete command.
        after_ = next->after_;
        setObsolete(SameGlyph(after_[0].second, before_[0].second));
        return true;
    }

private:
    TFontEdit& edit_;
    Glyphs before_;
    Glyphs after_;
    bool width_;
};

// opened_ copies font_, because the parameter has been moved from by then; font_ must stay
// declared first.
TFontEdit::TFontEdit(TmyChars font, QObject* parent) : QObject(parent), font_(std::move(font)), opened_(font_) {}

TFontEdit::~TFontEdit()
{
    // The commands refer to this object; nobody hears of them going.
    stack_.blockSignals(true);
    stack_.clear();
}

bool TFontEdit::Changed(uint8_t code) const
{
    return !SameGlyph(font_.chars[code], opened_.chars[code]);
}

void TFontEdit::SetGlyph(uint8_t code, const TMyChar& glyph, const QString& what)
{
    SetGlyphs({{code, glyph}}, what);
}

void TFontEdit::SetGlyphs(const std::vector<std::pair<uint8_t, TMyChar>>& glyphs, const QString& what)
{
    TGlyphsCommand::Glyphs before;
    TGlyphsCommand::Glyphs after;
    for (const auto& [code, glyph] : glyphs) {
        // The glyph is fitted in a scratch font of the same height, so the fitted form is what
        // gets compared and stored.
        TmyChars fitted;
        fitted.height = font_.height;
        PutGlyph(fitted, code, glyph);
        if (SameGlyph(fitted.chars[code], font_.chars[code]))
            continue;
        before.emplace_back(code, font_.chars[code]);
        after.emplace_back(code, fitted.chars[code]);
    }
    if (after.empty())
        return;
    emit aboutToChange();
    stack_.push(new TGlyphsCommand(*this, std::move(before), std::move(after), what, false));
}

void TFontEdit::SetWidth(uint8_t code, int width)
{
    TMyChar glyph = font_.chars[code];
    // The rows are untouched, so lamps beyond a narrower width come back when the glyph is widened
    // again.
    glyph.width = static_cast<uint8_t>(std::clamp(width, 0, kMaxGlyphWidth));
    if (glyph.width == font_.chars[code].width)
        return;
    emit aboutToChange();
    stack_.push(new TGlyphsCommand(*this, {{code, font_.chars[code]}}, {{code, glyph}}, QStringLiteral("Width"), true));
}

void TFontEdit::Undo()
{
    // Checked first, so that aboutToChange is not emitted when no change follows.
    if (!stack_.canUndo())
        return;
    emit aboutToChange();
    stack_.undo();
}

void TFontEdit::Redo()
{
    if (!stack_.canRedo())
        return;
    emit aboutToChange();
    stack_.redo();
}

void TFontEdit::Apply(const std::vector<std::pair<uint8_t, TMyChar>>& glyphs)
{
    QList<int> codes;
    for (const auto& [code, glyph] : glyphs) {
        font_.chars[code] = glyph;
        codes << code;
    }
    // Emitted once, after all glyphs are written, so listeners see the finished font.
    emit glyphsChanged(codes);
}

}  // namespace lumivane
