/*
 * Runs the main window TForm1 through the Qt Test framework, one private slot per behaviour, on
 * top of the fixture THauptfixture. Each test first lays class files and settings in the fixture's
 * temporary folders, then builds the window with Starten() or a TForm1 of its own, drives it with
 * key clicks, action triggers and direct calls, and checks fields, menu states, stored settings
 * and files on disk. Modal dialogs are met by a TModalHelfer: its answers and its Dann callbacks
 * must be set before the step that opens the dialog, and the tests then read back the texts and
 * icons it saw. The pairs named X_data and X are row tables and the tests that read them with
 * QFETCH. Some tests also use a failing file system, the XDG state folder where recovery copies
 * go, or the single-instance channel.
 */
#include "Fehlerdateisystem.h"
#include "Hauptfixture.h"
#include "app/Einstellungen.h"
#include "app/Meldungen.h"
#include "app/Haupt.h"
#include "app/Sprache.h"
#include "dialogs/Meldungsfenster.h"
#include "dialogs/Hintergrund.h"
#include "dialogs/Menuezugang.h"
#include "dialogs/Schriftdialog.h"
#include "data/Kalender.h"
#include "data/Klassendatei.h"
#include "dialogs/Fachliste.h"
#include "dialogs/Wochenliste.h"
#include "util/Einzelinstanz.h"
#include "util/Klang.h"
#include "util/Ordner.h"

#include <QtTest>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStyleOptionMenuItem>
#include <QTextCursor>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Hauptfixture;

namespace {
// The recovery copies in the state folder of the test.
QStringList Kopien() {
    // The state folder is read again from XDG_STATE_HOME on every call, so it always follows the
    // environment that is current. The trailing slash lets each file name be appended directly.
    const QString Zustand = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME")) + QStringLiteral("/Stundolog/");
    QStringList Pfade;
    // QDir::System is added so that a named pipe or other special file matching *.kopie is listed
    // as well, which the Pipe case of wiederherstellungStoerung relies on. A state folder that
    // does not exist gives an empty list, not an error.
    for (const QString &Name : QDir(Zustand).entryList({QStringLiteral("*.kopie")}, QDir::Files | QDir::System))
        Pfade.append(Zustand + Name);
    return Pfade;
}

// How a menu draws an item, as its style is told.
struct TOffenesMenue : QMenu {
    using QMenu::initStyleOption;
};
} // namespace

// QTest runs these private slots in the order they are declared. A slot named X_data fills the
// rows of slot X, and init and cleanup run around every test function, once for each data row.
class TstHaupt : public THauptfixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ersterStart();
    void startMitKlasse_data();
    void startMitKlasse();
    void startBeschaedigteDatei();
    void startOrdnerNichtAnlegbar();
    void startUnlesbareDatei_data();
    void startUnlesbareDatei();
    void listeNenntUnlesbare_data();
    void listeNenntUnlesbare();
    void ladenWirdUnlesbar_data();
    void ladenWirdUnlesbar();
    void speichernMitStrgS();
    void speichernOhneAenderung();
    void schliessenFragen_data();
    void schliessenFragen();
    void beendenFragen_data();
    void beendenFragen();
    void laden();
    void gleicherKlassenname_data();
    void gleicherKlassenname();
    void geschuetztesLeerzeichen_data();
    void geschuetztesLeerzeichen();
    void ladenMitAenderungen_data();
    void ladenMitAenderungen();
    void freigabe_data();
    void freigabe();
    void pfeiltasten();
    void statusZaehler();
    void titel();
    void textfeld();
    void wochenklang();
    void einstellungenGeschrieben();
    void wochendatumUmschalten();
    void beschleunigerEindeutig();
    void deutscheKnoepfe();
    void ordnerWechsel_data();
    void ordnerWechsel();
    void hintergrund();
    void hintergrundKontrast_data();
    void hintergrundKontrast();
    void farbschemaWechsel_data();
    void farbschemaWechsel();
    void sicherungsErinnerung_data();
    void sicherungsErinnerung();
    void sicherungsErinnerungWeicht_data();
    void sicherungsErinnerungWeicht();
    void wiederherstellung_data();
    void wiederherstellung();
    void wiederherstellungStoerung_data();
    void wiederherstellungStoerung();
    void wiederherstellungRelativerOrdner();
    void wiederherstellungOhneZustandsordner_data();
    void wiederherstellungOhneZustandsordner();
    void schriftart_data();
    void schriftart();
    void schriftartAbbrechen();
    void kontextmenue();
    void kuerzelVorrang();
    void gesperrtesKuerzel();
    void spruenge_data();
    void spruenge();
    void geheZuWoche();
    void nachrichtVonAussen();
    void programmordnerNichtBeschreibbar();
    void programmordnerInstalliert_data();
    void programmordnerInstalliert();

private:
    // Prepares an unreadable class file ADatei after AAblegen has laid the other files: with "Lesefehler" the data
    // folder is a link to the failing file system, whose reads of ADatei give EIO; with "ohne Leserecht" ADatei
    // loses its read permission (only without root); "Beschaedigt" writes a damaged file. Returns why the test must
    // skip, else an empty text; a failure of its own shows in QTest::currentTestFailed().
    QString UnlesbarVorbereiten(Fehlerdateisystem::TFehlerDateisystem &AFs, const QString &AArt, const QString &ADatei,
                                const std::function<void()> &AAblegen) {
        // Only the read-error kind needs the failing file system. When Unmoeglich reports a reason
        // it cannot be used here, that reason is handed back at once so the caller can skip the
        // test.
        if (AArt == QLatin1String("Lesefehler")) {
            if (const QString Warum = Fehlerdateisystem::Unmoeglich(); !Warum.isEmpty())
                return Warum;
            // Einhaengen returns an error text, and the text is empty when it succeeds.
            const QString Fehler = AFs.Einhaengen();
            // QVERIFY returns from the function it stands in, and that return is void. Calling it
            // inside an immediately run lambda lets this QString-returning helper use it, and the
            // caller learns of the failure through QTest::currentTestFailed().
            [&] { QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler)); }();
            // The data folder lies in prog (startOrdnerNichtAnlegbar shows prog/Stundolog is where
            // it is made). prog must exist before the link can be placed in it.
            QDir().mkpath(FOrdner->path() + QStringLiteral("/prog"));
            // chopped(1) drops the trailing slash of both paths, so the symbolic link is made at
            // the folder's own path and not as an entry inside it. After this, every file the test
            // lays in the data folder goes through the failing file system.
            [&] { QVERIFY(QFile::link(AFs.Wurzel().chopped(1), DatenOrdner().chopped(1))); }();
        }
        // Root reads a file whatever its permission bits say, so taking away the read bit would
        // prove nothing.
        if (AArt == QLatin1String("ohne Leserecht") && ::geteuid() == 0)
            return QStringLiteral("root reads every file: run this test as another user to cover a missing read "
                                  "permission");
        // A failed check in the mount steps ends the preparation here, before any file is laid.
        // The test then returns without skipping.
        if (QTest::currentTestFailed())
            return QString();
        // AAblegen runs after the link is made, so the other class files land in the same data
        // folder, on the failing file system in the read-error case.
        AAblegen();
        [&] {
            // The damaged kind writes fixed bytes under ADatei and returns before any read failure
            // is set. The file is readable, and only its content is wrong.
            if (AArt == QLatin1String("Beschaedigt")) {
                QDir().mkpath(DatenOrdner());
                QVERIFY(DateiSchreiben(DatenOrdner() + ADatei, AusHex("00 05 53 47 56 30 31 00 02 35")));
                return;
            }
            // A valid class is written under the name ADatei, so what makes it unreadable is the
            // permission or the injected read error, never its content.
            KlasseAblegen(Klasse("6b", {{"Englisch", {{Maerz9, "Vokabeln"}}}}), ADatei);
            if (AArt == QLatin1String("ohne Leserecht"))
                QVERIFY(QFile::setPermissions(DatenOrdner() + ADatei, QFileDevice::WriteOwner));
            // This runs for every kind except the damaged one. It marks reads of ADatei as failing
            // with TFehler::Lesen, by file name.
            QVERIFY(AFs.Setzen({Fehlerdateisystem::TFehler::Lesen}, ADatei));
        }();
        return QString();
    }

    // The window on class 5a with the font colour AFontColor (as stored: 0x00BBGGRR or a system colour) and the
    // background AHintColor.
    std::unique_ptr<TForm1> MitFarben(quint32 AFontColor, int AHintColor) {
        // The stored Filename setting is the file name followed by a subject number. Here "5a.SGV
        // 1" opens class 5a on its first subject.
        KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
        EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
        // The colour values are written before Starten, so the window reads them during its start
        // like any stored choice.
        EinstellungSetzen(QStringLiteral("FontColor"), AFontColor);
        EinstellungSetzen(QStringLiteral("HintColor"), AHintColor);
        return Starten();
    }
};

// Vorbereiten runs before each test function and each data row, so no row sees files or settings
// left by another.
void TstHaupt::init() {
    Vorbereiten();
}

void TstHaupt::cleanup() {
    Aufraeumen();
}

// Without a stored Filename the start finds no class and asks whether to choose one. Answering No
// leaves the window empty, which is the state checked below.
void TstHaupt::ersterStart() {
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::No);
    auto Form = Starten(&Helfer);
    QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Es wurde noch keine Klasse geladen!\r\nWollen Sie jetzt eine "
                                                      "Klasse auswählen?")});
    QVERIFY2(QDir(DatenOrdner()).exists(), "der Datenordner neben dem Programm wird angelegt");
    // With no class open, Filename() holds only the data folder path.
    QCOMPARE(Form->Filename(), DatenOrdner());
    // On a first start the program folder is the checked kind of data folder.
    // einstellungenGeschrieben shows it stored as AktOrdner 2.
    QVERIFY(Form->Aktion("MenuEinstProgrammordner")->isChecked());
    QVERIFY(!Form->Aktion("MenuEinstEigeneDateien")->isChecked());
    QVERIFY(Form->Aktion("MenuEinstOeffnen")->isChecked() && Form->Aktion("MenuEinstSounds")->isChecked() &&
            Form->Aktion("MenuEinstWochendatum")->isChecked() && !Form->Aktion("MenuEinstSik")->isChecked());
    QCOMPARE(Form->Schrift().Font.family(), QStringLiteral("Arial"));
    QCOMPARE(Form->Schrift().Font.pointSize(), 12);
    // Background number 1 is white, as the rows of hintergrundKontrast_data and
    // farbschemaWechsel_data show.
    QCOMPARE(Form->HintergrundNr(), 1);
    QCOMPARE(Form->Edit1->text(), QStringLiteral("(keine)"));
    QCOMPARE(Form->Edit2->text(), QStringLiteral("(kein)"));
    QCOMPARE(Form->Edit3->text(), QStringLiteral("(keine)"));
    // Without a week to edit, the text field is read-only.
    QVERIFY(Form->RichEdit1->isReadOnly());
    QCOMPARE(Form->StatusPanel1->text(),
             QStringLiteral("Strg+N=neues Fach; Strg+W=neue Woche; Strg+K=Klasse/Fach wechseln"));

    // Closing removes the empty data folder.
    Form->close();
    // Destroying the form after close() is what lets the folder check see the result of closing.
    // The data folder is removed only because it is still empty.
    Form.reset();
    QVERIFY(!QDir(DatenOrdner()).exists());
}

// Each row sets the stored Filename and the Oeffnen setting, then gives the subject number and
// entry number expected after the start. Class 5a has two subjects: subject 1 with two weeks and
// subject 2, "Mathe", with one. The start shows the newest entry, so its number equals the count
// of weeks.
void TstHaupt::startMitKlasse_data() {
    QTest::addColumn<QString>("Filename");
    QTest::addColumn<bool>("Oeffnen");
    QTest::addColumn<int>("FachNr");
    QTest::addColumn<int>("EintragNr");
    QTest::newRow("Fach 2") << "5a.SGV 2" << true << 2 << 1;
    // A subject number above the count is clamped to the last subject. With 9 and two subjects,
    // subject 2 opens, on entry 1 of 1.
    QTest::newRow("Fach jenseits der Zahl: das letzte") << "5a.SGV 9" << true << 2 << 1;
    QTest::newRow("Fach 0: keins") << "5a.SGV 0" << true << 0 << 0;
    // A number that cannot be read falls back to subject 1, which opens on its newest entry, 2.
    QTest::newRow("keine Zahl: Fach 1") << "5a.SGV x" << true << 1 << 2;
    QTest::newRow("Oeffnen aus: keine Klasse") << "5a.SGV 1" << false << 0 << 0;
    // The setting names 6b.SGV, which was never laid, so nothing opens and the start asks its
    // question.
    QTest::newRow("Datei fehlt") << "6b.SGV 1" << true << 0 << 0;
}

void TstHaupt::startMitKlasse() {
    QFETCH(QString, Filename);
    QFETCH(bool, Oeffnen);
    QFETCH(int, FachNr);
    QFETCH(int, EintragNr);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), Filename);
    EinstellungSetzen(QStringLiteral("Oeffnen"), Oeffnen ? 1 : 0);
    // Only 5a.SGV exists. A class opens only when Oeffnen is on and the stored name is that file.
    const bool Geoeffnet = Oeffnen && Filename.startsWith(QStringLiteral("5a"));

    TModalHelfer Helfer;
    // When nothing opens, the start asks whether a class should be chosen, and No is the answer
    // given. When a class opens, no dialog is expected at all.
    if (!Geoeffnet)
        Helfer.Antwort(QMessageBox::No);
    auto Form = Starten(&Helfer);
    QCOMPARE(Form->Daten.Klasse, Geoeffnet ? QStringLiteral("5a") : QString());
    QCOMPARE(Form->FachNr(), FachNr);
    QCOMPARE(Form->EintragNr(), EintragNr);
    // Right after the start, the working data equals the saved copy SaveDaten, so the class does
    // not count as changed.
    QVERIFY(Form->Daten.Ident(Form->SaveDaten));
    QCOMPARE(Form->Filename(), Geoeffnet ? DatenOrdner() + QStringLiteral("5a.SGV") : DatenOrdner());
    // Unerwartet stays 0 only if no dialog came that this test had not planned for.
    QCOMPARE(Helfer.Unerwartet, 0);
    if (Geoeffnet && FachNr == 2) {
        QCOMPARE(Form->Edit1->text(), QStringLiteral("5a"));
        QCOMPARE(Form->Edit2->text(), QStringLiteral("Mathe"));
        // The week field shows the text WochenText makes for the Monday Maerz16, the single week
        // of "Mathe".
        QCOMPARE(Form->Edit3->text(), WochenText(Maerz16));
        QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("Brüche\n"));
    }
}

void TstHaupt::startBeschaedigteDatei() {
    QDir().mkpath(DatenOrdner());
    // The bytes are taken as given. They stand for any content the class loader rejects.
    QVERIFY(DateiSchreiben(DatenOrdner() + QStringLiteral("5a.SGV"), AusHex("00 05 53 47 56 30 31 00 02 35")));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    auto Form = Starten(&Helfer);
    QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Die Datei \"5a.SGV\" ist beschädigt!")});
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Critical});
    // After the damaged file is refused, Filename falls back to the data folder and no class is
    // held.
    QCOMPARE(Form->Filename(), DatenOrdner());
    QCOMPARE(Form->Daten.Count(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
}

void TstHaupt::startOrdnerNichtAnlegbar() {
    // A file where the data folder should be: the folder cannot be made.
    QVERIFY(DateiSchreiben(FOrdner->path() + QStringLiteral("/prog/Stundolog"), "kein Ordner"));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    auto Form = Starten(&Helfer);
    QCOMPARE(Helfer.Texte.size(), 1);
    // Only the frame of the message is checked, because the middle holds the full path of the
    // temporary folder.
    QVERIFY2(Helfer.Texte.at(0).startsWith(QStringLiteral("Der Ordner \"")) &&
                 Helfer.Texte.at(0).endsWith(QStringLiteral("\" kann nicht angelegt werden!")),
             qPrintable(Helfer.Texte.at(0)));
    // This is an information icon, while the unreadable and damaged files are reported as
    // critical.
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Information});
    QCOMPARE(Form->Filename(), DatenOrdner());
}

