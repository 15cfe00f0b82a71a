// Computed properties, change connections and the other hand-written members of the model.
#include "roadmap/model/ModelClasses.h"

#include "roadmap/log/Logger.h"
#include "roadmap/model/ProjektFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImage>
#include <QMap>
#include <QMetaProperty>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace iSFP {

namespace {

double annuityFactor()
{
    const double q = 1.02;
    const double i = 0.02;
    const double qn = std::pow(q, 20.0);
    return qn * i / (qn - 1.0);
}

double max0(double v)
{
    return std::max(0.0, v);
}

} // namespace

namespace {

// The visible area of a Base64 JPEG cut out and encoded again as Base64 JPEG (the whole picture
// for an empty area); empty when it cannot be read or the area lies outside.
QByteArray cutVisibleArea(const QByteArray& stream, const QRect& visibleArea)
{
    QImage image;
    if (!image.loadFromData(QByteArray::fromBase64(stream), "JPG"))
        return QByteArray();
    QImage cut;
    if (visibleArea.isEmpty()) {
        cut = image;
    } else {
        // Clipped to the picture, so a stored area far past the edge cannot allocate a huge image.
        const int left = std::max(visibleArea.left(), 0);
        const int top = std::max(visibleArea.top(), 0);
        const int right = std::min(visibleArea.right(), image.width() - 1);
        const int bottom = std::min(visibleArea.bottom(), image.height() - 1);
        if (left > right || top > bottom)
            return QByteArray();
        QRect r;
        r.setCoords(left, top, right, bottom);
        cut = image.copy(r);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!cut.save(&buffer, "JPG", -1))
        return QByteArray();
    return out.toBase64();
}

} // namespace

// --- pictures ---

QByteArray TSFPImage::streamWC() const
{
    return m_stream ? QByteArray(*m_stream) : QByteArray();
}

QByteArray TSFPImage::streamRectedWC() const
{
    if (!m_stream || m_stream->isEmpty())
        return QByteArray();
    if (rectWidth(m_visibleArea) == 0 && rectHeight(m_visibleArea) == 0)
        return QByteArray(*m_stream);
    // The printed pages read this once per page and picture: the cut is kept with the stream it
    // was made from (a stream changed in place no longer shares its data) and the area.
    const QVariantList kept = property("streamRectedKept").toList();
    if (kept.size() == 3 && kept[0].toByteArray().isSharedWith(*m_stream) && kept[1].toRect() == m_visibleArea)
        return kept[2].toByteArray();
    const stufenweg::MessageSubject subject(pictureName(this));
    const QByteArray cut = cutVisibleArea(*m_stream, m_visibleArea);
    const_cast<TSFPImage*>(this)->setProperty("streamRectedKept", QVariantList{*m_stream, m_visibleArea, cut});
    return cut;
}

TSFPImage* TSFPImage::clone()
{
    auto* c = new TSFPImage();
    QByteArray* fresh = c->stream();
    c->setstream(new QByteArray(m_stream ? *m_stream : QByteArray()));
    delete fresh;
    c->setvisibleArea(m_visibleArea);
    return c;
}

