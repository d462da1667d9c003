// A file system for the tests that fails on request: it passes every operation through to a backing folder,
// and a control file outside the mount tells it which operations fail.
//
//   stundolog_fehlerfs QUELLE MOUNTPUNKT STEUERDATEI [FUSE-Optionen, z. B. -f]
//
// The control file is read again before every operation (a missing or empty file: no faults). One word a line:
//
//   lesen           read gives EIO
//   schreiben       write gives EIO
//   voll            write gives ENOSPC, and the volume reports no free block (a full volume)
//   fsync           fsync gives EIO
//   umbenennen      rename gives EIO
//   haengen         every operation waits, without an answer, until the line is gone from the control file
//                   (a volume that stops answering); "haengen MS" waits at most MS milliseconds, then answers
//   muster GLOB     the faults above hit only names (the last part of a path) that match GLOB (fnmatch, e.g.
//                   "*.SGV" or "*5b*"); for a rename the old or the new name. Without this line: every name.
//
// Lines that begin with "#" and unknown words are ignored. Files are opened with direct I/O and no attribute is
// cached, so every read and write of the program reaches this file system and sees the faults of the moment.
// Unmounting works at any time: "fusermount -u" or, while something waits, "fusermount -u -z"; ending this
// process (SIGTERM) makes every waiting operation fail with ENOTCONN.

#define FUSE_USE_VERSION 26

#include <fuse.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

