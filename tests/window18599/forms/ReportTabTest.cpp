// The report tab of the DIN V 18599 windows: the tree by the residential flag, adding and the
// table of contents, the default compositions of the window's digits, the tree's preview for the
// shown variant.
#include "window18599/forms/TfrmProjekt18599.h"

#include "window18599/calcwg/CalcFixture.h"

#include "project/composition/Composition.h"
#include "shell/app/MessageBoxes.h"
#include "shell/datamodule/TData.h"
#include "support/WindowFrame.h"
#include "support/TableRows.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::shell::MemTable;

namespace {

using wbtest::addRow;

// Owns what the window reaches through its hooks: the table data, the calculation rig, and the
// lists that record questions and previews. The window is declared last because the callbacks
// installed on it point back into the other members.
struct ReportEnv : wbtest::WindowFrame {
    QStringList questions;
    wbtest::calcwg::KernelRig rig;
    wb::shell::TData data;
    std::vector<std::pair<int, QString>> previews;
    std::unique_ptr<TfrmProjekt18599> w;

    // Kind 2 makes TfrmProjekt2, and other values make TfrmProjekt3. The static question and
    // kernel hooks are set before Create, so whatever the constructor asks is already answered
    // with Yes and recorded.
    explicit ReportEnv(int kind = 3)
    {
        TfrmProjekt18599::questionAnswer() = [this](const QString& q) {
            questions << q;
            return true;
        };
        TfrmProjekt18599::kernelSource() = [this] { return &rig.objects; };
        // Rows are appended right below, so a table that is still closed is opened first and one
        // already open keeps its state.
        for (MemTable* t : {&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(), &data.FormTabelle()})
            if (!t->active())
                t->open();
        addRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Inhaltsverzeichnis"}, {"WG18599Valid", true}, {"18599Valid", true}, {"SValid", true}, {"VValid", true}});
        addRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Nachweis"}, {"WG18599Valid", true}, {"18599Valid", true}, {"SValid", true}, {"VValid", true}});
        // This row sets neither WG18599Valid nor 18599Valid, so the residential window's tree must
        // leave it out, although SValid and VValid are set as in the two rows above.
        addRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Nur Wohngebäude 4108"}, {"4108Valid", true}, {"SValid", true}, {"VValid", true}});
        for (const char* d : {"Bericht", "Config", "Resource"})
            QDir(dir.path()).mkpath(QString::fromLatin1(d));
        w.reset(static_cast<TfrmProjekt18599*>(kind == 2 ? TfrmProjekt2::Create(nullptr, QString(), QString(), false)
                                                         : TfrmProjekt3::Create(nullptr, QString(), QString(), false)));
        // Without a window or report tab there is no host to fill in. The tests assert both
        // pointers before they go on.
        if (!w || !w->ReportTab)
            return;
        wb::project::TReportTabHost& h = w->ReportTab->Host();
        // The host gets callbacks, not finished structures, so the table pointers and paths are
        // put together when the tab asks. They capture this, which ties them to the lifetime of
        // the environment.
        h.Catalogues = [this] {
            return wb::project::TBlockCatalogues{&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(),
                                                 &data.FormTabelle(), dir.path() + "/"};
        };
        // The folders lie in the test's own directory, so the .sel files checked later are those
        // written or copied during the test.
        h.Folders = [this] {
            return wb::project::TReportFolders{dir.path() + "/Bericht/", dir.path() + "/Config/", dir.path() + "/Resource/"};
        };
        h.Preview = [this](int variant, const QString& block) {
            previews.emplace_back(variant, block);
            return true;
        };
    }
    ~ReportEnv()
    {
        // The window goes first, while the callbacks and the rig it may still use exist. The two
        // hooks are static and outlive this object, so they are emptied before their captured
        // pointer dangles.
        w.reset();
        TfrmProjekt18599::questionAnswer() = nullptr;
        TfrmProjekt18599::kernelSource() = nullptr;
    }
    void showTab(const char* name)
    {
        w->ProjektNotebook->setCurrentWidget(w->ProjektNotebook->findChild<QWidget*>(QString::fromLatin1(name)));
    }
    // Makes the first entry with exactly this text, at any depth of the tree, the current one. The
    // result is false when the tree has no such entry, and the selection then stays as it was.
    bool pick(const char* text)
    {
        const auto found = w->ReportTab->SrcList->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return false;
        w->ReportTab->SrcList->setCurrentItem(found.front());
        return true;
    }
    // Lists the composition of the shown variant in its own order, with each ID turned into its
    // Bezeichnung by a lookup in the report table.
    QStringList names()
    {
        QStringList out;
        for (qint64 id : wb::project::CompositionIds(w->model(), w->CurrentVariant()))
            out << w->Tables().BerichtTabelle->lookup("ID", {id}, "Bezeichnung").toString();
        return out;
    }
};

} // namespace

