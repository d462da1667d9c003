#pragma once

#include "data/Daten.h"
#include "data/Namen.h" // ZeilenNr, used with the class names of KlassenListe

#include <QString>

#include <vector>

class QFile;
class QIODevice;

// The class file: "SGV01", the class name, then groups of (subject count, subject blocks). Strings are
// a big-endian 16-bit length and one ISO 8859-1 byte per character; integers are four bytes in the order
// bits 0-7, 24-31, 16-23, 8-15.

enum class TLadeErgebnis {
    Gelesen,
    NichtLesbar,       // no such file, or it cannot be opened or read
    Beschaedigt,       // ends inside a field, trailing bytes, counts the bytes cannot hold
    UnbekanntesFormat, // the first field is not "SGV01"
};

// Reads a class from the rest of AGeraet into AZiel. AZiel changes only when the result is Gelesen;
// nothing is allocated for counts that the bytes left cannot hold.
TLadeErgebnis KlasseLesen(QIODevice &AGeraet, TDaten &AZiel);
// Reads the file AFilename into AZiel (Filename := AFilename) with the same guarantees. For NichtLesbar, AGrund
// (where given) receives why, as a German sentence with the system's reason where it has one; it stays empty
// when there is no such file: a missing file is nothing to report.
TLadeErgebnis KlasseLaden(const QString &AFilename, TDaten &AZiel, QString *AGrund = nullptr);
// The folder part of a path, with its trailing separator; empty for a bare file name.
QString OrdnerTeil(const QString &AFilename);
// Opens the file named by ADatei for reading, only where it is a regular file (a pipe would wait for ever); false
// with the reason in plain German, or with an empty reason for a file that does not exist.
bool KlassendateiOeffnen(QFile &ADatei, QString *AGrund);
// A read of ADatei failed: why, in plain German, with the system's own words.
QString Lesefehler(const QFile &ADatei);

// Empty when every string of ADaten fits the class file; otherwise which field holds what it cannot keep
// (a character beyond U+00FF, or more than 65535 characters), in German.
QString KlasseNichtSpeicherbar(const TDaten &ADaten);
// Writes the class file's bytes to AGeraet; false when KlasseNichtSpeicherbar is not empty or a write fails.
bool KlasseSchreiben(const TDaten &ADaten, QIODevice &AGeraet);

// The messages of the class file.
QString MeldungUnbekanntesFormat(const QString &AFilename);
QString MeldungBeschaedigt(const QString &AFilename);
// A file that exists but cannot be read; AGrund as KlasseLaden gives it.
QString MeldungUnlesbar(const QString &AFilename, const QString &AGrund);
QString MeldungNichtGespeichert(const QString &AKlasse);

// Before a save over AFilename: a write-protected file becomes writable, and with SikS the old file is copied to
// AFilename + ".BAK" (a failed copy does not stop the save).
void SpeichernVorbereiten(const QString &AFilename, bool SikS);
// Saves ADaten as AFilename: a ".BAK" copy of the old file first when SikS, the error message on failure,
// and ASaveDaten := ADaten on success.
bool KlasseSpeichern(TDaten &ADaten, TDaten &ASaveDaten, const QString &AFilename, bool SikS);

struct TKlassenEintrag {
    QString Text; // the class name
    TDaten Daten; // the class as read; its Filename is the file's path
};
using TKlassenListe = std::vector<TKlassenEintrag>;

// A class file of the folder that KlassenListe could not read, and why.
struct TUnlesbareKlasse {
    QString Datei; // the file's path
    TLadeErgebnis Ergebnis;
    QString Grund; // for NichtLesbar: as KlasseLaden gives it
};
using TUnlesbareKlassen = std::vector<TUnlesbareKlasse>;

// The readable class files ("*.SGV") of the folder of AFilename (only its folder part counts), sorted by
// class name without regard to case. The files that cannot be read (or are damaged or of another format) are
// left out of the list; AUnlesbar, where given, receives them sorted by file name.
TKlassenListe KlassenListe(const QString &AFilename, TUnlesbareKlassen *AUnlesbar = nullptr);
// Names the files of AUnlesbar, each with why it cannot be read, for a notice before a list of the classes; with
// KeineLesbareS, none of the folder's classes can be opened.
QString MeldungUnlesbareKlassen(const TUnlesbareKlassen &AUnlesbar, bool KeineLesbareS);
// The position of the entry read from the file ADatei, or -1.
int KlassenZeileDerDatei(const TKlassenListe &AListe, const QString &ADatei);
// The class names of a list, each followed by CR LF: what ZeilenNr searches.
QString KlassenNamen(const TKlassenListe &AListe);
