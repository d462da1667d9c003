#!/bin/bash
# The main window's commands reach a dialog only through the methods that say what they do, never through its
# controls: prints every place in src/app that touches another window's control (a list, field, label, button,
# text box or menu of a dialog) and fails when there is one. The main window's own controls are used without an
# object before them and do not count.
#
#   dialogzugriff.sh QUELLORDNER
set -u
Quelle="${1:?Aufruf: dialogzugriff.sh QUELLORDNER}"
Funde=$(grep -nE -e '[A-Za-z_][A-Za-z_0-9]*(->|\.)(ListBox[0-9]|Edit[0-9]|Label[0-9A-Za-z]*|Button[0-9]|RichEdit[0-9]|PopupMenu[0-9]|CheckBox[0-9]|ComboBox[0-9])\b' \
    "$Quelle"/app/*.cpp "$Quelle"/app/*.h | grep -v -E ':[0-9]+:\s*//')
if [[ -n "$Funde" ]]; then
    echo "Befehle greifen auf Steuerelemente eines Dialogs zu:" >&2
    echo "$Funde" >&2
    exit 1
fi
echo "dialogzugriff: kein Befehl greift auf die Steuerelemente eines Dialogs zu"
