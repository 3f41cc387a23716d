/*
 * Decides from the arguments and the environment whether the program goes on to open its window.
 * The arguments are parsed under a short-lived core application object, which is gone again when
 * the function returns, so the real application object can be made afterwards. The environment
 * check stands apart and needs no application object.
 */
#include "app/CommandLine.h"
#include "platform/desktop/ProgramTexts.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace app {

namespace {
// The toolkit's own options, which its application object takes off the command line later;
// they pass here unexamined. Each pair: name, whether it takes a value.
struct ToolkitOption {
    const char *name;
    bool valued;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"display", true},   {"geometry", true},           {"qwindowgeometry", true}, {"title", true},
    {"qwindowtitle", true}, {"icon", true},            {"qwindowicon", true},   {"name", true},
    {"style", true},     {"stylesheet", true},         {"session", true},       {"reverse", false},
    {"widgetcount", false}, {"nograb", false},         {"dograb", false},       {"sync", false},
};

void print(FILE *stream, const QString &text)
{
    // Converted to the locale's 8-bit encoding, since the stream takes bytes.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
} // namespace

int commandLineExitStatus(int argc, char **argv)
{
    // An application object of the core only: enough for the parser, nothing of the GUI.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantorel-orvinta"));
    QCoreApplication::setApplicationVersion(program::VersionText);

    QCommandLineParser parser;
    parser.setApplicationDescription(program::ProductName
                                     + QStringLiteral(": record your webcam with sound to AVI, WMV, MP4 or MKV, take snapshots."));
    // With this mode "-platform" is read as the one option "platform" and not as a run of
    // single-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all lists the toolkit's options, which are no concern here.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption({QStringLiteral("test-devices"),
                      QStringLiteral("Also list a test camera (a moving pattern) and a test tone, for trying the "
                                     "program without a webcam.")});
    for (const ToolkitOption &o : kToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        // A value name makes the parser take the following argument as the option's value. Without
        // it, "-platform offscreen" would leave "offscreen" as a stray argument and end with
        // status 2.
        if (o.valued)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse() only reports a failure, where process() would print and exit by itself. This check
    // comes before help and version, so "--help" next to an unknown option still gives status 2.
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        // The error text is empty when the options themselves parsed well and only a stray
        // argument was left; the first such argument is then named.
        const QString error = parser.errorText().isEmpty()
                                  ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().value(0))
                                  : parser.errorText();
        print(stderr, error + u'\n' + parser.helpText());
        return 2;
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, program::ProductName + u' ' + program::VersionText + u'\n');
        return 0;
    }
    return -1;
}

bool hasGraphicalSession()
{
    // A variable that is set but empty counts as absent.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
}

} // namespace app
