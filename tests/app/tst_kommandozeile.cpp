/*
 * Tests the program's command-line mode from outside. The one exception is
 * IstKommandozeileErkennt, which calls IstKommandozeile in-process with a hand-built argv. init
 * fills a fresh temporary folder with class files: a known byte sample, a truncated copy, one with
 * a foreign magic, files generated through KlasseSchreiben, a JSON file and a named pipe. Every
 * other test row starts the built program through Starten with a chosen LC_ALL. It then compares
 * exit status, standard output and standard error against the row. Arguments in rows that begin
 * with "@" are turned into paths inside that folder, and cleanup deletes the folder so no row sees
 * files another row wrote.
 */
#include "app/Kommandozeile.h"

#include "Testhilfe.h"
#include "data/Daten.h"
#include "data/Klassendatei.h"

#include <QBuffer>
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>

// Runs the built program: every call of the command line with its output and exit status.
class TKommandozeileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void IstKommandozeileErkennt_data();
    void IstKommandozeileErkennt();
    void VersionUndHilfe_data();
    void VersionUndHilfe();
    void JsonAusgabe_data();
    void JsonAusgabe();
    void TextAusgabe_data();
    void TextAusgabe();
    void Pruefen_data();
    void Pruefen();
    void AusJsonSchreibt_data();
    void AusJsonSchreibt();
    void AusJsonAbgelehnt_data();
    void AusJsonAbgelehnt();
    void Fehlerstatus_data();
    void Fehlerstatus();
    void Aufruffehler_data();
    void Aufruffehler();

private:
    // Status stays -1 unless the program exited normally within the time limit. That makes every
    // status comparison fail after a hang or a crash. Ausgabe keeps raw bytes for exact
    // comparison, while Fehler is decoded as UTF-8 for substring checks.
    struct TLauf {
        int Status = -1;
        QByteArray Ausgabe;
        QString Fehler;
    };
    // Arguments that begin with "@" name a file in the test's folder.
    QStringList Argumente(const QStringList &AArgumente) const;
    // LC_ALL is set to ALocale for the child process only; most tests run with the default
    // C.UTF-8.
    TLauf Starten(const QStringList &AArgumente, const QByteArray &ALocale = "C.UTF-8") const;
    QString Pfad(const QString &AName) const { return FOrdner->filePath(AName); }
    // Sorted listing of the test folder, compared before and after a run to show that the run
    // created or removed nothing.
    QStringList Eintraege() const;

    // Replaced by init and reset by cleanup. Destroying the QTemporaryDir removes the folder
    // together with whatever the program wrote into it.
    std::unique_ptr<QTemporaryDir> FOrdner;
};

namespace {
// Class 5a, subject Deutsch, week 43906 (16 March 2020) with the text Lesen.
const char *const BeispielHex = "00 05 53 47 56 30 31 | 00 02 35 61 | 01 00 00 00 | 00 07 44 65 75 74 73 63 68 | "
                                "01 00 00 00 | 82 00 00 AB | 00 05 4C 65 73 65 6E";

// The same class as BeispielHex in JSON form. It is both the expected --json output for
// beispiel.SGV and the --aus-json input that must reproduce exactly those bytes.
const QByteArray BeispielJson = R"({"Klasse": "5a", "Faecher": [{"Fachname": "Deutsch",
                                   "Wochen": [{"Datum": 43906, "Text": "Lesen"}]}]})";

// Three subjects over three weeks; the texts hold a line break, an umlaut and blanks that the subject
// overview trims and the class overview keeps.
TDaten KlasseFuenfA() {
    // Deutsch holds two weeks and shares the week keyed 43906 with Mathematik. The text output
    // therefore has to merge weeks across subjects.
    return Klasse(
        QStringLiteral("5a"),
        {{QStringLiteral("Deutsch"), {{43899, QStringLiteral("Schreiben\r\nÜben")}, {43906, QStringLiteral("Lesen")}}},
         {QStringLiteral("Mathematik"), {{43906, QStringLiteral("Bruchrechnen")}}},
         {QStringLiteral("Ärztekunde"), {{43892, QStringLiteral(" Puls  ")}}}});
}

// Everything the check reports as a note: weeks out of order, a key twice, a key that is no Monday, two
// subject names that differ only in letter case.
TDaten KlasseMitHinweisen() {
    // Weeks sum to 3 + 1 + 0 = 4, which Pruefen expects as "Wochen insgesamt: 4" even though one
    // of them is a duplicate key.
    return Klasse(QStringLiteral("6b"),
                  {{QStringLiteral("Deutsch"),
                    {{43913, QStringLiteral("b")}, {43906, QStringLiteral("a")}, {43913, QStringLiteral("c")}}},
                   {QStringLiteral("Mathe"), {{43907, QStringLiteral("Dienstag")}}},
                   {QStringLiteral("DEUTSCH"), {}}});
}

// Serializes through the library's own writer into memory, so expected file bytes follow
// KlasseSchreiben rather than a hand-written table. A failed write yields an empty array, which
// AusJsonSchreibt rejects explicitly.
QByteArray Dateibytes(const TDaten &ADaten) {
    QBuffer Puffer;
    Puffer.open(QIODevice::WriteOnly);
    if (!KlasseSchreiben(ADaten, Puffer))
        return {};
    return Puffer.data();
}

