#include "data/OffeneKlasse.h"

#include "data/Dateischreiber.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace {
// No class file this program writes comes near this size (4096 characters a week's text, some hundred weeks and
// subjects); a bigger file is not read into memory at all.
constexpr qint64 GroessteKlassendatei = 64 * 1024 * 1024;

// The file's bytes, or nothing with the reason (empty for a file that does not exist).
std::optional<QByteArray> BytesLesen(const QString &APfad, QString *AGrund) {
    QFile Datei(APfad);
    if (!KlassendateiOeffnen(Datei, AGrund))
        return std::nullopt;
    QByteArray Bytes = Datei.read(GroessteKlassendatei + 1);
    if (Datei.error() != QFileDevice::NoError) {
        *AGrund = Lesefehler(Datei);
        return std::nullopt;
    }
    return Bytes;
}

// Why a write into the folder of APfad failed, for a teacher: a folder that has gone is named as such.
QString SchreibGrund(const QString &APfad, const QString &ASystem) {
    const QString Ordner = OrdnerTeil(APfad);
    if (!Ordner.isEmpty() && !QFileInfo(Ordner).isDir())
        return QStringLiteral("Der Ordner \"%1\" ist nicht mehr erreichbar. Vielleicht wurde der USB-Stick abgezogen, "
                              "oder die Netzwerkverbindung ist unterbrochen.")
            .arg(QDir::toNativeSeparators(Ordner));
    return ASystem.isEmpty() ? QString() : QStringLiteral("Technische Angabe: %1").arg(ASystem);
}

bool BytesSchreibenOk(const QString &APfad, const QByteArray &ABytes, QString *AGrund) {
    QString System;
    if (DateiErsetzenOk(
            APfad, [&ABytes](QIODevice &ADatei) { return ADatei.write(ABytes) == ABytes.size(); }, &System))
        return true;
    if (AGrund)
        *AGrund = SchreibGrund(APfad, System);
    return false;
}

QByteArray Bytes(const TDaten &ADaten) {
    QBuffer Puffer;
    Puffer.open(QIODevice::WriteOnly);
    if (!KlasseSchreiben(ADaten, Puffer))
        return {};
    return Puffer.data();
}
} // namespace

TDateiStand TDateiStand::AusBytes(const QByteArray &ABytes) {
    TDateiStand Stand;
    Stand.Vorhanden = true;
    Stand.Groesse = ABytes.size();
    Stand.Pruefsumme = QCryptographicHash::hash(ABytes, QCryptographicHash::Sha256);
    return Stand;
}

TOffeneKlasse::TOffeneKlasse() = default;

TOffeneKlasse::~TOffeneKlasse() {
    SperreFreigeben();
}

void TOffeneKlasse::SetPfad(const QString &APfad) {
    if (APfad != FPfad) {
        FStandBekanntS = false;
        FStand = {};
        ++FGeneration;
    }
    FPfad = APfad;
    if (FSperre && FSperrDatei != FPfad)
        SperreFreigeben();
}

bool TOffeneKlasse::HatDatei() const {
    return FPfad.size() > OrdnerTeil(FPfad).size();
}

TGeleseneKlasse TOffeneKlasse::Lesen(const QString &APfad) {
    TGeleseneKlasse Gelesen;
    if (QFileInfo(APfad).size() > GroessteKlassendatei) {
        Gelesen.Ergebnis = TLadeErgebnis::Beschaedigt;
        return Gelesen;
    }
    const std::optional<QByteArray> Inhalt = BytesLesen(APfad, &Gelesen.Grund);
    if (!Inhalt)
        return Gelesen;
    if (Inhalt->size() > GroessteKlassendatei) {
        Gelesen.Ergebnis = TLadeErgebnis::Beschaedigt;
        return Gelesen;
    }
    QBuffer Puffer;
    Puffer.setData(*Inhalt);
    Puffer.open(QIODevice::ReadOnly);
    Gelesen.Ergebnis = KlasseLesen(Puffer, Gelesen.Daten);
    if (Gelesen.Ergebnis == TLadeErgebnis::Gelesen) {
        Gelesen.Daten.Filename = APfad;
        Gelesen.Stand = TDateiStand::AusBytes(*Inhalt);
    }
    return Gelesen;
}

