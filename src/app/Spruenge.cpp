// The "&Sprünge" menu: moving between weeks, months and subjects of the open class. Nothing here changes the
// class; every command ends with the focus on the field that shows what changed.

#include "app/Haupt.h"

#include "data/Namen.h"
#include "dialogs/Wochenliste.h"

#include <QApplication>
#include <QListWidget>

// Moves the 1-based current week FEintragNr (1 to EintragCount()) or subject FFachNr (1 to
// Daten.Count()) through SetEintragNr and SetFachNr, and calls Piepen instead when the move would
// leave that range. After a week move the focus goes to field 3, after a subject move to field 2.
// Piepen also counts every beep in FPiepser.
void TForm1::Piepen() {
    ++FPiepser;
    QApplication::beep();
}

void TForm1::MenuSprungWocheWeiterClick() {
    if (FEintragNr < EintragCount())
        SetEintragNr(FEintragNr + 1);
    else
        Piepen();
    SetFocus(3, true);
}

void TForm1::MenuSprungWocheZurueckClick() {
    if (FEintragNr > 1)
        SetEintragNr(FEintragNr - 1);
    else
        Piepen();
    SetFocus(3, true);
}

void TForm1::MenuSprungErsterClick() {
    if (FEintragNr > 1)
        SetEintragNr(1);
    else
        Piepen();
    SetFocus(3, true);
}

void TForm1::MenuSprungLetzterClick() {
    if (FEintragNr < EintragCount())
        SetEintragNr(EintragCount());
    else
        Piepen();
    SetFocus(3, true);
}

void TForm1::MenuSprungMonatWeiterClick() {
    if (FEintragNr < EintragCount()) {
        const TFach &Fach = Daten.Fach(FFachNr - 1);
        // WochenDaten is indexed from 0, so the current week is FEintragNr - 1; Monatsprung's
        // result is used as such an index, and +1 turns it back into a week number.
        SetEintragNr(Fach.Monatsprung(Fach.WochenDaten.at(FEintragNr - 1).Datum, true) + 1);
    } else {
        Piepen();
    }
    SetFocus(3, true);
}

void TForm1::MenuSprungMonatZurueckClick() {
    if (FEintragNr > 1) {
        const TFach &Fach = Daten.Fach(FFachNr - 1);
        SetEintragNr(Fach.Monatsprung(Fach.WochenDaten.at(FEintragNr - 1).Datum, false) + 1);
    } else {
        Piepen();
    }
    SetFocus(3, true);
}

void TForm1::MenuSprungFachWeiterClick() {
    if (FFachNr < Daten.Count()) {
        SetFachNr(FFachNr + 1);
        // A new subject is always entered at its last week.
        SetEintragNr(EintragCount());
    } else {
        Piepen();
    }
    SetFocus(2, true);
}

void TForm1::MenuSprungFachZurueckClick() {
    if (FFachNr > 1) {
        SetFachNr(FFachNr - 1);
        SetEintragNr(EintragCount());
    } else {
        Piepen();
    }
    SetFocus(2, true);
}

void TForm1::MenuSprungGeheClick() {
    FWochenlisteForm->setWindowTitle(QStringLiteral("Gehe zu Woche"));
    FWochenlisteForm->SetListenName(QStringLiteral("Wochen"));
    FWochenlisteForm->SchriftartZuweisen(FSchrift, FHintergrund);
    const QStringList Liste = Zeilen(Daten.Fach(FFachNr - 1).WochenListe());
    // The row passed counts back from the last week, e.g. week 10 of 10 gives row 0.
    FWochenlisteForm->Fuellen(Liste, EintragCount() - FEintragNr);
    if (FWochenlisteForm->exec() != QDialog::Accepted)
        return;
    // Turns the row back into a week number: with 10 lines, row 0 gives week 10 and row 9 gives
    // week 1.
    SetEintragNr(static_cast<int>(Liste.size()) - FWochenlisteForm->GewaehlteZeile());
    SetFocus(3, true);
}
