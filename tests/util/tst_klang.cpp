#include "util/Klang.h"

#include "Einstellungsdienst.h"
#include "Klangserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
const QString WochenKlang = QStringLiteral(STUNDOLOG_RESSOURCEN "/NeueZeile.wav");

QByteArray Inhalt(const QString &APfad) {
    QFile Datei(APfad);
    return Datei.open(QIODevice::ReadOnly) ? Datei.readAll() : QByteArray();
}

bool Schreiben(const QString &APfad, const QByteArray &AInhalt) {
    QFile Datei(APfad);
    return Datei.open(QIODevice::WriteOnly) && Datei.write(AInhalt) == AInhalt.size();
}

quint16 Wort(const QByteArray &ABytes, qsizetype AStelle) {
    return qFromLittleEndian<quint16>(ABytes.constData() + AStelle);
}
quint32 Doppelwort(const QByteArray &ABytes, qsizetype AStelle) {
    return qFromLittleEndian<quint32>(ABytes.constData() + AStelle);
}

// A wave file of 16-bit samples at 22050 Hz; ADatenlaenge, when given, is the data length the file claims.
QByteArray Welle(quint16 AFormat, quint16 AKanaele, const QByteArray &ADaten, qint64 ADatenlaenge = -1) {
    const auto WortBytes = [](quint16 AWert) {
        QByteArray Bytes(2, '\0');
        qToLittleEndian(AWert, Bytes.data());
        return Bytes;
    };
    const auto DoppelwortBytes = [](quint32 AWert) {
        QByteArray Bytes(4, '\0');
        qToLittleEndian(AWert, Bytes.data());
        return Bytes;
    };
    const quint32 Laenge = quint32(ADatenlaenge < 0 ? ADaten.size() : ADatenlaenge);
    const quint16 Block = quint16(2 * AKanaele);
    return "RIFF" + DoppelwortBytes(36 + Laenge) + "WAVE" + "fmt " + DoppelwortBytes(16) + WortBytes(AFormat) +
           WortBytes(AKanaele) + DoppelwortBytes(22050) + DoppelwortBytes(22050 * Block) + WortBytes(Block) +
           WortBytes(16) + "data" + DoppelwortBytes(Laenge) + ADaten;
}

// ASekunden (a tenth unless told) of soft 16-bit samples.
QByteArray Rauschen(double ASekunden = 0.1) {
    const qsizetype Werte = qsizetype(22050 * ASekunden);
    QByteArray Daten(2 * Werte, '\0');
    for (qsizetype Nr = 0; Nr < Werte; ++Nr)
        qToLittleEndian(qint16((Nr * 7919) % 2001 - 1000), Daten.data() + 2 * Nr);
    return Daten;
}

// The loudest sample of the week sound that the sound server must play at least: a good part of the file's own
// peak (above 1/20 of full scale), after the server's resampling.
constexpr int Hoerbar = 32767 / 40;

// How the window plays its week sound: the desktop's switch for event sounds does not silence it.
constexpr TKlang::TSchalter Hinweis = TKlang::TSchalter::Keiner;

// How long a call may take that never waits: far more than it needs, far less than any wait for a server.
constexpr qint64 Sofort = 200;

// Standard error of this process, into a file while it lives: what libcanberra and libpulse print.
class TFehlerausgabe {
public:
    TFehlerausgabe() {
        std::fflush(stderr);
        FAlt = ::dup(2);
        const int Neu = FDatei.open() ? ::open(qPrintable(FDatei.fileName()), O_WRONLY | O_APPEND) : -1;
        if (FAlt >= 0 && Neu >= 0)
            ::dup2(Neu, 2);
        if (Neu >= 0)
            ::close(Neu);
    }
    ~TFehlerausgabe() { Beenden(); }
    TFehlerausgabe(const TFehlerausgabe &) = delete;
    TFehlerausgabe &operator=(const TFehlerausgabe &) = delete;

    // Gives standard error back and returns what was written to it.
    QByteArray Beenden() {
        if (FAlt >= 0) {
            std::fflush(stderr);
            ::dup2(FAlt, 2);
            ::close(FAlt);
            FAlt = -1;
        }
        return Inhalt(FDatei.fileName());
    }

private:
    QTemporaryFile FDatei;
    int FAlt = -1;
};

} // namespace

class TKlangTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void FehlendeDatei_data();
    void FehlendeDatei();
    void SpieltOhneZuWarten();
    void NenntSichDemServer();
    void SchadhafteDatei_data();
    void SchadhafteDatei();
    void ErsetzteDateiWirdNeuGelesen();
    void Desktopschalter();
    void OhneServer();
    void HaengenderServer();
    void WochenKlangDatei();

