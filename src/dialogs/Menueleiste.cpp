#include "dialogs/Menueleiste.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

// One row of the menu bar. The arrow keys leave it at its ends for the neighbouring row; only the first row
// answers the Alt key (each QMenuBar watches the window for it, and the rows would all take the keyboard).
class TMenueReihe : public QMenuBar {
public:
    TMenueReihe(TMenueleiste *ALeiste, int ANr) : QMenuBar(ALeiste), FLeiste(ALeiste), FNr(ANr) {
        setObjectName(QStringLiteral("Menuereihe%1").arg(ANr));
    }

    bool eventFilter(QObject *AObjekt, QEvent *AEvent) override {
        return FNr == 0 ? QMenuBar::eventFilter(AObjekt, AEvent) : false;
    }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override {
        const bool Pfeil = AEvent->key() == Qt::Key_Left || AEvent->key() == Qt::Key_Right;
        if (Pfeil && !(AEvent->modifiers() & Qt::ControlModifier) && activeAction() && FLeiste->Reihen().size() > 1) {
            const int Schritt = (AEvent->key() == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft) ? 1 : -1;
            QAction *Ziel = FLeiste->Nachbar(activeAction(), Schritt);
            if (Ziel && FLeiste->ReiheVon(Ziel) != this) {
                // This row lets go (its menu closes, its keyboard mode ends), the other opens the heading.
                QKeyEvent Escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QMenuBar::keyPressEvent(&Escape);
                FLeiste->Oeffnen(Ziel);
                AEvent->accept();
                return;
            }
        }
        QMenuBar::keyPressEvent(AEvent);
    }

    void actionEvent(QActionEvent *AEvent) override {
        QMenuBar::actionEvent(AEvent);
        // A heading that changes its caption may need another row; the caller's change comes first.
        if (AEvent->type() == QEvent::ActionChanged)
            QMetaObject::invokeMethod(FLeiste, &TMenueleiste::Umbrechen, Qt::QueuedConnection);
    }

private:
    TMenueleiste *FLeiste;
    int FNr;
};

TMenueleiste::TMenueleiste(QWidget *AEltern) : QWidget(AEltern) {
    setObjectName(QStringLiteral("Menueleiste"));
    auto *Spalte = new QVBoxLayout(this);
    Spalte->setContentsMargins(0, 0, 0, 0);
    Spalte->setSpacing(0);
    auto *Erste = new TMenueReihe(this, 0);
    Spalte->addWidget(Erste);
    FReihen.append(Erste);
}

QMenu *TMenueleiste::addMenu(const QString &ACaption) {
    auto *Menue = new QMenu(ACaption, this);
    FKoepfe.append(Menue->menuAction());
    FReihen.last()->addAction(Menue->menuAction());
    Umbrechen();
    return Menue;
}

QList<QMenuBar *> TMenueleiste::Reihen() const {
    QList<QMenuBar *> Sichtbar;
    for (QMenuBar *Reihe : FReihen)
        if (!Reihe->actions().isEmpty() || Reihe == FReihen.first())
            Sichtbar.append(Reihe);
    return Sichtbar;
}

QMenuBar *TMenueleiste::ReiheVon(const QAction *AKopf) const {
    for (QMenuBar *Reihe : FReihen)
        if (Reihe->actions().contains(AKopf))
            return Reihe;
    return nullptr;
}

QAction *TMenueleiste::Nachbar(const QAction *AKopf, int ASchritt) const {
    QList<QAction *> Waehlbar;
    for (QAction *Kopf : FKoepfe)
        if (Kopf->isVisible() && !Kopf->isSeparator())
            Waehlbar.append(Kopf);
    const qsizetype Pos = Waehlbar.indexOf(AKopf);
    if (Pos < 0 || Waehlbar.size() < 2)
        return nullptr;
    return Waehlbar.at((Pos + ASchritt + Waehlbar.size()) % Waehlbar.size());
}

void TMenueleiste::Oeffnen(QAction *AKopf) {
    QMenuBar *Reihe = ReiheVon(AKopf);
    if (!Reihe)
        return;
    Reihe->setActiveAction(AKopf);
    QMenu *Menue = AKopf->menu();
    if (!Menue || !Menue->isVisible())
        return;
    for (QAction *Punkt : Menue->actions()) {
        if (Punkt->isVisible() && !Punkt->isSeparator() && Punkt->isEnabled()) {
            Menue->setActiveAction(Punkt);
            break;
        }
    }
}

