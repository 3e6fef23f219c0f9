// The main window's features of classes of their own: how they are made and
// the names under which the window still answers for them.
#include <QMenu>

#include "editor/Unit1.h"
#include "editor/autosaveFeature.h"
#include "editor/commandLine.h"
#include "editor/pictures.h"
#include "editor/recentMenu.h"
#include "editor/statusLine.h"
#include "editor/textEffectFeature.h"

namespace lumivane {

void TForm1::BuildFeatures()
{
    recentMenu_ = new TRecentMenu(document_, *this, MenuFile, actSave, this);
    autosave_ = new TAutosaveFeature(document_, *this, setup_.autosaveFolder, this);
    commandLine_ = new TCommandLineRun(
        document_, *this, {[this] { return SpeedButton1Click(); }, [this] { return DoesNotFitMessage(); }},
        this);
    // "Text effect…", in the Frame menu.
    (new TTextEffectFeature(document_, *this, this))->AddToMenu(MenuFrame);
}

TAutosave* TForm1::autosave()
{
    return autosave_->Writer();
}

void TForm1::OpenRecent(const QString& fileName)
{
    recentMenu_->OpenRecent(fileName);
}

QStringList TForm1::RecentFiles() const
{
    return recentMenu_->RecentFiles();
}

bool TForm1::ImportPicture(const QString& fileName)
{
    return pictures_->ImportPicture(fileName);
}

void TForm1::SetCommandLine(const QStringList& arguments)
{
    commandLine_->SetArguments(arguments);
}

int TForm1::CommandLineStatus() const
{
    return commandLine_->Status();
}

void TForm1::ShowNotice(const QString& text)
{
    ShowStatusNotice(*this, text);
}

}  // namespace lumivane