void TSFPImage::fitVisibleArea(double ratio)
{
    if (!m_stream)
        return;
    setProperty("dummy", false);
    // the picture's size from its header, as reading the whole picture would give it
    const stufenweg::MessageSubject subject(pictureName(this));
    QByteArray data = QByteArray::fromBase64(*m_stream);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.canRead() ? reader.size() : QSize();
    if (size.isValid() && reader.autoTransform() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        size.transpose();
    const int W = size.isValid() ? size.width() : 0;
    const int H = size.isValid() ? size.height() : 0;
    if (ratio == 0.0) {
        setvisibleArea(QRect(0, 0, W, H));
        return;
    }
    const QSize S = QSize(W, truncToInt(W / ratio)).boundedTo(QSize(truncToInt(H * ratio), H));
    QRect area;
    const int w = rectWidth(m_visibleArea);
    const int h = rectHeight(m_visibleArea);
    if (w == 0 && h == 0) {
        area = QRect(QPoint(0, 0), S);
        area.moveCenter(QRect(0, 0, W, H).center());
    } else {
        const QSize T = QSize(w, truncToInt(w / ratio)).boundedTo(QSize(truncToInt(h * ratio), h));
        const QSize U = S.boundedTo(T);
        const int x = m_visibleArea.left();
        const int y = m_visibleArea.top();
        area.setCoords(x, y, int(qint64(x) + U.width() - 1), int(qint64(y) + U.height() - 1));
    }
    setvisibleArea(area);
}

// --- addresses ---

QString TBaseAdresse::PLZ_Ort() const
{
    return (m_PLZ + QLatin1Char(' ') + m_ort).trimmed();
}

void TBaseAdresse::initConnections_TBaseAdresse()
{
    connect(this, &TBaseAdresse::PLZChanged, this, [this] { Q_EMIT PLZ_OrtChanged(PLZ_Ort()); });
    connect(this, &TBaseAdresse::ortChanged, this, [this] { Q_EMIT PLZ_OrtChanged(PLZ_Ort()); });
}

QString TEigentuemer::PLZ_Ort() const
{
    return (m_PLZ + QLatin1Char(' ') + m_ort).trimmed();
}

void TEigentuemer::initConnections_TEigentuemer()
{
    connect(this, &TEigentuemer::PLZChanged, this, [this] { Q_EMIT PLZ_OrtChanged(PLZ_Ort()); });
    connect(this, &TEigentuemer::ortChanged, this, [this] { Q_EMIT PLZ_OrtChanged(PLZ_Ort()); });
}

// --- balance figures ---

double TBilanzKennwerteAllgemein::A_huelleVe() const
{
    if (m_Ve == 0.0)
        return 0.0;
    return m_A_huelle / m_Ve;
}

void TBilanzKennwerteAllgemein::initConnections_TBilanzKennwerteAllgemein()
{
    connect(this, &TBilanzKennwerteAllgemein::A_huelleChanged, this,
            [this] { Q_EMIT A_huelleVeChanged(A_huelleVe()); });
    connect(this, &TBilanzKennwerteAllgemein::VeChanged, this,
            [this] { Q_EMIT A_huelleVeChanged(A_huelleVe()); });
}

namespace {
TBilanzKennwerteEnergieIst* presentEnergy(TiSFPProjekt* p)
{
    if (!p || !p->bilanz())
        return nullptr;
    return p->bilanz()->energie();
}
} // namespace

double TBilanzKennwerteEnergie::Qp_spez_Einspar() const
{
    const TBilanzKennwerteEnergieIst* e = presentEnergy(m_projekt);
    if (!e)
        return 0.0;
    const double P = e->Qp_spez();
    if (P == 0.0)
        return 0.0;
    return 100.0 - ((m_Qp_spez * 100.0) / P);
}

double TBilanzKennwerteEnergie::Qe_spez_Einspar() const
{
    const TBilanzKennwerteEnergieIst* e = presentEnergy(m_projekt);
    if (!e)
        return 0.0;
    const double E = e->Qe_spez();
    if (E == 0.0)
        return 0.0;
    return 100.0 - ((m_Qe_spez * 100.0) / E);
}

double TBilanzKennwerteEnergie::Qe() const
{
    if (!m_projekt || !m_projekt->bilanz() || !m_projekt->bilanz()->allgemein())
        return 0.0;
    return m_projekt->bilanz()->allgemein()->AN() * m_Qe_spez;
}

void TBilanzKennwerteEnergie::initConnections_TBilanzKennwerteEnergie()
{
    connect(this, &TBilanzKennwerteEnergie::Qp_spezChanged, this,
            [this] { Q_EMIT Qp_spez_EinsparChanged(Qp_spez_Einspar()); });
    connect(this, &TBilanzKennwerteEnergie::Qe_spezChanged, this,
            [this] { Q_EMIT Qe_spez_EinsparChanged(Qe_spez_Einspar()); });
    connect(this, &TBilanzKennwerteEnergie::Qe_spezChanged, this, [this] { Q_EMIT QeChanged(Qe()); });
}

double TBilanzKennwerteEnergieIst::Q_Bilanzsumme() const
{
    return ((m_Q_huelle + m_Q_lueftung) + m_Q_warmwasser) + m_Q_anlage;
}

namespace {
double share(double field, double sum)
{
    if (sum == 0.0)
        return 0.0;
    return (field * 100.0) / sum;
}
} // namespace

float TBilanzKennwerteEnergieIst::Q_huelleAnteilProz() const { return float(share(m_Q_huelle, Q_Bilanzsumme())); }
float TBilanzKennwerteEnergieIst::Q_lueftungAnteilProz() const { return float(share(m_Q_lueftung, Q_Bilanzsumme())); }
float TBilanzKennwerteEnergieIst::Q_warmwasserAnteilProz() const { return float(share(m_Q_warmwasser, Q_Bilanzsumme())); }
float TBilanzKennwerteEnergieIst::Q_anlageAnteilProz() const { return float(share(m_Q_anlage, Q_Bilanzsumme())); }
float TBilanzKennwerteEnergieIst::Q_interneGewinneAnteilProz() const { return float(share(m_Q_interneGewinne, Q_Bilanzsumme())); }
float TBilanzKennwerteEnergieIst::Q_solareGewinneAnteilProz() const { return float(share(m_Q_solareGewinne, Q_Bilanzsumme())); }

void TBilanzKennwerteEnergieIst::initConnections_TBilanzKennwerteEnergieIst()
{
    using E = TBilanzKennwerteEnergieIst;
    auto sum = [this] { Q_EMIT Q_BilanzsummeChanged(Q_Bilanzsumme()); };
    connect(this, &E::Q_huelleChanged, this, sum);
    connect(this, &E::Q_lueftungChanged, this, sum);
    connect(this, &E::Q_warmwasserChanged, this, sum);
    connect(this, &E::Q_anlageChanged, this, sum);

    auto huelle = [this] { Q_EMIT Q_huelleAnteilProzChanged(share(m_Q_huelle, Q_Bilanzsumme())); };
    connect(this, &E::Q_huelleChanged, this, huelle);
    connect(this, &E::Q_BilanzsummeChanged, this, huelle);
    auto lueftung = [this] { Q_EMIT Q_lueftungAnteilProzChanged(share(m_Q_lueftung, Q_Bilanzsumme())); };
    connect(this, &E::Q_lueftungChanged, this, lueftung);
    connect(this, &E::Q_BilanzsummeChanged, this, lueftung);
    auto warmwasser = [this] { Q_EMIT Q_warmwasserAnteilProzChanged(share(m_Q_warmwasser, Q_Bilanzsumme())); };
    connect(this, &E::Q_warmwasserChanged, this, warmwasser);
    connect(this, &E::Q_BilanzsummeChanged, this, warmwasser);
    auto anlage = [this] { Q_EMIT Q_anlageAnteilProzChanged(share(m_Q_anlage, Q_Bilanzsumme())); };
    connect(this, &E::Q_anlageChanged, this, anlage);
    connect(this, &E::Q_BilanzsummeChanged, this, anlage);
    auto intern = [this] { Q_EMIT Q_interneGewinneAnteilProzChanged(share(m_Q_interneGewinne, Q_Bilanzsumme())); };
    connect(this, &E::Q_interneGewinneChanged, this, intern);
    connect(this, &E::Q_BilanzsummeChanged, this, intern);
    auto solar = [this] { Q_EMIT Q_solareGewinneAnteilProzChanged(share(m_Q_solareGewinne, Q_Bilanzsumme())); };
    connect(this, &E::Q_solareGewinneChanged, this, solar);
    connect(this, &E::Q_BilanzsummeChanged, this, solar);
}

// --- roadmap figures ---

double TSFPKennwerteKennwerte::co2_emissionEinspar() const
{
    if (!m_projekt || !m_projekt->kennwerte_sfp() || !m_projekt->kennwerte_sfp()->kennwerte())
        return 0.0;
    const double b = m_projekt->kennwerte_sfp()->kennwerte()->co2_emission();
    if (b == 0.0)
        return 0.0;
    return 100.0 - (m_co2_emission * 100.0) / b;
}

void TSFPKennwerteKennwerte::initConnections_TSFPKennwerteKennwerte()
{
    connect(this, &TSFPKennwerteKennwerte::co2_emissionChanged, this,
            [this] { Q_EMIT co2_emissionEinsparChanged(co2_emissionEinspar()); });
}

// --- energy carriers ---

QString TStringpaar::getregenerative_art_zusatz() const
{
    return m_regenerative_art + QStringLiteral(", ") + m_regenerative_zusatz;
}

// --- economics ---

double TWirtschaftlichkeit::instandsetzungskosten_anu() const { return m_annuitaet * m_instandsetzungskosten; }
double TWirtschaftlichkeit::baunebenkosten_anu() const { return m_annuitaet * m_baunebenkosten; }

double TWirtschaftlichkeit::baunebenkostenProz() const
{
    if (m_instandsetzungskosten == 0.0)
        return 0.0;
    return m_baunebenkosten / m_instandsetzungskosten * 100.0;
}

double TWirtschaftlichkeit::baunebenkosten_Gesamtsanierung_anu() const
{
    return m_annuitaet * m_baunebenkosten_Gesamtsanierung;
}

double TWirtschaftlichkeit::baunebenkosten_GesamtsanierungProz() const
{
    const double d = m_energiebedingteMehrkosten_Gesamtsanierung + m_instandsetzungskosten;
    if (d == 0.0)
        return 0.0;
    return m_baunebenkosten_Gesamtsanierung / d * 100.0;
}

double TWirtschaftlichkeit::energiebedingteMehrkosten_Gesamtsanierung_anu() const
{
    return m_annuitaet * m_energiebedingteMehrkosten_Gesamtsanierung;
}

double TWirtschaftlichkeit::foerderInv_anu() const
{
    const double emk = m_energiebedingteMehrkosten_Gesamtsanierung;
    const double f = m_foerderbetrag_Gesamtsanierung;
    const double m = f > emk ? emk : f;
    return (emk - m) * m_annuitaet;
}

double TWirtschaftlichkeit::energiebedingteMehrkosten_Gesamtsanierung_abzglFoerd_anu() const
{
    return foerderInv_anu();
}

double TWirtschaftlichkeit::instandsetzungskosten_abzglFoerd_anu() const
{
    const double rest = max0(m_foerderbetrag_Gesamtsanierung - m_energiebedingteMehrkosten_Gesamtsanierung);
    return max0(m_instandsetzungskosten - rest) * m_annuitaet;
}

double TWirtschaftlichkeit::baunebenkosten_Gesamtsanierung_abzglFoerd_anu() const
{
    const double rest = max0(m_foerderbetrag_Gesamtsanierung - m_energiebedingteMehrkosten_Gesamtsanierung);
    return max0(m_baunebenkosten_Gesamtsanierung - max0(rest - m_instandsetzungskosten)) * m_annuitaet;
}

void TWirtschaftlichkeit::initConnections_TWirtschaftlichkeit()
{
    m_annuitaet = annuityFactor();
    using W = TWirtschaftlichkeit;
    auto ik = [this] { Q_EMIT instandsetzungskosten_anuChanged(instandsetzungskosten_anu()); };
    auto ikF = [this] { Q_EMIT instandsetzungskosten_abzglFoerd_anuChanged(instandsetzungskosten_abzglFoerd_anu()); };
    auto bnkP = [this] { Q_EMIT baunebenkostenProzChanged(baunebenkostenProz()); };
    auto bnkGP = [this] { Q_EMIT baunebenkosten_GesamtsanierungProzChanged(baunebenkosten_GesamtsanierungProz()); };
    auto bnkGF = [this] {
        Q_EMIT baunebenkosten_Gesamtsanierung_abzglFoerd_anuChanged(baunebenkosten_Gesamtsanierung_abzglFoerd_anu());
    };
    auto bnkA = [this] { Q_EMIT baunebenkosten_anuChanged(baunebenkosten_anu()); };
    auto bnkGA = [this] { Q_EMIT baunebenkosten_Gesamtsanierung_anuChanged(baunebenkosten_Gesamtsanierung_anu()); };
    auto emkA = [this] {
        Q_EMIT energiebedingteMehrkosten_Gesamtsanierung_anuChanged(energiebedingteMehrkosten_Gesamtsanierung_anu());
    };
    auto emkF = [this] {
        Q_EMIT energiebedingteMehrkosten_Gesamtsanierung_abzglFoerd_anuChanged(
            energiebedingteMehrkosten_Gesamtsanierung_abzglFoerd_anu());
    };
    auto fInv = [this] { Q_EMIT foerderInv_anuChanged(foerderInv_anu()); };

    connect(this, &W::instandsetzungskostenChanged, this, [=] { ik(); ikF(); bnkP(); bnkGP(); bnkGF(); });
    connect(this, &W::baunebenkostenChanged, this, [=] { bnkA(); bnkP(); });
    connect(this, &W::energiebedingteMehrkosten_GesamtsanierungChanged, this,
            [=] { ik(); ikF(); bnkGA(); bnkGF(); emkA(); emkF(); fInv(); bnkGP(); });
    connect(this, &W::foerderbetrag_GesamtsanierungChanged, this,
            [=] { ik(); ikF(); bnkGA(); bnkGF(); emkA(); emkF(); fInv(); });
    connect(this, &W::baunebenkosten_GesamtsanierungChanged, this, [=] { ik(); ikF(); bnkGA(); bnkGF(); bnkGP(); });
}

QString TWirtschaftlichkeitMP::foerderbetrag_text() const
{
    return m_foerderbetrag_text;
}

void TWirtschaftlichkeitMP::setfoerderbetrag_text(const QString& v)
{
    if (v == m_foerderbetrag_text && v.isNull() == m_foerderbetrag_text.isNull())
        return;
    m_foerderbetrag_text = v;
    Q_EMIT foerderbetrag_textChanged(m_foerderbetrag_text);
}

double TWirtschaftlichkeitMP::investition_energieeffizienz_anu() const
{
    return m_annuitaet * m_investition_energieeffizienz;
}

void TWirtschaftlichkeitMP::initConnections_TWirtschaftlichkeitMP()
{
    m_annuitaet = annuityFactor();
    connect(this, &TWirtschaftlichkeitMP::investition_energieeffizienzChanged, this,
            [this] { Q_EMIT investition_energieeffizienz_anuChanged(investition_energieeffizienz_anu()); });
}

// --- lists ---

double TMassnahmenpaketListe5::sumInvestition() const
{
    double s = 0.0;
    for (const TMassnahmenpaket* p : *this)
        s += p->wirtschaftlichkeit()->investition();
    return s;
}

double TMassnahmenpaketListe5::sumInstandsetzungskosten() const
{
    double s = 0.0;
    for (const TMassnahmenpaket* p : *this)
        s += p->wirtschaftlichkeit()->instandsetzungskosten();
    return s;
}

// --- project root ---

void TiSFPProjekt::initConnections_TiSFPProjekt()
{
    auto recompute = [this] { Q_EMIT sachverstaendige_grundChanged(sachverstaendige_grund()); };
    connect(this, &TiSFPProjekt::architekt_grundChanged, this, recompute, Qt::DirectConnection);
    connect(this, &TiSFPProjekt::statiker_grundChanged, this, recompute, Qt::DirectConnection);
    connect(this, &TiSFPProjekt::schornsteinfeger_grundChanged, this, recompute, Qt::DirectConnection);
    connect(this, &TiSFPProjekt::holzschutzgutachter_grundChanged, this, recompute, Qt::DirectConnection);
    connect(this, &TiSFPProjekt::haustechnikplaner_grundChanged, this, recompute, Qt::DirectConnection);
    connect(this, &TiSFPProjekt::sonstPlanerSachVerstChanged, this, recompute, Qt::DirectConnection);
}

QString TiSFPProjekt::sachverstaendige_grund() const
{
    QString out;
    auto add = [&out](const QString& field, const QString& prefix) {
        if (field.isEmpty())
            return;
        out += prefix + field.trimmed() + QLatin1Char('\n');
    };
    add(m_architekt_grund, QStringLiteral("Architekt, "));
    add(m_statiker_grund, QStringLiteral("Statiker, "));
    add(m_schornsteinfeger_grund, QStringLiteral("Schornsteinfeger, "));
    add(m_holzschutzgutachter_grund, QStringLiteral("Holzschutzgutachter, "));
    add(m_haustechnikplaner_grund, QStringLiteral("Fachplaner Haustechnik, "));
    add(m_sonstPlanerSachVerst, QString());
    return out.trimmed();
}

int TiSFPProjekt::getSankompSeitenZahl(int mpIdx, int sankompIdx) const
{
    int n = 3;
    if (!m_massnahmenpakete)
        return n;
    for (int i = 0; i < m_massnahmenpakete->size(); ++i) {
        const TMassnahmenpaket* mp = m_massnahmenpakete->at(i);
        n += 1;
        const TSanierungskompListe7* komps = mp ? mp->sanierungskomponenten() : nullptr;
        const int k = komps ? komps->size() : 0;
        for (int j = 0; j < k; ++j) {
            n += 1;
            if (i == mpIdx && j == sankompIdx)
                return n;
        }
        if (n % 2 != 0)
            n += 1;
        n += 1;
    }
    return n;
}

namespace {

using SourceMap = QMap<QString, QList<int>>;

void addBildQuelle(SourceMap& map, const TSFPImageQuelle* img, int page)
{
    if (!img)
        return;
    const QString key = img->bildquelle().trimmed();
    if (key.isEmpty())
        return;
    QList<int>& pages = map[key];
    if (!pages.contains(page))
        pages.append(page);
}

void addBildQuellen(SourceMap& map, const TSFPImageBeschreibungList* list, int page)
{
    if (!list)
        return;
    for (const TSFPImageBeschreibung* img : *list)
        addBildQuelle(map, img, page);
}

QString formatBildQuellen(const SourceMap& map)
{
    QString out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        out += it.key() + QStringLiteral(" S. ");
        QStringList pages;
        for (int p : it.value())
            pages << QString::number(p);
        out += pages.join(QStringLiteral(", "));
        out += QStringLiteral("; ");
    }
    out.chop(2);
    return out;
}

QString formatSeitenZahlen(const QList<int>& pages)
{
    QString out = QStringLiteral("S. ");
    for (int p : pages)
        out += QString::number(p) + QStringLiteral(", ");
    out.chop(2);
    return out;
}

int evenUp(int p)
{
    return p % 2 != 0 ? p + 1 : p;
}

} // namespace

