#include "app/Application.h"
#include "app/Startup.h"
#include "app/TForm1.h"
#include "app/TCloseAskForm.h"
#include "app/Translations.h"
#include "files/TOpenFileForm.h"
#include "hotkeys/TKeyOptionForm.h"
#include "schedule/Schedule.h"
#include "schedule/TScheduleForm.h"
#include "settings/TSettingForm.h"
#include "tests/support/TestSupport.h"
#include "update/CheckUpdateResultForm.h"
#include "watermark/TMarkForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A caption as drawn: "&&" is one "&", a single "&" only marks the accelerator.
QString drawn(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString describe(const QWidget *w, const QString &text, int needed, int available)
{
    return QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5 px")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), QString(text).replace(u'\n', u' '))
        .arg(needed)
        .arg(available);
}

// The width a check box's or radio button's label has beside its indicator.
int buttonLabelWidth(const QAbstractButton *b, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    return b->style()->subElementRect(element, &option, b).width();
}

void checkLabel(const QLabel *l, QStringList &cut)
{
    if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
        return;
    if (l->wordWrap()) {
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height())
            cut << describe(l, l->text(), needed, l->height()) + QStringLiteral(" (height)");
        return;
    }
    const int available = l->contentsRect().width() - 2 * l->margin();
    // A label with a buddy draws its mnemonic underlined, without the '&'.
    const int needed = widestLine(l->fontMetrics(), l->buddy() ? drawn(l->text()) : l->text());
    if (needed > available)
        cut << describe(l, l->text(), needed, available);
}

void checkButton(const QAbstractButton *b, QStringList &cut)
{
    const QString text = drawn(b->text());
    if (text.trimmed().isEmpty())
        return;
    int available = 0;
    int needed = widestLine(b->fontMetrics(), text);
    if (qobject_cast<const QCheckBox *>(b)) {
        available = buttonLabelWidth(b, QStyle::SE_CheckBoxContents);
    } else if (qobject_cast<const QRadioButton *>(b)) {
        available = buttonLabelWidth(b, QStyle::SE_RadioButtonContents);
    } else if (qobject_cast<const QPushButton *>(b)) {
        available = buttonLabelWidth(b, QStyle::SE_PushButtonContents);
        if (!b->icon().isNull())
            needed += b->iconSize().width() + 4;
    } else if (const auto *t = qobject_cast<const QToolButton *>(b)) {
        // A tool button shows its text unless it shows only its picture; the toolbar's trim theirs.
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
            return;
        needed = widestLine(b->fontMetrics(), text.trimmed());
        available = t->contentsRect().width();
        if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->icon().isNull())
            available -= t->iconSize().width() + 4;
    } else {
        return;
    }
    if (needed > available)
        cut << describe(b, text, needed, available);
}

void checkGroupBox(const QGroupBox *g, QStringList &cut)
{
    if (g->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    const int needed = g->fontMetrics().horizontalAdvance(drawn(g->title()));
    const int available = qMin(label.width(), g->width() - label.left());
    if (needed > available)
        cut << describe(g, g->title(), needed, available);
}

void checkTabs(const QTabBar *bar, QStringList &cut)
{
    for (int i = 0; i < bar->count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(bar);
        option.rect = bar->tabRect(i);
        option.text = bar->tabText(i);
        option.shape = bar->shape();
        // The tab's room along its text (tabs at the side have it upright) less the padding the
        // style puts on either side of the text.
        const bool upright = option.shape == QTabBar::RoundedWest || option.shape == QTabBar::RoundedEast
                             || option.shape == QTabBar::TriangularWest || option.shape == QTabBar::TriangularEast;
        const QRect room = option.rect.intersected(bar->rect());
        const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
        const int available = (upright ? room.height() : room.width()) - padding;
        const int needed = bar->fontMetrics().horizontalAdvance(drawn(option.text));
        if (needed > available)
            cut << describe(bar, option.text, needed, available);
    }
}

void checkMenuBar(const QMenuBar *bar, QStringList &cut)
{
    for (QAction *a : bar->actions()) {
        const QRect item = bar->actionGeometry(a);
        if (item.isEmpty() || item.right() >= bar->width())
            cut << describe(bar, a->text(), item.right() + 1, bar->width());
    }
}

// A text's widget lies within each of its parents up to the window (a row of fixed-size buttons
// wider than its window runs off the edge).
void checkInside(const QWidget *w, const QString &text, const QWidget *window, QStringList &cut)
{
    QRect area = w->rect();
    for (const QWidget *child = w; child != window; child = child->parentWidget()) {
        area.translate(child->pos());
        const QWidget *parent = child->parentWidget();
        if (!parent->rect().contains(area)) {
            cut << describe(w, text, area.right() + 1, parent->width()) + QStringLiteral(" (beyond its parent's edge)");
            return;
        }
    }
}

QString shownText(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    return {};
}

// Every text of a window that is on screen, with the room it has there: labels, buttons, group
// box titles, tabs and the menu bar's items, each within its window. One line for each that
// does not fit.
QStringList cutTexts(QWidget *window)
{
    QCoreApplication::processEvents();
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->window() != window || w->width() <= 0)
            continue;
        if (const QString text = shownText(w); !text.trimmed().isEmpty())
            checkInside(w, text, window, cut);
        if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(l, cut);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            checkButton(b, cut);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            checkGroupBox(g, cut);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            checkTabs(t, cut);
        else if (auto *m = qobject_cast<QMenuBar *>(w))
            checkMenuBar(m, cut);
    }
    return cut;
}

// With ORVINTA_I18N_SHOTS set to a folder, each window checked is also saved there as a picture
// ("de-settings-1.png"), for a translator to look at.
void saveShot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("ORVINTA_I18N_SHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + u'/' + name + QLatin1String(".png"));
}

