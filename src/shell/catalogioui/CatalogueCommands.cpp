#include "shell/catalogioui/CatalogueCommands.h"

#include "shell/app/DatabaseHooks.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "shell/catalogio/EarlierVersion.h"
#include "shell/catalogioui/TfrmDatenimport.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/datamodule/TData.h"
#include "shell/mainwin/MainCommands.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QTreeWidget>

namespace wb::shell {

namespace {

struct CommandIds {
    const char* table;
    const char* exportId;
    const char* importId;
};
constexpr CommandIds kIds[] = {
    {"BSTTabelle", "mmExpBaustoff", "mmImpBaustoff"},       {"BauteilTabelle", "mmExpBauteil", "mmImpBauteil"},
    {"BausteinTabelle", "mmExpText", "mmImpText"},          {"FenstDBTabelle", "mmExpFenster", "mmImpFenster"},
    {"WBTabelle", "mmExpWB", "mmImpWB"},                    {"GrafikTabelle", "mmExpGrafik", "mmImpGrafik"},
    {"TabellenTabelle", "mmExpTabellen", "mmImpTabellen"}, {"SondernachweisTabelle", "mmExpSonder", ""},
};

// "Text|*.ext|Text|*.ext" as a file dialog's filter.
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
    return out.join(QStringLiteral(";;"));
}

TData& dataModule()
{
    TData* data = dataModuleInstance();
    if (!data)
        throw EGUIException(notAvailableText(QStringLiteral("Die Datenbank")));
    return *data;
}

} // namespace

bool runImportSelection(QWidget* owner, ImportChoice& c)
{
    QVariantList items;
    for (int i = 0; i < c.names.size(); ++i)
        items << QVariantMap{{QStringLiteral("text"), c.names[i]}, {QStringLiteral("exists"), false},
                             {QStringLiteral("index"), i}};
    FormArgs args{{QLatin1String(forms::kArgItems), items},
                  {QLatin1String(forms::kArgOptions), c.replaceOffered ? QStringList{QStringLiteral("cbReplace")} : QStringList{}}};
    QObject* o = formRegistry().create(QString::fromLatin1(forms::kImportAuswahl), owner, args);
    auto* d = qobject_cast<QDialog*>(o);
    if (!d) {
        disposeForm(o);
        throw EGUIException(notAvailableText(QStringLiteral("Die Importauswahl")));
    }
    struct Dispose {
        QObject* o;
        ~Dispose() { disposeForm(o); }
    } dispose{d};
    if (auto* tv = d->findChild<QTreeWidget*>(QStringLiteral("tvItems"))) {
        tv->setRootIsDecorated(false);
        for (int col = 1; col <= 3; ++col) // usage, zone, room
            tv->setColumnHidden(col, true);
        tv->setColumnWidth(0, qMax(40, tv->width() - c.nameWidthReduction));
    }
    auto* text = new QLabel(c.text, d);
    text->setObjectName(QStringLiteral("lblText"));
    if (auto* box = qobject_cast<QBoxLayout*>(d->layout()))
        box->insertWidget(0, text);
    auto* replace = d->findChild<QCheckBox*>(QStringLiteral("cbReplace"));
    if (replace)
        replace->setChecked(c.replace);
    QGuiApplication::restoreOverrideCursor();
    if (d->exec() != QDialog::Accepted)
        return false;
    c.replace = c.replaceOffered && replace && replace->isChecked();
    for (const QVariant& v : d->property("checkedItems").toList()) {
        const int i = v.toMap().value(QStringLiteral("index"), -1).toInt();
        if (i >= 0 && std::size_t(i) < c.ticked.size())
            c.ticked[std::size_t(i)] = true;
    }
    return true;
}

CatalogueCommandAnswers& catalogueCommandAnswers()
{
    static CatalogueCommandAnswers a;
    return a;
}

QString exportCommandId(const CatalogueIoRow& row)
{
    for (const CommandIds& i : kIds)
        if (qstrcmp(i.table, row.table) == 0)
            return QString::fromLatin1(i.exportId);
    return {};
}

