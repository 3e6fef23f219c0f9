#pragma once

class QSize;
class QWidget;

namespace lumivane {

class TSettingsStore;

// A window's placement under its object name ("Form1", "Form2"): the state
// and the normal bounds of its client area, so that a window comes back
// exactly where it was, not shifted by its frame. Both swallow every error:
// a damaged value leaves the window where it is.
void SaveFormPlacement(QWidget& form, TSettingsStore& store);
// Restores position and state, and the size when the window can be
// resized; a window that would lie off every screen is moved onto one, and
// one larger than the screen's free area (its frame counted) is shrunk to it.
void RestoreFormPlacement(QWidget& form, TSettingsStore& store);
// Gives a window its first size: `size`, shrunk the same way to the free
// area of the screen it opens on.
void ResizeOntoScreen(QWidget& form, const QSize& size);
// Moves and shrinks a window, its frame now known, onto its screen's free area.
void KeepOnScreen(QWidget& form);

}  // namespace lumivane