// Page of the last component in the implementation guide.
static int lastComponentPage(const TiSFPProjekt* p, int (TiSFPProjekt::*pageOf)(int, int) const)
{
    const TMassnahmenpaketListe5* mps = p->massnahmenpakete();
    const int count = mps ? mps->size() : 0;
    if (count == 0)
        return (p->*pageOf)(-1, 0);
    const TMassnahmenpaket* last = mps->at(count - 1);
    const int k = last && last->sanierungskomponenten() ? last->sanierungskomponenten()->size() : 0;
    return (p->*pageOf)(count - 1, k - 1);
}

QString TiSFPProjekt::getbilderQuellenSFP() const
{
    SourceMap map;
    if (m_fotos) {
        addBildQuelle(map, m_fotos->titel(), 1);
        addBildQuelle(map, m_fotos->fotoHeute1(), 3);
        addBildQuelle(map, m_fotos->fotoHeute2(), 3);
        addBildQuelle(map, m_fotos->fotoHeute3(), 3);
        addBildQuelle(map, m_fotos->fotoHeute4(), 3);
        addBildQuelle(map, m_fotos->fotoHeute5(), 3);
        addBildQuelle(map, m_fotos->gebaeudefoto_zustand(), 4);
        addBildQuelle(map, m_fotos->gebaeudefoto_fahrplan(), 7);
    }
    return formatBildQuellen(map);
}

