#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Plays the program's short wave sounds through the sound server (PulseAudio or PipeWire), with libcanberra, as
// event sounds. The week sound is the cue that the week changed, which a blind user relies on: only the program's
// own "Sounds ein" silences it. Sounds beyond the program's cues may also heed the desktop's switch for event
// sounds, as every other program's event sounds do. Playing never waits, neither for the sound server nor for the
// end of the sound, and a sound that cannot be played (no sound server, a damaged or cut-off file, a sound the
// desktop's switch silences) stays silent: no message, no waiting.
class TKlang : public QObject {
    Q_OBJECT

public:
    explicit TKlang(QObject *AParent = nullptr);
    // Waits a moment for a sound that was just asked for to reach the sound server, never longer: a sound server
    // that stopped answering is left to itself.
    ~TKlang() override;

    // Which switches silence a sound besides the program's own "Sounds ein", which the caller heeds.
    enum class TSchalter {
        Keiner,  // a cue the user relies on, as the week sound: it plays whatever the desktop's switch says
        Desktop, // a sound beyond the cues: the desktop's switch for event sounds silences it
    };

    // Starts the wave file AFilename and returns at once. A missing file, or one that is no complete
    // wave file, does nothing.
    void WavAbspielen(const QString &AFilename, TSchalter ASchalter);

    // How many sounds were started, for the windows' tests that run without a sound server.
    int Abgespielt() const { return FAbgespielt; }

signals:
    // A sound was started: AFilename was a complete wave file and was handed to the player.
    void Gestartet(const QString &AFilename);

private:
    // The player's own thread with its libcanberra context. libcanberra connects to the sound server and waits
    // for each stream to be set up, and a sound server that hangs keeps it waiting for half a minute; the
    // window must never wait with it. Made on the first sound only: a window that never sounds never
    // starts it.
    struct TSpieler;
    std::shared_ptr<TSpieler> FSpieler;
    int FAbgespielt = 0;
};