// The last class cannot be read: the start says so, with why, once; no class is open and nothing else is asked.
void TstHaupt::startUnlesbareDatei_data() {
    QTest::addColumn<QString>("Art");
    QTest::addColumn<QString>("Grund");
    // Only the start of the reason is compared. The read-error text goes on after the opening
    // parenthesis with a detail this test does not fix.
    QTest::newRow("Lesefehler des Datenträgers") << "Lesefehler"
                                                 << "Der Datenträger meldet beim Lesen einen Fehler (";
    QTest::newRow("ohne Leserecht") << "ohne Leserecht"
                                    << "Sie haben keine Berechtigung, diese Datei zu lesen.";
}

void TstHaupt::startUnlesbareDatei() {
    QFETCH(QString, Art);
    QFETCH(QString, Grund);
    Fehlerdateisystem::TFehlerDateisystem Fs;
    // The empty lambda lays no other file, so 5a.SGV is the only class and it cannot be read.
    const QString Warum = UnlesbarVorbereiten(Fs, Art, QStringLiteral("5a.SGV"), [] {});
    // A failure inside the helper must end the test here, before QSKIP could turn it into a skip.
    if (QTest::currentTestFailed())
        return;
    if (!Warum.isEmpty())
        QSKIP(qPrintable(Warum));
    // The setting points the start at the unreadable file, so the reading happens during Starten.
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    auto Form = Starten(&Helfer);
    QCOMPARE(Helfer.Texte.size(), 1);
    QVERIFY2(
        Helfer.Texte.front().startsWith(QStringLiteral("Die Datei \"5a.SGV\" kann nicht gelesen werden: ") + Grund),
        qPrintable(Helfer.Texte.front()));
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Critical});
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Form->Filename(), DatenOrdner());
    QCOMPARE(Form->Daten.Count(), 0);
    // With no file open, the title uses the placeholder name instead of a file name.
    QCOMPARE(Form->windowTitle(), QStringLiteral("KeinName - Stundolog V1.01"));
}

// The lists of "&Laden..." (Ctrl+L) and "&Klasse/Fach wechseln..." (Ctrl+K) leave out a class file that cannot be
// read, and a notice before them names it with why: a screen reader reads the whole notice, and no line of the
// list can open it by mistake. Without another class the notice says so, and neither list nor question follows.
void TstHaupt::listeNenntUnlesbare_data() {
    // Each key, Ctrl+L and Ctrl+K, gets the same five cases, so the table has ten rows. addRow
    // puts the key's name into each row name through %s.
    QTest::addColumn<int>("Taste");
    QTest::addColumn<QString>("Art");
    QTest::addColumn<bool>("AndereKlasse");
    QTest::addColumn<QString>("Grund");
    for (const auto &[Taste, Name] : {std::pair{Qt::Key_L, "Laden"}, std::pair{Qt::Key_K, "Wechseln"}}) {
        QTest::addRow("%s, Lesefehler des Datenträgers", Name)
            << int(Taste) << "Lesefehler" << true << "Der Datenträger meldet beim Lesen einen Fehler (";
        QTest::addRow("%s, Lesefehler, keine andere Klasse", Name)
            << int(Taste) << "Lesefehler" << false << "Der Datenträger meldet beim Lesen einen Fehler (";
        QTest::addRow("%s, ohne Leserecht", Name)
            << int(Taste) << "ohne Leserecht" << true << "Sie haben keine Berechtigung, diese Datei zu lesen.";
        // A damaged file is left out of the lists and named in the notice in the same way as one
        // that cannot be read at all.
        QTest::addRow("%s, beschädigt", Name) << int(Taste) << "Beschaedigt" << true << "Die Datei ist beschädigt.";
        QTest::addRow("%s, beschädigt, keine andere Klasse", Name)
            << int(Taste) << "Beschaedigt" << false << "Die Datei ist beschädigt.";
    }
}

void TstHaupt::listeNenntUnlesbare() {
    QFETCH(int, Taste);
    QFETCH(QString, Art);
    QFETCH(bool, AndereKlasse);
    QFETCH(QString, Grund);
    Fehlerdateisystem::TFehlerDateisystem Fs;
    // 6b.SGV is always the unreadable file. 5a.SGV is laid as a readable second class only when
    // the row asks for one.
    const QString Warum = UnlesbarVorbereiten(Fs, Art, QStringLiteral("6b.SGV"), [&] {
        if (AndereKlasse)
            KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    });
    if (QTest::currentTestFailed())
        return;
    if (!Warum.isEmpty())
        QSKIP(qPrintable(Warum));
    TModalHelfer Start;
    // With another class, the start opens 5a and asks nothing. Without one, the start question
    // comes and is answered No.
    if (AndereKlasse)
        EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    else
        Start.Antwort(QMessageBox::No);
    auto Form = Starten(&Start);
    QCOMPARE(Start.Unerwartet, 0);

    TModalHelfer Helfer;
    // Ok answers the notice. The notice comes before the list, so its answer and the list callback
    // are both registered before the key is pressed.
    Helfer.Antwort(QMessageBox::Ok);
    QStringList Zeilen;
    if (AndereKlasse)
        Helfer.Dann([&](QWidget *AFenster) {
            auto *Liste = AFenster->findChild<QListWidget *>(QStringLiteral("ListBox1"));
            QVERIFY(Liste);
            for (int Nr = 0; Nr < Liste->count(); ++Nr)
                Zeilen.append(Liste->item(Nr)->text());
            // Escape closes the list without loading anything, so the class opened at the start
            // stays open.
            QTest::keyClick(Liste, Qt::Key_Escape);
        });
    // The key comes from the row as an int and is cast back to Qt::Key. It is sent with Ctrl to
    // the class field.
    QTest::keyClick(Form->Edit1, Qt::Key(Taste), Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Helfer.Texte.size(), 1);
    const QString &Hinweis = Helfer.Texte.front();
    // The notice before the lists starts with "Die Klassendatei", while the start names the same
    // failure with "Die Datei".
    QVERIFY2(Hinweis.startsWith(QStringLiteral("Die Klassendatei \"6b.SGV\" kann nicht gelesen werden: ") + Grund),
             qPrintable(Hinweis));
    QVERIFY2(Hinweis.endsWith(AndereKlasse ? QStringLiteral("\r\nDie Liste zeigt nur die übrigen Klassen.")
                                           : QStringLiteral("\r\nKeine Klasse kann geöffnet werden.")),
             qPrintable(Hinweis));
    QCOMPARE(Helfer.Symbole.front(), QMessageBox::Critical);
    // The unreadable 6b is missing from the list, and without another class no list was read at
    // all.
    QCOMPARE(Zeilen, AndereKlasse ? QStringList{QStringLiteral("5a")} : QStringList());
    QCOMPARE(Form->Daten.Klasse, AndereKlasse ? QStringLiteral("5a") : QString());
}

// A class file that fails between the list and the load: the load says why and the open class stays.
void TstHaupt::ladenWirdUnlesbar_data() {
    QTest::addColumn<int>("Taste");
    QTest::newRow("Laden") << int(Qt::Key_L);
    QTest::newRow("Wechseln") << int(Qt::Key_K);
}

void TstHaupt::ladenWirdUnlesbar() {
    QFETCH(int, Taste);
    // The file must be readable while the list is built and unreadable only when it is loaded. The
    // injected error is set by the helper, lifted before the start, and set again inside the list
    // callback.
    Fehlerdateisystem::TFehlerDateisystem Fs;
    const QString Warum = UnlesbarVorbereiten(Fs, QStringLiteral("Lesefehler"), QStringLiteral("6b.SGV"),
                                              [&] { KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV")); });
    if (QTest::currentTestFailed())
        return;
    if (!Warum.isEmpty())
        QSKIP(qPrintable(Warum));
    // With the error lifted, both classes are listed and the start can open 5a.
    QVERIFY(Fs.Aus());
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();

    TModalHelfer Helfer;
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Liste = AFenster->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        QVERIFY(Liste);
        // The two lines are 5a and 6b. The second is 6b, because Down moves from the preselected
        // open class to the next line.
        QCOMPARE(Liste->count(), 2);
        // The read error is set again after the list was filled and before Return loads the chosen
        // line.
        QVERIFY(Fs.Setzen({Fehlerdateisystem::TFehler::Lesen}, QStringLiteral("6b.SGV")));
        QTest::keyClick(Liste, Qt::Key_Down);
        QTest::keyClick(Liste, Qt::Key_Return);
    });
    // Ok answers the read-error notice that follows the failed load.
    Helfer.Antwort(QMessageBox::Ok);
    QTest::keyClick(Form->Edit1, Qt::Key(Taste), Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Helfer.Texte.size(), 1);
    QVERIFY2(Helfer.Texte.front().startsWith(QStringLiteral("Die Datei \"6b.SGV\" kann nicht gelesen werden: Der "
                                                            "Datenträger meldet beim Lesen einen Fehler (")),
             qPrintable(Helfer.Texte.front()));
    // The failed load leaves the class that was open before, both the data and the file name.
    QCOMPARE(Form->Daten.Klasse, QStringLiteral("5a"));
    QCOMPARE(Form->Filename(), DatenOrdner() + QStringLiteral("5a.SGV"));
}

void TstHaupt::speichernMitStrgS() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    QCOMPARE(Form->EintragNr(), 2);
    // Ctrl+End puts the caret after the final line break of "Lesen\n", so the typed text starts a
    // new line.
    Form->RichEdit1->setFocus();
    QTest::keyClick(Form->RichEdit1, Qt::Key_End, Qt::ControlModifier);
    Tippen(Form->RichEdit1, QStringLiteral("  und üben  "));
    QVERIFY2(!Form->Aktion("MenuDateiSpeichern")->isEnabled(), "Speichern wird erst beim naechsten Menue-Update frei");
    QTest::keyClick(Form->RichEdit1, Qt::Key_S, Qt::ControlModifier);

    TDaten Gespeichert;
    QVERIFY(Gespeichert.LoadFromFile(DatenOrdner() + QStringLiteral("5a.SGV"), false));
    // The saved text turns LF into CR LF and trims the end while keeping the leading blanks of the
    // inner line. "Lesen\n  und üben  " is stored as "Lesen\r\n  und üben".
    QCOMPARE(Gespeichert.Fach(0).WochenDaten.at(1).Text, QStringLiteral("Lesen\r\n  und üben"));
    // After the save, the saved copy SaveDaten equals the working data again.
    QVERIFY(Form->Daten.Ident(Form->SaveDaten));
    // The key did not reach the text field.
    QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("Lesen\n  und üben  "));
}

void TstHaupt::speichernOhneAenderung() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    // Sik is switched on, so the check on the .BAK file covers the case where that setting is
    // active.
    EinstellungSetzen(QStringLiteral("Sik"), 1);
    auto Form = Starten();
    const QString Pfad = DatenOrdner() + QStringLiteral("5a.SGV");
    // The file is removed before Ctrl+S. If an unchanged class were written anyway, the file would
    // reappear and the check would see it.
    QFile::remove(Pfad);
    QTest::keyClick(Form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(!QFile::exists(Pfad), "ohne Aenderung wird nichts gespeichert");
    QVERIFY(!QFile::exists(Pfad + QStringLiteral(".BAK")));
}

// Each row gives the answer to the save question on closing the class, and what follows: whether
// the class is closed and whether the file holds the new text.
void TstHaupt::schliessenFragen_data() {
    QTest::addColumn<int>("Antwort");
    QTest::addColumn<bool>("Geschlossen");
    QTest::addColumn<bool>("Gespeichert");
    QTest::newRow("Ja") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Nein") << int(QMessageBox::No) << true << false;
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << false << false;
}

void TstHaupt::schliessenFragen() {
    QFETCH(int, Antwort);
    QFETCH(bool, Geschlossen);
    QFETCH(bool, Gespeichert);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    // Setting the text marks the class as changed, and that change is what brings the save
    // question.
    Form->RichEdit1->setPlainText(QStringLiteral("neu"));

    TModalHelfer Helfer;
    Helfer.Antwort(static_cast<QMessageBox::StandardButton>(Antwort));
    // Ctrl+F4 closes the class, not the window.
    QTest::keyClick(Form->Edit1, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Sollen die vorgenommenen Änderungen in der Klasse \"5a\" "
                                                      "gespeichert werden?")});
    QCOMPARE(Form->Daten.Count() == 0, Geschlossen);
    if (Geschlossen) {
        QCOMPARE(Form->Filename(), DatenOrdner());
        QCOMPARE(Form->Edit1->text(), QStringLiteral("(keine)"));
        QCOMPARE(Form->focusWidget(), Form->Edit1);
        // A closed class is stored as an empty file name with subject 0.
        QCOMPARE(EinstellungLesen(QStringLiteral("Filename")).toString(), QStringLiteral(" 0"));
    }
    // The file on disk shows the effect of the answer. Only Yes writes "neu" into entry 2 of
    // subject 1.
    TDaten Datei;
    QVERIFY(Datei.LoadFromFile(DatenOrdner() + QStringLiteral("5a.SGV"), false));
    QCOMPARE(Datei.Fach(0).WochenDaten.at(1).Text, Gespeichert ? QStringLiteral("neu") : QStringLiteral("Lesen"));
}

void TstHaupt::beendenFragen_data() {
    // The closing rows are reused. Here Geschlossen means the whole window is hidden.
    schliessenFragen_data();
}

void TstHaupt::beendenFragen() {
    QFETCH(int, Antwort);
    QFETCH(bool, Geschlossen);
    QFETCH(bool, Gespeichert);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    // The class opens on subject 2, so the edit goes into its single week, whose stored text is
    // "Brüche".
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 2"));
    auto Form = Starten();
    Form->RichEdit1->setPlainText(QStringLiteral("neu"));
    TModalHelfer Helfer;
    Helfer.Antwort(static_cast<QMessageBox::StandardButton>(Antwort));
    // Message 1124 closes like "&Beenden".
    Form->NachrichtVerarbeiten(1124);
    QCOMPARE(Helfer.Texte.size(), 1);
    QCOMPARE(!Form->isVisible(), Geschlossen);
    TDaten Datei;
    QVERIFY(Datei.LoadFromFile(DatenOrdner() + QStringLiteral("5a.SGV"), false));
    QCOMPARE(Datei.Fach(1).WochenDaten.at(0).Text, Gespeichert ? QStringLiteral("neu") : QStringLiteral("Brüche"));
    if (Geschlossen)
        QCOMPARE(EinstellungLesen(QStringLiteral("Filename")).toString(), QStringLiteral("5a.SGV 2"));
}

