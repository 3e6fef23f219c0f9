// "Import font…" and the Windows-1252 characters of the sign's texts, driven
// as a user does.

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "editor/content/fontImportDialog.h"
#include "editor/widgets/lampView.h"
#include "editor/content/fontImportFeature.h"
#include "model/displayFile.h"
#include "tests/editor/editorFixture.h"
#include "tests/namedPipe.h"
#include "tests/text/fontFixtures.h"
#include "text/bdfExport.h"
#include "text/oneByteText.h"
#include "text/renderText.h"

namespace lumivane::testing {
namespace {

// Faces made here differ in name and in the top row of their A, which is how a test tells which
// one was imported. The row is 16 bits with the leftmost lamp highest, so 0xF800 lights the first
// five.
std::vector<uint8_t> Fnt(const std::string& face, uint16_t topOfA)
{
    return test::SmallFnt(face, 0, test::RowsOfA(topOfA));
}

// Row by row from the top, without the screen's size, so it compares screens of equal dimensions.
std::vector<uint8_t> LampRows(const TmyScreen& screen)
{
    std::vector<uint8_t> lamps;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            lamps.push_back(screen.GetPixel(x, y));
    return lamps;
}

// A file that cannot be opened gives no bytes, and the parsing that follows reports the failure.
std::vector<uint8_t> ReadBytes(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

class FontImportTest : public EditorTest {
protected:
    QString WriteFile(const QString& name, const std::vector<uint8_t>& bytes)
    {
        const QString path = files.filePath(name);
        test::WriteBytes(path.toStdString(), bytes);
        return path;
    }
    // Chooses "Import font…"; while the import dialog is up, `inside` acts
    // in it.
    void ImportFont(const QString& file, std::function<void(TFontImportDialog&)> inside)
    {
        // The answer to the file prompt has to be in place before the action runs, since the
        // prompt comes ahead of the dialog.
        prompts.fontNames = {file};
        bool seen = false;
        // Set before the trigger, which blocks until the modal dialog closes; the timer fires
        // inside the dialog's event loop. `inside` must therefore accept or reject the dialog.
        QTimer::singleShot(0, form.get(), [&] {
            auto* dialog = qobject_cast<TFontImportDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            seen = true;
            inside(*dialog);
        });
        form->fontImport().actImportFont->trigger();
        EXPECT_TRUE(seen) << "the import dialog was not shown";
    }
};

TEST_F(FontImportTest, TheChosenFaceGoesIntoTheUsersFolderAndTheFontListSelected)
{
    TForm1& form = ShowWithUserFonts();
    ASSERT_TRUE(form.fontImport().actImportFont->isEnabled());
    EXPECT_TRUE(form.MenuFile->actions().contains(form.fontImport().actImportFont));
    EXPECT_EQ(form.fontImport().actImportFont->text(), QString::fromUtf8("Import font\u2026"));
    // Also the index that the first imported font will get.
    const int shipped = form.ComboBox1->count();
    const QString fon = WriteFile("two.fon", test::FonBytes({Fnt("Thin", 0x2000), Fnt("Wide", 0xF800)}));

    ImportFont(fon, [](TFontImportDialog& dialog) {
        ASSERT_EQ(dialog.FaceBox->count(), 2);
        EXPECT_TRUE(dialog.FaceBox->itemText(1).contains(QStringLiteral("Wide")));
        dialog.FaceBox->setCurrentIndex(1);
        EXPECT_EQ(dialog.SizeBox->text(), QStringLiteral("Automatic"));
        ASSERT_TRUE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        // The sample shows the face's own A and euro sign in lamps.
        const TmyScreen& sample = dialog.Preview->Screen();
        ASSERT_EQ(sample.Height(), 7);
        TmyFonts fonts;
        // The list holds a copy of the dialog's font at index 0, so the expected lamps come from
        // the very font that OK would import.
        fonts.Add(std::make_unique<TmyChars>(*dialog.Result().font));
        TmyScreen expected(sample.Width(), 7);
        RenderText(expected, ToOneByteText(TFontImportDialog::kSample).value(), fonts, 0);
        EXPECT_EQ(LampRows(sample), LampRows(expected));
        // 0xF8 is the top row of Wide's A, five lamps; Thin's would be 0x20. This shows that
        // changing the face changed the result.
        EXPECT_EQ(dialog.Result().font->chars['A'].rows[0], 0xF8);
        // 0x80 is the euro sign in Windows-1252.
        EXPECT_EQ(dialog.Result().font->chars[0x80].width, 5);
        // The name proposed is selected first so that the typed keys replace it instead of being
        // added to it.
        dialog.NameBox->selectAll();
        QTest::keyClicks(dialog.NameBox, QStringLiteral("Wide A"));
        QTest::mouseClick(dialog.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });

    ASSERT_EQ(form.ComboBox1->count(), shipped + 1);
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("Wide A"));
    EXPECT_EQ(form.fontIndex, shipped);
    EXPECT_EQ(form.fonts().FontHeight(shipped), 7);
    // Read back from the disk, so the file itself is checked and not only the font in the list.
    const ParsedFont saved = ParseFont(ReadBytes(userFonts + QStringLiteral("/Wide A.fnt")), "Wide A");
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.font->chars['A'].rows[0], 0xF8);

    // A second import of the same name keeps the first file.
    ImportFont(fon, [](TFontImportDialog& dialog) {
        dialog.NameBox->setText(QStringLiteral("Wide A"));
        dialog.accept();
    });
    // A name already taken gets a number after it, and both files exist afterwards.
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("Wide A 2"));
    EXPECT_TRUE(QFile::exists(userFonts + QStringLiteral("/Wide A.fnt")));
    EXPECT_TRUE(QFile::exists(userFonts + QStringLiteral("/Wide A 2.fnt")));
    EXPECT_EQ(prompts.messages, QStringList());
}

TEST_F(FontImportTest, ThePreviewNamesWhatThePassersByCouldNotReadAndTrimmingIsAChoice)
{
    ShowWithUserFonts();
    // Every glyph's lamps begin in column 0, so that trimming moves none.
    TmyChars font = test::LegibleFont();
    // Sets the leftmost lamp of the rows that have one lit, so 0x18 becomes 0x98. Empty rows stay
    // 0, so a blank glyph stays blank.
    for (TMyChar& glyph : font.chars)
        for (uint8_t& row : glyph.rows)
            row = row != 0 ? static_cast<uint8_t>(row | 0x80) : row;
    font.name = "Alike";
    // Makes the one pair that the legibility check has to name.
    font.chars['M'] = font.chars['H'];
    const TBdfFont bdf = ExportBdf(font);
    ASSERT_TRUE(bdf) << bdf.error;
    const QString file = WriteFile("alike.bdf", std::vector<uint8_t>(bdf.text.begin(), bdf.text.end()));
    ImportFont(file, [&](TFontImportDialog& dialog) {
        EXPECT_TRUE(dialog.TrimBox->isChecked());
        EXPECT_EQ(dialog.FindingsLabel->text(), QStringLiteral("Legibility:\n\"H\" and \"M\" look the same"));
        EXPECT_EQ(dialog.Result().font->height, 5) << "trimmed to the rows inked";
        // Without trimming the rows that no glyph inks come back, and the font must equal the
        // exported one byte for byte.
        dialog.TrimBox->setChecked(false);
        ASSERT_TRUE(dialog.Result());
        EXPECT_EQ(FontFileBytes(*dialog.Result().font), FontFileBytes(font));
        dialog.reject();
    });
}

TEST_F(FontImportTest, ANameThatWouldLeaveTheFolderOrHideTheFileIsRefused)
{
    TForm1& form = ShowWithUserFonts();
    const int shipped = form.ComboBox1->count();
    const TmyChars font = test::UniformFont(5, 2, 0xC0);
    // The names go straight to AddImportedFont, past the dialog, so the rule has to hold there.
    // The second one is a\b, with a backslash as separator.
    for (const QString& name : {QStringLiteral("../up"), QStringLiteral("a\\b"), QStringLiteral(".hidden")}) {
        prompts.messages.clear();
        EXPECT_FALSE(form.fontImport().AddImportedFont(font, name)) << name.toStdString();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].startsWith(name + QLatin1Char(':')))
            << prompts.messages[0].toStdString();
    }
    EXPECT_EQ(form.ComboBox1->count(), shipped);
    EXPECT_TRUE(QDir(userFonts).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("user/up.fnt"))));
}

