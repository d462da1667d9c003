/*
 * Tests the help menu of the main window, using a fixture that starts the window with a program
 * folder and a temporary folder of its own. The helpers in the anonymous namespace do three jobs:
 * they swap the window's URL-opening and program-starting hooks for lambdas that record each call
 * in a TAufrufe, they open the help menu by emitting aboutToShow, and they collect text windows.
 * Each test lays files beside the program, starts the window and may install the recorders. It
 * then opens the menu, clicks an action and checks the recorded calls, the messages caught by
 * TModalHelfer, the written hand-over file or the change list window. The menu is opened before
 * every click because the tests rely on it checking the files again at each opening.
 */
#include "Hauptfixture.h"
#include "app/Hilfe.h"
#include "util/Textkodierung.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

using namespace Hauptfixture;

namespace {
// What the help menu handed to other programs.
struct TAufrufe {
    // Each URL passed to the window's UrlOeffnen hook, in call order.
    QList<QUrl> Urls;
    QList<QStringList> Programme; // program, then its arguments
};

// Both recorders capture AAufrufe by reference, so AAufrufe must outlive every click that can
// reach them. Opening a URL always reports success. Starting a program reports AStartOkS, which
// lets a test act as if the updater failed to start.
void Einsetzen(TForm1 &AForm, TAufrufe &AAufrufe, bool AStartOkS = true) {
    AForm.UrlOeffnen = [&AAufrufe](const QUrl &AUrl) {
        AAufrufe.Urls.append(AUrl);
        return true;
    };
    AForm.ProgrammStarten = [&AAufrufe, AStartOkS](const QString &AProgramm, const QStringList &AArgumente) {
        // The program comes first, so a call of P with arguments a and b is recorded as {P, a, b}.
        AAufrufe.Programme.append(QStringList{AProgramm} + AArgumente);
        return AStartOkS;
    };
}

// Emitting aboutToShow runs whatever the window connected to it, as if the user had opened the
// menu, without showing it. QVERIFY here returns from this helper only: a missing menu is recorded
// as a failure, but the caller carries on.
void HilfeOeffnen(TForm1 &AForm) {
    auto *Kopf = AForm.findChild<QMenu *>(QStringLiteral("MenuHilfe"));
    QVERIFY(Kopf);
    emit Kopf->aboutToShow();
}

// findChildren searches the whole QObject tree below the form, so only text windows parented to it
// are counted.
QList<TTextfenster *> Textfenster(const TForm1 &AForm) {
    return AForm.findChildren<TTextfenster *>();
}
} // namespace

// The help menu on a started main window with a program folder of its own: the rules of the heading, the
// change list window, the addresses handed to the desktop and the hand-over file for the updater in a
// temporary folder of the test's own.
class TstHilfe : public THauptfixture {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after each test function, once per data row, so every
    // row starts with a fresh fixture.
    void init() { Vorbereiten(); }
    void cleanup() { Aufraeumen(); }

    void kopfRegeln_data();
    void kopfRegeln();
    void reihenfolge_data();
    void reihenfolge();
    void uebergabe_data();
    void uebergabe();
    void uebergabeFehler_data();
    void uebergabeFehler();
    void changeListFensterEinmal();
    void changeListText_data();
    void changeListText();
    void changeListVerschwunden();
    void adressen_data();
    void adressen();
    void info();

private:
    // Starts the main window; with no class to open, its start-up question is answered No.
    std::unique_ptr<TForm1> Start(bool AKlasseS = false) {
        if (AKlasseS)
            return Starten();
        // Frage must live until Starten returns, because the question is asked during start-up.
        TModalHelfer Frage;
        Frage.Antwort(QMessageBox::No);
        return Starten(&Frage);
    }
    QString ProgOrdner() const { return Orte().ProgrammOrdner; }
    // Ends with a slash, so file names are appended to it directly.
    QString Temp() const { return FOrdner->path() + QStringLiteral("/temp/"); }
    // Creates the parent folders first, so a file can be laid under a share or temp folder that
    // does not exist yet. The default content only makes the file non-empty.
    void Ablegen(const QString &APfad, const QByteArray &AInhalt = "x") {
        QDir().mkpath(QFileInfo(APfad).path());
        QVERIFY(DateiSchreiben(APfad, AInhalt));
    }
};

