#include "backup/Kopieren.h"
#include "backup/Sichern.h"

#include "Datentraeger.h"
#include "Modal.h"
#include "Sicherungshilfe.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace Sicherungshilfe;

using Datentraeger::TDatentraeger;

// Backup and restore on real volumes: loop-mounted ext2 images under /mnt stand in for a stick, a full stick
// and a write-protected one. Needs root and loop devices; skipped where they are missing.
// The exFAT stick's FUSE process stopped, so that the stick answers nothing, and in any case let go on again.
class TAngehaltenerStick {
public:
    explicit TAngehaltenerStick(pid_t AProzess) : FProzess(AProzess) {}
    ~TAngehaltenerStick() { Weiter(); }
    TAngehaltenerStick(const TAngehaltenerStick &) = delete;
    TAngehaltenerStick &operator=(const TAngehaltenerStick &) = delete;
    bool Anhalten() {
        FAngehaltenS = FAngehaltenS || ::kill(FProzess, SIGSTOP) == 0;
        return FAngehaltenS;
    }
    bool Weiter() {
        if (!FAngehaltenS)
            return true;
        FAngehaltenS = false;
        return ::kill(FProzess, SIGCONT) == 0;
    }
    bool Angehalten() const { return FAngehaltenS; }

private:
    pid_t FProzess;
    bool FAngehaltenS = false;
};

class TstDatentraeger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void systemListe();
    void scan_data();
    void scan();
    void sichernUndWiederherstellen();
    void vollerDatentraeger();
    void nurLesenMedium();
    void kopieAufDemMedium();
    void beschaedigteKlasse();
    void aufbewahrtAufDemMedium();
    void namenNurInGrossKleinschreibung();
    void stockenderStick();
    void stickAntwortetVonAnfangAnNicht();
    void schliessenBeiStockendemStick();

private:
    QList<TLaufwerk> UnsereLaufwerke() const {
        QList<TLaufwerk> Unsere;
        const QList<TLaufwerk> Alle = Laufwerke::System();
        for (const TLaufwerk &Laufwerk : Alle)
            if (Laufwerk.Wurzel.startsWith(FPraefix))
                Unsere.append(Laufwerk);
        return Unsere;
    }
    QString Daten() const { return FDaten->path() + QStringLiteral("/daten/"); }
    // The dialog backing up the data folder, with the exFAT stick as its only volume, shown and scanned.
    bool AufExFatStick(TSichernForm &AForm) const {
        AForm.SichernS = true;
        AForm.DatenOrdner = Daten();
        AForm.LaufwerksQuelle = [this] {
            TLaufwerk Stick;
            Stick.Wurzel = FExFat->Wurzel();
            Stick.Art = TLaufwerksArt::Wechsel;
            Stick.Name = QStringLiteral("EXFAT");
            Stick.BereitS = true;
            return QList<TLaufwerk>{Stick};
        };
        AForm.show();
        return QTest::qWaitFor([&AForm] { return AForm.Button1->isEnabled(); }, 5000);
    }

    std::unique_ptr<QTemporaryDir> FBilder;
    QString FPraefix;
    std::unique_ptr<TDatentraeger> FStick, FVoll, FAlt;
    // A stick as sticks come: exFAT, which ignores letter case; FExFatFehlt says why there is none.
    std::unique_ptr<TDatentraeger> FExFat;
    QString FExFatFehlt;
    std::unique_ptr<QTemporaryDir> FDaten;
};

