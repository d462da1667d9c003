#pragma once

#include "Datentraeger.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <unistd.h>

// A private CUPS print server for one test: its own configuration, spool and socket in a temporary folder, so
// that queues can be made to accept, refuse or forbid jobs without touching the machine's printers. The test
// points its own CUPS client at it (CUPS_SERVER). Needs root and the cups package; stopped when destroyed.
class TDruckserver {
public:
    TDruckserver() = default;
    ~TDruckserver() {
        if (FServer && FServer->state() != QProcess::NotRunning) {
            FServer->terminate();
            if (!FServer->waitForFinished(10000))
                FServer->kill();
            FServer->waitForFinished(5000);
        }
    }
    TDruckserver(const TDruckserver &) = delete;
    TDruckserver &operator=(const TDruckserver &) = delete;

    // Why no server can run here, or an empty text.
    static QString Unmoeglich() {
        if (::geteuid() != 0)
            return QStringLiteral("a private CUPS server needs root");
        for (const char *Werkzeug : {"cupsd", "lpadmin", "cupsreject", "lpstat"})
            if (Datentraeger::Programm(QString::fromLatin1(Werkzeug)).isEmpty())
                return QStringLiteral("%1 is not installed (Debian package cups)").arg(QString::fromLatin1(Werkzeug));
        return QString();
    }

    // Starts the server and waits until it answers; an empty text when it runs.
    QString Starten() {
        if (!FOrdner.isValid())
            return QStringLiteral("no temporary folder");
        const QString D = FOrdner.path();
        for (const char *Unter : {"etc", "spool", "cache", "state", "tmp", "log"})
            QDir().mkpath(D + QLatin1Char('/') + QString::fromLatin1(Unter));
        // Filters run as the user lp and write their temporary files here.
        QFile::setPermissions(D + QStringLiteral("/tmp"), QFileDevice::Permissions(0x7777));
        QFile::setPermissions(D, QFile::permissions(D) | QFileDevice::ExeOther | QFileDevice::ExeGroup);
        if (!Schreiben(D + QStringLiteral("/etc/cupsd.conf"),
                       QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                           .arg(Socket())) ||
            !Schreiben(D + QStringLiteral("/etc/cups-files.conf"),
                       QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                      "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                      "PageLog %1/log/page_log\nFileDevice Yes\n")
                           .arg(D)))
            return QStringLiteral("the server's configuration could not be written");
        FServer = std::make_unique<QProcess>();
        return Datentraeger::DienstStarten(
            *FServer, QStringLiteral("cupsd"),
            {QStringLiteral("-f"), QStringLiteral("-c"), D + QStringLiteral("/etc/cupsd.conf"), QStringLiteral("-s"),
             D + QStringLiteral("/etc/cups-files.conf")},
            [this] {
                return QFileInfo::exists(Socket()) &&
                       Befehl(QStringLiteral("lpstat"), {QStringLiteral("-r")}).isEmpty();
            });
    }

    QString Socket() const { return FOrdner.path() + QStringLiteral("/cups.sock"); }

    // Runs a CUPS tool against this server; its error output when it failed. AAusgabe receives what it printed.
    QString Befehl(const QString &AWerkzeug, const QStringList &AArgumente, QString *AAusgabe = nullptr) const {
        return Datentraeger::Ausfuehren(AWerkzeug, QStringList{QStringLiteral("-h"), Socket()} + AArgumente, AAusgabe);
    }

    // A queue that prints into nothing; its driver-less default is enough for a job to be taken.
    QString Warteschlange(const QString &AName, const QStringList &AOptionen = {}) const {
        return Befehl(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-p"), AName, QStringLiteral("-E"),
                                                             QStringLiteral("-v"), QStringLiteral("file:///dev/null")} +
                                                     AOptionen);
    }

private:
    static bool Schreiben(const QString &APfad, const QString &AText) {
        QFile Datei(APfad);
        return Datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && Datei.write(AText.toUtf8()) >= 0;
    }

    QTemporaryDir FOrdner;
    std::unique_ptr<QProcess> FServer;
};
