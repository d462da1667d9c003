#!/usr/bin/python3
"""What a blind teacher hears: the real program, driven by keys only, read by Orca, the real screen reader.

umgebung.sh starts Orca (STUNDOLOG_E2E_ORCA=1) with its debug file in ORCA_PROTOKOLL, where Orca writes one
"SPEECH OUTPUT" line for every utterance it hands to speech-dispatcher. Each step presses its keys, waits until
Orca has been silent for a moment and checks what it said: the field that shows what changed, with its label
and its whole content (Orca once dropped the last character of every one-line field), the dialog's title and
the selected line of its list, a message's text exactly once; and nothing about fields the command did not
end on.

    /usr/bin/python3 hoeren.py STUNDOLOG
"""

import os
import re
import time

from lesehilfe import (Abbruch, TITEL, anmelden, ausfuehren, datenordner, einstellungen_schreiben, hauptfenster,
                       klasse_schreiben, pruefen, schritt, taste, tippen)

HEUTE = "2026-03-11 10:00:00"  # a Wednesday in week 11/2026
T = 46090  # Monday 9 March 2026
KLASSEN = {
    "5a": {"Klasse": "5a", "Faecher": [
        {"Fachname": "Deutsch", "Wochen": [{"Datum": T - 14, "Text": "Gedichte lesen"},
                                           {"Datum": T - 7, "Text": "Diktat & Grammatik"},
                                           {"Datum": T, "Text": "Gedichte vortragen"}]},
        {"Fachname": "Englisch", "Wochen": [{"Datum": T - 7, "Text": "Unit 3: at the zoo"},
                                            {"Datum": T, "Text": "Vokabeltest"}]},
        {"Fachname": "Mathematik", "Wochen": [{"Datum": T - 35, "Text": "Brüche"},
                                              {"Datum": T, "Text": "Dezimalzahlen"}]}]},
    "6b": {"Klasse": "6b", "Faecher": [
        {"Fachname": "Biologie", "Wochen": [{"Datum": T, "Text": "Zellen"}]},
        {"Fachname": "Deutsch", "Wochen": [{"Datum": T - 7, "Text": "Balladen"}]}]},
}
W9 = "9/2026 (23.2.-1.3.2026)"
W10 = "10/2026 (2.-8.3.2026)"
W11 = "11/2026 (9.-15.3.2026)"
W12 = "12/2026 (16.-22.3.2026)"
W13 = "13/2026 (23.-29.3.2026)"

STILLE = 1.2  # seconds of silence that end a step
HOECHSTENS = 10.0  # seconds a step may take at most
ZEILE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)$")


class Mitschrift:
    """The utterances that Orca writes to its debug file, as they come."""

    def __init__(self, Datei):
        self.Datei = Datei
        self.Stelle = 0
        self.Rest = ""

    def neue(self):
        try:
            with open(self.Datei, encoding="utf-8", errors="replace") as Eingabe:
                Eingabe.seek(self.Stelle)
                Text = Eingabe.read()
                self.Stelle = Eingabe.tell()
        except FileNotFoundError:
            return []
        Text = self.Rest + Text
        Text, _, self.Rest = Text.rpartition("\n")
        Zeilen = Text.split("\n") if Text else []
        Gesagt = []
        Nr = 0
        while Nr < len(Zeilen):
            Treffer = ZEILE.match(Zeilen[Nr])
            if Treffer:
                Inhalt = Treffer.group(1)
                # A text with line breaks goes on in lines indented by 18 blanks.
                while Nr + 1 < len(Zeilen) and Zeilen[Nr + 1].startswith(" " * 18):
                    Nr += 1
                    Inhalt += "\n" + Zeilen[Nr][18:]
                # Orca's voice settings follow the closing quote.
                Ende = max(Inhalt.rfind("'{"), Inhalt.rfind("' voice="))
                Gesagt.append(Inhalt[:Ende] if Ende >= 0 else Inhalt.rstrip("'"))
            Nr += 1
        return Gesagt

    def bis_still(self, Mindestens=0.6):
        Anfang = time.monotonic()
        Zuletzt = Anfang
        Gesagt = []
        while True:
            Neu = self.neue()
            Jetzt = time.monotonic()
            if Neu:
                Gesagt += Neu
                Zuletzt = Jetzt
            if Jetzt - Anfang >= HOECHSTENS:
                return Gesagt
            if Jetzt - Anfang >= Mindestens and Jetzt - Zuletzt >= STILLE:
                return Gesagt
            time.sleep(0.05)


