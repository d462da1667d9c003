/*
 * Tests the copy, compare and folder routines of Kopieren against real files in a temporary folder
 * with a source and a target subfolder, made fresh for every test row. Each case lays out files
 * with the shared helpers, then runs CopyDateienOk, CheckDateienOk or a folder or name routine
 * with the reporter of a TProtokoll. That TProtokoll collects log lines, errors, hints and the
 * size of each block handled. Copying and comparing both go in blocks of at most 65537 bytes, so
 * many rows sit on a block boundary. A failed or stopped copy is expected to leave the old target
 * file in place and nothing else behind.
 */
#include "backup/Kopieren.h"

#include "Sicherungshilfe.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>

using namespace Sicherungshilfe;

namespace {
using TGroessen = QList<qint64>;
}

// The run without its window: folder checks, copying in blocks and the byte-by-byte comparison, on files in
// temporary folders.
class TstKopieren : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row of every test function, so no case sees files left by another.
    void init();
    // Runs after every row, even after a failed check, because QtTest calls it whatever the row's
    // outcome.
    void cleanup();

    // Each row gives a file length and the block sizes the run must report, both when copying and
    // when comparing.
    void bloecke_data();
    void bloecke();
    void datendateien();
    void namensgleiche();
    void logZeilen_data();
    void logZeilen();
    void leererOrdner();
    void zielErsetzt_data();
    void zielErsetzt();
    void andereDateienBleiben();
    void kopierFehler_data();
    void kopierFehler();
    void abbruchLaesstAltesZiel();
    void vergleich_data();
    void vergleich();
    void abbruch_data();
    void abbruch();
    void ordnerVorbereiten_data();
    void ordnerVorbereiten();
    void nichtLesbarGrund_data();
    void nichtLesbarGrund();
    void kopieNurAlsKlasse_data();
    void kopieNurAlsKlasse();
    void aufbewahrOrdnerName();
    void aufbewahrenGescheitert();

private:
    // Both paths end in a slash; the expected messages below append names directly, as in
    // "%1Vor/der/".
    QString Quelle() const { return FOrdner->path() + QStringLiteral("/quelle/"); }
    QString Ziel() const { return FOrdner->path() + QStringLiteral("/ziel/"); }
    // Held by pointer so that init can make a new folder for each row and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> FOrdner;
};

// The source and target folders both exist before each case; the missing-folder cases build their
// own paths instead.
void TstKopieren::init() {
    FOrdner = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(Quelle()));
    QVERIFY(QDir().mkpath(Ziel()));
}

