/*
 * Tests the program's settings store. It covers the TEinstellungen struct with its two sets of
 * defaults and reading and writing it through QSettings INI files. It also covers the packed
 * "Filename" value of file name and subject number, and the conversions between the stored font
 * style and colour and a QFont and QColor. init makes a fresh temporary folder for each test,
 * while initTestCase points the user's configuration folder at a second temporary folder for the
 * whole run. Results are compared as the sorted name=value text from Felder and Text, and reads
 * start from Fremd, so a field that a read leaves alone shows up.
 */
#include "app/Einstellungen.h"

#include "Testhilfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

// The settings store on INI files in a temporary folder: what is written, what comes back, and the defaults.
class TEinstellungenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void VorgabenOhneWerte();
    void Ungelesen();
    void SchreibenUndLesen_data();
    void SchreibenUndLesen();
    void GespeicherteDarstellung();
    void Gelesen_data();
    void Gelesen();
    void Unzugaenglich_data();
    void Unzugaenglich();
    void BenutzerDatei();
    void BenutzerDateiKeineDatei_data();
    void BenutzerDateiKeineDatei();

    void FilenameZerlegen_data();
    void FilenameZerlegen();
    void FilenameZusammensetzen_data();
    void FilenameZusammensetzen();

    void Schriftstil_data();
    void Schriftstil();
    void SchriftstilRundlauf();
    void SchriftAusEinstellungenNameUndGroesse();
    void SchriftFarbe_data();
    void SchriftFarbe();
    void SchriftInEinstellungenFarbe_data();
    void SchriftInEinstellungenFarbe();

private:
    // Paths below the temporary folder of the running test or data row.
    QString Pfad(const QString &AName) const { return FOrdner->filePath(AName); }
    // A store file with the given lines under [General], read by a fresh QSettings (values arrive as text).
    bool AusIniGelesen(const QByteArray &AZeilen, TEinstellungen &AEinstellungen);

    // Replaced by init before every test function and every data row, so no file from one case
    // reaches the next.
    std::unique_ptr<QTemporaryDir> FOrdner;
    // Lives for the whole run and serves as the user's configuration folder; BenutzerDatei and
    // BenutzerDateiKeineDatei both use it, so the later one clears what the earlier one left.
    QTemporaryDir FKonfiguration;
    // Counts up over the whole run and is never reset, so every hand-written store file gets a
    // name that QSettings has not seen before in this process.
    int FDateiNr = 0;
};

// Lets TEinstellungen travel as a QTest data column and through QFETCH.
Q_DECLARE_METATYPE(TEinstellungen)

namespace {

// All fields as name/value pairs, so that a failed comparison shows which value differs.
QMap<QString, QString> Felder(const TEinstellungen &AE) {
    // Texts are quoted so that an empty name and a blank one differ, flags print as 0 or 1, and
    // the colour prints as eight upper-case hex digits: the default shows as 0xFF000008, and
    // 0x123456 shows as 0x00123456.
    return {{QStringLiteral("AktOrdner"), QString::number(AE.AktOrdner)},
            {QStringLiteral("FilenameVorhanden"), QString::number(AE.FilenameVorhanden)},
            {QStringLiteral("Filename"), u'"' + AE.Filename + u'"'},
            {QStringLiteral("StartFachNr"), QString::number(AE.StartFachNr)},
            {QStringLiteral("HintColor"), QString::number(AE.HintColor)},
            {QStringLiteral("Oeffnen"), QString::number(AE.Oeffnen)},
            {QStringLiteral("Sounds"), QString::number(AE.Sounds)},
            {QStringLiteral("Wochendatum"), QString::number(AE.Wochendatum)},
            {QStringLiteral("Sik"), QString::number(AE.Sik)},
            {QStringLiteral("FontName"), u'"' + AE.FontName + u'"'},
            {QStringLiteral("FontSize"), QString::number(AE.FontSize)},
            {QStringLiteral("FontColor"),
             QStringLiteral("0x") + QString::number(AE.FontColor, 16).rightJustified(8, u'0').toUpper()},
            {QStringLiteral("FontCharSet"), QString::number(AE.FontCharSet)},
            {QStringLiteral("FontStyle"), QString::number(AE.FontStyle)}};
}

// QMap walks its keys in sorted order, so two maps with the same pairs give the same text whatever
// order they were filled in.
QString Text(const QMap<QString, QString> &AFelder) {
    QStringList Teile;
    for (auto It = AFelder.cbegin(); It != AFelder.cend(); ++It)
        Teile << It.key() + u'=' + It.value();
    return Teile.join(QStringLiteral("; "));
}

QString Text(const TEinstellungen &AE) {
    return Text(Felder(AE));
}

// The values a first start must produce.
const QMap<QString, QString> Vorgaben = {
    {QStringLiteral("AktOrdner"), QStringLiteral("2")},   {QStringLiteral("FilenameVorhanden"), QStringLiteral("0")},
    {QStringLiteral("Filename"), QStringLiteral("\"\"")}, {QStringLiteral("StartFachNr"), QStringLiteral("0")},
    {QStringLiteral("HintColor"), QStringLiteral("1")},   {QStringLiteral("Oeffnen"), QStringLiteral("1")},
    {QStringLiteral("Sounds"), QStringLiteral("1")},      {QStringLiteral("Wochendatum"), QStringLiteral("1")},
    {QStringLiteral("Sik"), QStringLiteral("0")},         {QStringLiteral("FontName"), QStringLiteral("\"Arial\"")},
    {QStringLiteral("FontSize"), QStringLiteral("12")},   {QStringLiteral("FontColor"), QStringLiteral("0xFF000008")},
    {QStringLiteral("FontCharSet"), QStringLiteral("0")}, {QStringLiteral("FontStyle"), QStringLiteral("0")}};

// Values that differ from every default, to show that a failed read leaves them and a read replaces them.
TEinstellungen Fremd() {
    TEinstellungen E;
    E.AktOrdner = 1;
    E.FilenameVorhanden = true;
    E.Filename = QStringLiteral("alt.SGV");
    E.StartFachNr = 7;
    E.HintColor = 5;
    E.Oeffnen = false;
    E.Sounds = false;
    E.Wochendatum = false;
    E.Sik = true;
    E.FontName = QStringLiteral("Courier New");
    E.FontSize = 20;
    // A plain colour, with the high byte zero.
    E.FontColor = 0x00123456;
    E.FontCharSet = 2;
    // Style 9 sets the italic and strike-out bits, as Schriftstil_data shows.
    E.FontStyle = 9;
    return E;
}

// The store lives in a unique_ptr so that a block can end it; QSettings writes pending changes
// when it is destroyed, and the tests rely on that before they read the file another way.
std::unique_ptr<QSettings> IniSpeicher(const QString &APfad) {
    return std::make_unique<QSettings>(APfad, QSettings::IniFormat);
}

// The raw "Name=Wert" lines of the [General] section of an INI file.
QMap<QString, QString> IniZeilen(const QString &APfad) {
    QMap<QString, QString> Zeilen;
    // Set by each section header, so only lines under [General] are kept; values stay exactly as
    // in the file, INI quoting included.
    bool AllgemeinS = false;
    for (const QByteArray &Zeile : DateiInhalt(APfad).split('\n')) {
        const QString Inhalt = QString::fromUtf8(Zeile).trimmed();
        if (Inhalt.startsWith(u'[')) {
            AllgemeinS = Inhalt == QStringLiteral("[General]");
            continue;
        }
        const auto Gleich = Inhalt.indexOf(u'=');
        // A line without '=' or with nothing before it is skipped.
        if (AllgemeinS && Gleich > 0)
            Zeilen.insert(Inhalt.left(Gleich), Inhalt.mid(Gleich + 1));
    }
    return Zeilen;
}

// A palette whose roles all have different colours, so that each system colour shows which role it took.
QPalette Testpalette() {
    QPalette Palette;
    // Nr runs from 1 to 20 as the red part, and the green part tells the group (100 active, 110
    // inactive, 120 disabled); the disabled WindowText, for example, is (1, 120, 200), so no two
    // role and group pairs share a colour.
    int Nr = 0;
    for (QPalette::ColorRole Rolle : {QPalette::WindowText,    QPalette::Button,
                                      QPalette::Light,         QPalette::Midlight,
                                      QPalette::Dark,          QPalette::Mid,
                                      QPalette::Text,          QPalette::BrightText,
                                      QPalette::ButtonText,    QPalette::Base,
                                      QPalette::Window,        QPalette::Shadow,
                                      QPalette::Highlight,     QPalette::HighlightedText,
                                      QPalette::Link,          QPalette::LinkVisited,
                                      QPalette::AlternateBase, QPalette::ToolTipBase,
                                      QPalette::ToolTipText,   QPalette::PlaceholderText}) {
        ++Nr;
        Palette.setColor(QPalette::Active, Rolle, QColor(Nr, 100, 200));
        Palette.setColor(QPalette::Inactive, Rolle, QColor(Nr, 110, 200));
        Palette.setColor(QPalette::Disabled, Rolle, QColor(Nr, 120, 200));
    }
    // color(role) without a group reads the current group, so the expected colours in
    // SchriftFarbe_data are the active ones unless a row names the group.
    Palette.setCurrentColorGroup(QPalette::Active);
    return Palette;
}

} // namespace

