// The font editor's commands: glyph edits, the glyph clipboard, New font,
// Save and Export.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <system_error>

#include "editor/content/fontEdit.h"
#include "editor/content/fontEditor.h"
#include "editor/content/newFontDialog.h"
#include "editor/widgets/glyphGridView.h"
#include "editor/widgets/userPrompts.h"
#include "formats/nativePath.h"
#include "model/platformFiles.h"
#include "text/bdfExport.h"
#include "text/fontGlyphs.h"
#include "text/fontSave.h"

namespace lumivane {

namespace {

// A glyph on the clipboard: its code, the rows of its font, its width, then
// those rows, one byte each as in a font file.
constexpr const char* kGlyphMimeType = "application/x-lumivane-glyph";

// Turns the editor's commands into changes of the font that edit_ holds, and carries glyphs to the
// clipboard and fonts to disk. Edits of one glyph pass through ChangeGlyph, which works on a copy
// of the glyph at code_; pastes and the fitting of every width hand their glyphs to edit_
// directly. The undo stack's clean state tells AskToSave whether there is anything to ask, and a
// successful SaveClick sets it again. SaveClick also keeps the written path in ownFile_, which
// lets the next save to that file go ahead without a question.
struct TClipGlyph {
    uint8_t code = 0;
    TMyChar glyph;
};

// Puts two forms of the glyph on the clipboard: the packed bytes that GlyphFromMimeData reads
// back, and a picture in '#' and '.' for programs that take text. The byte order here and the
// checks there must change together.
QMimeData* GlyphMimeData(uint8_t code, const TMyChar& glyph, int height)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(code));
    bytes.append(static_cast<char>(height));
    bytes.append(static_cast<char>(glyph.width));
    QString text;
    for (int row = 0; row < height; ++row) {
        bytes.append(static_cast<char>(glyph.rows[static_cast<size_t>(row)]));
        // The bound is inclusive, so a width of 3 gives four characters a line; the cap keeps the
        // column index below kMaxGlyphWidth.
        for (int column = 0; column <= std::min<int>(glyph.width, kMaxGlyphWidth - 1); ++column)
            text += GlyphLamp(glyph, column, row) ? QLatin1Char('#') : QLatin1Char('.');
        text += QLatin1Char('\n');
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kGlyphMimeType), bytes);
    data->setText(text);
    return data;
}

// The glyph of the clipboard; nothing when it holds none or a damaged one.
std::optional<TClipGlyph> GlyphFromMimeData(const QMimeData* data)
{
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kGlyphMimeType)))
        return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(kGlyphMimeType));
    // The three header bytes must be there before byte(1) is read below.
    if (bytes.size() < 3)
        return std::nullopt;
    const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(bytes.at(i)); };
    const int height = byte(1);
    // The clipboard can be filled by another program, so the code, height and width are checked
    // before they are used as indexes. The length must match exactly: a height of 10 needs 13
    // bytes, which also keeps the row loop inside the array.
    if (byte(0) < kFirstGlyphCode || byte(0) > kLastGlyphCode || height > kMaxFontHeight ||
        byte(2) > kMaxGlyphWidth || bytes.size() != 3 + height)
        return std::nullopt;
    TClipGlyph clip;
    clip.code = byte(0);
    clip.glyph.width = byte(2);
    for (int row = 0; row < height; ++row)
        clip.glyph.rows[static_cast<size_t>(row)] = byte(3 + row);
    return clip;
}

// Uses symlink_status, which doesn't follow links, so a link whose target is gone still counts as
// a file in the way. A path that can't be examined counts as existing too, since its type is then
// not not_found; SaveClick would rather ask than overwrite unannounced.
bool Exists(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
}

// Compares the files themselves, not the spelling of their paths. An empty path, or an error such
// as a missing file, gives false, so a font without a file of its own never matches.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

}  // namespace

void TFontEditor::ChangeGlyph(const std::function<void(TMyChar&)>& change, const QString& what)
{
    // Comes before the glyph is read, so the copy is taken after the grid's gesture has ended.
    BeforeChange();
    TMyChar glyph = edit_->Glyph(static_cast<uint8_t>(code_));
    change(glyph);
    edit_->SetGlyph(static_cast<uint8_t>(code_), glyph, what);
}

void TFontEditor::FitWidthClick()
{
    const int height = edit_->Font().height;
    ChangeGlyph([height](TMyChar& glyph) { FitGlyphWidth(glyph, height); }, QStringLiteral("Fit width"));
}

