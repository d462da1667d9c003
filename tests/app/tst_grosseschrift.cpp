// Every window of the program with the user font from small to very large: each text fits its control, no two
// controls overlap, everything lies inside its window, the keyboard reaches the controls in their order and
// Escape cancels. The main window and every dialog are opened as the user opens them, through the main window's
// commands; pictures of them at 12 and 36 points go to a folder of the build tree.
#include "Hauptfixture.h"
#include "backup/Sichern.h"
#include "dialogs/Bezeichnung.h"
#include "dialogs/Fachliste.h"
#include "dialogs/Hintergrund.h"
#include "dialogs/Layout.h"
#include "dialogs/Menueleiste.h"
#include "dialogs/Neu.h"
#include "dialogs/ReAnsicht.h"
#include "dialogs/Schriftdialog.h"
#include "dialogs/Suchen.h"
#include "dialogs/Verschiebliste.h"
#include "dialogs/Wochenliste.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QToolButton>

#include <memory>

namespace {
const QString Schriftart = QStringLiteral("DejaVu Sans");
const int Punktgroessen[] = {8, 12, 20, 36, 48};

// How a window is opened and what the keyboard must find in it.
struct TFall {
    const char *Name;   // in the row names and the picture file names
    const char *Aktion; // the main window's command that opens it; null for the main window itself
    const char *Klasse; // the class of the window that comes up
    // The tab stops in their order and the one that has the focus when the window comes up. Names are object
    // names; the font dialog's list of faces is "FamilienListe", message box buttons are named by their role.
    QStringList Tabfolge;
    QString ErsterFokus;
    // The tab stops of a window that holds more than the listed ones (the embedded font dialog) only have to
    // come in this order.
    bool NurReihenfolge = false;
    int EscapeErgebnis = QDialog::Rejected; // the result with which Escape ends the window
};

const QList<TFall> &Faelle() {
    static const QList<TFall> Liste{
        {"Hauptfenster", nullptr, "TForm1", {"Edit1", "Edit2", "Edit3", "RichEdit1", "Button1", "Button2"}, "Edit1"},
        {"Gehe-zu-Woche", "MenuSprungGehe", "TWochenlisteForm", {"ListBox1", "Button1", "Button2"}, "ListBox1"},
        {"Lade-Klasse", "MenuDateiLaden", "TWochenlisteForm", {"ListBox1", "Button1", "Button2"}, "ListBox1"},
        {"Hintergrundfarbe", "MenuAnsHintergrund", "THintergrundForm", {"ListBox1", "Button1", "Button2"}, "ListBox1"},
        {"Schriftart",
         "MenuAnsSchriftart",
         "TSchriftDialog",
         {"FamilienListe", "ComboBox1", "Button1", "Button2"},
         "FamilienListe",
         true},
        {"Neue-Woche",
         "MenuAktNeueWoche",
         "TNeuForm",
         {"Edit1", "Edit2", "ListBox1", "ListBox2", "Button1", "Button2"},
         "ListBox1"},
        {"Neues-Fach",
         "MenuAktNeuesFach",
         "TNeuForm",
         {"Edit1", "Edit2", "ListBox1", "ListBox2", "Button1", "Button2"},
         "Edit2"},
        {"Neue-Klasse",
         "MenuAktNeueKlasse",
         "TNeuForm",
         {"Edit1", "Edit2", "ListBox1", "ListBox2", "Button1", "Button2"},
         "Edit1"},
        {"Wechsle-Klasse-Fach",
         "MenuAktWechseln",
         "TFachlisteForm",
         {"ListBox1", "ListBox2", "Button1", "Button2"},
         "ListBox1"},
        {"Fachbezeichnung", "MenuAktAendernFach", "TBezeichnungForm", {"Edit1", "Button1", "Button2"}, "Edit1"},
        {"Klassenbezeichnung", "MenuAktAendernKlasse", "TBezeichnungForm", {"Edit1", "Button1", "Button2"}, "Edit1"},
        {"Woche-verschieben",
         "MenuAktVerschieben",
         "TVerschieblisteForm",
         {"ListBox3", "ListBox1", "ListBox2", "Button1", "Button2"},
         "ListBox3"},
        {"Suchen",
         "MenuAktSuchen",
         "TSuchenForm",
         {"Edit1", "CheckBox1", "ListBox1", "Button1", "Button2", "Button3"},
         "Edit1"},
        {"Uebersicht", "MenuAktAlle", "TReAnsichtForm", {"RichEdit1", "Button1", "Button2", "Button3"}, "RichEdit1"},
        {"Datensicherung",
         "MenuDatenSichern",
         "TSichernForm",
         {"ListBox1", "RichEdit1", "Button1", "Button2", "Button3"},
         "ListBox1"},
        {"Meldung-Programminfo", "MenuHilfeInfo", "QMessageBox", {"OK"}, "OK", false, QMessageBox::Ok},
        {"Frage-Woche-loeschen", "MenuAktLoescheWoche", "QMessageBox", {"Ja", "Nein"}, "Ja", false, QMessageBox::No},
    };
    return Liste;
}

// The kinds of fault the look at a window finds.
enum class TArt { Text, Schrift, Eintrag, Ueberlappt, Draussen, Bildschirm, Menue, Textfeld, Kontrast };

// The screens the test runs on: 1920 x 1080 (Gross, the default), a laptop's 1366 x 768 (Laptop,
// STUNDOLOG_SCHIRM=1366x768) and the platform's own (Standard, STUNDOLOG_SCHIRM=standard: 800 x 800 with Qt 6.4,
// window frames 2 pixels wide).
enum class TSchirm { Alle, Gross, Laptop, Standard };

TSchirm Schirmart() {
    const QByteArray Wahl = qgetenv("STUNDOLOG_SCHIRM");
    if (Wahl == "standard")
        return TSchirm::Standard;
    return Wahl == "1366x768" ? TSchirm::Laptop : TSchirm::Gross;
}

bool StandardSchirm() {
    return Schirmart() == TSchirm::Standard;
}

// The desktop's colour scheme, through qt6ct as on a Debian desktop outside KDE (STUNDOLOG_FARBSCHEMA): "dunkel"
// (qt6ct's "darker"), "hell" ("airy", whose fields are light grey) or "kontrast" (white on black, as the high
// contrast schemes of the desktops); empty: Qt's own palette, and the colours are not measured.
QString Farbschema() {
    return QString::fromLatin1(qgetenv("STUNDOLOG_FARBSCHEMA"));
}

// qt6ct's order of the palette roles in a colour scheme file.
const QPalette::ColorRole SchemaRollen[] = {QPalette::WindowText,     QPalette::Button,
                                            QPalette::Light,          QPalette::Midlight,
                                            QPalette::Dark,           QPalette::Mid,
                                            QPalette::Text,           QPalette::BrightText,
                                            QPalette::ButtonText,     QPalette::Base,
                                            QPalette::Window,         QPalette::Shadow,
                                            QPalette::Highlight,      QPalette::HighlightedText,
                                            QPalette::Link,           QPalette::LinkVisited,
                                            QPalette::AlternateBase,  QPalette::NoRole,
                                            QPalette::ToolTipBase,    QPalette::ToolTipText,
                                            QPalette::PlaceholderText};

// The colours of the high contrast scheme, in qt6ct's order.
const char *const Kontrastfarben =
    "#ffffffff, #ff000000, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ff000000, "
    "#ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ff00ff00, #ff000000, #ffffffff, #ff000000, #ffffffff, "
    "#80ffffff";

// The scheme file of Farbschema(): qt6ct's own or one written into AOrdner.
QString SchemaDatei(const QString &AOrdner) {
    if (Farbschema() == QLatin1String("dunkel"))
        return QStringLiteral("/usr/share/qt6ct/colors/darker.conf");
    if (Farbschema() == QLatin1String("hell"))
        return QStringLiteral("/usr/share/qt6ct/colors/airy.conf");
    const QString Pfad = AOrdner + QStringLiteral("/kontrast.conf");
    QFile Datei(Pfad);
    const QByteArray Farben(Kontrastfarben);
    if (!Datei.open(QIODevice::WriteOnly) ||
        Datei.write("[ColorScheme]\nactive_colors=" + Farben + "\ndisabled_colors=" + Farben +
                    "\ninactive_colors=" + Farben + "\n") < 0)
        qFatal("Das Farbschema kann nicht geschrieben werden.");
    return Pfad;
}

// The colours a scheme file gives the active palette, to see that the program really runs under it.
QHash<QPalette::ColorRole, QColor> SchemaFarben(const QString &ADatei) {
    QSettings Schema(ADatei, QSettings::IniFormat);
    const QStringList Farben = Schema.value(QStringLiteral("ColorScheme/active_colors")).toStringList();
    QHash<QPalette::ColorRole, QColor> Rollen;
    for (qsizetype Nr = 0; Nr < Farben.size() && Nr < qsizetype(std::size(SchemaRollen)); ++Nr)
        Rollen.insert(SchemaRollen[Nr], QColor::fromString(Farben.at(Nr).trimmed()));
    return Rollen;
}

// Faults of the program that this test found and that are not mended yet: each is expected for its window from
// the given size on, on one screen or on all. A mended fault makes its rows pass unexpectedly: remove it here.
struct TBekannt {
    const char *Fenster;
    TArt Art;
    int AbPunkte;
    TSchirm Schirm;
    const char *Grund;
    int BisPunkte = 1000; // up to this size
};

const char *const EintragGrund = "Auf 800 und 1366 Pixeln ist der Bildschirm schmaler als die Wochentexte in dieser "
                                 "Größe; die Liste rollt waagrecht";
const char *const SchriftlistenGrund = "Die drei Listen des Schriftdialogs (Qt) stehen nebeneinander, lange Namen von "
                                       "Schriftschnitten sind breiter als ihre Liste; sie rollt waagrecht";

const QList<TBekannt> &Bekannte() {
    static const QList<TBekannt> Liste{
        {"Gehe-zu-Woche", TArt::Eintrag, 48, TSchirm::Standard, EintragGrund},
        {"Neue-Woche", TArt::Eintrag, 36, TSchirm::Standard, EintragGrund},
        {"Neues-Fach", TArt::Eintrag, 36, TSchirm::Standard, EintragGrund},
        {"Neue-Klasse", TArt::Eintrag, 36, TSchirm::Standard, EintragGrund},
        {"Woche-verschieben", TArt::Eintrag, 36, TSchirm::Standard, EintragGrund},
        {"Neue-Woche", TArt::Eintrag, 48, TSchirm::Laptop, EintragGrund},
        {"Neues-Fach", TArt::Eintrag, 48, TSchirm::Laptop, EintragGrund},
        {"Neue-Klasse", TArt::Eintrag, 48, TSchirm::Laptop, EintragGrund},
        {"Woche-verschieben", TArt::Eintrag, 48, TSchirm::Laptop, EintragGrund},
        {"Schriftart", TArt::Eintrag, 48, TSchirm::Gross, SchriftlistenGrund},
        {"Schriftart", TArt::Eintrag, 20, TSchirm::Standard, SchriftlistenGrund},
        // At 48 points the dialog steps its font down on this screen, and the names fit again.
        {"Schriftart", TArt::Eintrag, 36, TSchirm::Laptop, SchriftlistenGrund, 36},
        {"Schriftart", TArt::Bildschirm, 48, TSchirm::Standard,
         "Der Schriftdialog (Qt) wird bei 48 Punkt auch mit verkleinerter Schrift nicht schmaler als 833 Pixel"},
        {"Suchen", TArt::Text, 48, TSchirm::Standard,
         "Die Beschriftung des Kästchens \"Genaue Übereinstimmung\" ist bei 48 Punkt breiter als ein "
         "800 Pixel breiter Bildschirm"},
    };
    return Liste;
}

// The known fault of this kind in this window at this size, null when none is known.
const TBekannt *Bekannt(const QString &AFenster, TArt AArt, int APunkte) {
    for (const TBekannt &Fehler : Bekannte())
        if (AFenster == QLatin1String(Fehler.Fenster) && AArt == Fehler.Art && APunkte >= Fehler.AbPunkte &&
            APunkte <= Fehler.BisPunkte && (Fehler.Schirm == TSchirm::Alle || Fehler.Schirm == Schirmart()))
            return &Fehler;
    return nullptr;
}

// What one look at a window found: each list holds one line per fault, empty when all is well.
struct TBefund {
    QString Klasse;
    QStringList Texte;           // a text does not fit its control
    QStringList Schrift;         // a control shows its text in another size than the user font's
    QStringList Eintraege;       // list entries wider than their list
    QStringList Ueberlappt;      // two visible controls of one parent overlap
    QStringList Draussen;        // a control reaches past its parent or the window
    QStringList Bildschirm;      // the window reaches past the screen
    QStringList Menues;          // a menu heading that cannot be reached, a menu that reaches past the screen
    QStringList Textfeld;        // the main window's text field shows too few whole lines
    QStringList Ausgeblendet;    // documented tab stops that the window hides where it is short of room
    QStringList Kontrast;        // a control's text stands out from its background by less than 4.5 : 1
    QStringList Kette;           // the focus chain (nextInFocusChain) from the first focus
    QStringList Tastatur;        // where Tab presses take the focus, starting with the first focus
    QStringList ErwarteteTasten; // the documented stops that were enabled, in documented order
    bool Geschlossen = false;
    int Ergebnis = -1;
};

// Composite controls lay out their own parts (viewport and scroll bars of a list, the edit field of a combo box);
// their insides are not separate controls of the window.
bool IstZusammengesetzt(const QWidget *AWidget) {
    return qobject_cast<const QAbstractScrollArea *>(AWidget) || qobject_cast<const QComboBox *>(AWidget) ||
           qobject_cast<const QAbstractSpinBox *>(AWidget) || qobject_cast<const QLineEdit *>(AWidget) ||
           qobject_cast<const QAbstractButton *>(AWidget);
}

bool InZusammengesetztem(const QWidget *AWidget, const QWidget *AFenster) {
    for (const QWidget *Eltern = AWidget->parentWidget(); Eltern && Eltern != AFenster; Eltern = Eltern->parentWidget())
        if (IstZusammengesetzt(Eltern))
            return true;
    return false;
}

QString Name(const QWidget *AWidget, const QWidget *AFenster) {
    if (const auto *Schrift = qobject_cast<const TSchriftDialog *>(AFenster))
        if (AWidget == Schrift->FamilienListe())
            return QStringLiteral("FamilienListe");
    if (const auto *Box = qobject_cast<const QMessageBox *>(AFenster))
        if (const auto *Knopf = qobject_cast<const QAbstractButton *>(AWidget)) {
            switch (Box->standardButton(const_cast<QAbstractButton *>(Knopf))) {
            case QMessageBox::Ok:
                return QStringLiteral("OK");
            case QMessageBox::Yes:
                return QStringLiteral("Ja");
            case QMessageBox::No:
                return QStringLiteral("Nein");
            case QMessageBox::Cancel:
                return QStringLiteral("Abbrechen");
            default:
                break;
            }
        }
    if (!AWidget->objectName().isEmpty())
        return AWidget->objectName();
    return QString::fromLatin1(AWidget->metaObject()->className());
}

QString Rechteck(const QRect &R) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

// The size a text needs in AFont, each line measured, the accelerator's "&" left out.
QSize TextGroesse(const QFont &AFont, const QString &AText) {
    return QFontMetrics(AFont).size(Qt::TextShowMnemonic, AText);
}

void TextPruefen(QStringList &AFunde, const QString &AWer, const QString &AText, const QSize &ANoetig,
                 const QRect &APlatz) {
    if (ANoetig.width() > APlatz.width() || ANoetig.height() > APlatz.height())
        AFunde.append(QStringLiteral("%1 \"%2\": Text braucht %3x%4, Platz %5x%6")
                          .arg(AWer, OhneKuerzel(AText))
                          .arg(ANoetig.width())
                          .arg(ANoetig.height())
                          .arg(APlatz.width())
                          .arg(APlatz.height()));
}

// The size a window's texts show in. Message boxes and the font dialog show in the user font, but where that would
// make them larger than the screen, their font steps down until they fit: then they must fill most of the screen
// in one direction, or they were made smaller than needed.
qreal ErwarteteGroesse(const QWidget *AFenster, int APunkte, TBefund &ABefund) {
    const bool Einpassbar =
        qobject_cast<const QMessageBox *>(AFenster) || qobject_cast<const TSchriftDialog *>(AFenster);
    const qreal Groesse = AFenster->font().pointSizeF();
    if (!Einpassbar || Groesse >= APunkte)
        return APunkte;
    const QSize Schirm = AFenster->screen()->geometry().size();
    const QSize Fenster = AFenster->frameGeometry().size();
    if (Fenster.width() < Schirm.width() * 7 / 10 && Fenster.height() < Schirm.height() * 7 / 10)
        ABefund.Schrift.append(QStringLiteral("das Fenster ist auf %1 pt verkleinert, aber nur %2x%3 groß")
                                   .arg(Groesse)
                                   .arg(Fenster.width())
                                   .arg(Fenster.height()));
    return Groesse;
}

// The texts of labels, buttons and check boxes, and the room for a line in edit fields, lists and text fields.
void TexteUntersuchen(QWidget *AFenster, int APunkte, TBefund &ABefund) {
    const qreal Groesse = ErwarteteGroesse(AFenster, APunkte, ABefund);
    for (QWidget *Kind : AFenster->findChildren<QWidget *>()) {
        if (!Kind->isVisible() || Kind->window() != AFenster || InZusammengesetztem(Kind, AFenster))
            continue;
        const QString Wer = Name(Kind, AFenster);
        // Whatever shows text shows it in the user font's size.
        const bool ZeigtText = (qobject_cast<QLabel *>(Kind) && !static_cast<QLabel *>(Kind)->text().isEmpty()) ||
                               qobject_cast<QAbstractButton *>(Kind) || qobject_cast<QLineEdit *>(Kind) ||
                               qobject_cast<QAbstractItemView *>(Kind) || qobject_cast<QPlainTextEdit *>(Kind) ||
                               qobject_cast<QComboBox *>(Kind) || qobject_cast<QMenuBar *>(Kind);
        // (The font dialog's sample shows the chosen font itself.)
        if (ZeigtText && !qFuzzyCompare(Kind->font().pointSizeF(), Groesse) &&
            !qFuzzyCompare(Kind->font().pointSizeF(), qreal(APunkte)))
            ABefund.Schrift.append(QStringLiteral("%1 (%2) in %3 pt")
                                       .arg(Wer, QString::fromLatin1(Kind->metaObject()->className()))
                                       .arg(Kind->font().pointSizeF()));
        if (auto *Label = qobject_cast<QLabel *>(Kind)) {
            if (const auto *Panel = dynamic_cast<const TStatuspanel *>(Label); Panel && Panel->Einzeilig()) {
                // A status bar kept to one line shows what fits of its text; a screen reader gets all of it.
                const QAccessibleInterface *Zugang = QAccessible::queryAccessibleInterface(Label);
                if (!Zugang || Zugang->text(QAccessible::Name) != Label->text())
                    ABefund.Texte.append(
                        QStringLiteral("%1: der gekürzte Text ist für einen Bildschirmleser nicht ganz").arg(Wer));
                continue;
            }
            if (Label->text().isEmpty() || Label->textFormat() == Qt::RichText ||
                (Label->textFormat() == Qt::AutoText && Qt::mightBeRichText(Label->text())))
                continue;
            const int Rand = Label->margin();
            const QRect Platz = Label->contentsRect().adjusted(Rand, Rand, -Rand, -Rand);
            QSize Noetig = TextGroesse(Label->font(), Label->text());
            if (Label->wordWrap())
                Noetig = QFontMetrics(Label->font())
                             .boundingRect(QRect(0, 0, Platz.width(), 1 << 20), Qt::TextWordWrap | Qt::TextShowMnemonic,
                                           Label->text())
                             .size();
            TextPruefen(ABefund.Texte, Wer, Label->text(), Noetig, Platz);
        } else if (auto *Knopf = qobject_cast<QPushButton *>(Kind)) {
            QStyleOptionButton Option;
            Option.initFrom(Knopf);
            Option.text = Knopf->text();
            const QRect Platz = Knopf->style()->subElementRect(QStyle::SE_PushButtonContents, &Option, Knopf);
            QSize Noetig = TextGroesse(Knopf->font(), Knopf->text());
            if (!Knopf->icon().isNull())
                Noetig.rwidth() += Knopf->iconSize().width() + 4;
            TextPruefen(ABefund.Texte, Wer, Knopf->text(), Noetig, Platz);
        } else if (auto *Kasten = qobject_cast<QCheckBox *>(Kind)) {
            QStyleOptionButton Option;
            Option.initFrom(Kasten);
            Option.text = Kasten->text();
            const QRect Platz = Kasten->style()->subElementRect(QStyle::SE_CheckBoxContents, &Option, Kasten);
            TextPruefen(ABefund.Texte, Wer, Kasten->text(), TextGroesse(Kasten->font(), Kasten->text()), Platz);
        } else if (auto *Feld = qobject_cast<QLineEdit *>(Kind)) {
            if (Feld->height() < Feld->minimumSizeHint().height())
                ABefund.Texte.append(QStringLiteral("%1: Eingabefeld %2 hoch, eine Zeile braucht %3")
                                         .arg(Wer)
                                         .arg(Feld->height())
                                         .arg(Feld->minimumSizeHint().height()));
        } else if (auto *Ansicht = qobject_cast<QAbstractItemView *>(Kind)) {
            const int Zeile = Ansicht->model() && Ansicht->model()->rowCount() > 0
                                  ? Ansicht->sizeHintForRow(0)
                                  : QFontMetrics(Ansicht->font()).height();
            if (Ansicht->viewport()->height() < Zeile)
                ABefund.Texte.append(QStringLiteral("%1: Liste zeigt %2 Pixel, eine Zeile braucht %3")
                                         .arg(Wer)
                                         .arg(Ansicht->viewport()->height())
                                         .arg(Zeile));
            // The entries of a list: the widest one and how many are cut off at the right.
            const QAbstractItemModel *Modell = Ansicht->model();
            int Abgeschnitten = 0;
            QModelIndex Breitester;
            for (int Nr = 0; Modell && Nr < Modell->rowCount(Ansicht->rootIndex()); ++Nr) {
                const QModelIndex Eintrag = Modell->index(Nr, 0, Ansicht->rootIndex());
                const int Breite = Ansicht->sizeHintForIndex(Eintrag).width();
                if (Breite > Ansicht->viewport()->width()) {
                    ++Abgeschnitten;
                    if (!Breitester.isValid() || Breite > Ansicht->sizeHintForIndex(Breitester).width())
                        Breitester = Eintrag;
                }
            }
            if (Abgeschnitten > 0)
                ABefund.Eintraege.append(QStringLiteral("%1: %2 von %3 Einträgen breiter als die Liste (%4 Pixel), "
                                                        "am breitesten \"%5\" mit %6")
                                             .arg(Wer)
                                             .arg(Abgeschnitten)
                                             .arg(Modell->rowCount(Ansicht->rootIndex()))
                                             .arg(Ansicht->viewport()->width())
                                             .arg(Breitester.data().toString())
                                             .arg(Ansicht->sizeHintForIndex(Breitester).width()));
        } else if (auto *Text = qobject_cast<QPlainTextEdit *>(Kind)) {
            const int Zeile = QFontMetrics(Text->font()).lineSpacing();
            if (Text->viewport()->height() < Zeile)
                ABefund.Texte.append(QStringLiteral("%1: Textfeld zeigt %2 Pixel, eine Zeile braucht %3")
                                         .arg(Wer)
                                         .arg(Text->viewport()->height())
                                         .arg(Zeile));
        }
    }
}

// Siblings that overlap, and controls that reach past their parent or past the window.
void AnordnungUntersuchen(QWidget *AFenster, TBefund &ABefund) {
    QList<QWidget *> Eltern{AFenster};
    for (QWidget *Kind : AFenster->findChildren<QWidget *>())
        if (Kind->isVisible() && Kind->window() == AFenster && !IstZusammengesetzt(Kind) &&
            !InZusammengesetztem(Kind, AFenster))
            Eltern.append(Kind);
    for (QWidget *Elter : Eltern) {
        QList<QWidget *> Geschwister;
        for (QWidget *Kind : Elter->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (Kind->isVisible() && !Kind->isWindow())
                Geschwister.append(Kind);
        for (qsizetype Nr = 0; Nr < Geschwister.size(); ++Nr) {
            const QWidget *Eins = Geschwister[Nr];
            const QRect Lage = Eins->geometry();
            if (!Elter->rect().contains(Lage))
                ABefund.Draussen.append(
                    QStringLiteral("%1 %2 reicht aus %3 %4 hinaus")
                        .arg(Name(Eins, AFenster), Rechteck(Lage), Name(Elter, AFenster), Rechteck(Elter->rect())));
            for (qsizetype Weiter = Nr + 1; Weiter < Geschwister.size(); ++Weiter) {
                const QWidget *Zwei = Geschwister[Weiter];
                if (Lage.intersects(Zwei->geometry()))
                    ABefund.Ueberlappt.append(QStringLiteral("%1 %2 und %3 %4")
                                                  .arg(Name(Eins, AFenster), Rechteck(Lage), Name(Zwei, AFenster),
                                                       Rechteck(Zwei->geometry())));
            }
        }
    }
    const QScreen *Schirm = AFenster->screen();
    if (Schirm && !Schirm->geometry().contains(AFenster->frameGeometry()))
        ABefund.Bildschirm.append(QStringLiteral("Fenster %1 auf einem Bildschirm %2")
                                      .arg(Rechteck(AFenster->frameGeometry()), Rechteck(Schirm->geometry())));
}

// The main window: every menu heading on the screen in a row of the menu bar (no "»" button), every menu of the
// window whole on the screen when it opens, and the text field with its whole lines: at least three on the large
// screen, two on the others. Only where the window is short of room may the two buttons give way.
void HauptfensterUntersuchen(TForm1 *AForm, TBefund &ABefund) {
    const QRect Schirm = AForm->screen()->availableGeometry();
    TMenueleiste *Leiste = AForm->Menueleiste();
    for (const QMenuBar *Reihe : Leiste->findChildren<QMenuBar *>()) {
        const auto *Knopf = Reihe->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        if (Reihe->isVisible() && Knopf && Knopf->isVisible())
            ABefund.Menues.append(QStringLiteral("%1 versteckt Menüs hinter »").arg(Reihe->objectName()));
    }
    for (QAction *Kopf : Leiste->Koepfe()) {
        const QMenuBar *Reihe = Leiste->ReiheVon(Kopf);
        const QRect Lage = Reihe ? Reihe->actionGeometry(Kopf) : QRect();
        const QRect AufSchirm = Reihe ? QRect(Reihe->mapToGlobal(Lage.topLeft()), Lage.size()) : QRect();
        if (!Reihe || !Reihe->isVisible() || !Reihe->rect().contains(Lage) || !Schirm.contains(AufSchirm))
            ABefund.Menues.append(QStringLiteral("die Überschrift \"%1\" ist nicht zu sehen %2")
                                      .arg(OhneKuerzel(Kopf->text()), Rechteck(AufSchirm)));
    }
    // Each menu opens below its heading; the context menus and the submenu at the window's centre.
    for (QMenu *Menue : AForm->findChildren<QMenu *>()) {
        QPoint Ort = AForm->mapToGlobal(AForm->rect().center());
        if (const QMenuBar *Reihe = Leiste->ReiheVon(Menue->menuAction()))
            Ort = Reihe->mapToGlobal(Reihe->actionGeometry(Menue->menuAction()).bottomLeft());
        Menue->popup(Ort);
        if (!QTest::qWaitForWindowExposed(Menue)) {
            ABefund.Menues.append(QStringLiteral("%1 öffnet sich nicht").arg(Menue->objectName()));
            continue;
        }
        if (!Schirm.contains(Menue->geometry()))
            ABefund.Menues.append(QStringLiteral("%1 %2 reicht über den Bildschirm %3 hinaus")
                                      .arg(Menue->objectName(), Rechteck(Menue->geometry()), Rechteck(Schirm)));
        if (Menue->sizeHint().width() > Menue->width() || Menue->sizeHint().height() > Menue->height())
            ABefund.Menues.append(QStringLiteral("%1 ist %2x%3 groß, braucht %4x%5")
                                      .arg(Menue->objectName())
                                      .arg(Menue->width())
                                      .arg(Menue->height())
                                      .arg(Menue->sizeHint().width())
                                      .arg(Menue->sizeHint().height()));
        Menue->hide();
    }

    // The whole lines of the text field: of a text of ten lines, those whose caret lies wholly in the field.
    QPlainTextEdit *Feld = AForm->RichEdit1;
    const QString Vorher = Feld->toPlainText();
    Feld->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
    Feld->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    int Ganz = 0;
    for (QTextBlock Block = Feld->document()->begin(); Block.isValid(); Block = Block.next()) {
        QTextCursor Stelle(Block);
        const QRect Zeile = Feld->cursorRect(Stelle);
        if (Zeile.top() >= 0 && Zeile.bottom() < Feld->viewport()->height())
            ++Ganz;
    }
    Feld->setPlainText(Vorher);
    const int Noetig = Schirmart() == TSchirm::Gross ? 3 : 2;
    qInfo("Textfeld: %d ganze Zeilen", Ganz);
    if (Ganz < Noetig)
        ABefund.Textfeld.append(
            QStringLiteral("das Textfeld zeigt %1 ganze Zeilen, nötig sind %2").arg(Ganz).arg(Noetig));
    for (const QPushButton *Knopf : {AForm->Button1, AForm->Button2}) {
        if (Knopf->isVisible())
            continue;
        if (Schirmart() == TSchirm::Gross)
            ABefund.Textfeld.append(QStringLiteral("%1 ist ausgeblendet, obwohl Platz ist").arg(Knopf->objectName()));
        ABefund.Ausgeblendet.append(Knopf->objectName());
        qInfo("%s ist ausgeblendet, damit das Textfeld Platz behält", qPrintable(Knopf->objectName()));
    }
}

// The contrast a picture of a text shows: the colour most of its pixels have (the background) against the colour
// that stands out from it most (the core of the letters).
double GemessenerKontrast(const QImage &ABild) {
    QHash<QRgb, int> Anzahl;
    for (int Y = 0; Y < ABild.height(); ++Y)
        for (int X = 0; X < ABild.width(); ++X)
            ++Anzahl[ABild.pixel(X, Y) | 0xFF000000u];
    QRgb Grund = 0;
    int Meiste = 0;
    for (auto Farbe = Anzahl.cbegin(); Farbe != Anzahl.cend(); ++Farbe)
        if (Farbe.value() > Meiste) {
            Meiste = Farbe.value();
            Grund = Farbe.key();
        }
    double Beste = 1.0;
    for (auto Farbe = Anzahl.cbegin(); Farbe != Anzahl.cend(); ++Farbe)
        Beste = std::max(Beste, Kontrastverhaeltnis(QColor::fromRgb(Farbe.key()), QColor::fromRgb(Grund)));
    return Beste;
}

// What the screen shows of every text of the window: labels, fields, text fields, the lines of lists, check boxes
// and buttons, each measured on its own picture. The smallest contrast of the window is reported.
void KontrastUntersuchen(QWidget *AFenster, TBefund &ABefund) {
    double Kleinster = 21.0;
    QString Wo;
    const auto Messen = [&](const QString &AWer, QWidget *AWidget, const QRect &ABereich) {
        if (ABereich.width() < 4 || ABereich.height() < 4)
            return;
        const double Kontrast = GemessenerKontrast(AWidget->grab(ABereich).toImage());
        if (Kontrast < Kleinster) {
            Kleinster = Kontrast;
            Wo = AWer;
        }
        if (Kontrast < LesbarerKontrast)
            ABefund.Kontrast.append(QStringLiteral("%1: %2 : 1").arg(AWer).arg(Kontrast, 0, 'f', 1));
    };
    for (QWidget *Kind : AFenster->findChildren<QWidget *>()) {
        // (The text of a disabled control needs no contrast; it is drawn faint on purpose.)
        if (!Kind->isVisible() || !Kind->isEnabled() || Kind->window() != AFenster ||
            InZusammengesetztem(Kind, AFenster))
            continue;
        const QString Wer = Name(Kind, AFenster);
        if (auto *Label = qobject_cast<QLabel *>(Kind); Label && !Label->text().isEmpty())
            Messen(Wer, Label, Label->contentsRect());
        else if (auto *Zeile = qobject_cast<QLineEdit *>(Kind); Zeile && !Zeile->text().isEmpty())
            Messen(Wer, Zeile, Zeile->rect().adjusted(4, 4, -4, -4));
        else if (auto *Text = qobject_cast<QPlainTextEdit *>(Kind); Text && !Text->toPlainText().isEmpty())
            Messen(Wer, Text->viewport(), Text->viewport()->rect());
        else if (auto *Feld = qobject_cast<QTextEdit *>(Kind); Feld && !Feld->toPlainText().isEmpty())
            Messen(Wer, Feld->viewport(), Feld->viewport()->rect());
        else if (auto *Kasten = qobject_cast<QCheckBox *>(Kind)) {
            QStyleOptionButton Option;
            Option.initFrom(Kasten);
            Option.text = Kasten->text();
            Messen(Wer, Kasten, Kasten->style()->subElementRect(QStyle::SE_CheckBoxContents, &Option, Kasten));
        } else if (auto *Knopf = qobject_cast<QPushButton *>(Kind)) {
            QStyleOptionButton Option;
            Option.initFrom(Knopf);
            Option.text = Knopf->text();
            Messen(Wer, Knopf, Knopf->style()->subElementRect(QStyle::SE_PushButtonContents, &Option, Knopf));
        } else if (auto *Liste = qobject_cast<QAbstractItemView *>(Kind); Liste && Liste->model()) {
            // The lines on show, the chosen one among them.
            for (int Nr = 0; Nr < Liste->model()->rowCount(Liste->rootIndex()); ++Nr) {
                const QRect Lage = Liste->visualRect(Liste->model()->index(Nr, 0, Liste->rootIndex()));
                if (Liste->viewport()->rect().contains(Lage))
                    Messen(QStringLiteral("%1, Zeile %2").arg(Wer).arg(Nr + 1), Liste->viewport(),
                           Lage.adjusted(1, 1, -1, -1));
            }
        }
    }
    qInfo("Kontrast: kleinster %.1f : 1 (%s)", Kleinster, qPrintable(Wo));
}

bool IstTabStopp(const QWidget *AWidget, const QWidget *AFenster) {
    return AWidget != AFenster && AFenster->isAncestorOf(AWidget) && AWidget->isVisible() &&
           (AWidget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !AWidget->focusProxy();
}

// The focus chain from the first focus round to it, and where real Tab presses take the focus.
void TastaturUntersuchen(QWidget *AFenster, const TFall &AFall, TBefund &ABefund) {
    QWidget *Start = QApplication::focusWidget();
    if (!Start || Start->window() != AFenster) {
        ABefund.Kette.append(QStringLiteral("<kein Fokus im Fenster>"));
        return;
    }
    ABefund.Kette.append(Name(Start, AFenster));
    QWidget *Weiter = Start->nextInFocusChain();
    for (int Schritt = 0; Weiter != Start && Schritt < 1000; ++Schritt, Weiter = Weiter->nextInFocusChain())
        if (IstTabStopp(Weiter, AFenster))
            ABefund.Kette.append(Name(Weiter, AFenster));

    for (const QString &Stopp : AFall.Tabfolge) {
        const QWidget *Steuer = nullptr;
        for (const QWidget *Kind : AFenster->findChildren<QWidget *>())
            if (Kind->window() == AFenster && Name(Kind, AFenster) == Stopp)
                Steuer = Kind;
        if (Steuer && Steuer->isEnabled() && !ABefund.Ausgeblendet.contains(Stopp))
            ABefund.ErwarteteTasten.append(Stopp);
    }
    ABefund.Tastatur.append(Name(Start, AFenster));
    for (int Druck = 0; Druck < 60; ++Druck) {
        QWidget *Fokus = QApplication::focusWidget();
        if (!Fokus)
            break;
        QTest::keyClick(Fokus, Qt::Key_Tab);
        QWidget *Danach = QApplication::focusWidget();
        if (!Danach || Danach == Start || Danach->window() != AFenster)
            break;
        ABefund.Tastatur.append(Name(Danach, AFenster));
    }
}

void Abwarten() {
    for (int Runde = 0; Runde < 5; ++Runde)
        QCoreApplication::processEvents();
}

// The names of AIst that AErwartet lists, in the order of AIst.
QStringList Gefiltert(const QStringList &AIst, const QStringList &AErwartet) {
    QStringList Ergebnis;
    for (const QString &Name : AIst)
        if (AErwartet.contains(Name))
            Ergebnis.append(Name);
    return Ergebnis;
}

// AListe turned round so that it starts at AErster.
QStringList AbStart(const QStringList &AListe, const QString &AErster) {
    const qsizetype Pos = AListe.indexOf(AErster);
    if (Pos < 0)
        return AListe;
    return AListe.mid(Pos) + AListe.mid(0, Pos);
}
} // namespace

class TstGrosseSchrift : public THauptfixture {
    Q_OBJECT
public:
    // Runs before the application object exists: the offscreen platform gets its screen.
    static void initMain();

private slots:
    void initTestCase();
    void init() { Vorbereiten(); }
    void cleanup() { Aufraeumen(); }

    void fenster_data();
    void fenster();

private:
    std::unique_ptr<TForm1> MitSchriftStarten(int APunkte);
    // Opens the window of AFall on AForm, looks at it and cancels it with Escape.
    TBefund Oeffnen(TForm1 *AForm, const TFall &AFall, int APunkte, const QString &ABild);
    QString FotoOrdner() const;
};

void TstGrosseSchrift::initMain() {
    // The platform configuration must outlive the application; the folder goes at exit.
    static QTemporaryDir Ordner;
    if (!Farbschema().isEmpty()) {
        // qt6ct reads its settings from the configuration folder; Fusion draws with the scheme's palette.
        const QString Konfig = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        if (Konfig.isEmpty() || !QDir().mkpath(Konfig + QStringLiteral("/qt6ct")))
            qFatal("XDG_CONFIG_HOME fehlt für das Farbschema.");
        QSettings Qt6ct(Konfig + QStringLiteral("/qt6ct/qt6ct.conf"), QSettings::IniFormat);
        Qt6ct.setValue(QStringLiteral("Appearance/color_scheme_path"), SchemaDatei(Ordner.path()));
        Qt6ct.setValue(QStringLiteral("Appearance/custom_palette"), true);
        Qt6ct.setValue(QStringLiteral("Appearance/style"), QStringLiteral("Fusion"));
        Qt6ct.sync();
        qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    }
    if (StandardSchirm())
        return;
    const bool LaptopS = Schirmart() == TSchirm::Laptop;
    const QJsonObject Schirm{{"name", LaptopS ? "Laptop" : "Gross"},
                             {"x", 0},
                             {"y", 0},
                             {"width", LaptopS ? 1366 : 1920},
                             {"height", LaptopS ? 768 : 1080},
                             {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},
                             {"dpr", 1.0}};
    const QJsonObject Konfiguration{{"windowFrameMargins", false}, {"screens", QJsonArray{Schirm}}};
    QFile Datei(Ordner.filePath(QStringLiteral("bildschirm.json")));
    if (!Datei.open(QIODevice::WriteOnly) || Datei.write(QJsonDocument(Konfiguration).toJson()) < 0)
        qFatal("Die Bildschirmbeschreibung kann nicht geschrieben werden.");
    Datei.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(Datei.fileName()));
}

void TstGrosseSchrift::initTestCase() {
    if (!QFontDatabase::families().contains(Schriftart))
        QSKIP("Die Schrift DejaVu Sans fehlt.");
    const QRect Schirm = QGuiApplication::primaryScreen()->geometry();
    qInfo("Bildschirm %dx%d", Schirm.width(), Schirm.height());
    if (Schirmart() == TSchirm::Gross)
        QCOMPARE(Schirm.size(), QSize(1920, 1080));
    if (Schirmart() == TSchirm::Laptop)
        QCOMPARE(Schirm.size(), QSize(1366, 768));
    QVERIFY(QDir().mkpath(FotoOrdner()));
    if (!Farbschema().isEmpty()) {
        // The program runs under the scheme: the application's palette is the scheme file's.
        static QTemporaryDir Ordner;
        const auto Farben = SchemaFarben(SchemaDatei(Ordner.path()));
        QVERIFY(!Farben.isEmpty());
        for (QPalette::ColorRole Rolle : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text})
            QCOMPARE(QApplication::palette().color(QPalette::Active, Rolle).rgb(), Farben.value(Rolle).rgb());
    }
}

