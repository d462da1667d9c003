/*
 * Checks the calendar functions behind week keys against fixed tables and, for every day from 1990
 * to 2040, against the C++20 calendar of the standard library. Day numbers count from 30 December
 * 1899 as day 0, so TagVon and Tag0 turn a civil date into the same numbers the program uses,
 * negative before that day. The week-text tests switch a global setting of the program.
 * initTestCase records that setting, cleanup puts it back after every test function, and
 * TWochendatumWiederherstellen does the same inside a function that stops early on a failed check.
 */
#include "data/Kalender.h"

#include "data/Daten.h"

#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <limits>

// Each slot pair X_data and X is one table-driven test: QTest runs X once for each row added in
// X_data, and QFETCH reads that row's columns by name and type.
class TKalenderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void WochenTextForm_data();
    void WochenTextForm();
    void WochenTextExtremeSchluessel_data();
    void WochenTextExtremeSchluessel();
    void WochenMontagTabelle_data();
    void WochenMontagTabelle();
    void KalenderWocheTabelle_data();
    void KalenderWocheTabelle();
    void DatumJahrTabelle_data();
    void DatumJahrTabelle();
    void TagNummerHinUndZurueck_data();
    void TagNummerHinUndZurueck();
    void JahresWochenJahr_data();
    void JahresWochenJahr();
    void JahresWochenGleicheListe();
    void JahresWochenKurzeForm();
    void JahresWochenOhneGehalteneWochen_data();
    void JahresWochenOhneGehalteneWochen();
    void JedenTag1990Bis2040();

private:
    // Holds the setting seen at start, which cleanup writes back after each test function so a
    // test that changed it and then failed cannot affect the next one.
    bool FWochendatumVorher = true;
};

namespace {
using namespace std::chrono;

// Day 0 of the day numbers, for the reference computations with the standard library's calendar.
constexpr sys_days Tag0 = sys_days{year{1899} / December / 30};

// Returns the distance in days from Tag0. For example, TagVon(2020, 3, 16) gives 43906, and dates
// before 30.12.1899 give negative numbers.
qint32 TagVon(int AJahr, int AMonat, int ATag) {
    return static_cast<qint32>((sys_days{year{AJahr} / AMonat / ATag} - Tag0).count());
}

// ISO 8601 week number by the standard library: the week belongs to the ISO year of its Thursday, and
// week 1 of a year starts on the Monday on or before 4 January.
int IsoWoche(sys_days ATag) {
    // iso_encoding runs from 1 for Monday to 7 for Sunday, so subtracting it minus one steps back
    // to the week's Monday, six days for a Sunday.
    const sys_days Montag = ATag - days{weekday{ATag}.iso_encoding() - 1};
    // The Thursday of the week decides its ISO year, so a week split over New Year goes to the
    // year holding most of its days.
    const year IsoJahr = year_month_day{Montag + days{3}}.year();
    const sys_days Vierter = sys_days{IsoJahr / January / 4};
    const sys_days ErsterMontag = Vierter - days{weekday{Vierter}.iso_encoding() - 1};
    // For 1 January 2021, a Friday, Montag is 28.12.2020 and Thursday 31.12.2020 gives ISO year
    // 2020. Because 4.1.2020 is a Saturday, ErsterMontag is 30.12.2019, and 364 days / 7 + 1 gives
    // week 53.
    return static_cast<int>((Montag - ErsterMontag).count() / 7) + 1;
}

// Restores the week-text setting when a test returns early on a failed check.
class TWochendatumWiederherstellen {
public:
    // Takes the setting on construction and writes it back on destruction, so the value survives
    // every return path of the enclosing test, including the early return of a failed QCOMPARE.
    TWochendatumWiederherstellen() : FVorher(Wochendatum()) {}
    ~TWochendatumWiederherstellen() { SetWochendatum(FVorher); }
    TWochendatumWiederherstellen(const TWochendatumWiederherstellen &) = delete;
    TWochendatumWiederherstellen &operator=(const TWochendatumWiederherstellen &) = delete;

private:
    bool FVorher;
};
} // namespace

// QTest uses this overload to print TWochenEintrag values in failed QCOMPARE messages, as the text
// and key in brackets.
char *toString(const TWochenEintrag &AEintrag) {
    return QTest::toString(QStringLiteral("(%1, %2)").arg(AEintrag.Text).arg(AEintrag.Datum));
}

