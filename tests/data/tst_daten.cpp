/*
 * Data-driven QtTest cases for the subject and week containers: TFach keeps week records keyed by
 * a day number, and TDaten keeps a list of subjects together with a class name and a file name. A
 * few name and line helpers are checked too. For each row that a slot ending in _data adds, QtTest
 * runs the slot of the same name without the suffix. That slot reads the row's columns with
 * QFETCH, so the column names and types must match in both slots. The helpers in the anonymous
 * namespace build subjects from bare keys and read keys and names back in storage order, so every
 * comparison checks positions as well as values.
 */
#include "Testhilfe.h"
#include "data/Daten.h"
#include "data/Kalender.h"
#include "data/Namen.h"

#include <QtTest>

namespace {
// Shortens the row tables: it turns a calendar date into the day number that the week records use
// as their key.
qint32 Tag(int AJahr, int AMonat, int ATag) {
    return TagNummer(AJahr, AMonat, ATag);
}

// Adds the weeks in the order given, with no sorting, and uses each key's decimal string as its
// text. For example, {21, 7} stores 21 at index 0 and 7 at index 1, which the rows with unordered
// weeks rely on.
TFach FachMit(const QList<qint32> &AWochen) {
    TFach Fach;
    Fach.Fachname = QStringLiteral("Deutsch");
    for (qint32 Woche : AWochen)
        Fach.Add(Woche, QString::number(Woche));
    return Fach;
}

// Collects each week's Datum in storage order, so an insert at the wrong position fails the
// comparison even when the set of keys is right.
QList<qint32> Schluessel(const TFach &AFach) {
    QList<qint32> Ergebnis;
    for (const TWocheRec &Woche : AFach.WochenDaten)
        Ergebnis.append(Woche.Datum);
    return Ergebnis;
}

// Reads the subject names through the pointers in Liste, in list order.
QStringList Namen(const TDaten &ADaten) {
    QStringList Ergebnis;
    for (const auto &Fach : ADaten.Liste)
        Ergebnis.append(Fach->Fachname);
    return Ergebnis;
}
} // namespace

// QtTest runs each private slot as one test function.
class TstDaten : public QObject {
    Q_OBJECT
private slots:
    void fachPositionen_data();
    void fachPositionen();
    void findeDatumNr_data();
    void findeDatumNr();
    void monatsprung_data();
    void monatsprung();
    void fachSort();
    void datenSort_data();
    void datenSort();
    void ident();
    void kopien();
    void minMaxDatum();
    void datenPositionen();
    void fachSuche_data();
    void fachSuche();
    void namen_data();
    void namen();
    void zeilenNr_data();
    void zeilenNr();
};

void TstDaten::fachPositionen_data() {
    QTest::addColumn<QString>("Aktion");
    QTest::addColumn<int>("Nr");
    QTest::addColumn<QList<qint32>>("Erwartet");
    // Starting from the weeks 7, 14, 21; Insert stores week 99.
    QTest::newRow("Insert vor den Anfang") << "Insert" << -1 << QList<qint32>{7, 14, 21};
    QTest::newRow("Insert am Anfang") << "Insert" << 0 << QList<qint32>{99, 7, 14, 21};
    QTest::newRow("Insert in der Mitte") << "Insert" << 2 << QList<qint32>{7, 14, 99, 21};
    // A position equal to or past Count appends. With three weeks, Nr 10 gives 7, 14, 21, 99.
    QTest::newRow("Insert bei Count haengt an") << "Insert" << 3 << QList<qint32>{7, 14, 21, 99};
    QTest::newRow("Insert hinter Count haengt an") << "Insert" << 10 << QList<qint32>{7, 14, 21, 99};
    // A Delete position of -1 or of Count is out of range, and the rows expect the list to stay
    // unchanged.
    QTest::newRow("Delete -1") << "Delete" << -1 << QList<qint32>{7, 14, 21};
    QTest::newRow("Delete 0") << "Delete" << 0 << QList<qint32>{14, 21};
    QTest::newRow("Delete letzte") << "Delete" << 2 << QList<qint32>{7, 14};
    QTest::newRow("Delete Count") << "Delete" << 3 << QList<qint32>{7, 14, 21};
}

