#include "Hauptfixture.h"
#include "app/Anleitung.h"
#include "app/Hilfe.h"
#include "app/Sprache.h"
#include "dialogs/Menueleiste.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>

using namespace Hauptfixture;

namespace {
// One command as the menus show it: caption without the access-key "&" and without "...", and what the guide must
// say after it in parentheses (the shortcut, "ein/aus" for an option, nothing else).
struct TBefehl {
    QString Beschriftung;
    QString Klammer;
    bool operator==(const TBefehl &A) const { return Beschriftung == A.Beschriftung && Klammer == A.Klammer; }
};

QString Sauber(QString AText) {
    AText.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    while (AText.endsWith(QLatin1Char('.')))
        AText.chop(1);
    return AText;
}

// Read from the menu tree itself: every visible item of every heading, submenus with "Untermenü › " before.
void AusMenue(const QMenu *AMenue, const QString &AVorsatz, QList<TBefehl> &ABefehle) {
    for (const QAction *Aktion : AMenue->actions()) {
        if (Aktion->isSeparator() || !Aktion->isVisible())
            continue;
        if (Aktion->menu()) {
            AusMenue(Aktion->menu(), AVorsatz + Sauber(Aktion->text()) + QStringLiteral(" › "), ABefehle);
            continue;
        }
        ABefehle.append({AVorsatz + Sauber(Aktion->text()),
                         Aktion->isCheckable() ? QStringLiteral("ein/aus")
                                               : Aktion->shortcut().toString(QKeySequence::NativeText)});
    }
}

// Read from the guide's text: the lines of the command section that name a command.
QList<TBefehl> AusAnleitung(const QString &AText) {
    const QStringList Zeilen = AText.split(QLatin1Char('\n'));
    const qsizetype Anfang = Zeilen.lastIndexOf(QRegularExpression(QStringLiteral("\\d+\\. Alle Befehle.*")));
    QList<TBefehl> Befehle;
    if (Anfang < 0)
        return Befehle;
    static const QRegularExpression Zeile(QStringLiteral("^  (.*?)(?: \\(([^()]*)\\))?$"));
    for (qsizetype Nr = Anfang + 1; Nr < Zeilen.size() && !Zeilen.at(Nr).isEmpty(); ++Nr) {
        const QRegularExpressionMatch Treffer = Zeile.match(Zeilen.at(Nr));
        if (Treffer.hasMatch())
            Befehle.append({Treffer.captured(1), Treffer.captured(2)});
    }
    return Befehle;
}

QString AktuelleZeile(const TTextfenster *AFenster) {
    return AFenster->Text->textCursor().block().text();
}
} // namespace

// The user's guide on F1: opened from the main window and from every dialog (there at the dialog's section), its
// command table read against the menu tree, its prose naming only commands the menus have.
class TstAnleitung : public THauptfixture {
    Q_OBJECT
private slots:
    void init() { Vorbereiten(); }
    void cleanup() { Aufraeumen(); }

    void hauptfenster();
    void befehlstabelleWieMenues();
    void befehlstabelleHilfeMenue_data();
    void befehlstabelleHilfeMenue();
    void ausDemDialog_data();
    void ausDemDialog();
    void einWortJeTaste_data();
    void einWortJeTaste();

private:
    std::unique_ptr<TForm1> MitKlasse5a() {
        KlasseAblegen(Klasse5a(), QStringLiteral("5a.SGV"));
        EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
        return Starten(nullptr, Maerz16 + 2);
    }
};

