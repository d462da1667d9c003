// "&Datei": saving, loading and closing the open class, and ending the program. Printing lives with the
// overviews (SucheUebersicht.cpp). The class and its file are FKlasse (TOffeneKlasse); here the window asks and
// tells: a save that fails stops the command that needed it, a file another program changed is never written over
// without a question, and a class another program has open is opened only when the user says so.

#include "app/Haupt.h"

#include "app/Meldungen.h"
#include "data/Klassendatei.h"
#include "data/Namen.h"
#include "dialogs/Meldungsfenster.h"
#include "dialogs/Wochenliste.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

#include <thread>

namespace {
QString Zeitpunkt(const QDateTime &AZeit) {
    return QLocale(QLocale::German).toString(AZeit, QStringLiteral("d.M.yyyy 'um' HH:mm 'Uhr'"));
}

bool GleicheDatei(const QString &A, const QString &B) {
    return QFileInfo(A).absoluteFilePath() == QFileInfo(B).absoluteFilePath();
}

QString Dateiname(const QString &APfad) {
    return QFileInfo(APfad).fileName();
}
} // namespace

void TForm1::MenuDateiSpeichernClick() {
    Speichern();
}

bool TForm1::Speichern(bool AFuerBefehlS) {
    if (!FKlasse.HatDatei())
        return true;
    QString Grund;
    switch (FKlasse.Speichern(MenuEinstSik->isChecked(), &Grund)) {
    case TOffeneKlasse::TSpeichern::Gespeichert:
    case TOffeneKlasse::TSpeichern::KeineDatei:
        DateiBeobachten();
        return true;
    case TOffeneKlasse::TSpeichern::ExternGeaendert:
        return ExterneAenderungSpeichern(AFuerBefehlS);
    case TOffeneKlasse::TSpeichern::Fehlgeschlagen:
        break;
    }
    SpeichernFehlgeschlagenMelden(Grund, AFuerBefehlS);
    return false;
}

void TForm1::SpeichernFehlgeschlagenMelden(const QString &AGrund, bool AFuerBefehlS) {
    // The changes stay and still count as unsaved; the recovery copy holds them from now on.
    WiederherstellungPruefen();
    QString Text = MeldungNichtGespeichert(Daten.Klasse);
    if (!AGrund.isEmpty())
        Text += QStringLiteral("\r\n") + AGrund;
    // Nothing goes on after a failed save: the user tries again or answers No.
    const QString Kopie =
        FWiederherstellungS ? QStringLiteral(", und eine Wiederherstellungskopie ist angelegt") : QString();
    if (AFuerBefehlS)
        Text += QStringLiteral("\r\nIhre Änderungen sind noch da: Die Klasse bleibt geöffnet%1. Beheben Sie die "
                               "Ursache, zum Beispiel indem Sie den USB-Stick wieder einstecken, und speichern Sie "
                               "noch einmal. Brauchen Sie die Änderungen nicht, wählen Sie den Befehl noch einmal und "
                               "antworten Sie auf die Frage nach dem Speichern mit \"Nein\"; die Änderungen gehen dann "
                               "verloren.")
                    .arg(Kopie);
    else
        Text += QStringLiteral("\r\nIhre Änderungen sind noch da%1. Versuchen Sie es später noch einmal.").arg(Kopie);
    Meldungen::Fehler(this, Text);
}

