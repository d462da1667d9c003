#!/usr/bin/python3
"""End-to-end test of the class file at its borders, with the real program and real keys.

Runs the real program in the desktop that umgebung.sh provides and checks through the accessibility bus:

  - another program writes a new version of the open class file while the class has no unsaved changes: the
    window reads it again and the status line says so;
  - another program writes the file while there are unsaved changes: Strg+S asks, Ja saves the teacher's
    version and keeps the other one beside it under a name no class list shows;
  - the data folder vanishes (a pulled stick) and the teacher ends the program with Alt+F4 and answers Ja:
    the save fails, the message says so and how to go on, the program stays with the changes; Alt+F4 again
    and Nein ends it.

    /usr/bin/python3 grenzen.py STUNDOLOG
"""

import glob
import os
import shutil
import sys

from lesehilfe import (TITEL, aktiv, alle, anmelden, ausfuehren, datenordner, fort, hauptfenster,
                       klasse_im_datenordner, klasse_lesen, klasse_schreiben, liest, meldung, pruefen, schritt, taste,
                       text, textfeld, tippen, warten, zustaende)

import pyatspi

FENSTERNAME = "5a.SGV - " + TITEL
KLASSE = {"Klasse": "5a", "Faecher": [{"Fachname": "Deutsch", "Wochen": [{"Datum": 43906, "Text": "Lesen"}]}]}
ZU_HAUSE = {"Klasse": "5a",
            "Faecher": [{"Fachname": "Deutsch", "Wochen": [{"Datum": 43906, "Text": "Lesen zu Hause"}]}]}
VON_DER_ARBEIT = {"Klasse": "5a",
                  "Faecher": [{"Fachname": "Deutsch", "Wochen": [{"Datum": 43906, "Text": "Lesen im Netz"}]}]}
EINGABE = " in der Schule"


def vorbereiten(Programm):
    return klasse_im_datenordner(Programm, KLASSE)


def ins_textfeld(Rahmen, Feld, Box):
    """After a message box: waits until it has gone and the main window is active again, then moves to the text
    field with the arrow keys and waits until it has the focus. Keys sent before that would land in the box."""
    pruefen(Box is None or fort(Box), "die Meldung ist geschlossen")
    pruefen(aktiv(Rahmen), "das Hauptfenster ist wieder aktiv")
    for _ in range(3):
        if zustaende(Feld).contains(pyatspi.STATE_FOCUSED):
            break
        taste("Down")
        warten(lambda: zustaende(Feld).contains(pyatspi.STATE_FOCUSED), 2.0)
    pruefen(zustaende(Feld).contains(pyatspi.STATE_FOCUSED), "das Textfeld hat den Fokus")


def druecken(Box, Taste, Wozu):
    """Presses a key in a message box once it is the active window: sent earlier, the key would go elsewhere."""
    pruefen(Box is not None and aktiv(Box), "%s: die Meldung ist das aktive Fenster" % Wozu)
    taste(Taste)


def statustext(Rahmen, Erwartet):
    Leisten = alle(Rahmen, lambda O: O.getRole() == pyatspi.ROLE_STATUS_BAR)
    Panels = [K for L in Leisten for K in L if K is not None and K.getRole() == pyatspi.ROLE_LABEL]
    return any(liest(P, Erwartet) for P in Panels)


