#include "dialogs/Menuezugang.h"

#include "dialogs/Layout.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// The access key of a caption ("Neue &Woche" -> "w"), or an empty text.
QString Zugriffstaste(const QString &ACaption) {
    const qsizetype Und = ACaption.indexOf(QLatin1Char('&'));
    return Und >= 0 && Und + 1 < ACaption.size() && ACaption.at(Und + 1) != QLatin1Char('&')
               ? QString(ACaption.at(Und + 1).toLower())
               : QString();
}

// An item of a menu or a heading of the menu bar. Qt 6.4 gives a screen reader an item's shortcut only as the
// single key binding "Ctrl+W", which Orca takes for the item's path and never speaks; the AT-SPI form is
// "<access key>;<path>;<shortcut>", and the shortcut reads as the menu shows it ("Strg+W"). A heading keeps
// Qt's "Alt+<letter>".
class TMenuepunktZugang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TMenuepunktZugang(QWidget *AOrt, QAction *AAktion) : FOrt(AOrt), FAktion(AAktion) {}

    bool isValid() const override { return FOrt && FAktion; }
    QObject *object() const override { return FAktion; }
    QWindow *window() const override { return FOrt ? FOrt->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FOrt); }
    QAccessibleInterface *child(int ANr) const override {
        return ANr == 0 && FAktion->menu() ? QAccessible::queryAccessibleInterface(FAktion->menu()) : nullptr;
    }
    int childCount() const override { return FAktion->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *AKind) const override {
        return AKind && FAktion->menu() && AKind->object() == FAktion->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text AArt) const override {
        if (AArt == QAccessible::Name)
            return OhneKuerzel(FAktion->text());
        // Why an item cannot be chosen, where the program says so.
        if (AArt == QAccessible::Description)
            return FAktion->property(Menuezugang::BeschreibungEigenschaft).toString();
        if (AArt == QAccessible::Accelerator) {
            if (!FAktion->shortcut().isEmpty())
                return FAktion->shortcut().toString(QKeySequence::NativeText);
            const QString Zugriff = Zugriffstaste(FAktion->text());
            return Zugriff.isEmpty() ? QString() : QStringLiteral("Alt+") + Zugriff.toUpper();
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        const QRect Ort = Leiste() ? Leiste()->actionGeometry(FAktion) : Menue()->actionGeometry(FAktion);
        return Ort.isValid() ? QRect(FOrt->mapToGlobal(Ort.topLeft()), Ort.size()) : QRect();
    }

    // The items of an exclusive group are radio items. Qt 6.4's AT-SPI bridge has no role for a radio menu item,
    // so they are radio buttons inside their menu.
    QAccessible::Role role() const override {
        if (FAktion->isSeparator())
            return QAccessible::Separator;
        if (!Leiste() && FAktion->isCheckable() && FAktion->actionGroup() && FAktion->actionGroup()->isExclusive())
            return QAccessible::RadioButton;
        return QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State Zustand;
        if (!FOrt->isVisible() || !FAktion->isVisible())
            Zustand.invisible = true;
        if ((Leiste() ? Leiste()->activeAction() : Menue()->activeAction()) == FAktion)
            Zustand.focused = true;
        if (FAktion->isSeparator() || !FAktion->isEnabled())
            Zustand.disabled = true;
        if (FAktion->isCheckable())
            Zustand.checkable = true;
        if (FAktion->isChecked())
            Zustand.checked = true;
        return Zustand;
    }

    void *interface_cast(QAccessible::InterfaceType AArt) override {
        return AArt == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override {
        if (FAktion->isSeparator())
            return {};
        return {FAktion->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString &AName) override {
        if (!FAktion->isEnabled())
            return;
        if (AName == pressAction())
            FAktion->trigger();
        else if (AName == showMenuAction() && FAktion->menu() && FAktion->menu()->isVisible())
            FAktion->menu()->hide();
        else if (AName == showMenuAction() && FAktion->menu() && Leiste())
            Leiste()->setActiveAction(FAktion);
        else if (AName == showMenuAction() && FAktion->menu())
            Menue()->setActiveAction(FAktion);
    }

    // Access key, path, shortcut; the path stays empty. A heading of the menu bar has none: a screen reader
    // takes its "Alt+<letter>" from the accelerator.
    QStringList keyBindingsForAction(const QString &) const override {
        const QString Zugriff = Zugriffstaste(FAktion->text());
        const QString Kuerzel = FAktion->shortcut().toString(QKeySequence::NativeText);
        if (Leiste() || (Zugriff.isEmpty() && Kuerzel.isEmpty()))
            return {};
        return {Zugriff, QString(), Kuerzel};
    }

private:
    QMenuBar *Leiste() const { return qobject_cast<QMenuBar *>(FOrt.data()); }
    QMenu *Menue() const { return qobject_cast<QMenu *>(FOrt.data()); }

    QPointer<QWidget> FOrt; // the menu or menu bar that shows the item
    QPointer<QAction> FAktion;
};

QAccessibleInterface *Fabrik(const QString &AKlasse, QObject *AObjekt) {
    if (AKlasse != QLatin1String("QAction"))
        return nullptr;
    auto *Aktion = static_cast<QAction *>(AObjekt);
    // The menu bar that shows the heading (its overflow menu may show it too), else the menu that shows the item.
    QWidget *Ort = nullptr;
    for (QObject *Objekt : Aktion->associatedObjects()) {
        if (qobject_cast<QMenuBar *>(Objekt))
            return new TMenuepunktZugang(static_cast<QWidget *>(Objekt), Aktion);
        if (!Ort && qobject_cast<QMenu *>(Objekt))
            Ort = static_cast<QWidget *>(Objekt);
    }
    return Ort ? new TMenuepunktZugang(Ort, Aktion) : nullptr;
}

} // namespace

namespace Menuezugang {

void Einrichten() {
    static bool EingerichtetS = false;
    if (EingerichtetS)
        return;
    EingerichtetS = true;
    QAccessible::installFactory(Fabrik);
}

} // namespace Menuezugang
