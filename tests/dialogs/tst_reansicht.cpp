/*
 * Tests the viewer TReAnsichtForm and its free helpers. It checks the layout, which buttons and
 * context-menu items are enabled for a given text, inserting and removing page breaks, the exact
 * bytes of the three file types, saving through the file dialog with its overwrite question and
 * error message, printing to PDF files read back with the pdfinfo, pdftotext, pdffonts and
 * pdftoppm tools, keyboard closing, names and focus. Modal windows are answered by TModalHelfer
 * steps. A watchdog timer closes any modal window still open after 20 seconds, so a test that
 * would hang fails in cleanup instead. Tests skip when a tool they need is not installed.
 */
#include "dialogs/ReAnsicht.h"

#include "Dialoghilfe.h"
#include "Modal.h"
#include "Testhilfe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// The save dialog's name filters in their order. Speichern selects entry ANr-1, so 1 is the RTF
// filter, 2 "Textdokument" and 3 "Unicode-Textdokument". speichernDialog checks that the form
// offers exactly this list.
const QStringList Filter{QStringLiteral("Rich Text Format (*.RTF)"), QStringLiteral("Textdokument (*.TXT)"),
                         QStringLiteral("Unicode-Textdokument (*.TXT)")};

// The standard output of a tool of poppler-utils or of unrtf; AFehler when it is missing or fails.
QByteArray Werkzeug(const QString &AName, const QStringList &AArgumente, QString &AFehler) {
    // Cleared first because callers reuse one error string across several calls; afterwards it
    // reflects only this call.
    AFehler.clear();
    QProcess Prozess;
    Prozess.start(AName, AArgumente);
    // A process that cannot start also fails waitForFinished, so a missing tool ends here too,
    // with an empty result. The wait is limited to 60 seconds, and a non-zero exit code counts as
    // failure.
    if (!Prozess.waitForFinished(60000) || Prozess.exitStatus() != QProcess::NormalExit || Prozess.exitCode() != 0) {
        AFehler = AName + QStringLiteral(" failed: ") + QString::fromLocal8Bit(Prozess.readAllStandardError());
        return {};
    }
    return Prozess.readAllStandardOutput();
}

bool Vorhanden(const QString &AName) {
    return !QStandardPaths::findExecutable(AName).isEmpty();
}

// The value of one line of pdfinfo ("Pages:", "Title:").
QString PdfInfo(const QString &APdf, const QString &AFeld, QString &AFehler) {
    // On failure Werkzeug returns nothing, so no line matches and the result is "<Pages: fehlt>"
    // or similar. No comparison expects that text, so the test fails and names the missing field.
    const QString Info = QString::fromUtf8(
        Werkzeug(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), APdf}, AFehler));
    for (const QString &Zeile : Info.split(QLatin1Char('\n')))
        if (Zeile.startsWith(AFeld))
            return Zeile.mid(AFeld.size()).trimmed();
    return QStringLiteral("<%1 fehlt>").arg(AFeld);
}

// The text of each page, as pdftotext finds it.
QStringList PdfSeiten(const QString &APdf, QString &AFehler) {
    const QString Text = QString::fromUtf8(
        Werkzeug(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), APdf, QStringLiteral("-")}, AFehler));
    // Text without a form feed stays one page. Empty output splits into one empty string, which
    // the check below removes, so a failed run yields an empty list rather than one blank page.
    QStringList Seiten = Text.split(QLatin1Char('\f'));
    if (!Seiten.isEmpty() && Seiten.constLast().trimmed().isEmpty())
        Seiten.removeLast(); // pdftotext ends every page with a form feed
    return Seiten;
}

// Keeps only lines with visible content, trimmed, so page comparisons ignore surrounding spaces
// and blank lines in the extracted text.
QStringList NichtLeereZeilen(const QString &AText) {
    QStringList Zeilen;
    for (const QString &Zeile : AText.split(QLatin1Char('\n')))
        if (!Zeile.trimmed().isEmpty())
            Zeilen.append(Zeile.trimmed());
    return Zeilen;
}

// A PDF printer as the print dialog would hand it over, writing to APfad.
void PdfDrucker(QPrinter &ADrucker, const QString &APfad) {
    // No real printer is involved: TextDruckenOk draws into this PDF file, which the tests then
    // read back with the command-line tools.
    ADrucker.setOutputFormat(QPrinter::PdfFormat);
    ADrucker.setOutputFileName(APfad);
}

// A point-sized font in black, packed as the TSchrift (font and colour) that the print and save
// helpers take.
TSchrift Punktschrift(const QString &AFamilie, int APunkte, bool AFettS = false) {
    QFont Schrift(AFamilie, APunkte);
    Schrift.setBold(AFettS);
    return {Schrift, Qt::black};
}

// A title line followed by numbered lines, each ended by CRLF. For example, Tabelle("Teil A", 2)
// is "Teil A\r\nZeile 1\r\nZeile 2\r\n".
QString Tabelle(const QString &ATitel, int AZeilen) {
    QString Text = ATitel + QStringLiteral("\r\n");
    for (int Nr = 1; Nr <= AZeilen; ++Nr)
        Text += QStringLiteral("Zeile %1\r\n").arg(Nr);
    return Text;
}

// The viewer as the opener prepares it, shown without blocking.
void Zeigen(TReAnsichtForm &AForm, const QString &AText) {
    AForm.setWindowTitle(QStringLiteral("Übersicht aller Wochen"));
    // Font and white background are set before the text is assigned and the form shown. Tests then
    // wait until RichEdit1 has the focus before sending keys.
    AForm.SchriftartZuweisen({Pixel(14), Qt::black}, Qt::white);
    AForm.TextZuweisen(AText);
    AForm.show();
}

// Answers a save dialog: checks what it offers, chooses the file type ANr (1 to 3) as the user does, and the file.
TModalHelfer::TSchritt Speichern(int ANr, const QString &APfad, QString *AAngeboten = nullptr,
                                 QString *AFilterVorher = nullptr, std::function<void()> ANachher = {}) {
    // The step gets whichever modal window TModalHelfer hands it. A window that is not a
    // QFileDialog is closed, so an unexpected message cannot block the test.
    return [=](QWidget *AFenster) {
        auto *Dialog = qobject_cast<QFileDialog *>(AFenster);
        if (!Dialog) {
            AFenster->close();
            return;
        }
        // Both values are read before anything is changed, so they report what the form
        // preselected: the filter and file of the previous save.
        if (AFilterVorher)
            *AFilterVorher = Dialog->selectedNameFilter();
        if (AAngeboten)
            *AAngeboten = Dialog->selectedFiles().value(0);
        // As the user's choice in the type list: the dialog reports it.
        Dialog->selectNameFilter(Filter.at(ANr - 1));
        // The signal is emitted explicitly, so that whatever is connected to the user's choice of
        // type also sees this one.
        emit Dialog->filterSelected(Filter.at(ANr - 1));
        // Typed into the name field, which has the focus (selectFile leaves a focused field alone).
        const QFileInfo Datei(APfad);
        // The directory is set separately, so only the bare file name goes into the name field.
        // The chosen filter may then add the extension, as with "zweite" giving "zweite.TXT".
        Dialog->setDirectory(Datei.absolutePath());
        // If the name field is not found, selectFile gets the full path instead.
        if (auto *Name = Dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            Name->setText(Datei.fileName());
        else
            Dialog->selectFile(APfad);
        // Accepted from the event loop: a question that the dialog asks then is answered by the next step.
        QTimer::singleShot(0, Dialog, [Dialog, ANachher] {
            static_cast<QDialog *>(Dialog)->accept(); // QFileDialog::accept, which checks the name
            // This runs after accept, including any overwrite question, has returned, but before
            // the form's exec has come back to write the file. speichernFehler deletes the target
            // folder here.
            if (ANachher)
                ANachher();
        });
    };
}

// Rejects a dialog as Cancel would, and closes any other window, so the form is told that nothing
// was chosen.
TModalHelfer::TSchritt Abbrechen() {
    return [](QWidget *AFenster) {
        if (auto *Dialog = qobject_cast<QDialog *>(AFenster))
            Dialog->reject();
        else
            AFenster->close();
    };
}
} // namespace

