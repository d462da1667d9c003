// The recovery copy: while the open class differs from its file, a copy of it lies in the user's state folder
// ($XDG_STATE_HOME/Stundolog/, never beside the class files), brought up to date a few seconds after a change. A
// save, closing the class or ending the program removes it; the next start after a crash, a kill or a power cut
// offers it back. Each running program owns its copy (data/Wiederherstellungskopie.h): another program, in a second
// session or on a second computer with the same home folder, neither offers nor discards it while it runs.

#include "app/Haupt.h"

#include "app/Einstellungen.h"
#include "app/Meldungen.h"
#include "util/Dateiname.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

using namespace Wiederherstellungskopie;

namespace {
QString Zeitpunkt(const QDateTime &AZeit) {
    return QLocale(QLocale::German).toString(AZeit, QStringLiteral("d.M.yyyy 'um' HH:mm 'Uhr'"));
}
} // namespace

void TForm1::WiederherstellungEinrichten() {
    // Each running program has a copy of its own; the lock beside it is taken with the first copy.
    FEigeneKopie = std::make_unique<TEigeneKopie>(Wiederherstellungsordner());
    FWiederherstellungsTimer = new QTimer(this);
    FWiederherstellungsTimer->setInterval(2000);
    connect(FWiederherstellungsTimer, &QTimer::timeout, this, &TForm1::WiederherstellungPruefen);
    FWiederherstellungsTimer->start();
}

void TForm1::WiederherstellungPruefen() {
    // Not in the middle of a command that waits for an answer, and not while the window goes.
    if (IsClosing || QApplication::activeModalWidget())
        return;
    EditInDaten();
    if (!HatFilenameTeil(FKlasse.Pfad()) || Daten.Ident(SaveDaten)) {
        WiederherstellungEntfernen();
        return;
    }
    if (FWiederherstellungS && Daten.Ident(FWiederherstellungsStand))
        return;
    // The class and its note go into one file, written whole and forced to the medium.
    TKopie Kopie;
    Kopie.Daten = Daten;
    // Absolute, as the note must name it: a data folder given relative to the working folder still counts.
    Kopie.Datei = QFileInfo(FKlasse.Pfad()).absoluteFilePath();
    Kopie.FachNr = FFachNr;
    Kopie.EintragNr = FEintragNr;
    Kopie.Zeit = QDateTime::currentDateTime();
    Kopie.Gespeichert = SaveDaten.Klasse;
    Kopie.GespeichertBekanntS = true;
    QString Grund;
    if (FEigeneKopie->Bereit(&Grund) && !FEigeneKopie->Schreiben(Kopie))
        Grund = QStringLiteral("Im Ordner \"%1\" kann sie nicht geschrieben werden.")
                    .arg(QDir::toNativeSeparators(QDir::cleanPath(Wiederherstellungsordner())));
    if (!Grund.isEmpty()) {
        // Said once, in a notice a screen reader reads and in the status line: the user saves by hand from now on.
        if (!FKopieFehlerGemeldetS) {
            FKopieFehlerGemeldetS = true;
            const QString Hinweis = QStringLiteral("Stundolog kann von Ihren Änderungen gerade keine "
                                                   "Wiederherstellungskopie anlegen. %1 Bitte speichern Sie "
                                                   "regelmäßig mit Strg+S.")
                                        .arg(Grund);
            SetStatusText(Hinweis);
            Meldungen::Info(this, Hinweis);
        }
        return;
    }
    FWiederherstellungsStand = Daten;
    FWiederherstellungS = true;
}

void TForm1::WiederherstellungEntfernen() {
    FEigeneKopie->Entfernen();
    FWiederherstellungS = false;
}

