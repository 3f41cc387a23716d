#pragma once
#include <QDialog>
#include <QLabel>
#include <QUrl>

class QFrame;
class QPushButton;

// A link label: blue, red while the pointer is over it; a click, or Enter or Space while it has the
// focus, opens its target in the browser. A screen reader meets it as a link it can press.
class TWebLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWebLabel(const QString &caption, QWidget *parent = nullptr);
    void setUrl(const QUrl &url) { m_url = url; }
    QUrl url() const { return m_url; }

public Q_SLOTS:
    void click();

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QUrl m_url;
};

// "Check for Update": our version and the page's latest version with their dates, whether a new
// one exists, and a link to the product page. Created for one result; "OK" closes it.
class TCheckUpdateResultForm : public QDialog {
    Q_OBJECT
public:
    explicit TCheckUpdateResultForm(QWidget *parent = nullptr);

    void Fill(const QString &latestVersion, const QString &latestDate);

    QString LatestVersion() const { return m_latestVersion; }
    QString LatestDate() const { return m_latestDate; }

    QFrame *sPanel1 = nullptr;
    QLabel *sLabelFX1 = nullptr;  // "Current Version:"
    QLabel *sLabelFX2 = nullptr;  // "Lastest Version:"
    QLabel *sLabelFX3 = nullptr;  // our version
    QLabel *sLabelFX4 = nullptr;  // latest version
    QLabel *sLabelFX5 = nullptr;  // our release date
    QLabel *sLabelFX6 = nullptr;  // latest release date
    QLabel *sLabel2 = nullptr;    // the message
    TWebLabel *sWebLabel1 = nullptr;
    QPushButton *sBitBtn1 = nullptr;

private:
    QString m_latestVersion;
    QString m_latestDate;
};