namespace {
std::string GQuelle;    // the backing folder, without a trailing "/"
std::string GSteuerung; // the control file

struct TSteuerung {
    bool Lesen = false;
    bool Schreiben = false;
    bool Voll = false;
    bool Fsync = false;
    bool Umbenennen = false;
    bool Haengen = false;
    long HaengenMs = 0; // 0: until released
    std::string Muster;
};

TSteuerung SteuerungLesen() {
    TSteuerung Steuerung;
    std::ifstream Datei(GSteuerung);
    std::string Zeile;
    while (std::getline(Datei, Zeile)) {
        std::istringstream Woerter(Zeile);
        std::string Wort;
        Woerter >> Wort;
        if (Wort == "lesen")
            Steuerung.Lesen = true;
        else if (Wort == "schreiben")
            Steuerung.Schreiben = true;
        else if (Wort == "voll")
            Steuerung.Voll = true;
        else if (Wort == "fsync")
            Steuerung.Fsync = true;
        else if (Wort == "umbenennen")
            Steuerung.Umbenennen = true;
        else if (Wort == "haengen") {
            Steuerung.Haengen = true;
            Woerter >> Steuerung.HaengenMs;
        } else if (Wort == "muster")
            Woerter >> Steuerung.Muster;
    }
    return Steuerung;
}

// Whether the faults of ASteuerung hit the path APfad.
bool Betroffen(const TSteuerung &ASteuerung, const char *APfad) {
    if (ASteuerung.Muster.empty())
        return true;
    if (!APfad)
        return false;
    const char *Name = std::strrchr(APfad, '/');
    Name = Name ? Name + 1 : APfad;
    return fnmatch(ASteuerung.Muster.c_str(), Name, 0) == 0;
}

// Waits while the control file says "haengen" for APfad; returns the control of the moment it answers.
TSteuerung Pruefen(const char *APfad, const char *AZweiterPfad = nullptr) {
    TSteuerung Steuerung = SteuerungLesen();
    const auto Beginn = std::chrono::steady_clock::now();
    while (Steuerung.Haengen && (Betroffen(Steuerung, APfad) || Betroffen(Steuerung, AZweiterPfad))) {
        if (Steuerung.HaengenMs > 0 &&
            std::chrono::steady_clock::now() - Beginn >= std::chrono::milliseconds(Steuerung.HaengenMs))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Steuerung = SteuerungLesen();
    }
    return Steuerung;
}

std::string Pfad(const char *APfad) {
    return GQuelle + APfad;
}

int Ergebnis(int ARueckgabe) {
    return ARueckgabe < 0 ? -errno : ARueckgabe;
}

int Getattr(const char *APfad, struct stat *AStat) {
    Pruefen(APfad);
    return Ergebnis(lstat(Pfad(APfad).c_str(), AStat));
}

int Fgetattr(const char *APfad, struct stat *AStat, struct fuse_file_info *AInfo) {
    Pruefen(APfad);
    return Ergebnis(fstat(static_cast<int>(AInfo->fh), AStat));
}

int Access(const char *APfad, int AModus) {
    Pruefen(APfad);
    return Ergebnis(access(Pfad(APfad).c_str(), AModus));
}

int Readlink(const char *APfad, char *APuffer, size_t AGroesse) {
    Pruefen(APfad);
    const ssize_t Laenge = readlink(Pfad(APfad).c_str(), APuffer, AGroesse - 1);
    if (Laenge < 0)
        return -errno;
    APuffer[Laenge] = '\0';
    return 0;
}

int Readdir(const char *APfad, void *APuffer, fuse_fill_dir_t AFuellen, off_t, struct fuse_file_info *) {
    Pruefen(APfad);
    DIR *Ordner = opendir(Pfad(APfad).c_str());
    if (!Ordner)
        return -errno;
    while (const dirent *Eintrag = readdir(Ordner)) {
        struct stat Stat {};
        Stat.st_ino = Eintrag->d_ino;
        Stat.st_mode = static_cast<mode_t>(DTTOIF(Eintrag->d_type));
        if (AFuellen(APuffer, Eintrag->d_name, &Stat, 0))
            break;
    }
    closedir(Ordner);
    return 0;
}

int Mknod(const char *APfad, mode_t AModus, dev_t AGeraet) {
    Pruefen(APfad);
    return Ergebnis(mknod(Pfad(APfad).c_str(), AModus, AGeraet));
}

int Mkdir(const char *APfad, mode_t AModus) {
    Pruefen(APfad);
    return Ergebnis(mkdir(Pfad(APfad).c_str(), AModus));
}

int Unlink(const char *APfad) {
    Pruefen(APfad);
    return Ergebnis(unlink(Pfad(APfad).c_str()));
}

int Rmdir(const char *APfad) {
    Pruefen(APfad);
    return Ergebnis(rmdir(Pfad(APfad).c_str()));
}

int Symlink(const char *AZiel, const char *APfad) {
    Pruefen(APfad);
    return Ergebnis(symlink(AZiel, Pfad(APfad).c_str()));
}

int Rename(const char *AVon, const char *ANach) {
    const TSteuerung Steuerung = Pruefen(AVon, ANach);
    if (Steuerung.Umbenennen && (Betroffen(Steuerung, AVon) || Betroffen(Steuerung, ANach)))
        return -EIO;
    return Ergebnis(rename(Pfad(AVon).c_str(), Pfad(ANach).c_str()));
}

int Link(const char *AVon, const char *ANach) {
    Pruefen(AVon, ANach);
    return Ergebnis(link(Pfad(AVon).c_str(), Pfad(ANach).c_str()));
}

int Chmod(const char *APfad, mode_t AModus) {
    Pruefen(APfad);
    return Ergebnis(chmod(Pfad(APfad).c_str(), AModus));
}

int Chown(const char *APfad, uid_t ABenutzer, gid_t AGruppe) {
    Pruefen(APfad);
    return Ergebnis(lchown(Pfad(APfad).c_str(), ABenutzer, AGruppe));
}

int Truncate(const char *APfad, off_t ALaenge) {
    Pruefen(APfad);
    return Ergebnis(truncate(Pfad(APfad).c_str(), ALaenge));
}

int Ftruncate(const char *APfad, off_t ALaenge, struct fuse_file_info *AInfo) {
    Pruefen(APfad);
    return Ergebnis(ftruncate(static_cast<int>(AInfo->fh), ALaenge));
}

int Utimens(const char *APfad, const struct timespec AZeiten[2]) {
    Pruefen(APfad);
    return Ergebnis(utimensat(AT_FDCWD, Pfad(APfad).c_str(), AZeiten, AT_SYMLINK_NOFOLLOW));
}

int Open(const char *APfad, struct fuse_file_info *AInfo) {
    Pruefen(APfad);
    const int Datei = open(Pfad(APfad).c_str(), AInfo->flags);
    if (Datei < 0)
        return -errno;
    AInfo->fh = static_cast<uint64_t>(Datei);
    AInfo->direct_io = 1;
    return 0;
}

int Create(const char *APfad, mode_t AModus, struct fuse_file_info *AInfo) {
    Pruefen(APfad);
    const int Datei = open(Pfad(APfad).c_str(), AInfo->flags, AModus);
    if (Datei < 0)
        return -errno;
    AInfo->fh = static_cast<uint64_t>(Datei);
    AInfo->direct_io = 1;
    return 0;
}

int Read(const char *APfad, char *APuffer, size_t AGroesse, off_t AStelle, struct fuse_file_info *AInfo) {
    const TSteuerung Steuerung = Pruefen(APfad);
    if (Steuerung.Lesen && Betroffen(Steuerung, APfad))
        return -EIO;
    const ssize_t Gelesen = pread(static_cast<int>(AInfo->fh), APuffer, AGroesse, AStelle);
    return Gelesen < 0 ? -errno : static_cast<int>(Gelesen);
}

int Write(const char *APfad, const char *APuffer, size_t AGroesse, off_t AStelle, struct fuse_file_info *AInfo) {
    const TSteuerung Steuerung = Pruefen(APfad);
    if (Betroffen(Steuerung, APfad)) {
        if (Steuerung.Voll)
            return -ENOSPC;
        if (Steuerung.Schreiben)
            return -EIO;
    }
    const ssize_t Geschrieben = pwrite(static_cast<int>(AInfo->fh), APuffer, AGroesse, AStelle);
    return Geschrieben < 0 ? -errno : static_cast<int>(Geschrieben);
}

int Statfs(const char *APfad, struct statvfs *AStat) {
    const TSteuerung Steuerung = Pruefen(APfad);
    if (statvfs(GQuelle.c_str(), AStat) < 0)
        return -errno;
    if (Steuerung.Voll) {
        AStat->f_bfree = 0;
        AStat->f_bavail = 0;
    }
    return 0;
}

int Flush(const char *APfad, struct fuse_file_info *AInfo) {
    Pruefen(APfad);
    // Called at every close of a descriptor: the copy reports what closing the original would.
    return Ergebnis(close(dup(static_cast<int>(AInfo->fh))));
}

int Release(const char *, struct fuse_file_info *AInfo) {
    // Never waits: the kernel does not wait for the answer either.
    close(static_cast<int>(AInfo->fh));
    return 0;
}

int Fsync(const char *APfad, int ANurDaten, struct fuse_file_info *AInfo) {
    const TSteuerung Steuerung = Pruefen(APfad);
    if (Steuerung.Fsync && Betroffen(Steuerung, APfad))
        return -EIO;
    const int Datei = static_cast<int>(AInfo->fh);
    return Ergebnis(ANurDaten ? fdatasync(Datei) : fsync(Datei));
}

int Fsyncdir(const char *APfad, int, struct fuse_file_info *) {
    const TSteuerung Steuerung = Pruefen(APfad);
    if (Steuerung.Fsync && Betroffen(Steuerung, APfad))
        return -EIO;
    const int Ordner = open(Pfad(APfad).c_str(), O_RDONLY | O_DIRECTORY);
    if (Ordner < 0)
        return -errno;
    const int Rueckgabe = Ergebnis(fsync(Ordner));
    close(Ordner);
    return Rueckgabe;
}

std::string Absolut(const char *APfad) {
    char Voll[PATH_MAX];
    return realpath(APfad, Voll) ? std::string(Voll) : std::string();
}
} // namespace

