/*
 * Drives the backup and restore dialog offscreen with Qt Test, using folders of a fresh temporary
 * directory as volumes and as the data folder. Before the dialog is shown, each test sets
 * LaufwerksQuelle, DatenOrdner and SichernS, because showing the dialog starts the first scan. A
 * TModalHelfer answers the message boxes in the order they open, and LaufAbwarten waits for a run
 * to end. The test then compares box texts and icons, log lines and file bytes. Each test must
 * close its dialog, because cleanup fails while a modal widget is still open.
 */
#include "backup/Sichern.h"

#include "../dialogs/Dialoghilfe.h"
#include "Modal.h"
#include "Sicherungshilfe.h"
#include "backup/Kopieren.h"
#include "data/Klassendatei.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

using namespace Sicherungshilfe;

namespace {
// Splits the log's plain text at each newline, so each ReText call gives one entry. An empty log
// gives a list that holds one empty string, not an empty list.
QStringList LogZeilen(const QPlainTextEdit *ALog) {
    return ALog->toPlainText().split(QLatin1Char('\n'));
}

// The times of the files of a restore: its backup, a class saved before it and one saved after it.
const QDateTime VorDerSicherung(QDate(2026, 11, 2), QTime(8, 0));
// A restore's stick files get Gesichert. A data-folder file gets VorDerSicherung, or
// NachDerSicherung when it should count as changed after the backup, which makes the question call
// it newer.
const QDateTime Gesichert(QDate(2026, 12, 1), QTime(10, 0));
const QDateTime NachDerSicherung(QDate(2026, 12, 11), QTime(14, 30));

// Fills TLaufwerk in the order root, kind, label, network name, ready, read-only. The defaults
// give a ready, writable volume with no network name. Every caller passes a root that ends in a
// slash.
TLaufwerk Laufwerk(const QString &AWurzel, TLaufwerksArt AArt, const QString &AName, const QString &ANetzname = {},
                   bool BereitS = true, bool NurLesenS = false) {
    return {AWurzel, AArt, AName, ANetzname, BereitS, NurLesenS};
}
} // namespace

// The backup dialog offscreen, with folders of a temporary directory standing in for the volumes.
class TstSichern : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and before each data row, so every case starts
    // with an empty temporary directory.
    void init();
    // Runs after each case. It first polls until no modal dialog is left, then deletes the
    // directory with all the volumes the case made.
    void cleanup();

    // Each X_data slot fills the rows that Qt Test then feeds one by one to the slot X through
    // QFETCH.
    void layout_data();
    void layout();
    void zeileVon13Pixeln();
    void namenUndTabfolge();
    void schrift();
    void reText();
    void liste_data();
    void liste();
    void keinLeererOrdnerBleibt();
    void keineLaufwerke_data();
    void keineLaufwerke();
    void aktualisieren_data();
    void aktualisieren();
    void escapeImLog();
    void sichern();
    void wiederherstellen();
    void pruefen_data();
    void pruefen();
    void frageOhneStillemeldung();
    void abbruchBeimWiederherstellen_data();
    void abbruchBeimWiederherstellen();
    void pruefungGescheitert();
    void kopierFehler();
    void datenordnerIstSicherungsordner();
    void schliessenWaehrendDesLaufs_data();
    void schliessenWaehrendDesLaufs();

private:
    // Builds a path inside the temporary directory. W("stick/") gives the volume root form, with a
    // trailing slash. With no name it gives the directory itself plus a slash.
    QString W(const QString &AName = {}) const { return FOrdner->path() + QLatin1Char('/') + AName; }
    // A volume "stick" and the data folder "daten/", both existing.
    void Einfach(TSichernForm &AForm, bool SichernS) {
        // Both folders must exist before the scan, or the stick would not be offered and the run
        // would have no data folder.
        QVERIFY(QDir().mkpath(W(QStringLiteral("stick"))));
        QVERIFY(QDir().mkpath(W(QStringLiteral("daten"))));
        // The lambda is called at each scan, including each refresh, and returns a fresh list with
        // the one removable volume.
        AForm.LaufwerksQuelle = [this] {
            return QList<TLaufwerk>{Laufwerk(W(QStringLiteral("stick/")), TLaufwerksArt::Wechsel, "Stick")};
        };
        AForm.DatenOrdner = W(QStringLiteral("daten/"));
        // True makes the dialog back up data to the volume. False makes it restore from the
        // volume's SgvDaten folder into the data folder.
        AForm.SichernS = SichernS;
    }
    // Shows the dialog without a modal loop of its own and waits for the first scan.
    bool Zeigen(TSichernForm &AForm) {
        // Showing the dialog starts the scan. Button1 is enabled only once the scan has listed a
        // usable volume, so the wait of up to five seconds stands for "scan done". The function
        // returns false if the window never appears or nothing usable was found.
        AForm.show();
        return QTest::qWaitForWindowExposed(&AForm) &&
               QTest::qWaitFor([&AForm] { return AForm.Button1->isEnabled(); }, 5000);
    }
    // Held through unique_ptr so that init can make a new directory and cleanup can delete it,
    // once per case.
    std::unique_ptr<QTemporaryDir> FOrdner;
};

void TstSichern::init() {
    FOrdner = std::make_unique<QTemporaryDir>();
}

void TstSichern::cleanup() {
    // Each test ends with reject or a close; a dialog still open here means the case leaked a
    // modal window.
    QTRY_VERIFY2(!QApplication::activeModalWidget(), "a dialog was left open");
    FOrdner.reset();
}

void TstSichern::layout_data() {
    LayoutGroessen();
}

void TstSichern::layout() {
    // Groesse is one pixel size from the LayoutGroessen rows; the layout must follow the font for
    // every size.
    QFETCH(int, Groesse);
    TSichernForm Form;
    Form.SchriftartZuweisen({Pixel(Groesse), Qt::black}, Qt::white);
    // The geometry below is only final once SchalterEinrichten has placed the controls for the
    // assigned font.
    Form.SchalterEinrichten();

    // The button height is the font's line height plus 12. A 13-pixel line gives the 25 pixels
    // that zeileVon13Pixeln checks.
    const int Knopf = Zeile(Pixel(Groesse)) + 12;
    const int Hoehe = Layout::Bildschirm().height();
    // The button row sits 10 pixels above the bottom of a dialog as tall as the screen. On a
    // 768-pixel screen with 25-pixel buttons, the row starts at 733.
    const int Oben = Hoehe - Knopf - 10;
    QCOMPARE(Form.size(), QSize(875, Hoehe));
    // Three 125-pixel buttons on an 875-pixel width, each 125 pixels from the next: at 125, 375
    // and 625.
    QCOMPARE(Form.Button1->geometry(), QRect(125, Oben, 125, Knopf));
    QCOMPARE(Form.Button2->geometry(), QRect(375, Oben, 125, Knopf));
    QCOMPARE(Form.Button3->geometry(), QRect(625, Oben, 125, Knopf));
    // Margins of 10 above the list, between list and log, and above the buttons take 30 pixels;
    // the two fields share the rest. With Oben 733: (733 - 30) / 2 = 351, so the log starts at 10
    // + 351 + 10 = 371.
    const int Liste = (Oben - 10 - 20) / 2;
    QCOMPARE(Form.ListBox1->geometry(), QRect(10, 10, 855, Liste));
    QCOMPARE(Form.RichEdit1->geometry(), QRect(10, 10 + Liste + 10, 855, Liste));
    // The progress bar only appears during a run.
    QVERIFY(Form.Fortschritt->isHidden());
}

void TstSichern::zeileVon13Pixeln() {
    const QFont Schrift = SchriftMit13();
    // SchriftMit13 returns a font with no family when no installed size has a 13-pixel line; then
    // the case is skipped rather than failed.
    if (Schrift.family().isEmpty())
        QSKIP("no installed font size has a 13-pixel line");
    TSichernForm Form;
    Form.SchriftartZuweisen({Schrift, Qt::black}, Qt::white);
    Form.SchalterEinrichten();
    // 13 + 12 = 25 pixels high, at the fixed 125-pixel width.
    QCOMPARE(Form.Button1->size(), QSize(125, 25));
    QCOMPARE(Form.width(), 875);
}

