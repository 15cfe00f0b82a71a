#include "roadmap/log/Logger.h"

#include <QFile>
#include <QMutexLocker>
#include <QStringList>

#include <cstdio>

namespace stufenweg {

QString levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return QStringLiteral("DEBUG");
    case LogLevel::Info: return QStringLiteral("INFO");
    case LogLevel::Warn: return QStringLiteral("WARN");
    case LogLevel::Error: return QStringLiteral("ERROR");
    case LogLevel::Fatal: return QStringLiteral("FATAL");
    }
    return QStringLiteral("INFO");
}

QString formatLogLine(LogLevel level, const QString& text)
{
    return levelName(level) + QStringLiteral(" - ") + text + QLatin1Char('\n');
}

void ConsoleSink::write(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

FileSink::FileSink(QString path) : m_path(std::move(path))
{
    QFile f(m_path);
    f.open(QIODevice::WriteOnly | QIODevice::Append);
}

void FileSink::write(const QString& line)
{
    QFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(line.toUtf8());
}

void CaptureSink::write(const QString& line)
{
    if (m_text)
        m_text->append(line);
}

Logger::Logger(QString name) : m_name(std::move(name)) {}

LogLevel Logger::level() const
{
    QMutexLocker lock(&m_mutex);
    return m_level;
}

void Logger::setLevel(LogLevel level)
{
    QMutexLocker lock(&m_mutex);
    m_level = level;
}

bool Logger::isEnabledFor(LogLevel level) const
{
    QMutexLocker lock(&m_mutex);
    return int(level) >= int(m_level);
}

void Logger::addSink(std::shared_ptr<LogSink> sink)
{
    if (!sink)
        return;
    QMutexLocker lock(&m_mutex);
    m_sinks.push_back(std::move(sink));
}

void Logger::removeSink(const LogSink* sink)
{
    QMutexLocker lock(&m_mutex);
    std::erase_if(m_sinks, [sink](const std::shared_ptr<LogSink>& s) { return s.get() == sink; });
}

void Logger::removeCapture(const QString* text)
{
    QMutexLocker lock(&m_mutex);
    std::erase_if(m_sinks, [text](const std::shared_ptr<LogSink>& s) {
        const auto* c = dynamic_cast<const CaptureSink*>(s.get());
        return c && c->text() == text;
    });
}

void Logger::clearSinks()
{
    QMutexLocker lock(&m_mutex);
    m_sinks.clear();
}

void Logger::log(LogLevel level, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    if (int(level) < int(m_level))
        return;
    const QString line = formatLogLine(level, text);
    for (const auto& s : m_sinks)
        s->write(line);
}

LogLevel levelOfQtMessage(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return LogLevel::Debug;
    case QtInfoMsg: return LogLevel::Info;
    case QtWarningMsg: return LogLevel::Warn;
    case QtCriticalMsg: return LogLevel::Error;
    case QtFatalMsg: return LogLevel::Fatal;
    }
    return LogLevel::Info;
}

namespace {

QStringList& subjects()
{
    thread_local QStringList stack;
    return stack;
}

} // namespace

MessageSubject::MessageSubject(const QString& name) { subjects().append(name); }

MessageSubject::~MessageSubject() { subjects().removeLast(); }

QString MessageSubject::current()
{
    const QStringList& s = subjects();
    return s.isEmpty() ? QString() : s.last();
}

QString germanQtMessage(const QString& text)
{
    if (!text.contains(QLatin1String("JPEG"), Qt::CaseInsensitive))
        return text;
    const QString subject = MessageSubject::current();
    const QString picture = subject.isEmpty() ? QStringLiteral("Ein Bild") : QStringLiteral("Das Bild \"%1\"").arg(subject);
    return picture + QStringLiteral(" ist keine fehlerfreie JPEG-Datei und wird nur so weit gezeigt, wie es sich lesen lässt.");
}

namespace {

// Console and file of the program's log, shared by the logger and Qt's message handler.
struct ProgramLog {
    QMutex mutex;
    Logger logger{QStringLiteral("Standard-Logger")};
    std::shared_ptr<LogSink> console = std::make_shared<ConsoleSink>();
    std::shared_ptr<LogSink> file;
};

ProgramLog& programLog()
{
    static ProgramLog* log = new ProgramLog; // lives until the program ends
    return *log;
}

void qtMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    ProgramLog& p = programLog();
    const QString line = formatLogLine(levelOfQtMessage(type), germanQtMessage(text));
    std::shared_ptr<LogSink> file;
    {
        QMutexLocker lock(&p.mutex);
        file = p.file;
    }
    p.console->write(line);
    if (file)
        file->write(line);
}

} // namespace

Logger* standardLogger()
{
    return &programLog().logger;
}

Logger* setupLogging(QString* capture, const QString& logFilePath)
{
    ProgramLog& p = programLog();
    std::shared_ptr<LogSink> file;
    if (!logFilePath.isEmpty())
        file = std::make_shared<FileSink>(logFilePath);
    {
        QMutexLocker lock(&p.mutex);
        p.file = file;
    }
    Logger& l = p.logger;
    l.clearSinks();
    l.setLevel(LogLevel::Debug);
    l.addSink(p.console);
    if (capture)
        l.addSink(std::make_shared<CaptureSink>(capture));
    if (file)
        l.addSink(file);
    qInstallMessageHandler(qtMessageHandler);
    return &l;
}

} // namespace stufenweg
