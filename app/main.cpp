#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "devicelink/settingsStore.h"
#include "editor/Unit1.h"
#include "editor/userPrompts.h"
#include "text/fontFolder.h"

namespace {

std::filesystem::path NativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString());
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace lumivane;
    // The settings store opens before the application and any window exist,
    // and closes after the message loop has ended.
    TSettingsStore store;
    store.OpenSettings();
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setOrganizationName(QString::fromLatin1(TSettingsStore::kOrganization));
        QApplication::setApplicationName(QString::fromLatin1(TSettingsStore::kApplication));
        QApplication::setApplicationDisplayName(QString::fromLatin1(TForm1::kCaption));

        TDialogPrompts prompts;
        TEditorSetup setup{store, prompts,
                           StandardFontFolders(NativePath(QCoreApplication::applicationDirPath()),
                                               NativePath(QStandardPaths::writableLocation(
                                                   QStandardPaths::GenericDataLocation)))};
        TForm1 form(setup);
        form.show();
        status = QApplication::exec();
    }
    store.CloseSettings();
    return status;
}
