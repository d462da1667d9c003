/*
 * Tests the input rules that NamensfeldEinrichten adds to a QLineEdit. Pasted characters outside
 * Latin-1 are replaced, either by an ASCII equivalent such as "EUR" or by "?", and each
 * replacement is listed in a hint that NamensfeldHinweis returns and the tooltip shows. The hint
 * clears with the next input. Text set by the program is left alone, and an Alt shortcut types
 * nothing.
 */
#include "dialogs/Namensfeld.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

class TstNamensfeld : public QObject {
    Q_OBJECT
private slots:
    void eingabe_data();
    void eingabe();
    void hinweisVerschwindet();
    void programmTextBleibt();
    void altTipptNicht();
};

// Each row pastes Getippt at the end of Vorher. For example, "5" plus "€a" gives "5EURa" with the
// caret at 5, just after the three letters that replaced one character.
void TstNamensfeld::eingabe_data() {
    QTest::addColumn<QString>("Vorher");  // the field's text, caret at its end
    QTest::addColumn<QString>("Getippt"); // pasted at the caret
    QTest::addColumn<QString>("Nachher");
    QTest::addColumn<int>("Caret");
    QTest::addColumn<QString>("Hinweis");
    QTest::newRow("Latin-1 bleibt") << "7"
                                    << "ä b"
                                    << "7ä b" << 4 << "";
    QTest::newRow("Euro") << "5"
                          << "€a"
                          << "5EURa" << 5 << "Ersetzt: „€“ durch „EUR“";
    QTest::newRow("Anführungszeichen und Strich") << "" << QString::fromUtf8("„Deutsch“ – Kurs") << "\"Deutsch\" - Kurs"
                                                  << 16 << "Ersetzt: „„“ durch „\"“, „““ durch „\"“, „–“ durch „-“";
    QTest::newRow("fremde Schrift") << "Klasse " << QString::fromUtf8("Ωβ") << "Klasse ??" << 9
                                    << "Ersetzt: „Ω“ durch „?“, „β“ durch „?“";
}

void TstNamensfeld::eingabe() {
    QFETCH(QString, Vorher);
    QFETCH(QString, Getippt);
    QFETCH(QString, Nachher);
    QFETCH(int, Caret);
    QFETCH(QString, Hinweis);
    QLineEdit Feld;
    NamensfeldEinrichten(&Feld);
    Feld.setText(Vorher);
    QApplication::clipboard()->setText(Getippt);
    Feld.paste();
    QCOMPARE(Feld.text(), Nachher);
    QCOMPARE(Feld.cursorPosition(), Caret);
    QCOMPARE(NamensfeldHinweis(&Feld), Hinweis);
    // Hint and tooltip must carry the same text, which is empty when nothing was replaced.
    QCOMPARE(Feld.toolTip(), Hinweis);
}

void TstNamensfeld::hinweisVerschwindet() {
    QLineEdit Feld;
    NamensfeldEinrichten(&Feld);
    QTest::keyClicks(&Feld, QStringLiteral("4"));
    QApplication::clipboard()->setText(QStringLiteral("→"));
    Feld.paste();
    QCOMPARE(Feld.text(), QStringLiteral("4?"));
    QVERIFY(!NamensfeldHinweis(&Feld).isEmpty());
    // Typing after the paste clears the hint, while the "?" it reported stays in the text.
    QTest::keyClicks(&Feld, QStringLiteral("b"));
    QCOMPARE(Feld.text(), QStringLiteral("4?b"));
    QCOMPARE(NamensfeldHinweis(&Feld), QString());
}

void TstNamensfeld::programmTextBleibt() {
    QLineEdit Feld;
    NamensfeldEinrichten(&Feld);
    // Text that the program sets with setText keeps the "€" unchanged and raises no hint.
    Feld.setText(QStringLiteral("€"));
    QCOMPARE(Feld.text(), QStringLiteral("€"));
    QCOMPARE(NamensfeldHinweis(&Feld), QString());
}

void TstNamensfeld::altTipptNicht() {
    QLineEdit Feld;
    NamensfeldEinrichten(&Feld);
    QTest::keyClicks(&Feld, QStringLiteral("7"));
    // Alt+K must neither type a "k" nor disturb the input that follows it, so the field ends as
    // "7B".
    QTest::keyClick(&Feld, Qt::Key_K, Qt::AltModifier);
    QTest::keyClicks(&Feld, QStringLiteral("B"));
    QCOMPARE(Feld.text(), QStringLiteral("7B"));
}

QTEST_MAIN(TstNamensfeld)
#include "tst_namensfeld.moc"
