#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file whole or not at all: the bytes go to a temporary file beside APfad, every write is checked,
// the file is forced to the medium, and only then does it replace APfad (and the folder is synced, so the new
// name survives a power cut too). On any failure the previous file stays as it was and the result is false;
// AFehler, when given, receives the system's reason. ASchreiben writes the content and reports whether all its
// writes succeeded. With DirektS, a folder where no temporary file can be made is written in place.
bool DateiErsetzenOk(const QString &APfad, const std::function<bool(QIODevice &)> &ASchreiben,
                     QString *AFehler = nullptr, bool DirektS = false);

// Forces what was written to the open file AHandle (a file descriptor) to the medium; false when the medium
// reports an error. Always true where the platform has no such call.
bool AufMediumOk(int AHandle);
// Forces the folder entries of AOrdner to the medium, so that a rename in it is kept.
bool OrdnerAufMediumOk(const QString &AOrdner);
