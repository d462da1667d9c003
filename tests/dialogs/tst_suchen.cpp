/*
 * Tests the search dialog TSuchenForm against small classes built in memory. It checks the layout
 * at several font sizes and screen widths, and the hit search SucheTreffer with and without exact
 * matching. It checks the hit list and "subject entry position" strings the form fills, and its
 * keyboard handling. Most tests open the form with Oeffnen on a TDaten they own, type into Edit1,
 * and read back ListBox1, IndexListe, SuchStr and AuswahlOk. MitExec and TModalHelfer cover the
 * cases where the form or a message box runs modally. init switches week dates off so hit lines
 * read like "\"Deutsch\" | 3/2026".
 */
#include "dialogs/Suchen.h"

#include "Dialoghilfe.h"
#include "Modal.h"
#include "Testhilfe.h"
#include "data/Kalender.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {
// Starts from the day number of January 4, which ISO 8601 always places in week 1, passes it
// through WochenMontag, then adds seven days per later week: AKw 3 adds 14.
qint32 Woche(int AJahr, int AKw) {
    return WochenMontag(TagNummer(AJahr, 1, 4)) + 7 * (AKw - 1);
}

// Deutsch: week 3 "Gedicht" inside, week 4 without, week 5 "Gedicht" at the start; Sport without weeks;
// Mathematik: week 2 without, week 4 "gedicht" in lower case.
TDaten Gedichtklasse() {
    // Subject numbers in hit indexes follow this order: Deutsch 0, Sport 1, Mathematik 2. So "2 1
    // 11" is Mathematik, second entry, offset 11, since "Zahlen " and "als " take 7 and 4
    // characters.
    return Klasse(QStringLiteral("7b"), {{QStringLiteral("Deutsch"),
                                          {{Woche(2026, 3), QStringLiteral("Ein Gedicht von Goethe")},
                                           {Woche(2026, 4), QStringLiteral("Diktat")},
                                           {Woche(2026, 5), QStringLiteral("Gedicht auswendig lernen")}}},
                                         {QStringLiteral("Sport"), {}},
                                         {QStringLiteral("Mathematik"),
                                          {{Woche(2026, 2), QStringLiteral("Bruchrechnen")},
                                           {Woche(2026, 4), QStringLiteral("Zahlen als gedicht")}}}});
}

// Opened as the search command does; not modal, so that the message box is the first modal window.
void Oeffnen(TSuchenForm &AForm, TDaten &ADaten) {
    // The pointer is set before showing, because each search reads the class through it at that
    // moment (see ungespeicherteAenderungen).
    AForm.DatenRef = &ADaten;
    AForm.SchriftartZuweisen({Pixel(14), Qt::black}, Qt::white);
    AForm.show();
    AForm.activateWindow();
}
} // namespace

// Each private slot is a Qt Test case; a slot ending in _data supplies the rows that the slot of
// the same name without the suffix reads with QFETCH.
class TstSuchen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void zeileVon13Pixeln();
    void schmalerBildschirm();
    void treffer_data();
    void treffer();
    void gedicht_data();
    void gedicht();
    void trefferMitDatum();
    void enterSucht_data();
    void enterSucht();
    void keinTreffer();
    void leererSuchtext_data();
    void leererSuchtext();
    void enterInTrefferliste();
    void wiederOeffnen();
    void ungespeicherteAenderungen();
    void eingefuegterText();
    void abbrechen();
    void namenUndTabfolge();
    void kuerzel_data();
    void kuerzel();
    void schrift();
};

void TstSuchen::init() {
    // With week dates off, list lines carry only week and year; trefferMitDatum switches them on
    // itself.
    SetWochendatum(false);
}

void TstSuchen::cleanup() {
    // Every test must close what it opened, which is why most end with Form.reject(); week dates
    // are then switched back on.
    QVERIFY2(!QApplication::activeModalWidget(), "a modal window was left open");
    SetWochendatum(true);
}

void TstSuchen::layout_data() {
    LayoutGroessen();
}

