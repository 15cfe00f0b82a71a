#include "components/construction/BuildUpEditor.h"

#include "cad/geometry/VekTypes.h"
#include "components/physics/LayerMemo.h"
#include "components/physics/Numbers.h"
#include "project/services/PhysicsRows.h"
#include "shell/util/Helpers.h"

#include <QRegularExpression>
#include <cmath>

namespace wb::components {

using shell::Field;
using shell::FieldEvent;
using shell::MemTable;

namespace {

int roundHalfEven(double v)
{
    try {
        return wb::cad::RoundToInt(v);
    } catch (const std::exception&) {
        return 0;
    }
}

QString fmt3(double v) { return FormatFixed(v, 3); }

} // namespace

TResultTexts ResultTexts(const TBTDaten& d)
{
    TResultTexts t;
    t.UWert = fmt3(d.UWert) + QStringLiteral(" W/(m²K)");
    t.RWert = fmt3(d.RWert) + QStringLiteral(" (m²K)/W");
    int best = -1;
    double mass = 0.0001;
    for (int c = 0; c <= d.FallHigh && c < int(d.Tauwasser.size()); ++c)
        if (d.Tauwasser[size_t(c)] > mass) {
            mass = d.Tauwasser[size_t(c)];
            best = c;
        }
    auto grams = [](double kg) { return kg <= 0.001 ? QString() : FormatFixed(kg * 1000, 0) + QStringLiteral(" g/m²"); };
    if (best >= 0) {
        t.Tauwasser = grams(mass);
        t.Verdunstung = grams(d.Verdunstung[size_t(best)]);
    }
    if (d.Daempfung[0] > 0.001f)
        t.TAV = fmt3(1.0 / d.Daempfung[0]);
    if (d.Phase[0] > 0.001f)
        t.Phase = FormatFixed(d.Phase[0], 1) + QStringLiteral(" h");
    return t;
}

TGlaserKlima DefaultGlaserKlima() { return {-5.0f, 20.0f, 80, 50, 2160, 1200.0f, 1700.0f, 2160}; }

TMonatsKlima DefaultMonatsKlima()
{
    static constexpr float outside[12] = {-1.3f, 0.6f, 4.1f, 9.5f, 12.9f, 15.7f, 18.0f, 18.3f, 14.4f, 9.1f, 4.7f, 1.3f};
    TMonatsKlima m;
    for (size_t i = 0; i < 12; ++i) {
        m.ThetaI[i] = 20.0f;
        m.ThetaE[i] = outside[i];
        m.RelFi[i] = 0.6f;
        m.RelFa[i] = 0.8f;
    }
    return m;
}

QString NameThicknessText(double mm)
{
    // FormatFloat("#.## "): two decimals at most, no zeros that carry nothing
    const double cm = std::round(mm / 10.0 * 100.0) / 100.0;
    QString s = QString::number(cm, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s == QStringLiteral("0"))
        s.clear();
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s + QLatin1Char(' ');
}

QString AutomaticName(const QString& typeAbbreviation, const std::vector<TLayerData>& layers)
{
    QString name = typeAbbreviation + QLatin1Char(' ');
    for (const TLayerData& l : layers) {
        name += NameThicknessText(l.Dicke);
        if (l.Typ == ltInhomogenSenkrecht || l.Typ == ltInhomogenWaagrecht)
            name += QStringLiteral("%1 (b=%2) + %3 (b=%4); ")
                        .arg(l.Abkuerzung1)
                        .arg(l.Abstand - l.Breite)
                        .arg(l.Abkuerzung2)
                        .arg(l.Breite);
        else
            name += l.Abkuerzung1 + (l.Typ == 1 ? QStringLiteral(" (K)") : QString()) + QStringLiteral("; ");
    }
    return name;
}

QStringList ConstructionTypeNames(MemTable& types)
{
    QStringList names{QStringLiteral("Unbekannt")};
    types.first();
    while (!types.eof()) {
        const int nr = types.fieldByName(QStringLiteral("Nr.")).asInteger();
        while (names.size() < nr && names.size() < 100)
            names << QStringLiteral("Unbekannt");
        names << types.fieldByName(QStringLiteral("Bauteiltyp")).asString();
        types.next();
    }
    return names;
}

TBuildUpEditor::TBuildUpEditor(const TBuildUpContext& context) : m_ctx(context), m_d(std::make_unique<TBTDaten>())
{
    m_unit = m_ctx.UseCentimetres ? 10 : 1;
    m_glaser = DefaultGlaserKlima();
    m_monat = DefaultMonatsKlima();
    if (m_ctx.Owner) {
        TGlaserKlima g;
        TMonatsKlima m;
        if (m_ctx.Owner->ProjectClimate(g, m)) {
            m_glaser = g;
            m_monat = m;
        }
    }
    if (m_ctx.Mode == 0)
        m_ctx.Dataset->events().beforePost = [this](MemTable&) { BeforePost(); };
    else
        TypeChange(); // the loading flag keeps it from calculating
}

TBuildUpEditor::~TBuildUpEditor()
{
    // handlers that call into this object go with it
    if (m_ctx.Mode == 0 && !m_closed)
        m_ctx.Dataset->events().beforePost = {};
    Field kkorr = m_ctx.Dataset->findField(QStringLiteral("kkorr"));
    if (kkorr.isValid())
        kkorr.onChange() = FieldEvent{};
}

void TBuildUpEditor::ensureEdit()
{
    MemTable& ds = *m_ctx.Dataset;
    if (ds.state() != shell::DataSetState::Edit && ds.state() != shell::DataSetState::Insert)
        ds.edit();
}

void TBuildUpEditor::setValueIfPresent(const QString& field, const QVariant& v)
{
    Field f = m_ctx.Dataset->findField(field);
    if (f.isValid())
        f.setValue(v);
}

int TBuildUpEditor::category()
{
    Field f = m_ctx.Dataset->findField(QStringLiteral("Kategorie"));
    return f.isValid() ? f.asInteger() : 0;
}

bool TBuildUpEditor::autonameApplies() { return m_ctx.Autoname && category() != 3; }

bool TBuildUpEditor::locateType()
{
    if (!m_ctx.Types)
        return false;
    const QVariant typ = m_ctx.Dataset->fieldByName(QStringLiteral("Bauteiltyp")).value();
    return m_ctx.Types->locate(QStringLiteral("Nr."), typ);
}

TLayerRow TBuildUpEditor::NewRow() const
{
    TLayerRow r;
    r.Dicke = m_unit == 10 ? 1.0 : 10.0;
    r.Breite = 60.0 / m_unit;
    r.Abstand = 625.0 / m_unit;
    r.Versatz = 0;
    return r;
}

void TBuildUpEditor::Select(int index, TActiveLookup lookup)
{
    const bool valid = index >= 0 && index < Count();
    m_selected = valid ? index : -1;
    m_active = valid ? lookup : TActiveLookup::None;
}

QString TBuildUpEditor::ThicknessText(double value) const { return FormatFixed(value, m_unit == 10 ? 2 : 1); }

QString TBuildUpEditor::RibText(double value) const { return FormatFixed(value, m_unit == 10 ? 1 : 0); }

void TBuildUpEditor::SetLayer(int index, const TLayerRow& row)
{
    if (index < 0 || index >= Count())
        return;
    m_rows[size_t(index)] = row;
    Recalculate();
}

void TBuildUpEditor::ChooseMaterial(const QString& guid)
{
    if (m_selected < 0 || m_active == TActiveLookup::None)
        return;
    TLayerRow& r = m_rows[size_t(m_selected)];
    QString& target = m_active == TActiveLookup::Material ? r.GUID : r.RippeGUID;
    if (target != guid)
        target = guid;
    Recalculate();
}

void TBuildUpEditor::NewLayer()
{
    if (Count() >= kMaxLayers)
        return;
    m_rows.push_back(NewRow());
    Select(Count() - 1, TActiveLookup::Material);
}

void TBuildUpEditor::InsertLayer()
{
    if (m_selected < 0 || Count() >= kMaxLayers)
        return;
    m_rows.insert(m_rows.begin() + m_selected, NewRow());
    m_selected += 1; // the selected row moved down and stays selected
}

void TBuildUpEditor::DeleteLayer()
{
    if (m_selected < 0)
        return;
    const int n = m_selected;
    m_rows.erase(m_rows.begin() + n);
    m_selected = -1;
    Select(n < Count() ? n : Count() - 1);
    Recalculate();
}

void TBuildUpEditor::MoveUp()
{
    if (m_selected <= 0)
        return;
    std::swap(m_rows[size_t(m_selected)], m_rows[size_t(m_selected - 1)]);
    --m_selected;
    Recalculate();
}

void TBuildUpEditor::MoveDown()
{
    if (m_selected < 0 || m_selected >= Count() - 1)
        return;
    std::swap(m_rows[size_t(m_selected)], m_rows[size_t(m_selected + 1)]);
    ++m_selected;
    Recalculate();
}

void TBuildUpEditor::DeleteAllLayers()
{
    Select(-1);
    m_rows.clear();
    Recalculate();
}

void TBuildUpEditor::RemoveEmptyLayers()
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TLayerRow& r = m_rows[size_t(i)];
        if (r.GUID.isEmpty() || r.Dicke == 0) {
            Select(i);
            DeleteLayer();
        }
    }
}

