#pragma once
// The two plant database dialogs of the "Technik" tab: TfrmAnlagenDBHolen picks a stored plant
// (category filters, target area and strand, deletion) and TfrmHeizDBKopie picks an area, strand
// or component of the variant to store, with the database plant's name and description.
#include <QDialog>
#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class QTreeWidget;

namespace wb::shell {
class DataSource;
class MemTable;
}

namespace wb::window4108 {

class TfrmAnlagenDBHolen : public QDialog {
public:
    // heizDB: the stored plants; plant: the variant's plant rows (EnergieLookup) for the lists.
    TfrmAnlagenDBHolen(QWidget* owner, wb::shell::MemTable& heizDB, wb::shell::MemTable& plant);
    ~TfrmAnlagenDBHolen() override;

    QTableView* DBGridAnlage = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QComboBox *cbKatTW = nullptr, *cbKatL = nullptr, *cbKatH = nullptr;
    QRadioButton *rbAlterBereich = nullptr, *RadioButton2 = nullptr;
    QLabel *lblBer = nullptr, *lblStr = nullptr;
    QComboBox *dblcbBer = nullptr, *dblcbStr = nullptr;
    QCheckBox* cbDeleteEntrys = nullptr;

    // The scratch choices (0 unset).
    int Ber = 0, Str = 0;

    void FormActivate();  // the first area preselected
    void FilterChange();  // the category filter of the stored plants
    void rbAlterBereichClick();
    void dblcbBerDropDown(QComboBox* list); // fills the list (areas, or the strands of Ber)
    void dblcbBerCloseUp(QComboBox* list);  // takes its choice (an area resets Str)

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    wb::shell::MemTable& m_heizDB;
    wb::shell::MemTable& m_plant;
    wb::shell::DataSource* m_source;
    void showMemo();
};

class TfrmHeizDBKopie : public QDialog {
public:
    explicit TfrmHeizDBKopie(QWidget* owner);
    QTreeWidget* ETV = nullptr;
    QLineEdit* edtBezeichnung = nullptr;
    QPlainTextEdit* Memo = nullptr;
    void btnOKClick(); // closes with 1 only with a name
};

} // namespace wb::window4108
