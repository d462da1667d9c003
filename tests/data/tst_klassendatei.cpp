/*
 * Tests reading and writing class files: the exact bytes the writer puts out, how the reader
 * treats cut, oversized or foreign input, and how loading, saving with a backup, listing a folder
 * and reporting unreadable files behave on disk. Geschrieben and Gelesen drive KlasseSchreiben and
 * KlasseLesen through in-memory buffers, while the file tests use temporary folders, permission
 * changes, a named pipe and a failing file system. TMeldungsRekorder collects the messages the
 * program would show, so each test checks both that a message appears and that none does. A failed
 * read or save must leave the target class, its Filename and the file on disk as they were.
 */
#include "Fehlerdateisystem.h"
#include "Testhilfe.h"
#include "data/Klassendatei.h"

#include <QtTest>

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Class 5a, subject Deutsch, week 43906 (16 March 2020) with the text Lesen.
const char *const Beispiel =
    "00 05 53 47 56 30 31 | 00 02 35 61 | 01 00 00 00 | 00 07 44 65 75 74 73 63 68 | 01 00 00 00 | 82 00 00 AB | "
    "00 05 4C 65 73 65 6E";

// Builds the class behind Beispiel; writing it must give exactly Beispiel's bytes.
TDaten BeispielKlasse() {
    return Klasse("5a", {{"Deutsch", {{43906, "Lesen"}}}});
}

// Writes through a QBuffer in memory. On failure it returns a marker text instead of the bytes, so
// the failure shows in the compared hex.
QByteArray Geschrieben(const TDaten &ADaten) {
    QByteArray Bytes;
    QBuffer Puffer(&Bytes);
    Puffer.open(QIODevice::WriteOnly);
    if (!KlasseSchreiben(ADaten, Puffer))
        return QByteArrayLiteral("<nicht geschrieben>");
    return Bytes;
}

// QBuffer needs a non-const QByteArray, hence the copy. The result is KlasseLesen's verdict, and
// the damage tests check that AZiel is changed only on success.
TLadeErgebnis Gelesen(const QByteArray &ABytes, TDaten &AZiel) {
    QByteArray Kopie = ABytes;
    QBuffer Puffer(&Kopie);
    Puffer.open(QIODevice::ReadOnly);
    return KlasseLesen(Puffer, AZiel);
}

// A device that takes only so many bytes, then fails like a full disk.
class TVollesGeraet : public QIODevice {
public:
    // Opens itself write-only so KlasseSchreiben can write at once; APlatz is the number of bytes
    // it will still accept.
    explicit TVollesGeraet(qint64 APlatz) : FPlatz(APlatz) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A chunk that does not fit whole is refused with -1 rather than written in part, so the write
    // that crosses the limit fails. With APlatz 0, for example, the first non-empty write fails.
    qint64 writeData(const char *, qint64 ALaenge) override {
        if (ALaenge > FPlatz)
            return -1;
        FPlatz -= ALaenge;
        return ALaenge;
    }

private:
    // Holds the bytes still accepted, which shrink with each successful write.
    qint64 FPlatz;
};

// Effective user 0 ignores file permissions, so tests that rely on permissions skip that case or
// take another path.
bool IstRoot() {
    return ::geteuid() == 0;
}
} // namespace

// Lets TLadeErgebnis serve as a column type in QTest data tables and in QFETCH.
Q_DECLARE_METATYPE(TLadeErgebnis)

class TstKlassendatei : public QObject {
    Q_OBJECT
private slots:
    void beispielBytes();
    void zahlen_data();
    void zahlen();
    void lesen_data();
    void lesen();
    void rundreise();
    void beschaedigtAbgeschnitten();
    void beschaedigt_data();
    void beschaedigt();
    void nichtSpeicherbar_data();
    void nichtSpeicherbar();
    void schreibfehler();
    void dateienLaden();
    void speichern();
    void speichernSchreibgeschuetzt();
    void speichernOhneDateiname();
    void speichernFehlschlag();
    void klassenListe();
    void pipeImOrdner();
    void unlesbar_data();
    void unlesbar();
    void unlesbareMehrere();
};

// Bytes are compared as hex text so a difference prints readably.
void TstKlassendatei::beispielBytes() {
    QCOMPARE(AlsHex(Geschrieben(BeispielKlasse())), AlsHex(AusHex(Beispiel)));
    QCOMPARE(AusHex(Beispiel).size(), 39);

    TDaten Daten;
    QCOMPARE(Gelesen(AusHex(Beispiel), Daten), TLadeErgebnis::Gelesen);
    QVERIFY(Daten.Ident(BeispielKlasse()));

    // Through the file: the class remembers where it was written and read.
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("5a.SGV"));
    TDaten Klasse5a = BeispielKlasse();
    // SaveToFile records the path in Filename, and LoadFromFile sets Filename to the path it read.
    QVERIFY(Klasse5a.SaveToFile(Pfad));
    QCOMPARE(Klasse5a.Filename, Pfad);
    QCOMPARE(AlsHex(DateiInhalt(Pfad)), AlsHex(AusHex(Beispiel)));
    TDaten Geladen;
    QVERIFY(Geladen.LoadFromFile(Pfad, true));
    QCOMPARE(Geladen.Filename, Pfad);
    QVERIFY(Geladen.Ident(Klasse5a));
}

