#include <QApplication>

#include "editor/Unit1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Lumivane"));
    QApplication::setApplicationName(QStringLiteral("setings"));
    lumivane::TForm1 form;
    form.show();
    return QApplication::exec();
}
