#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One backup or restore run without its window: the folder checks, copying every class file from one folder
// into another and comparing the copies byte by byte. Folder paths end with "/". Whatever the user is to see
// goes through a TKopierMelder; none of it touches a window, so a run may go on a thread of its own while a
// medium that stalls holds it up.

struct TKopierMelder {
    std::function<void(const QString &)> Zeile;   // one log line per file
    std::function<void(qint64)> Fortschritt;      // so many more bytes copied or compared
    std::function<void(const QString &)> Fehler;  // an error box (error icon, OK)
    std::function<void(const QString &)> Hinweis; // an information box (information icon, OK)
    std::function<bool(const QString &)> Frage;   // a question box (question icon, Ja and Nein); true for Ja
    std::function<void(const QString &)> Kopiert; // this file's copy is complete and in its place
    std::function<void(const QString &)> Gleich;  // this file and its copy were compared equal
    std::function<bool()> Abbruch;                // true once the user asked the run to stop
};

namespace Kopieren {
// Files are copied and compared in blocks of this size.
constexpr qint64 BlockGroesse = 65537;

// The class files directly in AOrdner: files (also hidden ones) whose extension is "SGV" in any letter case,
// sorted by name. A dangling link of that name counts too, so that it is reported rather than left out.
QStringList Datendateien(const QString &AOrdner);
// Their total size in bytes, leaving out the names in AAuslassen.
qint64 DatendateienGroesse(const QString &AOrdner, const QStringList &AAuslassen = {});
// The class files of AOrdner whose names differ only in letter case, in groups of two or more, sorted: on a
// stick or card with a FAT or exFAT file system such names are one and the same file, so one class would
// overwrite the other.
QList<QStringList> Namensgleiche(const QString &AOrdner);
// Tells which files of AGruppen were left out of a backup and why, for the data folder ADatenOrdner.
QString MeldungNamensgleiche(const QList<QStringList> &AGruppen, const QString &ADatenOrdner);

// Whether the files APfad1 and APfad2 can be read and hold the same bytes.
bool DateienGleich(const QString &APfad1, const QString &APfad2);

// Why the file APfad may not take the place of a class file, in plain German and in lower case ("die Datei ist
// beschädigt"); empty when the class file reader reads it whole. SichernS: APfad is in the data folder (back
// up), else it is the backup on the volume (restore).
QString NichtLesbarGrund(const QString &APfad, bool SichernS);

// The name of the subfolder of ADatenOrdner that keeps the files a restore at AZeit replaces:
// "Vor der Wiederherstellung 2026-12-13 15-30", with " (2)", " (3)" ... when that name is taken.
QString AufbewahrOrdnerName(const QString &ADatenOrdner, const QDateTime &AZeit);
// Copies the files ANamen of ADatenOrdner into its subfolder AOrdnerName (made when missing), each with its
// modification time, on the medium before the next one, and compares each copy with its original. False on
// the first failure, whose error is shown; copies made before stay.
bool AufbewahrenOk(const QString &ADatenOrdner, const QString &AOrdnerName, const QStringList &ANamen,
                   const TKopierMelder &AMelder);
} // namespace Kopieren

// Whether AOrdner holds at least one class file.
bool DatendateienVorhanden(const QString &AOrdner);

// The checks before a run, stopping at the first that fails (its message is shown): the data folder exists or
// is created; when backing up, the backup folder exists or is created; the two are not one and the same folder;
// the source holds a class file.
bool OrdnerVorbereiten(const QString &ADatenOrdner, const QString &ASicherungsOrdner, bool SichernS,
                       const TKopierMelder &AMelder);

// Copies every class file of AO1 but those named in AAuslassen into AO2, each under a temporary name in AO2
// that replaces the old file only when the copy is complete and on the medium. True when all were copied, also
// when there was none; on the first error the copy error is shown and the run stops. A stop asked for through
// the reporter's Abbruch ends the run before the next block, shows nothing and returns false; the file under
// way keeps its previous copy. Files of AO2 without a counterpart are left alone. SichernS chooses how the log
// names the files (the backup side with its full path). With KlassenS every copy is read with the class file
// reader, as the medium holds it, before it takes the old file's place; a copy that does not read is a copy
// error, and the old file stays.
bool CopyDateienOk(const QString &AO1, const QString &AO2, bool SichernS, const TKopierMelder &AMelder,
                   const QStringList &AAuslassen = {}, bool KlassenS = false);

// Compares every class file of AO1 but those named in AAuslassen with the file of the same name in AO2, as the
// medium holds it; a missing or unreadable file, a differing byte or a different length is an error, shown,
// and ends the comparison. True when all are equal; false without a message when the reporter's Abbruch says
// stop.
bool CheckDateienOk(const QString &AO1, const QString &AO2, bool SichernS, const TKopierMelder &AMelder,
                    const QStringList &AAuslassen = {});
