#include "project/forms/WindowHelpers.h"

#include "project/forms/ProjectHost.h"
#include "project/forms/ProjektClass.h"
#include "project/model/PrjTables.h"
#include "project/services/SommerNachweis.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace wb::project {

void TWindowCalcLog::AddMessage(const QString& text, int level)
{
    m_messages << QStringLiteral("%1 %2").arg(level).arg(text);
    projectHost().AddMessageLine(level, text);
}

void TWindowCalcLog::ClearMessages()
{
    m_messages.clear();
    projectHost().ClearMessages();
}

QString TKlimaComboBox::Text() const
{
    return m_c->currentText();
}

int TKlimaComboBox::ItemIndex() const
{
    return m_c->currentIndex();
}

void TKlimaComboBox::SetItems(const QStringList& items)
{
    const QSignalBlocker b(m_c);
    m_c->clear();
    m_c->addItems(items);
}

void TKlimaComboBox::SelectText(const QString& text)
{
    const QSignalBlocker b(m_c);
    m_c->setCurrentIndex(m_c->findText(text));
}

void TKlimaComboBox::SetHandlerAttached(bool attached)
{
    m_c->blockSignals(!attached);
}

void ShowSummerProofOfRoom(const std::function<QWidget*(const QString&)>& control, TPrjTables2& set, int kind,
                           int climateRegion)
{
    wb::shell::MemTable& r = *set.RaumTabelle;
    const auto setText = [&](const char* n, const QString& t) {
        QWidget* w = control(QString::fromLatin1(n));
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(t);
    };
    const auto verdict = [&](bool met) {
        auto* e = qobject_cast<QLineEdit*>(control(QStringLiteral("edtSONachweis")));
        if (!e)
            return;
        e->setText(met ? QStringLiteral("Nachweis erfüllt") : QStringLiteral("Nachweis nicht erfüllt"));
        QPalette p = e->palette();
        p.setColor(QPalette::Base, met ? QColor(51, 187, 51) : QColor(255, 68, 68));
        e->setPalette(p);
    };
    try {
        if (wb::shell::Field sim = r.findField(QStringLiteral("bUseSimulation")); sim.isValid() && sim.asBoolean()) {
            const double exist = r.fieldByName(QStringLiteral("OverTempExist")).asFloat();
            const double max = r.fieldByName(QStringLiteral("OverTempMax")).asFloat();
            setText("lblSoWSInfo", QStringLiteral("Der Nachweis des sommerlichen Wärmeschutzes wird durch eine thermische "
                                                  "Simulation mit den Randbedingungen der DIN 4108-2:2013-02 Abs. 8.4 geführt."));
            setText("lblSoNachweis", QStringLiteral("Nachweis durch Simulation"));
            setText("lblSoError", QString());
            setText("lblSvorh1", QStringLiteral("vorh. Übertemp."));
            setText("lblSvorh2", QString());
            setText("lblSmax1", QStringLiteral("zul. Übertemp."));
            setText("lblSmax2", QString());
            setText("edtSvorh", QString::asprintf("%.0f", exist));
            setText("edtSmax", QString::asprintf("%.0f", max));
            verdict(max >= exist);
            return;
        }
        setText("lblSoWSInfo", QString());
        const TSommerNachweisErgebnis e = SommerNachweisRaum(r, *set.CalcFlaechenTabelle, *set.CalcFAufbauTabelle,
                                                             *set.CalcFensterTabelle, kind, climateRegion);
        setText("lblSoNachweis", QStringLiteral("Nachweis nach DIN 4108-2:2013-02"));
        setText("lblSoError", QString());
        setText("lblSvorh1", QStringLiteral("S"));
        setText("lblSvorh2", QStringLiteral("vorh"));
        setText("lblSmax1", QStringLiteral("S"));
        setText("lblSmax2", QStringLiteral("max"));
        setText("edtSvorh", QString::asprintf("%.3f", double(e.Svorh)));
        setText("edtSmax", QString::asprintf("%.3f", double(e.Szul)));
        verdict(!(e.Svorh > e.Szul));
    } catch (const std::exception& ex) {
        const auto* w = dynamic_cast<const wb::EWarmbauException*>(&ex);
        setText("lblSoError", w ? w->message() : QString::fromUtf8(ex.what()));
        setText("edtSvorh", QString());
        setText("edtSmax", QString());
        if (auto* v = qobject_cast<QLineEdit*>(control(QStringLiteral("edtSONachweis")))) {
            v->clear();
            v->setPalette(QApplication::palette());
        }
    }
}

void StoreWindowConstruction(wb::shell::MemTable& construction, wb::shell::MemTable& catalogue)
{
    if (!catalogue.active())
        catalogue.open();
    catalogue.append();
    for (const char* f : {"Ug", "Uf", "g", "Psig", "Up", "Psip"})
        catalogue.fieldByName(QString::fromLatin1(f)).setValue(construction.fieldByName(QString::fromLatin1(f)).value());
    catalogue.fieldByName(QStringLiteral("Fenster")).setAsString(construction.fieldByName(QStringLiteral("Bauteilname")).asString());
    catalogue.post();
}

void ShowEconomicFactors(const TProjektClass& w, const std::function<QWidget*(const QString&)>& control)
{
    TEconomicFactorTexts t;
    try {
        w.CalcEconomicFactors(t);
    } catch (const std::exception&) {
        return;
    }
    const std::pair<const char*, QString*> out[] = {
        {"edtMWE", &t.MWE}, {"edtMWW", &t.MWW}, {"edtepn", &t.epn}, {"edtapn", &t.apn}, {"edtFakTech", &t.FakTech}};
    for (const auto& [name, text] : out)
        if (auto* e = qobject_cast<QLineEdit*>(control(QString::fromLatin1(name))))
            e->setText(*text);
}

} // namespace wb::project
