/*
 * Builds a small modal question and turns its answer into two settings. OK writes them before
 * accepting, because TForm1::FormClose reads the settings again once the dialog returns to decide
 * between exiting and hiding. Cancel writes nothing, and the main window then stays open.
 */
#include "app/TCloseAskForm.h"
#include "config/Settings.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TCloseAskForm::TCloseAskForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CloseAskForm"));
    //: Window title: what closing the main window does
    setWindowTitle(tr("Close"));
    setFixedSize(331, 133);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *choices = new QVBoxLayout;
    choices->setContentsMargins(24, 14, 24, 8);
    choices->setSpacing(8);
    // Both radio buttons have the dialog as parent, which is what makes them mutually exclusive;
    // no button group is used.
    RadioTray = new QRadioButton(tr("Minimize to Tray"), this);
    RadioTray->setObjectName(QStringLiteral("RadioTray"));
    RadioTray->setChecked(true);
    RadioExit = new QRadioButton(tr("Exit"), this);
    RadioExit->setObjectName(QStringLiteral("RadioExit"));
    choices->addWidget(RadioTray);
    choices->addWidget(RadioExit);
    choices->addStretch(1);
    // The stretch factor gives spare height to the choices, keeping the strip at the bottom edge.
    layout->addLayout(choices, 1);

    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("CloseAskStrip"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 6, 12, 8);
    CheckNotAsk = new QCheckBox(tr("Don't show it again"), strip);
    CheckNotAsk->setObjectName(QStringLiteral("CheckNotAsk"));
    row->addWidget(CheckNotAsk);
    row->addStretch(1);
    sButton1 = new QPushButton(tr("OK"), strip);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    // Enter triggers OK, so pressing it straight away accepts minimizing to the tray.
    sButton1->setDefault(true);
    sButton2 = new QPushButton(tr("Cancel"), strip);
    sButton2->setObjectName(QStringLiteral("sButton2"));
    row->addWidget(sButton1);
    row->addWidget(sButton2);
    layout->addWidget(strip);

    connect(sButton1, &QPushButton::clicked, this, &TCloseAskForm::sButton1Click);
    connect(sButton2, &QPushButton::clicked, this, &QDialog::reject);
}

void TCloseAskForm::sButton1Click()
{
    config::Settings &settings = config::settings();
    // Reading one radio button is enough: unchecked means "Exit" is selected. Both values are set
    // in memory before either is stored, so a failed write still leaves the two choices together
    // in the model.
    settings.set(config::Key::MinitoTray, RadioTray->isChecked());
    settings.set(config::Key::NotCloseAsk, CheckNotAsk->isChecked());
    settings.store(config::Key::NotCloseAsk);
    settings.store(config::Key::MinitoTray);
    // Reached only when both stores have returned normally.
    accept();
}