class TstReAnsicht : public QObject {
    Q_OBJECT
public:
    TstReAnsicht();

private:
    // Closes the modal windows of a test that hangs, so that it fails instead of waiting for ever.
    QTimer FWaechter;
    // Set by the watchdog and checked in cleanup, so a window closed by force fails the very test
    // that left it open.
    bool FHaengtS = false;

private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void knoepfe_data();
    void knoepfe();
    void knoepfeFolgenDemText();
    void menue_data();
    void menue();
    void menueOeffnet();
    void seitenumbruchEinfuegen_data();
    void seitenumbruchEinfuegen();
    void seitenumbruecheEntfernen();
    void entfernenOhneUmbruch();
    void undoNachAnzeigen();
    void dateiBytes_data();
    void dateiBytes();
    void rtfSchrift();
    void rtfMitUnrtf();
    void speichernFehler();
    void speichernDialog();
    void speichernAbbrechen();
    void ueberschreiben();
    void ohneDrucker();
    void druckSeiten_data();
    void druckSeiten();
    void druckVolleSeiten();
    void druckLangerAbsatz();
    void druckSchrift();
    void druckSeitenbereich();
    void escape();
    void schliessen();
    void namenUndTabfolge();
    void schrift();
    void textBleibt();
};

TstReAnsicht::TstReAnsicht() {
    // Started in each init and stopped in each cleanup, so only a single test that runs longer
    // than 20 seconds trips it.
    FWaechter.setInterval(20000);
    connect(&FWaechter, &QTimer::timeout, this, [this] {
        FHaengtS = true;
        // activeModalWidget is the topmost modal window, so nested ones, such as a question over
        // the save dialog, are closed first, until none is left.
        while (QWidget *Modal = QApplication::activeModalWidget())
            Modal->close();
    });
}

void TstReAnsicht::init() {
    // An empty clipboard at the start of each test keeps paste disabled unless a test fills the
    // clipboard itself.
    QGuiApplication::clipboard()->clear();
    FHaengtS = false;
    FWaechter.start();
}

void TstReAnsicht::cleanup() {
    FWaechter.stop();
    QVERIFY2(!FHaengtS, "a modal window was not answered and had to be closed");
    QVERIFY2(!QApplication::activeModalWidget(), "a modal window was left open");
    // Every visible top-level window, including popups and dialogs, is closed so that none stays
    // visible into the next test.
    const QWidgetList Offen = QApplication::topLevelWidgets();
    for (QWidget *Fenster : Offen)
        if (Fenster->isVisible())
            Fenster->close();
}

void TstReAnsicht::layout_data() {
    // The rows come from LayoutGroessen and supply the Groesse column read below.
    LayoutGroessen();
}

void TstReAnsicht::layout() {
    QFETCH(int, Groesse);
    TReAnsichtForm Form;
    Form.SchriftartZuweisen({Pixel(Groesse), Qt::black}, Qt::white);
    Form.SchalterEinrichten();
    const QRect Schirm = QGuiApplication::primaryScreen()->geometry();
    // Button height is the line height plus 12. For example, if Zeile gives 17, buttons are 29
    // high, the text box is 15 * 29 = 435, the buttons' top is 10 + 435 + 10 = 455, and the form
    // is 455 + 29 + 10 = 494 high.
    const int Knopf = Zeile(Pixel(Groesse)) + 12;
    const int Oben = 10 + 15 * Knopf + 10;
    const int Hoehe = Oben + Knopf + 10;
    // Three 125-pixel buttons and four equal gaps share the screen width. For example, at 1920
    // pixels the gap is (1920 - 375) / 4 = 386, and the buttons sit at 386, 897 and 1408.
    const int Links = (Schirm.width() - 3 * 125) / 4;
    QCOMPARE(Form.size(), QSize(Schirm.width(), Hoehe));
    QCOMPARE(Form.RichEdit1->geometry(), QRect(10, 10, Schirm.width() - 20, 15 * Knopf));
    QCOMPARE(Form.Button1->geometry(), QRect(Links, Oben, 125, Knopf));
    QCOMPARE(Form.Button2->geometry(), QRect(2 * Links + 125, Oben, 125, Knopf));
    QCOMPARE(Form.Button3->geometry(), QRect(3 * Links + 250, Oben, 125, Knopf));
    // Equal gaps: the right margin is the left one, up to the remainder of the division.
    QVERIFY(Schirm.width() - Form.Button3->geometry().right() - 1 - Links < 4);
    // The form is centred vertically, one pixel higher, and placed at 0 when it is taller than the
    // screen, so its top never goes above the screen.
    QCOMPARE(Form.pos(), QPoint(0, std::max(0, (Schirm.height() - Hoehe) / 2 - 1)));
}

// Printing needs a visible character. Saving and select all need any character at all, even only
// blanks or control characters. For example, "\f\t\r\n\f" can be saved but not printed, while a
// lone no-break space counts as printable.
void TstReAnsicht::knoepfe_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("DruckenS");
    QTest::addColumn<bool>("SpeichernS");
    QTest::newRow("leer") << "" << false << false;
    QTest::newRow("Blanks und Zeilen") << "   \r\n \r\n\r\n" << false << true;
    QTest::newRow("Steuerzeichen") << "\f\t\r\n\f" << false << true;
    QTest::newRow("ein Zeichen nach Blanks") << "   \r\n  x" << true << true;
    QTest::newRow("geschütztes Leerzeichen") << QString(QChar(0xA0)) << true << true;
    QTest::newRow("Übersicht") << "Klasse: 7b\r\nFach: Deutsch\r\n\r\n12/2024\r\nGedichte\r\n" << true << true;
}

void TstReAnsicht::knoepfe() {
    QFETCH(QString, Text);
    QFETCH(bool, DruckenS);
    QFETCH(bool, SpeichernS);
    TReAnsichtForm Form;
    Zeigen(Form, Text);
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    QCOMPARE(Form.Button1->isEnabled(), DruckenS);
    QCOMPARE(Form.PuDrucken->isEnabled(), DruckenS);
    QCOMPARE(Form.Button2->isEnabled(), SpeichernS);
    QCOMPARE(Form.PuSpeichern->isEnabled(), SpeichernS);
    QCOMPARE(Form.PuAllesMarkieren->isEnabled(), SpeichernS);
    QVERIFY(Form.PuSeitenumbruch->isEnabled());
    // The caret starts at the beginning whatever the text, so a screen reader starts reading at
    // the top.
    QCOMPARE(Form.RichEdit1->textCursor().position(), 0);

    // A disabled command does nothing, also when started by a shortcut: no message, no dialog.
    TModalHelfer Helfer;
    // Ctrl+P and Ctrl+U are the print and save shortcuts listed in menueOeffnet. Only the disabled
    // ones are pressed, so an enabled command cannot open a dialog in this test.
    if (!DruckenS)
        QTest::keyClick(Form.RichEdit1, Qt::Key_P, Qt::ControlModifier);
    if (!SpeichernS)
        QTest::keyClick(Form.RichEdit1, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(Helfer.Unerwartet, 0);
}

void TstReAnsicht::knoepfeFolgenDemText() {
    TReAnsichtForm Form;
    Zeigen(Form, QString());
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    QVERIFY(!Form.Button1->isEnabled());
    QVERIFY(!Form.Button2->isEnabled());
    // A blank enables saving but not printing. The first letter of "Mathe" then enables printing
    // as well.
    QTest::keyClick(Form.RichEdit1, Qt::Key_Space);
    QVERIFY(!Form.Button1->isEnabled());
    QVERIFY(Form.Button2->isEnabled());
    QTest::keyClicks(Form.RichEdit1, QStringLiteral("Mathe"));
    QVERIFY(Form.Button1->isEnabled());
    QVERIFY(Form.PuDrucken->isEnabled());
    // Select all and Delete empty the text, and every command is disabled again. The states follow
    // each edit, not only TextZuweisen.
    QTest::keyClick(Form.RichEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Form.RichEdit1, Qt::Key_Delete);
    QCOMPARE(Form.Text(), QString());
    QVERIFY(!Form.Button1->isEnabled());
    QVERIFY(!Form.Button2->isEnabled());
    QVERIFY(!Form.PuSpeichern->isEnabled());
}

void TstReAnsicht::menue_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("AuswahlS");
    QTest::addColumn<int>("Ablage"); // 0 empty, 1 text, 2 image only
    QTest::addColumn<QString>("Getippt");
    // Expected: remove page breaks, copy/cut, paste, select all, undo.
    QTest::addColumn<QString>("Erwartet");
    // Each letter of Erwartet stands for an enabled item and "-" for a disabled one. For example,
    // "-KEA-" is a selection with text on the clipboard: no page break to remove, copy, paste,
    // select all, and nothing to undo.
    QTest::newRow("leer") << "" << false << 0 << ""
                          << "-----";
    QTest::newRow("Ablage mit Text") << "" << false << 1 << ""
                                     << "--E--";
    QTest::newRow("Ablage nur mit Bild") << "x" << false << 2 << ""
                                         << "---A-";
    QTest::newRow("Seitenumbruch") << "a\fb" << false << 0 << ""
                                   << "U--A-";
    QTest::newRow("Auswahl") << "Woche 1\r\nText" << true << 1 << ""
                             << "-KEA-";
    QTest::newRow("nach Tippen") << "abc" << false << 0 << "d"
                                 << "---AR";
    QTest::newRow("Seitenumbruch getippt") << "abc" << false << 0 << "\f"
                                           << "U--AR";
}