// F1 in the text field opens the guide beside the main window, at its start, the focus in its text; the places
// of the files are the real ones; F1 again brings the same window back.
void TstAnleitung::hauptfenster() {
    auto Form = MitKlasse5a();
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QVERIFY(!Form->AnleitungsFenster());
    const QString Woche = Form->RichEdit1->toPlainText();
    QTest::keyClick(Form->RichEdit1, Qt::Key_F1);
    TTextfenster *Fenster = Form->AnleitungsFenster();
    QVERIFY(Fenster);
    QVERIFY(QTest::qWaitForWindowActive(Fenster));
    QCOMPARE(Fenster->windowTitle(), QStringLiteral("Bedienungsanleitung - Stundolog V1.01"));
    QTRY_COMPARE(QApplication::focusWidget(), Fenster->Text);
    QCOMPARE(AktuelleZeile(Fenster), QStringLiteral("Stundolog – Bedienungsanleitung"));
    QVERIFY(Fenster->Text->isReadOnly());
    const QString Text = Fenster->Text->toPlainText();
    QVERIFY2(Text.contains(QStringLiteral("Die Klassendateien liegen in: ") + DatenOrdner()), qPrintable(Text));
    QVERIFY(Text.contains(QStringLiteral("Die Wiederherstellungskopie ungespeicherter Änderungen liegt in: ") +
                          FOrdner->path() + QStringLiteral("/state/Stundolog/")));
    QVERIFY(Text.contains(QStringLiteral("Die Einstellungen stehen in: ") + EinstellungenOeffnen()->fileName()));
    // The prose names commands by their items: nothing left unreplaced, and the keys are the menus' own.
    QVERIFY2(!Text.contains(QRegularExpression(QStringLiteral("\\{[\\w:]+\\}"))), qPrintable(Text));
    QVERIFY(Text.contains(QStringLiteral("„Neue Woche erstellen“ (%1)")
                              .arg(Form->Aktion("MenuAktNeueWoche")->shortcut().toString(QKeySequence::NativeText))));
    // The table of contents lists every section heading of the text.
    const QStringList Zeilen = Text.split(QLatin1Char('\n'));
    const QStringList Inhalt = Zeilen.mid(3, Zeilen.indexOf(QString(), 3) - 3);
    QVERIFY(Inhalt.size() >= 10);
    for (const QString &Eintrag : Inhalt)
        QCOMPARE(Zeilen.count(Eintrag), 2);

    // Read down a few lines, then F1 again from the main window: the same window, at the start again.
    QTest::keyClick(Fenster->Text, Qt::Key_Down);
    QTest::keyClick(Fenster->Text, Qt::Key_Down);
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(Form->RichEdit1, Qt::Key_F1);
    QCOMPARE(Form->AnleitungsFenster(), Fenster);
    QVERIFY(QTest::qWaitForWindowActive(Fenster));
    QCOMPARE(AktuelleZeile(Fenster), QStringLiteral("Stundolog – Bedienungsanleitung"));
    // Escape closes it; the main window's text field is as it was.
    QTest::keyClick(Fenster->Text, Qt::Key_Escape);
    QTRY_VERIFY(!Form->AnleitungsFenster());
    QCOMPARE(Form->RichEdit1->toPlainText(), Woche);
}

