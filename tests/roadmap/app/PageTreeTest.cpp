// The page tree's rows and numbers, checked case by case and against the printed
// guide's page list; the walk of the arrow buttons; the window's sizes and the preview's zoom.
#include "roadmap/app/PageTree.h"
#include "roadmap/app/PreviewFit.h"
#include "roadmap/model/MetaTypes.h"
#include "roadmap/print/PageLists.h"
#include "roadmap/web/Shapes.h"
#include "roadmap/widgets/KivWebEngineView.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>

using namespace stufenweg;

namespace {

// Leaves out the roadmap's rows and keys the rest by their text. Where a text occurs more than
// once the later row wins, so a lookup is only clear for texts that occur once: with several
// packages "Sanierungskomponente 1" keeps the number from the last package that has one.
std::map<QString, int> numbersByText(const QList<PageTreeRow>& rows)
{
    std::map<QString, int> m;
    for (const PageTreeRow& r : rows)
        if (r.place != TreePlace::Roadmap)
            m[r.text] = r.pageNumber;
    return m;
}

} // namespace

TEST(PageTree, NumbersOfTheGuideItems)
{
    iSFP::registerMetaTypes();
    struct Case {
        // One entry per package, holding its count of components: {3} is a single package with
        // three.
        std::vector<int> packages;
        // Rows not listed here go unchecked. A package moves the next item on by 4, 4 or 6 pages
        // for one, two or three components: with {3} the package is on 4 and Qualitätssicherung on
        // 10.
        std::map<QString, int> expected;
        // The third Kennwerte page shifts what follows by one: Gebäudeansichten comes 7 pages
        // after Qualitätssicherung without it (4 and 11) and 8 with it (16 and 24).
        bool kennwerte3;
    } cases[] = {
        {{},
         {{"Deckblatt", 1}, {"Inhaltsverzeichnis", 3}, {"Qualitätssicherung", 4}, {"Heizungsoptimierung", 5},
          {"Kostendarstellung", 6}, {"Informationen auf einen Blick", 7}, {"Technische Dokumentation", 8},
          {"Kennwerte Seite 1", 9}, {"Kennwerte Seite 2", 10}, {"Gebäudeansichten", 11}, {"Rückseite", 12}},
         false},
        {{3},
         {{"Maßnahmenpaket 1", 4}, {"Sanierungskomponente 1", 5}, {"Sanierungskomponente 2", 6},
          {"Sanierungskomponente 3", 7}, {"Qualitätssicherung", 10}},
         false},
        {{2}, {{"Maßnahmenpaket 1", 4}, {"Sanierungskomponente 2", 6}, {"Qualitätssicherung", 8}}, false},
        {{1, 1, 1},
         {{"Maßnahmenpaket 1", 4}, {"Maßnahmenpaket 2", 8}, {"Maßnahmenpaket 3", 12},
          {"Qualitätssicherung", 16}, {"Kennwerte Seite 2", 22}, {"Kennwerte Seite 3", 23}, {"Gebäudeansichten", 24},
          {"Rückseite", 25}},
         true},
    };
    for (const Case& c : cases) {
        auto p = wbtest::projectWith(c.packages);
        const auto numbers = numbersByText(pageTreeRows(p.get()));
        for (const auto& [text, n] : c.expected) {
            // at() throws on a missing key, so presence is asserted first. A failure here ends the
            // whole test, not just this case.
            ASSERT_TRUE(numbers.count(text)) << text.toStdString();
            EXPECT_EQ(numbers.at(text), n) << text.toStdString() << " with " << c.packages.size() << " packages";
        }
        EXPECT_EQ(numbers.count(QStringLiteral("Kennwerte Seite 3")) == 1, c.kennwerte3);
    }

    // Without an economy object the cost item goes, its number stays used.
    auto p = wbtest::projectWith({});
    delete p->wirtschaftlichkeit();
    // Must come before the rows are built, so that the project no longer points to the deleted
    // object.
    p->setwirtschaftlichkeit(nullptr);
    const auto numbers = numbersByText(pageTreeRows(p.get()));
    EXPECT_EQ(numbers.count(QStringLiteral("Kostendarstellung")), 0u);
    // The same number as in the first case: 6 is skipped, not handed to the next item.
    EXPECT_EQ(numbers.at(QStringLiteral("Informationen auf einen Blick")), 7);
}