def grenzen_pruefen(Programm, Prozess, Datei):
    App = anmelden(Prozess)
    Rahmen = hauptfenster(App, FENSTERNAME)
    Feld = textfeld(Rahmen)
    if not Feld:
        return

    schritt("Ein anderes Programm schreibt die Klasse, hier ist nichts ungespeichert")
    warten(lambda: (text(Feld) or "").rstrip("\n") == "Lesen")
    klasse_schreiben(Programm, ZU_HAUSE, Datei)
    Hinweis = meldung(App, "Sie sehen jetzt diese neue Fassung")
    pruefen(Hinweis is not None, "ein Hinweis sagt, dass die Klasse neu geladen wurde")
    druecken(Hinweis, "Return", "Hinweis")
    Neu = warten(lambda: (text(Feld) or "").rstrip("\n") == "Lesen zu Hause", 10.0)
    pruefen(bool(Neu), "das Textfeld zeigt die andere Fassung (gelesen: %r)" % text(Feld))
    pruefen(bool(warten(lambda: statustext(Rahmen, "Sie sehen jetzt diese neue Fassung"), 10.0)),
            "die Statuszeile sagt, dass die Klasse neu geladen wurde")

    schritt("Ein anderes Programm schreibt die Klasse, hier gibt es ungespeicherte Änderungen: Strg+S fragt")
    ins_textfeld(Rahmen, Feld, Hinweis)
    taste("ctrl+End")
    tippen(EINGABE)
    pruefen(bool(warten(lambda: EINGABE.strip() in (text(Feld) or ""), 10.0)),
            "das Textfeld zeigt die Eingabe (gelesen: %r)" % text(Feld))
    klasse_schreiben(Programm, VON_DER_ARBEIT, Datei)
    taste("ctrl+s")
    Frage = meldung(App, "Soll Ihre Fassung gelten?")
    if not pruefen(Frage is not None, "die Frage nach der anderen Fassung erscheint"):
        return
    druecken(Frage, "Return", "Ja: die eigene Fassung")
    Info = meldung(App, "Die andere Fassung liegt im selben Ordner")
    pruefen(Info is not None, "die Meldung sagt, wo die andere Fassung liegt")
    druecken(Info, "Return", "Meldung")
    ins_textfeld(Rahmen, Feld, Info)
    Gespeichert = warten(lambda: EINGABE.strip() in str(klasse_lesen(Programm, Datei)), 10.0)
    pruefen(bool(Gespeichert), "die Klassendatei hält die eigene Fassung")
    Daneben = glob.glob(Datei + ".andere-Fassung-*")
    pruefen(len(Daneben) == 1 and klasse_lesen(Programm, Daneben[0]) == VON_DER_ARBEIT,
            "die andere Fassung liegt unverändert daneben (%r)" % Daneben)

    schritt("Der Datenordner verschwindet; Alt+F4 und Ja: das Programm bleibt mit den Änderungen")
    taste("ctrl+End")
    tippen(" und Lesen")
    pruefen(bool(warten(lambda: "und Lesen" in (text(Feld) or ""), 10.0)), "das Textfeld zeigt die zweite Eingabe")
    shutil.rmtree(datenordner())
    taste("alt+F4")
    Frage = meldung(App, "Sollen die vorgenommenen Änderungen")
    if not pruefen(Frage is not None, "die Frage nach dem Speichern erscheint"):
        return
    druecken(Frage, "Return", "Ja: speichern")
    Fehler = meldung(App, "konnte nicht gespeichert werden")
    if not pruefen(Fehler is not None, "die Meldung sagt, dass nicht gespeichert werden konnte"):
        return
    pruefen(bool(meldung(App, 'antworten Sie auf die Frage nach dem Speichern mit "Nein"')),
            "die Meldung sagt, wie man ohne Speichern beendet")
    druecken(Fehler, "Return", "Fehlermeldung")
    pruefen(bool(warten(lambda: Prozess.poll() is None and hauptfenster(App, FENSTERNAME), 5.0)),
            "das Programm läuft weiter")
    pruefen("und Lesen" in (text(Feld) or ""), "die Änderungen sind noch im Textfeld")

    schritt("Alt+F4 und Nein: das Programm endet ohne zu speichern")
    pruefen(fort(Fehler) and aktiv(Rahmen), "die Meldung ist geschlossen, das Hauptfenster wieder aktiv")
    taste("alt+F4")
    if not pruefen(meldung(App, "Sollen die vorgenommenen Änderungen") is not None, "die Frage kommt wieder"):
        return
    druecken(meldung(App, "Sollen die vorgenommenen Änderungen"), "alt+n", "Nein")
    try:
        Prozess.wait(15)
    except Exception:  # noqa: BLE001 — reported below
        pass
    pruefen(Prozess.poll() is not None, "das Programm hat geendet")


if __name__ == "__main__":
    sys.exit(ausfuehren(grenzen_pruefen, vorbereiten))