bool TForm1::WiederherstellungAnbieten() {
    // Only copies of programs that no longer run, newest first; a running program's copy is its own.
    AlteKopieUmwandeln(Wiederherstellungsordner());
    std::vector<TVerwaist> Liste = Verwaiste(Wiederherstellungsordner());
    for (TVerwaist &Verwaist : Liste) {
        TKopie Wieder;
        const TLesen Gelesen = Lesen(Verwaist.Pfad, Wieder);
        if (Gelesen == TLesen::KeineDatei) {
            Verwaist.Sperre.reset();
            continue;
        }
        if (Gelesen != TLesen::Gelesen) {
            // Never deleted: kept under a name that is not offered again.
            const QString Neu = Beiseitelegen(Verwaist);
            Meldungen::Info(this, QStringLiteral("Eine Wiederherstellungskopie ungespeicherter Änderungen kann nicht "
                                                 "gelesen werden. Sie wurde nicht gelöscht: \"%1\".")
                                      .arg(QDir::toNativeSeparators(Neu.isEmpty() ? Verwaist.Pfad : Neu)));
            continue;
        }
        const QDateTime Zeit = Wieder.Zeit.isValid() ? Wieder.Zeit : Verwaist.Geaendert;
        // Saved only ever into its own class file: not where the note no longer names it, nor where that file
        // holds another class by now; then into a new file.
        TDaten ImDateiStand;
        const bool DateiDaS = !Wieder.Datei.isEmpty() && QFileInfo(Wieder.Datei).isFile() &&
                              ImDateiStand.LoadFromFile(Wieder.Datei, false);
        const bool AndereKlasseS = DateiDaS && Wieder.GespeichertBekanntS && ImDateiStand.Klasse != Wieder.Gespeichert;
        const bool EigeneDateiS = !Wieder.Datei.isEmpty() && !AndereKlasseS;
        const QString Datei =
            EigeneDateiS ? Wieder.Datei : NeuerDateiname(OrdnerTeil(FKlasse.Pfad()), Wieder.Daten.Klasse);
        QString Frage = QStringLiteral("Das Programm wurde zuletzt nicht ordnungsgemäß beendet. ");
        if (EigeneDateiS)
            Frage +=
                QStringLiteral("Für die Klasse \"%1\" (Datei \"%2\") gibt es ungespeicherte Änderungen vom %3.\r\n")
                    .arg(Wieder.Daten.Klasse, QDir::toNativeSeparators(Datei), Zeitpunkt(Zeit));
        else if (AndereKlasseS)
            Frage += QStringLiteral("Für die Klasse \"%1\" gibt es ungespeicherte Änderungen vom %2.\r\nIhre Datei "
                                    "\"%3\" enthält inzwischen die Klasse \"%4\". Beim Speichern werden die Änderungen "
                                    "darum als neue Datei \"%5\" abgelegt.\r\n")
                         .arg(Wieder.Daten.Klasse, Zeitpunkt(Zeit), QDir::toNativeSeparators(Wieder.Datei),
                              ImDateiStand.Klasse, QDir::toNativeSeparators(Datei));
        else
            Frage +=
                QStringLiteral("Für die Klasse \"%1\" gibt es ungespeicherte Änderungen vom %3.\r\nZu welcher "
                               "Datei sie gehören, ist nicht mehr bekannt. Beim Speichern werden sie darum als neue "
                               "Datei \"%2\" abgelegt.\r\n")
                    .arg(Wieder.Daten.Klasse, QDir::toNativeSeparators(Datei), Zeitpunkt(Zeit));
        if (EigeneDateiS && DateiDaS && QFileInfo(Datei).lastModified() > Zeit)
            Frage +=
                QStringLiteral("Die Klassendatei wurde danach noch gespeichert (am %1); die Änderungen sind älter.\r\n")
                    .arg(Zeitpunkt(QFileInfo(Datei).lastModified()));
        Frage += QStringLiteral("Sollen diese Änderungen wiederhergestellt werden? Bei Nein werden sie verworfen.");
        if (!Meldungen::JaNein(this, Frage)) {
            Verwerfen(Verwaist);
            continue;
        }
        // The class as it was, with its changes unsaved, at the subject and week where the user was.
        SetFilename(Datei);
        if (EigeneDateiS && DateiDaS)
            SaveDaten.Assign(ImDateiStand);
        else
            SaveDaten.Clear();
        // The file as it is now is what a save must not write over unasked.
        FKlasse.DateiUebernehmen(Datei);
        DateiBeobachten();
        Daten.Assign(Wieder.Daten);
        Daten.Filename = Datei;
        // Where the note does not say, the first subject at its newest week.
        FEintragNr = 0;
        SetFachNr(Wieder.FachNr > 0 ? Wieder.FachNr : 1);
        SetEintragNr(Wieder.EintragNr > 0 ? Wieder.EintragNr : EintragCount());
        UpdateMenus();
        // The copy becomes this program's own, and is written anew with the note of now at the next look.
        FEigeneKopie->Uebernehmen(Verwaist);
        FWiederherstellungS = false;
        return true;
    }
    return false;
}
