// The takeover dialog and the import selection, offscreen.
#include "components/forms/Registration.h"
#include "shell/catalogioui/CatalogueCommands.h"
#include "shell/catalogioui/TfrmDatenimport.h"
#include "shell/core/FormRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace wb::shell;

TEST(TakeoverDialog, ShowsTheVersionAndHandsBackTheChosenBoxesAndFolder)
{
    EarlierVersion v;
    v.number = 17;
    v.versionText = QStringLiteral("ZAM Warmbau Version 17");
    v.dbPath = QStringLiteral("/alt/DB");
    TfrmDatenimport d(nullptr, v);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Datenübernahme aus der Vorversion"));
    EXPECT_EQ(d.lblVersion->text(), v.versionText);
    EXPECT_EQ(d.DirectoryEdit->text(), v.dbPath);
    EXPECT_TRUE(d.DirectoryEdit->isReadOnly());
    ASSERT_EQ(d.boxes.size(), takeoverRows().size());
    d.findChild<QCheckBox*>(QStringLiteral("cbNutzung"))->setChecked(true);
    d.findChild<QCheckBox*>(QStringLiteral("cbText"))->setChecked(true);
    d.cbEinstellungen->setChecked(true);
    QString start;
    d.askFolder = [&](const QString& s) {
        start = s;
        return QStringLiteral("/anders/DB");
    };
    d.btnBrowse->click();
    EXPECT_EQ(start, v.dbPath);
    const TakeoverChoice c = d.choice();
    EXPECT_TRUE(c.settings);
    EXPECT_EQ(c.dbFolder, QStringLiteral("/anders/DB"));
    QStringList ticked;
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
        if (c.boxes[i])
            ticked << QString::fromLatin1(takeoverRows()[i].box);
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("cbNutzung"), QStringLiteral("cbText")}));
}

TEST(ImportSelection, TicksComeBackByLineAndTheReplaceBoxOnlyWhenOffered)
{
    wb::components::registerForms();
    for (bool offered : {false, true}) {
        ImportChoice c;
        c.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        c.ticked.assign(3, false);
        c.text = QStringLiteral("Die zu importierende Datenbank enthält 3 neue Einträge.");
        c.replaceOffered = offered;
        c.nameWidthReduction = 28;
        bool replaceVisible = false, rootShown = true, zoneShown = true;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            auto* tv = d->findChild<QTreeWidget*>(QStringLiteral("tvItems"));
            rootShown = tv->rootIsDecorated();
            zoneShown = !tv->isColumnHidden(2);
            text = d->findChild<QLabel*>(QStringLiteral("lblText"))->text();
            auto* rep = d->findChild<QCheckBox*>(QStringLiteral("cbReplace"));
            replaceVisible = !rep->isHidden();
            rep->setChecked(true);
            tv->topLevelItem(0)->setCheckState(0, Qt::Checked);
            tv->topLevelItem(2)->setCheckState(0, Qt::Checked);
            d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        ASSERT_TRUE(runImportSelection(nullptr, c));
        EXPECT_EQ(c.ticked, (std::vector<bool>{true, false, true}));
        EXPECT_EQ(replaceVisible, offered);
        EXPECT_EQ(c.replace, offered);
        EXPECT_FALSE(rootShown);
        EXPECT_FALSE(zoneShown);
        EXPECT_EQ(text, c.text);
    }
}
