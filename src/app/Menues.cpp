// The main window's menus: the menu tree with its shortcuts, the context menus of the four fields, the
// enabling rules, and how shortcuts reach their commands.

#include "app/Haupt.h"
#include "dialogs/Menueleiste.h"
#include "dialogs/Menuezugang.h"

#include "app/Beschleuniger.h"
#include "data/Kalender.h"
#include "dialogs/Tastatur.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

// Creates one item owned by the window and files it by object name in FAktionen for Aktion(). It
// keeps the caption as written, with its & marks, in EntwurfEigenschaft, which BeschleunigerSetzen
// starts from. ATag goes into the action's data and tells a shared handler which variant was
// chosen, e.g. 1 to 4 for the four overviews.
QAction *TForm1::Punkt(QMenu *AMenu, const char *AName, const QString &ACaption, const QKeySequence &AKuerzel,
                       int ATag) {
    auto *Neu = new QAction(ACaption, this);
    Neu->setObjectName(QString::fromLatin1(AName));
    Neu->setProperty(EntwurfEigenschaft, ACaption);
    Neu->setData(ATag);
    if (!AKuerzel.isEmpty()) {
        // The menu shows the shortcut and a screen reader reads it as the item's key binding; the key itself is
        // routed by eventFilter, which runs the heading's update first.
        Neu->setShortcut(AKuerzel);
        // WidgetShortcut keeps Qt from firing the shortcut across the whole window, which would
        // skip the update that runs first.
        Neu->setShortcutContext(Qt::WidgetShortcut);
    }
    AMenu->addAction(Neu);
    // Object names must be unique: a second item with the same name replaces the first in
    // FAktionen, and Aktion() then finds only the newer one.
    FAktionen.insert(Neu->objectName(), Neu);
    return Neu;
}

// Looks the item up by object name. An unknown name gives nullptr and a warning, so a caller must
// check the result before using it.
QAction *TForm1::Aktion(const QString &AName) const {
    QAction *Gefunden = FAktionen.value(AName);
    if (!Gefunden)
        qWarning("Kein Menüpunkt heißt \"%s\".", qUtf8Printable(AName));
    return Gefunden;
}

