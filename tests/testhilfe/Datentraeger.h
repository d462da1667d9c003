#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <unistd.h>

// Real volumes for the tests: a file system in an image file, loop-mounted, and unmounted and detached again in
// any case. They need root and loop devices; Unmoeglich() says why a test must skip.
namespace Datentraeger {

// The path of a tool, also from the administrator's folders that a user's PATH may lack.
inline QString Programm(const QString &AName) {
    const QString Gefunden = QStandardPaths::findExecutable(AName);
    return Gefunden.isEmpty()
               ? QStandardPaths::findExecutable(AName, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
               : Gefunden;
}

// Runs a tool; its error output when it failed, else an empty text. AAusgabe receives its standard output.
inline QString Ausfuehren(const QString &AProgramm, const QStringList &AArgumente, QString *AAusgabe = nullptr) {
    const QString Pfad = Programm(AProgramm);
    if (Pfad.isEmpty())
        return AProgramm + QStringLiteral(": nicht installiert");
    QProcess Prozess;
    Prozess.start(Pfad, AArgumente);
    if (!Prozess.waitForFinished(60000))
        return AProgramm + QStringLiteral(": keine Antwort");
    if (AAusgabe)
        *AAusgabe = QString::fromLocal8Bit(Prozess.readAllStandardOutput()).trimmed();
    if (Prozess.exitStatus() != QProcess::NormalExit || Prozess.exitCode() != 0)
        return AProgramm + QStringLiteral(": ") + QString::fromLocal8Bit(Prozess.readAllStandardError()).trimmed();
    return QString();
}

// Starts a server in AProzess and waits until AAntwortet() says that it serves; an empty text then, else why not,
// with what the server printed.
inline QString DienstStarten(QProcess &AProzess, const QString &AProgramm, const QStringList &AArgumente,
                             const std::function<bool()> &AAntwortet) {
    AProzess.setProcessChannelMode(QProcess::MergedChannels);
    AProzess.start(Programm(AProgramm), AArgumente);
    if (!AProzess.waitForStarted(10000))
        return AProgramm + QStringLiteral(" did not start");
    const QDeadlineTimer Frist(20000);
    while (!Frist.hasExpired()) {
        if (AProzess.state() == QProcess::NotRunning)
            return AProgramm + QStringLiteral(" ended: ") + QString::fromLocal8Bit(AProzess.readAll());
        if (AAntwortet())
            return QString();
        QThread::msleep(50);
    }
    return AProgramm + QStringLiteral(" does not answer: ") + QString::fromLocal8Bit(AProzess.readAll());
}

enum class TDateisystem { Ext2, ExFat };

// Why real volumes of that kind cannot be made here, or an empty text.
inline QString Unmoeglich(TDateisystem AArt = TDateisystem::Ext2) {
    if (::geteuid() != 0)
        return QStringLiteral("loop-mounting images needs root; run this test as root to cover real volumes");
    if (!QFileInfo::exists(QStringLiteral("/dev/loop-control")))
        return QStringLiteral("no loop devices (/dev/loop-control is missing)");
    QStringList Werkzeuge{QStringLiteral("mount"), QStringLiteral("umount")};
    if (AArt == TDateisystem::Ext2)
        Werkzeuge << QStringLiteral("mkfs.ext2");
    else
        Werkzeuge << QStringLiteral("mkfs.exfat") << QStringLiteral("mount.exfat-fuse") << QStringLiteral("losetup");
    for (const QString &Werkzeug : std::as_const(Werkzeuge))
        if (Programm(Werkzeug).isEmpty())
            return QStringLiteral("%1 is not installed (e2fsprogs, exfatprogs, exfat-fuse, mount)").arg(Werkzeug);
    if (AArt == TDateisystem::ExFat && !QFileInfo::exists(QStringLiteral("/dev/fuse")))
        return QStringLiteral("no FUSE device (/dev/fuse is missing)");
    return QString();
}

class TDatentraeger {
public:
    TDatentraeger(const QString &ABild, const QString &AMountpunkt, TDateisystem AArt = TDateisystem::Ext2)
        : FBild(ABild), FMountpunkt(AMountpunkt), FArt(AArt) {}
    ~TDatentraeger() {
        Aushaengen();
        QDir().rmdir(FMountpunkt);
    }
    TDatentraeger(const TDatentraeger &) = delete;
    TDatentraeger &operator=(const TDatentraeger &) = delete;

    QString Anlegen(int AKiB, const QString &ALabel) {
        QFile Bild(FBild);
        if (!Bild.open(QIODevice::WriteOnly) || !Bild.resize(qint64(AKiB) * 1024))
            return QStringLiteral("Bilddatei %1 nicht angelegt").arg(FBild);
        Bild.close();
        if (FArt == TDateisystem::ExFat)
            return Ausfuehren(QStringLiteral("mkfs.exfat"), {QStringLiteral("-L"), ALabel, FBild});
        return Ausfuehren(QStringLiteral("mkfs.ext2"),
                          {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-b"), QStringLiteral("1024"),
                           QStringLiteral("-m"), QStringLiteral("0"), QStringLiteral("-L"), ALabel, FBild});
    }

    QString Einhaengen(bool NurLesenS) {
        if (!QDir().mkpath(FMountpunkt))
            return QStringLiteral("Mountpunkt %1 nicht angelegt").arg(FMountpunkt);
        QString Fehler;
        if (FArt == TDateisystem::ExFat) {
            // FUSE mounts a block device only: the image gets a loop device of its own.
            Fehler = Ausfuehren(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), FBild},
                                &FSchleife);
            if (Fehler.isEmpty()) {
                QStringList Argumente{FSchleife, FMountpunkt};
                if (NurLesenS)
                    Argumente << QStringLiteral("-o") << QStringLiteral("ro");
                Fehler = Ausfuehren(QStringLiteral("mount.exfat-fuse"), Argumente);
                if (!Fehler.isEmpty())
                    Loesen();
            }
        } else {
            Fehler = Ausfuehren(QStringLiteral("mount"),
                                {QStringLiteral("-o"), NurLesenS ? QStringLiteral("loop,ro") : QStringLiteral("loop"),
                                 FBild, FMountpunkt});
        }
        FEingehaengtS = Fehler.isEmpty();
        return Fehler;
    }

