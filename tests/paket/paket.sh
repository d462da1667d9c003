#!/bin/bash
# The Debian package as a user gets it:
#
#   paket.sh BUILDORDNER
#
# builds the .deb with CPack from the build folder BUILDORDNER, checks its control data and contents, lets apt
# resolve its dependencies (simulated), lets lintian judge it, unpacks it into a fresh root, checks the program's
# hardening and runs the installed program there: --version, --aus-json and --pruefen on a class file,
# --ressourcen (the week sound and the change list must be found in the unpacked share folder), and the program
# with its window under Xvfb until its start-up step has made the data folder; the window must carry the desktop
# entry's StartupWMClass and an icon. Then it installs the package with apt-get into a fresh minimal Debian
# (debootstrap --variant=minbase) and runs the program there, as a user without root, the same way. That part
# needs root and the Debian mirror; without them it says "übersprungen" and why, and the rest still counts.
#
# Status 77 (skipped) with the reason where dpkg-deb is missing; 1 with a message on the first fault.
# STUNDOLOG_PAKET_BEHALTEN=1 keeps the work folder for a look afterwards. The minimal root and the packages apt
# fetched for it are kept between runs in STUNDOLOG_PAKET_VORRAT (/var/cache/stundolog-paket); the root is made
# anew when it is older than 30 days. STUNDOLOG_PAKET_SPIEGEL names another Debian mirror.

set -u

Fehler() {
    echo "paket: $*" >&2
    exit 1
}

Bau="${1:?Aufruf: paket.sh BUILDORDNER}"
[[ -f "$Bau/CPackConfig.cmake" ]] || Fehler "$Bau/CPackConfig.cmake fehlt"

if ! command -v dpkg-deb >/dev/null; then
    echo "paket: übersprungen, dpkg-deb fehlt (kein Debian-System)"
    exit 77
fi
for Werkzeug in cpack:cmake lintian:lintian readelf:binutils Xvfb:xvfb xdotool:xdotool xprop:x11-utils; do
    command -v "${Werkzeug%%:*}" >/dev/null || Fehler "${Werkzeug%%:*} fehlt (Paket ${Werkzeug##*:})"
done

Arbeit=$(mktemp -d /tmp/stundolog-paket.XXXXXX) || Fehler "kein temporärer Ordner"
Kinder=()
Aufraeumen() {
    local Pid
    for Pid in "${Kinder[@]}"; do
        kill -- "-$Pid" 2>/dev/null
    done
    for Pid in "${Kinder[@]}"; do
        wait "$Pid" 2>/dev/null
    done
    if [[ "${STUNDOLOG_PAKET_BEHALTEN:-}" == 1 ]]; then
        echo "paket: Arbeitsordner bleibt: $Arbeit" >&2
    else
        rm -rf "$Arbeit"
    fi
}
trap Aufraeumen EXIT
trap 'exit 1' INT TERM HUP

# ---- build ------------------------------------------------------------------------------------------------
cpack -G DEB --config "$Bau/CPackConfig.cmake" -B "$Arbeit/paket" >"$Arbeit/cpack.log" 2>&1 ||
    { cat "$Arbeit/cpack.log" >&2; Fehler "cpack ist gescheitert"; }
