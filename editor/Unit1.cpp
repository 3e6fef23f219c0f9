/*
 * Builds a placeholder main window that shows one centred notice.
 */
#include "editor/Unit1.h"

#include <QLabel>

namespace lumivane {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lumivane"));
    // The window, as parent, deletes the label.
    auto* label = new QLabel(tr("The editor's window is being built; lumivane-cli does the work meanwhile."), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(720, 400);
}

}  // namespace lumivane
