#pragma once
// The component editor of the "Technik" tab (DataEnergiePanel): service, function, parent, share,
// factor, the kind notebook nbTyp with its location and coverage controls, the kind list dblcbEH,
// the info line, twelve value positions with their default overlays and the kind's input page.
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace wb::shell {
class MemTable;
}

namespace wb::window4108 {

// The data module's tables the plant dialogs use (tests give their own).
struct TPlantTables {
    wb::shell::MemTable* Anlagen = nullptr;      // AnlagenTabelle, the kind catalogue
    wb::shell::MemTable* EnergieInput = nullptr; // EnergieInputTabelle, the input pages
    wb::shell::MemTable* HeizDB = nullptr;       // HeizDBTabelle
    wb::shell::MemTable* HeizDBDetail = nullptr; // HeizDBDetailTabelle (linked to HeizDB)
    wb::shell::MemTable* WB = nullptr;           // WBTabelle
    wb::shell::MemTable* WBTyp = nullptr;        // WBTypTabelle
};

class TPlantEditorPanel : public QWidget {
public:
    explicit TPlantEditorPanel(QWidget* parent);

    struct Position {
        QWidget* pnl = nullptr;
        QLabel* lbl = nullptr;     // wplblPos
        QLineEdit* dbedt = nullptr; // the parameter's edit
        QLineEdit* edt = nullptr;   // the default overlay
        int param = 0;              // 1..9, 0 unused
    };

    QComboBox *cbTyp = nullptr, *cbFunktion = nullptr, *dblcbStrBer = nullptr, *dblcbEH = nullptr;
    QLabel *lblStrBer = nullptr, *lblAnteil = nullptr, *lblFakBer = nullptr, *lblEnergieInvest = nullptr;
    QLabel *lblAnlagenart = nullptr, *lblInfoText = nullptr, *lblTWDeckung = nullptr, *lblHDeckung = nullptr;
    QWidget *dbedtAnteil = nullptr, *dbedtFakBer = nullptr, *dbceEnergieInvest = nullptr;
    QLineEdit *dbeTWDeckung = nullptr, *dbeHDeckung = nullptr, *edtDummy = nullptr;
    QStackedWidget* nbTyp = nullptr;
    std::array<Position, 12> pos{};
    QWidget* inputPage = nullptr; // built per kind at top 137

    // The notebook page of that name ("00" when unknown).
    void showPage(const QString& name);
    QString pageName() const;
};

} // namespace wb::window4108
