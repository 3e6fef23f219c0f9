/*
 * Builds the export form from a proposed choice and reads the edited choice back. The widgets hold
 * all of the state, and Choice() reads them afresh at each call. The file name is kept in step
 * with the other boxes: its suffix follows the kind of pictures, and a two-digit number at its end
 * follows the position.
 */
#include "editor/content/exportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>

#include "editor/widgets/spinSuffix.h"
#include <QSpinBox>

namespace lumivane {

namespace {

// The values are also the row numbers of kindBox_, so the order here and in its addItems call must
// agree.
enum Kind { kGif = 0, kPngFrames = 1, kPngStrip = 2 };

QString WithSuffix(QString name, const QString& suffix)
{
    // Only a gif or png suffix is replaced, another one is taken as part of the name. For "png",
    // "show.gif" loses 4 characters and becomes "show.png", "show.v2" becomes "show.v2.png", and
    // "show.PNG" stays. An empty name stays empty rather than becoming a bare suffix.
    const QFileInfo info(name);
    if (name.isEmpty() || info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return name;
    const QString known = info.suffix().toLower();
    if (known == QLatin1String("gif") || known == QLatin1String("png"))
        name.chop(known.size() + 1);
    return name + QLatin1Char('.') + suffix;
}

}  // namespace

TExportDialog::TExportDialog(QWidget* parent, const TExportChoice& proposal) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Export animation"));
    setSizeGripEnabled(true);

    positionBox_ = new QComboBox(this);
    positionBox_->setObjectName(QStringLiteral("exportPosition"));
    positionBox_->setAccessibleName(QStringLiteral("Position"));
    // A row's number is the position itself, shown as in "03 (12 frames)". Disabling a row relies
    // on the default model of a combo box being a QStandardItemModel.
    for (size_t p = 0; p < proposal.frameCounts.size(); ++p) {
        const int count = proposal.frameCounts[p];
        positionBox_->addItem(QStringLiteral("%1 (%2)")
                                  .arg(static_cast<int>(p), 2, 10, QLatin1Char('0'))
                                  .arg(count == 1 ? QStringLiteral("1 frame") : QStringLiteral("%1 frames").arg(count)));
        // A position without frames has nothing to export.
        if (count == 0)
            qobject_cast<QStandardItemModel*>(positionBox_->model())->item(static_cast<int>(p))->setEnabled(false);
    }
    positionBox_->setCurrentIndex(proposal.position);

    fileEdit_ = new QLineEdit(proposal.fileName, this);
    fileEdit_->setObjectName(QStringLiteral("exportFile"));
    fileEdit_->setAccessibleName(QStringLiteral("File"));
    // Wide enough for a path of its folder and name, shown from its start.
    fileEdit_->setMinimumWidth(fileEdit_->fontMetrics().averageCharWidth() * 56);
    fileEdit_->setCursorPosition(0);
    // The first text was set before the connection below exists, so its tool tip is set by hand.
    fileEdit_->setToolTip(proposal.fileName);
    connect(fileEdit_, &QLineEdit::textChanged, fileEdit_, &QLineEdit::setToolTip);
    auto* browse = new QPushButton(QStringLiteral("Browse…"), this);
    browse->setObjectName(QStringLiteral("exportBrowse"));
    browse->setAccessibleName(QStringLiteral("Browse"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdit_, 1);
    fileRow->addWidget(browse);

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("exportKind"));
    kindBox_->setAccessibleName(QStringLiteral("Pictures"));
    kindBox_->addItems({QStringLiteral("Animated GIF"), QStringLiteral("PNG, a file a frame"),
                        QStringLiteral("PNG, one strip")});
    // The kind is not stored as such in the proposal: the file name tells GIF from PNG, and
    // `strip` matters for PNG alone.
    const bool png = PictureKindOf(proposal.fileName) == TPictureKind::Png;
    kindBox_->setCurrentIndex(png ? (proposal.options.strip ? kPngStrip : kPngFrames) : kGif);

    scaleBox_ = new QSpinBox(this);
    scaleBox_->setObjectName(QStringLiteral("exportScale"));
    scaleBox_->setAccessibleName(QStringLiteral("Scale"));
    // The range goes before the value, because setValue clamps to the range in force, which is 0
    // to 99 in a new spin box.
    scaleBox_->setRange(kMinExportScale, kMaxExportScale);
    scaleBox_->setValue(proposal.options.scale);
    SetCountSuffix(*scaleBox_, QStringLiteral(" pixel a lamp"), QStringLiteral(" pixels a lamp"));