// The rows expect the update item only for a file named exactly Zulader or Zulader.exe, not for
// the lower-case spelling. They expect the change list item for History.txt either beside the
// program or in the share folder.
void TstHilfe::kopfRegeln_data() {
    QTest::addColumn<QString>("ListeOrt");    // where History.txt lies: "", "daneben", "share"
    QTest::addColumn<QString>("Zulader");     // the updater file beside the program, or ""
    QTest::addColumn<bool>("Aenderungen");    // "Programm-&Änderungen..." enabled
    QTest::addColumn<bool>("Aktualisierung"); // "Programm-&Aktualisierung..." visible
    QTest::newRow("nichts daneben") << ""
                                    << "" << false << false;
    QTest::newRow("History.txt daneben") << "daneben"
                                         << "" << true << false;
    QTest::newRow("History.txt im share-Ordner") << "share"
                                                 << "" << true << false;
    QTest::newRow("Zulader") << ""
                             << "Zulader" << false << true;
    QTest::newRow("Zulader.exe") << ""
                                 << "Zulader.exe" << false << true;
    QTest::newRow("zulader klein geschrieben") << ""
                                               << "zulader" << false << false;
    QTest::newRow("beides") << "daneben"
                            << "Zulader" << true << true;
}

// Checks the same window three times: before any file exists, after the row's files are laid, and
// after they are taken away again. This proves the menu state follows the files at each opening
// and is not fixed at start-up.
void TstHilfe::kopfRegeln() {
    QFETCH(QString, ListeOrt);
    QFETCH(QString, Zulader);
    QFETCH(bool, Aenderungen);
    QFETCH(bool, Aktualisierung);

    auto Form = Start();
    const auto Pruefen = [&](bool AAenderungen, bool AAktualisierung) {
        HilfeOeffnen(*Form);
        QCOMPARE(Form->Aktion("MenuHilfeHistory")->isEnabled(), AAenderungen);
        QCOMPARE(Form->Aktion("MenuHilfeUpdate")->isVisible(), AAktualisierung);
        // The other items are always there.
        for (QAction *Punkt : {Form->Aktion("MenuHilfeInfo"), Form->Aktion("MenuHilfeHomepage"),
                               Form->Aktion("MenuHilfeMail"), Form->Aktion("MenuHilfeSpenden")})
            QVERIFY2(Punkt->isEnabled() && Punkt->isVisible(), qPrintable(Punkt->objectName()));
    };
    // First with nothing beside the program, then with the files laid there: each opening looks again.
    Pruefen(false, false);
    // An empty ListeOrt lays no change list at all.
    if (ListeOrt == QStringLiteral("daneben"))
        Ablegen(ProgOrdner() + QStringLiteral("History.txt"));
    else if (ListeOrt == QStringLiteral("share"))
        Ablegen(FOrdner->path() + QStringLiteral("/share/stundolog/History.txt"));
    if (!Zulader.isEmpty())
        Ablegen(ProgOrdner() + Zulader);
    Pruefen(Aenderungen, Aktualisierung);
    // A folder of that name is no file.
    QFile::remove(ProgOrdner() + QStringLiteral("History.txt"));
    // A folder now stands where History.txt was. The last check therefore expects the item enabled
    // only when the share copy exists, because the folder beside the program does not count.
    QDir().mkpath(ProgOrdner() + QStringLiteral("History.txt"));
    // With an empty Zulader this names the program folder itself, which QFile::remove cannot
    // delete, so rows without an updater are unaffected.
    QFile::remove(ProgOrdner() + Zulader);
    Pruefen(ListeOrt == QStringLiteral("share"), false);
}

// The described items keep their places: "Programm-&Info" first, the update item (when it is there) third; the
// guide comes after them, last.
void TstHilfe::reihenfolge_data() {
    // Both rows lay History.txt, so the change list item is always visible and only the update
    // item varies.
    QTest::addColumn<bool>("ZuladerS");
    QTest::addColumn<QStringList>("Punkte"); // the visible items, top to bottom
    QTest::newRow("mit Zulader") << true << QStringList{"MenuHilfeInfo",     "MenuHilfeHomepage", "MenuHilfeUpdate",
                                                        "MenuHilfeHistory",  "MenuHilfeMail",     "MenuHilfeSpenden",
                                                        "MenuHilfeAnleitung"};
    QTest::newRow("ohne Zulader") << false << QStringList{"MenuHilfeInfo", "MenuHilfeHomepage", "MenuHilfeHistory",
                                                          "MenuHilfeMail", "MenuHilfeSpenden",  "MenuHilfeAnleitung"};
}

