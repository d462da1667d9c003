#pragma once

#include "dialogs/Layout.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a new name of a subject or a class. The opener sets the caption, the label and the current name;
// whenever the window closes, the field holds the name trimmed, which is what the opener reads.
class TBezeichnungForm : public QDialog {
    Q_OBJECT
public:
    explicit TBezeichnungForm(QWidget *AParent = nullptr);

    void CaptionZuweisen();
    void SchriftartZuweisen(const TSchrift &ASchrift, const QColor &AHintergrund);
    // Runs when the dialog shows: the window keeps a normal frame that the user may resize afterwards.
    void SchalterEinrichten();
    void FensterEinrichten();
    // Every way of closing ends here: OK, Cancel, Esc and the close box.
    void done(int AErgebnis) override;

    // The field's label (with its access key) and the name it starts with; the field's accessible name follows the
    // label when the dialog shows.
    void NameZuweisen(const QString &ABeschriftung, const QString &AName);
    // The name as the user left it.
    QString Name() const;

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QPushButton *Button2;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void Edit1Change();
};
