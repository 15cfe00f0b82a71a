#include "project/inputsui/FensterAssistent.h"
#include "project/model/ProjectModel.h"
#include "shell/editor/LexSuch.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace wb::project;
using wb::shell::MemTable;

namespace {

// Closes the next message box and keeps its text.
std::shared_ptr<QString> closeNextBox()
{
    auto text = std::make_shared<QString>();
    QTimer::singleShot(0, [text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->accept();
        }
    });
    return text;
}

} // namespace

TEST(FensterAssistentDialog, WalksThePagesAndCollectsTheInput)
{
    TProjectModel model{QString(), QString(), false};
    model.NewProject();
    MemTable& c = *model.VariantTables(0)->FlaechenTabelle;
    c.append();
    c.fieldByName("ID").setAsInteger(10);
    c.fieldByName("Bauteilname").setAsString("AW Süd");
    for (const char* f : {"Flaeche", "Zone innen", "Zone aussen"})
        c.fieldByName(f).setAsFloat(0);
    c.post();
    QFile f(QStringLiteral(WB_RESOURCE_DIR "/ftyp.adb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TfrmFensterAssistent d(nullptr, ReadWindowTypes(f.readAll()), *model.VariantTables(0)->CalcFlaechenTabelle,
                           *model.VariantTables(0)->CalcFAufbauTabelle, true);
    EXPECT_EQ(d.windowTitle(), "Assistent für Fenstertypen");
    EXPECT_EQ(d.btnFinish->text(), "Abbruch");
    d.next();
    ASSERT_EQ(d.page(), 2);
    {
        // an empty width keeps the page with the page check's message
        auto shown = closeNextBox();
        d.next();
        EXPECT_EQ(d.page(), 2);
        EXPECT_FALSE(shown->isEmpty());
    }
    EXPECT_FALSE(d.edDims[2]->isEnabled()); // the single sash uses no h2
    // keys: '.' becomes ',', letters are dropped; the counts take no comma
    QTest::keyClicks(d.edDims[0], "1.2x3");
    EXPECT_EQ(d.edDims[0]->text(), "1,23");
    d.edDims[1]->setText("1,48");
    d.edDims[4]->setText("0,1");
    d.edDims[2]->setText("9");
    d.next();
    ASSERT_EQ(d.page(), 3);
    EXPECT_EQ(d.edDims[2]->text(), QString()); // unused: cleared
    d.next();
    ASSERT_EQ(d.page(), 4);
    EXPECT_EQ(d.edPhysics[5]->text(), "0");
    d.lbComponent[0]->setCurrentIndex(1);
    QTest::keyClicks(d.edCount[0], "2,");
    EXPECT_EQ(d.edCount[0]->text(), "2");
    d.edName->setText("Fenster");
    d.next();
    ASSERT_EQ(d.page(), 5);
    EXPECT_EQ(d.btnFinish->text(), "Fertig");
    const TAssistantInput& in = d.input();
    EXPECT_FLOAT_EQ(in.Dims[1], 1.23f);
    EXPECT_EQ(in.Rows[0].ComponentID, 10);
    EXPECT_EQ(in.Rows[0].Count, "2");
    EXPECT_FLOAT_EQ(in.Physics.Ug, 1.1f);
    EXPECT_EQ(in.Physics.Glazing, "Wärmeschutzverglasung");
    d.btnFinish->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(QSettings().value("frmFensterAssistent/Position").toPoint(), d.pos()); // placement kept
}

// Page 3: choice lists with their presets, and the window catalogue's row taken over by the search.
TEST(FensterAssistentDialog, PhysicsChoicesAndCatalogueSearch)
{
    TProjectModel model{QString(), QString(), false};
    model.NewProject();
    auto fenster = MemTable::create("FenstDBTabelle");
    fenster->open();
    for (const auto& [name, ug] : {std::pair{"Isolierglas", 2.8}, std::pair{"Dreifach", 0.6}}) {
        fenster->append();
        fenster->fieldByName("Fenster").setAsString(name);
        fenster->fieldByName("Ug").setAsFloat(ug);
        fenster->fieldByName("Uf").setAsFloat(1.3);
        fenster->fieldByName("Psig").setAsFloat(0.035);
        fenster->fieldByName("g").setAsFloat(0.5);
        fenster->fieldByName("tD65").setAsFloat(0.7);
        fenster->post();
    }
    TfrmFensterAssistent d(nullptr, {}, *model.VariantTables(0)->CalcFlaechenTabelle,
                           *model.VariantTables(0)->CalcFAufbauTabelle, false);
    auto* ug = d.findChild<QComboBox*>("cbPhys0");
    ASSERT_NE(ug, nullptr);
    EXPECT_EQ(ug->count(), 10);
    EXPECT_EQ(ug->currentText(), "1,1");
    EXPECT_EQ(d.findChild<QComboBox*>("cbPhys1")->itemText(10), "2,2");
    EXPECT_EQ(d.edPhysics[1]->text(), "1,8");
    EXPECT_TRUE(d.edPhysics[5]->text().isEmpty()); // Up: no preset
    EXPECT_FALSE(d.btnSuchen->isEnabled());         // no catalogue
    d.setWindowCatalogue(fenster.get());
    EXPECT_TRUE(d.btnSuchen->isEnabled());
    QString label;
    d.RunSearch = [&](wb::shell::TfrmLexSuch& s) {
        label = s.EintragLabel->text();
        fenster->locate("Fenster", QString("Dreifach"));
        return int(QDialog::Accepted);
    };
    d.btnSuchen->click();
    EXPECT_EQ(label, "Fenster:");
    EXPECT_EQ(d.edPhysics[0]->text(), "0,60");
    EXPECT_EQ(d.edPhysics[4]->text(), "0,035");
    EXPECT_EQ(d.edPhysics[5]->text(), "0,00");
    EXPECT_EQ(d.edGlazing->text(), "Dreifach");
    EXPECT_TRUE(d.lblGlazingNote->isHidden());
    // a catalogue name longer than a construction's is cut, and the page says so
    const QString longName = QString::fromUtf8("Rahmen Holz-Aluminium, Flügel mit Mitteldichtung; Dreischeibenverglasung");
    fenster->append();
    fenster->fieldByName("Fenster").setAsString(longName);
    fenster->fieldByName("Ug").setAsFloat(0.5);
    fenster->post();
    d.RunSearch = [&](wb::shell::TfrmLexSuch&) {
        fenster->locate("Fenster", longName);
        return int(QDialog::Accepted);
    };
    d.btnSuchen->click();
    EXPECT_EQ(d.edGlazing->text(), longName.left(60).trimmed());
    EXPECT_FALSE(d.lblGlazingNote->isHidden());
    EXPECT_TRUE(d.lblGlazingNote->text().contains("höchstens 60")) << d.lblGlazingNote->text().toStdString();
    QTest::keyClick(d.edGlazing, Qt::Key_Backspace);
    EXPECT_TRUE(d.lblGlazingNote->isHidden()) << "gone once the name is edited";
    EXPECT_EQ(d.edGlazing->maxLength(), 60);
    // "vorhandenen Fensteraufbau verwenden" disables the values and the search
    d.rbExisting->setChecked(true);
    EXPECT_FALSE(d.btnSuchen->isEnabled());
    EXPECT_FALSE(ug->isEnabled());
}