// Only visible actions are listed, so the hidden update item drops out of the expected order and
// the items after it move up.
void TstHilfe::reihenfolge() {
    QFETCH(bool, ZuladerS);
    QFETCH(QStringList, Punkte);
    Ablegen(ProgOrdner() + QStringLiteral("History.txt"));
    if (ZuladerS)
        Ablegen(ProgOrdner() + QStringLiteral("Zulader"));
    auto Form = Start();
    HilfeOeffnen(*Form);
    auto *Kopf = Form->findChild<QMenu *>(QStringLiteral("MenuHilfe"));
    QStringList Gezeigt;
    for (const QAction *Punkt : Kopf->actions())
        if (Punkt->isVisible())
            Gezeigt.append(Punkt->objectName());
    QCOMPARE(Gezeigt, Punkte);
    // The first action in the menu, visible or not, must carry the info text with its mnemonic.
    QCOMPARE(Kopf->actions().constFirst()->text(), QStringLiteral("Programm-&Info"));
    // F1 opens the guide even though it sits last.
    QCOMPARE(Form->Aktion("MenuHilfeAnleitung")->shortcut(), QKeySequence(Qt::Key_F1));
}

// Zeile2 and Zeile5 are the expected raw bytes of the second and fifth lines of the hand-over
// file. The umlaut row expects a single byte per umlaut, as its name says Windows-1252.
void TstHilfe::uebergabe_data() {
    QTest::addColumn<QString>("Datei"); // the class file opened at start, or ""
    QTest::addColumn<QString>("Schriftart");
    QTest::addColumn<int>("Groesse");
    QTest::addColumn<QByteArray>("Alt"); // a file "Stundolog.cfg" already there, or empty
    QTest::addColumn<bool>("Schreibgeschuetzt");
    QTest::addColumn<QByteArray>("Zeile2");
    QTest::addColumn<QByteArray>("Zeile5");
    QTest::newRow("keine Klasse, Verdana 16") << ""
                                              << "Verdana" << 16 << QByteArray() << false
                                              << QByteArray("KeinName - Stundolog V1.01") << QByteArray("16 Verdana");
    QTest::newRow("Klasse mit Umlaut, Windows-1252") << "Übung.SGV"
                                                     << "Schrift Ä" << 20 << QByteArray() << false
                                                     << QByteArray("\xDC"
                                                                   "bung.SGV - Stundolog V1.01")
                                                     << QByteArray("20 Schrift \xC4");
    // The old content is longer than the new, so a file overwritten in place without being
    // truncated would keep trailing bytes and fail the comparison.
    QTest::newRow("alte Datei wird ersetzt")
        << ""
        << "Arial" << 12 << QByteArray("eine viel längere alte Übergabedatei\r\n\r\n\r\n\r\n\r\n\r\n") << false
        << QByteArray("KeinName - Stundolog V1.01") << QByteArray("12 Arial");
    // The old file is made read-only for its owner, and it must still be replaced.
    QTest::newRow("schreibgeschützte alte Datei wird ersetzt")
        << ""
        << "Arial" << 12 << QByteArray("alt\r\n") << true << QByteArray("KeinName - Stundolog V1.01")
        << QByteArray("12 Arial");
}

