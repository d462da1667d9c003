#pragma once

#include <QList>
#include <QString>

class QWidget;

// What a screen reader gets from the program's text fields (QLineEdit, QPlainTextEdit). Qt 6.4's own
// accessibility for QLineEdit reports text attribute runs of length zero, from which Orca builds the text it
// speaks one character short ("Englisc" for "Englisch"); and every programmatic rewrite of a field reaches the
// screen reader as a moved caret and as typed text, which let it take a field for focused before the focus came
// and then say nothing of it. The program's own interfaces report whole runs, and the main window rewrites its
// fields quietly and announces the one field a command ends on itself.
// With Qt 6.8 or later, QAccessibleAnnouncementEvent would carry such an announcement directly.
namespace Feldzugang {

// Puts the program's interface in place of Qt's for every QLineEdit; once, before the first window is shown.
void Einrichten();

// While an object of this class lives, the given fields report no text, caret or selection changes: the
// rewrite of a read-only display field is no typing, and would otherwise move a screen reader's attention to
// a field the command does not end on.
class TStill {
public:
    explicit TStill(const QList<QWidget *> &AFelder);
    ~TStill();
    TStill(const TStill &) = delete;
    TStill &operator=(const TStill &) = delete;

private:
    QList<QWidget *> FFelder;
};

// Makes AFeld (a QLineEdit or QPlainTextEdit) one whose new content Ansagen tells; it remembers what a screen
// reader got when the field took the focus.
void Ansagbar(QWidget *AFeld);
// Tells a screen reader the label and the whole content of AFeld, which had the focus before the command and
// keeps it, unless that is what it got last. A focus event would say nothing: the focus did not move; and Qt 6.4
// sends name and description changes without their text. An announcing field has a value, a count of its
// announcements, and a screen reader reads the focused object again whose value changed (Orca does).
void Ansagen(QWidget *AFeld);

} // namespace Feldzugang