Pakete=("$Arbeit"/paket/*.deb)
((${#Pakete[@]} == 1)) && [[ -f "${Pakete[0]}" ]] || Fehler "cpack hat nicht genau ein .deb gebaut: ${Pakete[*]}"
Deb="${Pakete[0]}"
echo "paket: $(basename "$Deb")"

# ---- control data -----------------------------------------------------------------------------------------
Feld() { dpkg-deb --field "$Deb" "$1"; }
[[ "$(Feld Package)" == stundolog ]] || Fehler "Paketname ist \"$(Feld Package)\""
[[ "$(Feld Version)" == 1.01 ]] || Fehler "Version ist \"$(Feld Version)\""
Abhaengig="$(Feld Depends)"
echo "paket: Depends: $Abhaengig"
# libqt6svg6: the SVG icon engine draws the window icon; it is a plug-in, which dpkg-shlibdeps does not see.
for Paket in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6network6 libcanberra0 \
    qt6-qpa-plugins qt6-translations-l10n libqt6svg6 libc6 libstdc++6; do
    # The names without versions and alternatives' bars, one a line.
    sed -e 's/ *([^)]*)//g' -e 's/ *[,|] */\n/g' <<<"$Abhaengig" | grep -Fqx "$Paket" ||
        Fehler "Depends nennt $Paket nicht: $Abhaengig"
done

# ---- contents ---------------------------------------------------------------------------------------------
dpkg-deb --contents "$Deb" | awk '{print $NF}' | sed -e 's|^\./|/|' | sort >"$Arbeit/inhalt.txt"
for Datei in /usr/bin/stundolog /usr/share/stundolog/NeueZeile.wav /usr/share/stundolog/History.txt \
    /usr/share/applications/de.stundolog.Stundolog.desktop /usr/share/icons/hicolor/scalable/apps/stundolog.svg \
    /usr/share/metainfo/de.stundolog.Stundolog.metainfo.xml /usr/share/doc/stundolog/copyright \
    /usr/share/doc/stundolog/changelog.gz /usr/share/man/man1/stundolog.1.gz; do
    grep -qx "$Datei" "$Arbeit/inhalt.txt" || Fehler "das Paket enthält $Datei nicht"
done
# Nothing of the build leaks in: no libraries, headers or tests.
Fremd=$(grep -v -e '/$' "$Arbeit/inhalt.txt" | grep -v -x -e /usr/bin/stundolog -e '/usr/share/.*')
[[ -z "$Fremd" ]] || Fehler "unerwartete Dateien im Paket: $Fremd"

# ---- dependencies resolvable here (simulated: nothing is installed) ----------------------------------------
if command -v apt-get >/dev/null; then
    apt-get install --simulate --no-install-recommends "$Deb" >"$Arbeit/apt.log" 2>&1 ||
        { cat "$Arbeit/apt.log" >&2; Fehler "apt kann die Abhängigkeiten des Pakets nicht auflösen"; }
fi

# ---- lintian ----------------------------------------------------------------------------------------------
# Debian's package checker: no error and no warning.
lintian --fail-on error,warning --display-info "$Deb" >"$Arbeit/lintian.log" 2>&1
Status=$?
cat "$Arbeit/lintian.log"
((Status == 0)) || Fehler "lintian meldet Fehler oder Warnungen (Status $Status)"
# Missing hardening is only an information to lintian; here it is a fault.
! grep -E '^[EWI]: stundolog[^:]*: hardening-' "$Arbeit/lintian.log" || Fehler "lintian vermisst eine Härtung"

# ---- unpacked into a fresh root ---------------------------------------------------------------------------
Wurzel="$Arbeit/wurzel"
dpkg-deb --extract "$Deb" "$Wurzel" || Fehler "dpkg-deb --extract ist gescheitert"
Programm="$Wurzel/usr/bin/stundolog"
[[ -x "$Programm" ]] || Fehler "$Programm ist nicht ausführbar"
# The change log's newest entry is this version.
Neueste=$(zcat "$Wurzel/usr/share/doc/stundolog/changelog.gz" | sed -n '1s/^stundolog (\([^)]*\)).*/\1/p')
[[ "$Neueste" == "$(Feld Version)" ]] ||
    Fehler "der neueste Eintrag in changelog.gz ist \"$Neueste\", das Paket hat die Version $(Feld Version)"

# The program as Debian hardens its packages: position independent, the relocations read-only after the start
# (RELRO and immediate binding), a stack protector and the C library's checked calls (_FORTIFY_SOURCE).
Kopf=$(readelf --file-header --program-headers --dynamic --wide "$Programm") || Fehler "readelf liest $Programm nicht"
Symbole=$(readelf --dyn-syms --wide "$Programm")
grep -Eq '^ *Type: +DYN ' <<<"$Kopf" || Fehler "das Programm ist nicht positionsunabhängig (PIE)"
grep -q GNU_RELRO <<<"$Kopf" || Fehler "das Programm hat kein RELRO"
grep -Eq '\((FLAGS|FLAGS_1)\).* (BIND_NOW|NOW)' <<<"$Kopf" || Fehler "das Programm bindet nicht sofort (-z now)"
grep -q ' __stack_chk_fail' <<<"$Symbole" || Fehler "das Programm hat keinen Stack-Schutz"
grep -Eq ' __[a-z_]+_chk(@|$)' <<<"$Symbole" || Fehler "das Programm ruft keine geprüften Funktionen (_FORTIFY_SOURCE)"
echo "paket: gehärtet: PIE, RELRO, BIND_NOW, Stack-Schutz, _FORTIFY_SOURCE"

# The program finds its files from its own place; the settings and documents of this run are fresh folders.
export HOME="$Arbeit/home" XDG_CONFIG_HOME="$Arbeit/home/.config" XDG_DATA_HOME="$Arbeit/home/.local/share"
export XDG_STATE_HOME="$Arbeit/home/.local/state" XDG_RUNTIME_DIR="$Arbeit/laufzeit"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XAUTHORITY RESOURCE_NAME

Version=$("$Programm" --version) || Fehler "--version endet mit Fehler"
[[ "$Version" == "Stundolog V1.01" ]] || Fehler "--version zeigt \"$Version\""

printf '%s' '{"Klasse": "5a", "Faecher": [{"Fachname": "Deutsch", "Wochen": [{"Datum": 43899, "Text": "Lesen"}]}]}' \
    >"$Arbeit/5a.json"
"$Programm" --aus-json "$Arbeit/5a.json" "$Arbeit/5a.SGV" || Fehler "--aus-json endet mit Fehler"
Bericht=$("$Programm" --pruefen "$Arbeit/5a.SGV") || Fehler "--pruefen endet mit Fehler: $Bericht"
grep -qx 'Klasse: "5a"' <<<"$Bericht" || Fehler "--pruefen nennt die Klasse nicht: $Bericht"
grep -q '"Deutsch": 1 Woche' <<<"$Bericht" || Fehler "--pruefen nennt das Fach nicht: $Bericht"

Orte=$("$Programm" --ressourcen) || Fehler "--ressourcen findet nicht alles: $Orte"
for Datei in NeueZeile.wav History.txt; do
    grep -qx "$Datei: $Wurzel/usr/share/stundolog/$Datei" <<<"$Orte" ||
        Fehler "$Datei wird nicht im installierten share-Ordner gefunden: $Orte"
done

# Without the change list the check says so.
mv "$Wurzel/usr/share/stundolog/History.txt" "$Arbeit/History.txt"
Orte=$("$Programm" --ressourcen)
Status=$?
((Status == 1)) || Fehler "--ressourcen ohne History.txt endet mit $Status statt 1"
grep -qx "History.txt: nicht gefunden" <<<"$Orte" || Fehler "--ressourcen meldet die fehlende History.txt nicht: $Orte"
mv "$Arbeit/History.txt" "$Wurzel/usr/share/stundolog/History.txt"

# Without the week sound in the share folder the installed program finds none: it never looks into the source tree
# it was built from, although that lies on this, the build machine.
mv "$Wurzel/usr/share/stundolog/NeueZeile.wav" "$Arbeit/NeueZeile.wav"
Orte=$("$Programm" --ressourcen)
Status=$?
((Status == 1)) || Fehler "--ressourcen ohne NeueZeile.wav endet mit $Status statt 1: $Orte"
grep -qx "NeueZeile.wav: nicht gefunden" <<<"$Orte" ||
    Fehler "das installierte Programm sucht NeueZeile.wav außerhalb seiner Ordner: $Orte"
mv "$Arbeit/NeueZeile.wav" "$Wurzel/usr/share/stundolog/NeueZeile.wav"

# ---- the desktop entry --------------------------------------------------------------------------------------
Starter="$Wurzel/usr/share/applications/de.stundolog.Stundolog.desktop"
Eintrag() { sed -n "s/^$1=//p" "$Starter"; }
FensterKlasse=$(Eintrag StartupWMClass)
[[ -n "$FensterKlasse" ]] || Fehler "der Starter nennt keine StartupWMClass"
Symbol=$(Eintrag Icon)
[[ -f "$Wurzel/usr/share/icons/hicolor/scalable/apps/$Symbol.svg" ]] ||
    Fehler "das Symbol \"$Symbol\" des Starters ist nicht im Paket"
# Software centres start the program through the starter the AppStream metainfo names.
grep -Fq "<launchable type=\"desktop-id\">${Starter##*/}</launchable>" \
    "$Wurzel/usr/share/metainfo/de.stundolog.Stundolog.metainfo.xml" ||
    Fehler "die AppStream-Beschreibung nennt ${Starter##*/} nicht als <launchable type=\"desktop-id\">"

# ---- the window under Xvfb ----------------------------------------------------------------------------------
# FensterPruefen NAME DATENORDNER -- BEFEHL...
# Starts BEFEHL (the program; "@ANZEIGE@" in it becomes the display) on an X server of its own, waits until its
# start-up step has made one of the folders DATENORDNER (separated by ":") and its window is shown, and checks
# every window it shows as the desktop sees it: the class of WM_CLASS is the starter's StartupWMClass, and the
# window carries an icon (_NET_WM_ICON).
FensterPruefen() {
    local Name="$1" Ordner="$2"
    shift 3
    local Anzeige="" XPid ProgrammPid Da="" Fenster="" Versuch Ort Eines Klasse Symbole
    rm -f "$Arbeit/anzeige"
    mkfifo "$Arbeit/anzeige" || Fehler "mkfifo geht nicht"
    # Each in a process group of its own, so that the end of the test ends them with everything they started. The
    # X server picks a free display itself and names it on a pipe.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$Arbeit/anzeige" \
        >"$Arbeit/Xvfb-$Name.log" 2>&1 &
    XPid=$!
    Kinder+=("$XPid")
    if ! read -r -t 20 Anzeige <"$Arbeit/anzeige" || [[ -z "$Anzeige" ]]; then
        Fehler "Xvfb startet nicht: $(tail -n 5 "$Arbeit/Xvfb-$Name.log")"
    fi
    setsid "${@//@ANZEIGE@/:$Anzeige}" >"$Arbeit/programm-$Name.log" 2>&1 &
    ProgrammPid=$!
    Kinder+=("$ProgrammPid")

    for ((Versuch = 0; Versuch < 600; ++Versuch)); do
        if [[ -z "$Da" ]]; then
            for Ort in ${Ordner//:/ }; do
                [[ -d "$Ort" ]] && Da="$Ort"
            done
        fi
        # The windows that the program's process shows (Qt names it in _NET_WM_PID).
        [[ -z "$Fenster" ]] &&
            Fenster=$(DISPLAY=":$Anzeige" xdotool search --onlyvisible --pid "$ProgrammPid" 2>/dev/null)
        [[ -n "$Da" && -n "$Fenster" ]] && break
        kill -0 "$ProgrammPid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z "$Da" || -z "$Fenster" ]]; then
        cat "$Arbeit/programm-$Name.log" >&2
        [[ -n "$Da" ]] || Fehler "$Name: das Programm hat unter Xvfb keinen Datenordner angelegt"
        Fehler "$Name: das Programm zeigt unter Xvfb kein Fenster"
    fi

    # Nothing to wait for: a second after its window showed, the program still runs.
    sleep 1
    kill -0 "$ProgrammPid" 2>/dev/null ||
        { cat "$Arbeit/programm-$Name.log" >&2; Fehler "$Name: das Programm lief unter Xvfb nicht weiter"; }
    # Every window the program shows by now (the main window, a message at the first start) belongs to the starter.
    Fenster=$(DISPLAY=":$Anzeige" xdotool search --onlyvisible --pid "$ProgrammPid" 2>/dev/null)
    [[ -n "$Fenster" ]] || Fehler "$Name: das Programm zeigt kein Fenster mehr"
    for Eines in $Fenster; do
        # WM_CLASS(STRING) = "stundolog", "Stundolog": the instance, then the class.
        Klasse=$(DISPLAY=":$Anzeige" xprop -id "$Eines" WM_CLASS)
        [[ "$Klasse" =~ =\ \"([^\"]*)\",\ \"([^\"]*)\"$ ]] || Fehler "$Name: WM_CLASS eines Fensters ist \"$Klasse\""
        [[ "${BASH_REMATCH[2]}" == "$FensterKlasse" ]] ||
            Fehler "$Name: ein Fenster hat die Klasse \"${BASH_REMATCH[2]}\", der Starter nennt" \
                "StartupWMClass=$FensterKlasse"
        Symbole=$(DISPLAY=":$Anzeige" xprop -id "$Eines" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
            sed -e 's/Icon (//' -e 's/ x /x/' -e 's/)//' | tr '\n' ' ')
        [[ -n "$Symbole" ]] || Fehler "$Name: ein Fenster hat kein Symbol (_NET_WM_ICON fehlt)"
    done
    echo "paket: $Name: das Programm läuft unter Xvfb, Datenordner ${Da#"$Arbeit"/};" \
        "$(wc -w <<<"$Fenster") Fenster mit WM_CLASS ${Klasse#*= } und Symbol in ${Symbole% }"
    # The program and its X server end here, not only with the test.
    kill -- "-$ProgrammPid" "-$XPid" 2>/dev/null
    wait "$ProgrammPid" "$XPid" 2>/dev/null
    Kinder=("${Kinder[@]:0:${#Kinder[@]}-2}")
}

# The start-up step makes the data folder: in the documents folder or beside the program.
# An installed program keeps its data in the documents folder, never beside itself, also when it could write there.
FensterPruefen entpackt "$HOME/Documents/Stundolog:$HOME/Dokumente/Stundolog" -- \
    env DISPLAY=@ANZEIGE@ QT_QPA_PLATFORM=xcb "$Programm"
[[ ! -e "$Wurzel/usr/bin/Stundolog" ]] || Fehler "entpackt: das Programm legt seinen Datenordner in usr/bin an"

# ---- installed with apt into a fresh minimal Debian ----------------------------------------------------------
# What a user does on a new machine: "apt-get install ./stundolog_….deb" on a minimal Debian of the release this
# was built on, which fetches exactly the dependencies the package names.
Uebersprungen() {
    echo "paket: übersprungen: die Installation in ein frisches minimales Debian – $*"
}
# Debs VON NACH: the Debian packages in VON to NACH, as hard links where both lie on one file system.
Debs() {
    find "$1" -maxdepth 1 -name '*.deb' ! -name 'stundolog_*' -exec cp -f -l -t "$2" {} + 2>/dev/null ||
        find "$1" -maxdepth 1 -name '*.deb' ! -name 'stundolog_*' -exec cp -f -t "$2" {} +
}
FrischInstallieren() {
    local Codename Werkzeug Spiegel Rechner Vorrat Sperre Tar Frisch Vorher Nachher Anzahl Laden
    Codename=$(. /etc/os-release 2>/dev/null && [[ "${ID:-}" == debian ]] && echo "${VERSION_CODENAME:-}")
    [[ -n "$Codename" ]] || { Uebersprungen "dies ist kein Debian"; return; }
    ((EUID == 0)) || { Uebersprungen "debootstrap und chroot brauchen root"; return; }
    for Werkzeug in debootstrap:debootstrap chroot:coreutils flock:util-linux; do
        command -v "${Werkzeug%%:*}" >/dev/null || Fehler "${Werkzeug%%:*} fehlt (Paket ${Werkzeug##*:})"
    done
    Spiegel="${STUNDOLOG_PAKET_SPIEGEL:-http://deb.debian.org/debian}"
    Rechner="${Spiegel#*://}"
    Rechner="${Rechner%%/*}"
    if ! timeout 10 bash -c ": <>/dev/tcp/$Rechner/80" 2>/dev/null; then
        Uebersprungen "kein Netz ($Rechner:80 ist nicht erreichbar)"
        return
    fi

    Vorrat="${STUNDOLOG_PAKET_VORRAT:-/var/cache/stundolog-paket}"
    mkdir -p "$Vorrat/archiv" || Fehler "$Vorrat lässt sich nicht anlegen"
    # One run at a time uses the kept root and packages.
    exec {Sperre}>"$Vorrat/sperre"
    flock -w 1800 "$Sperre" || Fehler "$Vorrat/sperre bleibt belegt"

    Tar="$Vorrat/$Codename-minbase.tar"
    if [[ -z "$(find "$Tar" -mtime -30 2>/dev/null)" ]]; then
        echo "paket: debootstrap --variant=minbase $Codename $Spiegel …"
        local Neu="$Arbeit/minbase" Beginn=$SECONDS
        debootstrap --variant=minbase "$Codename" "$Neu" "$Spiegel" >"$Arbeit/debootstrap.log" 2>&1 ||
            { tail -n 20 "$Arbeit/debootstrap.log" >&2; Fehler "debootstrap ist gescheitert"; }
        # The release with its updates and security fixes, as on a user's machine; no services start in it.
        cat >"$Neu/etc/apt/sources.list" <<QUELLEN
deb $Spiegel $Codename main
deb $Spiegel $Codename-updates main
deb ${Spiegel%/debian}/debian-security $Codename-security main
QUELLEN
        printf '#!/bin/sh\nexit 101\n' >"$Neu/usr/sbin/policy-rc.d"
        chmod 755 "$Neu/usr/sbin/policy-rc.d"
        chroot "$Neu" apt-get clean
        tar --numeric-owner -C "$Neu" -cf "$Tar.neu" . && mv "$Tar.neu" "$Tar" || Fehler "$Tar lässt sich nicht schreiben"
        rm -rf --one-file-system "$Neu"
        echo "paket: frische Wurzel in $((SECONDS - Beginn)) s gebaut: $Tar"
    fi

    Frisch="$Arbeit/frisch"
    mkdir "$Frisch" && tar --numeric-owner -C "$Frisch" -xpf "$Tar" || Fehler "$Tar lässt sich nicht entpacken"
    cp /etc/resolv.conf "$Frisch/etc/resolv.conf" 2>/dev/null
    cp "$Deb" "$Frisch/tmp/" || Fehler "das Paket lässt sich nicht in die frische Wurzel kopieren"
    # The packages apt fetched last time; it checks them against the new package lists.
    Debs "$Vorrat/archiv" "$Frisch/var/cache/apt/archives"

    Vorher=$(chroot "$Frisch" dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii')
    chroot "$Frisch" apt-get -q update >"$Arbeit/apt-update.log" 2>&1 ||
        { tail -n 20 "$Arbeit/apt-update.log" >&2; Fehler "apt-get update ist in der frischen Wurzel gescheitert"; }
    chroot "$Frisch" env DEBIAN_FRONTEND=noninteractive apt-get -q -y install --no-install-recommends \
        "/tmp/$(basename "$Deb")" >"$Arbeit/apt-install.log" 2>&1 ||
        { tail -n 30 "$Arbeit/apt-install.log" >&2; Fehler "apt-get install ist in der frischen Wurzel gescheitert"; }
    Nachher=$(chroot "$Frisch" dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii')
    Anzahl=$((Nachher - Vorher))
    Laden=$(sed -n -e 's|^Need to get \(.*\)/\(.*\) of archives\.$|\1 von \2|p' \
        -e 's|^Need to get \(.*\) of archives\.$|\1|p' "$Arbeit/apt-install.log" | head -n 1)
    echo "paket: apt-get install hat $Anzahl Pakete installiert, stundolog und seine Abhängigkeiten" \
        "(aus dem Netz: ${Laden:-nichts})"
    [[ "$(chroot "$Frisch" dpkg-query -W -f '${db:Status-Abbrev}' stundolog 2>/dev/null)" == "ii " ]] ||
        Fehler "stundolog ist in der frischen Wurzel nicht installiert"
    # Keep what apt fetched for the next run, without the versions the mirror no longer has.
    chroot "$Frisch" apt-get -q autoclean >>"$Arbeit/apt-install.log" 2>&1
    rm -rf "$Vorrat/archiv.neu" && mkdir "$Vorrat/archiv.neu"
    Debs "$Frisch/var/cache/apt/archives" "$Vorrat/archiv.neu"
    rm -rf "$Vorrat/archiv" && mv "$Vorrat/archiv.neu" "$Vorrat/archiv"
    flock -u "$Sperre"
    exec {Sperre}>&-

    # A teacher, not root ("nobody" here): then the program's folder /usr/bin is no place for data.
    local Nutzer=65534 Zuhause=/home/lehrerin
    mkdir -p "$Frisch$Zuhause/laufzeit"
    chown -R "$Nutzer:$Nutzer" "$Frisch$Zuhause"
    chmod 700 "$Frisch$Zuhause/laufzeit"
    # Only what a desktop session would give it.
    local Umgebung=(env -i PATH=/usr/bin:/bin HOME="$Zuhause" XDG_RUNTIME_DIR="$Zuhause/laufzeit" LANG=C.UTF-8)
    local Chroot
    Chroot=$(command -v chroot)
    Drinnen() { "${Umgebung[@]}" "$Chroot" --userspec="$Nutzer:$Nutzer" "$Frisch" "$@"; }
    Version=$(Drinnen stundolog --version) ||
        Fehler "frisch installiert: --version endet mit Fehler"
    [[ "$Version" == "Stundolog V1.01" ]] || Fehler "frisch installiert: --version zeigt \"$Version\""
    Orte=$(Drinnen stundolog --ressourcen) ||
        Fehler "frisch installiert: --ressourcen findet nicht alles: $Orte"
    grep -qx "History.txt: /usr/share/stundolog/History.txt" <<<"$Orte" ||
        Fehler "frisch installiert: History.txt liegt nicht in /usr/share/stundolog: $Orte"

    # Not root: the data folder can only be the documents folder.
    FensterPruefen "frisch installiert" "$Frisch$Zuhause/Documents/Stundolog" -- \
        "${Umgebung[@]}" DISPLAY=@ANZEIGE@ QT_QPA_PLATFORM=xcb "$Chroot" --userspec="$Nutzer:$Nutzer" "$Frisch" \
        /usr/bin/stundolog
}
FrischInstallieren
exit 0