void TstSuchen::layout() {
    QFETCH(int, Groesse);
    TSuchenForm Form;
    Form.SchriftartZuweisen({Pixel(Groesse), Qt::black}, Qt::white);
    Form.SchalterEinrichten();

    // Every size follows from the line height: buttons are 12 and fields 8 pixels taller than a
    // text line, and the edit starts 5 pixels right of the label text, which starts at the
    // 10-pixel margin.
    const int Text = Zeile(Pixel(Groesse));
    const int Knopf = Text + 12;
    const int Feld = Text + 8;
    const int Links = 10 + QFontMetrics(Pixel(Groesse)).size(0, QStringLiteral("Suchtext:")).width() + 5;
    QCOMPARE(Form.Edit1->geometry(), QRect(Links, 10, 1039 - Links - 10, Feld));
    QCOMPARE(Form.Label1->x(), 10);
    QCOMPARE(Form.Label1->y(), 10 + (Feld - Form.Label1->height()) / 2);
    // The check box spans the inside width less both 10-pixel margins: 1039 - 20 = 1019.
    QCOMPARE(Form.CheckBox1->geometry(), QRect(10, 10 + Feld + 10, 1019, Feld));
    const int ListeOben = 10 + Feld + 10 + Feld + 10;
    // The list is inset by one button height on each side and is ten button heights tall.
    QCOMPARE(Form.ListBox1->geometry(), QRect(Knopf, ListeOben, 1039 - 2 * Knopf, 10 * Knopf));
    const int KnopfOben = ListeOben + 10 * Knopf + 10;
    // The three 125-pixel buttons leave four equal gaps of 166: 166 + 125 + 166 = 457, 457 + 125 +
    // 166 = 748, 748 + 125 + 166 = 1039.
    QCOMPARE(Form.Button1->geometry(), QRect(166, KnopfOben, 125, Knopf));
    QCOMPARE(Form.Button2->geometry(), QRect(457, KnopfOben, 125, Knopf));
    QCOMPARE(Form.Button3->geometry(), QRect(748, KnopfOben, 125, Knopf));
    QCOMPARE(Form.size(), QSize(1039, KnopfOben + Knopf + 10));
}

void TstSuchen::zeileVon13Pixeln() {
    // SchriftMit13 gives a font with an empty family when no installed size yields a 13-pixel
    // line.
    const QFont Schrift = SchriftMit13();
    if (Schrift.family().isEmpty())
        QSKIP("no installed font size has a 13-pixel line");
    TSuchenForm Form;
    Form.SchriftartZuweisen({Schrift, Qt::black}, Qt::white);
    Form.SchalterEinrichten();
    // With a 13-pixel line the formulas of layout give fixed numbers: buttons 13 + 12 = 25, fields
    // 13 + 8 = 21, list inset 25 and 10 × 25 = 250 tall, list top 10 + 21 + 10 + 21 + 10 = 72.
    QCOMPARE(Form.Button1->size(), QSize(125, 25));
    QCOMPARE(Form.Edit1->height(), 21);
    QCOMPARE(Form.ListBox1->geometry(), QRect(25, 10 + 21 + 10 + 21 + 10, 1039 - 50, 250));
    QCOMPARE(Form.size(), QSize(1039, 72 + 250 + 10 + 25 + 10));
}

