#pragma once
// TfrmAnlagenAssistent: the plant wizard of the "Technik" tab. Seven named pages in a stacked
// widget driven by "<< Zurück" / "Weiter >>" with the page order of the answers, the click rules
// as the model's enabling table, the answers restored from and written to the 20-character code.
#include "window4108/model/PlantWizard.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace wb::window4108 {

class TfrmAnlagenAssistent : public QDialog {
public:
    // areas: (ID, Bezeichnung) of the plant table's areas for dbcbBereich.
    TfrmAnlagenAssistent(QWidget* owner, const QList<QPair<int, QString>>& areas);

    bool EntryPage = true; // cleared by the window for a variant without a plant of its own
    QString AnlagenCode;   // the answer code (read on showing, written by "Fertig")
    QStackedWidget* Notebook = nullptr;
    QPushButton *btnPrior = nullptr, *btnNext = nullptr, *btnEnd = nullptr;

    int page() const;
    void setPage(int page);
    TWizardAnswers answers() const;
    void setAnswers(const TWizardAnswers& a);
    int chosenArea() const; // 0 until one is chosen
    QString year() const;   // the text of edtBaujahr

    void FormShow(); // restores the answers from the code
    void btnNextClick();
    void btnPriorClick();
    void spinBaujahrUpClick();
    void spinBaujahrDownClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PageManagerPageChanged();
    void applyRules(QObject* clicked);
    template <class T>
    T* find(const char* name) const;
    bool m_restoring = false;
};

} // namespace wb::window4108
