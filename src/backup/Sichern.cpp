/*
 * Runs the backup and restore dialog: it lists the volumes that suit the chosen mode, starts a run
 * through TSicherungsfaden::Starten and turns the run's reports into log lines, a progress bar and
 * final message boxes. Control goes from showEvent through Timer1 to the scan in Button2Click,
 * then from Button1Click to the run, whose Ende report or the stop deadline leads to LaufBeendet.
 * FLaeuftS, FSchliessenS, FStilleGemeldetS and FSeitBericht are shared by the report callbacks,
 * the once-a-second watch, Abbrechen and reject. LaufBeendet is the one place where a run is
 * closed, and it undoes what Button1Click set up.
 */
#include "backup/Sichern.h"

#include "backup/Kopieren.h"
#include "backup/Sicherungslauf.h"
#include "dialogs/Feldzugang.h"
#include "dialogs/Fokusliste.h"
#include "dialogs/Meldungsfenster.h"
#include "dialogs/Tastatur.h"
#include "util/Ordner.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

TSichernForm::TSichernForm(QWidget *AParent) : QDialog(AParent), LaufwerksQuelle(&Laufwerke::System) {
    setObjectName(QStringLiteral("SichernForm"));
    // Created in tab order: volumes, log, the stop button of a run, the three buttons.
    ListBox1 = new TFokusListe(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setAccessibleName(QStringLiteral("Laufwerke"));
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    // A caret that the keys move, so that a screen reader reads the log line by line.
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    RichEdit1->setTabChangesFocus(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setAccessibleName(QStringLiteral("Kopierverlauf"));
    Feldzugang::Ansagbar(RichEdit1);
    KnopfAbbrechen = new QPushButton(this);
    KnopfAbbrechen->setObjectName(QStringLiteral("KnopfAbbrechen"));
    KnopfAbbrechen->setAutoDefault(false);
    // Stays hidden until FortschrittZeigen(true) places it beside the progress bar.
    KnopfTextZuweisen(KnopfAbbrechen, QStringLiteral("&Abbrechen"));
    KnopfAbbrechen->hide();
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    // The default button stays disabled until a scan puts at least one volume into the list.
    Button1->setEnabled(false);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setAccessibleName(QStringLiteral("Fortschritt"));
    // The range matches the percentage that the Fortschritt report works out in Button1Click.
    Fortschritt->setRange(0, 100);
    Fortschritt->setFocusPolicy(Qt::NoFocus);
    Fortschritt->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PuAktualisieren = PopupMenu1->addAction(QStringLiteral("Aktualisieren"));
    PuAktualisieren->setObjectName(QStringLiteral("PuAktualisieren"));
    PuAktualisieren->setShortcut(QKeySequence(Qt::Key_F5));
    PuAktualisieren->setShortcutContext(Qt::WindowShortcut);
    addAction(PuAktualisieren); // F5 works while the menu is closed
    for (QWidget *Feld : {static_cast<QWidget *>(ListBox1), static_cast<QWidget *>(RichEdit1)}) {
        Feld->setContextMenuPolicy(Qt::CustomContextMenu);
        // Feld is captured so that the menu opens at the clicked point of whichever of the two
        // fields asked, mapped to screen coordinates.
        connect(Feld, &QWidget::customContextMenuRequested, this, [this, Feld](const QPoint &AOrt) {
            Tastatur::KontextmenueOeffnet(PopupMenu1);
            PopupMenu1->popup(Feld->mapToGlobal(AOrt));
        });
    }
    // Lets eventFilter see the log's key presses before the log handles them.
    RichEdit1->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // Being single-shot with 5 ms lets showEvent return first, so the window is on screen before
    // the volumes are queried.
    Timer1->setInterval(5);
    connect(Timer1, &QTimer::timeout, this, &TSichernForm::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &TSichernForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSichernForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSichernForm::Button3Click);
    connect(KnopfAbbrechen, &QPushButton::clicked, this, &TSichernForm::Abbrechen);
    FWaechter = new QTimer(this);
    // The watch looks once a second, and Waechter speaks only after 5000 ms of silence, so the
    // notice comes 5 to 6 seconds after the last report.
    FWaechter->setInterval(1000);
    connect(FWaechter, &QTimer::timeout, this, &TSichernForm::Waechter);
    FAbbruchFrist = new QTimer(this);
    FAbbruchFrist->setSingleShot(true);
    // Counts from Abbrechen; a run that stops in time reaches LaufBeendet, which stops this
    // deadline.
    FAbbruchFrist->setInterval(1500);
    connect(FAbbruchFrist, &QTimer::timeout, this, [this] {
        // The run did not stop: the volume does not answer. The window goes on without it.
        if (!FLaeuftS || !FFaden)
            return;
        // The run is given up, and a made-up result stands in for its Ende report. Because its
        // Meldungen are not empty, LaufBeendet shows exactly this text, which says that the volume
        // hangs, and adds no stop text of its own.
        FFaden->Verlassen();
        TLaufErgebnis Verlassen;
        Verlassen.BereitS = true;
        Verlassen.AbgebrochenS = true;
        Verlassen.Meldungen.append({TMeldungsArt::Warnung, AbbruchText(true)});
        LaufBeendet(Verlassen);
    });
    connect(PuAktualisieren, &QAction::triggered, this, &TSichernForm::PuAktualisierenClick);

    CaptionZuweisen();
    ListBox1->clear();
    RichEdit1->clear();
}

TSichernForm::~TSichernForm() {
    // The report callbacks made in Button1Click capture this, so a run that is still held is told
    // through EmpfaengerWeg that its receiver is going away.
    if (FFaden)
        FFaden->EmpfaengerWeg();
}

void TSichernForm::CaptionZuweisen() {
    setWindowTitle(QStringLiteral("Datendateien sichern nach"));
    KnopfTextZuweisen(Button1, QStringLiteral("&Sichern"));
    KnopfTextZuweisen(Button2, QStringLiteral("&Aktualisieren"));
    KnopfTextZuweisen(Button3, QStringLiteral("S&chließen"));
}

void TSichernForm::BeschriftungZuweisen(const QString &ATitel, const QString &AKnopf) {
    setWindowTitle(ATitel);
    KnopfTextZuweisen(Button1, AKnopf);
}

void TSichernForm::SchriftartZuweisen(const TSchrift &ASchrift, const QColor &AHintergrund) {
    ::SchriftartZuweisen(this, ASchrift, AHintergrund);
}

void TSichernForm::SchalterEinrichten() {
    const int ClientBreite = Layout::BildschirmhoherDialog(this, {Button1, Button2, Button3}, Layout::AbstandEinfach);
    // The list and the log share the height between the top margin and the buttons, with a margin
    // above, between and below. With Button1 at y 400 and Rand 8: (400 - 8 - 16) / 2 = 188, so the
    // list runs from y 8 and the log from y 204 to 392.
    const int Hoehe = (Button1->y() - Layout::Rand - 2 * Layout::Rand) / 2;
    const int Breite = ClientBreite - 2 * Layout::Rand;
    ListBox1->setGeometry(Layout::Rand, Layout::Rand, Breite, Hoehe);
    RichEdit1->setGeometry(Layout::Rand, ListBox1->y() + Hoehe + Layout::Rand, Breite, Hoehe);
    // Kept so that FortschrittZeigen can shrink the log for a run and give it back its full height
    // afterwards.
    FLogHoehe = Hoehe;
    // A layout made during a run places the progress row again rather than losing it.
    FortschrittZeigen(FLaeuftS);
    FensterEinrichten();
}

void TSichernForm::FensterEinrichten() {
    ::FensterEinrichten(this);
}

// While a run goes, the progress bar and "Abbrechen" at its right take the bottom of the log's place.
void TSichernForm::FortschrittZeigen(bool AnS) {
    if (!AnS) {
        Fortschritt->hide();
        KnopfAbbrechen->hide();
        RichEdit1->resize(RichEdit1->width(), FLogHoehe);
        return;
    }
    Fortschritt->setFont(ListBox1->font());
    Layout::KnoepfeEinrichten({KnopfAbbrechen}, Button3->width());
    const int Balken = SchriftHoehe(Fortschritt->font(), TSteuerArt::Edit);
    // The row takes the taller of bar and button. With FLogHoehe 188, a bar of 20, a button of 25
    // and Rand 8, the log keeps 188 - 25 - 8 = 155, and the bar sits (25 - 20) / 2 = 2 pixels into
    // the row.
    const int Zeile = std::max(Balken, KnopfAbbrechen->height());
    const int Log = FLogHoehe - Zeile - Layout::Rand;
    RichEdit1->resize(RichEdit1->width(), Log);
    const int Oben = RichEdit1->y() + Log + Layout::Rand;
    Fortschritt->setGeometry(RichEdit1->x(), Oben + (Zeile - Balken) / 2,
                             std::max(RichEdit1->width() - KnopfAbbrechen->width() - Layout::Rand, 0), Balken);
    KnopfAbbrechen->move(RichEdit1->x() + RichEdit1->width() - KnopfAbbrechen->width(),
                         Oben + (Zeile - KnopfAbbrechen->height()) / 2);
    Fortschritt->show();
    // Enabled again here because LaufBeendet disables it while the final messages are open.
    KnopfAbbrechen->setEnabled(true);
    KnopfAbbrechen->show();
}

void TSichernForm::ReText(const QString &S, bool ClearS) {
    if (ClearS)
        RichEdit1->clear();
    RichEdit1->appendPlainText(S);
    // The caret goes to the start of the last line, which is the one just appended, so keyboard
    // reading starts at the newest entry, and ensureCursorVisible scrolls it into view.
    QTextCursor Cursor = RichEdit1->textCursor();
    Cursor.movePosition(QTextCursor::End);
    Cursor.movePosition(QTextCursor::StartOfBlock);
    RichEdit1->setTextCursor(Cursor);
    RichEdit1->ensureCursorVisible();
}

QString TSichernForm::AuswahlWurzel() const {
    const QListWidgetItem *Zeile = ListBox1->currentItem();
    // A current item that is not selected counts as no choice. UserRole holds the volume root
    // stored by Button2Click.
    return Zeile && Zeile->isSelected() ? Zeile->data(Qt::UserRole).toString() : QString();
}

void TSichernForm::showEvent(QShowEvent *AEvent) {
    SchalterEinrichten();
    ReText(QStringLiteral("Kopierverlauf:"), true);
    // Both lists are cleared per showing, so WiederhergestellteDateien and AufbewahrOrdner
    // describe this showing only.
    FWiederhergestellt.clear();
    FAufbewahrt.clear();
    // The volumes of the last showing may be gone; the scan fills the list anew.
    ListBox1->clear();
    Button1->setEnabled(false);
    ListBox1->setFocus(Qt::OtherFocusReason);
    // The scan runs from Timer1Timer once the dialog is up.
    Timer1->start();
    QDialog::showEvent(AEvent);
}

bool TSichernForm::eventFilter(QObject *AObjekt, QEvent *AEvent) {
    // The log is read-only but keeps Escape to itself otherwise.
    if (AObjekt == RichEdit1 && AEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape) {
        // Goes through the reject override, so during a run Escape in the log defers the close
        // like the other close paths.
        reject();
        return true;
    }
    return QDialog::eventFilter(AObjekt, AEvent);
}

void TSichernForm::Timer1Timer() {
    Timer1->stop();
    // click() does nothing on a disabled button, so a pending timer cannot start a scan while
    // Button2 is disabled during a run.
    Button2->click();
}

void TSichernForm::PuAktualisierenClick() {
    Button2->click();
}

bool TSichernForm::LaufwerkGeeignet(const TLaufwerk &ALaufwerk) const {
    const QString Ordner = Laufwerke::SicherungsOrdner(ALaufwerk.Wurzel);
    const bool DaS = QFileInfo(Ordner).isDir();
    // Restoring needs only an existing backup folder on the volume.
    if (!SichernS)
        return DaS;
    if (ALaufwerk.NurLesenS)
        return false;
    // A folder must be creatable there; an existing backup folder must take new files.
    const bool OkS = DaS ? OrdnerBeschreibbar(Ordner) : QDir().mkpath(Ordner);
    // The scan leaves no empty backup folder behind; one holding files stays.
    if (DaS || OkS)
        OrdnerEntfernenWennLeer(Ordner);
    return OkS;
}

void TSichernForm::Button2Click() {
    if (FLaeuftS)
        return;
    Button1->setEnabled(false);
    ListBox1->clear();
    // A missing source gives an empty list, and so the "no volumes" message.
    const QList<TLaufwerk> Alle = LaufwerksQuelle ? LaufwerksQuelle() : QList<TLaufwerk>();
    for (const TLaufwerk &Laufwerk : Alle) {
        // Volumes of unknown kind and those not ready are skipped before LaufwerkGeeignet touches
        // them.
        if (Laufwerk.Art == TLaufwerksArt::Unbekannt || !Laufwerk.BereitS || !LaufwerkGeeignet(Laufwerk))
            continue;
        auto *Zeile = new QListWidgetItem(Laufwerke::Eintrag(Laufwerk), ListBox1);
        Zeile->setData(Qt::UserRole, Laufwerk.Wurzel);
    }
    if (ListBox1->count() == 0) {
        const QString Keine = SichernS
                                  ? QStringLiteral("Keine betriebsbereiten Laufwerke zum Sichern vorhanden!")
                                  : QStringLiteral("Keine betriebsbereiten Laufwerke mit Daten zum Wiederherstellen "
                                                   "vorhanden!");
        Meldung(QMessageBox::Information,
                Keine + QStringLiteral("\r\nKlicken Sie auf \"%1\" um die Laufwerke erneut zu prüfen.")
                            .arg(OhneKuerzel(Button2->text())));
        Button2->setFocus(Qt::OtherFocusReason);
    } else {
        ListBox1->setCurrentRow(0);
        ListBox1->setFocus(Qt::OtherFocusReason);
    }
    // Button1 is enabled only when at least one volume was listed.
    Button1->setEnabled(ListBox1->count() > 0);
}

void TSichernForm::Button1Click() {
    const QString Wurzel = AuswahlWurzel();
    // Guards against a second start and against a click that arrives while the button is disabled
    // or nothing is selected.
    if (FLaeuftS || !Button1->isEnabled() || Wurzel.isEmpty())
        return;
    FLaeuftS = true;
    Button1->setEnabled(false);
    // No new scan while files are copied: it would empty the list the run came from.
    Button2->setEnabled(false);
    PuAktualisieren->setEnabled(false);
    FSchliessenS = false;
    RichEdit1->setFocus(Qt::OtherFocusReason);
    ReText(QStringLiteral("Kopierverlauf:"), true);

    FSicherungsOrdner = Laufwerke::SicherungsOrdner(Wurzel);
    // Every per-run record is reset, so AbbruchText and Gesichert describe this run only.
    FGesichertS = false;
    FGesamt = 0;
    FFertig = 0;
    FDateien.clear();
    FKopiert.clear();
    FVerglichen.clear();
    FAufbewahrt.clear();
    Fortschritt->setValue(0);
    FortschrittZeigen(true);
    FSeitBericht.start();
    FStilleGemeldetS = false;
    FWaechter->start();

    // Each progress-carrying report restarts the silence clock, and after a silence notice it says
    // once in the log that the volume answers again. The Dateien, Umfang and Aufbewahrt reports do
    // not restart it.
    const auto Bericht = [this] {
        FSeitBericht.start();
        if (FStilleGemeldetS) {
            FStilleGemeldetS = false;
            ReText(QStringLiteral("Das Laufwerk antwortet wieder."), false);
            Feldzugang::Ansagen(RichEdit1);
        }
    };
    TSicherungsfaden::TBerichte Berichte;
    Berichte.Zeile = [this, Bericht](const QString &AText) {
        Bericht();
        ReText(AText, false);
    };
    Berichte.Fortschritt = [this, Bericht](qint64 ABytes) {
        Bericht();
        FFertig += ABytes;
        // The percentage is clamped to 100, and with a zero total it shows 100. With FGesamt
        // 200000 and FFertig 65537: 6553700 / 200000 = 32.
        Fortschritt->setValue(FGesamt > 0 ? static_cast<int>(std::min<qint64>(100, FFertig * 100 / FGesamt)) : 100);
    };
    Berichte.Kopiert = [this, Bericht](const QString &AName) {
        Bericht();
        FKopiert.append(AName);
        // Only restores are recorded here, as full data-folder paths, each once across the runs of
        // this showing.
        if (!SichernS && !FWiederhergestellt.contains(DatenOrdner + AName))
            FWiederhergestellt.append(DatenOrdner + AName);
    };
    Berichte.Gleich = [this, Bericht](const QString &AName) {
        Bericht();
        FVerglichen.append(AName);
    };
    Berichte.Dateien = [this](const QStringList &ANamen) { FDateien = ANamen; };
    Berichte.Umfang = [this](qint64 ABytes) { FGesamt = ABytes; };
    Berichte.Aufbewahrt = [this](const QString &AOrdner) { FAufbewahrt = AOrdner; };
    Berichte.Frage = [this](const QString &AText) {
        // The run waits for the teacher, not for the volume: the watch rests while the question is open.
        FWaechter->stop();
        const bool JaS = MeldungZeigen(this, QMessageBox::Question, AText, QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::No) == QMessageBox::Yes;
        // Restarted after the answer, so the time the question was open does not count as silence.
        FSeitBericht.start();
        FWaechter->start();
        return JaS;
    };
    Berichte.Ende = [this](const TLaufErgebnis &AErgebnis) { LaufBeendet(AErgebnis); };
    // FFaden keeps the run reachable for Abbrechen, the stop deadline and the destructor until
    // LaufBeendet releases it.
    FFaden = TSicherungsfaden::Starten({DatenOrdner, FSicherungsOrdner, SichernS, {}}, this, std::move(Berichte));
}

void TSichernForm::LaufBeendet(const TLaufErgebnis &AErgebnis) {
    // Both timers stop and FFaden is dropped first, so neither the watch nor the stop deadline
    // acts on a run that has already ended.
    FWaechter->stop();
    FAbbruchFrist->stop();
    FFaden.reset();
    // Nothing left to stop while the final message is open.
    KnopfAbbrechen->setEnabled(false);
    const bool FehlerS = std::any_of(AErgebnis.Meldungen.cbegin(), AErgebnis.Meldungen.cend(),
                                     [](const TLaufMeldung &A) { return A.Art == TMeldungsArt::Fehler; });
    // The bar is filled only by a run that was ready, not stopped and reported no error.
    if (AErgebnis.BereitS && !AErgebnis.AbgebrochenS && !FehlerS)
        Fortschritt->setValue(100);
    FGesichertS = AErgebnis.GesichertS;
    QList<TLaufMeldung> Meldungen = AErgebnis.Meldungen;
    if (AErgebnis.AbgebrochenS && Meldungen.isEmpty())
        Meldungen.append({TMeldungsArt::Warnung, AbbruchText(false)});
    for (const TLaufMeldung &Text : std::as_const(Meldungen)) {
        const QMessageBox::Icon Symbol = Text.Art == TMeldungsArt::Fehler    ? QMessageBox::Critical
                                         : Text.Art == TMeldungsArt::Warnung ? QMessageBox::Warning
                                                                             : QMessageBox::Information;
        // The boxes come one after another, each waiting for OK, before the buttons come back.
        Meldung(Symbol, Text.Text);
    }
    // FLaeuftS drops only after the messages, so reject during them still counts as a close
    // request for after the run.
    FLaeuftS = false;
    FortschrittZeigen(false);
    Button2->setEnabled(true);
    PuAktualisieren->setEnabled(true);
    if (AErgebnis.BereitS) {
        Button1->setEnabled(ListBox1->count() > 0);
        ListBox1->setFocus(Qt::OtherFocusReason);
    } else {
        // The action button waits for the next scan.
        Button2->setFocus(Qt::OtherFocusReason);
    }
    // A close asked for during the run is carried out here, through QDialog::reject, because the
    // override would only defer it again.
    if (FSchliessenS) {
        FSchliessenS = false;
        QDialog::reject();
    }
}

// Said once in the log when the run has not reported anything for five seconds, so that a screen reader user
// knows why nothing happens and how to stop.
void TSichernForm::Waechter() {
    // The tick at or after 5000 ms reports, and only once per silence; the count said is whole
    // seconds, for example 5.
    if (!FLaeuftS || FStilleGemeldetS || FSeitBericht.elapsed() < 5000)
        return;
    FStilleGemeldetS = true;
    ReText(QStringLiteral("Das Laufwerk antwortet seit %1 Sekunden nicht. \"Abbrechen\" (Esc) beendet den Lauf.")
               .arg(FSeitBericht.elapsed() / 1000),
           false);
    Feldzugang::Ansagen(RichEdit1);
    // The dialog was to close after the run: a run that waits for the volume may never end, so it stops.
    if (FSchliessenS)
        Abbrechen();
}

void TSichernForm::Abbrechen() {
    // AbbruchVerlangt turns repeated requests into no-ops, so the deadline is not restarted.
    if (!FLaeuftS || !FFaden || FFaden->AbbruchVerlangt())
        return;
    FFaden->Abbrechen();
    ReText(QStringLiteral("Abbrechen ..."), false);
    // Gives the run 1500 ms to reach LaufBeendet before the window goes on without it.
    FAbbruchFrist->start();
}

QString TSichernForm::AbbruchText(bool HaengtS) const {
    const auto Liste = [](const QStringList &ANamen) {
        QStringList Zitiert;
        for (const QString &Name : ANamen)
            Zitiert.append(QStringLiteral("\"%1\"").arg(Name));
        return Zitiert.join(QStringLiteral(", "));
    };
    // Offen holds the listed files not yet in place, and Ungeprueft holds those in place but not
    // compared equal. With FDateien {A, B, C} and FKopiert {A, B}, Offen is {C}, and the "not
    // compared" line stays out because copying had not ended.
    QStringList Offen;
    for (const QString &Name : FDateien)
        if (!FKopiert.contains(Name))
            Offen.append(Name);
    QStringList Ungeprueft;
    for (const QString &Name : FKopiert)
        if (!FVerglichen.contains(Name))
            Ungeprueft.append(Name);
    QStringList Zeilen;
    Zeilen.append(SichernS ? QStringLiteral("Die Sicherung wurde abgebrochen.")
                           : QStringLiteral("Die Wiederherstellung wurde abgebrochen."));
    if (FKopiert.isEmpty())
        Zeilen.append(SichernS ? QStringLiteral("Es wurde keine Datei gesichert.")
                               : QStringLiteral("Es wurde keine Datei wiederhergestellt."));
    else
        Zeilen.append(
            (SichernS ? QStringLiteral("Gesichert wurden: %1.") : QStringLiteral("Wiederhergestellt wurden: %1."))
                .arg(Liste(FKopiert)));
    // The comparison starts when every file is copied.
    if (Offen.isEmpty() && !Ungeprueft.isEmpty())
        Zeilen.append(QStringLiteral("Davon nicht mehr verglichen: %1.").arg(Liste(Ungeprueft)));
    if (!Offen.isEmpty())
        Zeilen.append(SichernS ? QStringLiteral("Nicht gesichert wurden: %1. Von ihnen bleibt auf dem Laufwerk die "
                                                "frühere Sicherung, wo es eine gab.")
                                     .arg(Liste(Offen))
                               : QStringLiteral("Nicht wiederhergestellt wurden: %1. Sie bleiben im Datenordner, "
                                                "wie sie waren.")
                                     .arg(Liste(Offen)));
    // Only a restore keeps replaced files, so only a restore names the folder where they are.
    if (!SichernS && !FAufbewahrt.isEmpty())
        Zeilen.append(QStringLiteral("Die Dateien, die ersetzt werden sollten, liegen so, wie sie vorher waren, im "
                                     "Ordner \"%1\".")
                          .arg(QDir::toNativeSeparators(FAufbewahrt)));
    if (HaengtS) {
        // A copy is under way while the list is known and not every file is copied.
        const bool AngefangenS = !FDateien.isEmpty() && !Offen.isEmpty();
        Zeilen.append(
            QStringLiteral("Das Laufwerk \"%1\" antwortet nicht. Ziehen Sie es erst ab, wenn es wieder "
                           "antwortet%2.")
                .arg(QDir::toNativeSeparators(FSicherungsOrdner),
                     AngefangenS ? QStringLiteral("; die angefangene Kopie wird dann verworfen") : QString()));
    }
    // Lines are joined with CR LF, like the other message texts of this dialog.
    return Zeilen.join(QStringLiteral("\r\n"));
}

void TSichernForm::Button3Click() {
    reject();
}

void TSichernForm::reject() {
    // Escape, "Schließen" or the close box during a run: the run goes on to its end and its final message, then
    // the dialog closes. Only where the volume has stopped answering does the run stop, as with "Abbrechen".
    if (FLaeuftS) {
        if (!FSchliessenS) {
            FSchliessenS = true;
            ReText(QStringLiteral("Das Fenster schließt sich, wenn der Lauf beendet ist."), false);
            Feldzugang::Ansagen(RichEdit1);
        }
        // When silence is already reported, the request stops the run now; Waechter stops it later
        // if the silence begins after the request.
        if (FStilleGemeldetS)
            Abbrechen();
        return;
    }
    QDialog::reject();
}

void TSichernForm::Meldung(QMessageBox::Icon AIcon, const QString &AText) {
    // Every message of this dialog outside a run's questions is a box with OK alone.
    MeldungZeigen(this, AIcon, AText, QMessageBox::Ok, QMessageBox::Ok);
}
