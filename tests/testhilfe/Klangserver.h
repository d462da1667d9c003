#pragma once

#include "Datentraeger.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>
#include <signal.h>

// A private sound server for one test: a null sink named "stille" that plays into nothing, its socket, runtime,
// configuration and home folders in a temporary folder, no autospawn, nothing of the machine's own sound server
// touched. PulseAudio where it is installed; where the machine's sound server is PipeWire (PulseAudio conflicts with
// it), PipeWire's own programs: pipewire, its PulseAudio server pipewire-pulse and the session manager wireplumber
// with its device monitors off (no sound card, camera or Bluetooth device is opened), on a D-Bus session bus of
// their own. The test points libpulse at it with PULSE_SERVER (see Umgebung()); the server sees every stream that
// is played, and its sink's monitor hears what was played. Stopped when destroyed.
class TKlangserver {
public:
    enum class TArt { Keiner, PulseAudio, PipeWire };

    TKlangserver() = default;
    ~TKlangserver() {
        if (FServer && FServer->state() != QProcess::NotRunning)
            ::kill(pid_t(FServer->processId()), SIGCONT);
        // The watcher first, the bus last: each goes before what it needs.
        std::vector<QProcess *> Prozesse = {FBeobachter.get(), FServer.get()};
        for (auto Dienst = FDienste.rbegin(); Dienst != FDienste.rend(); ++Dienst)
            Prozesse.push_back(Dienst->get());
        for (QProcess *Prozess : Prozesse) {
            if (Prozess && Prozess->state() != QProcess::NotRunning) {
                Prozess->kill();
                Prozess->waitForFinished(5000);
            }
        }
    }
    TKlangserver(const TKlangserver &) = delete;
    TKlangserver &operator=(const TKlangserver &) = delete;

    // Which sound server can run here.
    static TArt Art() {
        const auto Da = [](std::initializer_list<const char *> AProgramme) {
            for (const char *Name : AProgramme)
                if (Datentraeger::Programm(QString::fromLatin1(Name)).isEmpty())
                    return false;
            return true;
        };
        if (Da({"pulseaudio"}))
            return TArt::PulseAudio;
        if (Da({"pipewire", "pipewire-pulse", "wireplumber", "dbus-daemon"}))
            return TArt::PipeWire;
        return TArt::Keiner;
    }

    // Why no server can run here, or an empty text.
    static QString Unmoeglich() {
        for (const char *Werkzeug : {"pactl", "parec"})
            if (Datentraeger::Programm(QString::fromLatin1(Werkzeug)).isEmpty())
                return QStringLiteral("%1 is not installed (Debian package pulseaudio-utils)")
                    .arg(QString::fromLatin1(Werkzeug));
        if (Art() == TArt::Keiner)
            return QStringLiteral("no sound server is installed: pulseaudio (Debian package pulseaudio), or pipewire, "
                                  "pipewire-pulse, wireplumber and dbus-daemon (Debian packages pipewire-pulse, "
                                  "wireplumber, dbus-daemon) where PipeWire is the sound server");
        return QString();
    }

    // Where a server of this folder listens, whether it runs or not: the value for PULSE_SERVER.
    QString Adresse() const { return QStringLiteral("unix:") + Socket(); }

    // Starts the server, waits until it answers, and starts watching its streams; an empty text when it runs.
    QString Starten() {
        if (!FOrdner.isValid())
            return QStringLiteral("no temporary folder");
        const QString Fehler = Art() == TArt::PipeWire ? PipeWireStarten() : PulseAudioStarten();
        if (!Fehler.isEmpty())
            return Fehler;
        FBeobachter = std::make_unique<QProcess>();
        FBeobachter->setProcessEnvironment(Umgebung());
        FBeobachter->start(Datentraeger::Programm(QStringLiteral("pactl")), {QStringLiteral("subscribe")});
        if (!FBeobachter->waitForStarted(10000))
            return QStringLiteral("pactl subscribe did not start");
        // Subscribed once it reports a change it was sent; what came before it subscribed it never reports.
        for (int Versuch = 0; Versuch < 20; ++Versuch)
            if (Schranke(500))
                return QString();
        return QStringLiteral("pactl subscribe reports nothing");
    }