TLayerRow TBuildUpEditor::rowFromLine(const QString& line) const
{
    const QChar sep = QLatin1Char(';');
    TLayerRow r;
    r.Typ = std::clamp(TextToIntDef(wb::util::GetToken(sep, line, 2), 0), 0, 3);
    r.GUID = wb::util::GetToken(sep, line, 3);
    r.RippeGUID = wb::util::GetToken(sep, line, 4);
    // a thickness beyond single precision is as unreadable as a bad one
    auto finite = [](double v) { return std::isfinite(v) && std::fabs(v) < 1e30 ? v : 0.0; };
    r.Dicke = finite(TextToFloatDef(wb::util::GetToken(sep, line, 5), 0)) / m_unit;
    r.Breite = double(TextToIntDef(wb::util::GetToken(sep, line, 6), 60)) / m_unit;
    r.Abstand = double(TextToIntDef(wb::util::GetToken(sep, line, 7), 625)) / m_unit;
    r.Versatz = double(TextToIntDef(wb::util::GetToken(sep, line, 8), 0)) / m_unit;
    QString wedge = wb::util::GetToken(sep, line, 9);
    wedge.replace(QStringLiteral("/D"), QStringLiteral("\r"));
    wedge.replace(QStringLiteral("/A"), QStringLiteral("\n"));
    r.KeilText = wedge;
    return r;
}

