/*
 * Lets the user bind keys to four recording commands by pressing them in read-only fields. An
 * event filter on the fields catches each key event before the line edit sees it; a press is
 * turned into text plus a key code and modifier bits, which go straight into the shared hotkey
 * table. Field text and table entry must therefore change together, and field() and entryOf() tie
 * the two by entry number. The file is touched only when the dialog is created, on OK, which
 * stores the table after a check for clashes, and on Cancel, which reads it back.
 */
#include "hotkeys/TKeyOptionForm.h"
#include "platform/ui/AppError.h"
#include "platform/ui/Dialogs.h"
#include "hotkeys/KeyNames.h"
#include "platform/desktop/ProgramTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace hotkeys;

TKeyOptionForm::TKeyOptionForm(HotkeyTable &table, const QString &iniPath, QWidget *parent)
    : QDialog(parent), m_table(table), m_iniPath(iniPath)
{
    setObjectName(QStringLiteral("KeyOptionForm"));
    //: Window title: the hotkeys dialog
    setWindowTitle(tr("Keyboard Option"));

    auto *layout = new QVBoxLayout(this);
    // Builds one row and fills the member pointers through the reference parameters. The click
    // handlers capture entry by value because they run long after this call has returned.
    auto group = [&](const QString &caption, int entry, QGroupBox *&box, QLabel *&image, QLineEdit *&edit,
                     QToolButton *&del, QToolButton *&dflt) {
        box = new QGroupBox(caption, this);
        image = new QLabel(box);
        image->setFixedSize(32, 32);
        edit = new QLineEdit(box);
        edit->setReadOnly(true);
        edit->setProperty("tag", entry);
        edit->setMinimumWidth(200);
        // Lets eventFilter take the key presses; a read-only line edit would not show them by
        // itself.
        edit->installEventFilter(this);
        del = new QToolButton(box);
        //: Button: clear this hotkey
        del->setText(tr("Delete"));
        dflt = new QToolButton(box);
        //: Button: set this hotkey back to its default key
        dflt->setText(tr("Default"));
        auto *row = new QHBoxLayout(box);
        row->addWidget(image);
        row->addWidget(edit, 1);
        row->addWidget(del);
        row->addWidget(dflt);
        layout->addWidget(box);
        connect(del, &QToolButton::clicked, this, [this, entry] { deleteKey(entry); });
        connect(dflt, &QToolButton::clicked, this, [this, entry] { defaultKey(entry); });
    };
    //: Hotkey that starts a recording
    group(tr("Record Key"), Record, GroupBox1, Image1, Edit1, SpeedButton18, SpeedButton19);
    group(tr("Pause/Resume Key"), PauseResume, GroupBox2, Image2, Edit3, SpeedButton3, SpeedButton4);
    group(tr("Stop Key"), Stop, GroupBox3, Image3, Edit2, SpeedButton1, SpeedButton2);
    //: Hotkey that takes a snapshot
    group(tr("Snapshot Key"), Snapshot, GroupBox4, Image4, Edit4, SpeedButton5, SpeedButton6);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit4->setObjectName(QStringLiteral("Edit4"));

    Button1 = new QPushButton(tr("OK"), this);
    Button2 = new QPushButton(tr("Cancel"), this);
    // Enter in a field is a key to take, never a click of a default button.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TKeyOptionForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TKeyOptionForm::Button2Click);

    // There is no installer here: a fresh set-up gets the default combinations.
    try {
        // Must come after the rows are built, since Load writes into the fields. A failure is
        // reported here and does not leave the constructor, so the dialog still exists.
        InstallDefaultHotkeyFile(m_iniPath);
        Load();
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
}

// Images are numbered in the order of the groups on screen, edits in the order of the table:
// Image2 belongs to Pause/Resume, but Edit2 to Stop.
void TKeyOptionForm::setActionIcons(const QIcon &record, const QIcon &pauseResume, const QIcon &stop,
                                    const QIcon &snapshot)
{
    Image1->setPixmap(record.pixmap(32, 32));
    Image2->setPixmap(pauseResume.pixmap(32, 32));
    Image3->setPixmap(stop.pixmap(32, 32));
    Image4->setPixmap(snapshot.pixmap(32, 32));
}

// The one place that maps a table entry to its field; entryOf searches through it, so both
// directions stay in step.
QLineEdit *TKeyOptionForm::field(int entry) const
{
    switch (entry) {
    case Record: return Edit1;
    case Stop: return Edit2;
    case PauseResume: return Edit3;
    case Snapshot: return Edit4;
    default: return nullptr;
    }
}

int TKeyOptionForm::entryOf(QObject *object) const
{
    for (int e = 0; e < ActionCount; ++e)
        if (object == field(e))
            return e;
    return -1;
}

void TKeyOptionForm::Load()
{
    LoadHotkeys(m_iniPath, m_table);
    // Capped at ActionCount because field() returns null beyond the four actions. With two used
    // entries, only Record and Stop are filled.
    for (int e = 0; e < qMin(m_table.usedEntries(), int(ActionCount)); ++e)
        field(e)->setText(entryText(m_table.keys[e], m_table.modifiers[e]));
}

void TKeyOptionForm::Store() { StoreHotkeys(m_iniPath, m_table); }

// The dialog is reused between showings, so the focus is put back on the first field each time.
void TKeyOptionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Edit1->setFocus();
}