QStringList shippedLanguages() { return QString::fromLatin1(ORVINTA_SHIPPED_LANGUAGES).split(u',', Qt::SkipEmptyParts); }

} // namespace

// The program in each shipped language: every text of the main window, the settings dialog's
// pages and the watermark dialog fits where it is shown.
class TestTranslatedWindows : public QObject {
    Q_OBJECT
    app::Translations m_translations;

private Q_SLOTS:
    void initTestCase() { app::installStyleSheet(); }
    void cleanupTestCase() { m_translations.install({QStringLiteral("en")}); }

    void languageChoice_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("region falls back to language") << QStringList{"de-AT"} << "de";
        QTest::newRow("region of its own") << QStringList{"pt-BR"} << "pt_BR";
        QTest::newRow("unknown, then a known one") << QStringList{"sv-SE", "fr-FR"} << "fr";
        QTest::newRow("English first stays English") << QStringList{"en-GB", "de-DE"} << "";
        QTest::newRow("C locale") << QStringList{"C"} << "";
        QTest::newRow("nothing known") << QStringList{"sv-SE", "fi"} << "";
    }
    // The first preferred language that has a translation is used, as far as English.
    void languageChoice()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, chosen);
        QCOMPARE(m_translations.install(preferred), chosen);
        // The program's texts follow: English, or a shipped language's own words.
        const bool english = QCoreApplication::translate("TSettingForm", "Settings") == QLatin1String("Settings");
        if (chosen.isEmpty() || shippedLanguages().contains(chosen))
            QCOMPARE(english, chosen.isEmpty());
    }

    static void languageRows()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QString();
        for (const QString &language : shippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

    void windows_data() { languageRows(); }
    void windows()
    {
        QFETCH(QString, language);
        QCOMPARE(m_translations.install({language.isEmpty() ? QStringLiteral("en") : language}), language);
        TempHome home;

        TForm1::Options options;
        options.splash = false;
        options.trayIcon = false;
        auto form = std::make_unique<TForm1>(options);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // With the schedule and sound panels open and the file list unfolded.
        form->SpeedButton14->click();
        form->SpeedButton13->click();
        form->Panel6->SpeedButton1Click();
        const QString shot = language.isEmpty() ? QStringLiteral("en") : language;
        QStringList cut = cutTexts(form.get());
        saveShot(form.get(), shot + QLatin1String("-main"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        TSettingForm *settings = form->SettingForm;
        settings->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        for (int page = 0; page < settings->PageControl1->count(); ++page) {
            settings->PageControl1->setCurrentIndex(page);
            // The output format's page in each format, with the rows that format shows (the
            // compressors, or the fixed encoders and their settings).
            QComboBox *format = settings->ComboBox3;
            const int formats = format->isVisibleTo(settings) ? format->count() : 1;
            for (int f = 0; f < formats; ++f) {
                if (formats > 1)
                    format->setCurrentIndex(f);
                cut = cutTexts(settings);
                saveShot(settings, shot + QLatin1String("-settings-") + QString::number(page + 1) +
                                       (formats > 1 ? QLatin1String("-format-") + QString::number(f) : QString()));
                QVERIFY2(cut.isEmpty(), qPrintable(settings->PageControl1->tabText(page) + u' ' +
                                                   (formats > 1 ? format->currentText() : QString()) + u'\n' +
                                                   cut.join(u'\n')));
            }
        }
        settings->hide();

        // With the watermark and its text, picture and frame on, so that all their controls show.
        TMarkForm mark;
        mark.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mark));
        for (QCheckBox *part : {mark.CheckBox1, mark.CheckBox4, mark.CheckBox6, mark.CheckBox5})
            part->setChecked(true);
        cut = cutTexts(&mark);
        saveShot(&mark, shot + QLatin1String("-watermark"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The smaller dialogs, several of a fixed size: the close question, the hotkeys, the schedule,
    // the save notice and the update check's answer (with a newer version, its longer text).
    void dialogs_data() { languageRows(); }
    void dialogs()
    {
        QFETCH(QString, language);
        QCOMPARE(m_translations.install({language.isEmpty() ? QStringLiteral("en") : language}), language);
        const QString shot = language.isEmpty() ? QStringLiteral("en") : language;
        TempHome home;
        hotkeys::HotkeyTable table;
        schedule::TSchedule plan;
        std::vector<std::pair<QString, std::unique_ptr<QWidget>>> dialogs;
        dialogs.emplace_back(QStringLiteral("close"), std::make_unique<TCloseAskForm>());
        dialogs.emplace_back(QStringLiteral("hotkeys"),
                             std::make_unique<TKeyOptionForm>(table, home.path() + QStringLiteral("/HotKey.ini")));
        dialogs.emplace_back(QStringLiteral("schedule"), std::make_unique<TScheduleForm>(&plan));
        dialogs.emplace_back(QStringLiteral("notice"),
                             std::make_unique<TOpenFileForm>(home.path() + QStringLiteral("/Videoclip1.avi")));
        auto update = std::make_unique<TCheckUpdateResultForm>();
        update->Fill(QStringLiteral("9.9.9"), QStringLiteral("January-01-2030"));
        dialogs.emplace_back(QStringLiteral("update"), std::move(update));
        for (auto &[name, dialog] : dialogs) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            const QStringList cut = cutTexts(dialog.get());
            saveShot(dialog.get(), shot + u'-' + name);
            QVERIFY2(cut.isEmpty(), qPrintable(name + u'\n' + cut.join(u'\n')));
            dialog->hide();
        }
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestTranslatedWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_i18n.moc"
