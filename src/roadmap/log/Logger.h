#pragma once
// The roadmap program's log: one line "LEVEL - text" per event, written to the console, to an
// optional log file (appended) and, for a logger's own events only, to an optional capture text.
// Qt's own messages (qDebug, qWarning, ...) reach the console and the file, never a capture.

#include <QMutex>
#include <QString>

#include <memory>
#include <vector>

namespace stufenweg {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

// "DEBUG", "INFO", "WARN", "ERROR", "FATAL".
QString levelName(LogLevel level);
// The level name, " - ", the text and a line feed.
QString formatLogLine(LogLevel level, const QString& text);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const QString& line) = 0;
};

// Standard error, UTF-8.
class ConsoleSink : public LogSink {
public:
    void write(const QString& line) override;
};

// Appends to a file, which is created when the sink is; the file is opened for every line, so a
// file that cannot be written only loses its lines.
class FileSink : public LogSink {
public:
    explicit FileSink(QString path);
    QString path() const { return m_path; }
    void write(const QString& line) override;

private:
    QString m_path;
};

// Appends every line to a text owned by the caller.
class CaptureSink : public LogSink {
public:
    explicit CaptureSink(QString* text) : m_text(text) {}
    QString* text() const { return m_text; }
    void write(const QString& line) override;

private:
    QString* m_text;
};

class Logger {
public:
    explicit Logger(QString name = QString());

    QString name() const { return m_name; }
    LogLevel level() const;
    void setLevel(LogLevel level);
    bool isEnabledFor(LogLevel level) const;

    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const LogSink* sink);
    // Removes every capture sink that writes into text.
    void removeCapture(const QString* text);
    void clearSinks();

    void log(LogLevel level, const QString& text);
    void debug(const QString& text) { log(LogLevel::Debug, text); }
    void info(const QString& text) { log(LogLevel::Info, text); }
    void warn(const QString& text) { log(LogLevel::Warn, text); }
    void error(const QString& text) { log(LogLevel::Error, text); }
    void fatal(const QString& text) { log(LogLevel::Fatal, text); }

private:
    mutable QMutex m_mutex;
    QString m_name;
    LogLevel m_level = LogLevel::Debug;
    std::vector<std::shared_ptr<LogSink>> m_sinks;
};

// The program's logger "Standard-Logger", set up afresh: the console, the capture text when one
// is given and the log file when the path is not empty. Qt's message handler is installed so
// that Qt's messages go to the console and the same file. Each call replaces the previous
// set-up; the logger lives until the program ends.
Logger* setupLogging(QString* capture, const QString& logFilePath);

// The program's logger (the one setupLogging configures).
Logger* standardLogger();

// The Qt message type as a log level: warning -> WARN, critical -> ERROR.
LogLevel levelOfQtMessage(QtMsgType type);

// Names what this thread works on (a picture being decoded) for Qt's messages that come
// meanwhile: the program's log line about a broken picture names it. Scopes nest; the
// innermost holds.
class MessageSubject {
public:
    explicit MessageSubject(const QString& name);
    ~MessageSubject();
    MessageSubject(const MessageSubject&) = delete;
    MessageSubject& operator=(const MessageSubject&) = delete;

    // The innermost subject of this thread; empty outside every scope.
    static QString current();
};

// A Qt message as the program's log writes it: the picture decoder's English complaints as one
// German line naming the current subject; other messages as they are.
QString germanQtMessage(const QString& text);

} // namespace stufenweg