QString TOffeneKlasse::SperrPfad(const QString &APfad) {
    const QFileInfo Info(APfad);
    return OrdnerTeil(APfad) + QLatin1Char('.') + Info.fileName() + QStringLiteral(".lock");
}

std::optional<TSperre> TOffeneKlasse::FremdeSperre(const QString &APfad) {
    const QString Datei = SperrPfad(APfad);
    if (!QFileInfo::exists(Datei))
        return std::nullopt;
    QLockFile Probe(Datei);
    // Only a lock whose program has ended on this computer is stale; one from another computer stays until the
    // user decides.
    Probe.setStaleLockTime(0);
    if (Probe.tryLock(0)) {
        Probe.unlock();
        return std::nullopt;
    }
    if (Probe.error() != QLockFile::LockFailedError)
        return std::nullopt;
    TSperre Sperre;
    QString Programm;
    if (!Probe.getLockInfo(&Sperre.Prozess, &Sperre.Computer, &Programm))
        return std::nullopt;
    Sperre.EigenerComputerS = Sperre.Computer == QSysInfo::machineHostName();
    // This program's own lock (the class is open here) is no other program's.
    if (Sperre.EigenerComputerS && Sperre.Prozess == QCoreApplication::applicationPid())
        return std::nullopt;
    const QFileInfo Info(Datei);
    Sperre.Benutzer = Info.owner();
    Sperre.Seit = Info.lastModified();
    return Sperre;
}

bool TOffeneKlasse::SperreNehmen() {
    if (!HatDatei())
        return false;
    if (FSperre && FSperrDatei == FPfad)
        return true;
    SperreFreigeben();
    auto Sperre = std::make_unique<QLockFile>(SperrPfad(FPfad));
    Sperre->setStaleLockTime(0);
    if (!Sperre->tryLock(0))
        return false;
    FSperre = std::move(Sperre);
    FSperrDatei = FPfad;
    return true;
}

void TOffeneKlasse::SperreFreigeben() {
    if (FSperre)
        FSperre->unlock();
    FSperre.reset();
    FSperrDatei.clear();
}

bool TOffeneKlasse::Gesperrt() const {
    return FSperre && FSperrDatei == FPfad;
}

void TOffeneKlasse::Oeffnen(TGeleseneKlasse &&AGelesen, const QString &APfad) {
    SetPfad(APfad);
    Daten = std::move(AGelesen.Daten);
    Daten.Filename = APfad;
    SaveDaten.Assign(Daten);
    FStand = AGelesen.Stand;
    FStandBekanntS = true;
    ++FGeneration;
    SperreNehmen();
}

void TOffeneKlasse::DateiUebernehmen(const QString &APfad) {
    SetPfad(APfad);
    QString Grund;
    const std::optional<QByteArray> Inhalt = BytesLesen(APfad, &Grund);
    FStand = Inhalt ? TDateiStand::AusBytes(*Inhalt) : TDateiStand{};
    FStandBekanntS = Inhalt.has_value() || !QFileInfo::exists(APfad);
    ++FGeneration;
    SperreNehmen();
}

std::optional<TDateiStand> TOffeneKlasse::StandLesen(const QString &APfad) {
    QString Grund;
    const std::optional<QByteArray> Inhalt = BytesLesen(APfad, &Grund);
    if (!Inhalt)
        return std::nullopt;
    return TDateiStand::AusBytes(*Inhalt);
}

bool TOffeneKlasse::ExternGeaendert(const std::optional<TDateiStand> &AJetzt) const {
    // A file that has gone (or cannot be read now) holds no other version to keep.
    return HatDatei() && FStandBekanntS && AJetzt && *AJetzt != FStand;
}

bool TOffeneKlasse::ExternGeaendert() const {
    return HatDatei() && FStandBekanntS && ExternGeaendert(StandLesen(FPfad));
}

