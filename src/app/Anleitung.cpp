/*
 * Builds the program's manual as one plain text from fixed German section texts and the live
 * menus. Erstellen collects every menu action that has an object name. It fills each section's
 * placeholders with that action's caption and shortcut, with the generated command tables or with
 * the data, settings and recovery paths. It then numbers the "# " headings and puts a table of
 * contents in front, noting for each section key the line where its heading lands, which
 * TText::Zeile looks up later. Captions and shortcuts are read at call time, so the text shows the
 * menus as they are when Erstellen runs.
 */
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
    // Key of the section. Erstellen records it with the line of the heading, and TText::Zeile
    // finds that line by it. Several keys are window names, such as NeuForm or SuchenForm.
    const char *Schluessel;
    // UTF-8 text whose first line is "# " and the title; it may contain the placeholders listed
    // above.
    const char *Text;
};

// The order of this array is the order of the sections in the manual and in its contents. Each
// text begins with "# " and has no other line starting so. Erstellen relies on that, since it
// numbers the contents and the headings separately, and a second "# " line would shift every later
// heading number.
const TAbschnitt Abschnitte[] = {
    {"Zweck", R"(# Wozu Stundolog da ist
Stundolog ist Ihr Klassenbuch. Für jede Klasse führen Sie eine Liste von Fächern, und für jedes Fach schreiben Sie zu jeder Kalenderwoche einen Eintrag: was Sie in dieser Woche unterrichtet haben.
Jede Klasse steht in einer eigenen Datei im Datenordner, dem Ordner, in dem Stundolog Ihre Klassen aufbewahrt. Der Name der Datei endet auf „.SGV“, etwa „5a.SGV“. Wo der Datenordner liegt, steht im Abschnitt „Wo Ihre Dateien liegen“.
Sie können alles mit der Tastatur erledigen. Jeder Befehl steht in einem Menü, und die meisten haben ein Tastenkürzel, etwa {Taste:MenuDateiSpeichern} zum Speichern: Strg gedrückt halten und S drücken. Nach jedem Befehl springt Stundolog in das Feld, das zeigt, was sich geändert hat; ein Bildschirmleser liest es vor.
Diese Anleitung öffnen Sie überall im Programm mit F1. Ist gerade ein anderes Fenster von Stundolog offen, beginnt sie bei dem Abschnitt, der dieses Fenster beschreibt. Esc schließt die Anleitung wieder.)"},
    {"Felder", R"(# Das Hauptfenster
Das Hauptfenster hat vier Felder, von oben nach unten:
Klasse: der Name der offenen Klasse, oder „(keine)“.
Fach: das Fach, das Sie gerade sehen, oder „(kein)“.
Woche: die Kalenderwoche des Eintrags, etwa „12/2026 (16.-22.3.2026)“ für die Kalenderwoche 12 im Jahr 2026, vom 16. bis 22. März, oder „(keine)“.
Text: was Sie in dieser Woche in diesem Fach unterrichtet haben. Nur in dieses Feld schreiben Sie; die drei Felder darüber zeigen nur an.
Mit der Pfeiltaste nach unten gehen Sie von einem der drei oberen Felder zum nächsten und zuletzt in das Textfeld, mit der Pfeiltaste nach oben zurück. Im Textfeld bewegen die Pfeiltasten die Schreibmarke im Text. Mit der Tab-Taste kommen Sie der Reihe nach durch alle Felder und die beiden Knöpfe „Neue Woche“ und „Klasse/Fach wechseln“ darunter, mit Umschalt+Tab zurück.
Ganz unten steht die Statuszeile. Sie zeigt, beim wievielten Eintrag des Fachs Sie sind: „Eintrag: 12/40“ heißt, Sie sehen den 12. von 40 Einträgen dieses Fachs. Daneben steht ein Hinweis, meist die wichtigsten Tastenkürzel, beim Start auch die Erinnerung an die Datensicherung.)"},
    {"Arbeit", R"(# Die tägliche Arbeit
1. Beim Start öffnet Stundolog die Klasse und das Fach, mit denen Sie zuletzt gearbeitet haben, wenn die Einstellung „Zuletzt geöffnete Klasse/Fach beim Programmstart laden“ eingeschaltet ist. Eine andere Klasse öffnen Sie mit {MenuDateiLaden}. Klasse und Fach zusammen wechseln Sie mit {MenuAktWechseln}.
2. Für eine neue Woche legen Sie mit {MenuAktNeueWoche} einen Eintrag an: Wählen Sie im Fenster Jahr und Woche und drücken Sie die Eingabetaste. Danach springt Stundolog in das Feld „Woche“, das die neue Woche nennt; mit der Pfeiltaste nach unten kommen Sie in das Textfeld.
3. Schreiben Sie in das Textfeld, was Sie unterrichtet haben. Zum nächsten Fach kommen Sie mit {MenuSprungFachWeiter}, zum vorigen Fach mit {MenuSprungFachZurueck}.
4. Speichern Sie mit {MenuDateiSpeichern}. Solange etwas noch nicht gespeichert ist, legt Stundolog wenige Sekunden nach jeder Änderung eine Kopie davon an, die Wiederherstellungskopie. Stürzt das Programm oder der Computer ab, bietet Stundolog beim nächsten Start an, diese Änderungen zurückzuholen. Die Wiederherstellungskopie ersetzt das Speichern nicht.
Zwischen den Wochen springen Sie mit {MenuSprungWocheZurueck} und {MenuSprungWocheWeiter}, einen Monat zurück und vor mit {MenuSprungMonatZurueck} und {MenuSprungMonatWeiter}, zur ersten und zur letzten Woche des Fachs mit {MenuSprungErster} und {MenuSprungLetzter}. Eine bestimmte Woche wählen Sie mit {MenuSprungGehe} aus einer Liste. Ist „Sounds ein“ eingeschaltet, hören Sie bei jedem Wechsel in eine andere Woche einen kurzen Ton.
Ein neues Fach legen Sie mit {MenuAktNeuesFach} an, eine neue Klasse mit {MenuAktNeueKlasse}.
Die Übersichten zeigen Ihre Einträge zusammen als Text, den Sie drucken oder speichern können: {MenuAktWoche} den Eintrag der Woche, die gerade angezeigt wird, {MenuAktMonat} die Einträge des Fachs aus dem Monat dieser Woche, {MenuAktAlle} alle Einträge des Fachs und {MenuAktFach} alle Einträge aller Fächer der Klasse. Ein Wort in allen Einträgen der Klasse finden Sie mit {MenuAktSuchen}.
Wenn Sie sich vertan haben: {MenuAktRueckgaengig} nimmt die Befehle, die die Klasse geändert haben, Schritt für Schritt zurück, auch nach dem Speichern, solange die Klasse offen bleibt. Das sind: eine neue Woche, ein neues Fach, das Umbenennen, das Verschieben einer Woche und das Löschen einer Woche oder eines Fachs. Was Sie im Textfeld geschrieben haben, nimmt Strg+Z zurück. Eine gelöschte Klasse holt „Rückgängig“ nicht zurück; wie das geht, steht im Abschnitt „Wenn etwas schiefgeht“.)"},
    {"Befehle", R"(# Alle Befehle und Tastenkürzel
Diese Liste stellt das Programm aus seinen Menüs zusammen. Sie nennt jeden Befehl mit seinem Tastenkürzel in Klammern. Ein Menü öffnen Sie mit Alt und dem unterstrichenen Buchstaben seines Namens, etwa Alt+D für das Menü „Datei“, oder mit F10.
„(ein/aus)“ heißt: Der Befehl schaltet eine Einstellung ein oder aus. „Drucken › Übersicht einer Woche“ heißt: der Befehl „Übersicht einer Woche“ im Untermenü „Drucken“. In dieser Liste heißen die Pfeiltasten „Hoch“, „Herunter“, „Links“ und „Rechts“, die Tasten Bild auf und Bild ab heißen „Bild aufwärts“ und „Bild abwärts“.
{Befehlstabelle})"},
    {"SichernForm", R"(# Datensicherung und Wiederherstellung
Speichern legt Ihre Arbeit auf diesem Computer ab. Die Datensicherung ist etwas anderes: eine zweite Kopie aller Klassen auf einem USB-Stick, falls der Computer kaputtgeht. {MenuDatenSichern} kopiert alle Klassendateien auf ein Laufwerk, etwa einen USB-Stick; dort legt es sie in den Ordner „SgvDaten“. {MenuDatenWiederherstellen} kopiert sie von dort zurück in den Datenordner. Haben Sie noch nicht gespeichert, fragt das Programm vorher, ob es speichern soll.
Wählen Sie im Fenster in der Liste „Laufwerke“ das Laufwerk und drücken Sie die Eingabetaste. Darunter, im „Kopierverlauf“, steht jede Datei, die kopiert wird. Jede Kopie wird erst ganz auf das Laufwerk geschrieben, bevor sie die alte Kopie ersetzt, und danach genau mit dem Original verglichen. Eine Datei, die nicht gelesen werden kann oder beschädigt ist, ersetzt nie eine gute Kopie. Am Ende sagt eine Meldung, ob alles gesichert ist, und nennt jede Datei, die nicht gesichert wurde.
Die Wiederherstellung ersetzt im Datenordner jede Klassendatei, die auch in der Sicherung liegt; Klassen, die nicht in der Sicherung sind, bleiben, wie sie sind. Bevor sie etwas ersetzt, fragt das Programm. Die Frage nennt die Dateien, die ersetzt werden, und warnt, wenn eine davon auf diesem Computer neuer ist als in der Sicherung. Drücken Sie nur die Eingabetaste, heißt die Antwort „Nein“. Jede Datei, die ersetzt wird, legt das Programm vorher im Datenordner in einen Ordner, der „Vor der Wiederherstellung“ mit Datum und Uhrzeit heißt, etwa „Vor der Wiederherstellung 2026-12-13 16-10“. Die Meldung am Ende nennt diesen Ordner.
„Aktualisieren“ (F5) sucht die Laufwerke neu, etwa nachdem Sie einen USB-Stick eingesteckt haben. Auch während des Kopierens reagiert das Fenster auf Tasten. Antwortet das Laufwerk nicht mehr, steht das im Kopierverlauf. Solange kopiert wird, steht unter dem Kopierverlauf der Knopf „Abbrechen“ (Alt+A). Nur dieser Knopf beendet das Kopieren vorzeitig, und die Meldung nennt dann, welche Dateien kopiert wurden und welche nicht. Eine halb fertige Kopie ersetzt nie die vorige. Esc und „Schließen“ schließen das Fenster erst, wenn das Kopieren fertig ist.
Sichern Sie regelmäßig, am besten jede Woche. Haben Sie noch nie gesichert oder liegt die letzte Sicherung mehr als 14 Tage zurück, erinnert die Statuszeile beim Start daran; ein Bildschirmleser liest sie mit seinem Befehl für die Statuszeile vor.)"},
    {"Einstellungen", R"(# Einstellungen
Im Menü „Einstellungen“ schalten Sie jede dieser Einstellungen mit der Eingabetaste ein oder aus:
„Zuletzt geöffnete Klasse/Fach beim Programmstart laden“: Beim Start geht es dort weiter, wo Sie aufgehört haben.
„Sounds ein“: ein kurzer Ton bei jedem Wechsel in eine andere Woche.
„Kalenderwochen mit Datum anzeigen“: Das Feld „Woche“ nennt auch die Tage von Montag bis Sonntag.
„Sicherungsdatei beim Speichern erstellen“: Vor jedem Speichern hebt das Programm die bisherige Fassung der Klassendatei auf, unter ihrem Namen mit „.BAK“ am Ende, etwa „5a.SGV.BAK“. Diese Einstellung ist anfangs ausgeschaltet; schalten Sie sie am besten ein.
Mit den beiden Einträgen „Datenspeicherung“ im selben Menü wählen Sie, wo die Klassendateien liegen: im Ordner „Stundolog“ in Ihrem Ordner „Dokumente“ oder im Ordner des Programms. Wechseln Sie den Ort, bleiben die Klassendateien, wo sie waren; das Programm nimmt sie nicht mit. Stundolog zeigt Ihre bisherigen Klassen dann erst wieder, wenn Sie sie in den neuen Ordner kopieren.
Im Menü „Ansicht“ wählen Sie mit {MenuAnsSchriftart} Schriftart, Größe und Farbe der Schrift in allen Fenstern und mit {MenuAnsHintergrund} die Hintergrundfarbe der Textfelder. Alle Einstellungen gelten auch beim nächsten Start.)"},
    {"Dateien", R"(# Wo Ihre Dateien liegen
Die Klassendateien liegen in: {Datenordner}
Die Einstellungen stehen in: {Einstellungen}
Die Wiederherstellungskopie ungespeicherter Änderungen liegt in: {Wiederherstellung}
Auch wenn beim Speichern das Laufwerk voll ist oder der Computer abstürzt, bleibt Ihre zuletzt gespeicherte Fassung heil.
Klappt das Speichern beim Beenden oder beim Wechsel der Klasse nicht, etwa weil das Laufwerk, auf dem Ihre Klassen liegen, nicht mehr erreichbar ist, bleibt die Klasse mit Ihren Änderungen offen. Stecken Sie das Laufwerk wieder an und speichern Sie noch einmal mit {MenuDateiSpeichern}. Beantworten Sie die Frage nach dem Speichern nur dann mit „Nein“, wenn Sie die Änderungen nicht mehr brauchen: Sie gehen damit verloren.
Ein anderes Programm kann die Klassendatei ändern, etwa ein Programm, das Ihre Dateien auf mehreren Computern auf demselben Stand hält. Haben Sie alles gespeichert, zeigt Stundolog sofort die geänderte Fassung und sagt es Ihnen. Haben Sie noch nicht gespeichert, fragt Stundolog beim Speichern, welche Fassung gelten soll. Die Fassung, die Sie nicht gewählt haben, hebt es im selben Ordner auf: Haben Sie Ihre eigene gewählt, heißt die Kopie der anderen „5a.SGV.andere-Fassung-“ mit Datum; haben Sie die andere gewählt, heißt die Kopie Ihrer eigenen „5a.SGV.eigene-Fassung-“ mit Datum. So geht keine verloren. Die Listen, in denen Stundolog Ihre Klassen zum Öffnen anbietet, zeigen diese Kopien nicht. Wollen Sie eine davon öffnen, geben Sie ihr in der Dateiverwaltung (dem Programm, das Ihre Ordner und Dateien zeigt, etwa „Dateien“) einen Namen, der auf „.SGV“ endet, etwa „5a-andere.SGV“; dann steht sie in der Liste wie jede Klasse.
Ist die Klasse schon anderswo in Stundolog offen, etwa auf einem zweiten Computer, sagt Stundolog vor dem Öffnen, wo und seit wann, und öffnet sie nur, wenn Sie zustimmen.)"},
    {"Schiefgehen", R"(# Wenn etwas schiefgeht
Ein neues Schuljahr beginnt: Sichern Sie zuerst alle Klassen mit {MenuDatenSichern}. Legen Sie dann jede neue Klasse mit {MenuAktNeueKlasse} an, mit Klassennamen, erstem Fach, Jahr und Woche. Die Klassen des alten Schuljahres bleiben als Dateien im Datenordner. Sie können sie weiter öffnen, lesen und drucken, und die Datensicherung nimmt sie weiter mit. Soll eine neue Klasse so heißen wie eine alte, etwa „5a“, öffnen Sie zuerst die alte Klasse, geben ihr mit {MenuAktAendernKlasse} einen Namen mit dem Schuljahr, etwa „5a 2025-26“, und speichern mit {MenuDateiSpeichern}. Danach ist der Name „5a“ für die neue Klasse frei. Die alte Klasse behält dabei ihre Datei „5a.SGV“; die neue Klasse bekommt eine Datei mit einem anderen Namen.
Was die Wiederherstellung ersetzt: {MenuDatenWiederherstellen} ersetzt im Datenordner jede Klassendatei, die auch in der Sicherung auf dem Laufwerk liegt, durch die Fassung aus der Sicherung. Änderungen, die Sie nach dieser Sicherung gemacht haben, stehen dann nicht mehr in der Klasse. Vorher fragt das Programm und nennt die Dateien, die ersetzt werden. Die ersetzten Dateien hebt es im Datenordner im Ordner „Vor der Wiederherstellung …“ mit Datum und Uhrzeit auf. Brauchen Sie eine davon wieder, beenden Sie Stundolog und kopieren Sie die Datei mit der Dateiverwaltung aus diesem Ordner zurück in den Datenordner.
Eine Klassendatei ist beschädigt: Meldet Stundolog, eine Klassendatei sei beschädigt oder nicht lesbar, gibt es zwei Wege, Ihre Einträge zurückzubekommen. Erstens: Ist die Einstellung „Sicherungsdatei beim Speichern erstellen“ eingeschaltet, liegt im Datenordner die vorige Fassung der Datei, etwa „5a.SGV.BAK“. Sie hat den Stand vor dem letzten Speichern. Beenden Sie Stundolog, benennen Sie in der Dateiverwaltung die beschädigte Datei um, etwa in „5a.SGV.kaputt“; benennen Sie dann „5a.SGV.BAK“ in „5a.SGV“ um. Zweitens: Holen Sie die Klasse mit {MenuDatenWiederherstellen} von Ihrem USB-Stick zurück; sie hat dann den Stand Ihrer letzten Datensicherung. Achtung: Dabei werden alle Klassen ersetzt, die auf dem Stick liegen, nicht nur die beschädigte; Änderungen seit der letzten Sicherung finden Sie danach nur noch im Ordner „Vor der Wiederherstellung …“. Die beschädigte Datei legt das Programm dabei in den Ordner „Vor der Wiederherstellung …“.
Ein neuer Computer: Sichern Sie auf dem alten Computer alle Klassen mit {MenuDatenSichern} auf einen USB-Stick. Richten Sie Stundolog auf dem neuen Computer ein, starten Sie es, stecken Sie den Stick ein und holen Sie die Klassen mit {MenuDatenWiederherstellen} zurück. Oder: Schließen Sie Stundolog auf beiden Computern und kopieren Sie dann den ganzen Datenordner an dieselbe Stelle auf dem neuen Computer; wo er liegt, steht im Abschnitt „Wo Ihre Dateien liegen“. Schrift, Farben und die anderen Einstellungen stellen Sie auf dem neuen Computer neu ein.
Eine gelöschte Klasse zurückholen: {MenuAktLoescheKlasse} legt die Klassendatei in den Papierkorb. Von dort holen Sie sie mit der Dateiverwaltung zurück: Öffnen Sie den Papierkorb, wählen Sie die Datei, etwa „5a.SGV“, und wählen Sie „Wiederherstellen“ (das ist ein Befehl des Papierkorbs, nicht von Stundolog). Die Datei liegt dann wieder im Datenordner, und die Klasse steht wieder in den Listen von Stundolog. Manchmal kann das Programm die Datei nicht in den Papierkorb legen, etwa weil das Laufwerk voll ist. Dann versteckt es die Datei im Datenordner, unter einem Namen wie „.5a.SGV.gelöscht-20261213-161000“ mit Datum und Uhrzeit des Löschens; die Meldung beim Löschen nennt den Namen. Versteckte Dateien, also Dateien, deren Name mit einem Punkt beginnt, zeigt die Dateiverwaltung erst, wenn Sie dort Strg+H drücken. Benennen Sie die Datei dann wieder in „5a.SGV“ um.
Eine PDF-Datei erstellen: Ist ein Drucker eingerichtet, öffnet „Drucken“ in der Übersicht das Druckfenster. Dort wählen Sie als Drucker „In PDF-Datei drucken“ und geben an, wo die Datei gespeichert werden soll. Ist gar kein Drucker eingerichtet, meldet Stundolog „Es ist kein Drucker installiert!“, und das Druckfenster erscheint nicht. Dann speichern Sie die Übersicht mit „Speichern“ als RTF-Dokument, öffnen es in LibreOffice Writer und wählen dort im Menü „Datei“ „Exportieren als“ und dann „Als PDF exportieren“.)"},
    {"NeuForm", R"(# Fenster: Neue Woche, neues Fach, neue Klasse
Das Fenster hat die Felder „Klasse“ und „Fach“ und die Listen „Jahr“ und „Woche“. Je nach Befehl füllen Sie nur aus, was neu ist: Neue Woche: Jahr und Woche wählen. Neues Fach: außerdem den Namen des Fachs schreiben. Neue Klasse: Klassenname, erstes Fach, Jahr und Woche. Mit Alt und dem unterstrichenen Buchstaben einer Beschriftung springen Sie in ihr Feld, etwa mit Alt+W in die Liste „Woche“. Die Eingabetaste legt den Eintrag an, Esc bricht ab. Gibt es die Klasse schon, fragt das Programm, ob Sie zu ihr wechseln wollen. Gibt es das Fach schon, fragt es, ob die Woche in diesem Fach angelegt werden soll.)"},
    {"FachlisteForm", R"(# Fenster: Klasse/Fach wechseln
Die erste Liste nennt alle Klassen im Datenordner, die zweite die Fächer der gewählten Klasse. Wählen Sie mit den Pfeiltasten, wechseln Sie mit der Tab-Taste zwischen den beiden Listen und drücken Sie die Eingabetaste. Esc schließt das Fenster, ohne etwas zu ändern.)"},
    {"VerschieblisteForm", R"(# Fenster: Woche verschieben
Hier geben Sie dem aktuellen Eintrag ein anderes Fach oder eine andere Woche: Wählen Sie in den Listen „Fach“, „Jahr“ und „Woche“, wohin er soll, und drücken Sie die Eingabetaste. {MenuAktRueckgaengig} nimmt das Verschieben zurück.)"},
    {"SuchenForm", R"(# Fenster: Suche nach Text
Schreiben Sie in das Feld „Suchtext“, was Sie suchen, und drücken Sie die Eingabetaste. Die Liste „Treffer“ nennt dann jeden Eintrag der offenen Klasse, der diesen Text enthält, auch wenn er noch nicht gespeichert ist. Ist „Genaue Übereinstimmung“ angekreuzt, zählen Groß- und Kleinbuchstaben: „Rom“ mit großem R findet dann nicht „rom“ mit kleinem r. Wählen Sie einen Treffer mit den Pfeiltasten und drücken Sie die Eingabetaste: Stundolog geht zu diesem Fach und dieser Woche und setzt die Schreibmarke im Textfeld an die gefundene Stelle.)"},
    {"BezeichnungForm", R"(# Fenster: Umbenennen
Das Feld enthält den bisherigen Namen des Fachs oder der Klasse. Ändern Sie ihn und drücken Sie die Eingabetaste. Gibt es den Namen schon, sagt das eine Meldung, und das Fenster öffnet sich wieder mit dem Namen, den Sie geschrieben haben, damit Sie ihn ändern können. {MenuAktRueckgaengig} nimmt das Umbenennen zurück. Eine umbenannte Klasse behält ihre Datei; nur der Name, den Stundolog zeigt, ist neu.)"},
    {"WochenlisteForm", R"(# Fenster: Liste der Wochen oder Klassen
Bei {MenuSprungGehe} nennt die Liste alle Wochen des Fachs, die neueste zuerst; bei {MenuDateiLaden} nennt sie alle Klassen im Datenordner. Wählen Sie mit den Pfeiltasten oder mit dem ersten Zeichen und drücken Sie die Eingabetaste.)"},
    {"ReAnsichtForm", R"(# Die Übersicht
Die Übersicht zeigt die Einträge der gewählten Wochen und Fächer in einem Textfeld. Dort können Sie vor dem Drucken noch etwas ändern; diese Änderungen gelten nur hier, die Klasse bleibt, wie sie ist. Der Knopf „Drucken“ oder {Taste:PuDrucken} druckt den ganzen Text. Der Knopf „Speichern“ oder {Taste:PuSpeichern} speichert ihn als Datei: als RTF-Dokument mit Ihrer Schrift, das Schreibprogramme wie LibreOffice Writer öffnen, oder als reine Textdatei. Esc oder „Schließen“ schließt die Übersicht.
Achtung: {Taste:PuSeitenumbruch} speichert hier nicht, sondern fügt ohne Rückfrage an der Schreibmarke einen Seitenumbruch ein; ist Text markiert, ersetzt der Seitenumbruch diesen Text. Beim Drucken beginnt nach einem Seitenumbruch eine neue Seite. {Taste:PuRueck} nimmt ihn wieder zurück.
Das Menü zum Textfeld öffnen Sie mit der Menütaste (links neben der rechten Strg-Taste) oder mit Umschalt+F10. Es hat diese Befehle:
{Ansichtstabelle})"},
    {"HintergrundForm", R"(# Fenster: Schrifthintergrund
Die Liste nennt 19 Farben mit ihrem Namen. Wählen Sie eine und drücken Sie die Eingabetaste; alle Textfelder des Programms bekommen diese Hintergrundfarbe. Wird die Schrift auf der neuen Farbe schwer lesbar, und zwar schwerer als vorher, fragt das Programm, ob Sie die Farbe trotzdem nehmen wollen.)"},
    {"SchriftDialog", R"(# Fenster: Schriftart
Wählen Sie Schriftart, Schriftstil (etwa fett), Größe und Farbe; das Beispiel zeigt, wie die Schrift aussieht. Die Eingabetaste übernimmt die Schrift für alle Fenster des Programms. Wird die Schrift mit der neuen Farbe schwer lesbar, und zwar schwerer als vorher, fragt das Programm, ob Sie die Farbe trotzdem nehmen wollen. Sagen Sie „Nein“, bekommt die Schrift die neue Schriftart und Größe, aber ihre bisherige Farbe. Ist die Schrift so groß, dass nicht alles auf den Bildschirm passt, ordnet das Programm Menüs und Knöpfe so an, dass alles zu sehen bleibt.)"},
};

