// The failing file system of the tests: each fault hits what it names, only the names of its pattern, and goes
// away when switched off; a volume that stops answering can still be unmounted.

#include "Fehlerdateisystem.h"
#include "Testhilfe.h"

#include <QtTest>

#include <QStorageInfo>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using Fehlerdateisystem::TFehler;

namespace {
// The errno of one operation on a file of the mounted folder; 0 when it worked.
int Fehlernummer(const QString &AOperation, const QString &APfad, const QString &AZiel) {
    // Uses raw POSIX calls so the errno the mounted file system gives comes back unaltered. Any
    // operation other than "umbenennen", "lesen" or "schreiben" runs fsync.
    const QByteArray Pfad = QFile::encodeName(APfad);
    if (AOperation == QLatin1String("umbenennen"))
        return ::rename(Pfad.constData(), QFile::encodeName(AZiel).constData()) == 0 ? 0 : errno;
    // Only reading opens read-only; writing and fsync both need a descriptor open for writing.
    const int Datei = ::open(Pfad.constData(), AOperation == QLatin1String("lesen") ? O_RDONLY : O_WRONLY);
    if (Datei < 0)
        return errno;
    // The buffer starts with the six characters of "Inhalt"; a write sends exactly those six
    // bytes.
    char Puffer[16] = "Inhalt";
    ssize_t Ergebnis = 0;
    if (AOperation == QLatin1String("lesen"))
        Ergebnis = ::read(Datei, Puffer, sizeof Puffer);
    else if (AOperation == QLatin1String("schreiben"))
        Ergebnis = ::write(Datei, Puffer, 6);
    else
        Ergebnis = ::fsync(Datei);
    // errno is taken before close, which could otherwise overwrite it.
    const int Nummer = Ergebnis < 0 ? errno : 0;
    ::close(Datei);
    return Nummer;
}
} // namespace

class TestFehlerdateisystem : public QObject {
    Q_OBJECT
private slots:
    // Skips the whole test when the system cannot host the file system, and mounts a single volume
    // for every test function.
    void initTestCase() {
        if (const QString Grund = Fehlerdateisystem::Unmoeglich(); !Grund.isEmpty())
            QSKIP(qPrintable(Grund));
        FFs = std::make_unique<Fehlerdateisystem::TFehlerDateisystem>();
        const QString Fehler = FFs->Einhaengen();
        QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
    }
    // Destroying the helper unmounts the volume; Haengen relies on this too.
    void cleanupTestCase() { FFs.reset(); }

    // An empty pattern lets a fault hit every name, and "*5b*" only 5b.SGV. A full volume refuses
    // writes but still reads. A rename fails when either its old or its new name matches, as
    // "umbenennen, neuer Name trifft" shows with neu.tmp renamed to 5c.SGV.
    void Fehler_data() {
        QTest::addColumn<QList<TFehler>>("Fehler");
        QTest::addColumn<QString>("Muster");
        QTest::addColumn<QString>("Operation");
        QTest::addColumn<QString>("Datei");
        QTest::addColumn<QString>("Ziel");
        QTest::addColumn<int>("Erwartet");
        const QList<TFehler> Keiner;
        QTest::newRow("lesen aus") << Keiner << ""
                                   << "lesen"
                                   << "5a.SGV"
                                   << "" << 0;
        QTest::newRow("lesen EIO") << QList{TFehler::Lesen} << ""
                                   << "lesen"
                                   << "5a.SGV"
                                   << "" << EIO;
        QTest::newRow("lesen, Name trifft") << QList{TFehler::Lesen} << "*5b*"
                                            << "lesen"
                                            << "5b.SGV"
                                            << "" << EIO;
        QTest::newRow("lesen, anderer Name") << QList{TFehler::Lesen} << "*5b*"
                                             << "lesen"
                                             << "5a.SGV"
                                             << "" << 0;
        QTest::newRow("schreiben EIO") << QList{TFehler::Schreiben} << ""
                                       << "schreiben"
                                       << "5a.SGV"
                                       << "" << EIO;
        QTest::newRow("voll") << QList{TFehler::Voll} << ""
                              << "schreiben"
                              << "5a.SGV"
                              << "" << ENOSPC;
        QTest::newRow("voll liest") << QList{TFehler::Voll} << ""
                                    << "lesen"
                                    << "5a.SGV"
                                    << "" << 0;
        QTest::newRow("fsync EIO") << QList{TFehler::Fsync} << ""
                                   << "fsync"
                                   << "5a.SGV"
                                   << "" << EIO;
        QTest::newRow("umbenennen EIO") << QList{TFehler::Umbenennen} << "*.SGV"
                                        << "umbenennen"
                                        << "5a.SGV"
                                        << "5c.SGV" << EIO;
        QTest::newRow("umbenennen, neuer Name trifft") << QList{TFehler::Umbenennen} << "*.SGV"
                                                       << "umbenennen"
                                                       << "neu.tmp"
                                                       << "5c.SGV" << EIO;
        QTest::newRow("umbenennen aus") << Keiner << ""
                                        << "umbenennen"
                                        << "neu.tmp"
                                        << "5c.SGV" << 0;
    }
    // One mount for all rows: the faults switch while it stays mounted.
    void Fehler() {
        QFETCH(QList<TFehler>, Fehler);
        QFETCH(QString, Muster);
        QFETCH(QString, Operation);
        QFETCH(QString, Datei);
        QFETCH(QString, Ziel);
        QFETCH(int, Erwartet);
        // Faults are switched off first, so the setup writes succeed whatever the previous row
        // left set.
        QVERIFY(FFs->Aus());
        for (const char *Name : {"5a.SGV", "5b.SGV", "neu.tmp"})
            QVERIFY(DateiSchreiben(FFs->Wurzel() + QLatin1String(Name), "Inhalt"));
        // The rename target must be absent before each row, so the existence check after the
        // rename proves whether it happened.
        QFile::remove(FFs->Wurzel() + QStringLiteral("5c.SGV"));
        QVERIFY(FFs->Setzen(Fehler, Muster));
        // Both paths lie under the mount point, so every operation passes through the faults.
        const int Nummer = Fehlernummer(Operation, FFs->Wurzel() + Datei, FFs->Wurzel() + Ziel);
        // Switched off before comparing: a failed QCOMPARE returns at once and would leave the
        // fault active for later rows and tests.
        QVERIFY(FFs->Aus());
        QCOMPARE(Nummer, Erwartet);
        // A refused rename leaves both names as they were.
        if (Operation == QLatin1String("umbenennen"))
            QCOMPARE(QFileInfo::exists(FFs->Quelle() + Ziel), Erwartet == 0);
    }

