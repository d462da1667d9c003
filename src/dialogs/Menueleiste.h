#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QMenu;
class QMenuBar;

// A menu bar that wraps its headings onto further rows where the window is too narrow for them in one, as a
// Windows menu bar does, instead of hiding them behind a "»" button. Each row is a QMenuBar of its own; the arrow
// keys go on from the last heading of a row to the first of the next (and back), Alt and F10 start in the first
// row. The window sets it with QMainWindow::setMenuWidget.
class TMenueleiste : public QWidget {
    Q_OBJECT
public:
    explicit TMenueleiste(QWidget *AEltern = nullptr);

    // A new heading at the end, with its menu.
    QMenu *addMenu(const QString &ACaption);
    // All headings in their order, whichever row shows them.
    QList<QAction *> Koepfe() const { return FKoepfe; }
    // The rows that show headings, from the top.
    QList<QMenuBar *> Reihen() const;
    // The row that shows AKopf, or null.
    QMenuBar *ReiheVon(const QAction *AKopf) const;

    // Opens the menu of AKopf as the keyboard does: its first enabled item is chosen.
    void Oeffnen(QAction *AKopf);

protected:
    bool event(QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    friend class TMenueReihe;
    // Spreads the headings over as many rows as the width needs.
    void Umbrechen();
    // The heading before (ASchritt -1) or after (+1) AKopf, across rows and round from the last to the first.
    QAction *Nachbar(const QAction *AKopf, int ASchritt) const;

    QList<QAction *> FKoepfe;
    QList<QMenuBar *> FReihen; // the first is always there
    bool FUmbrechenS = false;
};

// A menu that in the application font would be wider or higher than the screen (very large fonts) shows in a font
// a tenth smaller at a time, not below 6 points, until it fits; each time it opens it starts again from the
// application font. Connected once per menu.
void MenueEinpassen(QMenu *AMenue);
