#include "backup/Sicherungslauf.h"

#include <QDir>
#include <QFileInfo>

#include <thread>

namespace {
QString Zitiert(const QStringList &ANamen) {
    QStringList Liste;
    for (const QString &Name : ANamen)
        Liste.append(QStringLiteral("\"%1\"").arg(Name));
    return Liste.join(QStringLiteral(", "));
}

// Where the files a restore replaced are kept, as the final message says it; FertigS: the run replaced them all.
QString AufbewahrtText(const QString &AOrdner, const QStringList &ANamen, bool FertigS) {
    return (FertigS ? QStringLiteral("Die Dateien, die ersetzt wurden, liegen so, wie sie vorher waren, im Ordner "
                                     "\"%1\": %2.")
                    : QStringLiteral("Die Dateien, die ersetzt werden sollten, liegen so, wie sie vorher waren, im "
                                     "Ordner \"%1\": %2."))
        .arg(QDir::toNativeSeparators(AOrdner), Zitiert(ANamen));
}

// The final message of a run that left out the files AGruende names (each "name (reason)") and copied ANamen.
QString AusgelassenText(bool SichernS, const QString &AOrt, const QStringList &ANamen, const QStringList &AGruende) {
    QStringList Zeilen;
    if (SichernS)
        Zeilen.append(ANamen.isEmpty() ? QStringLiteral("Es wurde keine Datei in \"%1\" gesichert.").arg(AOrt)
                                       : QStringLiteral("Gesichert in \"%1\" wurden: %2.").arg(AOrt, Zitiert(ANamen)));
    else
        Zeilen.append(ANamen.isEmpty()
                          ? QStringLiteral("Es wurde keine Datei von \"%1\" wiederhergestellt.").arg(AOrt)
                          : QStringLiteral("Wiederhergestellt von \"%1\" wurden: %2.").arg(AOrt, Zitiert(ANamen)));
    Zeilen.append(SichernS ? QStringLiteral("Nicht gesichert wurden:")
                           : QStringLiteral("Nicht wiederhergestellt wurden:"));
    Zeilen += AGruende;
    Zeilen.append(SichernS ? QStringLiteral("Von ihnen bleibt auf dem Laufwerk die frühere Sicherung, wo es eine gab.")
                           : QStringLiteral("Sie bleiben im Datenordner, wie sie waren."));
    return Zeilen.join(QStringLiteral("\r\n"));
}

// The question before a restore replaces files of the data folder.
QString ErsetzenFrage(const QString &ASicherung, const QString &ADatenOrdner, const QStringList &AErsetzt,
                      const QStringList &ANeuer, const QString &AOrdner) {
    QStringList Zeilen;
    Zeilen.append(QStringLiteral("Die Wiederherstellung von \"%1\" ersetzt im Datenordner diese Dateien:")
                      .arg(QDir::toNativeSeparators(ASicherung)));
    for (const QString &Name : AErsetzt)
        Zeilen.append(ANeuer.contains(Name)
                          ? QStringLiteral("\"%1\" (im Datenordner neuer als die Sicherung)").arg(Name)
                          : QStringLiteral("\"%1\"").arg(Name));
    if (ANeuer.size() == 1)
        Zeilen.append(QStringLiteral("Achtung: Eine Datei wurde nach der Sicherung geändert; ihre Änderungen stehen "
                                     "danach nur noch in der aufbewahrten Datei."));
    else if (ANeuer.size() > 1)
        Zeilen.append(QStringLiteral("Achtung: %1 Dateien wurden nach der Sicherung geändert; ihre Änderungen stehen "
                                     "danach nur noch in den aufbewahrten Dateien.")
                          .arg(ANeuer.size()));
    Zeilen.append(QStringLiteral("Die bisherigen Dateien werden vorher in den Ordner \"%1\" kopiert.")
                      .arg(QDir::toNativeSeparators(ADatenOrdner + AOrdner + QLatin1Char('/'))));
    Zeilen.append(QStringLiteral("Soll wiederhergestellt werden?"));
    return Zeilen.join(QStringLiteral("\r\n"));
}
} // namespace

