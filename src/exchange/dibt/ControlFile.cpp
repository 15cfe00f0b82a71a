#include "exchange/dibt/ControlFile.h"
#include "shell/base/SafeFile.h"

#include "exchange/dibt/DibtTexts.h"
#include "shell/base/ResourcePaths.h"
#include "shell/base/XmlLimits.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace wb::exchange {

namespace {

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
QString num(double v, int decimals) { return QString::number(v, 'f', decimals); }
QString whole(double v) { return QString::number(v < 0 ? 0.0 : v, 'f', 0); }

class Writer {
public:
    explicit Writer(QIODevice* d) : w(d) { w.setAutoFormatting(true); w.setAutoFormattingIndent(2); }
    void el(const QString& name, const QString& text) { w.writeTextElement(name, text); }
    void el(const char* name, const QString& text) { w.writeTextElement(QLatin1String(name), text); }
    void open(const char* name) { w.writeStartElement(QLatin1String(name)); }
    void close() { w.writeEndElement(); }
    QXmlStreamWriter w;
};

void person(Writer& x, const char* element, const TDibtPerson& p)
{
    x.open(element);
    if (!p.Vorname.isEmpty())
        x.el("Vorname", p.Vorname);
    x.el("Name", p.Name);
    if (!p.Firma.isEmpty())
        x.el("Firma", p.Firma);
    x.el("Strasse", p.Strasse);
    x.el("PLZ", p.PLZ);
    x.el("Ort", p.Ort);
    x.close();
}

void write(QIODevice* device, const TDibtControlData& d, const QString& regNr, bool placeholder)
{
    Writer x(device);
    x.w.writeStartDocument(QStringLiteral("1.0"));
    x.open("Energieausweis-Kontrolldatei");
    x.w.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    x.el("Registriernummer", regNr);
    x.el("Platzhalter", boolText(placeholder));
    x.el("Gebaeudeart", d.Nichtwohngebaeude ? QStringLiteral("Nichtwohngebaeude") : QStringLiteral("Wohngebaeude"));
    x.el("Ausweisgrundlage", d.Verbrauchsausweis ? QStringLiteral("Energieverbrauch") : QStringLiteral("Energiebedarf"));
    x.el("Ausstellungsanlass", QString::number(d.Anlass));
    x.el("Ausstellungsdatum", d.Ausstellungsdatum.toString(Qt::ISODate));
    person(x, "Aussteller", d.Aussteller);

    x.open("Gebaeude");
    x.el("Strasse", d.Strasse);
    x.el("PLZ", d.PLZ);
    x.el("Ort", d.Ort);
    x.el("Baujahr-Gebaeude", d.BaujahrGebaeude);
    x.el("Baujahr-Waermeerzeuger", d.BaujahrWaermeerzeuger);
    if (!d.Gebaeudetyp.isEmpty())
        x.el("Gebaeudetyp", d.Gebaeudetyp);
    x.close();

    x.open("Energiekennwerte");
    x.el("Bezugsflaeche", num(d.AN, 1));
    x.el("Huellflaeche", num(d.A, 1));
    x.el("Primaerenergiebedarf", num(d.Qp, 1));
    x.el("Endenergiebedarf", num(d.Qe, 1));
    x.el("Transmissionswaermeverlust", num(d.HT, 3));
    x.close();

    x.open("Anlagentechnik");
    x.el("Auslegungstemperatur", DibtAuslegungstemperaturText(d.Auslegungstemperaturklasse));
    x.el("Heizsystem-innerhalb-Huelle", boolText(!d.HeizungAusserhalb));
    x.el("kollektorenart", d.Flachkollektor ? QStringLiteral("Flachkollektor") : QStringLiteral("Roehrenkollektor"));
    x.el("Trinkwarmwasser-Zirkulation", boolText(d.Zirkulation));
    x.open("Photovoltaik");
    x.el("Peakleistung", num(d.PVPeakleistung, 0));
    x.el("Modulflaeche", num(d.PVFlaeche, 1));
    x.close();
    x.open("Erneuerbare-Energien");
    for (const QString& a : d.RegenerativArten)
        x.el("Art", a);
    for (const QString& v : d.RegenerativNutzung)
        x.el("Verwendung", v);
    x.close();

    const QString norm = d.Norm18599 ? QStringLiteral("18599") : QStringLiteral("4701");
    x.open("Heizungsanlage");
    for (const auto& h : d.Heizungen) {
        x.open("Heizsystem");
        x.el(QStringLiteral("Waermeerzeuger-Bauweise-") + norm,
             d.Norm18599 ? DibtWaermeerzeuger18599Text(h.Bauweise) : DibtWaermeerzeuger4701Text(h.Bauweise));
        x.el("Nennleistung", whole(h.Nennleistung));
        x.el("Waermeerzeuger-Baujahr", QString::number(h.Baujahr));
        x.el("Anzahl-baugleiche", QString::number(h.Anzahl));
        x.el("Energietraeger", QString::number(h.Energietraeger));
        x.el("Primaerenergiefaktor", num(h.Primaerenergiefaktor, 2));
        x.close();
    }
    x.close();
    x.open("Trinkwarmwasseranlage");
    for (const auto& t : d.Trinkwarmwasser) {
        x.open("Warmwasserbereitungssystem");
        x.el(QStringLiteral("Trinkwarmwassererzeuger-Bauweise-") + norm,
             d.Norm18599 ? DibtTrinkwarmwassererzeuger18599Text(t.Bauweise)
                         : DibtTrinkwarmwassererzeuger4701Text(t.Bauweise));
        x.el("Trinkwarmwassererzeuger-Baujahr", QString::number(t.Baujahr));
        x.el("Anzahl-baugleiche", QString::number(t.Anzahl));
        x.el("Energietraeger", QString::number(t.Energietraeger));
        x.el("Primaerenergiefaktor", num(t.Primaerenergiefaktor, 2));
        x.close();
    }
    x.close();
    for (const auto& k : d.Kaelte) {
        x.open("Kaelteanlage");
        x.el("Kaelteerzeuger-Bauweise", QString::number(k.Bauweise));
        x.el("Kaelteerzeuger-Regelung", QString::number(k.Regelung));
        x.el("Rueckkuehlung-Bauweise", QString::number(k.Rueckkuehlung));
        x.el("Kaelteverteilung-Primaerkreis-Temperatur", QString::number(k.Primaerkreistemperatur));
        x.el("Nennkaelteleistung", whole(k.Nennkaelteleistung));
        x.el("Kaelteerzeuger-Baujahr", QString::number(k.Baujahr));
        x.el("Anzahl-baugleiche", QString::number(k.Anzahl));
        x.el("Energietraeger", QString::number(k.Energietraeger));
        x.el("Primaerenergiefaktor", num(k.Primaerenergiefaktor, 2));
        x.close();
    }
    for (const auto& r : d.RLT) {
        x.open("RLT-System");
        x.el("Funktion-Zuluft", boolText(r.Zuluft != 0));
        x.el("Funktion-Abluft", boolText(r.Abluft != 0));
        if (r.WRG > 0)
            x.el("WRG-Rueckwaermzahl", QString::number(r.WRG));
        x.el("Funktion-Heizregister", boolText(r.Heizregister != 0));
        x.el("Funktion-Kuehlregister", boolText(r.Kuehlregister != 0));
        x.el("Funktion-Dampfbefeuchter", boolText(r.Dampfbefeuchter != 0));
        x.el("Funktion-Wasserbefeuchter", boolText(r.Wasserbefeuchter != 0));
        if (r.Wasserbefeuchter != 0)
            x.el("Energietraeger-Befeuchtung", QString::number(r.EnergietraegerBefeuchtung));
        x.el("Anzahl-baugleiche", QString::number(r.Anzahl));
        x.close();
    }
    x.close(); // Anlagentechnik

    if (d.Nichtwohngebaeude && !d.Zonen.empty()) {
        x.open("Zonen");
        for (const auto& z : d.Zonen) {
            x.open("Zone");
            x.el("Nr", QString::number(z.Nr));
            x.el("Name", z.Name);
            x.el("Nettogrundflaeche", num(z.Nettogrundflaeche, 1));
            x.el("Deckung-Heizung", QString::number(z.DeckungH));
            x.el("Deckung-Trinkwarmwasser", QString::number(z.DeckungTW));
            x.el("Deckung-Kuehlung", QString::number(z.DeckungK));
            x.close();
        }
        x.close();
    }
    x.close();
    x.w.writeEndDocument();
}

struct SchemaFree {
    void operator()(xmlSchemaParserCtxtPtr p) const { xmlSchemaFreeParserCtxt(p); }
    void operator()(xmlSchemaPtr p) const { xmlSchemaFree(p); }
    void operator()(xmlSchemaValidCtxtPtr p) const { xmlSchemaFreeValidCtxt(p); }
    void operator()(xmlDocPtr p) const { xmlFreeDoc(p); }
};

// The bounds and choices the schema gives an entry's value, by entry name (the types named by
// elements, and the types written inside them).
struct TEntryRule {
    QString min, max;
    bool minExclusive = false, maxExclusive = false;
    QStringList choices;
    QString fractionDigits;
};

QHash<QString, TEntryRule> entryRules(const QString& schemaFile)
{
    QHash<QString, TEntryRule> byType, byElement;
    QHash<QString, QString> typeOf;
    QFile f(schemaFile);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 4 * 1024 * 1024)
        return {};
    QXmlStreamReader x(&f);
    QStringList elements; // the open elements' names
    QString simpleType;   // the named simple type being read
    TEntryRule current;
    bool inRestriction = false;
    while (!x.atEnd() && x.readNext() != QXmlStreamReader::Invalid) {
        const QStringView n = x.name();
        if (x.isStartElement()) {
            const QString name = x.attributes().value(QStringLiteral("name")).toString();
            if (n == QLatin1String("element")) {
                elements << name;
                if (const QString t = x.attributes().value(QStringLiteral("type")).toString(); !t.isEmpty())
                    typeOf.insert(name, t);
            } else if (n == QLatin1String("simpleType")) {
                simpleType = name;
            } else if (n == QLatin1String("restriction")) {
                inRestriction = true;
                current = {};
            } else if (inRestriction) {
                const QString v = x.attributes().value(QStringLiteral("value")).toString();
                if (n == QLatin1String("minInclusive") || n == QLatin1String("minExclusive")) {
                    current.min = v;
                    current.minExclusive = n == QLatin1String("minExclusive");
                } else if (n == QLatin1String("maxInclusive") || n == QLatin1String("maxExclusive")) {
                    current.max = v;
                    current.maxExclusive = n == QLatin1String("maxExclusive");
                } else if (n == QLatin1String("enumeration")) {
                    current.choices << v;
                } else if (n == QLatin1String("fractionDigits")) {
                    current.fractionDigits = v;
                }
            }
        } else if (x.isEndElement()) {
            if (n == QLatin1String("restriction")) {
                inRestriction = false;
                if (!simpleType.isEmpty())
                    byType.insert(simpleType, current);
                else if (!elements.isEmpty())
                    byElement.insert(elements.last(), current);
            } else if (n == QLatin1String("simpleType")) {
                simpleType.clear();
            } else if (n == QLatin1String("element") && !elements.isEmpty()) {
                elements.removeLast();
            }
        }
    }
    for (auto it = typeOf.cbegin(); it != typeOf.cend(); ++it)
        if (!byElement.contains(it.key()) && byType.contains(it.value()))
            byElement.insert(it.key(), byType.value(it.value()));
    return byElement;
}

