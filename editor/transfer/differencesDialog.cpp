#include "editor/transfer/differencesDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "formats/lampSprites.h"
#include "model/placeNames.h"

namespace lumivane {

namespace {

constexpr int kCellSize = 6;
constexpr int kGap = 12;  // between the two sides

bool Lit(const TmyScreen* screen, int x, int y)
{
    return screen != nullptr && screen->GetPixel(x, y) != 0;
}

}  // namespace

QImage SideBySide(const TmyScreen* project, const TmyScreen* sign, int width, int height, int cellSize)
{
    QImage picture(2 * width * cellSize + kGap, height * cellSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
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

TDifferencesDialog::TDifferencesDialog(const TmyProject& project, const TmyProject& sign,
                                       const TProjectDiff& diff, const QString& signName,
                                       const std::optional<TVerifyMismatch>& mismatch, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DifferencesDialog"));
    setWindowTitle(QStringLiteral("Differences: %1").arg(signName));
    auto* column = new QVBoxLayout(this);

    lstDifferences = new QListWidget(this);
    lstDifferences->setObjectName(QStringLiteral("lstDifferences"));
    lstDifferences->setAccessibleName(QStringLiteral("Differences"));
    for (const std::string& line : DescribeDifferences(diff, "the project", "the sign"))
        lstDifferences->addItem(QString::fromStdString(line));
    if (diff.Equal())
        lstDifferences->addItem(SameShowText(mismatch));
    lstDifferences->setWordWrap(true);
    lstDifferences->setMaximumHeight(120);
    column->addWidget(lstDifferences);

    // What the lamps' looks mean.
    auto* legend = new QHBoxLayout;
    legend->setObjectName(QStringLiteral("DifferencesLegend"));
    const struct {
        bool differs;
        bool lit;
        const char* words;
    } keys[] = {{false, true, "lit lamp"}, {false, false, "dark lamp"}, {true, true, "on blue: the lamp differs"}};
    for (const auto& key : keys) {
        QPixmap cell(kCellSize * 2, kCellSize * 2);
        cell.fill(Qt::white);
        {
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
    auto* frames = new QWidget;
    auto* frameColumn = new QVBoxLayout(frames);
    if (!diff.formatDiffers) {
        for (const TFrameDifference& d : diff.frames) {
            if (d.kind == TFrameDifference::Kind::Moved)
                continue;
            const TmyScreen* left =
                d.frameA >= 0 ? project.positions[d.position].frames[d.frameA].screen : nullptr;
            const TmyScreen* right =
                d.frameB >= 0 ? sign.positions[d.position].frames[d.frameB].screen : nullptr;
            pictures.push_back(SideBySide(left, right, project.dispWidth, project.dispHeight, kCellSize));
            const QString where = QStringLiteral("Position %1, frame %2: %3 (the project | the sign)")
                                      .arg(d.position, 2, 10, QLatin1Char('0'))
                                      .arg(FrameNumber(d.frameA >= 0 ? d.frameA : d.frameB))
                                      .arg(FrameDifferenceWords(d));
            frameColumn->addWidget(new QLabel(where));
            auto* picture = new QLabel;
            picture->setPixmap(QPixmap::fromImage(pictures.back()));
            picture->setAccessibleName(where);
            frameColumn->addWidget(picture);
        }
    }
    frameColumn->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrFrames"));
    scroll->setAccessibleName(QStringLiteral("Frames that differ"));
    scroll->setWidget(frames);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(2 * project.dispWidth * kCellSize + kGap + 40, 260);
    column->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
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