// Warns with the parse error and the first 400 bytes of the text, so a failing comparison shows
// what the program actually printed. The document is returned in any case, null on a parse error.
QJsonDocument Json(const QByteArray &AText) {
    QJsonParseError Fehler;
    const QJsonDocument Dokument = QJsonDocument::fromJson(AText, &Fehler);
    if (Fehler.error != QJsonParseError::NoError)
        qWarning("kein JSON: %s\n%s", qPrintable(Fehler.errorString()), AText.left(400).constData());
    return Dokument;
}
} // namespace

void TKommandozeileTest::init() {
    FOrdner = std::make_unique<QTemporaryDir>();
    QVERIFY(FOrdner->isValid());
    // AusHex turns the spaced hex text, including the "|" group markers, into the raw sample bytes
    // written as beispiel.SGV.
    const QByteArray Beispiel = AusHex(QString::fromLatin1(BeispielHex));
    QVERIFY(DateiSchreiben(Pfad(QStringLiteral("beispiel.SGV")), Beispiel));
    // Ends inside the last text.
    QVERIFY(DateiSchreiben(Pfad(QStringLiteral("kaputt.SGV")), Beispiel.left(Beispiel.size() - 2)));
    // The magic in lower case.
    QVERIFY(
        DateiSchreiben(Pfad(QStringLiteral("fremd.SGV")), AusHex(QStringLiteral("00 05 73 67 76 30 31 00 02 35 61"))));
    // Generated files cover cases the fixed sample does not: several subjects, non-ASCII names,
    // notes for --pruefen and a class with no subjects.
    QVERIFY(DateiSchreiben(Pfad(QStringLiteral("5a.SGV")), Dateibytes(KlasseFuenfA())));
    QVERIFY(DateiSchreiben(Pfad(QStringLiteral("hinweise.SGV")), Dateibytes(KlasseMitHinweisen())));
    QVERIFY(DateiSchreiben(Pfad(QStringLiteral("leer.SGV")), Dateibytes(Klasse(QStringLiteral("leer"), {}))));
    QVERIFY(DateiSchreiben(Pfad(QStringLiteral("beispiel.json")), BeispielJson));
    // Creates a named pipe readable and writable by the owner only. Fehlerstatus expects every
    // read action to report it as unreadable and return, and the 30-second limit in Starten
    // catches a program that blocks on it instead.
    QCOMPARE(::mkfifo(QFile::encodeName(Pfad(QStringLiteral("Pipe.SGV"))).constData(), 0600), 0);
}

void TKommandozeileTest::cleanup() {
    FOrdner.reset();
}

QStringList TKommandozeileTest::Argumente(const QStringList &AArgumente) const {
    QStringList Ergebnis;
    for (const QString &Argument : AArgumente)
        Ergebnis.append(Argument.startsWith(QLatin1Char('@')) ? Pfad(Argument.mid(1)) : Argument);
    return Ergebnis;
}

TKommandozeileTest::TLauf TKommandozeileTest::Starten(const QStringList &AArgumente, const QByteArray &ALocale) const {
    QProcess Prozess;
    QProcessEnvironment Umgebung = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and every other LC_ variable, so the child's locale is exactly ALocale
    // whatever the tester's environment holds.
    Umgebung.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(ALocale));
    Prozess.setProcessEnvironment(Umgebung);
    // Relative arguments such as "extra" or "--json=5a.SGV" are resolved against the test folder
    // rather than the test runner's directory.
    Prozess.setWorkingDirectory(FOrdner->path());
    // STUNDOLOG_PROGRAMM is a macro holding the path of the program under test; the arguments pass
    // through Argumente first.
    Prozess.start(QStringLiteral(STUNDOLOG_PROGRAMM), Argumente(AArgumente));
    TLauf Lauf;
    // A program that hangs fails the test within half a minute.
    if (!Prozess.waitForFinished(30000)) {
        // Kill and wait again so the child is reaped before QProcess is destroyed. The returned
        // run keeps Status -1 and empty output.
        Prozess.kill();
        Prozess.waitForFinished();
        return Lauf;
    }
    // A crash gives CrashExit, and then exitCode carries no meaning. Status stays -1 so the
    // expected-status comparison fails.
    if (Prozess.exitStatus() == QProcess::NormalExit)
        Lauf.Status = Prozess.exitCode();
    // Both channels are read only after the process has ended, so all buffered output is collected
    // in one step.
    Lauf.Ausgabe = Prozess.readAllStandardOutput();
    Lauf.Fehler = QString::fromUtf8(Prozess.readAllStandardError());
    return Lauf;
}

