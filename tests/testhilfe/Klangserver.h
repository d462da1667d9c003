#pragma once

#include "Datentraeger.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <memory>
#include <signal.h>

// A private PulseAudio sound server for one test: a null sink named "stille" that plays into nothing, its socket,
// runtime and home folders in a temporary folder, no autospawn, nothing of the machine's own sound server
// touched. The test points libpulse at it with PULSE_SERVER (see Umgebung()); the server sees every stream
// that is played, and its sink's monitor hears what was played. Stopped when destroyed.
class TKlangserver {
public:
    TKlangserver() = default;
    ~TKlangserver() {
        for (QProcess *Prozess : {FBeobachter.get(), FServer.get()}) {
            if (Prozess && Prozess->state() != QProcess::NotRunning) {
                if (Prozess == FServer.get())
                    ::kill(pid_t(Prozess->processId()), SIGCONT);
                Prozess->kill();
                Prozess->waitForFinished(5000);
            }
        }
    }
    TKlangserver(const TKlangserver &) = delete;
    TKlangserver &operator=(const TKlangserver &) = delete;

    // Why no server can run here, or an empty text.
    static QString Unmoeglich() {
        for (const char *Werkzeug : {"pulseaudio", "pactl", "parec"})
            if (Datentraeger::Programm(QString::fromLatin1(Werkzeug)).isEmpty())
                return QStringLiteral("%1 is not installed (Debian packages pulseaudio, pulseaudio-utils; "
                                      "scripts/pakete.sh leaves pulseaudio out where a PipeWire sound server is "
                                      "installed, which it would remove)")
                    .arg(QString::fromLatin1(Werkzeug));
        return QString();
    }

    // Where a server of this folder listens, whether it runs or not: the value for PULSE_SERVER.
    QString Adresse() const { return QStringLiteral("unix:") + Socket(); }

    // Starts the server, waits until it answers, and starts watching its streams; an empty text when it runs.
    QString Starten() {
        if (!FOrdner.isValid())
            return QStringLiteral("no temporary folder");
        FServer = std::make_unique<QProcess>();
        FServer->setProcessEnvironment(Umgebung());
        // As root PulseAudio warns that it is meant for users; it runs all the same.
        const QString Fehler = Datentraeger::DienstStarten(
            *FServer, QStringLiteral("pulseaudio"),
            {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--disallow-exit"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + Socket(), QStringLiteral("-L"),
             QStringLiteral("module-null-sink sink_name=stille")},
            [this] { return QFileInfo::exists(Socket()) && Pactl({QStringLiteral("info")}).isEmpty(); });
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
    std::unique_ptr<QProcess> FServer, FBeobachter;
    QByteArray FZeilen;
    QSet<QByteArray> FModule;
    int FStroeme = 0, FSchranken = 0;
};