void TEinstellungenTest::initTestCase() {
    // EinstellungenOeffnen must never touch the real user's settings, also when the test runs outside CTest.
    QVERIFY(FKonfiguration.isValid());
    // Must run before any test opens the store; BenutzerDatei then expects the file at
    // Stundolog/Stundolog.conf below this folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FKonfiguration.path()));
}

void TEinstellungenTest::init() {
    FOrdner = std::make_unique<QTemporaryDir>();
    QVERIFY(FOrdner->isValid());
}

bool TEinstellungenTest::AusIniGelesen(const QByteArray &AZeilen, TEinstellungen &AEinstellungen) {
    // A new file name each time: QSettings keeps parsed files per name within the process.
    const QString Datei = Pfad(QStringLiteral("hand%1.conf").arg(++FDateiNr));
    // The lines go under a [General] header and end with a newline, so a row's last line is
    // complete.
    if (!DateiSchreiben(Datei, "[General]\n" + AZeilen + "\n"))
        return false;
    const auto Speicher = IniSpeicher(Datei);
    // Returns what EinstellungenLesen reports, so a caller can require a successful read before it
    // compares fields.
    return EinstellungenLesen(*Speicher, AEinstellungen);
}

void TEinstellungenTest::VorgabenOhneWerte() {
    // The struct's own initialisers must already give the first-start values.
    QCOMPARE(Text(TEinstellungen()), Text(Vorgaben));

    // A store without any value replaces everything the struct held before with the defaults.
    for (const QByteArray &Inhalt : {QByteArray(), QByteArray("[General]\n"), QByteArray("[Anderes]\nSik=1\n")}) {
        const QString Datei = Pfad(QStringLiteral("leer%1.conf").arg(++FDateiNr));
        // QByteArray() is null, so the first pass writes no file and reads a store that does not
        // exist; the other two passes write only a header or only a foreign section.
        if (!Inhalt.isNull())
            QVERIFY(DateiSchreiben(Datei, Inhalt));
        TEinstellungen E = Fremd();
        const auto Speicher = IniSpeicher(Datei);
        // Reading a missing or valueless store still counts as success.
        QVERIFY(EinstellungenLesen(*Speicher, E));
        QCOMPARE(Text(E), Text(Vorgaben));
    }
}

void TEinstellungenTest::Ungelesen() {
    // EinstellungenUngelesen differs from the defaults in these six fields, and every other field
    // keeps its default.
    auto Erwartet = Vorgaben;
    Erwartet[QStringLiteral("AktOrdner")] = QStringLiteral("0");
    Erwartet[QStringLiteral("Oeffnen")] = QStringLiteral("0");
    Erwartet[QStringLiteral("Sounds")] = QStringLiteral("0");
    Erwartet[QStringLiteral("Wochendatum")] = QStringLiteral("0");
    Erwartet[QStringLiteral("FontName")] = QStringLiteral("\"Courier New\"");
    Erwartet[QStringLiteral("FontSize")] = QStringLiteral("14");
    QCOMPARE(Text(EinstellungenUngelesen()), Text(Erwartet));
}

