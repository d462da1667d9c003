#include "app/Anleitung.h"

#include <QAction>
#include <QDir>
#include <QHash>
#include <QMenu>
#include <QRegularExpression>

namespace {

// The sections in their order: key and text. A line of its own "# Title" starts a section and is written as
// "N. Title"; "{Name}" stands for the menu item of that object name, written as „Caption“ (Shortcut), and
// "{Taste:Name}" for its shortcut alone; "{Befehlstabelle}" for the table of all commands; "{Datenordner}",
// "{Einstellungen}" and "{Wiederherstellung}" for the places of the user's files.
struct TAbschnitt {
    const char *Schluessel;
    const char *Text;
};

const TAbschnitt Abschnitte[] = {
    {"Zweck", R"(# Wozu Stundolog da ist
Stundolog ist Ihr Klassenbuch: Für jede Klasse führen Sie eine Liste von Fächern und für jedes Fach einen Eintrag je Kalenderwoche, in dem steht, was in dieser Woche unterrichtet wurde.
Jede Klasse ist eine Datei mit der Endung „.SGV“ im Datenordner. Das Programm ist ganz mit der Tastatur bedienbar; jeder Befehl steht im Menü, die meisten haben ein Tastenkürzel, und nach jedem Befehl steht der Fokus in dem Feld, das zeigt, was sich geändert hat.
Diese Anleitung öffnen Sie überall mit F1, in einem Dialog an der Stelle, die diesen Dialog beschreibt. Escape schließt sie wieder.)"},
    {"Felder", R"(# Das Hauptfenster
Das Hauptfenster hat vier Felder, von oben nach unten:
Klasse: der Name der offenen Klasse, oder „(keine)“.
Fach: das Fach, das gerade gezeigt wird, oder „(kein)“.
Woche: die Kalenderwoche des Eintrags, etwa „12/2026 (16.-22.3.2026)“ für die zwölfte Kalenderwoche 2026, oder „(keine)“.
Text: was in dieser Woche in diesem Fach unterrichtet wurde. Nur dieses Feld nehmen Sie zum Schreiben; die drei oberen Felder zeigen nur an.
Mit Pfeil hoch und Pfeil runter wechseln Sie zwischen den drei oberen Feldern und in das Textfeld, mit Tab und Umschalt+Tab durch alle Felder und die beiden Knöpfe darunter.
Die Statuszeile am unteren Rand nennt den Eintrag, etwa „Eintrag: 12/40“ (der zwölfte von vierzig Wochen des Fachs), und daneben einen Hinweis, zum Beispiel die wichtigsten Tastenkürzel oder die Erinnerung an eine fällige Datensicherung.)"},
    {"Arbeit", R"(# Die tägliche Arbeit
1. Beim Start öffnet Stundolog die Klasse und das Fach, mit denen Sie zuletzt gearbeitet haben (die Einstellung „Zuletzt geöffnete Klasse/Fach beim Programmstart laden“). Eine andere Klasse öffnen Sie mit {MenuDateiLaden}, Klasse und Fach zugleich wechseln Sie mit {MenuAktWechseln}.
2. Für die neue Woche legen Sie mit {MenuAktNeueWoche} einen Eintrag an: Im Dialog wählen Sie Jahr und Woche und bestätigen mit der Eingabetaste. Der Fokus steht danach im Textfeld.
3. Schreiben Sie, was Sie unterrichtet haben. Zum nächsten Fach kommen Sie mit {MenuSprungFachWeiter}, zurück mit {MenuSprungFachZurueck}.
4. Speichern Sie mit {MenuDateiSpeichern}. Solange Änderungen nicht gespeichert sind, legt das Programm wenige Sekunden nach jeder Änderung eine Wiederherstellungskopie an; nach einem Absturz oder Stromausfall bietet der nächste Start die Änderungen wieder an.
Zwischen den Wochen springen Sie mit {MenuSprungWocheZurueck} und {MenuSprungWocheWeiter}, monatsweise mit {MenuSprungMonatZurueck} und {MenuSprungMonatWeiter}, zur ersten und letzten Woche mit {MenuSprungErster} und {MenuSprungLetzter}; eine bestimmte Woche wählen Sie mit {MenuSprungGehe} aus einer Liste. Ist „Sounds ein“ eingeschaltet, meldet ein kurzer Ton jeden Wechsel in eine andere Woche.
Ein neues Fach legen Sie mit {MenuAktNeuesFach} an, eine neue Klasse mit {MenuAktNeueKlasse}. Was Sie in einer Woche oder im ganzen Jahr unterrichtet haben, zeigen die Übersichten {MenuAktWoche}, {MenuAktMonat}, {MenuAktAlle} und {MenuAktFach}; dort können Sie den Text drucken oder speichern. Einen Text in allen Wochen der Klasse finden Sie mit {MenuAktSuchen}.
Löschen, Verschieben und Umbenennen nehmen Sie mit {MenuAktRueckgaengig} Schritt für Schritt zurück, auch nach dem Speichern. Eine gelöschte Klasse legt das Programm in den Papierkorb.)"},
    {"Befehle", R"(# Alle Befehle und Tastenkürzel
Diese Liste liest das Programm aus seinen Menüs; sie nennt jeden Befehl mit seinem Tastenkürzel. Die Menüs öffnen Sie mit Alt und dem unterstrichenen Buchstaben der Menüüberschrift, etwa Alt+D für „Datei“, oder mit F10.
{Befehlstabelle})"},
    {"SichernForm", R"(# Datensicherung und Wiederherstellung
{MenuDatenSichern} kopiert alle Klassendateien auf ein Laufwerk, etwa einen USB-Stick, in den Ordner „SgvDaten“; {MenuDatenWiederherstellen} kopiert sie von dort zurück in den Datenordner. Ungespeicherte Änderungen speichert das Programm vorher, wenn Sie zustimmen.
Im Dialog wählen Sie in der Liste „Laufwerke“ das Laufwerk und starten mit der Eingabetaste. Der Kopierverlauf darunter nennt jede Datei; jede Kopie wird erst auf das Laufwerk geschrieben, dann ersetzt sie die alte, und zuletzt wird jede Kopie Byte für Byte mit dem Original verglichen. Eine Datei, die nicht gelesen werden kann oder beschädigt ist, ersetzt nie eine gute Kopie: Sie bleibt weg, und die Meldung am Ende nennt sie. Eine Meldung sagt am Ende, ob alles gesichert ist.
Bevor {MenuDatenWiederherstellen} etwas ersetzt, nennt eine Frage die Klassen, die ersetzt werden, und sagt, welche davon auf diesem Computer neuer sind als ihre Sicherung; die Eingabetaste allein beantwortet sie mit „Nein“. Was ersetzt wird, legt das Programm vorher im Datenordner in einen Ordner „Vor der Wiederherstellung“ mit Datum und Uhrzeit; die Meldung am Ende nennt ihn.
„Aktualisieren“ oder F5 sucht die Laufwerke neu, etwa nach dem Einstecken eines Sticks. Während des Kopierens bleibt das Fenster bedienbar; antwortet das Laufwerk nicht mehr, sagt es der Kopierverlauf. „Abbrechen“ beendet den Lauf; die Meldung nennt dann, welche Dateien kopiert wurden und welche nicht. Escape und „Schließen“ schließen das Fenster erst, wenn der Lauf fertig ist; nur wenn das Laufwerk nicht mehr antwortet, beenden auch sie den Lauf. Eine angefangene Kopie ersetzt nie die vorige.
Sichern Sie regelmäßig: Liegt die letzte Sicherung mehr als 14 Tage zurück, erinnert die Statuszeile nach dem Start daran.)"},
    {"Einstellungen", R"(# Einstellungen
Im Menü „Einstellungen“ schalten Sie mit der Eingabetaste ein und aus:
„Zuletzt geöffnete Klasse/Fach beim Programmstart laden“: beim Start dort weitermachen, wo Sie aufgehört haben.
„Sounds“: ein kurzer Ton bei jedem Wechsel in eine andere Woche.
„Kalenderwochen mit Datum anzeigen“: im Feld Woche auch das Datum von Montag bis Sonntag.
„Sicherungsdatei beim Speichern erstellen“: vor jedem Speichern wird die bisherige Datei als „.BAK“ aufgehoben.
Darunter wählen Sie, wo die Klassen liegen: im Ordner „Stundolog“ Ihrer Dokumente oder neben dem Programm.
Im Menü „Ansicht“ wählen Sie mit {MenuAnsSchriftart} Schriftart, Größe und Farbe für alle Fenster und mit {MenuAnsHintergrund} die Hintergrundfarbe der Textfelder. Alle Einstellungen bleiben für den nächsten Start erhalten.)"},
    {"Dateien", R"(# Wo Ihre Dateien liegen
Die Klassendateien liegen in: {Datenordner}
Die Einstellungen stehen in: {Einstellungen}
Die Wiederherstellungskopie ungespeicherter Änderungen liegt in: {Wiederherstellung}
Gespeichert wird immer die ganze Datei, erst unter einem vorläufigen Namen, dann ersetzt sie die alte: Ein volles Laufwerk oder ein Absturz beim Speichern lässt die vorige Datei unversehrt. Klappt das Speichern beim Beenden oder beim Wechsel der Klasse nicht, etwa weil der USB-Stick abgezogen wurde, bleibt die Klasse mit Ihren Änderungen offen: Versuchen Sie es noch einmal, oder beantworten Sie die Frage nach dem Speichern mit „Nein“.
Hat ein anderes Programm die Klassendatei geändert, etwa ein Programm, das Ihre Dateien mit einem anderen Computer abgleicht, liest Stundolog sie neu und sagt es. Haben Sie selbst noch ungespeicherte Änderungen, fragt es beim Speichern, welche Fassung gelten soll, und legt die andere unter einem Namen wie „5a.SGV.andere-Fassung-…“ daneben; verloren geht keine.
Ist die Klasse schon in einem anderen Stundolog offen, etwa auf einem zweiten Computer, nennt das Programm vor dem Öffnen, wo und seit wann, und öffnet sie nur, wenn Sie zustimmen.)"},
    {"NeuForm", R"(# Dialog: Neue Woche, neues Fach, neue Klasse
Der Dialog hat die Felder „Klasse“ und „Fach“ und die Listen „Jahr“ und „Woche“. Je nach Befehl ändern Sie nur, was neu ist: für eine neue Woche wählen Sie Jahr und Woche, für ein neues Fach geben Sie dazu den Fachnamen ein, für eine neue Klasse auch den Klassennamen. Mit Alt und dem unterstrichenen Buchstaben springen Sie zu einem Feld. Die Eingabetaste legt den Eintrag an, Escape bricht ab. Gibt es das Fach oder die Klasse schon, bietet der Dialog an, dorthin zu gehen.)"},
    {"FachlisteForm", R"(# Dialog: Klasse/Fach wechseln
Die erste Liste nennt alle Klassen des Datenordners, die zweite die Fächer der gewählten Klasse. Wählen Sie mit den Pfeiltasten, wechseln Sie mit Tab zwischen den Listen und bestätigen Sie mit der Eingabetaste. Escape lässt alles, wie es war.)"},
    {"VerschieblisteForm", R"(# Dialog: Woche verschieben
Hier geben Sie dem aktuellen Eintrag ein anderes Fach oder eine andere Woche: Wählen Sie in den Listen „Fach“, „Jahr“ und „Woche“ das Ziel und bestätigen Sie mit der Eingabetaste. Mit {MenuAktRueckgaengig} nehmen Sie das Verschieben zurück.)"},
    {"SuchenForm", R"(# Dialog: Suche nach Text
Geben Sie den gesuchten Text ein; die Liste darunter nennt jede Woche der offenen Klasse, deren Text ihn enthält, auch mit ungespeicherten Änderungen. Wählen Sie einen Treffer und bestätigen Sie mit der Eingabetaste: Das Programm geht zu diesem Fach und dieser Woche und setzt die Schreibmarke im Textfeld an die Fundstelle.)"},
    {"BezeichnungForm", R"(# Dialog: Umbenennen
Das Feld enthält den bisherigen Namen des Fachs oder der Klasse. Ändern Sie ihn und bestätigen Sie mit der Eingabetaste. Ist der Name schon vergeben, sagt es eine Meldung, und der Dialog kommt mit Ihrem Namen wieder. Mit {MenuAktRueckgaengig} nehmen Sie das Umbenennen zurück.)"},
    {"WochenlisteForm", R"(# Dialog: Liste der Wochen oder Klassen
Für {MenuSprungGehe} nennt die Liste alle Wochen des Fachs, die neueste zuerst; für {MenuDateiLaden} alle Klassen des Datenordners. Wählen Sie mit den Pfeiltasten oder dem Anfangsbuchstaben und bestätigen Sie mit der Eingabetaste.)"},
    {"ReAnsichtForm", R"(# Die Übersicht
Die Übersicht zeigt den Text der gewählten Wochen und Fächer in einem Feld, das Sie vor dem Drucken noch ändern können; Ihre Änderungen hier gehen nicht in die Klasse zurück. „Drucken“ druckt den Text, „Speichern“ legt ihn als RTF-Dokument oder Textdatei ab. Das Kontextmenü (Menütaste oder Umschalt+F10) hat diese Befehle:
{Ansichtstabelle})"},
    {"HintergrundForm", R"(# Dialog: Schrifthintergrund
Die Liste nennt 19 Farben mit Namen. Wählen Sie eine und bestätigen Sie mit der Eingabetaste; alle Textfelder des Programms bekommen diesen Hintergrund. Ist der Kontrast zur Schriftfarbe zu gering, fragt das Programm, ob Sie die Farbe trotzdem behalten wollen.)"},
    {"SchriftDialog", R"(# Dialog: Schriftart
Wählen Sie Schriftart, Schriftschnitt, Größe und Farbe; das Beispiel zeigt die Schrift. Die Eingabetaste übernimmt sie für alle Fenster des Programms. Ist die Schrift für den Bildschirm zu groß, ordnet das Programm die Menüs und Knöpfe so an, dass alles sichtbar bleibt.)"},
};

QString OhneEndpunkte(QString AText) {
    while (AText.endsWith(QLatin1Char('.')) || AText.endsWith(QChar(0x2026)))
        AText.chop(1);
    return AText.trimmed();
}

QString Taste(const QAction *AAktion) {
    return AAktion->shortcut().toString(QKeySequence::NativeText);
}

QString Zitiert(const QString &AText) {
    return QStringLiteral("„%1“").arg(AText);
}

// Every item with an object name in the menus and their submenus.
void Sammeln(const QMenu *AMenue, QHash<QString, const QAction *> &AAktionen) {
    if (!AMenue)
        return;
    for (const QAction *Aktion : AMenue->actions()) {
        if (!Aktion->objectName().isEmpty())
            AAktionen.insert(Aktion->objectName(), Aktion);
        Sammeln(Aktion->menu(), AAktionen);
    }
}

void Zeilen(const QMenu *AMenue, const QString &AVorsatz, QStringList &AZeilen) {
    for (const QAction *Aktion : AMenue->actions()) {
        if (Aktion->isSeparator() || !Aktion->isVisible())
            continue;
        if (Aktion->menu()) {
            Zeilen(Aktion->menu(), AVorsatz + Anleitung::Beschriftung(Aktion) + QStringLiteral(" › "), AZeilen);
            continue;
        }
        QString Zeile = QStringLiteral("  ") + AVorsatz + Anleitung::Beschriftung(Aktion);
        if (Aktion->isCheckable())
            Zeile += QStringLiteral(" (ein/aus)");
        if (!Aktion->shortcut().isEmpty())
            Zeile += QStringLiteral(" (%1)").arg(Taste(Aktion));
        AZeilen.append(Zeile);
    }
}

} // namespace