void TKalenderTest::initTestCase() {
    // Week texts carry their dates until the program is told otherwise.
    QVERIFY(Wochendatum());
    // Reached only when the check above holds, since a failed check in initTestCase stops the
    // whole run. cleanup therefore restores true.
    FWochendatumVorher = Wochendatum();
}

void TKalenderTest::cleanup() {
    SetWochendatum(FWochendatumVorher);
}

void TKalenderTest::WochenTextForm_data() {
    QTest::addColumn<qint32>("Woche");
    QTest::addColumn<QString>("Lang");
    QTest::addColumn<QString>("Kurz");

    // The long form lists seven days from the key. A month shared by both ends is written once
    // (16.-22.3.2020); otherwise both day-month pairs appear, and a week whose ends lie in two
    // years shows both years after the number.
    QTest::newRow("innerhalb eines Monats") << 43906 << "12/2020 (16.-22.3.2020)"
                                            << "12/2020";
    QTest::newRow("über die Monatsgrenze") << 43920 << "14/2020 (30.3.-5.4.2020)"
                                           << "14/2020";
    QTest::newRow("Jahreswechsel, Woche 1") << 43829 << "1/2019-2020 (30.12.2019-5.1.2020)"
                                            << "1/2019-2020";
    QTest::newRow("Jahreswechsel, Woche 53") << 44193 << "53/2020-2021 (28.12.2020-3.1.2021)"
                                             << "53/2020-2021";
    QTest::newRow("Woche 1 ohne Jahreswechsel") << TagVon(2021, 1, 4) << "1/2021 (4.-10.1.2021)"
                                                << "1/2021";
    QTest::newRow("Sonntag am Monatsersten") << TagVon(2020, 2, 24) << "9/2020 (24.2.-1.3.2020)"
                                             << "9/2020";
    QTest::newRow("Schaltjahr, 29. Februar") << TagVon(2016, 2, 29) << "9/2016 (29.2.-6.3.2016)"
                                             << "9/2016";
    QTest::newRow("Woche 52 am Jahresende") << TagVon(2021, 12, 27) << "52/2021-2022 (27.12.2021-2.1.2022)"
                                            << "52/2021-2022";
    // Day 0 is a Saturday, and the text still starts the seven days at the key as given,
    // 30.12.1899 to 5.1.1900, instead of moving to a Monday; the two years come from those two
    // ends.
    QTest::newRow("Tag 0 ist kein Montag") << 0 << "52/1899-1900 (30.12.1899-5.1.1900)"
                                           << "52/1899-1900";
}

void TKalenderTest::WochenTextForm() {
    QFETCH(qint32, Woche);
    QFETCH(QString, Lang);
    QFETCH(QString, Kurz);

    QCOMPARE(WochenText(Woche, true), Lang);
    QCOMPARE(WochenText(Woche, false), Kurz);

    // The one-argument form reads the setting at every call.
    const TWochendatumWiederherstellen Wiederherstellen;
    SetWochendatum(false);
    QVERIFY(!Wochendatum());
    QCOMPARE(WochenText(Woche), Kurz);
    SetWochendatum(true);
    QVERIFY(Wochendatum());
    QCOMPARE(WochenText(Woche), Lang);
}

// Keys read from a file may be anything; the text must still come out.
void TKalenderTest::WochenTextExtremeSchluessel_data() {
    QTest::addColumn<qint32>("Woche");
    // Covers both ends of the 32-bit range and their neighbours. INT32_MAX - 6 is the last key
    // whose seventh day, key + 6, still fits in qint32.
    QTest::newRow("INT32_MIN") << std::numeric_limits<qint32>::min();
    QTest::newRow("INT32_MIN + 1") << std::numeric_limits<qint32>::min() + 1;
    QTest::newRow("-1") << -1;
    QTest::newRow("0") << 0;
    QTest::newRow("INT32_MAX - 6") << std::numeric_limits<qint32>::max() - 6;
    QTest::newRow("INT32_MAX") << std::numeric_limits<qint32>::max();
}