void TEinstellungenTest::SchreibenUndLesen_data() {
    QTest::addColumn<TEinstellungen>("Einstellungen");

    TEinstellungen Vorgabe;
    Vorgabe.FilenameVorhanden = true; // after writing, "Filename" is always there
    QTest::newRow("Vorgaben") << Vorgabe;
    QTest::newRow("alles anders") << Fremd();

    // Each row changes only the name and subject number of Fremd, so a name that does not survive
    // the INI file shows up on its own.
    const auto MitDatei = [](const QString &AName, int AFachNr) {
        TEinstellungen E = Fremd();
        E.Filename = AName;
        E.StartFachNr = AFachNr;
        return E;
    };
    QTest::newRow("Blank im Namen") << MitDatei(QStringLiteral("Klasse 7b.SGV"), 2);
    QTest::newRow("Umlaute") << MitDatei(QStringLiteral("Übungsgruppe Größe.SGV"), 3);
    // QSettings reads an unquoted comma in an INI value as a list separator, so these names check
    // that the written value comes back as one string.
    QTest::newRow("Komma") << MitDatei(QStringLiteral("Müller, Klasse 5.SGV"), 1);
    QTest::newRow("Komma ohne Blank") << MitDatei(QStringLiteral("a,b,c.SGV"), 1);
    // '=', ';' and '#' have meanings in INI lines, and '@' at the start of a value marks a special
    // type to QSettings; quotes and brackets must come back as well.
    QTest::newRow("Gleich Semikolon Raute") << MitDatei(QStringLiteral("a=b;c#d.SGV"), 4);
    QTest::newRow("Anführungszeichen und @") << MitDatei(QStringLiteral("@\"zitat\" [x].SGV"), 5);
    // Blanks at both ends of the name must come back unchanged.
    QTest::newRow("Blanks am Rand") << MitDatei(QStringLiteral("  rand  "), 6);
    // No file: the value is stored as " 0" and read back as an empty name with subject 0.
    QTest::newRow("keine Datei") << MitDatei(QString(), 0);
    // The largest int must come back without overflow.
    QTest::newRow("große Fachnummer") << MitDatei(QStringLiteral("5a.SGV"), 2147483647);

    TEinstellungen Schrift = Fremd();
    Schrift.FontName = QStringLiteral("Schrift, mit; Zeichen=#");
    // White with a zero high byte, all four style bits, the top character set 255 and a
    // non-default HintColor.
    Schrift.FontColor = 0x00FFFFFF;
    Schrift.FontStyle = 15;
    Schrift.FontCharSet = 255;
    Schrift.HintColor = 18;
    QTest::newRow("Schrift") << Schrift;

    TEinstellungen Systemfarbe = Fremd();
    // A high byte of FF marks a system colour index instead of RGB, as SchriftFarbe_data shows;
    // the value must survive as an unsigned 32-bit number.
    Systemfarbe.FontColor = 0xFF00000F;
    Systemfarbe.FontStyle = 0;
    Systemfarbe.HintColor = 0;
    QTest::newRow("Systemfarbe") << Systemfarbe;
}

void TEinstellungenTest::SchreibenUndLesen() {
    QFETCH(TEinstellungen, Einstellungen);
    // Every row can use the same name because init gives each row its own folder, so QSettings'
    // per-name cache never sees one file in two rows.
    const QString Datei = Pfad(QStringLiteral("Stundolog.conf"));
    {
        const auto Speicher = IniSpeicher(Datei);
        QVERIFY(EinstellungenSchreiben(*Speicher, Einstellungen));
    }
    // Once through a second QSettings on the same file (values come back with their type from the process's
    // cache) and once from a copy that no QSettings has seen (values come back as text, as after a restart).
    const QString Kopie = Pfad(QStringLiteral("Kopie.conf"));
    // QFile::copy does not overwrite; the target is free because the row's folder is new.
    QVERIFY(QFile::copy(Datei, Kopie));
    for (const QString &Gelesen : {Datei, Kopie}) {
        // Starting from the unread values, which differ from the defaults in six fields, shows
        // that a read sets those fields even where the stored value is a default.
        TEinstellungen E = EinstellungenUngelesen();
        const auto Speicher = IniSpeicher(Gelesen);
        QVERIFY(EinstellungenLesen(*Speicher, E));
        QCOMPARE(Text(E), Text(Einstellungen));
    }
}

void TEinstellungenTest::GespeicherteDarstellung() {
    TEinstellungen E;
    E.AktOrdner = 7; // anything but 1 means the program folder
    // A full path: only the file name reaches the store.
    E.Filename = QStringLiteral("/home/lehrer/Stundolog/5a.SGV");
    E.StartFachNr = 3;
    E.Oeffnen = false;
    E.FontStyle = 2 | 4;
    const QString Datei = Pfad(QStringLiteral("Stundolog.conf"));
    {
        const auto Speicher = IniSpeicher(Datei);
        QVERIFY(EinstellungenSchreiben(*Speicher, E));
    }
    // Only twelve keys reach the file. FilenameVorhanden and StartFachNr live inside Filename,
    // AktOrdner 7 is written as 2, and FontColor goes out as an unsigned decimal: 0xFF000008 is
    // 4278190080 + 8 = 4278190088. FontStyle 2 | 4 is 6.
    const QMap<QString, QString> Erwartet = {{QStringLiteral("AktOrdner"), QStringLiteral("2")},
                                             {QStringLiteral("Filename"), QStringLiteral("5a.SGV 3")},
                                             {QStringLiteral("HintColor"), QStringLiteral("1")},
                                             {QStringLiteral("Oeffnen"), QStringLiteral("0")},
                                             {QStringLiteral("Sounds"), QStringLiteral("1")},
                                             {QStringLiteral("Wochendatum"), QStringLiteral("1")},
                                             {QStringLiteral("Sik"), QStringLiteral("0")},
                                             {QStringLiteral("FontName"), QStringLiteral("Arial")},
                                             {QStringLiteral("FontSize"), QStringLiteral("12")},
                                             {QStringLiteral("FontColor"), QStringLiteral("4278190088")},
                                             {QStringLiteral("FontCharSet"), QStringLiteral("0")},
                                             {QStringLiteral("FontStyle"), QStringLiteral("6")}};
    // Compared as raw file text rather than through QSettings, so the form on disk itself is
    // checked.
    QCOMPARE(Text(IniZeilen(Datei)), Text(Erwartet));

    // With no class open only the folder is known: a blank and the number are stored. The value is quoted so that
    // its leading blank survives.
    E.Filename = QStringLiteral("/home/lehrer/Stundolog/");
    E.StartFachNr = 0;
    {
        const auto Speicher = IniSpeicher(Datei);
        QVERIFY(EinstellungenSchreiben(*Speicher, E));
    }
    QCOMPARE(IniZeilen(Datei).value(QStringLiteral("Filename")), QStringLiteral("\" 0\""));
}

