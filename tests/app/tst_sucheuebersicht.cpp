/*
 * Tests the main window's search dialog and its overview commands on a class "5a" whose Deutsch
 * weeks run from February to May and whose Mathe entry has a three-line text. Each data-driven
 * test stores the class file, points the "Filename" setting at it, starts the window and picks the
 * current entry. A TModalHelfer callback then works the modal dialog the command opens, and the
 * test checks the window or captured text afterwards. suchenGesperrtOhneWoche checks that a
 * subject without weeks leaves the search and overview commands disabled and harmless.
 */
#include "Hauptfixture.h"
#include "data/Kalender.h"
#include "dialogs/ReAnsicht.h"
#include "dialogs/Suchen.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Hauptfixture;

namespace {
// Further week days of 2020 besides Maerz9 and Maerz16, which come from the fixture.
const qint32 Maerz30 = TagNummer(2020, 3, 30);
const qint32 April27 = TagNummer(2020, 4, 27);
const qint32 Mai4 = TagNummer(2020, 5, 4);
const qint32 Februar24 = TagNummer(2020, 2, 24);

// 5a: Deutsch with weeks in February, March (three), April and May; Mathe with one March week.
TDaten Klasse5aLang() {
    // The two leading spaces and the CRLF line breaks give the search a caret past the start and
    // let the overviews show how each view treats spaces and line breaks.
    return Klasse("5a", {{"Deutsch",
                          {{Februar24, "Feb"},
                           {Maerz9, "  Ein Gedicht"},
                           {Maerz16, "Lesen"},
                           {Maerz30, "Mär"},
                           {April27, "Apr"},
                           {Mai4, "Mai"}}},
                         {"Mathe", {{Maerz16, "Brüche\r\nund\r\nDezimalzahlen"}}}});
}
} // namespace

// The search command goes to its hit; the overview commands show the right text in the viewer.
class TstSucheUebersicht : public THauptfixture {
    Q_OBJECT
private slots:
    void init() { Vorbereiten(); }
    void cleanup() { Aufraeumen(); }

    void suchen_data();
    void suchen();
    void suchenGesperrtOhneWoche();
    void uebersicht_data();
    void uebersicht();

private:
    // The "Filename" setting names the file and the 1-based subject number; the start day Maerz16
    // + 2 falls inside the week of 16 March, and AEintragNr then makes a 1-based entry current.
    std::unique_ptr<TForm1> MitKlasse(int AFachNr, int AEintragNr) {
        KlasseAblegen(Klasse5aLang(), QStringLiteral("5a.SGV"));
        EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV %1").arg(AFachNr));
        auto Form = Starten(nullptr, Maerz16 + 2);
        Form->SetEintragNr(AEintragNr);
        return Form;
    }
};

void TstSucheUebersicht::suchen_data() {
    QTest::addColumn<QString>("Suche");
    QTest::addColumn<QString>("Fach");
    QTest::addColumn<QString>("Woche");
    QTest::addColumn<int>("Caret"); // in the text field
    // The text field holds "Brüche\nund\nDezimalzahlen", so "Dezimal" starts at 6 + 1 + 3 + 1 =
    // 11; "Gedicht" starts at 4, after two spaces and "Ein ".
    QTest::newRow("anderes Fach, nach zwei Zeilenumbrüchen") << "Dezimal"
                                                             << "Mathe" << WochenText(Maerz16) << 11;
    QTest::newRow("am Anfang") << "Brüche"
                               << "Mathe" << WochenText(Maerz16) << 0;
    QTest::newRow("hinter führenden Leerzeichen") << "Gedicht"
                                                  << "Deutsch" << WochenText(Maerz9) << 4;
}

void TstSucheUebersicht::suchen() {
    QFETCH(QString, Suche);
    QFETCH(QString, Fach);
    QFETCH(QString, Woche);
    QFETCH(int, Caret);
    // Starting on Deutsch's sixth entry (4 May) means every hit has to change the entry, and
    // "Dezimal" also the subject.
    auto Form = MitKlasse(1, 6);
    TModalHelfer Helfer;
    // Return in the edit runs the search; Return in the list takes the first hit and is expected
    // to close the dialog.
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Suchen = qobject_cast<TSuchenForm *>(AFenster);
        QVERIFY(Suchen);
        Tippen(Suchen->Edit1, Suche);
        QTest::keyClick(Suchen->Edit1, Qt::Key_Return);
        QVERIFY(Suchen->ListBox1->count() > 0);
        QTest::keyClick(Suchen->ListBox1, Qt::Key_Return);
    });
    // Ctrl+F opens the search dialog; Offen() being 0 shows it closed again.
    QTest::keyClick(Form->Edit1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Form->Edit2->text(), Fach);
    QCOMPARE(Form->Edit3->text(), Woche);
    QCOMPARE(Form->focusWidget(), Form->RichEdit1);
    const QTextCursor Cursor = Form->RichEdit1->textCursor();
    QVERIFY(!Cursor.hasSelection());
    QCOMPARE(Cursor.position(), Caret);
    QVERIFY2(Form->RichEdit1->toPlainText().mid(Caret).startsWith(Suche), "the caret stands on the match");
}