void TstDaten::fachPositionen() {
    QFETCH(QString, Aktion);
    QFETCH(int, Nr);
    QFETCH(QList<qint32>, Erwartet);
    // Each row starts from a fresh subject, so the rows do not affect one another.
    TFach Fach = FachMit({7, 14, 21});
    // Any action other than "Insert" runs Delete.
    if (Aktion == QLatin1String("Insert"))
        Fach.Insert(TFach::GetWocheRec(99, QStringLiteral("neu")), Nr);
    else
        Fach.Delete(Nr);
    QCOMPARE(Schluessel(Fach), Erwartet);
    // Count must agree with the number of stored weeks after every insert and delete.
    QCOMPARE(Fach.Count(), Erwartet.size());
}

void TstDaten::findeDatumNr_data() {
    QTest::addColumn<QList<qint32>>("Wochen");
    QTest::addColumn<qint32>("Gesucht");
    QTest::addColumn<int>("Erwartet");
    // Not found gives -1, including on an empty subject.
    QTest::newRow("ohne Wochen") << QList<qint32>{} << 7 << -1;
    QTest::newRow("erste") << QList<qint32>{7, 14, 21} << 7 << 0;
    QTest::newRow("letzte") << QList<qint32>{7, 14, 21} << 21 << 2;
    QTest::newRow("kleiner als alle") << QList<qint32>{7, 14, 21} << 0 << -1;
    QTest::newRow("groesser als alle") << QList<qint32>{7, 14, 21} << 28 << -1;
    // The search needs an exact match: with weeks 7 and 21, key 14 gives -1, not the nearest week.
    QTest::newRow("Luecke") << QList<qint32>{7, 21} << 14 << -1;
    // A file may list its weeks out of order; every week is still found.
    QTest::newRow("ungeordnete Woche") << QList<qint32>{21, 7} << 7 << 1;
    // With a duplicate key, the index of the first occurrence is expected.
    QTest::newRow("doppelter Schluessel: der erste") << QList<qint32>{7, 7} << 7 << 0;
}

void TstDaten::findeDatumNr() {
    QFETCH(QList<qint32>, Wochen);
    QFETCH(qint32, Gesucht);
    QFETCH(int, Erwartet);
    QCOMPARE(FachMit(Wochen).FindeDatumNr(Gesucht), Erwartet);
}

void TstDaten::monatsprung_data() {
    QTest::addColumn<QList<qint32>>("Wochen");
    QTest::addColumn<qint32>("Von");
    QTest::addColumn<bool>("Weiter");
    QTest::addColumn<int>("Erwartet");
    // The 2020 dates fall on Mondays a week apart, with gaps so that some months hold no stored
    // week.
    const qint32 Jan13 = Tag(2020, 1, 13), Mar2 = Tag(2020, 3, 2), Mar9 = Tag(2020, 3, 9), Mar16 = Tag(2020, 3, 16),
                 Mar30 = Tag(2020, 3, 30), Apr6 = Tag(2020, 4, 6);
    // Going back from Mar16, the window runs from the first of the previous month up to just
    // before the start week. The earliest week in it is Mar2, at index 1.
    QTest::newRow("zurueck: frueheste Woche ab 1. Februar")
        << QList<qint32>{Jan13, Mar2, Mar9, Mar16} << Mar16 << false << 1;
    // No week lies between Feb 1 and Mar16, so the latest week before the start, Jan13 at index 0,
    // is expected.
    QTest::newRow("zurueck: sonst die letzte davor") << QList<qint32>{Jan13, Mar16} << Mar16 << false << 0;
    QTest::newRow("zurueck von der ersten Woche") << QList<qint32>{Jan13, Mar16} << Jan13 << false << 0;
    // Going back with no weeks, or from the earliest week, the rows expect 0. Going forward with
    // no weeks, they expect -1.
    QTest::newRow("zurueck ohne Wochen") << QList<qint32>{} << Mar16 << false << 0;
    QTest::newRow("zurueck innerhalb des Monats") << QList<qint32>{Mar2, Mar9, Mar16} << Mar16 << false << 0;
    QTest::newRow("zurueck ueber den Jahreswechsel")
        << QList<qint32>{Tag(2019, 11, 25), Tag(2019, 12, 2), Tag(2020, 1, 6)} << Tag(2020, 1, 6) << false << 1;
    // Going forward, the rows expect the earliest week on or after the first of the next month.
    // From Mar9 that is April 1, which picks Apr6 at index 4.
    QTest::newRow("vor: erste Woche ab 1. April") << QList<qint32>{Mar2, Mar9, Mar16, Mar30, Apr6} << Mar9 << true << 4;
    // When no week lies in a later month, the rows expect the index of the latest week. Here that
    // is also the start week.
    QTest::newRow("vor von der letzten Woche") << QList<qint32>{Mar2, Mar9, Mar16} << Mar16 << true << 2;
    QTest::newRow("vor ohne Wochen") << QList<qint32>{} << Mar16 << true << -1;
    QTest::newRow("vor ueber den Jahreswechsel")
        << QList<qint32>{Tag(2019, 12, 2), Tag(2019, 12, 30), Tag(2020, 1, 6)} << Tag(2019, 12, 2) << true << 2;
    // Weeks as a file may list them, out of order: the jump goes by the weeks' dates.
    const QList<qint32> Ungeordnet{Mar16, Mar2, Apr6, Jan13, Mar9};
    // In storage order, Ungeordnet holds Mar16, Mar2, Apr6, Jan13, Mar9 at indices 0 to 4. The
    // expected results are storage indices chosen by date.
    QTest::newRow("ungeordnet vor") << Ungeordnet << Mar9 << true << 2;
    // No week falls in May or later, so Apr6, the latest week and the start week, is expected at
    // index 2.
    QTest::newRow("ungeordnet vor ueber alle hinaus") << Ungeordnet << Apr6 << true << 2;
    QTest::newRow("ungeordnet zurueck") << Ungeordnet << Mar16 << false << 1;
    // No week lies between Feb 1 and Mar2, so the latest earlier week, Jan13, is expected at
    // storage index 3.
    QTest::newRow("ungeordnet zurueck: sonst die letzte davor") << Ungeordnet << Mar2 << false << 3;
}

