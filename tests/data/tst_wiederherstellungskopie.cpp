#include "Datentraeger.h"
#include "Testhilfe.h"
#include "data/Klassendatei.h"
#include "data/Wiederherstellungskopie.h"

#include <QtTest>

#include <QBuffer>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Wiederherstellungskopie;

Q_DECLARE_METATYPE(Wiederherstellungskopie::TLesen)

namespace {
TDaten Klasse5a() {
    return Klasse("5a", {{"Deutsch", {{43906, "Lesen"}, {43913, "Schreiben"}}}, {"Mathe", {{43906, "Rechnen"}}}});
}

TKopie Beispiel(const QString &ADatei) {
    TKopie Kopie;
    Kopie.Daten = Klasse5a();
    Kopie.Datei = ADatei;
    Kopie.FachNr = 2;
    Kopie.EintragNr = 1;
    Kopie.Zeit = QDateTime(QDate(2026, 3, 16), QTime(10, 15, 30));
    Kopie.Gespeichert = QStringLiteral("5a, vor dem Umbenennen");
    Kopie.GespeichertBekanntS = true;
    return Kopie;
}

QByteArray KlassenBytes(const TDaten &ADaten) {
    QBuffer Puffer;
    Puffer.open(QIODevice::WriteOnly);
    return KlasseSchreiben(ADaten, Puffer) ? Puffer.data() : QByteArray();
}

// Runs AArbeit on a thread of its own: something that waits forever (on a pipe) fails the test instead of
// hanging it. The thread is left behind in that case; the test program ends all the same.
template <typename T> bool OhneHaengen(const std::function<T()> &AArbeit, T &AErgebnis) {
    struct TLauf {
        std::atomic<bool> FertigS{false};
        T Ergebnis{};
    };
    auto Lauf = std::make_shared<TLauf>();
    std::thread([Lauf, AArbeit] {
        Lauf->Ergebnis = AArbeit();
        Lauf->FertigS = true;
    }).detach();
    QDeadlineTimer Frist(30000);
    while (!Lauf->FertigS && !Frist.hasExpired())
        QTest::qWait(20);
    if (Lauf->FertigS)
        AErgebnis = Lauf->Ergebnis;
    return Lauf->FertigS;
}

// Another program that runs: this test program started again, holding a copy of its own in AOrdner (or, with
// OhneKopieS, only the lock) until its standard input closes or it is killed.
class TZweitesProgramm {
public:
    QString Starten(const QString &AOrdner, bool OhneKopieS = false) {
        FProzess.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--halten"), AOrdner, OhneKopieS ? QStringLiteral("ohne") : QStringLiteral("mit")});
        if (!FProzess.waitForStarted(10000))
            return {};
        QDeadlineTimer Frist(20000);
        while (!FProzess.canReadLine() && !Frist.hasExpired() && FProzess.state() == QProcess::Running)
            FProzess.waitForReadyRead(200);
        return QString::fromUtf8(FProzess.readLine()).trimmed();
    }
    // Ends it the hard way, as a crash or a power cut would: no destructor runs, the lock stays behind.
    void Toeten() {
        ::kill(pid_t(FProzess.processId()), SIGKILL);
        FProzess.waitForFinished(10000);
    }
    ~TZweitesProgramm() {
        if (FProzess.state() != QProcess::NotRunning) {
            FProzess.kill();
            FProzess.waitForFinished(10000);
        }
    }

private:
    QProcess FProzess;
};

QStringList Namen(const std::vector<TVerwaist> &AListe) {
    QStringList Ergebnis;
    for (const TVerwaist &Eintrag : AListe)
        Ergebnis.append(QFileInfo(Eintrag.Pfad).fileName());
    return Ergebnis;
}
} // namespace

class TstWiederherstellungskopie : public QObject {
    Q_OBJECT
private slots:
    void schreibenLesen();
    void notizBeschaedigt_data();
    void notizBeschaedigt();
    void keineRegulaereDatei_data();
    void keineRegulaereDatei();
    void eigeneKopieGehoertDemProgramm();
    void zweitesProgramm();
    void verwaisteSperreOhneKopie();
    void uebernehmen();
    void ordnerNichtAnlegbar_data();
    void ordnerNichtAnlegbar();
    void vollerDatentraeger();
    void stromausfall();
    void alteKopie_data();
    void alteKopie();
};

