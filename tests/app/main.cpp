#include "Application.h"
#include "TestSupport.h"

#include <QTest>
#include <memory>

// Runs every registered test class in one application object, the program's own, so that the
// standard error display is the one under test.
int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int failed = 0;
    for (const testing::Factory &make : testing::registeredTests()) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed ? 1 : 0;
}
