#!/bin/bash
# Every C++ file of the project as clang-format writes it with the project's .clang-format: prints the files that
# differ and fails when there is one.
#
#   format.sh PROJEKTORDNER
set -u
Projekt="${1:?Aufruf: format.sh PROJEKTORDNER}"
cd "$Projekt" || exit 1
command -v clang-format >/dev/null || { echo "format: übersprungen, clang-format fehlt"; exit 77; }
mapfile -t Dateien < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
Abweichend=()
for Datei in "${Dateien[@]}"; do
    clang-format --dry-run --Werror "$Datei" >/dev/null 2>&1 || Abweichend+=("$Datei")
done
if ((${#Abweichend[@]} > 0)); then
    echo "Nicht wie clang-format sie schreibt (clang-format -i behebt es):" >&2
    printf '  %s\n' "${Abweichend[@]}" >&2
    exit 1
fi
echo "format: ${#Dateien[@]} Dateien wie clang-format sie schreibt"