void TstDatentraeger::initTestCase() {
    if (const QString Grund = Datentraeger::Unmoeglich(); !Grund.isEmpty())
        QSKIP(qPrintable(Grund));
    FBilder = std::make_unique<QTemporaryDir>();
    QVERIFY(FBilder->isValid());
    FPraefix = QStringLiteral("/mnt/stundolog-test-%1-").arg(QCoreApplication::applicationPid());
    const QString B = FBilder->path();
    FStick = std::make_unique<TDatentraeger>(B + QStringLiteral("/stick.img"), FPraefix + QStringLiteral("a-stick"));
    FVoll = std::make_unique<TDatentraeger>(B + QStringLiteral("/voll.img"), FPraefix + QStringLiteral("b-voll"));
    FAlt = std::make_unique<TDatentraeger>(B + QStringLiteral("/alt.img"), FPraefix + QStringLiteral("c-alt"));

    const QString Anlegen = FStick->Anlegen(8192, QStringLiteral("STICK"));
    if (!Anlegen.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no ext2 image: %1").arg(Anlegen)));
    const QString Einhaengen = FStick->Einhaengen(false);
    if (!Einhaengen.isEmpty())
        QSKIP(qPrintable(QStringLiteral("loop mount not possible here: %1").arg(Einhaengen)));
    QCOMPARE(FVoll->Anlegen(256, QStringLiteral("Voll")), QString());
    QCOMPARE(FVoll->Einhaengen(false), QString());
    // The write-protected stick holds a backup from earlier.
    QCOMPARE(FAlt->Anlegen(1024, QStringLiteral("alt")), QString());
    QCOMPARE(FAlt->Einhaengen(false), QString());
    QVERIFY(Schreiben(FAlt->Wurzel() + QStringLiteral("SgvDaten/5a.SGV"), Muster(70000, 5)));
    QVERIFY(Schreiben(FAlt->Wurzel() + QStringLiteral("SgvDaten/6b.SGV"), QByteArray()));
    FAlt->Aushaengen();
    QCOMPARE(FAlt->Einhaengen(true), QString());

    FExFatFehlt = Datentraeger::Unmoeglich(Datentraeger::TDateisystem::ExFat);
    if (FExFatFehlt.isEmpty()) {
        // Mounted apart from the volumes the scan tests count.
        FExFat = std::make_unique<TDatentraeger>(B + QStringLiteral("/exfat.img"), B + QStringLiteral("/exfat"),
                                                 Datentraeger::TDateisystem::ExFat);
        FExFatFehlt = FExFat->Anlegen(65536, QStringLiteral("EXFAT"));
        if (FExFatFehlt.isEmpty())
            FExFatFehlt = FExFat->Einhaengen(false);
        if (!FExFatFehlt.isEmpty())
            FExFat.reset();
    }
}

void TstDatentraeger::cleanupTestCase() {
    // Unmounted and removed whatever happened in the tests.
    FStick.reset();
    FVoll.reset();
    FAlt.reset();
    FExFat.reset();
    FBilder.reset();
}

void TstDatentraeger::init() {
    FDaten = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(Daten()));
}

void TstDatentraeger::cleanup() {
    QTRY_VERIFY2(!QApplication::activeModalWidget(), "a dialog was left open");
    FDaten.reset();
    if (!FStick || !FVoll)
        return;
    for (TDatentraeger *Traeger : {FStick.get(), FVoll.get(), FExFat.get()}) {
        if (!Traeger)
            continue;
        QDir Sicherung(Traeger->Wurzel() + QStringLiteral("SgvDaten"));
        if (Sicherung.exists())
            Sicherung.removeRecursively();
    }
}

void TstDatentraeger::systemListe() {
    const QList<TLaufwerk> Unsere = UnsereLaufwerke();
    QCOMPARE(Unsere.size(), 3);
    QCOMPARE(Unsere.at(0).Wurzel, FStick->Wurzel());
    QCOMPARE(Unsere.at(0).Name, QStringLiteral("STICK"));
    QCOMPARE(Unsere.at(1).Name, QStringLiteral("Voll"));
    QCOMPARE(Unsere.at(2).Name, QStringLiteral("alt"));
    for (const TLaufwerk &Laufwerk : Unsere) {
        QVERIFY(Laufwerk.BereitS);
        QCOMPARE(Laufwerk.Art, TLaufwerksArt::Fest); // a loop device is no removable medium
    }
    QVERIFY(!Unsere.at(0).NurLesenS);
    QVERIFY(Unsere.at(2).NurLesenS);
    QCOMPARE(Laufwerke::Eintrag(Unsere.at(1)), FPraefix + QStringLiteral("b-voll [VOLL]"));
}

void TstDatentraeger::scan_data() {
    QTest::addColumn<bool>("SichernS");
    QTest::addColumn<QStringList>("Eintraege"); // after the prefix of our mount points
    QTest::newRow("sichern: beschreibbare Datentraeger") << true << QStringList{"a-stick [STICK]", "b-voll [VOLL]"};
    QTest::newRow("wiederherstellen: nur mit SgvDaten") << false << QStringList{"b-voll [VOLL]", "c-alt [ALT]"};
}