void TKalenderTest::WochenTextExtremeSchluessel() {
    QFETCH(qint32, Woche);
    // The short form is a week number, a slash and a year that may be negative, optionally
    // followed by a dash and a second year, itself possibly negative (hence the double dash). Only
    // the week number is captured, and it must lie in 1 to 53.
    const QRegularExpression Kurzform(QStringLiteral("^([0-9]+)/-?[0-9]+(--?[0-9]+)?$"));
    for (const bool MitDatum : {false, true}) {
        const QString Text = WochenText(Woche, MitDatum);
        QVERIFY2(!Text.isEmpty(), MitDatum ? "lange Form leer" : "kurze Form leer");
        // The long form is the short form, a space and the bracketed day range, so the part before
        // the first space is checked against the same pattern.
        const QString Kurz = MitDatum ? Text.section(QLatin1Char(' '), 0, 0) : Text;
        const QRegularExpressionMatch Treffer = Kurzform.match(Kurz);
        QVERIFY2(Treffer.hasMatch(), qPrintable(Text));
        const int Nummer = Treffer.captured(1).toInt();
        QVERIFY2(Nummer >= 1 && Nummer <= 53, qPrintable(Text));
        if (MitDatum)
            QVERIFY2(Text.endsWith(QLatin1Char(')')), qPrintable(Text));
    }
}

void TKalenderTest::WochenMontagTabelle_data() {
    QTest::addColumn<qint32>("Tag");
    QTest::addColumn<qint32>("Montag");

    // Each day maps to the Monday on or before it. 43906 is Monday 16.3.2020, so Tuesday to Sunday
    // of that week give 43906, while the Sunday before (43905) belongs to the week starting 43899.
    QTest::newRow("Montag bleibt") << 43906 << 43906;
    QTest::newRow("Dienstag") << 43907 << 43906;
    QTest::newRow("Samstag") << 43911 << 43906;
    QTest::newRow("Sonntag: sechs Tage früher") << 43912 << 43906;
    QTest::newRow("Sonntag davor") << 43905 << 43899;
    // Negative numbers must round toward the earlier Monday, not toward zero. Day 0 is a Saturday,
    // so its Monday is -5, and Sunday -6 goes back a whole week to -12.
    QTest::newRow("Tag 0, ein Samstag") << 0 << -5;
    QTest::newRow("Tag -1, ein Freitag") << -1 << -5;
    QTest::newRow("Tag -5, ein Montag") << -5 << -5;
    QTest::newRow("Tag -6, ein Sonntag") << -6 << -12;
    // TagVon(1, 1, 1) is -693593, far below zero; 1 January of year 1 is a Monday in the proleptic
    // Gregorian calendar, so it maps to itself.
    QTest::newRow("1.1.0001, ein Montag") << TagVon(1, 1, 1) << TagVon(1, 1, 1);
}

void TKalenderTest::WochenMontagTabelle() {
    QFETCH(qint32, Tag);
    QFETCH(qint32, Montag);
    QCOMPARE(WochenMontag(Tag), Montag);
}

void TKalenderTest::KalenderWocheTabelle_data() {
    QTest::addColumn<qint32>("Tag");
    QTest::addColumn<int>("Woche");

    // These rows test ISO weeks at year ends. 31.12.2018 falls in week 1, and 1 to 3 January 2021
    // still belong to week 53. 2016 starts on a Friday and 2017 on a Sunday, so their first days
    // lie in weeks 53 and 52 of the previous year.
    QTest::newRow("31.12.2018") << TagVon(2018, 12, 31) << 1;
    QTest::newRow("28.12.2020") << TagVon(2020, 12, 28) << 53;
    QTest::newRow("1.1.2021") << TagVon(2021, 1, 1) << 53;
    QTest::newRow("3.1.2021, Sonntag") << TagVon(2021, 1, 3) << 53;
    QTest::newRow("4.1.2021") << TagVon(2021, 1, 4) << 1;
    QTest::newRow("16.3.2020") << 43906 << 12;
    QTest::newRow("22.3.2020, Sonntag") << TagVon(2020, 3, 22) << 12;
    QTest::newRow("1.1.2016, Freitag") << TagVon(2016, 1, 1) << 53;
    QTest::newRow("1.1.2017, Sonntag") << TagVon(2017, 1, 1) << 52;
    QTest::newRow("29.12.2025") << TagVon(2025, 12, 29) << 1;
    QTest::newRow("31.12.2026") << TagVon(2026, 12, 31) << 53;
}

void TKalenderTest::KalenderWocheTabelle() {
    QFETCH(qint32, Tag);
    QFETCH(int, Woche);
    QCOMPARE(KalenderWoche(Tag), Woche);
}

