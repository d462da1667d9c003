#pragma once

#include "backup/Kopieren.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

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
};

struct TLaufErgebnis {
    bool BereitS = false;    // the folder checks passed
    bool GesichertS = false; // a backup in which every class file was copied and compared without a fault
    bool AbgebrochenS = false;
    QList<TLaufMeldung> Meldungen; // the messages of the run, in order; none after a stop the user asked for
};

// The run on the calling thread. Before anything is copied it reports the names it is about to copy through
// ADateien and their bytes, copying and comparing counted, through AUmfang.
TLaufErgebnis SicherungLaufen(const TLaufAuftrag &AAuftrag, TKopierMelder AMelder,
                              const std::function<void(const QStringList &)> &ADateien = {},
                              const std::function<void(qint64)> &AUmfang = {});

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
        std::function<void(const TLaufErgebnis &)> Ende;
    };

    static std::shared_ptr<TSicherungsfaden> Starten(const TLaufAuftrag &AAuftrag, QObject *AEmpfaenger,
                                                     TBerichte ABerichte);
    void Abbrechen() { FAbbruch = true; }
    bool AbbruchVerlangt() const { return FAbbruch; }
    void Verlassen();
    bool VerlassenS() const { return FVerlassenS; }
    // Called by the receiver's destructor: nothing may be delivered to it any more.
    void EmpfaengerWeg();

private:
    TSicherungsfaden() = default;
    void Zustellen(std::function<void()> AAufruf);

    std::atomic<bool> FAbbruch{false};
    std::atomic<bool> FVerlassenS{false};
    std::mutex FSperre;
    QObject *FEmpfaenger = nullptr; // guarded by FSperre
    TBerichte FBerichte;            // called on the receiver's thread only
    std::weak_ptr<TSicherungsfaden> FSelbst;
};
