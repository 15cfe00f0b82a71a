#pragma once
// "Assistent für Fenstertypen": five pages (introduction, window type, physics, counts, closing)
// over the headless assistant; Fertig leaves the collected input in input().
#include "project/inputs/WindowAssistant.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace wb::shell {
class TfrmLexSuch;
}

namespace wb::project {

class TfrmFensterAssistent : public QDialog {
    Q_OBJECT
public:
    // components and constructions: the lookups of pages 3 and 4; kind18599 shows τD65.
    TfrmFensterAssistent(QWidget* parent, std::vector<TWindowType> types, shell::MemTable& components,
                         shell::MemTable& constructions, bool kind18599);
    const TAssistantInput& input() const { return m_input; }

    int page() const;
    void next();     // "Weiter >>" (runs the page check)
    void previous(); // "<< Zurück"
    void selectType(int index);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The position is kept in the settings section "frmFensterAssistent".
    void done(int result) override;

    QStackedWidget* PageManager;
    QPushButton *btnBack, *btnNext, *btnFinish;
    QComboBox* cbTyp;
    std::array<QLineEdit*, 8> edDims{};
    std::array<QLineEdit*, 8> edPhysics{}; // Ug, Uf, g, tD65, Psig, Up, Psip, dU
    QLineEdit* edGlazing;   // at most as long as a window construction's name
    QLabel* lblGlazingNote; // says when a catalogue name was cut to fit
    QRadioButton *rbNew, *rbExisting;
    QComboBox* lbAufbau;
    std::array<QLineEdit*, 4> edCount{};
    std::array<QComboBox*, 4> lbComponent{};
    QLineEdit* edName;
    QCheckBox* cbOrientation;
    QLabel* imgBild;        // the type's picture, its description as hint
    QPushButton* btnSuchen; // "Datenbank durchsuchen"

    // The window catalogue "Datenbank durchsuchen" searches (none: the button is disabled), and
    // how the search dialog runs (tests answer it).
    void setWindowCatalogue(shell::MemTable* catalogue);
    std::function<int(shell::TfrmLexSuch&)> RunSearch;
    void btnSuchenClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool leavePage(int page);
    void pageChanged();
    std::vector<TWindowType> m_types;
    shell::MemTable* m_catalogue = nullptr;
    TAssistantInput m_input;
};

// "Eintrag suchen" over the window catalogue's "Fenster", captioned label; true with the catalogue
// on the chosen window. run shows the dialog (empty: exec).
bool SearchWindowCatalogue(QWidget* owner, shell::MemTable& catalogue, const QString& label,
                           const std::function<int(shell::TfrmLexSuch&)>& run);
// The most characters table's field holds (0: no limit).
int FieldSize(const shell::MemTable& table, const QString& field);

} // namespace wb::project
