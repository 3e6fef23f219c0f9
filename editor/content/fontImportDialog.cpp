#include "editor/content/fontImportDialog.h"

#include "editor/widgets/lampView.h"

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
#include "text/oneByteText.h"
#include "text/renderText.h"

namespace lumivane {

namespace {

QString FromBytes(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QString FaceCaption(int index, const FontFaceInfo& face)
{
    QString caption =
        QStringLiteral("%1: %2 %3").arg(index).arg(FromBytes(face.family), FromBytes(face.style));
    if (!face.format.empty())
        caption += QStringLiteral(" (%1)").arg(FromBytes(face.format));
    return caption.simplified();
}

// The sample drawn with a font alone, on a screen just wide enough for gaps
// of two columns.
TmyScreen SampleScreen(const TmyChars& font)
{
    const std::string text = ToOneByteText(TFontImportDialog::kSample).value_or(std::string());
    int width = 1;
    for (const char code : text)
        width += font.chars[static_cast<uint8_t>(code)].width + 2;
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(font));
    TmyScreen screen(width, std::max<int>(font.height, 1));
    RenderText(screen, text, fonts, 0);
    return screen;
}

}  // namespace

TFontImportDialog::TFontImportDialog(const QString& fileName, const FontFaces& faces,
                                     std::vector<uint8_t> file, QWidget* parent)
    : QDialog(parent), file_(std::move(file))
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
    SizeBox->setSpecialValueText(QStringLiteral("Automatic"));
    SizeBox->setValue(0);

    NameBox = new QLineEdit(this);
    NameBox->setObjectName(QStringLiteral("NameBox"));
    NameBox->setAccessibleName(QStringLiteral("Name"));

    Preview = new TLampView(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setAccessibleName(QStringLiteral("Preview"));

    StatusLabel = new TLiveLabel(QStringLiteral("StatusLabel"), QStringLiteral("What the font will be"), this);
    StatusLabel->setWordWrap(true);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File:"), new QLabel(fileName, this));
    form->addRow(QStringLiteral("&Face:"), FaceBox);
    form->addRow(QStringLiteral("&Size:"), SizeBox);
    form->addRow(QStringLiteral("&Name:"), NameBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Preview, 0, Qt::AlignHCenter);
    layout->addWidget(StatusLabel);
    layout->addWidget(Buttons);

    connect(FaceBox, &QComboBox::currentIndexChanged, this, &TFontImportDialog::Reimport);
    connect(SizeBox, &QSpinBox::valueChanged, this, &TFontImportDialog::Reimport);
    connect(NameBox, &QLineEdit::textEdited, this, [this] {
        nameEdited_ = true;
        Buttons->button(QDialogButtonBox::Ok)->setEnabled(result_ && !FontName().isEmpty());
    });
    Reimport();
}

QString TFontImportDialog::FontName() const
{
    return NameBox->text().trimmed();
}

void TFontImportDialog::Reimport()
{
    FontImportOptions options;
    options.face = std::max(FaceBox->currentIndex(), 0);
    options.size = SizeBox->value();
    result_ = ImportFont(file_, options);
    if (!result_) {
        Preview->Show(TmyScreen(1, 1));
        StatusLabel->SetText(FromBytes(result_.error));
        Buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
        return;
    }
    Preview->Show(SampleScreen(*result_.font));
    QStringList status{QStringLiteral("%1 px: %2 rows, %3 glyphs")
                           .arg(result_.size)
                           .arg(result_.font->height)
                           .arg(result_.glyphCount)};
    for (const std::string& warning : result_.warnings)
        status << FromBytes(warning);
    StatusLabel->SetText(status.join(QLatin1Char('\n')));
    if (!nameEdited_)
        NameBox->setText(FromBytes(ImportedFontName(result_)));
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(!FontName().isEmpty());
}

}  // namespace lumivane