    // The environment for libpulse and the server's tools: this server and no other, never a spawned one.
    QProcessEnvironment Umgebung() const {
        QProcessEnvironment Umgebung = QProcessEnvironment::systemEnvironment();
        Umgebung.insert(QStringLiteral("PULSE_SERVER"), Adresse());
        Umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), FOrdner.path());
        Umgebung.insert(QStringLiteral("HOME"), FOrdner.path());
        Umgebung.insert(QStringLiteral("PULSE_RUNTIME_PATH"), FOrdner.path());
        Umgebung.insert(QStringLiteral("PULSE_COOKIE"), FOrdner.filePath(QStringLiteral("cookie")));
        return Umgebung;
    }

    // Stops and resumes the server process: a sound server that hangs.
    void Anhalten() { ::kill(pid_t(FServer->processId()), SIGSTOP); }
    void Fortsetzen() { ::kill(pid_t(FServer->processId()), SIGCONT); }

    // Waits until the watcher has received every event the server sent before now: it loads a module of its own
    // (one more null sink) and waits for the report of just that module, which comes after all earlier ones.
    bool Schranke(int AMillisekunden = 10000) {
        ++FSchranken;
        QString Nummer;
        if (!Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                    QStringLiteral("sink_name=schranke%1").arg(FSchranken)},
                   &Nummer)
                 .isEmpty())
            return false;
        const QByteArray Bericht = "Event 'new' on module #" + Nummer.trimmed().toLatin1();
        const QDeadlineTimer Frist(AMillisekunden);
        while (!Frist.hasExpired()) {
            Lesen();
            if (FModule.contains(Bericht))
                return true;
            FBeobachter->waitForReadyRead(50);
        }
        return false;
    }

    // How many streams were started on the server since it runs, as far as the watcher has read; after a
    // Schranke() all that were started before it.
    int Stroeme() {
        FBeobachter->waitForReadyRead(0);
        Lesen();
        return FStroeme;
    }

    // The properties of the streams playing now, as "pactl list sink-inputs" prints them.
    QString Laufende() const {
        QString Ausgabe;
        Pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}, &Ausgabe);
        return Ausgabe;
    }

    // Records what the sink plays (16-bit mono at 22050 Hz) until the loudest sample exceeds ASchwelle or
    // AMillisekunden have passed; returns the loudest sample heard.
    class TMithoeren {
    public:
        explicit TMithoeren(const TKlangserver &AServer) {
            FRekorder.setProcessEnvironment(AServer.Umgebung());
            FRekorder.start(Datentraeger::Programm(QStringLiteral("parec")),
                            {QStringLiteral("-d"), QStringLiteral("stille.monitor"), QStringLiteral("--raw"),
                             QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                             QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
            FRekorder.waitForStarted(10000);
        }
        ~TMithoeren() {
            FRekorder.kill();
            FRekorder.waitForFinished(5000);
        }
        TMithoeren(const TMithoeren &) = delete;
        TMithoeren &operator=(const TMithoeren &) = delete;

        int Spitze(int ASchwelle, int AMillisekunden) {
            const QDeadlineTimer Frist(AMillisekunden);
            while (FSpitze <= ASchwelle && !Frist.hasExpired() && FRekorder.state() == QProcess::Running) {
                FRekorder.waitForReadyRead(50);
                FDaten += FRekorder.readAllStandardOutput();
                for (; FGelesen + 2 <= FDaten.size(); FGelesen += 2)
                    FSpitze =
                        std::max(FSpitze, std::abs(int(qFromLittleEndian<qint16>(FDaten.constData() + FGelesen))));
            }
            return FSpitze;
        }

    private:
        QProcess FRekorder;
        QByteArray FDaten;
        qsizetype FGelesen = 0;
        int FSpitze = 0;
    };

private:
    QString Socket() const { return FOrdner.path() + QStringLiteral("/native"); }
    QString Bus() const { return FOrdner.path() + QStringLiteral("/bus"); }
    bool Antwortet() const { return QFileInfo::exists(Socket()) && Pactl({QStringLiteral("info")}).isEmpty(); }

    QString PulseAudioStarten() {
        FServer = std::make_unique<QProcess>();
        FServer->setProcessEnvironment(Umgebung());
        // As root PulseAudio warns that it is meant for users; it runs all the same.
        return Datentraeger::DienstStarten(
            *FServer, QStringLiteral("pulseaudio"),
            {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--disallow-exit"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + Socket(), QStringLiteral("-L"),
             QStringLiteral("module-null-sink sink_name=stille")},
            [this] { return Antwortet(); });
    }

    // PipeWire's programs with the machine's configuration, but their own folders and bus: the session manager's
    // configuration without Bluetooth, and with its sound card, camera and video monitors off.
    QString PipeWireStarten() {
        const QString Konfiguration = FOrdner.filePath(QStringLiteral(".config"));
        const QString Fragmente = Konfiguration + QStringLiteral("/wireplumber/main.lua.d");
        if (!QDir().mkpath(Fragmente))
            return QStringLiteral("no folder for the session manager's configuration");
        QFile System(QStringLiteral("/usr/share/wireplumber/wireplumber.conf"));
        QFile Eigene(Konfiguration + QStringLiteral("/wireplumber/wireplumber.conf"));
        if (!System.open(QIODevice::ReadOnly) || !Eigene.open(QIODevice::WriteOnly))
            return QStringLiteral("/usr/share/wireplumber/wireplumber.conf cannot be read");
        for (const QByteArray &Zeile : System.readAll().split('\n'))
            if (!Zeile.contains("bluetooth.lua"))
                Eigene.write(Zeile + '\n');
        Eigene.close();
        // Read after the 50-…-config.lua files that switch the monitors on and before 90-enable-all.lua starts them.
        QFile Geraete(Fragmente + QStringLiteral("/60-nur-stille.lua"));
        if (!Geraete.open(QIODevice::WriteOnly) ||
            Geraete.write("alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\n"
                          "libcamera_monitor.enabled = false\n") <= 0)
            return QStringLiteral("the session manager's configuration cannot be written");
        Geraete.close();

        QProcessEnvironment Dienste = Umgebung();
        Dienste.insert(QStringLiteral("XDG_CONFIG_HOME"), Konfiguration);
        Dienste.insert(QStringLiteral("XDG_STATE_HOME"), FOrdner.filePath(QStringLiteral(".local/state")));
        Dienste.insert(QStringLiteral("XDG_DATA_HOME"), FOrdner.filePath(QStringLiteral(".local/share")));
        Dienste.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), FOrdner.path());
        Dienste.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + Bus());
        Dienste.insert(QStringLiteral("DISABLE_RTKIT"), QStringLiteral("1"));
        for (const char *Name :
             {"PIPEWIRE_REMOTE", "PIPEWIRE_CONFIG_DIR", "WIREPLUMBER_CONFIG_DIR", "DISPLAY", "WAYLAND_DISPLAY"})
            Dienste.remove(QString::fromLatin1(Name));
        const auto Dienst = [&](const QString &AProgramm, const QStringList &AArgumente,
                                const std::function<bool()> &AAntwortet) {
            FDienste.push_back(std::make_unique<QProcess>());
            FDienste.back()->setProcessEnvironment(Dienste);
            return Datentraeger::DienstStarten(*FDienste.back(), AProgramm, AArgumente, AAntwortet);
        };
        QString Fehler = Dienst(QStringLiteral("dbus-daemon"),
                                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                 QStringLiteral("--address=unix:path=") + Bus()},
                                [this] { return QFileInfo::exists(Bus()); });
        if (Fehler.isEmpty())
            Fehler = Dienst(QStringLiteral("pipewire"), {},
                            [this] { return QFileInfo::exists(FOrdner.filePath(QStringLiteral("pipewire-0"))); });
        if (Fehler.isEmpty())
            Fehler = Dienst(QStringLiteral("wireplumber"), {}, [] { return true; });
        if (!Fehler.isEmpty())
            return Fehler;
        FServer = std::make_unique<QProcess>();
        FServer->setProcessEnvironment(Dienste);
        Fehler =
            Datentraeger::DienstStarten(*FServer, QStringLiteral("pipewire-pulse"), {}, [this] { return Antwortet(); });
        if (!Fehler.isEmpty())
            return Fehler;
        // The sink that plays into nothing, and the one the session manager links every stream to.
        Fehler = Pactl(
            {QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=stille")});
        if (Fehler.isEmpty())
            Fehler = Pactl({QStringLiteral("set-default-sink"), QStringLiteral("stille")});
        return Fehler;
    }

    QString Pactl(const QStringList &AArgumente, QString *AAusgabe = nullptr) const {
        QProcess Prozess;
        Prozess.setProcessEnvironment(Umgebung());
        Prozess.start(Datentraeger::Programm(QStringLiteral("pactl")), AArgumente);
        if (!Prozess.waitForFinished(10000))
            return QStringLiteral("pactl: no answer");
        if (AAusgabe)
            *AAusgabe = QString::fromLocal8Bit(Prozess.readAllStandardOutput());
        if (Prozess.exitStatus() != QProcess::NormalExit || Prozess.exitCode() != 0)
            return QStringLiteral("pactl: ") + QString::fromLocal8Bit(Prozess.readAllStandardError()).trimmed();
        return QString();
    }

    void Lesen() {
        FZeilen += FBeobachter->readAllStandardOutput();
        qsizetype Ende;
        while ((Ende = FZeilen.indexOf('\n')) >= 0) {
            const QByteArray Zeile = FZeilen.left(Ende);
            FZeilen.remove(0, Ende + 1);
            if (Zeile.startsWith("Event 'new' on sink-input"))
                ++FStroeme;
            else if (Zeile.startsWith("Event 'new' on module"))
                FModule.insert(Zeile.trimmed());
        }
    }

    QTemporaryDir FOrdner;
    std::unique_ptr<QProcess> FServer, FBeobachter;  // the server libpulse talks to; the watcher of its streams
    std::vector<std::unique_ptr<QProcess>> FDienste; // what a PipeWire server needs, in the order they started
    QByteArray FZeilen;
    QSet<QByteArray> FModule;
    int FStroeme = 0, FSchranken = 0;
};