void TstKlassendatei::zahlen_data() {
    QTest::addColumn<qint32>("Zahl");
    QTest::addColumn<QString>("Bytes");
    QTest::newRow("1") << 1 << "01 00 00 00";
    QTest::newRow("256") << 256 << "00 00 00 01";
    QTest::newRow("43906") << 43906 << "82 00 00 AB";
    QTest::newRow("16909060") << 16909060 << "04 01 02 03";
    QTest::newRow("-1") << -1 << "FF FF FF FF";
    QTest::newRow("INT32_MIN") << std::numeric_limits<qint32>::min() << "00 80 00 00";
}

void TstKlassendatei::zahlen() {
    // A class with one empty-named subject and one week: the week key stands at bytes 19 to 22.
    QFETCH(qint32, Zahl);
    QFETCH(QString, Bytes);
    // Class and subject names are empty, so only the key changes between rows. The bytes before
    // and after the four key bytes stay fixed.
    const TDaten Daten = Klasse("", {{"", {{Zahl, ""}}}});
    const QByteArray Datei = Geschrieben(Daten);
    QCOMPARE(AlsHex(Datei), AlsHex(AusHex("00 05 53 47 56 30 31 00 00 01 00 00 00 00 00 01 00 00 00") + AusHex(Bytes) +
                                   AusHex("00 00")));
    TDaten Zurueck;
    QCOMPARE(Gelesen(Datei, Zurueck), TLadeErgebnis::Gelesen);
    // Reading back must return the same key, including -1 and INT32_MIN.
    QCOMPARE(Zurueck.Fach(0).WochenDaten.at(0).Datum, Zahl);
}

void TstKlassendatei::lesen_data() {
    QTest::addColumn<QString>("Bytes");
    QTest::addColumn<QStringList>("Faecher");
    QTest::addColumn<QList<qint32>>("WochenDesErsten");
    // Kopf holds 11 bytes. A file may end right after them and still be a class with no subjects,
    // as the row nur Kennung und Name shows.
    const QString Kopf = QStringLiteral("00 05 53 47 56 30 31 00 02 35 61 ");
    const QString FachA = QStringLiteral("00 01 41 01 00 00 00 07 00 00 00 00 01 78 ");
    const QString FachB = QStringLiteral("00 01 42 00 00 00 00 ");
    QTest::newRow("ohne Faecher") << Kopf + "00 00 00 00" << QStringList{} << QList<qint32>{};
    QTest::newRow("nur Kennung und Name") << Kopf << QStringList{} << QList<qint32>{};
    // Two groups of one subject each must come out as one list of subjects in file order.
    QTest::newRow("zwei Gruppen") << Kopf + "01 00 00 00 " + FachA + "01 00 00 00 " + FachB << QStringList{"A", "B"}
                                  << QList<qint32>{7};
    // A group count of 0 or of -1 adds no subject, and reading goes on with the next group.
    QTest::newRow("Anzahl 0 und negativ zaehlen nichts")
        << Kopf + "00 00 00 00 FF FF FF FF 01 00 00 00 " + FachB << QStringList{"B"} << QList<qint32>{};
    // A negative week count gives a subject with no weeks.
    QTest::newRow("negative Wochenzahl") << Kopf + "01 00 00 00 00 01 41 FF FF FF FF" << QStringList{"A"}
                                         << QList<qint32>{};
    // The reader keeps weeks in file order, 14 before 7, without sorting them.
    QTest::newRow("ungeordnete Wochen bleiben in Dateifolge")
        << Kopf + "01 00 00 00 00 01 41 02 00 00 00 0E 00 00 00 00 00 07 00 00 00 00 00" << QStringList{"A"}
        << QList<qint32>{14, 7};
}

void TstKlassendatei::lesen() {
    QFETCH(QString, Bytes);
    QFETCH(QStringList, Faecher);
    QFETCH(QList<qint32>, WochenDesErsten);
    TDaten Daten;
    QCOMPARE(Gelesen(AusHex(Bytes), Daten), TLadeErgebnis::Gelesen);
    QCOMPARE(Daten.Klasse, QStringLiteral("5a"));
    QStringList Namen;
    for (const auto &Fach : Daten.Liste)
        Namen.append(Fach->Fachname);
    QCOMPARE(Namen, Faecher);
    QList<qint32> Wochen;
    // Weeks are gathered from the first subject only, and only when there is one.
    if (Daten.Count() > 0)
        for (const TWocheRec &Woche : Daten.Fach(0).WochenDaten)
            Wochen.append(Woche.Datum);
    QCOMPARE(Wochen, WochenDesErsten);
}

