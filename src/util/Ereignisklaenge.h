#pragma once

#include <QByteArray>

#include <optional>

struct xcb_connection_t;

// The desktop's switch for event sounds, read the way GTK programs and libcanberra's GTK binding read it: the
// XSETTINGS value "Net/EnableEventSounds" that the desktop's settings daemon (GNOME, also under Wayland for
// X11 programs, Xfce, MATE, Cinnamon) publishes on the X server. Without an X server, a settings daemon or
// that value, event sounds are on. Blocks on a stalled X server like any X request: use it off the window's
// thread.
class TEreignisklaenge {
public:
    // ADisplay is the X display to ask, as in $DISPLAY; empty means $DISPLAY. The connection is opened on the
    // first question.
    explicit TEreignisklaenge(const QByteArray &ADisplay = {});
    ~TEreignisklaenge();
    TEreignisklaenge(const TEreignisklaenge &) = delete;
    TEreignisklaenge &operator=(const TEreignisklaenge &) = delete;

    // Whether the desktop allows event sounds now; asked anew each time, so a switch turned off while the
    // program runs is heeded at the next sound.
    bool ErlaubtS();

    // The integer setting AName from the contents of an _XSETTINGS_SETTINGS property; none where it is not
    // there, is of another type, or the data end before it.
    static std::optional<qint32> XSettingsZahl(const QByteArray &ADaten, const QByteArray &AName);

private:
    bool VerbundenS();

    QByteArray FDisplay;
    xcb_connection_t *FVerbindung = nullptr;
    bool FVersuchtS = false;
    quint32 FAuswahl = 0;       // the atom _XSETTINGS_S<screen>
    quint32 FEinstellungen = 0; // the atom _XSETTINGS_SETTINGS
};
