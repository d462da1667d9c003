#include "dialogs/Menueleiste.h"

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

#include <memory>

namespace {
const QStringList Captions{"&Datei",   "&Sprünge",       "A&ktionen", "Datens&icherung",
                           "&Ansicht", "&Einstellungen", "&Hilfe"};

// A main window with the program's seven headings, each with two items, in a font of APunkte.
struct TFenster {
    explicit TFenster(int APunkte, int ABreite) {
        QFont Schrift = QApplication::font();
        Schrift.setPointSize(APunkte);
        Fenster.setFont(Schrift);
        Leiste = new TMenueleiste(&Fenster);
        Fenster.setMenuWidget(Leiste);
        for (const QString &Caption : Captions) {
            QMenu *Menue = Leiste->addMenu(Caption);
            Menue->addAction(QStringLiteral("Erster Eintrag von %1").arg(Caption));
            Menue->addAction(QStringLiteral("Zweiter Eintrag"));
        }
        Fenster.setCentralWidget(new QWidget(&Fenster));
        Fenster.resize(ABreite, 600);
        Fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Fenster));
        QCoreApplication::processEvents();
    }
    QMenuBar *Reihe(int ANr) const { return Leiste->Reihen().value(ANr); }
    QAction *Kopf(int ANr) const { return Leiste->Koepfe().at(ANr); }

    QMainWindow Fenster;
    TMenueleiste *Leiste = nullptr;
};

QStringList Namen(const QMenuBar *AReihe) {
    QStringList Liste;
    for (const QAction *Kopf : AReihe->actions())
        Liste.append(Kopf->text());
    return Liste;
}

// The open menu of the window, or null.
QMenu *OffenesMenue() {
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}
} // namespace

class TstMenueleiste : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void umbrechen_data();
    void umbrechen();
    void pfeiltasten();
    void zugriffstaste();
    void menueEinpassen();
};

void TstMenueleiste::cleanup() {
    while (QWidget *Popup = QApplication::activePopupWidget())
        Popup->close();
}

// As many rows as the width needs, the headings in their order, each whole inside its row, no "»" button.
void TstMenueleiste::umbrechen_data() {
    QTest::addColumn<int>("Punkte");
    QTest::addColumn<int>("Breite");
    QTest::addColumn<bool>("MehrereS");
    QTest::newRow("12 Punkt, breit: eine Reihe") << 12 << 1000 << false;
    QTest::newRow("36 Punkt, 1000 Pixel") << 36 << 1000 << true;
    QTest::newRow("48 Punkt, 600 Pixel") << 48 << 600 << true;
}

void TstMenueleiste::umbrechen() {
    QFETCH(int, Punkte);
    QFETCH(int, Breite);
    QFETCH(bool, MehrereS);
    TFenster F(Punkte, Breite);
    const QList<QMenuBar *> Reihen = F.Leiste->Reihen();
    QCOMPARE(Reihen.size() > 1, MehrereS);
    QStringList Alle;
    int Unten = F.Leiste->mapTo(&F.Fenster, QPoint(0, 0)).y();
    for (const QMenuBar *Reihe : Reihen) {
        QVERIFY(Reihe->isVisible());
        QVERIFY(!Reihe->actions().isEmpty());
        // The rows lie one below the other.
        QCOMPARE(Reihe->mapTo(&F.Fenster, QPoint(0, 0)).y(), Unten);
        Unten += Reihe->height();
        const auto *Knopf = Reihe->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY2(!Knopf || !Knopf->isVisible(), qPrintable(Namen(Reihe).join(u' ')));
        for (QAction *Kopf : Reihe->actions()) {
            QVERIFY2(Reihe->rect().contains(Reihe->actionGeometry(Kopf)), qPrintable(Kopf->text()));
            Alle.append(Kopf->text());
        }
    }
    QCOMPARE(Alle, Captions);
    // The central area starts below the last row.
    QCOMPARE(F.Fenster.centralWidget()->y(), Unten);
    // A row keeps as many headings as fit: the first of the next would not.
    for (qsizetype Nr = 0; Nr + 1 < Reihen.size(); ++Nr) {
        const QMenuBar *Reihe = Reihen.at(Nr);
        const QRect Letzter = Reihe->actionGeometry(Reihe->actions().last());
        const int Naechster = Reihen.at(Nr + 1)->actionGeometry(Reihen.at(Nr + 1)->actions().first()).width();
        QVERIFY2(Letzter.right() + Naechster > Reihe->width(), qPrintable(Namen(Reihe).join(u' ')));
    }

    // Wide again: one row.
    F.Fenster.resize(4000, 600);
    QTRY_COMPARE(F.Leiste->Reihen().size(), 1);
    QCOMPARE(Namen(F.Reihe(0)), Captions);
}

