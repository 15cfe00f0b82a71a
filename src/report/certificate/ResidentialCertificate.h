#pragma once
// The five pages of the residential energy certificate of one variant.
#include "report/certificate/CertificatePage.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <functional>

namespace wb::project {
class IReportProject;
}

namespace wb::report::certificate {

// What the run gives the certificate: the project and variant, the certificate mode of the
// window and the program's settings.
struct CertificateRun {
    wb::project::IReportProject* Project = nullptr;
    int Variant = 0;
    bool Draft = false; // preliminary copy ("VORABZUG", no registration number)
    // 1 new building, 2 the same simplified, 3 free calculation, 4 existing building with the
    // demand-based or consumption-based option; the extension or conversion of an existing building.
    int Modus = 1;
    bool Bedarfsausweis = false, Verbrauchsausweis = false, Umbau = false;
    IssuerSettings Issuer;
    QImage Photo;        // the project's first picture (none: the box stays empty)
    QString ResourceDir; // with '/'
    QDate Today;         // the issue date when "EAW_Date" is empty
    std::function<void(int level, const QString& text)> Log; // message log (2 warning)
    std::function<void(const QString& text)> SetLabel;       // the progress label "Label2"
    std::function<void(int steps)> StepProgress;             // of 10000

    bool DemandCertificate() const { return Modus == 1 || Modus == 2 || (Modus == 4 && Bedarfsausweis); }
    bool ConsumptionCertificate() const { return Modus == 4 && Verbrauchsausweis; }
};

// Draws pages 1..5, each handed to insert before the next begins. A wrong text file raises
// EInternException before any page; a missing picture EGUIException naming it.
void DrawCertificateWG(const CertificateRun& run, const std::function<void(const PagePicture&)>& insert);
// The pages into the document at 17 cm width.
void DrawCertificateWG(ReportDocument& doc, const CertificateRun& run);

class ProjectFields;
// The rows of the page "Empfehlungen" of mode 4 (in.Modus): the tip and combination variants looked
// up and recalculated when the project flags them, their rows (tipsAndCombinations false: none)
// with the warnings of switched-off variants, then the three free rows; the number of rows.
int DrawRecommendationRows(CertificatePage& page, const CertificateRun& in, const ProjectFields& pt, bool tipsAndCombinations);

} // namespace wb::report::certificate
