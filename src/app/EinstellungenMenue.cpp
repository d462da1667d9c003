// "&Einstellungen": the four options and the choice of the data folder; reading and writing all settings.

#include "app/Haupt.h"

#include "app/Einstellungen.h"
#include "app/Meldungen.h"
#include "data/Kalender.h"
#include "dialogs/Hintergrund.h"
#include "util/Ordner.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

namespace {
// The data folder in the folder of either kind.
const QString DatenOrdnerName = QStringLiteral("Stundolog/");
} // namespace

bool TForm1::ProgrammordnerNutzbar() const {
    // Never a data folder among the system's folders or beside an installed program, whoever could write there
    // (root can write in /usr/bin).
    if (Systemordner(FOrte.ProgrammOrdner) || ProgrammInstalliert(FOrte.ProgrammOrdner))
        return false;
    const QString Datenordner = FOrte.ProgrammOrdner + DatenOrdnerName;
    return QFileInfo(Datenordner).isDir() ? OrdnerBeschreibbar(Datenordner) : OrdnerBeschreibbar(FOrte.ProgrammOrdner);
}

QString TForm1::GetAktOrdner() const {
    if (MenuEinstEigeneDateien->isChecked())
        return FOrte.EigeneDateien + DatenOrdnerName;
    return FOrte.ProgrammOrdner + DatenOrdnerName;
}

void TForm1::OrdnerMarkeSetzen(int Nr) {
    FOrdnerMarke = Nr;
    MenuEinstEigeneDateien->setChecked(Nr == 1);
    MenuEinstProgrammordner->setChecked(Nr == 2);
}

void TForm1::AktOrdner(int Nr, bool MeldungS) {
    const int Gewaehlt = Nr == 1 ? 1 : 2;
    const int Andere = Nr == 1 ? 2 : 1;
    if (FOrdnerMarke == Gewaehlt)
        return;
    if (MeldungS) {
        if (Daten.Count() > 0 &&
            !Meldungen::JaNein(this, QStringLiteral("Wenn der aktuelle Datenordner gewechselt werden soll, muss die "
                                                    "geöffnete Datei geschlossen werden.\r\nSoll die aktuelle Datei "
                                                    "jetzt geschlossen und der Ordner gewechselt werden?")))
            return;
        OrdnerEntfernenWennLeer(OrdnerTeil(FKlasse.Pfad()));
    }
    OrdnerMarkeSetzen(Gewaehlt);
    if (!MeldungS) {
        SetFilename(GetAktOrdner());
        return;
    }
    Klick(MenuDateiClose);
    if (!HatFilenameTeil(FKlasse.Pfad())) {
        SetFilename(GetAktOrdner());
        Timer1Timer();
    } else {
        OrdnerMarkeSetzen(Andere);
    }
}

void TForm1::RegistryLadenSpeichern(bool LadenS) {
    const std::unique_ptr<QSettings> Speicher = EinstellungenOeffnen();
    if (LadenS) {
        TEinstellungen Werte;
        if (!EinstellungenLesen(*Speicher, Werte)) {
            // The store cannot be opened: the program still works with the defaults, and tells nobody.
            Werte = TEinstellungen();
        }
        // An installed program's own folder cannot take the data: the documents folder does, on the first start
        // without a word, later once with a notice (the choice is stored with the settings from then on).
        int Ordner = Werte.AktOrdner == 1 ? 1 : 2;
        const bool UmzugS = Ordner == 2 && !ProgrammordnerNutzbar() && !FOrte.EigeneDateien.isEmpty();
        if (UmzugS)
            Ordner = 1;
        AktOrdner(Ordner, false);
        // Said at the start-up step; the settings keep the new choice from the next write on.
        FOrdnerUmzugMelden = UmzugS && Speicher->contains(QStringLiteral("AktOrdner"));
        if (Werte.FilenameVorhanden) {
            SetFilename(GetAktOrdner() + Werte.Filename);
            FStartFachNr = Werte.StartFachNr;
            if (!QFileInfo(FKlasse.Pfad()).isFile())
                SetFilename(OrdnerTeil(FKlasse.Pfad()));
        } else {
            SetFilename(GetAktOrdner());
        }
        MenuEinstOeffnen->setChecked(Werte.Oeffnen);
        MenuEinstSounds->setChecked(Werte.Sounds);
        MenuEinstWochendatum->setChecked(Werte.Wochendatum);
        MenuEinstSik->setChecked(Werte.Sik);
        SetWochendatum(MenuEinstWochendatum->isChecked());
        FSchrift.Font = SchriftAusEinstellungen(Werte);
        FFontColor = Werte.FontColor;
        FFontCharSet = Werte.FontCharSet;
        SetHintergrundNr(Werte.HintColor);
        return;
    }
    TEinstellungen Werte;
    Werte.AktOrdner = MenuEinstProgrammordner->isChecked() ? 2 : 1;
    Werte.FilenameVorhanden = true;
    Werte.Filename =
        HatFilenameTeil(FKlasse.Pfad()) ? FKlasse.Pfad().mid(OrdnerTeil(FKlasse.Pfad()).size()) : QString();
    Werte.StartFachNr = FFachNr;
    Werte.HintColor = HintergrundNr();
    Werte.Oeffnen = MenuEinstOeffnen->isChecked();
    Werte.Sounds = MenuEinstSounds->isChecked();
    Werte.Wochendatum = MenuEinstWochendatum->isChecked();
    Werte.Sik = MenuEinstSik->isChecked();
    Werte.FontColor = FFontColor;
    Werte.FontCharSet = FFontCharSet;
    SchriftInEinstellungen(FSchrift.Font, FSchrift.Farbe, IstSystemfarbe(FFontColor), Werte);
    EinstellungenSchreiben(*Speicher, Werte);
}

void TForm1::MenuEinstMenusClick(int ATag) {
    QAction *Punkt = ATag == 1   ? MenuEinstOeffnen
                     : ATag == 2 ? MenuEinstSounds
                     : ATag == 3 ? MenuEinstWochendatum
                                 : MenuEinstSik;
    Punkt->setChecked(!Punkt->isChecked());
    if (ATag == 3) {
        SetWochendatum(Punkt->isChecked());
        if (FEintragNr > 0) {
            Edit3->setText(WochenText(Daten.Fach(FFachNr - 1).WochenDaten.at(FEintragNr - 1).Datum));
            SetFocus(3, true);
        }
    }
    RegistryLadenSpeichern(false);
}

void TForm1::MenuEinstOrdnerClick(int ATag) {
    AktOrdner(ATag, true);
}
