#pragma once

#include <QString>
#include <QStringList>

namespace lumivane {

// How the editor presents itself to the desktop: the application's name
// "Lumivane" (its accessible name and the X11 window class), the desktop
// entry "lumivane" (the Wayland application id, which the menu entry's
// StartupWMClass matches) and the version. The settings keep their own
// names (TSettingsStore), whatever the application is called. No display
// name is set: the platform would append it to every window's title, which
// names the program already ("Lumivane 2018.1 - show.gdf").
void NameApplication();

// Help and version are answered before the toolkit starts, so that they
// print without a display.
enum class InfoRequest { None, Help, Version };

// The first "--help" or "--version" of the editor's arguments (the program's
// name left out), walked as the window walks them: the argument after "-f"
// is a file name whatever it looks like, and nothing after "-q" counts.
InfoRequest FindInfoRequest(const QStringList& arguments);

QString EditorHelpText();
QString EditorVersionText();

}  // namespace lumivane
