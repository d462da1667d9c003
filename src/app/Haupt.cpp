#include "app/Haupt.h"

#include "app/Einstellungen.h"
#include "app/Meldungen.h"
#include "dialogs/Meldungsfenster.h"
#include "data/Heute.h"
#include "data/Kalender.h"
#include "data/Klassendatei.h"
#include "data/Namen.h"
#include "data/Programm.h"
#include "data/Zeichenersatz.h"
#include "backup/Sichern.h"
#include "dialogs/Bezeichnung.h"
#include "dialogs/Fachliste.h"
#include "dialogs/Feldtext.h"
#include "dialogs/Feldzugang.h"
#include "dialogs/Hintergrund.h"
#include "dialogs/Menueleiste.h"
#include "dialogs/Neu.h"
#include "dialogs/ReAnsicht.h"
#include "dialogs/Schriftdialog.h"
#include "dialogs/Suchen.h"
#include "dialogs/Verschiebliste.h"
#include "dialogs/Wochenliste.h"
#include "util/Klang.h"
#include "util/Ordner.h"

#include <QAccessible>
#include <QAction>
#include <QLocale>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

TOrte TOrte::System() {
    return {::ProgrammOrdner(), ::EigeneDateien()};
}

namespace {
const QString KeinName = QStringLiteral("KeinName");

// 1234567 as 1.234.567.
QString MitPunkten(int AZahl) {
    QString Ziffern = QString::number(AZahl < 0 ? -AZahl : AZahl);
    for (qsizetype Pos = Ziffern.size() - 3; Pos > 0; Pos -= 3)
        Ziffern.insert(Pos, QLatin1Char('.'));
    return AZahl < 0 ? QLatin1Char('-') + Ziffern : Ziffern;
}

// The program's German names of a shortcut: "Strg+N", "Umsch+F3".
QString TastenText(const QKeySequence &ATaste) {
    QString Text = ATaste.toString(QKeySequence::PortableText);
    Text.replace(QStringLiteral("Ctrl+"), QStringLiteral("Strg+"));
    Text.replace(QStringLiteral("Shift+"), QStringLiteral("Umsch+"));
    return Text;
}

// The text field holds line breaks as single characters; the class keeps CR LF.
QString MitCrLfZeilen(const QString &AText) {
    QString Text = AText;
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    Text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return Text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
} // namespace

TForm1::TForm1(const TOrte &AOrte, QWidget *AParent) : QMainWindow(AParent), FOrte(AOrte) {
    FormCreate();
}

TForm1::~TForm1() {
    // Exit: remove the data folder when it is empty; a folder that holds files stays.
    const QString Ordner = OrdnerTeil(FKlasse.Pfad());
    // The lock beside the class file goes first: it is no content of the folder.
    FKlasse.Schliessen();
    if (!Ordner.isEmpty())
        OrdnerEntfernenWennLeer(Ordner);
    SetzeMeldungsZiel(FVorherigesMeldungsZiel);
    // Whatever outlives the window shows in the program's own font again.
    if (QApplication::font() != FAnwendungsschrift)
        QApplication::setFont(FAnwendungsschrift);
}

void TForm1::FormCreate() {
    IsClosing = false;
    setObjectName(QStringLiteral("Form1"));
    FAnwendungsschrift = QApplication::font();

    // The fields, their labels, the buttons and the status bar; positions come from SchalterEinrichten.
    auto *Flaeche = new QWidget(this);
    setCentralWidget(Flaeche);
    // The window always has the size of the work area (ArbeitsbereichAnpassen); its layout only shares that out
    // between menu bar, central area and status bar. A minimum size of the layout's own would undo the fixed size
    // when the layout runs while the window is being fixed.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    Label1 = new QLabel(Flaeche);
    Label2 = new QLabel(Flaeche);
    Label3 = new QLabel(Flaeche);
    Label4 = new QLabel(Flaeche);
    Edit1 = new QLineEdit(Flaeche);
    Edit2 = new QLineEdit(Flaeche);
    Edit3 = new QLineEdit(Flaeche);
    RichEdit1 = new QPlainTextEdit(Flaeche);
    Button1 = new QPushButton(Flaeche);
    Button2 = new QPushButton(Flaeche);
    const QList<QWidget *> Felder{Edit1, Edit2, Edit3, RichEdit1};
    const QList<QLabel *> Labels{Label1, Label2, Label3, Label4};
    for (int Nr = 0; Nr < 4; ++Nr) {
        Felder[Nr]->setObjectName(QStringLiteral("Edit%1").arg(Nr + 1));
        Felder[Nr]->setProperty("Tag", Nr + 1);
        Labels[Nr]->setObjectName(QStringLiteral("Label%1").arg(Nr + 1));
        Labels[Nr]->setBuddy(Felder[Nr]);
        Felder[Nr]->installEventFilter(this);
    }
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->installEventFilter(this);
    Button2->installEventFilter(this);
    for (QLineEdit *Feld : {Edit1, Edit2, Edit3})
        Feld->setReadOnly(true);
    for (QWidget *Feld : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3),
                          static_cast<QWidget *>(RichEdit1)})
        Feldzugang::Ansagbar(Feld);
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setTabChangesFocus(true);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, RichEdit1);
    setTabOrder(RichEdit1, Button1);
    setTabOrder(Button1, Button2);
    connect(RichEdit1->document(), &QTextDocument::contentsChange, this, &TForm1::TextGeaendert);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    // The two panels share the status bar's whole width, placed by SchalterEinrichten: the status bar's own
    // layout would keep a margin and a gap around them.
    statusBar()->setSizeGripEnabled(false);
    StatusPanel0 = new TStatuspanel(statusBar());
    StatusPanel1 = new TStatuspanel(statusBar());
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel0->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StatusPanel1->setAlignment(Qt::AlignCenter);
    // A text wider than its panel goes on in further lines, broken between words; the status bar grows for them.
    StatusPanel0->setWordWrap(true);
    StatusPanel1->setWordWrap(true);
    // No accessible names of their own: a screen reader reads the panels by their texts.

    FKlang = new TKlang(this);
    WiederherstellungEinrichten();
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1Timer();
        FGestartetS = true;
    });

    MenuesAnlegen();
    KontextmenuesAnlegen();
    AnleitungsTasteEinrichten();
    // After each command of the menus, the context menus and their keys: the backup reminder gives the status line
    // back after the first one.
    for (const QMenu *Menue : findChildren<QMenu *>())
        for (QAction *Befehl : Menue->actions())
            if (!Befehl->menu() && !Befehl->isSeparator())
                connect(Befehl, &QAction::triggered, this, &TForm1::SicherungsErinnerungBeenden, Qt::UniqueConnection);
    // No menu reaches past the screen, whatever the user font's size.
    for (QMenu *Menue : findChildren<QMenu *>())
        MenueEinpassen(Menue);

    // The colour dialog keeps the program's background choice, from the first colour "Weiß" on.
    FHintergrundForm = new THintergrundForm(this, 125, 10);
    FHintergrundForm->SetHintergrundNr(1);
    FHintergrund = FHintergrundForm->HintergrundFarbe();
    FWochenlisteForm = new TWochenlisteForm(this);
    FNeuForm = new TNeuForm(this);
    FFachlisteForm = new TFachlisteForm(this);
    FBezeichnungForm = new TBezeichnungForm(this);
    FVerschieblisteForm = new TVerschieblisteForm(this);
    FSuchenForm = new TSuchenForm(this);
    FReAnsichtForm = new TReAnsichtForm(this);
    FSichernForm = new TSichernForm(this);

    // The font dialog's own font, until the settings are read.
    FSchrift = {QFont(QStringLiteral("Courier New"), 14), palette().color(QPalette::WindowText)};

    CaptionZuweisen();
    SetWochendatum(true);
    FStartFachNr = 0;
    SetFilename(QString());
    FMeldungsFenster = std::make_unique<TMeldungsFenster>(this);
    FVorherigesMeldungsZiel = SetzeMeldungsZiel(FMeldungsFenster.get());
    SetFachNr(0);
    SetEintragNr(0);
    // Fonts and layout are applied when the settings are read, before the window is first shown: one font
    // lookup instead of two.
}