TEST(ReportTab18599, ComposesAndKeepsTheWindowsDefaults)
{
    ReportEnv r;
    ASSERT_TRUE(r.w && r.w->ReportTab);
    TfrmProjekt18599& w = *r.w;
    // a new residential project starts with the shipped default composition; composing starts empty
    EXPECT_EQ(r.names().value(0), QStringLiteral("Inhaltsverzeichnis"));
    // Checked before the composition is emptied, since this entry comes from the shipped default
    // and not from the rows added by the environment.
    EXPECT_TRUE(r.names().contains(QStringLiteral("Berechnung der Anlage")));
    wb::project::ClearReportBlocks(w.model(), 0);
    r.showTab("TPBericht");
    EXPECT_FALSE(r.pick("Nur Wohngebäude 4108")); // not valid for this procedure
    // The table of contents is included twice on purpose. Three passes must leave two entries, so
    // a block already in the composition is not added again.
    for (const char* block : {"Inhaltsverzeichnis", "Nachweis", "Inhaltsverzeichnis"}) {
        ASSERT_TRUE(r.pick(block)) << block;
        w.ReportTab->IncludeBtnClick();
    }
    EXPECT_EQ(r.names(), (QStringList{"Inhaltsverzeichnis", "Nachweis"}));
    // the tree's preview is for the variant shown
    ASSERT_TRUE(r.pick("Nachweis"));
    w.ReportTab->SrcVorschauClick();
    EXPECT_EQ(r.previews, (std::vector<std::pair<int, QString>>{{0, QStringLiteral("Nachweis")}}));

    // leaving the tab with the box ticked writes the master data's default with digit 5
    w.ReportTab->cbVorgabe->setChecked(true);
    // Changing the page is what triggers the write. The box must be ticked before this, and it is
    // expected to be unticked afterwards.
    r.showTab("TPProjekt");
    const QString config = r.dir.path() + "/Config/";
    EXPECT_TRUE(QFile::exists(config + "bervor5.sel"));
    EXPECT_FALSE(w.ReportTab->cbVorgabe->isChecked());

    // a variant's empty composition takes the variant default (digit 4) on entering the tab,
    // without the table of contents
    ASSERT_TRUE(QFile::copy(config + "bervor5.sel", r.dir.path() + "/Resource/bervor4.sel"));
    // The copy made above holds both blocks, yet the variant must end up with \"Nachweis\" alone.
    // The missing first entry is thus dropped on loading and not absent from the file.
    const int v = w.model().AddVariantEntry(QStringLiteral("V1"), QStringLiteral("V1"));
    // The record is made from variant 0 and the variant selected before the tab is shown, because
    // entering the tab is the step that fills an empty composition.
    w.model().NewVariantRecord(0, v);
    w.model().SwitchVariant(v);
    r.showTab("TPBericht");
    EXPECT_EQ(r.names(), QStringList{"Nachweis"});
}

TEST(ReportTab18599, NonResidentialWindowHasItsOwnDefaults)
{
    ReportEnv r(2);
    ASSERT_TRUE(r.w && r.w->ReportTab);
    TfrmProjekt18599& w = *r.w;
    // a new project starts with the shipped non-residential composition, lighting forms included
    const QStringList shipped = r.names();
    EXPECT_EQ(shipped.value(0), QStringLiteral("Inhaltsverzeichnis"));
    for (const char* form : {"Übersicht der Grundlagen der Zonen", "Berechnungen der Beleuchtungsbereiche", "Berechnung der Anlage"})
        EXPECT_TRUE(shipped.contains(QString::fromUtf8(form))) << form;
    // Empties the shipped composition of the master data, so that the default written below holds
    // just the two blocks picked here.
    wb::project::ClearReportBlocks(w.model(), 0);
    r.showTab("TPBericht");
    ASSERT_TRUE(r.pick("Inhaltsverzeichnis"));
    w.ReportTab->IncludeBtnClick();
    ASSERT_TRUE(r.pick("Nachweis"));
    w.ReportTab->IncludeBtnClick();

    // the master data's default is digit 3, apart from the residential variants' digit 4
    w.ReportTab->cbVorgabe->setChecked(true);
    r.showTab("TPProjekt");
    const QString config = r.dir.path() + "/Config/";
    EXPECT_TRUE(QFile::exists(config + "bervor3.sel"));
    // Digits 4 and 5 belong to the residential window, so their files must not appear when this
    // window writes its own default.
    EXPECT_FALSE(QFile::exists(config + "bervor4.sel"));
    EXPECT_FALSE(QFile::exists(config + "bervor5.sel"));

    // a variant's empty composition takes digit 2
    ASSERT_TRUE(QFile::copy(config + "bervor3.sel", r.dir.path() + "/Resource/bervor2.sel"));
    // Same course as in the residential test: new variant, its record, the switch, then entering
    // the tab, which loads digit 2 without the table of contents.
    const int v = w.model().AddVariantEntry(QStringLiteral("V1"), QStringLiteral("V1"));
    w.model().NewVariantRecord(0, v);
    w.model().SwitchVariant(v);
    r.showTab("TPBericht");
    EXPECT_EQ(r.names(), QStringList{"Nachweis"});
}
