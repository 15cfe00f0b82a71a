#include "project/forms/WindowVariants.h"

#include "project/dialogs/DialogOwner.h"
#include "project/dialogsui/VariantChoiceDialogs.h"
#include "project/forms/ProjektClass.h"
#include "shell/base/Exceptions.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>

#include <vector>

namespace wb::project {

using wb::shell::MemTable;

bool PostPendingEdits(TProjektClass& w)
{
    try {
        w.model().PostAllTables();
    } catch (const std::exception&) {
        return false; // the refusal has shown its box
    }
    // a post refused by its checks leaves its table editing (the box is shown)
    std::vector<MemTable*> tables{w.Tables().ProjektTabelle, w.Tables().VariantenTabelle};
    if (TPrjTables2* s = w.VariantTables(w.CurrentVariant()))
        for (MemTable* t : s->mainTables())
            tables.push_back(t);
    for (MemTable* t : tables)
        if (t && t->editing())
            return false;
    return true;
}

std::optional<int> ChooseVariant(const TVariantCommandWindow& w, const std::function<int()>& answer)
{
    TProjektClass& win = w.window;
    if (!win.model().HasVariants()) {
        w.error(QStringLiteral("Es sind noch keine Varianten vorhanden."));
        return std::nullopt;
    }
    if (!PostPendingEdits(win))
        return std::nullopt;
    int nr = win.CurrentVariant();
    if (answer) {
        nr = answer();
    } else {
        TModelDialogOwner owner(win.model());
        TfrmVarOeffnen dlg(owner, &win);
        dlg.CreateVarList(win.CurrentVariant(), win.model().VariantNames);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        nr = dlg.GewaehlteVarNr;
    }
    if (nr == win.CurrentVariant())
        return std::nullopt;
    return nr;
}

namespace {

// The variant limit; false with its box when it is reached.
bool belowLimit(const TVariantCommandWindow& w)
{
    try {
        CheckVariantLimit(w.window.model());
    } catch (const EGUIException& e) {
        w.error(e.message());
        return false;
    }
    return true;
}

// The list after a refusal: refreshed, the master data shown when the shown variant is gone.
void refreshAfterRefusal(TProjektClass& win)
{
    win.UpdateVariantCombo();
    if (!win.model().VExists(win.CurrentVariant()))
        win.SwitchVariant(0);
}

// The new variant shown and the project modified.
int shown(const TVariantCommandWindow& w, int nr)
{
    w.show(nr);
    w.window.SetModified(true);
    return nr;
}

} // namespace

int RunNewVariant(const TVariantCommandWindow& w, const std::function<std::optional<TNewVariantAnswer>()>& answer)
{
    TProjektClass& win = w.window;
    if (w.locked() || !PostPendingEdits(win) || !belowLimit(w))
        return -1;
    std::optional<TNewVariantAnswer> a;
    if (answer) {
        a = answer();
    } else {
        TModelDialogOwner owner(win.model());
        TfrmVarNeu dlg(owner, &win);
        if (dlg.exec() == QDialog::Accepted)
            a = TNewVariantAnswer{dlg.edtVarNeu->text(), dlg.GrundlageNr, dlg.edtVarName->text(), dlg.edtKurz1->text(),
                                  dlg.edtKurz2->text()};
    }
    if (!a || a->Name.isEmpty())
        return -1;
    int nr = -1;
    w.busy = true;
    try {
        nr = NewVariant(win.model(), *a);
    } catch (const EGUIException& e) {
        w.busy = false;
        w.error(e.message());
        refreshAfterRefusal(win);
        return -1;
    } catch (const std::exception& e) {
        w.busy = false;
        if (w.newFailure.isEmpty()) {
            w.error(QString::fromUtf8(e.what()));
        } else {
            w.error(w.newFailure);
            refreshAfterRefusal(win);
        }
        return -1;
    }
    w.busy = false;
    return shown(w, nr);
}

bool RunDeleteVariant(const TVariantCommandWindow& w)
{
    TProjektClass& win = w.window;
    if (w.locked())
        return false;
    const int nr = win.CurrentVariant();
    if (nr == 0) {
        w.error(QStringLiteral("Die Stammdaten können nicht gelöscht werden!"));
        return false;
    }
    const QString name = win.model().VariantNames.value(win.model().VIndexOf(nr));
    if (!w.ask(QStringLiteral("Soll die Variante ") + name + QStringLiteral(" wirklich gelöscht werden?")))
        return false;
    if (!PostPendingEdits(win))
        return false;
    w.show(0);
    DeleteVariant(win.model(), nr);
    win.UpdateVariantCombo();
    return true;
}

int RunCombineVariants(const TVariantCommandWindow& w, const std::function<std::optional<TCombineAnswer>()>& answer)
{
    TProjektClass& win = w.window;
    if (w.locked())
        return -1;
    if (win.model().VariantNames.size() < 3) {
        w.error(QStringLiteral("Es sind noch keine Varianten zum Kombinieren vorhanden."));
        return -1;
    }
    if (!PostPendingEdits(win) || !belowLimit(w))
        return -1;
    std::optional<TCombineAnswer> a;
    if (answer) {
        a = answer();
    } else {
        TModelDialogOwner owner(win.model());
        TfrmVarKombi dlg(owner, &win);
        if (dlg.exec() == QDialog::Accepted) {
            TCombineAnswer c;
            for (int i = 0; i < dlg.VarListBox->count(); ++i)
                if (dlg.VarListBox->item(i)->checkState() == Qt::Checked)
                    c.Ticked << win.VNrOf(dlg.VarListBox->item(i)->text());
            c.Services = dlg.AnlagenVarNr;
            c.PV = dlg.PVVarNr;
            c.Name = dlg.edtVarNeu->text();
            c.ReportName = dlg.edtVarName->text();
            a = c;
        }
    }
    if (!a)
        return -1;
    int nr = -1;
    w.busy = true;
    try {
        nr = CombineVariants(win.model(), *a);
    } catch (const std::exception& e) {
        w.busy = false;
        const auto* g = dynamic_cast<const EGUIException*>(&e);
        w.error(g ? g->message() : QString::fromUtf8(e.what()));
        win.UpdateVariantCombo();
        return -1;
    }
    w.busy = false;
    return nr < 0 ? -1 : shown(w, nr);
}

QString ChooseVariantFile(TProjektClass& w, const QString& chosen, const std::function<QString()>& answer)
{
    QString fileName = chosen;
    if (fileName.isEmpty())
        fileName = answer ? answer()
                          : QFileDialog::getSaveFileName(&w, QStringLiteral("Variante speichern als"), w.model().ProjectPath,
                                                         QStringLiteral("Projekte (*.prj)"));
    if (fileName.isEmpty() || !PostPendingEdits(w))
        return {};
    return fileName;
}

} // namespace wb::project