QStringList TKommandozeileTest::Eintraege() const {
    // Hidden entries count too, so a leftover dot-file from an aborted write would also change the
    // list. Sorting by name makes two listings comparable with QCOMPARE.
    return QDir(FOrdner->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Per these rows, the check must tell a command-line call from a GUI start. A lone file name or
// single-dash Qt options such as -platform must give false; any "--" option, even an unknown one
// or one after a file, must give true, as must -h, -v and -?, but not -x.
void TKommandozeileTest::IstKommandozeileErkennt_data() {
    QTest::addColumn<QStringList>("Liste");
    QTest::addColumn<bool>("Erwartet");

    QTest::newRow("ohne Argumente") << QStringList() << false;
    QTest::newRow("nur eine Datei") << QStringList{QStringLiteral("5a.SGV")} << false;
    QTest::newRow("Qt-Optionen mit einem Strich")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                       QStringLiteral("fusion")}
        << false;
    QTest::newRow("--json") << QStringList{QStringLiteral("--json"), QStringLiteral("5a.SGV")} << true;
    QTest::newRow("Option nach einer Datei") << QStringList{QStringLiteral("5a.SGV"), QStringLiteral("--text")} << true;
    QTest::newRow("unbekannte lange Option") << QStringList{QStringLiteral("--gibtsnicht")} << true;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << true;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << true;
    QTest::newRow("-?") << QStringList{QStringLiteral("-?")} << true;
    QTest::newRow("-x") << QStringList{QStringLiteral("-x")} << false;
}

void TKommandozeileTest::IstKommandozeileErkennt() {
    QFETCH(QStringList, Liste);
    QFETCH(bool, Erwartet);
    // argv[0] is the program name, as main would receive it, so the listed arguments start at
    // index 1.
    std::vector<QByteArray> Bytes{QByteArray("stundolog")};
    for (const QString &Argument : Liste)
        Bytes.push_back(Argument.toUtf8());
    std::vector<char *> Zeiger;
    // The char pointers point into the QByteArrays held by Bytes, which is not modified
    // afterwards, so they stay valid for the call.
    for (QByteArray &Argument : Bytes)
        Zeiger.push_back(Argument.data());
    // argv ends with a null pointer as in a real main; argc counts only the real entries, so
    // ["stundolog", "-h"] gives argc 2.
    Zeiger.push_back(nullptr);
    QCOMPARE(IstKommandozeile(static_cast<int>(Bytes.size()), Zeiger.data()), Erwartet);
}

void TKommandozeileTest::VersionUndHilfe_data() {
    QTest::addColumn<QStringList>("Aufruf");
    QTest::addColumn<QByteArray>("Ausgabe"); // exactly, or empty: see Teile
    QTest::addColumn<QStringList>("Teile");

    // Fragments the help text must contain, including the synopsis of each action and the list of
    // return values, in which the usage error status 64 appears.
    const QStringList Hilfe{QStringLiteral("--json DATEI"),
                            QStringLiteral("--aus-json JSON DATEI"),
                            QStringLiteral("--text [--ohne-datum] DATEI [FACH]"),
                            QStringLiteral("--pruefen DATEI"),
                            QStringLiteral("Rückgabewerte"),
                            QStringLiteral("64"),
                            QStringLiteral("Übersicht")};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << QByteArray("Stundolog V1.01\n")
                               << QStringList();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << QByteArray("Stundolog V1.01\n") << QStringList();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << QByteArray() << Hilfe;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << QByteArray() << Hilfe;
    QTest::newRow("-?") << QStringList{QStringLiteral("-?")} << QByteArray() << Hilfe;
    // The rows below show that --help wins over an action, over --version and over a file
    // argument, and still exits 0 with nothing on standard error.
    QTest::newRow("--help geht anderen Optionen vor")
        << QStringList{QStringLiteral("--json"), QStringLiteral("--help")} << QByteArray() << Hilfe;
    QTest::newRow("--help geht --version vor")
        << QStringList{QStringLiteral("--version"), QStringLiteral("--help")} << QByteArray() << Hilfe;
    QTest::newRow("--help mit einer Datei")
        << QStringList{QStringLiteral("--help"), QStringLiteral("@5a.SGV")} << QByteArray() << Hilfe;
}

void TKommandozeileTest::VersionUndHilfe() {
    QFETCH(QStringList, Aufruf);
    QFETCH(QByteArray, Ausgabe);
    QFETCH(QStringList, Teile);
    const TLauf Lauf = Starten(Aufruf);
    QCOMPARE(Lauf.Status, 0);
    QCOMPARE(Lauf.Fehler, QString());
    // Version rows compare the whole output byte for byte, help rows only look for their
    // fragments.
    if (!Ausgabe.isEmpty())
        QCOMPARE(Lauf.Ausgabe, Ausgabe);
    const QString Text = QString::fromUtf8(Lauf.Ausgabe);
    for (const QString &Teil : Teile)
        QVERIFY2(Text.contains(Teil), qPrintable(Teil + QStringLiteral(" fehlt in:\n") + Text));
    // A terminal of 80 columns shows every line whole: counted in characters, not in bytes.
    for (const QString &Zeile : Text.split(QLatin1Char('\n'))) {
        // toUcs4 counts code points. "Rückgabewerte" counts 13 characters though "ü" takes two
        // UTF-8 bytes, so umlauts do not push a line over the limit.
        const auto Breite = Zeile.toUcs4().size();
        QVERIFY2(Breite <= 80, qPrintable(QStringLiteral("%1 Zeichen: %2").arg(Breite).arg(Zeile)));
    }
}

void TKommandozeileTest::JsonAusgabe_data() {
    QTest::addColumn<QString>("Datei");
    QTest::addColumn<QByteArray>("Erwartet");

    // The hex sample must print as the very JSON it is rebuilt from in AusJsonSchreibt.
    QTest::newRow("Beispiel") << QStringLiteral("@beispiel.SGV") << BeispielJson;
    QTest::newRow("drei Fächer, Umlaute, Zeilenumbruch")
        << QStringLiteral("@5a.SGV") << QByteArray(R"({"Klasse": "5a", "Faecher": [
               {"Fachname": "Deutsch", "Wochen": [{"Datum": 43899, "Text": "Schreiben\r\n\u00dcben"},
                                                  {"Datum": 43906, "Text": "Lesen"}]},
               {"Fachname": "Mathematik", "Wochen": [{"Datum": 43906, "Text": "Bruchrechnen"}]},
               {"Fachname": "\u00c4rztekunde", "Wochen": [{"Datum": 43892, "Text": " Puls  "}]}]})");
    // The output keeps the file's order and both entries keyed 43913: --json neither sorts weeks
    // nor drops duplicates nor merges subjects differing in case.
    QTest::newRow("Reihenfolge der Datei, ungeordnet")
        << QStringLiteral("@hinweise.SGV") << QByteArray(R"({"Klasse": "6b", "Faecher": [
               {"Fachname": "Deutsch", "Wochen": [{"Datum": 43913, "Text": "b"}, {"Datum": 43906, "Text": "a"},
                                                  {"Datum": 43913, "Text": "c"}]},
               {"Fachname": "Mathe", "Wochen": [{"Datum": 43907, "Text": "Dienstag"}]},
               {"Fachname": "DEUTSCH", "Wochen": []}]})");
    // A class without subjects still has an empty "Faecher" array rather than a missing key.
    QTest::newRow("Klasse ohne Fächer") << QStringLiteral("@leer.SGV")
                                        << QByteArray(R"({"Klasse": "leer", "Faecher": []})");
}