void TstDatentraeger::scan() {
    QFETCH(bool, SichernS);
    QFETCH(QStringList, Eintraege);
    // An existing backup with a file stays; the scan leaves no empty folder on the others.
    QVERIFY(Schreiben(FVoll->Wurzel() + QStringLiteral("SgvDaten/7c.SGV"), "SGV01"));
    TSichernForm Form;
    Form.SichernS = SichernS;
    Form.DatenOrdner = Daten();
    Form.LaufwerksQuelle = [this] { return UnsereLaufwerke(); };
    Form.show();
    QVERIFY(QTest::qWaitFor([&Form] { return Form.Button1->isEnabled(); }, 5000));
    QStringList Gezeigt;
    for (int Nr = 0; Nr < Form.ListBox1->count(); ++Nr)
        Gezeigt.append(Form.ListBox1->item(Nr)->text().mid(FPraefix.size()));
    QCOMPARE(Gezeigt, Eintraege);
    QVERIFY(!QFileInfo::exists(FStick->Wurzel() + QStringLiteral("SgvDaten")));
    QCOMPARE(Lesen(FVoll->Wurzel() + QStringLiteral("SgvDaten/7c.SGV")), QByteArray("SGV01"));
    Form.reject();
}

void TstDatentraeger::sichernUndWiederherstellen() {
    // The smallest class file and one byte more, one block, one byte more, several blocks.
    const QList<qint64> Groessen{9, 10, 65537, 65538, 300000};
    for (int Nr = 0; Nr < Groessen.size(); ++Nr)
        QVERIFY(Schreiben(Daten() + QStringLiteral("k%1.SGV").arg(Nr), Klassendatei(Groessen.at(Nr), Nr)));
    TSichernForm Form;
    Form.SichernS = true;
    Form.DatenOrdner = Daten();
    Form.LaufwerksQuelle = [this] { return UnsereLaufwerke(); };
    Form.show();
    QVERIFY(QTest::qWaitFor([&Form] { return Form.Button1->isEnabled(); }, 5000));
    QCOMPARE(Form.AuswahlWurzel(), FStick->Wurzel());
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Ok);
        Form.Button1->click();
        QVERIFY(LaufAbwarten(Form));
        QCOMPARE(Helfer.Texte, QStringList{QStringLiteral("Die Datendateien wurden erfolgreich in \"%1\" gesichert!")
                                               .arg(FStick->Wurzel() + QStringLiteral("SgvDaten/"))});
    }
    Form.reject();

    // Read back from the medium itself, not from the cache: unmounted and mounted again.
    FStick->Aushaengen();
    QCOMPARE(FStick->Einhaengen(false), QString());
    for (int Nr = 0; Nr < Groessen.size(); ++Nr)
        QCOMPARE(Lesen(FStick->Wurzel() + QStringLiteral("SgvDaten/k%1.SGV").arg(Nr)),
                 Klassendatei(Groessen.at(Nr), Nr));

    // Restore into a data folder whose files have changed since.
    QVERIFY(Schreiben(Daten() + QStringLiteral("k4.SGV"), "geändert"));
    TProtokoll Lauf;
    const QString Sicherung = FStick->Wurzel() + QStringLiteral("SgvDaten/");
    QVERIFY(OrdnerVorbereiten(Daten(), Sicherung, false, Lauf.Melder()));
    QVERIFY(CopyDateienOk(Sicherung, Daten(), false, Lauf.Melder()));
    QVERIFY(CheckDateienOk(Sicherung, Daten(), false, Lauf.Melder()));
    QCOMPARE(Lesen(Daten() + QStringLiteral("k4.SGV")), Klassendatei(300000, 4));
    QVERIFY(Lauf.Fehler.isEmpty());
}

