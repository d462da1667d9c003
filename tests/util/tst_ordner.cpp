/*
 * Qt Test cases for the folder helpers declared in util/Ordner.h. They cover where the program and
 * its resources lie, the user's documents folder, whether a folder counts as a system, writable or
 * removable one, and how a deleted class file is put away. Each slot builds its own scene in
 * temporary folders and points environment variables or the working folder there. It then calls
 * the helpers in the global namespace and checks both their results and the files they leave
 * behind. Scope guards and TUmgebung destructors restore the environment, permissions, mounts and
 * working folder, so one row does not leak into the next.
 */
#include "util/Ordner.h"

#include "Datentraeger.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// True only when the file opened and the whole array was written. A short write, say 3 of 12
// bytes, gives false, so a setup step wrapped in QVERIFY stops the row.
bool Schreiben(const QString &APfad, const QByteArray &AInhalt) {
    QFile Datei(APfad);
    return Datei.open(QIODevice::WriteOnly) && Datei.write(AInhalt) == AInhalt.size();
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to
// QByteArray(). The "nirgends" row of RessourcePfad relies on this.
QByteArray Inhalt(const QString &APfad) {
    QFile Datei(APfad);
    return Datei.open(QIODevice::ReadOnly) ? Datei.readAll() : QByteArray();
}

// Lists hidden and system entries too, but not "." and "..". An empty list therefore means truly
// empty, and a dot file such as ".versteckt" is not overlooked.
QStringList AllesIn(const QString &AOrdner) {
    return QDir(AOrdner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// An environment variable set for one test and put back afterwards.
class TUmgebung {
public:
    // Saves both whether the variable existed and its old value before changing it. A null AWert,
    // such as the QString() used for a new account, unsets the variable instead of setting it to
    // an empty value.
    TUmgebung(const char *AName, const QString &AWert) : FName(AName) {
        FVorherS = qEnvironmentVariableIsSet(AName);
        FVorher = qgetenv(AName);
        if (AWert.isNull())
            qunsetenv(AName);
        else
            qputenv(AName, QFile::encodeName(AWert));
    }
    // Restores the exact earlier state, so a variable that was set but empty stays distinct from
    // one that was never set.
    ~TUmgebung() {
        if (FVorherS)
            qputenv(FName, FVorher);
        else
            qunsetenv(FName);
    }
    // A copy would restore the variable a second time on its own destruction, so copying is
    // forbidden.
    TUmgebung(const TUmgebung &) = delete;
    TUmgebung &operator=(const TUmgebung &) = delete;

private:
    // Only the pointer is kept. Every caller here passes a string literal, which outlives the
    // object.
    const char *FName;
    // Needed beside FVorher because qgetenv returns an empty array both for an unset variable and
    // for an empty one.
    bool FVorherS = false;
    QByteArray FVorher;
};

// Masks st_mode with 07777 so the file-type bits drop out and the result compares directly with an
// octal mode such as 0700. Returns -1 when stat fails.
int Rechte(const QString &APfad) {
    struct stat Info {};
    return ::stat(QFile::encodeName(APfad).constData(), &Info) == 0 ? int(Info.st_mode & 07777) : -1;
}

// The trash's note as a file manager reads it: the group "[Trash Info]" with its keys.
QHash<QString, QString> TrashInfo(const QString &APfad) {
    QHash<QString, QString> Werte;
    // The note counts only if its very first line is exactly the group header; otherwise the hash
    // stays empty.
    const QList<QByteArray> Zeilen = Inhalt(APfad).split('\n');
    if (Zeilen.isEmpty() || Zeilen.first() != "[Trash Info]")
        return Werte;
    for (const QByteArray &Zeile : Zeilen) {
        // Splits at the first '=', so "Path=/a=b" gives the key "Path" and the value "/a=b". The
        // header, the empty element after the final newline, and lines that begin with '=' are
        // skipped. A repeated key keeps its last value.
        const qsizetype Gleich = Zeile.indexOf('=');
        if (Gleich > 0)
            Werte.insert(QString::fromUtf8(Zeile.left(Gleich)), QString::fromUtf8(Zeile.mid(Gleich + 1)));
    }
    return Werte;
}

// Every ".trashinfo" file below AOrdner.
QStringList TrashInfos(const QString &AOrdner) {
    QStringList Gefunden;
    // Searches subfolders and hidden files, so notes inside a hidden ".Trash-<uid>" folder are
    // found too.
    QDirIterator Suche(AOrdner, {QStringLiteral("*.trashinfo")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (Suche.hasNext())
        Gefunden.append(Suche.next());
    return Gefunden;
}
} // namespace

// Qt Test runs each slot as a test. A slot ending in _data supplies the rows, and the slot of the
// same name then runs once per row.
class TOrdnerTest : public QObject {
    Q_OBJECT

private slots:
    void ProgrammOrdner();
    void EigeneDateien_data();
    void EigeneDateien();
    void RessourcePfad_data();
    void RessourcePfad();
    void RessourceAusDemQuellbaum();
    void RessourceNurImBaubaum_data();
    void RessourceNurImBaubaum();
    void Systemordner_data();
    void Systemordner();
    void ProgrammInstalliert();
    void OrdnerBeschreibbar_data();
    void OrdnerBeschreibbar();
    void OrdnerBeschreibbarSchreibgeschuetzt();
    void OrdnerEntfernenWennLeer_data();
    void OrdnerEntfernenWennLeer();
    void DateiWeglegen_data();
    void DateiWeglegen();
};

void TOrdnerTest::ProgrammOrdner() {
    const QString Ordner = ::ProgrammOrdner();
    // Exactly one trailing slash, because other tests append file names and "../share" directly to
    // this folder.
    QVERIFY2(Ordner.endsWith(QLatin1Char('/')) && !Ordner.endsWith(QStringLiteral("//")), qPrintable(Ordner));
    // The test binary itself must lie in the returned folder.
    QVERIFY2(QFileInfo::exists(Ordner + QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
             "the test program lies in the program folder");
}

void TOrdnerTest::EigeneDateien_data() {
    QTest::addColumn<QByteArray>("Eintrag");
    QTest::addColumn<QString>("Erwartet");

    const QString Heim = QDir::homePath();
    // Each row's entry is written verbatim as user-dirs.dirs. "$HOME" must be expanded to
    // QDir::homePath(), and every result ends in a single slash, even when the entry already has
    // one.
    QTest::newRow("unter dem Heimordner")
        << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Meine Dokumente\"\n") << Heim + QStringLiteral("/Meine Dokumente/");
    QTest::newRow("mit Schrägstrich am Ende")
        << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n") << Heim + QStringLiteral("/Dokumente/");
    QTest::newRow("Umlaut, anderswo") << QByteArray("XDG_DOCUMENTS_DIR=\"/srv/Schüler/Übungen\"\n")
                                      << QStringLiteral("/srv/Schüler/Übungen/");
}

void TOrdnerTest::EigeneDateien() {
#ifndef Q_OS_LINUX
    // On other systems the slot skips before it fetches any row data.
    QSKIP("the documents folder is set through the XDG user folders only on Linux");
#endif
    QFETCH(QByteArray, Eintrag);
    QFETCH(QString, Erwartet);

    // The user's folder list lives in the configuration folder; this test brings its own.
    QTemporaryDir Konfiguration;
    QVERIFY(Konfiguration.isValid());
    QVERIFY(Schreiben(Konfiguration.filePath(QStringLiteral("user-dirs.dirs")), Eintrag));
    // The old value is saved before qputenv overwrites it. The guard puts it back even when
    // QCOMPARE fails, because QCOMPARE leaves the function through a return.
    const QByteArray Vorher = qgetenv("XDG_CONFIG_HOME");
    const bool VorherGesetztS = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Konfiguration.path()));
    const auto Zurueck = qScopeGuard([&] {
        if (VorherGesetztS)
            qputenv("XDG_CONFIG_HOME", Vorher);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });

    QCOMPARE(::EigeneDateien(), Erwartet);
}

void TOrdnerTest::RessourcePfad_data() {
    // DanebenS places a file beside the program, and ShareS places one in ../share/stundolog.
    // Gefunden names which of the two the result must point to.
    QTest::addColumn<bool>("DanebenS");
    QTest::addColumn<bool>("ShareS");
    QTest::addColumn<QString>("Gefunden"); // "daneben" or "share"

    QTest::newRow("neben dem Programm") << true << false << QStringLiteral("daneben");
    QTest::newRow("im share-Ordner") << false << true << QStringLiteral("share");
    QTest::newRow("beides: neben dem Programm zuerst") << true << true << QStringLiteral("daneben");
    // When no file exists anywhere, the path beside the program is still expected, and reading it
    // gives an empty array.
    QTest::newRow("nirgends: der Platz neben dem Programm") << false << false << QStringLiteral("daneben");
}

void TOrdnerTest::RessourcePfad() {
    QFETCH(bool, DanebenS);
    QFETCH(bool, ShareS);
    QFETCH(QString, Gefunden);

    // The test program stands in for the installed one: <build>/tests/util/ beside, <build>/tests/share/.
    const QString Name = QStringLiteral("tst-ordner-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // cleanPath collapses the "..": a program folder of /b/tests/util/ gives
    // /b/tests/share/stundolog.
    const QString ShareOrdner = QDir::cleanPath(::ProgrammOrdner() + QStringLiteral("../share/stundolog"));
    const QString Daneben = ::ProgrammOrdner() + Name;
    const QString Share = ShareOrdner + QLatin1Char('/') + Name;
    // Recorded before anything is created, so cleanup removes the share folder, and with rmpath
    // its empty parents, only when this row made them.
    const bool ShareNeuS = !QFileInfo::exists(ShareOrdner);
    const auto Aufraeumen = qScopeGuard([&] {
        QFile::remove(Daneben);
        QFile::remove(Share);
        if (ShareNeuS)
            QDir().rmpath(ShareOrdner);
    });
    if (DanebenS)
        QVERIFY(Schreiben(Daneben, "daneben"));
    if (ShareS) {
        QVERIFY(QDir().mkpath(ShareOrdner));
        QVERIFY(Schreiben(Share, "share"));
    }

    const QString Pfad = ::RessourcePfad(Name);
    // Absolute paths are compared, so a result spelled differently but naming the same file still
    // matches.
    QCOMPARE(QFileInfo(Pfad).absoluteFilePath(),
             QFileInfo(Gefunden == QLatin1String("share") ? Share : Daneben).absoluteFilePath());
    // The content tells which of the two files was returned.
    QCOMPARE(Inhalt(Pfad), (DanebenS || ShareS) ? Gefunden.toUtf8() : QByteArray());
}

void TOrdnerTest::RessourceAusDemQuellbaum() {
    // Nothing of the program's own lies beside a test program; a program run from the build finds the
    // files of the source tree.
    const QString Pfad = ::RessourcePfad(QStringLiteral("NeueZeile.wav"));
    // Qt's test binaries get no copy of the sound beside them, so the result must come from the
    // source tree.
    QVERIFY2(QFileInfo(Pfad).isFile(), qPrintable(Pfad));
    // A wave file starts with "RIFF", so this rules out an empty or unrelated file.
    QVERIFY(Inhalt(Pfad).startsWith("RIFF"));
}

void TOrdnerTest::RessourceNurImBaubaum_data() {
    // Ort is a token that the test turns into a program folder. QuellbaumS is the expected result
    // of ImBaubaum.
    QTest::addColumn<QString>("Ort"); // where the program lies: "Baubaum", "außerhalb", "daneben"
    QTest::addColumn<bool>("QuellbaumS");

    // The source tree holds the week sound, and this machine is the build machine: only a program of the build
    // tree finds it there.
    QTest::newRow("im Baubaum") << QStringLiteral("Baubaum") << true;
    QTest::newRow("installiert, außerhalb des Baubaums") << QStringLiteral("außerhalb") << false;
    // A folder whose name begins like the build folder's lies beside it, not in it.
    QTest::newRow("neben dem Baubaum, gleicher Namensanfang") << QStringLiteral("daneben") << false;
}

void TOrdnerTest::RessourceNurImBaubaum() {
    QFETCH(QString, Ort);
    QFETCH(bool, QuellbaumS);

    // STUNDOLOG_QUELL_RESSOURCEN is given at compile time. The sound must exist there, or a true
    // result would prove nothing.
    const QString Quelle = QStringLiteral(STUNDOLOG_QUELL_RESSOURCEN "/NeueZeile.wav");
    QVERIFY2(QFileInfo(Quelle).isFile(), qPrintable(Quelle));
    // The test's temporary folders lie in the build tree: this one lies where an installed program may.
    QTemporaryDir Aussen(QStringLiteral("/tmp/stundolog-installiert-XXXXXX"));
    QVERIFY(Aussen.isValid());
    // This folder's path begins with the build folder's path, for example /b/build and
    // /b/build-daneben-<uuid>/. A bare string-prefix test would therefore wrongly count it as
    // inside the build tree.
    const QString Daneben = QStringLiteral(STUNDOLOG_BAUORDNER "-daneben-") +
                            QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('/');
    const auto Aufraeumen = qScopeGuard([&] { QDir(Daneben).removeRecursively(); });
    QString Programm = ::ProgrammOrdner();
    if (Ort == QStringLiteral("außerhalb"))
        Programm = Aussen.path() + QStringLiteral("/usr/bin/");
    else if (Ort == QLatin1String("daneben"))
        Programm = Daneben;
    // Every variant gets an existing folder. The "Baubaum" row simply reuses the real program
    // folder.
    QVERIFY(QDir().mkpath(Programm));

    QCOMPARE(::ImBaubaum(Programm), QuellbaumS);
    const QString Pfad = ::RessourcePfad(QStringLiteral("NeueZeile.wav"), Programm);
    // Outside the build tree, the expected result is the path beside the given folder, although
    // nothing lies there.
    QCOMPARE(Pfad, QuellbaumS ? Quelle : Programm + QStringLiteral("NeueZeile.wav"));
}

void TOrdnerTest::Systemordner_data() {
    QTest::addColumn<QString>("Ordner");
    QTest::addColumn<bool>("Erwartet");

    // "@tmp" is replaced at run time by a fresh temporary folder. System paths count even when
    // they do not exist yet (the /opt row) or are a link (the /bin row). An empty string does not
    // count.
    QTest::newRow("/usr/bin") << QStringLiteral("/usr/bin/") << true;
    QTest::newRow("/usr/local/bin") << QStringLiteral("/usr/local/bin/") << true;
    QTest::newRow("/bin, ein Verweis auf /usr/bin") << QStringLiteral("/bin/") << true;
    QTest::newRow("unter /opt, noch nicht angelegt") << QStringLiteral("/opt/stundolog-gibt-es-nicht/bin/") << true;
    QTest::newRow("Datenordner unter /usr/bin") << QStringLiteral("/usr/bin/Stundolog/") << true;
    QTest::newRow("die Wurzel") << QStringLiteral("/") << true;
    QTest::newRow("leer") << QString() << false;
    // A program on a stick or in a folder of the user's keeps its data beside itself.
    QTest::newRow("Zeitordner") << QStringLiteral("@tmp/Stundolog/") << false;
    QTest::newRow("Zeitordner, Name wie /usr") << QStringLiteral("@tmp/usr/bin/") << false;
}

void TOrdnerTest::Systemordner() {
    QFETCH(QString, Ordner);
    QFETCH(bool, Erwartet);

    QTemporaryDir Zeit;
    QVERIFY(Zeit.isValid());
    Ordner.replace(QStringLiteral("@tmp"), Zeit.path());
    // Only folders inside the temporary folder are created. System paths are passed unchanged, so
    // the /opt path stays missing.
    if (Ordner.startsWith(Zeit.path()))
        QVERIFY(QDir().mkpath(Ordner));
    QCOMPARE(::Systemordner(Ordner), Erwartet);
}

void TOrdnerTest::ProgrammInstalliert() {
    // Installed: <prefix>/bin/ with <prefix>/share/stundolog/ beside it. The same bin folder without it is a
    // program unpacked somewhere, which may keep its data beside itself.
    QTemporaryDir Praefix;
    QVERIFY(Praefix.isValid());
    const QString Bin = Praefix.path() + QStringLiteral("/bin/");
    QVERIFY(QDir().mkpath(Bin));
    // The same bin folder is checked before and after share/stundolog appears. The result
    // therefore depends on that folder alone.
    QVERIFY(!::ProgrammInstalliert(Bin));
    QVERIFY(QDir().mkpath(Praefix.path() + QStringLiteral("/share/stundolog")));
    QVERIFY(::ProgrammInstalliert(Bin));
}

void TOrdnerTest::OrdnerBeschreibbar_data() {
    QTest::addColumn<QString>("Art");
    QTest::addColumn<bool>("Erwartet");

    QTest::newRow("beschreibbar") << QStringLiteral("Ordner") << true;
    QTest::newRow("mit Schrägstrich am Ende") << QStringLiteral("Ordner/") << true;
    QTest::newRow("Umlaut und Leerzeichen") << QStringLiteral("Schüler Ordner") << true;
    QTest::newRow("fehlt") << QStringLiteral("fehlt") << false;
    QTest::newRow("Datei statt Ordner") << QStringLiteral("Datei") << false;
    // No branch below handles "leer", so its path stays an empty QString.
    QTest::newRow("leerer Pfad") << QStringLiteral("leer") << false;
    // A folder in which not even the administrator can make a file.
    QTest::newRow("/proc") << QStringLiteral("/proc") << false;
}

void TOrdnerTest::OrdnerBeschreibbar() {
    QFETCH(QString, Art);
    QFETCH(bool, Erwartet);

    QTemporaryDir Basis;
    QVERIFY(Basis.isValid());
    QString Pfad;
    if (Art == QLatin1String("Ordner") || Art == QLatin1String("Ordner/")) {
        // For both "Ordner" rows the path is the fresh, empty temporary folder itself, once with a
        // trailing slash and once without.
        Pfad = Basis.path() + (Art.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
    } else if (Art == QStringLiteral("Schüler Ordner")) {
        Pfad = Basis.filePath(Art);
        // A folder whose name holds a blank and an umlaut, made so the row tests a real folder
        // with such a name.
        QVERIFY(QDir().mkdir(Pfad));
    } else if (Art == QLatin1String("fehlt")) {
        Pfad = Basis.filePath(QStringLiteral("fehlt"));
    } else if (Art == QLatin1String("Datei")) {
        Pfad = Basis.filePath(QStringLiteral("Datei"));
        QVERIFY(Schreiben(Pfad, "x"));
    } else if (Art == QLatin1String("/proc")) {
        // /proc/self is used to detect a mounted proc file system; without it the row skips.
        if (!QFileInfo(QStringLiteral("/proc/self")).exists())
            QSKIP("no /proc on this system");
        Pfad = Art;
    }

    QCOMPARE(::OrdnerBeschreibbar(Pfad), Erwartet);
    if (Erwartet)
        QVERIFY2(AllesIn(Pfad).isEmpty(), "the probe leaves nothing behind");
    // Checked for every row, so a missing folder is never created, not even by the "fehlt" row.
    QVERIFY2(!QFileInfo::exists(Basis.filePath(QStringLiteral("fehlt"))), "a missing folder is not made");
}

void TOrdnerTest::OrdnerBeschreibbarSchreibgeschuetzt() {
    QTemporaryDir Basis;
    QVERIFY(Basis.isValid());
    const QString Pfad = Basis.filePath(QStringLiteral("nur lesen"));
    QVERIFY(QDir().mkdir(Pfad));
    // The folder is r-x for owner, group and others, so it has no write bit at all.
    QVERIFY(QFile::setPermissions(Pfad, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::ExeOther));
    const auto Zurueck =
        qScopeGuard([&] { QFile::setPermissions(Pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });

    // Root (and any user allowed to override file permissions) writes into it all the same.
    QFile Versuch(Pfad + QStringLiteral("/Versuch"));
    // If this open succeeds, the permission bits do not bind this user. The file is removed and
    // the row skips rather than failing falsely.
    if (Versuch.open(QIODevice::WriteOnly)) {
        Versuch.close();
        Versuch.remove();
        QSKIP("running as root: permission bits do not keep this user out of a read-only folder");
    }
    QVERIFY(!::OrdnerBeschreibbar(Pfad));
}

void TOrdnerTest::OrdnerEntfernenWennLeer_data() {
    // An Eintrag ending in '/' becomes a subfolder; otherwise it is a file holding "Klasse". A
    // hidden file and an empty subfolder both count as content.
    QTest::addColumn<QString>("Eintrag"); // a file or folder to put into it, or empty
    QTest::addColumn<bool>("SchraegstrichS");
    QTest::addColumn<bool>("Entfernt");

    QTest::newRow("leer") << QString() << false << true;
    QTest::newRow("leer, mit Schrägstrich") << QString() << true << true;
    QTest::newRow("mit Klassendatei") << QStringLiteral("5a.SGV") << false << false;
    QTest::newRow("mit versteckter Datei") << QStringLiteral(".versteckt") << false << false;
    QTest::newRow("mit leerem Unterordner") << QStringLiteral("Unterordner/") << false << false;
}

void TOrdnerTest::OrdnerEntfernenWennLeer() {
    QFETCH(QString, Eintrag);
    QFETCH(bool, SchraegstrichS);
    QFETCH(bool, Entfernt);

    QTemporaryDir Basis;
    QVERIFY(Basis.isValid());
    const QString Ordner = Basis.filePath(QStringLiteral("Stundolog"));
    QVERIFY(QDir().mkdir(Ordner));
    if (Eintrag.endsWith(QLatin1Char('/')))
        QVERIFY(QDir().mkdir(Ordner + QLatin1Char('/') + Eintrag));
    else if (!Eintrag.isEmpty())
        QVERIFY(Schreiben(Ordner + QLatin1Char('/') + Eintrag, "Klasse"));

    // The same folder is passed with or without a trailing slash, and both forms must behave
    // alike.
    QCOMPARE(::OrdnerEntfernenWennLeer(SchraegstrichS ? Ordner + QLatin1Char('/') : Ordner), Entfernt);
    QCOMPARE(QFileInfo::exists(Ordner), !Entfernt);
    // A folder that was not removed must keep its file unchanged.
    if (!Entfernt && !Eintrag.endsWith(QLatin1Char('/')))
        QCOMPARE(Inhalt(Ordner + QLatin1Char('/') + Eintrag), QByteArray("Klasse"));

    // Gone is gone: a second call finds nothing to remove.
    if (Entfernt)
        QVERIFY(!::OrdnerEntfernenWennLeer(Ordner));
}

// A deleted class file goes to the desktop's trash only when a file manager really finds it there, with its note;
// otherwise it gets its hidden name in the data folder. Never is it lost, never does it land elsewhere (Qt's own
// trash put it into files/ under the working folder where the user's trash was missing or not a folder).
void TOrdnerTest::DateiWeglegen_data() {
    QTest::addColumn<QString>("Fall");
    // The expected TWeggelegt::TArt is stored and compared as an int. Papierkorb means moved into
    // a trash with a note. Umbenannt means renamed to a hidden name in the data folder.
    QTest::addColumn<int>("Art");
    const int Papierkorb = int(TWeggelegt::TArt::Papierkorb), Umbenannt = int(TWeggelegt::TArt::Umbenannt);
    QTest::newRow("gewöhnlich: Papierkorb mit Hinweis") << QStringLiteral("gewöhnlich") << Papierkorb;
    QTest::newRow("neues Konto ohne ~/.local/share") << QStringLiteral("neues Konto") << Papierkorb;
    QTest::newRow("Trash ist eine Datei") << QStringLiteral("Trash Datei") << Umbenannt;
    QTest::newRow("info/ nicht beschreibbar: kein Kreisen") << QStringLiteral("info schreibgeschützt") << Umbenannt;
    QTest::newRow("voller Datenträger") << QStringLiteral("voll") << Umbenannt;
    QTest::newRow("anderer Datenträger: dessen .Trash-UID") << QStringLiteral("anderer Datenträger") << Papierkorb;
}

void TOrdnerTest::DateiWeglegen() {
#ifndef Q_OS_UNIX
    QSKIP("the freedesktop trash exists on Unix desktops only");
#endif
    QFETCH(QString, Fall);
    QFETCH(int, Art);

    QTemporaryDir Basis;
    QVERIFY(Basis.isValid());
    // Nothing may land under the working folder.
    const QString Arbeit = Basis.filePath(QStringLiteral("arbeit"));
    QVERIFY(QDir().mkpath(Arbeit));
    const QString VorherArbeit = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Arbeit));
    const auto Zurueck = qScopeGuard([&] { QDir::setCurrent(VorherArbeit); });

    // Default scene: data in Basis/daten, XDG_DATA_HOME at Basis/share, trash at
    // Basis/share/Trash. The cases below change these paths.
    QString Daten = Basis.filePath(QStringLiteral("daten"));
    QString DatenHeim = Basis.filePath(QStringLiteral("share"));
    QString Heim = Basis.filePath(QStringLiteral("heim"));
    QString Korb = DatenHeim + QStringLiteral("/Trash");
    QString Name = QStringLiteral("5a.SGV");
    // Defaults to the full file path further down. For a per-volume trash it is relative to the
    // volume root.
    QString Ort; // the Path the note must hold
    std::unique_ptr<Datentraeger::TDatentraeger> Volumen;
    QString Eingehaengt; // a read-only folder mounted for this case
    // Eingehaengt is set only after a successful mount, so the guard unmounts only what this row
    // mounted. The guard is declared after Basis and Volumen, so it runs before they are torn
    // down.
    const auto Aushaengen = qScopeGuard([&] {
        if (!Eingehaengt.isEmpty())
            Datentraeger::Ausfuehren(QStringLiteral("umount"), {Eingehaengt});
    });
    // Uses the effective user id, the one that file permissions are checked against.
    const bool RootS = ::geteuid() == 0;

    if (Fall == QStringLiteral("gewöhnlich")) {
        // A name with a blank and an umlaut: the note holds it percent-encoded.
        Name = QStringLiteral("Klasse 5ä.SGV");
        QVERIFY(QDir().mkpath(DatenHeim));
    } else if (Fall == QStringLiteral("neues Konto")) {
        QVERIFY(QDir().mkpath(Heim));
        // A null DatenHeim makes TUmgebung unset XDG_DATA_HOME, and HOME points at an empty
        // folder. The trash must then be made under Heim/.local/share/Trash with all its missing
        // parents.
        DatenHeim = QString();
        Korb = Heim + QStringLiteral("/.local/share/Trash");
    } else if (Fall == QStringLiteral("Trash Datei")) {
        QVERIFY(QDir().mkpath(DatenHeim));
        // A regular file named Trash stands where the trash folder belongs. Its content must
        // survive untouched.
        QVERIFY(Schreiben(Korb, "keine Ablage"));
    } else if (Fall == QStringLiteral("info schreibgeschützt")) {
        QVERIFY(QDir().mkpath(Korb + QStringLiteral("/files")));
        QVERIFY(QDir().mkpath(Korb + QStringLiteral("/info")));
        if (RootS) {
            // Permission bits do not stop root: a read-only file system in its place does.
            const QString Fehler = Datentraeger::Ausfuehren(
                QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("ro,size=64k"), QStringLiteral("tmpfs"), Korb + "/info"});
            if (!Fehler.isEmpty())
                QSKIP(qPrintable(QStringLiteral("a read-only info/ needs a tmpfs mount as root: %1").arg(Fehler)));
            Eingehaengt = Korb + QStringLiteral("/info");
        } else {
            QVERIFY(QFile::setPermissions(Korb + QStringLiteral("/info"), QFile::ReadOwner | QFile::ExeOwner));
        }
        QFile Probe(Korb + QStringLiteral("/info/probe"));
        // Confirms that the setup really blocks writes into info/, whether it came from the mount
        // or from the permission bits.
        QVERIFY2(!Probe.open(QIODevice::WriteOnly), "info/ takes no file");
    } else if (Fall == QStringLiteral("voll") || Fall == QStringLiteral("anderer Datenträger")) {
        // Unmoeglich returns a reason when volume tests cannot run here; an empty string means
        // they can.
        if (const QString Grund = Datentraeger::Unmoeglich(); !Grund.isEmpty())
            QSKIP(qPrintable(Grund));
        Volumen = std::make_unique<Datentraeger::TDatentraeger>(Basis.filePath(QStringLiteral("volumen.img")),
                                                                Basis.filePath(QStringLiteral("volumen")));
        // An empty string from Anlegen means the image was created.
        QCOMPARE(Volumen->Anlegen(1024, QStringLiteral("KLEIN")), QString());
        if (const QString Fehler = Volumen->Einhaengen(false); !Fehler.isEmpty())
            QSKIP(qPrintable(QStringLiteral("loop mount not possible here: %1").arg(Fehler)));
        Daten = Volumen->Wurzel() + QStringLiteral("daten");
        // The trash folders exist on the same volume before it is filled. Only the lack of space
        // can then stop the trash.
        if (Fall == QStringLiteral("voll")) {
            // The user's trash on the same volume, ready, before the volume fills up.
            DatenHeim = Volumen->Wurzel() + QStringLiteral("share");
            Korb = DatenHeim + QStringLiteral("/Trash");
            QVERIFY(QDir().mkpath(Korb + QStringLiteral("/files")));
            QVERIFY(QDir().mkpath(Korb + QStringLiteral("/info")));
        } else {
            QVERIFY(QDir().mkpath(DatenHeim));
            Korb = Volumen->Wurzel() + QStringLiteral(".Trash-%1").arg(::getuid());
            Ort = QStringLiteral("daten/") + Name;
        }
    }
    QVERIFY(QDir().mkpath(Daten));
    const QString Pfad = Daten + QLatin1Char('/') + Name;
    const QByteArray Klasse("SGV01 Klasse");
    QVERIFY(Schreiben(Pfad, Klasse));
    // On the medium, as the program saves a class file.
    ::sync();
    if (Ort.isEmpty())
        Ort = Pfad;
    if (Fall == QStringLiteral("voll")) {
        QVERIFY(Volumen->Fuellen());
        QFile Probe(Volumen->Wurzel() + QStringLiteral("probe"));
        // The probe is unbuffered, so write() reaches the file system directly. A one-byte write
        // that does not go through proves the volume is full.
        QVERIFY(Probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QVERIFY2(Probe.write("x", 1) != 1, "the volume is not full");
        Probe.remove();
    }

    // Set only after setup, which needs no changed environment. Because Volumen may have changed
    // DatenHeim, the variable takes its final value here.
    const TUmgebung DatenUmgebung("XDG_DATA_HOME", DatenHeim);
    // Only the new-account case moves HOME; every other case sets it again to its current value.
    const TUmgebung HeimUmgebung("HOME", Fall == QStringLiteral("neues Konto") ? Heim : QDir::homePath());

    // On its own thread, so that a trash that keeps trying names fails this test instead of hanging it.
    struct TLauf {
        std::atomic<bool> FertigS{false};
        TWeggelegt Weg;
    };
    // Held by a shared_ptr, so the detached thread keeps TLauf alive even after a timed-out test
    // has returned.
    auto Lauf = std::make_shared<TLauf>();
    std::thread([Lauf, Pfad] {
        Lauf->Weg = ::DateiWeglegen(Pfad);
        // The atomic store comes after Weg is written. Once the loop below sees true, reading Weg
        // is ordered after that write.
        Lauf->FertigS = true;
    }).detach();
    // Polls the flag for up to 30000 ms while the event loop keeps running.
    QTRY_VERIFY2_WITH_TIMEOUT(Lauf->FertigS, "DateiWeglegen does not come back", 30000);
    const TWeggelegt Weg = Lauf->Weg;

    QCOMPARE(int(Weg.Art), Art);
    // In every case the file must have left the data folder under its old name, and nothing may
    // appear in the working folder.
    QVERIFY2(!QFileInfo::exists(Pfad), "the class file has left the data folder");
    QCOMPARE(AllesIn(Arbeit), QStringList());
    if (Art == int(TWeggelegt::TArt::Papierkorb)) {
        // In the trash, the file keeps its name under files/, and the note is files/'s twin under
        // info/ with ".trashinfo" appended.
        const QString Abgelegt = Korb + QStringLiteral("/files/") + Name;
        QCOMPARE(Weg.Pfad, Abgelegt);
        QCOMPARE(Inhalt(Abgelegt), Klasse);
        const QHash<QString, QString> Hinweis =
            TrashInfo(Korb + QStringLiteral("/info/") + Name + QStringLiteral(".trashinfo"));
        // The Path value is percent-decoded before it is compared with Ort, the full path or, for
        // another volume, the path relative to its root.
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(Hinweis.value(QStringLiteral("Path")).toUtf8())),
                 Ort);
        if (Fall == QStringLiteral("gewöhnlich"))
            QVERIFY2(Hinweis.value(QStringLiteral("Path")).endsWith(QStringLiteral("/Klasse%205%C3%A4.SGV")),
                     qPrintable(Hinweis.value(QStringLiteral("Path"))));
        // DeletionDate must parse as an ISO date and time.
        QVERIFY2(QDateTime::fromString(Hinweis.value(QStringLiteral("DeletionDate")), Qt::ISODate).isValid(),
                 qPrintable(Hinweis.value(QStringLiteral("DeletionDate"))));
        for (const QString &Teil : {QString(), QStringLiteral("/files"), QStringLiteral("/info")})
            QCOMPARE(Rechte(Korb + Teil), 0700);
        if (Volumen) {
            // A power cut right now: the image of the volume, copied at once, is the disk as it would be left
            // (the kernel writes back unsynced data only after some 30 seconds). File and note are both on it.
            const QString Abbild = Basis.filePath(QStringLiteral("nach-dem-stromausfall.img"));
            QVERIFY(QFile::copy(Volumen->Bild(), Abbild));
            Datentraeger::TDatentraeger Danach(Abbild, Basis.filePath(QStringLiteral("danach")));
            if (const QString Fehler = Danach.Einhaengen(true); !Fehler.isEmpty())
                QFAIL(qPrintable(QStringLiteral("the disk after the power cut cannot be mounted: %1").arg(Fehler)));
            // Maps the trash path onto the copy by swapping the volume root prefix:
            // /t/volumen/.Trash-1000 becomes <copy root>.Trash-1000.
            const QString KorbDanach = Danach.Wurzel() + Korb.mid(Volumen->Wurzel().size());
            QCOMPARE(Inhalt(KorbDanach + QStringLiteral("/files/") + Name), Klasse);
            QCOMPARE(TrashInfo(KorbDanach + QStringLiteral("/info/") + Name + QStringLiteral(".trashinfo")), Hinweis);
            // The copy must hold the file and an identical note, and no longer the file at its old
            // place.
            QVERIFY(!QFileInfo::exists(Danach.Wurzel() + QStringLiteral("daten/") + Name));
        }
    } else {
        // The hidden name is "." + Name + ".gelöscht-" followed by a suffix. It stays in the data
        // folder with its content intact.
        QVERIFY2(QFileInfo(Weg.Pfad).fileName().startsWith(QLatin1Char('.') + Name + QStringLiteral(".gelöscht-")),
                 qPrintable(Weg.Pfad));
        QCOMPARE(QFileInfo(Weg.Pfad).absolutePath(), Daten);
        QCOMPARE(Inhalt(Weg.Pfad), Klasse);
        // When Korb is not a folder (a file, or never made), the whole Basis is searched, so no
        // note may appear anywhere.
        QCOMPARE(TrashInfos(QFileInfo(Korb).isDir() ? Korb : Basis.path()), QStringList());
        if (QFileInfo(Korb + QStringLiteral("/files")).isDir())
            QCOMPARE(AllesIn(Korb + QStringLiteral("/files")), QStringList());
        if (Fall == QStringLiteral("Trash Datei"))
            QCOMPARE(Inhalt(Korb), QByteArray("keine Ablage"));
    }
    // Gives info/ owner write access again, so the temporary folder can be deleted.
    if (!Eingehaengt.isEmpty() || Fall == QStringLiteral("info schreibgeschützt"))
        QFile::setPermissions(Korb + QStringLiteral("/info"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// QTEST_MAIN creates the application object, which applicationFilePath needs, and then runs every
// slot.
QTEST_MAIN(TOrdnerTest)

#include "tst_ordner.moc"
