#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

QObject *newSettingsTest();
QObject *newComposeTest();
QObject *newMarkFormTest();

// One program for the watermark folder, several test classes.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Vantorel Orvinta"));
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(newSettingsTest());
    tests.emplace_back(newComposeTest());
    tests.emplace_back(newMarkFormTest());
    int failed = 0;
    for (auto &t : tests)
        failed += QTest::qExec(t.get(), argc, argv);
    return failed;
}