void TstDatentraeger::vollerDatentraeger() {
    const QString Sicherung = FVoll->Wurzel() + QStringLiteral("SgvDaten/");
    const QByteArray Alt = Muster(20000, 1);
    QVERIFY(Schreiben(Sicherung + QStringLiteral("5a.SGV"), Alt));
    QVERIFY(Schreiben(Daten() + QStringLiteral("5a.SGV"), Muster(1024 * 1024, 2)));
    TProtokoll Lauf;
    QVERIFY(OrdnerVorbereiten(Daten(), Sicherung, true, Lauf.Melder()));
    QVERIFY2(!CopyDateienOk(Daten(), Sicherung, true, Lauf.Melder()), "a megabyte fits no 256 KB volume");
    QCOMPARE(Lauf.Fehler, QStringList{QStringLiteral("Fehler beim Kopieren der Datei \"%1\" nach \"%2\"!\r\n"
                                                     "Der Kopiervorgang wird abgebrochen.")
                                          .arg(Daten() + QStringLiteral("5a.SGV"), Sicherung)});
    // The previous backup is intact and nothing half-written is left on the stick.
    QCOMPARE(Lesen(Sicherung + QStringLiteral("5a.SGV")), Alt);
    QCOMPARE(Inhalt(Sicherung), QStringList{QStringLiteral("5a.SGV")});
}

void TstDatentraeger::nurLesenMedium() {
    const QString Sicherung = FAlt->Wurzel() + QStringLiteral("SgvDaten/");
    // Restoring from a write-protected stick works.
    TProtokoll Lauf;
    QVERIFY(OrdnerVorbereiten(Daten(), Sicherung, false, Lauf.Melder()));
    QVERIFY(CopyDateienOk(Sicherung, Daten(), false, Lauf.Melder()));
    QVERIFY(CheckDateienOk(Sicherung, Daten(), false, Lauf.Melder()));
    QCOMPARE(Lesen(Daten() + QStringLiteral("5a.SGV")), Muster(70000, 5));
    QCOMPARE(Lesen(Daten() + QStringLiteral("6b.SGV")), QByteArray());

    // Backing up onto it fails at the first file and changes nothing there.
    TProtokoll Sichern;
    QVERIFY(!CopyDateienOk(Daten(), Sicherung, true, Sichern.Melder()));
    QCOMPARE(Sichern.Fehler.size(), 1);
    QCOMPARE(Inhalt(Sicherung), (QStringList{"5a.SGV", "6b.SGV"}));
    // Without a backup folder on it, the folder check reports it.
    TProtokoll Ordner;
    QVERIFY(!OrdnerVorbereiten(Daten(), FAlt->Wurzel() + QStringLiteral("Neu/SgvDaten/"), true, Ordner.Melder()));
    QCOMPARE(Ordner.Fehler, QStringList{QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden!")
                                            .arg(FAlt->Wurzel() + QStringLiteral("Neu/SgvDaten/"))});
}

// "erfolgreich" only for copies that the medium holds: the image file itself shows the copy's bytes and its
// folder entry under the final name while the volume is still mounted. And the comparison reads the medium,
// not what the cache remembers of the copy: a byte changed in the image behind the file system's back is found.
void TstDatentraeger::kopieAufDemMedium() {
    const QByteArray Inhalt = Muster(20000, 77);
    QVERIFY(Schreiben(Daten() + QStringLiteral("synchron.SGV"), Inhalt));
    const QString Sicherung = FStick->Wurzel() + QStringLiteral("SgvDaten/");
    TProtokoll Lauf;
    QVERIFY(OrdnerVorbereiten(Daten(), Sicherung, true, Lauf.Melder()));
    QVERIFY(CopyDateienOk(Daten(), Sicherung, true, Lauf.Melder()));

    QByteArray Bild = Lesen(FStick->Bild());
    // The first block of the copy, and an ext2 folder entry: name length 12, kind 1 (a file), the name.
    const qsizetype Stelle = Bild.indexOf(Inhalt.left(1024));
    QVERIFY2(Stelle >= 0, "the copy's bytes are not on the medium yet");
    QVERIFY2(Bild.contains(QByteArray("\x0c\x01", 2) + "synchron.SGV"), "the copy's name is not on the medium yet");

    QVERIFY(CheckDateienOk(Daten(), Sicherung, true, Lauf.Melder()));
    QFile Medium(FStick->Bild());
    QVERIFY(Medium.open(QIODevice::ReadWrite));
    QVERIFY(Medium.seek(Stelle + 100));
    QVERIFY(Medium.putChar(static_cast<char>(~Inhalt.at(100))));
    Medium.close();
    QVERIFY2(!CheckDateienOk(Daten(), Sicherung, true, Lauf.Melder()), "the comparison read the cache, not the medium");
    QCOMPARE(Lauf.Fehler, QStringList{QStringLiteral("Fehler beim Vergleichen der Datei \"%1\" mit \"%2\"!\r\n"
                                                     "Der Vergleichvorgang wird abgebrochen.")
                                          .arg(Daten() + QStringLiteral("synchron.SGV"),
                                               Sicherung + QStringLiteral("synchron.SGV"))});
}