    void Aushaengen() {
        if (!FEingehaengtS)
            return;
        if (!Ausfuehren(QStringLiteral("umount"), {FMountpunkt}).isEmpty())
            Ausfuehren(QStringLiteral("umount"), {QStringLiteral("-l"), FMountpunkt});
        Loesen();
        FEingehaengtS = false;
    }

    // Writes a file until the volume has no block left; true when it ended full.
    bool Fuellen() {
        QFile Fueller(Wurzel() + QStringLiteral("fueller"));
        if (!Fueller.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray Block(4096, 'F');
        while (Fueller.write(Block) == Block.size()) {
        }
        // The last partial block as well.
        while (Fueller.write(Block.constData(), 1) == 1) {
        }
        return true;
    }

    // The process that serves a FUSE volume, 0 when there is none. Stopped with SIGSTOP, it makes the volume
    // hang in the middle of whatever is done on it, as a stick does that stops answering.
    pid_t FuseProzess() const {
        if (FSchleife.isEmpty())
            return 0;
        const QStringList Prozesse = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &Nr : Prozesse) {
            QFile Befehl(QStringLiteral("/proc/%1/cmdline").arg(Nr));
            if (!Befehl.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> Teile = Befehl.readAll().split('\0');
            if (Teile.contains(FSchleife.toLocal8Bit()) && Teile.contains(FMountpunkt.toLocal8Bit()))
                return static_cast<pid_t>(Nr.toLongLong());
        }
        return 0;
    }

    QString Wurzel() const { return FMountpunkt + QLatin1Char('/'); }
    QString Bild() const { return FBild; }

private:
    void Loesen() {
        if (!FSchleife.isEmpty())
            Ausfuehren(QStringLiteral("losetup"), {QStringLiteral("-d"), FSchleife});
        FSchleife.clear();
    }

    QString FBild;
    QString FMountpunkt;
    TDateisystem FArt;
    QString FSchleife; // the loop device of a FUSE volume
    bool FEingehaengtS = false;
};

} // namespace Datentraeger
