#pragma once

#include <QString>

// The special folders the program works with. Every folder path returned here ends with "/".

// The user's personal documents folder, or an empty text when the platform cannot tell it. The folder
// need not exist yet.
QString EigeneDateien();

// The folder of the program's executable.
QString ProgrammOrdner();

// Where the read-only file AName that ships with the program (the week sound, the change list) is:
// beside the program first, then in the installed share folder (<prefix>/share/stundolog/, found
// from the executable's <prefix>/bin/), and only for a program that lies in the build folder it was built
// in, then in the resources folder of the source tree it was built from. An installed program reads only
// installed paths: the build machine's source folder means nothing on another machine, and anyone who can
// make that path there would choose the program's files. When none of these holds the file, the path beside
// the program: the place where it belongs, for a message about it. AProgrammOrdner stands for the
// executable's folder (with a trailing "/"); tests pass their own.
QString RessourcePfad(const QString &AName);
QString RessourcePfad(const QString &AName, const QString &AProgrammOrdner);

// Whether AProgrammOrdner (with a trailing "/") is a folder of the build tree this program was built in:
// the program runs from its build, not installed.
bool ImBaubaum(const QString &AProgrammOrdner);

// Whether the program in AProgrammOrdner (with a trailing "/") is installed: its files lie in the share
// folder beside its bin folder (<prefix>/share/stundolog/), as an installation puts them.
bool ProgrammInstalliert(const QString &AProgrammOrdner);

// Whether AOrdner is a folder of the system or of installed programs, or lies in one: /usr, /opt, /bin,
// /sbin, /lib and its kinds, /etc, /var, /boot, /srv, /snap. Symbolic links are followed (on Debian /bin is
// /usr/bin). No data folder is ever made there, also not by root, who could write there.
bool Systemordner(const QString &AOrdner);

// Whether a file can be created in the existing folder AOrdner. Tried with a real file, which is
// removed again: permission bits alone do not tell a read-only volume or a foreign owner.
bool OrdnerBeschreibbar(const QString &AOrdner);

// Removes the folder AOrdner when it is empty (a hidden file counts as content). True when the folder
// was removed; false when it holds anything, does not exist or cannot be removed.
bool OrdnerEntfernenWennLeer(const QString &AOrdner);

// Where a file went that was put away instead of deleted.
struct TWeggelegt {
    enum class TArt { Papierkorb, Umbenannt, Fehlgeschlagen };
    TArt Art = TArt::Fehlgeschlagen;
    QString Pfad; // where the file is now (in the trash's files/ folder, or under its hidden name); empty on failure
};

// Puts the file APfad into the desktop's trash, the freedesktop trash from which the file manager restores it: the
// user's trash ($XDG_DATA_HOME/Trash, made with its files/ and info/ folders where it is missing) for a file on the
// same volume, else the volume's own ".Trash-<uid>" at its top. The note in info/ is written and forced to the
// medium first, then the file is renamed into files/, and Papierkorb is reported only when both are found there.
// Where that cannot be done (no trash can be made, a full volume, a folder that cannot be written), whatever was
// half done is undone and the file is renamed in its folder to a hidden name, ".<name>.gelöscht-<date>-<time>",
// which no list of class files shows; AOhnePapierkorbS goes that way at once. Nothing is deleted either way.
TWeggelegt DateiWeglegen(const QString &APfad, bool AOhnePapierkorbS = false);
