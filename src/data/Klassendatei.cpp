/*
 * Reads and writes the class file, and builds the load, save and folder-listing steps on top of
 * it. KlasseLesen pulls fields through the buffered TLeser into a scratch TDaten and hands it over
 * only after the last byte. KlasseSchreiben first checks every string with KlasseNichtSpeicherbar,
 * then streams the fields through TSchreiber. KlasseLaden and TDaten::LoadFromFile add the opening
 * checks and German reasons, and KlasseSpeichern adds the write-protection and backup steps before
 * TDaten::SaveToFile. KlassenListe loads every class file of a folder and separates the readable
 * classes from the files it must report.
 */
#include "data/Klassendatei.h"

#include "data/Dateischreiber.h"
#include "data/Meldung.h"
#include "data/Programm.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {
// Reads and writes go through a buffer of this size, so a whole field (at most 2 + 65535 bytes) always
// fits and the file is accessed in blocks, never field by field.
constexpr qsizetype PufferGroesse = 65537;
// These are the bytes TSchreiber::Text produces for the first field "SGV01": the two length bytes,
// then the characters. KlasseLesen compares the file's start against them.
constexpr char Magie[] = {0x00, 0x05, 'S', 'G', 'V', '0', '1'};
constexpr qsizetype MagieLaenge = sizeof(Magie);
// The least a week entry (key, empty text) and a subject block (empty name, count) take in the file.
constexpr qint64 MindestWoche = 4 + 2;
// These minimums bound the counts read from the file: a count larger than the bytes left divided
// by the minimum is rejected before anything is reserved.
constexpr qint64 MindestFach = 2 + 4;

// Buffered reader over a device. FUebrig is taken from the device position at construction, so a
// count can be checked against the bytes left before it is read.
class TLeser {
public:
    explicit TLeser(QIODevice &AGeraet)
        : FGeraet(AGeraet), FPuffer(PufferGroesse, Qt::Uninitialized),
          FUebrig(std::max<qint64>(0, AGeraet.size() - AGeraet.pos())) {}

    // Bytes not yet taken, in the buffer or still in the device.
    qint64 Uebrig() const { return FUebrig; }
    bool Fehler() const { return FFehler; }

    // Makes ALaenge bytes readable at Daten(); false when the device ends (or fails) before.
    bool Holen(qsizetype ALaenge) {
        // The requested bytes are already buffered, so the device is not touched.
        if (FGefuellt - FPos >= ALaenge)
            return true;
        // Asking for more than the device holds fails without setting FFehler, which Lesefehler
        // then turns into Beschaedigt.
        if (ALaenge > FUebrig)
            return false;
        const qsizetype Rest = FGefuellt - FPos;
        // Moves the unread tail to the front so the requested field lies in one piece; a request
        // is at most 65535 bytes, within PufferGroesse.
        std::memmove(FPuffer.data(), FPuffer.constData() + FPos, static_cast<std::size_t>(Rest));
        FPos = 0;
        FGefuellt = Rest;
        while (FGefuellt < ALaenge) {
            const qint64 Gelesen = FGeraet.read(FPuffer.data() + FGefuellt, PufferGroesse - FGefuellt);
            // The end of the data gives false without an error; only a negative result from read
            // marks the device as failed.
            if (Gelesen <= 0) {
                FFehler = Gelesen < 0;
                return false;
            }
            FGefuellt += Gelesen;
        }
        return true;
    }

    const uchar *Daten() const { return reinterpret_cast<const uchar *>(FPuffer.constData()) + FPos; }

    void Weiter(qsizetype ALaenge) {
        FPos += ALaenge;
        FUebrig -= ALaenge;
    }

    // Example: the bytes 04 01 02 03 give 0x01020304, with B[0] as the low byte and B[1] as the
    // high byte.
    bool Zahl(qint32 &AZahl) {
        if (!Holen(4))
            return false;
        const uchar *B = Daten();
        const quint32 Wert = quint32{B[0]} | (quint32{B[3]} << 8) | (quint32{B[2]} << 16) | (quint32{B[1]} << 24);
        AZahl = static_cast<qint32>(Wert);
        Weiter(4);
        return true;
    }