void TBuildUpEditor::LoadLayersFromMemo()
{
    m_loading = true;
    m_rows.clear();
    Select(-1);
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = m_ctx.Dataset->fieldByName(QStringLiteral("BSTMemo")).asString().split(breaks);
    qsizetype first = 0, last = lines.size();
    while (first < last && lines[first].trimmed().isEmpty())
        ++first;
    while (last > first && lines[last - 1].trimmed().isEmpty())
        --last;
    for (qsizetype i = first; i < last && Count() < kMaxLayers; ++i)
        m_rows.push_back(rowFromLine(lines[i]));
    m_loading = false;
    Recalculate();
}

QString TBuildUpEditor::GetMaterialAbbreviation(const QString& guid)
{
    MemTable* t = m_ctx.Materials;
    if (!t || guid.isEmpty() || !t->locate(QStringLiteral("GUID"), guid))
        return {};
    Field abbr = t->fieldByName(QStringLiteral("Abkürzung"));
    if (!abbr.asString().isEmpty())
        return abbr.asString();
    QString typed;
    if (!m_ctx.Ui || !m_ctx.Ui->AskAbbreviation(t->fieldByName(QStringLiteral("Baustoff")).asString(), typed))
        return {};
    t->edit();
    t->fieldByName(QStringLiteral("Abkürzung")).setAsString(typed);
    t->post();
    return t->fieldByName(QStringLiteral("Abkürzung")).asString();
}

