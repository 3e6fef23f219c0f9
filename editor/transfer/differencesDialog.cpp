/*
 * Shows how a project differs from what was read from a sign, in words and in pictures of lamps.
 * The constructor takes over both projects, turns the diff into text lines and copies the frame
 * differences worth a picture into rows_, whose index is also the row in lstFrames. Painting a row
 * makes the delegate ask Picture, which finds both screens through Screen, draws them with
 * SideBySide and keeps the result. Choosing a row goes through ShowFrame to the two lamp views.
 * "Write again" merely accepts the dialog; the writing is left to whoever opened it.
 */
#include "editor/transfer/differencesDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "editor/widgets/lampView.h"
#include "editor/widgets/oneByteValidator.h"
#include "formats/lampSprites.h"
#include "model/placeNames.h"

namespace lumivane {

namespace {

constexpr int kCellSize = 6;
constexpr int kGap = 12;  // between the two sides

// A missing screen counts as dark everywhere, so the drawing code needs no null check of its own.
bool Lit(const TmyScreen* screen, int x, int y)
{
    return screen != nullptr && screen->GetPixel(x, y) != 0;
}

}  // namespace

// For 96 by 16 lamps at cellSize 6 the picture is 2 * 96 * 6 + 12 = 1164 by 96 pixels. The
// dialog's constructor computes the same size for its rows, so the two formulas have to change
// together.
QImage SideBySide(const TmyScreen* project, const TmyScreen* sign, int width, int height, int cellSize)
{
    QImage picture(2 * width * cellSize + kGap, height * cellSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // With a screen on one side only there is nothing to compare, so no lamp is marked as
    // differing.
    const bool both = project != nullptr && sign != nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool differs = both && Lit(project, x, y) != Lit(sign, x, y);
            const QRectF left(x * cellSize, y * cellSize, cellSize, cellSize);
            DrawLampCell(painter, left, differs, Lit(project, x, y));
            DrawLampCell(painter, left.translated(width * cellSize + kGap, 0), differs, Lit(sign, x, y));
        }
    }
    return picture;
}

namespace {

// How many pictures the dialog keeps: a few screens' worth of rows.
constexpr size_t kKeptPictures = 64;
// Counted twice in a row's height: between caption and picture, and below the picture.
constexpr int kCaptionGap = 4;

// A row of the frames: its caption, and under it the picture, asked of the
// dialog only when the row is painted.
class TFrameRowDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the dialog, so it must not outlive it; its parent is the list, which
    // belongs to the dialog.
    TFrameRowDelegate(const TDifferencesDialog& dialog, QSize picture, QObject* parent)
        : QStyledItemDelegate(parent), dialog_(dialog), picture_(picture)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem caption = option;
        initStyleOption(&caption, index);
        const int textHeight = option.fontMetrics.height();
        // The base class would lay the caption out over the whole row, where the picture goes, so
        // it gets just the top line.
        caption.rect.setHeight(textHeight);
        QStyledItemDelegate::paint(painter, caption, index);
        painter->drawImage(QPoint(option.rect.left(), option.rect.top() + textHeight + kCaptionGap),
                           dialog_.Picture(index.row()));
    }

    // Must agree with paint: with a text height of 16 and a picture height of 96, the row is 16 +
    // 4 + 96 + 4 = 120 pixels high.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const int height = option.fontMetrics.height() + kCaptionGap + picture_.height() + kCaptionGap;
        return {picture_.width(), height};
    }

private:
    const TDifferencesDialog& dialog_;
    QSize picture_;
};

}  // namespace

// A side without the frame has a negative index, which ends as null here. d.position is used as it
// is on either side, so rows_ may only hold positions that both projects have.
const TmyScreen* TDifferencesDialog::Screen(bool sign, int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return nullptr;
    const TFrameDifference& d = rows_[static_cast<size_t>(row)];
    const TmyProject& project = sign ? sign_ : project_;
    const int frame = sign ? d.frameB : d.frameA;
    const TmyAnim& anim = project.positions[static_cast<size_t>(d.position)];
    return frame >= 0 && frame < anim.Count() ? anim.frames[static_cast<size_t>(frame)].screen : nullptr;
}

// Qt reports row -1 when no row is current; Screen then gives null for both sides.
void TDifferencesDialog::ShowFrame(int row)
{
    lampProject->Show(Screen(false, row), project_.dispWidth, project_.dispHeight);
    lampSign->Show(Screen(true, row), sign_.dispWidth, sign_.dispHeight);
}

