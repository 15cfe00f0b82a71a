#include "kernel18599/coupling/KernelMessages.h"

#include "kernel18599/calc/KernelPlant.h"
#include "shell/core/MessageLog.h"

#include <array>

namespace wb::kernel {

KernelBuilding*& CurrentKernelBuilding()
{
    static KernelBuilding* b = nullptr;
    return b;
}

KernelFlags& kernelFlags()
{
    static KernelFlags f;
    return f;
}

namespace {

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

using List = std::vector<std::unique_ptr<KernelObject>>;

const KernelObject* firstWithId(const List& items, const QString& id)
{
    for (const auto& o : items)
        if (o->name() == id)
            return o.get();
    return nullptr;
}

const KindDef& kindOf(const char* name)
{
    return CurrentKernelBuilding()->schema().requireKind(QString::fromLatin1(name));
}

// Walks the zones of the current building; find returns the object of a zone that matches.
template <class F>
QString lookup(const char* unknown, F&& find)
{
    try {
        if (const KernelBuilding* b = CurrentKernelBuilding())
            for (const auto& z : b->list(kindOf("Zone")))
                if (const KernelObject* o = find(*z))
                    return quoted(o->Name());
    } catch (const wb::EWarmbauException&) {
        // an object that cannot be read gives the unknown text
    }
    return QString::fromUtf8(unknown);
}

} // namespace

QString KernelZoneName(const QString& id)
{
    return lookup("\"unbekannte Zone\"", [&](const KernelObject& z) { return z.name() == id ? &z : nullptr; });
}

QString KernelBauteilName(const QString& id)
{
    const KindDef* component = CurrentKernelBuilding() ? &kindOf("Component") : nullptr;
    return lookup("\"unbekanntes Bauteil\"", [&](const KernelObject& z) { return firstWithId(z.list(*component), id); });
}

QString KernelFensterName(const QString& id)
{
    const KindDef* component = CurrentKernelBuilding() ? &kindOf("Component") : nullptr;
    const KindDef* window = CurrentKernelBuilding() ? &kindOf("Window") : nullptr;
    return lookup("\"unbekanntes Fenster\"", [&](const KernelObject& z) -> const KernelObject* {
        for (const auto& c : z.list(*component))
            if (const KernelObject* w = firstWithId(c->list(*window), id))
                return w;
        return nullptr;
    });
}

QString KernelBeleuchtungName(const QString& id)
{
    const KindDef* domain = CurrentKernelBuilding() ? &kindOf("LightingDomain") : nullptr;
    return lookup("\"unbekannter Beleuchtungsbereich\"", [&](const KernelObject& z) { return firstWithId(z.list(*domain), id); });
}

namespace {

bool residentialBuilding()
{
    const KernelBuilding* b = CurrentKernelBuilding();
    if (!b)
        return false;
    for (const auto& z : b->list(QStringLiteral("Zone"))) {
        try {
            if (KernelBuilding::UsageKey(*z).startsWith(QLatin1Char('w')))
                return true;
        } catch (const wb::EWarmbauException&) {
            // a zone whose key cannot be read is skipped
        }
    }
    return false;
}

struct PrefixRule {
    const char* prefix;
    QString (*name)(const QString&);
};

constexpr std::array kPrefixes = {
    PrefixRule{"f_", &KernelFensterName},
    PrefixRule{"b_", &KernelBauteilName},
    PrefixRule{"z_", &KernelZoneName},
    PrefixRule{"ld_", &KernelBeleuchtungName},
};

struct Term {
    const char* kernel;
    const char* german;
};

constexpr std::array kTerms = {
    Term{"fP_FloorToGround", "Umfang der Bodenplatte im Erdreich"},
    Term{"fP_Elevated_Floor", "Umfang der aufgeständerten Bodenplatte"},
    Term{"fP_Basement", "Umfang des Kellergeschosses"},
    Term{"in Lighting Domain", "im Beleuchtungsbereich"},
    Term{"fV_dot_a_Gebdesign", "Va,Geb"},
    Term{"fF_RLT_design", "Ft,RLT"},
    Term{"Simple2D", "Berechnungsmodus \"Lichtband\""},
};

constexpr std::array kResidentialTerms = {"A_NGF oder A_wfl", "A_NGF", "A_wfl"};

// The kernel names of the buildings' other objects (plant, reference plant) with a description:
// each becomes a mark (\x01 index \x02) that takes the quoted description after the identifier
// stages, so a description is neither taken for an identifier nor translated again.
QString markObjectNames(const QString& text, QStringList& names)
{
    // the building set up last, and the one being calculated (its reference building)
    const KernelBuilding* buildings[] = {CurrentKernelBuilding(), KernelBuilding::inCalculation()};
    const auto find = [&buildings](const QString& name) -> const KernelObject* {
        for (const KernelBuilding* b : buildings)
            if (const KernelObject* o = b ? b->tryObject(name) : nullptr)
                return o;
        return nullptr;
    };
    if (!buildings[0] && !buildings[1])
        return text;
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!word(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && word(text[end]))
            ++end;
        const QString token = text.mid(i, end - i);
        const KernelObject* o = token.contains(QLatin1Char('_')) ? find(token) : nullptr;
        const QString& kind = o ? o->kind().kind : QString();
        const bool own = kind == QLatin1String("Zone") || kind == QLatin1String("Component") || kind == QLatin1String("Window")
                         || kind == QLatin1String("LightingDomain");
        if (o && !own && !o->description().isEmpty() && o->description() != o->name()) {
            out += QChar(1) + QString::number(names.size()) + QChar(2);
            names << quoted(o->description());
        } else {
            out += token;
        }
        i = end;
    }
    return out;
}

QString unmark(QString t, const QStringList& names)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        t.replace(QChar(1) + QString::number(i) + QChar(2), names[i]);
    return t;
}

} // namespace