TEST_F(FontImportTest, ASizeTooLargeForATrueTypeFaceDisablesOk)
{
    ShowWithUserFonts();
    const int shipped = form->ComboBox1->count();
    ImportFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
               [](TFontImportDialog& dialog) {
                   EXPECT_TRUE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
                   EXPECT_TRUE(dialog.NameBox->text().contains(QStringLiteral("DejaVu Sans Mono")));
                   // A size too large must switch OK off and say why, and going back to 8 must
                   // switch it on again; the refusal does not stick.
                   dialog.SizeBox->setValue(16);
                   EXPECT_FALSE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
                   EXPECT_TRUE(dialog.StatusLabel->text().contains(QStringLiteral("at 16 pixels; at most 8")))
                       << dialog.StatusLabel->text().toStdString();
                   dialog.SizeBox->setValue(8);
                   EXPECT_TRUE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
                   dialog.reject();
               });
    EXPECT_EQ(form->ComboBox1->count(), shipped) << "cancelled";
    // Cancelling leaves no trace, not even an empty fonts folder.
    EXPECT_FALSE(QFileInfo::exists(userFonts));
}

TEST_F(FontImportTest, AFileThatIsNoFontIsNamedAndNoDialogShows)
{
    ShowWithUserFonts();
    // Opening a named pipe for reading waits for a writer, so the import has to refuse it by its
    // kind before reading, or the test would hang.
    const QString fifo = files.filePath(QStringLiteral("pipe.ttf"));
    const bool piped = testing::MakeNamedPipe(QFile::encodeName(fifo).constData());
    const QString text = WriteFile("text.ttf", {'n', 'o', '\n'});
    // Where no pipe can be made, the text file alone is tried.
    if (piped)
        prompts.fontNames = {fifo, text};
    else
        prompts.fontNames = {text};
    // Counted before the imports run, because each takes its answer from the list of names. No
    // timer is set here to close a dialog, as none may appear.
    const auto count = prompts.fontNames.size();
    for (std::size_t i = 0; i < count; ++i)
        form->fontImport().actImportFont->trigger();
    ASSERT_EQ(static_cast<std::size_t>(prompts.messages.size()), count);
    if (piped)
        EXPECT_EQ(prompts.messages[0], fifo + QStringLiteral(":not a regular file (a named pipe)"));
    EXPECT_TRUE(prompts.messages.back().startsWith(text + QStringLiteral(":not a font file")))
        << prompts.messages.back().toStdString();
}

