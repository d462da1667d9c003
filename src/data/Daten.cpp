#include "data/Daten.h"

#include "data/Heute.h"
#include "data/Kalender.h"
#include "data/Namen.h"

#include <QDate>

#include <algorithm>

// ---- TFach ----

TFach::TFach(const QString &AFachname, qint32 ADatum, const QString &AText) : Fachname(AFachname) {
    Add(ADatum, AText);
}

void TFach::Add(qint32 ADatum, const QString &AText) {
    WochenDaten.append(GetWocheRec(ADatum, AText));
}

void TFach::Add(const TWocheRec &AWocheRec) {
    WochenDaten.append(AWocheRec);
}

void TFach::Insert(const TWocheRec &AWocheRec, int ANr) {
    if (ANr < 0)
        return;
    if (ANr >= Count())
        WochenDaten.append(AWocheRec);
    else
        WochenDaten.insert(ANr, AWocheRec);
}

void TFach::Delete(int ANr) {
    if (ANr >= 0 && ANr < Count())
        WochenDaten.removeAt(ANr);
}

void TFach::Clear() {
    Fachname.clear();
    ClearWochenDaten();
}

void TFach::ClearWochenDaten() {
    WochenDaten.clear();
}

void TFach::Assign(const TFach &AFach) {
    if (&AFach == this)
        return;
    Clear();
    Fachname = AFach.Fachname;
    WochenDaten = AFach.WochenDaten;
}

namespace {
bool FruehereWoche(const TWocheRec &A, const TWocheRec &B) {
    return A.Datum < B.Datum;
}
} // namespace

int TFach::FindeDatumNr(qint32 ADatum) const {
    // Every week is looked at: a file may list its weeks out of order, and the reader keeps that order.
    for (int Nr = 0; Nr < Count(); ++Nr)
        if (WochenDaten.at(Nr).Datum == ADatum)
            return Nr;
    return -1;
}

qint32 TFach::MinDatum() const {
    return MinDatum(Heute());
}

qint32 TFach::MinDatum(qint32 AHeute) const {
    if (WochenDaten.isEmpty())
        return AHeute;
    return std::min_element(WochenDaten.cbegin(), WochenDaten.cend(), FruehereWoche)->Datum;
}

qint32 TFach::MaxDatum() const {
    return MaxDatum(Heute());
}

qint32 TFach::MaxDatum(qint32 AHeute) const {
    if (WochenDaten.isEmpty())
        return AHeute;
    return std::max_element(WochenDaten.cbegin(), WochenDaten.cend(), FruehereWoche)->Datum;
}

int TFach::Monatsprung(qint32 ADatum, bool WeiterS) const {
    // By the weeks' keys, not their positions: a file may list its weeks out of order.
    const QDate Datum = DatumVonTag(ADatum);
    const qint32 Erster = TagNummer(QDate(Datum.year(), Datum.month(), 1).addMonths(WeiterS ? 1 : -1));
    // The week with the smallest key that passes APasst, the lowest position among equal keys; -1 for none.
    const auto Kleinste = [this](auto APasst) {
        int Ergebnis = -1;
        for (int Nr = 0; Nr < Count(); ++Nr) {
            const qint32 Woche = WochenDaten.at(Nr).Datum;
            if (APasst(Woche) && (Ergebnis < 0 || Woche < WochenDaten.at(Ergebnis).Datum))
                Ergebnis = Nr;
        }
        return Ergebnis;
    };
    // The week with the greatest key that passes APasst, the highest position among equal keys.
    const auto Groesste = [this](auto APasst) {
        int Ergebnis = -1;
        for (int Nr = 0; Nr < Count(); ++Nr) {
            const qint32 Woche = WochenDaten.at(Nr).Datum;
            if (APasst(Woche) && (Ergebnis < 0 || Woche >= WochenDaten.at(Ergebnis).Datum))
                Ergebnis = Nr;
        }
        return Ergebnis;
    };
    if (WeiterS) {
        const int Ab = Kleinste([Erster](qint32 AWoche) { return AWoche >= Erster; });
        return Ab >= 0 ? Ab : Groesste([](qint32) { return true; });
    }
    // Back: the earliest week from the first of the previous month on that lies before ADatum, else the latest
    // week before that day; the first position when no week lies before ADatum.
    const int ImMonat = Kleinste([Erster, ADatum](qint32 AWoche) { return AWoche >= Erster && AWoche < ADatum; });
    if (ImMonat >= 0)
        return ImMonat;
    return std::max(0, Groesste([ADatum](qint32 AWoche) { return AWoche < ADatum; }));
}