    bool Text(QString &AText) {
        if (!Holen(2))
            return false;
        // The length is big-endian in 16 bits, so a field holds 0 to 65535 bytes; each byte is
        // taken as one Latin-1 character.
        const qsizetype Laenge = (qsizetype{Daten()[0]} << 8) | Daten()[1];
        Weiter(2);
        if (!Holen(Laenge))
            return false;
        AText = QString::fromLatin1(reinterpret_cast<const char *>(Daten()), Laenge);
        Weiter(Laenge);
        return true;
    }

private:
    QIODevice &FGeraet;
    QByteArray FPuffer;
    qsizetype FPos = 0;
    qsizetype FGefuellt = 0;
    qint64 FUebrig;
    bool FFehler = false;
};

// A short or truncated file counts as damaged; only a failed device read makes it unreadable.
TLadeErgebnis Lesefehler(const TLeser &ALeser) {
    return ALeser.Fehler() ? TLadeErgebnis::NichtLesbar : TLadeErgebnis::Beschaedigt;
}

// Collects fields in a buffer and writes it in blocks; Ok covers every byte only after
// Abschliessen has flushed the rest.
class TSchreiber {
public:
    explicit TSchreiber(QIODevice &AGeraet) : FGeraet(AGeraet) { FPuffer.reserve(PufferGroesse); }

    bool Ok() const { return FOk; }

    void Zahl(qint32 AZahl) {
        Platz(4);
        const auto Wert = static_cast<quint32>(AZahl);
        // The inverse of TLeser::Zahl: 0x01020304 goes out as 04 01 02 03.
        const char Bytes[4] = {static_cast<char>(Wert & 0xFF), static_cast<char>((Wert >> 24) & 0xFF),
                               static_cast<char>((Wert >> 16) & 0xFF), static_cast<char>((Wert >> 8) & 0xFF)};
        FPuffer.append(Bytes, 4);
    }

    // The caller has made sure the text fits the format (KlasseNichtSpeicherbar).
    void Text(const QString &AText) {
        const qsizetype Laenge = AText.size();
        Platz(2 + Laenge);
        FPuffer.append(static_cast<char>((Laenge >> 8) & 0xFF));
        FPuffer.append(static_cast<char>(Laenge & 0xFF));
        const qsizetype Anfang = FPuffer.size();
        FPuffer.resize(Anfang + Laenge);
        char *Ziel = FPuffer.data() + Anfang;
        // Each UTF-16 unit keeps only its low byte, which equals the character only because
        // KlasseNichtSpeicherbar has already ruled out units above 0xFF.
        const ushort *Quelle = AText.utf16();
        for (qsizetype Nr = 0; Nr < Laenge; ++Nr)
            Ziel[Nr] = static_cast<char>(Quelle[Nr]);
    }

    void Abschliessen() { Leeren(); }

private:
    // A field is never split across two writes.
    void Platz(qsizetype ALaenge) {
        // A field is at most 2 + 65535 bytes, exactly PufferGroesse, so after flushing it always
        // fits the empty buffer.
        if (FPuffer.size() + ALaenge > PufferGroesse)
            Leeren();
    }

    void Leeren() {
        // After the first failed or short write, later blocks are dropped and FOk stays false.
        if (FOk && !FPuffer.isEmpty() && FGeraet.write(FPuffer) != FPuffer.size())
            FOk = false;
        FPuffer.clear();
    }

    QIODevice &FGeraet;
    QByteArray FPuffer;
    bool FOk = true;
};

// Where a text that the class file cannot keep goes wrong, or an empty string.
QString TextNichtSpeicherbar(const QString &AText) {
    // This is checked first, so the two-byte length can never overflow.
    if (AText.size() > 0xFFFF)
        return QStringLiteral("ist mit %1 Zeichen länger als 65535 Zeichen").arg(AText.size());
    const ushort *Zeichen = AText.utf16();
    // One pass without an early exit, which the compiler turns into vector code; the search for the culprit
    // runs only for a text that fails.
    ushort Alle = 0;
    // Example: "Größe" ORs to at most 0xFF and passes; with "€" (U+20AC) the OR exceeds 0xFF and
    // the second loop searches for it.
    for (qsizetype Nr = 0; Nr < AText.size(); ++Nr)
        Alle |= Zeichen[Nr];
    if (Alle <= 0xFF)
        return {};
    for (qsizetype Nr = 0; Nr < AText.size(); ++Nr) {
        if (Zeichen[Nr] > 0xFF) {
            // A surrogate pair is reported as its whole code point, for example U+1F600; a high
            // surrogate at the very end is reported as the unit itself.
            const char32_t Code = AText.at(Nr).isHighSurrogate() && Nr + 1 < AText.size()
                                      ? QChar::surrogateToUcs4(Zeichen[Nr], Zeichen[Nr + 1])
                                      : Zeichen[Nr];
            return QStringLiteral("enthält das Zeichen \"%1\" (U+%2), das eine Klassendatei nicht speichern kann")
                .arg(QString::fromUcs4(&Code, 1), QStringLiteral("%1").arg(Code, 4, 16, QLatin1Char('0')).toUpper());
        }
    }
    return {};
}
} // namespace

