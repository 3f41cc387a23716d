#pragma once
#include <QPixmap>
#include <QStringList>

#include <initializer_list>

class QTranslator;

namespace app {

// The program's own texts and the toolkit's (standard buttons, file dialogs) in the user's
// language. Each is looked up in the order of the languages the user prefers (LANGUAGE, then
// LC_ALL, LC_MESSAGES or LANG, as the system locale reports them): the first language that has a
// translation wins, and English, the language the texts are written in, stops the search.
class Translations {
public:
    Translations() = default;
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Installs both translations for the given languages ("de-DE", "pt_BR", ...), replacing the
    // ones installed before; widgets made afterwards show the new texts. The program's own
    // translation's language, or an empty text when it stays in English.
    QString install(const QStringList &uiLanguages);
    // As above for the system locale's languages.
    QString installForSystem();

    // The program's translation files compiled in, and where they are.
    static constexpr const char *ProgramFolder = ":/i18n";
    static constexpr const char *ProgramPrefix = "orvinta_";

private:
    void remove();
    QTranslator *m_program = nullptr;
    QTranslator *m_toolkit = nullptr;
};

// One of the program's SVG pictures drawn at `size`, with each text element whose whole text is
// one of `texts` drawn in the user's language (translated in `context`).
QPixmap translatedPicture(const QString &resource, QSize size, const char *context,
                          std::initializer_list<const char *> texts);

} // namespace app