void TFontEditor::FitAllWidthsClick()
{
    // Every code goes to edit_ in one SetGlyphs call under one caption, including glyphs whose
    // width already fitted.
    BeforeChange();
    TmyChars font = edit_->Font();
    FitFontWidths(font);
    std::vector<std::pair<uint8_t, TMyChar>> glyphs;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code)
        glyphs.emplace_back(static_cast<uint8_t>(code), font.chars[static_cast<size_t>(code)]);
    edit_->SetGlyphs(glyphs, QStringLiteral("Fit all widths"));
}

void TFontEditor::ShiftClick(int direction)
{
    static const QString kNames[] = {QStringLiteral("Shift left"), QStringLiteral("Shift right"),
                                     QStringLiteral("Shift up"), QStringLiteral("Shift down")};
    // The same number picks the caption and is cast to TGlyphShift, so kNames must keep the order
    // of that enum. The check comes before either use.
    if (direction < 0 || direction > 3)
        return;
    const int height = edit_->Font().height;
    ChangeGlyph([=](TMyChar& glyph) { ShiftGlyph(glyph, height, static_cast<TGlyphShift>(direction)); },
                kNames[direction]);
}

void TFontEditor::FlipClick(int flip)
{
    if (flip < 0 || flip > 1)
        return;
    const int height = edit_->Font().height;
    ChangeGlyph([=](TMyChar& glyph) { FlipGlyph(glyph, height, static_cast<TGlyphFlip>(flip)); },
                flip == 0 ? QStringLiteral("Flip horizontally") : QStringLiteral("Flip vertically"));
}

// ---- the clipboard: lamps selected in the grid, or whole glyphs ----

void TFontEditor::CopyClick()
{
    // Lamps selected in the grid take precedence over the whole glyph, here and in CutClick.
    if (GlyphGrid->HasSelection()) {
        GlyphGrid->CopyLamps();
        return;
    }
    const auto code = static_cast<uint8_t>(code_);
    QGuiApplication::clipboard()->setMimeData(GlyphMimeData(code, edit_->Glyph(code), edit_->Font().height));
    statusBar()->showMessage(QStringLiteral("Copied the glyph of %1").arg(QString::fromStdString(QuotedCharacter(code))));
}

void TFontEditor::CutClick()
{
    if (GlyphGrid->HasSelection()) {
        GlyphGrid->CutLamps();
        return;
    }
    // The copy must come first, as the next step replaces the glyph with an empty one.
    CopyClick();
    ChangeGlyph([](TMyChar& glyph) { glyph = TMyChar{}; }, QStringLiteral("Cut glyph"));
}

void TFontEditor::PasteClick()
{
    // A whole glyph is tried first and replaces the one at code_, whatever code it was copied
    // from. Otherwise the grid tries the clipboard as lamps, and on success the last tool is
    // checked, so the order of toolActions matters here.
    if (const std::optional<TClipGlyph> clip = GlyphFromMimeData(QGuiApplication::clipboard()->mimeData())) {
        BeforeChange();
        edit_->SetGlyph(static_cast<uint8_t>(code_), clip->glyph, QStringLiteral("Paste glyph"));
        return;
    }
    if (GlyphGrid->PasteLamps())
        toolActions.back()->setChecked(true);
    else
        statusBar()->showMessage(QStringLiteral("The clipboard holds no glyph and no lamps"));
}

void TFontEditor::PasteToCodeClick()
{
    const std::optional<TClipGlyph> clip = GlyphFromMimeData(QGuiApplication::clipboard()->mimeData());
    if (!clip) {
        statusBar()->showMessage(QStringLiteral("The clipboard holds no glyph"));
        return;
    }
    // Moves the editor to the glyph's own code first, so the glyph being replaced is the one
    // chosen. The code was range-checked when the clipboard was read.
    ChooseCode(clip->code);
    edit_->SetGlyph(clip->code, clip->glyph, QStringLiteral("Paste glyph"));
}

// ---- the font's files ----

bool TFontEditor::AskToSave()
{
    if (edit_->Stack().isClean())
        return true;
    const QString name = NameBox->text().trimmed();
    switch (setup_.prompts.AskYesNoCancel(this, QStringLiteral("Save the font \"%1\"?").arg(name))) {
        case TUserPrompts::Answer::Yes:
            // Passes on the result of the save, so a refused name, a declined replacement or a
            // write error stops the caller just as Cancel does.
            return SaveClick();
        case TUserPrompts::Answer::No:
            return true;
        case TUserPrompts::Answer::Cancel:
            return false;
    }
    return false;
}

