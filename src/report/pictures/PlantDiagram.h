#pragma once
// The plant diagram of one plant area of a DIN V 18599 variant: three columns of boxes
// (generation units, circuits, consumers), lines inside the boxes and labelled links between them.
// The model is filled by the diagram's content builder; this file lays it out and draws it.
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace wb::report {

struct TEntryBin;
struct TEntryColumn;

// One line (component) inside a box.
struct TSubEntry {
    int ID = 0;
    TEntryBin* Bin = nullptr;
    int ColumnIndex = 0;
    int Offset = 0; // y of its frame below the box's drawn top
    QString Label, Name, Value;
};

// One link from the box that holds it to Target.
struct TEntryOutput {
    TEntryBin* Target = nullptr;
    QString StartLabel, EndLabel;
};

// One box.
struct TEntryBin {
    int ID = 0;
    TEntryColumn* Column = nullptr;
    QRgb Colour = 0;
    int ColumnIndex = 0;
    int Top = 0;      // y before the title offset
    int Height = 180; // 180 + 174 per line
    QString Caption, Name, Line1, Line2;
    double LinkValue = 0; // what incoming link labels are computed from
    double OwnValue = 0;  // the box's own quantity (not drawn)
    std::vector<std::unique_ptr<TSubEntry>> SubEntries;
    std::vector<TEntryOutput> Outputs;
    int LinksDrawn = 0; // incoming links drawn so far
    int LinksIn = 0;    // links ending here
};

// One column: 0 generation units, 1 circuits, 2 consumers.
struct TEntryColumn {
    std::vector<std::unique_ptr<TEntryBin>> Bins;
    int Index = 0;
    int NextTop = 0;
};

// The three columns of one diagram.
struct TPlantDiagramModel {
    std::array<TEntryColumn, 3> Columns;
    TPlantDiagramModel()
    {
        for (int i = 0; i < 3; ++i)
            Columns[std::size_t(i)].Index = i;
    }
};

// A new box at the end of the column (Colour, LinkValue and OwnValue are the caller's).
TEntryBin& AddPlantBin(TEntryColumn& column, int id, const QString& caption, const QString& name, const QString& line1,
                       const QString& line2);
// A new line in the box (the last box of its column).
TSubEntry& AddPlantSubEntry(TEntryBin& box, int id, const QString& label, const QString& name, const QString& value);
void AddPlantOutput(TEntryBin& box, TEntryBin& target, const QString& startLabel, const QString& endLabel);

// Where link k of n leaves or arrives: y = drawn top + k × (Height div (n + 1)); the left edge at
// x = column × 790 + 10, the right one 500 further.
QPoint PlantBinLeftAnchor(const TEntryBin& box, int k, int n);
QPoint PlantBinRightAnchor(const TEntryBin& box, int k, int n);

// "Trinkwassererwärmung", "Lüftung", "Heizung", "Kälte" for areas 1 to 4, else empty.
QString PlantAreaName(int area);

// The picture (2100 × (largest NextTop + 140), RGB888, white) with the title "Anlagen-Diagramm "
// + area name. Drawing counts the incoming links (LinksDrawn) of the model.
QImage RenderPlantDiagram(TPlantDiagramModel& model, int area);
// The same picture in the painter's native 32-bit RGB (what the picture file is written from).
QImage RenderPlantDiagramRgb32(TPlantDiagramModel& model, int area);

// Draws the model and writes it as "temp.png" into folder: an earlier "temp.png" is removed first
// and the new one appears only complete (written, then renamed). False when it could not be written.
bool DrawPlantDiagramPicture(TPlantDiagramModel& model, int area, const QString& folder);

} // namespace wb::report
