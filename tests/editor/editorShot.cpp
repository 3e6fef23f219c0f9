// Saves pictures of the main window, for a person to look at:
//   editorShot OUT_FOLDER
// It shows an empty project, one with frames, and the window at 400 x 400.
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "devicelink/settingsStore.h"
#include "editor/Unit1.h"
#include "editor/Unit2.h"
#include "editor/frameGrid.h"
#include "tests/editor/scriptedPrompts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    lumivane::TSettingsStore store;
    lumivane::testing::TScriptedPrompts prompts;
    lumivane::TForm1 form({store, prompts, {std::filesystem::path(LUMIVANE_SOURCE_DIR) / "fonts"}});
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.grab().save(out.filePath(QStringLiteral("empty.png")));


    for (const char* text : {"Hello", "Sale", "12:45"})
        form.AddTextFrame(text);
    form.project().positions[0].frames[1].screen->SetPixel(3, 3, 1);
    form.project().positions[0].frames[1].screen->isText = false;
    form.FillFrameList();
    form.pgm->setCurrentCell(1, 0);
    QTest::qWait(50);
    form.grab().save(out.filePath(QStringLiteral("frames.png")));

    form.resize(400, 400);
    QTest::qWait(50);
    form.grab().save(out.filePath(QStringLiteral("small.png")));
    lumivane::TForm2 transfer(store, prompts, &form, [] { return QStringList{"/dev/ttyUSB0", "/dev/ttyS0"}; });
    transfer.show();
    QTest::qWait(50);
    transfer.grab().save(out.filePath(QStringLiteral("transfer.png")));
    transfer.ShowPleaseWait(true);
    transfer.ShowStatus(QStringLiteral("Testing /dev/ttyS0"));
    transfer.grab().save(out.filePath(QStringLiteral("transfer-scan.png")));
    transfer.ShowPleaseWait(false);
    transfer.hide();
    form.undoStack().clear();
    return 0;
}
