#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "app/programInfo.h"

#include "devicelink/settingsStore.h"
#include "editor/window/Unit1.h"
#include "editor/transfer/Unit2.h"
#include "editor/widgets/editorStyle.h"
#include "editor/window/dialogPrompts.h"
#include "formats/nativePath.h"
#include "text/fontFolder.h"

namespace {

// Without a display (the offscreen and minimal platforms) nobody can answer a
// box: the answers come at once and the messages go to standard error.
std::unique_ptr<lumivane::TUserPrompts> MakePrompts()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return std::make_unique<lumivane::TUnattendedPrompts>();
    return std::make_unique<lumivane::TDialogPrompts>();
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace lumivane;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    switch (FindInfoRequest(arguments)) {
    case InfoRequest::Help:
        std::fputs(EditorHelpText().toLocal8Bit().constData(), stdout);
        return 0;
    case InfoRequest::Version:
        std::fputs(EditorVersionText().toLocal8Bit().constData(), stdout);
        return 0;
    case InfoRequest::None:
        break;
    }

    // The settings store opens before the application and any window exist,
    // and closes after the message loop has ended.
    TSettingsStore store;
    store.OpenSettings();
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setOrganizationName(QString::fromLatin1(TSettingsStore::kOrganization));
        NameApplication();
        UseEditorStyle();

        const auto prompts = MakePrompts();
        // Without a home folder there is nowhere safe for autosaves.
        const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        const std::vector<std::filesystem::path> fontFolders =
            StandardFontFolders(NativePath(QCoreApplication::applicationDirPath()),
                                NativePath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
        // The user's own fonts folder comes last.
        TEditorSetup setup{store, *prompts, fontFolders,
                           dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("autosave")),
                           fontFolders.size() > 1 ? fontFolders.back() : std::filesystem::path()};
        TForm1 form(setup);
        TForm2 transfer(store, *prompts, &form);
        form.SetTransferDialog(&transfer);
        form.SetCommandLine(QApplication::arguments().mid(1));
        form.show();
        status = QApplication::exec();
        if (status == 0)
            status = form.CommandLineStatus();
    }
    store.CloseSettings();
    return status;
}
