#pragma once

#include "app/Statuspanel.h"
#include "data/Daten.h"
#include "data/Klassendatei.h"
#include "data/Meldung.h"
#include "data/OffeneKlasse.h"
#include "dialogs/Layout.h"

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSettings;
class QFileSystemWatcher;
class QTimer;
class THintergrundForm;
class TKlang;
class TBezeichnungForm;
class TFachlisteForm;
class TMeldungsFenster;
class TMenueleiste;
class TNeuForm;
class TReAnsichtForm;
class TSichernForm;
class TSuchenForm;
class TTextfenster;
class TVerschieblisteForm;
class TWochenlisteForm;

// Where the program finds its folders; the program passes the real ones, tests their own.
struct TOrte {
    QString ProgrammOrdner; // the program's folder, with a trailing "/"
    QString EigeneDateien;  // the personal documents folder with a trailing "/", empty when unknown
    static TOrte System();
};

// The main window: one open class, its current subject and week in four fields, and every command of the
// menus. Positions FachNr and EintragNr count from 1; 0 means none.
class TForm1 : public QMainWindow {
    Q_OBJECT
    // The open class with its file, its saved state, its lock and its undo steps (declared first: the references
    // below point into it).
    TOffeneKlasse FKlasse;

public:
    explicit TForm1(const TOrte &AOrte = TOrte::System(), QWidget *AParent = nullptr);
    ~TForm1() override;

    // ---- the open class and the position in it ----
    TDaten &Daten = FKlasse.Daten;         // the open class
    TDaten &SaveDaten = FKlasse.SaveDaten; // its copy as last loaded or saved
    const TOffeneKlasse &OffeneKlasse() const { return FKlasse; }

    QString Filename() const { return FKlasse.Pfad(); }
    void SetFilename(const QString &AValue);
    int FachNr() const { return FFachNr; }
    void SetFachNr(int AValue);
    int EintragNr() const { return FEintragNr; }
    void SetEintragNr(int AValue);
    int EintragCount() const;

    void EditInDaten();
    void SetReText(const QString &AValue);
    void SetStatusText(const QString &AValue);
    void SetStatusStandardText();
    // Saves the open class. True when the user's changes are kept on the disk (in the class file, or after a
    // question beside it) or there is nothing to save; false when the save failed (the user has been told) or the
    // user cancelled: a command that needed the save stops then.
    // AFuerBefehlS: the save is part of a command (close, exit, switch, backup) that stops when it fails.
    bool Speichern(bool AFuerBefehlS = false);
    void SetFocus(int ANr, bool SelStartS);
    // The largest number of characters the text field takes.
    static constexpr int MaxTextLaenge = 4096;

    // ---- settings ----
    int HintergrundNr() const;
    const TSchrift &Schrift() const { return FSchrift; }
    QColor Hintergrund() const { return FHintergrund; }
    void OrdnerwahlAktualisieren();

    // ---- menus ----
    // What opening a menu does: the headings' updates, the open handler of the four context menus and the help
    // menu's.
    void UpdateMenus();
    void DateiMenuUpdate();
    void PuMenusClick();
    void MenuHilfeClick();
    // A command started by program code: runs only when its item is enabled at that moment.
    void Klick(QAction *AAktion);
    // Any action of the window by its item name ("MenuDateiSpeichern"), the one way in for the window's tests.
    QAction *Aktion(const QString &AName) const;
    // The menu bar, whose headings wrap onto further rows in a narrow window.
    TMenueleiste *Menueleiste() const { return FMenueleiste; }

    // Messages 1224 (to the front) and 1124 (close as "&Beenden") from another start or another program.
    void NachrichtVerarbeiten(int ANummer);

    // The fields, for the window's tests and the accessibility checks.
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPlainTextEdit *RichEdit1;
    QPushButton *Button1, *Button2;
    TStatuspanel *StatusPanel0, *StatusPanel1;
    TKlang *Klang() const { return FKlang; }
    TSichernForm *SichernForm() const { return FSichernForm; }