QString TstGrosseSchrift::FotoOrdner() const {
    const QString Basis = QStringLiteral(STUNDOLOG_FOTOS) +
                          (Farbschema().isEmpty() ? QString() : QStringLiteral("/farbschema-") + Farbschema());
    if (Schirmart() == TSchirm::Gross)
        return Basis;
    const QSize Schirm = QGuiApplication::primaryScreen()->geometry().size();
    return Basis + QStringLiteral("/%1x%2").arg(Schirm.width()).arg(Schirm.height());
}

std::unique_ptr<TForm1> TstGrosseSchrift::MitSchriftStarten(int APunkte) {
    KlasseAblegen(Hauptfixture::Klasse5a(), QStringLiteral("5a.SGV"));
    KlasseAblegen(Klasse(QStringLiteral("6b"), {{QStringLiteral("Englisch"), {{Hauptfixture::Maerz9, "Vokabeln"}}}}),
                  QStringLiteral("6b.SGV"));
    // The user font as the font dialog stores it.
    Hauptfixture::EinstellungSetzen(QStringLiteral("Filename"), QStringLiteral("5a.SGV 1"));
    Hauptfixture::EinstellungSetzen(QStringLiteral("FontName"), Schriftart);
    Hauptfixture::EinstellungSetzen(QStringLiteral("FontSize"), APunkte);
    auto Form = Starten(nullptr, Hauptfixture::Maerz16 + 2);
    if (!QTest::qWaitForWindowExposed(Form.get()) ||
        !QTest::qWaitFor([&Form] { return Form->Daten.Klasse == QStringLiteral("5a"); })) {
        qWarning("Das Hauptfenster kam nicht mit der Klasse hoch.");
        return nullptr;
    }
    Abwarten();
    return Form;
}