void TstKopieren::cleanup() {
    // Write-protected files and folders of a case must not keep the folder from being removed.
    for (const QString &Ordner : {Quelle(), Ziel()})
        QFile::setPermissions(Ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Destroying the QTemporaryDir removes the folder and all it holds.
    FOrdner.reset();
}

void TstKopieren::bloecke_data() {
    QTest::addColumn<qint64>("Laenge");
    QTest::addColumn<TGroessen>("Bloecke"); // the blocks copied, and again compared
    QTest::newRow("leer") << qint64(0) << TGroessen{};
    QTest::newRow("ein Byte") << qint64(1) << TGroessen{1};
    // One byte short of the block size still makes a single block.
    QTest::newRow("65536 Bytes") << qint64(65536) << TGroessen{65536};
    QTest::newRow("genau ein Block") << qint64(65537) << TGroessen{65537};
    // 65538 bytes give one full block of 65537 and a last block of 1.
    QTest::newRow("ein Byte mehr") << qint64(65538) << TGroessen{65537, 1};
    QTest::newRow("drei volle Bloecke") << qint64(3 * 65537) << TGroessen{65537, 65537, 65537};
    // 200000 = 3 × 65537 + 3389, so three full blocks and a short fourth.
    QTest::newRow("200 KB") << qint64(200000) << TGroessen{65537, 65537, 65537, 3389};
}

// The same file is copied and then compared, so the block list is checked for both phases.
void TstKopieren::bloecke() {
    QFETCH(qint64, Laenge);
    QFETCH(TGroessen, Bloecke);
    const QByteArray Bytes = Muster(Laenge);
    QVERIFY(Schreiben(Quelle() + QStringLiteral("5a.SGV"), Bytes));

    TProtokoll Kopie;
    // The third argument true is the backing-up direction, which only changes how log lines name
    // the paths.
    QVERIFY(CopyDateienOk(Quelle(), Ziel(), true, Kopie.Melder()));
    QCOMPARE(Kopie.Bloecke, Bloecke);
    QCOMPARE(Lesen(Ziel() + QStringLiteral("5a.SGV")), Bytes);
    QCOMPARE(Inhalt(Ziel()), QStringList{QStringLiteral("5a.SGV")}); // no temporary file is left
    QVERIFY(Kopie.Fehler.isEmpty());

    TProtokoll Vergleich;
    QVERIFY(CheckDateienOk(Quelle(), Ziel(), true, Vergleich.Melder()));
    QCOMPARE(Vergleich.Bloecke, Bloecke);
    QVERIFY(Vergleich.Fehler.isEmpty());
}

// Lays out every kind of entry that could pass or fail the data file filter: the extension in any
// letter case, hidden names, backup and other extensions, a folder, a subfolder, a good and a
// dangling link and a named pipe.
void TstKopieren::datendateien() {
    for (const char *Name : {"b.sgv", "A.SGV", "c.Sgv", ".versteckt.SGV", "d.SGV.BAK", "e.txt", "SGV", "f.SGVX"})
        QVERIFY(Schreiben(Quelle() + QString::fromLatin1(Name), "x"));
    QVERIFY(QDir().mkpath(Quelle() + QStringLiteral("ordner.SGV")));
    QVERIFY(Schreiben(Quelle() + QStringLiteral("unter/g.SGV"), "x"));
    QVERIFY(QFile::link(Quelle() + QStringLiteral("A.SGV"), Quelle() + QStringLiteral("h.SGV")));
    QVERIFY(QFile::link(Quelle() + QStringLiteral("fehlt.SGV"), Quelle() + QStringLiteral("i.SGV")));
    // A pipe named like a data file would block a reader, so it must not be listed.
    QVERIFY(mkfifo(QFile::encodeName(Quelle() + QStringLiteral("j.SGV")).constData(), 0600) == 0);

    // Only regular files and links directly in the folder whose name ends in ".SGV" in any letter
    // case are expected; ".BAK", ".txt", "SGVX" and a bare "SGV" are not.
    const QStringList Erwartet{".versteckt.SGV", "A.SGV", "b.sgv", "c.Sgv", "h.SGV", "i.SGV"};
    QCOMPARE(Kopieren::Datendateien(Quelle()), Erwartet);
    QVERIFY(DatendateienVorhanden(Quelle()));
    // A folder that does not exist reports no data files rather than failing.
    QVERIFY(!DatendateienVorhanden(Quelle() + QStringLiteral("unter/leer/")));
    QVERIFY(!DatendateienVorhanden(FOrdner->path() + QStringLiteral("/gibtsnicht/")));
    // The folder "ordner.SGV", the pipe and the subfolder's file are neither copied nor compared.
    QCOMPARE(Kopieren::DatendateienGroesse(Quelle()), qint64(5)); // the dangling link counts nothing
}

// Names that only letter case tells apart are found before a backup, and left out of copying and comparing.
void TstKopieren::namensgleiche() {
    // Each file holds its own UTF-8 name as content, which gives the byte counts checked below;
    // the umlaut pair tests case folding beyond ASCII.
    for (const char *Name :
         {"5a.SGV", "5A.sgv", "6b.SGV", "\xc3\x84rzte.SGV", "\xc3\xa4RZTE.sgv", "5a.SGV.BAK", "7c.SGV"})
        QVERIFY(Schreiben(Quelle() + QString::fromUtf8(Name), QByteArray(Name)));
    // Each group lists its names in sorted order, and the ".BAK" file with the same stem does not
    // form a group.
    QCOMPARE(Kopieren::Namensgleiche(Quelle()),
             (QList<QStringList>{{"5A.sgv", "5a.SGV"}, {"\u00C4rzte.SGV", "\u00E4RZTE.sgv"}}));
    QVERIFY(Kopieren::Namensgleiche(Ziel()).isEmpty());

    const QStringList Auslassen{"5A.sgv", "5a.SGV"};
    // Sizes after skipping the pair: "6b.SGV" and "7c.SGV" hold 6 bytes each, the two umlaut names
    // 10 each (Ä and ä take two bytes in UTF-8), which gives 32.
    QCOMPARE(Kopieren::DatendateienGroesse(Quelle(), Auslassen), qint64(6 + 10 + 10 + 6));
    TProtokoll Lauf;
    // Both names of a pair are skipped, not just one, since either could overwrite the other on
    // the backup medium.
    QVERIFY(CopyDateienOk(Quelle(), Ziel(), true, Lauf.Melder(), Auslassen));
    QCOMPARE(Inhalt(Ziel()), (QStringList{"6b.SGV", "7c.SGV", "\u00C4rzte.SGV", "\u00E4RZTE.sgv"}));
    QVERIFY(CheckDateienOk(Quelle(), Ziel(), true, Lauf.Melder(), Auslassen));
    QVERIFY(Lauf.Fehler.isEmpty());
    // The skipped files must not even appear in a log line.
    QVERIFY(!Lauf.Zeilen.join(QLatin1Char('\n')).contains(QStringLiteral("5a.SGV")));

    // The message uses CRLF line breaks and quotes each name and the data folder.
    QCOMPARE(
        Kopieren::MeldungNamensgleiche({{"5A.sgv", "5a.SGV"}}, QStringLiteral("/home/l/Stundolog/")),
        QStringLiteral("Nicht gesichert wurden:\r\n\"5A.sgv\" und \"5a.SGV\"\r\nDiese Dateinamen unterscheiden sich "
                       "nur in der Groß- und Kleinschreibung. Auf USB-Sticks und Speicherkarten (FAT, exFAT) wären "
                       "sie ein und dieselbe Datei: Eine Klasse würde die andere überschreiben.\r\nBitte benennen "
                       "Sie im Datenordner \"/home/l/Stundolog/\" die Dateien so um, dass sich ihre Namen auch in "
                       "anderen Buchstaben unterscheiden, und sichern Sie dann erneut."));
}

void TstKopieren::logZeilen_data() {
    QTest::addColumn<bool>("SichernS");
    QTest::addColumn<QString>("Kopiere");
    QTest::addColumn<QString>("Vergleiche");
    // %1 and %2 stand for the source and target folder without their trailing slash, filled in by
    // the test.
    QTest::newRow("sichern") << true << "Kopiere: \"5a.SGV\" --> \"%2/5a.SGV\" ..."
                             << "Vergleiche: \"5a.SGV\" --> \"%2/5a.SGV\" ...";
    QTest::newRow("wiederherstellen") << false << "Kopiere: \"%1/5a.SGV\" --> \"5a.SGV\" ..."
                                      << "Vergleiche: \"%1/5a.SGV\" --> \"5a.SGV\" ...";
}

// The backup side of a run is always named in full, the data side by file name only: when backing
// up that is the target, when restoring the source.
void TstKopieren::logZeilen() {
    QFETCH(bool, SichernS);
    QFETCH(QString, Kopiere);
    QFETCH(QString, Vergleiche);
    QVERIFY(Schreiben(Quelle() + QStringLiteral("5a.SGV"), "SGV01"));
    QVERIFY(Schreiben(Quelle() + QStringLiteral("6b.SGV"), "SGV01"));
    TProtokoll Lauf;
    QVERIFY(CopyDateienOk(Quelle(), Ziel(), SichernS, Lauf.Melder()));
    // Every file's Kopiere line comes before any Vergleiche line, because the whole copy finishes
    // before the compare begins.
    QVERIFY(CheckDateienOk(Quelle(), Ziel(), SichernS, Lauf.Melder()));
    // chopped(1) drops the trailing slash so the path matches the form used in the log line.
    const auto Pfade = [this](QString AZeile) {
        return AZeile.replace(QStringLiteral("%1"), Quelle().chopped(1))
            .replace(QStringLiteral("%2"), Ziel().chopped(1));
    };
    const auto Datei6b = [](QString AZeile) { return AZeile.replace(QStringLiteral("5a"), QStringLiteral("6b")); };
    QCOMPARE(Lauf.Zeilen,
             (QStringList{Pfade(Kopiere), Datei6b(Pfade(Kopiere)), Pfade(Vergleiche), Datei6b(Pfade(Vergleiche))}));
}

// With no data files in the source, both phases succeed, log nothing and leave the target's
// existing files alone.
void TstKopieren::leererOrdner() {
    QVERIFY(Schreiben(Ziel() + QStringLiteral("alt.SGV"), "alt"));
    TProtokoll Lauf;
    QVERIFY(CopyDateienOk(Quelle(), Ziel(), true, Lauf.Melder()));
    QVERIFY(CheckDateienOk(Quelle(), Ziel(), true, Lauf.Melder()));
    QVERIFY(Lauf.Zeilen.isEmpty());
    QVERIFY(Lauf.Fehler.isEmpty());
    QCOMPARE(Inhalt(Ziel()), QStringList{QStringLiteral("alt.SGV")});
}

void TstKopieren::zielErsetzt_data() {
    QTest::addColumn<bool>("ZielGeschuetztS");
    QTest::addColumn<bool>("QuelleGeschuetztS");
    QTest::newRow("Ziel schreibgeschuetzt") << true << false;
    QTest::newRow("Quelle schreibgeschuetzt") << false << true;
    QTest::newRow("beide schreibgeschuetzt") << true << true;
}

// The new file spans two blocks and the old target is longer, so a copy that wrote over the old
// file in place would leave a tail behind.
void TstKopieren::zielErsetzt() {
    QFETCH(bool, ZielGeschuetztS);
    QFETCH(bool, QuelleGeschuetztS);
    const QByteArray Neu = Muster(70000, 2);
    QVERIFY(Schreiben(Quelle() + QStringLiteral("5a.SGV"), Neu));
    QVERIFY(Schreiben(Ziel() + QStringLiteral("5a.SGV"), Muster(100000, 3)));
    // Read bits only: the file can no longer be written or opened for writing by its owner.
    const QFile::Permissions Lesbar = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    if (ZielGeschuetztS)
        QVERIFY(QFile::setPermissions(Ziel() + QStringLiteral("5a.SGV"), Lesbar));
    if (QuelleGeschuetztS)
        QVERIFY(QFile::setPermissions(Quelle() + QStringLiteral("5a.SGV"), Lesbar));

    TProtokoll Lauf;
    QVERIFY(CopyDateienOk(Quelle(), Ziel(), true, Lauf.Melder()));
    QVERIFY(CheckDateienOk(Quelle(), Ziel(), true, Lauf.Melder()));
    QCOMPARE(Lesen(Ziel() + QStringLiteral("5a.SGV")), Neu);
    // A copy is a new file with normal attributes, whatever the source's or the old target's were.
    QVERIFY(QFileInfo(Ziel() + QStringLiteral("5a.SGV")).permissions().testFlag(QFile::WriteOwner));
    QCOMPARE(Inhalt(Ziel()), QStringList{QStringLiteral("5a.SGV")});
}

// Only files with a namesake in the source are replaced; files found only in the target and backup
// files must survive untouched.
void TstKopieren::andereDateienBleiben() {
    QVERIFY(Schreiben(Quelle() + QStringLiteral("5a.SGV"), "neu 5a"));
    // The old content is longer than the new, so any leftover tail would show in the comparison.
    QVERIFY(Schreiben(Ziel() + QStringLiteral("5a.SGV"), "alt 5a, laenger als neu"));
    QVERIFY(Schreiben(Ziel() + QStringLiteral("7c.SGV"), "nur im Ziel"));
    QVERIFY(Schreiben(Ziel() + QStringLiteral("5a.SGV.BAK"), "Sicherung"));
    TProtokoll Lauf;
    QVERIFY(CopyDateienOk(Quelle(), Ziel(), true, Lauf.Melder()));
    QVERIFY(CheckDateienOk(Quelle(), Ziel(), true, Lauf.Melder()));
    QCOMPARE(Lesen(Ziel() + QStringLiteral("5a.SGV")), QByteArray("neu 5a"));
    QCOMPARE(Lesen(Ziel() + QStringLiteral("7c.SGV")), QByteArray("nur im Ziel"));
    QCOMPARE(Lesen(Ziel() + QStringLiteral("5a.SGV.BAK")), QByteArray("Sicherung"));
    QCOMPARE(Inhalt(Ziel()), (QStringList{"5a.SGV", "5a.SGV.BAK", "7c.SGV"}));
}

void TstKopieren::kopierFehler_data() {
    QTest::addColumn<QString>("Art");
    QTest::newRow("verwaister Link") << "Link";
    QTest::newRow("ohne Leserecht") << "Recht";
    QTest::newRow("Zielordner fehlt") << "Zielordner";
    QTest::newRow("Zielordner schreibgeschuetzt") << "ZielGeschuetzt";
}

// Four ways the copy fails: an unreadable link, a file without read permission, a missing target
// folder and a target folder that cannot be written.
void TstKopieren::kopierFehler() {
    QFETCH(QString, Art);
    // These two cases rest on permission bits, which a root process ignores.
    if ((Art == QLatin1String("Recht") || Art == QLatin1String("ZielGeschuetzt")) && IstRoot())
        QSKIP("root reads and writes past the permission bits; the real-volume test covers a read-only medium");
    // "a" comes before "b": the first file is copied, the second fails.
    QVERIFY(Schreiben(Quelle() + QStringLiteral("a.SGV"), "erste"));
    QString ZielOrdner = Ziel();
    if (Art == QLatin1String("Link")) {
        QVERIFY(QFile::link(Quelle() + QStringLiteral("weg.SGV"), Quelle() + QStringLiteral("b.SGV")));
    } else {
        QVERIFY(Schreiben(Quelle() + QStringLiteral("b.SGV"), "zweite"));
        if (Art == QLatin1String("Recht"))
            QVERIFY(QFile::setPermissions(Quelle() + QStringLiteral("b.SGV"), QFile::WriteOwner));
        if (Art == QLatin1String("Zielordner"))
            ZielOrdner = FOrdner->path() + QStringLiteral("/gibtsnicht/");
        if (Art == QLatin1String("ZielGeschuetzt"))
            QVERIFY(QFile::setPermissions(ZielOrdner, QFile::ReadOwner | QFile::ExeOwner));
    }

    TProtokoll Lauf;
    // The run stops at the first failure and reports it as an error.
    QVERIFY(!CopyDateienOk(Quelle(), ZielOrdner, true, Lauf.Melder()));
    // A target-side failure hits the first file; a source-side failure hits "b.SGV" after "a.SGV"
    // went through.
    const QString Gescheitert = Art == QLatin1String("Zielordner") || Art == QLatin1String("ZielGeschuetzt")
                                    ? QStringLiteral("a.SGV")
                                    : QStringLiteral("b.SGV");
    // The message names the failing source file in full and the target folder as passed, with its
    // trailing slash.
    QCOMPARE(Lauf.Fehler, QStringList{QStringLiteral("Fehler beim Kopieren der Datei \"%1\" nach \"%2\"!\r\n"
                                                     "Der Kopiervorgang wird abgebrochen.")
                                          .arg(Quelle() + Gescheitert, ZielOrdner)});
    // One "Kopiere" log line per file attempted: one if "a.SGV" failed, two if "b.SGV" did.
    QCOMPARE(Lauf.Zeilen.size(), Gescheitert == QLatin1String("a.SGV") ? 1 : 2);
    if (Gescheitert == QLatin1String("b.SGV")) {
        // What was copied before the error stays; nothing half-written is left.
        QCOMPARE(Lesen(ZielOrdner + QStringLiteral("a.SGV")), QByteArray("erste"));
        QCOMPARE(Inhalt(ZielOrdner), QStringList{QStringLiteral("a.SGV")});
    }
}

// The 300000-byte source crosses the 100000-byte limit while being written, while the old
// 50000-byte target was written before the limit was set.
void TstKopieren::abbruchLaesstAltesZiel() {
    // A file size limit makes the write fail part-way, as a full medium does.
    const QByteArray Alt = Muster(50000, 4);
    QVERIFY(Schreiben(Quelle() + QStringLiteral("5a.SGV"), Muster(300000, 5)));
    QVERIFY(Schreiben(Ziel() + QStringLiteral("5a.SGV"), Alt));
    rlimit Vorher{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &Vorher) == 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    const auto AlterHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Grenze = Vorher;
    Grenze.rlim_cur = 100000;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &Grenze) == 0);
    TProtokoll Lauf;
    const bool Ok = CopyDateienOk(Quelle(), Ziel(), true, Lauf.Melder());
    // The old limit and handler come back before any check, because a failed QVERIFY returns at
    // once and would leave them in force for the rest of the tests.
    setrlimit(RLIMIT_FSIZE, &Vorher);
    std::signal(SIGXFSZ, AlterHandler);

    QVERIFY(!Ok);
    QCOMPARE(Lauf.Fehler.size(), 1);
    // The old target content must be untouched and no partial file may remain beside it.
    QCOMPARE(Lesen(Ziel() + QStringLiteral("5a.SGV")), Alt);
    QCOMPARE(Inhalt(Ziel()), QStringList{QStringLiteral("5a.SGV")});
}

