/*
 * Gives today's date as a day number in TagNummer's scheme.
 */
#include "data/Heute.h"

#include "data/Kalender.h"

#include <QDate>

qint32 Heute() {
    return TagNummer(QDate::currentDate());
}
