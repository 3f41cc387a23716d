#include "app/Application.h"
#include "app/TCloseAskForm.h"
#include "app/TForm1.h"
#include "files/TOpenFileForm.h"
#include "hotkeys/TKeyOptionForm.h"
#include "schedule/Schedule.h"
#include "schedule/TScheduleForm.h"
#include "settings/TSettingForm.h"
#include "tests/support/TestSupport.h"
#include "update/CheckUpdateResultForm.h"
#include "watermark/TMarkForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QString describe(const QWidget *w)
{
    QString name = w->accessibleName();
    if (name.isEmpty())
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            name = b->text();
    return QStringLiteral("%1 %2 '%3'").arg(QLatin1String(w->metaObject()->className()), w->objectName(), name);
}

// What Tab reaches of a control: an exclusive button (a radio button, a cell of the position
// grid) stands for its group, whose other members the arrows reach.
const QObject *stop(QWidget *w)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (b && b->isCheckable() && b->group() && b->group()->exclusive())
        return b->group();
    if (b && b->isCheckable() && b->autoExclusive())
        return b->parent();
    return w;
}

// Every control of the window, or group of exclusive buttons, a user should reach with Tab as
// the window shows now.
QList<const QObject *> reachable(QWidget *window)
{
    QList<const QObject *> found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || w->focusProxy()
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!found.contains(stop(w)))
            found << stop(w);
    }
    return found;
}

// Whether going from a to b follows the window's rows: b lies on a later row, or on the same row
// further right, or at the top of a column to the right of a's.
bool followsRows(const QRect &a, const QRect &b)
{
    const int slack = 4;
    const bool sameRow = b.top() < a.bottom() - slack && b.bottom() > a.top() + slack;
    if (sameRow)
        return b.left() >= a.left() - slack;
    return b.top() >= a.bottom() - slack || b.left() >= a.right() - slack;
}

QRect placeIn(const QWidget *w, const QWidget *window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

} // namespace

// Every dialog's Tab order follows its visual rows, and Tab goes round every control of it and
// back to the first: no control keeps the focus for itself, none is left out.
class TestTabOrder : public QObject {
    Q_OBJECT

    // Tabs round the window from its first control; "" when all is well, else what is wrong. A
    // control may keep a few Tabs for its own parts (a date's day, month and year).
    static QString tabRound(QWidget *window)
    {
        const QList<const QObject *> expected = reachable(window);
        if (expected.isEmpty())
            return QStringLiteral("nothing to reach");
        QWidget *first = window;
        do
            first = first->nextInFocusChain();
        while (first != window && !(expected.contains(stop(first)) && first->isVisibleTo(window)));
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget *> visited{QApplication::focusWidget()};
        QStringList faults;
        int kept = 0;
        for (int i = 0; i < 6 * expected.size(); ++i) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from, Qt::Key_Tab);
            QWidget *to = QApplication::focusWidget();
            if (to == from) {
                if (++kept > 5)
                    return QStringLiteral("Tab stays in ") + describe(from);
                continue;
            }
            kept = 0;
            if (to == visited.first())
                break;
            if (!followsRows(placeIn(from, window), placeIn(to, window)))
                faults << QStringLiteral("%1 -> %2 goes against the rows").arg(describe(from), describe(to));
            visited << to;
        }
        QList<const QObject *> stops;
        for (QWidget *w : visited)
            stops << stop(w);
        for (const QObject *o : expected)
            if (!stops.contains(o))
                faults << QStringLiteral("never reached: ") + describe(qobject_cast<const QWidget *>(o));
        for (QWidget *w : visited)
            if (!expected.contains(stop(w)))
                faults << QStringLiteral("reached though hidden or off: ") + describe(w);
        return faults.join(u'\n');
    }

    static void check(QWidget *window, const QString &what)
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QString faults = tabRound(window);
        QVERIFY2(faults.isEmpty(), qPrintable(what + u'\n' + faults));
    }

private Q_SLOTS:
    void settingsPages()
    {
        TempHome home;
        TForm1::Options options;
        options.splash = false;
        options.trayIcon = false;
        TForm1 form(options);
        TSettingForm *settings = form.SettingForm;
        settings->CheckBox1->setChecked(true); // the sound's rows open
        for (int page = 0; page < settings->PageControl1->count(); ++page) {
            settings->PageControl1->setCurrentIndex(page);
            check(settings, settings->PageControl1->tabText(page));
        }
        settings->hide();
    }

    void watermark()
    {
        TempHome home;
        TMarkForm mark;
        for (QCheckBox *part : {mark.CheckBox1, mark.CheckBox4, mark.CheckBox6, mark.CheckBox5})
            part->setChecked(true);
        check(&mark, QStringLiteral("watermark"));
    }

    void smallerDialogs()
    {
        TempHome home;
        hotkeys::HotkeyTable table;
        schedule::TSchedule plan;
        plan.setStartArmed(true);
        plan.setStopArmed(true);
        auto update = std::make_unique<TCheckUpdateResultForm>();
        update->Fill(QStringLiteral("9.9.9"), QStringLiteral("January-01-2030"));
        std::vector<std::pair<QString, std::unique_ptr<QWidget>>> dialogs;
        dialogs.emplace_back(QStringLiteral("close question"), std::make_unique<TCloseAskForm>());
        dialogs.emplace_back(QStringLiteral("hotkeys"),
                             std::make_unique<TKeyOptionForm>(table, home.path() + QStringLiteral("/HotKey.ini")));
        dialogs.emplace_back(QStringLiteral("schedule"), std::make_unique<TScheduleForm>(&plan));
        dialogs.emplace_back(QStringLiteral("save notice"),
                             std::make_unique<TOpenFileForm>(home.path() + QStringLiteral("/Videoclip1.avi")));
        dialogs.emplace_back(QStringLiteral("update answer"), std::move(update));
        for (auto &[name, dialog] : dialogs) {
            if (auto *notice = qobject_cast<TOpenFileForm *>(dialog.get())) {
                QWidget owner;
                owner.show();
                notice->show();
                notice->takeFocusFrom(&owner);
                QTRY_VERIFY(notice->isActiveWindow());
                const QString faults = tabRound(notice);
                QVERIFY2(faults.isEmpty(), qPrintable(name + u'\n' + faults));
                continue;
            }
            check(dialog.get(), name);
            dialog->hide();
        }
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestTabOrder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_taborder.moc"
