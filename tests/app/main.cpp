#include "app/Application.h"
#include "tests/support/TestSupport.h"

#include <QTest>
#include <memory>

// Runs every registered test class in one application object, the program's own, so that the
// standard error display is the one under test. "tst_app TestClass [test functions...]" runs
// one class only; display test classes run only that way.
int main(int argc, char **argv)
{
    // The programs these tests start show their English texts, whatever language the user who
    // runs the tests speaks; the language tests name their own.
    qputenv("LANGUAGE", "en");
    TApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && args[1].startsWith(QLatin1String("Test"))) {
        only = args.takeAt(1);
    }
    int failed = 0;
    for (const testing::Registered &entry : testing::registeredTests()) {
        std::unique_ptr<QObject> test(entry.factory());
        const QLatin1String name(test->metaObject()->className());
        if (only.isEmpty() ? entry.display : only != name)
            continue;
        failed += QTest::qExec(test.get(), args);
    }
    return failed ? 1 : 0;
}