void TKommandozeileTest::JsonAusgabe() {
    QFETCH(QString, Datei);
    QFETCH(QByteArray, Erwartet);
    // UTF-8 also where the locale is plain ASCII.
    for (const QByteArray &Locale : {QByteArray("C.UTF-8"), QByteArray("C")}) {
        const TLauf Lauf = Starten({QStringLiteral("--json"), Datei}, Locale);
        QCOMPARE(Lauf.Status, 0);
        // Catches unparsable output with its own failure before the comparison, whose message
        // would only show two documents.
        QVERIFY(!Json(Lauf.Ausgabe).isNull());
        // Parsed documents compare by value and ignore whitespace, escaping and key order, hence
        // the separate byte check on the start of the output.
        QCOMPARE(Json(Lauf.Ausgabe), Json(Erwartet));
        // The keys in their fixed order.
        QVERIFY2(Lauf.Ausgabe.startsWith("{\n  \"Klasse\": "), Lauf.Ausgabe.left(80).constData());
    }
}

void TKommandozeileTest::TextAusgabe_data() {
    QTest::addColumn<QStringList>("Aufruf");
    QTest::addColumn<QByteArray>("Ausgabe");

    // Weeks run newest first across all subjects: 43906 is week 12, 43899 week 11, 43892 week 10.
    // Subjects sharing a week appear in file order. Every line ends in "\r\n", and a text's own
    // line break stays inside its brackets.
    QTest::newRow("alle Wochen und Fächer") << QStringList{QStringLiteral("--text"), QStringLiteral("@5a.SGV")}
                                            << QByteArray("Klasse: \"5a\"\r\n"
                                                          "\r\n"
                                                          "Woche: 12/2020 (16.-22.3.2020)\r\n"
                                                          "Fach: \"Deutsch\" [Lesen]\r\n"
                                                          "Fach: \"Mathematik\" [Bruchrechnen]\r\n"
                                                          "\r\n"
                                                          "Woche: 11/2020 (9.-15.3.2020)\r\n"
                                                          "Fach: \"Deutsch\" [Schreiben\r\nÜben]\r\n"
                                                          "\r\n"
                                                          "Woche: 10/2020 (2.-8.3.2020)\r\n"
                                                          "Fach: \"Ärztekunde\" [ Puls  ]\r\n");
    // --ohne-datum drops only the date range after the week number; everything else matches the
    // first row.
    QTest::newRow("alle Wochen und Fächer, ohne Datum")
        << QStringList{QStringLiteral("--text"), QStringLiteral("--ohne-datum"), QStringLiteral("@5a.SGV")}
        << QByteArray("Klasse: \"5a\"\r\n"
                      "\r\n"
                      "Woche: 12/2020\r\n"
                      "Fach: \"Deutsch\" [Lesen]\r\n"
                      "Fach: \"Mathematik\" [Bruchrechnen]\r\n"
                      "\r\n"
                      "Woche: 11/2020\r\n"
                      "Fach: \"Deutsch\" [Schreiben\r\nÜben]\r\n"
                      "\r\n"
                      "Woche: 10/2020\r\n"
                      "Fach: \"Ärztekunde\" [ Puls  ]\r\n");
    // The subject is matched without regard to case, the heading shows it as stored, and each week
    // prints only the bracketed text.
    QTest::newRow("ein Fach, in anderer Schreibung")
        << QStringList{QStringLiteral("--text"), QStringLiteral("@5a.SGV"), QStringLiteral("deutsch")}
        << QByteArray("Klasse: \"5a\"\r\n"
                      "Fach: \"Deutsch\"\r\n"
                      "\r\n"
                      "Woche: 12/2020 (16.-22.3.2020)\r\n"
                      "[Lesen]\r\n"
                      "\r\n"
                      "Woche: 11/2020 (9.-15.3.2020)\r\n"
                      "[Schreiben\r\nÜben]\r\n");
    // Case-insensitive matching also covers the umlaut, "ä" against "Ä". Options may follow the
    // subject, as --ohne-datum does here.
    QTest::newRow("ein Fach mit Umlaut, ohne Datum nach dem Fach")
        << QStringList{QStringLiteral("--text"), QStringLiteral("@5a.SGV"), QStringLiteral("ärztekunde"),
                       QStringLiteral("--ohne-datum")}
        << QByteArray("Klasse: \"5a\"\r\n"
                      "Fach: \"Ärztekunde\"\r\n"
                      "\r\n"
                      "Woche: 10/2020\r\n"
                      "[Puls]\r\n");
    QTest::newRow("ein Fach in Großbuchstaben")
        << QStringList{QStringLiteral("--text"), QStringLiteral("@5a.SGV"), QStringLiteral("MATHEMATIK")}
        << QByteArray("Klasse: \"5a\"\r\n"
                      "Fach: \"Mathematik\"\r\n"
                      "\r\n"
                      "Woche: 12/2020 (16.-22.3.2020)\r\n"
                      "[Bruchrechnen]\r\n");
    // With no subjects there are no weeks, so only the class line is printed, without a blank line
    // after it.
    QTest::newRow("Klasse ohne Fächer") << QStringList{QStringLiteral("--text"), QStringLiteral("@leer.SGV")}
                                        << QByteArray("Klasse: \"leer\"\r\n");
}