// A damaged class file in the data folder leaves the stick's last good backup of it as the medium holds it; a
// restore from that stick then replaces the damaged file, after the question, and keeps it in the data folder.
void TstDatentraeger::beschaedigteKlasse() {
    const QString Sicherung = FStick->Wurzel() + QStringLiteral("SgvDaten/");
    const QByteArray Gut = Klassendatei(70000, 1);
    const QByteArray Kaputt = Klassendatei(70000, 2).chopped(10);
    QVERIFY(Schreiben(Sicherung + QStringLiteral("5a.SGV"), Gut));
    QVERIFY(Schreiben(Daten() + QStringLiteral("5a.SGV"), Kaputt));
    QVERIFY(Schreiben(Daten() + QStringLiteral("6b.SGV"), Klassendatei(3000, 3)));
    TSichernForm Form;
    Form.SichernS = true;
    Form.DatenOrdner = Daten();
    Form.LaufwerksQuelle = [this] { return UnsereLaufwerke(); };
    Form.show();
    QVERIFY(QTest::qWaitFor([&Form] { return Form.Button1->isEnabled(); }, 5000));
    QCOMPARE(Form.AuswahlWurzel(), FStick->Wurzel());
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Ok);
        Form.Button1->click();
        QVERIFY(LaufAbwarten(Form));
        QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QVERIFY2(Helfer.Texte.value(0).contains(QStringLiteral("\"5a.SGV\" (die Datei ist beschädigt)")),
                 qPrintable(Helfer.Texte.value(0)));
    }
    QVERIFY(!Form.Gesichert());
    Form.reject();
    FStick->Aushaengen();
    QCOMPARE(FStick->Einhaengen(false), QString());
    QCOMPARE(Lesen(Sicherung + QStringLiteral("5a.SGV")), Gut);
    QCOMPARE(Lesen(Sicherung + QStringLiteral("6b.SGV")), Klassendatei(3000, 3));

    Form.SichernS = false;
    Form.show();
    QVERIFY(QTest::qWaitFor([&Form] { return Form.Button1->isEnabled(); }, 5000));
    QCOMPARE(Form.AuswahlWurzel(), FStick->Wurzel());
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Yes).Antwort(QMessageBox::Ok);
        Form.Button1->click();
        QVERIFY(LaufAbwarten(Form));
        QCOMPARE(Helfer.Symbole, (QList<QMessageBox::Icon>{QMessageBox::Question, QMessageBox::Information}));
        QVERIFY2(Helfer.Texte.value(1).contains(Form.AufbewahrOrdner()), qPrintable(Helfer.Texte.value(1)));
    }
    QCOMPARE(Lesen(Daten() + QStringLiteral("5a.SGV")), Gut);
    QCOMPARE(Lesen(Form.AufbewahrOrdner() + QStringLiteral("5a.SGV")), Kaputt);
    // 6b.SGV already holds its backup's bytes: nothing of it is lost, so it is not kept.
    QCOMPARE(Inhalt(Form.AufbewahrOrdner()), QStringList{QStringLiteral("5a.SGV")});
    Form.reject();
}

