// The table builders over the document primitives. Cell coordinates are (column, row) from 0;
// definition column c is table column c − 1.
#include "report/tables/ReportTables.h"

#include "report/values/ReportValues.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace wb::report {

using wb::shell::MemTable;

namespace {

// Builds report tables cell by cell in a ReportDocument, either as rich text or in the office
// style, with Writer hiding most of the difference between the two. BuildReportTable takes its
// layout from a definition row, its headings from a catalogue and its rows from the project's
// series. WriteValueTable draws a twelve-month table from figures the caller passes in, and
// BuildLiveTable runs BuildReportTable into a scratch document for display. Both builders follow
// one order: check the input, create the table, colour the rows, select a cell before writing to
// it, draw the borders, then leave the table before any text below it.
constexpr double kTextWidthCm = 17.0;
// Definition fields are numbered up to this column, so the definition table needs Column, Sum and
// the like for each number the loops probe.
constexpr int kMaxColumns = 7;

// One back-end's way of writing: plain text with directly set fonts (rich text) or the marked
// and styled writers (office).
class Writer {
public:
    // Keeps only a reference, so the document must outlive the writer.
    Writer(ReportDocument& d, bool office) : doc(d), office(office) {}
    ReportDocument& doc;
    bool office;

    // Later writes go to the cell selected here, so call this before text, styled or marker.
    void cell(int col, int row, int align)
    {
        doc.SelectCell(col, row);
        doc.SetCellAlignment(align);
    }
    // A row label, heading, unit or value.
    void text(const QString& t)
    {
        if (office)
            doc.WriteMarkedText(t);
        else
            doc.WritePlain(t);
    }
    // Text in size and style (bit 1 bold), then 9 pt plain in the report font.
    void styled(int size, bool bold, const QString& t)
    {
        if (office) {
            // The text travels as an argument of "%s", so a percent sign in a title is not read as
            // a format.
            doc.WriteFmtStyled(size, bold ? ReportDocument::stBold : 0, QStringLiteral("%s"), {t});
            return;
        }
        doc.SetFontName(doc.settings().FontName);
        doc.SetFontSize(size);
        doc.SetBold(bold);
        doc.WritePlain(t);
        // The rich-text font settings persist between writes; without this reset the next label
        // would come out in title style. The office branch passes size and style with each call
        // instead.
        doc.SetBold(false);
        doc.SetFontSize(9);
    }
    // Both back-ends share this form: k = 2 writes " 2)" raised, in 8 pt.
    void marker(int k) { doc.WriteFmtStyled(8, ReportDocument::stSuperscript, QStringLiteral(" %d)"), {k}); }
};

void createTable(Writer& w, const QString& name, int cols, int rows, const std::vector<double>& widths)
{
    ReportDocument& d = w.doc;
    if (!w.office) {
        d.SetFontSize(9);
        d.SetBold(false);
        d.NewParagraph();
        d.CreateTable(name, cols, rows, widths, false);
        return;
    }
    d.CreateTable(name, cols, rows, widths, true);
    // Merging makes the title row one cell, so a title written at (0, 0) spans the whole width.
    d.MergeRow(0);
    // the title cell has no frame
    d.SetCellNoBorder(0, 0);
}

void colourRow(ReportDocument& d, int row, const std::array<quint32, 5>& farbe)
{
    // Stripes by absolute row number: row 5 takes farbe[1], row 6 farbe[2].
    d.SetRowColor(row, row % 2 == 1 ? farbe[1] : farbe[2]);
}

// Tests the stored type, not whether the value could be converted, so a string such as "12" stays
// text.
bool isFloat(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float;
}

// A type outside this list, such as Bool, does not count as an integer.
bool isInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

QString numberFormat(int precision)
{
    // Precision 2 gives "%.2n"; a negative precision is raised to 0 and gives "%.0n".
    return QStringLiteral("%.") + QString::number(std::max(0, precision)) + QLatin1Char('n');
}

void warn(const TReportTableEnv& env, const QString& text)
{
    // Without a log callback the refusal is silent and the builder simply returns.
    if (env.Log)
        env.Log(2, text);
}

QString quoted(const QString& name)
{
    return QStringLiteral("Tabelle \"") + name + QStringLiteral("\" ");
}

// A definition column's catalogue entry.
struct ColumnInfo {
    // Stays false for a null ID, for 9999 and for an ID the catalogue lacks; the builder then
    // leaves the column blank but keeps its width.
    bool found = false;
    QString head[3];
    QString unit;
    int precision = 0;
};

ColumnInfo columnInfo(MemTable* werte, const QVariant& id)
{
    ColumnInfo c;
    if (!werte || !werte->active() || id.isNull() || id.toInt() == 9999)
        return c;
    // A filter still set on the table could hide the entry from locate. The filter stays off
    // afterwards, and the table's current row moves.
    werte->setFiltered(false);
    if (!werte->locate(QStringLiteral("Wert"), id.toInt()))
        return c;
    c.found = true;
    for (int k = 0; k < 3; ++k)
        c.head[k] = werte->fieldByName(QStringLiteral("Head") + QString::number(k + 1)).asString().trimmed();
    c.unit = werte->fieldByName(QStringLiteral("Einheit")).asString().trimmed();
    c.precision = werte->fieldByName(QStringLiteral("Precision")).asInteger();
    return c;
}

} // namespace

