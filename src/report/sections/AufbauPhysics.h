#pragma once
// The building-physics form of construction build-ups: layer tables, R_T with its upper and
// lower limit, corrections and U, area mass, minimum thermal protection, heat capacity,
// amplitude ratio, the monthly condensation balance and the Glaser diagrams.
#include "components/physics/PhysicsTypes.h"

#include <QtGlobal>

namespace wb::report {

class TfrmAusgabe;

// The climate the sections compute with: the project's, or the standard block climate with
// empty months when the project has none.
void SectionClimate(TfrmAusgabe& frm, wb::components::TGlaserKlima& glaser, wb::components::TMonatsKlima& monat);

// Every construction of AufbauTabelle marked "Drucken", computed and written; key names the tables.
void WriteAufbauPhysicsSection(TfrmAusgabe& frm, int variant, qint64 key);

// One computed build-up; AufbauTabelle's current row must be its construction.
void WriteAufbauPhysics(TfrmAusgabe& frm, const wb::components::TBTDaten& d, bool withHeatCapacity, qint64 key);

} // namespace wb::report