TLadeErgebnis KlasseLesen(QIODevice &AGeraet, TDaten &AZiel) {
    TLeser Leser(AGeraet);

    // A file that begins like a class file but ends before the magic is complete is a damaged class file;
    // anything else that is not the magic is of another format.
    const qsizetype Vorhanden = static_cast<qsizetype>(std::min<qint64>(MagieLaenge, Leser.Uebrig()));
    // Example: a three-byte file 00 05 53 matches the magic's start and is Beschaedigt, while the
    // three bytes "abc" are UnbekanntesFormat. An empty file compares zero bytes and so counts as
    // Beschaedigt.
    if (!Leser.Holen(Vorhanden))
        return Lesefehler(Leser);
    if (std::memcmp(Leser.Daten(), Magie, static_cast<std::size_t>(Vorhanden)) != 0)
        return TLadeErgebnis::UnbekanntesFormat;
    if (Vorhanden < MagieLaenge)
        return TLadeErgebnis::Beschaedigt;
    Leser.Weiter(MagieLaenge);

    // Read into a scratch class: the target changes only when the whole file was read.
    TDaten Neu;
    if (!Leser.Text(Neu.Klasse))
        return Lesefehler(Leser);
    // The rest of the file is any number of groups; the writer emits one, but several groups are
    // read and appended in order.
    while (Leser.Uebrig() > 0) {
        qint32 FachAnzahl = 0;
        if (!Leser.Zahl(FachAnzahl))
            return Lesefehler(Leser);
        // A zero or negative count stands for an empty group: its four bytes are consumed and
        // reading goes on.
        if (FachAnzahl <= 0)
            continue;
        // Example: with 100 bytes left and a count of 20, 100 / 6 = 16 < 20, so the file is
        // damaged and nothing is allocated.
        if (FachAnzahl > Leser.Uebrig() / MindestFach)
            return TLadeErgebnis::Beschaedigt;
        for (qint32 FachNr = 0; FachNr < FachAnzahl; ++FachNr) {
            auto Fach = std::make_unique<TFach>();
            qint32 WochenAnzahl = 0;
            if (!Leser.Text(Fach->Fachname) || !Leser.Zahl(WochenAnzahl))
                return Lesefehler(Leser);
            if (WochenAnzahl > 0) {
                // Weeks are kept in file order; no sorting and no duplicate check happens here.
                if (WochenAnzahl > Leser.Uebrig() / MindestWoche)
                    return TLadeErgebnis::Beschaedigt;
                Fach->WochenDaten.reserve(WochenAnzahl);
                for (qint32 WocheNr = 0; WocheNr < WochenAnzahl; ++WocheNr) {
                    TWocheRec Woche;
                    if (!Leser.Zahl(Woche.Datum) || !Leser.Text(Woche.Text))
                        return Lesefehler(Leser);
                    Fach->WochenDaten.append(std::move(Woche));
                }
            }
            Neu.Liste.push_back(std::move(Fach));
        }
    }
    if (Leser.Fehler())
        return TLadeErgebnis::NichtLesbar;
    // The move replaces everything in AZiel, including Filename, which becomes empty; KlasseLaden
    // sets it afterwards.
    AZiel = std::move(Neu);
    return TLadeErgebnis::Gelesen;
}

namespace {
// The system's own words for a failure, in brackets, where it has any.
QString Systemgrund(const QFile &ADatei) {
    // Gives " (text)" with a leading space, so callers can put it straight before the full stop.
    // It is empty when there is no error or no message.
    const QString Text = ADatei.errorString().trimmed();
    return ADatei.error() == QFileDevice::NoError || Text.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(Text);
}

void GrundSetzen(QString *AGrund, const QString &AText) {
    if (AGrund)
        *AGrund = AText;
}
} // namespace