void TFach::Sort() {
    if (Count() < 2)
        return;
    // The same order as picking the smallest key again and again, where a later equal key wins: ascending,
    // and weeks with equal keys in the reverse of their previous order.
    std::reverse(WochenDaten.begin(), WochenDaten.end());
    std::stable_sort(WochenDaten.begin(), WochenDaten.end(),
                     [](const TWocheRec &A, const TWocheRec &B) { return A.Datum < B.Datum; });
}

bool TFach::Ident(const TFach &AFach) const {
    return Fachname == AFach.Fachname && WochenDaten == AFach.WochenDaten;
}

// ---- TDaten ----

TDaten::TDaten(const TDaten &ADaten, const QString &AFilename) {
    Assign(ADaten);
    if (!AFilename.isEmpty())
        Filename = AFilename;
}

TDaten &TDaten::operator=(const TDaten &ADaten) {
    Assign(ADaten);
    return *this;
}

void TDaten::Add(const TFach &AFach) {
    Liste.push_back(std::make_unique<TFach>(AFach));
}

void TDaten::Insert(const TFach &AFach, int ANr) {
    if (ANr < 0)
        return;
    if (ANr >= Count())
        Add(AFach);
    else
        Liste.insert(Liste.begin() + ANr, std::make_unique<TFach>(AFach));
}

void TDaten::Delete(int ANr) {
    if (ANr >= 0 && ANr < Count())
        Liste.erase(Liste.begin() + ANr);
}

void TDaten::ClearListe() {
    while (!Liste.empty())
        Liste.pop_back();
}

void TDaten::Clear() {
    Filename.clear();
    Klasse.clear();
    ClearListe();
}

void TDaten::Assign(const TDaten &ADaten) {
    if (&ADaten == this)
        return;
    Clear();
    Filename = ADaten.Filename;
    Klasse = ADaten.Klasse;
    Liste.reserve(ADaten.Liste.size());
    for (const auto &Fach : ADaten.Liste)
        Add(*Fach);
}

int TDaten::FindeFachNr(const QString &AFachname) const {
    const QString Gesucht = Gross(AFachname);
    for (int Nr = 0; Nr < Count(); ++Nr)
        if (Gross(Fach(Nr).Fachname) == Gesucht)
            return Nr;
    return -1;
}

TFach *TDaten::FindeFach(const QString &AFachname) const {
    const int Nr = FindeFachNr(AFachname);
    return Nr < 0 ? nullptr : &Fach(Nr);
}

int TDaten::FachnameExistsNr(const QString &AName) const {
    return ZeilenNr(FachnamenListe(), AName);
}

qint32 TDaten::MinDatum() const {
    return MinDatum(Heute());
}

qint32 TDaten::MinDatum(qint32 AHeute) const {
    if (Liste.empty())
        return AHeute;
    // 0 counts as "not yet set".
    qint32 Ergebnis = 0;
    for (const auto &Fach : Liste) {
        const qint32 Datum = Fach->MinDatum(AHeute);
        if (Ergebnis == 0 || Ergebnis > Datum)
            Ergebnis = Datum;
    }
    return Ergebnis;
}

qint32 TDaten::MaxDatum() const {
    return MaxDatum(Heute());
}

qint32 TDaten::MaxDatum(qint32 AHeute) const {
    if (Liste.empty())
        return AHeute;
    qint32 Ergebnis = 0;
    for (const auto &Fach : Liste)
        Ergebnis = std::max(Ergebnis, Fach->MaxDatum(AHeute));
    return Ergebnis;
}

void TDaten::Sort() {
    if (Count() < 2)
        return;
    // As a selection sort whose later equal key wins: equal names come out in the reverse of their order.
    std::vector<std::pair<QString, std::unique_ptr<TFach>>> Sortiert;
    Sortiert.reserve(Liste.size());
    for (auto It = Liste.rbegin(); It != Liste.rend(); ++It)
        Sortiert.emplace_back(Gross((*It)->Fachname), std::move(*It));
    std::stable_sort(Sortiert.begin(), Sortiert.end(), [](const auto &A, const auto &B) { return A.first < B.first; });
    Liste.clear();
    for (auto &Eintrag : Sortiert)
        Liste.push_back(std::move(Eintrag.second));
}

bool TDaten::Ident(const TDaten &ADaten) const {
    if (Klasse != ADaten.Klasse || Count() != ADaten.Count())
        return false;
    for (int Nr = 0; Nr < Count(); ++Nr)
        if (!Fach(Nr).Ident(ADaten.Fach(Nr)))
            return false;
    return true;
}
