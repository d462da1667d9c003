#pragma once

#include <QList>
#include <QString>

class QLineEdit;

// What a screen reader gets from the program's one-line fields. Qt 6.4's own accessibility for QLineEdit
// reports text attribute runs of length zero, from which Orca builds the text it speaks one character short
// ("Englisc" for "Englisch"); and every programmatic rewrite of a read-only field reaches the screen reader as a
// caret moved to the end and as typed text. The program's own interface reports whole runs, and the main window
// rewrites its read-only fields quietly and announces the one field a command ends on itself.
// With Qt 6.8 or later, QAccessibleAnnouncementEvent would carry such an announcement directly.
namespace Feldzugang {

// Puts the program's interface in place of Qt's for every QLineEdit; once, before the first window is shown.
void Einrichten();

// While an object of this class lives, the given fields report no text, caret or selection changes: the
// rewrite of a read-only display field is no typing, and would otherwise move a screen reader's attention to
// a field the command does not end on.
class TStill {
public:
    explicit TStill(const QList<QLineEdit *> &AFelder);
    ~TStill();
    TStill(const TStill &) = delete;
    TStill &operator=(const TStill &) = delete;

private:
    QList<QLineEdit *> FFelder;
};

// Makes AFeld one whose new content Ansagen tells; it remembers what a screen reader got when the field took
// the focus.
void Ansagbar(QLineEdit *AFeld);
// Tells a screen reader the label and the whole content of AFeld, which had the focus before the command and
// keeps it, unless that is what it got last. A focus event would say nothing: the focus did not move; and Qt 6.4
// sends name and description changes without their text. An announcing field has a value, a count of its
// announcements, and a screen reader reads the focused object again whose value changed (Orca does).
void Ansagen(QLineEdit *AFeld);

} // namespace Feldzugang
