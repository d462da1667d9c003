#include "util/Ordner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {
QString MitSchraegstrich(const QString &AOrdner) {
    if (AOrdner.isEmpty() || AOrdner.endsWith(QLatin1Char('/')))
        return AOrdner;
    return AOrdner + QLatin1Char('/');
}
} // namespace

QString EigeneDateien() {
    return MitSchraegstrich(
        QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

QString ProgrammOrdner() {
    return MitSchraegstrich(QCoreApplication::applicationDirPath());
}

QString RessourcePfad(const QString &AName) {
    return RessourcePfad(AName, ProgrammOrdner());
}

QString RessourcePfad(const QString &AName, const QString &AProgrammOrdner) {
    const QString Daneben = AProgrammOrdner + AName;
    QStringList Orte = {
        Daneben,
        QDir::cleanPath(AProgrammOrdner + QStringLiteral("../share/stundolog/") + AName),
    };
#ifdef STUNDOLOG_QUELL_RESSOURCEN
    if (ImBaubaum(AProgrammOrdner))
        Orte.append(QStringLiteral(STUNDOLOG_QUELL_RESSOURCEN "/") + AName);
#endif
    for (const QString &Ort : Orte) {
        if (QFileInfo(Ort).isFile())
            return Ort;
    }
    return Daneben;
}

namespace {
// Whether the existing folder AOrdner is AWurzel or lies in it, both followed through links.
bool LiegtIn(const QString &AOrdner, const QString &AWurzel) {
    const QString Ordner = QFileInfo(AOrdner).canonicalFilePath();
    const QString Wurzel = QFileInfo(AWurzel).canonicalFilePath();
    if (Ordner.isEmpty() || Wurzel.isEmpty())
        return false;
    return Ordner == Wurzel || Ordner.startsWith(MitSchraegstrich(Wurzel));
}
} // namespace

bool ImBaubaum(const QString &AProgrammOrdner) {
#ifdef STUNDOLOG_BAUORDNER
    return LiegtIn(AProgrammOrdner, QStringLiteral(STUNDOLOG_BAUORDNER));
#else
    Q_UNUSED(AProgrammOrdner)
    return false;
#endif
}

bool ProgrammInstalliert(const QString &AProgrammOrdner) {
    return QFileInfo(QDir::cleanPath(AProgrammOrdner + QStringLiteral("../share/stundolog"))).isDir();
}

bool Systemordner(const QString &AOrdner) {
    if (AOrdner.isEmpty())
        return false;
    // The folder itself may not exist yet: its nearest existing parent tells where it lies.
    QString Ordner = QDir::cleanPath(QDir(AOrdner).absolutePath());
    while (!QFileInfo(Ordner).isDir() && Ordner != QLatin1String("/"))
        Ordner = QFileInfo(Ordner).path();
    for (const char *Wurzel : {"/usr", "/opt", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32", "/etc", "/var",
                               "/boot", "/srv", "/snap"})
        if (LiegtIn(Ordner, QString::fromLatin1(Wurzel)))
            return true;
    return QFileInfo(Ordner).canonicalFilePath() == QLatin1String("/");
}

bool OrdnerBeschreibbar(const QString &AOrdner) {
    if (AOrdner.isEmpty() || !QFileInfo(AOrdner).isDir())
        return false;
    QTemporaryFile Probe(MitSchraegstrich(QDir::fromNativeSeparators(AOrdner)) +
                         QStringLiteral(".stundolog-probe-XXXXXX"));
    return Probe.open();
}

bool OrdnerEntfernenWennLeer(const QString &AOrdner) {
    if (AOrdner.isEmpty() || !QFileInfo(AOrdner).isDir())
        return false;
    // rmdir removes nothing but an empty folder, so a file that appears meanwhile is never lost.
    return QDir().rmdir(AOrdner);
}

namespace {
// The hidden name in the file's own folder: what is left where no trash takes the file.
TWeggelegt Umbenennen(const QString &APfad) {
    TWeggelegt Ergebnis;
    const QFileInfo Info(APfad);
    const QString Neu =
        Info.absolutePath() +
        QStringLiteral("/.%1.gelöscht-%2")
            .arg(Info.fileName(), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    if (!QFileInfo::exists(Neu) && QFile::rename(APfad, Neu)) {
        Ergebnis.Art = TWeggelegt::TArt::Umbenannt;
        Ergebnis.Pfad = Neu;
    }
    return Ergebnis;
}

#ifdef Q_OS_UNIX
// How many names a trash is asked for before it counts as unusable: a name is taken only by another deleted file
// of the same name.
constexpr int NamensVersuche = 100;

QByteArray Elternordner(const QByteArray &APfad) {
    const qsizetype Trenner = APfad.lastIndexOf('/');
    return Trenner <= 0 ? QByteArray("/") : APfad.left(Trenner);
}

// The folder APfad with every missing parent, each made for the user alone (0700). True when it is a folder then.
bool OrdnerAnlegen(const QByteArray &APfad) {
    struct stat Info {};
    if (::stat(APfad.constData(), &Info) == 0)
        return S_ISDIR(Info.st_mode);
    if (errno != ENOENT || APfad == "/")
        return false;
    if (!OrdnerAnlegen(Elternordner(APfad)))
        return false;
    if (::mkdir(APfad.constData(), 0700) == 0)
        return true;
    return errno == EEXIST && ::stat(APfad.constData(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

// The volume of the nearest existing folder on the way up from APfad.
bool Geraet(QByteArray APfad, dev_t &AGeraet) {
    struct stat Info {};
    for (;;) {
        if (::stat(APfad.constData(), &Info) == 0) {
            AGeraet = Info.st_dev;
            return true;
        }
        if (APfad == "/")
            return false;
        APfad = Elternordner(APfad);
    }
}

// The top folder of the volume AGeraet that holds the folder AOrdner: the last folder upwards on the same volume.
QByteArray VolumenWurzel(QByteArray AOrdner, dev_t AGeraet) {
    struct stat Info {};
    while (AOrdner != "/") {
        const QByteArray Oben = Elternordner(AOrdner);
        if (::stat(Oben.constData(), &Info) != 0 || Info.st_dev != AGeraet)
            break;
        AOrdner = Oben;
    }
    return AOrdner;
}

bool AllesSchreiben(int AHandle, const QByteArray &AInhalt) {
    qsizetype Geschrieben = 0;
    while (Geschrieben < AInhalt.size()) {
        const ssize_t Stueck =
            ::write(AHandle, AInhalt.constData() + Geschrieben, size_t(AInhalt.size() - Geschrieben));
        if (Stueck < 0 && errno == EINTR)
            continue;
        if (Stueck <= 0)
            return false;
        Geschrieben += Stueck;
    }
    return true;
}

bool SyncOk(int AHandle) {
    int Ergebnis = 0;
    do
        Ergebnis = ::fsync(AHandle);
    while (Ergebnis != 0 && errno == EINTR);
    return Ergebnis == 0;
}

void OrdnerSyncen(const QByteArray &AOrdner) {
    const int Handle = ::open(AOrdner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle >= 0) {
        SyncOk(Handle);
        ::close(Handle);
    }
}

// The whole file APfad (a small note), or nothing.
QByteArray KleineDateiLesen(const QByteArray &APfad) {
    const int Handle = ::open(APfad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Handle < 0)
        return {};
    // Read through QFile, which takes the handle over and closes it.
    QFile Datei;
    if (!Datei.open(Handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(Handle);
        return {};
    }
    return Datei.read(65536 + 1);
}

// Renames without replacing: a file that has taken the name meanwhile is never overwritten.
bool UmbenennenOhneErsetzen(const QByteArray &AVon, const QByteArray &ANach) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, AVon.constData(), AT_FDCWD, ANach.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    struct stat Info {};
    if (::lstat(ANach.constData(), &Info) == 0 || errno != ENOENT)
        return false;
    return ::rename(AVon.constData(), ANach.constData()) == 0;
}

// The freedesktop trash (as desktops keep it): a note "<name>.trashinfo" in info/ with the file's path and
// the time of deletion, the file itself under the same name in files/. Empty on failure, with nothing left behind.
QString InDenPapierkorb(const QString &APfad) {
    const QByteArray Pfad = QFile::encodeName(QFileInfo(APfad).absoluteFilePath());
    struct stat Quelle {};
    if (::lstat(Pfad.constData(), &Quelle) != 0)
        return {};

    // The user's trash for a file on its volume, else the trash at the top of the file's own volume.
    QString DatenHeim = qEnvironmentVariable("XDG_DATA_HOME");
    if (DatenHeim.isEmpty() || !QDir::isAbsolutePath(DatenHeim))
        DatenHeim = QDir::homePath() + QStringLiteral("/.local/share");
    const QByteArray Heim = QFile::encodeName(QDir::cleanPath(DatenHeim)) + "/Trash";
    dev_t HeimGeraet = 0;
    QByteArray Korb, Wurzel;
    if (Geraet(Heim, HeimGeraet) && HeimGeraet == Quelle.st_dev) {
        Korb = Heim;
        if (!OrdnerAnlegen(Korb))
            return {};
    } else {
        Wurzel = VolumenWurzel(Elternordner(Pfad), Quelle.st_dev);
        Korb = (Wurzel == "/" ? QByteArray() : Wurzel) + "/.Trash-" + QByteArray::number(::getuid());
        struct stat Info {};
        if (::lstat(Korb.constData(), &Info) == 0) {
            // Only a folder of the user's own, never a link that leads elsewhere.
            if (!S_ISDIR(Info.st_mode) || Info.st_uid != ::getuid())
                return {};
        } else if (errno != ENOENT || ::mkdir(Korb.constData(), 0700) != 0) {
            return {};
        }
    }
    const QByteArray Dateien = Korb + "/files", Infos = Korb + "/info";
    if (!OrdnerAnlegen(Dateien) || !OrdnerAnlegen(Infos))
        return {};

    // The note takes the name first: created only where none is, and only so many times.
    const QByteArray Name = Pfad.mid(Pfad.lastIndexOf('/') + 1);
    QByteArray Eintrag, Notiz;
    int Handle = -1;
    for (int Nr = 1; Nr <= NamensVersuche && Handle < 0; ++Nr) {
        Eintrag = Nr == 1 ? Name : Name + '.' + QByteArray::number(Nr);
        Notiz = Infos + '/' + Eintrag + ".trashinfo";
        Handle = ::open(Notiz.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (Handle < 0) {
            if (errno != EEXIST)
                return {};
            continue;
        }
        struct stat Belegt {};
        if (::lstat((Dateien + '/' + Eintrag).constData(), &Belegt) == 0 || errno != ENOENT) {
            // A file of that name lies in files/ without its note: the name is not free.
            ::close(Handle);
            ::unlink(Notiz.constData());
            Handle = -1;
        }
    }
    if (Handle < 0)
        return {};

    // Relative to the volume's top in its own trash, so that the volume may be mounted elsewhere.
    const QByteArray Ort = Wurzel.isEmpty() ? Pfad : Pfad.mid(Wurzel == "/" ? 1 : Wurzel.size() + 1);
    const QByteArray Inhalt = "[Trash Info]\nPath=" + Ort.toPercentEncoding("/") + "\nDeletionDate=" +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() +
                              '\n';
    const bool NotizOk = AllesSchreiben(Handle, Inhalt) && SyncOk(Handle);
    if (::close(Handle) != 0 || !NotizOk) {
        ::unlink(Notiz.constData());
        return {};
    }
    OrdnerSyncen(Infos);

    const QByteArray Ziel = Dateien + '/' + Eintrag;
    if (!UmbenennenOhneErsetzen(Pfad, Ziel)) {
        ::unlink(Notiz.constData());
        OrdnerSyncen(Infos);
        return {};
    }
    OrdnerSyncen(Dateien);
    OrdnerSyncen(Elternordner(Pfad));

    // Reported only when a file manager finds both: the very file in files/ and its whole note in info/.
    struct stat Dort {};
    const bool DateiDortS =
        ::lstat(Ziel.constData(), &Dort) == 0 && Dort.st_dev == Quelle.st_dev && Dort.st_ino == Quelle.st_ino;
    if (DateiDortS && KleineDateiLesen(Notiz) == Inhalt)
        return QFile::decodeName(Ziel);
    // Half a step is undone: the file goes back where it was, the note goes.
    if (DateiDortS)
        UmbenennenOhneErsetzen(Ziel, Pfad);
    ::unlink(Notiz.constData());
    return {};
}
#endif
} // namespace

TWeggelegt DateiWeglegen(const QString &APfad, bool AOhnePapierkorbS) {
    TWeggelegt Ergebnis;
    if (!QFileInfo::exists(APfad))
        return Ergebnis;
    if (!AOhnePapierkorbS) {
#ifdef Q_OS_UNIX
        const QString Dort = InDenPapierkorb(APfad);
        if (!Dort.isEmpty()) {
            Ergebnis.Art = TWeggelegt::TArt::Papierkorb;
            Ergebnis.Pfad = Dort;
            return Ergebnis;
        }
#else
        QFile Datei(APfad);
        if (Datei.moveToTrash()) {
            Ergebnis.Art = TWeggelegt::TArt::Papierkorb;
            Ergebnis.Pfad = Datei.fileName();
            return Ergebnis;
        }
#endif
    }
    return Umbenennen(APfad);
}
