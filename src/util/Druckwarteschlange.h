#pragma once

#include <QString>

// What the print system says of a printer and of the job just handed to it. Qt's print engine passes a job
// to CUPS without looking at the answer, so a queue that refuses jobs would go unreported.
namespace Druckwarteschlange {
// Empty when the queue ADrucker (a CUPS destination, "name" or "name/instance") takes jobs, or when that
// cannot be told; otherwise why it does not, in German.
QString Abweisung(const QString &ADrucker);
// Right after a job was handed to the print system on this thread: empty when it was taken, otherwise the
// print system's reason, in German.
QString AuftragFehler();
} // namespace Druckwarteschlange
