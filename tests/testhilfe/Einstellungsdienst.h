#pragma once

#include "Datentraeger.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QtEndian>

#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>
#include <vector>

// The desktop's settings as X programs read them: a private X server (Xvfb) and a settings daemon played by the
// test, which owns the _XSETTINGS_S0 selection and publishes _XSETTINGS_SETTINGS on its window the way GNOME's,
// Xfce's or MATE's daemon does. Stopped when destroyed.
class TEinstellungsdienst {
public:
    // One setting: its name and either an integer or a string.
    struct TWert {
        QByteArray Name;
        qint32 Zahl = 0;
        QByteArray Text;
        bool TextS = false;
    };

    // The contents of an _XSETTINGS_SETTINGS property holding AWerte, in the byte order AGrossS (big endian) or
    // little endian.
    static QByteArray Eigenschaft(const std::vector<TWert> &AWerte, bool AGrossS = false) {
        QByteArray Daten;
        const auto Wort16 = [&](quint16 AWert) {
            char Bytes[2];
            AGrossS ? qToBigEndian(AWert, Bytes) : qToLittleEndian(AWert, Bytes);
            Daten.append(Bytes, 2);
        };
        const auto Wort32 = [&](quint32 AWert) {
            char Bytes[4];
            AGrossS ? qToBigEndian(AWert, Bytes) : qToLittleEndian(AWert, Bytes);
            Daten.append(Bytes, 4);
        };
        const auto Aufgefuellt = [&](const QByteArray &ABytes) {
            Daten.append(ABytes);
            Daten.append(QByteArray((4 - ABytes.size() % 4) % 4, '\0'));
        };
        Daten.append(char(AGrossS ? 1 : 0));
        Daten.append(QByteArray(3, '\0'));
        Wort32(7); // serial
        Wort32(quint32(AWerte.size()));
        for (const TWert &Wert : AWerte) {
            Daten.append(char(Wert.TextS ? 1 : 0));
            Daten.append('\0');
            Wort16(quint16(Wert.Name.size()));
            Aufgefuellt(Wert.Name);
            Wort32(3); // last-change serial
            if (Wert.TextS) {
                Wort32(quint32(Wert.Text.size()));
                Aufgefuellt(Wert.Text);
            } else {
                Wort32(quint32(Wert.Zahl));
            }
        }
        return Daten;
    }

    TEinstellungsdienst() = default;
    ~TEinstellungsdienst() {
        if (FVerbindung)
            xcb_disconnect(FVerbindung);
        if (FServer.state() != QProcess::NotRunning) {
            FServer.kill();
            FServer.waitForFinished(5000);
        }
    }
    TEinstellungsdienst(const TEinstellungsdienst &) = delete;
    TEinstellungsdienst &operator=(const TEinstellungsdienst &) = delete;

    // Starts the X server; an empty text when it runs. Anzeige() then names it as $DISPLAY would.
    QString Starten() {
        if (Datentraeger::Programm(QStringLiteral("Xvfb")).isEmpty())
            return QStringLiteral("Xvfb is not installed (Debian package xvfb)");
        FServer.start(Datentraeger::Programm(QStringLiteral("Xvfb")),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("320x200x24")});
        const QDeadlineTimer Frist(20000);
        while (!FServer.canReadLine() && !Frist.hasExpired() && FServer.state() != QProcess::NotRunning)
            FServer.waitForReadyRead(100);
        const QByteArray Nummer = FServer.readLine().trimmed();
        if (Nummer.isEmpty())
            return QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(FServer.readAllStandardError());
        FAnzeige = ':' + Nummer;
        FVerbindung = xcb_connect(FAnzeige.constData(), nullptr);
        if (xcb_connection_has_error(FVerbindung))
            return QStringLiteral("no connection to Xvfb");
        FFenster = xcb_generate_id(FVerbindung);
        xcb_screen_t *Bildschirm = xcb_setup_roots_iterator(xcb_get_setup(FVerbindung)).data;
        xcb_create_window(FVerbindung, XCB_COPY_FROM_PARENT, FFenster, Bildschirm->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        FAuswahl = Atom("_XSETTINGS_S0");
        FEinstellungen = Atom("_XSETTINGS_SETTINGS");
        return Synchron() ? QString() : QStringLiteral("Xvfb does not answer");
    }

    QByteArray Anzeige() const { return FAnzeige; }

    // Publishes AWerte and takes the selection: from now on the desktop has these settings.
    bool Veroeffentlichen(const std::vector<TWert> &AWerte, bool AGrossS = false) {
        const QByteArray Daten = Eigenschaft(AWerte, AGrossS);
        xcb_change_property(FVerbindung, XCB_PROP_MODE_REPLACE, FFenster, FEinstellungen, FEinstellungen, 8,
                            quint32(Daten.size()), Daten.constData());
        xcb_set_selection_owner(FVerbindung, FFenster, FAuswahl, XCB_CURRENT_TIME);
        return Synchron();
    }

    // The daemon ends: no one owns the selection any more.
    bool Beenden() {
        xcb_set_selection_owner(FVerbindung, XCB_WINDOW_NONE, FAuswahl, XCB_CURRENT_TIME);
        return Synchron();
    }

private:
    xcb_atom_t Atom(const char *AName) {
        xcb_intern_atom_reply_t *Antwort = xcb_intern_atom_reply(
            FVerbindung, xcb_intern_atom(FVerbindung, 0, quint16(qstrlen(AName)), AName), nullptr);
        const xcb_atom_t Ergebnis = Antwort ? Antwort->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(Antwort);
        return Ergebnis;
    }

    // A round trip: every request before it has been carried out when it returns.
    bool Synchron() {
        xcb_get_input_focus_reply_t *Antwort =
            xcb_get_input_focus_reply(FVerbindung, xcb_get_input_focus(FVerbindung), nullptr);
        const bool OkS = Antwort != nullptr;
        std::free(Antwort);
        return OkS;
    }

    QProcess FServer;
    QByteArray FAnzeige;
    xcb_connection_t *FVerbindung = nullptr;
    xcb_window_t FFenster = XCB_WINDOW_NONE;
    xcb_atom_t FAuswahl = XCB_ATOM_NONE, FEinstellungen = XCB_ATOM_NONE;
};
