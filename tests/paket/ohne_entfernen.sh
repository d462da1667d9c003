#!/bin/bash
# The test command's package installation never removes a package:
#
#   ohne_entfernen.sh QUELLORDNER
#
# runs the installation of scripts/pakete.sh (the list STUNDOLOG_PAKETE_TEST, as scripts/test does) with apt-get
# simulating, in two fresh minimal Debian roots: one as debootstrap makes it, and one with GNOME's sound system
# (pipewire-audio) really installed, with which PulseAudio conflicts. In neither may apt remove a package; the
# first gets PulseAudio as the tests' sound server, the second keeps PipeWire and gets no PulseAudio. Then the
# guard itself: asked for pulseaudio in the second root, the installation stops with an error instead of removing
# pipewire-audio.
#
# Needs root, chroot and the Debian mirror, and the minimal root that the package test (paket.sh) keeps in
# STUNDOLOG_PAKET_VORRAT (/var/cache/stundolog-paket); without them status 77 (skipped) and why. 1 with a message on
# the first fault.

set -u

Fehler() {
    echo "ohne_entfernen: $*" >&2
    exit 1
}
Uebersprungen() {
    echo "ohne_entfernen: übersprungen: $*"
    exit 77
}

Quelle="${1:?Aufruf: ohne_entfernen.sh QUELLORDNER}"
[[ -f "$Quelle/scripts/pakete.sh" ]] || Fehler "$Quelle/scripts/pakete.sh fehlt"
((EUID == 0)) || Uebersprungen "chroot braucht root"
command -v chroot >/dev/null || Uebersprungen "chroot fehlt (coreutils)"
Codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
[[ -n "$Codename" ]] || Uebersprungen "/etc/os-release nennt keinen Codenamen"
Vorrat="${STUNDOLOG_PAKET_VORRAT:-/var/cache/stundolog-paket}"
Tar="$Vorrat/$Codename-minbase.tar"
[[ -f "$Tar" ]] || Uebersprungen "$Tar fehlt (der Test paket legt es an)"

command -v flock >/dev/null || Uebersprungen "flock fehlt (util-linux)"
# The package test renews what it keeps there under this lock; it is held here while reading from it or adding to it.
exec {Sperre}>"$Vorrat/sperre" || Fehler "$Vorrat/sperre lässt sich nicht öffnen"

Arbeit=$(mktemp -d /tmp/stundolog-ohne-entfernen-XXXXXX) || Fehler "kein Arbeitsordner"
Eingehaengt=()
Aufraeumen() {
    local Ort
    for Ort in "${Eingehaengt[@]}"; do
        umount "$Ort" 2>/dev/null
    done
    if [[ "${STUNDOLOG_PAKET_BEHALTEN:-}" == 1 ]]; then
        echo "ohne_entfernen: Arbeitsordner bleibt: $Arbeit"
    else
        rm -rf "$Arbeit"
    fi
}
trap Aufraeumen EXIT