void TKommandozeileTest::TextAusgabe() {
    QFETCH(QStringList, Aufruf);
    QFETCH(QByteArray, Ausgabe);
    // The bytes must be identical under C.UTF-8 and plain C, so the output is UTF-8 whatever the
    // locale says.
    for (const QByteArray &Locale : {QByteArray("C.UTF-8"), QByteArray("C")}) {
        const TLauf Lauf = Starten(Aufruf, Locale);
        QCOMPARE(Lauf.Status, 0);
        QCOMPARE(Lauf.Ausgabe, Ausgabe);
    }
}

void TKommandozeileTest::Pruefen_data() {
    QTest::addColumn<QString>("Datei");
    QTest::addColumn<QStringList>("Zeilen");   // each line must appear as it is
    QTest::addColumn<QStringList>("Hinweise"); // per note the parts ("|" between) that its one line holds

    // Counts use the singular for one week. A subject with several weeks names its earliest and
    // latest, and a subject with a single week names just that one.
    QTest::newRow("in Ordnung") << QStringLiteral("@5a.SGV")
                                << QStringList{QStringLiteral("Klasse: \"5a\""),
                                               QStringLiteral("Fächer: 3"),
                                               QStringLiteral("  1. \"Deutsch\": 2 Wochen, erste 11/2020 "
                                                              "(9.-15.3.2020), letzte 12/2020 (16.-22.3.2020)"),
                                               QStringLiteral("  2. \"Mathematik\": 1 Woche, 12/2020 (16.-22.3.2020)"),
                                               QStringLiteral("  3. \"Ärztekunde\": 1 Woche, 10/2020 (2.-8.3.2020)"),
                                               QStringLiteral("Wochen insgesamt: 4"),
                                               QStringLiteral("Ergebnis: Die Datei ist in Ordnung.")}
                                << QStringList();
    QTest::newRow("Klasse ohne Fächer") << QStringLiteral("@leer.SGV")
                                        << QStringList{QStringLiteral("Klasse: \"leer\""), QStringLiteral("Fächer: 0"),
                                                       QStringLiteral("Wochen insgesamt: 0")}
                                        << QStringList();
    // Four notes, one per problem built into KlasseMitHinweisen. Each must appear once and in a
    // line of its own, and their count also decides the summary line.
    QTest::newRow("mit Hinweisen")
        << QStringLiteral("@hinweise.SGV")
        << QStringList{QStringLiteral("Klasse: \"6b\""), QStringLiteral("  3. \"DEUTSCH\": keine Wochen"),
                       QStringLiteral("Wochen insgesamt: 4")}
        << QStringList{QStringLiteral("Fach 1 \"Deutsch\", Woche 2|43906|43913|nicht aufsteigend"),
                       QStringLiteral("Fach 1 \"Deutsch\"|43913|2-mal"),
                       QStringLiteral("Fach 2 \"Mathe\", Woche 1|43907|kein Montag|Dienstag, 17.3.2020"),
                       QStringLiteral("Fach 3 \"DEUTSCH\"|Fach 1 \"Deutsch\"|Groß-/Kleinschreibung")};
}

void TKommandozeileTest::Pruefen() {
    QFETCH(QString, Datei);
    QFETCH(QStringList, Zeilen);
    QFETCH(QStringList, Hinweise);

    const TLauf Lauf = Starten({QStringLiteral("--pruefen"), Datei});
    QCOMPARE(Lauf.Status, 0);
    QCOMPARE(Lauf.Fehler, QString());
    // Split at "\n" only, so the checked lines must not end in "\r": unlike --text, --pruefen is
    // expected to use plain line ends.
    const QStringList Ausgabe = QString::fromUtf8(Lauf.Ausgabe).split(QLatin1Char('\n'));
    for (const QString &Zeile : Zeilen)
        QVERIFY2(Ausgabe.contains(Zeile), qPrintable(Zeile + QStringLiteral(" fehlt in:\n") + Ausgabe.join('\n')));

    // Notes are the lines beginning with "Hinweis: ". Comparing their count rules out extra notes,
    // such as two reports for one problem.
    const QStringList Gemeldet = Ausgabe.filter(QRegularExpression(QStringLiteral("^Hinweis: ")));
    QCOMPARE(Gemeldet.size(), Hinweise.size());
    for (const QString &Hinweis : Hinweise) {
        const QStringList Teile = Hinweis.split(QLatin1Char('|'));
        // A note counts as found when one reported line holds every "|"-separated part. For
        // example "43913" and "2-mal" must share a line naming Fach 1 "Deutsch".
        const bool GefundenS = std::any_of(Gemeldet.begin(), Gemeldet.end(), [&](const QString &AZeile) {
            return std::all_of(Teile.begin(), Teile.end(),
                               [&](const QString &ATeil) { return AZeile.contains(ATeil); });
        });
        QVERIFY2(GefundenS, qPrintable(Hinweis + QStringLiteral(" fehlt in:\n") + Gemeldet.join('\n')));
    }
    // With notes the summary line carries their count, e.g. "mit 4 Hinweisen." for the hinweise
    // row. Rows without notes check their summary through Zeilen, if at all.
    if (!Hinweise.isEmpty())
        QVERIFY2(
            Ausgabe.contains(QStringLiteral("Ergebnis: Die Datei ist lesbar, mit %1 Hinweisen.").arg(Hinweise.size())),
            Lauf.Ausgabe.constData());
}

