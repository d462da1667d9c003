# shellcheck shell=bash
# The Debian packages that building, running and testing Stundolog need, in one place.
# Sourced by scripts/run, scripts/test and .ci/run; it only defines lists and functions.

# Building and running the program.
STUNDOLOG_PAKETE_RUN=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n
    libcanberra-dev # the week sound as the desktop's event sound, through the sound server
    libcups2-dev # the print system's answer to a print job
    libgl-dev # Qt6Gui's CMake files look for the OpenGL headers (WrapOpenGL)
    libxcb1-dev # the desktop's settings on the X server (the switch for event sounds)
    libqt6svg6 # the SVG icon engine that draws the window icon
)

# Whether the packages "$@" are installed.
stundolog_installiert() {
    local Paket
    for Paket in "$@"; do
        [[ "$(dpkg-query -W -f='${db:Status-Status}' "$Paket" 2>/dev/null)" == installed ]] || return 1
    done
}

# Whether apt can install the packages "$@" (with what they need) without removing any package, as far as its
# package lists tell. Without lists (a fresh machine before its first "apt-get update") it cannot tell: then yes,
# and the installation's own guard stops rather than remove anything.
stundolog_ohne_entfernen() {
    local Plan
    Plan=$(LC_ALL=C apt-get -s -q install --no-install-recommends "$@" 2>/dev/null) || true
    ! grep -q '^Remv ' <<<"$Plan"
}

# The sound server that the tests start privately to hear the week sound, chosen by what the machine has and so
# that nothing is removed: PulseAudio where it is installed or where no PipeWire sound server is (PulseAudio
# conflicts with pipewire-audio and pipewire-alsa, GNOME's sound system since Debian 12); where PipeWire is, its
# own PulseAudio server and session manager (pipewire-pulse, wireplumber), which a GNOME desktop already has.
# Prints nothing where neither can be installed without removing a package: the sound tests then say why they skip.
stundolog_klangserver_pakete() {
    if stundolog_installiert pulseaudio; then
        echo pulseaudio
    elif stundolog_installiert pipewire-pulse || stundolog_installiert pipewire-audio ||
        stundolog_installiert pipewire-alsa; then
        if stundolog_ohne_entfernen pipewire-pulse wireplumber; then
            echo pipewire-pulse wireplumber
        fi
    elif stundolog_ohne_entfernen pulseaudio; then
        echo pulseaudio
    fi
}

# Additionally for the tests, the benchmarks, the end-to-end tests and the fuzz target.
STUNDOLOG_PAKETE_TEST=(
    "${STUNDOLOG_PAKETE_RUN[@]}"
    xvfb xauth dbus libglib2.0-bin at-spi2-core python3 python3-pyatspi openbox xdotool
    x11-xkb-utils faketime unrtf poppler-utils
    orca speech-dispatcher # hearing the program through the real screen reader
    libbenchmark-dev
    desktop-file-utils appstream # checking the desktop entry and the metainfo
    dpkg-dev # dpkg-shlibdeps: the package's dependencies on the libraries the program links
    lintian # Debian's checks of the package
    debootstrap # a fresh minimal Debian to install the package into
    x11-utils # xprop: the window's class and icon as the desktop sees them
    man-db groff-base # rendering the manual page as man and lintian do
    cups # a private print server with a queue that refuses jobs
    exfatprogs exfat-fuse # an exFAT stick image, mounted through FUSE without a kernel module
    libfuse-dev # a file system for the tests that fails on request (FUSE 2; fuse3 conflicts with exfat-fuse)
    qt6ct # the desktop's colour schemes (dark, light, high contrast) as Debian themes Qt programs
    clang libclang-rt-dev # libFuzzer and clang's sanitizer runtimes
    clang-format # the project's C++ formatting, checked by the tests
    pulseaudio-utils libcanberra-pulse # the week sound through the sound server's own protocol, and its tools
    $(stundolog_klangserver_pakete) # a private sound server that hears the week sound, where it removes nothing
)

# Prints the packages of "$@" that are not installed.
stundolog_fehlende_pakete() {
    local Paket
    for Paket in "$@"; do
        if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$Paket" 2>/dev/null)" != installed ]]; then
            printf '%s\n' "$Paket"
        fi
    done
}

# Installs the packages of "$@" that are missing; does nothing when all are there. Never removes a package: where
# apt would have to remove one for them (a conflict), it installs nothing and stops with an error. Runs apt-get as
# root, or through sudo for another user. Its output goes to standard error, so that the program's own output
# stays alone on standard output.
stundolog_pakete_installieren() {
    local Fehlend
    mapfile -t Fehlend < <(stundolog_fehlende_pakete "$@")
    if ((${#Fehlend[@]} == 0)); then
        return 0
    fi
    echo "Fehlende Pakete werden installiert: ${Fehlend[*]}" >&2
    local Als=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Bitte als root installieren: apt-get install ${Fehlend[*]}" >&2
            return 1
        fi
        Als=(sudo)
    fi
    "${Als[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update >&2
    "${Als[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends --no-remove \
        "${Fehlend[@]}" >&2
}