# A fresh root from the kept minimal Debian, with its package lists, the packages apt fetched before, scripts/pakete.sh
# and an apt-get that only simulates installing.
Wurzel() {
    local Root="$Arbeit/$1"
    flock -w 1800 "$Sperre" || Fehler "$Vorrat/sperre bleibt belegt"
    mkdir "$Root" && tar --numeric-owner -C "$Root" -xpf "$Tar" || Fehler "$Tar lässt sich nicht entpacken"
    cp "$Vorrat"/archiv*/*.deb "$Root/var/cache/apt/archives/" 2>/dev/null
    flock -u "$Sperre"
    cp /etc/resolv.conf "$Root/etc/resolv.conf" 2>/dev/null
    mount -t proc proc "$Root/proc" && Eingehaengt+=("$Root/proc") || Fehler "/proc lässt sich nicht einhängen"
    mount --bind /dev "$Root/dev" && Eingehaengt+=("$Root/dev") ||
        Fehler "/dev lässt sich nicht einhängen"
    chroot "$Root" apt-get -q update >"$Arbeit/$1-update.log" 2>&1 ||
        Uebersprungen "apt-get update geht nicht (kein Debian-Spiegel?): $(tail -n 3 "$Arbeit/$1-update.log")"
    mkdir -p "$Root/opt/probe/sim"
    cp "$Quelle/scripts/pakete.sh" "$Root/opt/probe/pakete.sh"
    cat >"$Root/opt/probe/sim/apt-get" <<'APT'
#!/bin/sh
# Installs nothing: "install" only shows what it would do. The package lists are fetched for real.
for Wort in "$@"; do
    [ "$Wort" = install ] && exec /usr/bin/apt-get -s "$@"
done
exec /usr/bin/apt-get "$@"
APT
    chmod +x "$Root/opt/probe/sim/apt-get"
}

# Runs the installation of scripts/pakete.sh as scripts/test does, for the packages "$@" (none: the list
# STUNDOLOG_PAKETE_TEST) in root $1, simulated; its output in $Arbeit/$1-$2.log, its status returned.
Installieren() {
    local Name="$1" Log="$Arbeit/$1-$2.log"
    shift 2
    chroot "$Arbeit/$Name" /bin/bash -c 'set -euo pipefail; source /opt/probe/pakete.sh
        (($# > 0)) || set -- "${STUNDOLOG_PAKETE_TEST[@]}"
        PATH=/opt/probe/sim:$PATH stundolog_pakete_installieren "$@"' - "$@" >"$Log" 2>&1
}
Entfernt() { grep '^Remv ' "$1" | tr '\n' ' '; }

# ---- a minimal Debian: PulseAudio is the tests' sound server ------------------------------------------------
Wurzel minbase
Installieren minbase test || Fehler "minbase: die Installation endet mit Fehler: $(tail -n 5 "$Arbeit/minbase-test.log")"
[[ -z "$(Entfernt "$Arbeit/minbase-test.log")" ]] ||
    Fehler "minbase: apt würde entfernen: $(Entfernt "$Arbeit/minbase-test.log")"
grep -q '^Inst pulseaudio ' "$Arbeit/minbase-test.log" || Fehler "minbase: pulseaudio wird nicht installiert"

# ---- GNOME's sound system: PipeWire stays, PulseAudio is not installed -----------------------------------------
Wurzel gnome
chroot "$Arbeit/gnome" env DEBIAN_FRONTEND=noninteractive apt-get -q -y install --no-install-recommends \
    pipewire-audio >"$Arbeit/gnome-pipewire.log" 2>&1 ||
    Fehler "gnome: pipewire-audio lässt sich nicht installieren: $(tail -n 5 "$Arbeit/gnome-pipewire.log")"
# What apt fetched for it is kept for the next run.
flock -w 1800 "$Sperre" || Fehler "$Vorrat/sperre bleibt belegt"
mkdir -p "$Vorrat/archiv-pipewire"
for Deb in "$Arbeit"/gnome/var/cache/apt/archives/*.deb; do
    [[ -e "$Vorrat/archiv/${Deb##*/}" || -e "$Vorrat/archiv-pipewire/${Deb##*/}" ]] || cp "$Deb" "$Vorrat/archiv-pipewire/"
done
flock -u "$Sperre"
Installieren gnome test || Fehler "gnome: die Installation endet mit Fehler: $(tail -n 5 "$Arbeit/gnome-test.log")"
[[ -z "$(Entfernt "$Arbeit/gnome-test.log")" ]] ||
    Fehler "gnome: apt würde entfernen: $(Entfernt "$Arbeit/gnome-test.log")"
! grep -q '^Inst pulseaudio ' "$Arbeit/gnome-test.log" || Fehler "gnome: pulseaudio würde installiert"

# The guard: a package that conflicts stops the installation; nothing is removed.
if Installieren gnome waechter pulseaudio; then
    Fehler "gnome: pulseaudio wird installiert, obwohl apt dafür entfernen müsste: $(Entfernt "$Arbeit/gnome-waechter.log")"
fi
grep -q 'remove is disabled' "$Arbeit/gnome-waechter.log" ||
    Fehler "gnome: die Installation von pulseaudio endet nicht an der Sperre: $(tail -n 3 "$Arbeit/gnome-waechter.log")"
[[ "$(chroot "$Arbeit/gnome" dpkg-query -W -f '${db:Status-Abbrev}' pipewire-audio)" == "ii " ]] ||
    Fehler "gnome: pipewire-audio ist nicht mehr installiert"
echo "ohne_entfernen: nichts entfernt"
exit 0