    // The full volume also shows no free space.
    void VollOhnePlatz() {
        // Free space is read while the fault is on, then the fault is switched off before any
        // check can fail.
        QVERIFY(FFs->Setzen({TFehler::Voll}));
        const qint64 Frei = QStorageInfo(FFs->Wurzel()).bytesAvailable();
        QVERIFY(FFs->Aus());
        QCOMPARE(Frei, 0);
        // The free space comes back once the fault is off.
        QVERIFY(QStorageInfo(FFs->Wurzel()).bytesAvailable() > 0);
    }

    // A read that hangs answers once released, and a hanging volume can still be unmounted.
    void Haengen() {
        // The file is written before the hang is set, because writing it would otherwise hang too.
        QVERIFY(DateiSchreiben(FFs->Wurzel() + QStringLiteral("5a.SGV"), "Inhalt"));
        QVERIFY(FFs->Setzen({TFehler::Haengen}, QStringLiteral("*.SGV")));
        // -1 means the reader thread has not returned yet; a finished read stores its byte count.
        std::atomic<int> Gelesen{-1};
        std::thread Leser([&Gelesen, Pfad = FFs->Wurzel() + QStringLiteral("5a.SGV")] {
            Gelesen = static_cast<int>(DateiInhalt(Pfad).size());
        });
        // Long enough for a read that did not hang to have finished, so -1 afterwards shows it is
        // blocked.
        QTest::qWait(300);
        const int WaehrendHaengen = Gelesen;
        // Releasing with no delay lets the blocked read finish; join would wait forever without
        // it.
        FFs->FreigebenNach(0);
        Leser.join();
        QCOMPARE(WaehrendHaengen, -1);
        // Six bytes, the length of "Inhalt".
        QCOMPARE(Gelesen.load(), 6);

        // Without a pattern every name hangs, so this read blocks with nothing to release it.
        QVERIFY(FFs->Setzen({TFehler::Haengen}));
        std::thread Wartender([Pfad = FFs->Wurzel() + QStringLiteral("5a.SGV")] { DateiInhalt(Pfad); });
        QTest::qWait(100);
        const QString Mountpunkt = FFs->Wurzel();
        QVERIFY(Fehlerdateisystem::TFehlerDateisystem::Eingehaengt(Mountpunkt));
        // The only thing that lets Wartender return is unmounting, which happens in the
        // destructor.
        FFs.reset();
        Wartender.join();
        QVERIFY(!Fehlerdateisystem::TFehlerDateisystem::Eingehaengt(Mountpunkt));
    }

    // A file the test still holds open does not keep the volume mounted.
    void BesetztAushaengen() {
        // An instance of its own, so unmounting it leaves the shared volume of the other tests
        // mounted.
        Fehlerdateisystem::TFehlerDateisystem Fs;
        const QString Fehler = Fs.Einhaengen();
        QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
        // Offen stays open through Aushaengen; the check after it shows unmounting goes ahead
        // anyway.
        QFile Offen(Fs.Wurzel() + QStringLiteral("offen.SGV"));
        QVERIFY(Offen.open(QIODevice::WriteOnly));
        QVERIFY(Fehlerdateisystem::TFehlerDateisystem::Eingehaengt(Fs.Wurzel()));
        Fs.Aushaengen();
        QVERIFY(!Fehlerdateisystem::TFehlerDateisystem::Eingehaengt(Fs.Wurzel()));
    }

private:
    // Created and mounted in initTestCase, shared by all the tests, and released in
    // cleanupTestCase.
    std::unique_ptr<Fehlerdateisystem::TFehlerDateisystem> FFs;
};

// Needs no GUI: the tests only use files, threads and timers.
QTEST_GUILESS_MAIN(TestFehlerdateisystem)
#include "tst_fehlerdateisystem.moc"