void TstSichern::namenUndTabfolge() {
    TSichernForm Form;
    QCOMPARE(Form.windowTitle(), QStringLiteral("Datendateien sichern nach"));
    QCOMPARE(Form.Button1->text(), QStringLiteral("&Sichern"));
    QCOMPARE(Form.Button2->text(), QStringLiteral("&Aktualisieren"));
    QCOMPARE(Form.Button3->text(), QStringLiteral("S&chließen"));
    QCOMPARE(Form.Button3->accessibleName(), QStringLiteral("Schließen"));
    QCOMPARE(Form.PuAktualisieren->text(), QStringLiteral("Aktualisieren"));
    QCOMPARE(Form.PuAktualisieren->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(Form.ListBox1->accessibleName(), QStringLiteral("Laufwerke"));
    QCOMPARE(Form.Fortschritt->accessibleName(), QStringLiteral("Fortschritt"));
    // Button1 is the default button but stays disabled until a scan finds a volume.
    QVERIFY(Form.Button1->isDefault());
    QVERIFY(!Form.Button1->isEnabled());
    QVERIFY(Form.RichEdit1->isReadOnly());

    Einfach(Form, true);
    QVERIFY(Zeigen(Form));
    // After the first scan the log holds only its header.
    QCOMPARE(LogZeilen(Form.RichEdit1), QStringList{QStringLiteral("Kopierverlauf:")});
    // The scan leaves focus in the volume list.
    QTRY_COMPARE(QApplication::focusWidget(), Form.ListBox1);
    // The tab order goes from the list through the log, Sichern, Aktualisieren and Schließen, and
    // wraps back to the list; each step is awaited before the next key.
    for (QWidget *Naechstes : {static_cast<QWidget *>(Form.RichEdit1), static_cast<QWidget *>(Form.Button1),
                               static_cast<QWidget *>(Form.Button2), static_cast<QWidget *>(Form.Button3),
                               static_cast<QWidget *>(Form.ListBox1)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), Naechstes);
    }
    // Closes the dialog so that cleanup finds no modal widget.
    Form.reject();
}

void TstSichern::schrift() {
    TSichernForm Form;
    // Read before the font is assigned, to show below that the buttons keep their text color.
    const QColor KnopfText = Form.Button1->palette().color(QPalette::ButtonText);
    Form.SchriftartZuweisen({Pixel(20, QStringLiteral("DejaVu Serif")), Qt::red}, QColor(255, 255, 0));
    // The font, text color and background color all reach both input fields.
    for (QWidget *Feld : {static_cast<QWidget *>(Form.ListBox1), static_cast<QWidget *>(Form.RichEdit1)}) {
        QCOMPARE(Feld->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(Feld->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(Feld->palette().color(QPalette::Base), QColor(255, 255, 0));
    }
    // The buttons take the family but, per the next check, not the text color.
    QCOMPARE(Form.Button3->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(Form.Button1->palette().color(QPalette::ButtonText), KnopfText);
}

void TstSichern::reText() {
    TSichernForm Form;
    // True starts a new log with this line; false appends a line.
    Form.ReText(QStringLiteral("Kopierverlauf:"), true);
    Form.ReText(QStringLiteral("Kopiere: \"5a.SGV\" ..."), false);
    Form.ReText(QStringLiteral("Vergleiche: \"5a.SGV\" ..."), false);
    QCOMPARE(LogZeilen(Form.RichEdit1),
             (QStringList{"Kopierverlauf:", "Kopiere: \"5a.SGV\" ...", "Vergleiche: \"5a.SGV\" ..."}));
    // The caret stands at the start of the newest line, where a screen reader reads it.
    const QString Text = Form.RichEdit1->toPlainText();
    // With three lines, the caret sits at the total length minus the length of the last line,
    // which is the start of "Vergleiche: ...".
    QCOMPARE(Form.RichEdit1->textCursor().position(),
             int(Text.size() - QStringLiteral("Vergleiche: \"5a.SGV\" ...").size()));
    // Starting a new log drops the earlier lines and puts the caret back at 0.
    Form.ReText(QStringLiteral("Kopierverlauf:"), true);
    QCOMPARE(Form.RichEdit1->toPlainText(), QStringLiteral("Kopierverlauf:"));
    QCOMPARE(Form.RichEdit1->textCursor().position(), 0);
}

void TstSichern::liste_data() {
    QTest::addColumn<bool>("SichernS");
    QTest::addColumn<QStringList>("Eintraege"); // %1: the test folder
    // Backing up lists only ready, writable volumes of a known kind. In this row that rules out cd
    // and geschuetzt as read-only, fehlt as not ready and fremd as unknown. Labels are shown
    // upper-cased in brackets, a network name takes their place, and a volume with no label shows
    // empty brackets.
    QTest::newRow("sichern") << true
                             << QStringList{"%1/netz //SERVER/FREIGABE", "%1/netz2 [NAS]", "%1/platte [DATEN]",
                                            "%1/ram []", "%1/stick [Stick]"};
    // Restoring lists only ready volumes with a SgvDaten folder, read-only ones included, like cd
    // and geschuetzt. The stick's folder is empty but still listed; netz, netz2 and ram have no
    // such folder, and the upper-casing covers umlauts, as in CD-ÄB.
    QTest::newRow("wiederherstellen") << false
                                      << QStringList{"%1/cd [CD-ÄB]", "%1/geschuetzt [ALT]", "%1/platte [DATEN]",
                                                     "%1/stick [Stick]"};
}

void TstSichern::liste() {
    QFETCH(bool, SichernS);
    QFETCH(QStringList, Eintraege);
    // fehlt and fremd hold class files too, so their absence from both rows is due to readiness
    // and kind, not to a missing backup.
    for (const char *Ordner :
         {"stick", "platte", "netz", "netz2", "cd", "ram", "geschuetzt", "fehlt", "fremd", "daten"})
        QVERIFY(QDir().mkpath(W(QString::fromLatin1(Ordner))));
    // Backup folders: an empty one on the stick, one with a class file elsewhere.
    QVERIFY(QDir().mkpath(W(QStringLiteral("stick/SgvDaten"))));
    for (const char *Datei : {"platte/SgvDaten/5a.SGV", "cd/SgvDaten/5a.SGV", "geschuetzt/SgvDaten/5a.SGV",
                              "fehlt/SgvDaten/5a.SGV", "fremd/SgvDaten/5a.SGV"})
        QVERIFY(Schreiben(W(QString::fromLatin1(Datei)), "SGV01"));
    TSichernForm Form;
    Form.SichernS = SichernS;
    Form.DatenOrdner = W(QStringLiteral("daten/"));
    Form.LaufwerksQuelle = [this] {
        return QList<TLaufwerk>{
            Laufwerk(W(QStringLiteral("cd/")), TLaufwerksArt::CdRom, QStringLiteral("Cd-äb"), {}, true, true),
            Laufwerk(W(QStringLiteral("fehlt/")), TLaufwerksArt::Wechsel, QStringLiteral("Leer"), {}, false),
            Laufwerk(W(QStringLiteral("fremd/")), TLaufwerksArt::Unbekannt, QStringLiteral("X")),
            Laufwerk(W(QStringLiteral("geschuetzt/")), TLaufwerksArt::Fest, QStringLiteral("alt"), {}, true, true),
            Laufwerk(W(QStringLiteral("netz/")), TLaufwerksArt::Netz, QStringLiteral("nas"),
                     QStringLiteral("//server/freigabe")),
            Laufwerk(W(QStringLiteral("netz2/")), TLaufwerksArt::Netz, QStringLiteral("nas")),
            Laufwerk(W(QStringLiteral("platte/")), TLaufwerksArt::Fest, QStringLiteral("Daten")),
            Laufwerk(W(QStringLiteral("ram/")), TLaufwerksArt::RamDisk, QString()),
            Laufwerk(W(QStringLiteral("stick/")), TLaufwerksArt::Wechsel, QStringLiteral("Stick")),
        };
    };
    QVERIFY(Zeigen(Form));
    QStringList Erwartet;
    for (const QString &Eintrag : Eintraege)
        Erwartet.append(Eintrag.arg(FOrdner->path()));
    QCOMPARE(Listenzeilen(Form.ListBox1), Erwartet);
    // The first row is selected after a scan.
    QCOMPARE(Form.ListBox1->currentRow(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), Form.ListBox1);
    // The entry carries its root; the run never parses the text.
    QCOMPARE(Form.AuswahlWurzel(), Erwartet.first().section(QLatin1Char(' '), 0, 0) + QLatin1Char('/'));
    Form.reject();
}

void TstSichern::keinLeererOrdnerBleibt() {
    // The stick has no SgvDaten folder, ram has an empty one, and platte has one that holds a
    // class file.
    for (const char *Ordner : {"stick", "platte/SgvDaten", "ram/SgvDaten"})
        QVERIFY(QDir().mkpath(W(QString::fromLatin1(Ordner))));
    QVERIFY(Schreiben(W(QStringLiteral("platte/SgvDaten/5a.SGV")), "SGV01"));
    TSichernForm Form;
    Form.DatenOrdner = W(QStringLiteral("daten/"));
    Form.LaufwerksQuelle = [this] {
        return QList<TLaufwerk>{Laufwerk(W(QStringLiteral("platte/")), TLaufwerksArt::Fest, "P"),
                                Laufwerk(W(QStringLiteral("ram/")), TLaufwerksArt::RamDisk, "R"),
                                Laufwerk(W(QStringLiteral("stick/")), TLaufwerksArt::Wechsel, "S")};
    };
    QVERIFY(Zeigen(Form));
    // All three volumes are listed, yet no empty SgvDaten folder is left afterwards: none appears
    // on the stick and ram's is gone. The one holding a class file keeps its bytes.
    QCOMPARE(Form.ListBox1->count(), 3);
    QVERIFY(!QFileInfo::exists(W(QStringLiteral("stick/SgvDaten"))));
    QVERIFY(!QFileInfo::exists(W(QStringLiteral("ram/SgvDaten"))));
    QCOMPARE(Lesen(W(QStringLiteral("platte/SgvDaten/5a.SGV"))), QByteArray("SGV01"));
    Form.reject();
}

void TstSichern::keineLaufwerke_data() {
    QTest::addColumn<bool>("SichernS");
    QTest::addColumn<QString>("Text");
    QTest::newRow("sichern") << true
                             << "Keine betriebsbereiten Laufwerke zum Sichern vorhanden!\r\nKlicken Sie auf "
                                "\"Aktualisieren\" um die Laufwerke erneut zu prüfen.";
    QTest::newRow("wiederherstellen") << false
                                      << "Keine betriebsbereiten Laufwerke mit Daten zum Wiederherstellen vorhanden!"
                                         "\r\nKlicken Sie auf \"Aktualisieren\" um die Laufwerke erneut zu prüfen.";
}

void TstSichern::keineLaufwerke() {
    QFETCH(bool, SichernS);
    QFETCH(QString, Text);
    QVERIFY(QDir().mkpath(W(QStringLiteral("stick"))));
    TSichernForm Form;
    Form.SichernS = SichernS;
    // Restore: a volume without a backup folder. Back up: a read-only one.
    Form.LaufwerksQuelle = [this] {
        // The single volume is read-only and has no SgvDaten folder, so neither a backup nor a
        // restore can use it.
        return QList<TLaufwerk>{Laufwerk(W(QStringLiteral("stick/")), TLaufwerksArt::Wechsel, "S", {}, true, true)};
    };
    TModalHelfer Helfer;
    // The scan's information box opens while the dialog is shown; Ok closes it.
    Helfer.Antwort(QMessageBox::Ok);
    Form.show();
    // Polled because the box opens from the scan after show returns.
    QTRY_COMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Texte, QStringList{Text});
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Information});
    // With no volume to choose, focus goes to Aktualisieren so that the user can scan again at
    // once.
    QCOMPARE(Form.focusWidget(), Form.Button2);
    QVERIFY(!Form.Button1->isEnabled());
    QCOMPARE(Form.ListBox1->count(), 0);
    // The scan makes no backup folder on a volume it rejects.
    QVERIFY(!QFileInfo::exists(W(QStringLiteral("stick/SgvDaten"))));
    Form.reject();
}