bool KlassendateiOeffnen(QFile &ADatei, QString *AGrund) {
    // The reason is cleared first, so a false result with an empty reason means the file is simply
    // missing.
    GrundSetzen(AGrund, QString());
    if (ADatei.fileName().isEmpty())
        return false;
    // Only a regular file (or a link to one) is opened: opening a pipe would wait for a writer for ever.
    const QFileInfo Info(ADatei.fileName());
    // A dangling link is neither a file nor existing, but isSymLink still reports it, so it gets
    // the not-regular reason.
    if (!Info.isFile()) {
        if (Info.isDir())
            GrundSetzen(AGrund, QStringLiteral("Das ist ein Ordner, keine Datei."));
        else if (Info.exists() || Info.isSymLink())
            GrundSetzen(AGrund, QStringLiteral("Das ist keine gewöhnliche Datei."));
        return false;
    }
    // If the file vanished between the check and the open, neither branch applies and the reason
    // stays empty.
    if (!ADatei.open(QIODevice::ReadOnly)) {
        if (!Info.isReadable())
            GrundSetzen(AGrund, QStringLiteral("Sie haben keine Berechtigung, diese Datei zu lesen."));
        else if (QFileInfo::exists(ADatei.fileName()))
            GrundSetzen(AGrund, QStringLiteral("Sie lässt sich nicht öffnen%1.").arg(Systemgrund(ADatei)));
        return false;
    }
    return true;
}

QString Lesefehler(const QFile &ADatei) {
    return QStringLiteral("Der Datenträger meldet beim Lesen einen Fehler%1.").arg(Systemgrund(ADatei));
}

TLadeErgebnis KlasseLaden(const QString &AFilename, TDaten &AZiel, QString *AGrund) {
    QFile Datei(AFilename);
    if (!KlassendateiOeffnen(Datei, AGrund))
        return TLadeErgebnis::NichtLesbar;
    // Reading into a local keeps AZiel and its Filename untouched on any failure.
    TDaten Neu;
    const TLadeErgebnis Ergebnis = KlasseLesen(Datei, Neu);
    if (Ergebnis == TLadeErgebnis::NichtLesbar)
        GrundSetzen(AGrund, Lesefehler(Datei));
    if (Ergebnis == TLadeErgebnis::Gelesen) {
        Neu.Filename = AFilename;
        AZiel = std::move(Neu);
    }
    return Ergebnis;
}

// Only the first failing field is named, counted from 1 in the message.
QString KlasseNichtSpeicherbar(const TDaten &ADaten) {
    QString Fehler = TextNichtSpeicherbar(ADaten.Klasse);
    if (!Fehler.isEmpty())
        return QStringLiteral("Der Klassenname %1.").arg(Fehler);
    for (int FachNr = 0; FachNr < ADaten.Count(); ++FachNr) {
        const TFach &Fach = ADaten.Fach(FachNr);
        Fehler = TextNichtSpeicherbar(Fach.Fachname);
        if (!Fehler.isEmpty())
            return QStringLiteral("Der Name des %1. Fachs %2.").arg(FachNr + 1).arg(Fehler);
        for (int WocheNr = 0; WocheNr < Fach.Count(); ++WocheNr) {
            Fehler = TextNichtSpeicherbar(Fach.WochenDaten.at(WocheNr).Text);
            if (!Fehler.isEmpty())
                return QStringLiteral("Der Text der %1. Woche im Fach \"%2\" %3.")
                    .arg(WocheNr + 1)
                    .arg(Fach.Fachname, Fehler);
        }
    }
    return {};
}

bool KlasseSchreiben(const TDaten &ADaten, QIODevice &AGeraet) {
    // The check runs before the first byte is written, so TSchreiber::Text never truncates a
    // character.
    if (!KlasseNichtSpeicherbar(ADaten).isEmpty())
        return false;
    TSchreiber Schreiber(AGeraet);
    // Writes the same bytes as Magie, which KlasseLesen expects.
    Schreiber.Text(QStringLiteral("SGV01"));
    Schreiber.Text(ADaten.Klasse);
    // All subjects go out as one group with the full count.
    Schreiber.Zahl(ADaten.Count());
    for (const auto &Fach : ADaten.Liste) {
        Schreiber.Text(Fach->Fachname);
        Schreiber.Zahl(Fach->Count());
        for (const TWocheRec &Woche : Fach->WochenDaten) {
            Schreiber.Zahl(Woche.Datum);
            Schreiber.Text(Woche.Text);
        }
    }
    Schreiber.Abschliessen();
    return Schreiber.Ok();
}