int main(int argc, char *argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "Aufruf: %s QUELLE MOUNTPUNKT STEUERDATEI [FUSE-Optionen]\n", argv[0]);
        return 2;
    }
    GQuelle = Absolut(argv[1]);
    if (GQuelle.empty()) {
        std::fprintf(stderr, "Quellordner %s fehlt\n", argv[1]);
        return 2;
    }
    if (GQuelle == "/")
        GQuelle.clear();
    GSteuerung = argv[3][0] == '/' ? std::string(argv[3]) : Absolut(".") + "/" + argv[3];

    struct fuse_operations Operationen {};
    Operationen.getattr = Getattr;
    Operationen.fgetattr = Fgetattr;
    Operationen.access = Access;
    Operationen.readlink = Readlink;
    Operationen.readdir = Readdir;
    Operationen.mknod = Mknod;
    Operationen.mkdir = Mkdir;
    Operationen.symlink = Symlink;
    Operationen.unlink = Unlink;
    Operationen.rmdir = Rmdir;
    Operationen.rename = Rename;
    Operationen.link = Link;
    Operationen.chmod = Chmod;
    Operationen.chown = Chown;
    Operationen.truncate = Truncate;
    Operationen.ftruncate = Ftruncate;
    Operationen.utimens = Utimens;
    Operationen.open = Open;
    Operationen.create = Create;
    Operationen.read = Read;
    Operationen.write = Write;
    Operationen.statfs = Statfs;
    Operationen.flush = Flush;
    Operationen.release = Release;
    Operationen.fsync = Fsync;
    Operationen.fsyncdir = Fsyncdir;

    // The mount point and FUSE's own options; no cache, so that each operation meets the faults of the moment,
    // and files removed while open are gone at once (no ".fuse_hidden" files in the listings).
    std::string Optionen = "-oattr_timeout=0,entry_timeout=0,negative_timeout=0,hard_remove,"
                           "fsname=stundolog_fehlerfs,subtype=fehlerfs";
    char *Argumente[64];
    int Anzahl = 0;
    Argumente[Anzahl++] = argv[0];
    Argumente[Anzahl++] = argv[2];
    Argumente[Anzahl++] = Optionen.data();
    for (int Nr = 4; Nr < argc && Anzahl < 63; ++Nr)
        Argumente[Anzahl++] = argv[Nr];
    Argumente[Anzahl] = nullptr;
    return fuse_main(Anzahl, Argumente, &Operationen, nullptr);
}
