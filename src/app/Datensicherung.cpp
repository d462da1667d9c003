// "Datens&icherung": backing up the class files to a volume and restoring them from there.
#include "app/Haupt.h"

#include "app/Einstellungen.h"
#include "app/Meldungen.h"
#include "backup/Sichern.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

void TForm1::MenuDatenMenusClick(int ATag) {
    const bool SichernS = ATag == 1;
    // The copies must hold what the user sees.
    if (MenuDateiSpeichern->isEnabled()) {
        if (!Meldungen::JaNein(this, QStringLiteral("Bevor Sie Sichern/Wiederherstellen, müssen die vorgenommenen "
                                                    "Änderungen in der Klasse \"%1\" gespeichert werden!\r\n"
                                                    "Soll jetzt gespeichert werden?")
                                         .arg(Daten.Klasse)))
            return;
        if (!Speichern(true))
            return;
    }
    const int GemerktFach = FFachNr;
    const int GemerktEintrag = FEintragNr;

    TSichernForm *Form = FSichernForm;
    Form->SchriftartZuweisen(FSchrift, FHintergrund);
    Form->DatenOrdner = OrdnerTeil(FKlasse.Pfad());
    Form->SichernS = SichernS;
    Form->BeschriftungZuweisen(SichernS ? QStringLiteral("Datendateien sichern nach")
                                        : QStringLiteral("Datendateien wiederherstellen von"),
                               SichernS ? QStringLiteral("&Sichern") : QStringLiteral("&Wiederherstellen"));
    Form->exec();
    // The reminder of the next start counts from here.
    if (SichernS && Form->Gesichert()) {
        LetzteSicherungMerken(QDateTime::currentDateTime());
        SicherungsErinnerungBeenden();
    }

    if (!SichernS) {
        // The open class's file may have been replaced: read it again; keep the place when nothing changed.
        bool GleichS = true;
        if (FKlasse.HatDatei() && QFileInfo::exists(FKlasse.Pfad())) {
            const TDaten Vorher(SaveDaten);
            QString Grund;
            const TLadeErgebnis Ergebnis = FKlasse.NeuLaden(&Grund);
            if (Ergebnis == TLadeErgebnis::Gelesen)
                GleichS = Daten.Ident(Vorher);
            else
                LesefehlerMelden({Ergebnis, {}, {}, Grund}, FKlasse.Pfad());
        }
        FEintragNr = 0;
        if (GleichS) {
            SetFachNr(GemerktFach);
            SetEintragNr(GemerktEintrag);
        } else {
            SetFachNr(1);
            SetEintragNr(EintragCount());
        }
        DateiBeobachten();
    }
    SetFocus(1, true);
}
