/*
 * Qt Test cases for TSchriftDialog, which embeds Qt's font dialog (FontDialog1) above a colour
 * combo box (ComboBox1) with OK (Button1) and Cancel (Button2). Some tests call the static Waehlen
 * and answer the modal dialog through TAntwort; others fill an instance with Setzen and run it
 * through MitExec with an action, then read Schrift() and SystemFarbe(). The helpers in the
 * anonymous namespace find the embedded lists, check boxes and size field by their German
 * accessible names or texts, so initTestCase must install Qt's German translation before any test
 * runs. Fonts are compared as Beschreibung strings, and cleanup fails any test function that
 * leaves a modal dialog open.
 */
#include "dialogs/Schriftdialog.h"

#include "Dialoghilfe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <functional>

// Each slot with a _data twin runs once per row of that table; initTestCase and cleanup frame the
// other slots.
class TstSchriftdialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void unveraendert_data();
    void unveraendert();
    void farbeWaehlen_data();
    void farbeWaehlen();
    void eigeneFarbe();
    void stilGezeigt_data();
    void stilGezeigt();
    void stil_data();
    void stil();
    void effekteAnklicken_data();
    void effekteAnklicken();
    void abbrechen_data();
    void abbrechen();
    void tasten_data();
    void tasten();
    void namen();
    void ersatzschrift();
    void fokusUndReihenfolge();
    void eingebettet();

private:
    // A member, so the translator stays alive for the whole run while it is installed in the
    // application.
    QTranslator FQtTexte;
};

