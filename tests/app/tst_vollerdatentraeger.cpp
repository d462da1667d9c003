#include "app/Hilfe.h"
#include "data/Klassendatei.h"
#include "data/Wiederherstellungskopie.h"
#include "dialogs/ReAnsicht.h"

#include "Datentraeger.h"
#include "Testhilfe.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using Datentraeger::TDatentraeger;

// Every file the program writes, written onto a real volume that has no block left: the write must fail, say
// so, and leave the previous file as it was. A small file is the hard case: its bytes fit a write buffer, so
// the error shows only when the buffer is flushed.
class TstVollerDatentraeger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void schreiben_data();
    void schreiben();

private:
    QString Ziel() const { return FVolumen->Wurzel() + QStringLiteral("ziel.SGV"); }
    std::unique_ptr<QTemporaryDir> FBilder;
    std::unique_ptr<TDatentraeger> FVolumen;
};

namespace {
// One writer of the program: writes a small new content to APfad and says whether it reports success.
using TSchreiber = std::function<bool(const QString &APfad, QString &AMeldung)>;
} // namespace
Q_DECLARE_METATYPE(TSchreiber)

void TstVollerDatentraeger::initTestCase() {
    if (const QString Grund = Datentraeger::Unmoeglich(); !Grund.isEmpty())
        QSKIP(qPrintable(Grund));
    FBilder = std::make_unique<QTemporaryDir>();
    QVERIFY(FBilder->isValid());
    FVolumen = std::make_unique<TDatentraeger>(FBilder->filePath(QStringLiteral("voll.img")),
                                               FBilder->filePath(QStringLiteral("voll")));
    QCOMPARE(FVolumen->Anlegen(2048, QStringLiteral("VOLL")), QString());
    const QString Einhaengen = FVolumen->Einhaengen(false);
    if (!Einhaengen.isEmpty())
        QSKIP(qPrintable(QStringLiteral("loop mount not possible here: %1").arg(Einhaengen)));
}

void TstVollerDatentraeger::cleanupTestCase() {
    FVolumen.reset();
    FBilder.reset();
}

void TstVollerDatentraeger::init() {
    // The previous file, then the volume filled to its last block.
    QVERIFY(DateiSchreiben(Ziel(), QByteArrayLiteral("die vorige Datei")));
    QVERIFY(FVolumen->Fuellen());
    QFile Probe(FVolumen->Wurzel() + QStringLiteral("probe"));
    QVERIFY(Probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QVERIFY2(Probe.write("x", 1) != 1, "the volume is not full");
    Probe.remove();
}

void TstVollerDatentraeger::cleanup() {
    for (const QString &Name : QDir(FVolumen->Wurzel()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(FVolumen->Wurzel() + Name);
}

void TstVollerDatentraeger::schreiben_data() {
    QTest::addColumn<TSchreiber>("Schreiber");
    QTest::addColumn<QString>("Meldung"); // what the user is told; empty where the caller tells

    QTest::newRow("Klassendatei") << TSchreiber([](const QString &APfad, QString &) {
        TDaten Daten = Klasse("5a", {{"Deutsch", {{43906, "Lesen"}}}});
        const bool Ok = Daten.SaveToFile(APfad);
        // A failed save leaves the class's file name as it was.
        return Ok || !Daten.Filename.isEmpty();
    }) << QString();
    QTest::newRow("Klasse speichern (Strg+S)") << TSchreiber([](const QString &APfad, QString &AMeldung) {
        TDaten Daten = Klasse("5a", {{"Deutsch", {{43906, "Lesen"}}}});
        TDaten Gespeichert;
        TMeldungsRekorder Rekorder;
        const bool Ok = KlasseSpeichern(Daten, Gespeichert, APfad, false);
        AMeldung = Rekorder.Meldungen.join(QLatin1Char('|'));
        // The class still counts as changed.
        return Ok || Gespeichert.Ident(Daten);
    }) << QStringLiteral("Die Klasse \"5a\" konnte nicht gespeichert werden!");
    for (const auto &[Name, Art] :
         {std::pair{"Übersicht als RTF", TDateiArt::Rtf}, std::pair{"Übersicht als Text", TDateiArt::Text},
          std::pair{"Übersicht als Unicode-Text", TDateiArt::UnicodeText}}) {
        QTest::newRow(Name) << TSchreiber([Art](const QString &APfad, QString &AMeldung) {
            return TextInDateiSpeichernOk(APfad, QStringLiteral("Woche 12"), Art, {QFont(), Qt::black}, AMeldung);
        }) << QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden!\n");
    }
    QTest::newRow("Wiederherstellungskopie") << TSchreiber([](const QString &APfad, QString &) {
        Wiederherstellungskopie::TKopie Kopie;
        Kopie.Daten = Klasse("5a", {{"Deutsch", {{43906, "Lesen"}}}});
        Kopie.Datei = QStringLiteral("/daten/5a.SGV");
        return Wiederherstellungskopie::Schreiben(APfad, Kopie);
    }) << QString();
    QTest::newRow("Übergabedatei") << TSchreiber([](const QString &APfad, QString &) {
        return Hilfe::UebergabeSchreibenOk(APfad, {QStringLiteral("Stundolog V1.01")});
    }) << QString();
    QTest::newRow("stundolog --aus-json") << TSchreiber([](const QString &APfad, QString &AMeldung) {
        QTemporaryDir Ordner;
        const QString Json = Ordner.filePath(QStringLiteral("5a.json"));
        DateiSchreiben(Json, R"({"Klasse": "5a", "Faecher": [{"Fachname": "Deutsch", "Wochen": []}]})");
        QProcess Programm;
        Programm.start(QStringLiteral(STUNDOLOG_PROGRAMM), {QStringLiteral("--aus-json"), Json, APfad});
        if (!Programm.waitForFinished(30000)) {
            Programm.kill();
            Programm.waitForFinished();
        }
        AMeldung = QString::fromUtf8(Programm.readAllStandardError()).trimmed();
        return Programm.exitStatus() == QProcess::NormalExit && Programm.exitCode() == 0;
    }) << QStringLiteral("Die Klasse \"5a\" konnte nicht in die Datei \"%1\" geschrieben werden.");
}

void TstVollerDatentraeger::schreiben() {
    QFETCH(TSchreiber, Schreiber);
    QFETCH(QString, Meldung);
    QString Gesagt;
    QVERIFY2(!Schreiber(Ziel(), Gesagt), "a write onto a full volume reports success");
    if (!Meldung.isEmpty())
        QVERIFY2(Gesagt.startsWith(Meldung.contains(QStringLiteral("%1")) ? Meldung.arg(Ziel()) : Meldung),
                 qPrintable(Gesagt));
    QCOMPARE(DateiInhalt(Ziel()), QByteArrayLiteral("die vorige Datei"));
    // No temporary file is left behind.
    QCOMPARE(QDir(FVolumen->Wurzel()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"fueller", "ziel.SGV"}));
}

QTEST_MAIN(TstVollerDatentraeger)
#include "tst_vollerdatentraeger.moc"