void TstSichern::aktualisieren_data() {
    QTest::addColumn<QString>("Wie");
    QTest::newRow("Knopf") << "Knopf";
    QTest::newRow("F5 in der Liste") << "Liste";
    QTest::newRow("F5 im Verlauf") << "Log";
    QTest::newRow("Kontextmenue") << "Menue";
}

void TstSichern::aktualisieren() {
    QFETCH(QString, Wie);
    QVERIFY(QDir().mkpath(W(QStringLiteral("a"))));
    QVERIFY(QDir().mkpath(W(QStringLiteral("b"))));
    TSichernForm Form;
    int Abfragen = 0;
    // Counts each scan; the second and later scans also report a stick "b".
    Form.LaufwerksQuelle = [this, &Abfragen] {
        ++Abfragen;
        QList<TLaufwerk> Liste{Laufwerk(W(QStringLiteral("a/")), TLaufwerksArt::Wechsel, "A")};
        if (Abfragen > 1) // a stick put in after the first scan
            Liste.append(Laufwerk(W(QStringLiteral("b/")), TLaufwerksArt::Wechsel, "B"));
        return Liste;
    };
    QVERIFY(Zeigen(Form));
    QCOMPARE(Form.ListBox1->count(), 1);
    if (Wie == QLatin1String("Knopf")) {
        // The four rows reach the same refresh through the button, the context-menu action, and F5
        // in either field.
        Form.Button2->click();
    } else if (Wie == QLatin1String("Menue")) {
        Form.PuAktualisieren->trigger();
    } else {
        QWidget *Feld = Wie == QLatin1String("Liste") ? static_cast<QWidget *>(Form.ListBox1) : Form.RichEdit1;
        // F5 is sent only once the field really holds the focus, so the shortcut is tested from
        // that field.
        Feld->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), Feld);
        QTest::keyClick(Feld, Qt::Key_F5);
    }
    // Exactly two scans, the one on show and the refresh. The refresh has run by the time the
    // click returns, since nothing is awaited here.
    QCOMPARE(Abfragen, 2);
    QCOMPARE(Listenzeilen(Form.ListBox1), (QStringList{W(QStringLiteral("a [A]")), W(QStringLiteral("b [B]"))}));
    // The refreshed list again holds volumes, so backing up is possible.
    QVERIFY(Form.Button1->isEnabled());
    Form.reject();
}

void TstSichern::escapeImLog() {
    TSichernForm Form;
    Einfach(Form, true);
    bool HaengtS = false;
    // The lambda runs inside the dialog's own exec loop. Escape pressed in the read-only log must
    // reach the dialog and reject it, so exec returns Rejected instead of hanging.
    const int Ergebnis = MitExec(
        Form,
        [&Form] {
            // Waits for the first scan, as Zeigen does.
            QVERIFY(QTest::qWaitFor([&Form] { return Form.Button1->isEnabled(); }, 5000));
            Form.RichEdit1->setFocus();
            QTest::keyClick(Form.RichEdit1, Qt::Key_Escape);
        },
        HaengtS);
    QVERIFY2(!HaengtS, "Escape in the log did not close the dialog");
    QCOMPARE(Ergebnis, int(QDialog::Rejected));
}