void TKalenderTest::DatumJahrTabelle_data() {
    QTest::addColumn<qint32>("Tag");
    QTest::addColumn<int>("Jahr");

    // DatumJahr is the calendar year of the day, not the ISO year: 30.12.2019 counts for 2019
    // although its week is week 1 of 2020. Day 1 is 31.12.1899, so day 2 is the first day of 1900.
    QTest::newRow("Tag 0") << 0 << 1899;
    QTest::newRow("Tag 2") << 2 << 1900;
    QTest::newRow("30.12.2019 in ISO-Woche 1 von 2020") << 43829 << 2019;
    QTest::newRow("31.12.2019") << 43830 << 2019;
    QTest::newRow("1.1.2020") << 43831 << 2020;
    QTest::newRow("1.1.2021 in ISO-Woche 53 von 2020") << TagVon(2021, 1, 1) << 2021;
}

void TKalenderTest::DatumJahrTabelle() {
    QFETCH(qint32, Tag);
    QFETCH(int, Jahr);
    QCOMPARE(DatumJahr(Tag), Jahr);
}

void TKalenderTest::TagNummerHinUndZurueck_data() {
    QTest::addColumn<QDate>("Datum");
    QTest::addColumn<qint32>("Nummer");

    // 1.1.1900 is day 2, and January's 31 days make 1.2.1900 day 33. Because 1900 is divisible by
    // 100 but not by 400, it has no 29 February, so 1.3.1900 is 33 + 28 = 61.
    QTest::newRow("30.12.1899") << QDate(1899, 12, 30) << 0;
    QTest::newRow("29.12.1899") << QDate(1899, 12, 29) << -1;
    QTest::newRow("1.1.1900") << QDate(1900, 1, 1) << 2;
    QTest::newRow("1.3.1900, 1900 ohne 29. Februar") << QDate(1900, 3, 1) << 61;
    QTest::newRow("29.2.2000") << QDate(2000, 2, 29) << 36585;
    QTest::newRow("16.3.2020") << QDate(2020, 3, 16) << 43906;
    // These are dates far from day 0 on both sides: year 1 lies 693593 days before it and
    // 31.12.9999 is day 2958465.
    QTest::newRow("1.1.0001") << QDate(1, 1, 1) << -693593;
    QTest::newRow("31.12.9999") << QDate(9999, 12, 31) << 2958465;
}

void TKalenderTest::TagNummerHinUndZurueck() {
    QFETCH(QDate, Datum);
    QFETCH(qint32, Nummer);
    // All three paths must agree: from a QDate, from year, month and day, and back from the number
    // to the QDate.
    QCOMPARE(TagNummer(Datum), Nummer);
    QCOMPARE(TagNummer(Datum.year(), Datum.month(), Datum.day()), Nummer);
    QCOMPARE(DatumVonTag(Nummer), Datum);
}

void TKalenderTest::JahresWochenJahr_data() {
    QTest::addColumn<qint32>("Tag");
    QTest::addColumn<int>("Anzahl");
    QTest::addColumn<qint32>("ErsteWoche");
    QTest::addColumn<QString>("ErsterText");
    QTest::addColumn<QString>("VorletzterText");
    QTest::addColumn<QString>("LetzterText");

    const QString Erster2020 = QStringLiteral("1/2019-2020 (30.12.2019-5.1.2020)");
    const QString Vorletzter2020 = QStringLiteral("53/2020-2021 (28.12.2020-3.1.2021)");
    const QString Letzter2020 = QStringLiteral("1/2021 (4.-10.1.2021)");
    // Any day of 2020 gives the same list, including 1 January and the last days of December. The
    // list is the 53 ISO weeks of 2020, starting with the week from Monday 30.12.2019 (43829),
    // plus week 1 of 2021: 54 entries.
    for (const QDate &Datum : {QDate(2020, 1, 1), QDate(2020, 1, 2), QDate(2020, 1, 6), QDate(2020, 3, 16),
                               QDate(2020, 12, 23), QDate(2020, 12, 30), QDate(2020, 12, 31)}) {
        QTest::addRow("%s", qPrintable(Datum.toString(QStringLiteral("d.M.yyyy"))))
            << TagNummer(Datum) << 54 << 43829 << Erster2020 << Vorletzter2020 << Letzter2020;
    }
    // 1.1.2021 lies in ISO week 53 of 2020, yet the list follows its calendar year. It holds the
    // 52 weeks of 2021 from 4.1.2021 and week 1 of 2022, so 53 entries.
    QTest::newRow("1.1.2021: die Wochen von 2021")
        << TagVon(2021, 1, 1) << 53 << TagVon(2021, 1, 4) << "1/2021 (4.-10.1.2021)"
        << "52/2021-2022 (27.12.2021-2.1.2022)"
        << "1/2022 (3.-9.1.2022)";
    QTest::newRow("31.12.2021") << TagVon(2021, 12, 31) << 53 << TagVon(2021, 1, 4) << "1/2021 (4.-10.1.2021)"
                                << "52/2021-2022 (27.12.2021-2.1.2022)"
                                << "1/2022 (3.-9.1.2022)";
    // 2026 has 53 ISO weeks and its week 1 starts on 29.12.2025, so the list begins in the
    // previous calendar year.
    QTest::newRow("2026: Woche 1 beginnt 2025")
        << TagVon(2026, 6, 15) << 54 << TagVon(2025, 12, 29) << "1/2025-2026 (29.12.2025-4.1.2026)"
        << "53/2026-2027 (28.12.2026-3.1.2027)"
        << "1/2027 (4.-10.1.2027)";
    QTest::newRow("1.1.2026") << TagVon(2026, 1, 1) << 54 << TagVon(2025, 12, 29) << "1/2025-2026 (29.12.2025-4.1.2026)"
                              << "53/2026-2027 (28.12.2026-3.1.2027)"
                              << "1/2027 (4.-10.1.2027)";
}