void TstReAnsicht::menue() {
    QFETCH(QString, Text);
    QFETCH(bool, AuswahlS);
    QFETCH(int, Ablage);
    QFETCH(QString, Getippt);
    QFETCH(QString, Erwartet);
    TReAnsichtForm Form;
    Zeigen(Form, Text);
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    if (Ablage == 1)
        QGuiApplication::clipboard()->setText(QStringLiteral("Einfügen"));
    // An image alone gives nothing textual to paste, so Einfügen must stay disabled in the row
    // "Ablage nur mit Bild".
    if (Ablage == 2) {
        QImage Bild(4, 4, QImage::Format_RGB32);
        Bild.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(Bild);
    }
    if (AuswahlS)
        Form.RichEdit1->selectAll();
    // A form feed cannot be typed, so "\f" in Getippt means Ctrl+S, the shortcut that inserts a
    // page break. It enables both removal and undo.
    if (Getippt == QStringLiteral("\f"))
        QTest::keyClick(Form.RichEdit1, Qt::Key_S, Qt::ControlModifier);
    else if (!Getippt.isEmpty())
        QTest::keyClicks(Form.RichEdit1, Getippt);

    // This is the signal a right click on the text box sends. The item states are read only once
    // the menu is visible.
    emit Form.RichEdit1->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY(Form.PopupMenu1->isVisible());
    const QString Zustand =
        QString(Form.PuSeitenumbruchEntfernen->isEnabled() ? u'U' : u'-') +
        QString(Form.PuKopieren->isEnabled() ? u'K' : u'-') + QString(Form.PuEinfuegen->isEnabled() ? u'E' : u'-') +
        QString(Form.PuAllesMarkieren->isEnabled() ? u'A' : u'-') + QString(Form.PuRueck->isEnabled() ? u'R' : u'-');
    QCOMPARE(Zustand, Erwartet);
    // Cut has no letter of its own in Erwartet, so it must simply match copy in every row.
    QCOMPARE(Form.PuAusschneiden->isEnabled(), Form.PuKopieren->isEnabled());
    // Inserting a page break stays enabled in every row, even for an empty text.
    QVERIFY(Form.PuSeitenumbruch->isEnabled());
    Form.PopupMenu1->close();
}

