#include "UpdateTestSupport.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace testing {
static QList<Factory> &factories()
{
    static QList<Factory> list;
    return list;
}
int registerTest(Factory factory)
{
    factories().append(std::move(factory));
    return factories().size();
}
} // namespace testing

int main(int argc, char **argv)
{
    // The checks must reach the local test server directly, never through a proxy.
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QApplication app(argc, argv);
    int failed = 0;
    for (const testing::Factory &factory : testing::factories()) {
        std::unique_ptr<QObject> test(factory());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