// The command table against the menu tree, read anew each time the guide opens: after a delete the undo item
// names the command, and the hidden update item is left out while it is hidden.
void TstAnleitung::befehlstabelleWieMenues() {
    auto Form = MitKlasse5a();
    const auto Vergleichen = [&Form](QList<TBefehl> &AGelesen) {
        QList<TBefehl> Erwartet;
        const auto *Leiste = Form->findChild<TMenueleiste *>();
        QVERIFY(Leiste);
        // The menus as they show: each heading opened, so that its rules have decided what it shows.
        for (const QAction *Kopf : Leiste->Koepfe()) {
            emit Kopf->menu()->aboutToShow();
            AusMenue(Kopf->menu(), QString(), Erwartet);
        }
        Form->Klick(Form->Aktion("MenuHilfeAnleitung"));
        QVERIFY(Form->AnleitungsFenster());
        AGelesen = AusAnleitung(Form->AnleitungsFenster()->Text->toPlainText());
        const QList<TBefehl> &Gelesen = AGelesen;
        QVERIFY2(Gelesen.size() == Erwartet.size(), qPrintable(Form->AnleitungsFenster()->Text->toPlainText()));
        for (qsizetype Nr = 0; Nr < Erwartet.size(); ++Nr) {
            QCOMPARE(Gelesen.at(Nr).Beschriftung, Erwartet.at(Nr).Beschriftung);
            QCOMPARE(Gelesen.at(Nr).Klammer, Erwartet.at(Nr).Klammer);
        }
        // The headings, in the menu bar's order.
        QStringList Koepfe;
        for (const QAction *Kopf : Leiste->Koepfe())
            Koepfe.append(QStringLiteral("Menü „%1“:").arg(Sauber(Kopf->text())));
        const QStringList Zeilen = Form->AnleitungsFenster()->Text->toPlainText().split(QLatin1Char('\n'));
        qsizetype Vorher = -1;
        for (const QString &Kopf : std::as_const(Koepfe)) {
            const qsizetype Hier = Zeilen.indexOf(Kopf);
            QVERIFY2(Hier > Vorher, qPrintable(Kopf));
            Vorher = Hier;
        }
    };
    QList<TBefehl> Anfang;
    Vergleichen(Anfang);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(
        Anfang.contains(TBefehl{QStringLiteral("Speichern"),
                                Form->Aktion("MenuDateiSpeichern")->shortcut().toString(QKeySequence::NativeText)}));
    QVERIFY(std::any_of(Anfang.cbegin(), Anfang.cend(),
                        [](const TBefehl &A) { return A.Beschriftung.startsWith(QStringLiteral("Drucken › ")); }));
    QVERIFY(Anfang.contains(TBefehl{QStringLiteral("Sounds ein"), QStringLiteral("ein/aus")}));
    QVERIFY(Anfang.contains(TBefehl{QStringLiteral("Bedienungsanleitung"), QStringLiteral("F1")}));

    // Delete a subject: the undo item now names it, and the next opening of the guide says so.
    Form->SetFocus(2, true);
    TModalHelfer Helfer;
    Helfer.Antwort(QMessageBox::Yes);
    Form->UpdateMenus();
    Form->Klick(Form->Aktion("MenuAktLoescheFach"));
    QCOMPARE(Helfer.Offen(), 0);
    QList<TBefehl> Danach;
    Vergleichen(Danach);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(std::any_of(Danach.cbegin(), Danach.cend(), [](const TBefehl &A) {
        return A.Beschriftung == QStringLiteral("Rückgängig: Lösche aktuelles Fach");
    }));
    QTest::keyClick(Form->AnleitungsFenster()->Text, Qt::Key_Escape);
}

// The help menu shows "Programm-Aktualisierung" only when the updater lies beside the program, looked for each time
// it opens. The table says the same at the moment the guide opens, whether the help menu was opened before or not.
void TstAnleitung::befehlstabelleHilfeMenue_data() {
    QTest::addColumn<bool>("VorherS");    // the updater beside the program when the help menu opened before
    QTest::addColumn<bool>("JetztS");     // the updater beside the program when the guide opens
    QTest::addColumn<bool>("GeoeffnetS"); // the help menu opened before the guide
    QTest::newRow("nie ein Zulader, Hilfe nie geöffnet") << false << false << false;
    QTest::newRow("Zulader da, Hilfe nie geöffnet") << true << true << false;
    QTest::newRow("Zulader da, Hilfe geöffnet") << true << true << true;
    QTest::newRow("Zulader seit dem Öffnen fort") << true << false << true;
    QTest::newRow("Zulader seit dem Öffnen da") << false << true << true;
}

void TstAnleitung::befehlstabelleHilfeMenue() {
    QFETCH(bool, VorherS);
    QFETCH(bool, JetztS);
    QFETCH(bool, GeoeffnetS);
    const QString Zulader = Orte().ProgrammOrdner + QStringLiteral("Zulader");
    if (VorherS)
        QVERIFY(DateiSchreiben(Zulader, "x"));
    auto Form = MitKlasse5a();
    auto *Hilfe = Form->findChild<QMenu *>(QStringLiteral("MenuHilfe"));
    QVERIFY(Hilfe);
    if (GeoeffnetS)
        emit Hilfe->aboutToShow();
    if (JetztS && !VorherS)
        QVERIFY(DateiSchreiben(Zulader, "x"));
    if (!JetztS && VorherS)
        QVERIFY(QFile::remove(Zulader));
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(Form->RichEdit1, Qt::Key_F1);
    QVERIFY(Form->AnleitungsFenster());
    const QList<TBefehl> Gelesen = AusAnleitung(Form->AnleitungsFenster()->Text->toPlainText());
    const auto Hat = [&Gelesen](const QString &ABeschriftung) {
        return std::any_of(Gelesen.cbegin(), Gelesen.cend(),
                           [&ABeschriftung](const TBefehl &A) { return A.Beschriftung == ABeschriftung; });
    };
    QVERIFY(Hat(QStringLiteral("Programm-Info")));
    QCOMPARE(Hat(QStringLiteral("Programm-Aktualisierung")), JetztS);
    // The help menu, opened now, shows the same.
    emit Hilfe->aboutToShow();
    QCOMPARE(Form->Aktion("MenuHilfeUpdate")->isVisible(), JetztS);
    QTest::keyClick(Form->AnleitungsFenster()->Text, Qt::Key_Escape);
    QTRY_VERIFY(!Form->AnleitungsFenster());
}

