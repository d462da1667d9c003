#pragma once

#include "dialogs/Layout.h"
#include "util/Laufwerke.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TSicherungsfaden;
struct TLaufErgebnis;

// Backs up every class file of the data folder to the folder "SgvDaten" on a chosen volume, or restores them
// from there, and compares every copy byte by byte. The opener sets DatenOrdner, SichernS, the caption and
// the action button's text, then shows the dialog; it always ends with Rejected. After a restore it tells which
// files of the data folder were written (WiederhergestellteDateien) and where the ones they replaced are kept.
// A run goes on a thread of its own: the window stays responsive while a stick takes its time, says when the
// volume stops answering, and "Abbrechen" (shown beside the progress bar while a run goes) stops the run and tells
// which files were copied and which not. Escape, "Schließen" and the close box during a run close the dialog once
// the run has ended and its final message is answered; where the volume does not answer, they stop the run.
class TSichernForm : public QDialog {
    Q_OBJECT
public:
    explicit TSichernForm(QWidget *AParent = nullptr);
    ~TSichernForm() override;

    QString DatenOrdner;  // the data folder, with a trailing "/": source when backing up, target when restoring
    bool SichernS = true; // true back up, false restore

    // Where the volumes come from; the system's mounted volumes unless a test sets its own.
    TLaufwerksQuelle LaufwerksQuelle;

    void CaptionZuweisen();
    // The caption and the action button's text of the mode the opener chose.
    void BeschriftungZuweisen(const QString &ATitel, const QString &AKnopf);
    void SchriftartZuweisen(const TSchrift &ASchrift, const QColor &AHintergrund);
    void SchalterEinrichten();
    void FensterEinrichten();

    // Appends a line to the log (emptied first when ClearS) and puts the caret at its start.
    void ReText(const QString &S, bool ClearS);
    // The root folder of the selected volume, empty when none is selected.
    QString AuswahlWurzel() const;
    bool Laeuft() const { return FLaeuftS; }
    // Asks the running run to stop; the window reports what was copied once it has stopped, or, when the
    // volume does not answer, after a short wait without it.
    void Abbrechen();
    // True after a backup in which every class file was copied and compared without a fault.
    bool Gesichert() const { return FGesichertS; }
    // The files of the data folder (full paths) that the restores of this showing wrote, each once, in the order
    // written: replaced or new. A class open in the program whose file is among them must be read again.
    QStringList WiederhergestellteDateien() const { return FWiederhergestellt; }
    // The folder (with a trailing "/") that keeps the files the last restore replaced; empty when it kept none.
    QString AufbewahrOrdner() const { return FAufbewahrt; }

    QListWidget *ListBox1;
    QPlainTextEdit *RichEdit1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QProgressBar *Fortschritt;   // shown below the log while a run copies and compares
    QPushButton *KnopfAbbrechen; // "&Abbrechen", right of the progress bar while a run goes: stops the run
    QTimer *Timer1;
    QMenu *PopupMenu1;
    QAction *PuAktualisieren;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void PuAktualisierenClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *AEvent) override;
    bool eventFilter(QObject *AObjekt, QEvent *AEvent) override;

private:
    void Timer1Timer();
    bool LaufwerkGeeignet(const TLaufwerk &ALaufwerk) const;
    void FortschrittZeigen(bool AnS);
    void Meldung(QMessageBox::Icon AIcon, const QString &AText);
    void LaufBeendet(const TLaufErgebnis &AErgebnis);
    void Waechter();
    QString AbbruchText(bool HaengtS) const;

    bool FGesichertS = false;
    bool FLaeuftS = false;
    bool FSchliessenS = false; // a close request during a run, carried out when the run has ended
    qint64 FGesamt = 0;
    qint64 FFertig = 0;
    int FLogHoehe = 0;

    // The run under way and what it reported so far.
    std::shared_ptr<TSicherungsfaden> FFaden;
    QString FSicherungsOrdner;
    QStringList FDateien;    // the files the run is to copy
    QStringList FKopiert;    // copies complete and in their place
    QStringList FVerglichen; // copies compared equal
    QString FAufbewahrt;     // where the run kept the files it replaces
    QStringList FWiederhergestellt;
    QElapsedTimer FSeitBericht; // since the run last reported anything
    bool FStilleGemeldetS = false;
    QTimer *FWaechter;     // looks once a second whether the volume still answers
    QTimer *FAbbruchFrist; // how long a stop may take before the window goes on without the run
};
