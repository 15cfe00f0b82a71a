#pragma once
// "Datenübernahme aus der Vorversion": what of an earlier installation is taken over.
#include "shell/catalogio/EarlierVersion.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace wb::shell {

class TfrmDatenimport : public QDialog {
    Q_OBJECT
public:
    TfrmDatenimport(QWidget* owner, const EarlierVersion& version);
    QLabel* lblVersion;
    QCheckBox* cbEinstellungen;
    QLineEdit* DirectoryEdit; // no typing: the browse button chooses
    QToolButton* btnBrowse;
    std::vector<QCheckBox*> boxes; // one per takeoverRows() entry
    QPushButton *btnOK, *btnAbbruch;
    // The folder chooser ("Auswahl Datenbankverzeichnis"); tests answer it.
    std::function<QString(const QString& start)> askFolder;
    TakeoverChoice choice() const;
};

} // namespace wb::shell