void TstSuchen::schmalerBildschirm() {
    // The dialog is 1039 pixels wide inside. On a narrower screen (run so by tst_suchen_schmal) its button gaps
    // shrink so that it stays on the screen with all three buttons, and it sits at the left edge.
    TSuchenForm Form;
    Form.SchriftartZuweisen({Pixel(12), Qt::black}, Qt::white);
    Form.SchalterEinrichten();
    const QRect Schirm = QGuiApplication::primaryScreen()->geometry();
    qInfo("Bildschirm %dx%d", Schirm.width(), Schirm.height());
    QCOMPARE(Form.width(), std::min(1039, Schirm.width()));
    // The expected position is the centre less one pixel, clamped at 0: on a 1280-pixel screen
    // (1280 - 1039) / 2 - 1 = 119, on a 1000-pixel one 0.
    QCOMPARE(Form.x(), std::max(0, (Schirm.width() - 1039) / 2 - 1));
    QCOMPARE(Form.y(), std::max(0, (Schirm.height() - Form.height()) / 2 - 1));
    // Button1's left edge is the gap itself, since the buttons use the same gap at the left and
    // between each other; 166 on a wide screen.
    const int Luecke = Form.Button1->x();
    QVERIFY(Luecke >= 10);
    QCOMPARE(Form.Button2->x(), Form.Button1->geometry().right() + 1 + Luecke);
    QCOMPARE(Form.Button3->x(), Form.Button2->geometry().right() + 1 + Luecke);
    QVERIFY2(Form.Button3->geometry().right() < Form.width(), qPrintable(QString::number(Form.Button3->x())));
    QCOMPARE(Form.ListBox1->geometry().right(), Form.width() - 1 - Form.ListBox1->x());
}

void TstSuchen::treffer_data() {
    QTest::addColumn<QStringList>("Texte"); // the weeks of one subject
    QTest::addColumn<QString>("Suchtext");
    QTest::addColumn<bool>("GenauS");
    QTest::addColumn<QStringList>("Erwartet"); // subject, week, position
    // Only the first place in an entry counts: one hit at offset 0 though "Gedicht" occurs twice.
    QTest::newRow("zweimal im Text: die erste Stelle")
        << QStringList{"Gedicht auswendig, noch ein Gedicht"} << "gedicht" << false << QStringList{"0 0 0"};
    // The search text is used as typed, spaces included: a text start has no space before
    // "Gedicht", while in "Ein Gedicht" the hit begins at the space, offset 3.
    QTest::newRow("Leerzeichen vorn findet den Textanfang nicht")
        << QStringList{"Gedicht auswendig"} << " Gedicht" << false << QStringList{};
    QTest::newRow("Leerzeichen vorn mitten im Text")
        << QStringList{"Gedicht", "Ein Gedicht"} << " Gedicht" << false << QStringList{"0 1 3"};
    // A trailing space rules out the bare "Gedicht" entry and finds the second one at offset 0.
    QTest::newRow("Leerzeichen hinten zählt")
        << QStringList{"Gedicht", "Gedicht lesen"} << "Gedicht " << true << QStringList{"0 1 0"};
    // Case folding without exact matching covers umlauts; with exact matching "äpfel" and "Äpfel"
    // differ.
    QTest::newRow("Umlaut ohne Genau") << QStringList{"Äpfel und Birnen"} << "äpfel" << false << QStringList{"0 0 0"};
    QTest::newRow("Umlaut genau") << QStringList{"Äpfel und Birnen"} << "äpfel" << true << QStringList{};
    // ß is compared as itself, not as "SS", so "STRASSE" is not found.
    QTest::newRow("ß bleibt ß") << QStringList{"Straße", "STRASSE"} << "straße" << false << QStringList{"0 0 0"};
    // CR and LF count one character each, so "Gedicht" after "Zeile\r\n" starts at 5 + 2 = 7, and
    // a search text may span the break itself.
    QTest::newRow("Zeilenumbruch zählt zwei Zeichen")
        << QStringList{"Zeile\r\nGedicht"} << "gedicht" << false << QStringList{"0 0 7"};
    QTest::newRow("über den Zeilenumbruch")
        << QStringList{"Ende\r\nAnfang"} << "ende\r\nan" << false << QStringList{"0 0 0"};
    QTest::newRow("Teil eines Worts") << QStringList{"Gedichtinterpretation"} << "DICHT" << false
                                      << QStringList{"0 0 2"};
    // The empty entry is passed over and the hit reports entry 1; an empty search text finds
    // nothing at all.
    QTest::newRow("leerer Eintrag") << QStringList{"", "x"} << "X" << false << QStringList{"0 1 0"};
    QTest::newRow("leerer Suchtext") << QStringList{"abc", ""} << "" << false << QStringList{};
    QTest::newRow("ganzer Text") << QStringList{"abc"} << "ABC" << false << QStringList{"0 0 0"};
    QTest::newRow("länger als der Text") << QStringList{"abc"} << "abcd" << false << QStringList{};
}