void TstAnleitung::ausDemDialog_data() {
    QTest::addColumn<QString>("Befehl");    // the menu item's object name
    QTest::addColumn<QString>("Abschnitt"); // the heading the guide opens at, without its number
    QTest::newRow("neue Woche") << "MenuAktNeueWoche"
                                << "Fenster: Neue Woche, neues Fach, neue Klasse";
    QTest::newRow("Klasse/Fach wechseln") << "MenuAktWechseln"
                                          << "Fenster: Klasse/Fach wechseln";
    QTest::newRow("Woche verschieben") << "MenuAktVerschieben"
                                       << "Fenster: Woche verschieben";
    QTest::newRow("Suchen") << "MenuAktSuchen"
                            << "Fenster: Suche nach Text";
    QTest::newRow("Umbenennen") << "MenuAktAendernFach"
                                << "Fenster: Umbenennen";
    QTest::newRow("Gehe zu Woche") << "MenuSprungGehe"
                                   << "Fenster: Liste der Wochen oder Klassen";
    QTest::newRow("Laden") << "MenuDateiLaden"
                           << "Fenster: Liste der Wochen oder Klassen";
    QTest::newRow("Übersicht") << "MenuAktWoche"
                               << "Die Übersicht";
    QTest::newRow("Schrifthintergrund") << "MenuAnsHintergrund"
                                        << "Fenster: Schrifthintergrund";
    QTest::newRow("Schriftart") << "MenuAnsSchriftart"
                                << "Fenster: Schriftart";
    QTest::newRow("Sichern") << "MenuDatenSichern"
                             << "Datensicherung und Wiederherstellung";
    QTest::newRow("Meldung: Programm-Info") << "MenuHilfeInfo"
                                            << "";
}

// F1 in a dialog opens the guide over it, modal, at the dialog's section (a message box at the start); Escape
// closes the guide and the dialog goes on where it was.
void TstAnleitung::ausDemDialog() {
    QFETCH(QString, Befehl);
    QFETCH(QString, Abschnitt);
    auto Form = MitKlasse5a();
    QAction *Aktion = Form->Aktion(Befehl);
    QVERIFY(Aktion);
    QString Gelesen, Titel, Fokus;
    bool ModalS = false, FokusS = false, ZurueckS = false, GeschlossenS = false;
    QPointer<QWidget> Dialog, Vorher;
    QPointer<TTextfenster> Anleitung;
    TModalHelfer Helfer;
    // The dialog: F1 where the focus is.
    Helfer.Dann([&](QWidget *AFenster) {
        Dialog = AFenster;
        Vorher = QApplication::focusWidget();
        QVERIFY(Vorher && Vorher->window() == AFenster);
        QTest::keyClick(Vorher, Qt::Key_F1);
    });
    // The guide, the next modal window: where it opened, then Escape.
    Helfer.Dann([&](QWidget *AFenster) {
        Anleitung = qobject_cast<TTextfenster *>(AFenster);
        QVERIFY(Anleitung);
        QCOMPARE(Anleitung->parentWidget(), Dialog.data());
        Titel = Anleitung->windowTitle();
        ModalS = Anleitung->isModal();
        FokusS = QApplication::focusWidget() == Anleitung->Text;
        Gelesen = AktuelleZeile(Anleitung);
        QTest::keyClick(Anleitung->Text, Qt::Key_Escape);
        GeschlossenS = !Anleitung || !Anleitung->isVisible();
    });
    // The dialog again, the focus where it was; then the dialog ends.
    Helfer.Dann([&](QWidget *AFenster) {
        ZurueckS = AFenster == Dialog && QApplication::focusWidget() == Vorher;
        Fokus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(keiner)");
        if (auto *Box = qobject_cast<QMessageBox *>(AFenster))
            Box->button(QMessageBox::Ok)->click();
        else
            qobject_cast<QDialog *>(AFenster)->reject();
    });
    Form->UpdateMenus();
    Form->MenuHilfeClick();
    Form->Klick(Aktion);
    QTRY_COMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Titel, QStringLiteral("Bedienungsanleitung - Stundolog V1.01"));
    QVERIFY(ModalS);
    QVERIFY(FokusS);
    if (Abschnitt.isEmpty())
        QCOMPARE(Gelesen, QStringLiteral("Stundolog – Bedienungsanleitung"));
    else
        QVERIFY2(Gelesen.contains(QRegularExpression(QStringLiteral("^\\d+\\. ") +
                                                     QRegularExpression::escape(Abschnitt) + QLatin1Char('$'))),
                 qPrintable(Gelesen));
    QVERIFY(GeschlossenS);
    QVERIFY2(ZurueckS, qPrintable(QStringLiteral("the focus did not return to the dialog: ") + Fokus));
    QTRY_VERIFY(!Anleitung); // the guide's window is gone
    // The main window's own guide window was not involved.
    QVERIFY(!Form->AnleitungsFenster());
}