// A restore keeps the files it replaces on the medium before it replaces any: right after keeping, while the
// volume is still mounted, the image holds the kept folder's entry in the data folder and a second entry of the
// file's name, the kept copy's. The data folder lies on the ext2 stick for this.
void TstDatentraeger::aufbewahrtAufDemMedium() {
    const QString DatenAufStick = FStick->Wurzel() + QStringLiteral("daten/");
    const auto Aufraeumen = qScopeGuard([&DatenAufStick] { QDir(DatenAufStick).removeRecursively(); });
    QVERIFY(Schreiben(DatenAufStick + QStringLiteral("aufbewahrt.SGV"), Klassendatei(3000, 5)));
    FStick->Aushaengen();
    QCOMPARE(FStick->Einhaengen(false), QString());
    const QByteArray Eintrag = QByteArray("\x0e\x01", 2) + "aufbewahrt.SGV";
    QCOMPARE(Lesen(FStick->Bild()).count(Eintrag), 1);

    const QString Name = QStringLiteral("Vor der Wiederherstellung 2026-12-13 15-30");
    TProtokoll Lauf;
    QVERIFY(Kopieren::AufbewahrenOk(DatenAufStick, Name, {QStringLiteral("aufbewahrt.SGV")}, Lauf.Melder()));
    const QByteArray Bild = Lesen(FStick->Bild());
    // An ext2 folder entry: the name's length, kind 2 (a folder), the name.
    const QByteArray Ordner = QByteArray(1, static_cast<char>(Name.size())) + '\x02' + Name.toLatin1();
    QVERIFY2(Bild.contains(Ordner), "the kept folder is not on the medium yet");
    QCOMPARE(Bild.count(Eintrag), 2);
    QCOMPARE(Lesen(DatenAufStick + Name + QStringLiteral("/aufbewahrt.SGV")), Klassendatei(3000, 5));
}

// On an exFAT stick "5a.SGV" and "5A.sgv" are one file. The backup finds such names before it copies, leaves
// the stick's copy of them as it was, backs up the rest and says which files were not backed up and why.
void TstDatentraeger::namenNurInGrossKleinschreibung() {
    if (!FExFat)
        QSKIP(qPrintable(QStringLiteral("no exFAT volume: %1").arg(FExFatFehlt)));
    const QString Sicherung = FExFat->Wurzel() + QStringLiteral("SgvDaten/");
    QVERIFY(Schreiben(Sicherung + QStringLiteral("5a.SGV"), Muster(3000, 9)));
    QVERIFY(Schreiben(Daten() + QStringLiteral("5a.SGV"), Muster(4000, 1)));
    QVERIFY(Schreiben(Daten() + QStringLiteral("5A.sgv"), Muster(5000, 2)));
    QVERIFY(Schreiben(Daten() + QStringLiteral("6b.SGV"), Klassendatei(6000, 3)));

    TSichernForm Form;
    QVERIFY(AufExFatStick(Form));
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Ok);
        Form.Button1->click();
        QVERIFY(LaufAbwarten(Form));
        QCOMPARE(Helfer.Unerwartet, 0);
        QCOMPARE(
            Helfer.Texte,
            QStringList{
                QStringLiteral("Die übrigen Datendateien wurden erfolgreich in \"%1\" gesichert.\r\n").arg(Sicherung) +
                Kopieren::MeldungNamensgleiche({{"5A.sgv", "5a.SGV"}}, Daten())});
        QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Warning});
    }
    QVERIFY(Form.RichEdit1->toPlainText().contains(
        QStringLiteral("Nicht gesichert: \"5A.sgv\", \"5a.SGV\" (die Namen unterscheiden sich nur in der Groß- und "
                       "Kleinschreibung)")));
    Form.reject();
    QCOMPARE(Inhalt(Sicherung), (QStringList{"5a.SGV", "6b.SGV"}));
    QCOMPARE(Lesen(Sicherung + QStringLiteral("5a.SGV")), Muster(3000, 9));
    QCOMPARE(Lesen(Sicherung + QStringLiteral("6b.SGV")), Klassendatei(6000, 3));
}