// Clicks the update item and compares the hand-over file byte for byte, in hex, so a mismatch
// shows exactly which bytes differ.
void TstHilfe::uebergabe() {
    QFETCH(QString, Datei);
    QFETCH(QString, Schriftart);
    QFETCH(int, Groesse);
    QFETCH(QByteArray, Alt);
    QFETCH(bool, Schreibgeschuetzt);
    QFETCH(QByteArray, Zeile2);
    QFETCH(QByteArray, Zeile5);

    EinstellungSetzen(QStringLiteral("FontName"), Schriftart);
    EinstellungSetzen(QStringLiteral("FontSize"), Groesse);
    if (!Datei.isEmpty()) {
        KlasseAblegen(Klasse5a(), Datei);
        // Together with an existing class file this makes the window open the class at start,
        // which is why Start is called with true and no start-up question is answered.
        EinstellungSetzen(QStringLiteral("Filename"), Datei + QStringLiteral(" 1"));
    }
    Ablegen(ProgOrdner() + QStringLiteral("Zulader"));
    const QString Cfg = Temp() + QStringLiteral("Stundolog.cfg");
    if (!Alt.isEmpty()) {
        Ablegen(Cfg, Alt);
        if (Schreibgeschuetzt)
            QVERIFY(QFile::setPermissions(Cfg, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    } else {
        // Without an old file the temporary folder is still created, so writing finds its folder.
        QDir().mkpath(Temp());
    }

    auto Form = Start(!Datei.isEmpty());
    TAufrufe Aufrufe;
    Einsetzen(*Form, Aufrufe);
    // Set after start and before the click, so the hand-over file goes to the test's own temporary
    // folder.
    Form->TempOrdner = Temp();
    HilfeOeffnen(*Form);
    TModalHelfer Helfer; // no message is expected
    Form->Klick(Form->Aktion("MenuHilfeUpdate"));

    // The third line is the running test program's file name joined to the program folder, with
    // native separators, encoded as Windows-1252.
    const QByteArray Programm = AlsWindows1252(
        QDir::toNativeSeparators(ProgOrdner() + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    const QByteArray Erwartet =
        "Stundolog V1.01\r\n" + Zeile2 + "\r\n" + Programm + "\r\nStundolog\r\n" + Zeile5 + "\r\n";
    QCOMPARE(AlsHex(DateiInhalt(Cfg)), AlsHex(Erwartet));
    // The updater gets the bare file name and finds the file in the temporary folder itself.
    QCOMPARE(Aufrufe.Programme,
             (QList<QStringList>{{ProgOrdner() + QStringLiteral("Zulader"), QStringLiteral("Stundolog.cfg")}}));
    QVERIFY(Aufrufe.Urls.isEmpty());
    QCOMPARE(Helfer.Unerwartet, 0);
    // The main window stays open, with its class.
    QVERIFY(Form->isVisible());
    QCOMPARE(Form->windowTitle(), Datei.isEmpty() ? QStringLiteral("KeinName - Stundolog V1.01")
                                                  : QStringLiteral("Übung.SGV - Stundolog V1.01"));
}

// Three rows make the file impossible to write and expect neither a file nor a start. The last row
// writes the file, but the start reports failure. All four rows expect the same save error text.
void TstHilfe::uebergabeFehler_data() {
    QTest::addColumn<QString>("Fall");
    QTest::addColumn<bool>("StartOk");     // what starting the updater reports
    QTest::addColumn<bool>("Geschrieben"); // the file is written nevertheless
    QTest::addColumn<bool>("Gestartet");   // the updater was asked to start
    QTest::newRow("Ordner fehlt") << "fehlt" << true << false << false;
    QTest::newRow("Ordner ist eine Datei") << "Datei" << true << false << false;
    QTest::newRow("Stundolog.cfg ist ein Ordner") << "cfg-Ordner" << true << false << false;
    QTest::newRow("Zulader startet nicht") << "" << false << true << true;
}

void TstHilfe::uebergabeFehler() {
    QFETCH(QString, Fall);
    QFETCH(bool, StartOk);
    QFETCH(bool, Geschrieben);
    QFETCH(bool, Gestartet);

    QString Ordner = Temp();
    if (Fall == QStringLiteral("fehlt")) {
        // Ends with a slash like Temp, because the expected message joins it directly to the file
        // name.
        Ordner = FOrdner->path() + QStringLiteral("/gibtsnicht/");
    } else if (Fall == QStringLiteral("Datei")) {
        // A plain file stands where the folder is expected, so nothing can be written beneath it.
        Ablegen(FOrdner->path() + QStringLiteral("/eineDatei"));
        Ordner = FOrdner->path() + QStringLiteral("/eineDatei/");
    } else if (Fall == QStringLiteral("cfg-Ordner")) {
        // A non-empty folder takes the hand-over file's name, so no file can be put in its place.
        QDir().mkpath(Temp() + QStringLiteral("Stundolog.cfg/innen"));
    } else {
        QDir().mkpath(Temp());
    }
    // The .exe spelling shows the update item through its second accepted name.
    Ablegen(ProgOrdner() + QStringLiteral("Zulader.exe"));

    auto Form = Start();
    TAufrufe Aufrufe;
    Einsetzen(*Form, Aufrufe, StartOk);
    Form->TempOrdner = Ordner;
    HilfeOeffnen(*Form);
    TModalHelfer Helfer;
    // Ok answers the single error box. Offen() being 0 afterwards means no box was left open.
    Helfer.Antwort(QMessageBox::Ok);
    Form->Klick(Form->Aktion("MenuHilfeUpdate"));

    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Es ist ein Fehler beim Aktualisieren aufgetreten!\r\nDie Datei "
                                                      "\"%1Stundolog.cfg\" konnte nicht gespeichert werden.")
                                           .arg(Ordner)});
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Critical});
    // isFile is false for a folder, so the cfg-Ordner row expects false even though something of
    // that name exists.
    QCOMPARE(QFileInfo(Ordner + QStringLiteral("Stundolog.cfg")).isFile(), Geschrieben);
    QCOMPARE(Aufrufe.Programme.size(), Gestartet ? 1 : 0);
    QVERIFY(Form->isVisible());
}