bool TDaten::LoadFromFile(const QString &AFilename, bool FehlerMeldungS) {
    QString Grund;
    // KlasseLaden touches *this only on success, so a failed load keeps the current class.
    const TLadeErgebnis Ergebnis = KlasseLaden(AFilename, *this, &Grund);
    // A missing file, which is NichtLesbar with an empty Grund, is not reported.
    if (FehlerMeldungS) {
        if (Ergebnis == TLadeErgebnis::UnbekanntesFormat)
            FehlerMelden(MeldungUnbekanntesFormat(AFilename));
        else if (Ergebnis == TLadeErgebnis::Beschaedigt)
            FehlerMelden(MeldungBeschaedigt(AFilename));
        else if (Ergebnis == TLadeErgebnis::NichtLesbar && !Grund.isEmpty())
            FehlerMelden(MeldungUnlesbar(AFilename, Grund));
    }
    return Ergebnis == TLadeErgebnis::Gelesen;
}

bool TDaten::SaveToFile(const QString &AFilename) {
    if (AFilename.isEmpty())
        return false;
    // A failed or broken-off save leaves the previous file as it was.
    if (!DateiErsetzenOk(AFilename, [this](QIODevice &ADatei) { return KlasseSchreiben(*this, ADatei); }))
        return false;
    // Filename follows the file only after a complete write.
    Filename = AFilename;
    return true;
}

QString MeldungUnbekanntesFormat(const QString &AFilename) {
    return QStringLiteral("Das Dateiformat der Datei \"%1\" ist unbekannt!\r\nBitte installieren Sie die neueste "
                          "Version von %2.")
        .arg(QFileInfo(AFilename).fileName(), Programm::Homepage);
}

QString MeldungBeschaedigt(const QString &AFilename) {
    return QStringLiteral("Die Datei \"%1\" ist beschädigt!").arg(QFileInfo(AFilename).fileName());
}

QString MeldungUnlesbar(const QString &AFilename, const QString &AGrund) {
    return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
        .arg(QFileInfo(AFilename).fileName(), AGrund);
}

QString MeldungNichtGespeichert(const QString &AKlasse) {
    return QStringLiteral("Die Klasse \"%1\" konnte nicht gespeichert werden!").arg(AKlasse);
}