namespace {
// The font as a readable line, so that a failed comparison shows every attribute at once.
QString Beschreibung(const QFont &AFont) {
    // Point size wins when set; a font sized in pixels reports pointSizeF() as -1 and falls to the
    // px branch. For example SchriftMit("DejaVu Sans", 12, true) reads "DejaVu Sans 12pt fett".
    // Colour and exact weight are not part of the line.
    QString Text = AFont.family();
    Text += AFont.pointSizeF() > 0 ? QStringLiteral(" %1pt").arg(AFont.pointSizeF())
                                   : QStringLiteral(" %1px").arg(AFont.pixelSize());
    if (AFont.bold())
        Text += QStringLiteral(" fett");
    if (AFont.italic())
        Text += QStringLiteral(" kursiv");
    if (AFont.underline())
        Text += QStringLiteral(" unterstrichen");
    if (AFont.strikeOut())
        Text += QStringLiteral(" durchgestrichen");
    return Text;
}

// Every effect defaults to off, so a data row names only the attributes it wants switched on.
QFont SchriftMit(const QString &AFamilie, int APunkte, bool AFettS = false, bool AKursivS = false,
                 bool AUnterstrichenS = false, bool ADurchgestrichenS = false) {
    QFont Font(AFamilie);
    Font.setPointSize(APunkte);
    Font.setBold(AFettS);
    Font.setItalic(AKursivS);
    Font.setUnderline(AUnterstrichenS);
    Font.setStrikeOut(ADurchgestrichenS);
    return Font;
}

// The colour that "Automatisch" resolves to; tests put it in place of an invalid expected colour.
QColor Fenstertext() {
    return QApplication::palette().color(QPalette::WindowText);
}

// Exact family name match against the font database; no substitution is applied.
bool Installiert(const QString &AFamilie) {
    return QFontDatabase::families().contains(AFamilie);
}

// The three lists of the embedded dialog: faces, styles, sizes.
QList<QListView *> Listen(const TSchriftDialog &ADialog) {
    // The tests rely on this order (face, style, size), and namen() checks it against
    // FamilienListe and the accessible names.
    return ADialog.FontDialog1->findChildren<QListView *>();
}

// The first box whose text, after OhneKuerzel, equals AName; nullptr when none matches, which
// every caller checks. The texts come from Qt's German translation, so this only finds boxes after
// initTestCase.
QCheckBox *Kaestchen(const TSchriftDialog &ADialog, const QString &AName) {
    const QList<QCheckBox *> Alle = ADialog.FontDialog1->findChildren<QCheckBox *>();
    for (QCheckBox *Kasten : Alle)
        if (OhneKuerzel(Kasten->text()) == AName)
            return Kasten;
    return nullptr;
}

// The size field is found by its accessible name, so it depends on the dialog setting "Größe" on
// it.
QLineEdit *GroessenFeld(const TSchriftDialog &ADialog) {
    const QList<QLineEdit *> Felder = ADialog.FontDialog1->findChildren<QLineEdit *>();
    for (QLineEdit *Feld : Felder)
        if (Feld->accessibleName() == QStringLiteral("Größe"))
            return Feld;
    return nullptr;
}

// The row of a list that shows AText, -1 when none does.
int Zeile(const QListView *AListe, const QString &AText) {
    // Compares the display text of column 0 exactly and returns the first matching row.
    for (int Nr = 0; Nr < AListe->model()->rowCount(); ++Nr)
        if (AListe->model()->index(Nr, 0).data().toString() == AText)
            return Nr;
    return -1;
}

// Whether the style AStil of AFont's face has AFont's weight class and slant (an oblique style is slanted too).
bool PasstS(const QFont &AFont, const QString &AStil) {
    // Only the bold() and italic() flags are compared, so two weights on the same side of bold
    // count as equal; the point size 12 plays no part in the result.
    const QFont Stil = QFontDatabase::font(AFont.family(), AStil, 12);
    return Stil.bold() == AFont.bold() && Stil.italic() == AFont.italic();
}

// Chooses AFont in the embedded dialog as a user does: the face and a style in their lists (the plainest style of
// that weight and slant), the size typed, the effects ticked with the space bar. False when a part is not offered.
bool Auswaehlen(TSchriftDialog &ADialog, const QFont &AFont) {
    // All four controls must exist before anything changes, so a missing one leaves the dialog
    // untouched.
    const QList<QListView *> Drei = Listen(ADialog);
    QLineEdit *Groesse = GroessenFeld(ADialog);
    QCheckBox *Unterstrichen = Kaestchen(ADialog, QStringLiteral("Unterstrichen"));
    QCheckBox *Durchgestrichen = Kaestchen(ADialog, QStringLiteral("Durchgestrichen"));
    if (Drei.size() != 3 || !Groesse || !Unterstrichen || !Durchgestrichen)
        return false;
    const int Familie = Zeile(Drei[0], AFont.family());
    if (Familie < 0)
        return false;
    // The face is set first so that the style list holds this face's styles when it is searched
    // below.
    Drei[0]->setCurrentIndex(Drei[0]->model()->index(Familie, 0));
    int Stil = -1;
    // Among matching styles the shortest name wins, and the earlier row on a tie: for a bold
    // upright font, "Bold" (4 characters) would beat "Condensed Bold" (14).
    for (int Nr = 0; Nr < Drei[1]->model()->rowCount(); ++Nr) {
        const QString Name = Drei[1]->model()->index(Nr, 0).data().toString();
        if (PasstS(AFont, Name) &&
            (Stil < 0 || Name.size() < Drei[1]->model()->index(Stil, 0).data().toString().size()))
            Stil = Nr;
    }
    if (Stil < 0)
        return false;
    Drei[1]->setCurrentIndex(Drei[1]->model()->index(Stil, 0));
    // Without selecting, the typed digits would be added to the current ones: "11" followed by
    // "28" would read "1128".
    Groesse->selectAll();
    QTest::keyClicks(Groesse, QString::number(AFont.pointSize()));
    // Space toggles the box, so it is pressed only when the state differs; pressing it always
    // would flip a box that is already right.
    if (Unterstrichen->isChecked() != AFont.underline())
        QTest::keyClick(Unterstrichen, Qt::Key_Space);
    if (Durchgestrichen->isChecked() != AFont.strikeOut())
        QTest::keyClick(Durchgestrichen, Qt::Key_Space);
    return true;
}

// Answers the font dialog that the code under test shows modally: AAktion runs once it is up. A dialog that
// AAktion did not end is closed after ten seconds and counted in Haengt, so the test fails instead of hanging.
class TAntwort : public QObject {
public:
    // A 5 ms timer polls for a visible modal TSchriftDialog, because Waehlen blocks in its own
    // event loop and only timers can reach the dialog. Ticks that find none keep polling; the
    // first hit stops the timer so AAktion runs exactly once. The object must be built before
    // Waehlen is called and must outlive it.
    explicit TAntwort(std::function<void(TSchriftDialog *)> AAktion) : FAktion(std::move(AAktion)) {
        connect(&FSuche, &QTimer::timeout, this, [this] {
            auto *Dialog = qobject_cast<TSchriftDialog *>(QApplication::activeModalWidget());
            if (!Dialog || !Dialog->isVisible())
                return;
            FSuche.stop();
            ++Gezeigt;
            FAktion(Dialog);
            // Dialog is the timer's context, so the timeout is dropped if the dialog is deleted
            // before it fires; otherwise done(-1) ends exec with a result that is neither Accepted
            // nor Rejected.
            QTimer::singleShot(10000, Dialog, [this, Dialog] {
                ++Haengt;
                Dialog->done(-1);
            });
        });
        FSuche.start(5);
    }
    // Number of dialogs answered; at most 1, since polling stops at the first.
    int Gezeigt = 0;
    // Number of dialogs that AAktion left running and the timeout had to end.
    int Haengt = 0;

private:
    std::function<void(TSchriftDialog *)> FAktion;
    QTimer FSuche;
};
} // namespace