void TKommandozeileTest::AusJsonSchreibt_data() {
    QTest::addColumn<QByteArray>("Eingabe");
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<bool>("ZielVorhanden");

    const QByteArray Beispiel = AusHex(QString::fromLatin1(BeispielHex));
    QTest::newRow("Beispiel") << BeispielJson << Beispiel << false;
    // Same input, but neu.SGV already exists with other content and must end up holding only the
    // new bytes.
    QTest::newRow("Beispiel über eine vorhandene Datei") << BeispielJson << Beispiel << true;

    // The class name holds an umlaut, a quote and a backslash. There is a subject with no weeks
    // and one with an empty name. Dates sit at the int32 limits, written as -2147483647 - 1
    // because 2147483648 is no int literal. Texts hold control characters, "ÿ" (U+00FF) and the
    // empty string.
    const TDaten Gemischt = Klasse(QStringLiteral("Ä\"b\\"),
                                   {{QStringLiteral("ohne Wochen"), {}},
                                    {QString(), {{-2147483647 - 1, QStringLiteral("\r\n\t\x01ÿ")}, {0, QString()}}},
                                    {QStringLiteral("A"), {{2147483647, QStringLiteral("zuletzt")}}}});
    QTest::newRow("Fach ohne Wochen, Steuerzeichen, Grenzen")
        << QByteArray(R"({"Klasse": "\u00c4\"b\\", "Faecher": [{"Fachname": "ohne Wochen", "Wochen": []},
               {"Fachname": "", "Wochen": [{"Datum": -2147483648, "Text": "\r\n\t\u0001\u00ff"},
                                           {"Datum": 0, "Text": ""}]},
               {"Fachname": "A", "Wochen": [{"Datum": 2147483647, "Text": "zuletzt"}]}]})")
        << Dateibytes(Gemischt) << false;
}

void TKommandozeileTest::AusJsonSchreibt() {
    QFETCH(QByteArray, Eingabe);
    QFETCH(QByteArray, Bytes);
    QFETCH(bool, ZielVorhanden);
    // Stops the row if Dateibytes failed, since comparing against an empty expectation would say
    // nothing.
    QVERIFY(!Bytes.isEmpty());

    QVERIFY(DateiSchreiben(Pfad(QStringLiteral("ein.json")), Eingabe));
    if (ZielVorhanden)
        QVERIFY(DateiSchreiben(Pfad(QStringLiteral("neu.SGV")), DateiInhalt(Pfad(QStringLiteral("5a.SGV")))));
    const TLauf Schreiben =
        Starten({QStringLiteral("--aus-json"), QStringLiteral("@ein.json"), QStringLiteral("@neu.SGV")});
    QCOMPARE(Schreiben.Status, 0);
    QCOMPARE(Schreiben.Fehler, QString());
    // A successful write prints nothing on either channel.
    QCOMPARE(Schreiben.Ausgabe, QByteArray());
    QCOMPARE(AlsHex(DateiInhalt(Pfad(QStringLiteral("neu.SGV")))), AlsHex(Bytes));

    // Reading the written file back must give the input JSON again, so the writer and --json
    // round-trip.
    const TLauf Lesen = Starten({QStringLiteral("--json"), QStringLiteral("@neu.SGV")});
    QCOMPARE(Lesen.Status, 0);
    QCOMPARE(Json(Lesen.Ausgabe), Json(Eingabe));
}

// Nothing is written, an existing class file keeps its bytes, and no temporary file is left behind.
void TKommandozeileTest::AusJsonAbgelehnt_data() {
    QTest::addColumn<QByteArray>("Eingabe"); // null: no JSON file at all
    QTest::addColumn<bool>("ZielVorhanden");
    QTest::addColumn<QStringList>("Teile");

    // The text holds "€" in UTF-8, which is beyond U+00FF. The error has to name the input file,
    // the JSON path of the field and the code point with the character.
    const QByteArray Euro = "{\"Klasse\": \"5a\", \"Faecher\": [{\"Fachname\": \"Deutsch\", \"Wochen\": "
                            "[{\"Datum\": 43906, \"Text\": \"5 \xE2\x82\xAC\"}]}]}";
    const QStringList EuroTeile{QStringLiteral("ein.json"), QStringLiteral("Faecher[0].Wochen[0].Text"),
                                QStringLiteral("U+20AC \"€\"")};
    QTest::newRow("Euro im Text") << Euro << false << EuroTeile;
    QTest::newRow("Euro im Text, Datei vorhanden") << Euro << true << EuroTeile;
    // The same rule for a subject name; the path then ends in Fachname.
    QTest::newRow("Fachname jenseits von U+00FF")
        << QByteArray(R"({"Klasse": "5a", "Faecher": [{"Fachname": "\u0100", "Wochen": []}]})") << true
        << QStringList{QStringLiteral("Faecher[0].Fachname"), QStringLiteral("U+0100")};
    // Truncated JSON; the error names the file and says it is not JSON.
    QTest::newRow("kein JSON") << QByteArray("{\"Klasse\": ") << true
                               << QStringList{QStringLiteral("ein.json"), QStringLiteral("JSON")};
    // A fractional Datum is refused, and the message points at the field by its path.
    QTest::newRow("Datum kein Integer")
        << QByteArray(R"({"Klasse": "5a", "Faecher": [{"Fachname": "D", "Wochen": [{"Datum": 1.5, "Text": ""}]}]})")
        << true << QStringList{QStringLiteral("Faecher[0].Wochen[0].Datum")};
    // QByteArray() is null, unlike an empty literal, so AusJsonAbgelehnt writes no ein.json and
    // the program meets a missing input file.
    QTest::newRow("JSON-Datei fehlt") << QByteArray() << true
                                      << QStringList{QStringLiteral("ein.json"),
                                                     QStringLiteral("konnte nicht gelesen werden")};
}

