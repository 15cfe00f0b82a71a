// The variant dialogs offscreen: order by dragging, activation, renaming with its key filter.
#include "TestKind.h"

#include "project/forms/VariantDialogs.h"
#include "support/KeyTyping.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wbtest;
using namespace wb::project;

namespace {

struct Window {
    Boxes boxes;
    TempDir temp;
    TestKind w{QString(), temp.path()};
    Window()
    {
        for (const char* n : {"A", "B", "C"}) {
            const int nr = w.model().AddVariantEntry(n, QString::fromUtf8(n) + " Bericht");
            w.model().NewVariantRecord(0, nr);
        }
        w.model().SetModified(false);
    }
};

// Runs fn on the dialog that opens next.
template <class Dialog>
void whenShown(std::function<void(Dialog&)> fn)
{
    QTimer::singleShot(0, [fn] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog*>(top); d && d->isVisible()) {
                fn(*d);
                return;
            }
    });
}

} // namespace

TEST(VarSort, ListsVariantsWithoutMasterAndMovesOnDrop)
{
    Window s;
    TfrmVarSort dlg(&s.w, s.w.model());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Varianten-Reihenfolge ändern"));
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_EQ(dlg.ListBox->count(), 3);
    EXPECT_EQ(dlg.ListBox->item(0)->text(), QStringLiteral("A"));
    const int h = dlg.ListBox->sizeHintForRow(0);
    dlg.DropAt(0, 1000 * h); // below the last item: to the end
    EXPECT_EQ(s.w.model().VariantNames, (QStringList{"Stammdaten", "B", "C", "A"}));
    EXPECT_EQ(dlg.ListBox->item(2)->text(), QStringLiteral("A"));
    dlg.DropAt(2, 0); // A onto the first place
    EXPECT_EQ(s.w.model().VariantNames, (QStringList{"Stammdaten", "A", "B", "C"}));
    dlg.DropAt(0, h + h / 2); // A onto B's place
    EXPECT_EQ(s.w.model().VariantNames, (QStringList{"Stammdaten", "B", "A", "C"}));
    EXPECT_EQ(s.w.model().VariantEntries[2], QStringLiteral("A=1/A Bericht"));
}

TEST(VarSort, SortCommandWritesTheNewOrder)
{
    Window s;
    whenShown<TfrmVarSort>([](TfrmVarSort& d) {
        d.DropAt(2, 0);
        d.btnOK->click();
    });
    s.w.SortVariants();
    EXPECT_EQ(s.w.model().VariantNames, (QStringList{"Stammdaten", "C", "A", "B"}));
    QStringList keys;
    s.w.model().ProjectIni.ReadSection("VARIANTEN", &keys);
    EXPECT_EQ(keys, s.w.model().VariantNames);
    EXPECT_TRUE(s.w.model().Modified());
}

TEST(VarAktiv, OkWritesEveryCheckAndCancelNothing)
{
    Window s;
    {
        TfrmVarAktiv dlg(&s.w, s.w.model());
        ASSERT_EQ(dlg.cblbVarAktiv->count(), 3);
        EXPECT_EQ(dlg.cblbVarAktiv->item(1)->checkState(), Qt::Checked);
        dlg.cblbVarAktiv->item(1)->setCheckState(Qt::Unchecked);
        dlg.btnAbbruch->click();
        EXPECT_TRUE(s.w.model().VIsActive("B"));
        EXPECT_FALSE(s.w.model().Modified());
    }
    whenShown<TfrmVarAktiv>([](TfrmVarAktiv& d) {
        d.cblbVarAktiv->item(1)->setCheckState(Qt::Unchecked);
        d.btnOK->click();
    });
    s.w.SelectActiveVariants();
    EXPECT_FALSE(s.w.model().VIsActive("B"));
    EXPECT_TRUE(s.w.model().VIsActive("C"));
    EXPECT_TRUE(s.w.model().Modified());
    auto& host = static_cast<TDefaultProjectHost&>(projectHost());
    EXPECT_EQ(host.comboImages, (QList<int>{1, 1, 0, 1}));
}

TEST(VarName, KeyFilterAndOkRules)
{
    Boxes boxes;
    TfrmVarName dlg(nullptr);
    dlg.setNames("A", "A Bericht");
    EXPECT_TRUE(dlg.edtVarAlt->isReadOnly());
    EXPECT_EQ(dlg.edtVarNeu->maxLength(), 40);
    EXPECT_EQ(dlg.edtNameNeu->maxLength(), 60);
    dlg.edtVarNeu->clear();
    wbtest::typeText(dlg.edtVarNeu, QStringLiteral("Dach+Fenster=neu/2;Öl_ä"));
    EXPECT_EQ(dlg.edtVarNeu->text(), QStringLiteral("Dach+Fensterneu2Ölä"));
    QTest::keyClick(dlg.edtVarNeu, Qt::Key_Backspace);
    EXPECT_EQ(dlg.edtVarNeu->text(), QStringLiteral("Dach+Fensterneu2Öl"));

    struct Case {
        const char* name;
        const char* report;
        bool accepted;
    };
    const Case cases[] = {{"  ", "x", false}, {"x", " ", false}, {"Stammdaten", "x", false},
                          {" STAMMdaten ", "x", false}, {" Neu ", " Bericht ", true}};
    for (const Case& c : cases) {
        TfrmVarName d(nullptr);
        d.show();
        d.edtVarNeu->setText(c.name);
        d.edtNameNeu->setText(c.report);
        d.btnOK->click();
        EXPECT_EQ(d.result() == QDialog::Accepted && !d.isVisible(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(d.newName(), QStringLiteral("Neu"));
            EXPECT_EQ(d.newReportName(), QStringLiteral("Bericht"));
        }
    }
}

TEST(VarName, RenameCommand)
{
    Window s;
    s.w.SwitchVariant(2);
    whenShown<TfrmVarName>([](TfrmVarName& d) {
        EXPECT_EQ(d.edtVarAlt->text(), QStringLiteral("B"));
        EXPECT_EQ(d.edtNameAlt->text(), QStringLiteral("B Bericht"));
        d.edtNameNeu->setText("Neuer Bericht");
        d.btnOK->click();
    });
    s.w.RenameVariant();
    EXPECT_EQ(s.w.model().VBezeichnungOf(2), QStringLiteral("Neuer Bericht"));
    EXPECT_TRUE(s.w.windowTitle().endsWith("(B)"));
    EXPECT_TRUE(s.w.model().Modified());

    whenShown<TfrmVarName>([](TfrmVarName& d) {
        d.edtVarNeu->setText("a");
        d.btnOK->click();
    });
    s.w.RenameVariant();
    ASSERT_FALSE(s.boxes.seen.isEmpty());
    EXPECT_EQ(s.boxes.seen.last(), QStringLiteral("Fehler: Diese Variante existiert schon!"));
    EXPECT_EQ(s.w.model().CurrentVariantName, QStringLiteral("B"));
}