void TstKopieren::vergleich_data() {
    QTest::addColumn<QByteArray>("QuellBytes");
    QTest::addColumn<QByteArray>("ZielBytes");
    QTest::addColumn<bool>("GleichS");
    // Block is exactly one block long and Gross spans four blocks: 3 × 65537 + 3389.
    const QByteArray Block = Muster(65537);
    const QByteArray Gross = Muster(200000);
    QByteArray MitteGeaendert = Gross;
    // Flipping the lowest bit makes the byte differ for any value; byte 100000 lies in the second
    // block, which runs from 65537 to 131073.
    MitteGeaendert[100000] = static_cast<char>(MitteGeaendert[100000] ^ 0x01);
    QByteArray LetztesGeaendert = Block;
    // Index 65536 is the last byte of the first block, so an off-by-one compare limit would miss
    // it.
    LetztesGeaendert[65536] = static_cast<char>(LetztesGeaendert[65536] ^ 0x80);
    QTest::newRow("zwei leere") << QByteArray() << QByteArray() << true;
    QTest::newRow("leer gegen nicht leer") << QByteArray() << QByteArray("x") << false;
    QTest::newRow("nicht leer gegen leer") << QByteArray("x") << QByteArray() << false;
    QTest::newRow("gleich, ein Block") << Block << Block << true;
    QTest::newRow("gleich, vier Bloecke") << Gross << Gross << true;
    QTest::newRow("Byte in der Mitte") << Gross << MitteGeaendert << false;
    QTest::newRow("letztes Byte des Blocks") << Block << LetztesGeaendert << false;
    // The first block matches exactly and the difference is only in length, which the compare must
    // notice at the block boundary.
    QTest::newRow("Ziel laenger, an der Blockgrenze") << Block << Block + Muster(65537, 9) << false;
    QTest::newRow("Quelle laenger, an der Blockgrenze") << Block + Muster(65537, 9) << Block << false;
    // One byte shorter or longer at the end of the last block must also count as a difference.
    QTest::newRow("Ziel ein Byte kuerzer") << Gross << Gross.left(199999) << false;
    QTest::newRow("Ziel ein Byte laenger") << Gross << Gross + "x" << false;
}

