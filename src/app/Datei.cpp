// "&Datei": saving, loading and closing the open class, and ending the program. Printing lives with the
// overviews (SucheUebersicht.cpp).

#include "app/Haupt.h"

#include "app/Meldungen.h"
#include "data/Klassendatei.h"
#include "data/Namen.h"
#include "dialogs/Meldungsfenster.h"
#include "dialogs/Wochenliste.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

void TForm1::MenuDateiSpeichernClick() {
    Speichern();
}

void TForm1::MenuDateiCloseClick() {
    if (MenuDateiSpeichern->isEnabled() && !SpeicherFrageOk())
        return;
    Daten.Clear();
    SaveDaten.Clear();
    WiederherstellungEntfernen();
    SetFilename(OrdnerTeil(FFilename));
    FEintragNr = 0;
    SetFachNr(0);
    SetEintragNr(0);
    SetFocus(1, true);
    RegistryLadenSpeichern(false);
}

void TForm1::MenuDateiBeendenClick() {
    close();
}

void TForm1::MenuDateiLadenClick() {
    DateiMenuUpdate();
    FWochenlisteForm->setWindowTitle(QStringLiteral("Lade Klasse"));
    FWochenlisteForm->SetListenName(QStringLiteral("Klassen"));
    FWochenlisteForm->SchriftartZuweisen(FSchrift, FHintergrund);
    const TKlassenListe Klassen = KlassenZurWahl();
    if (Klassen.empty())
        return;
    QStringList Zeilen;
    // The open class's own file; only where it is not listed, the first line of its name (two files may hold
    // the same class name).
    int Auswahl = Daten.Count() > 0 ? KlassenZeileDerDatei(Klassen, FFilename) : 0;
    for (const TKlassenEintrag &Eintrag : Klassen) {
        if (Auswahl < 0 && Gross(Eintrag.Text) == Gross(Edit1->text()))
            Auswahl = static_cast<int>(Zeilen.size());
        Zeilen.append(Eintrag.Text);
    }
    FWochenlisteForm->Fuellen(Zeilen, Auswahl);
    if (FWochenlisteForm->exec() != QDialog::Accepted)
        return;
    const int Gewaehlt = FWochenlisteForm->GewaehlteZeile();
    if (Gewaehlt < 0 || Gewaehlt >= static_cast<int>(Klassen.size()))
        return;
    const TKlassenOeffnen Ergebnis = KlasseOeffnen(Klassen[static_cast<std::size_t>(Gewaehlt)].Daten.Filename);
    if (Ergebnis == TKlassenOeffnen::Abgebrochen)
        return;
    if (Ergebnis == TKlassenOeffnen::Geladen) {
        FFachNr = 0;
        SetFachNr(1);
        SetEintragNr(EintragCount());
    }
    SetFocus(1, true);
}

void TForm1::KeineKlasseMelden() {
    if (Daten.Count() > 0)
        Meldungen::Info(this, QStringLiteral("Es wurde noch keine Klasse gespeichert!"));
    else if (Meldungen::JaNein(this, QStringLiteral("Es wurde noch keine Klasse gespeichert!\r\nSoll jetzt eine neue "
                                                    "Klasse erstellt werden?")))
        Klick(MenuAktNeueKlasse);
}

TKlassenListe TForm1::KlassenZurWahl() {
    TUnlesbareKlassen Unlesbar;
    TKlassenListe Klassen = KlassenListe(FFilename, &Unlesbar);
    if (!Unlesbar.empty())
        Meldungen::Fehler(this, MeldungUnlesbareKlassen(Unlesbar, Klassen.empty()));
    else if (Klassen.empty())
        KeineKlasseMelden();
    return Klassen;
}

TForm1::TKlassenOeffnen TForm1::KlasseOeffnen(const QString &APfad) {
    TDaten Neu;
    if (!Neu.LoadFromFile(APfad, true))
        return TKlassenOeffnen::NichtGeladen;
    if (MenuDateiSpeichern->isEnabled()) {
        const TSpeicherAntwort Antwort = SpeicherFrage(this, Daten.Klasse);
        if (Antwort == TSpeicherAntwort::Abbrechen)
            return TKlassenOeffnen::Abgebrochen;
        if (Antwort == TSpeicherAntwort::Speichern) {
            Speichern();
            // What was just saved is what the user opens.
            if (Gross(FFilename) == Gross(APfad))
                Neu.LoadFromFile(APfad, true);
        }
    }
    Daten.Assign(Neu);
    SaveDaten.Assign(Neu);
    SetFilename(Neu.Filename);
    return TKlassenOeffnen::Geladen;
}
