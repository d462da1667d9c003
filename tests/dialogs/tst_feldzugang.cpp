#include "dialogs/Feldzugang.h"
#include "dialogs/Menuezugang.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

// What the program's own accessible interfaces give a screen reader.
class TstFeldzugang : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void ganzeAttributlaeufe_data();
    void ganzeAttributlaeufe();
    void stilleUmschrift();
    void ansageNurBeiNeuemInhalt();
    void textfeldZeilen();
    void menuepunktTastenbindung();
};

void TstFeldzugang::initTestCase() {
    Feldzugang::Einrichten();
    Menuezugang::Einrichten();
}

void TstFeldzugang::ganzeAttributlaeufe_data() {
    QTest::addColumn<QString>("Text");
    QTest::newRow("Englisch") << QStringLiteral("Englisch");
    QTest::newRow("5a") << QStringLiteral("5a");
    QTest::newRow("Woche") << QStringLiteral("11/2026 (9.-15.3.2026)");
}

// Every offset lies in one run over the whole text: Orca builds the spoken text from the runs, and lost the last
// character with Qt's runs of length zero.
void TstFeldzugang::ganzeAttributlaeufe() {
    QFETCH(QString, Text);
    QLineEdit Zeile(Text);
    QPlainTextEdit Feld(Text + QStringLiteral("\nzweite Zeile"));
    for (QWidget *Widget : {static_cast<QWidget *>(&Zeile), static_cast<QWidget *>(&Feld)}) {
        QAccessibleTextInterface *Zugang = QAccessible::queryAccessibleInterface(Widget)->textInterface();
        QVERIFY(Zugang);
        for (int Offset = 0; Offset < Zugang->characterCount(); ++Offset) {
            int Anfang = -1, Ende = -1;
            Zugang->attributes(Offset, &Anfang, &Ende);
            QCOMPARE(Anfang, 0);
            QCOMPARE(Ende, Zugang->characterCount());
        }
    }
}

// A quiet rewrite sends no text or caret event (the bridge asks for the text interface first), and afterwards the
// field reads its new text.
void TstFeldzugang::stilleUmschrift() {
    QLineEdit Feld(QStringLiteral("Deutsch"));
    QAccessibleInterface *Zugang = QAccessible::queryAccessibleInterface(&Feld);
    {
        const Feldzugang::TStill Still({&Feld});
        QVERIFY(!Zugang->textInterface());
        Feld.setText(QStringLiteral("Englisch"));
    }
    QVERIFY(Zugang->textInterface());
    QCOMPARE(Zugang->textInterface()->text(0, 8), QStringLiteral("Englisch"));
    Feld.setText(QStringLiteral("Mathematik"));
    QVERIFY(Zugang->textInterface());
}

// The field that kept the focus is announced by a new value, and only when it shows something the screen reader
// has not had. (The event itself goes out only while a screen reader listens; the Orca test hears it.)
void TstFeldzugang::ansageNurBeiNeuemInhalt() {
    QLineEdit Feld(QStringLiteral("10/2026"));
    QLineEdit Anderes;
    QAccessibleInterface *Zugang = QAccessible::queryAccessibleInterface(&Feld);
    QVERIFY(!Zugang->valueInterface());
    Feldzugang::Ansagbar(&Feld);
    QVERIFY(Zugang->valueInterface());
    QVERIFY(!QAccessible::queryAccessibleInterface(&Anderes)->valueInterface());
    const auto Wert = [Zugang] { return Zugang->valueInterface()->currentValue().toInt(); };

    const int Vorher = Wert();
    Feldzugang::Ansagen(&Feld);
    const int Erste = Wert();
    QVERIFY(Erste > Vorher);
    Feldzugang::Ansagen(&Feld);
    QCOMPARE(Wert(), Erste);
    Feld.setText(QStringLiteral("11/2026"));
    Feldzugang::Ansagen(&Feld);
    QVERIFY(Wert() > Erste);
}

// The text field's lines are its lines on the screen, each with its line break; offsets count a break once.
void TstFeldzugang::textfeldZeilen() {
    QPlainTextEdit Feld;
    Feld.setLineWrapMode(QPlainTextEdit::NoWrap);
    Feld.setPlainText(QStringLiteral("Lesen\nSchreiben\nRechnen"));
    Feld.resize(300, 200);
    Feld.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Feld));
    QAccessibleTextInterface *Zugang = QAccessible::queryAccessibleInterface(&Feld)->textInterface();
    QCOMPARE(Zugang->characterCount(), 23);
    int Anfang = -1, Ende = -1;
    QCOMPARE(Zugang->textAtOffset(8, QAccessible::LineBoundary, &Anfang, &Ende), QStringLiteral("Schreiben\n"));
    QCOMPARE(Anfang, 6);
    QCOMPARE(Ende, 16);
    QCOMPARE(Zugang->textBeforeOffset(8, QAccessible::LineBoundary, &Anfang, &Ende), QStringLiteral("Lesen\n"));
    QCOMPARE(Zugang->textAfterOffset(8, QAccessible::LineBoundary, &Anfang, &Ende), QStringLiteral("Rechnen"));
    QCOMPARE(Zugang->textAfterOffset(20, QAccessible::LineBoundary, &Anfang, &Ende), QString());
    Zugang->setCursorPosition(16);
    QCOMPARE(Feld.textCursor().position(), 16);
}

// A menu item's key binding in the AT-SPI form: access key, path, shortcut as the menu shows it.
void TstFeldzugang::menuepunktTastenbindung() {
    QMenu Menue;
    QAction *MitKuerzel = Menue.addAction(QStringLiteral("Neue &Woche erstellen..."));
    MitKuerzel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction *OhneKuerzel = Menue.addAction(QStringLiteral("Fachbezeichnung ändern..."));
    QAction *NurZugriff = Menue.addAction(QStringLiteral("&Spenden..."));
    const auto Bindung = [](QAction *AAktion) {
        QAccessibleInterface *Zugang = QAccessible::queryAccessibleInterface(AAktion);
        return Zugang && Zugang->actionInterface()
                   ? Zugang->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                   : QStringList{QStringLiteral("<keine Schnittstelle>")};
    };
    QCOMPARE(Bindung(MitKuerzel),
             (QStringList{"w", "", QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText)}));
    QCOMPARE(Bindung(OhneKuerzel), QStringList());
    QCOMPARE(Bindung(NurZugriff), (QStringList{"s", "", ""}));
    QCOMPARE(QAccessible::queryAccessibleInterface(MitKuerzel)->text(QAccessible::Name),
             QStringLiteral("Neue Woche erstellen..."));
}

QTEST_MAIN(TstFeldzugang)
#include "tst_feldzugang.moc"
