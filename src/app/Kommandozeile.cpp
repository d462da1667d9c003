/*
 * Runs an action from the command line without opening a window. IstKommandozeile looks at the raw
 * arguments to decide whether this path is taken. KommandozeileAusfuehren parses them with
 * QCommandLineParser, insists on exactly one action with the right number of positional arguments,
 * and hands over to one handler. The --json, --text and --pruefen handlers load the class file
 * through KlasseGeladenOk, which reports a failure and picks the exit status; --aus-json turns a
 * JSON file into a class file, and --ressourcen reports the shipped files. Results go to standard
 * output as raw bytes through Ausgabe, messages go to standard error through Melden, and every
 * return value is one of the Rueckgabe codes.
 */
#include "app/Kommandozeile.h"

#include "app/Hilfe.h"
#include "data/Daten.h"
#include "data/Kalender.h"
#include "data/KlasseJson.h"
#include "data/Klassendatei.h"
#include "data/Programm.h"
#include "util/Ordner.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

// Bytes as they are: the overview texts carry their own CR LF, and nothing is recoded by the locale.
bool Ausgeben(const QByteArray &ABytes) {
    // A short write and a failed flush both count as failure, so Ausgabe can turn either one into
    // an error status instead of reporting success.
    const auto Anzahl = static_cast<std::size_t>(ABytes.size());
    return std::fwrite(ABytes.constData(), 1, Anzahl, stdout) == Anzahl && std::fflush(stdout) == 0;
}

// Writes a message to standard error as UTF-8 and adds a final newline. Its own write result is
// not checked, because every caller already returns an error status.
void Melden(const QString &AText) {
    QString Text = AText;
    // Texts written with CR LF for the overview come out with plain line ends in a terminal, e.g.
    // "a\r\nb" becomes "a\nb".
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray Bytes = Text.toUtf8() + '\n';
    std::fwrite(Bytes.constData(), 1, static_cast<std::size_t>(Bytes.size()), stderr);
    std::fflush(stderr);
}

// Turns the write result into the exit status: Ok when every byte went out, otherwise a message on
// standard error and Fehler.
int Ausgabe(const QByteArray &ABytes) {
    if (Ausgeben(ABytes))
        return Rueckgabe::Ok;
    Melden(QStringLiteral("Die Ausgabe konnte nicht geschrieben werden."));
    return Rueckgabe::Fehler;
}

// Every wrong invocation ends here. The message gets a second line pointing to --help, and the
// status is Rueckgabe::Aufruf, which the help text lists as 64.
int Aufruffehler(const QString &AText) {
    Melden(AText + QStringLiteral("\nHilfe: stundolog --help"));
    return Rueckgabe::Aufruf;
}

// Paths in messages use the platform's separators, e.g. backslashes on Windows, so users see them
// as they typed them.
QString Anzeige(const QString &APfad) {
    return QDir::toNativeSeparators(APfad);
}

QString MeldungNichtLesbar(const QString &APfad) {
    return QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(Anzeige(APfad));
}

// Reads the class file; on failure the message is out and the exit status is returned in AStatus.
bool KlasseGeladenOk(const QString &APfad, TDaten &ADaten, int &AStatus) {
    // Maps the four load results to a message and a status. NichtLesbar appends the loader's
    // reason when it gave one, Beschaedigt gives Fehler as well, and UnbekanntesFormat gets its
    // own status, 2 in the help text.
    QString Grund;
    switch (KlasseLaden(APfad, ADaten, &Grund)) {
    case TLadeErgebnis::Gelesen:
        return true;
    case TLadeErgebnis::NichtLesbar:
        // An empty reason leaves the plain sentence, so the message never ends in a stray space.
        Melden(Grund.isEmpty() ? MeldungNichtLesbar(APfad) : MeldungNichtLesbar(APfad) + QLatin1Char(' ') + Grund);
        AStatus = Rueckgabe::Fehler;
        return false;
    case TLadeErgebnis::Beschaedigt:
        Melden(MeldungBeschaedigt(APfad));
        AStatus = Rueckgabe::Fehler;
        return false;
    case TLadeErgebnis::UnbekanntesFormat:
        Melden(MeldungUnbekanntesFormat(APfad));
        AStatus = Rueckgabe::UnbekanntesFormat;
        return false;
    }
    // Reached only for a value outside the four cases, so a false return never leaves AStatus at
    // the caller's initial Ok.
    AStatus = Rueckgabe::Fehler;
    return false;
}

