#pragma once
// The climate windows: the climate table ("Klima - Tabelle"), the moisture check's monthly
// climate, the map of the climate regions and the zone's monthly boundary conditions.
#include "components/catalogue/KlimaTable.h"
#include "shell/data/MemTable.h"
#include "shell/dataui/FieldBinder.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QToolButton;

namespace wb::components {

// How a window asks the user (replaceable, so that tests answer without a real dialog).
struct DialogHooks {
    std::function<QString(QWidget* parent, bool save)> chooseKlimaFile; // empty: cancelled
    std::function<bool(QWidget* parent, const QString& question)> confirm;
    std::function<void(QWidget* parent, const QString& text)> error;
    std::function<bool(QWidget* parent, QPrinter& printer)> print; // the print dialog
    std::function<void(QWidget* parent, const QString& text)> notice; // "Hinweis"
};
// The program's hooks (standard dialogs); tests replace members.
DialogHooks& dialogHooks();

// One instance for the program's life; closing only hides it. It shows and edits the grid of
// the project that opens it (setGrid), which keeps the values after it closes.
class TSonnenDatenForm : public QDialog {
    Q_OBJECT
public:
    explicit TSonnenDatenForm(QWidget* owner = nullptr);
    void setGrid(wb::project::TKlimaGrid* grid);
    wb::project::TKlimaGrid* grid() const { return m_grid; }
    // Closing lets go of the project's grid (the project reads its values back itself).
    void done(int r) override;

    QTableWidget* KlimaStringGrid;
    QAction* actAusschneiden;
    QAction* actKopieren;
    QAction* actEinfuegen;
    QAction* actAllesLoeschen;
    QAction* actOeffnen;
    QAction* actSpeichern;

    void cut();
    void copy();
    void paste();
    void clearSelection();
    void openFile();
    void saveFile();

private:
    void showGrid();
    void cellEdited(int row, int col);
    void updateActions();
    QRect selection() const;
    wb::project::TKlimaGrid* m_grid = nullptr;
    wb::project::TKlimaGrid m_empty;
    bool m_showing = false;
};

// "Daten für Diffusions-Berechnung DIN EN ISO 13788" over the project record; the outside
// temperatures of "S&tandard" come from the owning project's climate table.
class TfrmKlimadaten : public QDialog {
    Q_OBJECT
public:
    TfrmKlimadaten(QWidget* owner, wb::shell::MemTable* project, const wb::project::TKlimaGrid* klima);
    QTableWidget* grdMonate;
    QCheckBox* cbUseTa;
    QPushButton* btnStandard;
    QPushButton* btnOK;
    QPushButton* btnAbbruch;
    void standard();
    void accept() override;

private:
    void load();
    void useTaChanged();
    wb::shell::MemTable* m_project;
    const wb::project::TKlimaGrid* m_klima;
};

// "Karte der Klimaregionen": base map with the heat-balance or the summer overlay.
class TfrmKarte : public QDialog {
    Q_OBJECT
public:
    // pictureDir: the folder holding "BMP/..." (the Resource folder when empty).
    explicit TfrmKarte(QWidget* owner = nullptr, const QString& pictureDir = {});
    QToolButton* btnDetail;
    QToolButton* btnUebersicht;
    QToolButton* btnModus;
    QToolButton* btnDrucken;
    QScrollArea* sbKarte;
    QLabel* imgKarte;
    // Base map with the overlay of the current mode, in the base map's size (24 bit).
    QImage composed() const;
    bool summerMode() const;
    // Draws the map into the page inset by 200 printer units.
    void printTo(QPrinter& printer) const;
    void print();
    QStringList missingPictures() const { return m_missing; }
    // Without its base map (the pictures are not supplied) the map is not shown: a notice says so.
    int exec() override;
    static QString notSuppliedText();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void updateView();
    QImage m_base, m_heat, m_summer;
    QStringList m_missing;
    bool m_reported = false;
};

// "Monatliche Randbedingungen" over the current zone: inputs tagged 101..112 ("T"),
// 201..212 ("I"), 301..312 ("L").
class TfrmMonat : public QDialog {
    Q_OBJECT
public:
    TfrmMonat(QWidget* owner, wb::shell::MemTable* zone);
    ~TfrmMonat() override;
    QLineEdit* input(int tag) const;
    QPushButton* btnFuellen;
    QCheckBox* cbIAN;
    QLabel* lblEinheit;
    QPushButton* btnSchliessen;
    void fill();

private:
    void unitChanged();
    wb::shell::MemTable* m_zone;
    std::unique_ptr<wb::shell::DataSource> m_source;
    wb::shell::FieldBinder* m_binder = nullptr;
};

} // namespace wb::components