void TstDaten::monatsprung() {
    QFETCH(QList<qint32>, Wochen);
    QFETCH(qint32, Von);
    QFETCH(bool, Weiter);
    QFETCH(int, Erwartet);
    QCOMPARE(FachMit(Wochen).Monatsprung(Von, Weiter), Erwartet);
}

// The rows expect sorting by Datum in ascending order, with negative keys first.
void TstDaten::fachSort() {
    TFach Fach;
    Fach.Add(14, QStringLiteral("A"));
    Fach.Add(7, QStringLiteral("B"));
    Fach.Add(7, QStringLiteral("C"));
    Fach.Add(-3, QStringLiteral("D"));
    Fach.Sort();
    // The two weeks with key 7 come out in the reverse of their insertion order. Because the
    // comparison checks both key and text, this order is part of the test.
    const TWochenDaten Erwartet{
        {-3, QStringLiteral("D")}, {7, QStringLiteral("C")}, {7, QStringLiteral("B")}, {14, QStringLiteral("A")}};
    QCOMPARE(Fach.WochenDaten, Erwartet);
}

void TstDaten::datenSort_data() {
    QTest::addColumn<QStringList>("Vorher");
    QTest::addColumn<QStringList>("Nachher");
    // Case is ignored for A to Z, so "mathe" falls between Deutsch and Zeichnen. Ä is not treated
    // as A and sorts after Z.
    QTest::newRow("Umlaut nach Z") << QStringList{"mathe", "Deutsch", "Ärztekunde", "Zeichnen"}
                                   << QStringList{"Deutsch", "mathe", "Zeichnen", "Ärztekunde"};
    QTest::newRow("Praefix zuerst") << QStringList{"Mathematik", "Mathe"} << QStringList{"Mathe", "Mathematik"};
    // Names that differ only in case come out in the reverse of their input order, so "A" comes
    // before "a".
    QTest::newRow("gleich ohne Gross: umgekehrte Folge") << QStringList{"a", "B", "A"} << QStringList{"A", "a", "B"};
    // ß is compared as itself and not expanded to SS, so STRASSE sorts before Straße.
    QTest::newRow("ß bleibt ß") << QStringList{"Straße", "STRASSE"} << QStringList{"STRASSE", "Straße"};
    QTest::newRow("ein Fach") << QStringList{"x"} << QStringList{"x"};
}

