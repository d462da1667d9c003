/*
 * Tests TEreignisklaenge, which decides whether the desktop allows event sounds. XSettingsZahl
 * finds one integer setting by name in an XSETTINGS property blob.
 * TEinstellungsdienst::Eigenschaft builds that blob in either byte order, and rows then cut or
 * alter it to check that bad data gives no value. Desktopschalter runs a live settings daemon and
 * changes the switch while one object watches it. OhneXServer checks that a missing X server
 * leaves sounds on.
 */
#include "util/Ereignisklaenge.h"

#include "Einstellungsdienst.h"

#include <QTest>

#include <optional>

using TWert = TEinstellungsdienst::TWert;

namespace {
// The setting whose integer value is the desktop's switch for event sounds.
const QByteArray Schalter = "Net/EnableEventSounds";

// Integer settings carry the number and an empty text; the last field false marks them as
// integers.
TWert Zahl(const QByteArray &AName, qint32 AZahl) {
    return TWert{AName, AZahl, {}, false};
}
TWert Text(const QByteArray &AName, const QByteArray &AText) {
    // The last field true marks a text setting; its number is unused.
    return TWert{AName, 0, AText, true};
}

// What GNOME's settings daemon publishes around the switch, in its order.
std::vector<TWert> Desktop(qint32 AKlaenge) {
    // The switch sits in the middle, so the reader must step over settings of both kinds before
    // and after it.
    return {Text("Net/ThemeName", "Adwaita"), Zahl("Gtk/CursorBlinkTime", 1200), Zahl(Schalter, AKlaenge),
            Text("Net/SoundThemeName", "freedesktop"), Zahl("Xft/DPI", 98304)};
}
} // namespace

// Lets std::optional serve as a data column; an empty optional means no value was found.
Q_DECLARE_METATYPE(std::optional<qint32>)

class TEreignisklaengeTest : public QObject {
    Q_OBJECT

private slots:
    void XSettingsZahl_data();
    void XSettingsZahl();
    void Desktopschalter();
    void OhneXServer();
};

void TEreignisklaengeTest::XSettingsZahl_data() {
    QTest::addColumn<QByteArray>("Daten");
    QTest::addColumn<std::optional<qint32>>("Wert");

    const auto Eigenschaft = [](const std::vector<TWert> &AWerte, bool AGrossS = false) {
        return TEinstellungsdienst::Eigenschaft(AWerte, AGrossS);
    };
    // The flag chooses big-endian data; every row without it is little-endian.
    QTest::newRow("aus") << Eigenschaft({Zahl(Schalter, 0)}, false) << std::optional<qint32>(0);
    QTest::newRow("ein") << Eigenschaft({Zahl(Schalter, 1)}, false) << std::optional<qint32>(1);
    QTest::newRow("big endian aus") << Eigenschaft({Zahl(Schalter, 0)}, true) << std::optional<qint32>(0);
    QTest::newRow("big endian ein") << Eigenschaft({Zahl(Schalter, 1)}, true) << std::optional<qint32>(1);
    QTest::newRow("zwischen anderen") << Eigenschaft(Desktop(0), false) << std::optional<qint32>(0);
    QTest::newRow("zwischen anderen, big endian") << Eigenschaft(Desktop(0), true) << std::optional<qint32>(0);
    QTest::newRow("zwischen anderen, ein") << Eigenschaft(Desktop(1), false) << std::optional<qint32>(1);
    // Names of every length up to the padding: a wrong padding lands the reader in the middle of the next one.
    QTest::newRow("Namen aller Längen") << Eigenschaft({Text("A", "x"), Text("AB", "xy"), Text("ABC", "xyz"),
                                                        Text("ABCD", "wxyz"), Zahl(Schalter, 0)})
                                        << std::optional<qint32>(0);
    QTest::newRow("fehlt") << Eigenschaft({Text("Net/ThemeName", "Adwaita"), Zahl("Xft/DPI", 98304)})
                           << std::optional<qint32>();
    // Only an integer setting counts: a text "0" under the switch's name yields nothing.
    QTest::newRow("als Text") << Eigenschaft({Text(Schalter, "0")}) << std::optional<qint32>();
    // Names must match in full; a name that only starts with, or is a prefix of, the switch's name
    // does not count.
    QTest::newRow("längerer Name") << Eigenschaft({Zahl(Schalter + "X", 0)}) << std::optional<qint32>();
    QTest::newRow("kürzerer Name") << Eigenschaft({Zahl(Schalter.chopped(1), 0)}) << std::optional<qint32>();
    QTest::newRow("leer") << QByteArray() << std::optional<qint32>();
    QTest::newRow("keine Einstellungen") << Eigenschaft({}) << std::optional<qint32>();
    // Cut data must give no value, never a read past its end, whether the cut falls in a value, in
    // a name or before the switch.
    QTest::newRow("abgeschnitten im Wert") << Eigenschaft({Zahl(Schalter, 0)}).chopped(2) << std::optional<qint32>();
    QTest::newRow("abgeschnitten im Namen") << Eigenschaft({Zahl(Schalter, 0)}).left(20) << std::optional<qint32>();
    QTest::newRow("abgeschnitten davor") << Eigenschaft(Desktop(0)).left(40) << std::optional<qint32>();
    // The first byte marks the byte order; a value the reader does not know yields no result.
    QTest::newRow("unbekannte Byte-Reihenfolge")
        << Eigenschaft({Zahl(Schalter, 0)}).replace(0, 1, QByteArray(1, '\x02')) << std::optional<qint32>();
    // A string that claims to run past the end.
    QByteArray Zulang = Eigenschaft({Text("Net/ThemeName", "Adwaita"), Zahl(Schalter, 0)});
    // Makes the text's declared length reach past the end of the data; the reader must give up
    // instead of reading beyond it.
    Zulang[12 + 4 + 16 + 4] = '\x7f';
    QTest::newRow("Text zu lang") << Zulang << std::optional<qint32>();
    // A colour (four 16-bit parts) before the switch.
    QByteArray Farbe = Eigenschaft({Zahl(Schalter, 0)});
    Farbe[8] = 2;
    Farbe.insert(12, QByteArray("\x02\x00\x04\x00"
                                "Farb"
                                "\x00\x00\x00\x00"
                                "\x01\x02\x03\x04\x05\x06\x07\x08",
                                20));
    // The reader must step over the colour's value of four 16-bit parts to reach the switch.
    QTest::newRow("nach einer Farbe") << Farbe << std::optional<qint32>(0);
    QByteArray Unbekannt = Farbe;
    // The inserted setting gets a type the reader does not know, so it cannot find that setting's
    // length and gives up before the switch.
    Unbekannt[12] = 3;
    QTest::newRow("nach einem unbekannten Typ") << Unbekannt << std::optional<qint32>();
}

