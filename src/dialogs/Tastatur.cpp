#include "dialogs/Tastatur.h"

#include "dialogs/Menueleiste.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

class TTastenFilter : public QObject {
protected:
    bool eventFilter(QObject *AObjekt, QEvent *AEvent) override {
        if (AEvent->type() != QEvent::KeyPress || !AObjekt->isWidgetType())
            return QObject::eventFilter(AObjekt, AEvent);
        const auto *Taste = static_cast<QKeyEvent *>(AEvent);
        if (Taste->key() != Qt::Key_F10 || Taste->isAutoRepeat())
            return QObject::eventFilter(AObjekt, AEvent);
        const Qt::KeyboardModifiers Umschalter = Taste->modifiers() & ~Qt::KeypadModifier;
        if (Umschalter == Qt::ShiftModifier)
            return KontextmenueOk(static_cast<QWidget *>(AObjekt));
        if (Umschalter == Qt::NoModifier)
            return MenueleisteOk(static_cast<QWidget *>(AObjekt));
        return QObject::eventFilter(AObjekt, AEvent);
    }

private:
    // What the Menu key does: a context menu event from the keyboard, at the caret of a text control.
    static bool KontextmenueOk(QWidget *AZiel) {
        QRect Stelle = AZiel->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint Punkt = Stelle.isValid() ? Stelle.center() : AZiel->rect().center();
        QContextMenuEvent Ereignis(QContextMenuEvent::Keyboard, Punkt, AZiel->mapToGlobal(Punkt));
        QApplication::sendEvent(AZiel, &Ereignis);
        return true;
    }

    // The first menu of the window's menu bar opens, its heading chosen (a screen reader names it); a window
    // without one ignores the key.
    static bool MenueleisteOk(QWidget *AZiel) {
        auto *Fenster = qobject_cast<QMainWindow *>(AZiel->window());
        QWidget *Oben = Fenster ? Fenster->menuWidget() : nullptr;
        if (!Oben || !Oben->isVisible())
            return false;
        // The program's menu bar wraps its headings onto rows; a plain menu bar has one.
        auto *Reihen = qobject_cast<TMenueleiste *>(Oben);
        auto *Leiste = qobject_cast<QMenuBar *>(Oben);
        const QList<QAction *> Koepfe = Reihen ? Reihen->Koepfe() : Leiste ? Leiste->actions() : QList<QAction *>();
        for (QAction *Kopf : Koepfe) {
            if (Kopf->isVisible() && Kopf->isEnabled() && !Kopf->isSeparator()) {
                (Reihen ? Reihen->ReiheVon(Kopf) : Leiste)->setActiveAction(Kopf);
                return true;
            }
        }
        return false;
    }
};

} // namespace

namespace Tastatur {

void Einrichten() {
    static TTastenFilter *Filter = nullptr;
    if (Filter || !qApp)
        return;
    Filter = new TTastenFilter;
    Filter->setParent(qApp);
    qApp->installEventFilter(Filter);
}

void KontextmenueOeffnet(QMenu *AMenue) {
    // A context menu leaves the focus where it was; when it closes, the screen reader is told where that is.
    QObject::connect(
        AMenue, &QMenu::aboutToHide, AMenue,
        [AMenue] {
            QMetaObject::invokeMethod(
                AMenue,
                [] {
                    if (QWidget *Fokus = QApplication::focusWidget()) {
                        QAccessibleEvent Ereignis(Fokus, QAccessible::Focus);
                        QAccessible::updateAccessibility(&Ereignis);
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    if (QApplication::mouseButtons() != Qt::NoButton)
        return;
    // Queued: the menu chooses only once it is shown.
    QMetaObject::invokeMethod(
        AMenue,
        [AMenue] {
            for (QAction *Punkt : AMenue->actions()) {
                if (Punkt->isVisible() && Punkt->isEnabled() && !Punkt->isSeparator()) {
                    AMenue->setActiveAction(Punkt);
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}

} // namespace Tastatur