void TstSichern::sichern() {
    TSichernForm Form;
    Einfach(Form, true);
    // Two class files of different sizes; the second argument tells their contents apart.
    const QByteArray Gross = Klassendatei(65538, 7);
    const QByteArray Klein = Klassendatei(9, 6); // the smallest class file: the magic and an empty class name
    QVERIFY(Schreiben(W(QStringLiteral("daten/5a.SGV")), Gross));
    QVERIFY(Schreiben(W(QStringLiteral("daten/6b.SGV")), Klein));
    // A .BAK file is not a class file and is neither copied nor logged.
    QVERIFY(Schreiben(W(QStringLiteral("daten/5a.SGV.BAK")), "alt"));
    // A class already in the backup folder that has no counterpart in the data folder stays there
    // untouched.
    QVERIFY(Schreiben(W(QStringLiteral("stick/SgvDaten/7c.SGV")), "andere Klasse"));
    QVERIFY(Zeigen(Form));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    // Returns once the run and its final box are done.
    QVERIFY(LaufAbwarten(Form));
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Die Datendateien wurden erfolgreich in \"%1\" gesichert!")
                                           .arg(W(QStringLiteral("stick/SgvDaten/")))});
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Information});
    const QString Ziel = W(QStringLiteral("stick/SgvDaten/"));
    // Every copy is logged first, then every comparison, with the target's full path.
    QCOMPARE(LogZeilen(Form.RichEdit1),
             (QStringList{"Kopierverlauf:", QStringLiteral("Kopiere: \"5a.SGV\" --> \"%1\" ...").arg(Ziel + "5a.SGV"),
                          QStringLiteral("Kopiere: \"6b.SGV\" --> \"%1\" ...").arg(Ziel + "6b.SGV"),
                          QStringLiteral("Vergleiche: \"5a.SGV\" --> \"%1\" ...").arg(Ziel + "5a.SGV"),
                          QStringLiteral("Vergleiche: \"6b.SGV\" --> \"%1\" ...").arg(Ziel + "6b.SGV")}));
    QCOMPARE(Lesen(Ziel + QStringLiteral("5a.SGV")), Gross);
    QCOMPARE(Lesen(Ziel + QStringLiteral("6b.SGV")), Klein);
    // The backup folder holds the two copied classes plus the one already there.
    QCOMPARE(Inhalt(Ziel), (QStringList{"5a.SGV", "6b.SGV", "7c.SGV"}));
    QVERIFY(Form.Button1->isEnabled());
    QVERIFY(Form.Button2->isEnabled());
    QVERIFY(Form.Fortschritt->isHidden());
    // After a successful run the buttons are enabled again and focus is back in the list.
    QCOMPARE(Form.focusWidget(), Form.ListBox1);
    Form.reject();
}

void TstSichern::wiederherstellen() {
    TSichernForm Form;
    Einfach(Form, false);
    // Backup files get Gesichert and the data file is older, so the question names 5a.SGV without
    // the "newer" note.
    QVERIFY(Schreiben(W(QStringLiteral("stick/SgvDaten/5a.SGV")), Klassendatei(131074, 8)));
    QVERIFY(Schreiben(W(QStringLiteral("daten/5a.SGV")), "alter Stand"));
    // A class only in the data folder is neither named nor replaced.
    QVERIFY(Schreiben(W(QStringLiteral("daten/9z.SGV")), "nur hier"));
    QVERIFY(Zeitstempel(W(QStringLiteral("stick/SgvDaten/5a.SGV")), Gesichert));
    QVERIFY(Zeitstempel(W(QStringLiteral("daten/5a.SGV")), VorDerSicherung));
    Form.setWindowTitle(QStringLiteral("Datendateien wiederherstellen von"));
    QVERIFY(Zeigen(Form));
    TModalHelfer Helfer;
    // The answers are used in order: Yes to the question, then Ok to the final message.
    Helfer.Antwort(QMessageBox::Yes).Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QVERIFY(LaufAbwarten(Form));
    // The file it replaced is kept in a folder of the data folder, which the final message names.
    const QString Aufbewahrt = Form.AufbewahrOrdner();
    QVERIFY2(Aufbewahrt.startsWith(W(QStringLiteral("daten/Vor der Wiederherstellung "))), qPrintable(Aufbewahrt));
    QCOMPARE(Helfer.Texte,
             (QStringList{QStringLiteral("Die Wiederherstellung von \"%1\" ersetzt im Datenordner diese Dateien:\r\n"
                                         "\"5a.SGV\"\r\nDie bisherigen Dateien werden vorher in den Ordner \"%2\" "
                                         "kopiert.\r\nSoll wiederhergestellt werden?")
                              .arg(W(QStringLiteral("stick/SgvDaten/")), Aufbewahrt),
                          QStringLiteral("Die Datendateien wurden erfolgreich von \"%1\" wiederhergestellt!\r\n"
                                         "Die Dateien, die ersetzt wurden, liegen so, wie sie vorher waren, im Ordner "
                                         "\"%2\": \"5a.SGV\".")
                              .arg(W(QStringLiteral("stick/SgvDaten/")), Aufbewahrt)}));
    QCOMPARE(Helfer.Symbole, (QList<QMessageBox::Icon>{QMessageBox::Question, QMessageBox::Information}));
    // The file is kept first, then copied from the stick, then compared.
    QCOMPARE(LogZeilen(Form.RichEdit1),
             (QStringList{
                 "Kopierverlauf:", QStringLiteral("Aufbewahren: \"5a.SGV\" --> \"%1\" ...").arg(Aufbewahrt + "5a.SGV"),
                 QStringLiteral("Kopiere: \"%1\" --> \"5a.SGV\" ...").arg(W("stick/SgvDaten/5a.SGV")),
                 QStringLiteral("Vergleiche: \"%1\" --> \"5a.SGV\" ...").arg(W("stick/SgvDaten/5a.SGV"))}));
    QCOMPARE(Lesen(W(QStringLiteral("daten/5a.SGV"))), Klassendatei(131074, 8));
    QCOMPARE(Lesen(W(QStringLiteral("daten/9z.SGV"))), QByteArray("nur hier"));
    // Only the replaced file is kept; 9z.SGV was not touched, so it is not there.
    QCOMPARE(Inhalt(Aufbewahrt), QStringList{QStringLiteral("5a.SGV")});
    QCOMPARE(Lesen(Aufbewahrt + QStringLiteral("5a.SGV")), QByteArray("alter Stand"));
    // What the main window reads again.
    QCOMPARE(Form.WiederhergestellteDateien(), QStringList{W(QStringLiteral("daten/5a.SGV"))});
    Form.reject();
}