// The class and the note come back as written; the class bytes in the file are those of a class file.
void TstWiederherstellungskopie::schreibenLesen() {
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("k.kopie"));
    const QString Datei = Ordner.filePath(QStringLiteral("Klasse 5ä, neu.SGV"));
    QString Fehler;
    QVERIFY2(Schreiben(Pfad, Beispiel(Datei), &Fehler), qPrintable(Fehler));
    QVERIFY(DateiInhalt(Pfad).contains(KlassenBytes(Klasse5a())));

    TKopie Gelesen;
    QCOMPARE(Lesen(Pfad, Gelesen), TLesen::Gelesen);
    QVERIFY(Gelesen.Daten.Ident(Klasse5a()));
    QCOMPARE(Gelesen.Datei, Datei);
    QCOMPARE(Gelesen.FachNr, 2);
    QCOMPARE(Gelesen.EintragNr, 1);
    QCOMPARE(Gelesen.Zeit, QDateTime(QDate(2026, 3, 16), QTime(10, 15, 30)));
    QCOMPARE(Gelesen.Gespeichert, QStringLiteral("5a, vor dem Umbenennen"));
    QVERIFY(Gelesen.GespeichertBekanntS);
}

// A note that is cut short or damaged costs only what it lacks; only a class that cannot be read makes the copy
// unreadable.
void TstWiederherstellungskopie::notizBeschaedigt_data() {
    QTest::addColumn<QString>("Fall");
    QTest::addColumn<TLesen>("Ergebnis");
    QTest::addColumn<bool>("DateiS"); // the class file is known
    QTest::addColumn<int>("FachNr");  // as read
    QTest::addColumn<bool>("ZeitS");  // the time is known
    QTest::newRow("Notiz mitten im Wert abgeschnitten") << "halb" << TLesen::Gelesen << true << 2 << false;
    QTest::newRow("ohne Zeit") << "ohne Zeit" << TLesen::Gelesen << true << 2 << false;
    QTest::newRow("Zeit unlesbar") << "Zeit unlesbar" << TLesen::Gelesen << true << 2 << false;
    QTest::newRow("ohne Notiz") << "ohne Notiz" << TLesen::Gelesen << false << 0 << false;
    QTest::newRow("Datei relativ") << "Datei relativ" << TLesen::Gelesen << false << 2 << true;
    QTest::newRow("Datei keine Klassendatei") << "Datei fremd" << TLesen::Gelesen << false << 2 << true;
    QTest::newRow("Datei ist ein Ordner") << "Datei Ordner" << TLesen::Gelesen << false << 2 << true;
    QTest::newRow("Fachnummer unlesbar") << "FachNr" << TLesen::Gelesen << true << 0 << true;
    QTest::newRow("Klasse abgeschnitten") << "Klasse halb" << TLesen::Beschaedigt << false << 0 << false;
    QTest::newRow("Länge über die Datei hinaus") << "Länge" << TLesen::Beschaedigt << false << 0 << false;
    QTest::newRow("fremde Datei") << "fremd" << TLesen::Beschaedigt << false << 0 << false;
}