// Only the compare runs here, with the target written directly; the message names both files in
// full.
void TstKopieren::vergleich() {
    QFETCH(QByteArray, QuellBytes);
    QFETCH(QByteArray, ZielBytes);
    QFETCH(bool, GleichS);
    QVERIFY(Schreiben(Quelle() + QStringLiteral("5a.SGV"), QuellBytes));
    QVERIFY(Schreiben(Ziel() + QStringLiteral("5a.SGV"), ZielBytes));
    TProtokoll Lauf;
    QCOMPARE(CheckDateienOk(Quelle(), Ziel(), false, Lauf.Melder()), GleichS);
    const QStringList Fehler{QStringLiteral("Fehler beim Vergleichen der Datei \"%1\" mit \"%2\"!\r\n"
                                            "Der Vergleichvorgang wird abgebrochen.")
                                 .arg(Quelle() + QStringLiteral("5a.SGV"), Ziel() + QStringLiteral("5a.SGV"))};
    QCOMPARE(Lauf.Fehler, GleichS ? QStringList() : Fehler);
}

void TstKopieren::abbruch_data() {
    QTest::addColumn<bool>("BeimVergleichS");
    // NachBloecken counts blocks reported in the phase being stopped.
    QTest::addColumn<int>("NachBloecken"); // the stop is asked for after so many blocks of the phase
    QTest::newRow("vor dem ersten Block") << false << 0;
    QTest::newRow("mitten in der zweiten Datei") << false << 4;
    QTest::newRow("beim Vergleich") << true << 4;
}