void TstDaten::datenSort() {
    QFETCH(QStringList, Vorher);
    QFETCH(QStringList, Nachher);
    TDaten Daten;
    for (const QString &Name : Vorher)
        Daten.Add(TFach(Name, 7, Name + QStringLiteral(" Text")));
    Daten.Sort();
    QCOMPARE(Namen(Daten), Nachher);
    // The subjects keep their weeks.
    for (const auto &Fach : Daten.Liste)
        QCOMPARE(Fach->WochenDaten.at(0).Text, Fach->Fachname + QStringLiteral(" Text"));
}

void TstDaten::ident() {
    const TDaten A = Klasse("5a", {{"Deutsch", {{7, "Lesen"}, {14, "Schreiben"}}}, {"Mathe", {}}});
    // This copy takes a different file name, which Ident is expected to ignore.
    TDaten B(A, QStringLiteral("/anderer/Pfad.SGV"));
    QVERIFY2(A.Ident(B), "Filename zaehlt nicht");

    // Fach returns a reference that can be changed, so this edits B and leaves A as it was.
    B.Fach(0).WochenDaten[1].Text = QStringLiteral("schreiben");
    QVERIFY2(!A.Ident(B), "Gross-/Kleinschreibung im Wochentext zaehlt");

    TDaten C(A);
    // The class name is compared with case.
    C.Klasse = QStringLiteral("5A");
    QVERIFY(!A.Ident(C));
    TDaten D(A);
    // Mathe started with no weeks, so one added week with empty text is enough to make the data
    // differ.
    D.Fach(1).Add(21, QString());
    QVERIFY(!A.Ident(D));
    TDaten E(A);
    E.Delete(1);
    QVERIFY(!A.Ident(E));
    TDaten F(A);
    // A change of the key alone, with the same text, also counts as a difference.
    F.Fach(0).WochenDaten[0].Datum = 8;
    QVERIFY(!A.Ident(F));
}

void TstDaten::kopien() {
    TDaten Original = Klasse("5a", {{"Deutsch", {{7, "Lesen"}}}});
    Original.Filename = QStringLiteral("/a/5a.SGV");

    // The one-argument copy keeps the file name, and the two-argument copy replaces it.
    TDaten Gleich(Original);
    QCOMPARE(Gleich.Filename, QStringLiteral("/a/5a.SGV"));
    TDaten Umbenannt(Original, QStringLiteral("/b/5a.SGV"));
    QCOMPARE(Umbenannt.Filename, QStringLiteral("/b/5a.SGV"));

    // Deep copies: changing the copy leaves the original alone.
    Umbenannt.Fach(0).WochenDaten[0].Text = QStringLiteral("anders");
    Umbenannt.Fach(0).Fachname = QStringLiteral("Englisch");
    QCOMPARE(Original.Fach(0).WochenDaten[0].Text, QStringLiteral("Lesen"));
    QCOMPARE(Original.Fach(0).Fachname, QStringLiteral("Deutsch"));

    // Add stores a copy; the caller keeps its own object.
    TFach Eigenes(QStringLiteral("Musik"), 14, QStringLiteral("Singen"));
    Original.Add(Eigenes);
    Eigenes.Fachname = QStringLiteral("Kunst");
    QCOMPARE(Original.Fach(1).Fachname, QStringLiteral("Musik"));

    // Assign replaces everything, also the file name; assigning to itself changes nothing.
    TDaten Ziel = Klasse("6b", {{"Sport", {}}, {"Physik", {}}});
    Ziel.Assign(Original);
    QVERIFY(Ziel.Ident(Original));
    QCOMPARE(Ziel.Filename, Original.Filename);
    Ziel.Assign(Ziel);
    QVERIFY(Ziel.Ident(Original));

    TFach Fach(QStringLiteral("Deutsch"), 7, QStringLiteral("Lesen"));
    // Assigning a subject to itself must keep its single week and not clear it first.
    Fach.Assign(Fach);
    QCOMPARE(Fach.Count(), 1);
    TFach Leer;
    // Assigning from an empty subject clears both the name and the weeks.
    Fach.Assign(Leer);
    QVERIFY(Fach.Fachname.isEmpty());
    QCOMPARE(Fach.Count(), 0);

    // Clear also empties the class and the file name, unlike ClearListe in datenPositionen.
    Original.Clear();
    QVERIFY(Original.Filename.isEmpty() && Original.Klasse.isEmpty() && Original.Count() == 0);
}