// A QSKIP here skips every test in the case, and a failed QVERIFY2 aborts them all.
void TstSchriftdialog::initTestCase() {
    // The program shows Qt's own labels in German; the names of the embedded controls come from them.
    QVERIFY2(FQtTexte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
             "Qt's German translation (qtbase_de.qm) is missing");
    QCoreApplication::installTranslator(&FQtTexte);
    if (!Installiert(QStringLiteral("DejaVu Sans")) || !Installiert(QStringLiteral("DejaVu Serif")))
        QSKIP("the DejaVu fonts are not installed");
}

// Runs after each test function; a dialog left up would otherwise be found and answered by the
// next test's TAntwort.
void TstSchriftdialog::cleanup() {
    QVERIFY2(!QApplication::activeModalWidget(), "a dialog was left open");
}

// Farbe and SystemS go in; Eintrag is the colour entry expected to show, Erwartet the colour
// expected back, where an invalid colour means the window text colour.
void TstSchriftdialog::unveraendert_data() {
    QTest::addColumn<QFont>("Font");
    QTest::addColumn<QColor>("Farbe");
    QTest::addColumn<bool>("SystemS");
    QTest::addColumn<QString>("Eintrag");
    QTest::addColumn<QColor>("Erwartet");
    const QColor Rot(255, 0, 0);
    // With "Automatisch" the given colour does not count: the window text colour comes back.
    QTest::newRow("Automatisch") << SchriftMit("DejaVu Sans", 12) << Rot << true << "Automatisch" << QColor();
    QTest::newRow("Schwarz ist nicht Automatisch")
        << SchriftMit("DejaVu Sans", 12) << QColor(0, 0, 0) << false << "Schwarz" << QColor(0, 0, 0);
    QTest::newRow("fett kursiv, Rot") << SchriftMit("DejaVu Serif", 20, true, true) << Rot << false << "Rot" << Rot;
    QTest::newRow("unterstrichen durchgestrichen, Marineblau")
        << SchriftMit("DejaVu Sans", 9, false, false, true, true) << QColor(0, 0, 128) << false << "Marineblau"
        << QColor(0, 0, 128);
    QTest::newRow("Weiß") << SchriftMit("DejaVu Sans Mono", 36) << QColor(255, 255, 255) << false << "Weiß"
                          << QColor(255, 255, 255);
    QTest::newRow("eigene Farbe") << SchriftMit("DejaVu Sans", 14, true) << QColor(1, 2, 3) << false
                                  << "Benutzerdefiniert" << QColor(1, 2, 3);
    // One step off "Rot" still gives a custom entry, so only exact colours count as a list entry.
    QTest::newRow("eigene Farbe nahe Rot")
        << SchriftMit("DejaVu Sans", 14) << QColor(254, 0, 0) << false << "Benutzerdefiniert" << QColor(254, 0, 0);
    // A face that is not installed: the list shows a stand-in, and OK without a change keeps the face.
    QTest::newRow("nicht installierte Schrift") << SchriftMit("Gibtsnicht Grotesk", 13, true, true, true)
                                                << QColor(0, 128, 0) << false << "Grün" << QColor(0, 128, 0);
    // A colour that is invalid and a system flag that is true take the same path as the first row.
    QTest::newRow("Arial, Voreinstellung") << SchriftMit("Arial", 12) << QColor() << true << "Automatisch" << QColor();
}

// OK is pressed with nothing changed; font and system flag must come back as given and the colour
// as Erwartet.
void TstSchriftdialog::unveraendert() {
    QFETCH(QFont, Font);
    QFETCH(QColor, Farbe);
    QFETCH(bool, SystemS);
    QFETCH(QString, Eintrag);
    QFETCH(QColor, Erwartet);
    if (!Erwartet.isValid())
        Erwartet = Fenstertext();

    TSchrift Gewaehlt{Font, Farbe};
    bool System = SystemS;
    QString Gezeigt;
    // Reads the entry shown on opening before clicking OK, so Gezeigt reflects what Setzen chose,
    // not a user change.
    TAntwort Antwort([&](TSchriftDialog *ADialog) {
        Gezeigt = ADialog->ComboBox1->currentText();
        ADialog->Button1->click();
    });
    // Blocks until the dialog ends; true means it was accepted.
    QVERIFY(TSchriftDialog::Waehlen(nullptr, Gewaehlt, System));
    QCOMPARE(Antwort.Gezeigt, 1);
    QCOMPARE(Antwort.Haengt, 0);
    QCOMPARE(Gezeigt, Eintrag);
    QCOMPARE(Beschreibung(Gewaehlt.Font), Beschreibung(Font));
    QCOMPARE(Gewaehlt.Farbe.toRgb(), Erwartet.toRgb());
    QCOMPARE(System, SystemS);
}