void TstHaupt::laden() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    KlasseAblegen(Klasse("6b", {{"Englisch", {{Maerz9, "Vokabeln"}}}}), QStringLiteral("6b.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();

    TModalHelfer Helfer;
    QStringList Zeilen;
    // -2 sets apart the callback never having run from every row index the list can report, -1
    // included.
    int Vorauswahl = -2;
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Liste = qobject_cast<TWochenlisteForm *>(AFenster);
        QVERIFY(Liste);
        QCOMPARE(Liste->windowTitle(), QStringLiteral("Lade Klasse"));
        for (int Nr = 0; Nr < Liste->ListBox1->count(); ++Nr)
            Zeilen.append(Liste->ListBox1->item(Nr)->text());
        Vorauswahl = Liste->ListBox1->currentRow();
        // Down from the preselected open class reaches 6b. Return loads it.
        QTest::keyClick(Liste->ListBox1, Qt::Key_Down);
        QTest::keyClick(Liste->ListBox1, Qt::Key_Return);
    });
    QTest::keyClick(Form->Edit1, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Zeilen, (QStringList{"5a", "6b"}));
    QCOMPARE(Vorauswahl, 0);
    QCOMPARE(Form->Daten.Klasse, QStringLiteral("6b"));
    QCOMPARE(Form->Filename(), DatenOrdner() + QStringLiteral("6b.SGV"));
    // The newly loaded class opens on its first subject, at its newest week, which here is the
    // only week.
    QCOMPARE(Form->FachNr(), 1);
    QCOMPARE(Form->EintragNr(), 1);
    QCOMPARE(Form->windowTitle(), QStringLiteral("6b.SGV - Stundolog V1.01"));
    QCOMPARE(Form->focusWidget(), Form->Edit1);
}

// Two files hold the same class name (a copied or restored file): the lists of Ctrl+L and Ctrl+K preselect the
// line of the open file, so that Enter keeps it instead of opening the other one.
void TstHaupt::gleicherKlassenname_data() {
    QTest::addColumn<QString>("Datei");
    QTest::addColumn<int>("Taste");
    // Both files of class 5a are tried as the open file, each with both list keys, which makes
    // four rows.
    for (const char *Datei : {"5a.SGV", "5a-kopie.SGV"}) {
        QTest::addRow("Laden, %s", Datei) << QString::fromLatin1(Datei) << int(Qt::Key_L);
        QTest::addRow("Wechseln, %s", Datei) << QString::fromLatin1(Datei) << int(Qt::Key_K);
    }
}

void TstHaupt::gleicherKlassenname() {
    QFETCH(QString, Datei);
    QFETCH(int, Taste);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    // A second file holds class name 5a with a different subject, so loading the wrong file would
    // change the subject field.
    KlasseAblegen(Klasse("5a", {{"Kopie", {{Maerz9, "alt"}}}}), QStringLiteral("5a-kopie.SGV"));
    KlasseAblegen(Klasse("6b", {{"Englisch", {{Maerz9, "Vokabeln"}}}}), QStringLiteral("6b.SGV"));
    // The stored name is built from the row's file, and " 1" opens the first subject.
    EinstellungSetzen(QStringLiteral("Filename"), Datei + QStringLiteral(" 1"));
    auto Form = Starten();
    const QString Fach = Form->Edit2->text();
    QCOMPARE(Form->Filename(), DatenOrdner() + Datei);

    TModalHelfer Helfer;
    QStringList Zeilen;
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Liste = AFenster->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        QVERIFY(Liste);
        for (int Nr = 0; Nr < Liste->count(); ++Nr)
            Zeilen.append(Liste->item(Nr)->text());
        // Return goes to the widget that has the focus, so it accepts the preselected line
        // unchanged.
        QTest::keyClick(AFenster->focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(Form->Edit1, static_cast<Qt::Key>(Taste), Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    // Both 5a files show the same class name, so only the preselection tells them apart.
    QCOMPARE(Zeilen, (QStringList{"5a", "5a", "6b"}));
    QCOMPARE(Form->Filename(), DatenOrdner() + Datei);
    // The unchanged subject field shows that Return kept the open file and did not load the other
    // 5a.
    QCOMPARE(Form->Edit2->text(), Fach);
}

// A no-break space in a week text is kept as it is: passing through the text field changes nothing, so the
// class does not count as changed and no save writes a blank in its place.
void TstHaupt::geschuetztesLeerzeichen_data() {
    QTest::addColumn<QString>("Text");
    // The three rows put the no-break space between words, at the start of an inner line and at
    // the end of the text, where trimming could touch it.
    QTest::newRow("zwischen Wörtern") << QStringLiteral("5\u00A0kg Mehl");
    QTest::newRow("am Anfang einer Zeile") << QStringLiteral("Lesen\r\n\u00A0S.\u00A012");
    QTest::newRow("am Ende") << QStringLiteral("Seite\u00A0");
}

void TstHaupt::geschuetztesLeerzeichen() {
    QFETCH(QString, Text);
    KlasseAblegen(Klasse("5a", {{"Deutsch", {{Maerz9, Text}}}}), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    QCOMPARE(Form->EintragNr(), 1);
    Form->RichEdit1->setFocus();
    // What every menu heading does before it opens.
    Form->UpdateMenus();
    // The stored text is compared after UpdateMenus has carried the field back into the data, so
    // any loss of the no-break space would show here.
    QCOMPARE(Form->Daten.Fach(0).WochenDaten.at(0).Text, Text);
    QVERIFY2(!Form->Aktion("MenuDateiSpeichern")->isEnabled(), "the class counts as changed without an edit");
    // Typed ones are kept too.
    QTextCursor Cursor = Form->RichEdit1->textCursor();
    // The caret goes to the start of the text so that the typed characters come before the loaded
    // text.
    Cursor.movePosition(QTextCursor::Start);
    Form->RichEdit1->setTextCursor(Cursor);
    Tippen(Form->RichEdit1, QStringLiteral("x\u00A0"));
    Form->UpdateMenus();
    QCOMPARE(Form->Daten.Fach(0).WochenDaten.at(0).Text, QStringLiteral("x\u00A0") + Text);
}

// Each row answers the save question that comes when the open class is loaded again, and gives the
// class and the text of entry 2 of subject 1 afterwards.
void TstHaupt::ladenMitAenderungen_data() {
    QTest::addColumn<int>("Antwort");
    QTest::addColumn<QString>("Klasse");
    QTest::addColumn<QString>("Text");
    // Loading the class that is open: with Yes, what was just saved is shown; with No, the changes are gone.
    QTest::newRow("Ja") << int(QMessageBox::Yes) << "5a"
                        << "neu";
    QTest::newRow("Nein") << int(QMessageBox::No) << "5a"
                          << "Lesen";
    // Cancel stops the load, so the edited text stays in the data unsaved.
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << "5a"
                               << "neu";
}

void TstHaupt::ladenMitAenderungen() {
    QFETCH(int, Antwort);
    QFETCH(QString, Klasse);
    QFETCH(QString, Text);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    Form->RichEdit1->setPlainText(QStringLiteral("neu"));
    TModalHelfer Helfer;
    Helfer.Dann([](QWidget *AFenster) {
        auto *Liste = qobject_cast<TWochenlisteForm *>(AFenster);
        QVERIFY(Liste);
        // The open class is preselected at row 0, and Return loads it again. That reload is what
        // brings the save question.
        QCOMPARE(Liste->ListBox1->currentRow(), 0);
        QTest::keyClick(Liste->ListBox1, Qt::Key_Return);
    });
    // The answer is registered after the list callback, because the question comes after the list
    // is accepted.
    Helfer.Antwort(static_cast<QMessageBox::StandardButton>(Antwort));
    QTest::keyClick(Form->Edit1, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Form->Daten.Klasse, Klasse);
    QCOMPARE(Form->Daten.Fach(0).WochenDaten.at(1).Text, Text);
}

// Each row lists the actions that must be enabled and those that must be disabled. The menu names
// are grouped by what they need: always, weeks in the subject, a shown entry, a subject, or any
// class at all.
void TstHaupt::freigabe_data() {
    QTest::addColumn<int>("Zustand"); // 0 no class, 1 class without weeks in its subject, 2 week shown
    QTest::addColumn<QStringList>("Frei");
    QTest::addColumn<QStringList>("Gesperrt");
    const QStringList Immer{"MenuDateiLaden",    "MenuAktNeueWoche", "MenuAktNeuesFach",
                            "MenuAktNeueKlasse", "MenuAktWechseln",  "MenuDateiBeenden"};
    const QStringList Wochen{"MenuSprungWocheWeiter",  "MenuSprungWocheZurueck", "MenuSprungMonatWeiter",
                             "MenuSprungMonatZurueck", "MenuSprungErster",       "MenuSprungLetzter",
                             "MenuSprungGehe",         "MenuAktSuchen"};
    const QStringList Eintrag{"MenuAktWoche", "MenuAktMonat",       "MenuAktAlle",
                              "MenuAktFach",  "MenuAktVerschieben", "MenuAktLoescheWoche"};
    const QStringList Fach{"MenuAktAendernFach", "MenuAktLoescheFach"};
    const QStringList Faecher{"MenuDateiDrucken",      "MenuDateiClose",       "MenuSprungFachWeiter",
                              "MenuSprungFachZurueck", "MenuAktAendernKlasse", "MenuAktLoescheKlasse"};
    QTest::newRow("keine Klasse") << 0 << Immer
                                  << (Wochen + Eintrag + Fach + Faecher + QStringList{"MenuDateiSpeichern"});
    QTest::newRow("Fach ohne Wochen") << 1 << (Immer + Fach + Faecher)
                                      << (Wochen + Eintrag + QStringList{"MenuDateiSpeichern"});
    QTest::newRow("Woche") << 2 << (Immer + Wochen + Eintrag + Fach + Faecher) << QStringList{"MenuDateiSpeichern"};
    // Zustand 3 is a shown week whose text was changed. That change alone also enables
    // MenuDateiSpeichern.
    QTest::newRow("Woche geaendert") << 3
                                     << (Immer + Wochen + Eintrag + Fach + Faecher + QStringList{"MenuDateiSpeichern"})
                                     << QStringList{};
}

void TstHaupt::freigabe() {
    QFETCH(int, Zustand);
    QFETCH(QStringList, Frei);
    QFETCH(QStringList, Gesperrt);
    if (Zustand == 1)
        KlasseAblegen(Klasse("5a", {{"Leer", {}}}), QStringLiteral("5a.SGV"));
    else
        KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    // " 0" stores no file, so the start finds nothing and asks, and row 0 answers No.
    EinstellungSetzen(QStringLiteral("Filename"), Zustand == 0 ? QStringLiteral(" 0") : QStringLiteral("5a.SGV 1"));
    TModalHelfer Helfer;
    if (Zustand == 0)
        Helfer.Antwort(QMessageBox::No);
    auto Form = Starten(&Helfer);
    if (Zustand == 3)
        Form->RichEdit1->setPlainText(QStringLiteral("geändert"));
    // UpdateMenus computes the enabled states. Without it, the setPlainText of row 3 would not yet
    // have enabled Speichern.
    Form->UpdateMenus();
    for (const QString &Name : Frei) {
        QAction *Punkt = Form->Aktion(Name);
        // MenuDateiDrucken is a submenu and not an action, so its state is read from the submenu's
        // menuAction().
        if (!Punkt && Name == QLatin1String("MenuDateiDrucken"))
            Punkt = Form->findChild<QMenu *>(Name)->menuAction();
        QVERIFY2(Punkt, qPrintable(Name));
        QVERIFY2(Punkt->isEnabled(), qPrintable(Name + QStringLiteral(" sollte frei sein")));
    }
    for (const QString &Name : Gesperrt) {
        QAction *Punkt = Form->Aktion(Name);
        if (!Punkt && Name == QLatin1String("MenuDateiDrucken"))
            Punkt = Form->findChild<QMenu *>(Name)->menuAction();
        QVERIFY2(Punkt, qPrintable(Name));
        QVERIFY2(!Punkt->isEnabled(), qPrintable(Name + QStringLiteral(" sollte gesperrt sein")));
    }
}

void TstHaupt::pfeiltasten() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    Form->activateWindow();
    Form->Edit1->setFocus();
    // QTRY_VERIFY waits because the focus reaches Edit1 only once the window manager has activated
    // the window.
    QTRY_VERIFY(Form->Edit1->hasFocus());
    QTest::keyClick(Form->Edit1, Qt::Key_Up); // beeps, stays
    QVERIFY(Form->Edit1->hasFocus());
    QTest::keyClick(Form->Edit1, Qt::Key_Down);
    QVERIFY(Form->Edit2->hasFocus());
    // Down puts the caret at position 0 of the next field.
    QCOMPARE(Form->Edit2->cursorPosition(), 0);
    QTest::keyClick(Form->Edit2, Qt::Key_Down, Qt::ShiftModifier); // a normal key with Shift
    QVERIFY(Form->Edit2->hasFocus());
    QTest::keyClick(Form->Edit2, Qt::Key_Down);
    QVERIFY(Form->Edit3->hasFocus());
    QTest::keyClick(Form->Edit3, Qt::Key_Down);
    QVERIFY(Form->RichEdit1->hasFocus());
    // In the multi-line text field, Down stays in the field and moves only the caret.
    QTest::keyClick(Form->RichEdit1, Qt::Key_Down); // moves the caret only
    QVERIFY(Form->RichEdit1->hasFocus());
    Form->Edit3->setFocus();
    QTest::keyClick(Form->Edit3, Qt::Key_Up);
    QVERIFY(Form->Edit2->hasFocus());
    // Tab and Shift+Tab bring the focus without selecting the field's content.
    Form->Edit1->setFocus();
    QTest::keyClick(Form->Edit1, Qt::Key_Tab);
    QVERIFY(Form->Edit2->hasFocus());
    QVERIFY2(!Form->Edit2->hasSelectedText(), qPrintable(Form->Edit2->selectedText()));
    QTest::keyClick(Form->Edit2, Qt::Key_Tab);
    QVERIFY(Form->Edit3->hasFocus());
    QVERIFY(!Form->Edit3->hasSelectedText());
    // Backtab is sent with Shift, because that is how Shift+Tab reaches a widget.
    QTest::keyClick(Form->Edit3, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(Form->Edit2->hasFocus());
    QVERIFY(!Form->Edit2->hasSelectedText());
    // The keypad's arrows with NumLock off do the same.
    QTest::keyClick(Form->Edit2, Qt::Key_Down, Qt::KeypadModifier);
    QVERIFY(Form->Edit3->hasFocus());
    QTest::keyClick(Form->Edit3, Qt::Key_Up, Qt::KeypadModifier);
    QVERIFY(Form->Edit2->hasFocus());
}

void TstHaupt::statusZaehler() {
    TFach Viele;
    Viele.Fachname = QStringLiteral("Viele");
    for (int Nr = 0; Nr < 1234; ++Nr)
        Viele.Add(Maerz9 + 7 * Nr, QString());
    TDaten Daten;
    Daten.Klasse = QStringLiteral("5a");
    Daten.Add(Viele);
    KlasseAblegen(Daten, QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    // The start opens on the newest entry, so both numbers are 1234. The counter groups thousands
    // with a dot, giving 1.234.
    QCOMPARE(Form->StatusPanel0->text(), QStringLiteral("Eintrag: 1.234/1.234"));
    Form->SetEintragNr(0);
    // Entry 0 means no week is shown, while the count stays.
    QCOMPARE(Form->StatusPanel0->text(), QStringLiteral("Eintrag: 0/1.234"));
    Form->SetFachNr(0);
    // Subject 0 means no subject, so the count drops to 0 as well.
    QCOMPARE(Form->StatusPanel0->text(), QStringLiteral("Eintrag: 0/0"));
}

void TstHaupt::titel() {
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::No);
    auto Form = Starten(&Helfer);
    QCOMPARE(Form->windowTitle(), QStringLiteral("KeinName - Stundolog V1.01"));
    // The title shows only the file name part of the path.
    Form->SetFilename(QStringLiteral("/x/y/5a.SGV"));
    QCOMPARE(Form->windowTitle(), QStringLiteral("5a.SGV - Stundolog V1.01"));
    // A path that ends in a slash names a folder, not a file, so the title falls back to the
    // placeholder name.
    Form->SetFilename(QStringLiteral("/x/y/"));
    QCOMPARE(Form->windowTitle(), QStringLiteral("KeinName - Stundolog V1.01"));
}

void TstHaupt::textfeld() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();

    // SetReText trims and ends with one line break; EditInDaten trims and keeps CR LF inside.
    Form->SetReText(QStringLiteral("\r\n\r\n  Lesen\r\nSchreiben \t "));
    // The blank lines and spaces at both ends are gone, CR LF becomes LF, and exactly one line
    // break ends the text. The caret sits at position 0.
    QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("Lesen\nSchreiben\n"));
    QCOMPARE(Form->RichEdit1->textCursor().position(), 0);
    Form->SetReText(QStringLiteral(" \r\n "));
    // Text made only of blanks gives an empty field, with no line break added.
    QCOMPARE(Form->RichEdit1->toPlainText(), QString());
    Form->RichEdit1->setPlainText(QStringLiteral("\n\n  Zeile 1\nZeile 2  \n\n"));
    Form->EditInDaten();
    // The text goes into the current entry, number 2, which is index 1. The inner LF becomes CR LF
    // and the outer blank lines and spaces are dropped.
    QCOMPARE(Form->Daten.Fach(0).WochenDaten.at(1).Text, QStringLiteral("Zeile 1\r\nZeile 2"));

    // At most 4096 characters, also when pasting more.
    Form->RichEdit1->clear();
    // The pasted 5000 characters are more than the limit, so the field must cut them to
    // MaxTextLaenge.
    QApplication::clipboard()->setText(QString(5000, QLatin1Char('x')));
    Form->RichEdit1->setFocus();
    QTest::keyClick(Form->RichEdit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Form->RichEdit1->toPlainText().size(), TForm1::MaxTextLaenge);

    // Characters the class file cannot hold are replaced, and the status line says which.
    Form->RichEdit1->clear();
    Tippen(Form->RichEdit1, QStringLiteral("5 €"));
    // Each character that cannot be stored is replaced as it is typed, and the status line names
    // what replaced it.
    QCOMPARE(Form->StatusPanel1->text(), QStringLiteral("Ersetzt: „€“ durch „EUR“"));
    Tippen(Form->RichEdit1, QStringLiteral(" – „gut“"));
    // The dash and the typographic quotes are replaced as well, by a hyphen and straight quotes.
    QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("5 EUR - \"gut\""));
    // Pasted text is replaced as a whole, and the status line names each character once.
    QApplication::clipboard()->setText(QStringLiteral(" → ok → …"));
    QTest::keyClick(Form->RichEdit1, Qt::Key_V, Qt::ControlModifier);
    // Each arrow becomes "?" and the ellipsis becomes three dots.
    QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("5 EUR - \"gut\" ? ok ? ..."));
    // The arrow occurs twice in the pasted text but is named once in the status line.
    QCOMPARE(Form->StatusPanel1->text(), QStringLiteral("Ersetzt: „→“ durch „?“, „…“ durch „...“"));
    // One undo takes back the paste with its replacement.
    QTest::keyClick(Form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("5 EUR - \"gut\""));

    // Ctrl+Z right after moving to another week has nothing to undo.
    Form->SetEintragNr(1);
    // PuMenusClick computes the context menu's states, Rueck (undo) among them. Moving to another
    // week leaves nothing to undo.
    Form->PuMenusClick();
    QVERIFY(!Form->Aktion("PuReRueck")->isEnabled());
}

