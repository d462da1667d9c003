#include "backup/Kopieren.h"

#include "data/Dateischreiber.h"
#include "data/Klassendatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryFile>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace {
constexpr QFile::Permissions Normal =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;

QString Anzeige(const QString &APfad) {
    return QDir::toNativeSeparators(APfad);
}

void Zeile(const TKopierMelder &AMelder, const QString &AText) {
    if (AMelder.Zeile)
        AMelder.Zeile(AText);
}

void Fortschritt(const TKopierMelder &AMelder, qint64 ABytes) {
    if (AMelder.Fortschritt)
        AMelder.Fortschritt(ABytes);
}

void Fehler(const TKopierMelder &AMelder, const QString &AText) {
    if (AMelder.Fehler)
        AMelder.Fehler(AText);
}

void Hinweis(const TKopierMelder &AMelder, const QString &AText) {
    if (AMelder.Hinweis)
        AMelder.Hinweis(AText);
}

bool Abbruch(const TKopierMelder &AMelder) {
    return AMelder.Abbruch && AMelder.Abbruch();
}

void Melden(const std::function<void(const QString &)> &AWer, const QString &AName) {
    if (AWer)
        AWer(AName);
}

// The file names of a log line: the backup side with its full path, the data-folder side by name.
QPair<QString, QString> LogNamen(const QString &AO1, const QString &AO2, const QString &AName, bool SichernS) {
    return SichernS ? qMakePair(AName, Anzeige(AO2 + AName)) : qMakePair(Anzeige(AO1 + AName), AName);
}

// Reads up to AMax bytes; short only at the end of the file. -1 on a read error.
qint64 BlockLesen(QFile &ADatei, char *APuffer, qint64 AMax) {
    qint64 Gelesen = 0;
    while (Gelesen < AMax) {
        const qint64 Teil = ADatei.read(APuffer + Gelesen, AMax - Gelesen);
        if (Teil < 0)
            return -1;
        if (Teil == 0)
            break;
        Gelesen += Teil;
    }
    return Gelesen;
}

std::filesystem::path FsPfad(const QString &APfad) {
#ifdef Q_OS_WIN
    return std::filesystem::path(APfad.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(APfad).toStdString());
#endif
}

// The copy is compared as the medium holds it, not as the page cache remembers it: its cached pages, clean
// after the sync, are dropped first.
void CacheVerwerfen(QFile &ADatei) {
#ifdef Q_OS_LINUX
    ::posix_fadvise(static_cast<int>(ADatei.handle()), 0, 0, POSIX_FADV_DONTNEED);
#else
    Q_UNUSED(ADatei);
#endif
}