void TKommandozeileTest::AusJsonAbgelehnt() {
    QFETCH(QByteArray, Eingabe);
    QFETCH(bool, ZielVorhanden);
    QFETCH(QStringList, Teile);

    // isNull rather than isEmpty: only the row without any JSON file skips the write.
    if (!Eingabe.isNull())
        QVERIFY(DateiSchreiben(Pfad(QStringLiteral("ein.json")), Eingabe));
    const QByteArray Alt = DateiInhalt(Pfad(QStringLiteral("5a.SGV")));
    if (ZielVorhanden)
        QVERIFY(DateiSchreiben(Pfad(QStringLiteral("neu.SGV")), Alt));
    // Taken after the target is prepared, so the comparison after the run shows that the refused
    // write created nothing, not even a temporary file.
    const QStringList Vorher = Eintraege();

    const TLauf Lauf = Starten({QStringLiteral("--aus-json"), QStringLiteral("@ein.json"), QStringLiteral("@neu.SGV")});
    // Every refused conversion exits with 1, writes nothing to standard output and explains itself
    // on standard error.
    QCOMPARE(Lauf.Status, 1);
    QCOMPARE(Lauf.Ausgabe, QByteArray());
    for (const QString &Teil : Teile)
        QVERIFY2(Lauf.Fehler.contains(Teil), qPrintable(Teil + QStringLiteral(" fehlt in: ") + Lauf.Fehler));
    QCOMPARE(Eintraege(), Vorher);
    if (ZielVorhanden)
        QCOMPARE(AlsHex(DateiInhalt(Pfad(QStringLiteral("neu.SGV")))), AlsHex(Alt));
}

void TKommandozeileTest::Fehlerstatus_data() {
    QTest::addColumn<QStringList>("Aufruf");
    QTest::addColumn<int>("Status");
    QTest::addColumn<QStringList>("Teile");

    // Each file fault is run against each of the three read actions. An unknown format gives 2 and
    // every other fault gives 1. The "Ordner" rows pass an empty name, so "@" alone resolves to
    // the test folder itself.
    const struct {
        const char *Name;
        const char *Datei;
        int Status;
        QStringList Teile;
    } Dateien[] = {
        {"fehlt",
         "fehlt.SGV",
         1,
         {QStringLiteral("Die Datei \""), QStringLiteral("fehlt.SGV\" konnte nicht gelesen werden.")}},
        {"beschädigt", "kaputt.SGV", 1, {QStringLiteral("kaputt.SGV"), QStringLiteral("beschädigt")}},
        {"unbekanntes Format", "fremd.SGV", 2, {QStringLiteral("fremd.SGV"), QStringLiteral("unbekannt")}},
        {"Ordner", "", 1, {QStringLiteral("konnte nicht gelesen werden")}},
        {"Ordner, mit Grund", "", 1, {QStringLiteral("konnte nicht gelesen werden. Das ist ein Ordner, keine Datei.")}},
        // Opening a pipe would wait for a writer for ever.
        {"Pipe", "Pipe.SGV", 1, {QStringLiteral("Pipe.SGV\" konnte nicht gelesen werden.")}},
    };
    // 3 actions times 6 faults gives 18 rows, named e.g. "--text, Pipe".
    for (const char *Aktion : {"--json", "--text", "--pruefen"}) {
        for (const auto &Fall : Dateien)
            QTest::addRow("%s, %s", Aktion, Fall.Name)
                << QStringList{QString::fromLatin1(Aktion), QLatin1Char('@') + QString::fromLatin1(Fall.Datei)}
                << Fall.Status << Fall.Teile;
    }
    // Exit status 3 when the subject is missing. The message names the wanted subject, the file
    // and at least one existing subject.
    QTest::newRow("--text, kein solches Fach")
        << QStringList{QStringLiteral("--text"), QStringLiteral("@5a.SGV"), QStringLiteral("Physik")} << 3
        << QStringList{QStringLiteral("\"Physik\""), QStringLiteral("5a.SGV"), QStringLiteral("\"Deutsch\"")};
    // A class with no subjects also gives 3 for any requested subject.
    QTest::newRow("--text, Klasse ohne Fächer")
        << QStringList{QStringLiteral("--text"), QStringLiteral("@leer.SGV"), QStringLiteral("Deutsch")} << 3
        << QStringList{QStringLiteral("\"Deutsch\"")};
    // The file error is reported first: status 1, not the 3 of a missing subject.
    QTest::newRow("--text, kein Fach, Datei fehlt")
        << QStringList{QStringLiteral("--text"), QStringLiteral("@fehlt.SGV"), QStringLiteral("Physik")} << 1
        << QStringList{QStringLiteral("fehlt.SGV")};
    // The target folder does not exist. Writing fails with 1, and the message names the target
    // file and the class "5a" read from beispiel.json.
    QTest::newRow("--aus-json in einen fehlenden Ordner")
        << QStringList{QStringLiteral("--aus-json"), QStringLiteral("@beispiel.json"), QStringLiteral("@fehlt/neu.SGV")}
        << 1 << QStringList{QStringLiteral("neu.SGV"), QStringLiteral("\"5a\"")};
}