TOffeneKlasse::TSpeichern TOffeneKlasse::Schreiben(bool SikS, QString *AGrund) {
    const QByteArray Inhalt = Bytes(Daten);
    if (Inhalt.isEmpty()) {
        if (AGrund)
            *AGrund = KlasseNichtSpeicherbar(Daten);
        return TSpeichern::Fehlgeschlagen;
    }
    SpeichernVorbereiten(FPfad, SikS);
    if (!BytesSchreibenOk(FPfad, Inhalt, AGrund))
        return TSpeichern::Fehlgeschlagen;
    Daten.Filename = FPfad;
    SaveDaten.Assign(Daten);
    FStand = TDateiStand::AusBytes(Inhalt);
    FStandBekanntS = true;
    ++FGeneration;
    // A class saved where no lock could be taken before (a folder that came back) gets one now.
    SperreNehmen();
    return TSpeichern::Gespeichert;
}

TOffeneKlasse::TSpeichern TOffeneKlasse::Speichern(bool SikS, QString *AGrund) {
    if (!HatDatei())
        return TSpeichern::KeineDatei;
    if (ExternGeaendert())
        return TSpeichern::ExternGeaendert;
    return Schreiben(SikS, AGrund);
}

TOffeneKlasse::TSpeichern TOffeneKlasse::SpeichernAndereBehalten(bool SikS, QString *ADaneben, QString *AGrund) {
    if (!HatDatei())
        return TSpeichern::KeineDatei;
    QString Grund;
    if (const std::optional<QByteArray> Andere = BytesLesen(FPfad, &Grund)) {
        const QString Daneben = DanebenName(FPfad, QStringLiteral("andere-Fassung"));
        if (!BytesSchreibenOk(Daneben, *Andere, AGrund))
            return TSpeichern::Fehlgeschlagen;
        if (ADaneben)
            *ADaneben = Daneben;
    }
    return Schreiben(SikS, AGrund);
}

TOffeneKlasse::TSpeichern TOffeneKlasse::DanebenSpeichern(QString *ADaneben, QString *AGrund) {
    if (!HatDatei())
        return TSpeichern::KeineDatei;
    const QByteArray Inhalt = Bytes(Daten);
    if (Inhalt.isEmpty()) {
        if (AGrund)
            *AGrund = KlasseNichtSpeicherbar(Daten);
        return TSpeichern::Fehlgeschlagen;
    }
    const QString Daneben = DanebenName(FPfad, QStringLiteral("eigene-Fassung"));
    if (!BytesSchreibenOk(Daneben, Inhalt, AGrund))
        return TSpeichern::Fehlgeschlagen;
    if (ADaneben)
        *ADaneben = Daneben;
    // The class is now what the file holds. Where that cannot be read, the class stays as it is, still changed,
    // and the next save asks again before it writes over the file.
    NeuLaden();
    return TSpeichern::Gespeichert;
}

TLadeErgebnis TOffeneKlasse::NeuLaden(QString *AGrund) {
    TGeleseneKlasse Gelesen = Lesen(FPfad);
    if (AGrund)
        *AGrund = Gelesen.Grund;
    if (Gelesen.Ergebnis != TLadeErgebnis::Gelesen)
        return Gelesen.Ergebnis;
    // What the commands changed is no longer what the class holds, unless the file holds the same class.
    if (!Gelesen.Daten.Ident(Daten))
        RueckSchritte.clear();
    const QString Pfad = FPfad;
    Oeffnen(std::move(Gelesen), Pfad);
    return TLadeErgebnis::Gelesen;
}

void TOffeneKlasse::Schliessen() {
    Daten.Clear();
    SaveDaten.Clear();
    SperreFreigeben();
    SetPfad(OrdnerTeil(FPfad));
}

QString TOffeneKlasse::DanebenName(const QString &APfad, const QString &AArt) {
    const QString Stamm = APfad + QLatin1Char('.') + AArt + QLatin1Char('-') +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString Name = Stamm;
    for (int Nr = 2; QFileInfo::exists(Name); ++Nr)
        Name = Stamm + QStringLiteral("-%1").arg(Nr);
    return Name;
}