TBefund TstGrosseSchrift::Oeffnen(TForm1 *AForm, const TFall &AFall, int APunkte, const QString &ABild) {
    TBefund Befund;
    const auto Untersuchen = [&Befund, &AFall, APunkte, &ABild](QWidget *AFenster) {
        Befund.Klasse = QString::fromLatin1(AFenster->metaObject()->className());
        // The backup dialog looks for its volumes just after it shows.
        if (auto *Sichern = qobject_cast<TSichernForm *>(AFenster))
            if (!QTest::qWaitFor([Sichern] { return Sichern->ListBox1->count() > 0; }, 2000))
                Befund.Texte.append(QStringLiteral("die Datensicherung fand das Laufwerk nicht"));
        // Measured once the window is on the screen and its layouts have settled.
        if (!QTest::qWaitForWindowExposed(AFenster))
            Befund.Texte.append(QStringLiteral("das Fenster kam nicht auf den Schirm"));
        QCoreApplication::sendPostedEvents();
        TexteUntersuchen(AFenster, APunkte, Befund);
        if (!Farbschema().isEmpty() && (APunkte == 12 || APunkte == 48))
            KontrastUntersuchen(AFenster, Befund);
        AnordnungUntersuchen(AFenster, Befund);
        if (!ABild.isEmpty())
            AFenster->grab().save(ABild);
        if (auto *Form = qobject_cast<TForm1 *>(AFenster))
            HauptfensterUntersuchen(Form, Befund);
        TastaturUntersuchen(AFenster, AFall, Befund);
        if (!AFall.Aktion)
            return;
        auto *Dialog = qobject_cast<QDialog *>(AFenster);
        if (Dialog)
            QObject::connect(Dialog, &QDialog::finished, Dialog,
                             [&Befund](int AErgebnis) { Befund.Ergebnis = AErgebnis; });
        QWidget *Fokus = QApplication::focusWidget();
        QTest::keyClick(Fokus && Fokus->window() == AFenster ? Fokus : AFenster, Qt::Key_Escape);
        QPointer<QWidget> Fenster(AFenster);
        Befund.Geschlossen = QTest::qWaitFor([Fenster] { return !Fenster || !Fenster->isVisible(); }, 1000);
        // A window that Escape left open is closed here, so that the command can end.
        if (!Befund.Geschlossen && Fenster)
            Fenster->close();
    };

    if (!AFall.Aktion) {
        Untersuchen(AForm);
        return Befund;
    }
    // A volume with a root as short as a stick's mount point ("/media/lehrer/STICK").
    QTemporaryDir Stick(QDir::tempPath() + QStringLiteral("/SXXXXXX"));
    if (auto *Sichern = AForm->SichernForm())
        Sichern->LaufwerksQuelle = [Wurzel = Stick.path() + QStringLiteral("/")] {
            TLaufwerk Laufwerk;
            Laufwerk.Wurzel = Wurzel;
            Laufwerk.Art = TLaufwerksArt::Wechsel;
            Laufwerk.Name = QStringLiteral("STICK");
            Laufwerk.BereitS = true;
            return QList<TLaufwerk>{Laufwerk};
        };

    TModalHelfer Helfer;
    Helfer.Dann(Untersuchen);
    AForm->UpdateMenus();
    QAction *Aktion = AForm->Aktion(QString::fromLatin1(AFall.Aktion));
    if (!Aktion || !Aktion->isEnabled()) {
        qWarning("Der Befehl %s ist nicht verfügbar.", AFall.Aktion);
        return Befund;
    }
    Aktion->trigger();
    if (!QTest::qWaitFor([&Helfer] { return Helfer.Offen() == 0; }, 5000))
        qWarning("Das Fenster von %s kam nicht.", AFall.Aktion);
    if (Helfer.Unerwartet > 0)
        Befund.Texte.append(QStringLiteral("unerwartete Fenster: %1").arg(Helfer.Texte.join(QStringLiteral("; "))));
    return Befund;
}