// At most 80 characters a line, for a terminal of the usual width; the manual page says the same at length.
QByteArray HilfeText() {
    // %1 is filled with the program title. The result is UTF-8 bytes with LF line ends, written
    // unchanged by Ausgabe.
    return QStringLiteral("%1 – das Klassenbuch\n"
                          "\n"
                          "Aufruf:\n"
                          "  stundolog\n"
                          "      startet das Programm mit Fenster.\n"
                          "  stundolog --json DATEI\n"
                          "      gibt die Klasse der Klassendatei DATEI als JSON aus:\n"
                          "      {\"Klasse\": …, \"Faecher\": [{\"Fachname\": …,\n"
                          "                                 \"Wochen\": [{\"Datum\": …, \"Text\": …}]}]}\n"
                          "      Fächer und Wochen in der Reihenfolge der Datei; \"Datum\" ist der Tag des\n"
                          "      Montags der Woche (Tage seit dem 30.12.1899).\n"
                          "  stundolog --aus-json JSON DATEI\n"
                          "      schreibt die Klasse aus der JSON-Datei JSON (gleiche Form) als\n"
                          "      Klassendatei DATEI. Texte dürfen nur Zeichen bis U+00FF und höchstens\n"
                          "      65535 Zeichen enthalten; eine vorhandene DATEI bleibt bei einem Fehler\n"
                          "      unverändert.\n"
                          "  stundolog --text [--ohne-datum] DATEI [FACH]\n"
                          "      gibt die Übersicht aller Wochen und Fächer aus, mit FACH die Übersicht\n"
                          "      aller Wochen dieses Fachs (Groß-/Kleinschreibung egal), genau wie das\n"
                          "      Programm sie zeigt (Zeilenenden CR LF). --ohne-datum zeigt die Wochen\n"
                          "      ohne Tage.\n"
                          "  stundolog --pruefen DATEI\n"
                          "      liest die Klassendatei und berichtet Klasse, Fächer und Wochen;\n"
                          "      Auffälligkeiten stehen in Zeilen mit \"Hinweis:\".\n"
                          "  stundolog --ressourcen\n"
                          "      nennt, wo das Programm den Wochenton NeueZeile.wav und die\n"
                          "      Programm-Änderungen History.txt findet (neben dem Programm oder in\n"
                          "      <Präfix>/share/stundolog/).\n"
                          "  stundolog --help, -h, -?\n"
                          "      zeigt diese Hilfe.\n"
                          "  stundolog --version, -v\n"
                          "      zeigt die Version.\n"
                          "\n"
                          "Rückgabewerte:\n"
                          "  0   erledigt\n"
                          "  1   Datei nicht lesbar oder beschädigt, ungültiges JSON, ein Text, den eine\n"
                          "      Klassendatei nicht aufnehmen kann, ein Schreibfehler oder eine fehlende\n"
                          "      mitgelieferte Datei (--ressourcen)\n"
                          "  2   unbekanntes Dateiformat\n"
                          "  3   die Klasse hat kein solches Fach (--text)\n"
                          "  64  falscher Aufruf: unbekannte Option, fehlende oder überzählige Angabe\n"
                          "\n"
                          "Ausgaben sind UTF-8; Fehlermeldungen stehen auf der Standardfehlerausgabe.\n"
                          "Mehr dazu: man stundolog\n")
        .arg(Programm::Titel)
        .toUtf8();
}

int JsonAusgeben(const QString &APfad) {
    TDaten Daten;
    // Status is read only after a failed load, and by then KlasseGeladenOk has set it, so the
    // initial Ok is never returned by mistake.
    int Status = Rueckgabe::Ok;
    if (!KlasseGeladenOk(APfad, Daten, Status))
        return Status;
    // The JSON bytes from KlasseAlsJson go to standard output without recoding.
    return Ausgabe(KlasseAlsJson(Daten));
}

