// "&Ansicht": the user font and the text background colour of all windows.

#include "app/Haupt.h"

#include "app/Einstellungen.h"
#include "app/Meldungen.h"
#include "dialogs/Hintergrund.h"
#include "dialogs/Schriftdialog.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>

bool TForm1::KontrastFrageOk(bool AHintergrundS, double AVorher) {
    const double Kontrast = Kontrastverhaeltnis(FSchrift.Farbe, FHintergrund);
    return Kontrast >= LesbarerKontrast || Kontrast >= AVorher ||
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
        const double VorherKontrast = Kontrastverhaeltnis(FSchrift.Farbe, FHintergrund);
        TEinstellungen Werte;
        SchriftInEinstellungen(Neu.Font, Neu.Farbe, SystemFarbeS, Werte);
        FFontColor = Werte.FontColor;
        FSchrift.Font = Neu.Font;
        SetHintergrundNr(HintergrundNr());
        // A colour the font stands out with less than before, and hardly at all, is kept only when the user says so;
        // else the font stays new and the colour as it was.
        if (!KontrastFrageOk(false, VorherKontrast)) {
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
    const double VorherKontrast = Kontrastverhaeltnis(FSchrift.Farbe, FHintergrund);
    FHintergrundForm->SchriftartZuweisen(FSchrift, FHintergrund);
    if (FHintergrundForm->exec() != QDialog::Accepted)
        return;
    SetHintergrundNr(FHintergrundForm->HintergrundNr());
    // A background the font colour stands out on less than before, and hardly at all, is kept only when the user
    // says so.
    if (!KontrastFrageOk(true, VorherKontrast)) {
        SetHintergrundNr(Vorher);
        return;
    }
    RegistryLadenSpeichern(false);
}