// A stop asked for through the reporter ends the run before the next block: no message, the file under way
// keeps its previous copy and leaves no temporary file, the files before it are complete.
void TstKopieren::abbruch() {
    QFETCH(bool, BeimVergleichS);
    QFETCH(int, NachBloecken);
    QVERIFY(Schreiben(Quelle() + QStringLiteral("a.SGV"), Muster(3 * 65537, 1)));
    QVERIFY(Schreiben(Quelle() + QStringLiteral("b.SGV"), Muster(3 * 65537, 2)));
    QVERIFY(Schreiben(Quelle() + QStringLiteral("c.SGV"), Muster(10, 3)));
    QVERIFY(Schreiben(Ziel() + QStringLiteral("b.SGV"), "alte Sicherung"));
    TProtokoll Lauf;
    QStringList Kopiert, Gleich;
    // The copied reporter keeps filling Lauf, so Lauf.Bloecke grows as blocks go by, while Kopiert
    // and Gleich record which files completed.
    TKopierMelder Melder = Lauf.Melder();
    Melder.Kopiert = [&Kopiert](const QString &AName) { Kopiert.append(AName); };
    Melder.Gleich = [&Gleich](const QString &AName) { Gleich.append(AName); };
    // When the stop is meant for the compare, counting stays off during the copy so that the copy
    // finishes in full.
    bool ZaehlenS = !BeimVergleichS;
    // Asked before each block: with 4 the three blocks of a and the first of b pass and the fifth
    // never starts.
    Melder.Abbruch = [&] { return ZaehlenS && Lauf.Bloecke.size() >= NachBloecken; };
    if (!BeimVergleichS) {
        // A stopped run returns false, like a failed one, yet without any message.
        QVERIFY(!CopyDateienOk(Quelle(), Ziel(), true, Melder));
        // With a stop after four blocks, only a is complete; with 0 nothing is.
        QCOMPARE(Kopiert, NachBloecken == 0 ? QStringList() : QStringList{"a.SGV"});
        QCOMPARE(Lesen(Ziel() + QStringLiteral("b.SGV")), QByteArray("alte Sicherung"));
        // c comes after the stop and must not have been started.
        QVERIFY(!QFileInfo::exists(Ziel() + QStringLiteral("c.SGV")));
    } else {
        QVERIFY(CopyDateienOk(Quelle(), Ziel(), true, Melder));
        // The copy's blocks are cleared so the count covers only the compare.
        Lauf.Bloecke.clear();
        ZaehlenS = true;
        QVERIFY(!CheckDateienOk(Quelle(), Ziel(), true, Melder));
        // a compares equal in its three blocks; b is stopped after its first.
        QCOMPARE(Gleich, QStringList{"a.SGV"});
    }
    if (NachBloecken > 0)
        QCOMPARE(Lesen(Ziel() + QStringLiteral("a.SGV")), Muster(3 * 65537, 1));
    // Exactly NachBloecken blocks ran, so the stop took effect before the next block and not
    // later.
    QCOMPARE(Lauf.Bloecke.size(), NachBloecken);
    QCOMPARE(Lauf.Fehler, QStringList());
    QCOMPARE(Lauf.Hinweise, QStringList());
    // Any entry starting with a dot would be a leftover in-progress file.
    for (const QString &Name : Inhalt(Ziel()))
        QVERIFY2(!Name.startsWith(QLatin1Char('.')), qPrintable(Name));
}

