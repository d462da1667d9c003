#pragma once

// The recovery copy of unsaved changes as files: one file per running program, which holds the class bytes and
// the note that belongs to them (the class file, where the user was, when), written whole or not at all and
// forced to the medium. Beside it lies a lock that the program holds while it runs, so that another program (a
// second session, a second computer on the same home folder) never offers or discards a copy that is still alive.
// No windows here: the main window asks and tells the user.

#include "data/Daten.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace Wiederherstellungskopie {

// The largest class a copy may hold. A week's text has at most 4096 characters, so a week takes at most
// 4 + 2 + 4096 bytes: 64 MiB are some 16,000 full weeks, thirty school years of ten subjects with every week's
// text at its limit. A larger file is no copy this program wrote, and it is not read.
constexpr qint64 GroessteKlasse = qint64(64) * 1024 * 1024;
// The note after the class: a path and three short values.
constexpr qint64 GroessteNotiz = qint64(64) * 1024;

struct TKopie {
    TDaten Daten;  // the class with its unsaved changes (Daten.Filename is not kept)
    QString Datei; // its class file: an absolute path ending in ".SGV"; empty when the note names no such file
    int FachNr = 0, EintragNr = 0; // where the user was; 0 when the note does not say
    QDateTime Zeit;                // when the copy was written; invalid when the note does not say
    // The class name that the class file held when the copy was written (empty: there was no such file yet), so
    // that a file which holds another class by now is never overwritten with this one. Unknown when the note
    // does not say.
    QString Gespeichert;
    bool GespeichertBekanntS = false;
};

enum class TLesen {
    Gelesen,     // the class and what the note could tell
    KeineDatei,  // gone, or no regular file (a folder, a pipe): not opened
    ZuGross,     // larger than any copy this program writes: not read
    Beschaedigt, // the class in it cannot be read
};

// Writes AKopie as the file APfad, whole or not at all, and forces it to the medium. False (with the reason in
// AFehler) when it cannot be written or the class is larger than GroessteKlasse; the previous file then stays.
bool Schreiben(const QString &APfad, const TKopie &AKopie, QString *AFehler = nullptr);

// Reads the copy APfad. Only a regular file is opened, and never one that could make the reader wait (a pipe);
// its size is checked before a byte is read. A note that is cut short or damaged costs only what it lacks: the
// class is read all the same.
TLesen Lesen(const QString &APfad, TKopie &AKopie);

// A copy whose program no longer runs. This program holds its lock while it looks at it, so that nobody else
// offers it at the same time; the lock goes with the object.
struct TVerwaist {
    QString Pfad;
    QDateTime Geaendert; // when the file was last written
    std::shared_ptr<QLockFile> Sperre;
};

// The copies in the folder AOrdner whose programs no longer run (their lock is free or stale), newest first.
// Copies of running programs, on this computer or another, are left alone; so is anything that is not a regular
// file. Locks of ended programs that left no copy are cleared away.
std::vector<TVerwaist> Verwaiste(const QString &AOrdner);

// Removes the copy AVerwaist and its lock.
void Verwerfen(TVerwaist &AVerwaist);
// Gives the copy a name under which it is no longer offered ("<name>.unlesbar") and frees its lock: a copy that
// cannot be read is kept for whoever can help, not deleted. The new path, or an empty text.
QString Beiseitelegen(TVerwaist &AVerwaist);

// The copy of the first Linux release of the program, "Wiederherstellung.SGV" with its note "Wiederherstellung.ini",
// becomes a copy of today's kind that no program holds, so that the start offers it; the two old files go then.
// Where the old class cannot be read, both stay as they are. True when a copy was made.
bool AlteKopieUmwandeln(const QString &AOrdner);

// This program's own copy: "Wiederherstellung-<id>.kopie" in the folder, with "Wiederherstellung-<id>.lock"
// beside it, taken before the first copy is written and held until the object goes. The copy itself stays when
// the object goes: only Entfernen removes it (a crash removes nothing, and the next start offers it).
class TEigeneKopie {
public:
    explicit TEigeneKopie(const QString &AOrdner);
    ~TEigeneKopie();
    TEigeneKopie(const TEigeneKopie &) = delete;
    TEigeneKopie &operator=(const TEigeneKopie &) = delete;

    // Makes the folder (for the user alone) and takes the lock; true when both are there. AFehler receives why not.
    bool Bereit(QString *AFehler = nullptr);
    // Writes the copy (Bereit first); false with the reason in AFehler.
    bool Schreiben(const TKopie &AKopie, QString *AFehler = nullptr);
    // Removes the copy; the lock stays while the program runs.
    void Entfernen();
    // Takes over a left copy as this program's own: renamed to this program's name, its lock freed.
    bool Uebernehmen(TVerwaist &AVerwaist);

    QString Pfad() const { return FPfad; }
    QString SperrPfad() const;

private:
    QString FOrdner;
    QString FPfad;
    std::unique_ptr<QLockFile> FSperre;
};

} // namespace Wiederherstellungskopie