// Nr is the combo box index: 0 is "Automatisch" and 1 to 16 the entries of Farben(), so "Rot" at
// Nr 10 is Farben().at(9).
void TstSchriftdialog::farbeWaehlen_data() {
    QTest::addColumn<int>("Nr");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QColor>("Farbe"); // invalid: the window text colour
    const QList<QPair<const char *, QColor>> Tabelle{
        {"Automatisch", QColor()},         {"Schwarz", QColor(0, 0, 0)},      {"Dunkelrot", QColor(128, 0, 0)},
        {"Grün", QColor(0, 128, 0)},       {"Olivgrün", QColor(128, 128, 0)}, {"Marineblau", QColor(0, 0, 128)},
        {"Violett", QColor(128, 0, 128)},  {"Blaugrün", QColor(0, 128, 128)}, {"Grau", QColor(128, 128, 128)},
        {"Silber", QColor(192, 192, 192)}, {"Rot", QColor(255, 0, 0)},        {"Hellgrün", QColor(0, 255, 0)},
        {"Gelb", QColor(255, 255, 0)},     {"Blau", QColor(0, 0, 255)},       {"Fuchsie", QColor(255, 0, 255)},
        {"Aqua", QColor(0, 255, 255)},     {"Weiß", QColor(255, 255, 255)},
    };
    for (int Nr = 0; Nr < Tabelle.size(); ++Nr)
        QTest::newRow(Tabelle[Nr].first) << Nr << QString::fromUtf8(Tabelle[Nr].first) << Tabelle[Nr].second;
}

void TstSchriftdialog::farbeWaehlen() {
    QFETCH(int, Nr);
    QFETCH(QString, Name);
    QFETCH(QColor, Farbe);
    // An invalid table colour marks "Automatisch", which must set the system flag and yield the
    // window text colour.
    const bool SystemS = !Farbe.isValid();
    if (SystemS)
        Farbe = Fenstertext();

    QCOMPARE(TSchriftDialog::Farben().size(), 16);
    if (Nr > 0) {
        QCOMPARE(TSchriftDialog::Farben().at(Nr - 1).Name, Name);
        QCOMPARE(TSchriftDialog::Farben().at(Nr - 1).Farbe, Farbe);
    }

    // Shown on a colour of the settings; the user picks the entry.
    TSchriftDialog Dialog;
    Dialog.Setzen({SchriftMit("DejaVu Sans", 12), QColor(10, 20, 30)}, false);
    // 1 "Automatisch", 16 list colours and 1 custom entry, because (10, 20, 30) is not among the
    // listed colours.
    QCOMPARE(Dialog.ComboBox1->count(), 18);
    QCOMPARE(Dialog.ComboBox1->itemText(Nr), Name);
    bool HaengtS = false;
    const int Ergebnis = MitExec(
        Dialog,
        [&] {
            Dialog.ComboBox1->setCurrentIndex(Nr);
            Dialog.Button1->click();
        },
        HaengtS);
    QVERIFY(!HaengtS);
    QCOMPARE(Ergebnis, int(QDialog::Accepted));
    QCOMPARE(Dialog.SystemFarbe(), SystemS);
    QCOMPARE(Dialog.Schrift().Farbe.toRgb(), Farbe.toRgb());
    QCOMPARE(Beschreibung(Dialog.Schrift().Font), Beschreibung(SchriftMit("DejaVu Sans", 12)));

    // The sample text of the font dialog shows the chosen colour.
    const auto *Beispiel = Dialog.FontDialog1->findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
    QVERIFY(Beispiel);
    QCOMPARE(Beispiel->palette().color(QPalette::Text).toRgb(), Farbe.toRgb());
}

// Setting a second unlisted colour replaces the custom entry at index 17 rather than adding a 19th
// item.
void TstSchriftdialog::eigeneFarbe() {
    // Only one entry for a colour of the settings, holding the latest one; none when the colour is in the list.
    TSchriftDialog Dialog;
    const QFont Font = SchriftMit("DejaVu Sans", 12);
    Dialog.Setzen({Font, QColor(1, 2, 3)}, false);
    QCOMPARE(Dialog.ComboBox1->count(), 18);
    QCOMPARE(Dialog.ComboBox1->currentIndex(), 17);
    Dialog.Setzen({Font, QColor(4, 5, 6)}, false);
    QCOMPARE(Dialog.ComboBox1->count(), 18);
    QCOMPARE(Dialog.ComboBox1->currentText(), QStringLiteral("Benutzerdefiniert"));
    QCOMPARE(Dialog.Schrift().Farbe, QColor(4, 5, 6));
    QVERIFY(!Dialog.SystemFarbe());

    // Away to "Rot" and back: the colour of the settings is still there.
    Dialog.ComboBox1->setCurrentIndex(Dialog.ComboBox1->findText(QStringLiteral("Rot")));
    QCOMPARE(Dialog.Schrift().Farbe, QColor(255, 0, 0));
    Dialog.ComboBox1->setCurrentIndex(17);
    QCOMPARE(Dialog.Schrift().Farbe, QColor(4, 5, 6));

    // A listed colour removes the custom entry: the count drops to 17 and the named entry is
    // chosen.
    Dialog.Setzen({Font, QColor(255, 0, 0)}, false);
    QCOMPARE(Dialog.ComboBox1->count(), 17);
    QCOMPARE(Dialog.ComboBox1->currentText(), QStringLiteral("Rot"));
    // With the system flag set the given colour is ignored, no custom entry appears and
    // "Automatisch" is chosen.
    Dialog.Setzen({Font, QColor(4, 5, 6)}, true);
    QCOMPARE(Dialog.ComboBox1->count(), 17);
    QCOMPARE(Dialog.ComboBox1->currentText(), QStringLiteral("Automatisch"));
    QVERIFY(Dialog.SystemFarbe());
    QCOMPARE(Dialog.Schrift().Farbe.toRgb(), Fenstertext().toRgb());
}

