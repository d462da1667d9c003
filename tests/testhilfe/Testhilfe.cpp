/*
 * Helpers shared by the tests. TMeldungsRekorder collects the errors sent to it while it is the
 * message target. Klasse builds a TDaten from subject templates. The hex pair converts between
 * bytes and readable text. The two file helpers read and write a whole file in one call.
 */
#include "Testhilfe.h"

#include <QFile>

// Installs itself as the message target and keeps the previous one for the destructor to restore,
// so nested recorders must end in reverse order of creation.
TMeldungsRekorder::TMeldungsRekorder() : FVorher(SetzeMeldungsZiel(this)) {}

TMeldungsRekorder::~TMeldungsRekorder() {
    SetzeMeldungsZiel(FVorher);
}

void TMeldungsRekorder::Fehler(const QString &AText) {
    Meldungen.append(AText);
}

TDaten Klasse(const QString &AKlasse, const QList<TFachVorlage> &AFaecher) {
    TDaten Daten;
    Daten.Klasse = AKlasse;
    for (const TFachVorlage &Vorlage : AFaecher) {
        TFach Fach;
        Fach.Fachname = Vorlage.Fachname;
        Fach.WochenDaten = Vorlage.Wochen;
        Daten.Add(Fach);
    }
    return Daten;
}

QByteArray AusHex(const QString &AHex) {
    QString Ohne = AHex;
    // Spaces and bars only lay out expected bytes for the reader; both are dropped before
    // decoding.
    Ohne.remove(QLatin1Char(' ')).remove(QLatin1Char('|'));
    return QByteArray::fromHex(Ohne.toLatin1());
}

QString AlsHex(const QByteArray &ABytes) {
    return QString::fromLatin1(ABytes.toHex(' ')).toUpper();
}

QByteArray DateiInhalt(const QString &APfad) {
    QFile Datei(APfad);
    if (!Datei.open(QIODevice::ReadOnly))
        return {};
    return Datei.readAll();
}

bool DateiSchreiben(const QString &APfad, const QByteArray &AInhalt) {
    QFile Datei(APfad);
    // A short write counts as failure, as does a file that cannot be opened.
    return Datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && Datei.write(AInhalt) == AInhalt.size();
}