void TstSucheUebersicht::suchenGesperrtOhneWoche() {
    // Subject 1 is current and has no weeks, so there is no current week.
    KlasseAblegen(Klasse("5a", {{"Deutsch", {}}, {"Mathe", {{Maerz16, "x"}}}}), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten(nullptr, Maerz16);
    Form->UpdateMenus();
    QVERIFY(!Form->Aktion("MenuAktSuchen")->isEnabled());
    for (QAction *Uebersicht : {Form->Aktion("MenuAktWoche"), Form->Aktion("MenuAktMonat"), Form->Aktion("MenuAktAlle"),
                                Form->Aktion("MenuAktFach")})
        QVERIFY(!Uebersicht->isEnabled());
    // F5 to F8 do nothing, and neither do the "&Drucken" items, which stay enabled with the class.
    QVERIFY(Form->findChild<QMenu *>(QStringLiteral("MenuDateiDrucken"))->menuAction()->isEnabled());
    // The helper counts every window that opens; Unerwartet staying 0 shows neither F5 to F8 nor
    // the print items opened anything.
    TModalHelfer Helfer;
    for (const Qt::Key Taste : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        QTest::keyClick(Form->Edit1, Taste);
    for (QAction *Drucken : {Form->Aktion("MenuDateiDruckenWoche"), Form->Aktion("MenuDateiDruckenMonat"),
                             Form->Aktion("MenuDateiDruckenAlle"), Form->Aktion("MenuDateiDruckenFach")})
        Form->Klick(Drucken);
    Helfer.RuheAbwarten();
    QCOMPARE(Helfer.Unerwartet, 0);
}

void TstSucheUebersicht::uebersicht_data() {
    QTest::addColumn<int>("FachNr");
    QTest::addColumn<int>("EintragNr");
    QTest::addColumn<QString>("Aktion");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QString>("Text");
    // Entry 4 of Deutsch is the week of 30 March.
    const QString W = WochenText(Maerz30);
    QTest::newRow("Woche") << 1 << 4 << "MenuAktWoche"
                           << "Übersicht von Woche " + W
                           << "Klasse: \"5a\"\nFach: \"Deutsch\"\n\nWoche: " + W + "\n[Mär]\n";
    // The month view lists the March weeks newest first and drops the leading spaces of "  Ein
    // Gedicht".
    QTest::newRow("Monat der Woche vom 30. März")
        << 1 << 4 << "MenuAktMonat"
        << "Übersicht eines Monats"
        << "Klasse: \"5a\"\nFach: \"Deutsch\"\n\nWoche: " + W + "\n[Mär]\n\nWoche: " + WochenText(Maerz16) +
               "\n[Lesen]\n\nWoche: " + WochenText(Maerz9) + "\n[Ein Gedicht]\n";
    // Entry 5 is 27 April, reached through the print menu item, so only April is listed.
    QTest::newRow("Monat April") << 1 << 5 << "MenuDateiDruckenMonat"
                                 << "Übersicht eines Monats"
                                 << "Klasse: \"5a\"\nFach: \"Deutsch\"\n\nWoche: " + WochenText(April27) + "\n[Apr]\n";
    // The CRLF line breaks of the Mathe text come out as plain \n.
    QTest::newRow("alle Wochen") << 2 << 1 << "MenuAktAlle"
                                 << "Übersicht aller Wochen"
                                 << "Klasse: \"5a\"\nFach: \"Mathe\"\n\nWoche: " + WochenText(Maerz16) +
                                        "\n[Brüche\nund\nDezimalzahlen]\n";
    // Although Mathe is current, every week of the class is listed newest first, each with its
    // subjects, and here "  Ein Gedicht" keeps its spaces.
    QTest::newRow("alle Fächer, gleich welches aktuell ist")
        << 2 << 1 << "MenuAktFach"
        << "Übersicht aller Wochen und Fächer"
        << "Klasse: \"5a\"\n\nWoche: " + WochenText(Mai4) +
               "\nFach: \"Deutsch\" [Mai]\n\nWoche: " + WochenText(April27) +
               "\nFach: \"Deutsch\" [Apr]\n\nWoche: " + W +
               "\nFach: \"Deutsch\" [Mär]\n\nWoche: " + WochenText(Maerz16) +
               "\nFach: \"Deutsch\" [Lesen]\nFach: \"Mathe\" [Brüche\nund\nDezimalzahlen]\n\n" +
               "Woche: " + WochenText(Maerz9) +
               "\nFach: \"Deutsch\" [  Ein Gedicht]\n\nWoche: " + WochenText(Februar24) + "\nFach: \"Deutsch\" [Feb]\n";
}

void TstSucheUebersicht::uebersicht() {
    QFETCH(int, FachNr);
    QFETCH(int, EintragNr);
    QFETCH(QString, Aktion);
    QFETCH(QString, Caption);
    QFETCH(QString, Text);
    auto Form = MitKlasse(FachNr, EintragNr);
    TModalHelfer Helfer;
    QString Gezeigt, Inhalt;
    // Title and text are captured before Escape closes the viewer, so the comparisons below run
    // after the dialog is gone.
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Ansicht = qobject_cast<TReAnsichtForm *>(AFenster);
        QVERIFY(Ansicht);
        Gezeigt = Ansicht->windowTitle();
        Inhalt = Ansicht->Text();
        QTest::keyClick(Ansicht, Qt::Key_Escape);
    });
    // UpdateMenus sets the actions' enabled state before the click.
    Form->UpdateMenus();
    Form->Klick(Form->Aktion(Aktion));
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Gezeigt, Caption);
    QCOMPARE(Inhalt, Text);
}

QTEST_MAIN(TstSucheUebersicht)
#include "tst_sucheuebersicht.moc"