// The reference points into kept_ and holds until that picture is dropped, so use it before asking
// for other rows. Pictures go in the order they were drawn, not by last use: drawing a 65th drops
// the first.
const QImage& TDifferencesDialog::Picture(int row) const
{
    static const QImage kNone;
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return kNone;
    if (const auto kept = kept_.find(row); kept != kept_.end())
        return kept->second;
    const TmyScreen* left = Screen(false, row);
    const TmyScreen* right = Screen(true, row);
    ++drawn_;
    // Making room before inserting keeps the count at kKeptPictures or below. A kept row has
    // already returned above, so a row stands in keptOrder_ once and the queue matches the map.
    if (keptOrder_.size() >= kKeptPictures) {
        kept_.erase(keptOrder_.front());
        keptOrder_.pop_front();
    }
    keptOrder_.push_back(row);
    return kept_[row] = SideBySide(left, right, project_.dispWidth, project_.dispHeight, kCellSize);
}

QString FrameDifferenceWords(const TFrameDifference& d)
{
    switch (d.kind) {
        case TFrameDifference::Kind::Missing:
            return QStringLiteral("missing from the sign");
        case TFrameDifference::Kind::Extra:
            return QStringLiteral("only on the sign");
        case TFrameDifference::Kind::Moved:
            return QStringLiteral("at another place on the sign");
        case TFrameDifference::Kind::Changed:
            break;
    }
    // Only a changed frame gets here. Three lamps and another time give "3 lamps differ, its time
    // differs"; when none of the three tests hits, the text is plain "differs".
    QStringList parts;
    if (d.lamps > 0)
        parts << (d.lamps == 1 ? QStringLiteral("1 lamp differs") : QStringLiteral("%1 lamps differ").arg(d.lamps));
    if (d.timeA != d.timeB)
        parts << QStringLiteral("its time differs");
    if (d.labelA != d.labelB)
        parts << QStringLiteral("its name differs");
    return parts.isEmpty() ? QStringLiteral("differs") : parts.join(QStringLiteral(", "));
}

QString SameShowText(const std::optional<TVerifyMismatch>& mismatch)
{
    const QString start = QStringLiteral("The sign shows the project, ");
    if (!mismatch)
        return start + QStringLiteral("but a byte read back differed: one the project does not use, or one "
                                      "misread on the cable. Write again to be sure.");
    // toUpper applies to the digits and not to the prefix: 15 becomes "f", then "0f", and the
    // result is "0x0F".
    const auto hex = [](int byte) {
        return QStringLiteral("0x") + QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
    };
    return start + QStringLiteral("but the sign holds a different byte at block %1, offset %2 (%3 where the project "
                                  "has %4): one the project does not use, or one misread on the cable. Write again "
                                  "to be sure.")
                       .arg(mismatch->block)
                       .arg(mismatch->offset)
                       .arg(hex(mismatch->readBack), hex(mismatch->expected));
}

void TDifferencesDialog::SetMismatch(const std::optional<TVerifyMismatch>& mismatch)
{
    // The item exists only when the diff was equal; otherwise the call changes nothing.
    if (sameShow_ != nullptr)
        sameShow_->setText(SameShowText(mismatch));
}