MITSCHRIFT = None


def ohne_punkt(Text):
    """An utterance as Orca ends a phrase: with a full stop it adds."""
    return Text[:-1] if Text.endswith(".") else Text


def hoeren(Beschreibung, *Tasten, Text=None):
    """Presses the keys (or types Text), then returns what Orca said until it fell silent."""
    schritt(Beschreibung)
    if Tasten:
        taste(*Tasten)
    if Text is not None:
        tippen(Text)
    Gesagt = MITSCHRIFT.bis_still()
    for Satz in Gesagt:
        print("  Orca: %r" % Satz, flush=True)
    if not Gesagt:
        print("  Orca: (stumm)", flush=True)
    return Gesagt


def ganz(Gesagt, Erwartet, Wozu):
    """Exactly one utterance is Erwartet, whole (Orca may add a full stop); none is a shortened form of it."""
    Genau = [S for S in Gesagt if ohne_punkt(S) == Erwartet]
    Gekuerzt = [S for S in Gesagt
                if ohne_punkt(S) != Erwartet and Erwartet.startswith(ohne_punkt(S)) and len(ohne_punkt(S)) > 1]
    return pruefen(len(Genau) == 1 and not Gekuerzt,
                   "%s: %r einmal und ganz gehört (gehört: %r)" % (Wozu, Erwartet, Gesagt))


def enthaelt(Gesagt, Teil, Wozu, Mal=None):
    Anzahl = sum(1 for S in Gesagt if Teil in S)
    OkS = Anzahl == Mal if Mal is not None else Anzahl >= 1
    return pruefen(OkS, "%s: %r %s gehört (gehört: %r)" % (Wozu, Teil, "%d-mal" % Mal if Mal else "", Gesagt))


def nicht(Gesagt, Teil, Wozu):
    return pruefen(not any(Teil in S for S in Gesagt), "%s: nichts von %r (gehört: %r)" % (Wozu, Teil, Gesagt))


def stumm(Gesagt, Wozu):
    return pruefen(not Gesagt, "%s: Orca schweigt (gehört: %r)" % (Wozu, Gesagt))


def feld(Gesagt, Beschriftung, Inhalt, Wozu):
    """The field with its label and whole content, and nothing of the other fields."""
    enthaelt(Gesagt, Beschriftung, Wozu)
    ganz(Gesagt, Inhalt, Wozu)


def vorbereiten(Programm):
    os.makedirs(datenordner(), exist_ok=True)
    for Name, Klasse in KLASSEN.items():
        klasse_schreiben(Programm, Klasse, os.path.join(datenordner(), Name + ".SGV"))
    einstellungen_schreiben(["AktOrdner=1", "Filename=5a.SGV 1", "Sounds=0"])


