#pragma once
// A project that passes every check: each text "Beispieltext" unless its bounds need another,
// numbers 1, economy at 15 % ancillary costs, future prices at their reference, 3 packages of
// 4 components, every picture slot filled. Findings are collected as (level, text) pairs.

#include "roadmap/log/Logger.h"
#include "roadmap/model/ModelClasses.h"
#include "support/QStringPrinter.h"

#include <QMetaProperty>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable texts in test failures.

namespace wbtest {

using Finding = std::pair<QString, QString>; // level name, text
using Findings = std::vector<Finding>;

inline Finding err(const QString& t) { return {QStringLiteral("ERROR"), t}; }
inline Finding warn(const QString& t) { return {QStringLiteral("WARN"), t}; }

// A logger that captures its lines; findings() parses them.
class CapturingLogger {
public:
    CapturingLogger() { logger.addSink(std::make_shared<stufenweg::CaptureSink>(&text)); }
    Findings findings() const
    {
        Findings out;
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype i = line.indexOf(QStringLiteral(" - "));
            out.emplace_back(line.left(i), line.mid(i + 3));
        }
        return out;
    }
    stufenweg::Logger logger{QStringLiteral("test")};
    QString text;
};

inline void fillValid(QObject* o)
{
    if (!o || qobject_cast<iSFP::TKivStringList*>(o))
        return;
    if (auto* l = qobject_cast<iSFP::TModelList*>(o)) {
        for (QObject* e : l->entryObjects())
            fillValid(e);
        return;
    }
    const QMetaObject* mo = o->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QByteArray name = p.name();
        if (p.metaType().flags() & QMetaType::PointerToQObject) {
            fillValid(p.read(o).value<QObject*>());
            continue;
        }
        if (!p.isWritable() || name == "objectName" || name == "GUID" || name.endsWith("WC") || p.isEnumType())
            continue;
        if (p.metaType().id() == QMetaType::QString) {
            QString v = QStringLiteral("Beispieltext");
            if (name == "PLZ")
                v = QStringLiteral("12345");
            else if (name == "software_version")
                v = QStringLiteral("1.0");
            else if (name == "bafa_berater_nr")
                v = QStringLiteral("123456");
            else if (name == "bafa_vorgangs_nr")
                v = QStringLiteral("654321");
            else if (name == "arbeitspreisErlaeuterung")
                v = QString();
            p.write(o, v);
        } else if (p.metaType().id() == QMetaType::Double) {
            p.write(o, 1.0);
        } else if (p.metaType().id() == QMetaType::Int) {
            p.write(o, name == "baujahr" ? 1975 : name == "WRG_Grad" ? 80 : 1);
        }
    }
}

inline iSFP::TiSFPProjekt* makeValidProjekt(int packages = 3, int components = 4)
{
    using namespace iSFP;
    auto* p = new TiSFPProjekt();
    for (int i = 0; i < 2; ++i)
        p->energietraeger()->energietraegerHeute()->append(new TEnergietr());
    for (int i = 0; i < 2; ++i)
        p->energietraeger()->energietraegerZukunft()->append(new TEnergietrZukunft());
    for (int i = 0; i < 2; ++i)
        p->texte()->regenerativ_energie_nutzung()->append(new TStringpaar());
    p->fotos()->setgebaeudefoto_zustand(new TSFPImageQuelle());
    p->fotos()->setgebaeudefoto_fahrplan(new TSFPImageQuelle());
    for (int i = 0; i < packages; ++i) {
        auto* mp = new TMassnahmenpaket();
        for (int j = 0; j < components; ++j) {
            auto* k = new TSanierungskomponente();
            k->prinzipskizzen()->append(new TSFPImageBeschreibung());
            mp->sanierungskomponenten()->append(k);
        }
        p->massnahmenpakete()->append(mp);
    }
    fillValid(p);
    TWirtschaftlichkeit* w = p->wirtschaftlichkeit();
    w->setinstandsetzungskosten(10000.0);
    w->setbaunebenkosten(1500.0);
    w->setenergiebedingteMehrkosten_Gesamtsanierung(0.0);
    w->setbaunebenkosten_Gesamtsanierung(1500.0);
    QList<TEnergietrZukunft*> future{p->energietraeger()->energietraegerStromZukunft()};
    future += *p->energietraeger()->energietraegerZukunft();
    for (TEnergietrZukunft* z : future) {
        z->setart(Enums::EA_ERDGAS);
        z->setarbeitspreis(0.085);
    }
    return p;
}

} // namespace wbtest
