#include "backup/Sicherungslauf.h"

#include <QDir>

#include <thread>

TLaufErgebnis SicherungLaufen(const TLaufAuftrag &AAuftrag, TKopierMelder AMelder,
                              const std::function<void(const QStringList &)> &ADateien,
                              const std::function<void(qint64)> &AUmfang) {
    TLaufErgebnis Ergebnis;
    AMelder.Fehler = [&Ergebnis](const QString &AText) { Ergebnis.Meldungen.append({TMeldungsArt::Fehler, AText}); };
    AMelder.Hinweis = [&Ergebnis](const QString &AText) { Ergebnis.Meldungen.append({TMeldungsArt::Hinweis, AText}); };
    const bool SichernS = AAuftrag.SichernS;
    const QString Sicherung = AAuftrag.SicherungsOrdner;
    Ergebnis.BereitS = OrdnerVorbereiten(AAuftrag.DatenOrdner, Sicherung, SichernS, AMelder);
    if (!Ergebnis.BereitS)
        return Ergebnis;
    const QString O1 = SichernS ? AAuftrag.DatenOrdner : Sicherung;
    const QString O2 = SichernS ? Sicherung : AAuftrag.DatenOrdner;
    // Found before anything is copied: names that only letter case tells apart would land on one file of a FAT
    // or exFAT stick, so they are left out and the stick's copies of them stay as they are.
    const QList<QStringList> Gleiche = SichernS ? Kopieren::Namensgleiche(O1) : QList<QStringList>();
    QStringList Auslassen;
    for (const QStringList &Gruppe : Gleiche) {
        Auslassen += Gruppe;
        if (AMelder.Zeile)
            AMelder.Zeile(QStringLiteral("Nicht gesichert: \"%1\" (die Namen unterscheiden sich nur in der Groß- und "
                                         "Kleinschreibung)")
                              .arg(Gruppe.join(QStringLiteral("\", \""))));
    }
    if (ADateien) {
        QStringList Namen = Kopieren::Datendateien(O1);
        Namen.removeIf([&Auslassen](const QString &AName) { return Auslassen.contains(AName); });
        ADateien(Namen);
    }
    if (AUmfang)
        AUmfang(2 * Kopieren::DatendateienGroesse(O1, Auslassen));
    const bool GutS =
        CopyDateienOk(O1, O2, SichernS, AMelder, Auslassen) && CheckDateienOk(O1, O2, SichernS, AMelder, Auslassen);
    // A run that ended without a fault was done, however late a stop came; one that reported its fault keeps it.
    if (!GutS && Ergebnis.Meldungen.isEmpty() && AMelder.Abbruch && AMelder.Abbruch()) {
        Ergebnis.AbgebrochenS = true;
        return Ergebnis;
    }
    if (!GutS)
        return Ergebnis;
    const QString Ort = QDir::toNativeSeparators(Sicherung);
    if (!Auslassen.isEmpty()) {
        const bool AndereS = Kopieren::Datendateien(O1).size() > Auslassen.size();
        Ergebnis.Meldungen.append(
            {TMeldungsArt::Warnung,
             (AndereS ? QStringLiteral("Die übrigen Datendateien wurden erfolgreich in \"%1\" gesichert.").arg(Ort)
                      : QStringLiteral("Es wurde keine Datendatei in \"%1\" gesichert.").arg(Ort)) +
                 QStringLiteral("\r\n") + Kopieren::MeldungNamensgleiche(Gleiche, AAuftrag.DatenOrdner)});
    } else {
        Ergebnis.GesichertS = SichernS;
        Ergebnis.Meldungen.append(
            {TMeldungsArt::Hinweis,
             SichernS ? QStringLiteral("Die Datendateien wurden erfolgreich in \"%1\" gesichert!").arg(Ort)
                      : QStringLiteral("Die Datendateien wurden erfolgreich von \"%1\" wiederhergestellt!").arg(Ort)});
    }
    return Ergebnis;
}

std::shared_ptr<TSicherungsfaden> TSicherungsfaden::Starten(const TLaufAuftrag &AAuftrag, QObject *AEmpfaenger,
                                                            TBerichte ABerichte) {
    std::shared_ptr<TSicherungsfaden> Faden(new TSicherungsfaden);
    Faden->FEmpfaenger = AEmpfaenger;
    Faden->FBerichte = std::move(ABerichte);
    Faden->FSelbst = Faden;
    // The thread holds the run's state for as long as it lives, also when the window has long let it go.
    std::thread([Faden, AAuftrag] {
        TKopierMelder Melder;
        TBerichte &B = Faden->FBerichte;
        Melder.Zeile = [&](const QString &AText) { Faden->Zustellen([&B, AText] { B.Zeile(AText); }); };
        Melder.Fortschritt = [&](qint64 ABytes) { Faden->Zustellen([&B, ABytes] { B.Fortschritt(ABytes); }); };
        Melder.Kopiert = [&](const QString &AName) { Faden->Zustellen([&B, AName] { B.Kopiert(AName); }); };
        Melder.Gleich = [&](const QString &AName) { Faden->Zustellen([&B, AName] { B.Gleich(AName); }); };
        Melder.Abbruch = [&] { return Faden->FAbbruch.load(); };
        const TLaufErgebnis Ergebnis = SicherungLaufen(
            AAuftrag, Melder, [&](const QStringList &ANamen) { Faden->Zustellen([&B, ANamen] { B.Dateien(ANamen); }); },
            [&](qint64 ABytes) { Faden->Zustellen([&B, ABytes] { B.Umfang(ABytes); }); });
        Faden->Zustellen([&B, Ergebnis] { B.Ende(Ergebnis); });
    }).detach();
    return Faden;
}

void TSicherungsfaden::Zustellen(std::function<void()> AAufruf) {
    std::lock_guard<std::mutex> Sperre(FSperre);
    if (!FEmpfaenger || FVerlassenS)
        return;
    // The call holds the state, so the references into it stay good until it has run.
    std::shared_ptr<TSicherungsfaden> Selbst = FSelbst.lock();
    QMetaObject::invokeMethod(
        FEmpfaenger,
        [Selbst, Aufruf = std::move(AAufruf)] {
            if (!Selbst->FVerlassenS)
                Aufruf();
        },
        Qt::QueuedConnection);
}

void TSicherungsfaden::Verlassen() {
    FAbbruch = true;
    FVerlassenS = true;
}

void TSicherungsfaden::EmpfaengerWeg() {
    std::lock_guard<std::mutex> Sperre(FSperre);
    FEmpfaenger = nullptr;
    FVerlassenS = true;
}
