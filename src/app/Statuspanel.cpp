/*
 * Draws the status panel either as a plain wrapping label or, in one-line mode, cut at the right
 * with "…" to fit the margin-reduced contents rect. Gekuerzt and paintEvent both measure against
 * Textfeld, so the tooltip appears exactly when the painted text is cut.
 */
#include "app/Statuspanel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

void TStatuspanel::SetEinzeilig(bool AEinzeiligS) {
    if (FEinzeiligS == AEinzeiligS)
        return;
    FEinzeiligS = AEinzeiligS;
    setWordWrap(!AEinzeiligS);
    update();
}

QRect TStatuspanel::Textfeld() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool TStatuspanel::Gekuerzt() const {
    return FEinzeiligS && fontMetrics().horizontalAdvance(text()) > Textfeld().width();
}

bool TStatuspanel::event(QEvent *AEvent) {
    // A cut text shows whole as the tooltip.
    if (AEvent->type() == QEvent::ToolTip && Gekuerzt()) {
        QToolTip::showText(static_cast<QHelpEvent *>(AEvent)->globalPos(), text(), this);
        // Returning true keeps QLabel from handling the tooltip event itself.
        return true;
    }
    return QLabel::event(AEvent);
}

void TStatuspanel::paintEvent(QPaintEvent *AEvent) {
    if (!FEinzeiligS) {
        QLabel::paintEvent(AEvent);
        return;
    }
    QPainter Maler(this);
    drawFrame(&Maler);
    const QRect Feld = Textfeld();
    const QString Sichtbar = fontMetrics().elidedText(text(), Qt::ElideRight, Feld.width());
    // visualAlignment mirrors left and right alignment for right-to-left layouts.
    style()->drawItemText(&Maler, Feld, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          Sichtbar, foregroundRole());
}
