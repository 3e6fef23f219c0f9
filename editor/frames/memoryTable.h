#pragma once

#include <QDialog>

#include "editor/widgets/liveLabel.h"
#include "model/memoryUse.h"

class QLabel;
class QTableWidget;

namespace lumivane {

// "Memory": where the image's bytes go. One row per position that has
// frames (its frames, its own screens, the bytes of its frame table and of
// those screens), then the screens that several positions share, the header
// with the mode and text lines, and the totals, which are the image's size.
class TMemoryDialog : public QDialog {
    Q_OBJECT

public:
    explicit TMemoryDialog(QWidget* parent);

    void Show(const TMemoryUse& use);

    QTableWidget* MemoryTable = nullptr;
    TLiveLabel* MemoryTotal = nullptr;  // "578 of 32768 bytes used" and what does not fit
};

}  // namespace lumivane
