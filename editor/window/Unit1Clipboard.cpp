// Pasting a picture into the current screen, and clearing it.
#include <QClipboard>
#include <QGuiApplication>

#include "editor/window/Unit1.h"
#include "editor/frames/frameGrid.h"
#include "formats/pictureScreen.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/document/undoCommands.h"

namespace lumivane {

namespace {

bool IsBlank(const TmyScreen& screen)
{
    if (screen.isText)
        return false;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (screen.GetPixel(x, y) != 0)
                return false;
    return true;
}

}  // namespace

void TForm1::ToolButton13Click()
{
    // A disabled grid (a position without frames) takes no paste.
    if (!DrawGrid1->isEnabled() || curScreen == nullptr)
        return;
    const QImage picture = ClipboardPicture(QGuiApplication::clipboard()->mimeData());
    if (picture.isNull())
        return;
    pasteBitmap = picture;
    document_.NotifyAboutToChange();
    TmyScreen before = *curScreen;
    PastePicture(pasteBitmap, *curScreen);
    PushScreenEdit(std::move(before), QStringLiteral("Paste"));
}

void TForm1::ToolButton16Click()
{
    // Also on the work screen, whether or not the grid takes edits. Clearing
    // a frame's screen is an edit even when it was blank; the work screen is
    // no part of the project and counts only when it changes.
    if (curScreen == nullptr)
        return;
    if (!IsBlank(*curScreen) || curScreen != document_.project().workScreen.get()) {
        document_.NotifyAboutToChange();
        TmyScreen before = *curScreen;
        curScreen->Clear();
        PushScreenEdit(std::move(before), QStringLiteral("Clear Display"));
    }
    RepaintGrid();
    pgm->viewport()->update();
}

}  // namespace lumivane
