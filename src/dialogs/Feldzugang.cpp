/*
 * Gives Qt's accessibility system its own interfaces for QLineEdit and QPlainTextEdit fields,
 * installed once by Einrichten together with a message handler. Each interface reports the field's
 * content, state, selection, caret and character boxes to a screen reader, and passes edits from
 * assistive tools on to the field unless it is read-only. Two shared tables tie the parts
 * together: StilleFelder counts the TStill objects that hold each field, and while the count is
 * positive the field's text interfaces vanish and the bridge's warnings about that are dropped.
 * Fields marked by Ansagbar also get a value interface and a focus observer that records what the
 * reader heard. Ansagen raises a value-change event only when the content differs from that
 * record.
 */
#include "dialogs/Feldzugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QMessageLogContext>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace {

// The dynamic property that Ansagbar sets on a field; interface_cast offers the value interface
// only while it reads true.
constexpr char AnsagbarEigenschaft[] = "stundolog-ansagbar";

// The fields that are being rewritten quietly, with how many TStill hold each.
QHash<const QObject *, int> &StilleFelder() {
    // A count rather than a flag, so that when one of two TStill objects over the same field goes,
    // the field stays quiet; the destructor drops an entry once its count reaches zero.
    static QHash<const QObject *, int> Felder;
    return Felder;
}

bool Still(const QObject *AFeld) {
    return StilleFelder().value(AFeld) > 0;
}

// Every announcement gets a value no field had before: a screen reader compares a new value with the last one
// it heard, of whichever object.
int &Ansagezaehler() {
    // Shared by all fields: field A announced gets 1, then field B gets 2, then A again gets 3, so
    // no announcement repeats a value that any field had before.
    static int Zaehler = 0;
    return Zaehler;
}