void TKalenderTest::JahresWochenJahr() {
    QFETCH(qint32, Tag);
    QFETCH(int, Anzahl);
    QFETCH(qint32, ErsteWoche);
    QFETCH(QString, ErsterText);
    QFETCH(QString, VorletzterText);
    QFETCH(QString, LetzterText);

    const TWochenListe Liste = JahresWochen(Tag, nullptr);
    QCOMPARE(Liste.size(), Anzahl);
    QCOMPARE(Liste.first().Datum, ErsteWoche);
    QCOMPARE(Liste.first().Text, ErsterText);
    // The entry before last is the year's own last week; the last entry is week 1 of the next
    // year.
    QCOMPARE(Liste.at(Liste.size() - 2).Text, VorletzterText);
    QCOMPARE(Liste.last().Text, LetzterText);
    for (qsizetype Nr = 0; Nr < Liste.size(); ++Nr) {
        // Entries are consecutive Mondays seven days apart from the first, and each text equals
        // the one-argument WochenText of its key under the current setting.
        QCOMPARE(Liste.at(Nr).Datum, ErsteWoche + 7 * static_cast<qint32>(Nr));
        QCOMPARE(Liste.at(Nr).Text, WochenText(Liste.at(Nr).Datum));
    }
}

void TKalenderTest::JahresWochenGleicheListe() {
    const TWochenListe Anfang = JahresWochen(TagVon(2020, 1, 2), nullptr);
    // 2.1.2020 and 30.12.2020 pick the same year, so their lists must compare equal entry by
    // entry; 1.1.2021 picks the next year's list.
    QCOMPARE(JahresWochen(TagVon(2020, 12, 30), nullptr), Anfang);
    QVERIFY(JahresWochen(TagVon(2021, 1, 1), nullptr) != Anfang);
}

// Each entry's text follows the setting in force when the list is built.
void TKalenderTest::JahresWochenKurzeForm() {
    const TWochendatumWiederherstellen Wiederherstellen;
    SetWochendatum(false);
    // 43906 is entry 11 because 43829 + 11 * 7 = 43906. Entry 52 is week 53 and the last entry is
    // week 1 of 2021, all in short form here.
    const TWochenListe Liste = JahresWochen(43906, nullptr);
    QCOMPARE(Liste.size(), 54);
    QCOMPARE(Liste.first().Text, QStringLiteral("1/2019-2020"));
    QCOMPARE(Liste.at(11), (TWochenEintrag{QStringLiteral("12/2020"), 43906}));
    QCOMPARE(Liste.at(52).Text, QStringLiteral("53/2020-2021"));
    QCOMPARE(Liste.last().Text, QStringLiteral("1/2021"));
}