void TstWiederherstellungskopie::notizBeschaedigt() {
    QFETCH(QString, Fall);
    QFETCH(TLesen, Ergebnis);
    QFETCH(bool, DateiS);
    QFETCH(int, FachNr);
    QFETCH(bool, ZeitS);

    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("k.kopie"));
    const QString Datei = Ordner.filePath(QStringLiteral("5a.SGV"));
    QVERIFY(Schreiben(Pfad, Beispiel(Datei)));
    QByteArray Inhalt = DateiInhalt(Pfad);
    const qsizetype Notiz = Inhalt.indexOf("\nDatei=") + 1;
    QVERIFY(Notiz > 0);
    const auto Ersetzen = [&](const QByteArray &AVon, const QByteArray &ANach) {
        QVERIFY2(Inhalt.indexOf(AVon, Notiz) >= 0, AVon.constData());
        Inhalt.replace(Inhalt.indexOf(AVon, Notiz), AVon.size(), ANach);
    };
    if (Fall == QStringLiteral("halb")) {
        // As a file cut off by a failing disk: in the middle of the time.
        Inhalt.truncate(Inhalt.indexOf("Zeit=") + 9);
    } else if (Fall == QStringLiteral("ohne Zeit")) {
        Inhalt.truncate(Inhalt.indexOf("Zeit="));
    } else if (Fall == QStringLiteral("Zeit unlesbar")) {
        Ersetzen("Zeit=2026", "Zeit=gestern");
    } else if (Fall == QStringLiteral("ohne Notiz")) {
        Inhalt.truncate(Notiz - 1);
    } else if (Fall == QStringLiteral("Datei relativ")) {
        Ersetzen("Datei=" + QFile::encodeName(Datei).toPercentEncoding("/"), "Datei=5a.SGV");
    } else if (Fall == QStringLiteral("Datei fremd")) {
        Ersetzen("Datei=" + QFile::encodeName(Datei).toPercentEncoding("/"), "Datei=/etc/passwd");
    } else if (Fall == QStringLiteral("Datei Ordner")) {
        QVERIFY(QDir().mkdir(Datei));
    } else if (Fall == QStringLiteral("FachNr")) {
        Ersetzen("FachNr=2", "FachNr=zwei");
    } else if (Fall == QStringLiteral("Klasse halb")) {
        Inhalt.truncate(Notiz / 2 + 20);
    } else if (Fall == QStringLiteral("Länge")) {
        Inhalt.replace(Inhalt.indexOf('\n') + 1, QByteArray::number(KlassenBytes(Klasse5a()).size()).size(), "9999");
    } else if (Fall == QStringLiteral("fremd")) {
        Inhalt = KlassenBytes(Klasse5a());
    }
    QVERIFY(DateiSchreiben(Pfad, Inhalt));

    TKopie Gelesen;
    QCOMPARE(Lesen(Pfad, Gelesen), Ergebnis);
    if (Ergebnis != TLesen::Gelesen)
        return;
    QVERIFY2(Gelesen.Daten.Ident(Klasse5a()), "the class is whole");
    QCOMPARE(Gelesen.Datei, DateiS ? Datei : QString());
    QCOMPARE(Gelesen.FachNr, FachNr);
    QCOMPARE(Gelesen.Zeit.isValid(), ZeitS);
    // What the note lacks is not made up: a missing name of the saved class is unknown, not empty.
    QCOMPARE(Gelesen.GespeichertBekanntS, Inhalt.contains("\nGespeichert="));
}

// Only a regular file of a size this program could have written is read, and nothing makes the reader wait.
void TstWiederherstellungskopie::keineRegulaereDatei_data() {
    QTest::addColumn<QString>("Fall");
    QTest::addColumn<TLesen>("Ergebnis");
    QTest::newRow("benannte Pipe") << "Pipe" << TLesen::KeineDatei;
    QTest::newRow("Ordner") << "Ordner" << TLesen::KeineDatei;
    QTest::newRow("fehlt") << "fehlt" << TLesen::KeineDatei;
    QTest::newRow("größer als jede Kopie") << "groß" << TLesen::ZuGross;
}

void TstWiederherstellungskopie::keineRegulaereDatei() {
    QFETCH(QString, Fall);
    QFETCH(TLesen, Ergebnis);

    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("Wiederherstellung-fremd.kopie"));
    if (Fall == QStringLiteral("Pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(Pfad).constData(), 0600), 0);
    } else if (Fall == QStringLiteral("Ordner")) {
        QVERIFY(QDir().mkdir(Pfad));
    } else if (Fall == QStringLiteral("groß")) {
        // A sparse file: its size alone is enough to refuse it.
        QFile Gross(Pfad);
        QVERIFY(Gross.open(QIODevice::WriteOnly));
        QVERIFY(Gross.resize(GroessteKlasse + GroessteNotiz + 4096));
    }

    TLesen Gelesen = TLesen::Gelesen;
    QVERIFY2(OhneHaengen<TLesen>(
                 [Pfad] {
                     TKopie Kopie;
                     return Lesen(Pfad, Kopie);
                 },
                 Gelesen),
             "reading the copy does not come back");
    QCOMPARE(Gelesen, Ergebnis);

    // Nor does looking for left copies wait on it; and what is no regular file is never offered.
    std::size_t Anzahl = 99;
    const QString Zustand = Ordner.path();
    QVERIFY2(OhneHaengen<std::size_t>([Zustand] { return Verwaiste(Zustand).size(); }, Anzahl),
             "looking for copies does not come back");
    QCOMPARE(Anzahl, std::size_t(Fall == QStringLiteral("groß") ? 1 : 0));
}