void TstSchriftdialog::stilGezeigt_data() {
    QTest::addColumn<QFont>("Font");
    QTest::newRow("Sans normal") << SchriftMit("DejaVu Sans", 12);
    QTest::newRow("Sans fett") << SchriftMit("DejaVu Sans", 12, true);
    QTest::newRow("Sans kursiv") << SchriftMit("DejaVu Sans", 18, false, true);
    QTest::newRow("Sans fett kursiv") << SchriftMit("DejaVu Sans", 24, true, true);
    QTest::newRow("Serif fett kursiv") << SchriftMit("DejaVu Serif", 11, true, true);
    QTest::newRow("Mono fett") << SchriftMit("DejaVu Sans Mono", 10, true);
}

// Setzen is called with the system flag, so only the font matters here.
void TstSchriftdialog::stilGezeigt() {
    // The lists show the font that was set: face, a style of its weight and slant, its size.
    QFETCH(QFont, Font);
    TSchriftDialog Dialog;
    Dialog.Setzen({Font, QColor()}, true);
    const QList<QListView *> Drei = Listen(Dialog);
    QCOMPARE(Drei.size(), 3);
    QCOMPARE(Drei[0]->currentIndex().data().toString(), Font.family());
    const QString Stil = Drei[1]->currentIndex().data().toString();
    QVERIFY2(PasstS(Font, Stil), qPrintable(QStringLiteral("style \"%1\" shown for %2").arg(Stil, Beschreibung(Font))));
    // A condensed style has the same weight and slant, so PasstS alone would accept it; it is
    // ruled out separately.
    QVERIFY2(!Stil.contains(QLatin1String("Condensed")), qPrintable(Stil));
    QVERIFY(GroessenFeld(Dialog));
    QCOMPARE(GroessenFeld(Dialog)->text(), QString::number(Font.pointSize()));
    QCOMPARE(Beschreibung(Dialog.FontDialog1->currentFont()), Beschreibung(Font));
}

// Vorher is set with Setzen, Nachher is then chosen through the controls; rows with another face
// check that a style is found in the new face's list.
void TstSchriftdialog::stil_data() {
    QTest::addColumn<QFont>("Vorher");
    QTest::addColumn<QFont>("Nachher");
    const QFont Schlicht = SchriftMit("DejaVu Serif", 11);
    const QFont Alles = SchriftMit("DejaVu Serif", 11, true, true, true, true);
    QTest::newRow("fett") << Schlicht << SchriftMit("DejaVu Sans", 16, true);
    QTest::newRow("kursiv") << Schlicht << SchriftMit("DejaVu Sans", 16, false, true);
    QTest::newRow("fett kursiv unterstrichen") << Schlicht << SchriftMit("DejaVu Sans", 16, true, true, true);
    QTest::newRow("durchgestrichen") << Schlicht << SchriftMit("DejaVu Serif", 11, false, false, false, true);
    QTest::newRow("nur größer") << Schlicht << SchriftMit("DejaVu Serif", 28);
    QTest::newRow("alles ab") << Alles << SchriftMit("DejaVu Serif", 11);
    QTest::newRow("nur nicht mehr fett") << Alles << SchriftMit("DejaVu Serif", 11, false, true, true, true);
    QTest::newRow("andere Familie, Stil bleibt") << Alles << SchriftMit("DejaVu Sans", 11, true, true, true, true);
}

// The colour (0, 0, 255) must survive any font choice, and the system flag stays off.
void TstSchriftdialog::stil() {
    QFETCH(QFont, Vorher);
    QFETCH(QFont, Nachher);
    TSchriftDialog Dialog;
    Dialog.Setzen({Vorher, QColor(0, 0, 255)}, false);
    bool HaengtS = false;
    bool GewaehltS = false;
    const int Ergebnis = MitExec(
        Dialog,
        [&] {
            GewaehltS = Auswaehlen(Dialog, Nachher);
            Dialog.Button1->click();
        },
        HaengtS);
    QVERIFY(!HaengtS);
    // Checked after exec so that OK has already been clicked; a failed check inside the action
    // would return from the lambda and leave the dialog running.
    QVERIFY2(GewaehltS, "the font could not be chosen in the dialog");
    QCOMPARE(Ergebnis, int(QDialog::Accepted));
    QCOMPARE(Beschreibung(Dialog.Schrift().Font), Beschreibung(Nachher));
    QCOMPARE(Dialog.Schrift().Farbe, QColor(0, 0, 255));
    QVERIFY(!Dialog.SystemFarbe());
}