// A stick that stops answering in the middle of a file: the window stays responsive, says after five seconds
// that the volume does not answer, and "Abbrechen" ends the run without it, telling which files were backed up.
// The stick is an exFAT volume whose FUSE process is stopped with SIGSTOP as soon as the log names the large
// file; it answers again after the run was given up, and then holds the first file whole, the earlier backup
// of the second and no piece of a copy.
void TstDatentraeger::stockenderStick() {
    if (!FExFat)
        QSKIP(qPrintable(QStringLiteral("no exFAT volume: %1").arg(FExFatFehlt)));
    const pid_t Fuse = FExFat->FuseProzess();
    QVERIFY(Fuse > 0);
    TAngehaltenerStick Stick(Fuse);
    const QString Sicherung = FExFat->Wurzel() + QStringLiteral("SgvDaten/");
    QVERIFY(Schreiben(Sicherung + QStringLiteral("b.SGV"), "frühere Sicherung von b"));
    QVERIFY(Schreiben(Daten() + QStringLiteral("a.SGV"), Klassendatei(5000, 1)));
    // Large enough that the stop lands inside its copy.
    QVERIFY(Schreiben(Daten() + QStringLiteral("b.SGV"), Klassendatei(40 * 1024 * 1024, 2)));
    QVERIFY(Schreiben(Daten() + QStringLiteral("c.SGV"), Klassendatei(6000, 3)));

    TSichernForm Form;
    QVERIFY(AufExFatStick(Form));
    const QMetaObject::Connection Anhalten = QObject::connect(Form.RichEdit1, &QPlainTextEdit::textChanged, &Form, [&] {
        if (!Stick.Angehalten() && Form.RichEdit1->toPlainText().contains(QStringLiteral("Kopiere: \"b.SGV\"")))
            Stick.Anhalten();
    });
    // The window's own event loop is counted while the stick hangs.
    int Takte = 0;
    QTimer Takt;
    Takt.setInterval(100);
    QObject::connect(&Takt, &QTimer::timeout, &Form, [&Takte] { ++Takte; });

    Form.Button1->click();
    QVERIFY(QTest::qWaitFor([&] { return Stick.Angehalten(); }, 10000));
    Takt.start();
    const QString Stille = QStringLiteral("Das Laufwerk antwortet seit 5 Sekunden nicht. \"Abbrechen\" (Esc) beendet "
                                          "den Lauf.");
    QVERIFY(QTest::qWaitFor([&] { return Form.RichEdit1->toPlainText().contains(Stille); }, 10000));
    Takt.stop();
    QVERIFY2(Takte >= 40, qPrintable(QStringLiteral("%1 ticks in five seconds").arg(Takte)));
    QVERIFY(Form.Laeuft());
    QVERIFY(Form.KnopfAbbrechen->isVisible());
    QCOMPARE(Form.Button3->text(), QStringLiteral("S&chließen"));
    QCOMPARE(Form.focusWidget(), Form.RichEdit1);
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Ok);
        Form.KnopfAbbrechen->click();
        QVERIFY(LaufAbwarten(Form, 10000));
        QCOMPARE(Helfer.Unerwartet, 0);
        QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QCOMPARE(Helfer.Texte,
                 QStringList{QStringLiteral("Die Sicherung wurde abgebrochen.\r\nGesichert wurden: \"a.SGV\".\r\n"
                                            "Nicht gesichert wurden: \"b.SGV\", \"c.SGV\". Von ihnen bleibt auf dem "
                                            "Laufwerk die frühere Sicherung, wo es eine gab.\r\nDas Laufwerk \"%1\" "
                                            "antwortet nicht. Ziehen Sie es erst ab, wenn es wieder antwortet; die "
                                            "angefangene Kopie wird dann verworfen.")
                                 .arg(Sicherung)});
    }
    QVERIFY(Form.isVisible());
    QVERIFY(!Form.KnopfAbbrechen->isVisible());
    QCOMPARE(Form.focusWidget(), Form.ListBox1);
    QVERIFY(Form.Button1->isEnabled());

    // The stick answers again: the given-up run removes its piece of a copy and reports nothing any more.
    QObject::disconnect(Anhalten);
    QVERIFY(Stick.Weiter());
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return Inhalt(Sicherung) == QStringList{"a.SGV", "b.SGV"};
                 },
                 30000),
             qPrintable(Inhalt(Sicherung).join(QLatin1Char(' '))));
    QCOMPARE(Lesen(Sicherung + QStringLiteral("a.SGV")), Klassendatei(5000, 1));
    QCOMPARE(Lesen(Sicherung + QStringLiteral("b.SGV")), QByteArray("frühere Sicherung von b"));
    // A new run on the same stick goes through, undisturbed by the old one.
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Ok);
        Form.Button1->click();
        QVERIFY2(LaufAbwarten(Form, 60000), qPrintable(Form.RichEdit1->toPlainText()));
        QCOMPARE(
            Helfer.Texte,
            QStringList{QStringLiteral("Die Datendateien wurden erfolgreich in \"%1\" gesichert!").arg(Sicherung)});
    }
    QVERIFY(Form.Gesichert());
    QCOMPARE(Lesen(Sicherung + QStringLiteral("b.SGV")), Klassendatei(40 * 1024 * 1024, 2));
    Form.reject();
}