void TstSuchen::treffer() {
    QFETCH(QStringList, Texte);
    QFETCH(QString, Suchtext);
    QFETCH(bool, GenauS);
    QFETCH(QStringList, Erwartet);
    TFachVorlage Fach{QStringLiteral("Deutsch"), {}};
    // Entry Nr goes in week Nr + 1 of 2026, so the middle number of each hit is its index in
    // Texte.
    for (int Nr = 0; Nr < Texte.size(); ++Nr)
        Fach.Wochen.append({Woche(2026, Nr + 1), Texte.at(Nr)});
    const TDaten Daten = Klasse(QStringLiteral("7b"), {Fach});
    QStringList Gefunden;
    for (const TTreffer &Treffer : SucheTreffer(Daten, Suchtext, GenauS))
        Gefunden.append(IndexZeile(Treffer));
    QCOMPARE(Gefunden, Erwartet);
}

void TstSuchen::gedicht_data() {
    QTest::addColumn<QString>("Suchtext");
    QTest::addColumn<bool>("GenauS");
    QTest::addColumn<QStringList>("Liste");
    QTest::addColumn<QStringList>("Index");
    QTest::newRow("ohne Genau") << "gedicht" << false
                                << QStringList{"\"Deutsch\" | 3/2026", "\"Deutsch\" | 5/2026",
                                               "\"Mathematik\" | 4/2026"}
                                << QStringList{"0 0 4", "0 2 0", "2 1 11"};
    // Exact matching splits the hits by case: lower case finds only Mathematik, capitalised only
    // the two Deutsch entries.
    QTest::newRow("Genau, klein") << "gedicht" << true << QStringList{"\"Mathematik\" | 4/2026"}
                                  << QStringList{"2 1 11"};
    QTest::newRow("Genau, groß") << "Gedicht" << true << QStringList{"\"Deutsch\" | 3/2026", "\"Deutsch\" | 5/2026"}
                                 << QStringList{"0 0 4", "0 2 0"};
}

void TstSuchen::gedicht() {
    QFETCH(QString, Suchtext);
    QFETCH(bool, GenauS);
    QFETCH(QStringList, Liste);
    QFETCH(QStringList, Index);
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    Oeffnen(Form, Daten);
    // Waiting for the focus on Edit1 makes sure the window is shown and active before keys are
    // sent.
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    QTest::keyClicks(Form.Edit1, Suchtext);
    // The check box is set after typing and before the click, as the search reads it when it runs.
    Form.CheckBox1->setChecked(GenauS);
    QTest::mouseClick(Form.Button1, Qt::LeftButton);

    // After a search the first hit is current and selected, the focus moves to the list and OK
    // becomes available.
    QCOMPARE(Listenzeilen(Form.ListBox1), Liste);
    QCOMPARE(Form.IndexListe, Index);
    QCOMPARE(Form.SuchStr, Suchtext);
    QCOMPARE(Form.ListBox1->currentRow(), 0);
    QVERIFY(Form.ListBox1->currentItem()->isSelected());
    QTRY_COMPARE(QApplication::focusWidget(), Form.ListBox1);
    QVERIFY(Form.Button2->isEnabled());

    // The last hit, taken with OK.
    QTest::keyClick(Form.ListBox1, Qt::Key_End);
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    QVERIFY(!Form.isVisible());
    QCOMPARE(Form.result(), int(QDialog::Accepted));
    // The out values start at -1, so a call that writes nothing fails the comparison below.
    int FachNr = -1, EintragNr = -1, Pos = -1;
    QVERIFY(Form.AuswahlOk(FachNr, EintragNr, Pos));
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(FachNr).arg(EintragNr).arg(Pos), Index.last());
}

