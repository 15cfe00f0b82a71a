#include "project/composition/ReportRules.h"

#include "project/composition/Composition.h"
#include "shell/data/MemTable.h"

#include <QDir>
#include <QFileInfo>

namespace wb::project {

using wb::shell::MemTable;

namespace {

constexpr int kVariantBlock = 4;

} // namespace

bool reportBlockRefused(TProjectModel& m, const TReportNode& node)
{
    if (node.Category || node.Text.isEmpty())
        return true;
    if (node.Text != QLatin1String("Inhaltsverzeichnis"))
        return false;
    MemTable* all = m.Tables().CalcBerichtTabelle ? m.Tables().CalcBerichtTabelle : m.Tables().BerichtTabelle;
    if (!all || !all->active())
        return false;
    for (all->first(); !all->eof(); all->next())
        if (all->fieldByName(QStringLiteral("Bezeichnung")).asString() == node.Text)
            return true;
    return false;
}

qint64 IncludeReportBlock(TProjectModel& m, const TReportNode& node)
{
    if (reportBlockRefused(m, node) || !m.Tables().BerichtTabelle)
        return 0;
    int variant = m.CurrentVariant();
    if (node.Image == kVariantBlock) {
        try {
            variant = m.VNrOf(node.Text);
        } catch (const std::exception&) {
            return 0;
        }
    }
    return AddDroppedBlock(m, node.Text, node.Image, variant);
}

int RemoveReportBlocks(TProjectModel& m, const std::vector<qint64>& ids)
{
    MemTable* b = m.Tables().BerichtTabelle;
    if (!b || ids.empty())
        return 0;
    int n = 0;
    for (qint64 id : ids)
        if (b->locate(QStringLiteral("ID"), id)) {
            b->deleteRecord();
            ++n;
        }
    if (n)
        m.SetModified(true);
    return n;
}

bool MoveReportRow(TProjectModel& m, qint64 id, int target)
{
    const QVariant saved = m.DraggedRowID;
    m.DraggedRowID = id;
    const bool moved = MoveGridRow(m, tagBericht,
                                                CompositionIds(m, m.CurrentVariant()), target);
    m.DraggedRowID = saved;
    return moved;
}

TReportButtons reportButtons(bool treeHasBlock, int compositionRows)
{
    return {treeHasBlock, compositionRows > 0, compositionRows > 0};
}

QString chosenSelectionFile(const QString& berichtDir, const QString& text)
{
    const QString name = QFileInfo(text.trimmed()).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QString file = QDir(berichtDir).filePath(name + QStringLiteral(".sel"));
    return QFileInfo(file).isFile() ? file : QString();
}

} // namespace wb::project
