#pragma once

#include "data/Daten.h"
#include "data/Klassendatei.h"
#include "data/Wiederherstellungskopie.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

// What a class file held when the program last read or wrote it: enough to tell, before the next save, that
// another program (a sync client, a second computer, a restore) has changed it since.
struct TDateiStand {
    bool Vorhanden = false; // false: there was no such file
    QByteArray Pruefsumme;  // SHA-256 of the whole file
    qint64 Groesse = -1;

    static TDateiStand AusBytes(const QByteArray &ABytes);
    bool operator==(const TDateiStand &AAnderer) const = default;
};

// Another running program that has a class file open: who, where and since when.
struct TSperre {
    QString Benutzer;
    QString Computer;
    qint64 Prozess = 0;
    QDateTime Seit;
    bool EigenerComputerS = false;
};

// A class file as read: the class, how the read ended and the file's state at that moment.
struct TGeleseneKlasse {
    TLadeErgebnis Ergebnis = TLadeErgebnis::NichtLesbar;
    TDaten Daten;
    TDateiStand Stand;
    QString Grund; // for NichtLesbar: the system's reason, where it gave one
};

// One command that changed the open class, to be taken back: the class before it, with the place and the field
// the command started from, and the class right after it (to see whether it was changed since).
struct TRueckSchritt {
    QString Befehl;
    QString Datei;
    TDaten Vorher, Nachher;
    int FachNr = 0, EintragNr = 0, Feld = 1;
};

// The open class together with its file: the class and its saved state, the path of its file (or of the data
// folder alone while no class is open), what that file held when it was last read or written here, and the lock
// beside it that tells other programs that this one has it open. It knows nothing of windows: it reports what
// happened, and the window asks and tells.
class TOffeneKlasse {
public:
    TOffeneKlasse();
    ~TOffeneKlasse();
    TOffeneKlasse(const TOffeneKlasse &) = delete;
    TOffeneKlasse &operator=(const TOffeneKlasse &) = delete;

    TDaten Daten;     // the open class
    TDaten SaveDaten; // its state as last read or saved
    // The commands that can be taken back, newest last; they end with the class file.
    std::vector<TRueckSchritt> RueckSchritte;
    // The recovery copy of the unsaved changes, this program's own with its lock (made by the window, which knows
    // the state folder and when to write it).
    std::unique_ptr<Wiederherstellungskopie::TEigeneKopie> Wiederherstellung;

    // The class file's path, or only the data folder (ending with "/") while no class is open.
    const QString &Pfad() const { return FPfad; }
    // A new path. Another file than the one held lets the lock go and forgets the file's state.
    void SetPfad(const QString &APfad);
    bool HatDatei() const;
    bool Geaendert() const { return !Daten.Ident(SaveDaten); }

    // ---- opening ----
    // Reads a class file: the bytes once, so that the state recorded is exactly what was read.
    static TGeleseneKlasse Lesen(const QString &APfad);
    // The other program that holds APfad open, if any. A lock left by a program that has ended on this computer
    // is no lock; one from another computer is reported with its age, for the user to judge.
    static std::optional<TSperre> FremdeSperre(const QString &APfad);
    // Makes AGelesen the open class with no unsaved changes, as the file APfad.
    void Oeffnen(TGeleseneKlasse &&AGelesen, const QString &APfad);
    // Takes the file APfad as the open class's file as it is on the disk now (after another part of the program
    // wrote it, or when unsaved changes are brought back): its state and the lock.
    void DateiUebernehmen(const QString &APfad);
    // Whether this program holds the lock of its file.
    bool Gesperrt() const;

    // ---- saving ----
    enum class TSpeichern {
        Gespeichert,
        KeineDatei,      // no class file is open: nothing to save to
        ExternGeaendert, // the file differs from what was read or written here; nothing written
        Fehlgeschlagen,  // the file is as it was; AGrund says why
    };
    // Writes the class over its file, after a ".BAK" copy of the old one when SikS; refuses when the file was
    // changed by someone else since it was read or written here.
    TSpeichern Speichern(bool SikS, QString *AGrund = nullptr);
    // The same after ExternGeaendert, keeping the other version: its bytes go to a file beside the class
    // (ADaneben receives its path) before the class is written over it.
    TSpeichern SpeichernAndereBehalten(bool SikS, QString *ADaneben, QString *AGrund = nullptr);
    // Writes the open class to a file beside its file (ADaneben) and leaves the class file alone: the user keeps
    // the other version as the class and this one beside it. Then reads the class file again.
    TSpeichern DanebenSpeichern(QString *ADaneben, QString *AGrund = nullptr);
    // Whether the file now holds something else than what was read or written here (also: it appeared where
    // there was none). A file that cannot be read, or has gone, is no such change.
    bool ExternGeaendert() const;
    // The same split in two, for a look that must not hold up the window (a network share that stops answering):
    // StandLesen reads the file anywhere, touching nothing of the object; ExternGeaendert(AJetzt) judges what it
    // found. Generation() changes whenever the recorded state does, so that a late answer can be told from a
    // current one.
    static std::optional<TDateiStand> StandLesen(const QString &APfad);
    bool ExternGeaendert(const std::optional<TDateiStand> &AJetzt) const;
    quint64 Generation() const { return FGeneration; }
    // Reads the file again as the open class, with no unsaved changes; the class stays as it was when the read
    // fails. AGrund: why a file could not be read, as Lesen gives it.
    TLadeErgebnis NeuLaden(QString *AGrund = nullptr);

    // ---- closing ----
    // No class open any more: the class is cleared, the lock goes, the path becomes the data folder.
    void Schliessen();

    // The name of a file beside APfad for another version of it: "5a.SGV.andere-Fassung-2026-12-13-153000",
    // which sorts beside the class file and is never listed as a class.
    static QString DanebenName(const QString &APfad, const QString &AArt);
    // The path of the lock file of the class file APfad: hidden, beside it.
    static QString SperrPfad(const QString &APfad);

private:
    bool SperreNehmen();
    void SperreFreigeben();
    TSpeichern Schreiben(bool SikS, QString *AGrund);

    QString FPfad;
    QString FSperrDatei; // the file whose lock is held
    TDateiStand FStand;  // what FPfad held when it was last read or written here
    bool FStandBekanntS = false;
    quint64 FGeneration = 0;
    std::unique_ptr<QLockFile> FSperre;
};