bool TKeyOptionForm::eventFilter(QObject *watched, QEvent *event)
{
    const int entry = entryOf(watched);
    if (entry < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Esc is never taken: it goes on to the dialog, which closes without storing.
        if (key->key() == Qt::Key_Escape)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The field wants every other key, so no shortcut or mnemonic takes it first.
            event->accept();
            return true;
        }
        Edit1KeyDown(field(entry), key);
        return true;
    }
    case QEvent::KeyRelease:
        // A held key can send repeated releases while it is still down; acting on those would
        // empty a field that is showing modifiers.
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            Edit1KeyUp(field(entry));
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Runs for each press, so Ctrl, then Shift, then F9 shows "Ctrl + ", "Ctrl + Shift + " and finally
// "Ctrl + Shift + F9". The trailing space of an unfinished combination is what Edit1KeyUp looks
// for.
void TKeyOptionForm::Edit1KeyDown(QLineEdit *edit, QKeyEvent *key)
{
    const int entry = entryOf(edit);
    const int qtKey = key->key();
    const bool modifierKey = qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Shift;
    const int vk = modifierKey ? -1 : virtualKeyForQtKey(qtKey, key->modifiers() & Qt::KeypadModifier);
    // A key this program cannot bind (AltGr, Super, media keys) leaves field and entry alone.
    if (!modifierKey && (vk < 0 || KeyDisplayName(vk).isEmpty()))
        return;

    Qt::KeyboardModifiers held = key->modifiers();
    // The press of a modifier key does not always list that modifier yet.
    if (qtKey == Qt::Key_Control)
        held |= Qt::ControlModifier;
    else if (qtKey == Qt::Key_Alt)
        held |= Qt::AltModifier;
    else if (qtKey == Qt::Key_Shift)
        held |= Qt::ShiftModifier;

    // Modifier bits: Ctrl 1, Alt 2, Shift 4. Ctrl+Shift gives 1 + 4 = 5.
    quint8 set = 0;
    QString prefix;
    if (held & Qt::ControlModifier) {
        prefix += QStringLiteral("Ctrl + ");
        set += 1;
    }
    if (held & Qt::AltModifier) {
        prefix += QStringLiteral("Alt + ");
        set += 2;
    }
    if (held & Qt::ShiftModifier) {
        prefix += QStringLiteral("Shift + ");
        set += 4;
    }
    // Modifiers are written at once, the key code only when a real key arrives. If none does,
    // Edit1KeyUp resets both.
    m_table.modifiers[entry] = set;
    if (modifierKey) {
        edit->setText(prefix);
        return;
    }
    edit->setText(prefix + KeyDisplayName(vk));
    m_table.keys[entry] = quint8(vk);
}

void TKeyOptionForm::Edit1KeyUp(QLineEdit *edit)
{
    // Modifiers released without a key: the field is emptied, and the entry with it, so that no
    // combination stays active that the dialog does not show.
    if (!edit->text().endsWith(u' '))
        return;
    // After Ctrl+F9 the text ends in "F9", so releasing the keys in any order keeps it.
    edit->clear();
    const int entry = entryOf(edit);
    m_table.keys[entry] = DeletedEntry;
    m_table.modifiers[entry] = DeletedEntry;
}

// Leaves the entry in the same state as modifiers released without a key: both halves marked
// deleted and the field empty.
void TKeyOptionForm::deleteKey(int entry)
{
    m_table.keys[entry] = DeletedEntry;
    m_table.modifiers[entry] = DeletedEntry;
    field(entry)->clear();
}

void TKeyOptionForm::defaultKey(int entry)
{
    m_table.modifiers[entry] = 0;
    // The namespace is needed: inside the class, the plain name finds this method instead of the
    // function that supplies the default code.
    m_table.keys[entry] = hotkeys::defaultKey(entry);
    // The modifiers were just set to 0, so the key name alone is the whole text.
    field(entry)->setText(KeyDisplayName(m_table.keys[entry]));
}

void TKeyOptionForm::Button1Click()
{
    // Returns the first clash found, or an empty string. It compares the displayed texts,
    // modifiers included, so "F9" and "Ctrl + F9" do not clash.
    const QString clash = [&]() -> QString {
        if (Edit1->text() == Edit3->text())
            return tr("Record Key = Pause/Resume Key!\n\nPlease use different key");
        if (Edit1->text() == Edit2->text())
            return tr("Record Key = Stop Key!\n\nPlease use different key");
        if (Edit2->text() == Edit3->text())
            return tr("Pause/Resume Key = Stop Key!\n\nPlease use different key");
        return QString();
    }();
    if (!clash.isEmpty()) {
        ui::message(this, clash, program::ProductName, QMessageBox::NoIcon);
        return;
    }
    try {
        Store();
    } catch (const AppError &e) {
        // Nothing is lost: the dialog stays open with the edits.
        ui::showError(e.message());
        return;
    }
    accept();
}

// Key presses have already changed the live table, so closing is not enough to undo them: the
// stored entries are loaded first. If that fails, the dialog stays open.
void TKeyOptionForm::Button2Click()
{
    try {
        Load();
    } catch (const AppError &e) {
        ui::showError(e.message());
        return;
    }
    reject();
}