    lookBox_ = new QComboBox(this);
    lookBox_->setObjectName(QStringLiteral("exportLook"));
    lookBox_->setAccessibleName(QStringLiteral("Look"));
    lookBox_->addItems({QStringLiteral("Plain pixels, lit black on white"), QStringLiteral("Lamps")});
    lookBox_->setCurrentIndex(proposal.options.look == TPictureLook::Lamps ? 1 : 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    // Without positions the box is left out of the form and hidden, as it is still a child of the
    // dialog and would show in its corner. Choice() then gives position -1, the index of an empty
    // combo box.
    if (positionBox_->count() > 0)
        form->addRow(QStringLiteral("P&osition:"), positionBox_);
    else
        positionBox_->hide();
    // A row of two has no buddy of its own: the file box is it.
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(fileEdit_);
    form->addRow(fileLabel, fileRow);
    form->addRow(QStringLiteral("&Pictures:"), kindBox_);
    form->addRow(QStringLiteral("&Scale:"), scaleBox_);
    form->addRow(QStringLiteral("&Look:"), lookBox_);
    form->addRow(buttons);

    connect(browse, &QPushButton::clicked, this, &TExportDialog::Browse);
    // `activated` comes from the user's choice and not from setCurrentIndex, so filling the boxes
    // above changes no file name.
    connect(kindBox_, &QComboBox::activated, this, &TExportDialog::KindChosen);
    connect(positionBox_, &QComboBox::activated, this, &TExportDialog::PositionChosen);
    connect(buttons, &QDialogButtonBox::accepted, this, &TExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TExportDialog::reject);
    // Brings the proposed name in line with the kind once, since no signal has done so yet.
    KindChosen(kindBox_->currentIndex());
}

TExportChoice TExportDialog::Choice() const
{
    TExportChoice choice;
    choice.fileName = fileEdit_->text().trimmed();
    choice.options.scale = scaleBox_->value();
    choice.options.look = lookBox_->currentIndex() == 1 ? TPictureLook::Lamps : TPictureLook::Plain;
    // False for a GIF as well as for a PNG a frame; the name's suffix is what tells those two
    // apart.
    choice.options.strip = kindBox_->currentIndex() == kPngStrip;
    choice.position = positionBox_->currentIndex();
    return choice;
}

void TExportDialog::PositionChosen(int index)
{
    // Matches an underscore and exactly two digits at the end of the name, with or without a known
    // suffix. The first group holds the suffix with its dot and is empty when there is none.
    static const QRegularExpression numbered(QStringLiteral("_\\d\\d(\\.(gif|png))$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString name = fileEdit_->text();
    const QRegularExpressionMatch match = numbered.match(name);
    if (!match.hasMatch())
        return;
    // With index 7, "show_03.gif" becomes "show_07.gif" and "show_03" becomes "show_07". A name
    // without such a number was left alone above.
    name.replace(match.capturedStart(), match.capturedLength(),
                 QStringLiteral("_%1%2").arg(index, 2, 10, QLatin1Char('0')).arg(match.captured(1)));
    fileEdit_->setText(name);
}

void TExportDialog::KindChosen(int index)
{
    fileEdit_->setText(WithSuffix(fileEdit_->text().trimmed(),
                                  index == kGif ? QStringLiteral("gif") : QStringLiteral("png")));
}

void TExportDialog::Browse()
{
    const bool gif = kindBox_->currentIndex() == kGif;
    // The files an export replaces are asked about once, when it starts:
    // a PNG a frame never writes the name chosen here.
    const QString name = QFileDialog::getSaveFileName(
        this, windowTitle(), fileEdit_->text(),
        gif ? QStringLiteral("Animated GIF (*.gif)") : QStringLiteral("PNG picture (*.png)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    // An empty name means that the file dialog was cancelled, and the old name stays. Otherwise
    // the suffix is set here, so a name typed without one gets it too.
    if (!name.isEmpty())
        fileEdit_->setText(WithSuffix(name, gif ? QStringLiteral("gif") : QStringLiteral("png")));
}

void TExportDialog::accept()
{
    const TExportChoice choice = Choice();
    // Returning without the base call keeps the dialog open. Choice() trims the name, so one of
    // blanks alone counts as empty.
    if (choice.fileName.isEmpty())
        return;
    QDialog::accept();
}

}  // namespace lumivane
