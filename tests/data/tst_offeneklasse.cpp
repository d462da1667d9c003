// The open class and its file: a save never writes over what another program put into the file, keeps both
// versions when the user decides, fails without losing the class, and the lock tells who else has the file open.

#include "Testhilfe.h"
#include "data/OffeneKlasse.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>

class TstOffeneKlasse : public QObject {
    Q_OBJECT
private slots:
    void init();
    void speichernOhneFremdeAenderung();
    void fremdeAenderung_data();
    void fremdeAenderung();
    void beideFassungenBehalten_data();
    void beideFassungenBehalten();
    void andereFassungBeschaedigt();
    void ordnerVerschwunden();
    void sperre();
    void sperreEinesAnderenProgramms();
    void sperreEinesBeendetenProgramms();
    void sperreEinesAnderenComputers();
    void zuGrosseDatei();

private:
    QString Pfad() const { return FOrdner->filePath(QStringLiteral("5a.SGV")); }
    // The class as another program writes it.
    static TDaten Andere() { return Klasse("5a", {{"Deutsch", {{43906, "von zu Hause"}}}}); }
    void Oeffnen(TOffeneKlasse &AKlasse) const {
        TGeleseneKlasse Gelesen = TOffeneKlasse::Lesen(Pfad());
        QCOMPARE(Gelesen.Ergebnis, TLadeErgebnis::Gelesen);
        AKlasse.Oeffnen(std::move(Gelesen), Pfad());
    }
    std::unique_ptr<QTemporaryDir> FOrdner;
};

void TstOffeneKlasse::init() {
    FOrdner = std::make_unique<QTemporaryDir>();
    QVERIFY(FOrdner->isValid());
    TDaten Daten = Klasse("5a", {{"Deutsch", {{43906, "Lesen"}}}});
    QVERIFY(Daten.SaveToFile(Pfad()));
}

void TstOffeneKlasse::speichernOhneFremdeAenderung() {
    TOffeneKlasse Offen;
    Oeffnen(Offen);
    QVERIFY(!Offen.Geaendert());
    for (const char *Text : {"Lesen und Schreiben", "Diktat"}) {
        Offen.Daten.Fach(0).WochenDaten[0].Text = QString::fromUtf8(Text);
        QVERIFY(Offen.Geaendert());
        // Its own earlier save is no change by someone else.
        QCOMPARE(Offen.Speichern(false), TOffeneKlasse::TSpeichern::Gespeichert);
        QVERIFY(!Offen.Geaendert());
        TDaten Gelesen;
        QVERIFY(Gelesen.LoadFromFile(Pfad(), false));
        QCOMPARE(Gelesen.Fach(0).WochenDaten[0].Text, QString::fromUtf8(Text));
    }
}

void TstOffeneKlasse::fremdeAenderung_data() {
    QTest::addColumn<std::function<void(const QString &)>>("Anderes");
    QTest::addColumn<bool>("FremdS"); // the save must refuse

    QTest::newRow("neuer Inhalt an Ort und Stelle") << std::function<void(const QString &)>([](const QString &APfad) {
        QFile Datei(APfad);
        QVERIFY(Datei.open(QIODevice::ReadWrite));
        Datei.seek(Datei.size() - 1);
        Datei.write("X");
    }) << true;
    QTest::newRow("ersetzt wie ein Sync-Programm") << std::function<void(const QString &)>([](const QString &APfad) {
        TDaten Neu = Andere();
        QVERIFY(Neu.SaveToFile(APfad));
    }) << true;
    QTest::newRow("gleicher Inhalt, neue Zeit") << std::function<void(const QString &)>([](const QString &APfad) {
        const QByteArray Inhalt = DateiInhalt(APfad);
        QVERIFY(QFile::remove(APfad));
        QVERIFY(DateiSchreiben(APfad, Inhalt));
    }) << false;
    QTest::newRow("gelöscht") << std::function<void(const QString &)>([](const QString &APfad) {
        QVERIFY(QFile::remove(APfad));
    }) << false;
}

void TstOffeneKlasse::fremdeAenderung() {
    QFETCH(std::function<void(const QString &)>, Anderes);
    QFETCH(bool, FremdS);
    TOffeneKlasse Offen;
    Oeffnen(Offen);
    Offen.Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("in der Schule");
    Anderes(Pfad());
    const QByteArray Fremd = DateiInhalt(Pfad());
    QCOMPARE(Offen.ExternGeaendert(), FremdS);
    const TOffeneKlasse::TSpeichern Ergebnis = Offen.Speichern(false);
    if (FremdS) {
        QCOMPARE(Ergebnis, TOffeneKlasse::TSpeichern::ExternGeaendert);
        QCOMPARE(DateiInhalt(Pfad()), Fremd);
        QVERIFY(Offen.Geaendert());
    } else {
        QCOMPARE(Ergebnis, TOffeneKlasse::TSpeichern::Gespeichert);
        TDaten Gelesen;
        QVERIFY(Gelesen.LoadFromFile(Pfad(), false));
        QCOMPARE(Gelesen.Fach(0).WochenDaten[0].Text, QStringLiteral("in der Schule"));
    }
}