std::vector<TLayerData> TBuildUpEditor::ReadLayers()
{
    auto abbreviation = [this](const QString& guid) -> QString {
        MemTable* t = m_ctx.Materials;
        if (!t || guid.isEmpty() || !t->locate(QStringLiteral("GUID"), guid))
            return {};
        return t->fieldByName(QStringLiteral("Abkürzung")).asString();
    };
    std::vector<TLayerData> layers;
    layers.reserve(m_rows.size());
    for (const TLayerRow& r : m_rows) {
        if (r.GUID.isEmpty() || !(r.Dicke > 0.0001))
            continue;
        TLayerData l;
        l.Typ = r.Typ;
        l.GUID = r.GUID;
        l.Dicke = static_cast<float>(r.Dicke * m_unit);
        l.KeilText = r.KeilText;
        l.Abkuerzung1 = abbreviation(r.GUID).left(80);
        if (r.Typ > 1) {
            l.RippeGUID = r.RippeGUID;
            l.Breite = roundHalfEven(r.Breite * m_unit);
            l.Abstand = roundHalfEven(r.Abstand * m_unit);
            l.Versatz = roundHalfEven(r.Versatz * m_unit);
            l.Abkuerzung2 = abbreviation(r.RippeGUID).left(80);
        }
        layers.push_back(l);
    }
    m_lastLayers = layers;
    return layers;
}

void TBuildUpEditor::WriteLayerMemo()
{
    QStringList lines;
    for (int i = 0; i < Count(); ++i) {
        const TLayerRow& r = m_rows[size_t(i)];
        TLayerData l; // the row's own values, the hidden rib fields included
        l.Typ = r.Typ;
        l.GUID = r.GUID;
        l.RippeGUID = r.RippeGUID;
        l.Dicke = static_cast<float>(r.Dicke * m_unit);
        l.Breite = roundHalfEven(r.Breite * m_unit);
        l.Abstand = roundHalfEven(r.Abstand * m_unit);
        l.Versatz = roundHalfEven(r.Versatz * m_unit);
        l.KeilText = r.KeilText;
        lines << WriteLayerLine(i + 1, l);
    }
    ensureEdit();
    m_ctx.Dataset->fieldByName(QStringLiteral("BSTMemo")).setAsString(lines.join(QStringLiteral("\r\n")));
}

void TBuildUpEditor::SetPicture(ICrossSectionDrawing* drawing, int width, int height)
{
    m_picture = drawing;
    m_pictureWidth = width;
    m_pictureHeight = height;
}