// Removes any run of trailing full stops and ellipsis characters, then surrounding spaces: "Gehe
// zu..." becomes "Gehe zu" and "Suchen…" becomes "Suchen". A dot followed by a space stays,
// because trimming comes last: "Ende. " gives "Ende.".
QString OhneEndpunkte(QString AText) {
    while (AText.endsWith(QLatin1Char('.')) || AText.endsWith(QChar(0x2026)))
        AText.chop(1);
    return AText.trimmed();
}

// The action's primary shortcut in the platform's display form, or an empty string if it has none.
QString Taste(const QAction *AAktion) {
    return AAktion->shortcut().toString(QKeySequence::NativeText);
}

// Wraps the text in the German quotation marks „…“ that the manual's texts use for captions.
QString Zitiert(const QString &AText) {
    return QStringLiteral("„%1“").arg(AText);
}

// Every item with an object name in the menus and their submenus.
void Sammeln(const QMenu *AMenue, QHash<QString, const QAction *> &AAktionen) {
    // A null menu is allowed, since the view menu passed to Erstellen may be absent; the same
    // check ends the recursion at plain items, whose menu() is null.
    if (!AMenue)
        return;
    for (const QAction *Aktion : AMenue->actions()) {
        // QHash::insert replaces an earlier entry, so when two items share an object name, the one
        // collected last is used.
        if (!Aktion->objectName().isEmpty())
            AAktionen.insert(Aktion->objectName(), Aktion);
        // Items of submenus are collected as well, to any depth.
        Sammeln(Aktion->menu(), AAktionen);
    }
}

