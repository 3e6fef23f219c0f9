#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace lumivane {

// Told how much of the work is done (done of total; total 0 while not known
// yet); answering false asks the work to stop. Called on the work's thread.
using TWorkProgress = std::function<bool(int done, int total)>;

// Runs long work (a picture export or import, a comparison of two
// projects) on a thread of its own, so that the window goes on answering,
// while a window-modal dialog ("ProgressDialog", shown once the work lasts)
// shows how far it is and offers Cancel, which reaches the work through its
// progress. Returns when the work has ended: false when it was cancelled.
// The work must use nothing that the window changes meanwhile. Without a
// dialog (a run nobody watches) the work runs here and now.
bool RunLongWork(QWidget* parent, const QString& label, bool showDialog,
                 const std::function<void(const TWorkProgress&)>& work);

}  // namespace lumivane
