// "&Ansicht": the user font and the text background colour of all windows.

#include "app/Haupt.h"

#include "app/Einstellungen.h"
#include "app/Meldungen.h"
#include "dialogs/Hintergrund.h"
#include "dialogs/Schriftdialog.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>

bool TForm1::KontrastFrageOk(bool AHintergrundS) {
    const double Kontrast = Kontrastverhaeltnis(FSchrift.Farbe, FHintergrund);
    return Kontrast >= LesbarerKontrast ||
           Meldungen::JaNein(this, QStringLiteral("Die Schrift ist auf diesem Hintergrund schwer zu lesen (Kontrast "
                                                  "%1 : 1, empfohlen sind mindestens 4,5 : 1).\r\nSoll %2 "
                                                  "trotzdem verwendet werden?")
                                       .arg(QLocale(QLocale::German).toString(Kontrast, 'f', 1),
                                            AHintergrundS ? QStringLiteral("dieser Hintergrund")
                                                          : QStringLiteral("diese Schriftfarbe")));
}

void TForm1::MenuAnsSchriftartClick() {
    QPointer<QWidget> Gemerkt = QApplication::focusWidget();
    TSchrift Neu = FSchrift;
    bool SystemFarbeS = IstSystemfarbe(FFontColor);
    if (TSchriftDialog::Waehlen(this, Neu, SystemFarbeS)) {
        // The colour as the settings store it ("Automatisch" as the system's window text colour); the colour drawn
        // follows from that value, as when the settings are read.
        const quint32 VorherFarbe = FFontColor;
        TEinstellungen Werte;
        SchriftInEinstellungen(Neu.Font, Neu.Farbe, SystemFarbeS, Werte);
        FFontColor = Werte.FontColor;
        FSchrift.Font = Neu.Font;
        SetHintergrundNr(HintergrundNr());
        // A colour the font hardly stands out with is kept only when the user says so; else the font stays new and
        // the colour as it was.
        if (!KontrastFrageOk(false)) {
            FFontColor = VorherFarbe;
            SetHintergrundNr(HintergrundNr());
        }
        RegistryLadenSpeichern(false);
    }
    if (Gemerkt && Gemerkt->isVisible() && Gemerkt->isEnabled())
        Gemerkt->setFocus(Qt::OtherFocusReason);
}

void TForm1::MenuAnsHintergrundClick() {
    const int Vorher = HintergrundNr();
    FHintergrundForm->SchriftartZuweisen(FSchrift, FHintergrund);
    if (FHintergrundForm->exec() != QDialog::Accepted)
        return;
    SetHintergrundNr(FHintergrundForm->HintergrundNr());
    // A background the font colour hardly stands out on is kept only when the user says so.
    if (!KontrastFrageOk(true)) {
        SetHintergrundNr(Vorher);
        return;
    }
    RegistryLadenSpeichern(false);
}
