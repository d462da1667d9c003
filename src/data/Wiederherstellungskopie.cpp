#include "data/Wiederherstellungskopie.h"

#include "data/Dateischreiber.h"
#include "data/Klassendatei.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QUuid>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

// The file: a first line that says what it is, a line with the number of class bytes, the class bytes exactly as a
// class file holds them, then the note as lines "Name=Wert". The class comes before the note and carries its own
// length, so a note that is cut short or damaged never takes the class with it.
//
//   Stundolog-Wiederherstellung 1\n
//   <n>\n
//   <n bytes: the class file>
//   \n
//   Datei=<path, UTF-8, percent-encoded>\n
//   FachNr=<n>\n
//   EintragNr=<n>\n
//   Zeit=<yyyy-MM-ddThh:mm:ss>\n
//   Gespeichert=<the class name in the class file, UTF-8, percent-encoded>\n

namespace Wiederherstellungskopie {

namespace {
const QByteArray Kennung = QByteArrayLiteral("Stundolog-Wiederherstellung 1\n");
const QString Vorsilbe = QStringLiteral("Wiederherstellung-");
const QString Endung = QStringLiteral(".kopie");
const QString SperrEndung = QStringLiteral(".lock");

QString SperreZu(const QString &AKopie) {
    return AKopie.left(AKopie.size() - Endung.size()) + SperrEndung;
}

// Never stale by age: the lock is the running program's for as long as it runs, however long that is. The lock of
// a program that ended without freeing it (a crash, a power cut) is stale because its process is gone.
std::unique_ptr<QLockFile> Sperre(const QString &APfad) {
    auto Ergebnis = std::make_unique<QLockFile>(APfad);
    Ergebnis->setStaleLockTime(0);
    return Ergebnis;
}

// A class file path as the note may give it: absolute, a file name ending in ".SGV", and where something lies
// there, a regular file. Anything else names no file this copy may be saved into.
QString BrauchbareDatei(const QString &APfad) {
    if (APfad.isEmpty() || !QDir::isAbsolutePath(APfad) || !APfad.endsWith(QStringLiteral(".SGV"), Qt::CaseInsensitive))
        return {};
    const QFileInfo Info(APfad);
    if (Info.fileName().size() <= 4 || (Info.exists() && !Info.isFile()))
        return {};
    return QDir::cleanPath(APfad);
}

int Zahl(const QByteArray &AWert) {
    bool OkS = false;
    const int Wert = AWert.toInt(&OkS);
    return OkS && Wert >= 0 ? Wert : 0;
}

// The whole regular file APfad, at most AGrenze bytes; opened without waiting, so a pipe in its place is
// refused, not waited on.
TLesen DateiLesen(const QString &APfad, qint64 AGrenze, QByteArray &AInhalt) {
#ifdef Q_OS_UNIX
    const int Handle = ::open(QFile::encodeName(APfad).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Handle < 0)
        return TLesen::KeineDatei;
    struct stat Info {};
    if (::fstat(Handle, &Info) != 0 || !S_ISREG(Info.st_mode)) {
        ::close(Handle);
        return TLesen::KeineDatei;
    }
    if (Info.st_size > AGrenze) {
        ::close(Handle);
        return TLesen::ZuGross;
    }
    QFile Datei;
    if (!Datei.open(Handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(Handle);
        return TLesen::KeineDatei;
    }
#else
    QFile Datei(APfad);
    if (!QFileInfo(APfad).isFile() || !Datei.open(QIODevice::ReadOnly))
        return TLesen::KeineDatei;
    if (Datei.size() > AGrenze)
        return TLesen::ZuGross;
#endif
    // The file may grow after the look at its size; no more than the bound is read all the same.
    AInhalt = Datei.read(AGrenze + 1);
    if (AInhalt.size() > AGrenze)
        return TLesen::ZuGross;
    return Datei.error() == QFileDevice::NoError ? TLesen::Gelesen : TLesen::KeineDatei;
}

// The folder for the user alone: another user on a shared computer has no business with unsaved class texts.
bool OrdnerAnlegen(const QString &AOrdner) {
    if (QFileInfo(AOrdner).isDir())
        return true;
    if (!QDir().mkpath(AOrdner))
        return false;
    QFile::setPermissions(AOrdner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}
} // namespace

bool Schreiben(const QString &APfad, const TKopie &AKopie, QString *AFehler) {
    QBuffer Klasse;
    Klasse.open(QIODevice::WriteOnly);
    if (!KlasseSchreiben(AKopie.Daten, Klasse)) {
        if (AFehler)
            *AFehler = KlasseNichtSpeicherbar(AKopie.Daten);
        return false;
    }
    const QByteArray &Bytes = Klasse.data();
    if (Bytes.size() > GroessteKlasse) {
        if (AFehler)
            *AFehler = QStringLiteral("Die Klasse ist zu groß für eine Wiederherstellungskopie.");
        return false;
    }
    QByteArray Inhalt = Kennung + QByteArray::number(Bytes.size()) + '\n' + Bytes + '\n';
    Inhalt += "Datei=" + AKopie.Datei.toUtf8().toPercentEncoding("/") + '\n';
    Inhalt += "FachNr=" + QByteArray::number(AKopie.FachNr) + '\n';
    Inhalt += "EintragNr=" + QByteArray::number(AKopie.EintragNr) + '\n';
    Inhalt += "Zeit=" + AKopie.Zeit.toString(Qt::ISODate).toLatin1() + '\n';
    Inhalt += "Gespeichert=" + AKopie.Gespeichert.toUtf8().toPercentEncoding() + '\n';
    return DateiErsetzenOk(
        APfad, [&](QIODevice &ADatei) { return ADatei.write(Inhalt) == Inhalt.size(); }, AFehler);
}

TLesen Lesen(const QString &APfad, TKopie &AKopie) {
    QByteArray Inhalt;
    const TLesen Ergebnis = DateiLesen(APfad, Kennung.size() + 24 + GroessteKlasse + GroessteNotiz, Inhalt);
    if (Ergebnis != TLesen::Gelesen)
        return Ergebnis;
    if (!Inhalt.startsWith(Kennung))
        return TLesen::Beschaedigt;
    const qsizetype LaengenEnde = Inhalt.indexOf('\n', Kennung.size());
    if (LaengenEnde < 0)
        return TLesen::Beschaedigt;
    bool OkS = false;
    const qint64 Laenge = Inhalt.mid(Kennung.size(), LaengenEnde - Kennung.size()).toLongLong(&OkS);
    const qsizetype Anfang = LaengenEnde + 1;
    if (!OkS || Laenge < 0 || Laenge > GroessteKlasse || Laenge > Inhalt.size() - Anfang)
        return TLesen::Beschaedigt;
    QByteArray Bytes = Inhalt.mid(Anfang, Laenge);
    QBuffer Klasse(&Bytes);
    Klasse.open(QIODevice::ReadOnly);
    TKopie Kopie;
    if (KlasseLesen(Klasse, Kopie.Daten) != TLadeErgebnis::Gelesen)
        return TLesen::Beschaedigt;
    Kopie.Daten.Filename.clear();

    // The note: whatever complete line it has.
    const QList<QByteArray> Zeilen = Inhalt.mid(Anfang + Laenge).split('\n');
    for (qsizetype Nr = 0; Nr + 1 < Zeilen.size(); ++Nr) {
        const QByteArray &Zeile = Zeilen.at(Nr);
        const qsizetype Gleich = Zeile.indexOf('=');
        if (Gleich <= 0)
            continue;
        const QByteArray Name = Zeile.left(Gleich), Wert = Zeile.mid(Gleich + 1);
        if (Name == "Datei")
            Kopie.Datei = BrauchbareDatei(QString::fromUtf8(QByteArray::fromPercentEncoding(Wert)));
        else if (Name == "FachNr")
            Kopie.FachNr = Zahl(Wert);
        else if (Name == "EintragNr")
            Kopie.EintragNr = Zahl(Wert);
        else if (Name == "Zeit")
            Kopie.Zeit = QDateTime::fromString(QString::fromLatin1(Wert), Qt::ISODate);
        else if (Name == "Gespeichert") {
            Kopie.Gespeichert = QString::fromUtf8(QByteArray::fromPercentEncoding(Wert));
            Kopie.GespeichertBekanntS = true;
        }
    }
    AKopie = std::move(Kopie);
    return TLesen::Gelesen;
}

std::vector<TVerwaist> Verwaiste(const QString &AOrdner) {
    std::vector<TVerwaist> Ergebnis;
    const QDir Ordner(AOrdner);
    // Locks of ended programs without a copy: nothing to offer, nothing to keep.
    for (const QString &Name : Ordner.entryList({Vorsilbe + QLatin1Char('*') + SperrEndung}, QDir::Files)) {
        const QString Kopie = Ordner.filePath(Name.left(Name.size() - SperrEndung.size()) + Endung);
        if (QFileInfo::exists(Kopie) || QFileInfo(Kopie).isSymLink())
            continue;
        auto Frei = Sperre(Ordner.filePath(Name));
        if (Frei->tryLock(0))
            Frei->unlock();
    }
    for (const QString &Name : Ordner.entryList({Vorsilbe + QLatin1Char('*') + Endung}, QDir::Files)) {
        const QFileInfo Info(Ordner.filePath(Name));
        if (!Info.isFile())
            continue;
        std::shared_ptr<QLockFile> Frei = Sperre(SperreZu(Info.filePath()));
        // Held by a program that runs (here or on another computer), or not to be taken here: not ours to offer.
        if (!Frei->tryLock(0))
            continue;
        // Ended meanwhile, and its program removed its copy before it freed the lock.
        if (!QFileInfo(Info.filePath()).isFile())
            continue;
        Ergebnis.push_back({Info.filePath(), Info.lastModified(), std::move(Frei)});
    }
    std::sort(Ergebnis.begin(), Ergebnis.end(),
              [](const TVerwaist &A, const TVerwaist &B) { return A.Geaendert > B.Geaendert; });
    return Ergebnis;
}

void Verwerfen(TVerwaist &AVerwaist) {
    QFile::remove(AVerwaist.Pfad);
    if (AVerwaist.Sperre)
        AVerwaist.Sperre->unlock();
    AVerwaist.Sperre.reset();
}

QString Beiseitelegen(TVerwaist &AVerwaist) {
    const QString Neu = AVerwaist.Pfad + QStringLiteral(".unlesbar");
    const bool OkS = !QFileInfo::exists(Neu) && QFile::rename(AVerwaist.Pfad, Neu);
    if (AVerwaist.Sperre)
        AVerwaist.Sperre->unlock();
    AVerwaist.Sperre.reset();
    return OkS ? Neu : QString();
}

bool AlteKopieUmwandeln(const QString &AOrdner) {
    const QDir Ordner(AOrdner);
    const QString Klasse = Ordner.filePath(QStringLiteral("Wiederherstellung.SGV"));
    const QString Notiz = Ordner.filePath(QStringLiteral("Wiederherstellung.ini"));
    QByteArray Bytes;
    if (!QFileInfo(Klasse).isFile() || DateiLesen(Klasse, GroessteKlasse, Bytes) != TLesen::Gelesen)
        return false;
    QBuffer Puffer(&Bytes);
    Puffer.open(QIODevice::ReadOnly);
    TKopie Kopie;
    if (KlasseLesen(Puffer, Kopie.Daten) != TLadeErgebnis::Gelesen)
        return false;
    Kopie.Daten.Filename.clear();
    Kopie.Zeit = QFileInfo(Klasse).lastModified();
    // Its note only where it is a small regular file: QSettings would wait on a pipe.
    QByteArray Probe;
    if (QFileInfo(Notiz).isFile() && DateiLesen(Notiz, GroessteNotiz, Probe) == TLesen::Gelesen) {
        const QSettings Alt(Notiz, QSettings::IniFormat);
        Kopie.Datei = BrauchbareDatei(Alt.value(QStringLiteral("Datei")).toString());
        Kopie.FachNr = qMax(0, Alt.value(QStringLiteral("FachNr")).toInt());
        Kopie.EintragNr = qMax(0, Alt.value(QStringLiteral("EintragNr")).toInt());
        const QDateTime Zeit = QDateTime::fromString(Alt.value(QStringLiteral("Zeit")).toString(), Qt::ISODate);
        if (Zeit.isValid())
            Kopie.Zeit = Zeit;
    }
    if (!Ordner.exists() ||
        !Schreiben(Ordner.filePath(Vorsilbe + QUuid::createUuid().toString(QUuid::WithoutBraces) + Endung), Kopie))
        return false;
    QFile::remove(Notiz);
    QFile::remove(Klasse);
    return true;
}

TEigeneKopie::TEigeneKopie(const QString &AOrdner)
    : FOrdner(AOrdner.endsWith(QLatin1Char('/')) ? AOrdner : AOrdner + QLatin1Char('/')),
      FPfad(FOrdner + Vorsilbe + QUuid::createUuid().toString(QUuid::WithoutBraces) + Endung) {}

TEigeneKopie::~TEigeneKopie() = default;

QString TEigeneKopie::SperrPfad() const {
    return SperreZu(FPfad);
}

bool TEigeneKopie::Bereit(QString *AFehler) {
    if (FSperre && FSperre->isLocked())
        return true;
    if (!OrdnerAnlegen(FOrdner)) {
        if (AFehler)
            *AFehler = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                           .arg(QDir::toNativeSeparators(QDir::cleanPath(FOrdner)));
        return false;
    }
    auto Neu = Sperre(SperrPfad());
    if (!Neu->tryLock(0)) {
        if (AFehler)
            *AFehler = QStringLiteral("Im Ordner \"%1\" kann keine Datei angelegt werden.")
                           .arg(QDir::toNativeSeparators(QDir::cleanPath(FOrdner)));
        return false;
    }
    FSperre = std::move(Neu);
    return true;
}

bool TEigeneKopie::Schreiben(const TKopie &AKopie, QString *AFehler) {
    return Bereit(AFehler) && Wiederherstellungskopie::Schreiben(FPfad, AKopie, AFehler);
}

void TEigeneKopie::Entfernen() {
    if (QFileInfo::exists(FPfad))
        QFile::remove(FPfad);
}

bool TEigeneKopie::Uebernehmen(TVerwaist &AVerwaist) {
    const bool OkS = Bereit() && !QFileInfo::exists(FPfad) && QFile::rename(AVerwaist.Pfad, FPfad);
    if (OkS) {
        OrdnerAufMediumOk(FOrdner);
        if (AVerwaist.Sperre)
            AVerwaist.Sperre->unlock();
        AVerwaist.Sperre.reset();
    }
    return OkS;
}

} // namespace Wiederherstellungskopie