def pruefung(Programm, Prozess, _):
    global MITSCHRIFT
    Protokoll = os.environ.get("ORCA_PROTOKOLL")
    if not Protokoll:
        raise Abbruch("ORCA_PROTOKOLL fehlt: der Test läuft nur mit Orca (umgebung.sh mit STUNDOLOG_E2E_ORCA=1)")
    MITSCHRIFT = Mitschrift(Protokoll)
    MITSCHRIFT.neue()

    schritt("Start mit Klasse 5a")
    App = anmelden(Prozess)
    hauptfenster(App, "5a.SGV - " + TITEL)
    Gesagt = MITSCHRIFT.bis_still(Mindestens=2.0)
    print("  Orca: %r" % Gesagt, flush=True)
    enthaelt(Gesagt, "5a.SGV - " + TITEL, "Start")
    feld(Gesagt, "Klasse:", "5a", "Start")

    # ---- the jumps, with the focus already on the Woche field from the second on
    Gesagt = hoeren("Strg+Rechts: schon die neueste Woche, der Fokus geht ins Wochenfeld", "ctrl+Right")
    feld(Gesagt, "Woche:", W11, "Strg+Rechts")
    Gesagt = hoeren("Strg+Links: vorherige Woche, Fokus schon im Wochenfeld", "ctrl+Left")
    feld(Gesagt, "Woche:", W10, "Strg+Links")
    Gesagt = hoeren("Alt+Pos1: erste Woche", "alt+Home")
    feld(Gesagt, "Woche:", W9, "Alt+Pos1")
    Gesagt = hoeren("Alt+Pos1 noch einmal: nur ein Piepton", "alt+Home")
    stumm(Gesagt, "Alt+Pos1 auf der ersten Woche")
    Gesagt = hoeren("Alt+Ende: letzte Woche", "alt+End")
    feld(Gesagt, "Woche:", W11, "Alt+Ende")
    Gesagt = hoeren("Strg+Bild ab: vorheriger Monat", "ctrl+Next")
    feld(Gesagt, "Woche:", W9, "Strg+Bild ab")
    Gesagt = hoeren("Strg+Bild auf: nächster Monat", "ctrl+Prior")
    feld(Gesagt, "Woche:", W10, "Strg+Bild auf")
    Gesagt = hoeren("Strg+Hoch: nächstes Fach", "ctrl+Up")
    feld(Gesagt, "Fach:", "Englisch", "Strg+Hoch")
    nicht(Gesagt, "Woche:", "Strg+Hoch")
    Gesagt = hoeren("Strg+Hoch: nächstes Fach, Fokus schon im Fachfeld", "ctrl+Up")
    feld(Gesagt, "Fach:", "Mathematik", "Strg+Hoch")
    Gesagt = hoeren("Strg+Hoch am letzten Fach: nur ein Piepton", "ctrl+Up")
    stumm(Gesagt, "Strg+Hoch am letzten Fach")
    Gesagt = hoeren("Strg+Runter: vorheriges Fach", "ctrl+Down")
    feld(Gesagt, "Fach:", "Englisch", "Strg+Runter")
    Gesagt = hoeren("Pfeil runter: vom Fach ins Wochenfeld", "Down")
    feld(Gesagt, "Woche:", W11, "Pfeil runter")
    Gesagt = hoeren("Pfeil runter: ins Textfeld", "Down")
    feld(Gesagt, "Text:", "Vokabeltest", "Pfeil runter")

    # ---- typing, a new week
    hoeren("Text tippen", "ctrl+End", Text=" neu")
    Gesagt = hoeren("Strg+W: neue Woche", "ctrl+w")
    enthaelt(Gesagt, "Neuen Wocheneintrag erstellen", "Strg+W")
    enthaelt(Gesagt, "Jahr:", "Strg+W")
    ganz(Gesagt, "2026", "Strg+W: das gewählte Jahr")
    Gesagt = hoeren("Tab: in die Wochenliste", "Tab")
    enthaelt(Gesagt, "Woche:", "Tab")
    ganz(Gesagt, W12, "Tab: die vorgewählte Woche")
    Gesagt = hoeren("Pfeil runter in der Wochenliste", "Down")
    ganz(Gesagt, W13, "Pfeil runter")
    Gesagt = hoeren("Enter: die Woche wird angelegt", "Return")
    feld(Gesagt, "Woche:", W13, "Neue Woche angelegt")
    nicht(Gesagt, "ausgewählt", "Neue Woche angelegt")

    # ---- switching the class and back
    Gesagt = hoeren("Strg+K: Klasse/Fach wechseln", "ctrl+k")
    enthaelt(Gesagt, "Wechsle Klasse/Fach", "Strg+K")
    enthaelt(Gesagt, "Klassen", "Strg+K")
    ganz(Gesagt, "5a", "Strg+K: die gewählte Klasse")
    Gesagt = hoeren("Pfeil runter: Klasse 6b", "Down")
    ganz(Gesagt, "6b", "Pfeil runter")
    Gesagt = hoeren("Tab: in die Fächerliste", "Tab")
    enthaelt(Gesagt, "Fächer", "Tab")
    ganz(Gesagt, "Biologie", "Tab: das gewählte Fach")
    Gesagt = hoeren("Enter: Klasse 6b, Fach Biologie; zuerst die Frage nach dem Speichern", "Return")
    enthaelt(Gesagt, 'Sollen die vorgenommenen Änderungen in der Klasse "5a" gespeichert werden?', "Speicherfrage",
             Mal=1)
    enthaelt(Gesagt, "Ja", "Speicherfrage: der vorgewählte Knopf")
    Gesagt = hoeren("Enter: Ja, gespeichert, Wechsel zu 6b", "Return")
    feld(Gesagt, "Klasse:", "6b", "Wechsel zu 6b")
    Gesagt = hoeren("Strg+K und Escape: nichts ändert sich", "ctrl+k")
    ganz(Gesagt, "6b", "Strg+K: die offene Klasse ist gewählt")

    # ---- the guide: F1 in a dialog opens it at the dialog's section, Escape leads back to the dialog
    Gesagt = hoeren("F1 im Dialog: die Anleitung zu diesem Dialog", "F1")
    enthaelt(Gesagt, "Bedienungsanleitung", "F1 im Dialog", Mal=None)
    enthaelt(Gesagt, "Fenster: Klasse/Fach wechseln", "F1 im Dialog: der Abschnitt")
    Gesagt = hoeren("Pfeil runter: die nächste Zeile der Anleitung", "Down")
    enthaelt(Gesagt, "Die erste Liste nennt alle Klassen im Datenordner", "Anleitung zeilenweise")
    Gesagt = hoeren("Escape: zurück in den Dialog", "Escape")
    ganz(Gesagt, "6b", "Escape aus der Anleitung: die gewählte Klasse")
    Gesagt = hoeren("Escape", "Escape")
    feld(Gesagt, "Klasse:", "6b", "Escape")
    Gesagt = hoeren("F1 im Hauptfenster: die Anleitung von vorn", "F1")
    enthaelt(Gesagt, "Stundolog – Bedienungsanleitung", "F1 im Hauptfenster")
    Gesagt = hoeren("Escape: zurück ins Hauptfenster", "Escape")
    enthaelt(Gesagt, "Klasse:", "Escape aus der Anleitung")

    # ---- the overviews and going to a week
    Gesagt = hoeren("F8: Übersicht aller Wochen und Fächer", "F8")
    enthaelt(Gesagt, "Übersicht aller Wochen und Fächer", "F8")
    enthaelt(Gesagt, 'Klasse: "6b"', "F8")
    Gesagt = hoeren("Escape: zurück", "Escape")
    feld(Gesagt, "Klasse:", "6b", "Escape aus der Übersicht")
    Gesagt = hoeren("Strg+G: Gehe zu Woche", "ctrl+g")
    enthaelt(Gesagt, "Gehe zu Woche", "Strg+G")
    ganz(Gesagt, W11, "Strg+G: die gewählte Woche")
    Gesagt = hoeren("Enter", "Return")
    feld(Gesagt, "Woche:", W11, "Gehe zu Woche")

    # ---- menus: Alt+letter, F10, and the context menu by Shift+F10
    Gesagt = hoeren("Alt+K: das Menü Aktionen", "alt+k")
    enthaelt(Gesagt, "Neue Woche erstellen...", "Alt+K")
    enthaelt(Gesagt, "Strg+W", "Alt+K: das Tastenkürzel des Eintrags")
    Gesagt = hoeren("Pfeil runter im Menü", "Down")
    enthaelt(Gesagt, "Neues Fach erstellen...", "Pfeil runter")
    enthaelt(Gesagt, "Strg+N", "Pfeil runter: das Tastenkürzel")
    Gesagt = hoeren("Escape, Escape: Menü zu", "Escape", "Escape")
    feld(Gesagt, "Woche:", W11, "Menü geschlossen")
    # The help menu begins with "Programm-Info", where a teacher who knows the program finds it; the guide is last.
    Gesagt = hoeren("Alt+H: das Menü Hilfe", "alt+h")
    enthaelt(Gesagt, "Programm-Info", "Alt+H: der erste Eintrag")
    nicht(Gesagt, "Bedienungsanleitung", "Alt+H: der erste Eintrag")
    Gesagt = hoeren("Pfeil hoch: der letzte Eintrag", "Up")
    enthaelt(Gesagt, "Bedienungsanleitung...", "Pfeil hoch im Menü Hilfe")
    enthaelt(Gesagt, "F1", "Pfeil hoch im Menü Hilfe: das Tastenkürzel")
    Gesagt = hoeren("Escape, Escape: Menü zu", "Escape", "Escape")
    feld(Gesagt, "Woche:", W11, "Menü Hilfe geschlossen")
    Gesagt = hoeren("F10: die Menüleiste", "F10")
    enthaelt(Gesagt, "Datei", "F10")
    hoeren("Escape, Escape", "Escape", "Escape")
    Gesagt = hoeren("Umschalt+F10: Kontextmenü des Wochenfelds", "shift+F10")
    enthaelt(Gesagt, "Neue Woche erstellen...", "Umschalt+F10")
    Gesagt = hoeren("Escape: Kontextmenü zu", "Escape")
    feld(Gesagt, "Woche:", W11, "Kontextmenü geschlossen")

    # ---- a rename that is refused
    Gesagt = hoeren("Pfeil hoch: ins Fachfeld", "Up")
    feld(Gesagt, "Fach:", "Biologie", "ins Fachfeld")
    Gesagt = hoeren("Umschalt+F10 im Fachfeld, Pfeil runter", "shift+F10", "Down")
    enthaelt(Gesagt, "Fachbezeichnung ändern...", "Kontextmenü des Fachfelds")
    Gesagt = hoeren("Enter: Fachbezeichnung ändern", "Return")
    enthaelt(Gesagt, "Fachbezeichnung ändern", "Umbenennen")
    enthaelt(Gesagt, "Fachbezeichnung:", "Umbenennen")
    hoeren("einen vorhandenen Namen tippen", "ctrl+a", Text="Deutsch")
    Gesagt = hoeren("Enter: der Name ist vergeben", "Return")
    enthaelt(Gesagt, 'Das Fach "Deutsch" ist bereits vorhanden!', "Umbenennen abgelehnt", Mal=1)
    Gesagt = hoeren("Enter: zurück in den Dialog", "Return")
    enthaelt(Gesagt, "Fachbezeichnung:", "zurück im Dialog")
    Gesagt = hoeren("Escape: Dialog zu", "Escape")
    feld(Gesagt, "Fach:", "Biologie", "Umbenennen abgebrochen")

    # ---- searching: the hit's week text in the text field
    Gesagt = hoeren("Strg+F: Suchen", "ctrl+f")
    enthaelt(Gesagt, "Suche nach Text im Stundolog", "Strg+F")
    enthaelt(Gesagt, "Suchtext:", "Strg+F")
    hoeren("Suchwort tippen", Text="Balladen")
    Gesagt = hoeren("Enter: suchen", "Return")
    enthaelt(Gesagt, "Treffer", "Suchen")
    ganz(Gesagt, '"Deutsch" | ' + W10, "Suchen: der gewählte Treffer")
    Gesagt = hoeren("Enter: zum Treffer", "Return")
    feld(Gesagt, "Text:", "Balladen", "Treffer übernommen")

    # ---- a question before the backup
    hoeren("etwas tippen", "ctrl+End", Text=" und Gedichte")
    Gesagt = hoeren("F2: Datensicherung mit ungespeicherten Änderungen", "F2")
    enthaelt(Gesagt, "Bevor Sie Sichern/Wiederherstellen, müssen die vorgenommenen Änderungen", "F2", Mal=1)
    Gesagt = hoeren("Escape: nicht speichern, keine Sicherung", "Escape")
    enthaelt(Gesagt, "Text:", "zurück im Textfeld")


if __name__ == "__main__":
    raise SystemExit(ausfuehren(pruefung, vorbereiten, Heute=HEUTE))
