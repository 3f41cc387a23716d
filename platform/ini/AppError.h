#pragma once
#include <QString>
#include <exception>

// The program's error object: an exception carrying the text that the standard error display
// shows. Handlers throw it; the application's event loop catches and shows it.
class AppError : public std::exception {
public:
    explicit AppError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