void TstDaten::minMaxDatum() {
    // Heute lies after every 2020 week, so it wins whenever it is compared for the maximum.
    const qint32 Heute = Tag(2026, 12, 9);
    const qint32 Frueh = Tag(2020, 3, 9), Spaet = Tag(2020, 3, 16);

    const TDaten OhneFaecher;
    // With no subjects, both ends are the day passed in.
    QCOMPARE(OhneFaecher.MinDatum(Heute), Heute);
    QCOMPARE(OhneFaecher.MaxDatum(Heute), Heute);

    // An empty subject contributes today to both ends.
    const TDaten MitLeerem = Klasse("5a", {{"Leer", {}}, {"Deutsch", {{Frueh, ""}, {Spaet, ""}}}});
    QCOMPARE(MitLeerem.MinDatum(Heute), Frueh);
    // The empty subject contributes Heute, which is later than Spaet. The minimum stays Frueh
    // because Frueh is earlier than Heute.
    QCOMPARE(MitLeerem.MaxDatum(Heute), Heute);

    // The minimum and the maximum come from different subjects.
    const TDaten Zwei = Klasse("5a", {{"A", {{Spaet, ""}}}, {"B", {{Frueh, ""}}}});
    QCOMPARE(Zwei.MinDatum(Heute), Frueh);
    QCOMPARE(Zwei.MaxDatum(Heute), Spaet);

    // A subject whose file lists its weeks out of order: the ends are still its earliest and latest week.
    const TDaten Ungeordnet = Klasse("5a", {{"A", {{Spaet, ""}, {Tag(2020, 3, 2), ""}, {Frueh, ""}}}});
    QCOMPARE(Ungeordnet.Fach(0).MinDatum(Heute), Tag(2020, 3, 2));
    QCOMPARE(Ungeordnet.Fach(0).MaxDatum(Heute), Spaet);

    // An empty subject returns the day passed in for both ends.
    QCOMPARE(TFach().MinDatum(Heute), Heute);
    QCOMPARE(TFach().MaxDatum(Heute), Heute);
    // Without a day given, today's day number from the clock.
    QCOMPARE(TFach().MinDatum(), TagNummer(QDate::currentDate()));
}

void TstDaten::datenPositionen() {
    TDaten Daten = Klasse("5a", {{"A", {}}, {"B", {}}});
    // Deleting at Count or at -1 is out of range, and the list is expected to stay the same.
    Daten.Delete(Daten.Count());
    Daten.Delete(-1);
    QCOMPARE(Namen(Daten), (QStringList{"A", "B"}));
    Daten.Insert(TFach(QStringLiteral("X"), 7, QString()), -1);
    QCOMPARE(Namen(Daten), (QStringList{"A", "B"}));
    Daten.Insert(TFach(QStringLiteral("X"), 7, QString()), 1);
    // With three subjects (A, X, B), position 5 appends, which gives A, X, B, Y.
    Daten.Insert(TFach(QStringLiteral("Y"), 7, QString()), 5);
    QCOMPARE(Namen(Daten), (QStringList{"A", "X", "B", "Y"}));
    Daten.Delete(0);
    QCOMPARE(Namen(Daten), (QStringList{"X", "B", "Y"}));
    // ClearListe removes only the subjects and keeps the class name.
    Daten.ClearListe();
    QCOMPARE(Daten.Count(), 0);
    QCOMPARE(Daten.Klasse, QStringLiteral("5a"));
}

void TstDaten::fachSuche_data() {
    QTest::addColumn<QString>("Gesucht");
    QTest::addColumn<int>("Erwartet");
    QTest::newRow("gleich") << "Deutsch" << 0;
    // Matching ignores case, including umlauts, but must cover the whole name: the empty string
    // and the prefix "Deut" find nothing.
    QTest::newRow("andere Schreibung") << "dEUTSCH" << 0;
    QTest::newRow("Umlaut ohne Gross") << "ärztekunde" << 1;
    // ß is not equal to SS, but "STRAßE" matches "Straße" because ß stays ß when case is ignored.
    QTest::newRow("ß ist nicht SS") << "STRASSE" << -1;
    QTest::newRow("ß gross") << "STRAßE" << 2;
    QTest::newRow("fehlt") << "Musik" << -1;
    QTest::newRow("leer") << "" << -1;
    QTest::newRow("nur Praefix") << "Deut" << -1;
}