void TstKlassendatei::rundreise() {
    // Every character the file can hold, strings up to the longest one, keys across the 32-bit range.
    QRandomGenerator Zufall(20261209);
    QString AlleZeichen;
    // Codes 0 to 255 are used whole as the class name and as one week text.
    for (int Code = 0; Code <= 0xFF; ++Code)
        AlleZeichen.append(QChar(Code));
    const auto Zufallstext = [&](int ALaenge) {
        QString Text(ALaenge, Qt::Uninitialized);
        for (QChar &Zeichen : Text)
            Zeichen = QChar(static_cast<ushort>(Zufall.bounded(256)));
        return Text;
    };

    TDaten Daten;
    Daten.Klasse = AlleZeichen;
    TFach Lang;
    // 0xFFFF characters is the longest text tried here; the row 65536 Zeichen in nichtSpeicherbar
    // shows that one more is refused.
    Lang.Fachname = Zufallstext(0xFFFF);
    // Keys at both ends of qint32 and zero are used, one of them with an empty text.
    Lang.Add(std::numeric_limits<qint32>::min(), Zufallstext(0xFFFF));
    Lang.Add(std::numeric_limits<qint32>::max(), QString());
    Lang.Add(0, AlleZeichen);
    Daten.Add(Lang);
    for (int FachNr = 0; FachNr < 20; ++FachNr) {
        TFach Fach;
        Fach.Fachname = Zufallstext(Zufall.bounded(40));
        const int Wochen = Zufall.bounded(60);
        for (int Nr = 0; Nr < Wochen; ++Nr)
            Fach.Add(static_cast<qint32>(Zufall.generate()), Zufallstext(Zufall.bounded(3000)));
        Daten.Add(Fach);
    }
    // A default subject with an empty name and no weeks must survive the round trip as well.
    Daten.Add(TFach());

    const QByteArray Bytes = Geschrieben(Daten);
    TDaten Zurueck;
    QCOMPARE(Gelesen(Bytes, Zurueck), TLadeErgebnis::Gelesen);
    QVERIFY2(Zurueck.Ident(Daten), "die gelesene Klasse muss der geschriebenen gleichen");
    // And once more through a real file, which goes through the block buffer across many refills.
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("gross.SGV"));
    QVERIFY(Daten.SaveToFile(Pfad));
    // The file must hold exactly the bytes written to memory.
    QCOMPARE(DateiInhalt(Pfad), Bytes);
    TDaten AusDatei;
    QVERIFY(AusDatei.LoadFromFile(Pfad, false));
    QVERIFY(AusDatei.Ident(Daten));
}

void TstKlassendatei::beschaedigtAbgeschnitten() {
    // Cut a small valid file at every byte: only the cut right after the class name is a whole class file.
    const QByteArray Ganz = Geschrieben(Klasse("5a", {{"Deutsch", {{43906, "Lesen"}, {43913, ""}}}, {"M", {}}}));
    const TDaten Vorher = Klasse("alt", {{"Alt", {{7, "bleibt"}}}});
    for (int Laenge = 0; Laenge < Ganz.size(); ++Laenge) {
        // Each length starts from the same old class and Filename, so a reader that changed Ziel
        // before failing is caught.
        TDaten Ziel(Vorher, QStringLiteral("/alt.SGV"));
        const TLadeErgebnis Ergebnis = Gelesen(Ganz.left(Laenge), Ziel);
        if (Laenge == 11) {
            QCOMPARE(Ergebnis, TLadeErgebnis::Gelesen);
            QCOMPARE(Ziel.Count(), 0);
            continue;
        }
        QVERIFY2(Ergebnis == TLadeErgebnis::Beschaedigt, qPrintable(QStringLiteral("Laenge %1").arg(Laenge)));
        QVERIFY2(Ziel.Ident(Vorher) && Ziel.Filename == QStringLiteral("/alt.SGV"),
                 qPrintable(QStringLiteral("Laenge %1 hat das Ziel veraendert").arg(Laenge)));
    }
}

void TstKlassendatei::beschaedigt_data() {
    QTest::addColumn<QString>("Bytes");
    QTest::addColumn<TLadeErgebnis>("Erwartet");
    const QString Kopf = QStringLiteral("00 05 53 47 56 30 31 00 02 35 61 ");
    // Counts that promise more subjects or weeks than the remaining bytes hold make the file
    // damaged, whether they are huge or just one too many.
    QTest::newRow("riesige Fachzahl") << Kopf + "FF 7F FF FF" << TLadeErgebnis::Beschaedigt;
    QTest::newRow("Fachzahl groesser als der Rest")
        << Kopf + "02 00 00 00 00 00 00 00 00 00" << TLadeErgebnis::Beschaedigt;
    QTest::newRow("riesige Wochenzahl") << Kopf + "01 00 00 00 00 01 41 FF 7F FF FF 00 00 00 00 00 00"
                                        << TLadeErgebnis::Beschaedigt;
    QTest::newRow("Wochenzahl eins zu gross")
        << Kopf + "01 00 00 00 00 01 41 02 00 00 00 07 00 00 00 00 00" << TLadeErgebnis::Beschaedigt;
    QTest::newRow("Textlaenge ueber das Ende") << Kopf + "01 00 00 00 FF FF 41" << TLadeErgebnis::Beschaedigt;
    // One to three bytes left after the last group are damage; four more bytes are read as one
    // more group whose count is zero.
    QTest::newRow("ein Byte zu viel") << Kopf + "00 00 00 00 00" << TLadeErgebnis::Beschaedigt;
    QTest::newRow("drei Bytes zu viel") << Kopf + "00 00 00 00 00 00 00" << TLadeErgebnis::Beschaedigt;
    QTest::newRow("vier Bytes: eine leere Gruppe") << Kopf + "00 00 00 00 00 00 00 00" << TLadeErgebnis::Gelesen;
    // An empty file counts as damaged. A wrong identifier of any kind, whether different case,
    // another version, plain text or a longer identifier, is an unknown format.
    QTest::newRow("leere Datei") << "" << TLadeErgebnis::Beschaedigt;
    QTest::newRow("Kennung klein") << "00 05 73 67 76 30 31 00 00" << TLadeErgebnis::UnbekanntesFormat;
    QTest::newRow("andere Version") << "00 05 53 47 56 30 32 00 00" << TLadeErgebnis::UnbekanntesFormat;
    QTest::newRow("Text statt Klasse") << "48 61 6C 6C 6F" << TLadeErgebnis::UnbekanntesFormat;
    QTest::newRow("laengere Kennung") << "00 06 53 47 56 30 31 31 00 00" << TLadeErgebnis::UnbekanntesFormat;
}