void TstSichern::pruefen_data() {
    QTest::addColumn<bool>("SichernS");
    // For example, "5a.SGV=gut2": the class file 5a.SGV with the distinguishing digit 2.
    QTest::addColumn<QStringList>("Quelle");  // "name=kind" in the source folder: the data folder or the stick's
    QTest::addColumn<QStringList>("Ziel");    // the same in the target folder before the run
    QTest::addColumn<QString>("Antwort");     // to the question before a restore: Ja, Nein, Enter; empty: none
    QTest::addColumn<QStringList>("Texte");   // the boxes; %1 the stick's backup folder, %2 the kept files' folder
    QTest::addColumn<QStringList>("Nachher"); // the target's class files afterwards
    QTest::addColumn<QStringList>("Kopien");  // the kept files afterwards
    // Kinds: gutN a class file, kaputt one that ends inside a field, fremd another format, leer an empty file,
    // link a link to no file, ordner a folder of that name that holds a file; "!" after a data folder's file:
    // saved after its backup was made. In the texts %3 is the data folder.

    const QString Bleibt = QStringLiteral("Von ihnen bleibt auf dem Laufwerk die frühere Sicherung, wo es eine gab.");
    const QString BleibenHier = QStringLiteral("Sie bleiben im Datenordner, wie sie waren.");
    const QString Frage = QStringLiteral("Die Wiederherstellung von \"%1\" ersetzt im Datenordner diese Dateien:\r\n");
    const QString Kopieren =
        QStringLiteral("Die bisherigen Dateien werden vorher in den Ordner \"%2\" kopiert.\r\nSoll wiederhergestellt "
                       "werden?");
    const QString Liegen = QStringLiteral("Die Dateien, die ersetzt wurden, liegen so, wie sie vorher waren, im Ordner "
                                          "\"%2\": ");
    const QString Erfolg = QStringLiteral("Die Datendateien wurden erfolgreich von \"%1\" wiederhergestellt!\r\n");

    // A broken class file is not copied, so the good backup of 5a.SGV stays on the stick. A
    // partial result ends with a warning that lists what was not saved.
    QTest::newRow("sichern: eine beschaedigte Datei laesst die gute Sicherung stehen")
        << true << QStringList{"5a.SGV=kaputt", "6b.SGV=gut2"} << QStringList{"5a.SGV=gut1"} << ""
        << QStringList{"Gesichert in \"%1\" wurden: \"6b.SGV\".\r\nNicht gesichert wurden:\r\n\"5a.SGV\" (die Datei "
                       "ist beschädigt)\r\n" +
                       Bleibt}
        << QStringList{"5a.SGV=gut1", "6b.SGV=gut2"} << QStringList{};
    // Another format, an empty file and a link to nowhere give three different reasons. With none
    // copied, the message says no file was saved, and the earlier backups stay.
    QTest::newRow("sichern: fremdes Format, leere Datei, verwaister Link")
        << true << QStringList{"5a.SGV=fremd", "6b.SGV=leer", "7c.SGV=link"}
        << QStringList{"5a.SGV=gut1", "7c.SGV=gut3"} << ""
        << QStringList{"Es wurde keine Datei in \"%1\" gesichert.\r\nNicht gesichert wurden:\r\n\"5a.SGV\" (die Datei "
                       "hat ein unbekanntes Dateiformat)\r\n\"6b.SGV\" (die Datei ist beschädigt)\r\n\"7c.SGV\" (die "
                       "Datei lässt sich nicht lesen)\r\n" +
                       Bleibt}
        << QStringList{"5a.SGV=gut1", "7c.SGV=gut3"} << QStringList{};
    // A broken backup is skipped even though the data file is newer. The only other file, 6b.SGV,
    // is new to the data folder, so there is no question.
    QTest::newRow("wiederherstellen: eine beschaedigte Sicherung laesst die gute Klasse stehen")
        << false << QStringList{"5a.SGV=kaputt", "6b.SGV=gut2"} << QStringList{"5a.SGV=gut1!"} << ""
        << QStringList{"Wiederhergestellt von \"%1\" wurden: \"6b.SGV\".\r\nNicht wiederhergestellt wurden:\r\n"
                       "\"5a.SGV\" (die Sicherung auf dem Laufwerk ist beschädigt)\r\n" +
                       BleibenHier}
        << QStringList{"5a.SGV=gut1", "6b.SGV=gut2"} << QStringList{};
    // The question names only the file that will be replaced; the file in another format is only
    // reported afterwards, and only the replaced 6b.SGV is kept.
    QTest::newRow("wiederherstellen: fremdes Format bleibt aus, die ersetzte Klasse wird aufbewahrt")
        << false << QStringList{"5a.SGV=fremd", "6b.SGV=gut2"} << QStringList{"5a.SGV=gut1", "6b.SGV=gut3"} << "Ja"
        << QStringList{Frage + "\"6b.SGV\"\r\n" + Kopieren,
                       "Wiederhergestellt von \"%1\" wurden: \"6b.SGV\".\r\nNicht wiederhergestellt wurden:\r\n"
                       "\"5a.SGV\" (die Sicherung auf dem Laufwerk hat ein unbekanntes Dateiformat)\r\n" +
                           BleibenHier + "\r\n" + Liegen + "\"6b.SGV\"."}
        << QStringList{"5a.SGV=gut1", "6b.SGV=gut2"} << QStringList{"6b.SGV=gut3"};
    // A data file saved after the backup is marked in the question, and a one-file warning
    // follows. 7c.SGV, only in the data folder, stays.
    QTest::newRow("wiederherstellen: die neuere Klasse wird in der Frage genannt")
        << false << QStringList{"5a.SGV=gut2", "6b.SGV=gut3"}
        << QStringList{"5a.SGV=gut1!", "6b.SGV=gut4", "7c.SGV=gut5"} << "Ja"
        << QStringList{Frage +
                           "\"5a.SGV\" (im Datenordner neuer als die Sicherung)\r\n\"6b.SGV\"\r\nAchtung: Eine "
                           "Datei wurde nach der Sicherung geändert; ihre Änderungen stehen danach nur noch in "
                           "der aufbewahrten Datei.\r\n" +
                           Kopieren,
                       Erfolg + Liegen + "\"5a.SGV\", \"6b.SGV\"."}
        << QStringList{"5a.SGV=gut2", "6b.SGV=gut3", "7c.SGV=gut5"} << QStringList{"5a.SGV=gut1", "6b.SGV=gut4"};
    // With two newer files, the warning gives the count, 2, and the plural.
    QTest::newRow("wiederherstellen: zwei neuere Klassen")
        << false << QStringList{"5a.SGV=gut2", "6b.SGV=gut3"} << QStringList{"5a.SGV=gut1!", "6b.SGV=gut4!"} << "Ja"
        << QStringList{Frage +
                           "\"5a.SGV\" (im Datenordner neuer als die Sicherung)\r\n\"6b.SGV\" (im Datenordner "
                           "neuer als die Sicherung)\r\nAchtung: 2 Dateien wurden nach der Sicherung geändert; "
                           "ihre Änderungen stehen danach nur noch in den aufbewahrten Dateien.\r\n" +
                           Kopieren,
                       Erfolg + Liegen + "\"5a.SGV\", \"6b.SGV\"."}
        << QStringList{"5a.SGV=gut2", "6b.SGV=gut3"} << QStringList{"5a.SGV=gut1", "6b.SGV=gut4"};
    const QString Nichts = QStringLiteral("Es wurde nichts wiederhergestellt. Die Dateien im Datenordner bleiben, wie "
                                          "sie waren.");
    // No leaves the data folder as it was: nothing is kept, no folder is made, and the second box
    // says nothing was restored.
    QTest::newRow("wiederherstellen: Nein kopiert nichts")
        << false << QStringList{"5a.SGV=gut2", "6b.SGV=gut3"} << QStringList{"5a.SGV=gut1!"} << "Nein"
        << QStringList{Frage +
                           "\"5a.SGV\" (im Datenordner neuer als die Sicherung)\r\nAchtung: Eine Datei wurde "
                           "nach der Sicherung geändert; ihre Änderungen stehen danach nur noch in der "
                           "aufbewahrten Datei.\r\n" +
                           Kopieren,
                       Nichts}
        << QStringList{"5a.SGV=gut1"} << QStringList{};
    // Return in the question counts as No, so No is the default button.
    QTest::newRow("wiederherstellen: Enter in der Frage ist Nein")
        << false << QStringList{"5a.SGV=gut2"} << QStringList{"5a.SGV=gut1"} << "Enter"
        << QStringList{Frage + "\"5a.SGV\"\r\n" + Kopieren, Nichts} << QStringList{"5a.SGV=gut1"} << QStringList{};
    // A broken data file is still replaced, and it is kept as it was.
    QTest::newRow("wiederherstellen: eine beschaedigte Klasse wird ersetzt und aufbewahrt")
        << false << QStringList{"5a.SGV=gut2"} << QStringList{"5a.SGV=kaputt"} << "Ja"
        << QStringList{Frage + "\"5a.SGV\"\r\n" + Kopieren, Erfolg + Liegen + "\"5a.SGV\"."}
        << QStringList{"5a.SGV=gut2"} << QStringList{"5a.SGV=kaputt"};
    // 5a.SGV has the same bytes on both sides. Though marked newer, it is neither named, copied
    // over nor kept; only 6b.SGV is.
    QTest::newRow("wiederherstellen: eine unveraenderte Klasse wird weder genannt noch aufbewahrt")
        << false << QStringList{"5a.SGV=gut2", "6b.SGV=gut3"} << QStringList{"5a.SGV=gut2!", "6b.SGV=gut1"} << "Ja"
        << QStringList{Frage + "\"6b.SGV\"\r\n" + Kopieren, Erfolg + Liegen + "\"6b.SGV\"."}
        << QStringList{"5a.SGV=gut2", "6b.SGV=gut3"} << QStringList{"6b.SGV=gut1"};
    // 6b.SGV in the data folder is a folder, so the copy of 6b fails. "%16b.SGV" becomes the stick
    // folder followed by 6b.SGV. The question names only 5a.SGV, which was kept and restored
    // before the failure, and the error names the kept files.
    QTest::newRow("wiederherstellen: ein Kopierfehler nennt die aufbewahrten Dateien")
        << false << QStringList{"5a.SGV=gut2", "6b.SGV=gut3"} << QStringList{"5a.SGV=gut1", "6b.SGV=ordner"} << "Ja"
        << QStringList{Frage + "\"5a.SGV\"\r\n" + Kopieren,
                       "Fehler beim Kopieren der Datei \"%16b.SGV\" nach \"%3\"!\r\nDer Kopiervorgang wird "
                       "abgebrochen.\r\nDie Dateien, die ersetzt werden sollten, liegen so, wie sie vorher waren, im "
                       "Ordner \"%2\": \"5a.SGV\"."}
        << QStringList{"5a.SGV=gut2"} << QStringList{"5a.SGV=gut1"};
    // Files new to the data folder replace nothing, so there is no question and no kept folder,
    // only the short success message.
    QTest::newRow("wiederherstellen: nur neue Klassen, keine Frage")
        << false << QStringList{"5a.SGV=gut2"} << QStringList{"6b.SGV=gut1"} << ""
        << QStringList{"Die Datendateien wurden erfolgreich von \"%1\" wiederhergestellt!"}
        << QStringList{"5a.SGV=gut2", "6b.SGV=gut1"} << QStringList{};
}