// Walks one change list window through its life. It opens non-modal beside a usable main window,
// comes back unchanged on a second command, and is closed once by Esc and once by its button. Each
// close lets the next command read the file again.
void TstHilfe::changeListFensterEinmal() {
    Ablegen(ProgOrdner() + QStringLiteral("History.txt"), "Version 1.01\nÄnderungen\n");
    auto Form = Start();
    HilfeOeffnen(*Form);
    QVERIFY(Form->Aktion("MenuHilfeHistory")->isEnabled());
    Form->Klick(Form->Aktion("MenuHilfeHistory"));

    // QPointer turns null once the window is deleted, and the Esc check below relies on that.
    QPointer<TTextfenster> Fenster = Form->HistoryFenster();
    QVERIFY(Fenster);
    QVERIFY(Fenster->isVisible());
    QVERIFY2(!Fenster->isModal() && !QApplication::activeModalWidget(), "das Fenster ist nicht modal");
    QVERIFY(Fenster->isWindow());
    QVERIFY(Fenster->Text->isReadOnly());
    QCOMPARE(Fenster->Text->toPlainText(), QStringLiteral("Version 1.01\nÄnderungen\n"));
    QVERIFY2(Fenster->windowTitle().startsWith(QStringLiteral("History.txt")), qPrintable(Fenster->windowTitle()));
    QTRY_COMPARE(QApplication::activeWindow(), Fenster.data());
    // The main window stays usable beside it.
    QVERIFY(Form->isEnabled());

    // Again while it is open, minimised and behind the main window: the same window comes to the front, the
    // file is not read a second time.
    Ablegen(ProgOrdner() + QStringLiteral("History.txt"), "Version 1.02\n");
    // The file was changed just before, so the later text check proves the open window was not
    // reloaded.
    Fenster->setWindowState(Qt::WindowMinimized);
    Form->activateWindow();
    // QTRY waits because the window system switches activation asynchronously.
    QTRY_COMPARE(QApplication::activeWindow(), Form.get());
    HilfeOeffnen(*Form);
    Form->Klick(Form->Aktion("MenuHilfeHistory"));
    QCOMPARE(Form->HistoryFenster(), Fenster.data());
    QCOMPARE(Textfenster(*Form).size(), 1);
    QVERIFY(!Fenster->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), Fenster.data());
    QCOMPARE(Fenster->Text->toPlainText(), QStringLiteral("Version 1.01\nÄnderungen\n"));

    // Esc closes it; the next command opens the file afresh.
    QTest::keyClick(Fenster->Text, Qt::Key_Escape);
    // Esc must delete the window, not just hide it, and the form must drop its pointer to it.
    QTRY_VERIFY(!Fenster);
    QVERIFY(!Form->HistoryFenster());
    Form->Klick(Form->Aktion("MenuHilfeHistory"));
    QVERIFY(Form->HistoryFenster());
    QCOMPARE(Textfenster(*Form).size(), 1);
    // The new content shows the file is read again whenever a fresh window opens.
    QCOMPARE(Form->HistoryFenster()->Text->toPlainText(), QStringLiteral("Version 1.02\n"));
    // Its button closes it too.
    Form->HistoryFenster()->Schliessen->click();
    QTRY_VERIFY(Textfenster(*Form).isEmpty());
}

// As the rows expect: UTF-8 is read as UTF-8, with CR LF turned into LF and a leading BOM dropped.
// Text that is not UTF-8 is read as Windows-1252, and an empty file gives empty text.
void TstHilfe::changeListText_data() {
    QTest::addColumn<QByteArray>("Inhalt");
    QTest::addColumn<QString>("Text");
    QTest::newRow("UTF-8") << QByteArray("Änderungen – 1.01\r\n") << QStringLiteral("Änderungen – 1.01\n");
    QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBF"
                                                 "Größe")
                                   << QStringLiteral("Größe");
    QTest::newRow("Windows-1252") << QByteArray("\xC4nderungen \x80 \x96 1.01")
                                  << QStringLiteral("Änderungen € – 1.01");
    QTest::newRow("leer") << QByteArray() << QString();
}

