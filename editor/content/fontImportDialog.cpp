/*
 * Lets the user turn one face of a font file into a font and see the outcome before accepting it.
 * The constructor builds the widgets, connects them and runs Reimport once. From then on a change
 * of face, size or trimming runs Reimport again, which imports from the bytes kept in file_,
 * stores the outcome in result_ and derives the preview, status, findings and proposed name from
 * it. OK depends on both result_ and the name, so it is set again after an import and after typing
 * in the name. The caller reads Result and FontName once the dialog is accepted.
 */
#include "editor/content/fontImportDialog.h"

#include "editor/widgets/lampView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "formats/lampSprites.h"
#include "formats/nativePath.h"
#include "text/oneByteText.h"
#include "text/renderText.h"

namespace lumivane {

namespace {

// The number counts from 0, as the face option of the import does. Family and style are put in by
// one call, so a percent sign in the family is not taken for a place to fill. An empty style
// leaves a blank at the end, which simplified removes: "0: Sans " becomes "0: Sans".
QString FaceCaption(int index, const FontFaceInfo& face)
{
    QString caption =
        QStringLiteral("%1: %2 %3").arg(index).arg(FromPathBytes(face.family), FromPathBytes(face.style));
    if (!face.format.empty())
        caption += QStringLiteral(" (%1)").arg(FromPathBytes(face.format));
    return caption.simplified();
}

// The sample drawn with a font alone, on a screen just wide enough for gaps
// of two columns.
TmyScreen SampleScreen(const TmyChars& font)
{
    // Should the sample have no one-byte form, the text is empty and the screen is a single blank
    // column.
    const std::string text = ToOneByteText(TFontImportDialog::kSample).value_or(std::string());
    int width = 1;
    for (const char code : text)
        width += font.chars[static_cast<uint8_t>(code)].width + 2;
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(font));
    // A screen gets at least one row, even for a font of height 0.
    TmyScreen screen(width, std::max<int>(font.height, 1));
    RenderText(screen, text, fonts, 0);
    return screen;
}

// The findings of the legibility check, the first few of them.
QString FindingsText(const std::vector<TLegibilityFinding>& findings)
{
    // Eight findings show as six lines and "and 2 more", which keeps the label from growing with a
    // poor font.
    constexpr std::size_t kShown = 6;
    if (findings.empty())
        return QStringLiteral("Legibility: nothing found");
    QStringList lines{QStringLiteral("Legibility:")};
    for (std::size_t i = 0; i < findings.size() && i < kShown; ++i)
        lines << QString::fromStdString(LegibilityText(findings[i]));
    if (findings.size() > kShown)
        lines << QStringLiteral("and %1 more").arg(findings.size() - kShown);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The dialog takes over the bytes of the file, because it imports from them again whenever a
// choice changes.
TFontImportDialog::TFontImportDialog(const QString& fileName, const FontFaces& faces,
                                     std::vector<uint8_t> file, QWidget* parent, TLegibilitySign sign)
    : QDialog(parent), file_(std::move(file)), sign_(sign)
{
    setObjectName(QStringLiteral("FontImportDialog"));
    setWindowTitle(QStringLiteral("Import font"));
    setAccessibleName(windowTitle());

    FaceBox = new QComboBox(this);
    FaceBox->setObjectName(QStringLiteral("FaceBox"));
    FaceBox->setAccessibleName(QStringLiteral("Face"));
    for (std::size_t i = 0; i < faces.faces.size(); ++i)
        FaceBox->addItem(FaceCaption(static_cast<int>(i), faces.faces[i]));

    SizeBox = new QSpinBox(this);
    SizeBox->setObjectName(QStringLiteral("SizeBox"));
    SizeBox->setAccessibleName(QStringLiteral("Size"));
    SizeBox->setRange(0, kMaxImportSize);
    SizeBox->setSuffix(QStringLiteral(" px"));
    // The special text stands in for the lowest value, so "Automatic" is size 0, and that 0 is
    // passed to the import as it is.
    SizeBox->setSpecialValueText(QStringLiteral("Automatic"));
    SizeBox->setValue(0);

    TrimBox = new QCheckBox(QStringLiteral("&Trim glyphs to their ink"), this);
    TrimBox->setObjectName(QStringLiteral("TrimBox"));
    TrimBox->setAccessibleName(QStringLiteral("Trim glyphs to their ink"));
    TrimBox->setToolTip(QStringLiteral("Without it every glyph keeps its cell: the face's ascent and descent as "
                                       "its rows, its advance as its width (a BDF font exported from the font "
                                       "editor comes back as it was)"));
    TrimBox->setChecked(true);

    NameBox = new QLineEdit(this);
    NameBox->setObjectName(QStringLiteral("NameBox"));
    NameBox->setAccessibleName(QStringLiteral("Name"));

    Preview = new TLampView(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setAccessibleName(QStringLiteral("Preview"));

    StatusLabel = new TLiveLabel(QStringLiteral("StatusLabel"), QStringLiteral("What the font will be"), this);
    StatusLabel->setWordWrap(true);

    FindingsLabel = new TLiveLabel(QStringLiteral("FindingsLabel"), QStringLiteral("Legibility"), this);
    FindingsLabel->setWordWrap(true);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File:"), new QLabel(fileName, this));
    form->addRow(QStringLiteral("&Face:"), FaceBox);
    form->addRow(QStringLiteral("&Size:"), SizeBox);
    form->addRow(QString(), TrimBox);
    form->addRow(QStringLiteral("&Name:"), NameBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Preview, 0, Qt::AlignHCenter);
    layout->addWidget(StatusLabel);
    layout->addWidget(FindingsLabel);
    layout->addWidget(Buttons);

    // The connections come after the widgets are made and filled. Adding the first face already
    // changes the current index, and Reimport at that point would use boxes and labels that are
    // still null.
    connect(FaceBox, &QComboBox::currentIndexChanged, this, &TFontImportDialog::Reimport);
    connect(SizeBox, &QSpinBox::valueChanged, this, &TFontImportDialog::Reimport);
    connect(TrimBox, &QCheckBox::toggled, this, &TFontImportDialog::Reimport);
    // textEdited fires for the user's typing but not for setText, so the name Reimport proposes
    // doesn't count as edited.
    connect(NameBox, &QLineEdit::textEdited, this, [this] {
        nameEdited_ = true;
        Buttons->button(QDialogButtonBox::Ok)->setEnabled(result_ && !FontName().isEmpty());
    });
    Reimport();
}

QString TFontImportDialog::FontName() const
{
    // A name of blanks alone counts as empty and keeps OK disabled.
    return NameBox->text().trimmed();
}

void TFontImportDialog::Reimport()
{
    FontImportOptions options;
    // The box reports -1 when it has no current face; the import then gets face 0.
    options.face = std::max(FaceBox->currentIndex(), 0);
    options.size = SizeBox->value();
    options.trim = TrimBox->isChecked();
    // The previous result is replaced even when the import fails, so Result always belongs to the
    // choices on show. The name box is left alone on failure.
    result_ = ImportFont(file_, options);
    if (!result_) {
        Preview->Show(TmyScreen(1, 1));
        StatusLabel->SetText(FromPathBytes(result_.error));
        FindingsLabel->SetText(QString());
        Buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
        return;
    }
    Preview->Show(SampleScreen(*result_.font));
    QStringList status{QStringLiteral("%1 px: %2 rows, %3 glyphs")
                           .arg(result_.size)
                           .arg(result_.font->height)
                           .arg(result_.glyphCount)};
    for (const std::string& warning : result_.warnings)
        status << FromPathBytes(warning);
    StatusLabel->SetText(status.join(QLatin1Char('\n')));
    FindingsLabel->SetText(FindingsText(CheckLegibility(*result_.font, sign_)));
    // The proposed name follows the face and size until the user types one. After that it stays,
    // even when cleared, and an empty name disables OK.
    if (!nameEdited_)
        NameBox->setText(FromPathBytes(ImportedFontName(result_)));
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(!FontName().isEmpty());
}

}  // namespace lumivane