// Builds the whole menu bar in order: items first, then the enabling and accelerator hooks, then
// the commands, and last the shortcut table FKuerzel, which is read from the finished menus.
void TForm1::MenuesAnlegen() {
    FMenueleiste = new TMenueleiste(this);
    setMenuWidget(FMenueleiste);
    // The heading's menu and its menu action get the same object name, so either one can be found
    // by it.
    const auto Kopf = [&](const char *AName, const QString &ACaption) {
        QMenu *Menue = FMenueleiste->addMenu(ACaption);
        Menue->setObjectName(QString::fromLatin1(AName));
        Menue->menuAction()->setObjectName(QString::fromLatin1(AName));
        return Menue;
    };

    MenuDatei = Kopf("MenuDatei", QStringLiteral("&Datei"));
    MenuDateiSpeichern =
        Punkt(MenuDatei, "MenuDateiSpeichern", QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuDateiLaden =
        Punkt(MenuDatei, "MenuDateiLaden", QStringLiteral("&Laden..."), QKeySequence(Qt::CTRL | Qt::Key_L));
    // The print submenu is built by hand instead of by Kopf or Punkt, so it sets its designed
    // caption in EntwurfEigenschaft itself.
    MenuDateiDrucken = MenuDatei->addMenu(QStringLiteral("&Drucken"));
    MenuDateiDrucken->setObjectName(QStringLiteral("MenuDateiDrucken"));
    MenuDateiDrucken->menuAction()->setObjectName(QStringLiteral("MenuDateiDrucken"));
    MenuDateiDrucken->menuAction()->setProperty(EntwurfEigenschaft, QStringLiteral("&Drucken"));
    // Tags 1 to 4 choose the overview. The overview items under Aktionen carry the same tags and
    // reach the same handler.
    MenuDateiDruckenWoche =
        Punkt(MenuDateiDrucken, "MenuDateiDruckenWoche", QStringLiteral("Übersicht einer &Woche..."), {}, 1);
    MenuDateiDruckenMonat =
        Punkt(MenuDateiDrucken, "MenuDateiDruckenMonat", QStringLiteral("Übersicht eines &Monats..."), {}, 2);
    MenuDateiDruckenAlle =
        Punkt(MenuDateiDrucken, "MenuDateiDruckenAlle", QStringLiteral("Übersicht &aller Wochen..."), {}, 3);
    MenuDateiDruckenFach =
        Punkt(MenuDateiDrucken, "MenuDateiDruckenFach", QStringLiteral("Übersicht aller Wochen und &Fächer..."), {}, 4);
    MenuDateiClose =
        Punkt(MenuDatei, "MenuDateiClose", QStringLiteral("Schließen"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    MenuDateiBeenden =
        Punkt(MenuDatei, "MenuDateiBeenden", QStringLiteral("&Beenden"), QKeySequence(Qt::ALT | Qt::Key_F4));

    MenuSprung = Kopf("MenuSprung", QStringLiteral("&Sprünge"));
    MenuSprungWocheWeiter = Punkt(MenuSprung, "MenuSprungWocheWeiter", QStringLiteral("&Nächste Woche"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Right));
    MenuSprungWocheZurueck = Punkt(MenuSprung, "MenuSprungWocheZurueck", QStringLiteral("&Vorherige Woche"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Left));
    MenuSprungFachWeiter =
        Punkt(MenuSprung, "MenuSprungFachWeiter", QStringLiteral("Nächstes Fach"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    MenuSprungFachZurueck = Punkt(MenuSprung, "MenuSprungFachZurueck", QStringLiteral("Vorheriges Fach"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Down));
    MenuSprungMonatWeiter = Punkt(MenuSprung, "MenuSprungMonatWeiter", QStringLiteral("Nächster Monat"),
                                  QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    MenuSprungMonatZurueck = Punkt(MenuSprung, "MenuSprungMonatZurueck", QStringLiteral("Vorheriger Monat"),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    MenuSprungErster =
        Punkt(MenuSprung, "MenuSprungErster", QStringLiteral("&Erster Eintrag"), QKeySequence(Qt::ALT | Qt::Key_Home));
    MenuSprungLetzter =
        Punkt(MenuSprung, "MenuSprungLetzter", QStringLiteral("&Letzter Eintrag"), QKeySequence(Qt::ALT | Qt::Key_End));
    MenuSprungGehe =
        Punkt(MenuSprung, "MenuSprungGehe", QStringLiteral("&Gehe zu Woche..."), QKeySequence(Qt::CTRL | Qt::Key_G));

    MenuAkt = Kopf("MenuAkt", QStringLiteral("A&ktionen"));
    // Tags 1 to 3 choose week, subject or class in the shared MenuAktNeueWocheClick. The delete
    // items use the same numbers; the rename items use 1 for subject and 2 for class.
    MenuAktNeueWoche = Punkt(MenuAkt, "MenuAktNeueWoche", QStringLiteral("Neue &Woche erstellen..."),
                             QKeySequence(Qt::CTRL | Qt::Key_W), 1);
    MenuAktNeuesFach = Punkt(MenuAkt, "MenuAktNeuesFach", QStringLiteral("&Neues Fach erstellen..."),
                             QKeySequence(Qt::CTRL | Qt::Key_N), 2);
    MenuAktNeueKlasse =
        Punkt(MenuAkt, "MenuAktNeueKlasse", QStringLiteral("Neue Klasse erstellen..."), QKeySequence(Qt::Key_F4), 3);
    MenuAktWoche =
        Punkt(MenuAkt, "MenuAktWoche", QStringLiteral("Übersicht einer &Woche..."), QKeySequence(Qt::Key_F5), 1);
    MenuAktMonat =
        Punkt(MenuAkt, "MenuAktMonat", QStringLiteral("Übersicht eines &Monats..."), QKeySequence(Qt::Key_F6), 2);
    MenuAktAlle =
        Punkt(MenuAkt, "MenuAktAlle", QStringLiteral("Übersicht &aller Wochen..."), QKeySequence(Qt::Key_F7), 3);
    MenuAktFach = Punkt(MenuAkt, "MenuAktFach", QStringLiteral("Übersicht aller Wochen und &Fächer..."),
                        QKeySequence(Qt::Key_F8), 4);
    MenuAktWechseln = Punkt(MenuAkt, "MenuAktWechseln", QStringLiteral("&Klasse/Fach wechseln..."),
                            QKeySequence(Qt::CTRL | Qt::Key_K));
    MenuAktAendernFach = Punkt(MenuAkt, "MenuAktAendernFach", QStringLiteral("Fachbezeichnung ändern..."), {}, 1);
    MenuAktAendernKlasse =
        Punkt(MenuAkt, "MenuAktAendernKlasse", QStringLiteral("Klassenbezeichnung ändern..."), {}, 2);
    MenuAktVerschieben =
        Punkt(MenuAkt, "MenuAktVerschieben", QStringLiteral("Woche &verschieben..."), QKeySequence(Qt::Key_F9));
    MenuAktLoescheWoche = Punkt(MenuAkt, "MenuAktLoescheWoche", QStringLiteral("&Lösche aktuelle Woche"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete), 1);
    MenuAktLoescheFach =
        Punkt(MenuAkt, "MenuAktLoescheFach", QStringLiteral("Lösche aktuelles Fach"), QKeySequence(Qt::Key_F12), 2);
    MenuAktLoescheKlasse = Punkt(MenuAkt, "MenuAktLoescheKlasse", QStringLiteral("Lösche aktuelle Klasse"),
                                 QKeySequence(Qt::CTRL | Qt::Key_F12), 3);
    MenuAktSuchen = Punkt(MenuAkt, "MenuAktSuchen", QStringLiteral("Suche nach &Text im Stundolog..."),
                          QKeySequence(Qt::CTRL | Qt::Key_F));
    // Takes back the last command that changed the class; Alt+Backspace as in the programs the users come from,
    // apart from the text field's own Ctrl+Z.
    MenuAkt->addSeparator();
    MenuAktRueckgaengig =
        Punkt(MenuAkt, "MenuAktRueckgaengig", QStringLiteral("Rückgängig"), QKeySequence(Qt::ALT | Qt::Key_Backspace));

    MenuDaten = Kopf("MenuDaten", QStringLiteral("Datens&icherung"));
    // Tag 1 backs up and tag 2 restores, both through MenuDatenMenusClick.
    MenuDatenSichern = Punkt(MenuDaten, "MenuDatenSichern", QStringLiteral("Datendateien &sichern nach..."),
                             QKeySequence(Qt::Key_F2), 1);
    MenuDatenWiederherstellen =
        Punkt(MenuDaten, "MenuDatenWiederherstellen", QStringLiteral("Datendateien &wiederherstellen von..."),
              QKeySequence(Qt::Key_F3), 2);

    MenuAns = Kopf("MenuAns", QStringLiteral("&Ansicht"));
    MenuAnsSchriftart = Punkt(MenuAns, "MenuAnsSchriftart", QStringLiteral("&Schriftart..."));
    MenuAnsHintergrund = Punkt(MenuAns, "MenuAnsHintergrund", QStringLiteral("Schrift&hintergrund..."));

    MenuEinst = Kopf("MenuEinst", QStringLiteral("&Einstellungen"));
    // The four on/off options carry tags 1 to 4 for MenuEinstMenusClick; the two storage items
    // carry 1 and 2 for MenuEinstOrdnerClick.
    MenuEinstOeffnen = Punkt(MenuEinst, "MenuEinstOeffnen",
                             QStringLiteral("Zuletzt geöffnete Klasse/Fach beim Programmstart laden ein"), {}, 1);
    MenuEinstSounds = Punkt(MenuEinst, "MenuEinstSounds", QStringLiteral("Sounds ein"), {}, 2);
    MenuEinstWochendatum =
        Punkt(MenuEinst, "MenuEinstWochendatum", QStringLiteral("Kalenderwochen mit Datum anzeigen ein"), {}, 3);
    MenuEinstSik =
        Punkt(MenuEinst, "MenuEinstSik", QStringLiteral("Sicherungsdatei beim Speichern erstellen ein"), {}, 4);
    MenuEinst->addSeparator()->setObjectName(QStringLiteral("MenuEinstStrich"));
    MenuEinstEigeneDateien = Punkt(MenuEinst, "MenuEinstEigeneDateien",
                                   QStringLiteral("Datenspeicherung: &Eigene Dateien/Eigene Dokumente"), {}, 1);
    MenuEinstProgrammordner =
        Punkt(MenuEinst, "MenuEinstProgrammordner", QStringLiteral("Datenspeicherung: &Programmordner"), {}, 2);
    // All six options become checkable here. The four on/off ones are set again below, where their
    // handlers are connected.
    for (QAction *Option : {MenuEinstOeffnen, MenuEinstSounds, MenuEinstWochendatum, MenuEinstSik,
                            MenuEinstEigeneDateien, MenuEinstProgrammordner})
        Option->setCheckable(true);
    // A radio pair, drawn and announced as one; the program sets the marks itself (a choice can be taken back).
    auto *OrdnerGruppe = new QActionGroup(this);
    // ExclusiveOptional allows both marks to be clear at once, whereas Exclusive would always keep
    // one of them checked.
    OrdnerGruppe->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    OrdnerGruppe->addAction(MenuEinstEigeneDateien);
    OrdnerGruppe->addAction(MenuEinstProgrammordner);

    MenuHilfe = Kopf("MenuHilfe", QStringLiteral("&Hilfe"));
    MenuHilfeInfo = Punkt(MenuHilfe, "MenuHilfeInfo", QStringLiteral("Programm-&Info"));
    MenuHilfeHomepage = Punkt(MenuHilfe, "MenuHilfeHomepage", QStringLiteral("Programm-Home&page..."));
    MenuHilfeUpdate = Punkt(MenuHilfe, "MenuHilfeUpdate", QStringLiteral("Programm-&Aktualisierung..."));
    MenuHilfeHistory = Punkt(MenuHilfe, "MenuHilfeHistory", QStringLiteral("Programm-&Änderungen..."));
    MenuHilfeMail = Punkt(MenuHilfe, "MenuHilfeMail", QStringLiteral("&Mail an den Programmierer..."));
    MenuHilfeSpenden = Punkt(MenuHilfe, "MenuHilfeSpenden", QStringLiteral("&Spenden..."));
    // The guide comes after the items a teacher knows by their places, so that each keeps its place.
    MenuHilfeAnleitung =
        Punkt(MenuHilfe, "MenuHilfeAnleitung", QStringLiteral("&Bedienungsanleitung..."), QKeySequence(Qt::Key_F1));

    // Every heading brings the enabling rules up to date before it shows its items.
    for (QMenu *Menue : {MenuDatei, MenuSprung, MenuAkt, MenuDaten, MenuEinst})
        connect(Menue, &QMenu::aboutToShow, this, &TForm1::UpdateMenus);
    // Only the settings heading also refreshes the folder choice. Slots run in connection order,
    // so UpdateMenus has already run when it does.
    connect(MenuEinst, &QMenu::aboutToShow, this, &TForm1::OrdnerwahlAktualisieren);
    // Every heading, the print submenu included, works out its accelerator letters afresh each
    // time it opens.
    for (QMenu *Menue : {MenuDatei, MenuDateiDrucken, MenuSprung, MenuAkt, MenuDaten, MenuAns, MenuEinst, MenuHilfe})
        connect(Menue, &QMenu::aboutToShow, this, [this, Menue] { BeschleunigerSetzen(Menue); });
    // nullptr stands for the menu bar's own headings, which get their letters once at start.
    BeschleunigerSetzen(nullptr);

    // The commands of this window; the others come with their dialogs.
    connect(MenuDateiSpeichern, &QAction::triggered, this, &TForm1::MenuDateiSpeichernClick);
    connect(MenuDateiLaden, &QAction::triggered, this, &TForm1::MenuDateiLadenClick);
    connect(MenuDateiClose, &QAction::triggered, this, &TForm1::MenuDateiCloseClick);
    connect(MenuDateiBeenden, &QAction::triggered, this, &TForm1::MenuDateiBeendenClick);
    connect(MenuSprungWocheWeiter, &QAction::triggered, this, &TForm1::MenuSprungWocheWeiterClick);
    connect(MenuSprungWocheZurueck, &QAction::triggered, this, &TForm1::MenuSprungWocheZurueckClick);
    connect(MenuSprungFachWeiter, &QAction::triggered, this, &TForm1::MenuSprungFachWeiterClick);
    connect(MenuSprungFachZurueck, &QAction::triggered, this, &TForm1::MenuSprungFachZurueckClick);
    connect(MenuSprungMonatWeiter, &QAction::triggered, this, &TForm1::MenuSprungMonatWeiterClick);
    connect(MenuSprungMonatZurueck, &QAction::triggered, this, &TForm1::MenuSprungMonatZurueckClick);
    connect(MenuSprungErster, &QAction::triggered, this, &TForm1::MenuSprungErsterClick);
    connect(MenuSprungLetzter, &QAction::triggered, this, &TForm1::MenuSprungLetzterClick);
    connect(MenuSprungGehe, &QAction::triggered, this, &TForm1::MenuSprungGeheClick);
    // The commands that change the open class can be taken back; a new or deleted class is another file.
    for (QAction *Neu : {MenuAktNeueWoche, MenuAktNeuesFach, MenuAktNeueKlasse})
        connect(Neu, &QAction::triggered, this, [this, Neu](bool) {
            // The handler call runs inside MitRueckgaengig together with the item that started it.
            // The item's tag picks week, subject or class.
            MitRueckgaengig(Neu, [this, Neu] { MenuAktNeueWocheClick(Neu->data().toInt()); });
        });
    connect(MenuAktWechseln, &QAction::triggered, this, &TForm1::MenuAktWechselnClick);
    for (QAction *Aendern : {MenuAktAendernFach, MenuAktAendernKlasse})
        connect(Aendern, &QAction::triggered, this, [this, Aendern](bool) {
            MitRueckgaengig(Aendern, [this, Aendern] { MenuAktAendernFachKlasseClick(Aendern->data().toInt()); });
        });
    connect(MenuAktVerschieben, &QAction::triggered, this,
            [this](bool) { MitRueckgaengig(MenuAktVerschieben, [this] { MenuAktVerschiebenClick(); }); });
    for (QAction *Loeschen : {MenuAktLoescheWoche, MenuAktLoescheFach, MenuAktLoescheKlasse})
        connect(Loeschen, &QAction::triggered, this, [this, Loeschen](bool) {
            MitRueckgaengig(Loeschen, [this, Loeschen] { MenuAktLoescheWocheClick(Loeschen->data().toInt()); });
        });
    connect(MenuAktRueckgaengig, &QAction::triggered, this, &TForm1::MenuAktRueckgaengigClick);
    connect(MenuAktSuchen, &QAction::triggered, this, &TForm1::MenuAktSuchenClick);
    // Eight items share one handler, and the tag 1 to 4 picks the overview, whether it came from
    // Aktionen or from the print submenu.
    for (QAction *Uebersicht : {MenuAktWoche, MenuAktMonat, MenuAktAlle, MenuAktFach, MenuDateiDruckenWoche,
                                MenuDateiDruckenMonat, MenuDateiDruckenAlle, MenuDateiDruckenFach})
        connect(Uebersicht, &QAction::triggered, this,
                [this, Uebersicht](bool) { MenuDateiDruckenWocheClick(Uebersicht->data().toInt()); });
    for (QAction *Sicherung : {MenuDatenSichern, MenuDatenWiederherstellen})
        connect(Sicherung, &QAction::triggered, this,
                [this, Sicherung](bool) { MenuDatenMenusClick(Sicherung->data().toInt()); });
    connect(MenuAnsSchriftart, &QAction::triggered, this, &TForm1::MenuAnsSchriftartClick);
    connect(MenuAnsHintergrund, &QAction::triggered, this, &TForm1::MenuAnsHintergrundClick);
    for (QAction *Option : {MenuEinstOeffnen, MenuEinstSounds, MenuEinstWochendatum, MenuEinstSik}) {
        // The mark is inverted by the handler, as for the context menu's twin, not by Qt.
        Option->setCheckable(true);
        connect(Option, &QAction::triggered, this, [this, Option](bool) {
            // Qt toggles a checkable item before it emits triggered. Inverting puts the mark back
            // to its old state before MenuEinstMenusClick decides on it.
            Option->setChecked(!Option->isChecked());
            MenuEinstMenusClick(Option->data().toInt());
        });
    }
    for (QAction *Ordner : {MenuEinstEigeneDateien, MenuEinstProgrammordner})
        connect(Ordner, &QAction::triggered, this, [this, Ordner](bool) {
            // Qt has already moved the mark; the choice below decides where it stays.
            OrdnerMarkeSetzen(FOrdnerMarke);
            // The tag, 1 or 2, says which storage place was chosen.
            MenuEinstOrdnerClick(Ordner->data().toInt());
        });
    // The help heading has rules of its own: what lies beside the program decides.
    connect(MenuHilfe, &QMenu::aboutToShow, this, &TForm1::MenuHilfeClick);
    connect(MenuHilfeAnleitung, &QAction::triggered, this, &TForm1::MenuHilfeAnleitungClick);
    connect(MenuHilfeInfo, &QAction::triggered, this, &TForm1::MenuHilfeInfoClick);
    connect(MenuHilfeHomepage, &QAction::triggered, this, &TForm1::MenuHilfeHomepageClick);
    connect(MenuHilfeUpdate, &QAction::triggered, this, &TForm1::MenuHilfeUpdateClick);
    connect(MenuHilfeHistory, &QAction::triggered, this, &TForm1::MenuHilfeHistoryClick);
    connect(MenuHilfeMail, &QAction::triggered, this, &TForm1::MenuHilfeMailClick);
    connect(MenuHilfeSpenden, &QAction::triggered, this, &TForm1::MenuHilfeSpendenClick);

    // Builds the shortcut table from the finished menus. Each item with a shortcut is recorded
    // with its heading, the print submenu's items under Datei, and with no field, so the shortcut
    // works whichever field has the focus.
    for (QMenu *Menue : {MenuDatei, MenuDateiDrucken, MenuSprung, MenuAkt, MenuDaten, MenuAns, MenuEinst, MenuHilfe}) {
        QMenu *Kopfmenue = Menue == MenuDateiDrucken ? MenuDatei : Menue;
        for (QAction *Eintrag : Menue->actions())
            if (!Eintrag->shortcut().isEmpty())
                FKuerzel.append({Eintrag, Kopfmenue, nullptr});
    }
}

// Creates one context menu per field. Each opens at the click position after telling Tastatur it
// is opening, and on aboutToShow updates its items' enabling and its accelerator letters.
void TForm1::KontextmenuesAnlegen() {
    const auto Kontext = [&](const char *AName, QWidget *AFeld) {
        auto *Menue = new QMenu(this);
        Menue->setObjectName(QString::fromLatin1(AName));
        // CustomContextMenu replaces the field's built-in menu with the signal handled just below.
        AFeld->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(AFeld, &QWidget::customContextMenuRequested, this, [Menue, AFeld](const QPoint &APunkt) {
            Tastatur::KontextmenueOeffnet(Menue);
            Menue->exec(AFeld->mapToGlobal(APunkt));
        });
        connect(Menue, &QMenu::aboutToShow, this, &TForm1::PuMenusClick);
        connect(Menue, &QMenu::aboutToShow, this, [this, Menue] { BeschleunigerSetzen(Menue); });
        return Menue;
    };
    // The items carry the same tags as their twins in the menu bar and call the same handlers,
    // e.g. PuE1NeueKlasse has tag 3, as MenuAktNeueKlasse does.
    PuMenuE1 = Kontext("PuMenuE1", Edit1);
    PuE1NeueKlasse = Punkt(PuMenuE1, "PuE1NeueKlasse", QStringLiteral("Neue Klasse erstellen..."), {}, 3);
    PuE1AendernKlasse = Punkt(PuMenuE1, "PuE1AendernKlasse", QStringLiteral("Klassenbezeichnung ändern..."), {}, 2);
    PuMenuE2 = Kontext("PuMenuE2", Edit2);
    PuE2NeuesFach = Punkt(PuMenuE2, "PuE2NeuesFach", QStringLiteral("Neues Fach erstellen..."), {}, 2);
    PuE2AendernFach = Punkt(PuMenuE2, "PuE2AendernFach", QStringLiteral("Fachbezeichnung ändern..."), {}, 1);
    PuMenuE3 = Kontext("PuMenuE3", Edit3);
    PuE3NeueWoche = Punkt(PuMenuE3, "PuE3NeueWoche", QStringLiteral("Neue Woche erstellen..."), {}, 1);
    PuE3Verschieben = Punkt(PuMenuE3, "PuE3Verschieben", QStringLiteral("Woche verschieben..."));
    PuE3Wochendatum =
        Punkt(PuMenuE3, "PuE3Wochendatum", QStringLiteral("Kalenderwochen mit Datum anzeigen ein"), {}, 3);
    // Its mark is set from Wochendatum() in PuMenusClick each time the menu opens.
    PuE3Wochendatum->setCheckable(true);
    // The context menus run the commands' own handlers with their items' tags.
    connect(PuE3Verschieben, &QAction::triggered, this, &TForm1::MenuAktVerschiebenClick);
    for (QAction *Neu : {PuE1NeueKlasse, PuE2NeuesFach, PuE3NeueWoche})
        connect(Neu, &QAction::triggered, this, [this, Neu](bool) { MenuAktNeueWocheClick(Neu->data().toInt()); });
    for (QAction *Aendern : {PuE1AendernKlasse, PuE2AendernFach})
        connect(Aendern, &QAction::triggered, this,
                [this, Aendern](bool) { MenuAktAendernFachKlasseClick(Aendern->data().toInt()); });
    // The week-date item always passes tag 3, the tag of MenuEinstWochendatum.
    connect(PuE3Wochendatum, &QAction::triggered, this, [this](bool) { MenuEinstMenusClick(3); });
    PuMenuRe = Kontext("PuMenuRe", RichEdit1);
    // The text field's items carry the usual editing keys. Below they enter FKuerzel with
    // RichEdit1 as their field, so these keys act only while that field has the focus.
    PuReKopieren = Punkt(PuMenuRe, "PuReKopieren", QStringLiteral("Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C));
    PuReAusschneiden =
        Punkt(PuMenuRe, "PuReAusschneiden", QStringLiteral("Ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X));
    PuReEinfuegen = Punkt(PuMenuRe, "PuReEinfuegen", QStringLiteral("Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V));
    PuReAllesMarkieren =
        Punkt(PuMenuRe, "PuReAllesMarkieren", QStringLiteral("Alles &markieren"), QKeySequence(Qt::CTRL | Qt::Key_A));
    PuReRueck = Punkt(PuMenuRe, "PuReRueck", QStringLiteral("Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(PuReKopieren, &QAction::triggered, RichEdit1, &QPlainTextEdit::copy);
    connect(PuReAusschneiden, &QAction::triggered, RichEdit1, &QPlainTextEdit::cut);
    connect(PuReEinfuegen, &QAction::triggered, RichEdit1, &QPlainTextEdit::paste);
    connect(PuReAllesMarkieren, &QAction::triggered, RichEdit1, &QPlainTextEdit::selectAll);
    connect(PuReRueck, &QAction::triggered, RichEdit1, &QPlainTextEdit::undo);
    for (QAction *Eintrag : PuMenuRe->actions())
        FKuerzel.append({Eintrag, PuMenuRe, RichEdit1});
}

// Sets a menu's & accelerators from the captions as designed, not from the current texts, so
// letters assigned earlier do not pile up. Separators enter as "-" so that the positions stay
// aligned with Eintraege.
void TForm1::BeschleunigerSetzen(QMenu *AMenu) {
    // Without a menu: the menu bar's headings.
    QList<QAction *> Eintraege = AMenu ? AMenu->actions() : FMenueleiste->Koepfe();
    QStringList Captions;
    for (QAction *Eintrag : Eintraege) {
        const QVariant Entwurf = Eintrag->property(EntwurfEigenschaft);
        Captions.append(Eintrag->isSeparator() ? QStringLiteral("-")
                        : Entwurf.isValid()    ? Entwurf.toString()
                                               : Eintrag->text());
        // An item seen for the first time, such as a heading, stores its current text as its
        // design.
        if (!Entwurf.isValid() && !Eintrag->isSeparator())
            Eintrag->setProperty(EntwurfEigenschaft, Eintrag->text());
    }
    // The loop below relies on Fertig having one entry per item, in the same order.
    const QStringList Fertig = BeschleunigerVervollstaendigen(Captions);
    for (qsizetype Nr = 0; Nr < Eintraege.size(); ++Nr)
        if (!Eintraege[Nr]->isSeparator())
            Eintraege[Nr]->setText(Fertig.at(Nr));
}

// ---------------------------------------------------------------------------------------------------------
// Enabling rules

void TForm1::OrdnerwahlAktualisieren() {
    // The program folder is no choice where it cannot take the data (an installed program); a screen reader
    // hears why. Checked, it stays selectable, so that the marks never contradict the settings.
    const bool NutzbarS = MenuEinstProgrammordner->isChecked() || ProgrammordnerNutzbar();
    // An empty description removes the explanation again once the folder can be used.
    MenuEinstProgrammordner->setEnabled(NutzbarS);
    MenuEinstProgrammordner->setProperty(
        Menuezugang::BeschreibungEigenschaft,
        NutzbarS ? QString()
                 : QStringLiteral("Im Programmordner %1 können keine Daten gespeichert werden.")
                       .arg(QDir::toNativeSeparators(FOrte.ProgrammOrdner)));
}

// Runs the three enabling updates that the headings and shortcuts depend on.
void TForm1::UpdateMenus() {
    AktMenuUpdate();
    DateiMenuUpdate();
    SprungMenuUpdate();
}

void TForm1::AktMenuUpdate() {
    // EditInDaten runs first, so the checks below read Daten after the fields' content has been
    // taken over.
    EditInDaten();
    const bool Faecher = Daten.Count() > 0;
    // A positive FEintragNr means a current week is shown. Without one, the overviews and the
    // moving and deleting of a week are switched off, while class commands only need subjects.
    const bool Eintrag = FEintragNr > 0;
    for (QAction *Uebersicht : {MenuAktWoche, MenuAktMonat, MenuAktAlle, MenuAktFach})
        Uebersicht->setEnabled(Eintrag);
    MenuAktAendernFach->setEnabled(FFachNr > 0);
    MenuAktAendernKlasse->setEnabled(Faecher);
    MenuAktVerschieben->setEnabled(Eintrag);
    MenuAktLoescheWoche->setEnabled(Eintrag);
    MenuAktLoescheFach->setEnabled(FFachNr > 0);
    MenuAktLoescheKlasse->setEnabled(Faecher);
    // Searching depends on EintragCount, not on whether a current week is shown.
    MenuAktSuchen->setEnabled(EintragCount() > 0);
    RueckgaengigAnzeigen();
}

void TForm1::DateiMenuUpdate() {
    EditInDaten();
    const bool Faecher = Daten.Count() > 0;
    // Speichern is enabled only while Ident reports that Daten differs from SaveDaten.
    MenuDateiSpeichern->setEnabled(!Daten.Ident(SaveDaten));
    // The print submenu is switched off through its menu action, which blocks all four of its
    // items at once.
    MenuDateiDrucken->menuAction()->setEnabled(Faecher);
    MenuDateiClose->setEnabled(Faecher);
}

void TForm1::SprungMenuUpdate() {
    EditInDaten();
    const bool Wochen = EintragCount() > 0;
    for (QAction *Woche : {MenuSprungWocheWeiter, MenuSprungWocheZurueck, MenuSprungMonatWeiter, MenuSprungMonatZurueck,
                           MenuSprungErster, MenuSprungLetzter, MenuSprungGehe})
        Woche->setEnabled(Wochen);
    MenuSprungFachWeiter->setEnabled(Daten.Count() > 0);
    MenuSprungFachZurueck->setEnabled(Daten.Count() > 0);
}

// The context items copy the enabling of their twins in the menu bar, so UpdateMenus runs first.
// The text field's items follow the field's own state instead.
void TForm1::PuMenusClick() {
    UpdateMenus();
    PuE1AendernKlasse->setEnabled(MenuAktAendernKlasse->isEnabled());
    PuE1NeueKlasse->setEnabled(MenuAktNeueKlasse->isEnabled());
    PuE2AendernFach->setEnabled(MenuAktAendernFach->isEnabled());
    PuE2NeuesFach->setEnabled(MenuAktNeuesFach->isEnabled());
    PuE3Verschieben->setEnabled(MenuAktVerschieben->isEnabled());
    PuE3NeueWoche->setEnabled(MenuAktNeueWoche->isEnabled());
    PuE3Wochendatum->setChecked(Wochendatum());
    const bool Auswahl = RichEdit1->textCursor().hasSelection();
    const bool Schreibbar = !RichEdit1->isReadOnly();
    const QMimeData *Ablage = QApplication::clipboard()->mimeData();
    PuReKopieren->setEnabled(Auswahl);
    // Pasting needs text on the clipboard and a writable field. mimeData can be null, hence the
    // check before hasText.
    PuReEinfuegen->setEnabled(Ablage && Ablage->hasText() && Schreibbar);
    PuReAusschneiden->setEnabled(Auswahl && Schreibbar);
    PuReAllesMarkieren->setEnabled(!RichEdit1->document()->isEmpty());
    PuReRueck->setEnabled(RichEdit1->document()->isUndoAvailable() && Schreibbar);
}

// Triggers only enabled items, so a shortcut for a disabled command does nothing, as its menu item
// would.
void TForm1::Klick(QAction *AAktion) {
    if (AAktion && AAktion->isEnabled())
        AAktion->trigger();
}

// ---------------------------------------------------------------------------------------------------------
// Keys: shortcuts first run their heading's update, then their command if it is enabled; the key never
// reaches the field. Up and Down move between the read-only fields.

bool TForm1::KuerzelAusfuehren(QWidget *AZiel, const QKeySequence &ATaste) {
    // The first match wins. An entry bound to a field matches only when the key arrives at that
    // field.
    for (const TKuerzel &Kuerzel : std::as_const(FKuerzel)) {
        if (Kuerzel.Aktion->shortcut() != ATaste)
            continue;
        if (Kuerzel.Feld && Kuerzel.Feld != AZiel)
            continue;
        // Field entries update the context menus. Ansicht and Hilfe skip UpdateMenus, which sets
        // no item of theirs.
        if (Kuerzel.Feld)
            PuMenusClick();
        else if (Kuerzel.Kopf != MenuAns && Kuerzel.Kopf != MenuHilfe)
            UpdateMenus();
        Klick(Kuerzel.Aktion);
        // Returns true even when the item was disabled, since the key is used up either way.
        return true;
    }
    return false;
}

// Handles two things for the fields it watches: focus arriving in the three read-only fields, and
// the routing of keys to the shortcut table.
bool TForm1::eventFilter(QObject *AObjekt, QEvent *AEvent) {
    if (AEvent->type() == QEvent::FocusIn && (AObjekt == Edit1 || AObjekt == Edit2 || AObjekt == Edit3)) {
        // The read-only fields do not select their whole content when the focus comes by Tab, as a line edit
        // does; the field gets the focus as from any other cause.
        const Qt::FocusReason Grund = static_cast<QFocusEvent *>(AEvent)->reason();
        if (Grund == Qt::TabFocusReason || Grund == Qt::BacktabFocusReason || Grund == Qt::ShortcutFocusReason) {
            // A replacement event with OtherFocusReason is sent straight to the field and the
            // original is swallowed, so the line edit never selects all on Tab.
            QFocusEvent Ersatz(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(AObjekt, &Ersatz);
            return true;
        }
    }
    if (AEvent->type() != QEvent::ShortcutOverride && AEvent->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(AObjekt, AEvent);
    auto *Taste = static_cast<QKeyEvent *>(AEvent);
    auto *Ziel = qobject_cast<QWidget *>(AObjekt);
    // The sequence is built the way the shortcuts were registered, from the key plus modifiers
    // without the keypad flag. For example, Ctrl with the keypad's right arrow matches
    // MenuSprungWocheWeiter.
    const QKeySequence Folge(Taste->keyCombination().key() |
                             (Taste->modifiers() & ~Qt::KeypadModifier & Qt::KeyboardModifierMask));
    bool Unser = false;
    for (const TKuerzel &Kuerzel : std::as_const(FKuerzel))
        if (Kuerzel.Aktion->shortcut() == Folge && (!Kuerzel.Feld || Kuerzel.Feld == Ziel))
            Unser = true;
    // Each key comes twice. ShortcutOverride comes first and is accepted for our keys, so Qt's
    // shortcut handling leaves the key alone and the KeyPress follows, which this filter then
    // catches.
    if (AEvent->type() == QEvent::ShortcutOverride) {
        // Claim the key for the window, so that neither Qt's shortcut handling nor the field acts on it alone.
        if (Unser) {
            AEvent->accept();
            return true;
        }
        return QMainWindow::eventFilter(AObjekt, AEvent);
    }
    if (Unser) {
        KuerzelAusfuehren(Ziel, Folge);
        return true;
    }
    // A key that is no shortcut goes to Edit1KeyDown when the target is a line edit. The arrow
    // keys may be used up there; every other key passes on to the field.
    if (auto *Feld = qobject_cast<QLineEdit *>(AObjekt)) {
        bool Verbraucht = false;
        Edit1KeyDown(Feld, Taste, Verbraucht);
        if (Verbraucht)
            return true;
    }
    return QMainWindow::eventFilter(AObjekt, AEvent);
}

// Moves between the read-only fields by their Tag property: Down goes to field Tag+1 and Up to
// Tag-1. Any modifier other than the keypad flag, or a held mouse button, leaves the key to the
// field.
void TForm1::Edit1KeyDown(QLineEdit *AFeld, QKeyEvent *AEvent, bool &AVerbraucht) {
    // The keypad's arrows (NumLock off) are the arrows too.
    if ((AEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || QApplication::mouseButtons() != Qt::NoButton)
        return;
    const int Nr = AFeld->property("Tag").toInt();
    if (AEvent->key() == Qt::Key_Down) {
        SetFocus(Nr + 1, true);
        AVerbraucht = true;
    } else if (AEvent->key() == Qt::Key_Up) {
        // The first field has nothing above it, hence the beep. The key is used up in both cases.
        if (Nr == 1)
            QApplication::beep();
        else
            SetFocus(Nr - 1, true);
        AVerbraucht = true;
    }
}