// Reads the whole JSON file, converts it into a class and only then writes the target file. A
// failed open and a failed read give the same not-readable message and the status Fehler.
int AusJsonSchreiben(const QString &AJsonPfad, const QString &APfad) {
    QFile JsonDatei(AJsonPfad);
    if (!JsonDatei.open(QIODevice::ReadOnly)) {
        Melden(MeldungNichtLesbar(AJsonPfad));
        return Rueckgabe::Fehler;
    }
    const QByteArray Json = JsonDatei.readAll();
    // A successful open does not prove that the content arrived; checking error() after readAll
    // catches a failure during the read.
    if (JsonDatei.error() != QFileDevice::NoError) {
        Melden(MeldungNichtLesbar(AJsonPfad));
        return Rueckgabe::Fehler;
    }
    JsonDatei.close();

    TDaten Daten;
    QString Fehler;
    // KlasseAusJson fills Daten and leaves a reason in Fehler, which becomes the second line of
    // the message.
    if (!KlasseAusJson(Json, Daten, Fehler)) {
        Melden(QStringLiteral("Die Datei \"%1\" enthält keine Klasse, die gespeichert werden kann.\n%2")
                   .arg(Anzeige(AJsonPfad), Fehler));
        return Rueckgabe::Fehler;
    }
    // The target is touched only after the JSON has been parsed completely, so a file that is not
    // a valid class never reaches SaveToFile.
    if (!Daten.SaveToFile(APfad)) {
        Melden(QStringLiteral("Die Klasse \"%1\" konnte nicht in die Datei \"%2\" geschrieben werden.")
                   .arg(Daten.Klasse, Anzeige(APfad)));
        return Rueckgabe::Fehler;
    }
    return Rueckgabe::Ok;
}

// AFach holds the positional arguments after the file: it is empty for the whole class, otherwise
// its first entry names the subject.
int TextAusgeben(const QString &APfad, const QStringList &AFach, bool OhneDatumS) {
    TDaten Daten;
    int Status = Rueckgabe::Ok;
    if (!KlasseGeladenOk(APfad, Daten, Status))
        return Status;
    // Set before any text is built; with --ohne-datum the value is false.
    SetWochendatum(!OhneDatumS);
    if (AFach.isEmpty())
        return Ausgabe(Daten.Text().toUtf8());

    // A negative number means no subject matched. The help text says the match ignores case.
    const int Nr = Daten.FindeFachNr(AFach.first());
    if (Nr < 0) {
        // Lists every subject name in file order, quoted and comma-separated, e.g. Ihre Fächer:
        // "Deutsch", "Mathe". A class without subjects gets its own sentence instead.
        QStringList Namen;
        for (const auto &Fach : Daten.Liste)
            Namen.append(QStringLiteral("\"%1\"").arg(Fach->Fachname));
        Melden(QStringLiteral("Die Klasse \"%1\" in der Datei \"%2\" hat kein Fach \"%3\".\n%4")
                   .arg(Daten.Klasse, Anzeige(APfad), AFach.first(),
                        Namen.isEmpty() ? QStringLiteral("Sie hat keine Fächer.")
                                        : QStringLiteral("Ihre Fächer: %1.").arg(Namen.join(QStringLiteral(", ")))));
        // A missing subject has its own exit status, 3 in the help text, so scripts can tell it
        // apart from an unreadable file.
        return Rueckgabe::KeinFach;
    }
    return Ausgabe(Daten.Fach(Nr).Text(Daten.Klasse).toUtf8());
}

// Formats a date as the German weekday plus d.m.yyyy without leading zeros. For example, 3 March
// 2021 gives "Mittwoch, 3.3.2021".
QString TagName(const QDate &ADatum) {
    static const char *const Namen[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                        "Freitag", "Samstag",  "Sonntag"};
    const int Tag = ADatum.dayOfWeek();
    // QDate::dayOfWeek gives 0 for an invalid date; the range check then returns an empty string
    // instead of indexing outside Namen.
    if (Tag < 1 || Tag > 7)
        return QString();
    return QStringLiteral("%1, %2.%3.%4")
        .arg(QString::fromUtf8(Namen[Tag - 1]))
        .arg(ADatum.day())
        .arg(ADatum.month())
        .arg(ADatum.year());
}

// Names a week twice: readably through WochenText with the date, and by its stored key, so that a
// hint can be matched to the file's content.
QString Woche(qint32 ADatum) {
    return QStringLiteral("%1 (Schlüssel %2)").arg(WochenText(ADatum, true)).arg(ADatum);
}