QString TiSFPProjekt::getbilderQuellenUH() const
{
    SourceMap map;
    const int count = m_massnahmenpakete ? m_massnahmenpakete->size() : 0;
    for (int i = 0; i < count; ++i) {
        const TSanierungskompListe7* komps = m_massnahmenpakete->at(i)->sanierungskomponenten();
        for (int j = 0; komps && j < komps->size(); ++j)
            addBildQuellen(map, komps->at(j)->prinzipskizzen(), getSankompSeitenZahl(i, j));
    }
    const int p = lastComponentPage(this, &TiSFPProjekt::getSankompSeitenZahl);
    const int v = evenUp(p) + 8 + (count >= 2 ? 1 : 0) + 1;
    if (m_fotos) {
        addBildQuelle(map, m_fotos->ansichten1(), v);
        addBildQuelle(map, m_fotos->ansichten2(), v);
        addBildQuelle(map, m_fotos->ansichten3(), v);
        addBildQuelle(map, m_fotos->ansichten4(), v);
    }
    return formatBildQuellen(map);
}

QString TiSFPProjekt::gettextQuellenSFP() const
{
    const QString name = m_energieberater ? m_energieberater->vorNachname() : QString();
    return name + QStringLiteral(" S. 2, 5, 6");
}

QString TiSFPProjekt::gettextQuellenUHEB() const
{
    const QString name = m_energieberater ? m_energieberater->vorNachname() : QString();
    QList<int> pages;
    const int count = m_massnahmenpakete ? m_massnahmenpakete->size() : 0;
    for (int i = 0; i < count; ++i) {
        const TSanierungskompListe7* komps = m_massnahmenpakete->at(i)->sanierungskomponenten();
        for (int j = 0; komps && j < komps->size(); ++j)
            pages.append(getSankompSeitenZahl(i, j));
    }
    if (pages.isEmpty())
        return name;
    return name + QLatin1Char(' ') + formatSeitenZahlen(pages);
}

