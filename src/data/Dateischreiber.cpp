#include "data/Dateischreiber.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

bool AufMediumOk(int AHandle) {
#ifdef Q_OS_UNIX
    if (AHandle < 0)
        return false;
    int Ergebnis = 0;
    do
        Ergebnis = ::fsync(AHandle);
    while (Ergebnis != 0 && errno == EINTR);
    // A file that cannot be synced (EINVAL: a special file) has nothing to keep back.
    return Ergebnis == 0 || errno == EINVAL;
#else
    Q_UNUSED(AHandle);
    return true;
#endif
}

bool OrdnerAufMediumOk(const QString &AOrdner) {
#ifdef Q_OS_UNIX
    const int Handle = ::open(QFile::encodeName(AOrdner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle < 0)
        return false;
    const bool Ok = AufMediumOk(Handle);
    ::close(Handle);
    return Ok;
#else
    Q_UNUSED(AOrdner);
    return true;
#endif
}

bool DateiErsetzenOk(const QString &APfad, const std::function<bool(QIODevice &)> &ASchreiben, QString *AFehler,
                     bool DirektS) {
    QSaveFile Datei(APfad);
    Datei.setDirectWriteFallback(DirektS);
    const auto Fehlschlag = [&](const QString &AGrund) {
        if (AFehler)
            *AFehler = AGrund.isEmpty() ? Datei.errorString() : AGrund;
        Datei.cancelWriting();
        return false;
    };
    // Unbuffered: every write reaches the file system at once and reports its own failure (a full volume).
    // A buffered last block would only fail inside commit(), which in Qt 6.4 still renames the file.
    if (!Datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fehlschlag({});
    if (!ASchreiben(Datei) || Datei.error() != QFileDevice::NoError)
        return Fehlschlag(Datei.error() != QFileDevice::NoError
                              ? QString()
                              : QStringLiteral("Die Datei wurde nicht vollständig geschrieben."));
    if (!AufMediumOk(Datei.handle()))
        return Fehlschlag(QStringLiteral("Die Datei konnte nicht auf den Datenträger geschrieben werden."));
    if (!Datei.commit()) {
        if (AFehler)
            *AFehler = Datei.errorString();
        return false;
    }
    OrdnerAufMediumOk(QFileInfo(APfad).absolutePath());
    return true;
}