private:
    // Points this process's libpulse at the server AServer (running or not).
    static void Verbinden(const TKlangserver &AServer) {
        const QProcessEnvironment Umgebung = AServer.Umgebung();
        for (const char *Name : {"PULSE_SERVER", "PULSE_COOKIE"})
            qputenv(Name, Umgebung.value(QString::fromLatin1(Name)).toLocal8Bit());
    }

    // The test's sound server, started once; or why there is none.
    std::unique_ptr<TKlangserver> FServer;
    QString FKeinServer;
};

// Skips the rest of a test where no sound server could be started here.
#define MIT_KLANGSERVER()                                                                                              \
    do {                                                                                                               \
        if (!FKeinServer.isEmpty())                                                                                    \
            QSKIP(qPrintable(QStringLiteral("no sound server to hear the sound: ") + FKeinServer));                    \
    } while (false)

void TKlangTest::initTestCase() {
    // libcanberra plays through the sound server with its PulseAudio module (PipeWire speaks the same protocol);
    // without it, it would take ALSA and the server would hear nothing.
    if (!QFileInfo::exists(QStringLiteral(STUNDOLOG_CANBERRA_MODULE)))
        FKeinServer = QStringLiteral("libcanberra-pulse is not installed (" STUNDOLOG_CANBERRA_MODULE ")");
    if (FKeinServer.isEmpty())
        FKeinServer = TKlangserver::Unmoeglich();
    if (FKeinServer.isEmpty()) {
        FServer = std::make_unique<TKlangserver>();
        FKeinServer = FServer->Starten();
    }
    if (!FKeinServer.isEmpty())
        qWarning("Without a sound server: %s", qPrintable(FKeinServer));
}

void TKlangTest::init() {
    // Every sound goes to the test's own server, and no desktop's settings count unless a test gives some.
    if (FServer)
        Verbinden(*FServer);
    qunsetenv("DISPLAY");
}

void TKlangTest::FehlendeDatei_data() {
    QTest::addColumn<QString>("Pfad");

    QTest::newRow("leer") << QString();
    QTest::newRow("fehlt") << QStringLiteral("gibt-es-nicht/NeueZeile.wav");
    QTest::newRow("Ordner") << QStringLiteral(STUNDOLOG_RESSOURCEN);
}

void TKlangTest::FehlendeDatei() {
    QFETCH(QString, Pfad);

    const int Vorher = FServer && FServer->Schranke() ? FServer->Stroeme() : 0;
    {
        TKlang Klang;
        QSignalSpy Spy(&Klang, &TKlang::Gestartet);
        Klang.WavAbspielen(Pfad, Hinweis);
        QCOMPARE(Klang.Abgespielt(), 0);
        QVERIFY(Spy.isEmpty());
    }
    MIT_KLANGSERVER();
    QVERIFY(FServer->Schranke());
    QVERIFY2(FServer->Stroeme() == Vorher, "nothing reaches the sound server for a file that is not there");
}

void TKlangTest::SpieltOhneZuWarten() {
    MIT_KLANGSERVER();
    TKlangserver::TMithoeren Mithoeren(*FServer);
    QVERIFY(FServer->Schranke());
    const int Vorher = FServer->Stroeme();

    TKlang Klang;
    QSignalSpy Spy(&Klang, &TKlang::Gestartet);
    QElapsedTimer Uhr;
    Uhr.start();
    Klang.WavAbspielen(WochenKlang, Hinweis);
    QVERIFY2(Uhr.elapsed() < Sofort, qPrintable(QStringLiteral("%1 ms").arg(Uhr.elapsed())));
    QCOMPARE(Klang.Abgespielt(), 1);
    QCOMPARE(Spy.size(), 1);
    QCOMPARE(Spy.at(0).at(0).toString(), WochenKlang);

    // The sound server plays it, and what it plays is the sound.
    QTRY_COMPARE(FServer->Stroeme(), Vorher + 1);
    const int Spitze = Mithoeren.Spitze(Hoerbar, 5000);
    QVERIFY2(Spitze > Hoerbar, qPrintable(QStringLiteral("the loudest sample heard: %1").arg(Spitze)));

    // Each week change sounds again, also while the previous sound may still play.
    Klang.WavAbspielen(WochenKlang, Hinweis);
    Klang.WavAbspielen(WochenKlang, Hinweis);
    QCOMPARE(Klang.Abgespielt(), 3);
    QCOMPARE(Spy.size(), 3);
    QTRY_COMPARE(FServer->Stroeme(), Vorher + 3);
}