void TstSchriftdialog::effekteAnklicken_data() {
    QTest::addColumn<QString>("Kasten");
    QTest::addColumn<bool>("UnterstrichenS");
    QTest::addColumn<bool>("DurchgestrichenS");
    QTest::newRow("Unterstrichen") << "Unterstrichen" << true << false;
    QTest::newRow("Durchgestrichen") << "Durchgestrichen" << false << true;
}

// The font starts bold with no effects; one click must switch on exactly the named effect and keep
// the weight.
void TstSchriftdialog::effekteAnklicken() {
    QFETCH(QString, Kasten);
    QFETCH(bool, UnterstrichenS);
    QFETCH(bool, DurchgestrichenS);
    TSchriftDialog Dialog;
    Dialog.Setzen({SchriftMit("DejaVu Sans", 12, true), QColor()}, true);
    bool HaengtS = false;
    const int Ergebnis = MitExec(
        Dialog,
        [&] {
            QCheckBox *Haken = Kaestchen(Dialog, Kasten);
            // Clicks half the box's height in from its left edge rather than at its centre. When
            // no box is found OK is still clicked so the dialog ends, and the missing box is
            // reported afterwards.
            if (Haken)
                QTest::mouseClick(Haken, Qt::LeftButton, {}, QPoint(Haken->height() / 2, Haken->height() / 2));
            Dialog.Button1->click();
        },
        HaengtS);
    QVERIFY(!HaengtS);
    QVERIFY2(Kaestchen(Dialog, Kasten), qPrintable(QStringLiteral("no check box \"%1\"").arg(Kasten)));
    QCOMPARE(Ergebnis, int(QDialog::Accepted));
    QCOMPARE(Beschreibung(Dialog.Schrift().Font),
             Beschreibung(SchriftMit("DejaVu Sans", 12, true, false, UnterstrichenS, DurchgestrichenS)));
}

void TstSchriftdialog::abbrechen_data() {
    QTest::addColumn<QString>("Weg");
    QTest::newRow("Escape in der Schriftenliste") << "Escape";
    QTest::newRow("Abbrechen-Knopf") << "Knopf";
    QTest::newRow("Schließfeld") << "Schliessen";
}

// All three ways must make Waehlen return false and leave the caller's font, colour and system
// flag as they were, even after every setting was changed.
void TstSchriftdialog::abbrechen() {
    QFETCH(QString, Weg);
    const TSchrift Vorher{SchriftMit("DejaVu Serif", 11, false, true), QColor(1, 2, 3)};
    TSchrift Gewaehlt = Vorher;
    bool System = false;
    TAntwort Antwort([&](TSchriftDialog *ADialog) {
        // Everything changed before the dialog is cancelled.
        ADialog->FontDialog1->setCurrentFont(SchriftMit("DejaVu Sans", 30, true, false, true));
        ADialog->ComboBox1->setCurrentIndex(0);
        if (Weg == QLatin1String("Escape"))
            QTest::keyClick(ADialog->FamilienListe(), Qt::Key_Escape);
        else if (Weg == QLatin1String("Knopf"))
            ADialog->Button2->click();
        else
            ADialog->close();
    });
    QVERIFY(!TSchriftDialog::Waehlen(nullptr, Gewaehlt, System));
    QCOMPARE(Antwort.Gezeigt, 1);
    QCOMPARE(Antwort.Haengt, 0);
    QCOMPARE(Beschreibung(Gewaehlt.Font), Beschreibung(Vorher.Font));
    QCOMPARE(Gewaehlt.Farbe, Vorher.Farbe);
    QVERIFY(!System);
}

