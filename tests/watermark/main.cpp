#include <QApplication>
#include <QMetaMethod>
#include <QTest>

#include <memory>
#include <vector>

QObject *newSettingsTest();
QObject *newComposeTest();
QObject *newMarkFormTest();

namespace {
// Whether the test class has the slot a command-line test name asks for ("name" or "name:tag").
bool hasTest(const QObject *test, const QString &name)
{
    const QMetaObject *mo = test->metaObject();
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
        if (QString::fromLatin1(mo->method(i).name()) == name.section(u':', 0, 0))
            return true;
    return false;
}
} // namespace

// One program for the watermark folder, several test classes. Test names given on the command
// line run in the classes that have them.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Vantorel Orvinta"));
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(newSettingsTest());
    tests.emplace_back(newComposeTest());
    tests.emplace_back(newMarkFormTest());
    QStringList names;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            names << QString::fromLocal8Bit(argv[i]);
    int failed = 0;
    for (auto &t : tests) {
        if (!names.isEmpty() && std::none_of(names.begin(), names.end(), [&](const QString &n) { return hasTest(t.get(), n); }))
            continue;
        failed += QTest::qExec(t.get(), argc, argv);
    }
    return failed;
}
