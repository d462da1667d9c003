#include "util/Klang.h"

#include "util/Ereignisklaenge.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
// Whether AFilename is a complete wave file: a RIFF header, a format chunk, and then a data chunk whose
// bytes are all there. A cut-off or empty file is never handed on: a player that reads the missing rest
// would wait for it, or play whatever follows. Whether libcanberra can play the format itself (plain PCM)
// it decides on its own, at once.
bool VollstaendigeWelle(const QString &AFilename) {
    QFile Datei(AFilename);
    if (!Datei.open(QIODevice::ReadOnly))
        return false;
    const qint64 Groesse = Datei.size();
    const QByteArray Kopf = Datei.read(12);
    if (Kopf.size() != 12 || !Kopf.startsWith("RIFF") || Kopf.mid(8, 4) != "WAVE")
        return false;
    bool FormatS = false;
    qint64 Stelle = 12;
    while (Stelle + 8 <= Groesse) {
        if (!Datei.seek(Stelle))
            return false;
        const QByteArray Chunk = Datei.read(24);
        if (Chunk.size() < 8)
            return false;
        const quint32 Laenge = qFromLittleEndian<quint32>(Chunk.constData() + 4);
        const qint64 Ende = Stelle + 8 + qint64(Laenge);
        if (Ende > Groesse)
            return false;
        const QByteArray Name = Chunk.left(4);
        if (Name == "fmt ") {
            if (Laenge < 16 || Chunk.size() < 24)
                return false;
            const quint16 Kanaele = qFromLittleEndian<quint16>(Chunk.constData() + 10);
            const quint32 Rate = qFromLittleEndian<quint32>(Chunk.constData() + 12);
            const quint16 Bits = qFromLittleEndian<quint16>(Chunk.constData() + 22);
            if (Kanaele == 0 || Rate == 0 || Bits == 0)
                return false;
            FormatS = true;
        } else if (Name == "data") {
            return FormatS && Laenge > 0;
        }
        // Chunks are padded to an even length.
        Stelle = Ende + (Laenge & 1);
    }
    return false;
}
} // namespace

// The player's thread. It owns the libcanberra context (made on its first sound, kept for the connection to
// the sound server) and plays the sounds one after the other, in the order they were asked for. A sound that
// could not start within a second is dropped: it no longer belongs to the week the user has moved to, and a
// sound server that hung for a while must not be answered with a burst of old sounds.
struct TKlang::TSpieler {
    using TUhr = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds Verfall{1000};

    std::mutex Sperre;
    std::condition_variable Wecker;
    struct TAuftrag {
        QString Datei;
        TSchalter Schalter;
        TUhr::time_point Zeit;
    };
    std::deque<TAuftrag> Warteschlange;
    bool EndeS = false;
    bool BeendetS = false; // the thread has left its loop and let go of the context
    std::thread Faden;

    // Runs in the player's thread; ASpieler keeps the state alive for a thread the owner no longer waits for.
    static void Laufen(std::shared_ptr<TSpieler> ASpieler) {
        ca_context *Kontext = nullptr;
        TEreignisklaenge Desktop;
        std::unique_lock<std::mutex> Gesperrt(ASpieler->Sperre);
        for (;;) {
            ASpieler->Wecker.wait(Gesperrt, [&] { return ASpieler->EndeS || !ASpieler->Warteschlange.empty(); });
            ASpieler->Verfallene();
            if (ASpieler->Warteschlange.empty()) {
                if (ASpieler->EndeS)
                    break; // asked to end, with nothing left to play
                continue;
            }
            const QByteArray Datei = ASpieler->Warteschlange.front().Datei.toLocal8Bit();
            const TSchalter Schalter = ASpieler->Warteschlange.front().Schalter;
            ASpieler->Warteschlange.pop_front();
            Gesperrt.unlock();
            if (!Kontext)
                Kontext = NeuerKontext();
            // The desktop is asked only for the sounds its switch concerns.
            if (Kontext)
                Spielen(Kontext, Datei, Schalter == TSchalter::Keiner || Desktop.ErlaubtS());
            Gesperrt.lock();
        }
        Gesperrt.unlock();
        if (Kontext)
            ca_context_destroy(Kontext);
        Gesperrt.lock();
        ASpieler->BeendetS = true;
        ASpieler->Wecker.notify_all();
    }

    // Drops the sounds that waited too long; under the lock.
    void Verfallene() {
        const TUhr::time_point Grenze = TUhr::now() - Verfall;
        while (!Warteschlange.empty() && Warteschlange.front().Zeit < Grenze)
            Warteschlange.pop_front();
    }

    static ca_context *NeuerKontext() {
        ca_context *Kontext = nullptr;
        if (ca_context_create(&Kontext) != CA_SUCCESS)
            return nullptr;
        // How the sound server and its volume controls name the program's sounds.
        ca_context_change_props(Kontext, CA_PROP_APPLICATION_NAME, "Stundolog", CA_PROP_APPLICATION_ID,
                                "de.stundolog.Stundolog", CA_PROP_APPLICATION_ICON_NAME, "stundolog", nullptr);
        return Kontext;
    }

    // Plays ADatei through the sound server. No event id: with one, libcanberra would first look for a sound of
    // that name in the desktop's sound theme, and the program's own file is the sound. Never cached in the
    // server: the file is read at each sound, so a sound the user put in its place is heard at once. A failure
    // (no sound server, a format libcanberra does not play, a sound the desktop's switch silences) stays silent.
    static void Spielen(ca_context *AKontext, const QByteArray &ADatei, bool AErlaubtS) {
        const QByteArray Name = QFileInfo(QString::fromLocal8Bit(ADatei)).completeBaseName().toUtf8();
        ca_context_play(AKontext, 0, CA_PROP_MEDIA_FILENAME, ADatei.constData(), CA_PROP_MEDIA_NAME, Name.constData(),
                        CA_PROP_EVENT_DESCRIPTION, Name.constData(), CA_PROP_CANBERRA_CACHE_CONTROL, "never",
                        CA_PROP_CANBERRA_ENABLE, AErlaubtS ? "1" : "0", nullptr);
    }
};

TKlang::TKlang(QObject *AParent) : QObject(AParent) {}

TKlang::~TKlang() {
    if (!FSpieler)
        return;
    std::unique_lock<std::mutex> Gesperrt(FSpieler->Sperre);
    FSpieler->EndeS = true;
    FSpieler->Wecker.notify_all();
    // A sound just asked for still reaches a sound server that answers; one that hangs is not waited for.
    const bool BeendetS =
        FSpieler->Wecker.wait_for(Gesperrt, std::chrono::milliseconds(500), [this] { return FSpieler->BeendetS; });
    Gesperrt.unlock();
    if (BeendetS)
        FSpieler->Faden.join();
    else
        FSpieler->Faden.detach();
}

void TKlang::WavAbspielen(const QString &AFilename, TSchalter ASchalter) {
    const QFileInfo Datei(AFilename);
    if (!Datei.isFile() || !VollstaendigeWelle(AFilename))
        return;
    if (!FSpieler) {
        FSpieler = std::make_shared<TSpieler>();
        FSpieler->Faden = std::thread(&TSpieler::Laufen, FSpieler);
    }
    {
        const std::lock_guard<std::mutex> Gesperrt(FSpieler->Sperre);
        FSpieler->Verfallene();
        FSpieler->Warteschlange.push_back({Datei.absoluteFilePath(), ASchalter, TSpieler::TUhr::now()});
    }
    FSpieler->Wecker.notify_all();
    ++FAbgespielt;
    emit Gestartet(AFilename);
}