void TKlangTest::NenntSichDemServer() {
    MIT_KLANGSERVER();
    // Three seconds, long enough to be looked at while it plays.
    QTemporaryDir Ordner;
    QVERIFY(Ordner.isValid());
    const QString Pfad = Ordner.filePath(QStringLiteral("Lang.wav"));
    QVERIFY(Schreiben(Pfad, Welle(1, 1, Rauschen(3))));

    TKlang Klang;
    Klang.WavAbspielen(Pfad, Hinweis);
    // What the sound server's volume controls show, and the role by which they treat it as an event sound.
    QTRY_VERIFY(FServer->Laufende().contains(QStringLiteral("application.name = \"Stundolog\"")));
    const QString Strom = FServer->Laufende();
    for (const QString &Eigenschaft :
         {QStringLiteral("application.id = \"de.stundolog.Stundolog\""), QStringLiteral("media.role = \"event\""),
          QStringLiteral("media.filename = \"%1\"").arg(Pfad), QStringLiteral("media.name = \"Lang\"")})
        QVERIFY2(Strom.contains(Eigenschaft), qPrintable(Eigenschaft + QStringLiteral(" in:\n") + Strom));
}

void TKlangTest::SchadhafteDatei_data() {
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<bool>("AbgegebenS"); // handed to the player
    QTest::addColumn<bool>("GespieltS");  // and played by the sound server

    const QByteArray Daten = Rauschen();
    QTest::newRow("leer") << QByteArray() << false << false;
    QTest::newRow("Text") << QByteArray("Das ist kein Klang.\r\n").repeated(50) << false << false;
    QTest::newRow("nur der RIFF-Kopf") << Welle(1, 1, Daten).left(12) << false << false;
    QTest::newRow("Format abgeschnitten") << Welle(1, 1, Daten).left(30) << false << false;
    QTest::newRow("Daten kürzer als angegeben") << Welle(1, 1, Daten, Daten.size() + 100) << false << false;
    QTest::newRow("ohne Formatangabe") << Welle(1, 1, Daten).remove(12, 24) << false << false;
    QTest::newRow("ohne Daten") << Welle(1, 1, QByteArray()) << false << false;
    QTest::newRow("keine Kanäle") << Welle(1, 0, Daten) << false << false;
    QTest::newRow("RIFX statt RIFF") << Welle(1, 1, Daten).replace(0, 4, "RIFX") << false << false;
    // Complete, but a format libcanberra does not decode: it refuses it at once.
    QTest::newRow("MP3-Format") << Welle(0x55, 1, Daten) << true << false;
    QTest::newRow("vollständig") << Welle(1, 1, Daten) << true << true;
}

void TKlangTest::SchadhafteDatei() {
    QFETCH(QByteArray, Bytes);
    QFETCH(bool, AbgegebenS);
    QFETCH(bool, GespieltS);

    QTemporaryDir Ordner;
    QVERIFY(Ordner.isValid());
    const QString Pfad = Ordner.filePath(QStringLiteral("NeueZeile.wav"));
    QVERIFY(Schreiben(Pfad, Bytes));

    const int Vorher = FServer && FServer->Schranke() ? FServer->Stroeme() : 0;
    {
        TKlang Klang;
        QSignalSpy Spy(&Klang, &TKlang::Gestartet);
        Klang.WavAbspielen(Pfad, Hinweis);
        QCOMPARE(Klang.Abgespielt(), AbgegebenS ? 1 : 0);
        QCOMPARE(Spy.size(), AbgegebenS ? 1 : 0);

        // The player is still usable: the week sound plays after it. (A player stuck on a cut-off file
        // would block right here.)
        Klang.WavAbspielen(WochenKlang, Hinweis);
        QCOMPARE(Klang.Abgespielt(), AbgegebenS ? 2 : 1);
    }
    MIT_KLANGSERVER();
    QVERIFY(FServer->Schranke());
    QCOMPARE(FServer->Stroeme(), Vorher + (GespieltS ? 1 : 0) + 1);
}

void TKlangTest::ErsetzteDateiWirdNeuGelesen() {
    MIT_KLANGSERVER();
    QTemporaryDir Ordner;
    QVERIFY(Ordner.isValid());
    const QString Pfad = Ordner.filePath(QStringLiteral("NeueZeile.wav"));
    QVERIFY(Schreiben(Pfad, Welle(0x55, 1, Rauschen())));

    QVERIFY(FServer->Schranke());
    const int Vorher = FServer->Stroeme();
    {
        TKlang Klang;
        Klang.WavAbspielen(Pfad, Hinweis);
        // The sounds play in turn: once the week sound was played, the player has been through the file.
        Klang.WavAbspielen(WochenKlang, Hinweis);
        QTRY_COMPARE(FServer->Stroeme(), Vorher + 1);

        // The user puts a good sound in its place while the program runs.
        QVERIFY(Schreiben(Pfad, Inhalt(WochenKlang)));
        Klang.WavAbspielen(Pfad, Hinweis);
        QTRY_COMPARE(FServer->Stroeme(), Vorher + 2);
        QCOMPARE(Klang.Abgespielt(), 3);
    }
    QVERIFY(FServer->Schranke());
    QCOMPARE(FServer->Stroeme(), Vorher + 2);
}