QString importCommandId(const CatalogueIoRow& row)
{
    for (const CommandIds& i : kIds)
        if (qstrcmp(i.table, row.table) == 0)
            return QString::fromLatin1(i.importId);
    return {};
}

TCatalogueIo catalogueIo(TfrmMain& main)
{
    TfrmMain* m = &main;
    const CatalogueCommandAnswers& a = catalogueCommandAnswers();
    CatalogueIoUi ui;
    ui.waitForDatabase = [m] {
        const StartupGate::WaitResult r = m->WaitForDatabase();
        if (!r.ready)
            throw EGUIException(r.error.isEmpty() ? notAvailableText(QStringLiteral("Die Datenbank")) : r.error);
    };
    ui.askSaveFile = a.askSaveFile ? a.askSaveFile : [m](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(m, title, m->UserDir(), qtFilter(filter));
    };
    ui.askOpenFile = a.askOpenFile ? a.askOpenFile : [m](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(m, title, m->UserDir(), qtFilter(filter));
    };
    ui.select = a.select ? a.select : [m](ImportChoice& c) { return runImportSelection(m, c); };
    ui.message = [m](const QString& title, const QString& text) {
        messageBox(m, QMessageBox::Information, title.isEmpty() ? QStringLiteral("Warmbau 18") : title, text);
    };
    ui.busy = [](bool on) {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    return TCatalogueIo(dataModule(), ui);
}

void mmDatenimportClick(TfrmMain& main)
{
    const CatalogueCommandAnswers& a = catalogueCommandAnswers();
    QString configDir = a.earlierConfigDir;
    if (configDir.isEmpty() && main.Settings())
        configDir = QFileInfo(main.Settings()->fileName()).path();
    const std::optional<EarlierVersion> v = findEarlierVersion(configDir, main.LayoutDir());
    if (!v) {
        messageBox(&main, QMessageBox::Critical, QStringLiteral("Fehler"), QString::fromUtf8(kNoEarlierVersionText));
        return;
    }
    TfrmDatenimport dlg(&main, *v);
    const int answer = a.runDatenimport ? a.runDatenimport(dlg) : dlg.exec();
    if (answer != QDialog::Accepted)
        return;
    TData& data = dataModule();
    TCatalogueIo io = catalogueIo(main);
    TakeoverHooks hooks;
    hooks.takeSettings = [](const SettingsStore& s) {
        if (TfrmEinstellungen* e = frmEinstellungen()) {
            e->LoadSettings(s);
            e->SaveSettings();
        }
    };
    hooks.importDatabase = [&](const TakeoverRow& row, const QString& file) {
        MemTable* t = data.table(QString::fromLatin1(row.table));
        if (!t)
            throw EGUIException(notAvailableText(QString::fromUtf8(row.importName)));
        io.importFileName = file;
        return io.ImportDatabaseXml(QString::fromUtf8(row.importName), QString::fromLatin1(row.keyField), *t, true, false,
                                    false);
    };
    TfrmMain* m = &main;
    hooks.log = [m](const QString& line) { m->AddMessage(0, line); };
    TakeoverTarget target{main.LayoutDir(), main.TextDir(), main.TempDir(), main.Settings(), &data.BausteinTabelle()};
    runTakeover(*v, dlg.choice(), target, hooks);
}

void bindCatalogueCommands(TfrmMain& main)
{
    MainCommands* cmds = main.commands();
    if (!cmds)
        return;
    TfrmMain* m = &main;
    for (const CatalogueIoRow& row : catalogueIoRows()) {
        const CatalogueIoRow* r = &row;
        cmds->bind(exportCommandId(row), [m, r] { catalogueIo(*m).Export(*r); });
        if (!importCommandId(row).isEmpty())
            cmds->bind(importCommandId(row), [m, r] { catalogueIo(*m).Import(*r); });
    }
    cmds->bind(QStringLiteral("mmImpVorversion"), [m] { mmDatenimportClick(*m); });
    cmds->bind(QStringLiteral("btnCLearDBUpdates"), [] {}); // debug-only, without effect
}

} // namespace wb::shell