// Appends one line per visible command of the menu, descending into submenus. AVorsatz carries the
// path of submenu captions, so an item "Übersicht einer Woche" in the submenu "Drucken" is written
// as "  Drucken › Übersicht einer Woche". The menu passed in must not be null.
void Zeilen(const QMenu *AMenue, const QString &AVorsatz, QStringList &AZeilen) {
    for (const QAction *Aktion : AMenue->actions()) {
        // Separators and hidden items are left out; disabled items are still listed, since only
        // visibility is checked.
        if (Aktion->isSeparator() || !Aktion->isVisible())
            continue;
        // A submenu gets no line of its own; only its items appear, each with the submenu's
        // caption in front.
        if (Aktion->menu()) {
            Zeilen(Aktion->menu(), AVorsatz + Anleitung::Beschriftung(Aktion) + QStringLiteral(" › "), AZeilen);
            continue;
        }
        QString Zeile = QStringLiteral("  ") + AVorsatz + Anleitung::Beschriftung(Aktion);
        // A checkable item is marked " (ein/aus)", and its shortcut follows in parentheses when
        // there is one, so a line can end with both.
        if (Aktion->isCheckable())
            Zeile += QStringLiteral(" (ein/aus)");
        if (!Aktion->shortcut().isEmpty())
            Zeile += QStringLiteral(" (%1)").arg(Taste(Aktion));
        AZeilen.append(Zeile);
    }
}

} // namespace