void TForm1::CaptionZuweisen() {
    Label1->setText(QStringLiteral("Klasse:"));
    Label2->setText(QStringLiteral("Fach:"));
    Label3->setText(QStringLiteral("Woche:"));
    Label4->setText(QStringLiteral("Text:"));
    // A screen reader names each field by its label.
    Edit1->setAccessibleName(Label1->text());
    Edit2->setAccessibleName(Label2->text());
    Edit3->setAccessibleName(Label3->text());
    RichEdit1->setAccessibleName(Label4->text());
    Button1->setText(QStringLiteral("Neue Woche..."));
    Button2->setText(QStringLiteral("Klasse/Fach wechseln..."));
    setWindowTitle(Programm::Titel);
}

// ---------------------------------------------------------------------------------------------------------
// State and display

bool TForm1::HatFilenameTeil(const QString &APfad) const {
    return APfad.size() > OrdnerTeil(APfad).size();
}

QString TForm1::OrdnerTeil(const QString &APfad) const {
    qsizetype Trenner = APfad.lastIndexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    Trenner = std::max(Trenner, APfad.lastIndexOf(QLatin1Char('\\')));
#endif
    return APfad.left(Trenner + 1);
}

void TForm1::SetFilename(const QString &AValue) {
    FKlasse.SetPfad(AValue);
    const QString Name = HatFilenameTeil(AValue) ? AValue.mid(OrdnerTeil(AValue).size()) : KeinName;
    setWindowTitle(QStringLiteral("%1 - %2").arg(Name, Programm::Titel));
    // Also the name a screen reader gives the minimised window.
    setWindowIconText(windowTitle());
}

