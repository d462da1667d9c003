// The overview texts of a subject and of a class, and the two line lists for list boxes.

#include "data/Daten.h"

#include "data/Kalender.h"
#include "data/Namen.h"

#include <algorithm>

namespace {
const QString Zeilenende = QStringLiteral("\r\n");

QString ZitatZeile(const QString &ABezeichnung, const QString &AWert) {
    return ABezeichnung + QStringLiteral(" \"") + AWert + QStringLiteral("\"") + Zeilenende;
}

QString WochenZeile(qint32 AWoche) {
    return QStringLiteral("Woche: ") + WochenText(AWoche) + Zeilenende;
}

// One week of one subject in the overview of the class.
struct TFund {
    qint32 Datum;
    int FachNr;
    int WocheNr;
};
} // namespace

QString TFach::Text(const QString &Klasse) const {
    QString Ergebnis = ZitatZeile(QStringLiteral("Klasse:"), Klasse) + ZitatZeile(QStringLiteral("Fach:"), Fachname);
    for (int Nr = Count() - 1; Nr >= 0; --Nr) {
        const TWocheRec &Woche = WochenDaten.at(Nr);
        Ergebnis += Zeilenende + WochenZeile(Woche.Datum) + QLatin1Char('[') + Trimmen(Woche.Text) + QLatin1Char(']') +
                    Zeilenende;
    }
    return Ergebnis;
}

QString TFach::WochenListe() const {
    QString Ergebnis;
    for (int Nr = Count() - 1; Nr >= 0; --Nr)
        Ergebnis += WochenText(WochenDaten.at(Nr).Datum) + Zeilenende;
    return Ergebnis;
}

QString TDaten::FachnamenListe() const {
    QString Ergebnis;
    for (const auto &Fach : Liste)
        Ergebnis += Fach->Fachname + Zeilenende;
    return Ergebnis;
}

QString TDaten::Text() const {
    // Newest week first; per week the subjects in list order that hold it, each with the text as stored. Every
    // week of every subject is collected, whatever order its file lists them in; a key that a damaged file lists
    // twice in one subject is shown once, with its first text, as FindeDatumNr finds it.
    std::vector<TFund> Funde;
    std::size_t Anzahl = 0;
    for (const auto &Fach : Liste)
        Anzahl += static_cast<std::size_t>(Fach->Count());
    Funde.reserve(Anzahl);
    for (int FachNr = 0; FachNr < Count(); ++FachNr) {
        const TFach &Fach = this->Fach(FachNr);
        for (int WocheNr = 0; WocheNr < Fach.Count(); ++WocheNr)
            Funde.push_back({Fach.WochenDaten.at(WocheNr).Datum, FachNr, WocheNr});
    }
    std::sort(Funde.begin(), Funde.end(), [](const TFund &A, const TFund &B) {
        if (A.Datum != B.Datum)
            return A.Datum > B.Datum;
        return A.FachNr != B.FachNr ? A.FachNr < B.FachNr : A.WocheNr < B.WocheNr;
    });
    Funde.erase(std::unique(Funde.begin(), Funde.end(),
                            [](const TFund &A, const TFund &B) { return A.Datum == B.Datum && A.FachNr == B.FachNr; }),
                Funde.end());
    qsizetype Laenge = 0;
    for (const TFund &Fund : Funde)
        Laenge += Fach(Fund.FachNr).WochenDaten.at(Fund.WocheNr).Text.size() + Fach(Fund.FachNr).Fachname.size() + 16;

    QString Ergebnis = ZitatZeile(QStringLiteral("Klasse:"), Klasse);
    Ergebnis.reserve(Ergebnis.size() + Laenge + static_cast<qsizetype>(Funde.size()) * 48);
    for (std::size_t Nr = 0; Nr < Funde.size(); ++Nr) {
        const TFund &Fund = Funde[Nr];
        if (Nr == 0 || Funde[Nr - 1].Datum != Fund.Datum) {
            Ergebnis.append(Zeilenende);
            Ergebnis.append(WochenZeile(Fund.Datum));
        }
        const TFach &Fach = this->Fach(Fund.FachNr);
        // Appended piece by piece: no temporary string per line in a text that may run to many megabytes.
        Ergebnis.append(QLatin1String("Fach: \""));
        Ergebnis.append(Fach.Fachname);
        Ergebnis.append(QLatin1String("\" ["));
        Ergebnis.append(Fach.WochenDaten.at(Fund.WocheNr).Text);
        Ergebnis.append(QLatin1Char(']'));
        Ergebnis.append(Zeilenende);
    }
    return Ergebnis;
}
