#pragma once

#include <QAccessible>
#include <QListWidget>

// A list of a dialog that tells a screen reader of its current line only while it has the focus. Qt 6.4 reports
// every new current line of a list as focused, also in a list that does not have the focus and in a window that is
// not shown yet: filling a dialog's lists before it opens made a screen reader announce lines of lists the user
// had not gone to, before the control that really takes the focus. The list still reports its own focus, and a
// line the user moves to in the focused list.
class TFokusListe : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Taking the focus, the list tells which of its lines has it: the current one. A screen reader then reads
    // the chosen line after the list, as it does when the user moves to a line. Qt reports the list's own focus
    // only after this handler, so the line's report is queued behind it.
    void focusInEvent(QFocusEvent *AEvent) override {
        QListWidget::focusInEvent(AEvent);
        QMetaObject::invokeMethod(this, &TFokusListe::ZeileMelden, Qt::QueuedConnection);
    }

    void ZeileMelden() {
        const QModelIndex Aktuell = currentIndex();
        if (!hasFocus() || !Aktuell.isValid() || !QAccessible::isActive())
            return;
        QAccessibleEvent Ereignis(this, QAccessible::Focus);
        Ereignis.setChild(Aktuell.row());
        QAccessible::updateAccessibility(&Ereignis);
    }

    void currentChanged(const QModelIndex &ACurrent, const QModelIndex &APrevious) override {
        if (hasFocus())
            QListWidget::currentChanged(ACurrent, APrevious);
        else
            // QListView adds nothing to the view's own handling but that report.
            QAbstractItemView::currentChanged(ACurrent, APrevious);
    }
};