void TEinstellungenTest::Gelesen_data() {
    QTest::addColumn<QByteArray>("Zeilen");
    QTest::addColumn<QStringList>("Abweichungen"); // "Feld=Wert" against the defaults

    // Each row gives raw lines and the fields that must differ from the defaults; since Gelesen
    // starts from Fremd, every field the row does not name must come back at its default.
    const auto Zeile = [](const char *AName, const QByteArray &AZeilen, const QStringList &AAbweichungen) {
        QTest::newRow(AName) << AZeilen << AAbweichungen;
    };
    // Any integer other than 0 turns a switch on; words and empty values keep the default.
    Zeile("Schalter 0 ist aus", "Oeffnen=0\nSounds=0\nWochendatum=0", {"Oeffnen=0", "Sounds=0", "Wochendatum=0"});
    Zeile("Schalter 2 ist ein", "Sik=2", {"Sik=1"});
    Zeile("Schalter -1 ist ein", "Sik=-1", {"Sik=1"});
    Zeile("Schalter 1 ist ein", "Sik=1\nOeffnen=1", {"Sik=1"});
    Zeile("Schalter als Wort bleibt Vorgabe", "Sik=ja\nOeffnen=false", {});
    Zeile("Schalter leer bleibt Vorgabe", "Sounds=\nSik=", {});

    // Only 1 chooses the other folder; every other number and any text gives 2, and blanks around
    // the number are ignored.
    Zeile("Ordner 1", "AktOrdner=1", {"AktOrdner=1"});
    Zeile("Ordner 2", "AktOrdner=2", {});
    Zeile("Ordner 3 ist 2", "AktOrdner=3", {});
    Zeile("Ordner 0 ist 2", "AktOrdner=0", {});
    Zeile("Ordner -1 ist 2", "AktOrdner=-1", {});
    Zeile("Ordner Text ist 2", "AktOrdner=eins", {});
    Zeile("Ordner mit Blanks", "AktOrdner= 1 ", {"AktOrdner=1"});

    // Filename is split as FilenameZerlegen does it; in the Windows-path row the INI value is
    // quoted with doubled backslashes, and only the file name is kept.
    Zeile("Filename", "Filename=5a.SGV 3", {"FilenameVorhanden=1", "Filename=\"5a.SGV\"", "StartFachNr=3"});
    // An empty value still counts as present, giving no name and subject number 1.
    Zeile("Filename leer", "Filename=", {"FilenameVorhanden=1", "StartFachNr=1"});
    Zeile("Filename Windows-Pfad", "Filename=\"C:\\\\Daten\\\\Klasse 7b.SGV 2\"",
          {"FilenameVorhanden=1", "Filename=\"Klasse 7b.SGV\"", "StartFachNr=2"});
    Zeile("Filename Komma von Hand", "Filename=Müller, Klasse 5.SGV 4",
          {"FilenameVorhanden=1", "Filename=\"Müller, Klasse 5.SGV\"", "StartFachNr=4"});
    // A single word is read as the number part, so "12" gives subject 12 and no name.
    Zeile("Filename nur Nummer", "Filename=12", {"FilenameVorhanden=1", "StartFachNr=12"});

    // HintColor is taken as stored, 0, 40 and -3 included; text and a number beyond int keep the
    // default 1.
    Zeile("HintColor", "HintColor=18", {"HintColor=18"});
    Zeile("HintColor 0", "HintColor=0", {"HintColor=0"});
    Zeile("HintColor wie gespeichert", "HintColor=40", {"HintColor=40"});
    Zeile("HintColor negativ wie gespeichert", "HintColor=-3", {"HintColor=-3"});
    Zeile("HintColor Text", "HintColor=weiß", {});
    Zeile("HintColor zu groß", "HintColor=99999999999", {});

    // An empty font name, quoted or not, keeps Arial.
    Zeile("FontName", "FontName=Times New Roman", {"FontName=\"Times New Roman\""});
    Zeile("FontName leer", "FontName=", {});
    Zeile("FontName leer in Anführungszeichen", "FontName=\"\"", {});
    Zeile("FontName Umlaut", "FontName=Schöne Schrift", {"FontName=\"Schöne Schrift\""});

    // Sizes of 1 and 20 are taken; 0, a negative size, 100000, a fraction and text all keep 12.
    Zeile("FontSize", "FontSize=20", {"FontSize=20"});
    Zeile("FontSize 1", "FontSize=1", {"FontSize=1"});
    Zeile("FontSize 0", "FontSize=0", {});
    Zeile("FontSize negativ", "FontSize=-8", {});
    Zeile("FontSize riesig", "FontSize=100000", {});
    Zeile("FontSize Kommazahl", "FontSize=10.5", {});
    Zeile("FontSize Text", "FontSize=groß", {});

    // This is the stored default, so nothing deviates. Values are read as 32 bits: -16777201
    // becomes 2^32 - 16777201 = 4278190095, which is 0xFF00000F. 2^32 itself, anything below
    // -2^31, text and hex notation keep the default.
    Zeile("FontColor Systemtext", "FontColor=4278190088", {});
    Zeile("FontColor rot", "FontColor=255", {"FontColor=0x000000FF"});
    Zeile("FontColor weiß", "FontColor=16777215", {"FontColor=0x00FFFFFF"});
    Zeile("FontColor schwarz", "FontColor=0", {"FontColor=0x00000000"});
    Zeile("FontColor andere Systemfarbe", "FontColor=4278190095", {"FontColor=0xFF00000F"});
    Zeile("FontColor als vorzeichenbehaftetes DWORD", "FontColor=-16777201", {"FontColor=0xFF00000F"});
    Zeile("FontColor über 32 Bit", "FontColor=4294967296", {});
    Zeile("FontColor zu klein", "FontColor=-2147483649", {});
    Zeile("FontColor Text", "FontColor=rot", {});
    Zeile("FontColor hex", "FontColor=0xFF", {});

    // The character set must fit 0 to 255.
    Zeile("FontCharSet", "FontCharSet=238", {"FontCharSet=238"});
    Zeile("FontCharSet zu groß", "FontCharSet=300", {});
    Zeile("FontCharSet negativ", "FontCharSet=-1", {});

    // Only the four style bits count: 19 is 16 + 3 and keeps 3, and 16 alone ends at 0.
    Zeile("FontStyle fett kursiv", "FontStyle=3", {"FontStyle=3"});
    Zeile("FontStyle alle", "FontStyle=15", {"FontStyle=15"});
    Zeile("FontStyle fremde Bits", "FontStyle=19", {"FontStyle=3"});
    Zeile("FontStyle nur fremde Bits", "FontStyle=16", {});
    Zeile("FontStyle Text", "FontStyle=fett", {});

    // All twelve stored keys at once, each with a non-default value.
    Zeile("alle zwölf",
          "AktOrdner=1\nFilename=x.SGV 0\nHintColor=3\nOeffnen=0\nSounds=0\nWochendatum=0\nSik=1\n"
          "FontName=Verdana\nFontSize=9\nFontColor=65280\nFontCharSet=1\nFontStyle=8",
          {"AktOrdner=1", "FilenameVorhanden=1", "Filename=\"x.SGV\"", "HintColor=3", "Oeffnen=0", "Sounds=0",
           "Wochendatum=0", "Sik=1", "FontName=\"Verdana\"", "FontSize=9", "FontColor=0x0000FF00", "FontCharSet=1",
           "FontStyle=8"});
}