QString TiSFPProjekt::gettextQuellenUHMifo() const
{
    const int e = evenUp(lastComponentPage(this, &TiSFPProjekt::getSankompSeitenZahl));
    return formatSeitenZahlen({e + 2, e + 3, e + 4});
}

void TiSFPProjekt::retire(QObject* o)
{
    if (o && !m_retired.contains(o))
        m_retired.append(o);
}

void TiSFPProjekt::retire(QByteArray* b)
{
    if (b && !m_retiredStreams.contains(b))
        m_retiredStreams.append(b);
}

namespace {

void collectTree(QObject* o, QSet<QObject*>& objects, QSet<QByteArray*>& streams)
{
    if (!o || objects.contains(o))
        return;
    objects.insert(o);
    if (auto* img = qobject_cast<TSFPImage*>(o)) {
        if (img->stream())
            streams.insert(img->stream());
    }
    if (auto* list = qobject_cast<TModelList*>(o)) {
        for (QObject* e : list->entryObjects())
            collectTree(e, objects, streams);
    }
    const QMetaObject* mo = o->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!(p.metaType().flags() & QMetaType::PointerToQObject))
            continue;
        collectTree(p.read(o).value<QObject*>(), objects, streams);
    }
}

} // namespace

// The root frees the whole tree: every object reachable from it and every retired one, once.
TiSFPProjekt::~TiSFPProjekt()
{
    QSet<QObject*> objects;
    QSet<QByteArray*> streams;
    collectTree(this, objects, streams);
    for (QObject* o : std::as_const(m_retired))
        collectTree(o, objects, streams);
    for (QByteArray* b : std::as_const(m_retiredStreams))
        streams.insert(b);
    objects.remove(this);
    for (QObject* o : std::as_const(objects))
        delete o;
    for (QByteArray* b : std::as_const(streams))
        delete b;
}

} // namespace iSFP

namespace iSFP {

void destroyModelTree(QObject* root)
{
    QSet<QObject*> objects;
    QSet<QByteArray*> streams;
    collectTree(root, objects, streams);
    for (QObject* o : std::as_const(objects))
        delete o;
    for (QByteArray* b : std::as_const(streams))
        delete b;
}

} // namespace iSFP