// A stick that stops answering after the scan, before the run touches it: "Abbrechen" ends the run at once, and
// the message says that nothing was backed up, naming no copy in progress.
void TstDatentraeger::stickAntwortetVonAnfangAnNicht() {
    if (!FExFat)
        QSKIP(qPrintable(QStringLiteral("no exFAT volume: %1").arg(FExFatFehlt)));
    const pid_t Fuse = FExFat->FuseProzess();
    QVERIFY(Fuse > 0);
    QVERIFY(Schreiben(Daten() + QStringLiteral("a.SGV"), Klassendatei(5000, 1)));
    TSichernForm Form;
    QVERIFY(AufExFatStick(Form));
    TAngehaltenerStick Stick(Fuse);
    QVERIFY(Stick.Anhalten());
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Ok);
        Form.Button1->click();
        QVERIFY(Form.Laeuft());
        Form.KnopfAbbrechen->click();
        QVERIFY(LaufAbwarten(Form, 10000));
        QCOMPARE(Helfer.Texte,
                 QStringList{QStringLiteral("Die Sicherung wurde abgebrochen.\r\nEs wurde keine Datei gesichert.\r\n"
                                            "Das Laufwerk \"%1SgvDaten/\" antwortet nicht. Ziehen Sie es erst ab, wenn "
                                            "es wieder antwortet.")
                                 .arg(FExFat->Wurzel())});
    }
    QVERIFY(Stick.Weiter());
    Form.reject();
}

// Escape during a run waits for its end; a stick that has stopped answering may never let the run end, so the close
// stops the run once the log has said that the volume does not answer: the final message comes and the dialog
// closes, and the program is not held by the stick.
void TstDatentraeger::schliessenBeiStockendemStick() {
    if (!FExFat)
        QSKIP(qPrintable(QStringLiteral("no exFAT volume: %1").arg(FExFatFehlt)));
    const pid_t Fuse = FExFat->FuseProzess();
    QVERIFY(Fuse > 0);
    QVERIFY(Schreiben(Daten() + QStringLiteral("a.SGV"), Klassendatei(5000, 1)));
    TSichernForm Form;
    QVERIFY(AufExFatStick(Form));
    TAngehaltenerStick Stick(Fuse);
    QVERIFY(Stick.Anhalten());
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QVERIFY(Form.Laeuft());
    QTest::keyClick(Form.RichEdit1, Qt::Key_Escape);
    // Before the stall is noticed the close only waits.
    QVERIFY(Form.isVisible());
    QVERIFY(Form.Laeuft());
    QVERIFY2(
        Form.RichEdit1->toPlainText().contains(QStringLiteral("Das Fenster schließt sich, wenn der Lauf beendet ist.")),
        qPrintable(Form.RichEdit1->toPlainText()));
    QVERIFY(QTest::qWaitFor([&Form] { return !Form.isVisible(); }, 15000));
    QVERIFY(!Form.Laeuft());
    QVERIFY2(Form.RichEdit1->toPlainText().contains(QStringLiteral("antwortet seit 5 Sekunden nicht")),
             qPrintable(Form.RichEdit1->toPlainText()));
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Warning});
    QVERIFY2(Helfer.Texte.value(0).startsWith(QStringLiteral("Die Sicherung wurde abgebrochen.")),
             qPrintable(Helfer.Texte.value(0)));
    QVERIFY2(Helfer.Texte.value(0).contains(QStringLiteral("antwortet nicht")), qPrintable(Helfer.Texte.value(0)));
    QCOMPARE(Form.result(), int(QDialog::Rejected));
    QVERIFY(Stick.Weiter());
}

QTEST_MAIN(TstDatentraeger)
#include "tst_datentraeger.moc"