void TstHaupt::wochenklang() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    // The start sound has already played by now, so the later counts are taken relative to this
    // value.
    const int Vorher = Form->Klang()->Abgespielt();
    QVERIFY2(Vorher >= 1, "die Startwoche klingt");
    Form->SetEintragNr(1);
    // Moving to a week plays the sound once, even when it is the week already shown.
    QCOMPARE(Form->Klang()->Abgespielt(), Vorher + 1);
    Form->SetEintragNr(1); // the same week again: again
    QCOMPARE(Form->Klang()->Abgespielt(), Vorher + 2);
    Form->SetEintragNr(0);
    Form->SetEintragNr(-3);
    // Entry 0 and the out-of-range -3 show no week, so no sound plays.
    QCOMPARE(Form->Klang()->Abgespielt(), Vorher + 2);
    Form->Aktion("MenuEinstSounds")->setChecked(false);
    // With MenuEinstSounds unchecked, moving to a real week plays nothing either.
    Form->SetEintragNr(2);
    QCOMPARE(Form->Klang()->Abgespielt(), Vorher + 2);
}

void TstHaupt::einstellungenGeschrieben() {
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::No);
    auto Form = Starten(&Helfer);
    // Closing the window writes all twelve settings, although nothing was changed.
    Form->close();
    const QStringList Namen{"AktOrdner", "Filename", "HintColor", "Oeffnen",   "Sounds",      "Wochendatum",
                            "Sik",       "FontName", "FontSize",  "FontColor", "FontCharSet", "FontStyle"};
    auto Speicher = EinstellungenOeffnen();
    for (const QString &Name : Namen)
        QVERIFY2(Speicher->contains(Name), qPrintable(Name));
    // AktOrdner 2 stands for the program folder. ordnerWechsel shows that switching to the
    // documents folder stores 1.
    QCOMPARE(Speicher->value(QStringLiteral("AktOrdner")).toInt(), 2);
    // With no class, Filename is stored as an empty file name and subject 0.
    QCOMPARE(Speicher->value(QStringLiteral("Filename")).toString(), QStringLiteral(" 0"));
    QCOMPARE(Speicher->value(QStringLiteral("FontName")).toString(), QStringLiteral("Arial"));
    // 0xFF000008 is the stored value of the "Automatisch" font colour, as the rows of
    // schriftart_data show.
    QCOMPARE(Speicher->value(QStringLiteral("FontColor")).toULongLong(), 0xFF000008ULL);
}

void TstHaupt::wochendatumUmschalten() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    // With the date on, the week number is followed by the range from Monday to Sunday. Turning it
    // off leaves only week and year.
    QCOMPARE(Form->Edit3->text(), QStringLiteral("12/2020 (16.-22.3.2020)"));
    Form->Aktion("MenuEinstWochendatum")->trigger();
    QCOMPARE(Form->Edit3->text(), QStringLiteral("12/2020"));
    QVERIFY(!Form->Aktion("MenuEinstWochendatum")->isChecked());
    // After the toggle the focus rests on the week field whose text changed.
    QCOMPARE(Form->focusWidget(), Form->Edit3);
    // The setting is written at once, not only when the window closes.
    QCOMPARE(EinstellungLesen(QStringLiteral("Wochendatum")).toInt(), 0);
    // The context menu item PuE3Wochendatum toggles the same setting and keeps the main menu's
    // check mark in step.
    Form->Aktion("PuE3Wochendatum")->trigger();
    QCOMPARE(Form->Edit3->text(), QStringLiteral("12/2020 (16.-22.3.2020)"));
    QVERIFY(Form->Aktion("MenuEinstWochendatum")->isChecked());
    SetWochendatum(true);
}

void TstHaupt::beschleunigerEindeutig() {
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::No);
    auto Form = Starten(&Helfer);
    // Every menu of the window is checked, its submenus included.
    for (QMenu *Menue : Form->findChildren<QMenu *>()) {
        // aboutToShow is emitted first, so a menu that fills or renames its items when it opens is
        // checked in that state.
        emit Menue->aboutToShow();
        QSet<QChar> Gesehen;
        for (QAction *Punkt : Menue->actions()) {
            if (Punkt->isSeparator())
                continue;
            // The accelerator is the character after the first '&'. Items without one, or with '&'
            // as the last character, are skipped.
            const int Pos = static_cast<int>(Punkt->text().indexOf(QLatin1Char('&')));
            if (Pos < 0 || Pos + 1 >= Punkt->text().size())
                continue;
            // Upper case is taken because Alt+V and Alt+v pick the same item.
            const QChar Zeichen = Punkt->text().at(Pos + 1).toUpper();
            QVERIFY2(!Gesehen.contains(Zeichen),
                     qPrintable(Menue->objectName() + QStringLiteral(": ") + Punkt->text()));
            Gesehen.insert(Zeichen);
        }
    }
}

void TstHaupt::deutscheKnoepfe() {
    // The German Qt texts must be loaded, or the standard buttons would keep their English labels.
    QVERIFY2(DeutscheQtTexteLaden(), "Qts deutsche Übersetzung (qt6-translations-l10n) fehlt");
    QStringList Knoepfe;
    TModalHelfer Helfer;
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Box = qobject_cast<QMessageBox *>(AFenster);
        QVERIFY(Box);
        for (auto Knopf : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            Knoepfe.append(Box->button(Knopf)->text());
        Box->button(QMessageBox::Cancel)->click();
    });
    // SpeicherFrage is called directly with no parent window. The callback reads the three button
    // labels and ends the question with Cancel.
    SpeicherFrage(nullptr, QStringLiteral("5a"));
    QCOMPARE(Knoepfe, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
}

void TstHaupt::ordnerWechsel_data() {
    // Up to three dialogs follow in order: the question about closing the open class, an optional
    // save question, and in the new folder the question about loading a class.
    QTest::addColumn<int>("Antwort");       // the question about closing the open class
    QTest::addColumn<int>("Speicherfrage"); // the save question that follows, -1 none
    QTest::addColumn<bool>("Gewechselt");
    QTest::newRow("Ja, ohne Aenderungen") << int(QMessageBox::Yes) << -1 << true;
    QTest::newRow("Nein") << int(QMessageBox::No) << -1 << false;
    // Cancel on the save question stops the switch, although the first question was answered Yes.
    QTest::newRow("Ja, Aenderungen, Abbrechen") << int(QMessageBox::Yes) << int(QMessageBox::Cancel) << false;
    QTest::newRow("Ja, Aenderungen, Nein") << int(QMessageBox::Yes) << int(QMessageBox::No) << true;
}

void TstHaupt::ordnerWechsel() {
    QFETCH(int, Antwort);
    QFETCH(int, Speicherfrage);
    QFETCH(bool, Gewechselt);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    if (Speicherfrage >= 0)
        Form->RichEdit1->setPlainText(QStringLiteral("geändert"));

    // The two kinds are one radio group, and the menu draws them so.
    auto *Einst = static_cast<TOffenesMenue *>(Form->findChild<QMenu *>(QStringLiteral("MenuEinst")));
    for (QAction *Ordner : {Form->Aktion("MenuEinstEigeneDateien"), Form->Aktion("MenuEinstProgrammordner")}) {
        QStyleOptionMenuItem Option;
        Einst->initStyleOption(&Option, Ordner);
        // Exclusive is the check type of items in an exclusive action group, which the style draws
        // as radio buttons.
        QCOMPARE(Option.checkType, QStyleOptionMenuItem::Exclusive);
    }

    // Choosing the kind that is already checked does nothing.
    Form->Aktion("MenuEinstProgrammordner")->trigger();
    QVERIFY(Form->Aktion("MenuEinstProgrammordner")->isChecked());
    QVERIFY(!Form->Aktion("MenuEinstEigeneDateien")->isChecked());
    QCOMPARE(Form->Daten.Klasse, QStringLiteral("5a"));

    TModalHelfer Helfer;
    Helfer.Antwort(static_cast<QMessageBox::StandardButton>(Antwort));
    if (Speicherfrage >= 0)
        Helfer.Antwort(static_cast<QMessageBox::StandardButton>(Speicherfrage));
    // In the new folder there is no class, so the start question comes last and is answered No.
    if (Gewechselt)
        Helfer.Antwort(QMessageBox::No); // the new folder holds no class: "Es wurde noch keine Klasse geladen!"
    emit Form->findChild<QMenu *>(QStringLiteral("MenuEinst"))->aboutToShow(); // the heading opens
    Form->Aktion("MenuEinstEigeneDateien")->trigger();
    // QTRY_COMPARE waits until every queued answer has been used, in case a dialog opens from the
    // event loop after trigger() returns.
    QTRY_COMPARE(Helfer.Offen(), 0);
    QVERIFY2(Helfer.Texte.at(0).startsWith(QStringLiteral("Wenn der aktuelle Datenordner gewechselt werden soll")),
             qPrintable(Helfer.Texte.at(0)));
    QCOMPARE(Form->Aktion("MenuEinstEigeneDateien")->isChecked(), Gewechselt);
    QCOMPARE(Form->Aktion("MenuEinstProgrammordner")->isChecked(), !Gewechselt);
    if (Gewechselt) {
        // The documents folder of the test is docs under the temporary folder, and the data folder
        // is made inside it with the program's folder name.
        const QString Neu = FOrdner->path() + QStringLiteral("/docs/Stundolog/");
        QCOMPARE(Form->Filename(), Neu);
        QVERIFY(QDir(Neu).exists());
        QCOMPARE(Form->Daten.Count(), 0);
        // AktOrdner 1 stands for the documents folder, while 2 stands for the program folder.
        QCOMPARE(EinstellungLesen(QStringLiteral("AktOrdner")).toInt(), 1);
    } else {
        QCOMPARE(Form->Daten.Klasse, QStringLiteral("5a"));
    }
    QCOMPARE(Helfer.Unerwartet, 0);
}

void TstHaupt::hintergrund() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    TModalHelfer Helfer;
    Helfer.Dann([](QWidget *AFenster) {
        auto *Dialog = qobject_cast<THintergrundForm *>(AFenster);
        QVERIFY(Dialog);
        // Background 14 is red. Black text on red asks no contrast question, since this helper
        // holds no answer.
        Dialog->SetHintergrundNr(14);
        Dialog->accept();
    });
    Form->Aktion("MenuAnsHintergrund")->trigger();
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Form->HintergrundNr(), 14);
    // The chosen background colours the base of the line fields and of the text field alike.
    QCOMPARE(Form->Hintergrund(), QColor(255, 0, 0));
    QCOMPARE(Form->Edit1->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(Form->RichEdit1->palette().color(QPalette::Base), QColor(255, 0, 0));
    // The choice is stored at once as its number.
    QCOMPARE(EinstellungLesen(QStringLiteral("HintColor")).toInt(), 14);

    // Cancel changes nothing.
    TModalHelfer Abbruch;
    Abbruch.Dann([](QWidget *AFenster) {
        auto *Dialog = qobject_cast<THintergrundForm *>(AFenster);
        QVERIFY(Dialog);
        Dialog->SetHintergrundNr(2);
        Dialog->reject();
    });
    Form->Aktion("MenuAnsHintergrund")->trigger();
    QCOMPARE(Abbruch.Offen(), 0);
    // The dialog showed 2 but was rejected, so the number stays 14.
    QCOMPARE(Form->HintergrundNr(), 14);
}

