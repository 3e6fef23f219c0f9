// "Memory…": the table of where the image's bytes go, opened from the File
// menu and by a click on the memory gauge.
#include "editor/frames/memoryTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>


namespace lumivane {

namespace {

// These values are the table's column indexes. The header labels in the constructor and the cells
// array in Show follow the same order, so a new column goes into all three places, before
// kColumnCount.
enum Column { kPlace, kFrames, kScreens, kTableBytes, kScreenBytes, kBytes, kColumnCount };

}  // namespace

TMemoryDialog::TMemoryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoryDialog"));
    setWindowTitle(QStringLiteral("Memory"));
    setAccessibleName(QStringLiteral("Memory"));
    auto* column = new QVBoxLayout(this);
    MemoryTable = new QTableWidget(0, kColumnCount, this);
    MemoryTable->setObjectName(QStringLiteral("MemoryTable"));
    MemoryTable->setAccessibleName(QStringLiteral("Memory table"));
    MemoryTable->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("Frames"),
                                            QStringLiteral("Screens"), QStringLiteral("Frame table"),
                                            QStringLiteral("Screen bytes"), QStringLiteral("Bytes")});
    MemoryTable->verticalHeader()->hide();
    MemoryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MemoryTable->setSelectionMode(QAbstractItemView::NoSelection);
    MemoryTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    column->addWidget(MemoryTable);
    MemoryTotal = new TLiveLabel(QStringLiteral("MemoryTotal"), QStringLiteral("Memory used"), this);
    column->addWidget(MemoryTotal);
    resize(480, 420);
}

// Rebuilds the whole table from use, so it can be called again at any time. Rows are collected
// first, then summed, then written to the widgets; the width is fitted last, when the texts are
// known.
void TMemoryDialog::Show(const TMemoryUse& use)
{
    struct Row {
        QString place;
        int frames;
        int screens;
        int tableBytes;
        int screenBytes;
        int64_t bytes;
    };
    std::vector<Row> rows;
    Row total{QStringLiteral("Total"), 0, 0, 0, 0, 0};
    for (int p = 0; p < kPositionCount; ++p) {
        const TPositionMemory& position = use.positions[static_cast<size_t>(p)];
        // A position without frames gets no row, and nothing of it enters the totals.
        if (position.frames == 0)
            continue;
        // The number is padded to two digits, 3 becoming "03". Only the position's own screens
        // count here; shared ones have a single row further down, so they are not added once per
        // position.
        rows.push_back({QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')), position.frames,
                        position.ownScreens, position.tableBytes, position.ownScreenBytes,
                        position.tableBytes + position.ownScreenBytes});
    }
    rows.push_back({QStringLiteral("Shared screens"), 0, use.sharedScreens, 0, use.sharedScreenBytes,
                    use.sharedScreenBytes});
    rows.push_back(
        {QStringLiteral("Header, mode and text lines"), 0, 0, 0, 0, use.headerBytes + use.settingsBytes});
    // Summed before the total joins the rows, or the total would count itself.
    for (const Row& row : rows) {
        total.frames += row.frames;
        total.screens += row.screens;
        total.tableBytes += row.tableBytes;
        total.screenBytes += row.screenBytes;
        total.bytes += row.bytes;
    }
    rows.push_back(total);

    // The row count comes first because setItem ignores a row outside the table. It also drops
    // rows left over from a longer earlier table.
    MemoryTable->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<size_t>(r)];
        const QString cells[kColumnCount] = {row.place,
                                             QString::number(row.frames),
                                             QString::number(row.screens),
                                             QString::number(row.tableBytes),
                                             QString::number(row.screenBytes),
                                             QString::number(row.bytes)};
        for (int c = 0; c < kColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c != kPlace)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item and deletes the one it replaces, so repeated calls do not
            // pile up items.
            MemoryTable->setItem(r, c, item);
        }
    }
    // This number comes from use itself, not from the Total row; the two agree as long as the
    // parts of use add up to use.bytes.
    QString text = QStringLiteral("%1 of %2 bytes used").arg(use.bytes).arg(kMemSize);
    if (!use.Fits())
        text += QLatin1Char('\n') + QString::fromStdString(DoesNotFitText(use));
    MemoryTotal->SetText(text);
    // Every column in view, the Bytes column beside a vertical scroll bar.
    MemoryTable->resizeColumnsToContents();
    // Needs the column widths set just above; the frame is counted twice, for the left and the
    // right edge.
    MemoryTable->setMinimumWidth(MemoryTable->horizontalHeader()->length() +
                                 MemoryTable->verticalScrollBar()->sizeHint().width() + 2 * MemoryTable->frameWidth());
    // Only ever widens: a dialog 480 wide whose hint is 530 becomes 530, and the height stays.
    if (width() < minimumSizeHint().width())
        resize(minimumSizeHint().width(), height());
}

}  // namespace lumivane