namespace {
// Adds write permission for the owner where the file exists; a missing file is left alone.
void Beschreibbar(const QString &APfad) {
    QFile Datei(APfad);
    if (Datei.exists())
        Datei.setPermissions(Datei.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

} // namespace

// Example: "/a/b/k.sgv" gives "/a/b/", while "k.sgv" gives "" because lastIndexOf returns -1 and
// left(0) is empty.
QString OrdnerTeil(const QString &AFilename) {
    qsizetype Trenner = AFilename.lastIndexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    Trenner = std::max(Trenner, AFilename.lastIndexOf(QLatin1Char('\\')));
#endif
    return AFilename.left(Trenner + 1);
}

void SpeichernVorbereiten(const QString &AFilename, bool SikS) {
    // A write-protected class file is still saved over.
    Beschreibbar(AFilename);
    if (SikS) {
        // ".BAK" is appended to the whole name, so "k.sgv" is backed up to "k.sgv.BAK".
        const QString Sicherung = AFilename + QStringLiteral(".BAK");
        // The old backup is made writable and removed first, because QFile::copy does not
        // overwrite an existing file.
        Beschreibbar(Sicherung);
        // A failed backup copy (for example of a file not yet saved) does not stop the save.
        QFile::remove(Sicherung);
        QFile::copy(AFilename, Sicherung);
    }
}

bool KlasseSpeichern(TDaten &ADaten, TDaten &ASaveDaten, const QString &AFilename, bool SikS) {
    // A path with no file part, such as "" or "/a/b/", is refused without a message.
    if (AFilename.size() == OrdnerTeil(AFilename).size())
        return false;
    SpeichernVorbereiten(AFilename, SikS);
    const bool Ok = ADaten.SaveToFile(AFilename);
    // ASaveDaten holds the last saved state and changes only after a successful save.
    if (Ok)
        ASaveDaten.Assign(ADaten);
    else
        FehlerMelden(MeldungNichtGespeichert(ADaten.Klasse));
    return Ok;
}

TKlassenListe KlassenListe(const QString &AFilename, TUnlesbareKlassen *AUnlesbar) {
    const QString Ordner = OrdnerTeil(AFilename);
    // A bare file name lists the current directory; the paths Ordner + Name are then relative as
    // well.
    const QDir Verzeichnis(Ordner.isEmpty() ? QStringLiteral(".") : Ordner);
    // Without QDir::System: pipes, sockets and devices are no class files.
    const QStringList Namen =
        Verzeichnis.entryList({QStringLiteral("*.sgv")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    TKlassenListe Liste;
    for (const QString &Name : Namen) {
        // The name filter of QDir already ignores letter case on this platform; make sure of it anyway.
        if (!Name.endsWith(QStringLiteral(".SGV"), Qt::CaseInsensitive))
            continue;
        TDaten Daten;
        QString Grund;
        // Each file is read completely, so listing a folder costs one full load per class file.
        const TLadeErgebnis Ergebnis = KlasseLaden(Ordner + Name, Daten, &Grund);
        if (Ergebnis == TLadeErgebnis::Gelesen)
            Liste.push_back({Daten.Klasse, std::move(Daten)});
        // A file gone since the folder was listed is no class of the folder any more.
        else if (AUnlesbar && (Ergebnis != TLadeErgebnis::NichtLesbar || !Grund.isEmpty()))
            AUnlesbar->push_back({Ordner + Name, Ergebnis, Grund});
    }
    // stable_sort keeps the folder's listing order for names that VergleicheOhneGross treats as
    // equal.
    std::stable_sort(Liste.begin(), Liste.end(), [](const TKlassenEintrag &A, const TKlassenEintrag &B) {
        return VergleicheOhneGross(A.Text, B.Text) < 0;
    });
    if (AUnlesbar)
        std::stable_sort(AUnlesbar->begin(), AUnlesbar->end(),
                         [](const TUnlesbareKlasse &A, const TUnlesbareKlasse &B) {
                             return VergleicheOhneGross(A.Datei, B.Datei) < 0;
                         });
    return Liste;
}

namespace {
// Damaged and unknown-format files get fixed sentences; for NichtLesbar the reason KlasseLaden
// gave is used.
QString Lesegrund(const TUnlesbareKlasse &ADatei) {
    switch (ADatei.Ergebnis) {
    case TLadeErgebnis::UnbekanntesFormat:
        return QStringLiteral("Das Dateiformat ist unbekannt.");
    case TLadeErgebnis::Beschaedigt:
        return QStringLiteral("Die Datei ist beschädigt.");
    case TLadeErgebnis::NichtLesbar:
    case TLadeErgebnis::Gelesen:
        break;
    }
    return ADatei.Grund;
}
} // namespace

QString MeldungUnlesbareKlassen(const TUnlesbareKlassen &AUnlesbar, bool KeineLesbareS) {
    if (AUnlesbar.empty())
        return QString();
    const QString Schluss = KeineLesbareS ? QStringLiteral("Keine Klasse kann geöffnet werden.")
                                          : QStringLiteral("Die Liste zeigt nur die übrigen Klassen.");
    // One file gets a single sentence; several get a count line, then one line per file, with
    // lines joined by CR LF.
    if (AUnlesbar.size() == 1)
        return QStringLiteral("Die Klassendatei \"%1\" kann nicht gelesen werden: %2\r\n%3")
            .arg(QFileInfo(AUnlesbar.front().Datei).fileName(), Lesegrund(AUnlesbar.front()), Schluss);
    QString Text = QStringLiteral("%1 Klassendateien können nicht gelesen werden:").arg(AUnlesbar.size());
    for (const TUnlesbareKlasse &Datei : AUnlesbar)
        Text += QStringLiteral("\r\n\"%1\": %2").arg(QFileInfo(Datei.Datei).fileName(), Lesegrund(Datei));
    return Text + QStringLiteral("\r\n") + Schluss;
}

// Example: the classes "5a" and "5b" give "5a", CR LF, "5b", CR LF.
QString KlassenNamen(const TKlassenListe &AListe) {
    QString Text;
    for (const TKlassenEintrag &Eintrag : AListe)
        Text += Eintrag.Text + QStringLiteral("\r\n");
    return Text;
}

int KlassenZeileDerDatei(const TKlassenListe &AListe, const QString &ADatei) {
    // Both sides are made absolute, so a relative and an absolute path to the same file match; the
    // first match wins.
    const QString Gesucht = QFileInfo(ADatei).absoluteFilePath();
    for (std::size_t Nr = 0; Nr < AListe.size(); ++Nr)
        if (QFileInfo(AListe[Nr].Daten.Filename).absoluteFilePath() == Gesucht)
            return static_cast<int>(Nr);
    return -1;
}