qint32 TForm1::HeuteTag() const {
    return HeuteFest != 0 ? HeuteFest : Heute();
}

int TForm1::EintragCount() const {
    if (Daten.Count() == 0 || FFachNr <= 0 || FFachNr > Daten.Count())
        return 0;
    return Daten.Fach(FFachNr - 1).Count();
}

void TForm1::SetFachNr(int AValue) {
    FFachNr = std::clamp(AValue, 0, Daten.Count());
    DatenInEdit();
    SetStatusEintrag();
}

void TForm1::SetEintragNr(int AValue) {
    RichEdit1->document()->clearUndoRedoStacks();
    if (AValue < 1 || FFachNr <= 0)
        FEintragNr = 0;
    else
        FEintragNr = std::min(AValue, EintragCount());
    if (FEintragNr > 0)
        WavAbspielen(RessourcePfad(QStringLiteral("NeueZeile.wav")), false);
    DatenInEdit();
    SetStatusEintrag();
}

void TForm1::DatenInEdit() {
    const bool FachDa = Daten.Count() > 0 && FFachNr >= 1 && FFachNr <= Daten.Count();
    const bool WocheDa = FachDa && FEintragNr >= 1 && FEintragNr <= EintragCount();
    // The read-only fields change quietly: a screen reader hears the field the command ends on (SetFocus), not
    // every field the display rewrites. A field keeps its text, and its caret, when it shows the same.
    const Feldzugang::TStill Still({Edit1, Edit2, Edit3, RichEdit1});
    const auto Zeigen = [](QLineEdit *AFeld, const QString &AText) {
        if (AFeld->text() != AText)
            AFeld->setText(AText);
        AFeld->setCursorPosition(0);
    };
    Zeigen(Edit1, FachDa ? Daten.Klasse : QStringLiteral("(keine)"));
    Zeigen(Edit2, FachDa ? Daten.Fach(FFachNr - 1).Fachname : QStringLiteral("(kein)"));
    if (WocheDa) {
        const TWocheRec &Woche = Daten.Fach(FFachNr - 1).WochenDaten.at(FEintragNr - 1);
        Zeigen(Edit3, WochenText(Woche.Datum));
        SetReText(Woche.Text);
    } else {
        Zeigen(Edit3, QStringLiteral("(keine)"));
        SetReText(QString());
    }
    RichEdit1->setReadOnly(!WocheDa);
}