void TstSuchen::trefferMitDatum() {
    SetWochendatum(true);
    const TDaten Daten = Gedichtklasse();
    // With week dates on, a hit line adds the week's day range, here for week 3 of 2026.
    QCOMPARE(TrefferText(Daten, {0, 0, 4}), QStringLiteral("\"Deutsch\" | 3/2026 (12.-18.1.2026)"));
    // The Mathematik line is built from WochenText(..., true) rather than a literal, so it follows
    // that function's format.
    QCOMPARE(TrefferText(Daten, {2, 1, 11}), QStringLiteral("\"Mathematik\" | ") + WochenText(Woche(2026, 4), true));
}

void TstSuchen::enterSucht_data() {
    QTest::addColumn<QString>("Steuer"); // where Enter is pressed
    QTest::newRow("im Suchtext") << "Edit1";
    QTest::newRow("auf dem Kästchen") << "CheckBox1";
    QTest::newRow("auf Suchen") << "Button1";
}

// Enter searches from each control that can hold the focus before a search, and the dialog stays
// open; "GEDICHT" without exact matching finds all three hits.
void TstSuchen::enterSucht() {
    QFETCH(QString, Steuer);
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    QTest::keyClicks(Form.Edit1, QStringLiteral("GEDICHT"));
    auto *Ziel = Form.findChild<QWidget *>(Steuer);
    Ziel->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Ziel);
    QTest::keyClick(Ziel, Qt::Key_Return);
    QCOMPARE(Form.ListBox1->count(), 3);
    QTRY_COMPARE(QApplication::focusWidget(), Form.ListBox1);
    QVERIFY(Form.isVisible());
    Form.reject();
}

void TstSuchen::keinTreffer() {
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    // A search with hits first: a search without them clears the old hits.
    QTest::keyClicks(Form.Edit1, QStringLiteral("Diktat"));
    QTest::keyClick(Form.Edit1, Qt::Key_Return);
    QCOMPARE(Form.ListBox1->count(), 1);

    Form.Edit1->setFocus();
    Form.Edit1->selectAll();
    QTest::keyClicks(Form.Edit1, QStringLiteral("Ballade "));
    // The helper and its answer are set up before Enter, because the not-found message box appears
    // during that key press.
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    QTest::keyClick(Form.Edit1, Qt::Key_Return);
    // No box may remain open, and exactly one Information box was shown, quoting the search text
    // with its trailing space.
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Der Suchtext \"Ballade \" wurde nicht gefunden!")});
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Information});
    QVERIFY(Form.isVisible());
    // A search without hits empties the list and IndexListe and switches OK off, so AuswahlOk has
    // nothing to return.
    QCOMPARE(Form.ListBox1->count(), 0);
    QVERIFY(Form.IndexListe.isEmpty());
    QVERIFY(!Form.Button2->isEnabled());
    Form.activateWindow(); // what the window manager does when the message box is gone
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    // The focus returns to Edit1 with the whole failed text selected, ready to be typed over.
    QCOMPARE(Form.Edit1->selectedText(), QStringLiteral("Ballade "));
    int FachNr = -1, EintragNr = -1, Pos = -1;
    QVERIFY(!Form.AuswahlOk(FachNr, EintragNr, Pos));
    Form.reject();
}

void TstSuchen::leererSuchtext_data() {
    QTest::addColumn<QString>("Suchtext");
    QTest::addColumn<bool>("SuchenS");
    // Suchen is enabled only for a text holding something besides white space.
    QTest::newRow("leer") << "" << false;
    QTest::newRow("nur Leerzeichen") << "   " << false;
    QTest::newRow("Tabulator") << "\t" << false;
    QTest::newRow("Zeichen mit Leerzeichen") << " a " << true;
}

