#include "project/compositionui/ReportSelection.h"

#include "shell/base/Exceptions.h"
#include "shell/loadui/LoadProgressDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace wb::project {

namespace {

void error(TSelectionHost& h, const QString& text)
{
    if (h.Error)
        h.Error(text);
    else
        QMessageBox::critical(h.Owner, QStringLiteral("Fehler"), text);
}

// Runs f; a refused file becomes the error box. True when f ran through.
template <class F>
bool guarded(TSelectionHost& h, F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        error(h, QString::fromUtf8(e.what()));
    }
    return false;
}

QString loadingText(const QString& name)
{
    return QStringLiteral("Die Berichtauswahl \"%1\" wird geladen ...").arg(name);
}

} // namespace

void FillSelectionCombo(QComboBox& combo, const QString& berichtDir)
{
    combo.clear();
    QStringList names;
    for (const QFileInfo& fi : QDir(berichtDir).entryInfoList({QStringLiteral("*.sel")}, QDir::Files, QDir::Name))
        names << fi.completeBaseName();
    combo.addItems(names);
    combo.setCurrentIndex(-1);
}

bool LoadSelectionByName(TProjectModel& m, TSelectionHost& host, const QString& name, int variant)
{
    if (name.isEmpty())
        return false;
    const QString q = QStringLiteral("Berichtauswahl \"%1\" laden?").arg(name);
    const bool yes = host.Confirm ? host.Confirm(q)
                                  : QMessageBox::question(host.Owner, QStringLiteral("Bestätigung"), q,
                                                          QMessageBox::Yes | QMessageBox::No)
                                        == QMessageBox::Yes;
    if (!yes)
        return false;
    return guarded(host, [&] {
        wb::shell::LoadProgressDialog progress(host.Owner, loadingText(name));
        LoadReportComposition(m, host.BerichtDir + name + QStringLiteral(".sel"), variant, &progress);
    });
}

bool LoadSelectionDialog(TProjectModel& m, TSelectionHost& host, int variant)
{
    const QString title = QStringLiteral("Bericht-Auswahl laden");
    const QString filter = QString::fromLatin1(kSelectionFilter);
    const QString file = host.ChooseOpenFile ? host.ChooseOpenFile(title, host.BerichtDir, filter)
                                             : QFileDialog::getOpenFileName(host.Owner, title, host.BerichtDir, filter);
    if (file.isEmpty())
        return false;
    return guarded(host, [&] {
        wb::shell::LoadProgressDialog progress(host.Owner, loadingText(QFileInfo(file).completeBaseName()));
        LoadReportComposition(m, file, variant, &progress);
    });
}

bool SaveSelectionDialog(TProjectModel& m, TSelectionHost& host)
{
    const QString filter = QString::fromLatin1(kSelectionFilter);
    QString file = host.ChooseSaveFile ? host.ChooseSaveFile(QString(), host.BerichtDir, filter)
                                       : QFileDialog::getSaveFileName(host.Owner, QString(), host.BerichtDir, filter);
    if (file.isEmpty())
        return false;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".sel");
    return guarded(host, [&] { SaveReportComposition(m, file); });
}

bool SaveSelectionAsDefault(TProjectModel& m, TSelectionHost& host, int level)
{
    if (host.ConfigDir.isEmpty())
        return false;
    QDir().mkpath(host.ConfigDir);
    return guarded(host, [&] { SaveReportComposition(m, host.ConfigDir + defaultSelectionName(level)); });
}

bool FillEmptyComposition(TProjectModel& m, TSelectionHost& host, int variant, int level)
{
    if (!CompositionIds(m, variant).empty())
        return false;
    const QString file = defaultSelectionFile(host.ConfigDir, host.ResourceDir, level);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    return guarded(host, [&] {
        wb::shell::LoadProgressDialog progress(host.Owner, loadingText(QFileInfo(file).completeBaseName()));
        LoadReportComposition(m, file, variant, &progress);
    });
}

} // namespace wb::project
