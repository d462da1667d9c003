#pragma once

// The keys that the desktop convention gives every window, GNOME's as Windows': F10 goes to the menu bar, and
// Shift+F10 opens the context menu of the control that has the focus, as the Menu key does (many laptops have
// no Menu key). Installed once for the whole program.
class QMenu;

namespace Tastatur {
void Einrichten();
// Called just before AMenue opens as a context menu: opened from the keyboard (Menu key, Shift+F10), its first
// item is chosen, as on every desktop, so that a screen reader reads it at once; the mouse chooses nothing.
void KontextmenueOeffnet(QMenu *AMenue);
} // namespace Tastatur