// What both kinds of field share: a value that counts the field's announcements, and no text interface while
// the field is rewritten quietly (the bridge sends no text, caret or selection event for an object without one).
class TFeldZugang : public QAccessibleWidget,
                    public QAccessibleTextInterface,
                    public QAccessibleEditableTextInterface,
                    public QAccessibleValueInterface {
public:
    explicit TFeldZugang(QWidget *AFeld) : QAccessibleWidget(AFeld, QAccessible::EditableText) {}

    virtual bool NurLesenS() const = 0;
    // What the field shows.
    virtual QString Inhalt() const = 0;

    QString text(QAccessible::Text AArt) const override {
        if (AArt == QAccessible::Value)
            return Inhalt();
        return QAccessibleWidget::text(AArt);
    }

    // A new value: the screen reader reads the focused field again, label and whole content.
    void Ansagen() {
        // Pre-increment: a field never announced reports 0, and its first announcement gets at
        // least 1, so the value always differs from the one before.
        FWert = ++Ansagezaehler();
        QAccessibleValueChangeEvent Ereignis(widget(), FWert);
        QAccessible::updateAccessibility(&Ereignis);
    }

    QAccessible::State state() const override {
        QAccessible::State Zustand = QAccessibleWidget::state();
        // A field reports either readOnly or editable, never both; selectableText is set in both
        // cases.
        if (NurLesenS())
            Zustand.readOnly = true;
        else
            Zustand.editable = true;
        Zustand.selectableText = true;
        return Zustand;
    }

    void *interface_cast(QAccessible::InterfaceType AArt) override {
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
    // Ignored: the value only counts announcements, so an assistive tool cannot set it.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return std::numeric_limits<int>::max(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

    // The field has no attributes: one run over the whole text. Qt's own interfaces report runs of length
    // zero for one-line fields, which cost a screen reader the last character.
    QString attributes(int AOffset, int *AAnfang, int *AEnde) const override {
        // One run covering the whole content: for "abc" the run is 0 to 3, with no attribute text.
        Q_UNUSED(AOffset);
        *AAnfang = 0;
        *AEnde = characterCount();
        return {};
    }
    // mid takes a length, hence end minus start: for "Hallo", 1 to 3 gives "al".
    QString text(int AAnfang, int AEnde) const override { return Inhalt().mid(AAnfang, AEnde - AAnfang); }
    int characterCount() const override { return static_cast<int>(Inhalt().size()); }

    // ---- editable text
    void deleteText(int AAnfang, int AEnde) override { ErsetzenWennSchreibbar(AAnfang, AEnde, {}); }
    // Both go through ErsetzenWennSchreibbar, so a read-only field ignores them.
    void insertText(int AOffset, const QString &AText) override { ErsetzenWennSchreibbar(AOffset, AOffset, AText); }
    void replaceText(int AAnfang, int AEnde, const QString &AText) override {
        ErsetzenWennSchreibbar(AAnfang, AEnde, AText);
    }

protected:
    virtual void Ersetzen(int AAnfang, int AEnde, const QString &AText) = 0;

private:
    // The single place where a read-only field turns every editing request into nothing.
    void ErsetzenWennSchreibbar(int AAnfang, int AEnde, const QString &AText) {
        if (!NurLesenS())
            Ersetzen(AAnfang, AEnde, AText);
    }
    int FWert = 0;
};

class TZeilenfeldZugang : public TFeldZugang {
public:
    explicit TZeilenfeldZugang(QLineEdit *AFeld) : TFeldZugang(AFeld) {}

    // The static_cast holds because Fabrik creates this interface only for QLineEdit objects.
    QLineEdit *Feld() const { return static_cast<QLineEdit *>(widget()); }
    bool NurLesenS() const override { return Feld()->isReadOnly(); }
    // The text itself, or its stand-in characters for a password.
    QString Inhalt() const override {
        return Feld()->echoMode() == QLineEdit::Normal ? Feld()->text() : Feld()->displayText();
    }

    // The value text sets the field's text while it is writable; any other kind of text, or a
    // read-only field, falls back to the widget's default handling.
    void setText(QAccessible::Text AArt, const QString &AText) override {
        if (AArt == QAccessible::Value && !NurLesenS())
            Feld()->setText(AText);
        else
            QAccessibleWidget::setText(AArt, AText);
    }

    QAccessible::State state() const override {
        QAccessible::State Zustand = TFeldZugang::state();
        if (Feld()->echoMode() != QLineEdit::Normal)
            Zustand.passwordEdit = true;
        return Zustand;
    }

    void selection(int ANr, int *AAnfang, int *AEnde) const override {
        *AAnfang = *AEnde = 0;
        // A QLineEdit has at most one selection, so only number 0 is ever answered; anything else
        // reports 0 to 0.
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

    QRect characterRect(int AOffset) const override {
        // Measured from the caret, which the field places itself (margins, frame, scrolling).
        const QString Text = Inhalt();
        if (AOffset < 0 || AOffset >= Text.size())
            return {};
        const QFontMetrics Masse(Feld()->font());
        const QRect Caret = Feld()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The caret's x is shifted by the width difference between the text before AOffset and
        // before the caret: caret at 4 and AOffset 2 moves left by the width of characters 2 and
        // 3.
        const int X = Caret.center().x() + Masse.horizontalAdvance(Text.left(AOffset)) -
                      Masse.horizontalAdvance(Text.left(Feld()->cursorPosition()));
        // Mapped to screen coordinates; the box is as wide as that one character and as high as
        // the caret.
        return {Feld()->mapToGlobal(QPoint(X, Caret.top())),
                QSize(Masse.horizontalAdvance(Text.at(AOffset)), Caret.height())};
    }

    int offsetAtPoint(const QPoint &APunkt) const override {
        return Feld()->cursorPositionAt(Feld()->mapFromGlobal(APunkt));
    }

    void scrollToSubstring(int AAnfang, int AEnde) override {
        // The caret goes to the end first and then to the start, so it finally rests at AAnfang.
        Feld()->setCursorPosition(AEnde);
        Feld()->setCursorPosition(AAnfang);
    }

protected:
    void Ersetzen(int AAnfang, int AEnde, const QString &AText) override {
        QString Text = Feld()->text();
        // For "Hallo", replacing 1 to 3 with "e" gives "Helo", which then becomes the field's
        // whole text.
        Text.replace(AAnfang, AEnde - AAnfang, AText);
        Feld()->setText(Text);
    }
};

// A multi-line text field. Offsets are the document's positions: a line break counts one.
class TTextfeldZugang : public TFeldZugang {
public:
    explicit TTextfeldZugang(QPlainTextEdit *AFeld) : TFeldZugang(AFeld) {}

    QPlainTextEdit *Feld() const { return static_cast<QPlainTextEdit *>(widget()); }
    bool NurLesenS() const override { return Feld()->isReadOnly(); }
    QString Inhalt() const override {
        // Paragraph and line separators become LF, so each line break counts one character and
        // offsets match document positions.
        QString Text = Feld()->document()->toRawText();
        Text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        Text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return Text;
    }

    void setText(QAccessible::Text AArt, const QString &AText) override {
        if (AArt == QAccessible::Value && !NurLesenS())
            Feld()->setPlainText(AText);
        else
            QAccessibleWidget::setText(AArt, AText);
    }

    QAccessible::State state() const override {
        QAccessible::State Zustand = TFeldZugang::state();
        // Marked multi-line so a screen reader treats line navigation as meaningful here.
        Zustand.multiLine = true;
        return Zustand;
    }

    void selection(int ANr, int *AAnfang, int *AEnde) const override {
        *AAnfang = *AEnde = 0;
        const QTextCursor Cursor = Feld()->textCursor();
        if (ANr != 0 || !Cursor.hasSelection())
            return;
        *AAnfang = Cursor.selectionStart();
        *AEnde = Cursor.selectionEnd();
    }
    int selectionCount() const override { return Feld()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int AAnfang, int AEnde) override { setSelection(0, AAnfang, AEnde); }
    void removeSelection(int ANr) override {
        if (ANr != 0)
            return;
        // textCursor returns a copy, so the changed cursor must be set back for the selection to
        // go.
        QTextCursor Cursor = Feld()->textCursor();
        Cursor.clearSelection();
        Feld()->setTextCursor(Cursor);
    }
    void setSelection(int ANr, int AAnfang, int AEnde) override {
        if (ANr != 0)
            return;
        QTextCursor Cursor = Feld()->textCursor();
        // Both ends are clamped to 0 through characterCount before setPosition receives them.
        Cursor.setPosition(Begrenzt(AAnfang));
        Cursor.setPosition(Begrenzt(AEnde), QTextCursor::KeepAnchor);
        Feld()->setTextCursor(Cursor);
    }
    int cursorPosition() const override { return Feld()->textCursor().position(); }
    void setCursorPosition(int APosition) override {
        QTextCursor Cursor = Feld()->textCursor();
        Cursor.setPosition(Begrenzt(APosition));
        Feld()->setTextCursor(Cursor);
    }

    QRect characterRect(int AOffset) const override {
        // Out-of-range offsets, including the position just past the last character, get an empty
        // box.
        if (AOffset < 0 || AOffset >= characterCount())
            return {};
        // A cursor of its own on the document, so the user's caret does not move while a box is
        // measured.
        QTextCursor Cursor(Feld()->document());
        Cursor.setPosition(AOffset);
        const QRect Caret = Feld()->cursorRect(Cursor);
        const QFontMetrics Masse(Feld()->font());
        // cursorRect is in viewport coordinates, so the viewport maps it to the screen.
        return {Feld()->viewport()->mapToGlobal(Caret.topLeft()),
                QSize(Masse.horizontalAdvance(Inhalt().at(AOffset)), Caret.height())};
    }

    int offsetAtPoint(const QPoint &APunkt) const override {
        return Feld()->cursorForPosition(Feld()->viewport()->mapFromGlobal(APunkt)).position();
    }

    void scrollToSubstring(int AAnfang, int AEnde) override {
        Q_UNUSED(AEnde);
        // Only the start is scrolled into view; the caret moves there too.
        setCursorPosition(AAnfang);
        Feld()->ensureCursorVisible();
    }

    // Lines are the lines on the screen, as the field wraps them; a line's text ends with its line break.
    QString textAtOffset(int AOffset, QAccessible::TextBoundaryType AArt, int *AAnfang, int *AEnde) const override {
        // Every boundary but line falls back to the interface's default handling; only lines
        // follow the wrapped screen lines.
        if (AArt != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(AOffset, AArt, AAnfang, AEnde);
        Zeile(Begrenzt(AOffset), AAnfang, AEnde);
        return text(*AAnfang, *AEnde);
    }
    QString textBeforeOffset(int AOffset, QAccessible::TextBoundaryType AArt, int *AAnfang, int *AEnde) const override {
        if (AArt != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(AOffset, AArt, AAnfang, AEnde);
        int Anfang = 0, Ende = 0;
        Zeile(Begrenzt(AOffset), &Anfang, &Ende);
        // The first line has no line before it: empty text at 0 to 0.
        if (Anfang == 0) {
            *AAnfang = *AEnde = 0;
            return {};
        }
        // Anfang - 1 is the last character of the line before, its line break or, for a wrapped
        // line, its last character.
        Zeile(Anfang - 1, AAnfang, AEnde);
        return text(*AAnfang, *AEnde);
    }
    QString textAfterOffset(int AOffset, QAccessible::TextBoundaryType AArt, int *AAnfang, int *AEnde) const override {
        if (AArt != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(AOffset, AArt, AAnfang, AEnde);
        int Anfang = 0, Ende = 0;
        Zeile(Begrenzt(AOffset), &Anfang, &Ende);
        // The last line has nothing after it: both ends at the text's length.
        if (Ende >= characterCount()) {
            *AAnfang = *AEnde = characterCount();
            return {};
        }
        // Ende is the first character of the next line, because Zeile counts the line break into
        // the line it ends.
        Zeile(Ende, AAnfang, AEnde);
        return text(*AAnfang, *AEnde);
    }

protected:
    void Ersetzen(int AAnfang, int AEnde, const QString &AText) override {
        // Inserting over the kept selection replaces it; deleteText passes empty text, which only
        // removes.
        QTextCursor Cursor(Feld()->document());
        Cursor.setPosition(Begrenzt(AAnfang));
        Cursor.setPosition(Begrenzt(AEnde), QTextCursor::KeepAnchor);
        Cursor.insertText(AText);
    }

private:
    // Keeps positions within 0 through characterCount, the range setPosition accepts.
    int Begrenzt(int AOffset) const { return std::clamp(AOffset, 0, characterCount()); }

    // The screen line that holds AOffset: from its first character up to and including its line break.
    void Zeile(int AOffset, int *AAnfang, int *AEnde) const {
        QTextCursor Cursor(Feld()->document());
        Cursor.setPosition(AOffset);
        // For "ab\ncd": offset 1 gives 0 to 3, the LF included because the cursor stops at a block
        // end that is not the document's end; offset 4 gives 3 to 5. A wrapped line ends inside
        // its block and gets no extra character.
        Cursor.movePosition(QTextCursor::StartOfLine);
        *AAnfang = Cursor.position();
        Cursor.movePosition(QTextCursor::EndOfLine);
        *AEnde = std::min(Cursor.position() + (Cursor.atBlockEnd() && !Cursor.atEnd() ? 1 : 0), characterCount());
    }
};

QAccessibleInterface *Fabrik(const QString &AKlasse, QObject *AObjekt) {
    // Only a widget with exactly one of the two class names gets an interface here; for any other,
    // null leaves the choice to Qt.
    if (!AObjekt || !AObjekt->isWidgetType())
        return nullptr;
    if (AKlasse == QLatin1String("QLineEdit"))
        return new TZeilenfeldZugang(static_cast<QLineEdit *>(AObjekt));
    if (AKlasse == QLatin1String("QPlainTextEdit"))
        return new TTextfeldZugang(static_cast<QPlainTextEdit *>(AObjekt));
    return nullptr;
}

// What the field shows, as a screen reader reads it.
QString Inhalt(QObject *AFeld) {
    QAccessibleInterface *Zugang = QAccessible::queryAccessibleInterface(AFeld);
    // Goes through the interface, so a password field yields its mask characters, as a reader gets
    // them.
    return Zugang ? Zugang->text(QAccessible::Value) : QString();
}

// What a screen reader got last of each announcing field: its content when it took the focus or was announced.
QHash<const QObject *, QString> &Gehoert() {
    static QHash<const QObject *, QString> Texte;
    return Texte;
}

class TFokusBeobachter : public QObject {
protected:
    bool eventFilter(QObject *AObjekt, QEvent *AEvent) override {
        // Every time the field gains focus its content is recorded, so Ansagen later announces
        // only what changed since then.
        if (AEvent->type() == QEvent::FocusIn)
            Gehoert()[AObjekt] = Inhalt(AObjekt);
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
    // The warning is dropped only while some field is quiet; at any other time it still reaches
    // the previous handler.
    if (StillerHinweis && !StilleFelder().isEmpty())
        return;
    if (VorigeAusgabe)
        VorigeAusgabe(AArt, AKontext, AText);
}

} // namespace

namespace Feldzugang {

void Einrichten() {
    static bool EingerichtetS = false;
    // A second call must not install the factory again or make the handler pass messages on to
    // itself.
    if (EingerichtetS)
        return;
    EingerichtetS = true;
    QAccessible::installFactory(Fabrik);
    VorigeAusgabe = qInstallMessageHandler(Ausgabe);
}

TStill::TStill(const QList<QWidget *> &AFelder) : FFelder(AFelder) {
    // Each TStill adds one per field and removes it on destruction, so several may overlap on the
    // same field.
    for (QWidget *Feld : FFelder)
        ++StilleFelder()[Feld];
}

TStill::~TStill() {
    for (QWidget *Feld : FFelder)
        if (--StilleFelder()[Feld] <= 0)
            StilleFelder().remove(Feld);
}

void Ansagen(QWidget *AFeld) {
    const QString Text = Inhalt(AFeld);
    // Content equal to what the reader heard last, at focus or at the last announcement, raises no
    // event.
    if (Gehoert().value(AFeld) == Text)
        return;
    Gehoert()[AFeld] = Text;
    // The dynamic_cast skips any interface that is not one of this file's, so such fields are only
    // recorded.
    if (auto *Zugang = dynamic_cast<TFeldZugang *>(QAccessible::queryAccessibleInterface(AFeld)))
        Zugang->Ansagen();
}

void Ansagbar(QWidget *AFeld) {
    AFeld->setProperty(AnsagbarEigenschaft, true);
    // One observer is shared by all announcing fields.
    static TFokusBeobachter Beobachter;
    AFeld->installEventFilter(&Beobachter);
    // Once the field is destroyed its entry is removed, so a later object at the same address does
    // not inherit the old text.
    QObject::connect(AFeld, &QObject::destroyed, &Beobachter, [AFeld] { Gehoert().remove(AFeld); });
}

} // namespace Feldzugang