bool TForm1::ExterneAenderungSpeichern(bool AFuerBefehlS) {
    const QString Datei = Dateiname(FKlasse.Pfad());
    const QMessageBox::StandardButton Antwort = MeldungZeigen(
        this, QMessageBox::Warning,
        QStringLiteral("Die Datei \"%1\" wurde inzwischen geändert, wahrscheinlich von einem anderen Programm oder "
                       "auf einem anderen Computer. Von der Klasse \"%2\" gibt es jetzt zwei Fassungen.\r\n"
                       "Soll Ihre Fassung gelten?\r\n"
                       "Ja: Ihre Fassung wird gespeichert. Die andere wird als Kopie im selben Ordner aufbewahrt.\r\n"
                       "Nein: Die andere Fassung wird geöffnet. Ihre wird als Kopie im selben Ordner aufbewahrt.\r\n"
                       "Abbrechen: Es wird nichts gespeichert. Ihre Änderungen bleiben offen.")
            .arg(Datei, Daten.Klasse),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (Antwort != QMessageBox::Yes && Antwort != QMessageBox::No)
        return false;
    QString Daneben, Grund;
    const TOffeneKlasse::TSpeichern Ergebnis =
        Antwort == QMessageBox::Yes ? FKlasse.SpeichernAndereBehalten(MenuEinstSik->isChecked(), &Daneben, &Grund)
                                    : FKlasse.DanebenSpeichern(&Daneben, &Grund);
    if (Ergebnis != TOffeneKlasse::TSpeichern::Gespeichert) {
        SpeichernFehlgeschlagenMelden(Grund, AFuerBefehlS);
        return false;
    }
    DateiBeobachten();
    if (Antwort == QMessageBox::No) {
        // The window shows the other version now, at the same place where it can.
        const int Fach = FFachNr, Eintrag = FEintragNr;
        FEintragNr = 0;
        SetFachNr(Fach);
        SetEintragNr(Eintrag);
        UpdateMenus();
    }
    // The copy lies in the class file's own folder: its name says where, and a long path could not be wrapped
    // in a message box at a large font.
    const QString Ort = Dateiname(Daneben);
    if (Antwort == QMessageBox::Yes)
        Meldungen::Info(this, Daneben.isEmpty()
                                  ? QStringLiteral("Ihre Fassung ist in \"%1\" gespeichert.").arg(Datei)
                                  : QStringLiteral("Ihre Fassung ist in \"%1\" gespeichert. Die andere Fassung liegt "
                                                   "im selben Ordner als \"%2\".")
                                        .arg(Datei, Ort));
    else if (FKlasse.Geaendert())
        // The other version cannot be read: the class stays as the user sees it, and is kept beside the file.
        Meldungen::Info(this,
                        QStringLiteral("Die andere Fassung in \"%1\" lässt sich nicht lesen. Deshalb sehen Sie "
                                       "weiter Ihre Fassung; sie ist noch nicht gespeichert. Zur Sicherheit liegt "
                                       "eine Kopie davon im selben Ordner als \"%2\".")
                            .arg(Datei, Ort));
    else
        Meldungen::Info(
            this,
            QStringLiteral("Die andere Fassung ist jetzt geöffnet. Ihre Fassung liegt im selben Ordner als \"%1\".")
                .arg(Ort));
    return true;
}

bool TForm1::SpeicherFrageOk() {
    const TSpeicherAntwort Antwort = SpeicherFrage(this, Daten.Klasse);
    if (Antwort == TSpeicherAntwort::Abbrechen)
        return false;
    if (Antwort == TSpeicherAntwort::Verwerfen)
        return true;
    return Speichern(true);
}

bool TForm1::SperreFrageOk(const QString &APfad) {
    if (FKlasse.Gesperrt() && GleicheDatei(APfad, FKlasse.Pfad()))
        return true;
    const std::optional<TSperre> Sperre = TOffeneKlasse::FremdeSperre(APfad);
    if (!Sperre)
        return true;
    QString Wo = Sperre->EigenerComputerS ? QStringLiteral("auf diesem Computer")
                                          : QStringLiteral("auf dem Computer \"%1\"").arg(Sperre->Computer);
    const QString Vielleicht = Sperre->EigenerComputerS
                                   ? QStringLiteral(" Vielleicht ist noch ein anderes Stundolog-Fenster offen.")
                                   : QString();
    if (!Sperre->Benutzer.isEmpty())
        Wo += QStringLiteral(", Benutzer \"%1\"").arg(Sperre->Benutzer);
    if (Sperre->Seit.isValid())
        Wo += QStringLiteral(", seit %1").arg(Zeitpunkt(Sperre->Seit));
    return Meldungen::JaNein(
        this, QStringLiteral("Die Datei \"%1\" ist schon in Stundolog geöffnet, und zwar %2.%3\r\n"
                             "Wenn Sie die Klasse hier auch öffnen, geht nichts verloren: Wurde sie dort geändert, "
                             "fragt Stundolog Sie vor dem Speichern, welche Fassung gelten soll.\r\n"
                             "Soll die Klasse trotzdem geöffnet werden?")
                  .arg(Dateiname(APfad), Wo, Vielleicht));
}

void TForm1::KlasseUebernehmen(TGeleseneKlasse &&AGelesen, const QString &APfad) {
    FKlasse.Oeffnen(std::move(AGelesen), APfad);
    SetFilename(APfad);
    DateiBeobachten();
}

void TForm1::LesefehlerMelden(const TGeleseneKlasse &AGelesen, const QString &APfad) {
    if (AGelesen.Ergebnis == TLadeErgebnis::UnbekanntesFormat)
        FehlerMelden(MeldungUnbekanntesFormat(APfad));
    else if (AGelesen.Ergebnis == TLadeErgebnis::Beschaedigt)
        FehlerMelden(MeldungBeschaedigt(APfad));
    // A file that has gone meanwhile is no error of its own.
    else if (AGelesen.Ergebnis == TLadeErgebnis::NichtLesbar && !AGelesen.Grund.isEmpty())
        FehlerMelden(MeldungUnlesbar(APfad, AGelesen.Grund));
}

void TForm1::DateiBeobachten() {
    if (!FDateiWaechter) {
        FDateiWaechter = new QFileSystemWatcher(this);
        // A save by another program often replaces the file: the folder tells of that, the file of a change in place.
        connect(FDateiWaechter, &QFileSystemWatcher::fileChanged, this, &TForm1::ExterneAenderungPruefen,
                Qt::QueuedConnection);
        connect(FDateiWaechter, &QFileSystemWatcher::directoryChanged, this, &TForm1::ExterneAenderungPruefen,
                Qt::QueuedConnection);
    }
    const QStringList Alt = FDateiWaechter->files() + FDateiWaechter->directories();
    if (!Alt.isEmpty())
        FDateiWaechter->removePaths(Alt);
    if (!FKlasse.HatDatei())
        return;
    QStringList Pfade{OrdnerTeil(FKlasse.Pfad())};
    if (QFileInfo::exists(FKlasse.Pfad()))
        Pfade.append(FKlasse.Pfad());
    FDateiWaechter->addPaths(Pfade);
}

void TForm1::ExterneAenderungPruefen() {
    // Only while the user works in the window: coming back to it checks again, so the notice is never missed.
    if (IsClosing || !FKlasse.HatDatei() || QApplication::activeModalWidget() || !isActiveWindow() || FPruefungLaeuftS)
        return;
    FPruefungLaeuftS = true;
    const QString Pfad = FKlasse.Pfad();
    const quint64 Generation = FKlasse.Generation();
    const QPointer<TForm1> Fenster(this);
    std::thread([Fenster, Pfad, Generation] {
        const std::optional<TDateiStand> Jetzt = TOffeneKlasse::StandLesen(Pfad);
        QMetaObject::invokeMethod(
            qApp,
            [Fenster, Pfad, Generation, Jetzt] {
                if (Fenster)
                    Fenster->ExterneAenderungAuswerten(Pfad, Generation, Jetzt);
            },
            Qt::QueuedConnection);
    }).detach();
}

void TForm1::ExterneAenderungAuswerten(const QString &APfad, quint64 AGeneration,
                                       const std::optional<TDateiStand> &AJetzt) {
    FPruefungLaeuftS = false;
    if (IsClosing || APfad != FKlasse.Pfad() || QApplication::activeModalWidget() || !isActiveWindow())
        return;
    // The class was read or saved meanwhile: look again at what the file holds now.
    if (AGeneration != FKlasse.Generation()) {
        ExterneAenderungPruefen();
        return;
    }
    // A file replaced by another program is watched anew.
    if (FDateiWaechter && !FDateiWaechter->files().contains(APfad) && QFileInfo::exists(APfad))
        FDateiWaechter->addPath(APfad);
    EditInDaten();
    // With unsaved changes the next save asks which version is to stay.
    if (FKlasse.Geaendert() || !FKlasse.ExternGeaendert(AJetzt))
        return;
    const int Fach = FFachNr, Eintrag = FEintragNr;
    if (FKlasse.NeuLaden() != TLadeErgebnis::Gelesen)
        return;
    FEintragNr = 0;
    SetFachNr(Fach);
    SetEintragNr(Eintrag);
    UpdateMenus();
    RueckgaengigAnzeigen();
    // Said once in a notice, which a screen reader reads out, and kept in the status line.
    const QString Hinweis =
        QStringLiteral("Die Klasse \"%1\" wurde von einem anderen Programm oder auf einem anderen Computer geändert. "
                       "Sie sehen jetzt diese neue Fassung.")
            .arg(Daten.Klasse);
    SetStatusText(Hinweis);
    Meldungen::Info(this, Hinweis);
}

void TForm1::MenuDateiCloseClick() {
    if (MenuDateiSpeichern->isEnabled() && !SpeicherFrageOk())
        return;
    WiederherstellungEntfernen();
    FKlasse.Schliessen();
    SetFilename(FKlasse.Pfad());
    DateiBeobachten();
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
    int Auswahl = Daten.Count() > 0 ? KlassenZeileDerDatei(Klassen, FKlasse.Pfad()) : 0;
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
    TKlassenListe Klassen = KlassenListe(FKlasse.Pfad(), &Unlesbar);
    if (!Unlesbar.empty())
        Meldungen::Fehler(this, MeldungUnlesbareKlassen(Unlesbar, Klassen.empty()));
    else if (Klassen.empty())
        KeineKlasseMelden();
    return Klassen;
}

TForm1::TKlassenOeffnen TForm1::KlasseOeffnen(const QString &APfad) {
    TGeleseneKlasse Neu = TOffeneKlasse::Lesen(APfad);
    if (Neu.Ergebnis != TLadeErgebnis::Gelesen) {
        LesefehlerMelden(Neu, APfad);
        return TKlassenOeffnen::NichtGeladen;
    }
    if (!SperreFrageOk(APfad))
        return TKlassenOeffnen::Abgebrochen;
    if (MenuDateiSpeichern->isEnabled()) {
        const TSpeicherAntwort Antwort = SpeicherFrage(this, Daten.Klasse);
        if (Antwort == TSpeicherAntwort::Abbrechen)
            return TKlassenOeffnen::Abgebrochen;
        if (Antwort == TSpeicherAntwort::Speichern) {
            if (!Speichern(true))
                return TKlassenOeffnen::Abgebrochen;
            // What was just saved is what the user opens.
            if (GleicheDatei(FKlasse.Pfad(), APfad)) {
                Neu = TOffeneKlasse::Lesen(APfad);
                if (Neu.Ergebnis != TLadeErgebnis::Gelesen) {
                    LesefehlerMelden(Neu, APfad);
                    return TKlassenOeffnen::NichtGeladen;
                }
            }
        }
    }
    WiederherstellungEntfernen();
    KlasseUebernehmen(std::move(Neu), APfad);
    return TKlassenOeffnen::Geladen;
}
