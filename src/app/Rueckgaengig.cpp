// "Rückgängig" in "A&ktionen": takes back, step by step, the commands that changed the open class — new week or
// subject, renaming, moving, deleting a week or subject. Saving keeps the steps; another class file ends them.

#include "app/Haupt.h"

#include "app/Meldungen.h"
#include "dialogs/Layout.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Steps kept; older ones are dropped.
constexpr std::size_t RueckSchritteMax = 50;
} // namespace

void TForm1::MitRueckgaengig(QAction *ABefehl, const std::function<void()> &AAusfuehren) {
    EditInDaten();
    TRueckSchritt Schritt;
    Schritt.Befehl = OhneKuerzel(ABefehl->property(EntwurfEigenschaft).toString());
    if (Schritt.Befehl.endsWith(QStringLiteral("...")))
        Schritt.Befehl.chop(3);
    Schritt.Datei = FKlasse.Pfad();
    Schritt.Vorher = Daten;
    Schritt.FachNr = FFachNr;
    Schritt.EintragNr = FEintragNr;
    const QWidget *Fokus = focusWidget();
    Schritt.Feld = Fokus == Edit1 ? 1 : Fokus == Edit2 ? 2 : Fokus == RichEdit1 ? 4 : 3;

    AAusfuehren();

    EditInDaten();
    if (FKlasse.Pfad() == Schritt.Datei && !Daten.Ident(Schritt.Vorher)) {
        Schritt.Nachher = Daten;
        FRueckSchritte.push_back(std::move(Schritt));
        if (FRueckSchritte.size() > RueckSchritteMax)
            FRueckSchritte.erase(FRueckSchritte.begin());
    }
    RueckgaengigAnzeigen();
}

void TForm1::RueckgaengigAnzeigen() {
    // Steps of another class file (the class was closed, deleted or another one loaded) are over.
    std::erase_if(FRueckSchritte, [this](const TRueckSchritt &ASchritt) { return ASchritt.Datei != FKlasse.Pfad(); });
    const bool SchrittS = !FRueckSchritte.empty();
    const QString Caption =
        SchrittS ? QStringLiteral("Rückgängig: %1").arg(FRueckSchritte.back().Befehl) : QStringLiteral("Rückgängig");
    if (MenuAktRueckgaengig->property(EntwurfEigenschaft).toString() != Caption) {
        MenuAktRueckgaengig->setProperty(EntwurfEigenschaft, Caption);
        MenuAktRueckgaengig->setText(Caption);
    }
    MenuAktRueckgaengig->setEnabled(SchrittS);
}

void TForm1::MenuAktRueckgaengigClick() {
    EditInDaten();
    RueckgaengigAnzeigen();
    if (FRueckSchritte.empty())
        return;
    TRueckSchritt &Schritt = FRueckSchritte.back();
    // What was changed after the command goes with it: only when the user says so.
    if (!Daten.Ident(Schritt.Nachher) &&
        !Meldungen::JaNein(this, QStringLiteral("Nach \"%1\" wurde die Klasse noch weiter geändert. Diese Änderungen "
                                                "gehen mit verloren.\r\nSoll \"%1\" trotzdem rückgängig gemacht "
                                                "werden?")
                                     .arg(Schritt.Befehl)))
        return;
    Daten.Assign(Schritt.Vorher);
    const int FachNr = Schritt.FachNr;
    const int EintragNr = Schritt.EintragNr;
    const int Feld = Schritt.Feld;
    FRueckSchritte.pop_back();
    FEintragNr = 0;
    SetFachNr(FachNr);
    SetEintragNr(EintragNr);
    UpdateMenus();
    SetFocus(Feld, true);
}
