/*
 * Turns control-definition rows into form descriptors and builds a panel from them. Data runs one
 * way: readParameterDefinitions copies table rows into plain structs, parameterDescriptors
 * computes geometry, names and choice items from those, and BuildParameterPanel hands the result
 * to a DescriptorForm with its own FieldBinder. The reader turns missing and null numbers into 0,
 * and the placement takes 0 as not set, so a table without a Left or Width column still gives
 * computed positions.
 */
#include "shell/dataui/ParameterPanel.h"

#include "shell/data/MemTable.h"
#include "shell/util/IniList.h"
#include "shell/util/KelvoraConsts.h"

#include <QWidget>

#include <algorithm>

namespace wb::shell {

namespace {

int intOf(MemTable& t, const char* name)
{
    Field f = t.findField(QString::fromLatin1(name));
    return f.isValid() && !f.isNull() ? f.asInteger() : 0;
}

QString textOf(MemTable& t, const char* name)
{
    Field f = t.findField(QString::fromLatin1(name));
    return f.isValid() && !f.isNull() ? f.asString() : QString();
}

} // namespace

std::vector<ParameterDefinition> readParameterDefinitions(MemTable& t)
{
    std::vector<ParameterDefinition> out;
    if (!t.active())
        return out;
    // The loop below moves the table's cursor, so its place is kept first and restored afterwards;
    // a bookmark of 0 is taken as no place to go back to.
    const quint64 bm = t.bookmark();
    for (t.first(); !t.eof(); t.next()) {
        ParameterDefinition d;
        d.typ = intOf(t, "Typ");
        d.row = intOf(t, "Row");
        d.col = intOf(t, "Col");
        d.size = intOf(t, "Size");
        d.label = textOf(t, "Label");
        d.hint = textOf(t, "Hint");
        d.field = textOf(t, "Field");
        d.iniSection = textOf(t, "IniSection");
        d.tag = intOf(t, "Tag");
        d.keyField = textOf(t, "KeyField");
        d.listField = textOf(t, "ListField");
        d.listSource = textOf(t, "ListSource");
        d.left = intOf(t, "Left");
        d.top = intOf(t, "Top");
        d.width = intOf(t, "Width");
        d.height = intOf(t, "Height");
        d.tabStop = intOf(t, "TabStop");
        d.name = textOf(t, "Name");
        out.push_back(std::move(d));
    }
    if (bm)
        t.gotoBookmark(bm);
    // Stable, so rows with the same tabStop, such as several left at 0, keep their table order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ParameterDefinition& a, const ParameterDefinition& b) { return a.tabStop < b.tabStop; });
    return out;
}

QList<int> carrierCodes(const QString& etr)
{
    QList<int> codes;
    // Positions in etr count from 1: "0101" gives 2 and 4. Characters after the 20th are ignored,
    // and a character other than 1 counts as not offered.
    for (int i = 1; i <= 20 && i <= etr.size(); ++i)
        if (etr.at(i - 1) == u'1')
            codes << i;
    return codes;
}

std::vector<FieldDescriptor> parameterDescriptors(const std::vector<ParameterDefinition>& rows,
                                                  const ParameterKind& kind,
                                                  const ParameterPanelOptions& options)
{
    util::TIniList ini;
    ini.SetText(kind.comboData.toUtf8());
    std::vector<FieldDescriptor> out;
    int n = 0;
    for (const ParameterDefinition& r : rows) {
        // Counts skipped rows too, so a fallback name such as parLabel3 follows the row's position
        // in the list and does not shift when an earlier row yields no control.
        ++n;
        FieldDescriptor d;
        d.field = r.field;
        d.tag = r.tag;
        d.hint = r.hint.trimmed();
        d.caption = r.label;
        d.captionAt = CaptionPlacement::None;
        int top = r.row * 40 + 22, height = 22;
        switch (r.typ) {
        case 0:
            d.kind = DescriptorKind::Label;
            d.field.clear();
            break;
        case 1:
            d.kind = DescriptorKind::Text;
            d.captionAt = CaptionPlacement::Above;
            break;
        case 2: {
            d.kind = DescriptorKind::Choice;
            d.captionAt = CaptionPlacement::Above;
            QStringList lines;
            ini.ReadSectionValues(r.iniSection, &lines);
            for (const QString& line : lines) {
                // Only the first equals sign splits: "A=1=2" shows A and stores "1=2", while a
                // line without one is shown whole with an invalid variant as its value.
                const int eq = line.indexOf(u'=');
                d.items << ChoiceItem{eq < 0 ? line : line.left(eq), eq < 0 ? QVariant() : QVariant(line.mid(eq + 1))};
            }
            break;
        }
        case 3:
            d.kind = DescriptorKind::Check;
            top = r.row * 40 + 17;
            height = 30;
            break;
        case 4:
            d.kind = DescriptorKind::Spin;
            d.captionAt = CaptionPlacement::Above;
            if (r.field.compare(QLatin1String("Baujahr"), Qt::CaseInsensitive) == 0) {
                d.minimum = 1950;
                d.maximum = 2030;
            } else {
                d.minimum = 0;
                d.maximum = 100;
            }
            break;
        case 5:
            if (!options.lookups)
                continue;
            d.kind = DescriptorKind::Lookup;
            d.captionAt = CaptionPlacement::Above;
            d.listSource = r.listSource;
            d.keyField = r.keyField;
            d.listField = r.listField;
            break;
        default:
            // Inside the switch, continue leaves the whole row, so an unknown typ, like a lookup
            // without options.lookups, produces no descriptor.
            continue;
        }
        // Col 1 with size 2 gives left 114 and width 208, so it covers pixels 114 to 321 and
        // leaves 6 free before col 3, which starts at 328.
        int left = r.col * 107 + 7, width = r.size * 107 - 6;
        if (r.top > 0)
            top = r.top;
        else
            top += options.top;
        if (r.left > 0)
            left = r.left;
        if (r.width > 0)
            width = r.width;
        if (r.height > 0)
            height = r.height;
        d.geometry = QRect(left, top, width, height);
        d.name = !r.name.isEmpty() ? r.name
                 : !d.field.isEmpty() ? QStringLiteral("par") + d.field
                                      : QStringLiteral("parLabel") + QString::number(n);
        out.push_back(std::move(d));
    }
    if (kind.useE) {
        FieldDescriptor d;
        d.kind = DescriptorKind::Choice;
        d.name = QStringLiteral("dbcbEnergie");
        d.field = QStringLiteral("Energie");
        d.caption = QStringLiteral("Energieträger");
        d.captionAt = CaptionPlacement::Above;
        d.hint = options.carrierHint;
        d.geometry = QRect(328, 22 + options.top, 101, 22);
        for (int i : carrierCodes(kind.etr))
            d.items << ChoiceItem{util::KelvoraConsts::ETRNamen[i], i};
        // a row reaching into the carrier choice (or its caption above) ends before it
        const QRect taken = d.geometry.adjusted(-4, -16, 0, 0);
        for (FieldDescriptor& o : out) {
            const int above = o.captionAt == CaptionPlacement::Above ? 16 : 0;
            const QRect used = o.geometry.adjusted(-4, -above, 0, 0);
            // Example: a text row at row 0, col 0 with size 4 covers 7 to 428 and is cut to end at
            // 321. Rows starting at 318 or further right are left alone, as the cut would leave
            // them almost no width or a negative one.
            if (used.intersects(taken) && o.geometry.left() < taken.left() - 6)
                o.geometry.setRight(d.geometry.left() - 7);
        }
        out.push_back(std::move(d));
    }
    return out;
}

QWidget* BuildParameterPanel(QWidget* parent, DataSource* source, const std::vector<ParameterDefinition>& rows,
                             const ParameterKind& kind, const QRect& geometry,
                             const ParameterPanelOptions& options, const QString& objectName)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(objectName);
    panel->setGeometry(geometry);
    // Updates stay off until the controls exist, so the half-built page is not painted.
    panel->setUpdatesEnabled(false);
    auto* binder = new FieldBinder(source, panel, panel);
    DescriptorForm form(*binder, panel, options.context);
    form.build(parameterDescriptors(rows, kind, options));
    // Puts the new panel beneath its siblings, so controls already placed on parent stay visible
    // where they overlap it.
    panel->lower();
    panel->setUpdatesEnabled(true);
    panel->show();
    panel->update();
    return panel;
}

} // namespace wb::shell
