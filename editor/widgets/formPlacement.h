#pragma once

class QWidget;

namespace lumivane {

class TSettingsStore;

// A window's placement under its object name ("Form1", "Form2"): the state
// and the normal bounds of its client area, so that a window comes back
// exactly where it was, not shifted by its frame. Both swallow every error:
// a damaged value leaves the window where it is.
void SaveFormPlacement(QWidget& form, TSettingsStore& store);
// Restores position and state, and the size when the window can be
// resized; a window that would lie off every screen is moved onto one.
void RestoreFormPlacement(QWidget& form, TSettingsStore& store);

}  // namespace lumivane