bool TBuildUpEditor::Recalculate()
{
    if (m_loading)
        return false;
    MemTable& ds = *m_ctx.Dataset;
    const bool projectOwner = m_ctx.Mode == 1 && m_ctx.Owner && m_ctx.Owner->IsProjectWindow();
    Field uwert = ds.fieldByName(QStringLiteral("UWert"));
    bool ok = false;
    m_pictureRefusal.clear();
    m_lastError.clear();
    try {
        const std::vector<TLayerData> layers = ReadLayers();
        if (ClearPicture)
            ClearPicture();
        const bool drawUp = locateType() && m_ctx.Types->fieldByName(QStringLiteral("DrawUp")).asBoolean();
        TConstructionRow row = project::ConstructionRowFrom(ds, m_ctx.Mode == 0);
        row.UMemoUsed = true; // the editor's U-value comes from its layers (written as such below)
        project::TTableMaterialSource materials(*m_ctx.Materials);
        TPhysicsContext ctx{&materials, nullptr};
        TPicture picture{m_picture, m_pictureWidth, m_pictureHeight, 0, false, drawUp};
        m_d->Clear();
        const TCalcStatus st = CalcComponent(ctx, row, *m_d, m_glaser, m_monat, true, false, false, picture, nullptr,
                                             &layers);
        if (st.Error == TCalcError::Drawing)
            m_pictureRefusal = st.Message; // a build-up without layers has no picture
        else if (!st.Ok())
            throw std::runtime_error(st.Message.toStdString());
        m_rt = m_d->RT;
        m_texts = ResultTexts(*m_d);
        Field useG = ds.findField(QStringLiteral("UseDeltaUg"));
        m_deltaUHighlighted = useG.isValid()
            && (useG.asBoolean() || ds.fieldByName(QStringLiteral("UseDeltaUf")).asBoolean()
                || ds.fieldByName(QStringLiteral("UseDeltaUr")).asBoolean());
        {
            // the window's handler goes back on "UWert" even when a write fails
            struct Reinstall {
                Field f;
                FieldEvent saved;
                bool project;
                IBuildUpOwner* owner;
                ~Reinstall() { f.onChange() = project ? owner->UWertHandler() : std::move(saved); }
            } reinstall{uwert, std::exchange(uwert.onChange(), FieldEvent{}), projectOwner, m_ctx.Owner};
            ensureEdit();
            uwert.setAsFloat(m_d->UWert);
            ds.fieldByName(QStringLiteral("RWert")).setAsFloat(m_d->RWert);
            ds.fieldByName(QStringLiteral("UMemoUsed")).setAsBoolean(true);
        }
        Field kkorr = ds.fieldByName(QStringLiteral("kkorr"));
        kkorr.onChange() = FieldEvent{};
        kkorr.setAsFloat(m_d->kkorr);
        kkorr.onChange() = [this](Field&) { KkorrChanged(); };
        ok = true;
    } catch (const std::exception& ex) {
        m_lastError = QString::fromUtf8(ex.what());
        const QString zero = FormatFixed(0, 3);
        m_texts.UWert = m_texts.Tauwasser = m_texts.Verdunstung = m_texts.TAV = m_texts.Phase = zero;
    }
    return ok;
}

void TBuildUpEditor::TypeChange()
{
    MemTable& ds = *m_ctx.Dataset;
    if (ds.state() != shell::DataSetState::Edit && ds.state() != shell::DataSetState::Insert)
        return;
    if (!locateType())
        return;
    const double innen = m_ctx.Types->fieldByName(QStringLiteral("Innen")).asFloat();
    const double aussen = m_ctx.Types->fieldByName(QStringLiteral("Aussen")).asFloat();
    const double rdin = m_ctx.Types->fieldByName(QStringLiteral("RDIN")).asFloat();
    Field ai = ds.fieldByName(QStringLiteral("Ai")), aa = ds.fieldByName(QStringLiteral("Aa")),
          r = ds.fieldByName(QStringLiteral("RDIN"));
    if (ai.asFloat() == innen && aa.asFloat() == aussen && r.asFloat() == rdin)
        return;
    ai.setAsFloat(innen);
    aa.setAsFloat(aussen);
    r.setAsFloat(rdin);
    Recalculate();
}

void TBuildUpEditor::KkorrChanged()
{
    MemTable& ds = *m_ctx.Dataset;
    Field g = ds.findField(QStringLiteral("UseDeltaUg"));
    if (!g.isValid())
        return;
    Field f = ds.fieldByName(QStringLiteral("UseDeltaUf")), r = ds.fieldByName(QStringLiteral("UseDeltaUr"));
    if (!(g.asBoolean() || f.asBoolean() || r.asBoolean()))
        return;
    if (m_ctx.Ui
        && m_ctx.Ui->Confirm(QStringLiteral(
            "Es ist eine Berechnung des Korrekturwertes vorhanden. Soll diese Berechnung gelöscht werden?"))) {
        g.setAsBoolean(false);
        f.setAsBoolean(false);
        r.setAsBoolean(false);
    }
}

