#include "dialogs/Feldzugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QMessageLogContext>

#include <limits>

namespace {

constexpr char AnsagbarEigenschaft[] = "stundolog-ansagbar";

// The fields that are being rewritten quietly, with how many TStill hold each.
QHash<const QObject *, int> &StilleFelder() {
    static QHash<const QObject *, int> Felder;
    return Felder;
}

bool Still(const QObject *AFeld) {
    return StilleFelder().value(AFeld) > 0;
}

// Every announcement gets a value no field had before: a screen reader compares a new value with the last one
// it heard, of whichever object.
int &Ansagezaehler() {
    static int Zaehler = 0;
    return Zaehler;
}

class TZeilenfeldZugang : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface,
                          public QAccessibleValueInterface {
public:
    explicit TZeilenfeldZugang(QLineEdit *AFeld) : QAccessibleWidget(AFeld, QAccessible::EditableText) {}

    QLineEdit *Feld() const { return static_cast<QLineEdit *>(widget()); }

    // What the field shows: the text itself, or its stand-in characters for a password.
    QString Inhalt() const { return Feld()->echoMode() == QLineEdit::Normal ? Feld()->text() : Feld()->displayText(); }

    QString text(QAccessible::Text AArt) const override {
        if (AArt == QAccessible::Value)
            return Inhalt();
        return QAccessibleWidget::text(AArt);
    }

    // A new value: the screen reader reads the focused field again, label and whole content.
    void Ansagen() {
        FWert = ++Ansagezaehler();
        QAccessibleValueChangeEvent Ereignis(widget(), FWert);
        QAccessible::updateAccessibility(&Ereignis);
    }

    void setText(QAccessible::Text AArt, const QString &AText) override {
        if (AArt == QAccessible::Value && !Feld()->isReadOnly())
            Feld()->setText(AText);
        else
            QAccessibleWidget::setText(AArt, AText);
    }

    QAccessible::State state() const override {
        QAccessible::State Zustand = QAccessibleWidget::state();
        if (Feld()->isReadOnly())
            Zustand.readOnly = true;
        else
            Zustand.editable = true;
        if (Feld()->echoMode() != QLineEdit::Normal)
            Zustand.passwordEdit = true;
        Zustand.selectableText = true;
        return Zustand;
    }

    void *interface_cast(QAccessible::InterfaceType AArt) override {
        // A quiet rewrite sends no text event: the bridge sends none for an object without a text interface.
        if (AArt == QAccessible::TextInterface)
            return Still(widget()) ? nullptr : static_cast<QAccessibleTextInterface *>(this);
        if (AArt == QAccessible::EditableTextInterface)
            return Still(widget()) ? nullptr : static_cast<QAccessibleEditableTextInterface *>(this);
        if (AArt == QAccessible::ValueInterface)
            return widget()->property(AnsagbarEigenschaft).toBool() ? static_cast<QAccessibleValueInterface *>(this)
                                                                    : nullptr;
        return QAccessibleWidget::interface_cast(AArt);
    }

    // ---- value: how often the field was announced (see Ansagen)
    QVariant currentValue() const override { return FWert; }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return std::numeric_limits<int>::max(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

    // ---- text
    void selection(int ANr, int *AAnfang, int *AEnde) const override {
        *AAnfang = *AEnde = 0;
        if (ANr != 0 || !Feld()->hasSelectedText())
            return;
        *AAnfang = Feld()->selectionStart();
        *AEnde = *AAnfang + static_cast<int>(Feld()->selectedText().size());
    }
    int selectionCount() const override { return Feld()->hasSelectedText() ? 1 : 0; }
    void addSelection(int AAnfang, int AEnde) override { setSelection(0, AAnfang, AEnde); }
    void removeSelection(int ANr) override {
        if (ANr == 0)
            Feld()->deselect();
    }
    void setSelection(int ANr, int AAnfang, int AEnde) override {
        if (ANr == 0)
            Feld()->setSelection(AAnfang, AEnde - AAnfang);
    }
    int cursorPosition() const override { return Feld()->cursorPosition(); }
    void setCursorPosition(int APosition) override { Feld()->setCursorPosition(APosition); }
    QString text(int AAnfang, int AEnde) const override { return Inhalt().mid(AAnfang, AEnde - AAnfang); }
    int characterCount() const override { return static_cast<int>(Inhalt().size()); }

    QRect characterRect(int AOffset) const override {
        // Measured from the caret, which the field places itself (margins, frame, scrolling).
        const QString Text = Inhalt();
        if (AOffset < 0 || AOffset >= Text.size())
            return {};
        const QFontMetrics Masse(Feld()->font());
        const QRect Caret = Feld()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int X = Caret.center().x() + Masse.horizontalAdvance(Text.left(AOffset)) -
                      Masse.horizontalAdvance(Text.left(Feld()->cursorPosition()));
        return {Feld()->mapToGlobal(QPoint(X, Caret.top())),
                QSize(Masse.horizontalAdvance(Text.at(AOffset)), Caret.height())};
    }

    int offsetAtPoint(const QPoint &APunkt) const override {
        return Feld()->cursorPositionAt(Feld()->mapFromGlobal(APunkt));
    }

    void scrollToSubstring(int AAnfang, int AEnde) override {
        Feld()->setCursorPosition(AEnde);
        Feld()->setCursorPosition(AAnfang);
    }

    // The field has no attributes: one run over the whole text. Qt's own interface reports runs of length
    // zero, which cost a screen reader the last character.
    QString attributes(int AOffset, int *AAnfang, int *AEnde) const override {
        Q_UNUSED(AOffset);
        *AAnfang = 0;
        *AEnde = characterCount();
        return {};
    }

    // ---- editable text
    void deleteText(int AAnfang, int AEnde) override { Ersetzen(AAnfang, AEnde, {}); }
    void insertText(int AOffset, const QString &AText) override { Ersetzen(AOffset, AOffset, AText); }
    void replaceText(int AAnfang, int AEnde, const QString &AText) override { Ersetzen(AAnfang, AEnde, AText); }

private:
    int FWert = 0;
    void Ersetzen(int AAnfang, int AEnde, const QString &AText) {
        if (Feld()->isReadOnly())
            return;
        QString Text = Feld()->text();
        Text.replace(AAnfang, AEnde - AAnfang, AText);
        Feld()->setText(Text);
    }
};

QAccessibleInterface *Fabrik(const QString &AKlasse, QObject *AObjekt) {
    if (AKlasse == QLatin1String("QLineEdit") && AObjekt && AObjekt->isWidgetType())
        return new TZeilenfeldZugang(static_cast<QLineEdit *>(AObjekt));
    return nullptr;
}

// What a screen reader got last of each announcing field: its content when it took the focus or was announced.
QHash<const QObject *, QString> &Gehoert() {
    static QHash<const QObject *, QString> Texte;
    return Texte;
}

class TFokusBeobachter : public QObject {
protected:
    bool eventFilter(QObject *AObjekt, QEvent *AEvent) override {
        if (AEvent->type() == QEvent::FocusIn)
            if (auto *Feld = qobject_cast<QLineEdit *>(AObjekt))
                Gehoert()[Feld] = Feld->text();
        return QObject::eventFilter(AObjekt, AEvent);
    }
};

// The bridge warns about every event it drops for an object without a text interface; for a quiet rewrite
// that is the intent, not a fault.
QtMessageHandler VorigeAusgabe = nullptr;

void Ausgabe(QtMsgType AArt, const QMessageLogContext &AKontext, const QString &AText) {
    const bool StillerHinweis = AArt == QtWarningMsg && AKontext.category &&
                                qstrcmp(AKontext.category, "qt.accessibility.atspi") == 0 &&
                                AText.contains(QLatin1String("does not implement text interface"));
    if (StillerHinweis && !StilleFelder().isEmpty())
        return;
    if (VorigeAusgabe)
        VorigeAusgabe(AArt, AKontext, AText);
}

} // namespace

namespace Feldzugang {

void Einrichten() {
    static bool EingerichtetS = false;
    if (EingerichtetS)
        return;
    EingerichtetS = true;
    QAccessible::installFactory(Fabrik);
    VorigeAusgabe = qInstallMessageHandler(Ausgabe);
}

TStill::TStill(const QList<QLineEdit *> &AFelder) : FFelder(AFelder) {
    for (QLineEdit *Feld : FFelder)
        ++StilleFelder()[Feld];
}

TStill::~TStill() {
    for (QLineEdit *Feld : FFelder)
        if (--StilleFelder()[Feld] <= 0)
            StilleFelder().remove(Feld);
}

void Ansagen(QLineEdit *AFeld) {
    if (!QAccessible::isActive() || Gehoert().value(AFeld) == AFeld->text())
        return;
    Gehoert()[AFeld] = AFeld->text();
    if (auto *Zugang = dynamic_cast<TZeilenfeldZugang *>(QAccessible::queryAccessibleInterface(AFeld)))
        Zugang->Ansagen();
}

void Ansagbar(QLineEdit *AFeld) {
    AFeld->setProperty(AnsagbarEigenschaft, true);
    static TFokusBeobachter Beobachter;
    AFeld->installEventFilter(&Beobachter);
    QObject::connect(AFeld, &QObject::destroyed, &Beobachter, [AFeld] { Gehoert().remove(AFeld); });
}

} // namespace Feldzugang