void TstGrosseSchrift::fenster_data() {
    QTest::addColumn<int>("Fall");
    QTest::addColumn<int>("Punkte");
    for (qsizetype Nr = 0; Nr < Faelle().size(); ++Nr)
        for (int Punkte : Punktgroessen)
            QTest::addRow("%s, %d pt", Faelle()[Nr].Name, Punkte) << static_cast<int>(Nr) << Punkte;
}

void TstGrosseSchrift::fenster() {
    QFETCH(int, Fall);
    QFETCH(int, Punkte);
    const TFall &Daten = Faelle()[Fall];
    auto Form = MitSchriftStarten(Punkte);
    QVERIFY(Form);
    QCOMPARE(Form->Schrift().Font.family(), Schriftart);
    QCOMPARE(Form->Schrift().Font.pointSize(), Punkte);

    const QString Bild = Punkte == 12 || Punkte == 36 || Punkte == 48
                             ? FotoOrdner() + QStringLiteral("/%1pt-%2.png").arg(Punkte).arg(Daten.Name)
                             : QString();
    const TBefund Befund = Oeffnen(Form.get(), Daten, Punkte, Bild);
    QCOMPARE(Befund.Klasse, QString::fromLatin1(Daten.Klasse));
    if (!Bild.isEmpty())
        QVERIFY2(QFile::exists(Bild), qPrintable(Bild));

    // A known fault is expected and its findings are listed; every other finding of the row goes into one
    // message, so that one run shows them all.
    QStringList Funde;
    const auto Melden = [&Funde, &Daten, Punkte](TArt AArt, const QString &AWas, const QStringList &AListe) {
        QStringList Zeilen;
        for (const QString &Zeile : AListe)
            Zeilen.append(AWas + QStringLiteral(": ") + Zeile);
        if (const TBekannt *Fehler = Bekannt(QString::fromLatin1(Daten.Name), AArt, Punkte)) {
            for (const QString &Zeile : Zeilen)
                qInfo("bekannt: %s", qPrintable(Zeile));
            QEXPECT_FAIL("", Fehler->Grund, Continue);
            QVERIFY2(Zeilen.isEmpty(), qPrintable(AWas));
        } else {
            Funde += Zeilen;
        }
    };
    Melden(TArt::Text, QStringLiteral("Text passt nicht"), Befund.Texte);
    Melden(TArt::Schrift, QStringLiteral("Nicht in der Benutzerschrift"), Befund.Schrift);
    Melden(TArt::Eintrag, QStringLiteral("Listeneintrag abgeschnitten"), Befund.Eintraege);
    Melden(TArt::Ueberlappt, QStringLiteral("Überlappung"), Befund.Ueberlappt);
    Melden(TArt::Draussen, QStringLiteral("Außerhalb"), Befund.Draussen);
    Melden(TArt::Bildschirm, QStringLiteral("Größer als der Bildschirm"), Befund.Bildschirm);
    Melden(TArt::Menue, QStringLiteral("Menü"), Befund.Menues);
    Melden(TArt::Textfeld, QStringLiteral("Textfeld"), Befund.Textfeld);
    Melden(TArt::Kontrast, QStringLiteral("Kontrast"), Befund.Kontrast);

    // The keyboard: the first focus, the configured chain and real Tab presses follow the documented order.
    QStringList Gezeigt = Daten.Tabfolge;
    for (const QString &Stopp : Befund.Ausgeblendet)
        Gezeigt.removeAll(Stopp);
    const QStringList Erwartet = AbStart(Gezeigt, Daten.ErsterFokus);
    const QStringList Kette = Daten.NurReihenfolge ? Gefiltert(Befund.Kette, Daten.Tabfolge) : Befund.Kette;
    if (Kette != Erwartet)
        Funde.append(QStringLiteral("Tabreihenfolge: %1 statt %2")
                         .arg(Befund.Kette.join(QStringLiteral(", ")), Erwartet.join(QStringLiteral(", "))));
    const QStringList TastenErwartet = AbStart(Befund.ErwarteteTasten, Daten.ErsterFokus);
    const QStringList Tasten = Daten.NurReihenfolge ? Gefiltert(Befund.Tastatur, Daten.Tabfolge) : Befund.Tastatur;
    if (Tasten != TastenErwartet)
        Funde.append(QStringLiteral("Tab-Taste: %1 statt %2")
                         .arg(Befund.Tastatur.join(QStringLiteral(", ")), TastenErwartet.join(QStringLiteral(", "))));
    if (Daten.Aktion) {
        if (!Befund.Geschlossen)
            Funde.append(QStringLiteral("Escape schließt das Fenster nicht"));
        else if (Befund.Ergebnis != Daten.EscapeErgebnis)
            Funde.append(QStringLiteral("Escape endet mit %1 statt %2").arg(Befund.Ergebnis).arg(Daten.EscapeErgebnis));
    }
    QVERIFY2(Funde.isEmpty(), qPrintable(QStringLiteral("\n  ") + Funde.join(QStringLiteral("\n  "))));
}

QTEST_MAIN(TstGrosseSchrift)
#include "tst_grosseschrift.moc"
