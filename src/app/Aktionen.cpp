// The "A&ktionen" commands that create a week, a subject or a class, switch to another class and subject, and
// rename a subject or the class. Each prepares its dialog from the window's state, shows it and, after OK, moves
// to what was created, chosen or renamed. Changes stay in memory until saved; only a new class is written at once
// (by its dialog).

#include "app/Haupt.h"

#include "app/Meldungen.h"
#include "data/Kalender.h"
#include "data/Klassendatei.h"
#include "data/Namen.h"
#include "dialogs/Bezeichnung.h"
#include "dialogs/Fachliste.h"
#include "dialogs/Neu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {
// Maps the dialog mode to its window title: 1 a week entry, 2 a subject, and 3 or any other value
// a class.
QString NeuCaption(int AModus) {
    switch (AModus) {
    case 1:
        return QStringLiteral("Neuen Wocheneintrag erstellen");
    case 2:
        return QStringLiteral("Neues Fach erstellen");
    default:
        return QStringLiteral("Neue Klasse erstellen");
    }
}
} // namespace

// Shows the creation dialog in mode ATag, lowered to what the open data allows. With no class
// loaded, every mode below 3 becomes 3. With a class but no current subject (FFachNr 0), a new
// week becomes a new subject. For example, ATag 1 with Daten empty opens the dialog titled "Neue
// Klasse erstellen".
void TForm1::MenuAktNeueWocheClick(int ATag) {
    int Modus = ATag;
    if (Modus < 3 && Daten.Count() == 0)
        Modus = 3;
    else if (Modus == 1 && FFachNr == 0)
        Modus = 2;

    // The dialog object is reused, so every input it reads is assigned again on each call.
    TNeuForm *Neu = FNeuForm;
    Neu->setWindowTitle(NeuCaption(Modus));
    Neu->SpeichernS = MenuDateiSpeichern->isEnabled();
    Neu->SpeichernAktion = [this] { return Speichern(true); };
    Neu->OeffnenErlaubt = [this](const QString &APfad) { return SperreFrageOk(APfad); };
    Neu->DatenRef = &Daten;
    Neu->SaveDatenRef = &SaveDaten;
    Neu->SikS = MenuEinstSik->isChecked();
    // FFachNr counts subjects from 1, with 0 for none, so the current subject is
    // Daten.Fach(FFachNr - 1); only a new week gets it.
    Neu->FachRef = FFachNr > 0 && Modus == 1 ? &Daten.Fach(FFachNr - 1) : nullptr;
    Neu->SchriftartZuweisen(FSchrift, FHintergrund);
    const qint32 Tag = HeuteTag();
    Neu->HeuteTag = Tag;
    Neu->JahreZuweisen(DatumJahr(Tag));
    Neu->WochenZuweisen(Tag, WochenMontag(Tag));
    Neu->SetModus(Modus);
    Neu->Pfad = OrdnerTeil(FKlasse.Pfad());
    if (Modus == 3)
        Neu->NamenZuweisen(QString(), QString());
    else
        Neu->NamenZuweisen(Daten.Klasse, Modus != 2 && FFachNr != 0 ? Daten.Fach(FFachNr - 1).Fachname : QString());
    if (Neu->exec() != QDialog::Accepted)
        return;

    const qint32 Woche = Neu->Datum(-1);
    // The mode read back from the dialog, not Modus, decides where to go, so a dialog that ends in
    // another mode is followed there.
    switch (Neu->Modus()) {
    case 1:
        // The week's index in the subject is shifted by one, since entry numbers here start at 1.
        SetEintragNr(Neu->FachRef->FindeDatumNr(Woche) + 1);
        SetFocus(3, true);
        break;
    case 2:
        FEintragNr = 0;
        SetFachNr(Daten.FindeFachNr(Neu->Fachname()) + 1);
        SetEintragNr(FFachNr > 0 ? Daten.Fach(FFachNr - 1).FindeDatumNr(Woche) + 1 : 0);
        SetFocus(2, true);
        break;
    default: {
        // The dialog wrote the new class, or read the class it switched to: that file is the open class's now.
        SetFilename(Daten.Filename);
        FKlasse.DateiUebernehmen(Daten.Filename);
        DateiBeobachten();
        FEintragNr = 0;
        // If the subject named in the dialog is not in the class, the first subject is shown; if
        // the week is not found, the subject's last entry, EintragCount(), is shown.
        const int FachNr = Daten.FindeFachNr(Neu->Fachname());
        SetFachNr(FachNr >= 0 ? FachNr + 1 : 1);
        const int WocheNr = FFachNr > 0 ? Daten.Fach(FFachNr - 1).FindeDatumNr(Woche) : -1;
        SetEintragNr(WocheNr >= 0 ? WocheNr + 1 : EintragCount());
        SetFocus(1, true);
        break;
    }
    }
}