// Five fields times two keys give ten rows.
void TstSchriftdialog::tasten_data() {
    // Enter and Escape act on the whole dialog from wherever the focus is, also inside the embedded font dialog.
    QTest::addColumn<int>("Feld"); // 0..2 the lists of face, style and size; 3 a check box; 4 the colours
    QTest::addColumn<int>("Taste");
    QTest::addColumn<int>("Ergebnis");
    const QList<QPair<const char *, int>> Felder{
        {"Schriftenliste", 0}, {"Stilliste", 1}, {"Größenliste", 2}, {"Kästchen", 3}, {"Farben", 4}};
    for (const auto &Feld : Felder) {
        QTest::addRow("Enter, %s", Feld.first) << Feld.second << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::addRow("Escape, %s", Feld.first) << Feld.second << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
}

void TstSchriftdialog::tasten() {
    QFETCH(int, Feld);
    QFETCH(int, Taste);
    QFETCH(int, Ergebnis);
    TSchriftDialog Dialog;
    Dialog.Setzen({SchriftMit("DejaVu Sans", 12), QColor(0, 0, 128)}, false);
    const QList<QListView *> Drei = Listen(Dialog);
    QCOMPARE(Drei.size(), 3);
    // Kaestchen can return nullptr, which the QVERIFY below catches before the pointer is used.
    QWidget *Ziel = Feld < 3    ? static_cast<QWidget *>(Drei.at(Feld))
                    : Feld == 3 ? static_cast<QWidget *>(Kaestchen(Dialog, QStringLiteral("Unterstrichen")))
                                : static_cast<QWidget *>(Dialog.ComboBox1);
    QVERIFY(Ziel);
    bool HaengtS = false;
    const int Wert = MitExec(
        Dialog,
        [&] {
            Ziel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Ziel, Qt::Key(Taste));
        },
        HaengtS);
    QVERIFY2(!HaengtS, "the key did not end the dialog");
    QCOMPARE(Wert, Ergebnis);
    // The embedded dialog never ends on its own: it is still part of the dialog for the next showing.
    QVERIFY(!Dialog.FontDialog1->isHidden());
    // On Enter the colour set before opening must come back unchanged.
    if (Ergebnis == QDialog::Accepted)
        QCOMPARE(Dialog.Schrift().Farbe, QColor(0, 0, 128));
}

// A face that is not installed: the list shows the face that really stands in for it, the field above the list
// names the set face, and a line below (also heard with the list) says both. Choosing another face ends the note;
// an installed face has none.
void TstSchriftdialog::ersatzschrift() {
    // QFontInfo names the installed face the font matcher really uses for the missing one; it must
    // be installed so the list can show it.
    const QFont Fehlend = SchriftMit(QStringLiteral("Gibtsnicht Grotesk"), 14);
    const QString Ersatz = QFontInfo(Fehlend).family();
    QVERIFY(!Ersatz.isEmpty());
    QVERIFY(Installiert(Ersatz));

    TSchriftDialog Dialog;
    Dialog.Setzen({Fehlend, QColor()}, true);
    Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
    QCOMPARE(Dialog.FamilienListe()->currentIndex().data().toString(), Ersatz);
    const QLineEdit *Feld = nullptr;
    // The field above the face list is the read-only line edit whose focus proxy is that list; the
    // last such edit found is used.
    for (const QLineEdit *Zeile : Dialog.FontDialog1->findChildren<QLineEdit *>())
        if (Zeile->isReadOnly() && Zeile->focusProxy() == Dialog.FamilienListe())
            Feld = Zeile;
    QVERIFY(Feld);
    QCOMPARE(Feld->text(), QStringLiteral("Gibtsnicht Grotesk"));
    QVERIFY(Dialog.LabelErsatz->isVisible());
    // The note must match word for word, including the German typographic quotes, and the same
    // text is set as the list's accessible description.
    const QString Hinweis = QStringLiteral("Die eingestellte Schriftart „Gibtsnicht Grotesk“ ist auf diesem Computer "
                                           "nicht installiert. An ihrer Stelle wird „%1“ angezeigt; mit OK bleibt "
                                           "„Gibtsnicht Grotesk“ eingestellt.")
                                .arg(Ersatz);
    QCOMPARE(Dialog.LabelErsatz->text(), Hinweis);
    QCOMPARE(Dialog.FamilienListe()->accessibleDescription(), Hinweis);

    // Another face: the note goes, the field names the chosen face.
    const QString Andere =
        Ersatz == QStringLiteral("DejaVu Serif") ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif");
    const QModelIndexList Treffer = Dialog.FamilienListe()->model()->match(
        Dialog.FamilienListe()->model()->index(0, 0), Qt::DisplayRole, Andere, 1, Qt::MatchExactly);
    QCOMPARE(Treffer.size(), 1);
    Dialog.FamilienListe()->setCurrentIndex(Treffer.first());
    // Polled, since the note may be hidden only after queued events are processed.
    QTRY_VERIFY(!Dialog.LabelErsatz->isVisible());
    QCOMPARE(Feld->text(), Andere);
    QVERIFY(Dialog.FamilienListe()->accessibleDescription().isEmpty());
    QCOMPARE(Dialog.Schrift().Font.family(), Andere);

    // An installed face has no note.
    Dialog.Setzen({SchriftMit(QStringLiteral("DejaVu Sans"), 14), QColor()}, true);
    QVERIFY(!Dialog.LabelErsatz->isVisible());
    QCOMPARE(Dialog.FamilienListe()->currentIndex().data().toString(), QStringLiteral("DejaVu Sans"));
}