void TstHaupt::hintergrundKontrast_data() {
    // A font colour in this format puts red in the lowest byte. 0x0000FF is therefore red and
    // 0xFFFFFF white.
    QTest::addColumn<quint32>("FontColor"); // 0x00BBGGRR
    QTest::addColumn<int>("Vorher");        // the background before
    QTest::addColumn<int>("Nr");            // the background chosen
    QTest::addColumn<int>("Antwort");       // to the question, 0: none expected
    QTest::addColumn<QString>("Kontrast");
    QTest::addColumn<int>("Danach");
    // Background numbers used here: 0 black, 1 white, 2 yellow, 4 navy, 11 grey, 13 light grey.
    QTest::newRow("schwarz auf Gelb: keine Frage") << 0x000000u << 1 << 2 << 0 << "" << 2;
    QTest::newRow("schwarz auf Grau (5,3 : 1): keine Frage") << 0x000000u << 1 << 11 << 0 << "" << 11;
    // Going from navy to grey lowers the contrast of white text to 3.9 : 1, under the 4.5 : 1 of
    // the question. No keeps the navy background, 4.
    QTest::newRow("weiß von Marineblau auf Grau (3,9 : 1), Nein")
        << 0xFFFFFFu << 4 << 11 << int(QMessageBox::No) << "3,9" << 4;
    // Yes takes the background although the ratio is 1,0 : 1.
    QTest::newRow("schwarz auf Schwarz, Ja") << 0x000000u << 1 << 0 << int(QMessageBox::Yes) << "1,0" << 0;
    QTest::newRow("schwarz auf Marineblau, Nein") << 0x000000u << 1 << 4 << int(QMessageBox::No) << "1,3" << 1;
    QTest::newRow("weiß auf Marineblau: keine Frage") << 0xFFFFFFu << 1 << 4 << 0 << "" << 4;
    QTest::newRow("weiß von Marineblau auf Weiß, Nein") << 0xFFFFFFu << 4 << 1 << int(QMessageBox::No) << "1,0" << 4;
    // Only a choice that makes the contrast worse than it was asks: the background kept as it was asks nothing,
    // also where it was hard to read before; a better one neither.
    QTest::newRow("weiß auf Weiß bleibt: keine Frage") << 0xFFFFFFu << 1 << 1 << 0 << "" << 1;
    // Red on white is below 4.5 : 1, but the background is kept as it was, so nothing is asked.
    QTest::newRow("rot auf Weiß (4,0 : 1) bleibt: keine Frage") << 0x0000FFu << 1 << 1 << 0 << "" << 1;
    QTest::newRow("weiß von Weiß auf Hellgrau, besser: keine Frage") << 0xFFFFFFu << 1 << 13 << 0 << "" << 13;
    QTest::newRow("rot von Weiß auf Gelb (3,7 : 1), schlechter, Nein")
        << 0x0000FFu << 1 << 2 << int(QMessageBox::No) << "3,7" << 1;
    // Red text moving from white to light grey falls from 4.0 to 2.2 : 1. That is worse, so the
    // question comes, and Yes takes 13.
    QTest::newRow("rot von Weiß auf Hellgrau (2,2 : 1), schlechter, Ja")
        << 0x0000FFu << 1 << 13 << int(QMessageBox::Yes) << "2,2" << 13;
}

void TstHaupt::hintergrundKontrast() {
    QFETCH(quint32, FontColor);
    QFETCH(int, Vorher);
    QFETCH(int, Nr);
    QFETCH(int, Antwort);
    QFETCH(QString, Kontrast);
    QFETCH(int, Danach);
    // MitFarben lays class 5a and starts the window with the row's font colour and background.
    auto Form = MitFarben(FontColor, Vorher);
    TModalHelfer Helfer;
    Helfer.Dann([Nr](QWidget *AFenster) {
        auto *Dialog = qobject_cast<THintergrundForm *>(AFenster);
        QVERIFY(Dialog);
        Dialog->SetHintergrundNr(Nr);
        Dialog->accept();
    });
    // An answer is registered only when the row expects a question. Otherwise Unerwartet would
    // catch any question that came.
    if (Antwort != 0)
        Helfer.Antwort(static_cast<QMessageBox::StandardButton>(Antwort));
    Form->Aktion("MenuAnsHintergrund")->trigger();
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    if (Antwort != 0)
        QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Die Schrift ist auf diesem Hintergrund schwer zu lesen "
                                                          "(Kontrast %1 : 1, empfohlen sind mindestens 4,5 : 1).\r\n"
                                                          "Soll dieser Hintergrund trotzdem verwendet werden?")
                                               .arg(Kontrast)});
    // Danach is the background after the dialog. A No keeps the one from before.
    QCOMPARE(Form->HintergrundNr(), Danach);
    QCOMPARE(Form->Edit1->palette().color(QPalette::Base), Form->Hintergrund());
    // The stored number always matches the background actually shown.
    QCOMPARE(EinstellungLesen(QStringLiteral("HintColor")).toInt(), Danach);
}

// The desktop changes to a dark colour scheme while the program runs. "Automatisch" follows it: on the default
// background the desktop's field colours, on a chosen background black or white, whichever stands out; a colour the
// user chose stays.
void TstHaupt::farbschemaWechsel_data() {
    QTest::addColumn<quint32>("FontColor");
    QTest::addColumn<int>("HintColor");
    // An invalid colour in a row is replaced below by the matching colour of the dark palette,
    // which is known only once the test builds it.
    QTest::addColumn<QColor>("Hintergrund"); // invalid: the dark scheme's field colour
    QTest::addColumn<QColor>("Schrift");     // invalid: the dark scheme's text colour
    QTest::newRow("Automatisch auf Weiß: wie der Desktop") << 0xFF000008u << 1 << QColor() << QColor();
    // On yellow, black stands out more than the dark scheme's white text, so the automatic colour
    // turns black.
    QTest::newRow("Automatisch auf Gelb: schwarz") << 0xFF000008u << 2 << QColor(255, 255, 0) << QColor(0, 0, 0);
    // On navy, the dark scheme's white text stands out, so the automatic colour follows the
    // desktop.
    QTest::newRow("Automatisch auf Marineblau: wie der Desktop") << 0xFF000008u << 4 << QColor(0, 0, 128) << QColor();
    // A font colour the user chose stays black, although the desktop has turned dark.
    QTest::newRow("Schwarz gewählt auf Weiß: bleibt") << 0x000000u << 1 << QColor(255, 255, 255) << QColor(0, 0, 0);
}

void TstHaupt::farbschemaWechsel() {
    QFETCH(quint32, FontColor);
    QFETCH(int, HintColor);
    QFETCH(QColor, Hintergrund);
    QFETCH(QColor, Schrift);
    auto Form = MitFarben(FontColor, HintColor);
    const QPalette Vorher = QApplication::palette();
    QPalette Dunkel = Vorher;
    Dunkel.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    Dunkel.setColor(QPalette::WindowText, QColor(255, 255, 255));
    Dunkel.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    Dunkel.setColor(QPalette::Text, QColor(255, 255, 255));
    QApplication::setPalette(Dunkel);
    // processEvents delivers the palette change to the window before its colours are read.
    QCoreApplication::processEvents();
    if (!Hintergrund.isValid())
        Hintergrund = Dunkel.color(QPalette::Base);
    if (!Schrift.isValid())
        Schrift = Dunkel.color(QPalette::Text);
    const QColor Feld = Form->Edit1->palette().color(QPalette::Base);
    const QColor Text = Form->Edit1->palette().color(QPalette::Text);
    // The old palette is put back before any check, because a failed QCOMPARE returns at once and
    // would leave the dark palette for every later test.
    QApplication::setPalette(Vorher);
    QCOMPARE(Feld, Hintergrund);
    QCOMPARE(Text, Schrift);
    // Hintergrund() reports the colour actually used for the fields, the desktop's as well.
    QCOMPARE(Form->Hintergrund(), Hintergrund);
}

// After the start the status line reminds of a backup that is more than 14 days old or never ran, as long as the
// data folder holds a class; the next command brings the usual texts back.
void TstHaupt::sicherungsErinnerung_data() {
    QTest::addColumn<QString>("Letzte"); // "LetzteSicherung"; empty: none
    QTest::addColumn<bool>("KlasseS");   // a class file in the data folder
    // An empty expected status means only that no reminder may appear, whatever else the status
    // line shows.
    QTest::addColumn<QString>("Status"); // empty: the usual text
    const QString Ueblich = QStringLiteral("Strg+N=neues Fach; Strg+W=neue Woche; Strg+K=Klasse/Fach wechseln");
    // The dates are taken when the rows are built, each a whole number of days before that moment.
    const QDateTime Jetzt = QDateTime::currentDateTime();
    QTest::newRow("nie") << QString() << true << QStringLiteral("Noch keine Datensicherung – F2 sichert");
    QTest::newRow("vor 23 Tagen") << Jetzt.addDays(-23).toString(Qt::ISODate) << true
                                  << QStringLiteral("Letzte Datensicherung vor 23 Tagen – F2 sichert");
    // Exactly 14 days is not yet more than 14, so no reminder appears.
    QTest::newRow("vor 14 Tagen: noch nicht") << Jetzt.addDays(-14).toString(Qt::ISODate) << true << Ueblich;
    QTest::newRow("gestern") << Jetzt.addDays(-1).toString(Qt::ISODate) << true << Ueblich;
    // Without a class in the data folder, nothing is there to back up, so there is no reminder
    // even though no backup has ever run.
    QTest::newRow("nie, aber keine Klasse") << QString() << false << QString();
}

void TstHaupt::sicherungsErinnerung() {
    QFETCH(QString, Letzte);
    QFETCH(bool, KlasseS);
    QFETCH(QString, Status);
    if (KlasseS) {
        KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
        EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    }
    // The stored date is removed first, so a row without a date really starts with none.
    EinstellungenOeffnen()->remove(QStringLiteral("LetzteSicherung"));
    if (!Letzte.isEmpty())
        EinstellungSetzen(QStringLiteral("LetzteSicherung"), Letzte);
    TModalHelfer Helfer;
    if (!KlasseS)
        Helfer.Antwort(QMessageBox::No); // "Es wurde noch keine Klasse geladen!"
    auto Form = Starten();
    // QTRY_COMPARE waits until the start question of the last row has been answered before the
    // status line is read.
    QTRY_COMPARE(Helfer.Offen(), 0);
    if (!Status.isEmpty())
        QCOMPARE(Form->StatusPanel1->text(), Status);
    else
        QVERIFY2(!Form->StatusPanel1->text().contains(QStringLiteral("Datensicherung")),
                 qPrintable(Form->StatusPanel1->text()));
}

// The reminder holds the status line only until the first command has run, whichever way it was given; opening a
// menu is no command, and a text that took the reminder's place (replaced characters) stays after the command.
void TstHaupt::sicherungsErinnerungWeicht_data() {
    // Each row takes the first step in one way: a key, a menu item, a context menu item, a button,
    // only opening a menu, or typing a character that gets replaced.
    QTest::addColumn<QString>("Weg");
    QTest::addColumn<bool>("WeichtS"); // the usual text comes back
    QTest::newRow("Taste Alt+Ende") << "Taste" << true;
    QTest::newRow("Menüpunkt") << "Menue" << true;
    QTest::newRow("Punkt eines Kontextmenüs") << "Kontextmenue" << true;
    QTest::newRow("Knopf") << "Knopf" << true;
    QTest::newRow("nur ein Menü geöffnet") << "Oeffnen" << false;
    QTest::newRow("ersetzte Zeichen bleiben stehen") << "Ersatz" << false;
}

void TstHaupt::sicherungsErinnerungWeicht() {
    QFETCH(QString, Weg);
    QFETCH(bool, WeichtS);
    const QString Erinnerung = QStringLiteral("Noch keine Datensicherung – F2 sichert");
    const QString Ueblich = QStringLiteral("Strg+N=neues Fach; Strg+W=neue Woche; Strg+K=Klasse/Fach wechseln");
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    EinstellungenOeffnen()->remove(QStringLiteral("LetzteSicherung"));
    auto Form = Starten();
    // No backup date is stored and a class is open, so the start shows the reminder.
    QCOMPARE(Form->StatusPanel1->text(), Erinnerung);
    QString Vorher = Erinnerung;
    if (Weg == QLatin1String("Taste")) {
        // Alt+End is a shortcut that runs a command. The key is sent to the class field.
        QTest::keyClick(Form->Edit1, Qt::Key_End, Qt::AltModifier);
    } else if (Weg == QLatin1String("Menue")) {
        Form->Aktion(QStringLiteral("MenuSprungErster"))->trigger();
    } else if (Weg == QLatin1String("Kontextmenue")) {
        Form->Aktion(QStringLiteral("PuE3Wochendatum"))->trigger();
    } else if (Weg == QLatin1String("Knopf")) {
        // The button opens a dialog. The callback rejects it, so only the fact that a command ran
        // matters.
        TModalHelfer Helfer;
        Helfer.Dann([](QWidget *AFenster) {
            auto *Dialog = qobject_cast<QDialog *>(AFenster);
            QVERIFY(Dialog);
            Dialog->reject();
        });
        Form->Button2->click();
        QTRY_COMPARE(Helfer.Offen(), 0);
    } else if (Weg == QLatin1String("Oeffnen")) {
        // UpdateMenus is what opening a menu heading does. It is no command, so the reminder
        // stays.
        Form->UpdateMenus();
    } else {
        Form->RichEdit1->setFocus();
        // The inserted quotation mark is replaced, and its "Ersetzt" text takes the reminder's
        // place in the status line. The command that follows must leave that text standing.
        Form->RichEdit1->insertPlainText(QStringLiteral("„"));
        Vorher = Form->StatusPanel1->text();
        QVERIFY2(Vorher.startsWith(QStringLiteral("Ersetzt: ")), qPrintable(Vorher));
        QTest::keyClick(Form->RichEdit1, Qt::Key_End, Qt::AltModifier);
    }
    QCOMPARE(Form->StatusPanel1->text(), WeichtS ? Ueblich : Vorher);
    // Any change the row made is saved, so no unsaved change outlives the row.
    Form->DateiMenuUpdate();
    if (Form->Aktion(QStringLiteral("MenuDateiSpeichern"))->isEnabled())
        Form->Speichern();
}

// Unsaved changes have a copy in the state folder a few seconds later; a window that goes without closing (as in a
// crash) leaves it, and the next start offers it: Ja brings the class back, unsaved, at its place; Nein discards
// it. A save removes the copy.
void TstHaupt::wiederherstellung_data() {
    QTest::addColumn<int>("Antwort");
    QTest::newRow("Ja: wiederhergestellt") << int(QMessageBox::Yes);
    QTest::newRow("Nein: verworfen") << int(QMessageBox::No);
}