void TstHilfe::changeListText() {
    QFETCH(QByteArray, Inhalt);
    QFETCH(QString, Text);
    // From the share folder of an installed program.
    Ablegen(FOrdner->path() + QStringLiteral("/share/stundolog/History.txt"), Inhalt);
    auto Form = Start();
    HilfeOeffnen(*Form);
    Form->Klick(Form->Aktion("MenuHilfeHistory"));
    QVERIFY(Form->HistoryFenster());
    QCOMPARE(Form->HistoryFenster()->Text->toPlainText(), Text);
    Form->HistoryFenster()->close();
}

void TstHilfe::changeListVerschwunden() {
    // The file goes between the opening of the menu and the command: a message, no empty window.
    Ablegen(ProgOrdner() + QStringLiteral("History.txt"));
    auto Form = Start();
    HilfeOeffnen(*Form);
    // Removed after the menu opened, so the item is still enabled when clicked and the read itself
    // has to fail.
    QVERIFY(QFile::remove(ProgOrdner() + QStringLiteral("History.txt")));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    Form->Klick(Form->Aktion("MenuHilfeHistory"));
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Texte,
             QStringList{QStringLiteral("Die Datei \"%1History.txt\" konnte nicht gelesen werden.").arg(ProgOrdner())});
    // No text window may be left behind, not even an empty one.
    QVERIFY(Textfenster(*Form).isEmpty());
}

// The URL is compared through toDisplayString, so the blank in the mail subject appears as a blank
// here even if the URL holds it encoded.
void TstHilfe::adressen_data() {
    QTest::addColumn<QString>("Aktion");
    QTest::addColumn<QString>("Url"); // as shown to a user: a blank stays a blank
    QTest::newRow("Homepage") << "MenuHilfeHomepage"
                              << "https://www.stundolog.de";
    QTest::newRow("Mail") << "MenuHilfeMail"
                          << "mailto:kontakt@stundolog.de?subject=Stundolog V1.01";
    QTest::newRow("Spenden") << "MenuHilfeSpenden"
                             << "https://www.stundolog.de/spenden.htm";
}

// Each item must hand exactly one valid URL to the hook, start no program and raise no message.
void TstHilfe::adressen() {
    QFETCH(QString, Aktion);
    QFETCH(QString, Url);
    auto Form = Start();
    TAufrufe Aufrufe;
    Einsetzen(*Form, Aufrufe);
    HilfeOeffnen(*Form);
    TModalHelfer Helfer; // nothing is reported
    Form->Klick(Form->Aktion(Aktion));
    QCOMPARE(Aufrufe.Urls.size(), 1);
    QVERIFY2(Aufrufe.Urls.first().isValid(), qPrintable(Aufrufe.Urls.first().errorString()));
    QCOMPARE(Aufrufe.Urls.first().toDisplayString(), Url);
    QVERIFY(Aufrufe.Programme.isEmpty());
    QCOMPARE(Helfer.Unerwartet, 0);
}

void TstHilfe::info() {
    auto Form = Start();
    TAufrufe Aufrufe;
    Einsetzen(*Form, Aufrufe);
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    HilfeOeffnen(*Form);
    Form->Klick(Form->Aktion("MenuHilfeInfo"));
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Information});
    // value(0) gives an empty string when no box was recorded, so the size check then fails
    // instead of crashing.
    const QStringList Zeilen = Helfer.Texte.value(0).split(QStringLiteral("\r\n"));
    // The title, the purpose and eleven lines of notice and contact data.
    QCOMPARE(Zeilen.size(), 13);
    QCOMPARE(Zeilen.at(0), QStringLiteral("Stundolog V1.01"));
    QCOMPARE(Zeilen.at(1), QStringLiteral("Ein Programm zur Verwaltung von Stundologen."));
    for (const QString &Teil : {QStringLiteral("https://www.stundolog.de"), QStringLiteral("kontakt@stundolog.de"),
                                QStringLiteral("GPL-3.0-or-later")})
        QVERIFY2(Helfer.Texte.value(0).contains(Teil), qPrintable(Teil));
    // The info item only shows its message and hands nothing to the desktop.
    QVERIFY(Aufrufe.Urls.isEmpty() && Aufrufe.Programme.isEmpty());
}

// QTEST_MAIN creates the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(TstHilfe)
#include "tst_hilfe.moc"
