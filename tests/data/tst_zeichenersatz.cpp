/*
 * Checks that Latin1Ersatz turns any text into one whose every UTF-16 unit is at most 0xFF.
 * Typographic quotes, dashes, the ellipsis and the euro sign become ASCII look-alikes, and
 * anything else outside Latin-1 becomes a question mark. It also checks that the replaced
 * characters are listed, and that ErsatzHinweis words such a list as a message naming each
 * character and its replacement.
 */
#include "data/Zeichenersatz.h"

#include <QtTest>

class TstZeichenersatz : public QObject {
    Q_OBJECT
private slots:
    void ersatz_data();
    void ersatz();
    void hinweis();
};

void TstZeichenersatz::ersatz_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Erwartet");
    QTest::addColumn<QStringList>("Ersetzt");
    QTest::newRow("Latin-1 bleibt") << "Grüße, ÿ und ß\r\n"
                                    << "Grüße, ÿ und ß\r\n"
                                    << QStringList{};
    QTest::newRow("deutsche Anführungszeichen") << "„Lesen“"
                                                << "\"Lesen\"" << QStringList{"„", "“"};
    QTest::newRow("einfache Anführungszeichen") << "‚a‘ ’b’"
                                                << "'a' 'b'" << QStringList{"‚", "‘", "’"};
    QTest::newRow("Striche") << "1–2 — 3"
                             << "1-2 - 3" << QStringList{"–", "—"};
    QTest::newRow("Auslassung") << "usw…"
                                << "usw..." << QStringList{"…"};
    QTest::newRow("Euro") << "5 €"
                          << "5 EUR" << QStringList{"€"};
    QTest::newRow("anderes Zeichen") << "a → b"
                                     << "a ? b" << QStringList{"→"};
    // A character outside the BMP is two UTF-16 units, yet it becomes a single question mark and a
    // single list entry.
    QTest::newRow("Zeichen ausserhalb der BMP zaehlt einmal") << "x\U0001F600y"
                                                              << "x?y" << QStringList{"\U0001F600"};
    // A lone high surrogate with no partner is still replaced and listed on its own.
    QTest::newRow("einzelne Ersatzhaelfte") << QString(QChar(0xD800)) + "a"
                                            << "?a" << QStringList{QString(QChar(0xD800))};
    // Each replaced character appears once in the list, however often it occurs in the text.
    QTest::newRow("mehrfach, einmal genannt") << "€€"
                                              << "EUREUR" << QStringList{"€"};
}

void TstZeichenersatz::ersatz() {
    QFETCH(QString, Text);
    QFETCH(QString, Erwartet);
    QFETCH(QStringList, Ersetzt);
    const TErsatz Ergebnis = Latin1Ersatz(Text);
    QCOMPARE(Ergebnis.Text, Erwartet);
    QCOMPARE(Ergebnis.Ersetzt, Ersetzt);
    // Iterating a QString walks UTF-16 units, so a surrogate left behind would fail this check
    // even if the expected text matched.
    for (QChar Zeichen : Ergebnis.Text)
        QVERIFY(Zeichen.unicode() <= 0xFF);
}

void TstZeichenersatz::hinweis() {
    QCOMPARE(ErsatzHinweis({QStringLiteral("€"), QStringLiteral("→")}),
             QStringLiteral("Ersetzt: „€“ durch „EUR“, „→“ durch „?“"));
}

QTEST_GUILESS_MAIN(TstZeichenersatz)
#include "tst_zeichenersatz.moc"