void TstKlassendatei::beschaedigt() {
    QFETCH(QString, Bytes);
    QFETCH(TLadeErgebnis, Erwartet);
    const TDaten Vorher = Klasse("alt", {{"Alt", {{7, "bleibt"}}}});
    TDaten Ziel(Vorher, QStringLiteral("/alt.SGV"));
    QCOMPARE(Gelesen(AusHex(Bytes), Ziel), Erwartet);
    // Only a failure promises an unchanged target; a successful read replaces it.
    if (Erwartet != TLadeErgebnis::Gelesen) {
        QVERIFY(Ziel.Ident(Vorher));
        QCOMPARE(Ziel.Filename, QStringLiteral("/alt.SGV"));
    }
}

void TstKlassendatei::nichtSpeicherbar_data() {
    QTest::addColumn<QString>("Feld");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Meldungsteil");
    // The file holds only characters up to U+00FF and texts up to 65535 characters. Anything
    // beyond that, in any of the three fields, makes the class unsavable, and the message names
    // the code point or the limit.
    QTest::newRow("Euro im Wochentext") << "Text"
                                        << "5 €"
                                        << "U+20AC";
    QTest::newRow("Zeichen U+0100 im Klassennamen") << "Klasse"
                                                    << "\u0100"
                                                    << "U+0100";
    QTest::newRow("Smiley im Fachnamen") << "Fachname"
                                         << "Musik \U0001F3B5"
                                         << "U+1F3B5";
    QTest::newRow("65536 Zeichen") << "Text" << QString(65536, QLatin1Char('x')) << "65535";
}

void TstKlassendatei::nichtSpeicherbar() {
    QFETCH(QString, Feld);
    QFETCH(QString, Text);
    QFETCH(QString, Meldungsteil);
    TDaten Daten = BeispielKlasse();
    if (Feld == QLatin1String("Klasse"))
        Daten.Klasse = Text;
    else if (Feld == QLatin1String("Fachname"))
        Daten.Fach(0).Fachname = Text;
    else
        Daten.Fach(0).WochenDaten[0].Text = Text;
    QVERIFY2(KlasseNichtSpeicherbar(Daten).contains(Meldungsteil), qPrintable(KlasseNichtSpeicherbar(Daten)));
    // The unchanged example must give an empty text, which marks it as savable.
    QVERIFY(KlasseNichtSpeicherbar(BeispielKlasse()).isEmpty());

    // The writer refuses the class rather than writing lengths that do not match their bytes, and the file
    // that was there stays as it was.
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("5a.SGV"));
    // A valid file is put at the target first. The refused save must leave it byte for byte, keep
    // Filename, and leave no other file in the folder, hidden ones included.
    QVERIFY(DateiSchreiben(Pfad, AusHex(Beispiel)));
    Daten.Filename = QStringLiteral("/vorher.SGV");
    QVERIFY(!Daten.SaveToFile(Pfad));
    QCOMPARE(Daten.Filename, QStringLiteral("/vorher.SGV"));
    QCOMPARE(AlsHex(DateiInhalt(Pfad)), AlsHex(AusHex(Beispiel)));
    QCOMPARE(QDir(Ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("5a.SGV")});
}

void TstKlassendatei::schreibfehler() {
    // A device that fills up at any point makes the writer report failure.
    TDaten Gross = BeispielKlasse();
    // Two 60000-character texts make the file well over 65537 bytes. Each listed space is then too
    // small: none, 10 bytes, 65537 bytes and all but the last byte.
    Gross.Fach(0).WochenDaten[0].Text = QString(60000, QLatin1Char('x'));
    Gross.Fach(0).Add(43913, QString(60000, QLatin1Char('y')));
    const qint64 Laenge = Geschrieben(Gross).size();
    for (qint64 Platz : {qint64{0}, qint64{10}, qint64{65537}, Laenge - 1}) {
        TVollesGeraet Geraet(Platz);
        QVERIFY2(!KlasseSchreiben(Gross, Geraet), qPrintable(QStringLiteral("Platz %1").arg(Platz)));
    }
    TVollesGeraet Genug(Laenge);
    // Exactly the file's length is enough.
    QVERIFY(KlasseSchreiben(Gross, Genug));
}

