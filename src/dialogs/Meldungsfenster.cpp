/*
 * Shows the program's message boxes and shrinks any shown window that reaches past the screen.
 * MeldungZeigen runs a TMeldungsBox modally, and its showEvent calls AufBildschirmVerkleinern once
 * Qt has fixed the box's size. That loop lowers the font until PasstS finds the window inside
 * Layout::Platz, then places the window with FensterEinrichten. SpeicherFrage turns the
 * Yes/No/Cancel answer into a TSpeicherAntwort.
 */
#include "dialogs/Meldungsfenster.h"

#include "data/Programm.h"
#include "dialogs/Layout.h"

#include <QShowEvent>

#include <algorithm>

namespace {
// A message box fixes its size while it shows; only then can it be checked against the screen.
class TMeldungsBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *AEvent) override {
        // The base call must come first: the box settles its size while it shows, and only that
        // size can be measured.
        QMessageBox::showEvent(AEvent);
        AufBildschirmVerkleinern(this);
    }
};

bool PasstS(const QWidget *AFenster) {
    const QSize Platz = Layout::Platz(AFenster);
    return AFenster->width() <= Platz.width() && AFenster->height() <= Platz.height();
}
} // namespace

bool AufBildschirmVerkleinern(QWidget *AFenster) {
    QFont Schrift = AFenster->font();
    // Each step is a tenth smaller, and the last step is clamped to 6, which ends the loop: 12
    // goes to 10.8, then 9.72, and 6.5 goes to 6.
    while (!PasstS(AFenster) && Schrift.pointSizeF() > 6) {
        Schrift.setPointSizeF(std::max(6.0, Schrift.pointSizeF() * 0.9));
        AFenster->setFont(Schrift);
        // A message box fixes its size when it shows and whenever its text is set.
        if (auto *Box = qobject_cast<QMessageBox *>(AFenster))
            Box->setText(Box->text());
        else
            AFenster->adjustSize();
    }
    FensterEinrichten(AFenster);
    // A window that still overflows at 6 points returns false.
    return PasstS(AFenster);
}

QMessageBox::StandardButton MeldungZeigen(QWidget *AEltern, QMessageBox::Icon AIcon, const QString &AText,
                                          QMessageBox::StandardButtons AKnoepfe, QMessageBox::StandardButton AVorgabe) {
    TMeldungsBox Box(AIcon, Programm::Titel, AText, AKnoepfe, AEltern);
    Box.setDefaultButton(AVorgabe);
    return static_cast<QMessageBox::StandardButton>(Box.exec());
}

TSpeicherAntwort SpeicherFrage(QWidget *AEltern, const QString &AKlasse) {
    const QMessageBox::StandardButton Antwort = MeldungZeigen(
        AEltern, QMessageBox::Question,
        QStringLiteral("Sollen die vorgenommenen Änderungen in der Klasse \"%1\" gespeichert werden?").arg(AKlasse),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (Antwort == QMessageBox::Yes)
        return TSpeicherAntwort::Speichern;
    // Any answer other than Yes or No, Cancel included, counts as Abbrechen.
    return Antwort == QMessageBox::No ? TSpeicherAntwort::Verwerfen : TSpeicherAntwort::Abbrechen;
}