// The & in the texts marks the accelerator letters.
void TstSchriftdialog::namen() {
    TSchriftDialog Dialog;
    QCOMPARE(Dialog.windowTitle(), QStringLiteral("Schriftart"));
    QCOMPARE(Dialog.Button1->text(), QStringLiteral("O&K"));
    QCOMPARE(Dialog.Button2->text(), QStringLiteral("&Abbrechen"));
    QVERIFY(Dialog.Button1->isDefault());
    QCOMPARE(Dialog.Label1->text(), QStringLiteral("&Farbe:"));
    QCOMPARE(Dialog.Label1->buddy(), Dialog.ComboBox1);

    // The embedded controls are named as their German labels read.
    const QList<QListView *> Drei = Listen(Dialog);
    QCOMPARE(Drei.size(), 3);
    QCOMPARE(Drei.at(0), Dialog.FamilienListe());
    QCOMPARE(Drei.at(0)->accessibleName(), QStringLiteral("Schriftart"));
    QCOMPARE(Drei.at(1)->accessibleName(), QStringLiteral("Schriftstil"));
    QCOMPARE(Drei.at(2)->accessibleName(), QStringLiteral("Größe"));

    // Every control that can take the focus tells a screen reader its name.
    Dialog.open();
    QTRY_VERIFY(Dialog.isVisible());
    QStringList Namen;
    const QList<QWidget *> Alle = Dialog.findChildren<QWidget *>();
    for (QWidget *Widget : Alle) {
        // Skips hidden widgets, widgets that take no Tab focus and widgets with a focus proxy,
        // whose proxy target is checked instead.
        if (!Widget->isVisible() || !(Widget->focusPolicy() & Qt::TabFocus) || Widget->focusProxy())
            continue;
        const QString Name = Widget->accessibleName();
        QVERIFY2(!Name.isEmpty(),
                 qPrintable(QStringLiteral("%1 \"%2\" has no accessible name")
                                .arg(QString::fromLatin1(Widget->metaObject()->className()), Widget->objectName())));
        Namen.append(Name);
    }
    // "Schriftsystem" and "Beispiel" are controls of Qt's embedded dialog; the rest are the outer
    // dialog's.
    for (const QString &Erwartet :
         {QStringLiteral("Schriftart"), QStringLiteral("Schriftstil"), QStringLiteral("Größe"),
          QStringLiteral("Durchgestrichen"), QStringLiteral("Unterstrichen"), QStringLiteral("Schriftsystem"),
          QStringLiteral("Beispiel"), QStringLiteral("Farbe"), QStringLiteral("OK"), QStringLiteral("Abbrechen")})
        QVERIFY2(Namen.contains(Erwartet), qPrintable(Erwartet + QStringLiteral(" not among ") + Namen.join(u',')));
    Dialog.reject();
}

// The face list holds the focus on opening.
void TstSchriftdialog::fokusUndReihenfolge() {
    TSchriftDialog Dialog;
    Dialog.Setzen({SchriftMit("DejaVu Sans", 12), QColor()}, true);
    Dialog.open();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Dialog.FamilienListe()));

    // The colour comes after the font dialog's controls, then OK and Cancel; its label's accelerator reaches it.
    QTest::keyClick(&Dialog, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Dialog.ComboBox1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Dialog.Button1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Dialog.Button2));
    // Tab after Cancel wraps back to the face list, and Backtab from there returns to Cancel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Dialog.FamilienListe()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Dialog.Button2));
    Dialog.reject();
}

void TstSchriftdialog::eingebettet() {
    TSchriftDialog Dialog;
    Dialog.open();
    QTRY_VERIFY(Dialog.isVisible());
    // Qt's dialog is a part of ours, not a window of its own, and shows no buttons of its own.
    QVERIFY(!Dialog.FontDialog1->isWindow());
    QVERIFY(Dialog.FontDialog1->isVisible());
    QVERIFY2(Dialog.rect().contains(Dialog.FontDialog1->geometry()), "the font dialog lies outside the dialog");
    // The font dialog must lie wholly above the colour box.
    QVERIFY(Dialog.FontDialog1->geometry().bottom() < Dialog.ComboBox1->geometry().top());
    const QList<QDialogButtonBox *> Knopfleisten = Dialog.FontDialog1->findChildren<QDialogButtonBox *>();
    for (const QDialogButtonBox *Leiste : Knopfleisten)
        QVERIFY(!Leiste->isVisible());
    // Only the outer dialog may be a visible top-level window, so the embedded dialog opened no
    // window of its own.
    int Fenster = 0;
    const QList<QWidget *> Oben = QApplication::topLevelWidgets();
    for (const QWidget *Widget : Oben)
        Fenster += Widget->isVisible() ? 1 : 0;
    QCOMPARE(Fenster, 1);
    Dialog.reject();
}

// Creates the application object and runs the slots; the .moc include below is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TstSchriftdialog)
#include "tst_schriftdialog.moc"
