// The program's number format for report texts: decimal comma, "." grouping for "%n".
#include "report/engine/ReportDocument.h"

#include "shell/base/Exceptions.h"

#include <QMetaType>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace wb::report {

namespace {

// Decides what "%d" accepts. A bool is not in the list and is refused, as is a double with a whole
// value.
bool isInteger(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Integers pass as well, so "%n", "%f", "%e" and "%g" take a count without a cast.
bool isNumber(const QVariant& v)
{
    const int id = v.metaType().id();
    return isInteger(v) || id == QMetaType::Double || id == QMetaType::Float;
}

bool isText(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

QString fixed(double v, int prec, bool thousands)
{
    // the digits of the exactly rounded value ("-" and "." as written by the C locale); Qt rounds
    // a value exactly halfway away from zero, the C++ conversion to even: those go through Qt
    // (halfway at prec decimals: v · 2^(prec + 1) is an odd integer)
    char buf[64];
    const char* b = buf;
    const char* e = buf;
    QByteArray wide;
    // 0.125 at two decimals gives 0.125 · 2^3 = 1, an odd integer, so Qt rounds it to 0,13 where
    // to_chars would write 0,12. 2.675 has no exact binary form and is no such case.
    const auto halfway = [&] {
        const double w = std::ldexp(v, prec + 1);
        return w == std::trunc(w) && std::fmod(w, 2.0) != 0;
    };
    // The limits also keep the text inside buf: below 1e15 there are at most 15 digits before the
    // point, and with sign, point and 20 decimals that makes 37 characters.
    if (std::isfinite(v) && std::fabs(v) < 1e15 && prec >= 0 && prec <= 20 && !halfway()) {
        e = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, prec).ptr;
    } else {
        wide = QString::number(v, 'f', prec).toLatin1();
        // b and e point into wide from here on, which is why it is declared outside this branch.
        b = wide.constData();
        e = b + wide.size();
    }
    const bool neg = b < e && *b == '-';
    // The sign is taken off before the digits are counted, or it would shift the grouping.
    if (neg)
        ++b;
    const char* dot = std::find(b, e, '.');
    QString out;
    out.reserve(int(e - b) + int(e - b) / 3 + 2);
    const qsizetype n = dot - b;
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes in wherever a multiple of three digits remains: for 1234567 before i = 1
        // and i = 4, giving 1.234.567.
        if (thousands && i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += QLatin1Char(b[i]);
    }
    if (dot != e && dot + 1 != e) {
        out += u',';
        out += QLatin1String(dot + 1, int(e - dot - 1));
    }
    // a negative value that rounds to zero is shown without its sign
    const bool zero = std::all_of(b, e, [](char c) { return c < '1' || c > '9'; });
    // -0.004 at two decimals becomes 0,00, while -0.006 keeps its sign as -0,01.
    return neg && !zero ? QStringLiteral("-") + out : out;
}

QString scientific(double v, int prec)
{
    // d,ddd…E+ddd with prec significant digits
    QString s = QString::number(v, 'e', std::max(0, prec - 1));
    const qsizetype e = s.indexOf(u'e');
    QString mant = s.left(e), ex = s.mid(e + 1);
    mant.replace(u'.', u',');
    const QChar sign = ex.startsWith(u'-') ? u'-' : u'+';
    if (ex.startsWith(u'-') || ex.startsWith(u'+'))
        ex.remove(0, 1);
    // The exponent has at least three digits and a sign: 1234.5 with prec 3 becomes 1,23E+003.
    while (ex.size() < 3)
        ex.prepend(u'0');
    return mant + u'E' + sign + ex;
}

QString general(double v, int prec)
{
    QString s = QString::number(v, 'g', std::clamp(prec, 1, 18));
    const qsizetype e = s.indexOf(u'e');
    if (e < 0)
        return s.replace(u'.', u',');
    QString mant = s.left(e);
    QString ex = s.mid(e + 1);
    mant.replace(u'.', u',');
    const bool neg = ex.startsWith(u'-');
    if (ex.startsWith(u'-') || ex.startsWith(u'+'))
        ex.remove(0, 1);
    // The exponent loses its plus sign and leading zeros but keeps one digit: 1e-07 becomes 1E-7
    // and 1e+20 becomes 1E20.
    while (ex.size() > 1 && ex.startsWith(u'0'))
        ex.remove(0, 1);
    return mant + u'E' + (neg ? QStringLiteral("-") : QString()) + ex;
}

} // namespace

// Directives take the arguments from left to right. Too few arguments or one of the wrong type
// raise an exception, surplus ones are ignored. thousands affects "%n" alone.
QString FormatText(const QString& fmt, const QVariantList& args, bool thousands)
{
    QString out;
    qsizetype argi = 0;
    const qsizetype n = fmt.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fmt.at(i);
        if (c != u'%') {
            out += c;
            continue;
        }
        const qsizetype start = i;
        if (i + 1 < n && fmt.at(i + 1) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        ++i;
        bool left = false;
        if (i < n && fmt.at(i) == u'-') {
            left = true;
            ++i;
        }
        int width = -1, prec = -1;
        while (i < n && fmt.at(i).isDigit()) {
            // The -1 for "no width" becomes 0 at the first digit. Checking the limit after each
            // digit also keeps the int from overflowing on a long run of digits.
            width = std::max(0, width) * 10 + fmt.at(i).digitValue();
            if (width > 1000)
                throw EInternException(QStringLiteral("Format \"%1\": Breite zu groß").arg(fmt));
            ++i;
        }
        if (i < n && fmt.at(i) == u'.') {
            ++i;
            // A point without digits means precision 0, which differs from no point at all: "%.n"
            // prints no decimals, "%n" prints two.
            prec = 0;
            while (i < n && fmt.at(i).isDigit()) {
                prec = prec * 10 + fmt.at(i).digitValue();
                if (prec > 100)
                    throw EInternException(QStringLiteral("Format \"%1\": Genauigkeit zu groß").arg(fmt));
                ++i;
            }
        }
        if (i >= n)
            throw EInternException(QStringLiteral("Format \"%1\" ist unvollständig").arg(fmt));
        const QChar type = fmt.at(i).toLower();
        const QString spec = fmt.mid(start, i - start + 1);
        if (argi >= args.size())
            throw EInternException(QStringLiteral("Format \"%1\": zu wenige Argumente für %2").arg(fmt, spec));
        const QVariant& a = args.at(argi++);
        QString piece;
        // a value that cannot be determined (NaN) is written as "--", whatever its directive
        const bool undetermined = (a.metaType().id() == QMetaType::Double || a.metaType().id() == QMetaType::Float)
            && std::isnan(a.toDouble()) && QStringLiteral("dnfeg").contains(type);
        // NaN is sorted out before the type checks, so even "%d" gives "--" for it instead of
        // raising. "%s" is not covered and still refuses a number.
        switch (undetermined ? u'-' : type.unicode()) {
        case u'-':
            piece = QStringLiteral("--");
            break;
        case u'd':
            if (!isInteger(a))
                throw EInternException(QStringLiteral("Format \"%1\": %2 erwartet eine ganze Zahl").arg(fmt, spec));
            piece = QString::number(a.toLongLong());
            // For integers the precision is a minimum number of digits, not counting the sign: -7
            // with "%.3d" gives -007.
            if (prec > 0) {
                const bool neg = piece.startsWith(u'-');
                QString digits = neg ? piece.mid(1) : piece;
                while (digits.size() < prec)
                    digits.prepend(u'0');
                piece = (neg ? QStringLiteral("-") : QString()) + digits;
            }
            break;
        case u's':
            if (!isText(a))
                throw EInternException(QStringLiteral("Format \"%1\": %2 erwartet einen Text").arg(fmt, spec));
            piece = a.toString();
            // For text the precision is a maximum length; longer strings are cut.
            if (prec >= 0)
                piece = piece.left(prec);
            break;
        case u'n': case u'f': case u'e': case u'g': {
            if (!isNumber(a))
                throw EInternException(QStringLiteral("Format \"%1\": %2 erwartet eine Zahl").arg(fmt, spec));
            const double v = a.toDouble();
            // NaN has been dealt with above, so what arrives here is an infinity.
            if (!std::isfinite(v)) {
                piece = v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
                break;
            }
            // 1234.5 gives 1.234,50 with "%n" when thousands is set and 1234,50 with "%f".
            if (type == u'n') piece = fixed(v, prec < 0 ? 2 : prec, thousands);
            else if (type == u'f') piece = fixed(v, prec < 0 ? 2 : prec, false);
            else if (type == u'e') piece = scientific(v, prec < 0 ? 15 : std::max(1, prec));
            else piece = general(v, prec < 0 ? 15 : std::max(1, prec));
            break;
        }
        default:
            throw EInternException(QStringLiteral("Format \"%1\": unbekannte Angabe %2").arg(fmt, spec));
        }
        // The width pads with spaces and does not shorten: a longer text is written in full.
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    return out;
}

} // namespace wb::report