void TKlangTest::Desktopschalter() {
    MIT_KLANGSERVER();
    TEinstellungsdienst Dienst;
    const QString Grund = Dienst.Starten();
    if (!Grund.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no X server for a settings daemon: ") + Grund));
    qputenv("DISPLAY", Dienst.Anzeige());

    // The desktop's switch for event sounds, as its settings daemon sets it, at the time of each sound: it silences
    // the sounds it concerns, never the week sound.
    using enum TKlang::TSchalter;
    const struct {
        const char *Fall;
        bool DienstS;   // a settings daemon runs
        qint32 Klaenge; // its "Net/EnableEventSounds"
        TKlang::TSchalter Schalter;
        bool GespieltS;
    } Faelle[] = {
        {"Ereignisklänge aus: der Wochenklang", true, 0, Keiner, true},
        {"Ereignisklänge aus: ein weiterer Klang", true, 0, Desktop, false},
        {"Ereignisklänge ein: der Wochenklang", true, 1, Keiner, true},
        {"Ereignisklänge ein: ein weiterer Klang", true, 1, Desktop, true},
        {"wieder aus: ein weiterer Klang", true, 0, Desktop, false},
        {"wieder aus: der Wochenklang", true, 0, Keiner, true},
        {"ohne Einstellungsdienst: ein weiterer Klang", false, 0, Desktop, true},
        {"ohne Einstellungsdienst: der Wochenklang", false, 0, Keiner, true},
    };
    for (const auto &Fall : Faelle) {
        QVERIFY2(Fall.DienstS ? Dienst.Veroeffentlichen({{"Net/EnableEventSounds", Fall.Klaenge, {}, false}})
                              : Dienst.Beenden(),
                 Fall.Fall);
        QVERIFY(FServer->Schranke());
        const int Vorher = FServer->Stroeme();
        {
            TKlang Klang;
            Klang.WavAbspielen(WochenKlang, Fall.Schalter);
            QVERIFY2(Klang.Abgespielt() == 1, Fall.Fall);
        }
        QVERIFY(FServer->Schranke());
        QVERIFY2(FServer->Stroeme() == Vorher + (Fall.GespieltS ? 1 : 0), Fall.Fall);
    }
}

void TKlangTest::OhneServer() {
    // A sound server's address where none runs (yet): the sound is silent, at once, and without a word.
    TKlangserver Spaeter;
    Verbinden(Spaeter);
    TFehlerausgabe Fehler;
    {
        TKlang Klang;
        QElapsedTimer Uhr;
        for (int Nr = 0; Nr < 3; ++Nr) {
            Uhr.start();
            Klang.WavAbspielen(WochenKlang, Hinweis);
            QVERIFY2(Uhr.elapsed() < Sofort, qPrintable(QStringLiteral("%1 ms").arg(Uhr.elapsed())));
        }
        QCOMPARE(Klang.Abgespielt(), 3);
        Uhr.start();
    }
    QCOMPARE(Fehler.Beenden(), QByteArray());

    // A sound server that starts while the program runs is used from the next sound on.
    if (!FKeinServer.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no sound server to start: ") + FKeinServer));
    TKlang Klang;
    Klang.WavAbspielen(WochenKlang, Hinweis);
    const QString Grund = Spaeter.Starten();
    QVERIFY2(Grund.isEmpty(), qPrintable(Grund));
    Klang.WavAbspielen(WochenKlang, Hinweis);
    QTRY_COMPARE(Spaeter.Stroeme(), 1);
}

void TKlangTest::HaengenderServer() {
    MIT_KLANGSERVER();
    // A server of its own: this one is stopped, and the player left waiting for it may outlive the test.
    TKlangserver Server;
    const QString Grund = Server.Starten();
    QVERIFY2(Grund.isEmpty(), qPrintable(Grund));
    Verbinden(Server);

    auto Klang = std::make_unique<TKlang>();
    Klang->WavAbspielen(WochenKlang, Hinweis);
    QTRY_COMPARE(Server.Stroeme(), 1);

    // The server stops answering: libcanberra would wait half a minute for each sound; the window never waits.
    Server.Anhalten();
    QElapsedTimer Uhr;
    qint64 Laengste = 0;
    for (int Nr = 0; Nr < 5; ++Nr) {
        Uhr.start();
        Klang->WavAbspielen(WochenKlang, Hinweis);
        Laengste = std::max(Laengste, Uhr.elapsed());
    }
    QVERIFY2(Laengste < Sofort, qPrintable(QStringLiteral("%1 ms").arg(Laengste)));
    QCOMPARE(Klang->Abgespielt(), 6);
    // Closing the window does not wait for the server either.
    Uhr.start();
    Klang.reset();
    QVERIFY2(Uhr.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(Uhr.elapsed())));

    // Once the server answers again, the sound it was handed plays; the ones that waited longer than a second
    // are dropped, not played in a burst. The time that passes here is what the check is about.
    QTest::qWait(1500);
    Server.Fortsetzen();
    QTRY_COMPARE(Server.Stroeme(), 2);
    // Nothing may follow, so there is no condition to wait for: the server gets half a second for a third stream.
    QTest::qWait(500);
    QVERIFY(Server.Schranke());
    QCOMPARE(Server.Stroeme(), 2);
}

void TKlangTest::WochenKlangDatei() {
    const QByteArray Wav = Inhalt(WochenKlang);
    QVERIFY2(Wav.size() >= 44, "the file is there and holds at least a header");
    QVERIFY2(Wav.size() < 20 * 1024, "a short sound");
    QCOMPARE(Wav.left(4), QByteArray("RIFF"));
    QCOMPARE(Doppelwort(Wav, 4), quint32(Wav.size() - 8));
    QCOMPARE(Wav.mid(8, 4), QByteArray("WAVE"));

    // Walk the chunks: "fmt " must come before "data".
    quint16 Format = 0, Kanaele = 0, Bits = 0;
    quint32 Rate = 0;
    QByteArray Daten;
    qsizetype Stelle = 12;
    while (Stelle + 8 <= Wav.size()) {
        const QByteArray Name = Wav.mid(Stelle, 4);
        const quint32 Laenge = Doppelwort(Wav, Stelle + 4);
        QVERIFY2(Stelle + 8 + qsizetype(Laenge) <= Wav.size(), "no chunk runs past the end of the file");
        if (Name == "fmt ") {
            QVERIFY(Laenge >= 16);
            Format = Wort(Wav, Stelle + 8);
            Kanaele = Wort(Wav, Stelle + 10);
            Rate = Doppelwort(Wav, Stelle + 12);
            QCOMPARE(Doppelwort(Wav, Stelle + 16), Rate * 2); // bytes per second
            QCOMPARE(Wort(Wav, Stelle + 20), quint16(2));     // bytes per sample frame
            Bits = Wort(Wav, Stelle + 22);
        } else if (Name == "data") {
            QVERIFY2(Rate != 0, "the format comes before the data");
            Daten = Wav.mid(Stelle + 8, Laenge);
        }
        Stelle += 8 + Laenge + (Laenge & 1);
    }
    QCOMPARE(Format, quint16(1)); // PCM
    QCOMPARE(Kanaele, quint16(1));
    QCOMPARE(Bits, quint16(16));
    QCOMPARE(Rate, quint32(22050));
    QVERIFY(!Daten.isEmpty());
    QCOMPARE(Daten.size() % 2, 0);

    const qsizetype Werte = Daten.size() / 2;
    const double Sekunden = double(Werte) / Rate;
    QVERIFY2(Sekunden >= 0.05 && Sekunden < 0.5, qPrintable(QStringLiteral("%1 s").arg(Sekunden)));

    // Soft: well below full scale, yet audible; faded in and out, so neither end clicks.
    int Spitze = 0;
    for (qsizetype Nr = 0; Nr < Werte; ++Nr)
        Spitze = std::max(Spitze, std::abs(int(qFromLittleEndian<qint16>(Daten.constData() + 2 * Nr))));
    QVERIFY2(Spitze > 32767 / 20 && Spitze < 32767 / 2, qPrintable(QStringLiteral("peak %1").arg(Spitze)));
    const auto Wert = [&](qsizetype ANr) {
        return std::abs(int(qFromLittleEndian<qint16>(Daten.constData() + 2 * ANr)));
    };
    QVERIFY2(Wert(0) < 32767 / 100 && Wert(Werte - 1) < 32767 / 100, "the sound starts and ends near silence");
}

QTEST_MAIN(TKlangTest)

#include "tst_klang.moc"