void TstKopieren::ordnerVorbereiten_data() {
    QTest::addColumn<bool>("SichernS");
    // Each row builds its own tree below a fresh test folder.
    QTest::addColumn<QString>("Daten"); // relative to the test folder; "=" means the backup folder
    QTest::addColumn<QString>("Sicherung");
    QTest::addColumn<QStringList>("Dateien"); // laid out before, relative to the test folder
    QTest::addColumn<bool>("Ok");
    QTest::addColumn<QString>("Fehler"); // %1 test folder
    QTest::addColumn<QString>("Hinweis");
    QTest::addColumn<QStringList>("Ordner"); // folders that exist afterwards; "!name": does not exist

    // These messages keep %1 for the test folder, filled in only when the path is known in the
    // test.
    const QString KeinOrdner = QStringLiteral("Der Ordner \"%1/%2\" kann nicht angelegt werden!");
    const QString Selbst = QStringLiteral("Der Datenordner \"%1/%2\" ist selbst der Sicherungsordner dieses "
                                          "Laufwerks!\r\nBitte wählen Sie ein anderes Laufwerk.");
    QTest::newRow("sichern, alles da") << true << "daten/"
                                       << "stick/SgvDaten/" << QStringList{"daten/5a.SGV"} << true << ""
                                       << "" << QStringList{"daten", "stick/SgvDaten"};
    // With no data files the run fails with a hint, not an error, yet the backup folder is already
    // made.
    QTest::newRow("sichern ohne Datendateien legt den Ordner an")
        << true << "daten/"
        << "stick/SgvDaten/" << QStringList{"daten/5a.SGV.BAK"} << false << ""
        << "Es sind keine Datendateien zum Sichern vorhanden!" << QStringList{"daten", "stick/SgvDaten"};
    // When backing up, a missing data folder is created, then the run stops for lack of data
    // files.
    QTest::newRow("Datenordner fehlt") << true << "neu/daten/"
                                       << "stick/SgvDaten/" << QStringList{} << false << ""
                                       << "Es sind keine Datendateien zum Sichern vorhanden!"
                                       << QStringList{"neu/daten", "stick/SgvDaten"};
    // "datei" is a file, so no folder can be created below it; no folder is listed as existing
    // afterwards.
    QTest::newRow("Datenordner unter einer Datei") << true << "datei/daten/"
                                                   << "stick/SgvDaten/" << QStringList{"datei"} << false
                                                   << KeinOrdner.arg("%1", "datei/daten/") << "" << QStringList{};
    QTest::newRow("Sicherungsordner unter einer Datei")
        << true << "daten/"
        << "stick/SgvDaten/" << QStringList{"daten/5a.SGV", "stick"} << false << KeinOrdner.arg("%1", "stick/SgvDaten/")
        << "" << QStringList{"daten"};
    QTest::newRow("wiederherstellen, alles da")
        << false << "daten/"
        << "stick/SgvDaten/" << QStringList{"stick/SgvDaten/5a.SGV"} << true << ""
        << "" << QStringList{"daten", "stick/SgvDaten"};
    // For restoring, data files must be in the backup folder; "x.txt" does not count.
    QTest::newRow("wiederherstellen ohne Datendateien")
        << false << "daten/"
        << "stick/SgvDaten/" << QStringList{"daten/5a.SGV", "stick/SgvDaten/x.txt"} << false << ""
        << "Es sind keine Datendateien zum Wiederherstellen vorhanden!" << QStringList{"daten"};
    // Restoring from a missing backup folder fails without creating it.
    QTest::newRow("wiederherstellen legt den Sicherungsordner nicht an")
        << false << "daten/"
        << "stick/SgvDaten/" << QStringList{"daten/5a.SGV"} << false << ""
        << "Es sind keine Datendateien zum Wiederherstellen vorhanden!" << QStringList{"daten", "!stick"};
    // "=" makes the data folder the backup folder itself, which fails in both directions.
    QTest::newRow("Datenordner ist der Sicherungsordner, sichern")
        << true << "="
        << "stick/SgvDaten/" << QStringList{"stick/SgvDaten/5a.SGV"} << false << Selbst.arg("%1", "stick/SgvDaten/")
        << "" << QStringList{"stick/SgvDaten"};
    QTest::newRow("Datenordner ist der Sicherungsordner, wiederherstellen")
        << false << "="
        << "stick/SgvDaten/" << QStringList{"stick/SgvDaten/5a.SGV"} << false << Selbst.arg("%1", "stick/SgvDaten/")
        << "" << QStringList{"stick/SgvDaten"};
    // "link>stick/SgvDaten" makes "link" a symbolic link to the backup folder, so the match must
    // be found through the link; the message names the folder as given.
    QTest::newRow("Datenordner ist ueber einen Link der Sicherungsordner")
        << true << "link/"
        << "stick/SgvDaten/" << QStringList{"stick/SgvDaten/5a.SGV", "link>stick/SgvDaten"} << false
        << Selbst.arg("%1", "link/") << "" << QStringList{"stick/SgvDaten"};
}