// What a class file may hold but the program does not expect of it: everything that works on the weeks of a
// subject relies on ascending, unique Monday keys, and subject names are told apart without regard to case.
QStringList Hinweise(const TDaten &ADaten) {
    QStringList Liste;
    for (int Nr = 0; Nr < ADaten.Count(); ++Nr) {
        const TFach &Fach = ADaten.Fach(Nr);
        const QString Name = QStringLiteral("Fach %1 \"%2\"").arg(Nr + 1).arg(Fach.Fachname);

        // FindeFachNr returns the first subject matching regardless of case. If that is an earlier
        // one, the names collide; each collision is therefore reported at the later subject only,
        // never twice.
        const int Erste = ADaten.FindeFachNr(Fach.Fachname);
        if (Erste >= 0 && Erste < Nr)
            Liste.append(QStringLiteral("%1 heißt ohne Rücksicht auf Groß-/Kleinschreibung wie Fach %2 \"%3\".")
                             .arg(Name)
                             .arg(Erste + 1)
                             .arg(ADaten.Fach(Erste).Fachname));

        // Counts every key's occurrences before the walk, so a duplicate is already known at its
        // first occurrence.
        QHash<qint32, int> Anzahl;
        for (const TWocheRec &Rec : Fach.WochenDaten)
            ++Anzahl[Rec.Datum];
        for (int K = 0; K < Fach.Count(); ++K) {
            const qint32 Datum = Fach.WochenDaten.at(K).Datum;
            // Compares each week only with its direct predecessor, so each descent gives one hint.
            // For example, keys 10, 30, 20 report week 3 only.
            if (K > 0 && Datum < Fach.WochenDaten.at(K - 1).Datum)
                Liste.append(QStringLiteral("%1, Woche %2: %3 steht nach %4; die Wochen sind nicht aufsteigend "
                                            "geordnet.")
                                 .arg(Name)
                                 .arg(K + 1)
                                 .arg(Woche(Datum), Woche(Fach.WochenDaten.at(K - 1).Datum)));
            // Reported once, at the key's first occurrence.
            const int Mal = Anzahl.value(Datum);
            // Removing the key makes value() return 0 at its later occurrences, so a key found
            // three times yields one "3-mal" hint instead of three.
            if (Mal > 1) {
                Liste.append(QStringLiteral("%1: die Woche %2 kommt %3-mal vor.").arg(Name, Woche(Datum)).arg(Mal));
                Anzahl.remove(Datum);
            }
            // WochenMontag maps a key to the Monday of its week. A key that differs from that
            // Monday is not a Monday and is named with its weekday through DatumVonTag.
            if (WochenMontag(Datum) != Datum)
                Liste.append(QStringLiteral("%1, Woche %2: der Schlüssel %3 ist kein Montag, sondern %4.")
                                 .arg(Name)
                                 .arg(K + 1)
                                 .arg(Datum)
                                 .arg(TagName(DatumVonTag(Datum))));
        }
    }
    return Liste;
}

// Where the program finds the files it ships with: the week sound as the main window plays it, the change list
// as the help menu opens it.
int Ressourcen() {
    // Prints the program folder and then, for each shipped file, its full path or "nicht
    // gefunden".
    const QString Ordner = ProgrammOrdner();
    const QString Wav = RessourcePfad(QStringLiteral("NeueZeile.wav"));
    const QString Liste = Hilfe::ChangeListPfad(Ordner);
    // The check is done here with isFile. An empty result from ChangeListPfad also counts as
    // "nicht gefunden", because an empty path is no file.
    const auto Zeile = [](const QString &AName, const QString &APfad) {
        return QStringLiteral("%1: %2\n")
            .arg(AName, QFileInfo(APfad).isFile() ? Anzeige(APfad) : QStringLiteral("nicht gefunden"));
    };
    const QString Text = QStringLiteral("Programmordner: %1\n").arg(Anzeige(Ordner)) +
                         Zeile(QStringLiteral("NeueZeile.wav"), Wav) + Zeile(Hilfe::ChangeListName, Liste);
    const int Status = Ausgabe(Text.toUtf8());
    if (Status != Rueckgabe::Ok)
        return Status;
    // A failed write keeps its own status. Otherwise the result is Ok only when both files were
    // found; Fehler matches the help text's entry for --ressourcen.
    return QFileInfo(Wav).isFile() && !Liste.isEmpty() ? Rueckgabe::Ok : Rueckgabe::Fehler;
}

