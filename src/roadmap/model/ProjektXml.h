#pragma once
// Reader and writer of the roadmap project file ("iSFP-Projekt" XML).

#include "roadmap/model/ModelClasses.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

class QIODevice;

namespace iSFP {

// Number to text: six significant digits, point, "nan", "inf", "-inf".
QString formatXmlDouble(double v);
QString formatXmlInt(int v);
QString formatXmlBool(bool v);
// Text fields are written unchanged.
QString formatXmlText(const QString& v);
QString formatXmlDate(const QDate& d);
// Text to single precision, rounded half up to the given decimals; NaN when unreadable.
float parseXmlFloat(const QString& text, int decimals);
// Text to int through single precision; -2147483648 when unreadable.
int parseXmlInt(const QString& text);
bool parseXmlBool(const QString& text);
QDate parseXmlDate(const QString& text);

class ProjektXml {
public:
    ProjektXml();
    ProjektXml(const ProjektXml&) = delete;
    ProjektXml& operator=(const ProjektXml&) = delete;

    QString version() const { return m_version; }
    QXmlStreamReader& reader() { return m_reader; }
    QXmlStreamWriter& writer() { return m_writer; }

    // Reads a whole document from the device into a new project. Returns null and an error
    // text (line, column and the parser's message) when the document is not well-formed,
    // has no root element or a root of another name, or goes beyond the attribute and entity
    // bounds of all our XML readers.
    TiSFPProjekt* readDocument(QIODevice* device, QString* errorText);
    // Writes the declaration and the root element to the device.
    void writeDocument(QIODevice* device, TiSFPProjekt* projekt);

#include "roadmap/model/ProjektXmlMembers.inc"
    void readKivStringList(TKivStringList* l);
    void writeKivStringList(TKivStringList* l);
    void readStream(TSFPImage* img);
    void writeStream(TSFPImage* img);
    QRect readRect(QRect r);
    QPoint readPoint(QPoint p);
    void writeRect(const QRect& r);
    void writePoint(const QPoint& p);

private:
    void readGuidAttribute(T_GUID_Objekt* o);

    QBuffer m_text; // the document read, looked over before it is parsed
    QXmlStreamReader m_reader;
    QXmlStreamWriter m_writer;
    QString m_version;
};

} // namespace iSFP
