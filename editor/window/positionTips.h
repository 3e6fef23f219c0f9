#pragma once

#include <QObject>

class QListWidget;
class QWidget;

namespace lumivane {

class TProjectDocument;

// The position list's tips, worked out when one is asked for: each
// position's frames, loop time and share of the memory.
class TPositionTips : public QObject {
    Q_OBJECT

public:
    TPositionTips(QListWidget& pozicia, const TProjectDocument& document);

    // The tip of a position, as it is shown.
    QString TipOf(int position) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget& pozicia_;
    // Known by its address: while the list goes, its viewport still gets
    // events, and the list is no longer there to ask for it.
    QWidget* const viewport_;
    const TProjectDocument& document_;
};

}  // namespace lumivane