bool TMenueleiste::event(QEvent *AEvent) {
    const bool Ergebnis = QWidget::event(AEvent);
    switch (AEvent->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::Show:
        Umbrechen();
        break;
    default:
        break;
    }
    return Ergebnis;
}

void TMenueleiste::resizeEvent(QResizeEvent *AEvent) {
    QWidget::resizeEvent(AEvent);
    Umbrechen();
}

void TMenueleiste::Umbrechen() {
    if (FUmbrechenS || FKoepfe.isEmpty())
        return;
    FUmbrechenS = true;
    const auto Setzen = [](QMenuBar *AReihe, const QList<QAction *> &AKoepfe) {
        if (AReihe->actions() == AKoepfe)
            return;
        for (QAction *Kopf : AReihe->actions())
            AReihe->removeAction(Kopf);
        AReihe->addActions(AKoepfe);
    };

    // A heading is as wide as its row draws it, wherever it stands; the first heading's distance from the left
    // edge and the gap between two headings are the same in every row.
    QMenuBar *Erste = FReihen.first();
    QList<int> Breiten;
    for (QAction *Kopf : FKoepfe) {
        QMenuBar *Reihe = ReiheVon(Kopf);
        Breiten.append(Reihe && Kopf->isVisible() ? Reihe->actionGeometry(Kopf).width() : 0);
    }
    const int Links =
        Erste->actions().isEmpty() ? 0 : std::max(Erste->actionGeometry(Erste->actions().first()).left(), 0);
    const int Abstand = Erste->style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, Erste);

    // Each row takes the headings that fit into the width from where the row before stopped; a heading wider
    // than the whole width stands alone in its row.
    QList<QList<QAction *>> Verteilung{{}};
    int X = Links;
    for (qsizetype Nr = 0; Nr < FKoepfe.size(); ++Nr) {
        if (Breiten.at(Nr) > 0 && !Verteilung.last().isEmpty() && X + Breiten.at(Nr) > width()) {
            Verteilung.append(QList<QAction *>());
            X = Links;
        }
        Verteilung.last().append(FKoepfe.at(Nr));
        if (Breiten.at(Nr) > 0)
            X += Breiten.at(Nr) + Abstand;
    }

    for (qsizetype Nr = 0; Nr < Verteilung.size(); ++Nr) {
        if (Nr == FReihen.size()) {
            auto *Neue = new TMenueReihe(this, static_cast<int>(Nr));
            static_cast<QVBoxLayout *>(layout())->addWidget(Neue);
            FReihen.append(Neue);
        }
        Setzen(FReihen.at(Nr), Verteilung.at(Nr));
        FReihen.at(Nr)->setVisible(true);
    }
    for (qsizetype Leer = Verteilung.size(); Leer < FReihen.size(); ++Leer) {
        Setzen(FReihen.at(Leer), {});
        FReihen.at(Leer)->setVisible(false);
    }
    updateGeometry();
    FUmbrechenS = false;
}

void MenueEinpassen(QMenu *AMenue) {
    if (!AMenue || AMenue->property("stundolog_eingepasst").toBool())
        return;
    AMenue->setProperty("stundolog_eingepasst", true);
    QObject::connect(AMenue, &QMenu::aboutToShow, AMenue, [AMenue] {
        const QWidget *Eltern = AMenue->parentWidget();
        const QScreen *Schirm = Eltern && Eltern->screen() ? Eltern->screen() : QGuiApplication::primaryScreen();
        if (!Schirm)
            return;
        const QSize Platz = Schirm->availableGeometry().size();
        // The font follows the application's again.
        AMenue->setFont(QFont());
        QFont Schrift = AMenue->font();
        while (Schrift.pointSizeF() > 6 &&
               (AMenue->sizeHint().width() > Platz.width() || AMenue->sizeHint().height() > Platz.height())) {
            Schrift.setPointSizeF(std::max(6.0, Schrift.pointSizeF() * 0.9));
            AMenue->setFont(Schrift);
        }
    });
}