QString TranslateKernelText(const QString& text)
{
    const bool residential = residentialBuilding();
    QStringList names;
    QString t = markObjectNames(text, names);
    for (const PrefixRule& p : kPrefixes) {
        const QString prefix = QString::fromLatin1(p.prefix);
        qsizetype from = 0;
        while ((from = t.indexOf(prefix, from)) >= 0) {
            qsizetype end = from + prefix.size();
            while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
                ++end;
            if (end > from + prefix.size()) {
                const QString name = p.name(t.mid(from, end - from));
                t.replace(from, end - from, name);
                from += name.size();
            } else {
                t.remove(from + prefix.size() - 1, 1); // the underscore goes
                from += prefix.size() - 1;
            }
        }
    }
    for (const Term& term : kTerms)
        t.replace(QString::fromUtf8(term.kernel), QString::fromUtf8(term.german), Qt::CaseInsensitive);
    if (residential)
        for (const char* term : kResidentialTerms)
            t.replace(QString::fromLatin1(term), QStringLiteral("Awohn"), Qt::CaseInsensitive);
    return unmark(t, names);
}

// ---- event sink

bool TEventHandler::splitCode(const QString& code, QString* category, int* number)
{
    *category = code.left(code.size() - 5);
    bool ok = false;
    *number = code.size() >= 4 ? code.right(4).toInt(&ok) : 0;
    return ok && !code.right(4).contains(QLatin1Char('+')) && !code.right(4).contains(QLatin1Char(' '));
}

