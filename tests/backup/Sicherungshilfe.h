#pragma once

#include "backup/Kopieren.h"
#include "backup/Sichern.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <unistd.h>

// What the backup tests share: files of a given size with bytes that tell every position apart, and a
// recorder for what a run reports.
namespace Sicherungshilfe {
// ALaenge bytes whose value depends on the position and ASaat, so that a shifted or swapped block shows.
inline QByteArray Muster(qint64 ALaenge, int ASaat = 1) {
    QByteArray Bytes(ALaenge, Qt::Uninitialized);
    quint32 Wert = 2166136261u ^ static_cast<quint32>(ASaat);
    for (qint64 Pos = 0; Pos < ALaenge; ++Pos) {
        Wert = (Wert ^ static_cast<quint32>(Pos)) * 16777619u;
        Bytes[Pos] = static_cast<char>(Wert >> 24);
    }
    return Bytes;
}

// A class file of exactly ALaenge bytes (at least 9) that the class file reader reads whole, its names and texts
// made of Muster bytes: the files a run copies must be class files. Up to 65544 bytes the class name fills it;
// beyond, one subject holds as many weeks as the bytes need, none longer than a text can be.
inline QByteArray Klassendatei(qint64 ALaenge, int ASaat = 1) {
    Q_ASSERT(ALaenge >= 9);
    const auto Zahl = [](qint32 AWert) {
        const auto U = static_cast<quint32>(AWert);
        const char Bytes[4] = {static_cast<char>(U), static_cast<char>(U >> 24), static_cast<char>(U >> 16),
                               static_cast<char>(U >> 8)};
        return QByteArray(Bytes, 4);
    };
    const auto Text = [](const QByteArray &AText) {
        const char Laenge[2] = {static_cast<char>(AText.size() >> 8), static_cast<char>(AText.size())};
        return QByteArray(Laenge, 2) + AText;
    };
    QByteArray Datei = Text("SGV01");
    if (ALaenge <= 9 + 65535)
        return Datei + Text(Muster(ALaenge - 9, ASaat));
    // Magic, class name, one subject named "F" and its week count: 22 bytes; every week takes 6 bytes and its text.
    const qint64 Rest = ALaenge - 22;
    const qint64 Wochen = (Rest + 6 + 65535 - 1) / (6 + 65535);
    Datei += Text("5a") + Zahl(1) + Text("F") + Zahl(static_cast<qint32>(Wochen));
    for (qint64 Nr = 0; Nr < Wochen; ++Nr) {
        const qint64 Groesse = Rest / Wochen + (Nr < Rest % Wochen ? 1 : 0);
        Datei += Zahl(static_cast<qint32>(ASaat * 1000 + Nr)) + Text(Muster(Groesse - 6, ASaat + static_cast<int>(Nr)));
    }
    return Datei;
}

inline bool Schreiben(const QString &APfad, const QByteArray &AInhalt) {
    QDir().mkpath(QFileInfo(APfad).path());
    QFile Datei(APfad);
    return Datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && Datei.write(AInhalt) == AInhalt.size();
}

// Sets the modification time of the file APfad.
inline bool Zeitstempel(const QString &APfad, const QDateTime &AZeit) {
    QFile Datei(APfad);
    return Datei.open(QIODevice::ReadWrite) && Datei.setFileTime(AZeit, QFileDevice::FileModificationTime);
}

inline QByteArray Lesen(const QString &APfad) {
    QFile Datei(APfad);
    return Datei.open(QIODevice::ReadOnly) ? Datei.readAll() : QByteArray("<nicht lesbar>");
}

// The names in a folder, hidden ones included, sorted.
inline QStringList Inhalt(const QString &AOrdner) {
    return QDir(AOrdner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Waits until the dialog's run has ended, its final messages answered.
inline bool LaufAbwarten(const TSichernForm &AForm, int AMillisekunden = 30000) {
    return QTest::qWaitFor([&AForm] { return !AForm.Laeuft(); }, AMillisekunden);
}

inline bool IstRoot() {
    return geteuid() == 0;
}

// Records the log lines, blocks and messages of a run.
struct TProtokoll {
    QStringList Zeilen;
    QList<qint64> Bloecke;
    QStringList Fehler;
    QStringList Hinweise;
    TKopierMelder Melder() {
        TKopierMelder Melder;
        Melder.Zeile = [this](const QString &AText) { Zeilen.append(AText); };
        Melder.Fortschritt = [this](qint64 ABytes) { Bloecke.append(ABytes); };
        Melder.Fehler = [this](const QString &AText) { Fehler.append(AText); };
        Melder.Hinweis = [this](const QString &AText) { Hinweise.append(AText); };
        return Melder;
    }
};
} // namespace Sicherungshilfe