TEST_F(EditorTest, TheEuroSignTypedInANameAndATextLineIsSavedAndDrawn)
{
    TForm1& form = Show();
    // Without the sign in font 0 the drawn comparison below would prove nothing.
    ASSERT_GT(form.fonts().GlyphWidth(0, 0x80), 0) << "font 0 has a euro sign";
    const QString price = QString::fromUtf8("\u20ac 4,99");
    TypeName(0, price);
    form.Edit2->setFocus();
    TypeKeys(QString::fromUtf8("\u201cSale\u201d \u2013 ") + price);

    ASSERT_EQ(form.project().positions[0].Count(), 1);
    const TmyScreen& screen = *form.project().positions[0].frames[0].screen;
    // The euro sign, one character in the input, is kept as the single Windows-1252 byte 0x80.
    EXPECT_EQ(screen.text, "\x80 4,99");
    TmyScreen expected(screen.Width(), screen.Height());
    RenderText(expected, "\x80 4,99", form.fonts(), 0);
    EXPECT_EQ(LampRows(screen), LampRows(expected));
    // The same text without the sign must give other lamps. Otherwise a euro sign silently left
    // out could pass, being left out of the expected picture as well.
    TmyScreen withoutEuro(screen.Width(), screen.Height());
    RenderText(withoutEuro, " 4,99", form.fonts(), 0);
    EXPECT_NE(LampRows(screen), LampRows(withoutEuro));

    const QString name = files.filePath(QStringLiteral("euro.gdf"));
    prompts.saveNames = {name};
    form.actSave->trigger();
    const ReadImageResult read = ReadDisplayFile(name.toStdString());
    ASSERT_TRUE(read.image) << read.error;
    const DecodeResult decoded = DecodeImage(*read.image);
    ASSERT_TRUE(decoded);
    // In Windows-1252, 0x93 and 0x94 are the curly quotes and 0x96 the en dash. The escape \x93
    // ends before the S, which is no hexadecimal digit.
    EXPECT_EQ(decoded.project->lines[0], "\x93Sale\x94 \x96 \x80 4,99");
    EXPECT_EQ(decoded.project->positions[0].frames[0].screen->text, "\x80 4,99");

    // Starts an empty project first, so that the texts found afterwards can only come from the
    // file.
    form.NewProject(72, 10);
    prompts.openNames = {name};
    form.actOpen->trigger();
    EXPECT_EQ(form.Edit2->text(), QString::fromUtf8("\u201cSale\u201d \u2013 ") + price);
    EXPECT_EQ(NameCell(0), price);
}

}  // namespace
}  // namespace lumivane::testing
