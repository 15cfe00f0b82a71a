#pragma once
// Certificate inputs for tests.
#include "project/composition/Certificate.h"

namespace wbtest {

// A residential new building that passes every check.
inline wb::project::TCertificateInput passingCertificate()
{
    wb::project::TCertificateInput in;
    in.Strasse = "Hauptstraße 1";
    in.PLZ = "80331";
    in.Ort = "München";
    in.Baujahr = 2020;
    in.BjAnlage = 2020;
    in.Anlass = 1;
    in.Modus = 1;
    in.ProjectKind = 1;
    in.Qe = 50;
    in.EnEVErfuellt = true;
    in.EEWaermeGErfuellung = 1.0;
    in.PostcodeKnown = [](int plz) { return plz == 80331; };
    return in;
}

} // namespace wbtest
