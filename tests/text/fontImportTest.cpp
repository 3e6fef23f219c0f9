/*
 * Checks the import of BDF, FNT, FON and TrueType fonts into the program's own format, the reading
 * of font files from disk and the one-byte text encoding that shares the codes 128 to 159. Most
 * fonts are built in memory by the fixtures, so each expected row can be worked out from the hex
 * in the test; the TrueType and PCF files come from the system. An import yields either a font,
 * perhaps with warnings about glyphs left empty, or an error text. The tests therefore assert the
 * result before they look into the font.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/namedPipe.h"
#include "tests/text/fontFixtures.h"
#include "text/fontImport.h"
#include "text/oneByteText.h"

namespace lumivane {
namespace {

using test::BdfGlyph;
using test::BdfText;
using test::FntGlyph;

// An 'A' with a blank column at its left and blank rows above and below, a
// 'g' that reaches one row under the baseline, and an inkless space.
const BdfGlyph kSpace{32, 6, 0, 0, 0, 0, {}};
// The box is 8 rows high and starts 1 below the baseline, so its last row lies under the baseline
// and is blank, like its first. The six inked rows between use columns 1 to 4: 0x48 is .#..#...
// and becomes 0x90 once the blank left column is trimmed.
const BdfGlyph kA{65, 6, 6, 8, 0, -1, {"00", "30", "48", "48", "78", "48", "48", "00"}};
const BdfGlyph kG{103, 6, 4, 5, 1, -1, {"70", "90", "70", "10", "60"}};
// The euro sign by its Unicode value, and extras that do not fit the rows
// of A and g (the en dash two rows above the A) or 8 columns (the em dash).
const BdfGlyph kEuro{0x20AC, 6, 5, 5, 0, 0, {"70", "F8", "40", "F8", "70"}};
// One row at offset 8, while the A's ink ends at row 5 above the baseline.
const BdfGlyph kHighEnDash{0x2013, 6, 4, 1, 0, 8, {"F0"}};
// FF80 has nine lit bits, one more than a row byte can hold.
const BdfGlyph kWideEmDash{0x2014, 10, 9, 1, 0, 2, {"FF80"}};

// A system font outside the source tree; without it the ImportTrueType tests stop in SetUp.
constexpr const char* kTrueType = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kPcfFolder = "/usr/share/fonts/X11/misc";

// A view that owns nothing. A temporary such as Span(BdfText(...)) lives until the full expression
// ends, which covers the ImportFont call it is passed to but nothing after it.
std::span<const uint8_t> Span(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A file that cannot be opened gives an empty vector and no error, so callers have to check for
// emptiness themselves.
std::vector<uint8_t> FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The height must not exceed the row capacity of a glyph, as the end is not checked.
std::vector<uint8_t> GlyphRows(const TMyChar& glyph, int height)
{
    return std::vector<uint8_t>(glyph.rows.begin(), glyph.rows.begin() + height);
}

bool Mentions(const std::vector<std::string>& warnings, const std::string& text)
{
    for (const std::string& warning : warnings)
        if (warning.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(ImportFont, TrimsGlyphsToTheirInkAndRowsToTheInkedRows)
{
    const FontImportResult result = ImportFont(Span(BdfText({kSpace, kA, kG})));
    ASSERT_TRUE(result) << result.error;
    const TmyChars& font = *result.font;
    EXPECT_EQ(result.glyphCount, 3);
    EXPECT_FALSE(result.scalable);
    // A's top ink is 5 rows above the baseline, g's lowest 1 row below it.
    ASSERT_EQ(font.height, 7);
    EXPECT_EQ(font.chars['A'].width, 4);
    // The font's rows run from 5 above the baseline to 1 below, seven in all. The A fills the
    // first six and leaves the last blank; the g starts two rows lower and fills the last.
    EXPECT_EQ(GlyphRows(font.chars['A'], 7),
              (std::vector<uint8_t>{0x60, 0x90, 0x90, 0xF0, 0x90, 0x90, 0x00}));
    EXPECT_EQ(font.chars['g'].width, 4);
    EXPECT_EQ(GlyphRows(font.chars['g'], 7),
              (std::vector<uint8_t>{0x00, 0x00, 0x70, 0x90, 0x70, 0x10, 0x60}));
    EXPECT_EQ(font.chars['B'].width, 0) << "a code the font lacks stays empty";
}

TEST(ImportFont, SpaceIsHalfTheAdvanceUnlessGiven)
{
    const FontImportResult automatic = ImportFont(Span(BdfText({kSpace, kA})));
    ASSERT_TRUE(automatic) << automatic.error;
    EXPECT_EQ(automatic.font->chars[' '].width, 3);

    BdfGlyph wideSpace = kSpace;
    wideSpace.advance = 9;
    // An odd advance rounds up: 9 gives 5, where 6 gave 3.
    EXPECT_EQ(ImportFont(Span(BdfText({wideSpace, kA}))).font->chars[' '].width, 5);

    FontImportOptions options;
    options.spaceWidth = 2;
    const FontImportResult given = ImportFont(Span(BdfText({kSpace, kA})), options);
    ASSERT_TRUE(given) << given.error;
    EXPECT_EQ(given.font->chars[' '].width, 2);
    // With the A alone the font has six rows, since nothing reaches below the baseline.
    EXPECT_EQ(GlyphRows(given.font->chars[' '], 6), std::vector<uint8_t>(6, 0));
}

TEST(ImportFont, ExtrasComeByUnicodeAndThoseThatDoNotFitAreNamed)
{
    const std::string bdf = BdfText({kSpace, kA, kG, kEuro, kHighEnDash, kWideEmDash});
    const FontImportResult result = ImportFont(Span(bdf));
    ASSERT_TRUE(result) << result.error;
    const TmyChars& font = *result.font;
    EXPECT_EQ(font.height, 7) << "extras do not make rows";
    EXPECT_EQ(font.chars[0x80].width, 5);
    // The euro's bottom row sits on the baseline, the sixth row of the font.
    EXPECT_EQ(GlyphRows(font.chars[0x80], 7),
              (std::vector<uint8_t>{0x00, 0x70, 0xF8, 0x40, 0xF8, 0x70, 0x00}));
    // U+2013 and U+2014 belong to codes 0x96 and 0x97. An extra that does not fit is left empty
    // with a warning, whereas a glyph of codes 32 to 126 that is too wide fails the whole import.
    EXPECT_EQ(font.chars[0x96].width, 0);
    EXPECT_EQ(font.chars[0x97].width, 0);
    // The space, A, g and the euro sign; the two dashes left out are not counted.
    EXPECT_EQ(result.glyphCount, 4);
    ASSERT_EQ(result.warnings.size(), 2u);
    EXPECT_TRUE(Mentions(result.warnings, "the glyph of code 150 (\u2013) reaches above the 7 rows"));
    EXPECT_TRUE(Mentions(result.warnings, "the glyph of code 151 (\u2014) is 9 columns wide"));

    FontImportOptions none;
    // Without the extras their glyphs are not examined either, so the dashes that do not fit cause
    // no warning.
    none.cp1252 = false;
    const FontImportResult plain = ImportFont(Span(bdf), none);
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(plain.font->chars[0x80].width, 0);
    EXPECT_TRUE(plain.warnings.empty());
    EXPECT_EQ(plain.glyphCount, 3);
}

// A file to be refused; `error` need only be part of the message, which may say more around it.
struct RefusalCase {
    const char* name;
    std::string file;
    const char* error;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// A font of one bar, one column wide and the given number of rows high. All its rows are inked, so
// the row count alone decides between acceptance at 19 and refusal at 20.
std::string Tall(int rows)
{
    BdfGlyph bar{'|', 2, 1, rows, 0, -1, {}};
    bar.rows.assign(static_cast<size_t>(rows), "80");
    return BdfText({bar});
}

// The width limit is measured on ink: FF80 lights nine columns. OnlyExtras has a drawable euro
// sign and is still refused, because extras cannot set the rows of a font. The 200 characters of
// BrokenBdf end within the header's properties, before the first glyph. The negative sizes show
// that one such glyph refuses the file even when the others are sound.
const RefusalCase kRefusals[] = {
    {"GlyphNineColumnsWide", BdfText({{'W', 9, 9, 1, 0, 0, {"FF80"}}}),
     "the glyph of code 87 (W) is 9 columns wide at 8 pixels; at most 8"},
    {"TwentyRows", Tall(20), "the glyphs of codes 32 to 126 span 20 rows at 8 pixels; at most 19"},
    {"OnlyExtras", BdfText({kEuro}), "the face has no glyph for the codes 32 to 126"},
    {"NotAFont", "hello, world\n", "not a font file"},
    {"Empty", "", "an empty file, not a font"},
    {"BrokenBdf", BdfText({kSpace, kA}).substr(0, 200), "or a damaged one: Font header corrupted"},
    {"NegativeSize", BdfText({kSpace, {'A', 6, -5, -8, 0, -1, {}}, kG}),
     "the glyph of code 65 (A) cannot be drawn at 8 pixels: its size is negative (BBX -5 -8 0 -1)"},
    {"NegativeHeightOnly", BdfText({kSpace, kA, {'g', 6, 4, -5, 1, -1, {}}}),
     "the glyph of code 103 (g) cannot be drawn at 8 pixels: its size is negative (BBX 4 -5 1 -1)"},
};

class ImportFontRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ImportFontRefusals, SayWhatIsWrong)
{
    const RefusalCase& c = GetParam();
    const FontImportResult result = ImportFont(Span(c.file));
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Fonts, ImportFontRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportFont, NineteenRowsAndEightColumnsAreAccepted)
{
    const FontImportResult tall = ImportFont(Span(Tall(19)));
    ASSERT_TRUE(tall) << tall.error;
    EXPECT_EQ(tall.font->height, 19);

    // The box is nine columns wide but FF00 lights only eight of them, so the glyph fits after
    // trimming.
    const FontImportResult wide = ImportFont(Span(BdfText({{'W', 9, 9, 1, 1, 0, {"FF00"}}})));
    ASSERT_TRUE(wide) << wide.error;
    EXPECT_EQ(wide.font->chars['W'].width, 8);
    EXPECT_EQ(wide.font->chars['W'].rows[0], 0xFF);
}

// Bit 15 is column 0, so 0x5000 is .#.#. and 0x8800 is #...#. The second rows, 0x50 here and 0xD8
// in the bold one, tell the two faces apart after import.
const std::vector<uint16_t> kThinA{0x2000, 0x5000, 0x8800, 0xF800, 0x8800, 0x8800, 0x8800};
const std::vector<uint16_t> kBoldA{0x7000, 0xD800, 0xD800, 0xF800, 0xD800, 0xD800, 0xD800};

TEST(ImportFont, FntGlyphsAndTheirExtrasComeByCode)
{
    const std::vector<uint8_t> fnt = test::SmallFnt("Thin", 0, kThinA);
    const FontImportResult result = ImportFont(fnt);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.family, "Thin");
    EXPECT_EQ(result.size, 7);
    const TmyChars& font = *result.font;
    ASSERT_EQ(font.height, 7) << "the euro's top row sets no row";
    // The cell is 6 columns wide, but the sixth has no ink and is trimmed.
    EXPECT_EQ(font.chars['A'].width, 5);
    EXPECT_EQ(GlyphRows(font.chars['A'], 6), (std::vector<uint8_t>{0x20, 0x50, 0x88, 0xF8, 0x88, 0x88}));
    EXPECT_EQ(font.chars[' '].width, 3);
    EXPECT_EQ(font.chars[0x80].width, 5);
    EXPECT_EQ(font.chars[0x80].rows[3], 0xF0);

    // An OEM font's 128 is no euro sign.
    const FontImportResult oem = ImportFont(test::SmallFnt("Oem", 255, kThinA));
    // Both fonts have the same glyph at 128; only the character set byte, 0 or 255, differs. The
    // import succeeds either way, but here the extras are dropped with a warning.
    ASSERT_TRUE(oem) << oem.error;
    EXPECT_EQ(oem.font->chars[0x80].width, 0);
    EXPECT_TRUE(Mentions(oem.warnings, "codes 128 to 159 left empty: its character set is not Windows-1252"));
}

// FreeType calls an FNT face with a glyph of width 0 a broken file when it
// draws that glyph; the others are still drawn, and the face is imported
// with that glyph empty and a warning naming it.
TEST(ImportFont, AZeroWidthFntGlyphIsLeftEmptyWithAWarning)
{
    std::vector<FntGlyph> glyphs;
    for (int code = 32; code <= 126; ++code) {
        if (code == 'A')
            glyphs.push_back({6, kThinA});
        else if (code == 'B')
            glyphs.push_back({0, {}});
        else
            glyphs.push_back({3, {0x4000, 0x4000}});
    }
    const FontImportResult result = ImportFont(test::FntBytes("Zero", 0, 32, 7, 6, glyphs));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.font->chars['A'].width, 5);
    EXPECT_EQ(result.font->chars['B'].width, 0);
    // The glyph is 3 columns wide with only column 1 lit, which trims to one. It shows that
    // drawing went on after the B.
    EXPECT_EQ(result.font->chars['C'].width, 1);
    EXPECT_TRUE(Mentions(result.warnings, "the glyph of code 66 (B) cannot be drawn at 7 pixels"))
        << (result.warnings.empty() ? std::string("no warning") : result.warnings.front());
}

TEST(ImportFont, EveryFaceOfAFonCanBeChosen)
{
    const std::vector<uint8_t> fon =
        test::FonBytes({test::SmallFnt("Thin", 0, kThinA), test::SmallFnt("Bold", 0, kBoldA)});
    const FontFaces faces = ListFontFaces(fon);
    // Fatal, because the lines below index both faces.
    ASSERT_EQ(faces.faces.size(), 2u) << faces.error;
    EXPECT_EQ(faces.faces[0].family, "Thin");
    EXPECT_EQ(faces.faces[1].family, "Bold");
    EXPECT_EQ(faces.faces[1].format, "Windows FNT");
    EXPECT_EQ(faces.faces[1].sizes, std::vector<int>{7});

    for (int face = 0; face < 2; ++face) {
        FontImportOptions options;
        options.face = face;
        const FontImportResult result = ImportFont(fon, options);
        ASSERT_TRUE(result) << result.error;
        // Row 1 of the A is 0x50 in Thin and 0xD8 in Bold, so this proves which face was drawn.
        EXPECT_EQ(result.font->chars['A'].rows[1], face == 0 ? 0x50 : 0xD8) << face;
        EXPECT_EQ(result.font->chars[0x80].width, 5) << face;
    }
    FontImportOptions third;
    third.face = 2;
    EXPECT_EQ(ImportFont(fon, third).error, "no face 2: the file has 2 faces, 0 to 1");
    // A bitmap face cannot be scaled: a size other than one it contains is refused, not replaced
    // by the nearest.
    FontImportOptions strike;
    strike.size = 9;
    EXPECT_EQ(ImportFont(fon, strike).error, "no strike of 9 pixels; the face has 7");
}

class ImportTrueType : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so each test can count on file_
    // having content.
    void SetUp() override
    {
        file_ = FileBytes(kTrueType);
        ASSERT_FALSE(file_.empty()) << kTrueType << " (Debian's fonts-dejavu-core)";
    }
    // Imports the font at a fixed pixel size, where ImportFont(file_) without options picks the
    // size itself.
    FontImportResult At(int size) const
    {
        FontImportOptions options;
        options.size = size;
        return ImportFont(file_, options);
    }
    std::vector<uint8_t> file_;
};

TEST_F(ImportTrueType, DrawsAtAPixelSize)
{
    // Carries the height from one size to the next, so that size 10 must give more rows than size
    // 7. Exact heights are not tested, only this growth and an upper bound.
    int lastHeight = 0;
    for (const int size : {7, 10}) {
        SCOPED_TRACE(size);
        const FontImportResult result = At(size);
        ASSERT_TRUE(result) << result.error;
        EXPECT_TRUE(result.scalable);
        EXPECT_EQ(result.size, size);
        EXPECT_EQ(result.family, "DejaVu Sans Mono");
        const TmyChars& font = *result.font;
        EXPECT_GT(font.height, lastHeight);
        EXPECT_LE(font.height, size + 4);
        lastHeight = font.height;
        for (int code = 33; code <= 126; ++code)
            EXPECT_GE(font.chars[static_cast<size_t>(code)].width, 1) << code;
        EXPECT_GE(font.chars[0x80].width, 1) << "the euro sign";
        EXPECT_GE(font.chars[0x93].width, 1) << "the left double quote";
        EXPECT_EQ(font.chars[0x81].width, 0) << "0x81 stays empty";
        // The 'l' has a stem from its top row down to the baseline.
        EXPECT_NE(font.chars['l'].rows[0], 0);
    }
    EXPECT_NE(ImportedFontName(At(10)).find("DejaVu Sans Mono 10px"), std::string::npos);
}

TEST_F(ImportTrueType, ATooLargeSizeNamesTheGlyphAndTheSize)
{
    const FontImportResult result = At(16);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find("the glyph of code "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(" columns wide at 16 pixels; at most 8"), std::string::npos) << result.error;
}

TEST_F(ImportTrueType, TheAutomaticSizeIsTheLargestThatFits)
{
    const FontImportResult result = ImportFont(file_);
    ASSERT_TRUE(result) << result.error;
    EXPECT_GE(result.size, 10);
    // Refusal of the next size up shows that the choice was not too small. Asking for the chosen
    // size by number must then give the same font, byte for byte.
    EXPECT_FALSE(At(result.size + 1)) << "size " << result.size + 1 << " fits too";
    EXPECT_EQ(FontFileBytes(*result.font), FontFileBytes(*At(result.size).font));
}

// A damaged file of each kind is refused with a message, and never read
// beyond its end (the sanitizer build of the fuzz target checks that part).
TEST(ImportFont, DamagedFilesOfEveryKindAreRefused)
{
    const std::vector<uint8_t> pcf = FileBytes(std::filesystem::path(kPcfFolder) / "6x13.pcf.gz");
    const std::vector<uint8_t> ttf = FileBytes(kTrueType);
    const std::vector<uint8_t> fnt = test::SmallFnt("Thin", 0, kThinA);
    const std::vector<uint8_t> fon = test::FonBytes({fnt, fnt});
    ASSERT_FALSE(pcf.empty());
    const std::string bdf = BdfText({kSpace, kA});
    // Each file is cut at a telling place. The BDF ends before its first bitmap. The FNT's glyph
    // table covers bytes 148 to 735, so 300 falls inside it. In the FON the first font starts at
    // byte 192, so 400 ends it 208 bytes in, past its header but within its table.
    const struct {
        const char* kind;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"BDF",
         std::vector<uint8_t>(bdf.begin(), bdf.begin() + static_cast<std::ptrdiff_t>(bdf.find("BITMAP")))},
        {"PCF", std::vector<uint8_t>(pcf.begin(), pcf.begin() + static_cast<std::ptrdiff_t>(pcf.size() / 2))},
        {"FNT", std::vector<uint8_t>(fnt.begin(), fnt.begin() + 300)},
        {"FON", std::vector<uint8_t>(fon.begin(), fon.begin() + 400)},
        {"TrueType", std::vector<uint8_t>(ttf.begin(), ttf.begin() + 4000)},
    };
    for (const auto& d : damaged) {
        const FontImportResult result = ImportFont(d.bytes);
        EXPECT_FALSE(result) << d.kind;
        EXPECT_FALSE(result.error.empty()) << d.kind;
    }
}

TEST(ReadFontFile, OnlyARegularFileIsReadAndNothingWaits)
{
    test::TempFolder folder;
    const auto fifo = folder / "pipe.ttf";
    test::WriteText(folder / "a.bdf", "STARTFONT");

    std::vector<uint8_t> bytes;
    std::optional<FontError> error;
    // Where no pipe can be made this part is skipped and the rest still runs.
    if (testing::MakeNamedPipe(fifo.string().c_str())) {
        // Opening a pipe to read normally blocks until a writer appears, and this one never gets a
        // writer. The refusal therefore has to come from the kind of file, before any wait.
        const auto start = std::chrono::steady_clock::now();
        error = ReadFontFile(fifo, bytes);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->What(), fifo.generic_string() + ":not a regular file (a named pipe)");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }

    error = ReadFontFile(folder.path(), bytes);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->What(), folder.path().generic_string() + ":not a regular file (a folder)");

    error = ReadFontFile(folder / "missing.ttf", bytes);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->What(), (folder / "missing.ttf").generic_string() + ":No such file or directory");

    // No value means success here; the error is what the optional carries.
    EXPECT_FALSE(ReadFontFile(folder / "a.bdf", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "STARTFONT");
}

TEST(OneByteText, Windows1252CharactersHaveTheirBytesAndBack)
{
    const std::u32string text = U"\u20ac 4,99 \u201equote\u201c \u2013 \u0160koda \u00e9";
    const auto bytes = ToOneByteText(text);
    ASSERT_TRUE(bytes);
    // A hex escape runs on over every hex digit that follows, so this literal works only because a
    // space, q, k or the end comes after each one. Letters such as a to f would be swallowed.
    EXPECT_EQ(*bytes, "\x80 4,99 \x84quote\x93 \x96 \x8akoda \xe9");
    EXPECT_EQ(FromOneByteText(*bytes), text);
    // The bytes Windows-1252 leaves unassigned keep their control characters.
    for (const uint8_t unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_FALSE(IsCp1252Extra(unassigned));
        EXPECT_EQ(OneByteChar(unassigned), static_cast<char32_t>(unassigned));
    }
    int extras = 0;
    for (int code = 0x80; code <= 0x9F; ++code)
        extras += IsCp1252Extra(code) ? 1 : 0;
    // The 32 codes from 0x80 to 0x9F less the five unassigned ones.
    EXPECT_EQ(extras, 27);
    size_t bad = 0;
    EXPECT_FALSE(ToOneByteText(U"ok\u2192", &bad));
    // The index of the first character without a byte: the arrow after "ok".
    EXPECT_EQ(bad, 2u);
}

}  // namespace
}  // namespace lumivane
