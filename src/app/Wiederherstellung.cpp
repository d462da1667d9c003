// The recovery copy: while the open class differs from its file, a copy of it lies in the user's state folder
// ($XDG_STATE_HOME/Stundolog/, never beside the class files), brought up to date a few seconds after a change. A
// save, closing the class or ending the program removes it; the next start after a crash, a kill or a power cut
// offers it back.

#include "app/Haupt.h"

#include "app/Einstellungen.h"
#include "app/Meldungen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTimer>

namespace {
QString KlassenKopie() {
    return Wiederherstellungsordner() + QStringLiteral("Wiederherstellung.SGV");
}
QString Angaben() {
    return Wiederherstellungsordner() + QStringLiteral("Wiederherstellung.ini");
}

QString Zeitpunkt(const QDateTime &AZeit) {
    return QLocale(QLocale::German).toString(AZeit, QStringLiteral("d.M.yyyy 'um' HH:mm 'Uhr'"));
}
} // namespace

void TForm1::WiederherstellungEinrichten() {
    FWiederherstellungsTimer = new QTimer(this);
    FWiederherstellungsTimer->setInterval(2000);
    connect(FWiederherstellungsTimer, &QTimer::timeout, this, &TForm1::WiederherstellungPruefen);
    FWiederherstellungsTimer->start();
}

void TForm1::WiederherstellungPruefen() {
    // Not in the middle of a command that waits for an answer, and not while the window goes.
    if (IsClosing || QApplication::activeModalWidget())
        return;
    EditInDaten();
    if (!HatFilenameTeil(FKlasse.Pfad()) || Daten.Ident(SaveDaten)) {
        WiederherstellungEntfernen();
        return;
    }
    if (FWiederherstellungS && Daten.Ident(FWiederherstellungsStand))
        return;
    // The copy first, then what it belongs to: a copy without its note is never offered.
    TDaten Kopie(Daten);
    if (!QDir().mkpath(Wiederherstellungsordner()) || !Kopie.SaveToFile(KlassenKopie()))
        return;
    QSettings Notiz(Angaben(), QSettings::IniFormat);
    Notiz.setValue(QStringLiteral("Datei"), FKlasse.Pfad());
    Notiz.setValue(QStringLiteral("FachNr"), FFachNr);
    Notiz.setValue(QStringLiteral("EintragNr"), FEintragNr);
    Notiz.setValue(QStringLiteral("Zeit"), QDateTime::currentDateTime().toString(Qt::ISODate));
    Notiz.sync();
    if (Notiz.status() != QSettings::NoError)
        return;
    FWiederherstellungsStand = Daten;
    FWiederherstellungS = true;
}

void TForm1::WiederherstellungEntfernen() {
    if (QFileInfo::exists(Angaben()))
        QFile::remove(Angaben());
    if (QFileInfo::exists(KlassenKopie()))
        QFile::remove(KlassenKopie());
    FWiederherstellungS = false;
}

bool TForm1::WiederherstellungAnbieten() {
    // A copy this program wrote itself is no leftover.
    if (FWiederherstellungS || !QFileInfo::exists(Angaben()) || !QFileInfo::exists(KlassenKopie()))
        return false;
    const QSettings Notiz(Angaben(), QSettings::IniFormat);
    const QString Datei = Notiz.value(QStringLiteral("Datei")).toString();
    const QDateTime Zeit = QDateTime::fromString(Notiz.value(QStringLiteral("Zeit")).toString(), Qt::ISODate);
    TDaten Wieder;
    if (Datei.isEmpty() || !Zeit.isValid() || !Wieder.LoadFromFile(KlassenKopie(), false)) {
        WiederherstellungEntfernen();
        return false;
    }
    QString Frage = QStringLiteral("Das Programm wurde zuletzt nicht ordnungsgemäß beendet. Für die Klasse \"%1\" "
                                   "(Datei \"%2\") gibt es ungespeicherte Änderungen vom %3.\r\n")
                        .arg(Wieder.Klasse, QDir::toNativeSeparators(Datei), Zeitpunkt(Zeit));
    const QFileInfo Klassendatei(Datei);
    if (Klassendatei.exists() && Klassendatei.lastModified() > Zeit)
        Frage +=
            QStringLiteral("Die Klassendatei wurde danach noch gespeichert (am %1); die Änderungen sind älter.\r\n")
                .arg(Zeitpunkt(Klassendatei.lastModified()));
    Frage += QStringLiteral("Sollen diese Änderungen wiederhergestellt werden? Bei Nein werden sie verworfen.");
    if (!Meldungen::JaNein(this, Frage)) {
        WiederherstellungEntfernen();
        return false;
    }
    // The class as it was, with its changes unsaved, at the subject and week where the user was.
    SetFilename(Datei);
    if (!Klassendatei.exists() || !SaveDaten.LoadFromFile(Datei, false))
        SaveDaten.Clear();
    FKlasse.DateiUebernehmen(Datei);
    DateiBeobachten();
    Daten.Assign(Wieder);
    Daten.Filename = Datei;
    FEintragNr = 0;
    SetFachNr(Notiz.value(QStringLiteral("FachNr")).toInt());
    SetEintragNr(Notiz.value(QStringLiteral("EintragNr")).toInt());
    UpdateMenus();
    return true;
}