// A program's own copy is never offered while it runs, not even to a second program in the same process; once
// its lock is freed without removing the copy (the window went without closing), it is.
void TstWiederherstellungskopie::eigeneKopieGehoertDemProgramm() {
    QTemporaryDir Ordner;
    auto Erste = std::make_unique<TEigeneKopie>(Ordner.path());
    TEigeneKopie Zweite(Ordner.path());
    QVERIFY(Erste->Schreiben(Beispiel(Ordner.filePath(QStringLiteral("5a.SGV")))));
    QVERIFY(Zweite.Bereit());
    QVERIFY(Erste->Pfad() != Zweite.Pfad());
    QVERIFY(QFileInfo(Erste->SperrPfad()).isFile());
    QCOMPARE(Namen(Verwaiste(Ordner.path())), QStringList());
    QVERIFY2(QFileInfo::exists(Erste->Pfad()), "looking does not touch a live copy");

    const QString Pfad = Erste->Pfad();
    Erste.reset();
    QVERIFY2(QFileInfo::exists(Pfad), "the copy outlives its program");
    std::vector<TVerwaist> Liste = Verwaiste(Ordner.path());
    QCOMPARE(Namen(Liste), QStringList{QFileInfo(Pfad).fileName()});
    // While one program looks at it, it is not offered to another.
    QCOMPARE(Namen(Verwaiste(Ordner.path())), QStringList());
    Verwerfen(Liste.front());
    QVERIFY(!QFileInfo::exists(Pfad));
    QCOMPARE(QDir(Ordner.path()).entryList(QDir::Files), QStringList{QFileInfo(Zweite.SperrPfad()).fileName()});
}

// A real second program holds its copy: it is neither offered nor discarded here. Killed, as a crash would end
// it, its copy is offered, whole.
void TstWiederherstellungskopie::zweitesProgramm() {
    QTemporaryDir Ordner;
    TZweitesProgramm Anderes;
    const QString Pfad = Anderes.Starten(Ordner.path());
    QVERIFY2(Pfad.endsWith(QStringLiteral(".kopie")) && QFileInfo::exists(Pfad), qPrintable(Pfad));
    QCOMPARE(Namen(Verwaiste(Ordner.path())), QStringList());
    QVERIFY(QFileInfo::exists(Pfad));

    Anderes.Toeten();
    std::vector<TVerwaist> Liste = Verwaiste(Ordner.path());
    QCOMPARE(Namen(Liste), QStringList{QFileInfo(Pfad).fileName()});
    TKopie Gelesen;
    QCOMPARE(Lesen(Liste.front().Pfad, Gelesen), TLesen::Gelesen);
    QVERIFY(Gelesen.Daten.Ident(Klasse5a()));
}

// The lock of a program that died before it wrote a copy is cleared away, a live one's is not.
void TstWiederherstellungskopie::verwaisteSperreOhneKopie() {
    QTemporaryDir Ordner;
    TZweitesProgramm Totes, Lebendes;
    const QString Tot = Totes.Starten(Ordner.path(), true);
    const QString Lebt = Lebendes.Starten(Ordner.path(), true);
    QVERIFY2(Tot.endsWith(QStringLiteral(".lock")) && QFileInfo::exists(Tot), qPrintable(Tot));
    QVERIFY2(QFileInfo::exists(Lebt), qPrintable(Lebt));
    Totes.Toeten();
    QVERIFY(QFileInfo::exists(Tot));
    QCOMPARE(Namen(Verwaiste(Ordner.path())), QStringList());
    QVERIFY(!QFileInfo::exists(Tot));
    QVERIFY(QFileInfo::exists(Lebt));
}

