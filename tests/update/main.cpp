#include "tests/update/UpdateTestSupport.h"

#include <QApplication>
#include <QTest>
#include <memory>

int main(int argc, char **argv)
{
    // The checks must reach the local test server directly, never through a proxy.
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QApplication app(argc, argv);
    int failed = 0;
    for (auto factory : {newUpdateCheckTest, newMainWindowUpdateTest}) {
        std::unique_ptr<QObject> test(factory());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