// Takes each row's number as a position in the printed list and compares the page found there with
// the row, so a change to the numbering on one side alone shows up here.
TEST(PageTree, EveryNumberedItemIsWhereThePrintedGuideHasItsPage)
{
    iSFP::registerMetaTypes();
    const std::vector<std::vector<int>> shapes = {{}, {1}, {2, 3}, {4, 1, 2}, {3, 3, 3, 3}, {1, 2, 3, 4, 5}};
    for (const auto& shape : shapes) {
        auto p = wbtest::projectWith(shape);
        const QList<PrintPage> printed = uhPageList(p.get());
        const QList<PageTreeRow> rows = pageTreeRows(p.get());
        // Counts the package rows met. The loop can only judge rows that exist, so a package
        // without a row is noticed by the count at the end.
        int packages = 0;
        for (const PageTreeRow& r : rows) {
            // Roadmap rows carry -1 as their number, which is no position in the printed list.
            if (r.place == TreePlace::Roadmap || r.text == QStringLiteral("Rückseite"))
                continue; // the back page follows a blank page
            SCOPED_TRACE(r.text.toStdString() + " of " + std::to_string(shape.size()) + " packages");
            // Both bounds are asserted, not just expected, because the number is used as an index
            // next.
            ASSERT_GE(r.pageNumber, 1);
            ASSERT_LE(r.pageNumber, printed.size());
            // Page numbers start at 1 and the list at 0: page 4 is entry 3.
            const PrintPage& page = printed.at(r.pageNumber - 1);
            EXPECT_EQ(page.templateName, r.templateFile);
            EXPECT_EQ(page.pageNumber, r.pageNumber);
            // A negative package index marks a row that belongs to no package, such as the cover.
            if (r.mpIdx >= 0) {
                EXPECT_EQ(page.mpIdx, r.mpIdx);
                EXPECT_EQ(r.place, r.sanKompIdx < 0 ? TreePlace::Guide : TreePlace::Package);
                // For a component row the page must name the same component; a page without one
                // gives -1 and fails.
                EXPECT_EQ(page.sanKompIdx >= 0 ? page.sanKompIdx : -1, r.sanKompIdx < 0 ? page.sanKompIdx : r.sanKompIdx);
                if (r.sanKompIdx < 0) {
                    ++packages;
                    // Indices count from 0, the visible texts from 1.
                    EXPECT_EQ(r.text, QStringLiteral("Maßnahmenpaket %1").arg(r.mpIdx + 1));
                } else {
                    EXPECT_EQ(r.text, QStringLiteral("Sanierungskomponente %1").arg(r.sanKompIdx + 1));
                }
            }
        }
        EXPECT_EQ(packages, int(shape.size()));
    }
}

TEST(PageTree, RoadmapItemsFollowThePrintedRoadmapAndAllHavePages)
{
    auto p = wbtest::projectWith({1});
    const QList<PrintPage> printed = sfpPageList();
    QList<PageTreeRow> roadmap;
    for (const PageTreeRow& r : pageTreeRows(p.get()))
        if (r.place == TreePlace::Roadmap)
            roadmap.append(r);
    // The loop indexes both lists with the same i, so equal lengths are a precondition for it.
    ASSERT_EQ(roadmap.size(), printed.size());
    for (int i = 0; i < roadmap.size(); ++i) {
        EXPECT_EQ(roadmap.at(i).templateFile, printed.at(i).templateName);
        EXPECT_EQ(roadmap.at(i).pageNumber, -1);
        EXPECT_NE(roadmap.at(i).factory, nullptr) << roadmap.at(i).text.toStdString();
    }
}

TEST(PageTree, GuideItemsOfRegisteredPagesGetTheirPages)
{
    // The empty middle package still counts as a package: three package pages are expected, but 2
    // + 0 + 1 = 3 component pages.
    auto p = wbtest::projectWith({2, 0, 1});
    int packagePages = 0;
    int componentPages = 0;
    for (const PageTreeRow& r : pageTreeRows(p.get())) {
        if (r.templateFile == QLatin1String("umsetzungshilfe_paket.html"))
            packagePages += r.factory != nullptr;
        if (r.templateFile == QLatin1String("umsetzungshilfe_detail.html"))
            componentPages += r.factory != nullptr;
        if (r.templateFile.startsWith(QLatin1String("umsetzungshilfe_kennwerte"))) {
            EXPECT_NE(r.factory, nullptr) << r.text.toStdString();
        }
    }
    EXPECT_EQ(packagePages, 3);
    EXPECT_EQ(componentPages, 3);
}