namespace {

enum class Action { Ignore, SetBuilding, SetReference, Raise, IgnoreOrRaise, Log };

// A rule: category (or whole code), the numbers it takes (empty: any; a range with min/max),
// the beginning of the text it needs, and what it does.
struct Rule {
    const char* category;
    const char* wholeCode;
    std::array<int, 2> numbers; // {n, n}: one number; {a, b}: a or b
    bool outsideRange;          // the number lies outside [numbers[0], numbers[1]]
    const char* textBegins;
    Action action;
};

constexpr int kAny = INT32_MIN;

constexpr std::array kWarningRules = {
    Rule{"P58_Calculator_Warning", nullptr, {1, 1}, false, nullptr, Action::Ignore},
    Rule{"P2_Calculator_Warning", nullptr, {22, 30}, false, nullptr, Action::Ignore},
    Rule{"P1_Calculator_Warning", nullptr, {6, 6}, false, nullptr, Action::SetBuilding},
    Rule{"P1_Calculator_Warning", nullptr, {7, 7}, false, nullptr, Action::SetReference},
    Rule{nullptr, "general_error_0002", {kAny, kAny}, false, nullptr, Action::Raise},
};

constexpr std::array kErrorRules = {
    Rule{"P7_DataModel_Error", nullptr, {kAny, kAny}, false, nullptr, Action::Ignore},
    Rule{"P0_DataModel_Error", nullptr, {-60, -10}, true, nullptr, Action::IgnoreOrRaise},
    Rule{nullptr, nullptr, {kAny, kAny}, false, "Das Objekt (", Action::Ignore},
    Rule{nullptr, nullptr, {kAny, kAny}, false, "Eine Exception", Action::Ignore},
};

template <std::size_t N>
const Rule* match(const std::array<Rule, N>& rules, const KernelEventArgument& a)
{
    QString category;
    int number = 0;
    const bool numbered = TEventHandler::splitCode(a.Code, &category, &number);
    for (const Rule& r : rules) {
        if (r.wholeCode && a.Code != QLatin1String(r.wholeCode))
            continue;
        if (r.category && category != QLatin1String(r.category))
            continue;
        if (r.numbers[0] != kAny) {
            if (!numbered)
                continue; // a code without a number matches no numbered rule
            const bool inside = r.outsideRange ? (number >= r.numbers[0] && number <= r.numbers[1])
                                               : (number == r.numbers[0] || number == r.numbers[1]);
            if (r.outsideRange ? inside : !inside)
                continue;
        }
        if (r.textBegins && !a.Text.startsWith(QString::fromUtf8(r.textBegins)))
            continue;
        return &r;
    }
    return nullptr;
}

// The detail is an input of the object: named in German where the plant's fallbacks name it so.
QString logText(const KernelEventArgument& a)
{
    return a.Origin + QStringLiteral(": ") + a.Text + QStringLiteral(" (") + calc::fallbackInputName(a.Detail) + QLatin1Char(')');
}

} // namespace

SinkAnswer TEventHandler::KernelWarning(const KernelEventArgument& a)
{
    if (kernelFlags().KernelEventsMuted)
        return SinkAnswer::Continue();
    const Rule* r = match(kWarningRules, a);
    switch (r ? r->action : Action::Log) {
    case Action::SetBuilding:
        kernelFlags().BuildingNotConverged = true;
        return SinkAnswer::Continue();
    case Action::SetReference:
        kernelFlags().ReferenceNotConverged = true;
        return SinkAnswer::Continue();
    case Action::Raise:
        return SinkAnswer::Abort(TranslateKernelText(logText(a)));
    case Action::Log:
        if (m_add)
            m_add(wb::shell::mkWarning, TranslateKernelText(logText(a)));
        return SinkAnswer::Continue();
    default:
        return SinkAnswer::Continue();
    }
}

SinkAnswer TEventHandler::KernelError(const KernelEventArgument& a)
{
    if (kernelFlags().KernelEventsMuted)
        return SinkAnswer::Continue();
    const Rule* r = match(kErrorRules, a);
    switch (r ? r->action : Action::Log) {
    case Action::IgnoreOrRaise:
        if (a.Text.startsWith(QStringLiteral("Eine Exception")))
            return SinkAnswer::Continue();
        return SinkAnswer::Abort(TranslateKernelText(logText(a)));
    case Action::Log:
        if (m_add)
            m_add(wb::shell::mkError, TranslateKernelText(logText(a)));
        return SinkAnswer::Continue();
    default:
        return SinkAnswer::Continue();
    }
}

SinkAnswer TEventHandler::Invoke(int dispId, const KernelEventArgument& argument)
{
    if (dispId == kKernelWarning)
        return KernelWarning(argument);
    if (dispId == kKernelError)
        return KernelError(argument);
    return SinkAnswer::Continue();
}

} // namespace wb::kernel