void TstSuchen::leererSuchtext() {
    QFETCH(QString, Suchtext);
    QFETCH(bool, SuchenS);
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    QVERIFY(!Form.Button1->isEnabled());
    Form.Edit1->setText(Suchtext);
    QCOMPARE(Form.Button1->isEnabled(), SuchenS);
    if (SuchenS) {
        Form.reject();
        return;
    }
    // Enter does not search: no message, no hits, the dialog stays.
    TModalHelfer Helfer;
    // Both the main Return and the keypad Enter are tried; SuchStr staying empty shows no search
    // ran.
    QTest::keyClick(Form.Edit1, Qt::Key_Return);
    QTest::keyClick(Form.Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    Helfer.RuheAbwarten();
    QCOMPARE(Helfer.Unerwartet, 0);
    QVERIFY(Form.isVisible());
    QCOMPARE(Form.SuchStr, QString());
    Form.reject();
}

void TstSuchen::enterInTrefferliste() {
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    Form.DatenRef = &Daten;
    bool HaengtS = false;
    // Enter in the empty list neither searches nor ends the dialog; after a search it takes the selected hit.
    const int Ergebnis = MitExec(
        Form,
        [&Form] {
            QTest::keyClicks(Form.Edit1, QStringLiteral("gedicht"));
            Form.ListBox1->setFocus();
            QTest::keyClick(Form.ListBox1, Qt::Key_Return);
            // If Enter in the empty list searched or closed the dialog, the rest is skipped and
            // the checks below fail.
            if (Form.ListBox1->count() != 0 || !Form.isVisible())
                return;
            QTest::keyClick(Form.Edit1, Qt::Key_Return);
            // Down moves from the first hit "0 0 4" to "0 2 0", which Return then takes.
            QTest::keyClick(Form.ListBox1, Qt::Key_Down);
            QTest::keyClick(Form.ListBox1, Qt::Key_Return);
        },
        HaengtS);
    QVERIFY2(!HaengtS, "Enter did not end the dialog");
    QCOMPARE(Ergebnis, int(QDialog::Accepted));
    QCOMPARE(Form.ListBox1->count(), 3);
    int FachNr = -1, EintragNr = -1, Pos = -1;
    QVERIFY(Form.AuswahlOk(FachNr, EintragNr, Pos));
    QCOMPARE(FachNr, 0);
    QCOMPARE(EintragNr, 2);
    QCOMPARE(Pos, 0);
}

void TstSuchen::wiederOeffnen() {
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    // A new form starts with no remembered search and exact matching off.
    QCOMPARE(Form.SuchStr, QString());
    QVERIFY(!Form.CheckBox1->isChecked());
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    QCOMPARE(Form.Edit1->text(), QString());
    QTest::keyClicks(Form.Edit1, QStringLiteral("gedicht"));
    // Space toggles the check box, so the exact search finds only the lower-case Mathematik hit.
    QTest::keyClick(Form.CheckBox1, Qt::Key_Space);
    QVERIFY(Form.CheckBox1->isChecked());
    QTest::keyClick(Form.Edit1, Qt::Key_Return);
    QCOMPARE(Form.ListBox1->count(), 1);
    // Typed after the search, then closed: the next showing brings back the searched text.
    Form.Edit1->setText(QStringLiteral("Ballade"));
    QTest::keyClick(Form.ListBox1, Qt::Key_Escape);
    QTRY_VERIFY(!Form.isVisible());
    QCOMPARE(Form.result(), int(QDialog::Rejected));

    // On showing again the edit holds SuchStr, the last searched text, not the one typed
    // afterwards, fully selected; old hits are gone and the check box keeps its state.
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    QCOMPARE(Form.Edit1->text(), QStringLiteral("gedicht"));
    QCOMPARE(Form.Edit1->selectedText(), QStringLiteral("gedicht"));
    QCOMPARE(Form.ListBox1->count(), 0);
    QVERIFY(Form.IndexListe.isEmpty());
    QVERIFY(!Form.Button2->isEnabled());
    QVERIFY(Form.Button1->isEnabled());
    QVERIFY(Form.CheckBox1->isChecked());
    Form.reject();
}

void TstSuchen::ungespeicherteAenderungen() {
    // The class is searched as it is at the moment of the search.
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    // Fach(1) is Sport, which had no weeks; the entry is added after the form opened and is still
    // found.
    Daten.Fach(1).Add(Woche(2026, 6), QStringLiteral("Ballspiele"));
    QTest::keyClicks(Form.Edit1, QStringLiteral("ballspiel"));
    QTest::keyClick(Form.Edit1, Qt::Key_Return);
    QCOMPARE(Listenzeilen(Form.ListBox1), QStringList{"\"Sport\" | 6/2026"});
    QCOMPARE(Form.IndexListe, QStringList{"1 0 0"});
    Form.reject();
}

void TstSuchen::eingefuegterText() {
    // Typographic quotes are stored as plain ones; a pasted search text is mapped the same way and finds them.
    TDaten Daten = Klasse(QStringLiteral("7b"), {{QStringLiteral("Deutsch"), {{Woche(2026, 3), "Das \"Lied\""}}}});
    TSuchenForm Form;
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    // Pasting turns typographic quotes into plain ones, so the hit starts after "Das ", at 4.
    QApplication::clipboard()->setText(QString::fromUtf8("„Lied“"));
    Form.Edit1->paste();
    QCOMPARE(Form.Edit1->text(), QStringLiteral("\"Lied\""));
    QTest::keyClick(Form.Edit1, Qt::Key_Return);
    QCOMPARE(Form.IndexListe, QStringList{"0 0 4"});
    Form.reject();
}

void TstSuchen::abbrechen() {
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    Form.DatenRef = &Daten;
    bool HaengtS = false;
    const int Ergebnis = MitExec(
        Form,
        [&Form] {
            QTest::keyClicks(Form.Edit1, QStringLiteral("gedicht"));
            QTest::keyClick(Form.Edit1, Qt::Key_Return);
            QTest::keyClick(Form.ListBox1, Qt::Key_Escape);
        },
        HaengtS);
    QVERIFY(!HaengtS);
    QCOMPARE(Ergebnis, int(QDialog::Rejected));
    // The rejected dialog keeps the last searched text for the next showing.
    QCOMPARE(Form.SuchStr, QStringLiteral("gedicht"));

    // The close button, pressed with Enter.
    const int Zweites = MitExec(
        Form,
        [&Form] {
            // The same form runs again; Enter on the focused Schließen button rejects it.
            Form.Button3->setFocus();
            QTest::keyClick(Form.Button3, Qt::Key_Return);
        },
        HaengtS);
    QVERIFY(!HaengtS);
    QCOMPARE(Zweites, int(QDialog::Rejected));
}

void TstSuchen::namenUndTabfolge() {
    TSuchenForm Form;
    // Accessible names are the captions without the "&" that marks the accelerator.
    QCOMPARE(Form.objectName(), QStringLiteral("SuchenForm"));
    QCOMPARE(Form.windowTitle(), QStringLiteral("Suche nach Text im Stundolog"));
    QCOMPARE(Form.Label1->text(), QStringLiteral("Such&text:"));
    QCOMPARE(Form.Edit1->accessibleName(), QStringLiteral("Suchtext:"));
    QCOMPARE(Form.CheckBox1->text(), QStringLiteral("&Genaue Übereinstimmung"));
    QCOMPARE(Form.CheckBox1->accessibleName(), QStringLiteral("Genaue Übereinstimmung"));
    QCOMPARE(Form.ListBox1->accessibleName(), QStringLiteral("Treffer"));
    QCOMPARE(Form.Button1->text(), QStringLiteral("S&uchen"));
    QCOMPARE(Form.Button1->accessibleName(), QStringLiteral("Suchen"));
    QCOMPARE(Form.Button2->text(), QStringLiteral("O&K"));
    QCOMPARE(Form.Button2->accessibleName(), QStringLiteral("OK"));
    QCOMPARE(Form.Button3->text(), QStringLiteral("&Schließen"));
    QCOMPARE(Form.Button3->accessibleName(), QStringLiteral("Schließen"));
    // No button may be default or auto-default, so QDialog never turns Enter into a button press;
    // what Enter does in each control is left to the form.
    for (const QPushButton *Knopf : {Form.Button1, Form.Button2, Form.Button3})
        QVERIFY2(!Knopf->isDefault() && !Knopf->autoDefault(), qPrintable(Knopf->objectName()));

    TDaten Daten = Gedichtklasse();
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    for (const QPushButton *Knopf : {Form.Button1, Form.Button2, Form.Button3})
        QVERIFY2(!Knopf->isDefault(), qPrintable(Knopf->objectName() + QStringLiteral(" became the default")));
    // The search enables the list and OK, so both take part in the Tab order: check box, list,
    // Suchen, OK, Schließen, back to Edit1.
    QTest::keyClicks(Form.Edit1, QStringLiteral("gedicht"));
    QTest::keyClick(Form.Edit1, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), Form.ListBox1);
    Form.Edit1->setFocus();
    const QList<QWidget *> Folge{Form.CheckBox1, Form.ListBox1, Form.Button1, Form.Button2, Form.Button3, Form.Edit1};
    for (QWidget *Naechstes : Folge) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), Naechstes);
    }
    Form.reject();
}