void TKommandozeileTest::Fehlerstatus() {
    QFETCH(QStringList, Aufruf);
    QFETCH(int, Status);
    QFETCH(QStringList, Teile);

    const TLauf Lauf = Starten(Aufruf);
    QCOMPARE(Lauf.Status, Status);
    // Any error leaves standard output empty, so scripts reading it never get partial results.
    QCOMPARE(Lauf.Ausgabe, QByteArray());
    for (const QString &Teil : Teile)
        QVERIFY2(Lauf.Fehler.contains(Teil), qPrintable(Teil + QStringLiteral(" fehlt in: ") + Lauf.Fehler));
}

// Every row is a usage error with status 64. The message names the offending option or, with no
// action, "Aktion", and points to "stundolog --help".
void TKommandozeileTest::Aufruffehler_data() {
    QTest::addColumn<QStringList>("Aufruf");
    QTest::addColumn<QString>("Teil");

    QTest::newRow("unbekannte Option") << QStringList{QStringLiteral("--gibtsnicht"), QStringLiteral("@5a.SGV")}
                                       << QStringLiteral("--gibtsnicht");
    // An unknown short option next to a valid action is still a usage error rather than being
    // ignored.
    QTest::newRow("unbekannte kurze Option neben einer bekannten")
        << QStringList{QStringLiteral("-x"), QStringLiteral("--json"), QStringLiteral("@5a.SGV")}
        << QStringLiteral("-x");
    QTest::newRow("--json ohne Datei") << QStringList{QStringLiteral("--json")} << QStringLiteral("--json");
    QTest::newRow("--json mit zwei Dateien")
        << QStringList{QStringLiteral("--json"), QStringLiteral("@5a.SGV"), QStringLiteral("@leer.SGV")}
        << QStringLiteral("--json");
    // The value must be a separate argument; the "=" form is refused and reported under "--json".
    QTest::newRow("--json=DATEI") << QStringList{QStringLiteral("--json=5a.SGV")} << QStringLiteral("--json");
    QTest::newRow("--aus-json mit einer Datei")
        << QStringList{QStringLiteral("--aus-json"), QStringLiteral("@beispiel.json")} << QStringLiteral("--aus-json");
    QTest::newRow("--text ohne Datei") << QStringList{QStringLiteral("--text")} << QStringLiteral("--text");
    QTest::newRow("--text mit drei Angaben") << QStringList{QStringLiteral("--text"), QStringLiteral("@5a.SGV"),
                                                            QStringLiteral("Deutsch"), QStringLiteral("Mathematik")}
                                             << QStringLiteral("--text");
    QTest::newRow("--pruefen ohne Datei") << QStringList{QStringLiteral("--pruefen")} << QStringLiteral("--pruefen");
    // With two actions the second one is named as the conflict.
    QTest::newRow("zwei Aktionen") << QStringList{QStringLiteral("--json"), QStringLiteral("--pruefen"),
                                                  QStringLiteral("@5a.SGV")}
                                   << QStringLiteral("--pruefen");
    QTest::newRow("--ohne-datum ohne --text")
        << QStringList{QStringLiteral("--json"), QStringLiteral("--ohne-datum"), QStringLiteral("@5a.SGV")}
        << QStringLiteral("--ohne-datum");
    // "--" ends option parsing, so the file remains but no action is given.
    QTest::newRow("keine Aktion") << QStringList{QStringLiteral("--"), QStringLiteral("@5a.SGV")}
                                  << QStringLiteral("Aktion");
    QTest::newRow("--version mit einer Angabe")
        << QStringList{QStringLiteral("--version"), QStringLiteral("extra")} << QStringLiteral("--version");
    // The short form is reported by its long name.
    QTest::newRow("-v mit einer Datei") << QStringList{QStringLiteral("-v"), QStringLiteral("@5a.SGV")}
                                        << QStringLiteral("--version");
    QTest::newRow("--version mit einer Aktion")
        << QStringList{QStringLiteral("--version"), QStringLiteral("--json"), QStringLiteral("@5a.SGV")}
        << QStringLiteral("--version");
    // Giving the version option twice, in both spellings, is also a usage error.
    QTest::newRow("--version zweimal") << QStringList{QStringLiteral("--version"), QStringLiteral("-v")}
                                       << QStringLiteral("--version");
}

void TKommandozeileTest::Aufruffehler() {
    QFETCH(QStringList, Aufruf);
    QFETCH(QString, Teil);

    const TLauf Lauf = Starten(Aufruf);
    QCOMPARE(Lauf.Status, 64);
    QCOMPARE(Lauf.Ausgabe, QByteArray());
    QVERIFY2(Lauf.Fehler.contains(Teil), qPrintable(Lauf.Fehler));
    QVERIFY2(Lauf.Fehler.contains(QStringLiteral("stundolog --help")), qPrintable(Lauf.Fehler));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, so no display is needed to run the tests.
QTEST_GUILESS_MAIN(TKommandozeileTest)
#include "tst_kommandozeile.moc"
