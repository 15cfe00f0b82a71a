#pragma once
// Hostile XML pieces for the readers' bad-input tables.
#include <QByteArray>

namespace wbtest {

// " a0='1' a1='1' …" with n attributes, to go into a start tag: "<e" + manyAttributes(n) + "/>".
inline QByteArray manyAttributes(int n)
{
    QByteArray b;
    b.reserve(qsizetype(n) * 10);
    for (int i = 0; i < n; ++i)
        b += " a" + QByteArray::number(i) + "='1'";
    return b;
}

// The attribute bomb: more attributes on one element than a reader takes (200 000).
inline QByteArray attributeBomb() { return manyAttributes(200000); }

} // namespace wbtest
