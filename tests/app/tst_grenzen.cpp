// Where the open class meets the world around it: a save that fails when a command needs it, another program that
// changes the class file, and another program that has the same class open.

#include "Fehlerdateisystem.h"
#include "Hauptfixture.h"
#include "data/OffeneKlasse.h"

#include "app/Statuspanel.h"
#include "backup/Sichern.h"
#include "dialogs/Fachliste.h"
#include "dialogs/Neu.h"
#include "dialogs/Wochenliste.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace Hauptfixture;

class TstGrenzen : public THauptfixture {
    Q_OBJECT
private slots:
    void init() { Vorbereiten(); }
    void cleanup() { Aufraeumen(); }
    void speichernMisslingt_data();
    void speichernMisslingt();
    void speichernMisslingtAufDemDatentraeger_data();
    void speichernMisslingtAufDemDatentraeger();
    void fremdeAenderungBeimSpeichern_data();
    void fremdeAenderungBeimSpeichern();
    void fremdeAenderungOhneEigeneAenderungen();
    void haengenderDatentraeger();
    void gesperrteKlasseImNeuDialog_data();
    void gesperrteKlasseImNeuDialog();
    void zweitesProgramm_data();
    void zweitesProgramm();

private:
    QString Pfad() const { return DatenOrdner() + QStringLiteral("5a.SGV"); }
    // 5a opened at its last week, and a change typed into the text field.
    std::unique_ptr<TForm1> MitAenderungStarten() {
        KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
        EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
        auto Form = Starten();
        Form->RichEdit1->setFocus();
        QTest::keyClick(Form->RichEdit1, Qt::Key_End, Qt::ControlModifier);
        Tippen(Form->RichEdit1, QStringLiteral(" und Schreiben"));
        return Form;
    }
    // What another program writes into 5a.SGV.
    static TDaten Andere() {
        return Klasse("5a", {{"Deutsch", {{Maerz9, "Schreiben"}, {Maerz16, "Lesen (zu Hause ergänzt)"}}}});
    }
    QStringList Daneben(const QString &AArt) const {
        return QDir(DatenOrdner()).entryList({QStringLiteral("5a.SGV.") + AArt + QStringLiteral("-*")}, QDir::Files);
    }
};

void TstGrenzen::speichernMisslingt_data() {
    QTest::addColumn<QString>("Befehl");
    QTest::newRow("Beenden") << "Beenden";
    QTest::newRow("Schließen (Strg+F4)") << "Schliessen";
    QTest::newRow("Datensicherung (F2)") << "Sichern";
}

void TstGrenzen::speichernMisslingt() {
    // The stick with the data folder is pulled; the teacher answers Yes to the save question. The command stops,
    // the class stays open with its changes and the recovery copy, and the message says what to do.
    QFETCH(QString, Befehl);
    auto Form = MitAenderungStarten();
    QVERIFY(QDir(DatenOrdner()).removeRecursively());
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Yes);
    Helfer.Antwort(QMessageBox::Ok);
    if (Befehl == QStringLiteral("Beenden"))
        Form->close();
    else if (Befehl == QStringLiteral("Schliessen"))
        QTest::keyClick(Form->Edit1, Qt::Key_F4, Qt::ControlModifier);
    else
        QTest::keyClick(Form->Edit1, Qt::Key_F2);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Helfer.Texte.size(), 2);
    const QString Meldung = Helfer.Texte.at(1);
    QVERIFY2(Meldung.startsWith(QStringLiteral("Die Klasse \"5a\" konnte nicht gespeichert werden!")),
             qPrintable(Meldung));
    QVERIFY2(Meldung.contains(QStringLiteral("USB-Stick")) && Meldung.contains(QStringLiteral("\"Nein\"")) &&
                 Meldung.contains(QStringLiteral("Wiederherstellungskopie")),
             qPrintable(Meldung));
    QCOMPARE(Helfer.Symbole.at(1), QMessageBox::Critical);
    QVERIFY(Form->isVisible());
    QCOMPARE(Form->Filename(), Pfad());
    QVERIFY(Form->Aktion("MenuDateiSpeichern")->isEnabled());
    QCOMPARE(Form->Daten.Fach(0).WochenDaten.at(1).Text, QStringLiteral("Lesen\r\n und Schreiben"));
    QVERIFY(!Form->SichernForm()->isVisible());
    // The recovery copy holds the changes for a start after a crash.
    QVERIFY(!QDir(QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME")) + QStringLiteral("/Stundolog"))
                 .entryList(QDir::Files)
                 .isEmpty());

    // No: leave without saving, as the message said.
    TModalHelfer Nein;
    Nein.Antwort(QMessageBox::No);
    Form->close();
    QCOMPARE(Nein.Offen(), 0);
    QVERIFY(!Form->isVisible());
}

