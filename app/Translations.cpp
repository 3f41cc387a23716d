/*
 * Loads and installs the Qt translators for the program's texts and the toolkit's, and draws SVG
 * pictures with translated text. The object owns both translators from install() until remove().
 * translatedPicture() asks the application for its texts, so a pixmap keeps the language that was
 * installed when it was drawn.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QSvgRenderer>
#include <QTranslator>

namespace app {

namespace {
// The first of the languages whose file "<prefix><language>.qm" is in the folder, loaded into a
// new translator; none when English comes first. "de-DE" tries "de_DE", then "de".
QTranslator *load(const QStringList &uiLanguages, const QString &prefix, const QString &folder, QString *language)
{
    for (const QString &ui : uiLanguages) {
        const QLocale locale(ui);
        // QLocale turns a name it does not know into the C locale, so such an entry ends the
        // search too.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return nullptr;
        QString name = ui;
        name.replace(u'-', u'_');
        for (;;) {
            const QString file = folder + u'/' + prefix + name + QLatin1String(".qm");
            auto *translator = new QTranslator;
            if (QFile::exists(file) && translator->load(file)) {
                *language = name;
                return translator;
            }
            delete translator;
            // Cuts the last part: "zh_Hant_TW" becomes "zh_Hant", then "zh", after which the next
            // language is tried.
            const qsizetype cut = name.lastIndexOf(u'_');
            if (cut <= 0)
                break;
            name.truncate(cut);
        }
    }
    return nullptr;
}
} // namespace

Translations::~Translations() { remove(); }

void Translations::remove()
{
    for (QTranslator **t : {&m_program, &m_toolkit}) {
        if (*t)
            QCoreApplication::removeTranslator(*t);
        delete *t;
        *t = nullptr;
    }
}

QString Translations::install(const QStringList &uiLanguages)
{
    remove();
    QString language, toolkitLanguage;
    // The two searches are independent, so the program and the toolkit can end up in different
    // languages.
    m_program = load(uiLanguages, QLatin1String(ProgramPrefix), QLatin1String(ProgramFolder), &language);
    m_toolkit = load(uiLanguages, QStringLiteral("qtbase_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                     &toolkitLanguage);
    // Qt searches the translator installed last first, so the program's goes in after the
    // toolkit's to take precedence.
    for (QTranslator *t : {m_toolkit, m_program})
        if (t)
            QCoreApplication::installTranslator(t);
    return language;
}

QString Translations::installForSystem() { return install(QLocale::system().uiLanguages()); }

QPixmap translatedPicture(const QString &resource, QSize size, const char *context,
                          std::initializer_list<const char *> texts)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString svg = QString::fromUtf8(file.readAll());
    const QLatin1String end("</text>");
    // The texts are matched in raw XML, hence the escaping on both sides; a bare & in a
    // translation would break the document.
    for (const char *english : texts)
        svg.replace(u'>' + QString::fromUtf8(english).toHtmlEscaped() + end,
                    u'>' + QCoreApplication::translate(context, english).toHtmlEscaped() + end);
    QSvgRenderer renderer(svg.toUtf8());
    QPixmap picture(size);
    // A new pixmap's pixels are uninitialised, and the SVG need not cover them all.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

} // namespace app
