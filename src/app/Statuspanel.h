#pragma once

#include <QLabel>

// A panel of the main window's status bar. Normally its text wraps between words and the status bar grows for
// it; where the window keeps the status bar to one line, the panel shows what fits of its text with "…" at the
// end. Its text stays whole: a screen reader reads all of it, and the tooltip shows it.
class TStatuspanel : public QLabel {
public:
    explicit TStatuspanel(QWidget *AEltern) : QLabel(AEltern) {}

    void SetEinzeilig(bool AEinzeiligS);
    bool Einzeilig() const { return FEinzeiligS; }
    // True while the one line cuts the text.
    bool Gekuerzt() const;

protected:
    bool event(QEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    QRect Textfeld() const;
    bool FEinzeiligS = false;
};
