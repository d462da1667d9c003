#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

// The user's guide behind "Hilfe" → "Bedienungsanleitung..." (F1): German text, read line by line in the
// program's own text window. The prose names commands by their menu items, and the table of all commands with
// their shortcuts is read from the menus themselves when the guide opens, so the guide never names a command or
// a key the menus do not have.
namespace Anleitung {

// Where the user's files lie, shown in the guide as they are on this computer.
struct TOrte {
    QString Datenordner;       // the data folder, with a trailing "/"
    QString Einstellungen;     // the settings file
    QString Wiederherstellung; // the folder of the recovery copy, with a trailing "/"
};

struct TText {
    QString Text;
    // The first line of each section, by its key ("" the start, "NeuForm", "SichernForm", ...: a dialog's
    // section bears the dialog's object name).
    QList<QPair<QString, int>> Abschnitte;
    // The first line of the section AAbschnitt; 0, the start, where the guide has no section of that name.
    int Zeile(const QString &AAbschnitt) const;
};

// The guide for the main window's headings AMenues (in menu-bar order) and the overview viewer's context menu
// AAnsichtMenue (may be null).
TText Erstellen(const QList<QMenu *> &AMenues, const QMenu *AAnsichtMenue, const TOrte &AOrte);

// The lines of the command table for the headings AMenues: per heading a line "Menü „Datei“:", then one line per
// visible item, "  Caption (Shortcut)" or "  Caption" ("Untermenü › Caption" for a submenu's items). A checkable
// item says "(ein/aus)" instead.
QStringList Befehlstabelle(const QList<QMenu *> &AMenues);

// A menu item's caption as the guide writes it: without the access-key "&" and without a trailing "...".
QString Beschriftung(const QAction *AAktion);

} // namespace Anleitung