void TstKlassendatei::dateienLaden() {
    QTemporaryDir Ordner;
    const TDaten Vorher = Klasse("alt", {{"Alt", {{7, "bleibt"}}}});
    // Collects every message shown while it lives, so Meldungen tells which messages appeared.
    TMeldungsRekorder Rekorder;

    // Missing file or empty name: false, unchanged, no message.
    TDaten Ziel(Vorher, QStringLiteral("/alt.SGV"));
    // A missing file and an empty path both fail silently, even with the message flag set.
    QVERIFY(!Ziel.LoadFromFile(Ordner.filePath(QStringLiteral("fehlt.SGV")), true));
    QVERIFY(!Ziel.LoadFromFile(QString(), true));
    QVERIFY(Ziel.Ident(Vorher));
    QCOMPARE(Rekorder.Meldungen, QStringList());

    // Unknown format: the message names the file without its folder, and only when asked for.
    const QString Fremd = Ordner.filePath(QStringLiteral("fremd.SGV"));
    QVERIFY(DateiSchreiben(Fremd, AusHex("00 05 73 67 76 30 31 00 00")));
    // The second argument decides whether a message is shown. false stays silent; true shows one
    // that names the file without its folder.
    QVERIFY(!Ziel.LoadFromFile(Fremd, false));
    QCOMPARE(Rekorder.Meldungen, QStringList());
    QVERIFY(!Ziel.LoadFromFile(Fremd, true));
    QCOMPARE(Rekorder.Meldungen,
             QStringList{QStringLiteral("Das Dateiformat der Datei \"fremd.SGV\" ist unbekannt!\r\nBitte installieren "
                                        "Sie die neueste Version von https://www.stundolog.de.")});
    QVERIFY(Ziel.Ident(Vorher));

    // Damaged: its own message, the class as it was.
    Rekorder.Meldungen.clear();
    const QString Kaputt = Ordner.filePath(QStringLiteral("kaputt.SGV"));
    // Beispiel without its last byte is damaged rather than of unknown format, because its
    // identifier is intact.
    QVERIFY(DateiSchreiben(Kaputt, AusHex(Beispiel).chopped(1)));
    QVERIFY(!Ziel.LoadFromFile(Kaputt, false));
    QCOMPARE(Rekorder.Meldungen, QStringList());
    QVERIFY(!Ziel.LoadFromFile(Kaputt, true));
    QCOMPARE(Rekorder.Meldungen, QStringList{QStringLiteral("Die Datei \"kaputt.SGV\" ist beschädigt!")});
    QVERIFY(Ziel.Ident(Vorher));
    QCOMPARE(Ziel.Filename, QStringLiteral("/alt.SGV"));
}

void TstKlassendatei::speichern() {
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("5a.SGV"));
    TMeldungsRekorder Rekorder;

    // The first save: no old file to back up, no message, the saved copy follows.
    TDaten Daten = BeispielKlasse();
    TDaten Gespeichert;
    QVERIFY(KlasseSpeichern(Daten, Gespeichert, Pfad, true));
    QVERIFY(Gespeichert.Ident(Daten));
    QCOMPARE(Gespeichert.Filename, Pfad);
    QVERIFY(!QFile::exists(Pfad + QStringLiteral(".BAK")));
    // The saved file must be readable and writable by its owner.
    const QFileDevice::Permissions Rechte = QFile::permissions(Pfad);
    QVERIFY2((Rechte & QFileDevice::ReadOwner) && (Rechte & QFileDevice::WriteOwner),
             "die Datei ist les- und schreibbar");

    // The second save keeps the previous content in the .BAK file, replacing an older one.
    Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("Schreiben");
    QVERIFY(KlasseSpeichern(Daten, Gespeichert, Pfad, true));
    // After the second save the .BAK holds the first content, Beispiel. The third save replaces it
    // with the second content.
    QCOMPARE(AlsHex(DateiInhalt(Pfad + QStringLiteral(".BAK"))), AlsHex(AusHex(Beispiel)));
    const QByteArray Zweite = DateiInhalt(Pfad);
    Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("Rechnen");
    QVERIFY(KlasseSpeichern(Daten, Gespeichert, Pfad, true));
    QCOMPARE(DateiInhalt(Pfad + QStringLiteral(".BAK")), Zweite);

    // Without the backup setting the .BAK file is left alone.
    Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("Malen");
    // With the backup flag false, the .BAK keeps the second content although the file changed.
    QVERIFY(KlasseSpeichern(Daten, Gespeichert, Pfad, false));
    QCOMPARE(DateiInhalt(Pfad + QStringLiteral(".BAK")), Zweite);
    TDaten Zurueck;
    QVERIFY(Zurueck.LoadFromFile(Pfad, true));
    QVERIFY(Zurueck.Ident(Daten));
    QCOMPARE(Rekorder.Meldungen, QStringList());
}

void TstKlassendatei::speichernSchreibgeschuetzt() {
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("5a.SGV"));
    QVERIFY(DateiSchreiben(Pfad, AusHex(Beispiel)));
    QVERIFY(DateiSchreiben(Pfad + QStringLiteral(".BAK"), "alt"));
    const auto NurLesen = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(Pfad, NurLesen));
    QVERIFY(QFile::setPermissions(Pfad + QStringLiteral(".BAK"), NurLesen));

    TDaten Daten = BeispielKlasse();
    Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("neu");
    TDaten Gespeichert;
    QVERIFY(KlasseSpeichern(Daten, Gespeichert, Pfad, true));
    QCOMPARE(AlsHex(DateiInhalt(Pfad + QStringLiteral(".BAK"))), AlsHex(AusHex(Beispiel)));
    TDaten Zurueck;
    QVERIFY(Zurueck.LoadFromFile(Pfad, false));
    QCOMPARE(Zurueck.Fach(0).WochenDaten[0].Text, QStringLiteral("neu"));
}

