#pragma once
// The efficiency-scale pictures of the reports: a scale background of the Resource folder with the
// variant's demand marked by arrows, texts and, for residential buildings, the efficiency classes.
#include <QImage>
#include <QString>

namespace wb::report {
class TfrmAusgabe;
}

namespace wb::report::sections {

// What a scale picture reads of the variant (per-m² values are demand / area).
struct ScaleInputs {
    bool residential = true; // project kinds 1 and 3; 2 non-residential
    double area = 0;         // reference area, m²
    double Qp = 0, Qe = 0;   // annual primary and final energy demand, kWh/a
    double requirement = 0;  // EnEV requirement of a new building, kWh/(m²a)
    double comparison = 0;   // comparison value of a modernised old building, kWh/(m²a)
    QString resourceDir;     // with '/'
};

// Forms 48, 53 and 54 as pictures; a missing picture raises EGUIException naming it.
QImage PrimaryEnergyScaleImage(const ScaleInputs& in);
QImage FinalEnergyScaleImage(const ScaleInputs& in);
QImage FinalAndPrimaryEnergyScaleImage(const ScaleInputs& in);

// A scale picture of form 48, 53 or 54 encoded as PNG, drawn and encoded once while its inputs
// and picture files stay the same (Qt's PNG writer takes most of a report's time for it).
struct EncodedScale {
    QByteArray png;
    QSize pixels;
    QImage image;   // what png holds
};
EncodedScale EncodedScalePicture(int form, const ScaleInputs& in);

// The positions the pictures use: the residential arrow e (2840 for 250 kWh/(m²a), above it
// 2940, negative 0), the non-residential v on a full scale F (above F 2840, negative 0; F ≤ 0:
// 0), the residential primary-energy arrow g of form 48 (at most 1780).
int ResidentialArrow(double value, double factor);
int NonResidentialArrow(double value, int fullScale);
int PrimaryArrow48(double value);

// The sections: the picture inserted at 17 cm across the page, then a new paragraph.
void DrawPrimaryEnergyScale(TfrmAusgabe& frm, int variant, qint64 blockId);
void DrawFinalEnergyScale(TfrmAusgabe& frm, int variant, qint64 blockId);
void DrawFinalAndPrimaryEnergyScale(TfrmAusgabe& frm, int variant, qint64 blockId);

} // namespace wb::report::sections