// Every file is read with the class file reader before it replaces another; a restore says what it replaces,
// asks, and keeps the replaced files where the final message says.
void TstSichern::pruefen() {
    QFETCH(bool, SichernS);
    QFETCH(QStringList, Quelle);
    QFETCH(QStringList, Ziel);
    QFETCH(QString, Antwort);
    QFETCH(QStringList, Texte);
    QFETCH(QStringList, Nachher);
    QFETCH(QStringList, Kopien);
    TSichernForm Form;
    Einfach(Form, SichernS);
    const QString Daten = W(QStringLiteral("daten/"));
    const QString Stick = W(QStringLiteral("stick/SgvDaten/"));
    // Builds the folder from "name=kind" entries. DatenS tells whether the folder is the data
    // folder, which decides the timestamps; a trailing "!" marks a data file saved after the
    // backup.
    const auto Anlegen = [](const QString &AOrdner, const QStringList &ADateien, bool DatenS) {
        for (const QString &Datei : ADateien) {
            const QString Name = Datei.section(QLatin1Char('='), 0, 0);
            QString Art = Datei.section(QLatin1Char('='), 1);
            const bool NeuerS = Art.endsWith(QLatin1Char('!'));
            Art.remove(QLatin1Char('!'));
            // "ordner": a folder of that name holding a file, which blocks a copy and is not a
            // class file.
            if (Art == QLatin1String("ordner")) {
                QVERIFY(Schreiben(AOrdner + Name + QStringLiteral("/im Weg"), "x"));
                continue;
            }
            // "link": a link to the missing file "weg", so the name exists but cannot be read.
            if (Art == QLatin1String("link")) {
                QVERIFY(QDir().mkpath(AOrdner));
                QVERIFY(QFile::link(AOrdner + QStringLiteral("weg"), AOrdner + Name));
                continue;
            }
            // "kaputt" is a 300-byte class file with its last byte cut off. "gutN" is a 100-byte
            // class file with the digit N.
            QVERIFY(Schreiben(AOrdner + Name, Art == QLatin1String("kaputt")  ? Klassendatei(300, 5).chopped(1)
                                              : Art == QLatin1String("fremd") ? QByteArray("PK\x03\x04 kein SGV01")
                                              : Art == QLatin1String("leer")
                                                  ? QByteArray()
                                                  : Klassendatei(100, Art.back().digitValue())));
            // Stick files get Gesichert. Data files get NachDerSicherung when marked "!", else
            // VorDerSicherung. Links and blocking folders get no timestamp.
            QVERIFY(Zeitstempel(AOrdner + Name, !DatenS ? Gesichert : NeuerS ? NachDerSicherung : VorDerSicherung));
        }
    };
    // The expected bytes for a kind. Only "kaputt" and "gutN" appear in Nachher and Kopien.
    const auto Bytes = [](const QString &AArt) {
        return AArt == QLatin1String("kaputt") ? Klassendatei(300, 5).chopped(1)
                                               : Klassendatei(100, AArt.back().digitValue());
    };
    // The source is the data folder when backing up and the stick's backup folder when restoring;
    // the target is the other one.
    Anlegen(SichernS ? Daten : Stick, Quelle, SichernS);
    Anlegen(SichernS ? Stick : Daten, Ziel, !SichernS);
    const QString ZielOrdner = SichernS ? Stick : Daten;
    QVERIFY(Zeigen(Form));

    // Taken before the run, to bound the time in the kept folder's name.
    const QDateTime Anfang = QDateTime::currentDateTime();
    TModalHelfer Helfer;
    // The answer to the question is queued before the Ok for the final box, matching the order in
    // which the boxes open.
    if (Antwort == QLatin1String("Ja"))
        Helfer.Antwort(QMessageBox::Yes);
    else if (Antwort == QLatin1String("Nein"))
        Helfer.Antwort(QMessageBox::No);
    else if (Antwort == QLatin1String("Enter"))
        Helfer.Dann([&Helfer](QWidget *AFenster) {
            auto *Box = qobject_cast<QMessageBox *>(AFenster);
            QVERIFY(Box);
            Helfer.Texte.append(Box->text());
            Helfer.Symbole.append(Box->icon());
            QTest::keyClick(Box, Qt::Key_Return);
        });
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QVERIFY(LaufAbwarten(Form));
    // No box opened beyond the scripted ones.
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Helfer.Offen(), 0);

    // The kept files' folder: named in the question with the time of the run.
    const QRegularExpression Ordnername(
        QStringLiteral("Vor der Wiederherstellung (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d)"));
    // The question holds the kept folder's name. Rows with no question have none, and Aufbewahrt
    // stays empty.
    const QRegularExpressionMatch Treffer = Ordnername.match(Helfer.Texte.join(QLatin1Char('\n')));
    QString Aufbewahrt;
    if (Treffer.hasMatch()) {
        Aufbewahrt = Daten + Treffer.captured(0) + QLatin1Char('/');
        const QDateTime Zeit = QDateTime::fromString(Treffer.captured(1), QStringLiteral("yyyy-MM-dd HH-mm"));
        // The name has minute precision, so the lower bound allows 60 seconds before the start.
        QVERIFY2(Zeit >= Anfang.addSecs(-60) && Zeit <= QDateTime::currentDateTime(), qPrintable(Treffer.captured(1)));
    }
    QStringList Erwartet;
    // A copy of each text has %1, %2 and %3 replaced. %16b.SGV thus becomes the stick folder
    // directly followed by 6b.SGV.
    for (const QString &Text : std::as_const(Texte))
        Erwartet.append(QString(Text)
                            .replace(QStringLiteral("%1"), Stick)
                            .replace(QStringLiteral("%2"), Aufbewahrt)
                            .replace(QStringLiteral("%3"), Daten));
    QCOMPARE(Helfer.Texte, Erwartet);
    // The first box must be a question whenever an answer was scripted; with no answer the check
    // compares the value with itself.
    QCOMPARE(Helfer.Symbole.value(0), Antwort.isEmpty() ? Helfer.Symbole.value(0) : QMessageBox::Question);
    // The last box is Critical for an error and Warning when files were not processed ("Nicht ").
    // Otherwise it is Information, including the "nichts" of a No.
    QCOMPARE(Helfer.Symbole.last(), Texte.last().startsWith(QStringLiteral("Fehler")) ? QMessageBox::Critical
                                    : Texte.last().contains(QStringLiteral("Nicht ")) ? QMessageBox::Warning
                                                                                      : QMessageBox::Information);

    // The target holds exactly these class files, byte for byte.
    QStringList Namen;
    // Each expected target file must have exactly its expected bytes.
    for (const QString &Datei : std::as_const(Nachher)) {
        const QString Name = Datei.section(QLatin1Char('='), 0, 0);
        Namen.append(Name);
        QCOMPARE(Lesen(ZielOrdner + Name), Bytes(Datei.section(QLatin1Char('='), 1)));
    }
    // Kopieren::Datendateien finds exactly these names, so no extra class file appeared and a
    // blocking folder is not counted.
    QCOMPARE(Kopieren::Datendateien(ZielOrdner), Namen);

    // The kept copies, byte for byte and with the time of their last save, in the folder the message names, and
    // never listed as classes.
    const QStringList Ordner =
        QDir(Daten).entryList({QStringLiteral("Vor der Wiederherstellung*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    // The form reports a kept folder only when files were actually kept.
    QCOMPARE(Form.AufbewahrOrdner(), Kopien.isEmpty() ? QString() : Aufbewahrt);
    if (Kopien.isEmpty()) {
        QCOMPARE(Ordner, QStringList());
    } else {
        QCOMPARE(Ordner, QStringList{QDir(Aufbewahrt).dirName()});
        QStringList Aufbewahrte;
        for (const QString &Datei : std::as_const(Kopien)) {
            const QString Name = Datei.section(QLatin1Char('='), 0, 0);
            Aufbewahrte.append(Name);
            QCOMPARE(Lesen(Aufbewahrt + Name), Bytes(Datei.section(QLatin1Char('='), 1)));
            // A kept file keeps its last-save time: NachDerSicherung when its data entry was
            // marked "!", else VorDerSicherung.
            const bool NeuerS = Ziel.contains(Datei + QLatin1Char('!'));
            QCOMPARE(QFileInfo(Aufbewahrt + Name).lastModified(), NeuerS ? NachDerSicherung : VorDerSicherung);
        }
        QCOMPARE(Inhalt(Aufbewahrt), Aufbewahrte);
        // The class list of the data folder counts only the readable classes. The kept folder
        // inside it adds none.
        int Lesbar = 0;
        for (const QString &Datei : std::as_const(Nachher))
            Lesbar += Datei.contains(QStringLiteral("=gut")) ? 1 : 0;
        QCOMPARE(int(KlassenListe(Daten).size()), Lesbar);
    }
    Form.reject();
}

// The run waits for the teacher's answer, not for the volume: a question left open for longer than the watch's
// five seconds does not make the log say that the volume does not answer.
void TstSichern::frageOhneStillemeldung() {
    TSichernForm Form;
    Einfach(Form, false);
    // The data file differs from the backup, so the question opens and the run waits for it.
    QVERIFY(Schreiben(W(QStringLiteral("stick/SgvDaten/5a.SGV")), Klassendatei(100, 2)));
    QVERIFY(Schreiben(W(QStringLiteral("daten/5a.SGV")), Klassendatei(100, 1)));
    QVERIFY(Zeigen(Form));
    TModalHelfer Helfer;
    Helfer.Dann([&Helfer](QWidget *AFenster) {
        auto *Box = qobject_cast<QMessageBox *>(AFenster);
        QVERIFY(Box);
        Helfer.Texte.append(Box->text());
        // Waits longer than the five-second watch before answering Yes.
        QTest::qWait(6500);
        Box->button(QMessageBox::Yes)->click();
    });
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QVERIFY(LaufAbwarten(Form));
    // Exactly the question and the success message, and the log has no line saying the volume does
    // not answer.
    QCOMPARE(Helfer.Texte.size(), 2);
    QVERIFY2(Helfer.Texte.at(1).startsWith(QStringLiteral("Die Datendateien wurden erfolgreich")),
             qPrintable(Helfer.Texte.at(1)));
    QVERIFY2(!Form.RichEdit1->toPlainText().contains(QStringLiteral("antwortet")),
             qPrintable(Form.RichEdit1->toPlainText()));
    QCOMPARE(Lesen(W(QStringLiteral("daten/5a.SGV"))), Klassendatei(100, 2));
    Form.reject();
}

void TstSichern::abbruchBeimWiederherstellen_data() {
    QTest::addColumn<bool>("GleichS"); // the stop comes with the Ja, else once the copy has begun
    QTest::newRow("gleich nach Ja") << true;
    QTest::newRow("beim Kopieren") << false;
}

// A restore stopped with "Abbrechen" after the question: stopped before the files are kept, it keeps none and
// leaves no folder; stopped later, its final message, whatever it says of the copy, names the folder that keeps the
// replaced file. The dialog stays open.
void TstSichern::abbruchBeimWiederherstellen() {
    QFETCH(bool, GleichS);
    TSichernForm Form;
    Einfach(Form, false);
    // A large backup against a small data file, so the two can be told apart afterwards.
    const QByteArray Neu = Klassendatei(40 * 65537 + 11, 2);
    const QByteArray Alt = Klassendatei(500, 1);
    QVERIFY(Schreiben(W(QStringLiteral("stick/SgvDaten/5a.SGV")), Neu));
    QVERIFY(Schreiben(W(QStringLiteral("daten/5a.SGV")), Alt));
    QVERIFY(Zeigen(Form));
    TModalHelfer Helfer;
    // Answers Yes; in the "gleich" row, Abbrechen is clicked right after, before anything is kept.
    Helfer.Dann([&Helfer, &Form, GleichS](QWidget *AFenster) {
        auto *Box = qobject_cast<QMessageBox *>(AFenster);
        QVERIFY(Box);
        Helfer.Texte.append(Box->text());
        Box->button(QMessageBox::Yes)->click();
        if (GleichS)
            Form.KnopfAbbrechen->click();
    });
    Helfer.Antwort(QMessageBox::Ok);
    // In the other row the stop comes once the log shows the first copy line, after the file was
    // kept.
    if (!GleichS)
        QObject::connect(Form.RichEdit1, &QPlainTextEdit::textChanged, &Form, [&Form] {
            if (Form.RichEdit1->toPlainText().contains(QStringLiteral("Kopiere: ")))
                Form.KnopfAbbrechen->click();
        });
    Form.Button1->click();
    QVERIFY(LaufAbwarten(Form));
    QCOMPARE(Helfer.Texte.size(), 2);
    const QString Text = Helfer.Texte.at(1);
    if (GleichS) {
        // Stopped early, nothing is kept or restored, no folder is made, and the data file keeps
        // its old bytes.
        QCOMPARE(Text,
                 QStringLiteral("Die Wiederherstellung wurde abgebrochen.\r\nEs wurde keine Datei "
                                "wiederhergestellt.\r\nNicht wiederhergestellt wurden: \"5a.SGV\". Sie bleiben im "
                                "Datenordner, wie sie waren."));
        QCOMPARE(Form.AufbewahrOrdner(), QString());
        QCOMPARE(QDir(W(QStringLiteral("daten"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(Lesen(W(QStringLiteral("daten/5a.SGV"))), Alt);
    } else {
        QVERIFY2(!Form.AufbewahrOrdner().isEmpty(), qPrintable(Text));
        // Stopped during the copy, the message names the kept folder, which holds the old bytes.
        QVERIFY2(Text.contains(QStringLiteral("im Ordner \"%1\"").arg(Form.AufbewahrOrdner())), qPrintable(Text));
        QCOMPARE(Lesen(Form.AufbewahrOrdner() + QStringLiteral("5a.SGV")), Alt);
        const QByteArray Jetzt = Lesen(W(QStringLiteral("daten/5a.SGV")));
        // The copy may or may not have finished before the stop took effect, so either content is
        // allowed.
        QVERIFY(Jetzt == Alt || Jetzt == Neu);
    }
    // "Abbrechen" leaves the dialog open for the next run.
    QVERIFY(Form.isVisible());
    // Abbrechen is hidden again after the run.
    QVERIFY(!Form.KnopfAbbrechen->isVisible());
    QVERIFY(Form.Button1->isEnabled());
    QCOMPARE(Form.focusWidget(), Form.ListBox1);
    Form.reject();
}

void TstSichern::pruefungGescheitert() {
    TSichernForm Form;
    Einfach(Form, true);
    // The data folder holds only a .BAK file, so no class is found to back up.
    QVERIFY(Schreiben(W(QStringLiteral("daten/5a.SGV.BAK")), "nur eine Sicherungsdatei"));
    QVERIFY(Zeigen(Form));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QVERIFY(LaufAbwarten(Form));
    QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Es sind keine Datendateien zum Sichern vorhanden!")});
    // The check fails before any copy, so only the header is logged.
    QCOMPARE(LogZeilen(Form.RichEdit1), QStringList{QStringLiteral("Kopierverlauf:")});
    // The backup folder was made before the check and stays until the next scan.
    QVERIFY(QFileInfo(W(QStringLiteral("stick/SgvDaten"))).isDir());
    // With nothing to back up, Sichern is disabled and focus moves to Aktualisieren.
    QVERIFY(!Form.Button1->isEnabled());
    QCOMPARE(Form.focusWidget(), Form.Button2);
    // The window must be active for the F5 shortcut to fire.
    Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    // F5 scans again: Sichern is enabled, and the empty backup folder the failed run left is
    // removed.
    QTest::keyClick(Form.Button2, Qt::Key_F5);
    QVERIFY(Form.Button1->isEnabled());
    QVERIFY(!QFileInfo::exists(W(QStringLiteral("stick/SgvDaten"))));
    Form.reject();
}

void TstSichern::kopierFehler() {
    TSichernForm Form;
    Einfach(Form, true);
    QVERIFY(Schreiben(W(QStringLiteral("daten/a.SGV")), Klassendatei(20, 1)));
    QVERIFY(Schreiben(W(QStringLiteral("daten/b.SGV")), Klassendatei(30, 2)));
    // The copy of b.SGV cannot take its place: a folder of that name is in the way.
    QVERIFY(Schreiben(W(QStringLiteral("stick/SgvDaten/b.SGV/im Weg")), "x"));
    QVERIFY(Zeigen(Form));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QVERIFY(LaufAbwarten(Form));
    // The message names the source file and the target folder, and the run stops.
    QCOMPARE(Helfer.Texte,
             QStringList{QStringLiteral("Fehler beim Kopieren der Datei \"%1\" nach \"%2\"!\r\n"
                                        "Der Kopiervorgang wird abgebrochen.")
                             .arg(W(QStringLiteral("daten/b.SGV")), W(QStringLiteral("stick/SgvDaten/")))});
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Critical});
    // The header plus the copy lines of a.SGV and b.SGV; no "Vergleiche" line, since the error
    // ends the run before the comparisons.
    QCOMPARE(LogZeilen(Form.RichEdit1).size(), 3); // two copy lines, no comparison
    QVERIFY(Form.Button1->isEnabled());
    // After an error the dialog is ready for a new run, with focus in the list.
    QCOMPARE(Form.focusWidget(), Form.ListBox1);
    Form.reject();
}

void TstSichern::datenordnerIstSicherungsordner() {
    TSichernForm Form;
    Einfach(Form, true);
    // Set after Einfach, so the data folder is the stick's own backup folder.
    Form.DatenOrdner = W(QStringLiteral("stick/SgvDaten/"));
    QVERIFY(Schreiben(W(QStringLiteral("stick/SgvDaten/5a.SGV")), Muster(1000)));
    QVERIFY(Zeigen(Form));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QVERIFY(LaufAbwarten(Form));
    // A single critical box says that the data folder is the backup folder itself, and the file
    // there keeps its bytes.
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Critical});
    QVERIFY2(Helfer.Texte.value(0).contains(QStringLiteral("ist selbst der Sicherungsordner")),
             qPrintable(Helfer.Texte.value(0)));
    QCOMPARE(Lesen(W(QStringLiteral("stick/SgvDaten/5a.SGV"))), Muster(1000));
    // After this error Sichern stays disabled.
    QVERIFY(!Form.Button1->isEnabled());
    Form.reject();
}

void TstSichern::schliessenWaehrendDesLaufs_data() {
    QTest::addColumn<QString>("Weg");
    QTest::newRow("Escape im Verlauf") << "Escape im Verlauf";
    QTest::newRow("Escape im Fenster") << "Escape im Fenster";
    QTest::newRow("Schließen") << "Schließen";
    QTest::newRow("Schließfeld") << "Schließfeld";
}

// Escape, "Schließen" and the close box during a run do not stop it: the run goes on to its end and its final
// message, then the dialog closes. The close is asked for while the restore waits for the answer to its question,
// so that the run is surely still under way; while it goes, the progress and "Abbrechen" are shown and the other
// buttons are blocked.
void TstSichern::schliessenWaehrendDesLaufs() {
    QFETCH(QString, Weg);
    TSichernForm Form;
    Einfach(Form, false);
    // The data file differs, so the restore asks and the close can be tried while it waits.
    const QByteArray Neu = Klassendatei(40 * 65537 + 11, 2);
    QVERIFY(Schreiben(W(QStringLiteral("stick/SgvDaten/5a.SGV")), Neu));
    QVERIFY(Schreiben(W(QStringLiteral("daten/5a.SGV")), Klassendatei(500, 1)));
    QVERIFY(Zeigen(Form));

    // Set inside the question handler, while the run is under way, and checked after it ends.
    bool BalkenS = false, AbbrechenS = false, Knopf1S = true, Knopf2S = true, NachSchliessenSichtbarS = false,
         NachSchliessenLaeuftS = false;
    QString Knopf3;
    QRect Log, Balken, Abbrechen;
    TModalHelfer Helfer;
    // Records the layout and button states, asks for the close in the row's way, records whether
    // the dialog is still shown and running, then answers Yes so the run goes on.
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Box = qobject_cast<QMessageBox *>(AFenster);
        QVERIFY(Box);
        Helfer.Texte.append(Box->text());
        Log = Form.RichEdit1->geometry();
        Balken = Form.Fortschritt->geometry();
        Abbrechen = Form.KnopfAbbrechen->geometry();
        BalkenS = Form.Fortschritt->isVisible();
        AbbrechenS = Form.KnopfAbbrechen->isVisible() && Form.KnopfAbbrechen->isEnabled();
        Knopf1S = Form.Button1->isEnabled();
        Knopf2S = Form.Button2->isEnabled();
        Knopf3 = Form.Button3->text();
        if (Weg == QLatin1String("Escape im Verlauf"))
            QTest::keyClick(Form.RichEdit1, Qt::Key_Escape);
        else if (Weg == QLatin1String("Escape im Fenster"))
            QTest::keyClick(&Form, Qt::Key_Escape);
        else if (Weg == QLatin1String("Schließen"))
            Form.Button3->click();
        else
            Form.close();
        NachSchliessenSichtbarS = Form.isVisible();
        NachSchliessenLaeuftS = Form.Laeuft();
        // Answered only after the close request, so the close has to wait for the rest of the run.
        Box->button(QMessageBox::Yes)->click();
    });
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QVERIFY(LaufAbwarten(Form));
    QVERIFY2(BalkenS, "the progress bar was not shown during the run");
    QVERIFY2(AbbrechenS, "\"Abbrechen\" was not offered during the run");
    // "Abbrechen" right of the progress bar, below the log and above the button row, which stays as it was.
    QCOMPARE(Abbrechen.right(), Log.right());
    QVERIFY(Balken.left() == Log.left() && Balken.right() < Abbrechen.left());
    QVERIFY(Log.bottom() < Balken.top() && Log.bottom() < Abbrechen.top());
    // Both lie below the log and above the button row, and Abbrechen has the same size as the
    // other buttons.
    QVERIFY(Abbrechen.bottom() < Form.Button1->y());
    QCOMPARE(Abbrechen.size(), Form.Button3->size());
    // During a run Sichern and Aktualisieren are blocked, and Schließen keeps its text.
    QVERIFY(!Knopf1S);
    QVERIFY(!Knopf2S);
    QCOMPARE(Knopf3, QStringLiteral("S&chließen"));
    // The close request neither hid the dialog nor stopped the run.
    QVERIFY2(NachSchliessenSichtbarS, "the dialog closed in the middle of the run");
    QVERIFY2(NachSchliessenLaeuftS, "the close ended the run");
    // The run went to its end: its final message is the success, the data folder holds the restored class; then
    // the close took effect.
    QCOMPARE(Helfer.Texte.size(), 2);
    QVERIFY2(Helfer.Texte.at(1).startsWith(QStringLiteral("Die Datendateien wurden erfolgreich von")),
             qPrintable(Helfer.Texte.at(1)));
    QCOMPARE(Lesen(W(QStringLiteral("daten/5a.SGV"))), Neu);
    // The log tells the user that the window will close when the run ends.
    QVERIFY(
        LogZeilen(Form.RichEdit1).contains(QStringLiteral("Das Fenster schließt sich, wenn der Lauf beendet ist.")));
    // Once the run is over, the waiting close takes effect and the dialog ends Rejected.
    QVERIFY(!Form.isVisible());
    QCOMPARE(Form.result(), int(QDialog::Rejected));
    QVERIFY(!Form.KnopfAbbrechen->isVisible());
}

// Creates the application, which the widgets need, and runs every private slot as a test.
QTEST_MAIN(TstSichern)
#include "tst_sichern.moc"
