// A bare Qt main window program, for the start-up benchmark to set the
// editor beside: it links the toolkit's widgets and nothing else, shows a
// window of the editor's design size, says "painted" on standard output
// at its first paint and ends.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "firstPaint.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint watch;
    app.installEventFilter(&watch);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Lumivane")));
    window.resize(990, 670);
    window.show();
    return QApplication::exec();
}