// Refuses with a warning when the definition, the kind of variant or the content does not fit.
// These checks and the reading of the definition come before createTable, so a refused table
// writes nothing to the document.
void BuildReportTable(int officeMode, ReportDocument* richText, ReportDocument* ausgabe, IReportProject& p,
                      int variant, int variant2, int number, const QString& name, const TReportTableEnv& env)
{
    const bool office = officeMode != 0;
    ReportDocument* doc = office ? ausgabe : richText;
    if (!doc || !doc->active())
        return;
    // A caller can supply its own number source to get predictable names; otherwise the number
    // lies between 0 and 9999999.
    const int random = env.Random ? env.Random() : int(QRandomGenerator::global()->bounded(10000000));
    // With number 0 and random 41 the table is TBL_42 in office mode and TBL_<name>_42 in rich
    // text.
    number = number + 1 + random;
    const QString tableName = office ? QStringLiteral("TBL_") + QString::number(number)
                                     : QStringLiteral("TBL_") + name + QLatin1Char('_') + QString::number(number);

    MemTable* def = env.Tabellen;
    // The order matters: locate needs an active table, and Column1 is read from the row that
    // locate has just found. A row with a null Column1 counts as not found.
    if (!def || !def->active() || !def->locate(QStringLiteral("Bezeichnung"), name)
        || def->fieldByName(QStringLiteral("Column1")).isNull()) {
        warn(env, quoted(name) + QStringLiteral("wurde in der Datenbank nicht gefunden."));
        return;
    }
    // F and Fc read the definition's current row, so nothing may move that table until the last
    // field is read. Fc("Width", 3) reads Width3.
    auto F = [&](const QString& field) { return def->fieldByName(field); };
    auto Fc = [&](const char* stem, int c) { return def->fieldByName(QString::fromLatin1(stem) + QString::number(c)); };
    // Variant 0 stands for the master data and needs SValid; any other variant needs VValid.
    if (variant == 0 && !F(QStringLiteral("SValid")).asBoolean()) {
        warn(env, quoted(name) + QStringLiteral("ist nur in den Varianten möglich."));
        return;
    }
    if (variant != 0 && !F(QStringLiteral("VValid")).asBoolean()) {
        warn(env, quoted(name) + QStringLiteral("ist nur in den Stammdaten möglich."));
        return;
    }
    // Column1 selects the series for the rows. The same kind goes to GetSeriesLabels and
    // CollectTableValues, which keeps values and labels in step.
    const int kind = F(QStringLiteral("Column1")).asInteger();
    int C = 1;
    bool S = false;
    for (int c = 2; c <= kMaxColumns; ++c) {
        // C becomes the highest used number, not a count: with Column2 and Column4 set and Column3
        // null, C is 4 and the third column stays as a gap.
        if (!Fc("Column", c).isNull() && Fc("Column", c).asInteger() >= 1)
            C = c;
        S = S || Fc("Sum", c).asBoolean();
    }
    QStringList labels;
    const int n = GetSeriesLabels(kind, variant, variant2, p, labels);
    if (n == 0) {
        warn(env, quoted(name) + QStringLiteral("hat keinen Inhalt."));
        return;
    }
    // Row 0 is the title, 1 to 3 the headings, 4 the unit, 5 to n + 4 the body and n + 5 the sum.
    // Twelve labels with a sum give 18 rows, the sum in row 17.
    const int rows = n + 5 + (S ? 1 : 0);

    // the columns' definitions, read before anything is written
    struct Col {
        int align = 0;
        QVariant id;
        ColumnInfo info;
        bool sum = false;
        std::array<bool, 3> marks{};
    };
    // One entry more than there are columns, so the definition's numbers from 1 index it directly;
    // widths counts from 0.
    std::vector<Col> cols(std::size_t(C) + 1);
    std::vector<double> widths(std::size_t(C), 0.0);
    double others = 0;
    for (int c = 1; c <= C; ++c) {
        Col& k = cols[std::size_t(c)];
        k.align = Fc("Ori", c).asInteger();
        if (c >= 2) {
            k.id = Fc("Column", c).value();
            k.sum = Fc("Sum", c).asBoolean();
            for (int f = 1; f <= 3; ++f)
                k.marks[std::size_t(f - 1)] = def->fieldByName(QStringLiteral("F%1%2").arg(f).arg(c)).asBoolean();
            widths[std::size_t(c - 1)] = Fc("Width", c).asFloat();
            others += widths[std::size_t(c - 1)];
        }
    }
    // The label column takes what the others leave: widths of 4.0 and 3.5 cm leave it 9.5 cm.
    widths[0] = kTextWidthCm - others;
    const QString title = F(QStringLiteral("Ueberschrift")).asString();
    const QString title2 = F(QStringLiteral("Ueberschrift2")).asString();
    QString footer[3];
    for (int f = 0; f < 3; ++f)
        footer[f] = Fc("Footer", f + 1).asString();
    for (int c = 2; c <= C; ++c)
        cols[std::size_t(c)].info = columnInfo(env.TabellenWerte, cols[std::size_t(c)].id);

    Writer w(*doc, office);
    createTable(w, tableName, C, rows, widths);
    doc->SetRowColor(0, env.TabFarbe[0]);
    for (int r = 1; r <= 4; ++r)
        doc->SetRowColor(r, env.TabFarbe[4]);
    for (int r = 5; r < rows; ++r)
        colourRow(*doc, r, env.TabFarbe);

    w.cell(0, 0, 0);
    w.styled(11, true, title + QLatin1Char('\r'));
    if (!title2.isEmpty())
        w.styled(11, false, title2 + QLatin1Char('\r'));
    doc->SetFontName(doc->settings().FontName);
    doc->SetFontSize(9);

    const int ori1 = cols[1].align;
    for (int i = 0; i < n; ++i) {
        w.cell(0, 5 + i, ori1);
        w.text(labels[i]);
    }
    if (S) {
        w.cell(0, n + 5, ori1);
        w.text(QStringLiteral("Summe"));
    }

    const bool thousands = doc->settings().UseThousandSeparator;
    // One buffer serves all columns; the loop below reads its first n entries after each collect
    // call.
    QVector<QVariant> values(n);
    for (int c = 2; c <= C; ++c) {
        const Col& k = cols[std::size_t(c)];
        if (!k.info.found)
            continue;
        const int tc = c - 1;
        // Finds the row of the lowest filled heading, where the footnote markers go. Headings "A",
        // "B" and "" give row 2; with no heading at all it stays row 1.
        int lastHead = 1;
        for (int h = 0; h < 3; ++h)
            if (!k.info.head[h].isEmpty()) {
                w.cell(tc, 1 + h, k.align);
                w.text(k.info.head[h]);
                lastHead = 1 + h;
            }
        bool markerCell = false;
        // Uses the same empty-footer test as the list under the table, so no marker points to a
        // missing footnote.
        for (int f = 0; f < 3; ++f)
            if (!footer[f].trimmed().isEmpty() && k.marks[std::size_t(f)]) {
                // Needed when the column has no heading, as the selected cell would still belong
                // to an earlier column. Selecting once lets several markers follow one another.
                if (!markerCell) {
                    w.cell(tc, lastHead, k.align);
                    markerCell = true;
                }
                w.marker(f + 1);
            }
        if (!k.info.unit.isEmpty()) {
            w.cell(tc, 4, k.align);
            w.text(QLatin1Char('[') + k.info.unit + QStringLiteral("]\r"));
        }
        CollectTableValues(kind, k.id.toInt(), variant, variant2, p, values);
        const QString fmt = numberFormat(k.info.precision);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const QVariant& v = values[i];
            w.cell(tc, 5 + i, k.align);
            // The stored type picks the form: floats take the column's precision, integers print
            // their plain digits, strings go in as they are, and other types leave the cell empty.
            if (isFloat(v)) {
                w.text(FormatText(fmt, {v.toDouble()}, thousands));
                // Adds the unrounded value, so the printed sum can differ from the printed rows:
                // 1.4 and 1.4 at precision 0 show as 1 and 1, their sum as 3.
                sum += v.toDouble();
            } else if (isInteger(v)) {
                w.text(QString::number(v.toLongLong()));
            } else if (v.typeId() == QMetaType::QString) {
                w.text(v.toString());
            }
        }
        if (k.sum) {
            w.cell(tc, n + 5, k.align);
            w.text(FormatText(fmt, {sum}, thousands));
        }
    }

    doc->SetRowTopBorder(5, true);
    doc->SetRowBottomBorder(n + 4, true);
    if (S)
        doc->SetRowTopBorder(n + 5, true);

    // Footnotes belong below the table, so it must be left before they are written.
    doc->LeaveTable(office);
    if (!office) {
        doc->SetFontSize(7);
        doc->NewParagraph();
    }
    for (int f = 0; f < 3; ++f) {
        if (footer[f].trimmed().isEmpty())
            continue;
        // Numbers follow the footer's position, not a running count: with only the first and third
        // filled, the lines start with 1) and 3), matching the markers.
        QString line = QString::number(f + 1) + QStringLiteral(") ") + footer[f].trimmed();
        if (f < 2)
            line += QLatin1Char('\r');
        if (office) {
            doc->WriteFmtStyled(7, 0, QStringLiteral("%s"), {line});
        } else {
            doc->SetFontName(doc->settings().FontName);
            doc->SetFontSize(7);
            doc->SetBold(false);
            doc->WritePlain(line);
        }
    }
    // Puts back the 9 pt size for whatever is written after the footnotes.
    if (!office)
        doc->SetFontSize(9);
}