void TBuildUpEditor::Activate()
{
    m_ctx.Dataset->fieldByName(QStringLiteral("kkorr")).onChange() = [this](Field&) { KkorrChanged(); };
}

void TBuildUpEditor::Deactivate() { m_ctx.Dataset->fieldByName(QStringLiteral("kkorr")).onChange() = FieldEvent{}; }

void TBuildUpEditor::BeforePost()
{
    try {
        Field u = m_ctx.Dataset->findField(QStringLiteral("Update"));
        if (u.isValid())
            u.setAsInteger(u.asInteger() | 1);
        if (autonameApplies())
            AutoName();
    } catch (const std::exception&) {
    }
}

void TBuildUpEditor::AutoName()
{
    if (category() == 3)
        return;
    std::vector<TLayerData> layers = ReadLayers();
    const QString typeAbbr = locateType() ? m_ctx.Types->fieldByName(QStringLiteral("Abkuerzung")).asString() : QString();
    for (TLayerData& l : layers) {
        if (l.Abkuerzung1.isEmpty())
            l.Abkuerzung1 = GetMaterialAbbreviation(l.GUID);
        if (l.Typ > 1 && l.Abkuerzung2.isEmpty())
            l.Abkuerzung2 = GetMaterialAbbreviation(l.RippeGUID);
    }
    QString name = AutomaticName(typeAbbr, layers);
    Field f = m_ctx.Dataset->fieldByName(QStringLiteral("Name"));
    if (f.def().size > 0)
        name = name.left(f.def().size);
    if (name != f.asString()) {
        ensureEdit();
        f.setAsString(name);
    }
}

bool TBuildUpEditor::Close()
{
    RemoveEmptyLayers();
    Recalculate();
    WriteLayerMemo();
    return CloseQuery();
}

bool TBuildUpEditor::CloseQuery()
{
    MemTable& ds = *m_ctx.Dataset;
    if (autonameApplies())
        AutoName();
    Field uwert = ds.fieldByName(QStringLiteral("UWert"));
    const bool projectOwner = m_ctx.Mode == 1 && m_ctx.Owner && m_ctx.Owner->IsProjectWindow();
    FieldEvent saved = std::exchange(uwert.onChange(), FieldEvent{});
    auto reinstall = [&] { uwert.onChange() = projectOwner ? m_ctx.Owner->UWertHandler() : saved; };
    if (m_ctx.Mode == 1 && !ds.fieldByName(QStringLiteral("UMemoUsed")).asBoolean()) {
        ensureEdit();
        ds.fieldByName(QStringLiteral("UMemoUsed")).setAsBoolean(true);
    }
    project::TTableMaterialSource materials(*m_ctx.Materials);
    TPhysicsContext ctx{&materials, nullptr};
    m_d->Clear();
    TConstructionRow row = project::ConstructionRowFrom(ds, m_ctx.Mode == 0);
    row.UMemoUsed = true;
    const TCalcStatus st = CalcComponent(ctx, row, *m_d, m_glaser, m_monat, true, false, false, {}, nullptr, &m_lastLayers);
    if (!st.Ok()) {
        reinstall();
        if (m_ctx.Ui)
            m_ctx.Ui->Error(st.Message);
        return false;
    }
    Field rwert = ds.fieldByName(QStringLiteral("RWert"));
    if (std::fabs(uwert.asFloat() - st.UWert) > 1e-5 || std::fabs(rwert.asFloat() - m_d->RWert) > 1e-5) {
        ensureEdit();
        uwert.setAsFloat(st.UWert);
        rwert.setAsFloat(m_d->RWert);
    }
    reinstall();
    if (m_ctx.Mode == 0 && ds.editing()) {
        try {
            ds.post();
        } catch (const std::exception& e) {
            if (m_ctx.Ui)
                m_ctx.Ui->Error(QString::fromUtf8(e.what()));
            return false;
        }
    }
    return true;
}