// Loads the file and reports file, class, number of subjects, one line per subject with its weeks,
// the total of weeks, the hints and a closing verdict.
int Pruefen(const QString &APfad) {
    TDaten Daten;
    int Status = Rueckgabe::Ok;
    if (!KlasseGeladenOk(APfad, Daten, Status))
        return Status;

    QStringList Zeilen;
    Zeilen.append(QStringLiteral("Datei: \"%1\"").arg(Anzeige(APfad)));
    Zeilen.append(QStringLiteral("Klasse: \"%1\"").arg(Daten.Klasse));
    Zeilen.append(QStringLiteral("Fächer: %1").arg(Daten.Count()));
    // qint64, so adding the int week counts of many subjects cannot overflow.
    qint64 Summe = 0;
    for (int Nr = 0; Nr < Daten.Count(); ++Nr) {
        const TFach &Fach = Daten.Fach(Nr);
        Summe += Fach.Count();
        QString Zeile = QStringLiteral("  %1. \"%2\": ").arg(Nr + 1).arg(Fach.Fachname);
        // The wording depends on the count: no weeks; one week with its date; or the count with
        // the first and last week in file order. In an unordered file these need not be the
        // earliest and the latest.
        if (Fach.Count() == 0)
            Zeile += QStringLiteral("keine Wochen");
        else if (Fach.Count() == 1)
            Zeile += QStringLiteral("1 Woche, %1").arg(WochenText(Fach.WochenDaten.first().Datum, true));
        else
            Zeile += QStringLiteral("%1 Wochen, erste %2, letzte %3")
                         .arg(Fach.Count())
                         .arg(WochenText(Fach.WochenDaten.first().Datum, true),
                              WochenText(Fach.WochenDaten.last().Datum, true));
        Zeilen.append(Zeile);
    }
    Zeilen.append(QStringLiteral("Wochen insgesamt: %1").arg(Summe));

    const QStringList Liste = Hinweise(Daten);
    for (const QString &Hinweis : Liste)
        Zeilen.append(QStringLiteral("Hinweis: ") + Hinweis);
    // Without hints the verdict is "in Ordnung", otherwise it gives the count in singular or
    // plural, e.g. two hints give "mit 2 Hinweisen".
    if (Liste.isEmpty())
        Zeilen.append(QStringLiteral("Ergebnis: Die Datei ist in Ordnung."));
    else
        Zeilen.append(QStringLiteral("Ergebnis: Die Datei ist lesbar, mit %1 %2.")
                          .arg(Liste.size())
                          .arg(Liste.size() == 1 ? QStringLiteral("Hinweis") : QStringLiteral("Hinweisen")));
    // Lines end in LF, unlike the CR LF of the overview texts printed by --text.
    return Ausgabe((Zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// The parser's own messages are English; ours name the offending argument in German.
QString ParseFehler(const QCommandLineParser &AParser, const QStringList &AArgumente) {
    // Only the first unknown option is named. A one-letter name gets one dash and a longer one
    // two, e.g. x gives "-x" and foo gives "--foo".
    const QStringList Unbekannt = AParser.unknownOptionNames();
    if (!Unbekannt.isEmpty()) {
        const QString &Name = Unbekannt.first();
        return QStringLiteral("Unbekannte Option \"%1%2\".")
            .arg(Name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), Name);
    }
    // Otherwise looks for "--name=value" after the program name, since none of the options takes a
    // value. The scan stops at "--", after which every argument is positional.
    for (const QString &Argument : AArgumente.mid(1)) {
        if (Argument == QStringLiteral("--"))
            break;
        if (Argument.startsWith(QStringLiteral("--")) && Argument.contains(QLatin1Char('=')))
            return QStringLiteral("Die Option \"%1\" nimmt keinen Wert an; Dateien und Fach folgen ihr durch "
                                  "Leerzeichen getrennt.")
                .arg(Argument.section(QLatin1Char('='), 0, 0));
    }
    // The fallback when neither case explains why parsing failed.
    return QStringLiteral("Der Aufruf ist ungültig.");
}

} // namespace

// Decides, before any Qt object exists, whether to run without a window. Any argument starting
// with "--" counts, as do -h, -v and -?, so "--foo" also takes this path and gets its error
// message here, while a lone file name does not.
bool IstKommandozeile(int argc, char **argv) {
    for (int I = 1; I < argc; ++I) {
        const char *Argument = argv[I];
        if (std::strncmp(Argument, "--", 2) == 0 || std::strcmp(Argument, "-h") == 0 ||
            std::strcmp(Argument, "-v") == 0 || std::strcmp(Argument, "-?") == 0)
            return true;
    }
    return false;
}

int KommandozeileAusfuehren(int argc, char **argv) {
    // QCoreApplication keeps a reference to its argument count, so it gets a local copy that lives
    // as long as App does.
    int Anzahl = argc;
    // A core application needs no window system and is required for QCoreApplication::arguments()
    // below.
    QCoreApplication App(Anzahl, argv);

    QCommandLineParser Parser;
    // The actions take no values; their files follow as positional arguments, so a form like
    // --json=DATEI makes parsing fail.
    const QCommandLineOption Json(QStringLiteral("json"));
    const QCommandLineOption AusJson(QStringLiteral("aus-json"));
    const QCommandLineOption Text(QStringLiteral("text"));
    const QCommandLineOption OhneDatum(QStringLiteral("ohne-datum"));
    const QCommandLineOption PruefOption(QStringLiteral("pruefen"));
    const QCommandLineOption RessourcenOption(QStringLiteral("ressourcen"));
    // "?" is registered as an option name, so the parser accepts -? in the same way as -h.
    const QCommandLineOption Hilfe(QStringList{QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")});
    const QCommandLineOption Version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    Parser.addOptions({Json, AusJson, Text, OhneDatum, PruefOption, RessourcenOption, Hilfe, Version});

    const QStringList Argumente = QCoreApplication::arguments();
    if (!Parser.parse(Argumente))
        return Aufruffehler(ParseFehler(Parser, Argumente));
    // Help wins over everything else, including other actions or stray files given with it.
    if (Parser.isSet(Hilfe))
        return Ausgabe(HilfeText());
    if (Parser.isSet(Version)) {
        // The version alone: a file or an action beside it would otherwise be dropped without a word.
        if (Parser.optionNames().size() != 1 || !Parser.positionalArguments().isEmpty())
            return Aufruffehler(QStringLiteral("--version erwartet keine weiteren Angaben: stundolog --version"));
        return Ausgabe((Programm::Titel + QLatin1Char('\n')).toUtf8());
    }

    const QStringList Rest = Parser.positionalArguments();
    // Adding up the set action flags detects both no action and too many in one step. For example,
    // --json together with --text gives 2.
    const int Aktionen = int{Parser.isSet(Json)} + int{Parser.isSet(AusJson)} + int{Parser.isSet(Text)} +
                         int{Parser.isSet(PruefOption)} + int{Parser.isSet(RessourcenOption)};
    if (Aktionen == 0)
        return Aufruffehler(
            QStringLiteral("Keine Aktion angegeben: --json, --aus-json, --text, --pruefen oder --ressourcen."));
    if (Aktionen > 1)
        return Aufruffehler(QStringLiteral(
            "Nur eine der Aktionen --json, --aus-json, --text, --pruefen und --ressourcen ist möglich."));
    // --ohne-datum alone would be ignored without a word, so it is rejected unless --text is set
    // as well.
    if (Parser.isSet(OhneDatum) && !Parser.isSet(Text))
        return Aufruffehler(QStringLiteral("Die Option --ohne-datum gilt nur mit --text."));

    // Each action checks its own number of positional arguments before its handler runs.
    if (Parser.isSet(Json)) {
        if (Rest.size() != 1)
            return Aufruffehler(QStringLiteral("--json erwartet genau eine Datei: stundolog --json DATEI"));
        return JsonAusgeben(Rest.first());
    }
    if (Parser.isSet(AusJson)) {
        if (Rest.size() != 2)
            return Aufruffehler(QStringLiteral("--aus-json erwartet zwei Dateien: stundolog --aus-json JSON DATEI"));
        return AusJsonSchreiben(Rest.at(0), Rest.at(1));
    }
    if (Parser.isSet(Text)) {
        // --text takes one or two positional arguments: the file, and optionally a subject name,
        // passed on as Rest.mid(1).
        if (Rest.isEmpty() || Rest.size() > 2)
            return Aufruffehler(QStringLiteral(
                "--text erwartet eine Datei und höchstens ein Fach: stundolog --text [--ohne-datum] DATEI [FACH]"));
        return TextAusgeben(Rest.first(), Rest.mid(1), Parser.isSet(OhneDatum));
    }
    if (Parser.isSet(RessourcenOption)) {
        if (!Rest.isEmpty())
            return Aufruffehler(QStringLiteral("--ressourcen erwartet keine Datei: stundolog --ressourcen"));
        return Ressourcen();
    }
    // Exactly one action is set and it is none of the four above, so it is --pruefen.
    if (Rest.size() != 1)
        return Aufruffehler(QStringLiteral("--pruefen erwartet genau eine Datei: stundolog --pruefen DATEI"));
    return Pruefen(Rest.first());
}