void TstDaten::fachSuche() {
    QFETCH(QString, Gesucht);
    QFETCH(int, Erwartet);
    const TDaten Daten = Klasse("5a", {{"Deutsch", {}}, {"Ärztekunde", {}}, {"Straße", {}}});
    // All three lookups must agree. The two index functions return -1 when the name is missing,
    // and FindeFach returns a null pointer, which is checked by the name it points to.
    QCOMPARE(Daten.FindeFachNr(Gesucht), Erwartet);
    QCOMPARE(Daten.FachnameExistsNr(Gesucht), Erwartet);
    TFach *Fach = Daten.FindeFach(Gesucht);
    QCOMPARE(Fach ? Fach->Fachname : QString(), Erwartet < 0 ? QString() : Daten.Fach(Erwartet).Fachname);
}

void TstDaten::namen_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Gross");
    QTest::addColumn<QString>("Getrimmt");
    QTest::newRow("leer") << ""
                          << ""
                          << "";
    // Gross uppercases umlauts but leaves ß unchanged.
    QTest::newRow("Umlaute, ß bleibt") << "straße äöü"
                                       << "STRAßE ÄÖÜ"
                                       << "straße äöü";
    // Trimmen removes whitespace and control characters such as \x01 at both ends, while Gross
    // leaves those characters in place.
    QTest::newRow("Steuerzeichen an den Enden") << "\r\n\t Lesen \x01"
                                                << "\r\n\t LESEN \x01"
                                                << "Lesen";
    QTest::newRow("Zeilenwechsel innen bleibt") << " a\r\nb "
                                                << " A\r\nB "
                                                << "a\r\nb";
    // Trimmen does not remove the non-breaking space U+00A0 at either end.
    QTest::newRow("geschuetztes Leerzeichen bleibt") << "\u00a0x\u00a0"
                                                     << "\u00a0X\u00a0"
                                                     << "\u00a0x\u00a0";
    QTest::newRow("nur Leerzeichen") << "   "
                                     << "   "
                                     << "";
}

void TstDaten::namen() {
    QFETCH(QString, Text);
    QFETCH(QString, Gross);
    QFETCH(QString, Getrimmt);
    // The scope operator is needed because QFETCH declared a local QString named Gross that hides
    // the function.
    QCOMPARE(::Gross(Text), Gross);
    QCOMPARE(Trimmen(Text), Getrimmt);
}

void TstDaten::zeilenNr_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Zeile");
    QTest::addColumn<int>("Erwartet");
    // The lookup ignores case and returns the index of the first matching line. A line can end
    // with CR LF, LF alone or CR alone.
    QTest::newRow("CR LF") << "5a\r\n6b\r\n"
                           << "6B" << 1;
    QTest::newRow("nur LF") << "5a\n6b\n"
                            << "6b" << 1;
    QTest::newRow("nur CR") << "5a\r6b"
                            << "6b" << 1;
    QTest::newRow("erste von zweien") << "5a\r\n5A\r\n"
                                      << "5a" << 0;
    QTest::newRow("fehlt") << "5a\r\n6b\r\n"
                           << "7c" << -1;
    // A break at the end of the text does not add an empty last line, but an empty line between
    // two breaks counts as a line.
    QTest::newRow("leere Zeile am Ende zaehlt nicht") << "5a\r\n"
                                                      << "" << -1;
    QTest::newRow("leere Zeile innen zaehlt") << "5a\r\n\r\n6b"
                                              << "" << 1;
    QTest::newRow("Umlaut") << "Klasse ä\r\n"
                            << "KLASSE Ä" << 0;
    // As in the subject search, ß does not match SS.
    QTest::newRow("ß ist nicht SS") << "Straße\r\n"
                                    << "STRASSE" << -1;
    QTest::newRow("leerer Text") << ""
                                 << "5a" << -1;
}

void TstDaten::zeilenNr() {
    QFETCH(QString, Text);
    QFETCH(QString, Zeile);
    QFETCH(int, Erwartet);
    QCOMPARE(ZeilenNr(Text, Zeile), Erwartet);
}

// Provides main with a non-GUI application. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDaten)
#include "tst_daten.moc"
