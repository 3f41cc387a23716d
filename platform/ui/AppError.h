#pragma once
#include <QString>
#include <exception>

// The program's error object: an exception carrying the text that the standard error display
// (ui::showError) shows. Any layer throws it, the INI files first; a handler that catches it shows
// it there, and the application's event loop shows any that no handler caught.
class AppError : public std::exception {
public:
    explicit AppError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