void TstSuchen::kuerzel_data() {
    QTest::addColumn<int>("Taste");
    QTest::addColumn<QString>("Ziel");
    // Each key is the letter after "&" in a caption: Such&text, &Genaue, S&uchen, O&K, &Schließen.
    QTest::newRow("Alt+T") << int(Qt::Key_T) << "Edit1";
    QTest::newRow("Alt+G") << int(Qt::Key_G) << "CheckBox1";
    QTest::newRow("Alt+U") << int(Qt::Key_U) << "Suchen";
    QTest::newRow("Alt+K") << int(Qt::Key_K) << "OK";
    QTest::newRow("Alt+S") << int(Qt::Key_S) << "Schließen";
}

void TstSuchen::kuerzel() {
    QFETCH(int, Taste);
    QFETCH(QString, Ziel);
    TDaten Daten = Gedichtklasse();
    TSuchenForm Form;
    Oeffnen(Form, Daten);
    QTRY_COMPARE(QApplication::focusWidget(), Form.Edit1);
    QTest::keyClicks(Form.Edit1, QStringLiteral("Diktat"));
    // OK is disabled until there is a hit, so that row searches first.
    if (Ziel == QStringLiteral("OK"))
        QTest::keyClick(Form.Edit1, Qt::Key_Return);
    // The focus starts on Schließen, away from the edit and check box, so the accelerator has to
    // move it.
    Form.Button3->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Form.Button3);

    QTest::keyClick(&Form, Qt::Key(Taste), Qt::AltModifier);
    if (Ziel == QStringLiteral("Suchen")) {
        QTRY_COMPARE(Form.ListBox1->count(), 1);
        Form.reject();
    } else if (Ziel == QStringLiteral("OK") || Ziel == QStringLiteral("Schließen")) {
        QTRY_VERIFY(!Form.isVisible());
        QCOMPARE(Form.result(), Ziel == QStringLiteral("OK") ? int(QDialog::Accepted) : int(QDialog::Rejected));
    } else {
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), Ziel);
        if (Ziel == QStringLiteral("CheckBox1"))
            QTRY_VERIFY(Form.CheckBox1->isChecked());
        Form.reject();
    }
}

void TstSuchen::schrift() {
    TSuchenForm Form;
    // The button text colour is read before the font is applied, to show it is left alone.
    const QColor KnopfText = Form.Button3->palette().color(QPalette::ButtonText);
    Form.SchriftartZuweisen({Pixel(20, QStringLiteral("DejaVu Serif")), Qt::red}, QColor(255, 255, 0));
    // Label, edit, check box and list take family and pixel size; the text colour goes to edit and
    // check box, the background to the list.
    for (QWidget *Feld : std::initializer_list<QWidget *>{Form.Label1, Form.Edit1, Form.CheckBox1, Form.ListBox1}) {
        QCOMPARE(Feld->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(Feld->font().pixelSize(), 20);
    }
    QCOMPARE(Form.Edit1->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(Form.ListBox1->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(Form.CheckBox1->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(Form.Button3->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(Form.Button3->palette().color(QPalette::ButtonText), KnopfText);
}

QTEST_MAIN(TstSuchen)
#include "tst_suchen.moc"