void TBuildUpEditor::Closed()
{
    MemTable& ds = *m_ctx.Dataset;
    if (m_ctx.Mode == 0)
        ds.events().beforePost = {};
    else if (m_ctx.Owner && m_ctx.Owner->IsProjectWindow())
        m_ctx.Owner->InstallTableHandlers(ds);
    m_closed = true;
    Deactivate();
    m_loading = true;
    m_rows.clear();
    m_selected = -1;
}

QString TBuildUpEditor::DeltaURefusal() const
{
    if (m_d->R1 < 0)
        return QStringLiteral("Die äußerste Schicht ist keine homogene Dämmung, ein Korrekturwert kann nicht berechnet werden.");
    if (!(m_d->RWert >= 0.5))
        return QStringLiteral("Das Bauteil hat keinen ausreichenden R-Wert, ein Korrekturwert kann nicht berechnet werden.");
    return {};
}

void TBuildUpEditor::TakeFromDatabase(MemTable& found)
{
    MemTable& ds = *m_ctx.Dataset;
    ensureEdit();
    {
        Field uwert = ds.fieldByName(QStringLiteral("UWert"));
        shell::ScopedDetach<FieldEvent> guard(uwert.onChange());
        auto copy = [&](const char* name) {
            ds.fieldByName(QLatin1String(name)).setValue(found.fieldByName(QLatin1String(name)).value());
        };
        copy("UWert");
        ds.fieldByName(QStringLiteral("UMemoUsed")).setAsBoolean(true);
        copy("Bauteiltyp");
        if (!found.fieldByName(QStringLiteral("RWert pauschal")).isNull())
            copy("RWert pauschal");
        for (const char* n : {"Ai", "Aa", "RDIN", "kkorr", "BSTMemo"})
            copy(n);
    }
    ds.fieldByName(QStringLiteral("Name")).setValue(found.fieldByName(QStringLiteral("Name")).value());
    TypeChange();
    if (ds.fieldByName(QStringLiteral("RWert pauschal")).asFloat() > 0.0001 && m_ctx.Ui)
        m_ctx.Ui->Warning(QStringLiteral("Es ist ein pauschaler R-Wert eingetragen.\r\nBitte überprüfen Sie, ob dieser "
                                         "Wert noch sinnvoll ist."));
    LoadLayersFromMemo();
}

bool TBuildUpEditor::CopyToDatabase(MemTable& database)
{
    if (!m_ctx.Ui
        || !m_ctx.Ui->Confirm(QStringLiteral("Soll das angegebene Bauteil\r\nin die Bauteil-Datenbank übernommen werden?")))
        return false;
    RemoveEmptyLayers();
    Recalculate();
    WriteLayerMemo();
    if (autonameApplies())
        AutoName();
    MemTable& ds = *m_ctx.Dataset;
    if (ds.fieldByName(QStringLiteral("Name")).asString().isEmpty()) {
        m_ctx.Ui->Error(QStringLiteral("Das Bauteil muß einen Namen haben!"));
        return false;
    }
    database.append();
    for (const char* n : {"UWert", "Bauteiltyp", "RWert pauschal", "Ai", "Aa", "RDIN", "kkorr", "BSTMemo", "Name"}) {
        const Field src = ds.fieldByName(QLatin1String(n));
        if (QLatin1String(n) == QLatin1String("RWert pauschal") && src.isNull())
            continue;
        database.fieldByName(QLatin1String(n)).setValue(src.value());
    }
    database.post();
    return true;
}

} // namespace wb::components
