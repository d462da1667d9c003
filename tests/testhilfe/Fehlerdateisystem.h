#pragma once

#include "Datentraeger.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <mutex>
#include <thread>
#include <unistd.h>

// A folder whose reads, writes, syncs and renames fail on request, for the tests of read and write failures: the
// file system of Fehlerdateisystem.cpp, mounted in a temporary folder over a backing folder of its own, and
// unmounted again in any case. It needs FUSE (root, or access to /dev/fuse); Unmoeglich() says why a test must
// skip. A test target gets the program with stundolog_fehlerfs_nutzen(target) in its CMakeLists.txt.
//
//     TFehlerDateisystem Fs;
//     QVERIFY2(Fs.Einhaengen().isEmpty(), ...);
//     write files under Fs.Wurzel() (or straight into Fs.Quelle(), which the faults never touch)
//     Fs.Setzen({TFehler::Lesen}, "*5b*");       // reads of names containing "5b" give EIO
//     Fs.Setzen({TFehler::Voll});                // every write gives ENOSPC, the volume shows no free block
//     Fs.Aus();                                  // everything works again
namespace Fehlerdateisystem {

enum class TFehler {
    Lesen,      // read: EIO
    Schreiben,  // write: EIO
    Voll,       // write: ENOSPC, and statfs shows no free block
    Fsync,      // fsync: EIO
    Umbenennen, // rename: EIO (when the old or the new name matches)
    Haengen,    // every operation on a matching name waits without an answer until released
};

inline QString Programm() {
#ifdef STUNDOLOG_FEHLERFS
    return QStringLiteral(STUNDOLOG_FEHLERFS);
#else
    return QString();
#endif
}

// Why the failing file system cannot be mounted here, or an empty text.
inline QString Unmoeglich() {
    if (Programm().isEmpty())
        return QStringLiteral("built without libfuse 2 (install libfuse-dev): no failing file system");
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))
        return QStringLiteral("no FUSE device (/dev/fuse is missing)");
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("mounting a FUSE file system needs root (or access to /dev/fuse); run this test as root "
                              "to cover read and write failures");
    if (Datentraeger::Programm(QStringLiteral("fusermount")).isEmpty())
        return QStringLiteral("fusermount is not installed (package fuse)");
    return QString();
}

class TFehlerDateisystem {
public:
    TFehlerDateisystem() {
        QDir().mkpath(Quelle());
        QDir().mkpath(FOrdner.filePath(QStringLiteral("mnt")));
        SteuerungSchreiben({});
    }
    ~TFehlerDateisystem() { Aushaengen(); }
    TFehlerDateisystem(const TFehlerDateisystem &) = delete;
    TFehlerDateisystem &operator=(const TFehlerDateisystem &) = delete;

    // Mounts the file system; an empty text, else why not.
    QString Einhaengen() {
        if (const QString Grund = Unmoeglich(); !Grund.isEmpty())
            return Grund;
        const QString Mountpunkt = FOrdner.filePath(QStringLiteral("mnt"));
        const QString Fehler = Datentraeger::DienstStarten(FProzess, Programm(),
                                                           {Quelle(), Mountpunkt, Steuerdatei(), QStringLiteral("-f")},
                                                           [Mountpunkt] { return Eingehaengt(Mountpunkt); });
        FEingehaengtS = Fehler.isEmpty();
        if (!FEingehaengtS && FProzess.state() != QProcess::NotRunning) {
            FProzess.kill();
            FProzess.waitForFinished(5000);
        }
        return Fehler;
    }

    // Releases whatever waits, unmounts (lazily while the folder is busy) and ends the file system's process.
    void Aushaengen() {
        if (FFreigabe.joinable())
            FFreigabe.join();
        SteuerungSchreiben({});
        if (!FEingehaengtS)
            return;
        const QString Mountpunkt = FOrdner.filePath(QStringLiteral("mnt"));
        // While a file is still open the folder is busy: it is detached at once, and the process, which would serve
        // the open file on, is ended.
        const bool BesetztS =
            !Datentraeger::Ausfuehren(QStringLiteral("fusermount"), {QStringLiteral("-u"), Mountpunkt}).isEmpty();
        if (BesetztS)
            Datentraeger::Ausfuehren(QStringLiteral("fusermount"),
                                     {QStringLiteral("-u"), QStringLiteral("-z"), Mountpunkt});
        if (BesetztS || !FProzess.waitForFinished(5000)) {
            // Ending the process lets every operation that still waits fail.
            FProzess.terminate();
            if (!FProzess.waitForFinished(2000)) {
                FProzess.kill();
                FProzess.waitForFinished(2000);
            }
        }
        FEingehaengtS = false;
    }