void TstKlassendatei::speichernOhneDateiname() {
    QTemporaryDir Ordner;
    TMeldungsRekorder Rekorder;
    TDaten Daten = BeispielKlasse();
    TDaten Gespeichert;
    // A path ending in the folder separator names no file. It fails like an empty path: no
    // message, Gespeichert left empty and nothing created in the folder.
    QVERIFY(!KlasseSpeichern(Daten, Gespeichert, Ordner.path() + QLatin1Char('/'), true));
    QVERIFY(!KlasseSpeichern(Daten, Gespeichert, QString(), true));
    QCOMPARE(Rekorder.Meldungen, QStringList());
    QCOMPARE(Gespeichert.Count(), 0);
    QCOMPARE(QDir(Ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TstKlassendatei::speichernFehlschlag() {
    // A save that cannot be written: the message names the class, the old file and the saved copy stay.
    QTemporaryDir Ordner;
    // There are two ways to fail: a folder without write permission, and a path whose parent is an
    // ordinary file.
    const QString Unterordner = Ordner.filePath(QStringLiteral("gesperrt"));
    QVERIFY(QDir().mkpath(Unterordner));
    const QString Pfad = Unterordner + QStringLiteral("/5a.SGV");
    QVERIFY(DateiSchreiben(Pfad, AusHex(Beispiel)));

    struct TFall {
        const char *Name;
        QString Pfad;
        bool Gesperrt;
    };
    const QList<TFall> Faelle{
        {"Ordner ohne Schreibrecht", Pfad, true},
        {"Ordner ist eine Datei", Pfad + QStringLiteral("/x.SGV"), false},
    };
    for (const TFall &Fall : Faelle) {
        if (Fall.Gesperrt) {
            // With read and execute only, the folder can be listed and entered, but no file can be
            // created or replaced in it.
            QVERIFY(QFile::setPermissions(Unterordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            if (IstRoot()) {
                // root writes anyway; the other case still shows a failed write.
                QFile::setPermissions(Unterordner,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                qInfo("%s: als root nicht pruefbar, uebersprungen", Fall.Name);
                continue;
            }
        }
        TMeldungsRekorder Rekorder;
        TDaten Daten = BeispielKlasse();
        Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("neu");
        // Gespeichert starts as class alt and must keep it, since the saved copy follows only a
        // successful save.
        TDaten Gespeichert = Klasse("alt", {});
        QVERIFY2(!KlasseSpeichern(Daten, Gespeichert, Fall.Pfad, true), Fall.Name);
        QCOMPARE(Rekorder.Meldungen, QStringList{QStringLiteral("Die Klasse \"5a\" konnte nicht gespeichert werden!")});
        QCOMPARE(Gespeichert.Klasse, QStringLiteral("alt"));
        // Write permission is restored before the old file is read and so the temporary folder can
        // be removed; in the second case the folder was never locked.
        QFile::setPermissions(Unterordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(AlsHex(DateiInhalt(Pfad)), AlsHex(AusHex(Beispiel)));
    }

    // A class the file cannot hold fails the same way, and the old file stays whole.
    TMeldungsRekorder Rekorder;
    TDaten Daten = BeispielKlasse();
    Daten.Fach(0).WochenDaten[0].Text = QStringLiteral("5 €");
    TDaten Gespeichert;
    // The refusal is reported once, and the old file still holds Beispiel.
    QVERIFY(!KlasseSpeichern(Daten, Gespeichert, Pfad, false));
    QCOMPARE(Rekorder.Meldungen.size(), 1);
    QCOMPARE(AlsHex(DateiInhalt(Pfad)), AlsHex(AusHex(Beispiel)));
}

void TstKlassendatei::klassenListe() {
    QTemporaryDir Ordner;
    // Each class's name equals its single week text, so every listed entry can be checked against
    // its own content.
    const auto Ablegen = [&](const QString &AName, const QString &AKlasse) {
        TDaten Daten = Klasse(AKlasse, {{"Fach", {{7, AKlasse}}}});
        QVERIFY(Daten.SaveToFile(Ordner.filePath(AName)));
    };
    // A folder without class files gives an empty list.
    QVERIFY(KlassenListe(Ordner.filePath(QStringLiteral("x"))).empty());

    // Listed: upper- and lower-case extension and a hidden file. Not listed: another extension, a
    // .BAK copy, a damaged file, a foreign file and a folder named like a class file. b.SGV
    // becomes owner read-only, which must not keep it off the list.
    Ablegen(QStringLiteral("b.SGV"), QStringLiteral("b"));
    Ablegen(QStringLiteral("A.SGV"), QStringLiteral("A"));
    Ablegen(QStringLiteral("a2.SGV"), QStringLiteral("a"));
    Ablegen(QStringLiteral("klein.sgv"), QStringLiteral("c"));
    Ablegen(QStringLiteral(".versteckt.SGV"), QStringLiteral("D"));
    Ablegen(QStringLiteral("keine.txt"), QStringLiteral("X"));
    Ablegen(QStringLiteral("b.SGV.BAK"), QStringLiteral("Y"));
    QVERIFY(DateiSchreiben(Ordner.filePath(QStringLiteral("kaputt.SGV")), AusHex(Beispiel).left(20)));
    QVERIFY(DateiSchreiben(Ordner.filePath(QStringLiteral("fremd.SGV")), "Hallo"));
    QVERIFY(QDir(Ordner.path()).mkdir(QStringLiteral("ordner.SGV")));
    QVERIFY(QFile::setPermissions(Ordner.filePath(QStringLiteral("b.SGV")), QFileDevice::ReadOwner));

    TMeldungsRekorder Rekorder;
    // Any path in the folder will do; only its folder part counts.
    const TKlassenListe Liste = KlassenListe(Ordner.filePath(QStringLiteral("irgendeine.SGV")));
    QStringList Namen;
    for (const TKlassenEintrag &Eintrag : Liste) {
        Namen.append(Eintrag.Text);
        QCOMPARE(Eintrag.Daten.Klasse, Eintrag.Text);
        QCOMPARE(Eintrag.Daten.Fach(0).WochenDaten.at(0).Text, Eintrag.Text);
        QVERIFY2(QFileInfo(Eintrag.Daten.Filename).absolutePath() == QDir(Ordner.path()).absolutePath(),
                 qPrintable(Eintrag.Daten.Filename));
    }
    // Five classes come back sorted by name without regard to case. A and a compare equal, so
    // their order is left open; b, c and D follow.
    QCOMPARE(Namen.size(), 5);
    QCOMPARE(QSet<QString>(Namen.begin(), Namen.begin() + 2), (QSet<QString>{"A", "a"}));
    QCOMPARE(Namen.mid(2), (QStringList{"b", "c", "D"}));
    QCOMPARE(KlassenNamen(Liste).count(QStringLiteral("\r\n")), 5);
    QCOMPARE(ZeilenNr(KlassenNamen(Liste), QStringLiteral("C")), 3);
    // Without a TUnlesbareKlassen argument, the damaged and foreign files are left out silently.
    QCOMPARE(Rekorder.Meldungen, QStringList());
}

// A named pipe called like a class file is no class: listing the folder or loading it must not wait for a
// writer. Should a call hang, the test opens the pipe's other end so that it returns, and fails.
void TstKlassendatei::pipeImOrdner() {
    QTemporaryDir Ordner;
    QVERIFY(Klasse("5a", {{"Deutsch", {{43906, "Lesen"}}}}).SaveToFile(Ordner.filePath(QStringLiteral("5a.SGV"))));
    const QString Pipe = Ordner.filePath(QStringLiteral("Pipe.SGV"));
    // mkfifo with mode 0600 creates the named pipe and returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);

    // Runs the call on its own thread and waits up to 10 seconds. A call still running is taken to
    // wait on the pipe. Opening the write end without blocking succeeds only if a reader holds the
    // pipe open, and it lets that reader's open return. The function then waits for the call,
    // whose lambda refers to this test's locals.
    const auto OhneHaengen = [&Pipe](auto AAufruf) {
        auto Ergebnis = std::async(std::launch::async, AAufruf);
        if (Ergebnis.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
            return true;
        const int Schreiber = ::open(QFile::encodeName(Pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (Schreiber >= 0)
            ::close(Schreiber);
        Ergebnis.wait();
        return false;
    };
    TKlassenListe Liste;
    QVERIFY2(OhneHaengen([&] { Liste = KlassenListe(Pipe); }), "KlassenListe waits on the pipe");
    // Only 5a.SGV is a class; the pipe is skipped although its name matches.
    QCOMPARE(Liste.size(), std::size_t{1});
    QCOMPARE(Liste.front().Text, QStringLiteral("5a"));
    TLadeErgebnis Ergebnis = TLadeErgebnis::Gelesen;
    TDaten Daten;
    QVERIFY2(OhneHaengen([&] { Ergebnis = KlasseLaden(Pipe, Daten); }), "KlasseLaden waits on the pipe");
    // Loading the pipe directly gives NichtLesbar and leaves Daten empty.
    QCOMPARE(Ergebnis, TLadeErgebnis::NichtLesbar);
    QCOMPARE(Daten.Count(), 0);
}

// A class file that cannot be read is named with why: by the list of the folder (which leaves it out of the list
// and stays silent) and by a load with the message on, once. The disk's read error needs the failing file system
// (root); a missing read permission can only be shown without root, which reads every file.
void TstKlassendatei::unlesbar_data() {
    QTest::addColumn<QString>("Art");
    QTest::addColumn<TLadeErgebnis>("Ergebnis");
    QTest::addColumn<bool>("Gemeldet");   // by KlassenListe: a folder is no class file
    QTest::addColumn<QString>("Grund");   // in the notice of the list
    QTest::addColumn<QString>("Meldung"); // of the load, without the file's name
    // Each reason text ends in an opening bracket; the rest of the message is not compared.
    QTest::newRow("Lesefehler des Datenträgers")
        << "Lesefehler" << TLadeErgebnis::NichtLesbar << true << "Der Datenträger meldet beim Lesen einen Fehler ("
        << "\" kann nicht gelesen werden: Der Datenträger meldet "
           "beim Lesen einen Fehler (";
    QTest::newRow("ohne Leserecht")
        << "ohne Leserecht" << TLadeErgebnis::NichtLesbar << true
        << "Sie haben keine Berechtigung, diese Datei zu lesen."
        << "\" kann nicht gelesen werden: Sie haben keine Berechtigung, diese Datei zu lesen.";
    QTest::newRow("Ordner") << "Ordner" << TLadeErgebnis::NichtLesbar << false << ""
                            << "\" kann nicht gelesen werden: Das ist ein Ordner, keine Datei.";
    QTest::newRow("beschädigt") << "Beschaedigt" << TLadeErgebnis::Beschaedigt << true << "Die Datei ist beschädigt."
                                << "\" ist beschädigt!";
    QTest::newRow("unbekanntes Format") << "Fremd" << TLadeErgebnis::UnbekanntesFormat << true
                                        << "Das Dateiformat ist unbekannt."
                                        << "\" ist unbekannt!";
}

void TstKlassendatei::unlesbar() {
    QFETCH(QString, Art);
    QFETCH(TLadeErgebnis, Ergebnis);
    QFETCH(bool, Gemeldet);
    QFETCH(QString, Grund);
    QFETCH(QString, Meldung);

    // Ordner is the folder for the files; for the read-error row it becomes the root of the
    // failing file system.
    QTemporaryDir Temp;
    Fehlerdateisystem::TFehlerDateisystem Fs;
    QString Ordner = Temp.path() + QLatin1Char('/');
    if (Art == QLatin1String("Lesefehler")) {
        // Unmoeglich returns why the failing file system cannot be used here, and an empty text
        // when it can; the row is skipped otherwise.
        if (const QString Warum = Fehlerdateisystem::Unmoeglich(); !Warum.isEmpty())
            QSKIP(qPrintable(Warum));
        const QString Fehler = Fs.Einhaengen();
        QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
        Ordner = Fs.Wurzel();
    }
    if (Art == QLatin1String("ohne Leserecht") && IstRoot())
        QSKIP("root reads every file: run this test as another user to cover a missing read permission");

    QVERIFY(Klasse("5a", {{"Deutsch", {{43906, "Lesen"}}}}).SaveToFile(Ordner + QStringLiteral("5a.SGV")));
    const QString Datei = Ordner + QStringLiteral("6b.SGV");
    if (Art == QLatin1String("Ordner"))
        QVERIFY(QDir().mkdir(Datei));
    else if (Art == QLatin1String("Beschaedigt"))
        QVERIFY(DateiSchreiben(Datei, AusHex(Beispiel).chopped(1)));
    else if (Art == QLatin1String("Fremd"))
        QVERIFY(DateiSchreiben(Datei, "Hallo"));
    else
        QVERIFY(Klasse("6b", {{"Englisch", {}}}).SaveToFile(Datei));
    if (Art == QLatin1String("ohne Leserecht"))
        QVERIFY(QFile::setPermissions(Datei, QFileDevice::WriteOwner));
    // Every row marks 6b.SGV for read errors, and this must succeed whether or not the failing
    // file system was mounted.
    QVERIFY(Fs.Setzen({Fehlerdateisystem::TFehler::Lesen}, QStringLiteral("6b.SGV")));

    TMeldungsRekorder Rekorder;
    TUnlesbareKlassen Unlesbar;
    // Datei serves as any path in the folder. The list holds only 5a, and unless 6b.SGV is a
    // folder, its reason goes to Unlesbar.
    const TKlassenListe Liste = KlassenListe(Datei, &Unlesbar);
    QCOMPARE(Liste.size(), std::size_t{1});
    QCOMPARE(Liste.front().Text, QStringLiteral("5a"));
    // Without the second argument, the same list comes back.
    QCOMPARE(KlassenListe(Datei).size(), std::size_t{1});
    QCOMPARE(Unlesbar.size(), std::size_t{Gemeldet ? 1u : 0u});
    if (Gemeldet) {
        QCOMPARE(Unlesbar.front().Datei, Datei);
        QCOMPARE(Unlesbar.front().Ergebnis, Ergebnis);
        const QString Hinweis = MeldungUnlesbareKlassen(Unlesbar, false);
        QVERIFY2(Hinweis.startsWith(QStringLiteral("Die Klassendatei \"6b.SGV\" kann nicht gelesen werden: ") + Grund),
                 qPrintable(Hinweis));
    }
    QCOMPARE(Rekorder.Meldungen, QStringList());

    // Ziel starts as the example class and must still be it after both failed loads.
    TDaten Ziel = BeispielKlasse();
    QVERIFY(!Ziel.LoadFromFile(Datei, false));
    QCOMPARE(Rekorder.Meldungen, QStringList());
    QVERIFY(!Ziel.LoadFromFile(Datei, true));
    QCOMPARE(Rekorder.Meldungen.size(), 1);
    // The message quotes the file name without its folder, followed by the row's text.
    QVERIFY2(Rekorder.Meldungen.front().contains(QStringLiteral("\"6b.SGV") + Meldung),
             qPrintable(Rekorder.Meldungen.front()));
    QVERIFY(Ziel.Ident(BeispielKlasse()));
}

// Several files that cannot be read: the notice names each on a line of its own, in the order of their names.
void TstKlassendatei::unlesbareMehrere() {
    QTemporaryDir Ordner;
    // b.SGV has a foreign format and A.SGV is damaged. The notice lists A before b, so the names
    // compare without regard to case.
    QVERIFY(DateiSchreiben(Ordner.filePath(QStringLiteral("b.SGV")), "Hallo"));
    QVERIFY(DateiSchreiben(Ordner.filePath(QStringLiteral("A.SGV")), AusHex(Beispiel).chopped(1)));
    TUnlesbareKlassen Unlesbar;
    // Neither file is readable, so the list is empty and both files land in Unlesbar.
    QVERIFY(KlassenListe(Ordner.filePath(QStringLiteral("x")), &Unlesbar).empty());
    // With the second argument true, the notice starts with the count and ends with the line that
    // no class can be opened. Its lines are joined by CRLF.
    QCOMPARE(MeldungUnlesbareKlassen(Unlesbar, true).split(QStringLiteral("\r\n")),
             (QStringList{"2 Klassendateien können nicht gelesen werden:", "\"A.SGV\": Die Datei ist beschädigt.",
                          "\"b.SGV\": Das Dateiformat ist unbekannt.", "Keine Klasse kann geöffnet werden."}));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication before running the slots.
QTEST_GUILESS_MAIN(TstKlassendatei)
#include "tst_klassendatei.moc"