// Right from the last heading of a row opens the first heading of the next row, with its first item chosen; Left
// goes back; from the very last heading Right comes round to the first.
void TstMenueleiste::pfeiltasten() {
    TFenster F(36, 700);
    const QList<QMenuBar *> Reihen = F.Leiste->Reihen();
    QVERIFY2(Reihen.size() >= 2, qPrintable(QString::number(Reihen.size())));
    QAction *LetzterErster = Reihen.at(0)->actions().last();
    QAction *ErsterZweiter = Reihen.at(1)->actions().first();

    F.Leiste->Oeffnen(LetzterErster);
    QTRY_COMPARE(OffenesMenue(), LetzterErster->menu());
    QCOMPARE(OffenesMenue()->activeAction(), LetzterErster->menu()->actions().first());
    QTest::keyClick(OffenesMenue(), Qt::Key_Right);
    QTRY_COMPARE(OffenesMenue(), ErsterZweiter->menu());
    QVERIFY(!LetzterErster->menu()->isVisible());
    QCOMPARE(Reihen.at(1)->activeAction(), ErsterZweiter);
    QCOMPARE(OffenesMenue()->activeAction(), ErsterZweiter->menu()->actions().first());

    QTest::keyClick(OffenesMenue(), Qt::Key_Left);
    QTRY_COMPARE(OffenesMenue(), LetzterErster->menu());
    QVERIFY(!ErsterZweiter->menu()->isVisible());

    QAction *Letzter = F.Leiste->Koepfe().last();
    F.Leiste->Oeffnen(Letzter);
    QTRY_COMPARE(OffenesMenue(), Letzter->menu());
    QTest::keyClick(OffenesMenue(), Qt::Key_Right);
    QTRY_COMPARE(OffenesMenue(), F.Kopf(0)->menu());

    // Escape closes the menu.
    QTest::keyClick(OffenesMenue(), Qt::Key_Escape);
    QTRY_VERIFY(!OffenesMenue());
}

// Alt and the access key open a heading of any row.
void TstMenueleiste::zugriffstaste() {
    TFenster F(36, 700);
    QVERIFY(F.Leiste->Reihen().size() >= 2);
    QAction *Hilfe = F.Leiste->Koepfe().last();
    QVERIFY(F.Leiste->ReiheVon(Hilfe) != F.Reihe(0));
    F.Fenster.centralWidget()->setFocusPolicy(Qt::StrongFocus);
    F.Fenster.centralWidget()->setFocus();
    QTest::keyClick(F.Fenster.centralWidget(), Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(OffenesMenue(), Hilfe->menu());
}

// A menu wider than the screen in the application font shows in a smaller font, whole on the screen; a menu that
// fits keeps the application font.
void TstMenueleiste::menueEinpassen() {
    const QRect Schirm = QGuiApplication::primaryScreen()->availableGeometry();
    QFont Gross = QApplication::font();
    Gross.setPointSize(48);
    const QFont Vorher = QApplication::font();
    QApplication::setFont(Gross);
    QWidget Eltern;
    Eltern.show();
    QMenu Menue(&Eltern);
    MenueEinpassen(&Menue);
    QAction *Lang = Menue.addAction(QStringLiteral("Zuletzt geöffnete Klasse/Fach beim Programmstart laden ein, "
                                                   "ganz und gar ohne Abkürzung"));
    Menue.popup(Schirm.topLeft());
    QVERIFY(QTest::qWaitForWindowExposed(&Menue));
    QVERIFY2(Schirm.contains(Menue.geometry()),
             qPrintable(QStringLiteral("%1x%2").arg(Menue.width()).arg(Menue.height())));
    QVERIFY(Menue.font().pointSizeF() < 48);
    QVERIFY(Menue.sizeHint().width() <= Menue.width());
    Menue.hide();

    Lang->setText(QStringLiteral("Kurz"));
    Menue.popup(Schirm.topLeft());
    QVERIFY(QTest::qWaitForWindowExposed(&Menue));
    QCOMPARE(Menue.font().pointSizeF(), 48.0);
    Menue.hide();
    QApplication::setFont(Vorher);
}

QTEST_MAIN(TstMenueleiste)
#include "tst_menueleiste.moc"