QString decimalComma(QString v)
{
    return v.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The allowed values of an entry in words ("1 bis 5", "mindestens 0", "einer von …").
QString allowedText(const TEntryRule& r)
{
    if (!r.choices.isEmpty())
        return QStringLiteral("einer der Werte \"%1\"").arg(r.choices.join(QStringLiteral("\", \"")));
    const QString lo = decimalComma(r.min), hi = decimalComma(r.max);
    if (!r.min.isEmpty() && !r.max.isEmpty() && !r.minExclusive && !r.maxExclusive)
        return QStringLiteral("%1 bis %2").arg(lo, hi);
    QStringList parts;
    if (!r.min.isEmpty())
        parts << (r.minExclusive ? QStringLiteral("größer als %1") : QStringLiteral("mindestens %1")).arg(lo);
    if (!r.max.isEmpty())
        parts << (r.maxExclusive ? QStringLiteral("kleiner als %1") : QStringLiteral("höchstens %1")).arg(hi);
    return parts.join(QStringLiteral(" und "));
}

// A finding of the schema check in German: which entry, its value and what is allowed (the
// validator's own English text is never shown).
QString germanFinding(const xmlError* e, const QHash<QString, TEntryRule>& rules)
{
    const QString m = QString::fromUtf8(e->message ? e->message : "").trimmed();
    QString entry;
    if (const QRegularExpressionMatch em = QRegularExpression(QStringLiteral("^Element '([^']+)'")).match(m); em.hasMatch())
        entry = em.captured(1);
    else if (e->node && static_cast<xmlNodePtr>(e->node)->name)
        entry = QString::fromUtf8(reinterpret_cast<const char*>(static_cast<xmlNodePtr>(e->node)->name));
    const QString value = [&] {
        const QRegularExpressionMatch vm = QRegularExpression(QStringLiteral("[Tt]he value '([^']*)'|'([^']*)' is not a valid value")).match(m);
        return vm.hasMatch() ? (vm.captured(1).isEmpty() ? vm.captured(2) : vm.captured(1)) : QString();
    }();
    const TEntryRule rule = rules.value(entry);
    const QString what = QStringLiteral("Der Eintrag \"%1\"").arg(entry);
    QString text;
    if (m.contains(QLatin1String("[facet 'minInclusive']")) || m.contains(QLatin1String("[facet 'maxInclusive']"))
        || m.contains(QLatin1String("[facet 'minExclusive']")) || m.contains(QLatin1String("[facet 'maxExclusive']"))
        || m.contains(QLatin1String("[facet 'enumeration']"))) {
        const QString allowed = allowedText(rule);
        text = QStringLiteral("%1 hat den Wert \"%2\"").arg(what, decimalComma(value));
        text += allowed.isEmpty() ? QStringLiteral(", der nicht erlaubt ist.") : QStringLiteral("; erlaubt ist %1.").arg(allowed);
    } else if (m.contains(QLatin1String("[facet 'fractionDigits']"))) {
        text = QStringLiteral("%1 hat den Wert \"%2\" mit zu vielen Nachkommastellen; erlaubt sind höchstens %3.")
                   .arg(what, decimalComma(value), rule.fractionDigits.isEmpty() ? QStringLiteral("die des Schemas") : rule.fractionDigits);
    } else if (m.contains(QLatin1String("[facet 'pattern']"))) {
        text = QStringLiteral("%1 hat den Wert \"%2\", der nicht die vorgeschriebene Form hat.").arg(what, value);
    } else if (m.contains(QLatin1String("is not a valid value of the"))) {
        const QString allowed = allowedText(rule);
        text = allowed.isEmpty() ? QStringLiteral("%1 hat den Wert \"%2\", der kein gültiger Wert ist.").arg(what, value)
                                 : QStringLiteral("%1 hat den Wert \"%2\"; erlaubt ist %3.").arg(what, decimalComma(value), allowed);
    } else if (m.contains(QLatin1String("Missing child element"))) {
        const QRegularExpressionMatch xm = QRegularExpression(QStringLiteral("Expected is \\( ?([^ )]+)")).match(m);
        text = QStringLiteral("Im Eintrag \"%1\" fehlt der Eintrag \"%2\".").arg(entry, xm.captured(1));
    } else if (m.contains(QLatin1String("is not expected"))) {
        const QRegularExpressionMatch xm = QRegularExpression(QStringLiteral("Expected is \\( ?([^ ,)]+)")).match(m);
        text = xm.hasMatch() ? QStringLiteral("An der Stelle des Eintrags \"%1\" wird der Eintrag \"%2\" erwartet.").arg(entry, xm.captured(1))
                             : QStringLiteral("%1 ist an dieser Stelle nicht vorgesehen.").arg(what);
    } else {
        text = QStringLiteral("%1 entspricht nicht dem Schema.").arg(what);
    }
    return QStringLiteral("Zeile %1: %2").arg(e->line).arg(text);
}

struct TFindings {
    QStringList* out;
    QHash<QString, TEntryRule> rules;
    QString last; // the finding before: a value's type check repeats its facet's
};

void collect(void* ctx, const xmlError* e)
{
    auto* f = static_cast<TFindings*>(ctx);
    if (!e || !f || !f->out)
        return;
    const QString text = germanFinding(e, f->rules);
    if (text == f->last)
        return;
    f->last = text;
    f->out->append(text);
}

// the structured error handler of libxml2
void collectAny(void* ctx, xmlErrorPtr e) { collect(ctx, e); }
// the parser's plain messages (encoding) are reported through the structured ones
void quiet(void*, const char*, ...) {}

} // namespace

