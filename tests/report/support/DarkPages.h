#pragma once
// Pages of a PDF rendered in grey by pdftoppm, measured for how dark they print.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

namespace wbtest {

// The share of dark pixels of each page rendered in grey.
inline std::vector<double> DarkShares(const QString& pdf, const QString& folder)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("12"), QStringLiteral("-gray"), pdf, folder + QStringLiteral("/page")});
    p.waitForFinished(120000);
    std::vector<double> out;
    for (int n = 1; n < 1000; ++n) {
        QFile f;
        for (int digits = 1; digits <= 3 && !f.isOpen(); ++digits) {
            f.setFileName(folder + QStringLiteral("/page-%1.pgm").arg(n, digits, 10, QLatin1Char('0')));
            f.open(QIODevice::ReadOnly);
        }
        if (!f.isOpen())
            break;
        const QByteArray d = f.readAll();
        // "P5\n<w> <h>\n255\n" then the pixels
        const QList<QByteArray> head = d.left(40).split('\n');
        if (head.size() < 3)
            break;
        const qsizetype offset = head[0].size() + head[1].size() + head[2].size() + 3;
        const QByteArray px = d.mid(offset);
        qsizetype dark = 0;
        for (char c : px)
            dark += static_cast<unsigned char>(c) < 128;
        out.push_back(px.isEmpty() ? 0.0 : double(dark) / double(px.size()));
    }
    return out;
}

} // namespace wbtest