// Taken over, a left copy becomes this program's own: under its name, no longer offered.
void TstWiederherstellungskopie::uebernehmen() {
    QTemporaryDir Ordner;
    auto Alt = std::make_unique<TEigeneKopie>(Ordner.path());
    QVERIFY(Alt->Schreiben(Beispiel(Ordner.filePath(QStringLiteral("5a.SGV")))));
    const QString AltPfad = Alt->Pfad(), AltSperre = Alt->SperrPfad();
    Alt.reset();

    TEigeneKopie Neu(Ordner.path());
    std::vector<TVerwaist> Liste = Verwaiste(Ordner.path());
    QCOMPARE(Liste.size(), std::size_t(1));
    QVERIFY(Neu.Uebernehmen(Liste.front()));
    QVERIFY(!QFileInfo::exists(AltPfad));
    QVERIFY(!QFileInfo::exists(AltSperre));
    TKopie Gelesen;
    QCOMPARE(Lesen(Neu.Pfad(), Gelesen), TLesen::Gelesen);
    QVERIFY(Gelesen.Daten.Ident(Klasse5a()));
    QCOMPARE(Namen(Verwaiste(Ordner.path())), QStringList());
    Neu.Entfernen();
    QVERIFY(!QFileInfo::exists(Neu.Pfad()));
}

// A state folder that cannot be made: the copy says so and why, instead of failing without a word.
void TstWiederherstellungskopie::ordnerNichtAnlegbar_data() {
    QTest::addColumn<QString>("Fall");
    QTest::newRow("eine Datei an seiner Stelle") << "Datei";
    QTest::newRow("schreibgeschützter Elternordner") << "schreibgeschützt";
}

