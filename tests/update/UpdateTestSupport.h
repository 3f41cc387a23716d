#pragma once
#include "update/CheckUpdateForm.h"
#include "update/CheckUpdateResultForm.h"

#include <QApplication>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

// The test classes of this program; main() runs them one after the other.
QObject *newUpdateCheckTest();
QObject *newMainWindowUpdateTest();

inline QByteArray productPage(const QByteArray &version, const QByteArray &date = "June-20-2014")
{
    return "<html><head><title>Product</title></head><body>\n"
           "<div class=\"product\">\n"
           "  <div class=\"product-version\">V" + version + "</div>\n"
           " <div class=\"product-release\">" + date + "</div>\n"
           "</div></body></html>\n";
}

// What a person would have seen on screen during one check.
struct Seen {
    bool progressShown = false;
    bool progressModal = false;
    bool progressMarquee = false;
    QString progressTitle;
    struct Result {
        QString title, current, currentDate, latest, latestDate, message, link;
        QUrl linkUrl;
    };
    QList<Result> results;
};

// Watches the screen while a check runs and answers result windows with "OK".
class ScreenWatcher : public QObject {
public:
    explicit ScreenWatcher(Seen &seen) : m_seen(seen)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(5);
        // The progress window is seen when it is shown: a check against a local server can be
        // over before a polling tick comes round.
        qApp->installEventFilter(this);
    }
    ~ScreenWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *progress = qobject_cast<TCheckUpdateForm *>(watched))
                seeProgress(progress);
        return false;
    }

private:
    void seeProgress(TCheckUpdateForm *progress)
    {
        m_seen.progressShown = true;
        m_seen.progressModal = progress->isModal();
        m_seen.progressTitle = progress->windowTitle();
        m_seen.progressMarquee = progress->sProgressBar1->minimum() == 0
                                 && progress->sProgressBar1->maximum() == 0;
    }
    void look()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (!w->isVisible())
                continue;
            if (auto *progress = qobject_cast<TCheckUpdateForm *>(w)) {
                seeProgress(progress);
            } else if (auto *result = qobject_cast<TCheckUpdateResultForm *>(w)) {
                m_seen.results.append({result->windowTitle(), result->sLabelFX3->text(), result->sLabelFX5->text(),
                                       result->sLabelFX4->text(), result->sLabelFX6->text(), result->sLabel2->text(),
                                       result->sWebLabel1->text(), result->sWebLabel1->url()});
                QTest::mouseClick(result->sBitBtn1, Qt::LeftButton);
            }
        }
    }
    Seen &m_seen;
    QTimer m_timer;
};

// Stands in for the browser: records the addresses handed to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(QList<QUrl> &opened) : m_opened(opened) {}
public Q_SLOTS:
    void open(const QUrl &url) { m_opened.append(url); }

private:
    QList<QUrl> &m_opened;
};