void TstHaupt::wiederherstellung() {
    QFETCH(int, Antwort);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    // The class file is read before the start, so the test can show later that neither the crash
    // nor the recovery writes it.
    const QByteArray Gespeichert = DateiInhalt(DatenOrdner() + QStringLiteral("5a.SGV"));
    auto Form = Starten();
    const int EintragNr = Form->EintragNr();
    Form->RichEdit1->setPlainText(QStringLiteral("nach dem Absturz"));
    // The copy appears only a few seconds after the change, so the wait runs up to 6000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(Kopien().size(), 1, 6000);
    const QString Kopie = Kopien().constFirst();
    // QDir::Hidden is added so that a copy with a leading dot in the data folder would be found
    // too.
    QVERIFY2(QDir(DatenOrdner()).entryList({QStringLiteral("*.kopie")}, QDir::Files | QDir::Hidden).isEmpty(),
             "the copy is never beside the class files");
    // Gone without closing, as in a crash.
    Form.reset();
    QVERIFY(QFileInfo::exists(Kopie));

    TModalHelfer Helfer;
    Helfer.Antwort(static_cast<QMessageBox::StandardButton>(Antwort));
    // The answer was registered before this second start, because the recovery question comes
    // while the start is running.
    Form = Starten();
    QTRY_COMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Texte.size(), 1);
    QVERIFY2(
        Helfer.Texte.at(0).startsWith(QStringLiteral("Das Programm wurde zuletzt nicht ordnungsgemäß beendet. Für "
                                                     "die Klasse \"5a\" (Datei \"%1\") gibt es ungespeicherte "
                                                     "Änderungen vom ")
                                          .arg(QDir::toNativeSeparators(DatenOrdner() + QStringLiteral("5a.SGV")))),
        qPrintable(Helfer.Texte.at(0)));
    QVERIFY(Helfer.Texte.at(0).endsWith(QStringLiteral("Sollen diese Änderungen wiederhergestellt werden? Bei Nein "
                                                       "werden sie verworfen.")));
    // Whatever the answer, the class file on disk is the one from before the crash.
    QCOMPARE(DateiInhalt(DatenOrdner() + QStringLiteral("5a.SGV")), Gespeichert);
    // DateiMenuUpdate computes the state of Speichern before it is checked.
    Form->DateiMenuUpdate();
    if (Antwort == QMessageBox::Yes) {
        // The restored text ends with one line break, as any text shown in the field does.
        QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("nach dem Absturz\n"));
        // The restored class opens at the same entry it had when the crash came.
        QCOMPARE(Form->EintragNr(), EintragNr);
        QVERIFY2(Form->Aktion("MenuDateiSpeichern")->isEnabled(), "the changes are unsaved");
        // Saving removes the copy.
        QTest::keyClick(Form->Edit1, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(Kopien().isEmpty(), 6000);
    } else {
        // No discards the copy at once, so nothing is left in the state folder.
        QCOMPARE(Kopien(), QStringList());
        QVERIFY(!Form->Aktion("MenuDateiSpeichern")->isEnabled());
        QVERIFY(Form->RichEdit1->toPlainText() != QStringLiteral("nach dem Absturz\n"));
    }
}

// The copy a crash left, when something is wrong with it or around it: a note cut short or damaged still brings the
// class back (without its file it becomes a new file, never another class's); a copy that cannot be read is kept
// and named; a pipe in its place does not hold the start; the copy of a program that still runs (here a second
// lock object in this process, whose owner is therefore alive) is neither offered nor discarded.
void TstHaupt::wiederherstellungStoerung_data() {
    QTest::addColumn<QString>("Fall");
    // The expected question is built from this start, with %1 filled in by the native path of the
    // file when the row holds one.
    QTest::addColumn<QString>("Frage");   // how the question begins after the common first sentence; empty: none
    // 5a_.SGV is the new file the class is restored into when its own file cannot be used.
    QTest::addColumn<QString>("Datei");   // the file the class is restored with, in the data folder
    QTest::addColumn<QString>("Meldung"); // a notice before the start goes on; empty: none
    const QString Bekannt =
        QStringLiteral("Für die Klasse \"5a\" (Datei \"%1\") gibt es ungespeicherte Änderungen vom ");
    // A note without its time still gives the question, taking the time of the copy's file
    // instead.
    QTest::newRow("Notiz ohne Zeit: die Zeit der Datei") << "ohne Zeit" << Bekannt << "5a.SGV"
                                                         << "";
    QTest::newRow("Notiz abgeschnitten, ohne Datei: eine neue Datei")
        << "ohne Datei"
        << "Für die Klasse \"5a\" gibt es ungespeicherte Änderungen vom "
        << "5a_.SGV"
        << "";
    QTest::newRow("Datei hält inzwischen eine andere Klasse: eine neue Datei")
        << "andere Klasse"
        << "Für die Klasse \"5a\" gibt es ungespeicherte Änderungen vom "
        << "5a_.SGV"
        << "";
    // A copy whose owner still runs brings neither a question nor a notice, so all three text
    // columns are empty.
    QTest::newRow("Kopie eines laufenden Programms") << "lebt"
                                                     << ""
                                                     << ""
                                                     << "";
    QTest::newRow("Kopie unlesbar: bleibt, wird genannt")
        << "unlesbar"
        << ""
        << ""
        << "Eine Wiederherstellungskopie ungespeicherter Änderungen kann nicht gelesen werden. Sie wurde nicht "
           "gelöscht: ";
    QTest::newRow("benannte Pipe statt Kopie") << "Pipe"
                                               << ""
                                               << ""
                                               << "";
}

void TstHaupt::wiederherstellungStoerung() {
    QFETCH(QString, Fall);
    QFETCH(QString, Frage);
    QFETCH(QString, Datei);
    QFETCH(QString, Meldung);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    // The state folder is built the same way as in Kopien(), because the live copy of the "lebt"
    // case is created in it.
    const QString Zustand = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME")) + QStringLiteral("/Stundolog/");

    // A copy left by a crash: typed, copied, gone without closing.
    QString Kopie;
    {
        auto Form = Starten();
        Form->RichEdit1->setPlainText(QStringLiteral("nach dem Absturz"));
        QTRY_COMPARE_WITH_TIMEOUT(Kopien().size(), 1, 6000);
        Kopie = Kopien().constFirst();
    }
    QByteArray Inhalt = DateiInhalt(Kopie);
    std::unique_ptr<Wiederherstellungskopie::TEigeneKopie> Lebendes;
    if (Fall == QStringLiteral("ohne Zeit")) {
        // indexOf finds the line break before "Zeit=", and +1 keeps that break. If it stood at 40,
        // bytes 0 to 40 would remain, and the time line and everything after it would be gone.
        Inhalt.truncate(Inhalt.indexOf("\nZeit=") + 1);
    } else if (Fall == QStringLiteral("ohne Datei")) {
        // Cut in the middle of the class file's path.
        Inhalt.truncate(Inhalt.indexOf("\nDatei=") + 12);
    } else if (Fall == QStringLiteral("lebt")) {
        // The copy belongs to a program that runs: another lock object in this process holds its lock.
        QFile::remove(Kopie);
        // The lock object stays alive in Lebendes until it is reset below. Until then, its copy
        // belongs to a running program.
        Lebendes = std::make_unique<Wiederherstellungskopie::TEigeneKopie>(Zustand);
        Wiederherstellungskopie::TKopie Lebend;
        Lebend.Daten = Klasse5a();
        // The live copy's text differs from both the file and the crash copy, so it would show if
        // it were offered.
        Lebend.Daten.Fach(0).WochenDaten[1].Text = QStringLiteral("live, ungespeichert");
        Lebend.Datei = DatenOrdner() + QStringLiteral("5a.SGV");
        Lebend.Zeit = QDateTime::currentDateTime();
        QVERIFY(Lebendes->Schreiben(Lebend));
        Kopie = Lebendes->Pfad();
        Inhalt = DateiInhalt(Kopie);
    } else if (Fall == QStringLiteral("unlesbar")) {
        // Only the first third of the bytes is kept, which makes the copy unreadable.
        Inhalt = Inhalt.left(Inhalt.size() / 3);
    } else if (Fall == QStringLiteral("Pipe")) {
        QFile::remove(Kopie);
        // mkfifo puts a named pipe with mode 0600 at the copy's path. Opening a FIFO to read
        // blocks until a writer appears, so the start must not wait on it.
        QCOMPARE(::mkfifo(QFile::encodeName(Kopie).constData(), 0600), 0);
    }
    if (Fall == QStringLiteral("andere Klasse"))
        KlasseAblegen(Klasse("6b", {{"Englisch", {{Maerz16, "Vokabeln"}}}}), QStringLiteral("5a.SGV"));
    // The changed content is written back as the copy. The live case has already written its own,
    // and the pipe must stay a pipe.
    if (Fall != QStringLiteral("lebt") && Fall != QStringLiteral("Pipe"))
        QVERIFY(DateiSchreiben(Kopie, Inhalt));
    const QByteArray Gespeichert = DateiInhalt(DatenOrdner() + QStringLiteral("5a.SGV"));

    TModalHelfer Helfer;
    // Yes answers the recovery question and Ok the notice about an unreadable copy. Each is
    // registered only when its row expects it.
    if (!Frage.isEmpty())
        Helfer.Antwort(QMessageBox::Yes);
    if (!Meldung.isEmpty())
        Helfer.Antwort(QMessageBox::Ok);
    auto Form = Starten();
    // Gestartet() shows the start ran to its end, also in the pipe case.
    QVERIFY2(Form->Gestartet(), "the start is not held up");
    QTRY_COMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Texte.size(), Frage.isEmpty() && Meldung.isEmpty() ? 0 : 1);
    QCOMPARE(DateiInhalt(DatenOrdner() + QStringLiteral("5a.SGV")), Gespeichert);
    if (!Meldung.isEmpty()) {
        QVERIFY2(Helfer.Texte.at(0).startsWith(Meldung), qPrintable(Helfer.Texte.at(0)));
        // The unreadable copy is moved aside under the added suffix ".unlesbar", and the notice
        // names that path. Its bytes must be unchanged.
        const QString Beiseite = Kopie + QStringLiteral(".unlesbar");
        QVERIFY2(Helfer.Texte.at(0).contains(QDir::toNativeSeparators(Beiseite)), qPrintable(Helfer.Texte.at(0)));
        QCOMPARE(DateiInhalt(Beiseite), Inhalt);
    }
    if (Frage.isEmpty()) {
        // Nothing offered: the last class opens as always, and whatever lies there stays.
        QCOMPARE(Form->Filename(), DatenOrdner() + QStringLiteral("5a.SGV"));
        // With nothing restored, the field shows the saved text of entry 2 of subject 1.
        QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("Lesen\n"));
        if (Fall == QStringLiteral("lebt")) {
            QCOMPARE(DateiInhalt(Kopie), Inhalt);
            // Ended properly, this program removes its own copy only.
            Form->close();
            QVERIFY(Kopien().contains(Kopie));
            QCOMPARE(DateiInhalt(Kopie), Inhalt);
            // Once that program has ended without removing it (as in a crash), its copy is offered.
            Form.reset();
            Lebendes.reset();
            TModalHelfer Spaeter;
            Spaeter.Antwort(QMessageBox::No);
            Form = Starten();
            QTRY_COMPARE(Spaeter.Offen(), 0);
            QCOMPARE(Spaeter.Texte.size(), 1);
            QVERIFY(Spaeter.Texte.at(0).contains(QStringLiteral("Für die Klasse \"5a\"")));
            // No discards the copy that is now offered, so the state folder ends empty.
            QCOMPARE(Kopien(), QStringList());
        }
        if (Fall == QStringLiteral("Pipe"))
            QVERIFY(QFileInfo(Kopie).exists());
        return;
    }
    const QString Erwartet =
        QStringLiteral("Das Programm wurde zuletzt nicht ordnungsgemäß beendet. ") +
        (Frage.contains(QStringLiteral("%1")) ? Frage.arg(QDir::toNativeSeparators(DatenOrdner() + Datei)) : Frage);
    QVERIFY2(Helfer.Texte.at(0).startsWith(Erwartet), qPrintable(Helfer.Texte.at(0)));
    if (Fall == QStringLiteral("andere Klasse"))
        QVERIFY2(
            Helfer.Texte.at(0).contains(QStringLiteral("Ihre Datei \"%1\" enthält inzwischen die Klasse \"6b\"")
                                            .arg(QDir::toNativeSeparators(DatenOrdner() + QStringLiteral("5a.SGV")))),
            qPrintable(Helfer.Texte.at(0)));
    // When the class cannot go back into its own file, the question names the new file it goes
    // into.
    if (Datei != QStringLiteral("5a.SGV"))
        QVERIFY2(Helfer.Texte.at(0).contains(
                     QStringLiteral("als neue Datei \"%1\"").arg(QDir::toNativeSeparators(DatenOrdner() + Datei))),
                 qPrintable(Helfer.Texte.at(0)));
    QCOMPARE(Form->Filename(), DatenOrdner() + Datei);
    QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("nach dem Absturz\n"));
    // Saved into the file of its own class, or a new one: never into another.
    QTest::keyClick(Form->Edit1, Qt::Key_S, Qt::ControlModifier);
    TDaten Danach;
    QVERIFY(Danach.LoadFromFile(DatenOrdner() + Datei, false));
    QCOMPARE(Danach.Klasse, QStringLiteral("5a"));
    QVERIFY(Danach.Text().contains(QStringLiteral("nach dem Absturz")));
    if (Datei != QStringLiteral("5a.SGV"))
        QCOMPARE(DateiInhalt(DatenOrdner() + QStringLiteral("5a.SGV")), Gespeichert);
    // After the save the copy is removed, within the same few seconds it took to appear.
    QTRY_VERIFY_WITH_TIMEOUT(Kopien().isEmpty(), 6000);
}

// Where the documents folder is unknown, the data folder is "Stundolog/" under the working folder: the copy's note
// names the class file absolutely all the same, so that Ja and Strg+S save into that very file.
void TstHaupt::wiederherstellungRelativerOrdner() {
    const QString Vorher = QDir::currentPath();
    // The working folder is the base of the relative data folder. The scope guard puts the old one
    // back even when a check returns early.
    QVERIFY(QDir::setCurrent(FOrdner->path()));
    const auto Zurueck = qScopeGuard([&] { QDir::setCurrent(Vorher); });
    const QString Datei = FOrdner->path() + QStringLiteral("/Stundolog/5a.SGV");
    QVERIFY(QDir().mkpath(FOrdner->path() + QStringLiteral("/Stundolog")));
    TDaten Klasse(Klasse5a());
    QVERIFY(Klasse.SaveToFile(Datei));
    // AktOrdner 1 picks the documents folder, which TOrte leaves empty here, so the data folder
    // becomes the relative "Stundolog/".
    EinstellungSetzen(QStringLiteral("AktOrdner"), 1);
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    // The first path of TOrte is the program folder and the second the documents folder, which is
    // empty here.
    const TOrte OhneDokumente{FOrdner->path() + QStringLiteral("/prog/"), QString()};
    {
        TForm1 Form(OhneDokumente);
        Form.show();
        QTRY_VERIFY(Form.Gestartet());
        // The open file is named relatively, and the copy's note must still carry the absolute
        // path.
        QCOMPARE(Form.Filename(), QStringLiteral("Stundolog/5a.SGV"));
        Form.RichEdit1->setPlainText(QStringLiteral("nach dem Absturz"));
        QTRY_COMPARE_WITH_TIMEOUT(Kopien().size(), 1, 6000);
    }
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Yes);
    TForm1 Form(OhneDokumente);
    Form.show();
    QTRY_VERIFY(Form.Gestartet());
    QCOMPARE(Helfer.Offen(), 0);
    // value(0) gives an empty text instead of failing when no dialog was seen.
    QVERIFY2(Helfer.Texte.value(0).contains(QStringLiteral("(Datei \"%1\")").arg(QDir::toNativeSeparators(Datei))),
             qPrintable(Helfer.Texte.value(0)));
    QTest::keyClick(Form.Edit1, Qt::Key_S, Qt::ControlModifier);
    TDaten Danach;
    QVERIFY(Danach.LoadFromFile(Datei, false));
    QVERIFY(Danach.Text().contains(QStringLiteral("nach dem Absturz")));
    // The restored class went back into 5a.SGV, and no second class file was made beside it.
    QCOMPARE(QDir(FOrdner->path() + QStringLiteral("/Stundolog")).entryList(QDir::Files), QStringList{"5a.SGV"});
}