    // The mounted folder and the backing folder, each with a trailing "/". What lies in the backing folder is what
    // the mounted folder shows; the faults touch only access through the mounted folder.
    QString Wurzel() const { return FOrdner.filePath(QStringLiteral("mnt")) + QLatin1Char('/'); }
    QString Quelle() const { return FOrdner.filePath(QStringLiteral("quelle")) + QLatin1Char('/'); }

    // Switches exactly the faults AFehler on, for the names (the last part of a path) that match the pattern
    // AMuster ("*.SGV", "*5b*"; empty: every name); all others off. A hang with AHaengenMs > 0 ends by itself
    // after that many milliseconds. Takes effect with the next operation; false when the control file could not
    // be written.
    bool Setzen(const QList<TFehler> &AFehler, const QString &AMuster = QString(), int AHaengenMs = 0) {
        const std::lock_guard<std::mutex> Sperre(FSperre);
        FFehler = AFehler;
        FMuster = AMuster;
        FHaengenMs = AHaengenMs;
        return SteuerungSchreiben(Steuertext());
    }
    bool Aus() { return Setzen({}); }

    // Ends a hang after AMs milliseconds from a thread of its own, keeping the other faults: the test's own thread
    // may be the one that waits.
    void FreigebenNach(int AMs) {
        if (FFreigabe.joinable())
            FFreigabe.join();
        FFreigabe = std::thread([this, AMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(AMs));
            const std::lock_guard<std::mutex> Sperre(FSperre);
            FFehler.removeAll(TFehler::Haengen);
            SteuerungSchreiben(Steuertext());
        });
    }

    // Whether a file system is mounted at AMountpunkt.
    static bool Eingehaengt(const QString &AMountpunkt) {
        QFile Mounts(QStringLiteral("/proc/self/mounts"));
        if (!Mounts.open(QIODevice::ReadOnly))
            return false;
        const QByteArray Gesucht =
            ' ' + QFile::encodeName(QDir::cleanPath(QFileInfo(AMountpunkt).absoluteFilePath())) + ' ';
        return Mounts.readAll().contains(Gesucht);
    }

private:
    QString Steuerdatei() const { return FOrdner.filePath(QStringLiteral("steuerung")); }

    QString Steuertext() const {
        QString Text;
        for (const TFehler Fehler : FFehler) {
            switch (Fehler) {
            case TFehler::Lesen:
                Text += QStringLiteral("lesen\n");
                break;
            case TFehler::Schreiben:
                Text += QStringLiteral("schreiben\n");
                break;
            case TFehler::Voll:
                Text += QStringLiteral("voll\n");
                break;
            case TFehler::Fsync:
                Text += QStringLiteral("fsync\n");
                break;
            case TFehler::Umbenennen:
                Text += QStringLiteral("umbenennen\n");
                break;
            case TFehler::Haengen:
                Text += QStringLiteral("haengen %1\n").arg(FHaengenMs);
                break;
            }
        }
        if (!FMuster.isEmpty())
            Text += QStringLiteral("muster ") + FMuster + QLatin1Char('\n');
        return Text;
    }

    // Replaces the control file whole, so that the file system never reads half of it.
    bool SteuerungSchreiben(const QString &AText) {
        QSaveFile Datei(Steuerdatei());
        return Datei.open(QIODevice::WriteOnly) && Datei.write(AText.toUtf8()) >= 0 && Datei.commit();
    }

    QTemporaryDir FOrdner; // first made, last removed: after the unmount
    QProcess FProzess;
    bool FEingehaengtS = false;
    std::mutex FSperre;
    QList<TFehler> FFehler;
    QString FMuster;
    int FHaengenMs = 0;
    std::thread FFreigabe;
};

} // namespace Fehlerdateisystem