void TstAnleitung::einWortJeTaste_data() {
    QTest::addColumn<QString>("Wort");  // a word the guide's sentences never use
    QTest::addColumn<QString>("Statt"); // the one the guide uses instead
    QTest::newRow("Escape") << "Escape"
                            << "Esc";
    QTest::newRow("Enter") << "Enter"
                           << "Eingabetaste";
    QTest::newRow("Return") << "Return"
                            << "Eingabetaste";
    QTest::newRow("Shift") << "Shift"
                           << "Umschalt";
    QTest::newRow("Ctrl") << "Ctrl"
                          << "Strg";
    QTest::newRow("Backspace") << "Backspace"
                               << "Rücktaste";
    QTest::newRow("Cursor") << "Cursor"
                            << "Schreibmarke";
    QTest::newRow("Fokus") << "Fokus"
                           << "Schreibmarke";
    QTest::newRow("Dialog") << "Dialog\\w*"
                            << "Fenster";
    QTest::newRow("Kontextmenü") << "Kontextmenü"
                                 << "Menütaste";
}

// The guide's own sentences, read with the key names the program shows (Qt's German texts), name each key one way
// and speak of windows and the text cursor in plain words. The command lists are the menus' captions and are left
// out.
void TstAnleitung::einWortJeTaste() {
    QFETCH(QString, Wort);
    QFETCH(QString, Statt);
    QVERIFY2(DeutscheQtTexteLaden(), "Qts deutsche Übersetzung (qt6-translations-l10n) fehlt");
    auto Form = MitKlasse5a();
    Form->Klick(Form->Aktion("MenuHilfeAnleitung"));
    QVERIFY(Form->AnleitungsFenster());
    const QString Text = Form->AnleitungsFenster()->Text->toPlainText();
    // Words of letters with umlauts too.
    const auto Ganz = [](const QString &AWort) {
        return QRegularExpression(QStringLiteral("\\b%1\\b").arg(AWort),
                                  QRegularExpression::UseUnicodePropertiesOption);
    };
    const QRegularExpression Verboten = Ganz(Wort);
    for (const QString &Zeile : Text.split(QLatin1Char('\n')))
        if (!Zeile.startsWith(QStringLiteral("  ")))
            QVERIFY2(!Zeile.contains(Verboten), qPrintable(Zeile));
    QVERIFY2(Text.contains(Ganz(Statt)), qPrintable(Statt));
    QTest::keyClick(Form->AnleitungsFenster()->Text, Qt::Key_Escape);
}

QTEST_MAIN(TstAnleitung)
#include "tst_anleitung.moc"