// A state folder that cannot be made: the status line says once that there is no recovery copy, so the user
// saves by hand; the program goes on.
void TstHaupt::wiederherstellungOhneZustandsordner_data() {
    QTest::addColumn<bool>("DateiS"); // a file in the folder's place, else a read-only parent
    QTest::newRow("eine Datei an seiner Stelle") << true;
    QTest::newRow("schreibgeschützter Elternordner") << false;
}

void TstHaupt::wiederherstellungOhneZustandsordner() {
    QFETCH(bool, DateiS);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    // XDG_STATE_HOME itself is the parent of the program's state folder. Blocking it blocks the
    // folder the copy needs.
    const QString Zustand = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"));
    QString Eingehaengt;
    // The guard unmounts and restores the owner's permissions even after a failed check or a skip,
    // so cleanup can remove the temporary folders.
    const auto Aushaengen = qScopeGuard([&] {
        if (!Eingehaengt.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {Eingehaengt});
        QFile::setPermissions(Zustand, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (DateiS) {
        // A file at the parent's place makes it impossible to create the state folder beneath it.
        QVERIFY(DateiSchreiben(Zustand, "kein Ordner"));
    } else {
        QVERIFY(QDir().mkpath(Zustand));
        if (::geteuid() == 0) {
            // Permission bits do not stop root: a read-only file system does.
            if (QProcess::execute(QStringLiteral("mount"),
                                  {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                   QStringLiteral("ro,size=64k"), QStringLiteral("tmpfs"), Zustand}) != 0)
                QSKIP("a read-only state folder needs a tmpfs mount as root");
            Eingehaengt = Zustand;
        } else {
            // Removing the owner's write permission stops a normal user from creating the state
            // folder.
            QVERIFY(QFile::setPermissions(Zustand, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
    }
    auto Form = Starten();
    // The helper is created after the start, because the start itself asks nothing. Its Ok answers
    // the notice that comes with the first change.
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    Form->RichEdit1->setPlainText(QStringLiteral("ohne Kopie"));
    const QString Hinweis = QStringLiteral("Stundolog kann von Ihren Änderungen gerade keine Wiederherstellungskopie "
                                           "anlegen. Der Ordner \"%1\" kann nicht angelegt werden. Bitte speichern Sie "
                                           "regelmäßig mit Strg+S.")
                                .arg(QDir::toNativeSeparators(Zustand + QStringLiteral("/Stundolog")));
    // The attempt to write a copy comes a few seconds after the change, so the wait runs up to
    // 6000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(Form->StatusPanel1->text(), Hinweis, 6000);
    // A notice a screen reader reads, too.
    QTRY_COMPARE(Helfer.Texte, QStringList{Hinweis});
    // Said once in a run: later changes do not say it again.
    Form->SetStatusText(QStringLiteral("anderes"));
    Form->RichEdit1->setPlainText(QStringLiteral("ohne Kopie, weiter"));
    // 4.5 seconds give time for another attempt to write a copy after the second change. Neither
    // the status line nor a dialog may repeat the notice.
    QTest::qWait(4500);
    QCOMPARE(Form->StatusPanel1->text(), QStringLiteral("anderes"));
    QCOMPARE(Helfer.Unerwartet, 0);
    // Saving works as ever.
    QTest::keyClick(Form->Edit1, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(DateiInhalt(DatenOrdner() + QStringLiteral("5a.SGV")).contains("ohne Kopie, weiter"));
}

void TstHaupt::schriftart_data() {
    // Each row gives the stored colour at the start, the entry the colour box shows, the entry
    // chosen, the answer to the contrast question on white, and the value stored afterwards.
    QTest::addColumn<quint32>("Vorher");      // "FontColor" at start
    QTest::addColumn<QString>("Gezeigt");     // the colour entry the dialog opens on
    QTest::addColumn<QString>("Eintrag");     // the entry chosen; empty: left as shown
    QTest::addColumn<int>("Antwort");         // to the contrast question on the white background, 0: none expected
    QTest::addColumn<quint32>("Gespeichert"); // "FontColor" afterwards
    QTest::newRow("Automatisch bleibt") << 0xFF000008u << "Automatisch"
                                        << "" << 0 << 0xFF000008u;
    // A system colour other than the automatic one is shown as "Automatisch", and it is stored
    // back as 0xFF000008.
    QTest::newRow("andere Systemfarbe") << 0xFF00000Fu << "Automatisch"
                                        << "" << 0 << 0xFF000008u;
    QTest::newRow("Rot (4,0 : 1), Ja") << 0xFF000008u << "Automatisch"
                                       << "Rot" << int(QMessageBox::Yes) << 0x000000FFu;
    QTest::newRow("Gelb (1,1 : 1), Nein: die Farbe bleibt") << 0xFF000008u << "Automatisch"
                                                            << "Gelb" << int(QMessageBox::No) << 0xFF000008u;
    // In this format, 0x00800000 has 0x80 in the blue byte and zero green and red, which gives
    // navy, QColor(0, 0, 128).
    QTest::newRow("Marineblau, Blau im hohen Byte") << 0xFF000008u << "Automatisch"
                                                    << "Marineblau" << 0 << 0x00800000u;
    // A colour that matches no named entry is shown as "Benutzerdefiniert" and is kept as it is.
    QTest::newRow("eigene Farbe bleibt") << 0x00030201u << "Benutzerdefiniert"
                                         << "" << 0 << 0x00030201u;
    QTest::newRow("zurück zu Automatisch") << 0x000000FFu << "Rot"
                                           << "Automatisch" << 0 << 0xFF000008u;
    // Only a choice that makes the contrast worse than it was asks: a colour kept as it was (only the size
    // changes) asks nothing, also where it was hard to read before; a better one neither.
    QTest::newRow("Rot bleibt (4,0 : 1): keine Frage") << 0x000000FFu << "Rot"
                                                       << "" << 0 << 0x000000FFu;
    QTest::newRow("Gelb bleibt (1,1 : 1): keine Frage") << 0x0000FFFFu << "Gelb"
                                                        << "" << 0 << 0x0000FFFFu;
    QTest::newRow("von Gelb zu Rot, besser: keine Frage") << 0x0000FFFFu << "Gelb"
                                                          << "Rot" << 0 << 0x000000FFu;
    QTest::newRow("von Rot zu Gelb, schlechter, Nein: Rot bleibt") << 0x000000FFu << "Rot"
                                                                   << "Gelb" << int(QMessageBox::No) << 0x000000FFu;
}

void TstHaupt::schriftart() {
    QFETCH(quint32, Vorher);
    QFETCH(QString, Gezeigt);
    QFETCH(QString, Eintrag);
    QFETCH(int, Antwort);
    QFETCH(quint32, Gespeichert);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    EinstellungSetzen(QStringLiteral("FontColor"), Vorher);
    auto Form = Starten();
    TModalHelfer Helfer;
    QString Angezeigt;
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Dialog = qobject_cast<TSchriftDialog *>(AFenster);
        // Any window other than the font dialog is closed unanswered. Questions are left to the
        // registered answer.
        if (!Dialog) {
            AFenster->close();
            return;
        }
        Angezeigt = Dialog->ComboBox1->currentText();
        if (!Eintrag.isEmpty())
            Dialog->ComboBox1->setCurrentIndex(Dialog->ComboBox1->findText(Eintrag));
        QFont Groesser = Dialog->FontDialog1->currentFont();
        // The size changes in every row, so the dialog always ends with an accepted change even
        // when the colour is kept.
        Groesser.setPointSize(20);
        Dialog->FontDialog1->setCurrentFont(Groesser);
        Dialog->Button1->click();
    });
    if (Antwort != 0)
        Helfer.Antwort(static_cast<QMessageBox::StandardButton>(Antwort));
    Form->Aktion("MenuAnsSchriftart")->trigger();
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    if (Antwort != 0)
        QVERIFY2(Helfer.Texte.value(0).endsWith(QStringLiteral("Soll diese Schriftfarbe trotzdem verwendet werden?")),
                 qPrintable(Helfer.Texte.join(u'|')));
    QCOMPARE(Angezeigt, Gezeigt);
    QCOMPARE(EinstellungLesen(QStringLiteral("FontColor")).toULongLong(), quint64(Gespeichert));
    QCOMPARE(EinstellungLesen(QStringLiteral("FontSize")).toInt(), 20);
    // SchriftFarbe turns the stored value into a colour, using the form's palette for system
    // colours.
    const QColor Farbe = SchriftFarbe(Gespeichert, Form->palette());
    QCOMPARE(Form->Schrift().Farbe, Farbe);
    QCOMPARE(Form->Edit1->palette().color(QPalette::Text), Farbe);
    QCOMPARE(Form->Edit1->font().pointSize(), 20);
}

void TstHaupt::schriftartAbbrechen() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    // In this format 0x00030201 has red 1, green 2 and blue 3, which is QColor(1, 2, 3) below.
    EinstellungSetzen(QStringLiteral("FontColor"), 0x00030201u);
    auto Form = Starten();
    const TSchrift Vorher = Form->Schrift();
    TModalHelfer Helfer;
    Helfer.Dann([](QWidget *AFenster) {
        auto *Dialog = qobject_cast<TSchriftDialog *>(AFenster);
        if (Dialog) {
            Dialog->ComboBox1->setCurrentIndex(Dialog->ComboBox1->findText(QStringLiteral("Rot")));
            QFont Groesser = Dialog->FontDialog1->currentFont();
            Groesser.setPointSize(30);
            Dialog->FontDialog1->setCurrentFont(Groesser);
        }
        // Closing the dialog, instead of clicking its button, throws away the red and the size 30.
        AFenster->close();
    });
    Form->Aktion("MenuAnsSchriftart")->trigger();
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Form->Schrift().Font, Vorher.Font);
    QCOMPARE(Form->Schrift().Farbe, QColor(1, 2, 3));
    QCOMPARE(EinstellungLesen(QStringLiteral("FontColor")).toULongLong(), 0x00030201ULL);
}

void TstHaupt::kontextmenue() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    // Text on the clipboard enables pasting into the editable field.
    QApplication::clipboard()->setText(QStringLiteral("Ablage"));
    Form->PuMenusClick();
    // With nothing selected, copy and cut are disabled.
    QVERIFY(!Form->Aktion("PuReKopieren")->isEnabled());
    QVERIFY(!Form->Aktion("PuReAusschneiden")->isEnabled());
    QVERIFY(Form->Aktion("PuReEinfuegen")->isEnabled());
    QVERIFY(Form->Aktion("PuReAllesMarkieren")->isEnabled());
    QVERIFY(!Form->Aktion("PuReRueck")->isEnabled());
    QVERIFY(Form->Aktion("PuE3Verschieben")->isEnabled());
    QVERIFY(Form->Aktion("PuE3Wochendatum")->isChecked());
    // Selecting all enables copy and cut once PuMenusClick has computed the states again.
    Form->RichEdit1->selectAll();
    Form->PuMenusClick();
    QVERIFY(Form->Aktion("PuReKopieren")->isEnabled());
    QVERIFY(Form->Aktion("PuReAusschneiden")->isEnabled());

    // A subject without weeks: the text field is read-only, so nothing can be pasted or cut.
    Form->Daten.Fach(1).ClearWochenDaten();
    // Copying the data into SaveDaten keeps the emptied subject from counting as a change.
    Form->SaveDaten.Assign(Form->Daten);
    Form->SetFachNr(2);
    // EintragCount() is 0 for a subject without weeks, so entry 0 shows nothing and the field is
    // read-only.
    Form->SetEintragNr(Form->EintragCount());
    Form->PuMenusClick();
    QVERIFY(!Form->Aktion("PuReEinfuegen")->isEnabled());
    QVERIFY(!Form->Aktion("PuReAllesMarkieren")->isEnabled());
    QVERIFY(!Form->Aktion("PuE3Verschieben")->isEnabled());
    // Changing the subject itself stays possible without weeks.
    QVERIFY(Form->Aktion("PuE2AendernFach")->isEnabled());
}

void TstHaupt::kuerzelVorrang() {
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    // Entry 1 is the older week, so moving forward is possible.
    Form->SetEintragNr(1);
    Form->RichEdit1->setFocus();
    Form->RichEdit1->setPlainText(QStringLiteral("Aufsatz"));
    // Ctrl+Right in the text field is the next week, not the next word; the typed text stays with its week.
    QTest::keyClick(Form->RichEdit1, Qt::Key_Right, Qt::ControlModifier);
    // Ctrl+Right runs the next-week action even though the caret is in the text field, so the
    // action's shortcut takes precedence over the field's word step.
    QCOMPARE(Form->EintragNr(), 2);
    // The text typed in entry 1 was carried into its data before the move, at index 0.
    QCOMPARE(Form->Daten.Fach(0).WochenDaten.at(0).Text, QStringLiteral("Aufsatz"));
    QCOMPARE(Form->focusWidget(), Form->Edit3);
    // The field now shows entry 2, whose stored text is "Lesen".
    QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("Lesen\n"));
}

void TstHaupt::gesperrtesKuerzel() {
    // A class with one subject and no weeks leaves every week action disabled.
    KlasseAblegen(Klasse("Klasse fünf", {{"Leer", {}}}), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    QCOMPARE(Form->EintragCount(), 0);
    Form->Edit1->setFocus();
    // The caret is placed at the end so that a word step to the left would show as a changed
    // position.
    Form->Edit1->setCursorPosition(Form->Edit1->text().size());
    // Piepser counts beeps, and no beep may come from a disabled shortcut.
    const int Piepser = Form->Piepser();
    // "&Vorherige Woche" is disabled: its key neither runs it nor moves the caret word-wise.
    QTest::keyClick(Form->Edit1, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Form->Edit1->cursorPosition(), Form->Edit1->text().size());
    QCOMPARE(Form->Piepser(), Piepser);
    QVERIFY(!Form->Aktion("MenuSprungWocheZurueck")->isEnabled());
}

void TstHaupt::spruenge_data() {
    QTest::addColumn<QString>("Befehl");
    QTest::addColumn<int>("VonFach");
    QTest::addColumn<int>("VonEintrag");
    QTest::addColumn<int>("NachFach");
    QTest::addColumn<int>("NachEintrag");
    QTest::addColumn<bool>("Piept");
    // Feld 2 means the subject field and 3 the week field, where the focus must land.
    QTest::addColumn<int>("Feld");
    // Subjects: 1 "Deutsch" with the Mondays 13.1., 2.3., 9.3., 16.3., 6.4.2020; 2 "Leer" without weeks;
    // 3 "Musik" with one week.
    QTest::newRow("naechste Woche") << "MenuSprungWocheWeiter" << 1 << 2 << 1 << 3 << false << 3;
    // At the newest week there is no next one, so the position stays and one beep follows.
    QTest::newRow("naechste Woche an der neuesten") << "MenuSprungWocheWeiter" << 1 << 5 << 1 << 5 << true << 3;
    QTest::newRow("vorherige Woche") << "MenuSprungWocheZurueck" << 1 << 2 << 1 << 1 << false << 3;
    QTest::newRow("vorherige Woche an der ersten") << "MenuSprungWocheZurueck" << 1 << 1 << 1 << 1 << true << 3;
    QTest::newRow("erster Eintrag") << "MenuSprungErster" << 1 << 4 << 1 << 1 << false << 3;
    QTest::newRow("erster Eintrag am ersten") << "MenuSprungErster" << 1 << 1 << 1 << 1 << true << 3;
    QTest::newRow("letzter Eintrag") << "MenuSprungLetzter" << 1 << 1 << 1 << 5 << false << 3;
    QTest::newRow("letzter Eintrag am letzten") << "MenuSprungLetzter" << 1 << 5 << 1 << 5 << true << 3;
    QTest::newRow("einziger Eintrag: weiter") << "MenuSprungWocheWeiter" << 3 << 1 << 3 << 1 << true << 3;
    QTest::newRow("einziger Eintrag: Monat zurueck") << "MenuSprungMonatZurueck" << 3 << 1 << 3 << 1 << true << 3;
    // January 13 is the week of entry 1. February holds none, so next month goes to the first
    // March week, entry 2 (2.3.).
    QTest::newRow("Monat weiter ueber Luecke") << "MenuSprungMonatWeiter" << 1 << 1 << 1 << 2 << false << 3;
    // From 2.3. the rest of March is skipped and the first April week, entry 5 (6.4.), is reached.
    QTest::newRow("Monat weiter im Monat uebersprungen") << "MenuSprungMonatWeiter" << 1 << 2 << 1 << 5 << false << 3;
    QTest::newRow("Monat zurueck ueber Luecke") << "MenuSprungMonatZurueck" << 1 << 2 << 1 << 1 << false << 3;
    // From 6.4. the previous month lands on the first March week, entry 2.
    QTest::newRow("Monat zurueck in den Vormonat") << "MenuSprungMonatZurueck" << 1 << 5 << 1 << 2 << false << 3;
    // February holds no week: the oldest earlier week of March.
    QTest::newRow("Monat zurueck im Monat") << "MenuSprungMonatZurueck" << 1 << 4 << 1 << 2 << false << 3;
    QTest::newRow("Monat weiter an der neuesten") << "MenuSprungMonatWeiter" << 1 << 5 << 1 << 5 << true << 3;
    // Subject 2 has no weeks, so it opens on entry 0 and the focus goes to the subject field.
    QTest::newRow("naechstes Fach ohne Wochen") << "MenuSprungFachWeiter" << 1 << 3 << 2 << 0 << false << 2;
    // Subject 3 opens on its newest week, which is its only one, entry 1.
    QTest::newRow("naechstes Fach: neueste Woche") << "MenuSprungFachWeiter" << 2 << 0 << 3 << 1 << false << 2;
    QTest::newRow("naechstes Fach am letzten") << "MenuSprungFachWeiter" << 3 << 1 << 3 << 1 << true << 2;
    QTest::newRow("vorheriges Fach") << "MenuSprungFachZurueck" << 3 << 1 << 2 << 0 << false << 2;
    // The first subject has no previous one, so the position stays at entry 2 and one beep
    // follows.
    QTest::newRow("vorheriges Fach am ersten") << "MenuSprungFachZurueck" << 1 << 2 << 1 << 2 << true << 2;
}

void TstHaupt::spruenge() {
    QFETCH(QString, Befehl);
    QFETCH(int, VonFach);
    QFETCH(int, VonEintrag);
    QFETCH(int, NachFach);
    QFETCH(int, NachEintrag);
    QFETCH(bool, Piept);
    QFETCH(int, Feld);
    const TDaten Daten = Klasse("5a", {{"Deutsch",
                                        {{TagNummer(2020, 1, 13), "a"},
                                         {TagNummer(2020, 3, 2), "b"},
                                         {TagNummer(2020, 3, 9), "c"},
                                         {TagNummer(2020, 3, 16), "d"},
                                         {TagNummer(2020, 4, 6), "e"}}},
                                       {"Leer", {}},
                                       {"Musik", {{TagNummer(2020, 3, 9), "Singen"}}}});
    KlasseAblegen(Daten, QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    Form->SetFachNr(VonFach);
    Form->SetEintragNr(VonEintrag);
    const int Piepser = Form->Piepser();
    // Through the shortcut, as the user presses it.
    QAction *Punkt = Form->Aktion(Befehl);
    QVERIFY(Punkt);
    Form->RichEdit1->setFocus();
    // keySequence sends the action's own shortcut while the text field has the focus, so the
    // shortcut must win over the field's key handling.
    QTest::keySequence(Form->RichEdit1, Punkt->shortcut());
    QCOMPARE(Form->FachNr(), NachFach);
    QCOMPARE(Form->EintragNr(), NachEintrag);
    QCOMPARE(Form->Piepser() - Piepser, Piept ? 1 : 0);
    QWidget *Erwartet = Feld == 2 ? static_cast<QWidget *>(Form->Edit2) : static_cast<QWidget *>(Form->Edit3);
    QCOMPARE(Form->focusWidget(), Erwartet);
    // The field that takes the focus gets its caret at position 0.
    QCOMPARE(static_cast<QLineEdit *>(Erwartet)->cursorPosition(), 0);
    // The status counter shows the new entry and the count of the new subject.
    QCOMPARE(Form->StatusPanel0->text(), QStringLiteral("Eintrag: %1/%2").arg(NachEintrag).arg(Form->EintragCount()));
}

void TstHaupt::geheZuWoche() {
    KlasseAblegen(
        Klasse("5a", {{"Deutsch",
                       {{TagNummer(2020, 1, 13), "a"}, {TagNummer(2020, 1, 27), "b"}, {TagNummer(2020, 2, 24), "c"}}}}),
        QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    // Entry 2 is 27.1. in a list of three weeks.
    Form->SetEintragNr(2);
    QStringList Zeilen;
    int Auswahl = -1;
    TModalHelfer Helfer;
    Helfer.Dann([&](QWidget *AFenster) {
        auto *Liste = qobject_cast<TWochenlisteForm *>(AFenster);
        QVERIFY(Liste);
        QCOMPARE(Liste->windowTitle(), QStringLiteral("Gehe zu Woche"));
        for (int Nr = 0; Nr < Liste->ListBox1->count(); ++Nr)
            Zeilen.append(Liste->ListBox1->item(Nr)->text());
        Auswahl = Liste->ListBox1->currentRow();
        Liste->ListBox1->setCurrentRow(0);
        Liste->accept();
    });
    QTest::keyClick(Form->Edit1, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    // The list shows the newest week first, so row r stands for entry count − r. Entry 2 of 3 is
    // row 1.
    QCOMPARE(Zeilen, (QStringList{WochenText(TagNummer(2020, 2, 24)), WochenText(TagNummer(2020, 1, 27)),
                                  WochenText(TagNummer(2020, 1, 13))}));
    QCOMPARE(Auswahl, 1);
    // Row 0 is the newest week, entry 3.
    QCOMPARE(Form->EintragNr(), 3);
    QCOMPARE(Form->focusWidget(), Form->Edit3);

    // Cancelled: position and focus stay.
    Form->Edit1->setFocus();
    TModalHelfer Abbruch;
    // Rejecting the dialog changes neither the position nor the focus.
    Abbruch.Dann([](QWidget *AFenster) { static_cast<QDialog *>(AFenster)->reject(); });
    QTest::keyClick(Form->Edit1, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(Abbruch.Offen(), 0);
    QCOMPARE(Form->EintragNr(), 3);
    QCOMPARE(Form->focusWidget(), Form->Edit1);
}

void TstHaupt::nachrichtVonAussen() {
    // Another program sends 1124 through the single-instance channel: the window closes like "&Beenden",
    // with its save question first.
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    // A fresh UUID in the key gives this test a channel of its own, shared with no other run.
    const QString Schluessel = QStringLiteral("tst_haupt ") + QUuid::createUuid().toString();
    TEinzelinstanz Instanz(Schluessel);
    // Starten makes this object the receiver on the key. NachrichtSenden below reaches it.
    QVERIFY(Instanz.Starten());
    connect(&Instanz, &TEinzelinstanz::NachrichtEmpfangen, Form.get(), &TForm1::NachrichtVerarbeiten);
    Form->RichEdit1->setPlainText(QStringLiteral("ungespeichert"));

    TModalHelfer Helfer;
    // Cancel on the save question stops the close.
    Helfer.Antwort(QMessageBox::Cancel);
    QVERIFY(TEinzelinstanz::NachrichtSenden(Schluessel, 1124));
    QTRY_COMPARE(Helfer.Offen(), 0);
    // QTRY waits until the question has really gone, so the next message does not arrive while a
    // modal dialog is still open.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY2(Form->isVisible(), "Abbrechen laesst das Programm laufen");

    // The spy is made after the first message, so it counts only the second.
    QSignalSpy Empfangen(&Instanz, &TEinzelinstanz::NachrichtEmpfangen);
    TModalHelfer Nein;
    Nein.Antwort(QMessageBox::No);
    QVERIFY(TEinzelinstanz::NachrichtSenden(Schluessel, 1124));
    QTRY_COMPARE(Empfangen.count(), 1);
    QTRY_COMPARE(Nein.Offen(), 0);
    // No discards the change and lets the window close.
    QTRY_VERIFY(!Form->isVisible());

    // 1224 brings a hidden or minimised window back to the front.
    Form->showMinimized();
    QVERIFY(TEinzelinstanz::NachrichtSenden(Schluessel, 1224));
    QTRY_VERIFY(Form->isVisible() && !Form->isMinimized());
}

void TstHaupt::programmordnerNichtBeschreibbar() {
    // An installed program cannot keep data beside itself: the first start takes the documents folder.
    // /proc takes no files, not even from root.
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::No);
    // /proc/ stands for the program folder, where no files can be created.
    TForm1 Form({QStringLiteral("/proc/"), FOrdner->path() + QStringLiteral("/docs/")});
    Form.show();
    QTRY_COMPARE(Helfer.Offen(), 0);
    QVERIFY(Form.Aktion("MenuEinstEigeneDateien")->isChecked());
    QCOMPARE(Form.Filename(), FOrdner->path() + QStringLiteral("/docs/Stundolog/"));
    QVERIFY(QDir(Form.Filename()).exists());

    // The program folder is no choice there, and a screen reader hears why (through the program's menu items).
    Menuezugang::Einrichten();
    // OrdnerwahlAktualisieren computes the state of the folder kinds. It is called before they are
    // checked.
    Form.OrdnerwahlAktualisieren();
    QVERIFY(!Form.Aktion("MenuEinstProgrammordner")->isEnabled());
    QAccessibleInterface *Zugang = QAccessible::queryAccessibleInterface(Form.Aktion("MenuEinstProgrammordner"));
    QVERIFY(Zugang);
    QCOMPARE(Zugang->text(QAccessible::Description),
             QStringLiteral("Im Programmordner /proc/ können keine Daten gespeichert werden."));

    // A stored choice of the program folder falls back to the documents folder with a notice, once: the settings
    // keep the new choice.
    Form.close();
    // Storing the program folder again makes the next start meet a choice it cannot keep.
    EinstellungSetzen(QStringLiteral("AktOrdner"), 2);
    {
        TModalHelfer Zweiter;
        // Antwort returns the helper, so answers can be chained. Ok takes the notice and No the
        // start question that follows.
        Zweiter.Antwort(QMessageBox::Ok).Antwort(QMessageBox::No);
        TForm1 Wieder({QStringLiteral("/proc/"), FOrdner->path() + QStringLiteral("/docs/")});
        Wieder.show();
        QTRY_COMPARE(Zweiter.Offen(), 0);
        QVERIFY(Wieder.Aktion("MenuEinstEigeneDateien")->isChecked());
        QCOMPARE(Zweiter.Texte.value(0),
                 QStringLiteral("Im Programmordner \"/proc/\" können keine Daten gespeichert werden. Die Klassen "
                                "liegen ab jetzt in \"%1/docs/Stundolog/\".")
                     .arg(FOrdner->path()));
        Wieder.close();
    }
    // After the fallback, the documents folder, 1, is the stored choice.
    QCOMPARE(EinstellungLesen(QStringLiteral("AktOrdner")).toInt(), 1);
    TModalHelfer Dritter;
    Dritter.Antwort(QMessageBox::No);
    TForm1 Noch({QStringLiteral("/proc/"), FOrdner->path() + QStringLiteral("/docs/")});
    Noch.show();
    QTRY_COMPARE(Dritter.Offen(), 0);
    // The third start brings only the usual question, so the notice came only once.
    QCOMPARE(Dritter.Texte, QStringList{QStringLiteral("Es wurde noch keine Klasse geladen!\r\nWollen Sie jetzt "
                                                       "eine Klasse auswählen?")});
}

void TstHaupt::programmordnerInstalliert_data() {
    QTest::addColumn<QString>("Programm"); // "@" stands for the test's folder
    QTest::addColumn<bool>("ShareS");      // <prefix>/share/stundolog/ beside the program's bin folder

    // Folders root can write in, and the tests run as root where they can: an installed program never makes its
    // data folder beside itself, it takes the documents folder.
    QTest::newRow("installiert: share-Ordner neben bin") << QStringLiteral("@/usr/bin/") << true;
    QTest::newRow("Systemordner /usr/local/bin") << QStringLiteral("/usr/local/bin/") << false;
}

void TstHaupt::programmordnerInstalliert() {
    QFETCH(QString, Programm);
    QFETCH(bool, ShareS);

    Programm.replace(QLatin1Char('@'), FOrdner->path());
    // A row outside the temporary folder runs only where that folder can be written, which in
    // practice means as root.
    if (!Programm.startsWith(FOrdner->path()) && !OrdnerBeschreibbar(Programm))
        QSKIP(qPrintable(QStringLiteral("needs root: only root can write in %1").arg(Programm)));
    QVERIFY(QDir().mkpath(Programm));
    // The share folder is placed beside bin, one level up from the program folder.
    if (ShareS)
        QVERIFY(QDir().mkpath(Programm + QStringLiteral("../share/stundolog")));
    // Falsch is the data folder beside the program, which must not be made. FalschDaS records
    // whether it was already there, so the guard removes only a folder this test caused.
    const QString Falsch = Programm + QStringLiteral("Stundolog");
    const bool FalschDaS = QFileInfo::exists(Falsch);
    const auto Aufraeumen = qScopeGuard([&] {
        if (!FalschDaS)
            QDir().rmdir(Falsch);
    });

    // A stored choice of the program folder, as the first release's installer left it.
    EinstellungSetzen(QStringLiteral("AktOrdner"), 2);
    TModalHelfer Helfer;
    // Ok answers the fallback notice, and No answers the start question in the empty documents
    // folder.
    Helfer.Antwort(QMessageBox::Ok).Antwort(QMessageBox::No);
    TForm1 Form({Programm, FOrdner->path() + QStringLiteral("/docs/")});
    Form.show();
    QTRY_COMPARE(Helfer.Offen(), 0);
    QVERIFY(Form.Aktion("MenuEinstEigeneDateien")->isChecked());
    QCOMPARE(Form.Filename(), FOrdner->path() + QStringLiteral("/docs/Stundolog/"));
    QCOMPARE(Helfer.Texte.value(0),
             QStringLiteral("Im Programmordner \"%1\" können keine Daten gespeichert werden. Die Klassen liegen ab "
                            "jetzt in \"%2/docs/Stundolog/\".")
                 .arg(Programm, FOrdner->path()));
    // A data folder beside the program may exist only if it existed before the test.
    QVERIFY2(FalschDaS || !QFileInfo::exists(Falsch), qPrintable(Falsch));

    // The program folder is no choice there.
    Form.OrdnerwahlAktualisieren();
    QVERIFY(!Form.Aktion("MenuEinstProgrammordner")->isEnabled());
    Form.close();
}

// QTEST_MAIN makes the QApplication the widgets need and runs every test slot of TstHaupt.
QTEST_MAIN(TstHaupt)
#include "tst_haupt.moc"