void TstGrenzen::speichernMisslingtAufDemDatentraeger_data() {
    QTest::addColumn<Fehlerdateisystem::TFehler>("Fehler");
    QTest::addColumn<QString>("Befehl");
    using Fehlerdateisystem::TFehler;
    QTest::newRow("Strg+L, der Datenträger ist voll") << TFehler::Voll << "Laden";
    QTest::newRow("Strg+K, der Datenträger schreibt nicht fest") << TFehler::Fsync << "Wechseln";
    QTest::newRow("Beenden, das Umbenennen misslingt") << TFehler::Umbenennen << "Beenden";
    QTest::newRow("Strg+F4, ein Schreibfehler") << TFehler::Schreiben << "Schliessen";
}

void TstGrenzen::speichernMisslingtAufDemDatentraeger() {
    // The data folder lies on a volume that fails the save of 5a; another class is there to load or switch to.
    // Whatever the command, it stops after the failed save: 5a stays open with its changes, its file as it was.
    QFETCH(Fehlerdateisystem::TFehler, Fehler);
    QFETCH(QString, Befehl);
    if (const QString Warum = Fehlerdateisystem::Unmoeglich(); !Warum.isEmpty())
        QSKIP(qPrintable(Warum));
    Fehlerdateisystem::TFehlerDateisystem Fs;
    QVERIFY2(Fs.Einhaengen().isEmpty(), "the failing file system cannot be mounted");
    QVERIFY(QDir().mkpath(FOrdner->path() + QStringLiteral("/prog")));
    QVERIFY(QFile::link(Fs.Wurzel().chopped(1), DatenOrdner().chopped(1)));
    KlasseAblegen(Klasse("6b", {{"Englisch", {{Maerz9, "Vokabeln"}}}}), QStringLiteral("6b.SGV"));
    auto Form = MitAenderungStarten();
    const QByteArray Vorher = DateiInhalt(Pfad());
    QVERIFY(Fs.Setzen({Fehler}, QStringLiteral("5a.SGV*")));

    TModalHelfer Helfer;
    if (Befehl == QStringLiteral("Laden"))
        Helfer.Dann([](QWidget *AFenster) {
            auto *Liste = qobject_cast<TWochenlisteForm *>(AFenster);
            QVERIFY(Liste);
            QTest::keyClick(Liste->ListBox1, Qt::Key_Down);
            QTest::keyClick(Liste->ListBox1, Qt::Key_Return);
        });
    else if (Befehl == QStringLiteral("Wechseln"))
        Helfer.Dann([](QWidget *AFenster) {
            auto *Wechsel = qobject_cast<TFachlisteForm *>(AFenster);
            QVERIFY(Wechsel);
            QTest::keyClick(Wechsel->focusWidget(), Qt::Key_Down);
            QTest::keyClick(Wechsel->focusWidget(), Qt::Key_Return);
        });
    Helfer.Antwort(QMessageBox::Yes);
    Helfer.Antwort(QMessageBox::Ok);
    if (Befehl == QStringLiteral("Laden"))
        QTest::keyClick(Form->Edit1, Qt::Key_L, Qt::ControlModifier);
    else if (Befehl == QStringLiteral("Wechseln"))
        QTest::keyClick(Form->Edit1, Qt::Key_K, Qt::ControlModifier);
    else if (Befehl == QStringLiteral("Beenden"))
        Form->close();
    else
        QTest::keyClick(Form->Edit1, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    const QString Meldung = Helfer.Texte.last();
    QVERIFY2(Meldung.startsWith(QStringLiteral("Die Klasse \"5a\" konnte nicht gespeichert werden!")) &&
                 Meldung.contains(QStringLiteral("\"Nein\"")),
             qPrintable(Meldung));
    QVERIFY(Form->isVisible());
    QCOMPARE(Form->Filename(), Pfad());
    QCOMPARE(Form->Edit1->text(), QStringLiteral("5a"));
    QCOMPARE(Form->Daten.Fach(0).WochenDaten.at(1).Text, QStringLiteral("Lesen\r\n und Schreiben"));
    QVERIFY(Form->Aktion("MenuDateiSpeichern")->isEnabled());
    QVERIFY(Fs.Aus());
    QCOMPARE(DateiInhalt(Pfad()), Vorher);
    // No piece of the failed save is left beside the class.
    QCOMPARE(QDir(DatenOrdner()).entryList(QDir::Files), (QStringList{"5a.SGV", "6b.SGV"}));
    // Once the volume works again, the save goes through.
    QTest::keyClick(Form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!Form->Aktion("MenuDateiSpeichern")->isEnabled() || Form->Daten.Ident(Form->SaveDaten));
    TDaten Gespeichert;
    QVERIFY(Gespeichert.LoadFromFile(Pfad(), false));
    QCOMPARE(Gespeichert.Fach(0).WochenDaten.at(1).Text, QStringLiteral("Lesen\r\n und Schreiben"));
    Form.reset();
}

void TstGrenzen::fremdeAenderungBeimSpeichern_data() {
    QTest::addColumn<QMessageBox::StandardButton>("Antwort");
    QTest::newRow("Ja: die eigene Fassung") << QMessageBox::Yes;
    QTest::newRow("Nein: die andere Fassung") << QMessageBox::No;
    QTest::newRow("Abbrechen") << QMessageBox::Cancel;
}

void TstGrenzen::fremdeAenderungBeimSpeichern() {
    // A sync client brings the version from home while the class is open with changes here.
    QFETCH(QMessageBox::StandardButton, Antwort);
    auto Form = MitAenderungStarten();
    TDaten Fremd = Andere();
    QVERIFY(Fremd.SaveToFile(Pfad()));
    const QByteArray FremdeBytes = DateiInhalt(Pfad());

    TModalHelfer Helfer;
    Helfer.Antwort(Antwort);
    if (Antwort != QMessageBox::Cancel)
        Helfer.Antwort(QMessageBox::Ok);
    QTest::keyClick(Form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    QVERIFY2(Helfer.Texte.value(0).startsWith(QStringLiteral("Die Datei \"5a.SGV\" wurde inzwischen geändert, "
                                                             "wahrscheinlich von einem anderen Programm")),
             qPrintable(Helfer.Texte.value(0)));

    TDaten Datei;
    QVERIFY(Datei.LoadFromFile(Pfad(), false));
    if (Antwort == QMessageBox::Cancel) {
        QCOMPARE(DateiInhalt(Pfad()), FremdeBytes);
        QVERIFY(Daneben(QStringLiteral("*")).isEmpty());
        QVERIFY(Form->Aktion("MenuDateiSpeichern")->isEnabled());
        return;
    }
    const QStringList Andere =
        Daneben(Antwort == QMessageBox::Yes ? QStringLiteral("andere-Fassung") : QStringLiteral("eigene-Fassung"));
    QCOMPARE(Andere.size(), 1);
    const QString DanebenPfad = DatenOrdner() + Andere.first();
    // The message names the other version's file, which lies in the class file's folder.
    QVERIFY2(Helfer.Texte.value(1).contains(QStringLiteral("im selben Ordner als \"%1\"").arg(Andere.first())),
             qPrintable(Helfer.Texte.value(1)));
    TDaten DanebenGelesen;
    QVERIFY(DanebenGelesen.LoadFromFile(DanebenPfad, false));
    if (Antwort == QMessageBox::Yes) {
        QCOMPARE(Datei.Fach(0).WochenDaten.at(1).Text, QStringLiteral("Lesen\r\n und Schreiben"));
        QCOMPARE(DateiInhalt(DanebenPfad), FremdeBytes);
    } else {
        QCOMPARE(DateiInhalt(Pfad()), FremdeBytes);
        QCOMPARE(DanebenGelesen.Fach(0).WochenDaten.at(1).Text, QStringLiteral("Lesen\r\n und Schreiben"));
        // The window shows the other version, at the same week.
        QCOMPARE(Form->RichEdit1->toPlainText(), QStringLiteral("Lesen (zu Hause ergänzt)\n"));
        QCOMPARE(Form->EintragNr(), 2);
    }
    QVERIFY(Form->Daten.Ident(Form->SaveDaten));
    // Only one class is listed: the version beside it is no class of its own.
    QCOMPARE(KlassenListe(Pfad()).size(), std::size_t(1));
}

void TstGrenzen::fremdeAenderungOhneEigeneAenderungen() {
    // Without unsaved changes the other version is simply read again, and the status line says so.
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    QCOMPARE(Form->EintragNr(), 2);
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    TDaten Fremd = Andere();
    QVERIFY(Fremd.SaveToFile(Pfad()));
    QTRY_COMPARE_WITH_TIMEOUT(Form->RichEdit1->toPlainText(), QStringLiteral("Lesen (zu Hause ergänzt)\n"), 5000);
    const QString Hinweis =
        QStringLiteral("Die Klasse \"5a\" wurde von einem anderen Programm oder auf einem anderen Computer geändert. "
                       "Sie sehen jetzt diese neue Fassung.");
    QTRY_COMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Texte, QStringList{Hinweis});
    QCOMPARE(Helfer.Symbole.value(0), QMessageBox::Information);
    QCOMPARE(Form->StatusPanel1->text(), Hinweis);
    QCOMPARE(Form->EintragNr(), 2);
    QVERIFY(Form->Daten.Ident(Form->SaveDaten));
    QVERIFY(Form->Daten.Ident(Fremd));
}

void TstGrenzen::haengenderDatentraeger() {
    // The network share with the class stops answering. Coming back to the window looks whether another program
    // changed the file; that look must not hold up the window, whose screen reader would fall silent.
    if (const QString Warum = Fehlerdateisystem::Unmoeglich(); !Warum.isEmpty())
        QSKIP(qPrintable(Warum));
    Fehlerdateisystem::TFehlerDateisystem Fs;
    QVERIFY2(Fs.Einhaengen().isEmpty(), "the failing file system cannot be mounted");
    QVERIFY(QDir().mkpath(FOrdner->path() + QStringLiteral("/prog")));
    QVERIFY(QFile::link(Fs.Wurzel().chopped(1), DatenOrdner().chopped(1)));
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QVERIFY(Fs.Setzen({Fehlerdateisystem::TFehler::Haengen}, QStringLiteral("5a.SGV*")));
    // Released in any case, also when the window hangs and this test's thread with it.
    Fs.FreigebenNach(8000);
    int Ticks = 0;
    QTimer Uhr;
    connect(&Uhr, &QTimer::timeout, [&Ticks] { ++Ticks; });
    Uhr.start(50);
    QEvent Aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(Form.get(), &Aktiv);
    QElapsedTimer Dauer;
    Dauer.start();
    QTest::qWait(1500);
    QVERIFY2(Dauer.elapsed() < 4000 && Ticks >= 15,
             qPrintable(QStringLiteral("the window stood still: %1 ticks in %2 ms").arg(Ticks).arg(Dauer.elapsed())));
    QCOMPARE(Form->Edit1->text(), QStringLiteral("5a"));
    QVERIFY(Fs.Aus());
    Form.reset();
}

void TstGrenzen::gesperrteKlasseImNeuDialog_data() {
    QTest::addColumn<QMessageBox::StandardButton>("Antwort");
    QTest::newRow("trotzdem öffnen") << QMessageBox::Yes;
    QTest::newRow("nicht öffnen") << QMessageBox::No;
}

void TstGrenzen::gesperrteKlasseImNeuDialog() {
    // "Neue Klasse erstellen" with the name of an existing class switches to it: when a program on another
    // computer has that class open, the user is asked first, as when loading it.
    QFETCH(QMessageBox::StandardButton, Antwort);
    KlasseAblegen(Klasse("6b", {{"Englisch", {{Maerz9, "Vokabeln"}}}}), QStringLiteral("6b.SGV"));
    const QString Andere = DatenOrdner() + QStringLiteral("6b.SGV");
    QVERIFY(DateiSchreiben(TOffeneKlasse::SperrPfad(Andere), "4711\nstundolog\nlehrerzimmer-pc\n"));
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    auto Form = Starten();

    TModalHelfer Helfer;
    Helfer.Dann([](QWidget *AFenster) {
        auto *Neu = qobject_cast<TNeuForm *>(AFenster);
        QVERIFY(Neu);
        Neu->Edit1->setText(QStringLiteral("6b"));
        Neu->Edit2->setText(QStringLiteral("Englisch"));
        Neu->Button1->click();
    });
    Helfer.Antwort(QMessageBox::Yes); // go to the existing class
    Helfer.Antwort(Antwort);
    if (Antwort == QMessageBox::No)
        Helfer.Dann([](QWidget *AFenster) {
            // The dialog stays open for another name; Escape leaves it.
            QVERIFY(qobject_cast<TNeuForm *>(AFenster));
            QTest::keyClick(AFenster, Qt::Key_Escape);
        });
    QTest::keyClick(Form->Edit1, Qt::Key_F4);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    QVERIFY2(Helfer.Texte.value(1).startsWith(
                 QStringLiteral("Die Datei \"6b.SGV\" ist schon in "
                                "Stundolog geöffnet, und zwar auf dem Computer \"lehrerzimmer-pc\"")),
             qPrintable(Helfer.Texte.value(1)));
    QCOMPARE(Form->Edit1->text(), Antwort == QMessageBox::Yes ? QStringLiteral("6b") : QStringLiteral("5a"));
    QCOMPARE(Form->Filename(), Antwort == QMessageBox::Yes ? Andere : Pfad());
}

void TstGrenzen::zweitesProgramm_data() {
    QTest::addColumn<QMessageBox::StandardButton>("Antwort");
    QTest::newRow("trotzdem öffnen") << QMessageBox::Yes;
    QTest::newRow("nicht öffnen") << QMessageBox::No;
}

void TstGrenzen::zweitesProgramm() {
    // The real program, started by another user account (its own home and settings) on the same data folder, has
    // 5a open. Starting here names it and opens the class only when the user says so.
    QFETCH(QMessageBox::StandardButton, Antwort);
    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    const QString Heim = FOrdner->path() + QStringLiteral("/anderes-heim");
    QVERIFY(QDir().mkpath(Heim + QStringLiteral("/.config/Stundolog")));
    QVERIFY(QDir().mkpath(Heim + QStringLiteral("/laufzeit")));
    QFile::setPermissions(Heim + QStringLiteral("/laufzeit"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Its documents folder is the folder that holds this test's data folder.
    QVERIFY(DateiSchreiben(Heim + QStringLiteral("/.config/user-dirs.dirs"),
                           "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(FOrdner->path()) + "/prog\"\n"));
    QVERIFY(DateiSchreiben(Heim + QStringLiteral("/.config/Stundolog/Stundolog.conf"),
                           "[General]\nAktOrdner=1\nFilename=5a.SGV 1\nLetzteSicherung=2099-01-01T00:00:00\n"));
    QProcess Anderes;
    QProcessEnvironment Umgebung = QProcessEnvironment::systemEnvironment();
    Umgebung.insert(QStringLiteral("HOME"), Heim);
    Umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), Heim + QStringLiteral("/.config"));
    Umgebung.insert(QStringLiteral("XDG_STATE_HOME"), Heim + QStringLiteral("/.local/state"));
    Umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), Heim + QStringLiteral("/laufzeit"));
    Umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Anderes.setProcessEnvironment(Umgebung);
    Anderes.start(QStringLiteral(STUNDOLOG_PROGRAMM), {});
    QVERIFY(Anderes.waitForStarted());
    auto Beenden = qScopeGuard([&] {
        Anderes.kill();
        Anderes.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(TOffeneKlasse::SperrPfad(Pfad())), 20000);

    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    TModalHelfer Helfer;
    Helfer.Antwort(Antwort);
    auto Form = Starten(&Helfer);
    QCOMPARE(Helfer.Offen(), 0);
    const QString Frage = Helfer.Texte.value(0);
    QVERIFY2(Frage.startsWith(QStringLiteral("Die Datei \"5a.SGV\" ist schon in Stundolog geöffnet, und zwar "
                                             "auf diesem Computer")) &&
                 Frage.endsWith(QStringLiteral("Soll die Klasse trotzdem geöffnet werden?")),
             qPrintable(Frage));
    if (Antwort == QMessageBox::Yes) {
        QCOMPARE(Form->Filename(), Pfad());
        QCOMPARE(Form->Edit1->text(), QStringLiteral("5a"));
        // The other program's lock stays its own.
        QVERIFY(!Form->OffeneKlasse().Gesperrt());
    } else {
        QCOMPARE(Form->Filename(), DatenOrdner());
        QCOMPARE(Form->Edit1->text(), QStringLiteral("(keine)"));
    }
    QVERIFY(QFileInfo::exists(TOffeneKlasse::SperrPfad(Pfad())));
    QCOMPARE(Anderes.state(), QProcess::Running);
}

QTEST_MAIN(TstGrenzen)
#include "tst_grenzen.moc"