void TKalenderTest::JahresWochenOhneGehalteneWochen_data() {
    QTest::addColumn<bool>("MitFach");
    QTest::addColumn<QList<qint32>>("Gehalten");
    QTest::addColumn<QList<qint32>>("Fehlend");

    // The columns are whether a subject is passed, the weeks that subject already holds, and which
    // of those must vanish from the 54 weeks of 2020.
    QTest::newRow("ohne Fach") << false << QList<qint32>{} << QList<qint32>{};
    QTest::newRow("Fach ohne Wochen") << true << QList<qint32>{} << QList<qint32>{};
    QTest::newRow("Woche 12/2020") << true << QList<qint32>{43906} << QList<qint32>{43906};
    QTest::newRow("erste und letzte Woche der Liste")
        << true << QList<qint32>{43829, 44193, 44200} << QList<qint32>{43829, 44193, 44200};
    // 43822 is the Monday before the list's first week and 44207 the Monday after its last, so
    // neither removes an entry.
    QTest::newRow("Wochen anderer Jahre fehlen nicht")
        << true << QList<qint32>{43822, 43906, 44207} << QList<qint32>{43906};
    // A file may list a subject's weeks out of order: a held week is never offered again.
    QTest::newRow("ungeordnete Wochen") << true << QList<qint32>{43906, 43899, 43829}
                                        << QList<qint32>{43906, 43899, 43829};
}

void TKalenderTest::JahresWochenOhneGehalteneWochen() {
    QFETCH(bool, MitFach);
    QFETCH(QList<qint32>, Gehalten);
    QFETCH(QList<qint32>, Fehlend);

    TFach Fach;
    Fach.Fachname = QStringLiteral("Deutsch");
    for (const qint32 Woche : Gehalten)
        Fach.Add(Woche, QStringLiteral("x"));

    // The expected list is the list without a subject minus the held keys, so the remaining weeks
    // must keep their order and texts.
    const TWochenListe Voll = JahresWochen(43906, nullptr);
    QCOMPARE(Voll.size(), 54);
    TWochenListe Erwartet;
    for (const TWochenEintrag &Eintrag : Voll) {
        if (!Fehlend.contains(Eintrag.Datum))
            Erwartet.append(Eintrag);
    }
    QCOMPARE(Erwartet.size(), 54 - Fehlend.size());
    QCOMPARE(JahresWochen(43906, MitFach ? &Fach : nullptr), Erwartet);
}

// Every day of 1990 to 2040 against the standard library's calendar.
void TKalenderTest::JedenTag1990Bis2040() {
    // Covers 18628 days: 51 years of 365 days plus 13 leap days from 1992 to 2040.
    const sys_days Erster = sys_days{year{1990} / January / 1};
    const sys_days Letzter = sys_days{year{2040} / December / 31};
    for (sys_days Datum = Erster; Datum <= Letzter; Datum += days{1}) {
        const auto Nummer = static_cast<qint32>((Datum - Tag0).count());
        const year_month_day Ymd{Datum};
        const QDate Erwartet(static_cast<int>(Ymd.year()), static_cast<int>(static_cast<unsigned>(Ymd.month())),
                             static_cast<int>(static_cast<unsigned>(Ymd.day())));

        QCOMPARE(DatumVonTag(Nummer), Erwartet);
        QCOMPARE(TagNummer(Erwartet), Nummer);
        QCOMPARE(DatumJahr(Nummer), Erwartet.year());

        const qint32 Montag = WochenMontag(Nummer);
        QVERIFY2(Nummer - Montag >= 0 && Nummer - Montag <= 6, qPrintable(Erwartet.toString(Qt::ISODate)));
        // The Monday's weekday is checked through the standard library and QDate, so this check
        // does not rest on the functions under test.
        const sys_days MontagDatum = Tag0 + days{Montag};
        const year_month_day MontagYmd{MontagDatum};
        const QDate MontagQ(static_cast<int>(MontagYmd.year()),
                            static_cast<int>(static_cast<unsigned>(MontagYmd.month())),
                            static_cast<int>(static_cast<unsigned>(MontagYmd.day())));
        QVERIFY2(MontagQ.dayOfWeek() == 1, qPrintable(Erwartet.toString(Qt::ISODate)));

        QVERIFY2(KalenderWoche(Nummer) == IsoWoche(Datum), qPrintable(QStringLiteral("%1: %2 statt %3")
                                                                          .arg(Erwartet.toString(Qt::ISODate))
                                                                          .arg(KalenderWoche(Nummer))
                                                                          .arg(IsoWoche(Datum))));
    }
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TKalenderTest)
#include "tst_kalender.moc"
