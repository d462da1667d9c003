#!/usr/bin/python3
"""End-to-end test of the recovery copy: unsaved changes survive a killed program.

Runs the real program in the desktop that umgebung.sh provides, types into the week's text, waits for the
recovery copy in the state folder, kills the program with SIGKILL (as a crash or a power cut would end it), starts
it again and checks through the accessibility bus:

  - before that, a second program in a second session of the same user (same home folder, its own runtime folder,
    so that the single-instance guard does not hand over) starts beside the live one: it does not offer the live
    program's unsaved changes, and the live copy stays;
  - the start asks whether the unsaved changes of class 5a are to be restored;
  - Ja brings them back into the text field, unsaved; the class file still holds what was saved;
  - Strg+S saves them, and the recovery copy is gone.

    /usr/bin/python3 wiederherstellung.py STUNDOLOG
"""

import glob
import os
import signal
import sys
import tempfile

from lesehilfe import (TITEL, anmelden, ausfuehren, bereit, datenordner, hauptfenster, klasse_im_datenordner,
                       klasse_lesen, meldung, pruefen, schritt, starten, taste, text, textfeld, tippen, warten)

FENSTERNAME = "5a.SGV - " + TITEL
FELDER = ("Klasse:", "Fach:", "Woche:", "Text:")
KLASSE = {"Klasse": "5a", "Faecher": [{"Fachname": "Deutsch", "Wochen": [{"Datum": 43906, "Text": "Lesen"}]}]}
EINGABE = " nach dem Absturz"


def kopien():
    """The recovery copies in the state folder, one per program that has unsaved changes."""
    Zustand = os.environ.get("XDG_STATE_HOME") or os.path.join(os.environ["HOME"], ".local", "state")
    return sorted(glob.glob(os.path.join(Zustand, "Stundolog", "Wiederherstellung-*.kopie")))


def zweite_sitzung(Programm):
    """Starts the program as a second session of the same user would: its own runtime folder, all else shared."""
    Vorher = os.environ["XDG_RUNTIME_DIR"]
    os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="laufzeit2-", dir=os.environ["TMPDIR"])
    try:
        return starten(Programm, os.path.join(os.environ["TMPDIR"], "stundolog-sitzung2.log"))
    finally:
        os.environ["XDG_RUNTIME_DIR"] = Vorher


def vorbereiten(Programm):
    return klasse_im_datenordner(Programm, KLASSE)


def wiederherstellung_pruefen(Programm, Prozess, Datei):
    schritt("Tippen, dann wird das Programm getötet")
    App = anmelden(Prozess)
    Rahmen = hauptfenster(App, FENSTERNAME)
    Feld = textfeld(Rahmen)
    if not Feld:
        return
    warten(lambda: (text(Feld) or "").rstrip("\n") == "Lesen")
    # Keys only once they reach the window: active, the start-up step's focus in the Klasse field.
    if not pruefen(bereit(Rahmen, "Klasse:"), "das Hauptfenster ist aktiv, der Fokus im Feld 'Klasse:'"):
        return
    taste("Tab", "Tab", "Tab")
    if not pruefen(bereit(Rahmen, "Text:"), "dreimal Tab: der Fokus im Textfeld"):
        return
    taste("ctrl+End")
    tippen(EINGABE)
    Getippt = warten(lambda: EINGABE.strip() in (text(Feld) or ""), 10.0)
    pruefen(bool(Getippt), "das Textfeld zeigt die Eingabe (gelesen: %r)" % text(Feld))
    pruefen(bool(warten(lambda: len(kopien()) == 1, 10.0)),
            "die Kopie der ungespeicherten Klasse liegt im Zustandsordner (%s)" % kopien())
    pruefen(not glob.glob(os.path.join(datenordner(), "*.kopie")), "die Kopie liegt nicht bei den Klassendateien")
    Lebend = kopien()
    with open(Lebend[0], "rb") as Eingabe:
        LebendInhalt = Eingabe.read()

    schritt("Ein zweites Programm in einer zweiten Sitzung: die lebende Kopie gehört dem ersten")
    Nachbar = zweite_sitzung(Programm)
    try:
        App2 = anmelden(Nachbar)
        hauptfenster(App2, FENSTERNAME)
        pruefen(meldung(App2, "Sollen diese Änderungen wiederhergestellt werden?", 5.0) is None,
                "das zweite Programm bietet die ungespeicherten Änderungen des laufenden nicht an")
    finally:
        if Nachbar.poll() is None:
            Nachbar.kill()
            Nachbar.wait()
    pruefen(kopien() == Lebend, "die Kopie des laufenden Programms bleibt")
    with open(Lebend[0], "rb") as Eingabe:
        pruefen(Eingabe.read() == LebendInhalt, "die Kopie des laufenden Programms ist unverändert")

    Prozess.send_signal(signal.SIGKILL)
    Prozess.wait(15)
    pruefen(klasse_lesen(Programm, Datei) == KLASSE, "die Klassendatei hält, was gespeichert war")

    schritt("Neuer Start: die Änderungen werden angeboten")
    Zweiter = starten(Programm, os.path.join(os.environ["TMPDIR"], "stundolog-2.log"))
    try:
        App = anmelden(Zweiter)
        Box = meldung(App, "Sollen diese Änderungen wiederhergestellt werden?")
        if not pruefen(Box is not None, "die Frage nach den ungespeicherten Änderungen erscheint"):
            return
        pruefen(bool(meldung(App, 'Für die Klasse "5a"')), "die Frage nennt die Klasse 5a")
        if not pruefen(bereit(Box), "die Frage ist das aktive Fenster"):
            return
        taste("Return")  # Ja
        Rahmen = hauptfenster(App, FENSTERNAME)
        Feld = textfeld(Rahmen)
        if not Feld:
            return
        Zurueck = warten(lambda: (text(Feld) or "").rstrip("\n") == "Lesen\n" + EINGABE.strip()
                         or EINGABE.strip() in (text(Feld) or ""), 10.0)
        pruefen(bool(Zurueck), "die Eingabe ist wieder im Textfeld (gelesen: %r)" % text(Feld))
        pruefen(klasse_lesen(Programm, Datei) == KLASSE, "die Klassendatei ist noch unverändert")

        schritt("Strg+S speichert, die Kopie geht")
        # The question is gone; the main window takes the keys only once it is active again.
        if not pruefen(bereit(Rahmen, FELDER), "das Hauptfenster ist wieder aktiv, der Fokus in einem Feld"):
            return
        taste("ctrl+s")
        Gespeichert = warten(lambda: EINGABE.strip() in str(klasse_lesen(Programm, Datei)), 10.0)
        pruefen(bool(Gespeichert), "Strg+S speichert die wiederhergestellte Eingabe")
        pruefen(bool(warten(lambda: not kopien(), 10.0)), "die Kopie ist nach dem Speichern fort")
    finally:
        if Zweiter.poll() is None:
            Zweiter.kill()
            Zweiter.wait()


if __name__ == "__main__":
    sys.exit(ausfuehren(wiederherstellung_pruefen, vorbereiten))
