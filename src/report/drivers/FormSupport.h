#pragma once
// The writing patterns of the built-in forms: table names from the block id, fragment tables,
// value lines whose missing values print "-", checked quotients and the fields of the run's
// memory tables.
#include "report/drivers/Dispatch.h"

#include <QList>
#include <QString>
#include <QTextOption>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wb::shell {
class MemTable;
}
namespace wb::shell::richtext {
class RichDocument;
}

namespace wb::report {
class TSectionEditBlock;
}
namespace wb::project {
struct TChoiceList18599;
struct TVarErgebnis;
}

namespace wb::report::drivers {

// stem + "_" + block id (+ "_" + key).
// Days of the months, January first.
inline constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Orientation texts by the records' orientation number.
inline constexpr const char* kOrientations[10] = {"-", "N", "NO", "O", "SO", "S", "SW", "W", "NW", "horizontal"};
// The records' values are single precision: narrowed before they are used.
inline double f32(double v)
{
    return double(float(v));
}
// An index outside its table: the engine's range error.
[[noreturn]] void rangeError();

QString TableName(const QString& stem, qint64 blockId, const QString& key = {});
// Inserts the fragment of the run's back-end and selects its table stem + "x" as newName.
void InsertFragmentTable(TfrmAusgabe& frm, const QString& fragment, const QString& stem, const QString& newName);
// The same for a table whose name is given whole ("TWTxn").
void InsertFragmentAs(TfrmAusgabe& frm, const QString& fragment, const QString& table, const QString& newName);
// The fragment alone (its tables keep their template names until selected).
void InsertFragmentOnly(TfrmAusgabe& frm, const QString& fragment);

// a / b; nullopt when b is 0 or the quotient is not finite (printed "-").
std::optional<double> Quotient(double a, double b);
// A value for FormatValues: the number, or an invalid QVariant when it is missing.
QVariant Value(std::optional<double> v);
// fmt with args (the program's number format); a directive whose argument is missing (invalid
// QVariant or a number that is not finite) prints "-".
QString FormatValues(const TfrmAusgabe& frm, const QString& fmt, const QVariantList& args);
// FormatValues, then WriteMarkedText.
void WriteValues(TfrmAusgabe& frm, const QString& fmt, const QVariantList& args = {});
// The cell (col, row) of the current table, then its text.
void CellValues(TfrmAusgabe& frm, int col, int row, const QString& fmt, const QVariantList& args = {});
// The same in font size 8, plain, without markup.
void CellValues8(TfrmAusgabe& frm, int col, int row, const QString& fmt, const QVariantList& args = {});

// Fields of a table's current row (null and missing fields read empty, 0 or false).
QVariant FieldValue(wb::shell::MemTable* t, const char* name);
// The climate region as the reports print it: the project's climate data, else its "Klima" field.
QString ClimateRegionText(TfrmAusgabe& frm);
QString FieldText(wb::shell::MemTable* t, const char* name);
double FieldFloat(wb::shell::MemTable* t, const char* name);
int FieldInt(wb::shell::MemTable* t, const char* name, int fallback = 0);
bool FieldBool(wb::shell::MemTable* t, const char* name);
bool FieldIsNull(wb::shell::MemTable* t, const char* name);

// The non-residential window's choice list of field (the project model's table).
const wb::project::TChoiceList18599& ChoiceListNWG(const char* field);
// The item of list for value, or for the value of the list's field in t's current row; a value
// without an item ends the block naming field and value.
QString ChoiceItem(const wb::project::TChoiceList18599& list, int value);
QString ChoiceItem(wb::shell::MemTable* t, const wb::project::TChoiceList18599& list);

// The calculation mode of the project (the project table's "Modus").
int CalcMode(const TfrmAusgabe& frm);

// The call's variant results (empty ones when the variant has none).
const wb::project::TVarErgebnis& CommonResultsOf(const TFormCall& c);

// "Klimaregion: …" (the reference place, else the region) and "Berechnungsvorschrift: …" of the
// short results.
void WriteClimateAndRegulation(TfrmAusgabe& frm);

// The end of a zone in the zone forms: the page break of the zone setting (the next block adds
// none), else two paragraph ends.
void ZoneEnd(TfrmAusgabe& frm);

// A form's pieces, each written as on a side document of its own, all in one edit block of the
// report (the document rebuilds its frames once): Next() ends the current piece and begins one,
// Join() ends the current piece and the block (call it on failure too: what was written stays).
// The pieces are written in place (ReportDocument::BeginPiece); inside them fragment tables are
// selected by SelectFragmentTable. SetSidePiecesCopied(true) writes them on side documents and
// inserts copies instead: the same report, kept to test the pieces against. Each piece begins
// with the tab stops of the paragraph the walk began in (the form's, set before its walk).
class TSidePieces {
public:
    explicit TSidePieces(TfrmAusgabe& frm);
    ~TSidePieces();
    TSidePieces(const TSidePieces&) = delete;
    TSidePieces& operator=(const TSidePieces&) = delete;
    void Next();
    void Join();

private:
    TfrmAusgabe& m_frm;
    bool m_copied;
    QList<QTextOption::Tab> m_tabs;
    std::vector<std::unique_ptr<wb::shell::richtext::RichDocument>> m_parts;
    std::unique_ptr<TSectionEditBlock> m_block;
};
void SetSidePiecesCopied(bool copied);

// SelectTable for a table of the fragment just inserted: looked up without the frame tree when
// it can be (also inside an edit block), else by SelectTable.
void SelectFragmentTable(TfrmAusgabe& frm, const QString& table, const QString& newName);
// The same inside the form's edit block, which is left while SelectTable reads the frame tree.
void SelectFragmentTable(TfrmAusgabe& frm, const QString& table, const QString& newName, TSectionEditBlock& block);

// Section routines the forms hand over to, by name ("WriteOpaqueBauteilOverview", ...): a form
// whose routine is not registered writes nothing.
using TSectionRoutine = std::function<void(TfrmAusgabe& frm, int variant, qint64 blockId)>;
void RegisterSectionRoutine(const QString& name, TSectionRoutine routine);
TSectionRoutine SectionRoutine(const QString& name);

// What form 42 hands to the writer of one special proof.
struct TSpecialProofArgs {
    QString Name;
    bool NoEnEV = false, RegularMet = false, LimitsHt = false, LimitsQp = false, HtRelativeToRef = false;
    double Ht = 0, HtRef = 0, HtMax = 0, HtPercent = 0, HtLimit = 0;
    double Qp = 0, QpMax = 0, QpPercent = 0, QpLimit = 0;
    bool KfWWithout2016 = false;
    bool MeanU = false;
    double UMean[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
using TSpecialProofWriter = std::function<void(TfrmAusgabe& frm, int variant, qint64 blockId, const TSpecialProofArgs& args)>;
void SetSpecialProofWriter(TSpecialProofWriter writer);
TSpecialProofWriter SpecialProofWriter();

} // namespace wb::report::drivers