void TstOffeneKlasse::beideFassungenBehalten_data() {
    QTest::addColumn<bool>("EigeneS"); // the user's version becomes the class file; else the other one stays
    QTest::newRow("Ja: die eigene Fassung") << true;
    QTest::newRow("Nein: die andere Fassung") << false;
}

void TstOffeneKlasse::beideFassungenBehalten() {
    QFETCH(bool, EigeneS);
    TOffeneKlasse Offen;
    Oeffnen(Offen);
    Offen.Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("in der Schule");
    const TDaten Eigene = Offen.Daten;
    TDaten Fremd = Andere();
    QVERIFY(Fremd.SaveToFile(Pfad()));
    const QByteArray FremdeBytes = DateiInhalt(Pfad());
    QCOMPARE(Offen.Speichern(false), TOffeneKlasse::TSpeichern::ExternGeaendert);

    QString Daneben;
    QCOMPARE(EigeneS ? Offen.SpeichernAndereBehalten(false, &Daneben) : Offen.DanebenSpeichern(&Daneben),
             TOffeneKlasse::TSpeichern::Gespeichert);
    // The version that does not stay the class file lies beside it, and no class list counts it as a class.
    QVERIFY2(Daneben.startsWith(Pfad() + QLatin1Char('.')), qPrintable(Daneben));
    TDaten ImFile, DanebenGelesen;
    QVERIFY(ImFile.LoadFromFile(Pfad(), false));
    QVERIFY(DanebenGelesen.LoadFromFile(Daneben, false));
    if (EigeneS) {
        QVERIFY(ImFile.Ident(Eigene));
        QCOMPARE(DateiInhalt(Daneben), FremdeBytes);
    } else {
        QCOMPARE(DateiInhalt(Pfad()), FremdeBytes);
        QVERIFY(DanebenGelesen.Ident(Eigene));
        // The window shows the other version now, with nothing unsaved.
        QVERIFY(Offen.Daten.Ident(Fremd));
    }
    QVERIFY(!Offen.Geaendert());
    const TKlassenListe Liste = KlassenListe(Pfad());
    QCOMPARE(Liste.size(), std::size_t(1));
    // Saved again, the class file is now the known state: no second question.
    Offen.Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("danach");
    QCOMPARE(Offen.Speichern(false), TOffeneKlasse::TSpeichern::Gespeichert);
}

void TstOffeneKlasse::andereFassungBeschaedigt() {
    // The other program left a file cut short (a sync conflict): keeping it as the class cannot work, and it is never
    // written over unasked either.
    TOffeneKlasse Offen;
    Oeffnen(Offen);
    Offen.Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("in der Schule");
    const TDaten Eigene = Offen.Daten;
    const QByteArray Kaputt = DateiInhalt(Pfad()).left(9);
    QVERIFY(DateiSchreiben(Pfad(), Kaputt));
    QCOMPARE(Offen.Speichern(false), TOffeneKlasse::TSpeichern::ExternGeaendert);
    QString Daneben;
    QCOMPARE(Offen.DanebenSpeichern(&Daneben), TOffeneKlasse::TSpeichern::Gespeichert);
    TDaten DanebenGelesen;
    QVERIFY(DanebenGelesen.LoadFromFile(Daneben, false));
    QVERIFY(DanebenGelesen.Ident(Eigene));
    QVERIFY(Offen.Daten.Ident(Eigene));
    QVERIFY(Offen.Geaendert());
    QCOMPARE(DateiInhalt(Pfad()), Kaputt);
    QCOMPARE(Offen.Speichern(false), TOffeneKlasse::TSpeichern::ExternGeaendert);
    QCOMPARE(DateiInhalt(Pfad()), Kaputt);
}

void TstOffeneKlasse::ordnerVerschwunden() {
    // The stick is pulled: the folder has gone. The save fails, says why, and the class keeps its changes.
    TOffeneKlasse Offen;
    Oeffnen(Offen);
    Offen.Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("ungespeichert");
    QVERIFY(FOrdner->remove());
    QString Grund;
    QCOMPARE(Offen.Speichern(false, &Grund), TOffeneKlasse::TSpeichern::Fehlgeschlagen);
    QVERIFY2(Grund.contains(QDir::toNativeSeparators(FOrdner->path())) && Grund.contains(QStringLiteral("USB-Stick")),
             qPrintable(Grund));
    QVERIFY(Offen.Geaendert());
    QCOMPARE(Offen.Daten.Fach(0).WochenDaten[0].Text, QStringLiteral("ungespeichert"));
    QVERIFY(!QFileInfo::exists(FOrdner->path()));
}

