// The week sound as the main window plays it, heard by a private sound server, with the desktop's switch for event
// sounds set by a settings daemon of the test's own.

#include "Einstellungsdienst.h"
#include "Hauptfixture.h"
#include "Klangserver.h"

#include <QAction>

using namespace Hauptfixture;

class TstWochenklang : public THauptfixture {
    Q_OBJECT

private slots:
    void init() { Vorbereiten(); }
    void cleanup() { Aufraeumen(); }
    void NurSoundsEinEntscheidet_data();
    void NurSoundsEinEntscheidet();
};

void TstWochenklang::NurSoundsEinEntscheidet_data() {
    QTest::addColumn<qint32>("Desktop"); // the desktop's "Net/EnableEventSounds"
    QTest::addColumn<bool>("SoundsS");   // "Sounds ein"
    QTest::addColumn<bool>("GespieltS");

    // The week sound is the cue that the week changed: the desktop's switch does not silence it.
    QTest::newRow("Ereignisklänge des Desktops aus, Sounds ein") << 0 << true << true;
    QTest::newRow("Ereignisklänge des Desktops ein, Sounds ein") << 1 << true << true;
    QTest::newRow("Ereignisklänge des Desktops ein, Sounds aus") << 1 << false << false;
    QTest::newRow("Ereignisklänge des Desktops aus, Sounds aus") << 0 << false << false;
}

void TstWochenklang::NurSoundsEinEntscheidet() {
    QFETCH(qint32, Desktop);
    QFETCH(bool, SoundsS);
    QFETCH(bool, GespieltS);

    // libcanberra reaches the sound server through its PulseAudio module (PipeWire speaks the same protocol).
    if (!QFileInfo::exists(QStringLiteral(STUNDOLOG_CANBERRA_MODULE)))
        QSKIP("libcanberra-pulse is not installed (" STUNDOLOG_CANBERRA_MODULE ")");
    QString Grund = TKlangserver::Unmoeglich();
    if (!Grund.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no sound server to hear the sound: ") + Grund));
    TKlangserver Server;
    Grund = Server.Starten();
    QVERIFY2(Grund.isEmpty(), qPrintable(Grund));
    TEinstellungsdienst Dienst;
    Grund = Dienst.Starten();
    if (!Grund.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no X server for a settings daemon: ") + Grund));
    QVERIFY(Dienst.Veroeffentlichen({{"Net/EnableEventSounds", Desktop, {}, false}}));
    const QProcessEnvironment Umgebung = Server.Umgebung();
    for (const char *Name : {"PULSE_SERVER", "PULSE_COOKIE"})
        qputenv(Name, Umgebung.value(QString::fromLatin1(Name)).toLocal8Bit());
    qputenv("DISPLAY", Dienst.Anzeige());

    KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
    EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    EinstellungSetzen(QStringLiteral("Sounds"), SoundsS ? 1 : 0);
    QVERIFY(Server.Schranke());
    const int Vorher = Server.Stroeme();
    {
        auto Form = Starten();
        QCOMPARE(Form->Aktion("MenuEinstSounds")->isChecked(), SoundsS);
        QCOMPARE(Form->EintragNr(), 2); // the start-up step opened the subject's newest week
        Form->SetEintragNr(1);
    }
    // The start-up step's week and the week set afterwards, each a stream on the server, or none at all.
    QVERIFY(Server.Schranke());
    if (GespieltS)
        QTRY_COMPARE(Server.Stroeme(), Vorher + 2);
    QVERIFY(Server.Schranke());
    QCOMPARE(Server.Stroeme(), Vorher + (GespieltS ? 2 : 0));
}

QTEST_MAIN(TstWochenklang)
#include "tst_wochenklang.moc"
