/*
 * Checks the two accelerator helpers on caption lists: BeschleunigerVervollstaendigen, which gives
 * each caption a unique "&" mark, and Beschleuniger, which reads the marked character back. Each
 * data row pins down one rule of the completion. aktionenMenue then runs a whole menu through it
 * and checks the result with Beschleuniger.
 */
#include "app/Beschleuniger.h"

#include <QtTest>

class TstBeschleuniger : public QObject {
    Q_OBJECT
private slots:
    void vervollstaendigen_data();
    void vervollstaendigen();
    void aktionenMenue();
};

void TstBeschleuniger::vervollstaendigen_data() {
    QTest::addColumn<QStringList>("Vorher");
    QTest::addColumn<QStringList>("Nachher");
    QTest::newRow("alle markiert") << QStringList{"&Speichern", "&Laden..."} << QStringList{"&Speichern", "&Laden..."};
    // W is marked twice, so the later caption gives up its mark and takes the start of another
    // free word, here its second one.
    QTest::newRow("spaetere verliert die Marke")
        << QStringList{"Neue &Woche erstellen...", "Übersicht einer &Woche..."}
        << QStringList{"Neue &Woche erstellen...", "Übersicht &einer Woche..."};
    // A caption without a mark takes a free character; S is taken, so Schließen gets its second
    // letter.
    QTest::newRow("ohne Marke: Wortanfang")
        << QStringList{"&Speichern", "Schließen"} << QStringList{"&Speichern", "S&chließen"};
    // A mark set later in the list is reserved before earlier captions are completed, so "Nächstes
    // Fach" skips N and takes the start of its next word.
    QTest::newRow("spaetere Marke bleibt reserviert")
        << QStringList{"Nächstes Fach", "&Nächste Woche"} << QStringList{"Nächstes &Fach", "&Nächste Woche"};
    QTest::newRow("Marke auf Umlaut bleibt") << QStringList{"Programm-&Änderungen...", "Programm-&Info"}
                                             << QStringList{"Programm-&Änderungen...", "Programm-&Info"};
    // A lowercase mark blocks the uppercase letter as well, so Anderes moves on to n.
    QTest::newRow("Kleinbuchstabe gleich Grossbuchstabe")
        << QStringList{"&alles", "&Anderes"} << QStringList{"&alles", "A&nderes"};
    // The literal "&&" is passed over: A is taken, so the new mark lands on B right after it,
    // which gives three ampersands in a row.
    QTest::newRow("doppeltes Und ist kein Marker") << QStringList{"A&&B", "&A"} << QStringList{"A&&&B", "&A"};
    // When every letter of a caption is taken, it stays unmarked.
    QTest::newRow("kein freies Zeichen") << QStringList{"&A", "A"} << QStringList{"&A", "A"};
    QTest::newRow("Ziffern") << QStringList{"1 A", "&A 1"} << QStringList{"&1 A", "&A 1"};
    // A separator "-" is passed through untouched and reserves nothing.
    QTest::newRow("Trenner") << QStringList{"&Sounds ein", "-", "Sicherung"}
                             << QStringList{"&Sounds ein", "-", "S&icherung"};
}

void TstBeschleuniger::vervollstaendigen() {
    QFETCH(QStringList, Vorher);
    QFETCH(QStringList, Nachher);
    QCOMPARE(BeschleunigerVervollstaendigen(Vorher), Nachher);
}

void TstBeschleuniger::aktionenMenue() {
    // The "A&ktionen" menu as designed: afterwards no letter is marked twice and every item has a mark.
    const QStringList Entwurf{"Neue &Woche erstellen...",
                              "&Neues Fach erstellen...",
                              "Neue Klasse erstellen...",
                              "Übersicht einer &Woche...",
                              "Übersicht eines &Monats...",
                              "Übersicht &aller Wochen...",
                              "Übersicht aller Wochen und &Fächer...",
                              "&Klasse/Fach wechseln...",
                              "Fachbezeichnung ändern...",
                              "Klassenbezeichnung ändern...",
                              "Woche &verschieben...",
                              "&Lösche aktuelle Woche",
                              "Lösche aktuelles Fach",
                              "Lösche aktuelle Klasse",
                              "Suche nach &Text im Stundolog..."};
    const QStringList Fertig = BeschleunigerVervollstaendigen(Entwurf);
    QSet<QChar> Gesehen;
    for (const QString &Caption : Fertig) {
        const QChar Zeichen = Beschleuniger(Caption);
        QVERIFY2(!Zeichen.isNull(), qPrintable(Caption));
        QVERIFY2(!Gesehen.contains(Zeichen), qPrintable(Caption));
        Gesehen.insert(Zeichen);
        // With every "&" removed, each caption must equal its draft; indexOf finds the draft's
        // position because all captions are distinct.
        QString Ohne = Caption;
        QCOMPARE(Ohne.remove(QLatin1Char('&')), QString(Entwurf.at(Fertig.indexOf(Caption))).remove(QLatin1Char('&')));
    }
    QCOMPARE(Fertig.at(0), QStringLiteral("Neue &Woche erstellen..."));
    // The fourth caption repeats the W of the first, so it must have changed.
    QVERIFY(Fertig.at(3) != Entwurf.at(3));
}

QTEST_GUILESS_MAIN(TstBeschleuniger)
#include "tst_beschleuniger.moc"