void TEinstellungenTest::Gelesen() {
    QFETCH(QByteArray, Zeilen);
    QFETCH(QStringList, Abweichungen);
    auto Erwartet = Vorgaben;
    for (const QString &Abweichung : Abweichungen) {
        const auto Gleich = Abweichung.indexOf(u'=');
        // Catches a misspelt field name in a row, which would otherwise add a key of its own.
        QVERIFY2(Erwartet.contains(Abweichung.left(Gleich)), qPrintable(Abweichung));
        Erwartet[Abweichung.left(Gleich)] = Abweichung.mid(Gleich + 1);
    }
    // Starting from Fremd means a field the read leaves alone would show Fremd's value instead of
    // the expected one.
    TEinstellungen E = Fremd();
    QVERIFY(AusIniGelesen(Zeilen, E));
    QCOMPARE(Text(E), Text(Erwartet));
}

void TEinstellungenTest::Unzugaenglich_data() {
    QTest::addColumn<QString>("Art");
    // Three ways a store cannot be used: a file sits where the settings folder should be, a folder
    // sits where the file should be, or the file cannot be read.
    QTest::newRow("Ordner ist eine Datei") << QStringLiteral("Datei als Ordner");
    QTest::newRow("Datei ist ein Ordner") << QStringLiteral("Ordner als Datei");
    QTest::newRow("Datei ohne Leserecht") << QStringLiteral("kein Leserecht");
}

