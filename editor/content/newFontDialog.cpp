/*
 * Makes a new font of a chosen height, either empty or from a face of a font file. A file comes
 * from the file prompt or the list of installed fonts, and both ways meet in UseFile, which checks
 * it, keeps its bytes and fills the face list. Changes of height, start or face lead to Remake,
 * which builds the font anew from the current state of the widgets and file_. The outcome is held
 * in result_, and OK is enabled just while it has a value.
 */
#include "editor/content/newFontDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/widgets/userPrompts.h"
#include "formats/nativePath.h"
#include "text/fontAtHeight.h"
#include "text/fontGlyphs.h"

namespace lumivane {

namespace {

// Pads to two digits: 7 becomes "07" and 16 stays "16".
QString RowsPrefix(int height)
{
    return QStringLiteral("%1").arg(height, 2, 10, QLatin1Char('0'));
}

// The files of fonts that the importer reads, under the folders, sorted by
// name; no more than a long list shows.
QStringList InstalledFontFiles(const QStringList& folders)
{
    // The limit counts files over all the folders together, in the order they are found. Sorting
    // comes later, so with more files than this the list is not simply the first 5000 by name.
    constexpr qsizetype kMostFiles = 5000;
    static const QStringList kPatterns = {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc"),
                                          QStringLiteral("*.otc"), QStringLiteral("*.pcf"), QStringLiteral("*.pcf.gz"),
                                          QStringLiteral("*.bdf"), QStringLiteral("*.fon")};
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, kPatterns, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (it.hasNext() && files.size() < kMostFiles)
            files << it.next();
    }
    // A folder that lies inside another one on the list yields the same paths twice.
    files.removeDuplicates();
    // Files are ordered by name without regard to case. Equal names, such as the same file name in
    // two folders, fall back to the full path, so the order is definite.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int byName = QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a < b;
    });
    return files;
}

}  // namespace

QStringList TNewFontDialog::InstalledFontFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
}

// The dialog keeps a reference to the prompts, which must outlive it. The folders are a parameter,
// so the list of installed fonts can be drawn from other places than the system's.
TNewFontDialog::TNewFontDialog(TUserPrompts& prompts, int height, QWidget* parent,
                               const QStringList& installedFolders)
    : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("NewFontDialog"));
    setWindowTitle(QStringLiteral("New font"));
    setAccessibleName(windowTitle());

    HeightBox = new QSpinBox(this);
    HeightBox->setObjectName(QStringLiteral("HeightBox"));
    HeightBox->setAccessibleName(QStringLiteral("Height"));
    HeightBox->setRange(1, kMaxFontHeight);
    HeightBox->setSuffix(QStringLiteral(" rows"));
    // A height outside the range, such as 0, is brought to the nearest allowed one.
    HeightBox->setValue(std::clamp(height, 1, kMaxFontHeight));

    EmptyButton = new QRadioButton(QStringLiteral("&Empty"), this);
    EmptyButton->setObjectName(QStringLiteral("EmptyButton"));
    EmptyButton->setAccessibleName(QStringLiteral("Empty"));
    EmptyButton->setChecked(true);
    FileButton = new QRadioButton(QStringLiteral("From a font &file"), this);
    FileButton->setObjectName(QStringLiteral("FileButton"));
    FileButton->setAccessibleName(QStringLiteral("From a font file"));
    InstalledBox = new QComboBox(this);
    InstalledBox->setObjectName(QStringLiteral("InstalledBox"));
    InstalledBox->setAccessibleName(QStringLiteral("Installed fonts"));
    // Row 0 is a prompt without a path, which is why the box is enabled from two rows up and a
    // choice of row 0 is ignored.
    InstalledBox->addItem(QStringLiteral("An installed font\u2026"));
    for (const QString& file : InstalledFontFiles(installedFolders)) {
        // The full path is the item's data, as the file name shown may occur in several folders;
        // UseFile finds the row again by this path.
        InstalledBox->addItem(QFileInfo(file).fileName(), file);
        InstalledBox->setItemData(InstalledBox->count() - 1, file, Qt::ToolTipRole);
    }
    InstalledBox->setEnabled(InstalledBox->count() > 1);
    ChooseButton = new QPushButton(QStringLiteral("&Choose\u2026"), this);
    ChooseButton->setObjectName(QStringLiteral("ChooseButton"));
    ChooseButton->setAccessibleName(QStringLiteral("Choose a font file"));
    FileLabel = new TLiveLabel(QStringLiteral("FileLabel"), QStringLiteral("Font file"), this);
    FileLabel->SetText(QStringLiteral("No file chosen"));
    FaceBox = new QComboBox(this);
    FaceBox->setObjectName(QStringLiteral("FaceBox"));
    FaceBox->setAccessibleName(QStringLiteral("Face"));
    StatusLabel = new TLiveLabel(QStringLiteral("StatusLabel"), QStringLiteral("What the font will be"), this);
    StatusLabel->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileButton);
    fileRow->addWidget(ChooseButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Height:"), HeightBox);
    form->addRow(QStringLiteral("Start:"), EmptyButton);
    form->addRow(QString(), fileRow);
    form->addRow(QStringLiteral("&Installed:"), InstalledBox);
    form->addRow(QStringLiteral("File:"), FileLabel);
    form->addRow(QStringLiteral("F&ace:"), FaceBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(StatusLabel);
    layout->addWidget(Buttons);

    // The connections wait until the widgets exist and are filled, since Remake uses nearly all of
    // them; the call at the end sets the first state.
    connect(HeightBox, &QSpinBox::valueChanged, this, &TNewFontDialog::Remake);
    // The two radio buttons share a parent and exclude each other, so the Empty button toggles on
    // a change in either direction and one connection is enough.
    connect(EmptyButton, &QRadioButton::toggled, this, &TNewFontDialog::Remake);
    connect(FaceBox, &QComboBox::currentIndexChanged, this, &TNewFontDialog::Remake);
    connect(ChooseButton, &QPushButton::clicked, this, &TNewFontDialog::ChooseFile);
    // activated fires for the user's choice only, so UseFile can set the row itself without being
    // called again.
    connect(InstalledBox, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            UseFile(InstalledBox->itemData(index).toString());
    });
    Remake();
}

