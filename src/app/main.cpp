#include "app/Haupt.h"
#include "app/Kommandozeile.h"
#include "app/Sprache.h"
#include "data/Programm.h"
#include "dialogs/Feldzugang.h"
#include "dialogs/Menuezugang.h"
#include "dialogs/Tastatur.h"
#include "util/Einzelinstanz.h"

#include <QApplication>
#include <QIcon>

namespace {
// The program on the desktop: the desktop entry is de.stundolog.Stundolog.desktop, its icon "stundolog".
const QString DesktopId = QStringLiteral("de.stundolog.Stundolog");
const QString Symbol = QStringLiteral("stundolog");
} // namespace

int main(int argc, char **argv) {
    // With one of our options the program is a command and opens no window.
    if (IstKommandozeile(argc, argv))
        return KommandozeileAusfuehren(argc, argv);

    QApplication App(argc, argv);
    // No display name: Qt would add it to every window title, and each window's caption is its own.
    QApplication::setApplicationName(Programm::Name);
    // The desktop entry the windows belong to: Wayland takes it as the app id. X11 has WM_CLASS "stundolog",
    // "Stundolog" from Qt (the program's file name and the application name), which the entry names as its
    // StartupWMClass.
    QGuiApplication::setDesktopFileName(DesktopId);
    // The launcher's icon from the icon theme; the built-in copy where none is installed (a build folder).
    QApplication::setWindowIcon(QIcon::fromTheme(Symbol, QIcon(QStringLiteral(":/stundolog.svg"))));

    // One program per user: a second start brings the running one to the front and ends.
    TEinzelinstanz Instanz;
    if (!Instanz.Starten())
        return 0;

    DeutscheQtTexteLaden();
    // What a screen reader gets from the one-line fields: whole texts, and no word of a quiet rewrite.
    Feldzugang::Einrichten();
    // Menu items with their shortcuts as a screen reader speaks them.
    Menuezugang::Einrichten();
    // F10 and Shift+F10 as on every desktop.
    Tastatur::Einrichten();

    TForm1 Form1;
    QObject::connect(&Instanz, &TEinzelinstanz::NachrichtEmpfangen, &Form1, &TForm1::NachrichtVerarbeiten);
    Form1.show();
    return QApplication::exec();
}
