/*
 * Reads the desktop's event-sound switch from XSETTINGS over XCB. VerbundenS opens the connection
 * and looks up both atoms on the first call only. ErlaubtS then finds the selection owner's window
 * and fetches its settings property at each call, and XSettingsZahl parses that property. Any
 * failure along the way answers that sounds are allowed.
 */
#include "util/Ereignisklaenge.h"

#include <QtEndian>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
constexpr char Schalter[] = "Net/EnableEventSounds";

xcb_atom_t Atom(xcb_connection_t *AVerbindung, const QByteArray &AName) {
    xcb_intern_atom_reply_t *Antwort = xcb_intern_atom_reply(
        AVerbindung, xcb_intern_atom(AVerbindung, 0, quint16(AName.size()), AName.constData()), nullptr);
    const xcb_atom_t Ergebnis = Antwort ? Antwort->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(Antwort);
    return Ergebnis;
}

// Lengths in XSETTINGS are padded to whole 32-bit units.
qsizetype Aufgerundet(qsizetype ALaenge) {
    // Rounds up to a multiple of 4: 21 gives 24, and 24 stays 24.
    return (ALaenge + 3) & ~qsizetype(3);
}
} // namespace

TEreignisklaenge::TEreignisklaenge(const QByteArray &ADisplay) : FDisplay(ADisplay) {}

TEreignisklaenge::~TEreignisklaenge() {
    // xcb_connect returns a connection object even on failure, and that object must still be
    // disconnected to be freed.
    if (FVerbindung)
        xcb_disconnect(FVerbindung);
}

bool TEreignisklaenge::VerbundenS() {
    if (!FVersuchtS) {
        // This is set before trying, so a failed connection is not retried at later calls.
        FVersuchtS = true;
        int Bildschirm = 0;
        FVerbindung = xcb_connect(FDisplay.isEmpty() ? nullptr : FDisplay.constData(), &Bildschirm);
        if (!xcb_connection_has_error(FVerbindung)) {
            // The screen number reported by xcb_connect picks which settings selection is asked.
            FAuswahl = Atom(FVerbindung, "_XSETTINGS_S" + QByteArray::number(Bildschirm));
            FEinstellungen = Atom(FVerbindung, "_XSETTINGS_SETTINGS");
        }
    }
    return FVerbindung && !xcb_connection_has_error(FVerbindung) && FAuswahl != XCB_ATOM_NONE &&
           FEinstellungen != XCB_ATOM_NONE;
}

bool TEreignisklaenge::ErlaubtS() {
    if (!VerbundenS())
        return true;
    // The settings daemon owns the selection; its window carries the settings.
    xcb_get_selection_owner_reply_t *Besitzer =
        xcb_get_selection_owner_reply(FVerbindung, xcb_get_selection_owner(FVerbindung, FAuswahl), nullptr);
    const xcb_window_t Fenster = Besitzer ? Besitzer->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(Besitzer);
    if (Fenster == XCB_WINDOW_NONE)
        return true;
    xcb_get_property_reply_t *Eigenschaft = xcb_get_property_reply(
        FVerbindung, xcb_get_property(FVerbindung, 0, Fenster, FEinstellungen, FEinstellungen, 0, 1 << 20), nullptr);
    if (!Eigenschaft)
        return true; // the daemon ended in between
    const QByteArray Daten(static_cast<const char *>(xcb_get_property_value(Eigenschaft)),
                           xcb_get_property_value_length(Eigenschaft));
    std::free(Eigenschaft);
    const std::optional<qint32> Wert = XSettingsZahl(Daten, Schalter);
    // A missing, non-integer or unreadable value leaves sounds on. Only the integer 0 turns them
    // off.
    return !Wert || *Wert != 0;
}

std::optional<qint32> TEreignisklaenge::XSettingsZahl(const QByteArray &ADaten, const QByteArray &AName) {
    // The layout: byte order (0 little, 1 big endian), 3 unused, serial, number of settings; then each setting:
    // type (0 integer, 1 string, 2 colour), 1 unused, name length (16 bits), name padded, last-change serial,
    // and its value: a 32-bit integer; a 32-bit length and the string padded; or four 16-bit colour parts.
    if (ADaten.size() < 12)
        return std::nullopt;
    const char *Daten = ADaten.constData();
    const char Ordnung = Daten[0];
    if (Ordnung != 0 && Ordnung != 1)
        return std::nullopt;
    const auto Wort16 = [&](qsizetype AStelle) {
        return Ordnung == 0 ? qFromLittleEndian<quint16>(Daten + AStelle) : qFromBigEndian<quint16>(Daten + AStelle);
    };
    const auto Wort32 = [&](qsizetype AStelle) {
        return Ordnung == 0 ? qFromLittleEndian<quint32>(Daten + AStelle) : qFromBigEndian<quint32>(Daten + AStelle);
    };
    const quint32 Anzahl = Wort32(8);
    qsizetype Stelle = 12;
    for (quint32 Nr = 0; Nr < Anzahl; ++Nr) {
        if (Stelle + 4 > ADaten.size())
            return std::nullopt;
        const quint8 Typ = quint8(Daten[Stelle]);
        const qsizetype NamensLaenge = Wort16(Stelle + 2);
        const qsizetype Name = Stelle + 4;
        // For Net/EnableEventSounds (21 bytes) starting at 12, the name is at 16 and padded to 24.
        // The serial follows at 40 and the value at 44, so an integer setting ends at 48.
        const qsizetype Wert = Name + Aufgerundet(NamensLaenge) + 4; // after the last-change serial
        if (Wert > ADaten.size())
            return std::nullopt;
        qsizetype Naechste = 0;
        switch (Typ) {
        case 0:
            Naechste = Wert + 4;
            break;
        case 1:
            if (Wert + 4 > ADaten.size())
                return std::nullopt;
            // After a string, the next setting follows its 4-byte length and its padded text.
            Naechste = Wert + 4 + Aufgerundet(qsizetype(Wort32(Wert)));
            break;
        case 2:
            Naechste = Wert + 8;
            break;
        default:
            return std::nullopt; // an unknown type: its length is unknown too
        }
        if (Naechste > ADaten.size())
            return std::nullopt;
        if (QByteArray::fromRawData(Daten + Name, NamensLaenge) == AName)
            return Typ == 0 ? std::optional<qint32>(qint32(Wort32(Wert))) : std::nullopt;
        Stelle = Naechste;
    }
    return std::nullopt;
}