void TNewFontDialog::ChooseFile()
{
    const QString name = prompts_.OpenFontFileName(this);
    // An empty name means that no file was chosen, and the dialog stays as it was.
    if (!name.isEmpty())
        UseFile(name);
}

// The kept file and the face list are replaced only once the new file has been read and has at
// least one face. A file that fails gives a message and leaves file_, its name and the faces in
// place.
void TNewFontDialog::UseFile(const QString& name)
{
    std::vector<uint8_t> bytes;
    if (const auto error = ReadFontFile(NativePath(name), bytes)) {
        prompts_.ShowMessage(this, name + QLatin1Char(':') + FromPathBytes(error->message));
        return;
    }
    const FontFaces faces = ListFontFaces(bytes);
    if (faces.faces.empty()) {
        prompts_.ShowMessage(this, name + QLatin1Char(':') + FromPathBytes(faces.error));
        return;
    }
    fileName_ = name;
    file_ = std::move(bytes);
    FileLabel->SetText(name);
    // findData gives -1 for a file that is not in the installed list; the box then goes back to
    // the prompt in row 0.
    InstalledBox->setCurrentIndex(std::max(0, InstalledBox->findData(name)));
    {
        // Clearing the box and adding the first face both change its index, and each change would
        // run Remake on a half-filled list.
        const QSignalBlocker blocker(FaceBox);
        FaceBox->clear();
        for (std::size_t i = 0; i < faces.faces.size(); ++i)
            FaceBox->addItem(QStringLiteral("%1: %2 %3")
                                 .arg(i)
                                 .arg(FromPathBytes(faces.faces[i].family), FromPathBytes(faces.faces[i].style))
                                 .simplified());
    }
    // Checking the button runs Remake through the toggled signal only if Empty was checked before.
    // The direct call covers a second file chosen while the button is already on.
    FileButton->setChecked(true);
    Remake();
}

void TNewFontDialog::Remake()
{
    const int height = HeightBox->value();
    // With a single face there is nothing to choose, so the box is enabled from two faces up.
    FaceBox->setEnabled(FileButton->isChecked() && FaceBox->count() > 1);
    // The old font goes first, so a path below that makes none leaves result_ empty and OK
    // disabled.
    result_.reset();
    if (EmptyButton->isChecked()) {
        result_ = EmptyFont(height);
        // A height of 7 gives the name "07 New font".
        result_->name = (RowsPrefix(height) + QStringLiteral(" New font")).toStdString();
        StatusLabel->SetText(QStringLiteral("%1 rows without lamps").arg(height));
    } else if (file_.empty()) {
        // This is the state after choosing "From a font file" before a file has been loaded.
        StatusLabel->SetText(QStringLiteral("Choose a font file"));
    } else {
        FontImportOptions options;
        // The box reports -1 while it has no faces; the import then gets face 0.
        options.face = std::max(FaceBox->currentIndex(), 0);
        // The size is not set here: the import is given the height wanted, and the size it arrived
        // at is shown in the status.
        FontImportResult made = ImportFontAtHeight(file_, height, options);
        if (made) {
            QStringList status{QStringLiteral("%1 px: %2 rows, %3 glyphs").arg(made.size).arg(height).arg(made.glyphCount)};
            for (const std::string& warning : made.warnings)
                status << FromPathBytes(warning);
            StatusLabel->SetText(status.join(QLatin1Char('\n')));
            // The name is derived while made is still whole; the next line moves the font out of
            // it. It is set on the font afterwards, because that move replaces the whole of
            // result_.
            const std::string name = ImportedFontName(made);
            result_ = std::move(*made.font);
            result_->name = name;
        } else {
            StatusLabel->SetText(fileName_ + QLatin1Char(':') + FromPathBytes(made.error));
        }
    }
    // One place decides about OK for the empty font, the missing file and the import alike.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(result_.has_value());
}

}  // namespace lumivane
