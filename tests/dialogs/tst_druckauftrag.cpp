#include "dialogs/ReAnsicht.h"

#include "Druckserver.h"
#include "Modal.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Printing an overview to real print queues of a private CUPS server: one that takes jobs, one that refuses
// them (cupsreject) and one that forbids them to this user. The print system's refusal must reach the user.
class TstDruckauftrag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void drucken_data();
    void drucken();
    void meldungImFenster();

private:
    QStringList Auftraege(const QString &ADrucker) const {
        QString Ausgabe;
        FServer->Befehl(QStringLiteral("lpstat"),
                        {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), ADrucker}, &Ausgabe);
        return Ausgabe.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<TDruckserver> FServer;
};

void TstDruckauftrag::initTestCase() {
    if (const QString Grund = TDruckserver::Unmoeglich(); !Grund.isEmpty())
        QSKIP(qPrintable(Grund));
    FServer = std::make_unique<TDruckserver>();
    const QString Start = FServer->Starten();
    QVERIFY2(Start.isEmpty(), qPrintable(Start));
    // This process's CUPS client, and so Qt's print support, talks to the private server only.
    qputenv("CUPS_SERVER", QFile::encodeName(FServer->Socket()));
    QCOMPARE(FServer->Warteschlange(QStringLiteral("Annehmer")), QString());
    QCOMPARE(FServer->Warteschlange(QStringLiteral("Abweiser")), QString());
    QCOMPARE(FServer->Befehl(QStringLiteral("cupsreject"), {QStringLiteral("Abweiser")}), QString());
    // Accepting jobs as a queue, but not from this user: only the job's answer tells.
    QCOMPARE(FServer->Warteschlange(QStringLiteral("Gesperrt"), {QStringLiteral("-u"), QStringLiteral("deny:root")}),
             QString());
    QCOMPARE(FServer->Befehl(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("Abweiser")}), QString());
    QStringList Namen;
    for (const QPrinterInfo &Drucker : QPrinterInfo::availablePrinters())
        Namen.append(Drucker.printerName());
    Namen.sort();
    QCOMPARE(Namen, (QStringList{"Abweiser", "Annehmer", "Gesperrt"}));
}

void TstDruckauftrag::cleanupTestCase() {
    FServer.reset();
}

void TstDruckauftrag::cleanup() {
    QTRY_VERIFY2(!QApplication::activeModalWidget(), "a dialog was left open");
}

void TstDruckauftrag::drucken_data() {
    QTest::addColumn<QString>("Drucker");
    QTest::addColumn<bool>("GedrucktS");
    QTest::addColumn<QStringList>("Grund"); // parts the reason must hold; none when printed
    QTest::newRow("nimmt an") << "Annehmer" << true << QStringList{};
    QTest::newRow("weist ab") << "Abweiser" << false
                              << QStringList{"Der Drucker \"Abweiser\" nimmt zurzeit keine Druckaufträge an."};
    QTest::newRow("verbietet diesem Benutzer")
        << "Gesperrt" << false << QStringList{"Das Drucksystem hat den Druckauftrag abgelehnt:"};
}

void TstDruckauftrag::drucken() {
    QFETCH(QString, Drucker);
    QFETCH(bool, GedrucktS);
    QFETCH(QStringList, Grund);
    const qsizetype Vorher = Auftraege(Drucker).size();
    QPrinter Ausgabe(QPrinter::HighResolution);
    Ausgabe.setPrinterName(Drucker);
    QCOMPARE(Ausgabe.printerName(), Drucker);
    QCOMPARE(Ausgabe.outputFormat(), QPrinter::NativeFormat);
    QString Fehler;
    QCOMPARE(TextDruckenOk(Ausgabe, QStringLiteral("Übersicht aller Wochen"), QStringLiteral("Woche 12\r\nLesen"),
                           {QFont(QStringLiteral("DejaVu Sans"), 12), Qt::black}, &Fehler),
             GedrucktS);
    for (const QString &Teil : Grund)
        QVERIFY2(Fehler.contains(Teil), qPrintable(Fehler));
    if (GedrucktS) {
        QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
        QCOMPARE(Auftraege(Drucker).size(), Vorher + 1);
    } else {
        QCOMPARE(Auftraege(Drucker).size(), Vorher);
    }
}

// The viewer's print command with the queue that refuses: the user hears why nothing was printed.
void TstDruckauftrag::meldungImFenster() {
    TReAnsichtForm Form;
    Form.setWindowTitle(QStringLiteral("Übersicht aller Wochen"));
    Form.TextZuweisen(QStringLiteral("Woche 12\r\nLesen"));
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    TModalHelfer Helfer;
    // The print dialog offers the default queue; OK prints there.
    Helfer.Dann([](QWidget *ADialog) {
        QVERIFY(qobject_cast<QAbstractPrintDialog *>(ADialog));
        QCOMPARE(qobject_cast<QAbstractPrintDialog *>(ADialog)->printer()->printerName(), QStringLiteral("Abweiser"));
        qobject_cast<QDialog *>(ADialog)->accept();
    });
    Helfer.Antwort(QMessageBox::Ok);
    Form.Button1->click();
    QTRY_COMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Helfer.Texte,
             QStringList{QStringLiteral("Der Text konnte nicht gedruckt werden!\n"
                                        "Der Drucker \"Abweiser\" nimmt zurzeit keine Druckaufträge an.")});
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Critical});
    QCOMPARE(Auftraege(QStringLiteral("Abweiser")), QStringList());
    Form.reject();
}

QTEST_MAIN(TstDruckauftrag)
#include "tst_druckauftrag.moc"
