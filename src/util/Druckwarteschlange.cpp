/*
 * Asks CUPS whether a printer queue accepts jobs and whether the job last handed over was refused.
 * Without STUNDOLOG_CUPS both answers are always empty.
 */
#include "util/Druckwarteschlange.h"

#ifdef STUNDOLOG_CUPS
#include <cups/cups.h>

#include <cstring>
#endif

namespace Druckwarteschlange {

#ifdef STUNDOLOG_CUPS
QString Abweisung(const QString &ADrucker) {
    const QByteArray Name = ADrucker.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    // Everything after the first slash is the instance, so a/b/c gives name a and instance b/c.
    const QByteArray Instanz = ADrucker.section(QLatin1Char('/'), 1).toLocal8Bit();
    if (Name.isEmpty())
        return {};
    cups_dest_t *Ziel =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, Name.constData(), Instanz.isEmpty() ? nullptr : Instanz.constData());
    if (!Ziel)
        return {};
    // Only the literal value false counts as refusing. A missing option leaves the result empty,
    // because acceptance cannot be told.
    const char *Annahme = cupsGetOption("printer-is-accepting-jobs", Ziel->num_options, Ziel->options);
    QString Ergebnis;
    if (Annahme && std::strcmp(Annahme, "false") == 0)
        Ergebnis = QStringLiteral("Der Drucker \"%1\" nimmt zurzeit keine Druckaufträge an.").arg(ADrucker);
    cupsFreeDests(1, Ziel);
    return Ergebnis;
}

QString AuftragFehler() {
    // The print engine's call to CUPS left its answer in this thread's last status.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    const char *Grund = cupsLastErrorString();
    return QStringLiteral("Das Drucksystem hat den Druckauftrag abgelehnt: %1")
        .arg(Grund && *Grund ? QString::fromUtf8(Grund) : QString::number(cupsLastError()));
}
#else
QString Abweisung(const QString &) {
    return {};
}

QString AuftragFehler() {
    return {};
}
#endif

} // namespace Druckwarteschlange
