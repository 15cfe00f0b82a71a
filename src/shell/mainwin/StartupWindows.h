#pragma once
// Windows created once at start: the credits window of the Help menu and the progress window
// that the project loaders show while they read a project file.
#include "shell/base/LoadProgress.h"
#include "shell/loadui/LoadProgressDialog.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace wb::shell {

class SettingsStore;

class TCreditsFormZAM : public QDialog {
    Q_OBJECT
public:
    // settings: the three link addresses (defaults built in); may be null.
    explicit TCreditsFormZAM(QWidget* centreOn = nullptr, const SettingsStore* settings = nullptr);
    QLabel* Label3;
    QLabel* forumLink;
    QLabel* supportLink;
    QLabel* privacyLink;
    static QString buildText(); // "Build " + the running program's "FileVersion"
    void showCentred();        // modal
    std::function<bool(const QUrl&)> openUrl;
private:
    void FormCreate();
    QWidget* m_centreOn;
};

class TfrmPrjOpen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrjOpen(QWidget* centreOn = nullptr);
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar;
    QPushButton* btnAbbrechen;
    double runningTotal() const { return m_total; }
    // Set by "Abbrechen" (or closing the window) while a project loads; cleared when shown.
    wb::LoadProgress& cancelToken() { return *m_token; }
    bool cancelRequested() const { return m_token->isCancelled(); }
    // The loader's cancel point: throws wb::LoadCancelled once "Abbrechen" was clicked.
    void throwIfCancelled() const;
public slots:
    // Adds to the running total, repaints the bar and takes a click on "Abbrechen" (events are
    // processed at most every 50 ms, socket notifiers excluded).
    void AddProgress(double amount);
    void setStep(const QString& text); // Label2
protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
private:
    void FormShow();
    QWidget* m_centreOn;
    double m_total = 0;
    std::unique_ptr<wb::LoadProgress> m_token;
    wb::shell::LoadEventPump m_pump;
};

} // namespace wb::shell