// Lets the user pick another class and subject; with no class to offer, it returns without showing
// the dialog. The open class and subject are preselected by the texts in Edit1 and Edit2, but only
// when a class is loaded.
void TForm1::MenuAktWechselnClick() {
    DateiMenuUpdate();
    FFachlisteForm->SchriftartZuweisen(FSchrift, FHintergrund);
    FFachlisteForm->KlassenZuweisen(KlassenZurWahl());
    if (FFachlisteForm->KlassenAnzahl() == 0)
        return;
    const bool Offen = Daten.Count() > 0;
    FFachlisteForm->KlasseWaehlen(Offen ? Edit1->text() : QString(), Offen ? FKlasse.Pfad() : QString());
    FFachlisteForm->FachnamenZuweisen(Offen ? Edit2->text() : QString());
    if (FFachlisteForm->exec() != QDialog::Accepted)
        return;

    const TKlassenEintrag *Gewaehlt = FFachlisteForm->GewaehlteKlasse();
    // No chosen class counts as not loaded. A cancelled open changes nothing. After a successful
    // one, the chosen subject's last entry is shown. In both other cases, focus returns to the
    // class field.
    const TKlassenOeffnen Ergebnis = Gewaehlt ? KlasseOeffnen(Gewaehlt->Daten.Filename) : TKlassenOeffnen::NichtGeladen;
    if (Ergebnis == TKlassenOeffnen::Abgebrochen)
        return;
    if (Ergebnis == TKlassenOeffnen::Geladen) {
        FFachNr = 0;
        SetFachNr(FFachlisteForm->FachIndex() + 1);
        SetEintragNr(EintragCount());
    }
    SetFocus(1, true);
}

void TForm1::MenuAktAendernFachKlasseClick(int ATag) {
    TBezeichnungForm *Form = FBezeichnungForm;
    Form->SchriftartZuweisen(FSchrift, FHintergrund);
    Form->setWindowTitle(ATag == 1 ? QStringLiteral("Fachbezeichnung ändern")
                                   : QStringLiteral("Klassenbezeichnung ändern"));
    Form->NameZuweisen(ATag == 1 ? QStringLiteral("&Fachbezeichnung:") : QStringLiteral("Klassen&bezeichnung:"),
                       ATag == 1 ? Edit2->text() : Edit1->text());
    // The dialog reopens after each name that is already taken, until the user gives a free one or
    // cancels.
    for (;;) {
        if (Form->exec() != QDialog::Accepted)
            return;
        const QString Name = Form->Name();
        if (ATag == 1) {
            if (Daten.FachnameExistsNr(Name) >= 0) {
                Meldungen::Info(this, QStringLiteral("Das Fach \"%1\" ist bereits vorhanden!").arg(Name));
                continue;
            }
            // Sort can move the renamed subject, so it is found again by name, and the entry
            // number kept before the rename is set on it again.
            const int Gemerkt = FEintragNr;
            Daten.Fach(FFachNr - 1).Fachname = Name;
            Daten.Sort();
            FEintragNr = 0;
            SetFachNr(Daten.FindeFachNr(Name) + 1);
            SetEintragNr(Gemerkt);
            SetFocus(2, true);
            Meldungen::Info(this, QStringLiteral("Die Fachbezeichnung wurde in \"%1\" geändert!").arg(Edit2->text()));
            return;
        }
        // A class name counts as taken if Gross gives the same result for it and for the shown
        // name (only when the class has a name), or if ZeilenNr finds it among the class names
        // listed in the open file's folder. Only Daten.Klasse and the field change here; the file
        // keeps its name.
        const bool Eigener = !Daten.Klasse.isEmpty() && Gross(Name) == Gross(Edit1->text());
        if (Eigener || ZeilenNr(KlassenNamen(KlassenListe(FKlasse.Pfad())), Name) >= 0) {
            Meldungen::Info(this, QStringLiteral("Die Klasse \"%1\" ist bereits vorhanden!").arg(Name));
            continue;
        }
        Daten.Klasse = Name;
        Edit1->setText(Name);
        SetFocus(1, true);
        Meldungen::Info(this, QStringLiteral("Die Klassenbezeichnung wurde in \"%1\" geändert!").arg(Edit1->text()));
        return;
    }
}
