#pragma once
// A variant with zones 4 "Wohnen" and 5 "Büro" (table, kernel and zone data) and 6 (kernel only), a
// kernel building and helpers that append building-services rows.
#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/transfer/ServicesTransfer.h"
#include "project/economy/TProjectEconomy.h"
#include "project/model/ProjectModel.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace wb::kernel::transfer::test {

using Row = std::vector<std::pair<const char*, QVariant>>;

struct Variant {
    wb::project::TProjectModel model{QString(), QString(), false};
    wb::project::TProjectEconomy economy{model};
    TKernelVariants kernel;
    std::vector<std::pair<QString, int>> messages;
    std::unique_ptr<TServicesTransfer> transfer;

    explicit Variant(int projectKind = 3)
    {
        model.NewProject();
        model.ProjectKind = projectKind;
        economy.StromKernelId = QStringLiteral("id_Electrical");
        TKernelVariant& v = kernel[0];
        v.Building = std::make_unique<KernelBuilding>(KernelContext{KernelSchema::shipped(), {}});
        for (const auto& [id, name] : {std::pair{4, QStringLiteral("Wohnen")}, std::pair{5, QStringLiteral("Büro")}}) {
            v.Building->create(QStringLiteral("Zone"), QStringLiteral("z_%1").arg(id), name);
            v.ZDaten.Add(id, name);
            wb::shell::MemTable& z = *model.VariantTables(0)->ZonenTabelle;
            z.append();
            z.fieldByName(QStringLiteral("ID")).setValue(id);
            z.fieldByName(QStringLiteral("Bezeichnung")).setValue(name);
            z.post();
        }
        // a zone of the kernel without zone data
        v.Building->create(QStringLiteral("Zone"), QStringLiteral("z_6"), QStringLiteral("Lager"));
        TTransferEnv env;
        env.model = &model;
        env.economy = &economy;
        env.kernel = &kernel;
        env.message = [this](const QString& t, int l) { messages.emplace_back(t, l); };
        transfer = std::make_unique<TServicesTransfer>(env);
    }
    KernelBuilding& building() { return *kernel[0].Building; }
    TPlantProtocols& protocols() { return kernel[0].Protokolle; }
    TKernelCertificate& certificate() { return kernel[0].Certificate; }
    void add(const Row& row)
    {
        wb::shell::MemTable& e = *model.VariantTables(0)->EnergieTabelle;
        e.append();
        for (const auto& [f, v] : row)
            e.fieldByName(QString::fromUtf8(f)).setValue(v);
        e.post();
    }
    void run() { transfer->TransferServicesToKernel(0); }
    // The message of the transfer, empty when it passed.
    QString failure()
    {
        try {
            run();
        } catch (const wb::EGUIException& e) {
            return e.message();
        }
        return {};
    }
};

// A central circuit with its unit, a transfer, three pipe kinds, the pump, an indirect storage and a
// condensing boiler (rows entered out of order).
inline void centralDHW(Variant& v)
{
    v.add({{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 7}, {"SBNr", 20}, {"Bezeichnung", QString::fromUtf8("BW-Kessel")},
           {"Zone", 2}, {"Energie", 2}, {"Baujahr", 2010}, {"I1", 1}, {"I3", 0}, {"B2", true}, {"W8", 24.0}});
    v.add({{"ID", 30}, {"Typ", 1}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", QString::fromUtf8("Bad")}, {"Zone", 4},
           {"UDeckung", 100}});
    v.add({{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", QString::fromUtf8("Kreis")}, {"I1", 0}, {"I2", 1},
           {"I3", 2}, {"EEH1ID", 20}, {"EEH1D", 100.0}, {"W1", 24.0}});
    v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QString::fromUtf8("Zentrale")}});
    v.add({{"ID", 40}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", QString::fromUtf8("V")},
           {"ZoneList", QString::fromUtf8(";4;5;")}, {"I1", 0}, {"W1", 12.5}});
    v.add({{"ID", 41}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 2}, {"SBNr", 10}, {"Bezeichnung", QString::fromUtf8("S")},
           {"ZoneList", QString::fromUtf8(";1;")}, {"I1", 3}});
    v.add({{"ID", 42}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 3}, {"SBNr", 10}, {"Bezeichnung", QString::fromUtf8("A")},
           {"ZoneList", QString::fromUtf8(";2;")}, {"I1", 2}, {"W2", 0.3}});
    v.add({{"ID", 50}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 4}, {"SBNr", 10}, {"Bezeichnung", QString::fromUtf8("Pumpe")},
           {"B1", true}, {"I1", 1}, {"I2", 0}, {"W1", 25.0}});
    v.add({{"ID", 60}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 20}, {"Bezeichnung", QString::fromUtf8("Speicher")},
           {"Zone", 3}, {"W1", 300.0}});
}

} // namespace wb::kernel::transfer::test
