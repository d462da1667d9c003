#pragma once

#include "backup/Kopieren.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// A whole backup or restore run, from the folder checks to the comparison, without a window; and the thread
// it runs on, so that a stick that stalls in the middle of a file holds up the run but never the window.

enum class TMeldungsArt { Hinweis, Warnung, Fehler };

struct TLaufMeldung {
    TMeldungsArt Art;
    QString Text;
};

struct TLaufAuftrag {
    QString DatenOrdner;      // with a trailing "/"
    QString SicherungsOrdner; // the folder "SgvDaten" on the chosen volume, with a trailing "/"
    bool SichernS = true;     // true back up, false restore
    QDateTime Zeitpunkt;      // names the folder of the files a restore replaces; the run's start when not set
};

struct TLaufErgebnis {
    bool BereitS = false;    // the folder checks passed
    bool GesichertS = false; // a backup in which every class file was copied and compared without a fault
    bool AbgebrochenS = false;
    QList<TLaufMeldung> Meldungen; // the messages of the run, in order; none after a stop the user asked for
    QStringList Ausgelassen;       // the class files left out because the class file reader does not read them
    QStringList Ersetzt;           // the files of the data folder that a restore was to replace, kept first
    QString Aufbewahrt; // the folder in the data folder that keeps them, with a trailing "/"; empty when none
};

// The run on the calling thread. Every class file of the source is read with the class file reader first; one
// that does not read is left out, its target stays, and the log and the final message say which and why.
// A restore that would replace files of the data folder with other bytes asks first through the reporter's
// Frage (no Frage is Nein), naming them and those newer than their backup, and keeps them in a subfolder of the
// data folder before anything is copied. Before the files are read it reports the names it means to copy through
// ADateien; their bytes, copying and comparing counted, through AUmfang; the folder of the kept files through
// AAufbewahrt.
TLaufErgebnis SicherungLaufen(const TLaufAuftrag &AAuftrag, TKopierMelder AMelder,
                              const std::function<void(const QStringList &)> &ADateien = {},
                              const std::function<void(qint64)> &AUmfang = {},
                              const std::function<void(const QString &)> &AAufbewahrt = {});

// The run on a thread of its own. Every report of it arrives as a queued call on AEmpfaenger's thread, and only
// while the run is neither left nor AEmpfaenger gone. Abbrechen() asks the run to stop before its next block; a
// run whose medium does not answer cannot stop before the medium does, so Verlassen() lets the window go on
// without it: nothing of it arrives any more, and its thread ends whenever the medium answers.
class TSicherungsfaden {
public:
    struct TBerichte {
        std::function<void(const QString &)> Zeile;
        std::function<void(qint64)> Fortschritt;
        std::function<void(const QString &)> Kopiert;
        std::function<void(const QString &)> Gleich;
        std::function<void(const QStringList &)> Dateien;
        std::function<void(qint64)> Umfang;
        std::function<void(const QString &)> Aufbewahrt;
        std::function<bool(const QString &)> Frage; // asks the user; the run waits for the answer
        std::function<void(const TLaufErgebnis &)> Ende;
    };

    static std::shared_ptr<TSicherungsfaden> Starten(const TLaufAuftrag &AAuftrag, QObject *AEmpfaenger,
                                                     TBerichte ABerichte);
    void Abbrechen() { FAbbruch = true; }
    bool AbbruchVerlangt() const { return FAbbruch; }
    void Verlassen();
    bool VerlassenS() const { return FVerlassenS; }
    // On the run's thread: asks through the receiver's Frage on its thread and waits for the answer. False (Nein)
    // when the run is left or the receiver gone before it answered.
    bool Fragen(const QString &AText);
    // Called by the receiver's destructor: nothing may be delivered to it any more.
    void EmpfaengerWeg();

private:
    TSicherungsfaden() = default;
    void Zustellen(std::function<void()> AAufruf);

    std::atomic<bool> FAbbruch{false};
    std::atomic<bool> FVerlassenS{false};
    std::mutex FSperre;
    std::condition_variable FAntwortDa;
    std::optional<bool> FAntwort;   // guarded by FSperre
    QObject *FEmpfaenger = nullptr; // guarded by FSperre
    TBerichte FBerichte;            // called on the receiver's thread only
    std::weak_ptr<TSicherungsfaden> FSelbst;
};