TEST(PageTree, WalkGoesDepthFirstFromTheInvisibleRoot)
{
    // A widget, so a QApplication must exist before this runs. The tree owns its top-level items
    // and each item its children, hence no deletes.
    QTreeWidget tree;
    auto* a = new QTreeWidgetItem(QStringList{"A"});
    auto* b = new QTreeWidgetItem(QStringList{"B"});
    tree.insertTopLevelItems(0, {a, b});
    auto* a1 = new QTreeWidgetItem(a, QStringList{"a1"});
    auto* a2 = new QTreeWidgetItem(a, QStringList{"a2"});
    auto* b1 = new QTreeWidgetItem(b, QStringList{"b1"});
    auto* b1x = new QTreeWidgetItem(b1, QStringList{"b1x"});
    QTreeWidgetItem* root = tree.invisibleRootItem();
    // The full order is root, A, a1, a2, B, b1, b1x. Forward from a2, which has neither child nor
    // next sibling, climbs to A and on to B; back from B lands on A's last descendant, a2.
    // Stepping past either end gives null.
    struct Step {
        QTreeWidgetItem* from;
        bool forward;
        QTreeWidgetItem* to;
    } steps[] = {{root, true, a}, {a, true, a1}, {a2, true, b}, {b1, true, b1x}, {b1x, true, nullptr},
                 {b, false, a2}, {a1, false, a}, {a, false, root}, {root, false, nullptr}};
    for (const Step& s : steps)
        EXPECT_EQ(walkStep(&tree, s.from, s.forward), s.to)
            << s.from->text(0).toStdString() << (s.forward ? " forward" : " back");
}

TEST(PreviewFit, SizesAndZoom)
{
    // The tighter side of the A4 page decides, less a margin of 2 percent. The second argument
    // scales the size first: 800 x 1200 at 0.5 equals 400 x 600 at 1.0.
    EXPECT_NEAR(previewZoom(QSize(400, 600), 1.0f), 400 / kA4CssWidth * 0.98, 1e-12);
    EXPECT_NEAR(previewZoom(QSize(400, 600), 1.0f), 0.4939, 1e-4);
    EXPECT_NEAR(previewZoom(QSize(800, 1200), 0.5f), 0.4939, 1e-4);
    EXPECT_NEAR(previewZoom(QSize(2000, 600), 1.0f), 600 / kA4CssHeight * 0.98, 1e-12); // the height decides
    // Zoom is held between 0.25 and 5.0, however small or large the window is.
    EXPECT_EQ(previewZoom(QSize(10, 10), 1.0f), 0.25);
    EXPECT_EQ(previewZoom(QSize(10000, 10000), 1.0f), 5.0);

    // Both widths grow in proportion from 220 and 14 at 96 dpi, but round differently: at 12 dpi
    // the tree's 27.5 becomes 28, while the button's 1.75 is cut to 1.
    struct Dpi {
        int dpi, tree, button;
    } dpis[] = {{96, 220, 14}, {144, 330, 21}, {12, 28, 1}, {100, 229, 14}, {192, 440, 28}};
    for (const Dpi& d : dpis) {
        EXPECT_EQ(treeMaxWidth(d.dpi), d.tree) << d.dpi;
        EXPECT_EQ(narrowButtonWidth(d.dpi), d.button) << d.dpi;
    }
    // A4 is 210 to 297, so 99 gives exactly 70 and 600 gives 424.2, rounded to 424.
    EXPECT_EQ(a4WidthForHeight(99), 70);
    EXPECT_EQ(a4WidthForHeight(600), 424);
    // With the flag set the width is doubled before the factor applies: 350 * 2 * 0.5 = 350.
    EXPECT_EQ(previewWidth(350, true, 0.5f), 350);
    EXPECT_EQ(previewWidth(350, true, 1.0f), 700);
    EXPECT_EQ(previewWidth(101, false, 0.5f), 51); // 50.5, away from zero
    EXPECT_EQ(previewWidth(424, false, 1.0f), 424);

    // The result keeps the A4 ratio inside the given size: a square is limited by its height, a
    // tall narrow area by its width.
    EXPECT_EQ(KivWebEngineView::fitA4(QSize(1000, 1000)), QSize(707, 1000));
    EXPECT_EQ(KivWebEngineView::fitA4(QSize(500, 2000)), QSize(500, 707));
}