namespace Anleitung {

QString Beschriftung(const QAction *AAktion) {
    QString Text = AAktion->text();
    // "&&" is a literal ampersand; a single "&" marks the access key.
    Text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    Text.remove(QLatin1Char('&'));
    Text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return OhneEndpunkte(Text);
}

QStringList Befehlstabelle(const QList<QMenu *> &AMenues) {
    QStringList Tabelle;
    for (const QMenu *Menue : AMenues) {
        if (!Menue)
            continue;
        Tabelle.append(QStringLiteral("Menü %1:").arg(Zitiert(Beschriftung(Menue->menuAction()))));
        Zeilen(Menue, QString(), Tabelle);
    }
    return Tabelle;
}

int TText::Zeile(const QString &AAbschnitt) const {
    for (const auto &[Schluessel, Zeile] : Abschnitte)
        if (Schluessel == AAbschnitt)
            return Zeile;
    return 0;
}

TText Erstellen(const QList<QMenu *> &AMenues, const QMenu *AAnsichtMenue, const TOrte &AOrte) {
    QHash<QString, const QAction *> Aktionen;
    for (const QMenu *Menue : AMenues)
        Sammeln(Menue, Aktionen);
    Sammeln(AAnsichtMenue, Aktionen);

    QStringList Ansicht;
    if (AAnsichtMenue)
        Zeilen(AAnsichtMenue, QString(), Ansicht);
    const QHash<QString, QString> Einsetzen{
        {QStringLiteral("Befehlstabelle"), Befehlstabelle(AMenues).join(QLatin1Char('\n'))},
        {QStringLiteral("Ansichtstabelle"), Ansicht.join(QLatin1Char('\n'))},
        {QStringLiteral("Datenordner"), QDir::toNativeSeparators(AOrte.Datenordner)},
        {QStringLiteral("Einstellungen"), QDir::toNativeSeparators(AOrte.Einstellungen)},
        {QStringLiteral("Wiederherstellung"), QDir::toNativeSeparators(AOrte.Wiederherstellung)},
    };
    static const QRegularExpression Platzhalter(QStringLiteral("\\{(Taste:)?(\\w+)\\}"));
    const auto Ersetzen = [&](const QString &AText) {
        QString Ergebnis;
        qsizetype Bisher = 0;
        for (auto Treffer = Platzhalter.globalMatch(AText); Treffer.hasNext();) {
            const QRegularExpressionMatch T = Treffer.next();
            Ergebnis += AText.mid(Bisher, T.capturedStart() - Bisher);
            Bisher = T.capturedEnd();
            const QString Name = T.captured(2);
            if (const QAction *Aktion = Aktionen.value(Name)) {
                const QString K = Taste(Aktion);
                if (!T.captured(1).isEmpty())
                    Ergebnis += K;
                else
                    Ergebnis +=
                        Zitiert(Beschriftung(Aktion)) + (K.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(K));
            } else if (Einsetzen.contains(Name)) {
                Ergebnis += Einsetzen.value(Name);
            } else {
                // Left visible, so that a test finds a name the menus do not have.
                Ergebnis += T.captured(0);
            }
        }
        return Ergebnis + AText.mid(Bisher);
    };

    TText Anleitung;
    QStringList Zeilen{QStringLiteral("Stundolog – Bedienungsanleitung"), QString(),
                       QStringLiteral("Inhalt (mit den Pfeiltasten lesen, Strg+Pos1 führt hierher zurück):")};
    Anleitung.Abschnitte.append({QString(), 0});
    int Nr = 0;
    for (const TAbschnitt &Abschnitt : Abschnitte)
        if (Abschnitt.Text[0] == '#')
            Zeilen.append(QStringLiteral("%1. %2").arg(++Nr).arg(
                QString::fromUtf8(Abschnitt.Text + 2).section(QLatin1Char('\n'), 0, 0)));
    Nr = 0;
    for (const TAbschnitt &Abschnitt : Abschnitte) {
        Zeilen.append(QString());
        Anleitung.Abschnitte.append({QString::fromLatin1(Abschnitt.Schluessel), static_cast<int>(Zeilen.size())});
        const QStringList Teil = Ersetzen(QString::fromUtf8(Abschnitt.Text)).split(QLatin1Char('\n'));
        for (const QString &Zeile : Teil)
            Zeilen.append(Zeile.startsWith(QStringLiteral("# ")) ? QStringLiteral("%1. %2").arg(++Nr).arg(Zeile.mid(2))
                                                                 : Zeile);
    }
    Anleitung.Text = Zeilen.join(QLatin1Char('\n'));
    return Anleitung;
}

} // namespace Anleitung