bool TFontEditor::SaveClick()
{
    BeforeChange();
    const QString name = NameBox->text().trimmed();
    const std::string fileName = NativePath(name).string();
    // The name is checked before it becomes part of a path.
    if (const std::string problem = FontNameProblem(fileName); !problem.empty()) {
        setup_.prompts.ShowMessage(this, name + QLatin1Char(':') + QString::fromStdString(problem));
        return false;
    }
    const std::filesystem::path& folder = setup_.userFontFolder;
    // mkpath also succeeds when the folder is already there, so this fails just for an empty path
    // or a folder that can't be made.
    if (folder.empty() || !QDir().mkpath(PathToQString(folder))) {
        setup_.prompts.ShowMessage(this, PathToQString(folder) + QStringLiteral(":cannot make the folder"));
        return false;
    }
    // The extension is appended to the name, not swapped in: "a.b" becomes "a.b.fnt".
    const std::filesystem::path file = folder / std::filesystem::path(fileName + ".fnt");
    // Both answers are taken before writing, because afterwards the file exists in either case.
    const bool own = SameFile(file, ownFile_);
    const bool existed = Exists(file);
    if (existed && !own &&
        setup_.prompts.AskYesNoCancel(this, QStringLiteral("%1 exists. Replace it?").arg(PathToQString(file))) !=
            TUserPrompts::Answer::Yes)
        return false;
    // The name is set on a copy; the edited font takes it further down, once the file is written.
    TmyChars font = edit_->Font();
    font.name = fileName;
    const TSavedFont saved =
        SaveImportedFont(font, folder, fileName, existed ? TFontFileTaken::Replace : TFontFileTaken::Refuse);
    if (!saved) {
        setup_.prompts.ShowMessage(this, QString::fromStdString(saved.error));
        return false;
    }
    edit_->SetName(fileName);
    // Follows SetName, so that the state marked as saved includes the new name.
    edit_->Stack().setClean();
    ownFile_ = saved.file;
    UpdateTitle();
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(PathToQString(saved.file)));
    // The callback may be unset, and calling an empty std::function throws. It gets existed, so
    // replaced is also true for another font's file that the user agreed to replace.
    if (setup_.saved)
        setup_.saved(font, saved.file, existed);
    return true;
}

void TFontEditor::ExportClick()
{
    BeforeChange();
    TmyChars font = edit_->Font();
    font.name = NativePath(NameBox->text().trimmed()).string();
    // The text is built before a file name is asked for, so a font that can't be exported is
    // reported without opening the file dialog.
    const TBdfFont bdf = ExportBdf(font);
    if (!bdf) {
        setup_.prompts.ShowMessage(this, NameBox->text().trimmed() + QLatin1Char(':') + QString::fromStdString(bdf.error));
        return;
    }
    // A slash in the name would be read as a folder, so "a/b" is suggested as "a_b.bdf".
    const QString fileName = setup_.prompts.SaveBdfFileName(
        this, QDir(QDir::homePath()).filePath(NameBox->text().trimmed().replace(QLatin1Char('/'), QLatin1Char('_')) +
                                    QStringLiteral(".bdf")));
    if (fileName.isEmpty())
        return;
    if (const std::string error =
            ReplaceFileContent(NativePath(fileName), reinterpret_cast<const uint8_t*>(bdf.text.data()), bdf.text.size());
        !error.empty()) {
        setup_.prompts.ShowMessage(this, fileName + QLatin1Char(':') + QString::fromStdString(error));
        return;
    }
    // Exporting leaves the clean state and ownFile_ alone, so unsaved changes are still asked
    // about later.
    statusBar()->showMessage(QStringLiteral("Exported %1").arg(fileName));
}

void TFontEditor::NewFontClick()
{
    BeforeChange();
    TNewFontDialog dialog(setup_.prompts, edit_->Font().height > 0 ? edit_->Font().height : signHeight_, this);
    // The tests run in this order on purpose: cancelling the dialog asks nothing about the current
    // font, and cancelling the question keeps that font open.
    if (dialog.exec() != QDialog::Accepted || !dialog.Result() || !AskToSave())
        return;
    Open(*dialog.Result());
}

}  // namespace lumivane