void TstKopieren::ordnerVorbereiten() {
    QFETCH(bool, SichernS);
    QFETCH(QString, Daten);
    QFETCH(QString, Sicherung);
    QFETCH(QStringList, Dateien);
    QFETCH(bool, Ok);
    QFETCH(QString, Fehler);
    QFETCH(QString, Hinweis);
    QFETCH(QStringList, Ordner);
    // A separate temporary folder is used so that each row's tree starts empty and the fixture's
    // source and target folders play no part.
    QTemporaryDir Wurzel;
    const QString W = Wurzel.path();
    for (const QString &Datei : Dateien) {
        // A '>' past the first character marks a link: the name before it, the target after it.
        const qsizetype Pfeil = Datei.indexOf(QLatin1Char('>'));
        if (Pfeil > 0)
            QVERIFY(QFile::link(W + QLatin1Char('/') + Datei.mid(Pfeil + 1), W + QLatin1Char('/') + Datei.left(Pfeil)));
        else
            QVERIFY(Schreiben(W + QLatin1Char('/') + Datei, "SGV01"));
    }
    // Both folders are passed with a trailing slash, as the row gives them.
    const QString DatenOrdner = W + QLatin1Char('/') + (Daten == QLatin1String("=") ? Sicherung : Daten);
    TProtokoll Lauf;
    QCOMPARE(OrdnerVorbereiten(DatenOrdner, W + QLatin1Char('/') + Sicherung, SichernS, Lauf.Melder()), Ok);
    // Fehler holds %1 only where the test folder goes, so it is filled with the root path here.
    QCOMPARE(Lauf.Fehler, Fehler.isEmpty() ? QStringList() : QStringList{Fehler.arg(W)});
    QCOMPARE(Lauf.Hinweise, Hinweis.isEmpty() ? QStringList() : QStringList{Hinweis});
    for (const QString &Da : Ordner) {
        if (Da.startsWith(QLatin1Char('!')))
            QVERIFY2(!QFileInfo::exists(W + QLatin1Char('/') + Da.mid(1)), qPrintable(Da));
        else
            QVERIFY2(QFileInfo(W + QLatin1Char('/') + Da).isDir(), qPrintable(Da));
    }
    // Preparing the folders logs no copy or compare lines.
    QVERIFY(Lauf.Zeilen.isEmpty());
}

void TstKopieren::nichtLesbarGrund_data() {
    QTest::addColumn<QByteArray>("Bytes"); // "<link>": a link to no file, "<ordner>": a folder of that name
    // An empty Grund means the file reads as a class and no reason is returned.
    QTest::addColumn<QString>("Grund");    // what follows "die Datei" (back up) or "die Sicherung auf dem Laufwerk"
    const QByteArray Gut = Klassendatei(70000, 4);
    // A class file built by the helper spans two blocks; the others cut, extend or replace it.
    QTest::newRow("Klasse") << Gut << "";
    QTest::newRow("kleinste Klasse") << Klassendatei(9) << "";
    QTest::newRow("endet im Zauberwort") << QByteArray("\x00\x05SGV", 5) << " ist beschädigt";
    QTest::newRow("endet im Klassennamen") << Gut.left(20) << " ist beschädigt";
    QTest::newRow("endet in einer Woche") << Gut.chopped(1) << " ist beschädigt";
    // Extra bytes after a complete class are a fault too, not just missing ones.
    QTest::newRow("Bytes danach") << Gut + "xy"
                                  << " ist beschädigt";
    QTest::newRow("leer") << QByteArray() << " ist beschädigt";
    QTest::newRow("kleingeschrieben") << QByteArray("\x00\x05sgv01\x00\x00", 9) << " hat ein unbekanntes Dateiformat";
    QTest::newRow("Textdatei") << QByteArray("Deutsch: Lesen") << " hat ein unbekanntes Dateiformat";
    // A link to nothing and a folder both fail to open, which gives a different reason than
    // reading bad content.
    QTest::newRow("verwaister Link") << QByteArray("<link>") << " lässt sich nicht lesen";
    QTest::newRow("Ordner") << QByteArray("<ordner>") << " lässt sich nicht lesen";
}