QString DibtSchemaFile() { return wb::resourceDir() + QStringLiteral("schema/dibt/Kontrolldatei.xsd"); }

QByteArray DibtControlXml(const TDibtControlData& data, const QString& regNr, bool placeholder)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    write(&b, data, regNr, placeholder);
    return bytes;
}

bool ValidateDibtControlFile(const QString& file, QStringList* findings, const QString& schema)
{
    QStringList local;
    QStringList& out = findings ? *findings : local;
    xmlSetGenericErrorFunc(nullptr, &quiet);
    const QByteArray xsd = QFile::encodeName(schema.isEmpty() ? DibtSchemaFile() : schema);
    const QByteArray path = QFile::encodeName(file);
    std::unique_ptr<xmlSchemaParserCtxt, SchemaFree> pc(xmlSchemaNewParserCtxt(xsd.constData()));
    if (!pc) {
        out << QStringLiteral("Das Schema der Kontrolldatei kann nicht gelesen werden.");
        return false;
    }
    TFindings found{&out, entryRules(QFile::decodeName(xsd))};
    xmlSchemaSetParserStructuredErrors(pc.get(), &collectAny, &found);
    std::unique_ptr<xmlSchema, SchemaFree> s(xmlSchemaParse(pc.get()));
    if (!s) {
        out << QStringLiteral("Das Schema der Kontrolldatei \"%1\" ist nicht lesbar.").arg(QString::fromLocal8Bit(xsd));
        return false;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        out << QStringLiteral("Die Kontrolldatei \"%1\" kann nicht gelesen werden: %2").arg(file, in.errorString());
        return false;
    }
    const QByteArray text = in.readAll();
    if (const QString bounds = wb::xmlBoundsError(text); !bounds.isEmpty()) {
        out << QStringLiteral("Die Kontrolldatei \"%1\" ist kein lesbares XML: %2").arg(file, bounds);
        return false;
    }
    // no network, no entity expansion from outside
    std::unique_ptr<xmlDoc, SchemaFree> doc(xmlReadMemory(text.constData(), int(text.size()), path.constData(), nullptr,
                                                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        out << QStringLiteral("Die Kontrolldatei \"%1\" ist kein lesbares XML%2")
                   .arg(file, e ? QStringLiteral(" (Fehler in Zeile %1).").arg(e->line) : QStringLiteral("."));
        return false;
    }
    std::unique_ptr<xmlSchemaValidCtxt, SchemaFree> vc(xmlSchemaNewValidCtxt(s.get()));
    xmlSchemaSetValidStructuredErrors(vc.get(), &collectAny, &found);
    const int rc = xmlSchemaValidateDoc(vc.get(), doc.get());
    if (rc != 0 && out.isEmpty())
        out << QStringLiteral("Die Kontrolldatei entspricht nicht dem Schema.");
    return rc == 0;
}

bool WriteDIBtControlFile(const TDibtControlData& data, const QString& regNr, bool placeholder, const QString& file,
                          bool validate, const TDibtLog& log)
{
    auto error = [&](const QString& t) {
        if (log)
            log(3, t);
    };
    wb::SafeSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        error(QStringLiteral("Die Kontrolldatei \"%1\" kann nicht geschrieben werden: %2").arg(file, wb::failureReason(f)));
        return false;
    }
    write(&f, data, regNr, placeholder);
    if (!f.commitChecked()) {
        error(QStringLiteral("Die Kontrolldatei \"%1\" kann nicht geschrieben werden: %2").arg(file, wb::failureReason(f)));
        return false;
    }
    if (!validate)
        return true;
    QStringList findings;
    const bool ok = ValidateDibtControlFile(file, &findings);
    for (const QString& line : findings)
        error(QStringLiteral("Kontrolldatei: ") + line);
    return ok;
}

} // namespace wb::exchange