void TstWiederherstellungskopie::ordnerNichtAnlegbar() {
    QFETCH(QString, Fall);
    QTemporaryDir Basis;
    const QString Eltern = Basis.filePath(QStringLiteral("state"));
    QString Eingehaengt;
    const auto Aushaengen = qScopeGuard([&] {
        if (!Eingehaengt.isEmpty())
            Datentraeger::Ausfuehren(QStringLiteral("umount"), {Eingehaengt});
        QFile::setPermissions(Eltern, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (Fall == QStringLiteral("Datei")) {
        QVERIFY(DateiSchreiben(Eltern, "kein Ordner"));
    } else {
        QVERIFY(QDir().mkdir(Eltern));
        if (::geteuid() == 0) {
            // Permission bits do not stop root: a read-only file system does.
            const QString Fehler = Datentraeger::Ausfuehren(
                QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("ro,size=64k"), QStringLiteral("tmpfs"), Eltern});
            if (!Fehler.isEmpty())
                QSKIP(qPrintable(QStringLiteral("a read-only folder needs a tmpfs mount as root: %1").arg(Fehler)));
            Eingehaengt = Eltern;
        } else {
            QVERIFY(QFile::setPermissions(Eltern, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
    }
    TEigeneKopie Kopie(Eltern + QStringLiteral("/Stundolog/"));
    QString Fehler;
    QVERIFY(!Kopie.Bereit(&Fehler));
    QCOMPARE(Fehler, QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                         .arg(QDir::toNativeSeparators(Eltern + QStringLiteral("/Stundolog"))));
    Fehler.clear();
    QVERIFY(!Kopie.Schreiben(Beispiel(Basis.filePath(QStringLiteral("5a.SGV"))), &Fehler));
    QVERIFY(!Fehler.isEmpty());
}

// Copy and note are one file, replaced whole: an update that does not fit the volume leaves the previous copy as
// it was, never a new class with an old note or a note without its class.
void TstWiederherstellungskopie::vollerDatentraeger() {
    if (const QString Grund = Datentraeger::Unmoeglich(); !Grund.isEmpty())
        QSKIP(qPrintable(Grund));
    QTemporaryDir Bilder;
    Datentraeger::TDatentraeger Volumen(Bilder.filePath(QStringLiteral("zustand.img")),
                                        Bilder.filePath(QStringLiteral("zustand")));
    QCOMPARE(Volumen.Anlegen(1024, QStringLiteral("ZUSTAND")), QString());
    if (const QString Fehler = Volumen.Einhaengen(false); !Fehler.isEmpty())
        QSKIP(qPrintable(QStringLiteral("loop mount not possible here: %1").arg(Fehler)));
    TEigeneKopie Kopie(Volumen.Wurzel() + QStringLiteral("Stundolog"));
    const QString Datei5a = Bilder.filePath(QStringLiteral("5a.SGV"));
    QVERIFY(Kopie.Schreiben(Beispiel(Datei5a)));
    QVERIFY(Volumen.Fuellen());

    TKopie Neu = Beispiel(Bilder.filePath(QStringLiteral("6b.SGV")));
    Neu.Daten = Klasse("6b", {{"Englisch", {{43906, QString(4000, QLatin1Char('x'))}}}});
    QString Fehler;
    QVERIFY(!Kopie.Schreiben(Neu, &Fehler));
    QVERIFY(!Fehler.isEmpty());
    TKopie Gelesen;
    QCOMPARE(Lesen(Kopie.Pfad(), Gelesen), TLesen::Gelesen);
    QVERIFY(Gelesen.Daten.Ident(Klasse5a()));
    QCOMPARE(Gelesen.Datei, Datei5a);
    QFile::remove(Volumen.Wurzel() + QStringLiteral("fueller"));
}

// A power cut right after the copy was written, simulated on a real volume: the image file of a loop-mounted ext2
// volume holds what the file system has handed to its device; copied at once, before the kernel writes back on its
// own (after some 30 seconds), it is the disk as a power cut would leave it. Mounted, that disk must hold the whole
// copy, class and note, in its folder, which was made just before.
void TstWiederherstellungskopie::stromausfall() {
    if (const QString Grund = Datentraeger::Unmoeglich(); !Grund.isEmpty())
        QSKIP(qPrintable(Grund));
    QTemporaryDir Bilder;
    Datentraeger::TDatentraeger Volumen(Bilder.filePath(QStringLiteral("zustand.img")),
                                        Bilder.filePath(QStringLiteral("zustand")));
    QCOMPARE(Volumen.Anlegen(2048, QStringLiteral("ZUSTAND")), QString());
    if (const QString Fehler = Volumen.Einhaengen(false); !Fehler.isEmpty())
        QSKIP(qPrintable(QStringLiteral("loop mount not possible here: %1").arg(Fehler)));
    TEigeneKopie Kopie(Volumen.Wurzel() + QStringLiteral("state/Stundolog"));
    const QString Datei5a = Bilder.filePath(QStringLiteral("5a.SGV"));
    QVERIFY(Kopie.Schreiben(Beispiel(Datei5a)));
    // The power goes: the disk as it is now.
    const QString Abbild = Bilder.filePath(QStringLiteral("nach-dem-stromausfall.img"));
    QVERIFY(QFile::copy(Volumen.Bild(), Abbild));
    const QString Name = Kopie.Pfad().mid(Volumen.Wurzel().size());

    Datentraeger::TDatentraeger Danach(Abbild, Bilder.filePath(QStringLiteral("danach")));
    if (const QString Fehler = Danach.Einhaengen(true); !Fehler.isEmpty())
        QFAIL(qPrintable(QStringLiteral("the disk after the power cut cannot be mounted: %1").arg(Fehler)));
    TKopie Gelesen;
    QCOMPARE(Lesen(Danach.Wurzel() + Name, Gelesen), TLesen::Gelesen);
    QVERIFY(Gelesen.Daten.Ident(Klasse5a()));
    QCOMPARE(Gelesen.Datei, Datei5a);
    QCOMPARE(Gelesen.Zeit, QDateTime(QDate(2026, 3, 16), QTime(10, 15, 30)));
}

// The copy that the first release left (a class file and an INI note beside it) is offered once more, as a copy of
// today's kind; a damaged one stays as it is.
void TstWiederherstellungskopie::alteKopie_data() {
    QTest::addColumn<QString>("Fall");
    QTest::addColumn<bool>("Umgewandelt");
    QTest::addColumn<bool>("DateiS"); // the class file is known afterwards
    QTest::newRow("Klasse mit Notiz") << "Notiz" << true << true;
    QTest::newRow("Klasse ohne Notiz") << "ohne Notiz" << true << false;
    QTest::newRow("Notiz ist eine Pipe") << "Pipe" << true << false;
    QTest::newRow("Klasse beschädigt: bleibt") << "beschädigt" << false << false;
}

void TstWiederherstellungskopie::alteKopie() {
    QFETCH(QString, Fall);
    QFETCH(bool, Umgewandelt);
    QFETCH(bool, DateiS);
    QTemporaryDir Ordner;
    const QString Klasse = Ordner.filePath(QStringLiteral("Wiederherstellung.SGV"));
    const QString Notiz = Ordner.filePath(QStringLiteral("Wiederherstellung.ini"));
    const QString Datei5a = Ordner.filePath(QStringLiteral("Daten/5a.SGV"));
    TDaten Alt = Klasse5a();
    QVERIFY(Alt.SaveToFile(Klasse));
    if (Fall == QStringLiteral("beschädigt")) {
        const QByteArray Bytes = DateiInhalt(Klasse);
        QVERIFY(DateiSchreiben(Klasse, Bytes.left(Bytes.size() - 3)));
    }
    if (Fall == QStringLiteral("Pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(Notiz).constData(), 0600), 0);
    } else if (Fall != QStringLiteral("ohne Notiz")) {
        // As the first release wrote it.
        QSettings Ini(Notiz, QSettings::IniFormat);
        Ini.setValue(QStringLiteral("Datei"), Datei5a);
        Ini.setValue(QStringLiteral("FachNr"), 2);
        Ini.setValue(QStringLiteral("EintragNr"), 1);
        Ini.setValue(QStringLiteral("Zeit"), QDateTime(QDate(2026, 12, 11), QTime(9, 30)).toString(Qt::ISODate));
    }
    const QByteArray KlasseVorher = DateiInhalt(Klasse);

    bool Ergebnis = !Umgewandelt;
    const QString Zustand = Ordner.path();
    QVERIFY2(OhneHaengen<bool>([Zustand] { return AlteKopieUmwandeln(Zustand); }, Ergebnis),
             "taking over the old copy does not come back");
    QCOMPARE(Ergebnis, Umgewandelt);
    std::vector<TVerwaist> Liste = Verwaiste(Ordner.path());
    if (!Umgewandelt) {
        QCOMPARE(Liste.size(), std::size_t(0));
        QCOMPARE(DateiInhalt(Klasse), KlasseVorher);
        QVERIFY(QFileInfo::exists(Notiz));
        return;
    }
    QVERIFY(!QFileInfo::exists(Klasse));
    QVERIFY(!QFileInfo::exists(Notiz));
    QCOMPARE(Liste.size(), std::size_t(1));
    TKopie Gelesen;
    QCOMPARE(Lesen(Liste.front().Pfad, Gelesen), TLesen::Gelesen);
    QVERIFY(Gelesen.Daten.Ident(Klasse5a()));
    QCOMPARE(Gelesen.Datei, DateiS ? Datei5a : QString());
    QVERIFY(Gelesen.Zeit.isValid());
    if (DateiS) {
        QCOMPARE(Gelesen.FachNr, 2);
        QCOMPARE(Gelesen.EintragNr, 1);
        QCOMPARE(Gelesen.Zeit, QDateTime(QDate(2026, 12, 11), QTime(9, 30)));
    }
}

int main(int argc, char **argv) {
    // The second program of zweitesProgramm: holds a copy (or only its lock) until it is ended.
    if (argc == 4 && qstrcmp(argv[1], "--halten") == 0) {
        QCoreApplication App(argc, argv);
        // Named as the program names itself, which is not its file's name: the lock must still know it runs.
        QCoreApplication::setApplicationName(QStringLiteral("Stundolog"));
        TEigeneKopie Kopie(QString::fromLocal8Bit(argv[2]));
        const bool MitS = qstrcmp(argv[3], "mit") == 0;
        TKopie Inhalt = Beispiel(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/5a.SGV"));
        const bool OkS = MitS ? Kopie.Schreiben(Inhalt) : Kopie.Bereit();
        QFile Aus;
        Aus.open(stdout, QIODevice::WriteOnly);
        Aus.write((OkS ? (MitS ? Kopie.Pfad() : Kopie.SperrPfad()) : QStringLiteral("-")).toUtf8() + '\n');
        Aus.flush();
        QFile Ein;
        Ein.open(stdin, QIODevice::ReadOnly);
        Ein.readAll();
        return 0;
    }
    QCoreApplication App(argc, argv);
    TstWiederherstellungskopie Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_wiederherstellungskopie.moc"