TDifferencesDialog::TDifferencesDialog(TmyProject project, TmyProject sign, TProjectDiff diff,
                                       const QString& signName, QWidget* parent)
    : QDialog(parent), project_(std::move(project)), sign_(std::move(sign))
{
    setObjectName(QStringLiteral("DifferencesDialog"));
    setWindowTitle(QStringLiteral("Differences: %1").arg(signName));
    auto* column = new QVBoxLayout(this);

    lstDifferences = new QListWidget(this);
    lstDifferences->setObjectName(QStringLiteral("lstDifferences"));
    lstDifferences->setAccessibleName(QStringLiteral("Differences"));
    // The projects' texts are bytes, one character each.
    const auto quote = [](const std::string& text) {
        return (QLatin1Char('"') + FromOneByteBytes(text) + QLatin1Char('"')).toStdString();
    };
    QStringList lines;
    for (const std::string& line : DescribeDifferences(diff, "the project", "the sign", quote))
        lines << QString::fromStdString(line);
    lstDifferences->addItems(lines);
    if (diff.Equal()) {
        // Starts with the wording for an unknown byte, which SetMismatch can replace later.
        // addItem hands the item to the list, so sameShow_ is not to be deleted here.
        sameShow_ = new QListWidgetItem(SameShowText(std::nullopt));
        lstDifferences->addItem(sameShow_);
    }
    lstDifferences->setWordWrap(true);
    lstDifferences->setMaximumHeight(120);
    column->addWidget(lstDifferences);

    // What the lamps' looks mean.
    auto* legend = new QHBoxLayout;
    const struct {
        bool differs;
        bool lit;
        const char* words;
    } keys[] = {{false, true, "lit lamp"}, {false, false, "dark lamp"}, {true, true, "on blue: the lamp differs"}};
    for (const auto& key : keys) {
        QPixmap cell(kCellSize * 2, kCellSize * 2);
        cell.fill(Qt::white);
        {
            // The inner block ends the painter before the label takes the pixmap.
            QPainter painter(&cell);
            DrawLampCell(painter, QRectF(cell.rect()), key.differs, key.lit);
        }
        auto* mark = new QLabel(this);
        mark->setPixmap(cell);
        auto* words = new QLabel(QString::fromLatin1(key.words), this);
        words->setObjectName(QStringLiteral("lblLegend"));
        legend->addWidget(mark);
        legend->addWidget(words);
        legend->addSpacing(12);
    }
    legend->addStretch();
    column->addLayout(legend);

    // Lamps are compared only between screens of one format.
    const int width = project_.dispWidth;
    const int height = project_.dispHeight;
    const QSize picture(2 * width * kCellSize + kGap, height * kCellSize);
    lstFrames = new QListWidget(this);
    lstFrames->setObjectName(QStringLiteral("lstFrames"));
    lstFrames->setAccessibleName(QStringLiteral("Frames that differ"));
    lstFrames->setItemDelegate(new TFrameRowDelegate(*this, picture, lstFrames));
    // Rows share one height, so the list can measure a single row instead of asking for thousands.
    lstFrames->setUniformItemSizes(true);
    lstFrames->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With different formats rows_ stays empty, which is why Picture can use the project's size
    // for both sides.
    if (!diff.formatDiffers) {
        QStringList captions;
        for (const TFrameDifference& d : diff.frames) {
            // Skipped before both the push and the caption, so that row n of lstFrames stays
            // rows_[n].
            if (d.kind == TFrameDifference::Kind::Moved)
                continue;
            rows_.push_back(d);
            // A frame found only on the sign has no frameA, so its number comes from frameB.
            // Position 3 is written "03".
            captions << QStringLiteral("Position %1, frame %2: %3 (the project | the sign)")
                            .arg(d.position, 2, 10, QLatin1Char('0'))
                            .arg(FrameNumber(d.frameA >= 0 ? d.frameA : d.frameB))
                            .arg(FrameDifferenceWords(d));
        }
        lstFrames->addItems(captions);
    }
    lstFrames->setMinimumSize(picture.width() + 40, 260);
    column->addWidget(lstFrames, 1);

    // The chosen frame as each side shows it on the sign.
    auto* shown = new QHBoxLayout;
    // The loop runs over the addresses of the two members, so it can create each view and set it
    // up in one place.
    for (const auto& [lamps, name] : {std::pair{&lampProject, "In the project"}, std::pair{&lampSign, "On the sign"}}) {
        *lamps = new TLampView(this);
        (*lamps)->setObjectName(lamps == &lampProject ? QStringLiteral("lampProject") : QStringLiteral("lampSign"));
        (*lamps)->setAccessibleName(QString::fromLatin1(name));
        (*lamps)->setToolTip(QString::fromLatin1(name));
        (*lamps)->SetPreferredCell(4);
        (*lamps)->Show(nullptr, width, height);
        shown->addWidget(*lamps);
    }
    column->addLayout(shown);
    // Connected before the first row is chosen, so that this choice already fills both lamp views.
    connect(lstFrames, &QListWidget::currentRowChanged, this, &TDifferencesDialog::ShowFrame);
    if (!rows_.empty())
        lstFrames->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(this);
    // The role decides how the dialog ends: AcceptRole leads to accept, RejectRole to reject.
    btnWriteAgain = buttons->addButton(QStringLiteral("Write again"), QDialogButtonBox::AcceptRole);
    btnWriteAgain->setObjectName(QStringLiteral("btnWriteAgain"));
    btnWriteAgain->setAccessibleName(QStringLiteral("Write again"));
    btnClose = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAccessibleName(QStringLiteral("Close"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

}  // namespace lumivane