    // A fixed today for the window's commands, for tests (0: the system's date).
    qint32 HeuteFest = 0;
    // How often the window beeped, so that its tests can tell that it did.
    int Piepser() const { return FPiepser; }

    // The help menu's ways out of the program; tests put their own in. UrlOeffnen hands a web or mail address
    // to the desktop's handler, ProgrammStarten starts a program without waiting for it; neither result is
    // shown to the user except for the updater.
    std::function<bool(const QUrl &)> UrlOeffnen = StandardUrlOeffnen;
    std::function<bool(const QString &, const QStringList &)> ProgrammStarten = StandardProgrammStarten;
    // The temporary folder for the updater's hand-over file; empty: the system's.
    QString TempOrdner;
    // The open window of the change list, or null.
    TTextfenster *HistoryFenster() const;
    // The guide's window opened from this window, null while none is open.
    TTextfenster *AnleitungsFenster() const;
    // True once the start-up step after the first showing has run to its end.
    bool Gestartet() const { return FGestartetS; }
    // Opens the guide for the window AFenster: from this window a window of its own beside it, from a dialog or
    // message box a modal window over it, at that dialog's section where the guide has one.
    void AnleitungZeigen(QWidget *AFenster);

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    bool event(QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void moveEvent(QMoveEvent *AEvent) override;
    bool eventFilter(QObject *AObjekt, QEvent *AEvent) override;

private slots:
    // ---- commands of the "&Datei" menu ----
    void MenuDateiSpeichernClick();
    void MenuDateiLadenClick();
    void MenuDateiCloseClick();
    void MenuDateiBeendenClick();
    // ---- "&Ansicht" and "&Einstellungen" ----
    void MenuAnsSchriftartClick();
    void MenuAnsHintergrundClick();
    void MenuEinstMenusClick(int ATag);
    void MenuEinstOrdnerClick(int ATag);
    // ---- "&Sprünge" ----
    void MenuSprungWocheWeiterClick();
    void MenuSprungWocheZurueckClick();
    void MenuSprungFachWeiterClick();
    void MenuSprungFachZurueckClick();
    void MenuSprungMonatWeiterClick();
    void MenuSprungMonatZurueckClick();
    void MenuSprungErsterClick();
    void MenuSprungLetzterClick();
    void MenuSprungGeheClick();
    // ---- "A&ktionen": new, switch, rename (the tag chooses the variant) ----
    void MenuAktNeueWocheClick(int ATag);
    void MenuAktWechselnClick();
    void MenuAktAendernFachKlasseClick(int ATag);
    // ---- "A&ktionen": move and delete ----
    void MenuAktVerschiebenClick();
    void MenuAktLoescheWocheClick(int ATag);
    void MenuAktRueckgaengigClick();
    // ---- search and the four overviews (the tag chooses the kind) ----
    void MenuAktSuchenClick();
    void MenuDateiDruckenWocheClick(int ATag);
    // ---- "Datens&icherung": back up (tag 1) and restore (tag 2) ----
    void MenuDatenMenusClick(int ATag);
    // ---- the two buttons ----
    void Button1Click();
    void Button2Click();
    // ---- "&Hilfe" ----
    void MenuHilfeAnleitungClick();
    void MenuHilfeInfoClick();
    void MenuHilfeHomepageClick();
    void MenuHilfeUpdateClick();
    void MenuHilfeHistoryClick();
    void MenuHilfeMailClick();
    void MenuHilfeSpendenClick();

private:
    // ---- the window's state and display ----
    void DatenInEdit();
    void SetStatusEintrag();
    void WavAbspielen(const QString &AFilename, bool WaitS);
    // Today's day number: HeuteFest, else the system's date.
    qint32 HeuteTag() const;
    // The system's default beep, counted.
    void Piepen();

    // ---- settings ----
    void RegistryLadenSpeichern(bool LadenS);
    void SetHintergrundNr(int AValue);
    void AktOrdner(int Nr, bool MeldungS);
    QString GetAktOrdner() const;
    // Whether the data folder beside the program exists and takes files, or can be made there.
    bool ProgrammordnerNutzbar() const;
    bool FOrdnerUmzugMelden = false;
    int StartFachNr() const { return FStartFachNr; }

    // ---- menus ----
    void AktMenuUpdate();
    void SprungMenuUpdate();
    // The property of a menu item that holds its designed caption; the shown one gets its accelerator completed
    // each time its menu opens.
    static constexpr const char *EntwurfEigenschaft = "Entwurf";

    // ---- the help menu ----
    static bool StandardUrlOeffnen(const QUrl &AUrl);
    static bool StandardProgrammStarten(const QString &AProgramm, const QStringList &AArgumente);
    QString UebergabeDatei() const;
    void AnleitungsTasteEinrichten();

    // ---- start-up, the open class file and exit ----
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    bool FormCloseQuery();
    void FormClose();
    // The save question: false for Cancel, and when the answer Yes could not be saved (the class stays open with
    // its changes; the message says what the user can do).
    bool SpeicherFrageOk();
    // Tells that a save failed and why; for a command that needed it also that nothing is lost and what to do.
    void SpeichernFehlgeschlagenMelden(const QString &AGrund, bool AFuerBefehlS);
    // Another program changed the class file since it was read or written here: asks which version is to be the
    // class file and keeps the other beside it. False for Cancel or a failed save.
    bool ExterneAenderungSpeichern(bool AFuerBefehlS);
    // Reads the class file again when another program changed it and the open class has no unsaved changes, and
    // says so (the file watcher, and when the window becomes active).
    // The file is read on a thread of its own, so that a volume that stops answering never holds up the window; the
    // answer comes back to ExterneAenderungAuswerten, and no second look starts while one is under way.
    void ExterneAenderungPruefen();
    void ExterneAenderungAuswerten(const QString &APfad, quint64 AGeneration, const std::optional<TDateiStand> &AJetzt);
    bool FPruefungLaeuftS = false;
    QFileSystemWatcher *FDateiWaechter = nullptr;
    void DateiBeobachten();
    // Whether the class file APfad may be opened: another program that holds it is named and the user decides.
    bool SperreFrageOk(const QString &APfad);
    // The data folder holds no class file: says so, and with no class open offers to create one.
    void KeineKlasseMelden();
    // The classes of the data folder to choose from. First names the class files that cannot be read, and why;
    // where there are none and no class either, KeineKlasseMelden. Nothing is to be shown when it is empty.
    TKlassenListe KlassenZurWahl();
    // Opens the class file APfad in place of the open class, after the save question when the open class has
    // unsaved changes (Yes saves it; when that is the file to open, what was just saved is opened). Nothing
    // changes when the file cannot be read or the question is cancelled. The position is the caller's.
    enum class TKlassenOeffnen { Geladen, NichtGeladen, Abgebrochen };
    TKlassenOeffnen KlasseOeffnen(const QString &APfad);
    // The class file APfad has been read (AGelesen) and is now the open class, watched.
    void KlasseUebernehmen(TGeleseneKlasse &&AGelesen, const QString &APfad);
    // Tells the user why the class file APfad could not be read (an unknown format or damage the reader reports).
    void LesefehlerMelden(const TGeleseneKlasse &AGelesen, const QString &APfad);
    bool HatFilenameTeil(const QString &APfad) const;
    QString OrdnerTeil(const QString &APfad) const;

    // ---- building the menus and routing keys ----
    void MenuesAnlegen();
    void KontextmenuesAnlegen();
    QAction *Punkt(QMenu *AMenu, const char *AName, const QString &ACaption, const QKeySequence &AKuerzel = {},
                   int ATag = 0);
    void BeschleunigerSetzen(QMenu *AMenu);
    bool KuerzelAusfuehren(QWidget *AZiel, const QKeySequence &ATaste);
    void Edit1KeyDown(QLineEdit *AFeld, QKeyEvent *AEvent, bool &AVerbraucht);
    void TextGeaendert(int APosition, int AEntfernt, int AEingefuegt);

    // ---- layout ----
    void SchriftartZuweisen();
    void SchalterEinrichten();
    void FensterEinrichten();
    void CaptionZuweisen();
    void ArbeitsbereichAnpassen();
    // The application font (menus, tooltips, message boxes, the system's dialogs) in the user font's face and size.
    void AnwendungsschriftSetzen();
    // After a new status text: places the panels, or lays the window out again when the text needs another number
    // of lines.
    void StatuszeileAnpassen();
    bool StatusPanelsPlatziertOk();
    // How much the layout gives up so that the text field keeps its lines (very large fonts on a low screen):
    // 0 nothing, 1 the status bar's further lines, 2 also the two buttons.
    int FEngStufe = 0;
    void Anordnen();
    void FokusAnsagen(QWidget *AFeld);

    // ---- state ----
    TOrte FOrte;
    int FFachNr = 0;
    int FEintragNr = 0;
    int FStartFachNr = 0;
    // The data folder kind whose item carries the radio mark (0: none yet); only OrdnerMarkeSetzen sets it.
    int FOrdnerMarke = 0;
    // Undo of the commands that change the open class: the class before each, with the place and the field the
    // command started from, and the class right after it (to see whether it was changed since); newest last.
    std::vector<TRueckSchritt> &FRueckSchritte = FKlasse.RueckSchritte;
    // Runs ABefehl and keeps the class as it was before for undo, when the command changed it (and it is still
    // the same class file).
    void MitRueckgaengig(QAction *ABefehl, const std::function<void()> &AAusfuehren);
    void RueckgaengigAnzeigen();
    // The recovery copy of a class with unsaved changes (Wiederherstellung.cpp).
    QTimer *FWiederherstellungsTimer = nullptr;
    TDaten FWiederherstellungsStand; // the class as the copy holds it
    bool FWiederherstellungS = false;
    std::unique_ptr<Wiederherstellungskopie::TEigeneKopie> &FEigeneKopie = FKlasse.Wiederherstellung;
    bool FKopieFehlerGemeldetS = false; // told once per run
    void WiederherstellungEinrichten();
    void WiederherstellungPruefen();
    void WiederherstellungEntfernen();
    // At the start: offers the copy a crash left; true when the user took it back (it is the open class then).
    bool WiederherstellungAnbieten();
    // The font colour and background the windows draw: see FarbenBestimmen.
    void FarbenBestimmen();
    // After the start, with class files in the data folder: the status line reminds of a backup that is due.
    void SicherungsErinnerungZeigen();
    // Once the first command has run, or a backup went through: the status line shows its usual text again where
    // it still shows the reminder; any other text stays.
    void SicherungsErinnerungBeenden();
    QString FSicherungsErinnerung; // the reminder while the status line may still show it
    // Asks whether a font colour that hardly stands out on the background is to be kept (the background just
    // chosen with AHintergrundS, else the font colour); true to keep it. No question where it stands out, nor where
    // the choice leaves the contrast as it was before it (AVorher) or better: only a change for the worse is asked.
    bool KontrastFrageOk(bool AHintergrundS, double AVorher);
    void OrdnerMarkeSetzen(int Nr);
    bool IsClosing = false;
    bool FGezeigt = false;
    bool FGestartetS = false;
    bool FTextWirdGeaendert = false;
    int FPiepser = 0;
    TSchrift FSchrift;
    QFont FAnwendungsschrift;        // the application font as the window found it; it gets it back when it goes
    QSize FRahmen;                   // the window manager's frame around the window, as last seen
    quint32 FFontColor = 0xFF000008; // the font colour as stored: 0x00BBGGRR, or a system colour
    int FFontCharSet = 0;
    QColor FHintergrund;
    QTimer *Timer1;
    TKlang *FKlang;
    THintergrundForm *FHintergrundForm;
    TWochenlisteForm *FWochenlisteForm;
    TNeuForm *FNeuForm;
    TFachlisteForm *FFachlisteForm;
    TBezeichnungForm *FBezeichnungForm;
    TVerschieblisteForm *FVerschieblisteForm;
    TSuchenForm *FSuchenForm;
    TReAnsichtForm *FReAnsichtForm;
    TSichernForm *FSichernForm;
    std::unique_ptr<TMeldungsFenster> FMeldungsFenster;
    QPointer<TTextfenster> FHistoryFenster;
    QPointer<TTextfenster> FAnleitungsFenster;
    QObject *FAnleitungsTaste = nullptr; // F1 in the dialogs
    TMeldungsZiel *FVorherigesMeldungsZiel = nullptr;

    // The headings and context menus, and every action by item name.
    TMenueleiste *FMenueleiste = nullptr;
    QMenu *MenuDatei, *MenuDateiDrucken, *MenuSprung, *MenuAkt, *MenuDaten, *MenuAns, *MenuEinst, *MenuHilfe;
    QMenu *PuMenuE1, *PuMenuE2, *PuMenuE3, *PuMenuRe;
    QHash<QString, QAction *> FAktionen;
    // Main-menu shortcuts with the heading whose handler runs first; context-menu shortcuts with their field.
    struct TKuerzel {
        QAction *Aktion;
        QMenu *Kopf;   // the heading (or context menu) whose open handler runs first
        QWidget *Feld; // for a context menu: the field that must have the focus
    };
    QList<TKuerzel> FKuerzel;

    // The items of the menus, named as the menu items.
    QAction *MenuDateiSpeichern, *MenuDateiLaden, *MenuDateiDruckenWoche, *MenuDateiDruckenMonat, *MenuDateiDruckenAlle,
        *MenuDateiDruckenFach, *MenuDateiClose, *MenuDateiBeenden;
    QAction *MenuSprungWocheWeiter, *MenuSprungWocheZurueck, *MenuSprungFachWeiter, *MenuSprungFachZurueck,
        *MenuSprungMonatWeiter, *MenuSprungMonatZurueck, *MenuSprungErster, *MenuSprungLetzter, *MenuSprungGehe;
    QAction *MenuAktNeueWoche, *MenuAktNeuesFach, *MenuAktNeueKlasse, *MenuAktWoche, *MenuAktMonat, *MenuAktAlle,
        *MenuAktFach, *MenuAktWechseln, *MenuAktAendernFach, *MenuAktAendernKlasse, *MenuAktVerschieben,
        *MenuAktLoescheWoche, *MenuAktLoescheFach, *MenuAktLoescheKlasse, *MenuAktSuchen, *MenuAktRueckgaengig;
    QAction *MenuDatenSichern, *MenuDatenWiederherstellen;
    QAction *MenuAnsSchriftart, *MenuAnsHintergrund;
    QAction *MenuEinstOeffnen, *MenuEinstSounds, *MenuEinstWochendatum, *MenuEinstSik, *MenuEinstEigeneDateien,
        *MenuEinstProgrammordner;
    QAction *MenuHilfeAnleitung, *MenuHilfeInfo, *MenuHilfeHomepage, *MenuHilfeUpdate, *MenuHilfeHistory,
        *MenuHilfeMail, *MenuHilfeSpenden;
    QAction *PuE1NeueKlasse, *PuE1AendernKlasse, *PuE2NeuesFach, *PuE2AendernFach, *PuE3NeueWoche, *PuE3Verschieben,
        *PuE3Wochendatum;
    QAction *PuReKopieren, *PuReAusschneiden, *PuReEinfuegen, *PuReAllesMarkieren, *PuReRueck;
};