TLaufErgebnis SicherungLaufen(const TLaufAuftrag &AAuftrag, TKopierMelder AMelder,
                              const std::function<void(const QStringList &)> &ADateien,
                              const std::function<void(qint64)> &AUmfang,
                              const std::function<void(const QString &)> &AAufbewahrt) {
    TLaufErgebnis Ergebnis;
    AMelder.Fehler = [&Ergebnis](const QString &AText) { Ergebnis.Meldungen.append({TMeldungsArt::Fehler, AText}); };
    AMelder.Hinweis = [&Ergebnis](const QString &AText) { Ergebnis.Meldungen.append({TMeldungsArt::Hinweis, AText}); };
    const auto Zeile = [&AMelder](const QString &AText) {
        if (AMelder.Zeile)
            AMelder.Zeile(AText);
    };
    const auto AbbruchS = [&AMelder] { return AMelder.Abbruch && AMelder.Abbruch(); };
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
        Zeile(QStringLiteral("Nicht gesichert: \"%1\" (die Namen unterscheiden sich nur in der Groß- und "
                             "Kleinschreibung)")
                  .arg(Gruppe.join(QStringLiteral("\", \""))));
    }
    QStringList Namen = Kopieren::Datendateien(O1);
    Namen.removeIf([&Auslassen](const QString &AName) { return Auslassen.contains(AName); });
    if (ADateien)
        ADateien(Namen);

    // A file takes another's place only when the class file reader reads it whole: a damaged or foreign file
    // never replaces a good class file or its last good backup.
    QStringList Gruende;
    for (const QString &Name : std::as_const(Namen)) {
        if (AbbruchS()) {
            Ergebnis.AbgebrochenS = true;
            return Ergebnis;
        }
        const QString Grund = Kopieren::NichtLesbarGrund(O1 + Name, SichernS);
        if (Grund.isEmpty())
            continue;
        Ergebnis.Ausgelassen.append(Name);
        Gruende.append(QStringLiteral("\"%1\" (%2)").arg(Name, Grund));
        Zeile((SichernS ? QStringLiteral("Nicht gesichert: \"%1\" (%2)")
                        : QStringLiteral("Nicht wiederhergestellt: \"%1\" (%2)"))
                  .arg(Name, Grund));
    }
    Auslassen += Ergebnis.Ausgelassen;
    Namen.removeIf([&Ergebnis](const QString &AName) { return Ergebnis.Ausgelassen.contains(AName); });
    if (AUmfang)
        AUmfang(2 * Kopieren::DatendateienGroesse(O1, Auslassen));

    if (!SichernS) {
        // What the restore replaces in the data folder, and which of it was saved after its backup was made. A
        // file that already holds its backup's bytes loses nothing: it is copied, but neither named nor kept.
        QStringList Neuer;
        for (const QString &Name : std::as_const(Namen)) {
            const QFileInfo Hier(O2 + Name);
            if (!Hier.isFile() || Kopieren::DateienGleich(O1 + Name, O2 + Name))
                continue;
            Ergebnis.Ersetzt.append(Name);
            if (Hier.lastModified() > QFileInfo(O1 + Name).lastModified())
                Neuer.append(Name);
        }
        if (!Ergebnis.Ersetzt.isEmpty()) {
            const QDateTime Zeit = AAuftrag.Zeitpunkt.isValid() ? AAuftrag.Zeitpunkt : QDateTime::currentDateTime();
            const QString Ordner = Kopieren::AufbewahrOrdnerName(O2, Zeit);
            if (!AMelder.Frage || !AMelder.Frage(ErsetzenFrage(Sicherung, O2, Ergebnis.Ersetzt, Neuer, Ordner))) {
                Zeile(QStringLiteral("Nichts wiederhergestellt."));
                AMelder.Hinweis(QStringLiteral("Es wurde nichts wiederhergestellt. Die Dateien im Datenordner bleiben, "
                                               "wie sie waren."));
                return Ergebnis;
            }
            // A stop asked for while the question was open leaves the data folder without a new folder.
            if (AbbruchS()) {
                Ergebnis.AbgebrochenS = true;
                return Ergebnis;
            }
            if (!Kopieren::AufbewahrenOk(O2, Ordner, Ergebnis.Ersetzt, AMelder))
                return Ergebnis;
            Ergebnis.Aufbewahrt = O2 + Ordner + QLatin1Char('/');
            if (AAufbewahrt)
                AAufbewahrt(Ergebnis.Aufbewahrt);
        }
    }

    const bool GutS = CopyDateienOk(O1, O2, SichernS, AMelder, Auslassen, true) &&
                      CheckDateienOk(O1, O2, SichernS, AMelder, Auslassen);
    const auto Aufbewahrt = [&Ergebnis](bool FertigS) {
        return Ergebnis.Aufbewahrt.isEmpty()
                   ? QString()
                   : QStringLiteral("\r\n") + AufbewahrtText(Ergebnis.Aufbewahrt, Ergebnis.Ersetzt, FertigS);
    };
    // A run that ended without a fault was done, however late a stop came; one that reported its fault keeps it.
    if (!GutS && Ergebnis.Meldungen.isEmpty() && AbbruchS()) {
        Ergebnis.AbgebrochenS = true;
        return Ergebnis;
    }
    if (!GutS) {
        // The error box also says where the files are kept that the restore was to replace.
        if (!Ergebnis.Meldungen.isEmpty())
            Ergebnis.Meldungen.last().Text += Aufbewahrt(false);
        return Ergebnis;
    }
    const QString Ort = QDir::toNativeSeparators(Sicherung);
    if (!Ergebnis.Ausgelassen.isEmpty()) {
        QString Text = AusgelassenText(SichernS, Ort, Namen, Gruende);
        if (!Gleiche.isEmpty())
            Text += QStringLiteral("\r\n") + Kopieren::MeldungNamensgleiche(Gleiche, AAuftrag.DatenOrdner);
        Ergebnis.Meldungen.append({TMeldungsArt::Warnung, Text + Aufbewahrt(true)});
    } else if (!Gleiche.isEmpty()) {
        const bool AndereS = !Namen.isEmpty();
        Ergebnis.Meldungen.append(
            {TMeldungsArt::Warnung,
             (AndereS ? QStringLiteral("Die übrigen Datendateien wurden erfolgreich in \"%1\" gesichert.").arg(Ort)
                      : QStringLiteral("Es wurde keine Datendatei in \"%1\" gesichert.").arg(Ort)) +
                 QStringLiteral("\r\n") + Kopieren::MeldungNamensgleiche(Gleiche, AAuftrag.DatenOrdner)});
    } else {
        Ergebnis.GesichertS = SichernS;
        const QString Text =
            SichernS ? QStringLiteral("Die Datendateien wurden erfolgreich in \"%1\" gesichert!").arg(Ort)
                     : QStringLiteral("Die Datendateien wurden erfolgreich von \"%1\" wiederhergestellt!").arg(Ort);
        Ergebnis.Meldungen.append({TMeldungsArt::Hinweis, Text + Aufbewahrt(true)});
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
        Melder.Frage = [&](const QString &AText) { return Faden->Fragen(AText); };
        const TLaufErgebnis Ergebnis = SicherungLaufen(
            AAuftrag, Melder, [&](const QStringList &ANamen) { Faden->Zustellen([&B, ANamen] { B.Dateien(ANamen); }); },
            [&](qint64 ABytes) { Faden->Zustellen([&B, ABytes] { B.Umfang(ABytes); }); },
            [&](const QString &AOrdner) { Faden->Zustellen([&B, AOrdner] { B.Aufbewahrt(AOrdner); }); });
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

bool TSicherungsfaden::Fragen(const QString &AText) {
    {
        std::lock_guard<std::mutex> Sperre(FSperre);
        FAntwort.reset();
    }
    Zustellen([this, AText] {
        const bool JaS = FBerichte.Frage && FBerichte.Frage(AText);
        {
            std::lock_guard<std::mutex> Sperre(FSperre);
            FAntwort = JaS;
        }
        FAntwortDa.notify_all();
    });
    std::unique_lock<std::mutex> Sperre(FSperre);
    FAntwortDa.wait(Sperre, [this] { return FAntwort.has_value() || FVerlassenS || !FEmpfaenger; });
    return FAntwort.value_or(false) && !FVerlassenS;
}

void TSicherungsfaden::Verlassen() {
    {
        std::lock_guard<std::mutex> Sperre(FSperre);
        FAbbruch = true;
        FVerlassenS = true;
    }
    FAntwortDa.notify_all();
}

void TSicherungsfaden::EmpfaengerWeg() {
    {
        std::lock_guard<std::mutex> Sperre(FSperre);
        FEmpfaenger = nullptr;
        FVerlassenS = true;
    }
    FAntwortDa.notify_all();
}
