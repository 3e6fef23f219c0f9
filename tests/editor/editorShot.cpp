// Saves pictures of the main window, for a person to look at:
//   editorShot OUT_FOLDER
// It shows an empty project, one with frames, the pixel grid zoomed in with
// the text cursor, floating lamps of the Select tool, the window at
// 400 x 400, the transfer dialog, the text effect dialog, the font editor,
// the menus, the Help windows and the picture import dialog.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "devicelink/settingsStore.h"
#include "editor/content/fontEditor.h"
#include "editor/content/fontEditorFeature.h"
#include "editor/help/helpFeature.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/content/pictureImportDialog.h"
#include "editor/content/textEffectDialog.h"
#include "editor/frames/frameGrid.h"
#include "editor/transfer/Unit2.h"
#include "editor/window/Unit1.h"
#include "tests/editor/scriptedPrompts.h"
#include "tests/missingPort.h"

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
    lumivane::TForm1 form({store, prompts, {std::filesystem::path(LUMIVANE_SOURCE_DIR) / "fonts"}, {}});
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

    // A few pixels lit with the pencil, then the text cursor on column 20.
    for (int i = 0; i < 5; ++i)
        form.actZoomIn->trigger();
    form.actPencil->trigger();
    for (const QPoint cell : {QPoint(2, 1), QPoint(3, 2), QPoint(30, 8)})
        QTest::mouseClick(form.DrawGrid1, Qt::LeftButton, {},
                          form.DrawGrid1->CellRect(cell.x(), cell.y()).center());
    form.DrawGrid1->SetCurrentCell(20, 4);
    form.actText->trigger();
    form.DrawGrid1->setFocus();
    QTest::qWait(50);
    form.grab().save(out.filePath(QStringLiteral("canvas.png")));

    // The Select tool: lamps lifted from a rectangle and moved right, still
    // floating, the focused grid's current cell ringed.
    form.findChild<QAction*>(QStringLiteral("actSelect"))->trigger();
    const auto at = [&form](int column, int row) { return form.DrawGrid1->CellRect(column, row).center(); };
    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, at(1, 0));
    QTest::mouseMove(form.DrawGrid1, at(8, 4));
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, at(8, 4));
    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, at(2, 1));
    QTest::mouseMove(form.DrawGrid1, at(12, 3));
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, at(12, 3));
    form.DrawGrid1->setFocus();
    QTest::qWait(50);
    form.grab().save(out.filePath(QStringLiteral("selection.png")));

    form.resize(400, 400);
    QTest::qWait(50);
    form.grab().save(out.filePath(QStringLiteral("small.png")));
    lumivane::TForm2 transfer(store, prompts, &form, [] {
        return QStringList{"/dev/ttyUSB0", "/dev/ttyS0"};
    });
    transfer.show();
    QTest::qWait(50);
    transfer.grab().save(out.filePath(QStringLiteral("transfer.png")));
    transfer.ShowPleaseWait(true);
    transfer.ShowStatus(QStringLiteral("Testing /dev/ttyS0"));
    transfer.grab().save(out.filePath(QStringLiteral("transfer-scan.png")));
    transfer.ShowPleaseWait(false);
    transfer.hide();
    // No cable anywhere: what to check.
    lumivane::TForm2 nowhere(store, prompts, &form, [] { return QStringList{lumivane::testing::MissingPort(1)}; });
    nowhere.show();
    nowhere.SetAutoConf(true);
    nowhere.ConnectCable();
    QTest::qWait(50);
    nowhere.grab().save(out.filePath(QStringLiteral("transfer-not-found.png")));
    nowhere.hide();

    // The text effect dialog, its preview in the sign's lamps.
    lumivane::TTextEffectDialog effect(form.project(), 0, true, form.fonts(), 0, &form);
    effect.show();
    effect.TextBox->setText(QStringLiteral("Open 9-17"));
    QTest::qWait(50);
    effect.grab().save(out.filePath(QStringLiteral("text-effect.png")));
    effect.hide();

    // The font editor on the first shipped font, with a finding's pair.
    form.fontEditor().EditFontClick();
    lumivane::TFontEditor& fontEditor = form.fontEditor().Editor();
    fontEditor.FindingsList->setCurrentRow(8);
    QTest::qWait(50);
    fontEditor.grab().save(out.filePath(QStringLiteral("font-editor.png")));
    fontEditor.hide();
    // Every menu of the menu bar open, with its access letters, and the
    // Help menu's windows.
    form.resize(990, 670);
    for (QAction* top : form.menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (menu == nullptr)
            continue;
        menu->popup(form.mapToGlobal(QPoint(0, 0)));
        QTest::qWait(50);
        menu->grab().save(out.filePath(QStringLiteral("menu-%1.png").arg(menu->objectName())));
        menu->hide();
    }
    auto* help = form.findChild<lumivane::THelpFeature*>(QStringLiteral("HelpFeature"));
    help->ShortcutsClick();
    help->QuickStartClick();
    help->AboutClick();
    QTest::qWait(50);
    for (const auto& [name, window] : {std::pair<const char*, QWidget*>{"help-shortcuts", help->Shortcuts()},
                                       std::pair<const char*, QWidget*>{"help-quick-start", help->QuickStart()},
                                       std::pair<const char*, QWidget*>{"help-about", help->About()}}) {
        window->grab().save(out.filePath(QStringLiteral("%1.png").arg(QLatin1String(name))));
        window->hide();
    }
    // The picture import dialog: a logo larger than the sign, fitted and
    // dithered, its frame made.
    QImage logo(300, 120, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, 300, 0);
        shade.setColorAt(0, Qt::black);
        shade.setColorAt(1, QColor(200, 200, 200));
        painter.setBrush(shade);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(4, 4, 112, 112));
        painter.setPen(Qt::black);
        QFont font = painter.font();
        font.setPixelSize(90);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(120, 0, 180, 120), Qt::AlignCenter, QStringLiteral("LV"));
    }
    QTemporaryDir pictures;
    const QString logoName = QDir(pictures.path()).filePath(QStringLiteral("logo.png"));
    logo.save(logoName);
    lumivane::TImportOptions options;
    options.conversion.placement = lumivane::TPlacement::Fit;
    options.conversion.dither = lumivane::TDither::FloydSteinberg;
    lumivane::TPictureImportDialog import(form.project(), 0, {logoName}, options, &form);
    import.show();
    QTest::qWaitFor([&import] { return import.Ready(); }, 5000);
    QTest::qWait(50);
    import.grab().save(out.filePath(QStringLiteral("picture-import.png")));
    import.hide();
    form.undoStack().clear();
    return 0;
}
