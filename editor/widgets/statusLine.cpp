#include "editor/widgets/statusLine.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace lumivane {

QLabel* StatusNotice(const QMainWindow& window)
{
    return window.findChild<QLabel*>(QStringLiteral("StatusNotice"));
}

void ShowStatusNotice(QMainWindow& window, const QString& text)
{
    QLabel* label = StatusNotice(window);
    if (label == nullptr) {
        QStatusBar* line = window.statusBar();
        line->setObjectName(QStringLiteral("StatusLine"));
        line->setSizeGripEnabled(false);
        label = new QLabel(line);
        label->setObjectName(QStringLiteral("StatusNotice"));
        label->setTextFormat(Qt::PlainText);
        line->addWidget(label, 1);
    }
    label->setText(text);
    label->setToolTip(text);
    label->setAccessibleName(text);
}

}  // namespace lumivane