namespace Anleitung {

// Turns a menu caption into the words shown to the user: access-key markers and trailing dots go,
// literal ampersands stay. "Daten && &Sichern..." becomes "Daten & Sichern".
QString Beschriftung(const QAction *AAktion) {
    QString Text = AAktion->text();
    // "&&" is a literal ampersand; a single "&" marks the access key.
    Text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    Text.remove(QLatin1Char('&'));
    Text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return OhneEndpunkte(Text);
}

// Lists every menu as a heading line followed by its command lines from Zeilen; null entries in
// AMenues are skipped. Erstellen joins the result into the {Befehlstabelle} placeholder.
QStringList Befehlstabelle(const QList<QMenu *> &AMenues) {
    QStringList Tabelle;
    for (const QMenu *Menue : AMenues) {
        if (!Menue)
            continue;
        // The heading reads like "Menü „Datei“:", with the caption cleaned by Beschriftung.
        Tabelle.append(QStringLiteral("Menü %1:").arg(Zitiert(Beschriftung(Menue->menuAction()))));
        Zeilen(Menue, QString(), Tabelle);
    }
    return Tabelle;
}

// Looks the key up in the list of sections that Erstellen filled, not in the static texts, and
// returns the 0-based line of its heading in Text. An unknown key gives 0, the first line; the
// empty key maps there too, through the first entry. With a repeated key, the first match wins.
int TText::Zeile(const QString &AAbschnitt) const {
    for (const auto &[Schluessel, Zeile] : Abschnitte)
        if (Schluessel == AAbschnitt)
            return Zeile;
    return 0;
}

// Builds the whole manual in three steps. It collects the named actions of all menus, fills in
// each section's placeholders, and then lays out the contents and sections line by line while
// noting where each section begins.
TText Erstellen(const QList<QMenu *> &AMenues, const QMenu *AAnsichtMenue, const TOrte &AOrte) {
    QHash<QString, const QAction *> Aktionen;
    for (const QMenu *Menue : AMenues)
        Sammeln(Menue, Aktionen);
    // The view menu is collected after the main menus, so on a shared object name its action is
    // the one the placeholders use.
    Sammeln(AAnsichtMenue, Aktionen);

    // Without a view menu this list stays empty, and {Ansichtstabelle} is replaced by nothing.
    QStringList Ansicht;
    if (AAnsichtMenue)
        Zeilen(AAnsichtMenue, QString(), Ansicht);
    // Values for placeholders that are not menu items. Each is computed once here, before any
    // section is filled in, and the paths are shown with the platform's separators.
    const QHash<QString, QString> Einsetzen{
        {QStringLiteral("Befehlstabelle"), Befehlstabelle(AMenues).join(QLatin1Char('\n'))},
        {QStringLiteral("Ansichtstabelle"), Ansicht.join(QLatin1Char('\n'))},
        {QStringLiteral("Datenordner"), QDir::toNativeSeparators(AOrte.Datenordner)},
        {QStringLiteral("Einstellungen"), QDir::toNativeSeparators(AOrte.Einstellungen)},
        {QStringLiteral("Wiederherstellung"), QDir::toNativeSeparators(AOrte.Wiederherstellung)},
    };
    // Matches "{Name}" and "{Taste:Name}", where Name is made of word characters; group 1 holds
    // the optional "Taste:", group 2 the name. Braces around anything else, such as a space, are
    // not matched and stay as written.
    static const QRegularExpression Platzhalter(QStringLiteral("\\{(Taste:)?(\\w+)\\}"));
    // Copies the text between matches unchanged and replaces each match in turn. Bisher is the
    // position right after the previous match, so for "a {X} b" the first step copies "a " and
    // Bisher becomes 5.
    const auto Ersetzen = [&](const QString &AText) {
        QString Ergebnis;
        qsizetype Bisher = 0;
        for (auto Treffer = Platzhalter.globalMatch(AText); Treffer.hasNext();) {
            const QRegularExpressionMatch T = Treffer.next();
            Ergebnis += AText.mid(Bisher, T.capturedStart() - Bisher);
            Bisher = T.capturedEnd();
            const QString Name = T.captured(2);
            // A menu item wins over the fixed values. "{Name}" becomes the quoted caption, plus
            // the shortcut in parentheses if it has one; "{Taste:Name}" becomes the shortcut
            // alone, which is empty for an item without one. For an item with caption "&Speichern"
            // and no shortcut, "{Name}" gives „Speichern“.
            if (const QAction *Aktion = Aktionen.value(Name)) {
                const QString K = Taste(Aktion);
                if (!T.captured(1).isEmpty())
                    Ergebnis += K;
                else
                    Ergebnis +=
                        Zitiert(Beschriftung(Aktion)) + (K.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(K));
            } else if (Einsetzen.contains(Name)) {
                // For a name that is not an item, the "Taste:" prefix is ignored:
                // "{Taste:Datenordner}" inserts the folder just as "{Datenordner}" does.
                Ergebnis += Einsetzen.value(Name);
            } else {
                // Left visible, so that a test finds a name the menus do not have.
                Ergebnis += T.captured(0);
            }
        }
        // Appends the rest after the last match, or the whole text when there was none.
        return Ergebnis + AText.mid(Bisher);
    };

    TText Anleitung;
    QStringList Zeilen{QStringLiteral("Stundolog – Bedienungsanleitung"), QString(),
                       QStringLiteral("Inhalt (mit den Pfeiltasten lesen, Strg+Pos1 führt hierher zurück):")};
    Anleitung.Abschnitte.append({QString(), 0});
    int Nr = 0;
    // Only texts beginning with "#" get a contents entry. Text + 2 skips "# ", and the first line
    // after that is the title, so the first entry is "1. Wozu Stundolog da ist".
    for (const TAbschnitt &Abschnitt : Abschnitte)
        if (Abschnitt.Text[0] == '#')
            Zeilen.append(QStringLiteral("%1. %2").arg(++Nr).arg(
                QString::fromUtf8(Abschnitt.Text + 2).section(QLatin1Char('\n'), 0, 0)));
    // The counter restarts so that the headings get the same numbers as the contents; that holds
    // while each text has exactly one "# " line, its first.
    Nr = 0;
    for (const TAbschnitt &Abschnitt : Abschnitte) {
        Zeilen.append(QString());
        Anleitung.Abschnitte.append({QString::fromLatin1(Abschnitt.Schluessel), static_cast<int>(Zeilen.size())});
        // Placeholders are filled before the text is split, so a multi-line value such as the
        // command table becomes separate lines. Those lines begin with "Menü" or two spaces, never
        // with "# ", so none of them is numbered as a heading.
        const QStringList Teil = Ersetzen(QString::fromUtf8(Abschnitt.Text)).split(QLatin1Char('\n'));
        for (const QString &Zeile : Teil)
            Zeilen.append(Zeile.startsWith(QStringLiteral("# ")) ? QStringLiteral("%1. %2").arg(++Nr).arg(Zeile.mid(2))
                                                                 : Zeile);
    }
    // Lines are joined with "\n" only, so the line numbers noted above count exactly these breaks.
    Anleitung.Text = Zeilen.join(QLatin1Char('\n'));
    return Anleitung;
}

} // namespace Anleitung