void TEinstellungenTest::Unzugaenglich() {
    QFETCH(QString, Art);
    QString Datei;
    if (Art == QStringLiteral("Datei als Ordner")) {
        QVERIFY(DateiSchreiben(Pfad(QStringLiteral("Stundolog")), "kein Ordner"));
        Datei = Pfad(QStringLiteral("Stundolog/Stundolog.conf"));
    } else if (Art == QStringLiteral("Ordner als Datei")) {
        Datei = Pfad(QStringLiteral("Stundolog.conf"));
        QVERIFY(QDir().mkpath(Datei));
    } else {
        // root bypasses file permissions, so this case cannot be set up.
        if (geteuid() == 0)
            QSKIP("root may read any file");
        Datei = Pfad(QStringLiteral("Stundolog.conf"));
        QVERIFY(DateiSchreiben(Datei, "[General]\nSik=1\n"));
        // Only the owner's write permission remains.
        QVERIFY(QFile::setPermissions(Datei, QFileDevice::WriteOwner));
    }

    TEinstellungen E = Fremd();
    {
        const auto Speicher = IniSpeicher(Datei);
        // A failed read reports false and must leave every field as it was, and a write to the
        // same store must fail too.
        QVERIFY(!EinstellungenLesen(*Speicher, E));
        QCOMPARE(Text(E), Text(Fremd()));
        QVERIFY(!EinstellungenSchreiben(*Speicher, TEinstellungen()));
    }
    // The file in the folder's place keeps its content.
    if (Art == QStringLiteral("Datei als Ordner"))
        QCOMPARE(DateiInhalt(Pfad(QStringLiteral("Stundolog"))), QByteArray("kein Ordner"));
    if (Art == QStringLiteral("kein Leserecht")) {
        // Read permission is given back first so that the content can be checked and shown
        // unchanged after the failed write.
        QVERIFY(QFile::setPermissions(Datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(DateiInhalt(Datei), QByteArray("[General]\nSik=1\n"));
    }
}

void TEinstellungenTest::BenutzerDatei() {
    const QString Konfiguration = FKonfiguration.path();
    // An organisation-wide file must not leak in: the settings belong to this user and program alone.
    QVERIFY(DateiSchreiben(Konfiguration + QStringLiteral("/Stundolog.conf"), "[General]\nSik=1\nFontSize=30\n"));

    TEinstellungen Geschrieben = Fremd();
    // Sik is off, so a Sik=1 from the other file would show in the reread if it leaked in.
    Geschrieben.Sik = false;
    {
        // The store as the program opens it: an INI file in its own subfolder of the configuration
        // folder.
        const auto Speicher = EinstellungenOeffnen();
        QCOMPARE(Speicher->format(), QSettings::IniFormat);
        QCOMPARE(QFileInfo(Speicher->fileName()).absoluteFilePath(),
                 QFileInfo(Konfiguration + QStringLiteral("/Stundolog/Stundolog.conf")).absoluteFilePath());
        TEinstellungen E;
        QVERIFY(EinstellungenLesen(*Speicher, E));
        // The Sik=1 and FontSize=30 of the file one level up must not show.
        QCOMPARE(Text(E), Text(Vorgaben));
        QVERIFY(EinstellungenSchreiben(*Speicher, Geschrieben));
    }
    // Twelve keys, the same twelve that GespeicherteDarstellung expects.
    QCOMPARE(IniZeilen(Konfiguration + QStringLiteral("/Stundolog/Stundolog.conf")).size(), 12);
    // A second, fresh open reads back what the first one wrote.
    const auto Speicher = EinstellungenOeffnen();
    TEinstellungen E;
    QVERIFY(EinstellungenLesen(*Speicher, E));
    QCOMPARE(Text(E), Text(Geschrieben));
}

// Something in the settings file's place that is no file, above all a pipe (which would keep the start waiting for
// ever): the store is neither read nor written, the defaults hold, and the thing stays as it was.
void TEinstellungenTest::BenutzerDateiKeineDatei_data() {
    QTest::addColumn<QString>("Art");
    QTest::newRow("benannte Pipe") << QStringLiteral("Pipe");
    QTest::newRow("Verweis auf eine Pipe") << QStringLiteral("Verweis");
}

void TEinstellungenTest::BenutzerDateiKeineDatei() {
    QFETCH(QString, Art);
    const QString Ordner = FKonfiguration.path() + QStringLiteral("/Stundolog");
    const QString Datei = Ordner + QStringLiteral("/Stundolog.conf");
    QVERIFY(QDir().mkpath(Ordner));
    // BenutzerDatei left a settings file here, so it is removed to let mkfifo create the pipe in
    // its place.
    QFile::remove(Datei);
    // Removes the pipe and the link even when a check fails, so neither is left for a later test.
    const auto Aufraeumen = qScopeGuard([&] {
        QFile::remove(Datei);
        QFile::remove(FOrdner->filePath(QStringLiteral("pipe")));
    });
    // In the link case the pipe lives in the test's folder and the settings path is a symbolic
    // link to it.
    const QString Pipe = Art == QStringLiteral("Pipe") ? Datei : FOrdner->filePath(QStringLiteral("pipe"));
    // mkfifo returns 0 on success; mode 0600 lets only the owner read and write.
    QCOMPARE(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    if (Art == QStringLiteral("Verweis"))
        QVERIFY(QFile::link(Pipe, Datei));
    // Makes sure the pipe sits exactly where the store will look.
    QCOMPARE(Einstellungsdatei(), Datei);

    // On a thread of its own: a store that waits on the pipe fails this test instead of hanging it.
    struct TLauf {
        // Atomic because the main thread polls it while the worker sets it.
        std::atomic<bool> FertigS{false};
        // Both start true, so the checks pass only if the worker really stored a failure.
        bool GelesenS = true, GeschriebenS = true;
        TEinstellungen Werte;
    };
    // Shared ownership keeps this state alive for a detached worker that may still be blocked
    // after the test function has returned.
    auto Lauf = std::make_shared<TLauf>();
    Lauf->Werte = Fremd();
    // Detached, so a thread stuck on the pipe cannot stop the test function from failing and
    // returning.
    std::thread([Lauf] {
        const auto Speicher = EinstellungenOeffnen();
        Lauf->GelesenS = EinstellungenLesen(*Speicher, Lauf->Werte);
        Lauf->GeschriebenS = EinstellungenSchreiben(*Speicher, TEinstellungen());
        Lauf->FertigS = true;
    }).detach();
    // QTRY polls for up to 30 seconds while running the event loop, and a timeout fails with the
    // given message.
    QTRY_VERIFY2_WITH_TIMEOUT(Lauf->FertigS, "opening the settings waits on the pipe", 30000);
    QVERIFY(!Lauf->GelesenS);
    QVERIFY(!Lauf->GeschriebenS);
    QCOMPARE(Text(Lauf->Werte), Text(Fremd()));
    // stat follows a symbolic link, so in both cases it looks at the pipe, and the check fails if
    // the pipe or the link was replaced by a regular file.
    struct stat Info {};
    QCOMPARE(::stat(QFile::encodeName(Datei).constData(), &Info), 0);
    QVERIFY2(S_ISFIFO(Info.st_mode), "the pipe is left as it was");
}

void TEinstellungenTest::FilenameZerlegen_data() {
    QTest::addColumn<QString>("Wert");
    QTest::addColumn<QString>("Dateiname");
    QTest::addColumn<int>("FachNr");

    // The value splits at its last blank: the text before it, with any folder removed, is the
    // name, and the text after it is the subject number.
    QTest::newRow("Name und Nummer") << "5a.SGV 3"
                                     << "5a.SGV" << 3;
    QTest::newRow("Blank im Namen") << "Klasse 7b.SGV 2"
                                    << "Klasse 7b.SGV" << 2;
    // With no blank the whole value is the number part, so a lone file name gives no name and,
    // being no number, subject 1.
    QTest::newRow("nur ein Wort") << "5a.SGV"
                                  << "" << 1;
    // A number part that is not a plain decimal number gives subject 1 but keeps the name.
    QTest::newRow("Nummer kein Wort aus Ziffern") << "5a.SGV x"
                                                  << "5a.SGV" << 1;
    QTest::newRow("keine Datei") << " 0"
                                 << "" << 0;
    // Both backslash and slash end a folder, even mixed in one path.
    QTest::newRow("Windows-Ordner") << "C:\\Daten\\5a.SGV 2"
                                    << "5a.SGV" << 2;
    QTest::newRow("Unix-Ordner") << "/home/x/5a.SGV 2"
                                 << "5a.SGV" << 2;
    QTest::newRow("gemischte Trenner") << "C:\\Daten/Unter\\5a.SGV 2"
                                       << "5a.SGV" << 2;
    QTest::newRow("Blank im Ordner") << "C:\\Eigene Dateien\\Stundolog\\5a.SGV 4"
                                     << "5a.SGV" << 4;
    // Removing the folder leaves an empty name.
    QTest::newRow("nur ein Ordner") << "C:\\Daten\\ 2"
                                    << "" << 2;
    // Only the last blank splits, so a second one stays at the end of the name.
    QTest::newRow("mehrere Blanks vor der Nummer") << "5a.SGV  3"
                                                   << "5a.SGV " << 3;
    // Blanks at the end are trimmed first, while blanks at the start stay with the name.
    QTest::newRow("Blanks am Ende") << "5a.SGV 3  "
                                    << "5a.SGV" << 3;
    QTest::newRow("Blanks am Anfang") << "  5a.SGV 3"
                                      << "  5a.SGV" << 3;
    // Here the last blank is the second of two, so the name is the first blank and "5a.SGV" is the
    // failed number.
    QTest::newRow("Blanks vor einem Wort") << "  5a.SGV"
                                           << " " << 1;
    QTest::newRow("leer") << ""
                          << "" << 1;
    // A value of only blanks trims to nothing and behaves like an empty value.
    QTest::newRow("nur Blanks") << "   "
                                << "" << 1;
    // A sign, letters, more than an int holds, a tab instead of a blank and a full-width digit all
    // count as no number; leading zeros are allowed.
    QTest::newRow("negative Nummer") << "5a.SGV -2"
                                     << "5a.SGV" << 1;
    QTest::newRow("Nummer mit Plus") << "5a.SGV +2"
                                     << "5a.SGV" << 1;
    QTest::newRow("Nummer mit Buchstaben") << "5a.SGV 3x"
                                           << "5a.SGV" << 1;
    QTest::newRow("Nummer mit Nullen") << "5a.SGV 007"
                                       << "5a.SGV" << 7;
    QTest::newRow("Nummer zu groß") << "5a.SGV 99999999999"
                                    << "5a.SGV" << 1;
    QTest::newRow("größte Nummer") << "5a.SGV 2147483647"
                                   << "5a.SGV" << 2147483647;
    QTest::newRow("Tabulator ist kein Blank") << "5a.SGV\t3"
                                              << "" << 1;
    QTest::newRow("breite Ziffer") << "5a.SGV ３"
                                   << "5a.SGV" << 1;
    QTest::newRow("Umlaute") << "Übung Größe.SGV 5"
                             << "Übung Größe.SGV" << 5;
}

void TEinstellungenTest::FilenameZerlegen() {
    QFETCH(QString, Wert);
    QFETCH(QString, Dateiname);
    QFETCH(int, FachNr);
    const TFilenameTeile Teile = ::FilenameZerlegen(Wert);
    QCOMPARE(Teile.Dateiname, Dateiname);
    QCOMPARE(Teile.FachNr, FachNr);
}

void TEinstellungenTest::FilenameZusammensetzen_data() {
    QTest::addColumn<QString>("Dateiname");
    QTest::addColumn<int>("FachNr");
    QTest::addColumn<QString>("Wert");
    QTest::addColumn<QString>("NameZurueck"); // what reading the value gives back

    // The value is the file name without its folder, a blank, and the number.
    QTest::newRow("Name") << "5a.SGV" << 3 << "5a.SGV 3"
                          << "5a.SGV";
    QTest::newRow("mit Ordner") << "/home/lehrer/Stundolog/5a.SGV" << 1 << "5a.SGV 1"
                                << "5a.SGV";
    // A bare folder and an empty name both leave only a blank and the number.
    QTest::newRow("nur Ordner") << "/home/lehrer/Stundolog/" << 0 << " 0"
                                << "";
    QTest::newRow("leer") << "" << 0 << " 0"
                          << "";
    QTest::newRow("Blank im Namen") << "Klasse 7b.SGV" << 2 << "Klasse 7b.SGV 2"
                                    << "Klasse 7b.SGV";
    // A trailing blank of the name sits next to the joining blank; splitting at the last blank
    // keeps it in the name.
    QTest::newRow("Blank am Ende des Namens") << "rand " << 4 << "rand  4"
                                              << "rand ";
    QTest::newRow("Blank am Anfang des Namens") << " rand" << 4 << " rand 4"
                                                << " rand";
    // Blanks as a name survive because the number follows them, so there is no trailing blank to
    // trim.
    QTest::newRow("nur Blanks als Name") << "  " << 5 << "   5"
                                         << "  ";
    // A name made of digits is still the name, since the number comes after it.
    QTest::newRow("Name wie eine Nummer") << "12" << 6 << "12 6"
                                          << "12";
    QTest::newRow("große Nummer") << "a.SGV" << 123456 << "a.SGV 123456"
                                  << "a.SGV";
}

void TEinstellungenTest::FilenameZusammensetzen() {
    QFETCH(QString, Dateiname);
    QFETCH(int, FachNr);
    QFETCH(QString, Wert);
    QFETCH(QString, NameZurueck);
    QCOMPARE(::FilenameZusammensetzen(Dateiname, FachNr), Wert);
    // Splitting the built value must give back the subject number unchanged and the name without
    // its folder.
    const TFilenameTeile Teile = ::FilenameZerlegen(Wert);
    QCOMPARE(Teile.Dateiname, NameZurueck);
    QCOMPARE(Teile.FachNr, FachNr);
}

void TEinstellungenTest::Schriftstil_data() {
    // Style bits: 1 italic, 2 bold, 4 underline, 8 strike-out, combined by adding.
    QTest::addColumn<int>("Stil");
    QTest::addColumn<bool>("Kursiv");
    QTest::addColumn<bool>("Fett");
    QTest::addColumn<bool>("Unterstrichen");
    QTest::addColumn<bool>("Durchgestrichen");

    QTest::newRow("kein Stil") << 0 << false << false << false << false;
    QTest::newRow("1 kursiv") << 1 << true << false << false << false;
    QTest::newRow("2 fett") << 2 << false << true << false << false;
    QTest::newRow("3 fett kursiv") << 3 << true << true << false << false;
    QTest::newRow("4 unterstrichen") << 4 << false << false << true << false;
    QTest::newRow("5 unterstrichen kursiv") << 5 << true << false << true << false;
    QTest::newRow("8 durchgestrichen") << 8 << false << false << false << true;
    QTest::newRow("10 fett durchgestrichen") << 10 << false << true << false << true;
    QTest::newRow("15 alles") << 15 << true << true << true << true;
}

void TEinstellungenTest::Schriftstil() {
    QFETCH(int, Stil);
    QFETCH(bool, Kursiv);
    QFETCH(bool, Fett);
    QFETCH(bool, Unterstrichen);
    QFETCH(bool, Durchgestrichen);

    TEinstellungen E;
    E.FontStyle = Stil;
    const QFont Schrift = SchriftAusEinstellungen(E);
    QCOMPARE(Schrift.italic(), Kursiv);
    QCOMPARE(Schrift.bold(), Fett);
    QCOMPARE(Schrift.underline(), Unterstrichen);
    QCOMPARE(Schrift.strikeOut(), Durchgestrichen);

    // The way back starts from a font made without the settings, as the font dialog returns it.
    QFont Gewaehlt(QStringLiteral("Arial"), 12);
    Gewaehlt.setItalic(Kursiv);
    Gewaehlt.setWeight(Fett ? QFont::Bold : QFont::Normal);
    Gewaehlt.setUnderline(Unterstrichen);
    Gewaehlt.setStrikeOut(Durchgestrichen);
    // Starting from Fremd, whose style is 9, shows that the bits are replaced rather than added
    // to.
    TEinstellungen Zurueck = Fremd();
    SchriftInEinstellungen(Gewaehlt, Qt::black, true, Zurueck);
    QCOMPARE(Zurueck.FontStyle, Stil);
}

void TEinstellungenTest::SchriftstilRundlauf() {
    // All sixteen combinations of the four bits must survive the way to a QFont and back.
    for (int Stil = 0; Stil < 16; ++Stil) {
        TEinstellungen E;
        E.FontStyle = Stil;
        TEinstellungen Zurueck;
        SchriftInEinstellungen(SchriftAusEinstellungen(E), Qt::black, true, Zurueck);
        QVERIFY2(Zurueck.FontStyle == Stil,
                 qPrintable(QStringLiteral("Stil %1 kam als %2 zurück").arg(Stil).arg(Zurueck.FontStyle)));
    }
}

void TEinstellungenTest::SchriftAusEinstellungenNameUndGroesse() {
    TEinstellungen E;
    // A default struct gives Arial at 12 points.
    QFont Schrift = SchriftAusEinstellungen(E);
    QCOMPARE(Schrift.family(), QStringLiteral("Arial"));
    QCOMPARE(Schrift.pointSize(), 12);

    E.FontName = QStringLiteral("Schöne Schrift");
    E.FontSize = 17;
    // QFont carries no character set, so this value only matters on the way back.
    E.FontCharSet = 238;
    Schrift = SchriftAusEinstellungen(E);
    QCOMPARE(Schrift.family(), QStringLiteral("Schöne Schrift"));
    QCOMPARE(Schrift.pointSize(), 17);

    // Back into the settings: name and size follow the font, the character set is kept.
    QFont Gewaehlt(QStringLiteral("Verdana"));
    Gewaehlt.setPointSize(9);
    SchriftInEinstellungen(Gewaehlt, Qt::black, true, E);
    QCOMPARE(E.FontName, QStringLiteral("Verdana"));
    QCOMPARE(E.FontSize, 9);
    QCOMPARE(E.FontCharSet, 238);

    // A font sized in pixels has no point size; the stored size stays.
    QFont Pixel(QStringLiteral("Verdana"));
    // After setPixelSize, pointSize() reports -1.
    Pixel.setPixelSize(30);
    SchriftInEinstellungen(Pixel, Qt::black, true, E);
    QCOMPARE(E.FontSize, 9);

    // A fractional size becomes a whole point either way, so 10 and 11 are both accepted.
    Gewaehlt.setPointSizeF(10.6);
    SchriftInEinstellungen(Gewaehlt, Qt::black, true, E);
    QVERIFY2(E.FontSize == 10 || E.FontSize == 11, qPrintable(QString::number(E.FontSize)));
}

void TEinstellungenTest::SchriftFarbe_data() {
    // The palette is built here for the expected values and again inside SchriftFarbe; Testpalette
    // gives the same colours each time.
    const QPalette Palette = Testpalette();
    QTest::addColumn<quint32>("Wert");
    QTest::addColumn<QColor>("Farbe");

    // A plain value holds red in the low byte, then green, then blue: 0x00123456 is red 0x56,
    // green 0x34, blue 0x12.
    QTest::newRow("rot") << quint32(0x000000FF) << QColor(255, 0, 0);
    QTest::newRow("grün") << quint32(0x0000FF00) << QColor(0, 255, 0);
    QTest::newRow("blau") << quint32(0x00FF0000) << QColor(0, 0, 255);
    QTest::newRow("gemischt") << quint32(0x00123456) << QColor(0x56, 0x34, 0x12);
    QTest::newRow("schwarz") << quint32(0x00000000) << QColor(0, 0, 0);
    QTest::newRow("weiß") << quint32(0x00FFFFFF) << QColor(255, 255, 255);
    // A high byte of 02 is still read as RGB.
    QTest::newRow("Paletten-RGB") << quint32(0x02000080) << QColor(0x80, 0, 0);
    // A high byte of FF makes the low byte a system colour index, mapped to the palette role each
    // row names; only grey text uses the disabled group.
    QTest::newRow("Fenstertext") << quint32(0xFF000008) << Palette.color(QPalette::WindowText);
    QTest::newRow("Menütext") << quint32(0xFF000007) << Palette.color(QPalette::WindowText);
    QTest::newRow("Fensterhintergrund") << quint32(0xFF000005) << Palette.color(QPalette::Base);
    QTest::newRow("Markierung") << quint32(0xFF00000D) << Palette.color(QPalette::Highlight);
    QTest::newRow("markierter Text") << quint32(0xFF00000E) << Palette.color(QPalette::HighlightedText);
    QTest::newRow("Schaltfläche") << quint32(0xFF00000F) << Palette.color(QPalette::Button);
    QTest::newRow("Schaltflächenschatten") << quint32(0xFF000010) << Palette.color(QPalette::Dark);
    QTest::newRow("grauer Text") << quint32(0xFF000011) << Palette.color(QPalette::Disabled, QPalette::WindowText);
    QTest::newRow("Schaltflächentext") << quint32(0xFF000012) << Palette.color(QPalette::ButtonText);
    QTest::newRow("Tooltip-Text") << quint32(0xFF000017) << Palette.color(QPalette::ToolTipText);
    QTest::newRow("Tooltip-Hintergrund") << quint32(0xFF000018) << Palette.color(QPalette::ToolTipBase);
    // Indices with no mapping fall back to WindowText.
    QTest::newRow("unbekannte Systemfarbe") << quint32(0xFF000063) << Palette.color(QPalette::WindowText);
    QTest::newRow("Desktop") << quint32(0xFF000001) << Palette.color(QPalette::WindowText);
}

void TEinstellungenTest::SchriftFarbe() {
    QFETCH(quint32, Wert);
    QFETCH(QColor, Farbe);
    // The explicit palette makes the result independent of the platform's style.
    QCOMPARE(::SchriftFarbe(Wert, Testpalette()), Farbe);
}

void TEinstellungenTest::SchriftInEinstellungenFarbe_data() {
    QTest::addColumn<QColor>("Farbe");
    QTest::addColumn<bool>("SystemText");
    QTest::addColumn<quint32>("Wert");

    // The way back stores a colour as 0x00BBGGRR; with SystemText set the colour is ignored and
    // the system text value 0xFF000008 is stored.
    QTest::newRow("rot") << QColor(255, 0, 0) << false << quint32(0x000000FF);
    QTest::newRow("blau") << QColor(0, 0, 255) << false << quint32(0x00FF0000);
    QTest::newRow("gemischt") << QColor(0x12, 0x34, 0x56) << false << quint32(0x00563412);
    // An HSV colour is converted to RGB first: hue 120 at full saturation and value is pure green.
    QTest::newRow("aus HSV") << QColor::fromHsv(120, 255, 255) << false << quint32(0x0000FF00);
    QTest::newRow("schwarz") << QColor(0, 0, 0) << false << quint32(0x00000000);
    QTest::newRow("Systemtext") << QColor(0x12, 0x34, 0x56) << true << quint32(0xFF000008);
}

void TEinstellungenTest::SchriftInEinstellungenFarbe() {
    QFETCH(QColor, Farbe);
    QFETCH(bool, SystemText);
    QFETCH(quint32, Wert);
    TEinstellungen E = Fremd();
    // Starting from a system value means a plain colour must clear the high byte.
    E.FontColor = 0xFF00000F;
    SchriftInEinstellungen(QFont(QStringLiteral("Arial"), 12), Farbe, SystemText, E);
    QCOMPARE(E.FontColor, Wert);
    // A plain colour must also convert back to itself; toRgb makes the HSV row comparable.
    if (!SystemText)
        QCOMPARE(::SchriftFarbe(E.FontColor, Testpalette()), Farbe.toRgb());
}

QTEST_MAIN(TEinstellungenTest)
#include "tst_einstellungen.moc"