void TEreignisklaengeTest::XSettingsZahl() {
    QFETCH(QByteArray, Daten);
    QFETCH(std::optional<qint32>, Wert);
    QCOMPARE(TEreignisklaenge::XSettingsZahl(Daten, Schalter), Wert);
}

void TEreignisklaengeTest::Desktopschalter() {
    TEinstellungsdienst Dienst;
    // A non-empty reason means no daemon could start; the test is then skipped, not failed.
    const QString Grund = Dienst.Starten();
    if (!Grund.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no X server for a settings daemon: ") + Grund));
    TEreignisklaenge Klaenge(Dienst.Anzeige());
    // Before anything is published, no switch is known, and sounds count as allowed.
    QVERIFY2(Klaenge.ErlaubtS(), "without a settings daemon event sounds are on");

    // One object follows the switch while the program runs.
    const struct {
        const char *Fall;
        std::vector<TWert> Werte;
        bool GrossS;
        bool ErlaubtS;
    } Faelle[] = {
        {"aus", Desktop(0), false, false},
        {"ein", Desktop(1), false, true},
        {"wieder aus, big endian", Desktop(0), true, false},
        {"ohne den Schalter", {Text("Net/ThemeName", "Adwaita")}, false, true},
        {"noch einmal aus", {Zahl(Schalter, 0)}, false, false},
    };
    // Each case publishes first, then asks the same object, so ErlaubtS must see each new value
    // while the object lives. A setting set without the switch turns sounds back on.
    for (const auto &Fall : Faelle) {
        QVERIFY2(Dienst.Veroeffentlichen(Fall.Werte, Fall.GrossS), Fall.Fall);
        QVERIFY2(Klaenge.ErlaubtS() == Fall.ErlaubtS, Fall.Fall);
    }
    QVERIFY(Dienst.Beenden());
    // Once the daemon ends, ErlaubtS answers allowed again.
    QVERIFY2(Klaenge.ErlaubtS(), "the settings daemon ended: event sounds are on again");
}

void TEreignisklaengeTest::OhneXServer() {
    // A display where no X server runs, and no display at all: event sounds are on.
    TEreignisklaenge Nirgends(":64999");
    QVERIFY(Nirgends.ErlaubtS());
    // Asked twice: a failed connection must give the same answer the second time.
    QVERIFY(Nirgends.ErlaubtS());
    // Without DISPLAY the default constructor has no display to connect to.
    qunsetenv("DISPLAY");
    TEreignisklaenge Ohne;
    QVERIFY(Ohne.ErlaubtS());
}

QTEST_GUILESS_MAIN(TEreignisklaengeTest)

#include "tst_ereignisklaenge.moc"
