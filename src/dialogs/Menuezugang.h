#pragma once

// What a screen reader gets from the items of the program's drop-down and context menus: their access key and
// their shortcut in the AT-SPI form of a key binding, "<access key>;<path>;<shortcut>", with the shortcut as the
// menu shows it ("Strg+W"). Qt 6.4 gives only "Ctrl+W", which Orca takes for the item's path and never speaks.
// The menu bar's headings stay Qt's. Installed once, before the first menu is shown.
namespace Menuezugang {
void Einrichten();
// The property of a menu item's action that says why it cannot be chosen; a screen reader gets it as the item's
// description.
inline constexpr const char *BeschreibungEigenschaft = "Beschreibung";
} // namespace Menuezugang