void TstReAnsicht::menueOeffnet() {
    // The menu holds the nine items in their order, with their shortcuts; it opens over the text.
    TReAnsichtForm Form;
    // Checked before the form is shown, so the nine items and their shortcuts exist from
    // construction on.
    const QList<QAction *> Punkte = Form.PopupMenu1->actions();
    QStringList Texte;
    for (const QAction *Punkt : Punkte)
        Texte.append(Punkt->text() + QLatin1Char('|') + Punkt->shortcut().toString(QKeySequence::PortableText));
    QCOMPARE(Texte, (QStringList{"&Seitenumbruch einfügen|Ctrl+S", "Seitenumbrüche entfernen|", "Kopieren|Ctrl+C",
                                 "Ausschneiden|Ctrl+X", "Einfügen|Ctrl+V", "Alles &markieren|Ctrl+A",
                                 "Rückgängig|Ctrl+Z", "&Drucken...|Ctrl+P", "Speichern &unter...|Ctrl+U"}));

    Zeigen(Form, QStringLiteral("Text"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    // The context menu key (or Shift+F10) asks for the menu at the caret.
    const QPoint Caret = Form.RichEdit1->cursorRect().center();
    // The event's reason is Keyboard, with the caret centre as local position and its screen point
    // as global position, as a context-menu key press would give.
    QContextMenuEvent Taste(QContextMenuEvent::Keyboard, Caret, Form.RichEdit1->viewport()->mapToGlobal(Caret));
    QApplication::sendEvent(Form.RichEdit1->viewport(), &Taste);
    QTRY_VERIFY(Form.PopupMenu1->isVisible());
    Form.PopupMenu1->close();

    // The items act on the text box.
    Form.PuAllesMarkieren->trigger();
    QCOMPARE(Form.RichEdit1->textCursor().selectedText(), QStringLiteral("Text"));
    // The menu is opened again before the next items so that their enabled state fits the new
    // selection and clipboard. A disabled QAction ignores trigger.
    Form.PopupMenu1Popup();
    Form.PuKopieren->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Text"));
    Form.PuAusschneiden->trigger();
    QCOMPARE(Form.Text(), QString());
    Form.PopupMenu1Popup();
    Form.PuEinfuegen->trigger();
    // Cut emptied the text, so two pastes give "Text" twice.
    Form.PuEinfuegen->trigger();
    QCOMPARE(Form.Text(), QStringLiteral("TextText"));
    Form.PopupMenu1Popup();
    // A single undo takes back only the second paste.
    Form.PuRueck->trigger();
    QCOMPARE(Form.Text(), QStringLiteral("Text"));
}

void TstReAnsicht::seitenumbruchEinfuegen_data() {
    QTest::addColumn<int>("Anfang");
    QTest::addColumn<int>("Ende");
    QTest::addColumn<QString>("Ergebnis");
    // Positions count the CRLF of "Woche 1\r\n" as one character, so 8 is the start of the second
    // line and 15 the end of the text.
    QTest::newRow("am Anfang") << 0 << 0 << "\fWoche 1\nWoche 2";
    QTest::newRow("am Zeilenanfang") << 8 << 8 << "Woche 1\n\fWoche 2";
    QTest::newRow("am Ende") << 15 << 15 << "Woche 1\nWoche 2\f";
    // The range 5..10 covers " 1\nWo", which the break replaces. Going from 10 back to 5 gives the
    // same result, so the anchor's side does not matter.
    QTest::newRow("Auswahl ersetzt") << 5 << 10 << "Woche\fche 2";
    QTest::newRow("Auswahl rückwärts") << 10 << 5 << "Woche\fche 2";
}

void TstReAnsicht::seitenumbruchEinfuegen() {
    QFETCH(int, Anfang);
    QFETCH(int, Ende);
    QFETCH(QString, Ergebnis);
    TReAnsichtForm Form;
    Zeigen(Form, QStringLiteral("Woche 1\r\nWoche 2"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    QTextCursor Cursor = Form.RichEdit1->textCursor();
    Cursor.setPosition(Anfang);
    Cursor.setPosition(Ende, QTextCursor::KeepAnchor);
    Form.RichEdit1->setTextCursor(Cursor);
    QTest::keyClick(Form.RichEdit1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Form.Text(), Ergebnis);
    QVERIFY(Form.PuSeitenumbruchEntfernen->isEnabled());
    // The page break is one edit: undo takes it back.
    QTest::keyClick(Form.RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form.Text(), QStringLiteral("Woche 1\nWoche 2"));
}

void TstReAnsicht::seitenumbruecheEntfernen() {
    TReAnsichtForm Form;
    // Breaks at the start, after a line break, doubled and at the end must all go, and the text
    // around them closes up, so "Woche 2\f\fEnde" becomes "Woche 2Ende".
    const QString Text = QStringLiteral("\fWoche 1\r\n\fWoche 2\f\fEnde\f");
    Zeigen(Form, Text);
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    // The caret is moved to the end first, so the check at 0 after removal shows that removal
    // moves it.
    Form.RichEdit1->moveCursor(QTextCursor::End);

    {
        // No: nothing changes, no further message.
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::No);
        Form.PuSeitenumbruchEntfernen->trigger();
        QCOMPARE(Helfer.Offen(), 0);
        QCOMPARE(Helfer.Texte, QStringList{"Sollen alle Seitenumbrüche entfernt werden?"});
        QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Question});
        Helfer.RuheAbwarten();
        QCOMPARE(Helfer.Unerwartet, 0);
        // No keeps every break. Only the CRLF reads as LF, as for any assigned text.
        QCOMPARE(Form.Text(), QStringLiteral("\fWoche 1\n\fWoche 2\f\fEnde\f"));
    }
    {
        TModalHelfer Helfer;
        // Yes removes the breaks, and the confirmation that follows is answered with Ok.
        Helfer.Antwort(QMessageBox::Yes).Antwort(QMessageBox::Ok);
        Form.PuSeitenumbruchEntfernen->trigger();
        QCOMPARE(Helfer.Offen(), 0);
        QCOMPARE(Helfer.Texte, (QStringList{"Sollen alle Seitenumbrüche entfernt werden?",
                                            "Es wurden alle Seitenumbrüche entfernt!"}));
        QCOMPARE(Helfer.Symbole, (QList<QMessageBox::Icon>{QMessageBox::Question, QMessageBox::Information}));
        QCOMPARE(Helfer.Unerwartet, 0);
    }
    QCOMPARE(Form.Text(), QStringLiteral("Woche 1\nWoche 2Ende"));
    QCOMPARE(Form.RichEdit1->textCursor().position(), 0);
    // With no break left, removal is disabled at once.
    QVERIFY(!Form.PuSeitenumbruchEntfernen->isEnabled());
    // Undo brings them back in one step.
    Form.RichEdit1->undo();
    QCOMPARE(Form.Text(), QStringLiteral("\fWoche 1\n\fWoche 2\f\fEnde\f"));
}

void TstReAnsicht::entfernenOhneUmbruch() {
    TReAnsichtForm Form;
    Zeigen(Form, QStringLiteral("Woche 1\r\nWoche 2"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    emit Form.RichEdit1->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY(Form.PopupMenu1->isVisible());
    QVERIFY(!Form.PuSeitenumbruchEntfernen->isEnabled());
    Form.PopupMenu1->close();
    TModalHelfer Helfer;
    // Called directly, past the disabled menu item. Without a break it asks nothing and changes
    // nothing.
    Form.PuSeitenumbruchEntfernenClick();
    Helfer.RuheAbwarten();
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Form.Text(), QStringLiteral("Woche 1\nWoche 2"));
}

void TstReAnsicht::undoNachAnzeigen() {
    TReAnsichtForm Form;
    Zeigen(Form, QStringLiteral("Übersicht"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    QTest::keyClicks(Form.RichEdit1, QStringLiteral("x"));
    QVERIFY(Form.PuRueck->isEnabled());
    Form.hide();
    // Shown again: the edits of the last showing cannot be undone, and the caret is at the start.
    Form.RichEdit1->moveCursor(QTextCursor::End);
    Form.show();
    QApplication::setActiveWindow(&Form); // the offscreen platform activates a window only at its first showing
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    // Showing the form again clears the undo history, so Ctrl+Z keeps "xÜbersicht", and the caret,
    // moved to the end before, is back at 0.
    QVERIFY(!Form.PuRueck->isEnabled());
    QTest::keyClick(Form.RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form.Text(), QStringLiteral("xÜbersicht"));
    QCOMPARE(Form.RichEdit1->textCursor().position(), 0);
}

void TstReAnsicht::dateiBytes_data() {
    // Art is cast straight to TDateiArt, so these numbers must match that enum's values. The row
    // names say which type each is meant to be.
    QTest::addColumn<int>("Art");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Hex");
    // Each row fixes the exact bytes, as spaced hex, for one text and type. The row names give the
    // case covered: unmappable characters, mixed line endings, a kept page break, a surrogate
    // pair, or the empty text.
    QTest::newRow("ANSI Umlaute") << 2 << "Grüße Ä"
                                  << "47 72 FC DF 65 20 C4 0D 0A";
    QTest::newRow("ANSI Euro") << 2 << "5 €"
                               << "35 20 80 0D 0A";
    QTest::newRow("ANSI Anführungen") << 2 << "„x“ – …"
                                      << "84 78 93 20 96 20 85 0D 0A";
    QTest::newRow("ANSI nicht darstellbar") << 2 << "π😀Ł"
                                            << "3F 3F 3F 0D 0A";
    QTest::newRow("ANSI Zeilenenden") << 2 << "a\nb\rc\r\nd"
                                      << "61 0D 0A 62 0D 0A 63 0D 0A 64 0D 0A";
    QTest::newRow("ANSI endet mit Zeilenende") << 2 << "a\r\n"
                                               << "61 0D 0A";
    QTest::newRow("ANSI Leerzeilen") << 2 << "\n\n"
                                     << "0D 0A 0D 0A";
    QTest::newRow("ANSI Seitenumbruch bleibt") << 2 << "a\fb"
                                               << "61 0C 62 0D 0A";
    QTest::newRow("ANSI leer") << 2 << ""
                               << "";
    QTest::newRow("Unicode") << 3 << "Aä€"
                             << "FF FE 41 00 E4 00 AC 20 0D 00 0A 00";
    QTest::newRow("Unicode Zeilenenden") << 3 << "a\nb\r"
                                         << "FF FE 61 00 0D 00 0A 00 62 00 0D 00 0A 00";
    QTest::newRow("Unicode Surrogatpaar") << 3 << "😀"
                                          << "FF FE 3D D8 00 DE 0D 00 0A 00";
    QTest::newRow("Unicode Seitenumbruch") << 3 << "\f"
                                           << "FF FE 0C 00 0D 00 0A 00";
}

void TstReAnsicht::dateiBytes() {
    QFETCH(int, Art);
    QFETCH(QString, Text);
    QFETCH(QString, Hex);
    const TSchrift Schrift = Punktschrift(QStringLiteral("DejaVu Sans"), 12);
    // The bytes are compared as hex text in the form of the Hex column, so a mismatch shows each
    // byte.
    QCOMPARE(AlsHex(DateiBytes(Text, static_cast<TDateiArt>(Art), Schrift)), Hex);

    // Written to a file, byte for byte, replacing what was there.
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("Übersicht.TXT"));
    // The file is first filled with 100 bytes, more than any row expects, so only a full
    // replacement leaves exactly the bytes of Hex, or an empty file for the empty row.
    QVERIFY(DateiSchreiben(Pfad, QByteArray(100, 'x')));
    QString Fehler;
    QVERIFY2(TextInDateiSpeichernOk(Pfad, Text, static_cast<TDateiArt>(Art), Schrift, Fehler), qPrintable(Fehler));
    QCOMPARE(AlsHex(DateiInhalt(Pfad)), Hex);
}

void TstReAnsicht::rtfSchrift() {
    // The document carries the user font: face, size in half points, style, colour.
    QFont Schrift(QStringLiteral("DejaVu Serif"), 13);
    Schrift.setItalic(true);
    Schrift.setUnderline(true);
    // Italic, underline and a custom colour are combined. For example, 13 points are written as
    // \fs26, and the colour becomes entry 1 of the colour table, used by \cf1.
    const QByteArray Rtf = DateiBytes(QStringLiteral("x"), TDateiArt::Rtf, {Schrift, QColor(0, 128, 255)});
    QVERIFY2(Rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Serif;}}"), Rtf.constData());
    QVERIFY2(Rtf.contains("{\\colortbl ;\\red0\\green128\\blue255;}"), Rtf.constData());
    QVERIFY2(Rtf.contains("\\cf1\\fs26\\i\\ul "), Rtf.constData());

    // A font sized in pixels is written with its size in points on the screen.
    const double Dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const TRtfSchrift AusPixeln = RtfSchrift({Pixel(32), Qt::black});
    // For example, at 96 dpi, 32 * 72 / 96 = 24 points. The tolerance only absorbs rounding.
    QVERIFY2(qAbs(AusPixeln.Punkte - 32 * 72.0 / Dpi) < 0.01, qPrintable(QString::number(AusPixeln.Punkte)));
    QCOMPARE(AusPixeln.Name, QStringLiteral("DejaVu Sans"));
    QVERIFY(!AusPixeln.FettS);

    // Without a colour of its own the text is black.
    const TRtfSchrift OhneFarbe = RtfSchrift({QFont(QStringLiteral("Arial"), 10), QColor()});
    // An invalid QColor gives 0, 0, 0, that is black.
    QCOMPARE(QList<int>({OhneFarbe.Rot, OhneFarbe.Gruen, OhneFarbe.Blau}), QList<int>({0, 0, 0}));
}

void TstReAnsicht::rtfMitUnrtf() {
    if (!Vorhanden(QStringLiteral("unrtf")))
        QSKIP("unrtf is not installed (Debian package unrtf, see scripts/pakete.sh)");
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("x.RTF"));
    QString Fehler;
    // The text holds braces and a backslash, which RTF must escape, plus a non-ASCII letter and a
    // page break, so the output shows whether each came through.
    const QString Text = QStringLiteral("Klasse: 7b\r\nFach: Deutsch {Kurs}\r\n\fÄnderung: C:\\Schule\r\nEnde");
    QVERIFY(TextInDateiSpeichernOk(Pfad, Text, TDateiArt::Rtf, Punktschrift(QStringLiteral("DejaVu Serif"), 12, true),
                                   Fehler));
    // Everything up to and including the first dashed line is skipped, and only the text after it
    // is compared.
    const QByteArray Ausgabe = Werkzeug(QStringLiteral("unrtf"), {QStringLiteral("--text"), Pfad}, Fehler);
    QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
    const QByteArray Linie("-----------------\n");
    QVERIFY2(Ausgabe.contains(Linie), Ausgabe.constData());
    // unrtf writes Latin-1 and ends a page like a line.
    QCOMPARE(QString::fromLatin1(Ausgabe.mid(Ausgabe.indexOf(Linie) + Linie.size())),
             QStringLiteral("Klasse: 7b\nFach: Deutsch {Kurs}\n\nÄnderung: C:\\Schule\nEnde\n"));
    // The HTML output shows the font face and bold from Punktschrift(..., 12, true), and the page
    // break as a rule.
    const QString Html = QString::fromUtf8(Werkzeug(QStringLiteral("unrtf"), {QStringLiteral("--html"), Pfad}, Fehler));
    QVERIFY2(Html.contains(QStringLiteral("<font face=\"DejaVu Serif\">")), qPrintable(Html));
    QVERIFY2(Html.contains(QStringLiteral("<b>")), qPrintable(Html));
    QVERIFY2(Html.contains(QStringLiteral("<hr>")), qPrintable(Html)); // the page break
}

void TstReAnsicht::speichernFehler() {
    QTemporaryDir Ordner;
    // The folder "fehlt" is never created, so writing fails. The error names the file, and no file
    // is left behind.
    const QString Pfad = Ordner.filePath(QStringLiteral("fehlt/x.TXT"));
    QString Fehler;
    QVERIFY(
        !TextInDateiSpeichernOk(Pfad, QStringLiteral("a"), TDateiArt::Text, Punktschrift("DejaVu Sans", 12), Fehler));
    QVERIFY2(Fehler.contains(QStringLiteral("x.TXT")), qPrintable(Fehler));
    QVERIFY(!QFile::exists(Pfad));

    // Shown to the user as an error; the focus is given back all the same. The folder vanishes between the
    // dialog and the writing, as when a stick is pulled.
    TReAnsichtForm Form;
    Zeigen(Form, QStringLiteral("Text"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    QTemporaryDir Stick;
    const QString Ziel = Stick.filePath(QStringLiteral("weg/x.TXT"));
    QVERIFY(QDir(Stick.path()).mkdir(QStringLiteral("weg")));
    TModalHelfer Helfer;
    // "weg" exists while the dialog checks the name and is removed by the step's last action
    // before the form writes. The failure therefore comes from writing, and the Critical message
    // gets Ok.
    Helfer
        .Dann(Speichern(2, Ziel, nullptr, nullptr,
                        [&Stick] { QDir(Stick.filePath(QStringLiteral("weg"))).removeRecursively(); }))
        .Antwort(QMessageBox::Ok);
    QTest::keyClick(Form.RichEdit1, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(Helfer.Offen(), 0);
    // Exactly one Critical message. Its text starts with the path in native separators and may go
    // on with the reason.
    QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Critical});
    QVERIFY2(
        Helfer.Texte.value(0).startsWith(
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden!").arg(QDir::toNativeSeparators(Ziel))),
        qPrintable(Helfer.Texte.value(0)));
    // The form's own focus widget is back in the text at once. The application's focus follows
    // only when the window is active again.
    QCOMPARE(Form.focusWidget(), Form.RichEdit1);
    QApplication::setActiveWindow(&Form); // as the window system does when the dialog has gone
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    QCOMPARE(Form.Text(), QStringLiteral("Text"));
}

void TstReAnsicht::speichernDialog() {
    QTemporaryDir Ordner;
    TReAnsichtForm Form;
    // The text has umlauts, the euro sign, a page break and π, a character from the "nicht
    // darstellbar" row of dateiBytes, so each file type shows how it stores them.
    const QString Text = QStringLiteral("Woche 12\r\nGrüße, 5 €\r\n\fπ");
    Zeigen(Form, Text);
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    QCOMPARE(Form.SaveDialog1->nameFilters(), Filter);
    QCOMPARE(Form.SaveDialog1->selectedNameFilter(), Filter.at(0));
    QCOMPARE(Form.SaveDialog1->defaultSuffix(), QStringLiteral("RTF"));
    QCOMPARE(Form.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
    // Overwrite confirmation stays on, which lets ueberschreiben get its question.
    QVERIFY(!Form.SaveDialog1->testOption(QFileDialog::DontConfirmOverwrite));

    // Through the button, as ANSI text: the focus comes back to the button.
    const QString Erste = Ordner.filePath(QStringLiteral("erste.TXT"));
    {
        TModalHelfer Helfer;
        QString FilterVorher;
        // Saved as type 2. FilterVorher records that the first save starts on the RTF filter.
        Helfer.Dann(Speichern(2, Erste, nullptr, &FilterVorher));
        Form.Button2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), Form.Button2);
        QTest::keyClick(Form.Button2, Qt::Key_Space);
        QCOMPARE(Helfer.Offen(), 0);
        QCOMPARE(Helfer.Unerwartet, 0);
        QCOMPARE(FilterVorher, Filter.at(0));
    }
    QCOMPARE(AlsHex(DateiInhalt(Erste)),
             QStringLiteral("57 6F 63 68 65 20 31 32 0D 0A 47 72 FC DF 65 2C 20 35 20 80 0D 0A 0C 3F 0D 0A"));
    QCOMPARE(Form.focusWidget(), Form.Button2);
    QApplication::setActiveWindow(&Form); // as the window system does when the dialog has gone
    QTRY_COMPARE(QApplication::focusWidget(), Form.Button2);

    // Ctrl+U in the text, as Unicode text under a name without extension: the dialog offers the last file and
    // type, the chosen type gives the extension, the focus comes back to the text.
    Form.RichEdit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    {
        TModalHelfer Helfer;
        QString Angeboten;
        QString FilterVorher;
        // The name has no extension, so the Unicode filter makes it "zweite.TXT". The dialog
        // opened on the previous file and type, "erste.TXT" and "Textdokument".
        Helfer.Dann(Speichern(3, Ordner.filePath(QStringLiteral("zweite")), &Angeboten, &FilterVorher));
        QTest::keyClick(Form.RichEdit1, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(Helfer.Offen(), 0);
        QCOMPARE(Helfer.Unerwartet, 0);
        QCOMPARE(FilterVorher, Filter.at(1));
        QCOMPARE(Angeboten, Erste);
    }
    const QByteArray Unicode = DateiInhalt(Ordner.filePath(QStringLiteral("zweite.TXT")));
    QVERIFY2(Unicode.startsWith("\xFF\xFE"), qPrintable(AlsHex(Unicode.left(4))));
    QVERIFY(Unicode.endsWith(QByteArray("\r\0\n\0", 4)));
    // Beyond the first bytes and the last line end, the whole file must equal DateiBytes for the
    // form's font, so saving and DateiBytes agree.
    QCOMPARE(Unicode, DateiBytes(Text, TDateiArt::UnicodeText, Form.Schrift()));
    QCOMPARE(Form.focusWidget(), Form.RichEdit1);
    QApplication::setActiveWindow(&Form); // as the window system does when the dialog has gone
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);

    // The context menu's item, as Rich Text: the extension RTF.
    {
        TModalHelfer Helfer;
        // Saved as Rich Text through the context menu's item, so "dritte" gets the extension RTF.
        Helfer.Dann(Speichern(1, Ordner.filePath(QStringLiteral("dritte"))));
        Form.PuSpeichern->trigger();
        QCOMPARE(Helfer.Offen(), 0);
    }
    QCOMPARE(DateiInhalt(Ordner.filePath(QStringLiteral("dritte.RTF"))),
             DateiBytes(Text, TDateiArt::Rtf, Form.Schrift()));
    // Saving leaves the text itself unchanged, with LF breaks as Text returns them.
    QCOMPARE(Form.Text(), QStringLiteral("Woche 12\nGrüße, 5 €\n\fπ"));
}

void TstReAnsicht::speichernAbbrechen() {
    QTemporaryDir Ordner;
    TReAnsichtForm Form;
    Zeigen(Form, QStringLiteral("Text"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    Form.Button2->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Form.Button2);
    TModalHelfer Helfer;
    Helfer.Dann(Abbrechen());
    QTest::keyClick(Form.Button2, Qt::Key_Space);
    QCOMPARE(Helfer.Offen(), 0);
    QCOMPARE(Helfer.Unerwartet, 0);
    QCOMPARE(Form.focusWidget(), Form.Button2);
    QApplication::setActiveWindow(&Form); // as the window system does when the dialog has gone
    QTRY_COMPARE(QApplication::focusWidget(), Form.Button2);
    // Cancel writes nothing: the folder stays empty, and the focus returns to the button that
    // started the save.
    QVERIFY(QDir(Ordner.path()).isEmpty());
}

void TstReAnsicht::ueberschreiben() {
    QTemporaryDir Ordner;
    const QString Pfad = Ordner.filePath(QStringLiteral("alt.TXT"));
    QVERIFY(DateiSchreiben(Pfad, "vorher"));
    TReAnsichtForm Form;
    Zeigen(Form, QStringLiteral("neu"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    {
        // The dialog asks before it replaces a file; No leaves it.
        TModalHelfer Helfer;
        // The steps in order: the save dialog picks the existing file, its overwrite question gets
        // No, and the dialog, still open after that, is then cancelled.
        Helfer.Dann(Speichern(2, Pfad)).Antwort(QMessageBox::No).Dann(Abbrechen());
        QTest::keyClick(Form.RichEdit1, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(Helfer.Offen(), 0);
        // Exactly one message text was collected: the overwrite question.
        QCOMPARE(Helfer.Texte.size(), 1);
    }
    QCOMPARE(DateiInhalt(Pfad), QByteArray("vorher"));
    QCOMPARE(Form.focusWidget(), Form.RichEdit1);
    QApplication::setActiveWindow(&Form); // as the window system does when the dialog has gone
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    {
        TModalHelfer Helfer;
        Helfer.Dann(Speichern(2, Pfad)).Antwort(QMessageBox::Yes);
        QTest::keyClick(Form.RichEdit1, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(Helfer.Offen(), 0);
        QCOMPARE(Helfer.Unerwartet, 0);
    }
    // The new text replaces the old one completely, with a line end after its last line.
    QCOMPARE(DateiInhalt(Pfad), QByteArray("neu\r\n"));
}

void TstReAnsicht::ohneDrucker() {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has printers; the message for none cannot be shown");
    TReAnsichtForm Form;
    Zeigen(Form, QStringLiteral("Text"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    Form.Button3->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Form.Button3);
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Ok);
        // Alt+D is the accelerator of "&Drucken..." on Button1, pressed while Button3 has the
        // focus.
        QTest::keyClick(Form.Button3, Qt::Key_D, Qt::AltModifier); // the button clicks a moment later
        QTRY_COMPARE(Helfer.Offen(), 0);
        QCOMPARE(Helfer.Texte, QStringList{"Es ist kein Drucker installiert!"});
        QCOMPARE(Helfer.Symbole, QList<QMessageBox::Icon>{QMessageBox::Information});
    }
    // The print command puts the focus into the text first.
    QCOMPARE(Form.focusWidget(), Form.RichEdit1);
    QApplication::setActiveWindow(&Form); // as the window system does when the dialog has gone
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    {
        TModalHelfer Helfer;
        Helfer.Antwort(QMessageBox::Ok);
        // Ctrl+P from the text gives the same message and leaves the form open.
        QTest::keyClick(Form.RichEdit1, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(Helfer.Offen(), 0);
        QCOMPARE(Helfer.Texte, QStringList{"Es ist kein Drucker installiert!"});
    }
    QCOMPARE(Form.focusWidget(), Form.RichEdit1);
    QVERIFY(Form.isVisible());
}

void TstReAnsicht::druckSeiten_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QStringList>("Seiten"); // the lines of each page, joined by "|"
    QTest::newRow("eine Zeile") << "Woche 1" << QStringList{"Woche 1"};
    QTest::newRow("zwei Absätze") << "Woche 1\r\nWoche 2" << QStringList{"Woche 1|Woche 2"};
    // A break starts a new page wherever it stands, even inside a line. A break at the end, even
    // before a final CRLF, adds no page, while one at the start or two in a row give an empty
    // page, the "" entry.
    QTest::newRow("Seitenumbruch dazwischen") << "Woche 1\r\n\fWoche 2" << QStringList{"Woche 1", "Woche 2"};
    QTest::newRow("Seitenumbruch in der Zeile") << "Woche 1\fWoche 2" << QStringList{"Woche 1", "Woche 2"};
    QTest::newRow("Seitenumbruch am Ende") << "Woche 1\f" << QStringList{"Woche 1"};
    QTest::newRow("Seitenumbruch am Ende mit Zeilenende") << "Woche 1\f\r\n" << QStringList{"Woche 1"};
    QTest::newRow("Seitenumbruch am Anfang") << "\fWoche 1" << QStringList{"", "Woche 1"};
    QTest::newRow("zwei Seitenumbrüche") << "a\r\n\f\fb" << QStringList{"a", "", "b"};
    QTest::newRow("drei Seiten") << "Deutsch\r\n\fMathe\r\nZeile\r\n\fSport\r\n"
                                 << QStringList{"Deutsch", "Mathe|Zeile", "Sport"};
}

void TstReAnsicht::druckSeiten() {
    QFETCH(QString, Text);
    QFETCH(QStringList, Seiten);
    if (!Vorhanden(QStringLiteral("pdfinfo")) || !Vorhanden(QStringLiteral("pdftotext")))
        QSKIP("pdfinfo and pdftotext are not installed (Debian package poppler-utils, see scripts/pakete.sh)");
    QTemporaryDir Ordner;
    const QString Pdf = Ordner.filePath(QStringLiteral("druck.pdf"));
    QPrinter Drucker(QPrinter::HighResolution);
    PdfDrucker(Drucker, Pdf);
    // The title becomes the printer's document name with "Drucke " in front, which pdfinfo then
    // reads back as the PDF title.
    QVERIFY(TextDruckenOk(Drucker, QStringLiteral("Übersicht von Woche 12/2024"), Text,
                          Punktschrift(QStringLiteral("DejaVu Sans"), 12)));
    QCOMPARE(Drucker.docName(), QStringLiteral("Drucke Übersicht von Woche 12/2024"));
    QString Fehler;
    QCOMPARE(PdfInfo(Pdf, QStringLiteral("Title:"), Fehler), QStringLiteral("Drucke Übersicht von Woche 12/2024"));
    QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
    // The page count is compared as text, the way pdfinfo prints it.
    QCOMPARE(PdfInfo(Pdf, QStringLiteral("Pages:"), Fehler), QString::number(Seiten.size()));
    QStringList Gedruckt;
    // The lines of each page are joined by "|" to match the Seiten column, so an empty page gives
    // "".
    for (const QString &Seite : PdfSeiten(Pdf, Fehler))
        Gedruckt.append(NichtLeereZeilen(Seite).join(QLatin1Char('|')));
    QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
    QCOMPARE(Gedruckt, Seiten);
}

void TstReAnsicht::druckVolleSeiten() {
    // A long text fills pages one after the other: every line once, in order, none lost at a page's end; a page
    // break starts the next page at once.
    if (!Vorhanden(QStringLiteral("pdfinfo")) || !Vorhanden(QStringLiteral("pdftotext")))
        QSKIP("pdfinfo and pdftotext are not installed (Debian package poppler-utils, see scripts/pakete.sh)");
    QTemporaryDir Ordner;
    // A title with 150 numbered lines, then a break and two more lines. At 10 points this needs at
    // least three pages, and at 24 points more.
    const QString Text = Tabelle(QStringLiteral("Teil A"), 150) + QStringLiteral("\fTeil B\r\nZeile 151\r\n");
    // Prints Text at APunkte into ADatei, puts the pages as pdftotext splits them into ASeiten,
    // and returns false if printing or reading failed.
    const auto Drucken = [&](int APunkte, const QString &ADatei, QStringList &ASeiten) {
        QPrinter Drucker(QPrinter::HighResolution);
        PdfDrucker(Drucker, Ordner.filePath(ADatei));
        QString Fehler;
        const bool OkS = TextDruckenOk(Drucker, QStringLiteral("Übersicht aller Wochen"), Text,
                                       Punktschrift(QStringLiteral("DejaVu Sans"), APunkte));
        ASeiten = PdfSeiten(Ordner.filePath(ADatei), Fehler);
        return OkS && Fehler.isEmpty();
    };
    QStringList Klein;
    QStringList Gross;
    QVERIFY(Drucken(10, QStringLiteral("klein.pdf"), Klein));
    QVERIFY(Drucken(24, QStringLiteral("gross.pdf"), Gross));
    QVERIFY2(Klein.size() >= 3, qPrintable(QString::number(Klein.size())));
    QVERIFY2(Gross.size() > Klein.size(),
             qPrintable(QStringLiteral("%1 pages at 24 pt, %2 at 10 pt").arg(Gross.size()).arg(Klein.size())));
    for (const QStringList &Seiten : {Klein, Gross}) {
        QStringList Zeilen;
        int TeilB = -1;
        for (int Nr = 0; Nr < Seiten.size(); ++Nr) {
            const QStringList Auf = NichtLeereZeilen(Seiten.at(Nr));
            QVERIFY2(!Auf.isEmpty(), "an empty page");
            if (Auf.constFirst() == QStringLiteral("Teil B"))
                TeilB = Nr;
            Zeilen += Auf;
        }
        // The expected lines are the text's own lines with breaks and carriage returns removed, so
        // a line lost or doubled at a page end shows up here.
        const QStringList Erwartet =
            NichtLeereZeilen(QString(Text).remove(QLatin1Char('\f')).remove(QLatin1Char('\r')));
        // On a mismatch the full list is printed, because QCOMPARE on lists names only the first
        // difference.
        if (Zeilen != Erwartet)
            qWarning() << Zeilen;
        QCOMPARE(Zeilen, Erwartet);
        // The break must have made "Teil B", found as a page's first line above, the first line of
        // the last page.
        QVERIFY2(TeilB == Seiten.size() - 1, "the page break did not start the last page");
        // The page before the break ends with the last line before it, however full it is.
        QCOMPARE(NichtLeereZeilen(Seiten.at(TeilB - 1)).constLast(), QStringLiteral("Zeile 150"));
    }
}

void TstReAnsicht::druckLangerAbsatz() {
    // One paragraph longer than a page wraps at the page width and goes on on the next page, every word once.
    if (!Vorhanden(QStringLiteral("pdfinfo")) || !Vorhanden(QStringLiteral("pdftotext")))
        QSKIP("pdfinfo and pdftotext are not installed (Debian package poppler-utils, see scripts/pakete.sh)");
    QStringList Woerter;
    // 1500 distinct words in one paragraph without a line break, which at 14 points is more than a
    // page.
    for (int Nr = 1; Nr <= 1500; ++Nr)
        Woerter.append(QStringLiteral("Wort%1").arg(Nr));
    QTemporaryDir Ordner;
    const QString Pdf = Ordner.filePath(QStringLiteral("absatz.pdf"));
    QPrinter Drucker(QPrinter::HighResolution);
    PdfDrucker(Drucker, Pdf);
    QVERIFY(TextDruckenOk(Drucker, QStringLiteral("x"), Woerter.join(QLatin1Char(' ')),
                          Punktschrift(QStringLiteral("DejaVu Sans"), 14)));
    QString Fehler;
    const QStringList Seiten = PdfSeiten(Pdf, Fehler);
    QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
    QVERIFY2(Seiten.size() >= 2, qPrintable(QString::number(Seiten.size())));
    static const QRegularExpression Leer(QStringLiteral("\\s+"));
    // Joined across pages and split on any whitespace, every word must come once and in order.
    // Line wraps and page ends count only as spaces.
    QCOMPARE(Seiten.join(QLatin1Char(' ')).split(Leer, Qt::SkipEmptyParts), Woerter);
    // Every page, the last one included, must carry more than ten lines.
    for (const QString &Seite : Seiten)
        QVERIFY2(NichtLeereZeilen(Seite).size() > 10, "a page with only a few lines");
}

void TstReAnsicht::druckSchrift() {
    if (!Vorhanden(QStringLiteral("pdffonts")) || !Vorhanden(QStringLiteral("pdfinfo")))
        QSKIP("pdffonts and pdfinfo are not installed (Debian package poppler-utils, see scripts/pakete.sh)");
    QTemporaryDir Ordner;
    const QString Text = Tabelle(QStringLiteral("Fett"), 100);
    QString Fehler;
    // Prints Text in ASchrift and red into ADatei and returns pdfinfo's page count, or -1 if
    // printing failed. A count pdfinfo could not give reads as 0 through toInt.
    const auto Seiten = [&](const QFont &ASchrift, const QString &ADatei) {
        QPrinter Drucker(QPrinter::HighResolution);
        PdfDrucker(Drucker, Ordner.filePath(ADatei));
        if (!TextDruckenOk(Drucker, QStringLiteral("Übersicht"), Text, {ASchrift, Qt::red}))
            return -1;
        return PdfInfo(Ordner.filePath(ADatei), QStringLiteral("Pages:"), Fehler).toInt();
    };
    QFont Pixelschrift = Pixel(16, QStringLiteral("DejaVu Serif"));
    Pixelschrift.setBold(true);
    const int PixelSeiten = Seiten(Pixelschrift, QStringLiteral("pixel.pdf"));
    const QString Fonts =
        QString::fromUtf8(Werkzeug(QStringLiteral("pdffonts"), {Ordner.filePath("pixel.pdf")}, Fehler));
    QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
    // The bold serif face must be embedded, and no sans face at all.
    QVERIFY2(Fonts.contains(QStringLiteral("DejaVuSerif-Bold")), qPrintable(Fonts));
    QVERIFY2(!Fonts.contains(QStringLiteral("DejaVuSans")), qPrintable(Fonts));
    // In the user font's colour.
    if (Vorhanden(QStringLiteral("pdftoppm"))) {
        // Page 1 is rendered at 40 dpi into seite.png. -singlefile keeps the page number out of
        // the file name.
        Werkzeug(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  Ordner.filePath("pixel.pdf"), Ordner.filePath("seite")},
                 Fehler);
        QVERIFY2(Fehler.isEmpty(), qPrintable(Fehler));
        const QImage Bild(Ordner.filePath(QStringLiteral("seite.png")));
        QVERIFY(!Bild.isNull());
        int Rot = 0;
        int Andere = 0;
        for (int Y = 0; Y < Bild.height(); ++Y)
            for (int X = 0; X < Bild.width(); ++X) {
                const QColor Punkt = Bild.pixelColor(X, Y);
                // Strongly red pixels count as text. A dark pixel that is not reddish fails the
                // test, while anti-aliased edges blended with white keep red above 200 and count
                // as neither.
                if (Punkt.red() > 200 && Punkt.green() < 100 && Punkt.blue() < 100)
                    ++Rot;
                else if (Punkt.red() < 200 && Punkt.lightness() < 200)
                    ++Andere;
            }
        // More than 100 red pixels and not a single dark pixel of another colour.
        QVERIFY2(Rot > 100 && Andere == 0, qPrintable(QStringLiteral("%1 red, %2 dark").arg(Rot).arg(Andere)));
    }

    // A font sized in pixels prints at its size on the screen, not in printer pixels.
    QFont Punkte(QStringLiteral("DejaVu Serif"));
    // 16 pixels are converted to points at the screen's dpi, for example 12 points at 96 dpi.
    // Equal page counts then show the pixel font printed at its screen size.
    Punkte.setPointSizeF(16 * 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    Punkte.setBold(true);
    const int PunktSeiten = Seiten(Punkte, QStringLiteral("punkte.pdf"));
    // At least two pages, so that a font of another size would change the count.
    QVERIFY2(PunktSeiten >= 2, qPrintable(QString::number(PunktSeiten)));
    QCOMPARE(PixelSeiten, PunktSeiten);
}

void TstReAnsicht::druckSeitenbereich() {
    // A page range left on the printer by the print dialog does not shorten the print.
    if (!Vorhanden(QStringLiteral("pdfinfo")))
        QSKIP("pdfinfo is not installed (Debian package poppler-utils, see scripts/pakete.sh)");
    QTemporaryDir Ordner;
    const QString Pdf = Ordner.filePath(QStringLiteral("druck.pdf"));
    QPrinter Drucker(QPrinter::HighResolution);
    PdfDrucker(Drucker, Pdf);
    // Only page 2 is selected, as a print dialog could leave it. Afterwards the range reads as all
    // pages, and all three pages of "1\f2\f3" reach the PDF.
    Drucker.setPrintRange(QPrinter::PageRange);
    Drucker.setFromTo(2, 2);
    QVERIFY(TextDruckenOk(Drucker, QStringLiteral("x"), QStringLiteral("1\f2\f3"),
                          Punktschrift(QStringLiteral("DejaVu Sans"), 12)));
    QCOMPARE(Drucker.printRange(), QPrinter::AllPages);
    QString Fehler;
    QCOMPARE(PdfInfo(Pdf, QStringLiteral("Pages:"), Fehler), QStringLiteral("3"));
}

void TstReAnsicht::escape() {
    TReAnsichtForm Form;
    Form.setWindowTitle(QStringLiteral("Übersicht eines Monats"));
    Form.TextZuweisen(QStringLiteral("Woche 1\r\nWoche 2"));
    bool HaengtS = false;
    // MitExec runs the form through exec and calls the lambda meanwhile. HaengtS set means the
    // viewer did not close, as the failure message says.
    const int Ergebnis = MitExec(
        Form,
        [&Form] {
            QTest::keyClicks(Form.RichEdit1, QStringLiteral("neu"));
            QTest::keyClick(Form.RichEdit1, Qt::Key_Escape);
        },
        HaengtS);
    QVERIFY2(!HaengtS, "Escape in the text did not close the viewer");
    // Escape rejects the viewer, and the typed "neu" stays in the text.
    QCOMPARE(Ergebnis, int(QDialog::Rejected));
    // The edited text stays until the next overview replaces it.
    QCOMPARE(Form.Text(), QStringLiteral("neuWoche 1\nWoche 2"));
}

void TstReAnsicht::schliessen() {
    TReAnsichtForm Form;
    Form.TextZuweisen(QStringLiteral("x"));
    bool HaengtS = false;
    // Enter in the text is a line break, not the default button; "&Schließen" ends the viewer.
    const int Ergebnis = MitExec(
        Form,
        [&Form] {
            // The button's accelerator needs the window to be active.
            if (!QTest::qWaitForWindowActive(&Form))
                return;
            // Return inserts a line break at the caret, which starts at 0, giving "\nx", instead
            // of pressing the default Button1.
            QTest::keyClick(Form.RichEdit1, Qt::Key_Return);
            // Alt+S is the accelerator of "&Schließen", which ends exec with Rejected.
            QTest::keyClick(Form.RichEdit1, Qt::Key_S, Qt::AltModifier);
        },
        HaengtS);
    QVERIFY(!HaengtS);
    QCOMPARE(Ergebnis, int(QDialog::Rejected));
    QCOMPARE(Form.Text(), QStringLiteral("\nx"));
}

void TstReAnsicht::namenUndTabfolge() {
    TReAnsichtForm Form;
    QCOMPARE(Form.Button1->text(), QStringLiteral("&Drucken..."));
    QCOMPARE(Form.Button2->text(), QStringLiteral("S&peichern..."));
    QCOMPARE(Form.Button3->text(), QStringLiteral("&Schließen"));
    // Button1 is the default button, yet Return in the text does not press it, as schliessen
    // shows.
    QVERIFY(Form.Button1->isDefault());
    for (QWidget *Steuer : QList<QWidget *>{Form.RichEdit1, Form.Button1, Form.Button2, Form.Button3, Form.PopupMenu1})
        QVERIFY2(!Steuer->accessibleName().isEmpty(), qPrintable(Steuer->objectName()));
    QCOMPARE(Form.Button1->accessibleName(), QStringLiteral("Drucken..."));
    QCOMPARE(Form.Button3->accessibleName(), QStringLiteral("Schließen"));

    Zeigen(Form, QStringLiteral("x"));
    QTRY_COMPARE(QApplication::focusWidget(), Form.RichEdit1);
    // Tab leaves the text instead of typing a tab.
    for (QWidget *Naechstes : QList<QWidget *>{Form.Button1, Form.Button2, Form.Button3, Form.RichEdit1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), Naechstes);
    }
    QCOMPARE(Form.Text(), QStringLiteral("x"));
}

void TstReAnsicht::schrift() {
    TReAnsichtForm Form;
    // The button text colour before the change, kept to show that the user colour does not reach
    // the buttons.
    const QColor KnopfText = Form.Button1->palette().color(QPalette::ButtonText);
    QFont Schrift = Pixel(20, QStringLiteral("DejaVu Serif"));
    Schrift.setItalic(true);
    // The text box takes family, style and both colours. The buttons take only the family, not
    // italic and not the colours.
    Form.SchriftartZuweisen({Schrift, Qt::red}, QColor(255, 255, 0));
    QCOMPARE(Form.RichEdit1->font().family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(Form.RichEdit1->font().italic());
    QCOMPARE(Form.RichEdit1->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(Form.RichEdit1->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(Form.Button1->font().family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(!Form.Button1->font().italic());
    QCOMPARE(Form.Button1->palette().color(QPalette::ButtonText), KnopfText);
    // Printing and saving use the text box's font and colour.
    QCOMPARE(Form.Schrift().Font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(Form.Schrift().Farbe, QColor(Qt::red));
}

void TstReAnsicht::textBleibt() {
    // Every character the opener hands over comes back as it was, line breaks as LF.
    TReAnsichtForm Form;
    // A no-break space, a tab, a form feed and a character outside the Basic Multilingual Plane
    // stay as they are. CRLF, a lone CR and LF each become one LF.
    const QString Text = QStringLiteral("a\u00A0b\tc\r\nd\re\n\ff😀");
    Form.TextZuweisen(Text);
    QCOMPARE(Form.Text(), QStringLiteral("a\u00A0b\tc\nd\ne\n\ff😀"));
}

QTEST_MAIN(TstReAnsicht)
#include "tst_reansicht.moc"