bool DateiKopierenOk(const QString &AQuelle, const QString &AZielOrdner, const QString &AName,
                     std::vector<char> &APuffer, const TKopierMelder &AMelder, bool KlassenS) {
    const QString ZielPfad = AZielOrdner + AName;
    // A write-protected copy from an earlier run is replaced like any other.
    QFile::setPermissions(ZielPfad, Normal);
    QFile Quelle(AQuelle);
    if (!Quelle.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // Written under a temporary name first: a copy that breaks off never takes the place of the previous one.
    QTemporaryFile Ziel(AZielOrdner + QLatin1Char('.') + AName + QStringLiteral(".XXXXXX"));
    if (!Ziel.open())
        return false;
    for (;;) {
        if (Abbruch(AMelder))
            return false;
        const qint64 Gelesen = BlockLesen(Quelle, APuffer.data(), Kopieren::BlockGroesse);
        if (Gelesen < 0)
            return false;
        if (Gelesen == 0)
            break;
        if (Ziel.write(APuffer.data(), Gelesen) != Gelesen)
            return false;
        Fortschritt(AMelder, Gelesen);
    }
    // On the medium before it takes the old copy's place: a stick pulled after the run keeps either the old or
    // the new copy whole, and "erfolgreich" is never said of bytes still waiting in memory.
    if (!Ziel.flush() || !AufMediumOk(static_cast<int>(Ziel.handle())) || !Ziel.setPermissions(Normal))
        return false;
    // Only a class that reads whole takes the old file's place: the source may have changed since it was read.
    // The reader checks the bytes written; that the medium holds them is what the comparison checks.
    if (KlassenS) {
        TDaten Probe;
        if (!Ziel.seek(0) || KlasseLesen(Ziel, Probe) != TLadeErgebnis::Gelesen)
            return false;
    }
    // A stop asked for while the medium took its time: the previous copy stays, as the user was told.
    if (Abbruch(AMelder))
        return false;
    Ziel.close();
    if (Ziel.error() != QFileDevice::NoError)
        return false;
    std::error_code Fehlercode;
    std::filesystem::rename(FsPfad(Ziel.fileName()), FsPfad(ZielPfad), Fehlercode);
    if (Fehlercode)
        return false;
    Ziel.setAutoRemove(false);
    return OrdnerAufMediumOk(AZielOrdner);
}

bool DateienGleichOk(const QString &APfad1, const QString &APfad2, std::vector<char> &APuffer1,
                     std::vector<char> &APuffer2, const TKopierMelder &AMelder) {
    QFile Datei1(APfad1);
    if (!Datei1.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QFile Datei2(APfad2);
    if (!Datei2.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    CacheVerwerfen(Datei2);
    for (;;) {
        if (Abbruch(AMelder))
            return false;
        const qint64 Gelesen1 = BlockLesen(Datei1, APuffer1.data(), Kopieren::BlockGroesse);
        if (Gelesen1 < 0)
            return false;
        const qint64 Gelesen2 = BlockLesen(Datei2, APuffer2.data(), Kopieren::BlockGroesse);
        // Blocks are full until a file ends, so this also catches files that end at different lengths, on a
        // block boundary too.
        if (Gelesen2 != Gelesen1)
            return false;
        if (Gelesen1 == 0)
            return true;
        if (std::memcmp(APuffer1.data(), APuffer2.data(), static_cast<std::size_t>(Gelesen1)) != 0)
            return false;
        Fortschritt(AMelder, Gelesen1);
    }
}
} // namespace

namespace Kopieren {
QStringList Datendateien(const QString &AOrdner) {
    QStringList Namen;
    const QFileInfoList Eintraege =
        QDir(AOrdner).entryInfoList({QStringLiteral("*.SGV")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &Eintrag : Eintraege) {
        // Pipes, sockets and devices are no class files; opening a pipe would wait for a writer.
        if (Eintrag.isFile() || (Eintrag.isSymLink() && !Eintrag.exists()))
            Namen.append(Eintrag.fileName());
    }
    return Namen;
}

qint64 DatendateienGroesse(const QString &AOrdner, const QStringList &AAuslassen) {
    qint64 Summe = 0;
    const QStringList Namen = Datendateien(AOrdner);
    for (const QString &Name : Namen)
        if (!AAuslassen.contains(Name))
            Summe += std::max<qint64>(0, QFileInfo(AOrdner + Name).size());
    return Summe;
}

QList<QStringList> Namensgleiche(const QString &AOrdner) {
    // File systems that ignore letter case compare names by simple case folding.
    QMap<QString, QStringList> NachName;
    const QStringList Namen = Datendateien(AOrdner);
    for (const QString &Name : Namen)
        NachName[Name.toCaseFolded()].append(Name);
    QList<QStringList> Gruppen;
    for (const QStringList &Gruppe : std::as_const(NachName))
        if (Gruppe.size() > 1)
            Gruppen.append(Gruppe);
    return Gruppen;
}

QString MeldungNamensgleiche(const QList<QStringList> &AGruppen, const QString &ADatenOrdner) {
    QStringList Zeilen;
    for (const QStringList &Gruppe : AGruppen) {
        QStringList Zitiert;
        for (const QString &Name : Gruppe)
            Zitiert.append(QStringLiteral("\"%1\"").arg(Name));
        const QString Letzter = Zitiert.takeLast();
        Zeilen.append(Zitiert.join(QStringLiteral(", ")) + QStringLiteral(" und ") + Letzter);
    }
    return QStringLiteral("Nicht gesichert wurden:\r\n%1\r\nDiese Dateinamen unterscheiden sich nur in der Groß- und "
                          "Kleinschreibung. Auf USB-Sticks und Speicherkarten (FAT, exFAT) wären sie ein und dieselbe "
                          "Datei: Eine Klasse würde die andere überschreiben.\r\nBitte benennen Sie im Datenordner "
                          "\"%2\" die Dateien so um, dass sich ihre Namen auch in anderen Buchstaben unterscheiden, "
                          "und sichern Sie dann erneut.")
        .arg(Zeilen.join(QStringLiteral("\r\n")), Anzeige(ADatenOrdner));
}

bool DateienGleich(const QString &APfad1, const QString &APfad2) {
    std::vector<char> Puffer1(static_cast<std::size_t>(BlockGroesse));
    std::vector<char> Puffer2(static_cast<std::size_t>(BlockGroesse));
    return DateienGleichOk(APfad1, APfad2, Puffer1, Puffer2, {});
}

QString NichtLesbarGrund(const QString &APfad, bool SichernS) {
    TDaten Probe;
    const QString Datei = SichernS ? QStringLiteral("die Datei") : QStringLiteral("die Sicherung auf dem Laufwerk");
    switch (KlasseLaden(APfad, Probe)) {
    case TLadeErgebnis::Gelesen:
        return {};
    case TLadeErgebnis::Beschaedigt:
        return Datei + QStringLiteral(" ist beschädigt");
    case TLadeErgebnis::UnbekanntesFormat:
        return Datei + QStringLiteral(" hat ein unbekanntes Dateiformat");
    case TLadeErgebnis::NichtLesbar:
        break;
    }
    return Datei + QStringLiteral(" lässt sich nicht lesen");
}

QString AufbewahrOrdnerName(const QString &ADatenOrdner, const QDateTime &AZeit) {
    const QString Name =
        QStringLiteral("Vor der Wiederherstellung %1").arg(AZeit.toString(QStringLiteral("yyyy-MM-dd HH-mm")));
    QString Frei = Name;
    for (int Nr = 2; QFileInfo::exists(ADatenOrdner + Frei) || QFileInfo(ADatenOrdner + Frei).isSymLink(); ++Nr)
        Frei = QStringLiteral("%1 (%2)").arg(Name).arg(Nr);
    return Frei;
}

bool AufbewahrenOk(const QString &ADatenOrdner, const QString &AOrdnerName, const QStringList &ANamen,
                   const TKopierMelder &AMelder) {
    const QString Ordner = ADatenOrdner + AOrdnerName + QLatin1Char('/');
    const QString Nichts = QStringLiteral("\r\nEs wurde nichts wiederhergestellt; die Dateien im Datenordner bleiben, "
                                          "wie sie waren.");
    if (!QFileInfo(Ordner).isDir() && !QDir().mkpath(Ordner)) {
        Fehler(AMelder, QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden!").arg(Anzeige(Ordner)) + Nichts);
        return false;
    }
    // The new folder's entry in the data folder is kept on the medium too.
    OrdnerAufMediumOk(ADatenOrdner);
    std::vector<char> Puffer1(static_cast<std::size_t>(BlockGroesse));
    std::vector<char> Puffer2(static_cast<std::size_t>(BlockGroesse));
    for (const QString &Name : ANamen) {
        Zeile(AMelder, QStringLiteral("Aufbewahren: \"%1\" --> \"%2\" ...").arg(Name, Anzeige(Ordner + Name)));
        QFile Quelle(ADatenOrdner + Name);
        const QDateTime Geaendert = QFileInfo(Quelle).lastModified();
        bool GutS = Quelle.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // Written under a temporary name and synced, then renamed and the folder synced: the copy is on the medium
        // before the original is replaced.
        GutS = GutS && DateiErsetzenOk(Ordner + Name, [&](QIODevice &AZiel) {
                   for (;;) {
                       const qint64 Gelesen = BlockLesen(Quelle, Puffer1.data(), BlockGroesse);
                       if (Gelesen < 0)
                           return false;
                       if (Gelesen == 0)
                           break;
                       if (AZiel.write(Puffer1.data(), Gelesen) != Gelesen)
                           return false;
                   }
                   // The copy keeps the time of its last save, so that the teacher sees which is which.
                   if (auto *Datei = qobject_cast<QFileDevice *>(&AZiel))
                       Datei->setFileTime(Geaendert, QFileDevice::FileModificationTime);
                   return true;
               });
        Quelle.close();
        GutS = GutS && DateienGleichOk(ADatenOrdner + Name, Ordner + Name, Puffer1, Puffer2, {});
        if (!GutS) {
            Fehler(AMelder, QStringLiteral("Die Datei \"%1\" konnte nicht in den Ordner \"%2\" kopiert werden!")
                                    .arg(Name, Anzeige(Ordner)) +
                                Nichts);
            return false;
        }
    }
    return true;
}
} // namespace Kopieren

bool DatendateienVorhanden(const QString &AOrdner) {
    return !Kopieren::Datendateien(AOrdner).isEmpty();
}

bool OrdnerVorbereiten(const QString &ADatenOrdner, const QString &ASicherungsOrdner, bool SichernS,
                       const TKopierMelder &AMelder) {
    const QString KeinOrdner = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden!");
    if (!QFileInfo(ADatenOrdner).isDir() && !QDir().mkpath(ADatenOrdner)) {
        Fehler(AMelder, KeinOrdner.arg(Anzeige(ADatenOrdner)));
        return false;
    }
    if (SichernS && !QFileInfo(ASicherungsOrdner).isDir() && !QDir().mkpath(ASicherungsOrdner)) {
        Fehler(AMelder, KeinOrdner.arg(Anzeige(ASicherungsOrdner)));
        return false;
    }
    // Copying the files onto themselves would destroy them.
    const QString Daten = QFileInfo(ADatenOrdner).canonicalFilePath();
    if (!Daten.isEmpty() && Daten == QFileInfo(ASicherungsOrdner).canonicalFilePath()) {
        Fehler(AMelder, QStringLiteral("Der Datenordner \"%1\" ist selbst der Sicherungsordner dieses Laufwerks!\r\n"
                                       "Bitte wählen Sie ein anderes Laufwerk.")
                            .arg(Anzeige(ADatenOrdner)));
        return false;
    }
    if (SichernS && !DatendateienVorhanden(ADatenOrdner)) {
        Hinweis(AMelder, QStringLiteral("Es sind keine Datendateien zum Sichern vorhanden!"));
        return false;
    }
    if (!SichernS && !DatendateienVorhanden(ASicherungsOrdner)) {
        Hinweis(AMelder, QStringLiteral("Es sind keine Datendateien zum Wiederherstellen vorhanden!"));
        return false;
    }
    return true;
}

bool CopyDateienOk(const QString &AO1, const QString &AO2, bool SichernS, const TKopierMelder &AMelder,
                   const QStringList &AAuslassen, bool KlassenS) {
    const QStringList Namen = Kopieren::Datendateien(AO1);
    std::vector<char> Puffer(static_cast<std::size_t>(Kopieren::BlockGroesse));
    for (const QString &Name : Namen) {
        if (AAuslassen.contains(Name))
            continue;
        const auto [Von, Nach] = LogNamen(AO1, AO2, Name, SichernS);
        Zeile(AMelder, QStringLiteral("Kopiere: \"%1\" --> \"%2\" ...").arg(Von, Nach));
        if (Abbruch(AMelder))
            return false;
        if (!DateiKopierenOk(AO1 + Name, AO2, Name, Puffer, AMelder, KlassenS)) {
            if (Abbruch(AMelder))
                return false;
            Fehler(AMelder, QStringLiteral("Fehler beim Kopieren der Datei \"%1\" nach \"%2\"!\r\n"
                                           "Der Kopiervorgang wird abgebrochen.")
                                .arg(Anzeige(AO1 + Name), Anzeige(AO2)));
            return false;
        }
        Melden(AMelder.Kopiert, Name);
    }
    return true;
}

bool CheckDateienOk(const QString &AO1, const QString &AO2, bool SichernS, const TKopierMelder &AMelder,
                    const QStringList &AAuslassen) {
    const QStringList Namen = Kopieren::Datendateien(AO1);
    std::vector<char> Puffer1(static_cast<std::size_t>(Kopieren::BlockGroesse));
    std::vector<char> Puffer2(static_cast<std::size_t>(Kopieren::BlockGroesse));
    for (const QString &Name : Namen) {
        if (AAuslassen.contains(Name))
            continue;
        const auto [Von, Nach] = LogNamen(AO1, AO2, Name, SichernS);
        Zeile(AMelder, QStringLiteral("Vergleiche: \"%1\" --> \"%2\" ...").arg(Von, Nach));
        if (Abbruch(AMelder))
            return false;
        if (!DateienGleichOk(AO1 + Name, AO2 + Name, Puffer1, Puffer2, AMelder)) {
            if (Abbruch(AMelder))
                return false;
            Fehler(AMelder, QStringLiteral("Fehler beim Vergleichen der Datei \"%1\" mit \"%2\"!\r\n"
                                           "Der Vergleichvorgang wird abgebrochen.")
                                .arg(Anzeige(AO1 + Name), Anzeige(AO2 + Name)));
            return false;
        }
        Melden(AMelder.Gleich, Name);
    }
    return true;
}