// What the run says of a file that it leaves out, by what the class file reader finds.
void TstKopieren::nichtLesbarGrund() {
    QFETCH(QByteArray, Bytes);
    QFETCH(QString, Grund);
    const QString Pfad = Quelle() + QStringLiteral("5a.SGV");
    if (Bytes == "<link>")
        QVERIFY(QFile::link(Quelle() + QStringLiteral("weg"), Pfad));
    else if (Bytes == "<ordner>")
        QVERIFY(QDir().mkpath(Pfad));
    else
        QVERIFY(Schreiben(Pfad, Bytes));
    // true gives the wording for backing up, false the wording for a restore, which names the
    // backup medium.
    QCOMPARE(Kopieren::NichtLesbarGrund(Pfad, true), Grund.isEmpty() ? QString() : QStringLiteral("die Datei") + Grund);
    QCOMPARE(Kopieren::NichtLesbarGrund(Pfad, false),
             Grund.isEmpty() ? QString() : QStringLiteral("die Sicherung auf dem Laufwerk") + Grund);
}

void TstKopieren::kopieNurAlsKlasse_data() {
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<bool>("KopiertS");
    // Over three full blocks, so the class check must read the whole copy and not just its first
    // block.
    QTest::newRow("Klasse ueber mehrere Bloecke") << Klassendatei(3 * 65537 + 5, 2) << true;
    // Dropping three bytes leaves a damaged class that is still over three blocks long.
    QTest::newRow("beschaedigt") << Klassendatei(3 * 65537 + 5, 2).chopped(3) << false;
    QTest::newRow("fremdes Format") << Muster(1000, 2) << false;
}

// With the class check the copy itself is read by the class file reader before it replaces the old file: a
// source that changed after the run read it cannot slip a damaged copy past.
void TstKopieren::kopieNurAlsKlasse() {
    QFETCH(QByteArray, Bytes);
    QFETCH(bool, KopiertS);
    const QByteArray Alt = Klassendatei(500, 1);
    QVERIFY(Schreiben(Quelle() + QStringLiteral("5a.SGV"), Bytes));
    QVERIFY(Schreiben(Ziel() + QStringLiteral("5a.SGV"), Alt));
    TProtokoll Lauf;
    // The sixth argument turns on the class check; the skip list is empty.
    QCOMPARE(CopyDateienOk(Quelle(), Ziel(), false, Lauf.Melder(), {}, true), KopiertS);
    // A rejected copy must leave the old class file in place.
    QCOMPARE(Lesen(Ziel() + QStringLiteral("5a.SGV")), KopiertS ? Bytes : Alt);
    QCOMPARE(Inhalt(Ziel()), QStringList{QStringLiteral("5a.SGV")}); // no temporary file is left
    // A rejected copy reports the usual copy error, naming the source file and the target folder.
    QCOMPARE(Lauf.Fehler, KopiertS ? QStringList()
                                   : QStringList{QStringLiteral("Fehler beim Kopieren der Datei \"%1\" nach \"%2\"!\r\n"
                                                                "Der Kopiervorgang wird abgebrochen.")
                                                     .arg(Quelle() + QStringLiteral("5a.SGV"), Ziel())});
}

void TstKopieren::aufbewahrOrdnerName() {
    // The seconds are not part of the name, so two restores in one minute share a base name.
    const QDateTime Zeit(QDate(2026, 12, 13), QTime(15, 30, 59));
    const QString Name = QStringLiteral("Vor der Wiederherstellung 2026-12-13 15-30");
    QCOMPARE(Kopieren::AufbewahrOrdnerName(Ziel(), Zeit), Name);
    // Two restores in one minute: the second gets a folder of its own; a file of the name counts as taken too.
    QVERIFY(QDir().mkpath(Ziel() + Name));
    // Suffixes count up from " (2)" until a name is free.
    QCOMPARE(Kopieren::AufbewahrOrdnerName(Ziel(), Zeit), Name + QStringLiteral(" (2)"));
    // A file, not a folder, blocks the name just as well.
    QVERIFY(Schreiben(Ziel() + Name + QStringLiteral(" (2)"), "x"));
    QCOMPARE(Kopieren::AufbewahrOrdnerName(Ziel(), Zeit), Name + QStringLiteral(" (3)"));
}

// Keeping fails where its folder cannot be made: the error says so and that nothing was restored.
void TstKopieren::aufbewahrenGescheitert() {
    // "Vor" is a plain file, so the folder "Vor/der" below it cannot be created.
    QVERIFY(Schreiben(Ziel() + QStringLiteral("5a.SGV"), Klassendatei(100, 1)));
    QVERIFY(Schreiben(Ziel() + QStringLiteral("Vor"), "eine Datei, kein Ordner"));
    TProtokoll Lauf;
    // The run reports failure before anything is moved.
    QVERIFY(!Kopieren::AufbewahrenOk(Ziel(), QStringLiteral("Vor/der"), {QStringLiteral("5a.SGV")}, Lauf.Melder()));
    // The folder in the message carries a trailing slash after the name passed.
    QCOMPARE(Lauf.Fehler,
             QStringList{QStringLiteral("Der Ordner \"%1Vor/der/\" kann nicht angelegt werden!\r\nEs wurde "
                                        "nichts wiederhergestellt; die Dateien im Datenordner bleiben, wie "
                                        "sie waren.")
                             .arg(Ziel())});
    // The data file keeps its content, since nothing was moved away before the failure.
    QCOMPARE(Lesen(Ziel() + QStringLiteral("5a.SGV")), Klassendatei(100, 1));
}

// Runs the tests without a GUI application, as no window is needed.
QTEST_GUILESS_MAIN(TstKopieren)
#include "tst_kopieren.moc"
