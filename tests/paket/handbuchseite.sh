#!/bin/bash
# The manual page stundolog(1) against the program's own help:
#
#   handbuchseite.sh SEITE PROGRAMM
#
# renders SEITE (the groff source) with groff and with man the way lintian does, where any warning is a fault;
# reads its whatis line as mandb does; and holds it against "PROGRAMM --help": the same options (every option the
# help lists is in the page, and the page names none that the help does not list), the same exit statuses, the
# same version. Status 1 with the differences on standard error; 77 (skipped) where groff or man is missing.
set -u
Seite="${1:?Aufruf: handbuchseite.sh SEITE PROGRAMM}"
Programm="${2:?Aufruf: handbuchseite.sh SEITE PROGRAMM}"
export LC_ALL=C.UTF-8

for Werkzeug in groff:groff-base man:man-db lexgrog:man-db; do
    if ! command -v "${Werkzeug%%:*}" >/dev/null; then
        echo "handbuchseite: übersprungen, ${Werkzeug%%:*} fehlt (Paket ${Werkzeug##*:})"
        exit 77
    fi
done

Status=0
Fehler() {
    echo "handbuchseite: $*" >&2
    Status=1
}

# ---- rendering without warnings ----------------------------------------------------------------------------
# -k: the source is UTF-8 (preconv), as man reads it.
if ! Bericht=$(groff -k -man -Tutf8 -ww -z "$Seite" 2>&1) || [[ -n "$Bericht" ]]; then
    Fehler "groff -man -Tutf8 -ww warnt: $Bericht"
fi
if ! Bericht=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$Seite" 2>&1 >/dev/null) ||
    [[ -n "$Bericht" ]]; then
    Fehler "man --warnings warnt: $Bericht"
fi
lexgrog "$Seite" >/dev/null || Fehler "lexgrog findet keine whatis-Zeile (Abschnitt BEZEICHNUNG)"

# ---- the same as the help ----------------------------------------------------------------------------------
Hilfe=$("$Programm" --help) || Fehler "$Programm --help endet mit Fehler"
# What a reader sees, without overstriking, in lines wide enough that no option is broken.
Text=$(MANWIDTH=200 man -l "$Seite" 2>/dev/null | sed -e 's/.\x08//g')
[[ -n "$Text" ]] || Fehler "man -l zeigt nichts"

# Options: "--" and a word, or "-" and one letter or "?", standing alone (not "UTF-8" or "Groß-/Klein").
Optionen() {
    grep -oP '(?<![\w-])(--[a-z][a-z-]*[a-z]|-[a-zA-Z?])(?![\w-])' | sort -u
}
Unterschied=$(comm -3 <(Optionen <<<"$Hilfe") <(Optionen <<<"$Text"))
if [[ -n "$Unterschied" ]]; then
    Fehler "Optionen nur in --help (links) oder nur in der Handbuchseite (rechts):
$Unterschied"
fi
[[ -n "$(Optionen <<<"$Hilfe")" ]] || Fehler "--help nennt keine Optionen"

# Exit statuses: the numbers at the start of the lines under "Rückgabewerte:" in the help and under RÜCKGABEWERT
# in the page.
HilfeStatus=$(sed -n '/^Rückgabewerte:/,/^$/p' <<<"$Hilfe" | grep -oP '^  \K[0-9]+(?= )' | sort -u)
SeiteStatus=$(sed -n '/^RÜCKGABEWERT/,/^[^ ]/p' <<<"$Text" | grep -oP '^ {7}\K[0-9]+(?= )' | sort -u)
[[ -n "$HilfeStatus" ]] || Fehler "--help nennt keine Rückgabewerte"
if [[ "$HilfeStatus" != "$SeiteStatus" ]]; then
    Fehler "Rückgabewerte in --help: $(echo $HilfeStatus), in der Handbuchseite: $(echo $SeiteStatus)"
fi

# The version in the page's foot line is the program's.
Version=$("$Programm" --version) || Fehler "$Programm --version endet mit Fehler"
Nummer=${Version##* V}
grep -q "^Stundolog $Nummer " <<<"$(tail -n 1 <<<"$Text")" ||
    Fehler "die Handbuchseite nennt nicht die Version $Nummer: $(tail -n 1 <<<"$Text")"

exit $Status