void TForm1::EditInDaten() {
    const bool WocheDa = Daten.Count() > 0 && FFachNr >= 1 && FFachNr <= Daten.Count() && FEintragNr >= 1 &&
                         FEintragNr <= EintragCount();
    if (!WocheDa)
        return;
    const QString Text = Trimmen(MitCrLfZeilen(Feldtext(*RichEdit1)));
    // Written only when it differs: the week list stays shared with the saved copy, which keeps the test for
    // unsaved changes cheap in a large class.
    const TFach &Fach = Daten.Fach(FFachNr - 1);
    if (Fach.WochenDaten.at(FEintragNr - 1).Text != Text)
        Daten.Fach(FFachNr - 1).WochenDaten[FEintragNr - 1].Text = Text;
}

void TForm1::SetReText(const QString &AValue) {
    const QString Text = Trimmen(AValue);
    FTextWirdGeaendert = true;
    // The field shows line breaks as its own; the trailing CR LF becomes an empty last line.
    RichEdit1->setPlainText(Text.isEmpty() ? QString()
                                           : MitCrLfZeilen(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                                                 QLatin1Char('\n'));
    FTextWirdGeaendert = false;
    QTextCursor Cursor = RichEdit1->textCursor();
    Cursor.movePosition(QTextCursor::Start);
    RichEdit1->setTextCursor(Cursor);
}

void TForm1::SetStatusText(const QString &AValue) {
    StatusPanel1->setText(AValue);
    StatuszeileAnpassen();
    // Heard by a screen reader even while the focus stays in a field.
    QAccessibleEvent Ereignis(StatusPanel1, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&Ereignis);
}

void TForm1::SetStatusEintrag() {
    StatusPanel0->setText(QStringLiteral("Eintrag: %1/%2").arg(MitPunkten(FEintragNr), MitPunkten(EintragCount())));
    StatuszeileAnpassen();
}

void TForm1::SetStatusStandardText() {
    SetStatusText(QStringLiteral("%1=neues Fach; %2=neue Woche; %3=Klasse/Fach wechseln")
                      .arg(TastenText(MenuAktNeuesFach->shortcut()), TastenText(MenuAktNeueWoche->shortcut()),
                           TastenText(MenuAktWechseln->shortcut())));
}

void TForm1::WavAbspielen(const QString &AFilename, bool WaitS) {
    Q_UNUSED(WaitS) // the program never waits for a sound
    // "Sounds ein" alone decides: the week sound is the cue that the week changed, not decoration, and the
    // desktop's switch for event sounds does not silence it.
    if (MenuEinstSounds->isChecked() && QFileInfo::exists(AFilename))
        FKlang->WavAbspielen(AFilename, TKlang::TSchalter::Keiner);
}

void TForm1::SetFocus(int ANr, bool SelStartS) {
    QWidget *Feld = ANr == 1   ? static_cast<QWidget *>(Edit1)
                    : ANr == 2 ? static_cast<QWidget *>(Edit2)
                    : ANr == 3 ? static_cast<QWidget *>(Edit3)
                               : static_cast<QWidget *>(RichEdit1);
    const bool HatteFokus = Feld->hasFocus();
    if (SelStartS) {
        // Placed before the focus comes, and quietly: the screen reader reads the field from there.
        const Feldzugang::TStill Still({Feld});
        if (auto *Zeile = qobject_cast<QLineEdit *>(Feld)) {
            Zeile->setCursorPosition(0);
        } else {
            QTextCursor Cursor = RichEdit1->textCursor();
            Cursor.movePosition(QTextCursor::Start);
            RichEdit1->setTextCursor(Cursor);
        }
    }
    Feld->setFocus(Qt::OtherFocusReason);
    if (HatteFokus) {
        FokusAnsagen(Feld);
        // The focus did not move, so the field's new content is announced.
        Feldzugang::Ansagen(Feld);
    }
}

void TForm1::FokusAnsagen(QWidget *AFeld) {
    // The focus stayed where it was, but the field shows something new: tell the screen reader again.
    QAccessibleEvent Ereignis(AFeld, QAccessible::Focus);
    QAccessible::updateAccessibility(&Ereignis);
}

// Every change of the text field: no character the class file cannot hold, and no more than 4096 characters.
void TForm1::TextGeaendert(int APosition, int AEntfernt, int AEingefuegt) {
    Q_UNUSED(AEntfernt)
    if (FTextWirdGeaendert || AEingefuegt <= 0)
        return;
    // The document reports its closing paragraph mark in the count; the range ends at the last character.
    const int Ende = std::min(APosition + AEingefuegt, RichEdit1->document()->characterCount() - 1);
    if (Ende <= APosition)
        return;
    QTextCursor Bereich(RichEdit1->document());
    Bereich.setPosition(APosition);
    Bereich.setPosition(Ende, QTextCursor::KeepAnchor);
    // A selection gives its line breaks as paragraph separators; they are line breaks, not characters to replace.
    QString Eingefuegt = Bereich.selectedText();
    Eingefuegt.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    const TErsatz Ersatz = Latin1Ersatz(Eingefuegt);
    // The document counts a final empty paragraph; the field's characters are what the user sees.
    const int Laenge = RichEdit1->document()->characterCount() - 1;
    const int Ueberschuss =
        Laenge - static_cast<int>(Eingefuegt.size()) + static_cast<int>(Ersatz.Text.size()) - MaxTextLaenge;
    if (Ersatz.Ersetzt.isEmpty() && Ueberschuss <= 0)
        return;
    QString Neu = Ersatz.Text;
    if (Ueberschuss > 0) {
        Neu.chop(std::min<qsizetype>(Ueberschuss, Neu.size()));
        QApplication::beep();
    }
    FTextWirdGeaendert = true;
    Bereich.joinPreviousEditBlock();
    Bereich.insertText(Neu);
    Bereich.endEditBlock();
    FTextWirdGeaendert = false;
    if (!Ersatz.Ersetzt.isEmpty())
        SetStatusText(ErsatzHinweis(Ersatz.Ersetzt));
}

// ---------------------------------------------------------------------------------------------------------
// Start-up and exit

void TForm1::showEvent(QShowEvent *AEvent) {
    QMainWindow::showEvent(AEvent);
    if (!FGezeigt) {
        FGezeigt = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    SetStatusStandardText();
    DatenInEdit();
    RegistryLadenSpeichern(true);
    ArbeitsbereichAnpassen();
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
    Timer1->start(25);
}

void TForm1::Timer1Timer() {
    Timer1->stop();
    const QString Ordner = OrdnerTeil(FKlasse.Pfad());
    if (!Ordner.isEmpty() && !QDir(Ordner).exists() && !QDir().mkpath(Ordner)) {
        SetFilename(Ordner);
        Meldungen::Info(
            this,
            QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden!").arg(QDir::toNativeSeparators(Ordner)));
        return;
    }
    if (FOrdnerUmzugMelden) {
        FOrdnerUmzugMelden = false;
        Meldungen::Info(this,
                        QStringLiteral("Im Programmordner \"%1\" können keine Daten gespeichert werden. Die "
                                       "Klassen liegen ab jetzt in \"%2\".")
                            .arg(QDir::toNativeSeparators(FOrte.ProgrammOrdner), QDir::toNativeSeparators(Ordner)));
    }
    // Unsaved changes a crash left behind come first.
    if (WiederherstellungAnbieten()) {
        SicherungsErinnerungZeigen();
        return;
    }
    if (!MenuEinstOeffnen->isChecked())
        SetFilename(Ordner);
    if (HatFilenameTeil(FKlasse.Pfad())) {
        const QString Pfad = FKlasse.Pfad();
        TGeleseneKlasse Gelesen = TOffeneKlasse::Lesen(Pfad);
        if (Gelesen.Ergebnis != TLadeErgebnis::Gelesen)
            LesefehlerMelden(Gelesen, Pfad);
        // A class that another program has open is opened here too only when the user says so.
        if (Gelesen.Ergebnis == TLadeErgebnis::Gelesen && SperreFrageOk(Pfad)) {
            KlasseUebernehmen(std::move(Gelesen), Pfad);
        } else {
            SetFilename(Ordner);
            SaveDaten.Assign(Daten);
        }
        FEintragNr = 0;
        SetFachNr(FStartFachNr);
        SetEintragNr(EintragCount());
        UpdateMenus();
    } else if (Meldungen::JaNein(this, QStringLiteral("Es wurde noch keine Klasse geladen!\r\nWollen Sie jetzt eine "
                                                      "Klasse auswählen?"))) {
        Klick(MenuAktWechseln);
    }
    SicherungsErinnerungZeigen();
}

void TForm1::SicherungsErinnerungZeigen() {
    if (KlassenListe(OrdnerTeil(FKlasse.Pfad())).empty())
        return;
    const QString Erinnerung = SicherungsErinnerung(LetzteSicherung(), DatumVonTag(HeuteTag()));
    if (Erinnerung.isEmpty())
        return;
    FSicherungsErinnerung = Erinnerung;
    SetStatusText(Erinnerung);
}

void TForm1::SicherungsErinnerungBeenden() {
    if (FSicherungsErinnerung.isEmpty())
        return;
    const bool NochDaS = StatusPanel1->text() == FSicherungsErinnerung;
    FSicherungsErinnerung.clear();
    if (NochDaS)
        SetStatusStandardText();
}

bool TForm1::FormCloseQuery() {
    EditInDaten();
    DateiMenuUpdate();
    return !MenuDateiSpeichern->isEnabled() || SpeicherFrageOk();
}

void TForm1::FormClose() {
    RegistryLadenSpeichern(false);
    IsClosing = true;
    // The user has saved or chosen not to: nothing is left to recover.
    WiederherstellungEntfernen();
}

void TForm1::closeEvent(QCloseEvent *AEvent) {
    if (!FormCloseQuery()) {
        AEvent->ignore();
        return;
    }
    FormClose();
    AEvent->accept();
}

void TForm1::NachrichtVerarbeiten(int ANummer) {
    if (ANummer == 1124) {
        Klick(MenuDateiBeenden);
        return;
    }
    if (ANummer != 1224)
        return;
    // To the front, restored if minimised, and an open dialog in front of the main window.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    if (QWidget *Modal = QApplication::activeModalWidget()) {
        Modal->raise();
        Modal->activateWindow();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Commands of the "&Datei" menu

// ---------------------------------------------------------------------------------------------------------
// The two buttons

void TForm1::Button1Click() {
    UpdateMenus();
    Klick(MenuAktNeueWoche);
}

void TForm1::Button2Click() {
    UpdateMenus();
    Klick(MenuAktWechseln);
}

// ---------------------------------------------------------------------------------------------------------
// Settings

int TForm1::HintergrundNr() const {
    return FHintergrundForm->HintergrundNr();
}

void TForm1::SetHintergrundNr(int AValue) {
    FHintergrundForm->SetHintergrundNr(AValue);
    FarbenBestimmen();
    SchriftartZuweisen();
}

void TForm1::FarbenBestimmen() {
    // While the font colour is "Automatisch" it is the desktop's, and so is the background "Weiß": the desktop's
    // field colour, white in a light colour scheme and dark in a dark one. The system's text colour gives way to
    // black or white where it would hardly stand out from the background. A colour the user chose stays as chosen.
    const QPalette System = QApplication::palette();
    const bool AutomatischS = IstSystemfarbe(FFontColor);
    FHintergrund = AutomatischS && FHintergrundForm->HintergrundNr() == 1 ? System.color(QPalette::Base)
                                                                          : FHintergrundForm->HintergrundFarbe();
    const QColor Gewaehlt = SchriftFarbe(FFontColor, System);
    FSchrift.Farbe = AutomatischS ? LesbareFarbe(Gewaehlt, FHintergrund) : Gewaehlt;
}

bool TForm1::event(QEvent *AEvent) {
    // A new colour scheme of the desktop: the windows follow it where their colours are the desktop's.
    if (AEvent->type() == QEvent::ApplicationPaletteChange && !IsClosing && FHintergrundForm)
        SetHintergrundNr(HintergrundNr());
    // A platform theme that sets its own font after the start (qt6ct does) would take the user's size from the
    // menus and message boxes: the user font comes back, once the theme is done.
    if (AEvent->type() == QEvent::ApplicationFontChange && !IsClosing && FHintergrundForm)
        QMetaObject::invokeMethod(this, &TForm1::AnwendungsschriftSetzen, Qt::QueuedConnection);
    // Back from another program, which may have changed the class file.
    if (AEvent->type() == QEvent::WindowActivate && FGestartetS)
        QMetaObject::invokeMethod(this, &TForm1::ExterneAenderungPruefen, Qt::QueuedConnection);
    return QMainWindow::event(AEvent);
}