void TstOffeneKlasse::sperre() {
    const QString Sperrdatei = TOffeneKlasse::SperrPfad(Pfad());
    QCOMPARE(QFileInfo(Sperrdatei).fileName(), QStringLiteral(".5a.SGV.lock"));
    {
        TOffeneKlasse Offen;
        Oeffnen(Offen);
        QVERIFY(Offen.Gesperrt());
        QVERIFY(QFileInfo::exists(Sperrdatei));
        // The class lists and the backup see class files only.
        QCOMPARE(KlassenListe(Pfad()).size(), std::size_t(1));
        // This program's own lock is nobody else's.
        QVERIFY(!TOffeneKlasse::FremdeSperre(Pfad()));
        Offen.Schliessen();
        QVERIFY(!QFileInfo::exists(Sperrdatei));
        QVERIFY(!Offen.HatDatei());
        QCOMPARE(Offen.Pfad(), FOrdner->path() + QLatin1Char('/'));
        Oeffnen(Offen);
        QVERIFY(QFileInfo::exists(Sperrdatei));
    }
    // Gone with the object.
    QVERIFY(!QFileInfo::exists(Sperrdatei));
}

void TstOffeneKlasse::sperreEinesAnderenProgramms() {
    // A second program holds the class file's lock: a real process of its own.
    QProcess Anderes;
    Anderes.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-c"),
                   QStringLiteral("import os,socket,sys,time\n"
                                  "f=open(sys.argv[1],'x');f.write('%d\\n%s\\n%s\\n'%(os.getpid(),"
                                  "os.path.realpath(sys.executable),socket.gethostname()));f.close()\n"
                                  "print('ok',flush=True);time.sleep(60)"),
                   TOffeneKlasse::SperrPfad(Pfad())});
    QVERIFY(Anderes.waitForReadyRead(10000));
    auto Beenden = qScopeGuard([&] {
        Anderes.kill();
        Anderes.waitForFinished();
    });
    const std::optional<TSperre> Sperre = TOffeneKlasse::FremdeSperre(Pfad());
    QVERIFY(Sperre);
    QCOMPARE(Sperre->Prozess, Anderes.processId());
    QVERIFY(Sperre->EigenerComputerS);
    QCOMPARE(Sperre->Computer, QSysInfo::machineHostName());
    QVERIFY(!Sperre->Benutzer.isEmpty());
    QVERIFY(Sperre->Seit.isValid());
    // Opened all the same, the class works without the lock and leaves the other program's lock alone.
    TOffeneKlasse Offen;
    Oeffnen(Offen);
    QVERIFY(!Offen.Gesperrt());
    Offen.Schliessen();
    QVERIFY(QFileInfo::exists(TOffeneKlasse::SperrPfad(Pfad())));
}

void TstOffeneKlasse::sperreEinesBeendetenProgramms() {
    // The lock of a program that has ended on this computer (a crash, a power cut) is no lock.
    QProcess Beendet;
    Beendet.start(QStringLiteral("/bin/true"));
    QVERIFY(Beendet.waitForStarted());
    const qint64 Nummer = Beendet.processId();
    QVERIFY(Beendet.waitForFinished());
    QVERIFY(DateiSchreiben(TOffeneKlasse::SperrPfad(Pfad()),
                           QByteArray::number(Nummer) + "\n/bin/true\n" + QSysInfo::machineHostName().toUtf8() + '\n'));
    QVERIFY(!TOffeneKlasse::FremdeSperre(Pfad()));
    TOffeneKlasse Offen;
    Oeffnen(Offen);
    QVERIFY(Offen.Gesperrt());
}

void TstOffeneKlasse::sperreEinesAnderenComputers() {
    // Another computer on the same network share: its program may live, whatever its process number here.
    QVERIFY(DateiSchreiben(TOffeneKlasse::SperrPfad(Pfad()), "1\nstundolog\nlehrerzimmer-pc\n"));
    const std::optional<TSperre> Sperre = TOffeneKlasse::FremdeSperre(Pfad());
    QVERIFY(Sperre);
    QCOMPARE(Sperre->Computer, QStringLiteral("lehrerzimmer-pc"));
    QVERIFY(!Sperre->EigenerComputerS);
    QVERIFY(QFileInfo::exists(TOffeneKlasse::SperrPfad(Pfad())));
}

void TstOffeneKlasse::zuGrosseDatei() {
    // A file far bigger than any class file is not read whole into memory.
    QFile Datei(Pfad());
    QVERIFY(Datei.open(QIODevice::WriteOnly));
    QVERIFY(Datei.resize(qint64(1) << 33)); // 8 GiB, sparse
    Datei.close();
    const TGeleseneKlasse Gelesen = TOffeneKlasse::Lesen(Pfad());
    QCOMPARE(Gelesen.Ergebnis, TLadeErgebnis::Beschaedigt);
}

QTEST_GUILESS_MAIN(TstOffeneKlasse)
#include "tst_offeneklasse.moc"