// Builds in rich-text mode in a local document and copies the result, so the target never holds a
// half-built table.
bool BuildLiveTable(IReportProject& p, const QString& name, int variant, QTextDocument* target,
                    const TReportTableEnv& env, const ReportSettings& settings)
{
    if (!target)
        return false;
    wb::shell::richtext::RichDocument rich;
    ReportDocument doc(&rich, Flavour::RichText, settings);
    BuildReportTable(0, &doc, nullptr, p, variant, 0, 0, name, env);
    // BuildReportTable returns nothing, so a missing current table is the sign that it refused.
    // The target then keeps its old content, since it is cleared only after this test.
    if (!doc.currentTable())
        return false;
    target->clear();
    QTextCursor(target).insertFragment(QTextDocumentFragment(rich.body()));
    return true;
}

// The number of headings sets the number of value columns; the month column is added in front.
void WriteValueTable(int officeMode, ReportDocument* richText, ReportDocument* ausgabe, const QString& name,
                     const QString& title, const QString& title2, const QStringList& heads, const QStringList& units,
                     const std::vector<double>& widths, const std::vector<int>& aligns,
                     const std::vector<TMonthValues>& values, const std::vector<int>& precisions,
                     const std::vector<bool>& sums, const std::array<quint32, 5>& farbe)
{
    const bool office = officeMode != 0;
    ReportDocument* doc = office ? ausgabe : richText;
    if (!ausgabe || !doc || !doc->active())
        return;
    const std::size_t n = std::size_t(heads.size());
    // The other lists may be longer than heads, and the surplus is ignored, but a shorter one
    // would be read past its end. The check throws before anything is written.
    if (std::size_t(units.size()) < n || widths.size() < n || aligns.size() < n || values.size() < n
        || precisions.size() < n || sums.size() < n)
        throw EInternException(QStringLiteral("Monatstabelle \"%1\": zu wenige Angaben für %2 Spalten").arg(name).arg(n));
    bool S = false;
    for (std::size_t j = 0; j < n; ++j)
        S = S || sums[j];
    const int C = int(n) + 1;
    // Title in row 0, headings in 1, units in 2, row 3 coloured but empty, January to December in
    // 4 to 15, and the sum in 16.
    const int rows = 16 + (S ? 1 : 0);
    std::vector<double> w(std::size_t(C), 0.0);
    double others = 0;
    for (std::size_t j = 0; j < n; ++j) {
        w[j + 1] = widths[j];
        others += widths[j];
    }
    w[0] = kTextWidthCm - others;

    Writer wr(*doc, office);
    // one edit block over the cells: the document updates its layout once, not after every cell
    QTextCursor block;
    // Without a body the cursor stays null, and the matching test at the end skips endEditBlock.
    if (doc->document() && doc->document()->body()) {
        block = QTextCursor(doc->document()->body());
        block.beginEditBlock();
    }
    createTable(wr, QStringLiteral("TBL_") + name, C, rows, w);
    doc->SetRowColor(0, farbe[0]);
    for (int r = 1; r <= 3; ++r)
        doc->SetRowColor(r, farbe[4]);
    for (int r = 4; r < rows; ++r)
        colourRow(*doc, r, farbe);

    wr.cell(0, 0, 0);
    wr.styled(11, true, title + QLatin1Char('\r'));
    if (!title2.isEmpty())
        wr.styled(11, false, title2 + QLatin1Char('\r'));
    doc->SetFontName(doc->settings().FontName);
    doc->SetFontSize(9);
    wr.cell(0, 1, 0);
    wr.styled(9, true, QStringLiteral("Monat"));
    for (int m = 0; m < 12; ++m) {
        wr.cell(0, 4 + m, 0);
        wr.text(MonthNames()[m]);
    }
    if (S) {
        wr.cell(0, 16, 0);
        wr.styled(9, true, QStringLiteral("Summe"));
    }
    const bool thousands = doc->settings().UseThousandSeparator;
    for (std::size_t j = 0; j < n; ++j) {
        const int c = int(j) + 1;
        const int align = aligns[j];
        const QString head = heads[qsizetype(j)].trimmed();
        if (!head.isEmpty()) {
            wr.cell(c, 1, align);
            // Goes through the marked writer in rich text too, unlike Writer's text, because the
            // heading carries a "#F" mark.
            doc->WriteMarkedText(QStringLiteral("#F") + head);
        }
        if (!units[qsizetype(j)].trimmed().isEmpty()) {
            wr.cell(c, 2, align);
            doc->WriteMarkedText((QLatin1Char('[') + units[qsizetype(j)] + QLatin1Char(']')).trimmed());
        }
        const QString fmt = numberFormat(precisions[j]);
        double sum = 0;
        for (int m = 0; m < 12; ++m) {
            const double v = values[j].v[std::size_t(m)];
            sum += v;
            wr.cell(c, 4 + m, align);
            wr.text(FormatText(fmt, {v}, thousands));
        }
        if (sums[j]) {
            wr.cell(c, 16, align);
            wr.styled(9, true, FormatText(fmt, {sum}, thousands));
        }
    }
    doc->SetRowTopBorder(4, true);
    doc->SetRowBottomBorder(15, true);
    if (S)
        doc->SetRowTopBorder(16, true);
    // Must stay the last step on the rows: all indices above count the title row, and after its
    // removal January moves from row 4 to row 3.
    if (title.isEmpty() && title2.isEmpty())
        doc->DeleteTableRow(0);
    if (!block.isNull())
        block.endEditBlock();
    doc->LeaveTable(office);
    if (!office) {
        doc->SetFontSize(9);
        doc->NewParagraph();
    }
}

} // namespace wb::report
