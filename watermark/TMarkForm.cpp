/*
 * Runs the modal watermark dialog: its controls hold the settings, and changes to them are
 * composed onto a sample picture for the preview. Settings() reads the controls into a
 * WatermarkSettings and setSettings() writes one back; loading, saving and composing go through
 * these two. SpeedButton10Click() draws the preview unless m_previewGuard is set, so code that
 * changes several controls at once sets the guard and then restores its former value. The controls
 * must exist before a handler runs, because a redraw reads nearly all of them. TUpDown puts arrows
 * beside a number box, and TColorPanel is a colour swatch that works as a button.
 */
#include "watermark/TMarkForm.h"

#include "watermark/ComposeWatermark.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Dialogs.h"
#include "platform/ini/Ini.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

// ---------------------------------------------------------------------------------------------
// TUpDown

TUpDown::TUpDown(QLineEdit *associate, int min, int max, QWidget *parent)
    : QWidget(parent), m_edit(associate), m_min(min), m_max(max)
{
    // Two small arrows, one above the other, which repeat while held down. The associated edit is
    // not placed here; the caller lays it out next to this widget.
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    for (QToolButton *b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        // Keeps the arrows out of the Tab order, so that Tab goes from the number box straight to
        // the next real control.
        b->setFocusPolicy(Qt::NoFocus);
        box->addWidget(b);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

// The edit's text is the one store of the value. Text that is no whole number counts as the
// minimum, and a number out of range as the nearer limit: with a range of 0 to 100, "250" reads as
// 100 and "abc" as 0. The text itself stays as it was typed.
int TUpDown::Position() const
{
    bool ok = false;
    const int typed = m_edit->text().toInt(&ok);
    return ok ? std::clamp(typed, m_min, m_max) : m_min;
}

// Writes the number clamped to the range, and only where the text differs, so that an unchanged
// box keeps its cursor and selection. The comparison is by text: "007" is rewritten as "7".
void TUpDown::setPosition(int position)
{
    const QString text = QString::number(std::clamp(position, m_min, m_max));
    if (m_edit->text() != text)
        m_edit->setText(text);
}

// Steps from the clamped value rather than from the raw text: in a range of 0 to 100, "250" goes
// down to 99 and "abc" goes up to 1.
void TUpDown::step(int delta) { setPosition(Position() + delta); }

// ---------------------------------------------------------------------------------------------
// TColorPanel

TColorPanel::TColorPanel(QWidget *parent) : QFrame(parent)
{
    // Tab reaches the swatch, while a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(22, 20);
    ui::setAccessibleRole(this, QAccessible::Button);
    setColor(0);
}

// Takes the integer form of a colour that the settings use. Nothing is emitted, so a caller that
// wants the preview to follow must redraw it.
void TColorPanel::setColor(qint32 value)
{
    m_value = value;
    // Its own style sheet, so that no skin rule for frames hides the colour.
    setStyleSheet(QStringLiteral("TColorPanel { background-color: %1; border: 1px solid #7f8b99; border-radius: 2px; }")
                      .arg(watermark::colorFromValue(value).name()));
    // The colour itself, for those who cannot see it.
    setAccessibleDescription(watermark::colorFromValue(value).name());
}

void TColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // The release comes to the swatch that was pressed, wherever the pointer is by then; letting
    // go outside it therefore cancels the click.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// Return and Enter must end here: passed on, they would reach the dialog and press its default
// button, OK. Keys without a meaning here go to the base class, so that Escape, for instance,
// still gets to the dialog.
void TColorPanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT clicked();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveToNeighbour(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveToNeighbour(1);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

// The swatches of one group form a row: the arrows move along it, without wrapping.
void TColorPanel::moveToNeighbour(int step)
{
    // The siblings are looked up at each key press, so no list has to be kept when swatches are
    // added to a group.
    QList<TColorPanel *> row = parentWidget()->findChildren<TColorPanel *>(Qt::FindDirectChildrenOnly);
    // Hidden or disabled swatches cannot take the focus and would otherwise stop the movement.
    row.removeIf([](const TColorPanel *p) { return !p->isVisibleTo(p->window()) || !p->isEnabled(); });
    // Child order is creation order, which need not be what is seen; sorting by y and then x gives
    // reading order.
    std::sort(row.begin(), row.end(), [](const TColorPanel *a, const TColorPanel *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    // In the frame group, Right on Panel5 goes from index 0 to 1 and focuses Panel6; Right again
    // gives 2, which is past the end, and nothing happens. ColorSelect is alone in its group, so
    // the arrows leave it focused.
    const qsizetype next = row.indexOf(this) + step;
    if (next >= 0 && next < row.size())
        row.at(next)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// ---------------------------------------------------------------------------------------------
// TMarkForm

namespace {

// Marks the captions at the start of the text, picture and frame rows, which line up.
constexpr const char *RowCaption = "rowCaption";

// Mid-tone strokes read on the program's dark skin as well as on a plain light window.
const QColor IconInk(150, 163, 180);

// Gives the draw function an antialiased painter on a transparent 16 x 16 pixmap, so coordinates
// in the icon functions below are pixels in that square.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

// The style is one of the bits used in fontStyle: 1 bold, 2 italic, 4 underline. It is compared as
// a whole, so a sum such as 3 would draw a plain letter.
QIcon letterIcon(const QString &letter, int style)
{
    return drawnIcon([&](QPainter &p) {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(14);
        f.setBold(style == 1);
        f.setItalic(style == 2);
        f.setUnderline(style == 4);
        p.setFont(f);
        p.setPen(IconInk);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    });
}

// Lines of a paragraph drawn left, centred or right.
QIcon alignIcon(int align)
{
    return drawnIcon([&](QPainter &p) {
        p.setPen(QPen(IconInk, 1.5));
        const int widths[] = {12, 8, 12, 6};
        for (int i = 0; i < 4; ++i) {
            const int w = widths[i];
            const int x = align == 1 ? 2 : align == 2 ? (16 - w) / 2 : 14 - w;
            p.drawLine(QPointF(x, 3.5 + i * 3), QPointF(x + w, 3.5 + i * 3));
        }
    });
}

// A small frame with the cell of a 3 x 3 grid filled.
QIcon positionIcon(int cell)
{
    return drawnIcon([&](QPainter &p) {
        p.setPen(IconInk);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(47, 208, 181));
        // Cells count along the rows from the top left. Cell 5 is column 2, row 1, and its square
        // starts at x = 3 + 7 = 10, y = 3 + 3.5 = 6.5.
        p.drawRect(QRectF(3 + (cell % 3) * 3.5, 3 + (cell / 3) * 3.5, 3.5, 3.5));
    });
}

QToolButton *toggleButton(QWidget *parent, const QIcon &icon, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setFixedSize(22, 22);
    return b;
}

// There is no validator, so any text can be typed. Readers of these boxes must cope with that:
// TUpDown clamps, while the composition throws AppError on a bad number.
QLineEdit *numberBox(QWidget *parent, const QString &text, int width = 40)
{
    auto *e = new QLineEdit(text, parent);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TMarkForm::TMarkForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MarkForm"));
    //: Window title: the watermark dialog (a text, picture or frame drawn into the video)
    setWindowTitle(tr("Water Mark"));
    setModal(true);
    // Comes before nameControls(), which uses the finished controls and reads the tooltips of some
    // of them.
    buildControls();
    nameControls();
    setFixedSize(768, 466);

    // Both pictures are set before the font list is filled: the first item added becomes the
    // current one, which signals a change, and the redraw it asks for uses Image2 and Image3.
    Image2 = watermark::samplePicture();
    Image3 = watermark::placeholderImage();
    FontName->addItems(watermark::fontFamilies());
    setSettings(WatermarkSettings()); // the design values, where a failed load leaves them
    // Comes after the font list is filled, since the number of fonts is handed to the loader and
    // setSettings() checks the font index against the list.
    loadReportingErrors();
}

void TMarkForm::buildControls()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(10, 8, 10, 10);
    main->setSpacing(6);

    CheckBox1 = new QCheckBox(tr("Add Water Mark to video"), this);
    main->addWidget(CheckBox1);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(8);
    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(buildPreviewGroup());
    left->addWidget(buildPositionGroup());
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(buildTextGroup());
    right->addWidget(buildImageGroup());
    right->addWidget(buildFrameGroup());
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right, 1);
    main->addLayout(columns, 1);

    auto *buttons = new QHBoxLayout;
    //: Button: set the watermark back to its defaults
    Button3 = new QPushButton(tr("Reset"), this);
    Button1 = new QPushButton(tr("OK"), this);
    Button2 = new QPushButton(tr("Cancel"), this);
    Button1->setDefault(true);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    main->addLayout(buttons);

    // The captions before the sliders and the "Appears" list line up: one width for all, 58 pixels
    // or what the widest needs in the user's language.
    QList<QLabel *> captions;
    for (QLabel *label : findChildren<QLabel *>())
        if (label->property(RowCaption).toBool())
            captions << label;
    int widest = 58;
    for (QLabel *caption : std::as_const(captions)) {
        // Applies the style sheet's font first; without this the width would be measured with a
        // font that is not the one shown.
        caption->ensurePolished();
        // A caption 71 pixels wide gives 73, and the others are widened to match; captions of 56
        // pixels or less leave the minimum of 58 in force.
        widest = qMax(widest, caption->fontMetrics().horizontalAdvance(caption->text()) + 2);
    }
    for (QLabel *caption : std::as_const(captions))
        caption->setFixedWidth(widest);

    // The check boxes use toggled, which setChecked() raises too, so loaded settings also show or
    // hide the parts. The tool and radio buttons below use clicked, which comes from the user
    // alone.
    connect(CheckBox1, &QCheckBox::toggled, this, &TMarkForm::CheckBox1Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TMarkForm::CheckBox4Click);
    connect(CheckBox5, &QCheckBox::toggled, this, &TMarkForm::CheckBox5Click);
    connect(CheckBox6, &QCheckBox::toggled, this, &TMarkForm::CheckBox6Click);
    connect(ColorSelect, &TColorPanel::clicked, this, &TMarkForm::ColorSelectClick);
    connect(Panel5, &TColorPanel::clicked, this, &TMarkForm::Panel5Click);
    connect(Panel6, &TColorPanel::clicked, this, &TMarkForm::Panel6Click);
    connect(ToolButton1, &QToolButton::clicked, this, &TMarkForm::ToolButton1Click);
    connect(SpeedButton19, &QToolButton::clicked, this, &TMarkForm::SpeedButton19Click);
    connect(Button1, &QPushButton::clicked, this, &TMarkForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMarkForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMarkForm::Button3Click);

    // Text boxes and lists signal changes made by code as well, so without m_previewGuard filling
    // the dialog would redraw once per control.
    auto refresh = [this] { SpeedButton10Click(); };
    for (QLineEdit *e : {Edit7, Edit8, FontSize, Edit9})
        connect(e, &QLineEdit::textChanged, this, refresh);
    connect(Memo1, &QPlainTextEdit::textChanged, this, refresh);
    connect(FontName, &QComboBox::currentIndexChanged, this, refresh);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, refresh);
    for (QToolButton *b : {BoldButton, ItalicButton, UnderlineButton})
        connect(b, &QToolButton::clicked, this, refresh);
    // At most one alignment is down; pressing the one that is down releases it.
    for (QToolButton *b : {LeftAlign, CenterAlign, RightAlign}) {
        // The others are released by hand because an exclusive group would not let the pressed
        // button go up again. setChecked() raises no clicked, so this handler is not entered
        // again. With none down, Settings() reports alignment 0.
        connect(b, &QToolButton::clicked, this, [this, b](bool down) {
            if (down)
                for (QToolButton *other : {LeftAlign, CenterAlign, RightAlign})
                    if (other != b)
                        other->setChecked(false);
            SpeedButton10Click();
        });
    }
    connect(m_positions, &QButtonGroup::idClicked, this, refresh);
    connect(RadioButton1, &QRadioButton::clicked, this, refresh);
    connect(RadioButton2, &QRadioButton::clicked, this, refresh);
}

QGroupBox *TMarkForm::buildPreviewGroup()
{
    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto *box = new QVBoxLayout(GroupBox3);
    box->setContentsMargins(4, 4, 4, 4);
    ScrollBox1 = new QScrollArea(GroupBox3);
    ScrollBox1->setFixedSize(324, 244);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = new QLabel;
    Image1->setFixedSize(320, 240);
    // Comes before the background calls below, because setWidget() takes ownership of the label
    // and switches its autoFillBackground on. The label keeps its own size, so a preview larger
    // than the view can be scrolled.
    ScrollBox1->setWidget(Image1);
    // A transparent background: only the preview picture is drawn, whatever its size.
    Image1->setAutoFillBackground(false);
    ScrollBox1->viewport()->setAutoFillBackground(false);
    box->addWidget(ScrollBox1);
    return GroupBox3;
}

// What a screen reader calls the controls that show only a picture, a number or a colour, or
// whose label is shared with another group's.
void TMarkForm::nameControls()
{
    // In the order of the position ids 0 to 8, row by row. QT_TR_NOOP only marks the strings for
    // translation; tr() looks them up when the names are set.
    static const char *const cells[9] = {
        QT_TR_NOOP("Top left"),    QT_TR_NOOP("Top centre"),    QT_TR_NOOP("Top right"),
        QT_TR_NOOP("Middle left"), QT_TR_NOOP("Centre"),        QT_TR_NOOP("Middle right"),
        QT_TR_NOOP("Bottom left"), QT_TR_NOOP("Bottom centre"), QT_TR_NOOP("Bottom right")};
    for (int i = 0; i < 9; ++i)
        SpeedButtons[i]->setAccessibleName(tr(cells[i]));
    // A slider and its number box share one name, since they show the same value.
    const QList<QPair<QWidget *, QString>> names{
        {ToolButton1, tr("Font")},           {FontName, tr("Font name")},
        {FontSize, tr("Font size")},         {ColorSelect, tr("Text colour")},
        {Memo1, tr("Watermark text")},       {TrackBar1, tr("Text opacity")},
        {Edit2, tr("Text opacity")},         {ComboBox1, tr("Appears")},
        {Edit1, tr("Image file")},           {SpeedButton19, tr("Open an image")},
        {TrackBar3, tr("Image size")},       {Edit4, tr("Image size")},
        {TrackBar2, tr("Image opacity")},    {Edit3, tr("Image opacity")},
        {Edit9, tr("Border size")},          {Panel5, tr("Border colour")},
        {Panel6, tr("Background colour")},   {TrackBar4, tr("Frame opacity")},
        {Edit5, tr("Frame opacity")},        {Edit7, tr("X step")},
        {Edit8, tr("Y step")},               {ScrollBox1, tr("Preview")}};
    for (const auto &[control, name] : names)
        control->setAccessibleName(name);
    // The buttons that show only a picture are called what their tooltips say.
    for (QToolButton *b : {BoldButton, ItalicButton, UnderlineButton, LeftAlign, CenterAlign, RightAlign})
        b->setAccessibleName(b->toolTip());
}

QGroupBox *TMarkForm::buildPositionGroup()
{
    //: Group box: where the watermark is placed
    GroupBox2 = new QGroupBox(tr("Position"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *row = new QHBoxLayout(GroupBox2);
    row->setContentsMargins(8, 4, 8, 6);
    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    // The group's id is the position stored in the settings. Exclusive, so choosing one cell
    // releases the cell chosen before.
    m_positions = new QButtonGroup(this);
    m_positions->setExclusive(true);
    for (int i = 0; i < 9; ++i) {
        SpeedButtons[i] = toggleButton(GroupBox2, positionIcon(i), QString());
        SpeedButtons[i]->setObjectName(QStringLiteral("SpeedButton%1").arg(10 + i));
        m_positions->addButton(SpeedButtons[i], i);
        // Id 5 lands in row 1, column 2, the same cell that positionIcon(5) fills.
        grid->addWidget(SpeedButtons[i], i / 3, i % 3);
    }
    SpeedButtons[0]->setChecked(true);
    row->addLayout(grid);
    row->addSpacing(10);

    auto *steps = new QGridLayout;
    steps->setHorizontalSpacing(4);
    steps->setVerticalSpacing(2);
    // The starting numbers here and in the other groups last only until the constructor calls
    // setSettings().
    Edit7 = numberBox(GroupBox2, QStringLiteral("15"));
    UpDown7 = new TUpDown(Edit7, WatermarkSettings::MinStep, WatermarkSettings::MaxStep, GroupBox2);
    Edit8 = numberBox(GroupBox2, QStringLiteral("15"));
    UpDown8 = new TUpDown(Edit8, WatermarkSettings::MinStep, WatermarkSettings::MaxStep, GroupBox2);
    //: Horizontal distance between tiled watermarks
    steps->addWidget(ui::captionFor(Edit7, tr("X Step:")), 0, 0);
    steps->addWidget(Edit7, 0, 1);
    steps->addWidget(UpDown7, 0, 2);
    //: Vertical distance between tiled watermarks
    steps->addWidget(ui::captionFor(Edit8, tr("Y Step:")), 1, 0);
    steps->addWidget(Edit8, 1, 1);
    steps->addWidget(UpDown8, 1, 2);
    row->addLayout(steps);
    row->addSpacing(10);

    auto *mode = new QVBoxLayout;
    //: Watermark placed once
    RadioButton1 = new QRadioButton(tr("Single"), GroupBox2);
    //: Watermark repeated over the picture
    RadioButton2 = new QRadioButton(tr("Tile"), GroupBox2);
    // The two radio buttons exclude each other because they share GroupBox2 as parent; moving one
    // to another parent would break the pair.
    RadioButton1->setChecked(true);
    mode->addWidget(RadioButton1);
    mode->addWidget(RadioButton2);
    row->addLayout(mode);
    row->addStretch(1);
    return GroupBox2;
}

QSlider *TMarkForm::percentRow(QWidget *group, const QString &label, int min, int max, int value,
                               QLineEdit *&edit, TUpDown *&upDown, QWidget **rowOut)
{
    // Builds caption, slider, number box, arrows and percent sign inside one widget, so that
    // showGroupControls() can hide the row as a whole. The row comes back through rowOut, and the
    // caller adds it to its layout.
    auto *row = new QWidget(group);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    auto *slider = new QSlider(Qt::Horizontal, row);
    QLabel *caption = ui::captionFor(slider, label);
    // The mark by which buildControls() finds this caption when it gives the row captions one
    // width.
    caption->setProperty(RowCaption, true);
    // The range must come before the value: a new slider ends at 99, so a value of 100 set first
    // would stay at 99.
    slider->setRange(min, max);
    // Set before the signals are connected, because a redraw at this point would read controls
    // that have not been created yet.
    slider->setValue(value);
    edit = numberBox(row, QString::number(value), 36);
    upDown = new TUpDown(edit, min, max, row);
    h->addWidget(caption);
    h->addWidget(slider, 1);
    h->addWidget(edit);
    h->addWidget(upDown);
    h->addWidget(new QLabel(QStringLiteral("%"), row));
    *rowOut = row;

    // Kept in step: the slider sets the number, a typed number moves the slider; both redraw.
    TUpDown *arrows = upDown;
    // setPosition() changes the edit, whose own handler sets the slider again with its signals
    // blocked, so the two do not chase each other.
    connect(slider, &QSlider::valueChanged, this, [this, arrows](int v) {
        arrows->setPosition(v);
        SpeedButton10Click();
    });
    QLineEdit *box = edit;
    connect(edit, &QLineEdit::textChanged, this, [this, slider, box] {
        // Text that is no number leaves the slider where it is. Settings() reads the slider and
        // not this box, so half-typed text here never reaches the composition.
        bool ok = false;
        const int v = box->text().toInt(&ok);
        if (ok) {
            // The slider holds the number to its range but does not rewrite what is being typed
            // ("5" on the way to "50" must not become "10").
            const QSignalBlocker quiet(slider);
            slider->setValue(v);
        }
        SpeedButton10Click();
    });
    return slider;
}

QGroupBox *TMarkForm::buildTextGroup()
{
    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto *v = new QVBoxLayout(GroupBox4);
    v->setContentsMargins(8, 4, 8, 6);
    v->setSpacing(3);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    //: Check box: the watermark's text part
    CheckBox4 = new QCheckBox(tr("Text"), GroupBox4);
    ToolButton1 = new QToolButton(GroupBox4);
    ToolButton1->setText(QStringLiteral("A"));
    //: Tooltip
    ToolButton1->setToolTip(tr("Font"));
    ToolButton1->setAutoRaise(true);
    // Filled by the constructor. The settings hold an index into this list, not a font name, so
    // the order of the entries matters.
    FontName = new QComboBox(GroupBox4);
    FontName->setToolTip(tr("Font Name"));
    FontName->setStatusTip(tr("Select font name"));
    FontName->setMinimumWidth(120);
    FontName->setMaximumWidth(150);
    FontSize = numberBox(GroupBox4, QStringLiteral("12"), 30);
    FontSize->setToolTip(tr("Font Size"));
    FontSize->setStatusTip(tr("Select font size"));
    // The arrows keep to the font size limits, but a typed size is handed on as raw text.
    UpDown1 = new TUpDown(FontSize, WatermarkSettings::MinFontSize, WatermarkSettings::MaxFontSize, GroupBox4);
    ColorSelect = new TColorPanel(GroupBox4);
    ColorSelect->setObjectName(QStringLiteral("ColorSelect"));
    //: Tooltip: the text's colour
    ColorSelect->setToolTip(tr("Select char color"));
    ColorSelect->setColor(WatermarkSettings().fontColor);
    BoldButton = toggleButton(GroupBox4, letterIcon(QStringLiteral("B"), 1), tr("Bold"));
    ItalicButton = toggleButton(GroupBox4, letterIcon(QStringLiteral("I"), 2), tr("Italic"));
    UnderlineButton = toggleButton(GroupBox4, letterIcon(QStringLiteral("U"), 4), tr("Underline"));
    LeftAlign = toggleButton(GroupBox4, alignIcon(1), tr("Align left"));
    //: Align centre
    CenterAlign = toggleButton(GroupBox4, alignIcon(2), tr("Centre"));
    RightAlign = toggleButton(GroupBox4, alignIcon(3), tr("Align right"));
    bar->addWidget(CheckBox4);
    bar->addSpacing(6);
    // These controls have GroupBox4 itself as parent; showGroupControls() looks at direct children
    // and would miss them inside another widget.
    for (QWidget *w : std::initializer_list<QWidget *>{ToolButton1, FontName, FontSize, UpDown1, ColorSelect,
                                                       BoldButton, ItalicButton, UnderlineButton, LeftAlign,
                                                       CenterAlign, RightAlign})
        bar->addWidget(w);
    bar->addStretch(1);
    v->addLayout(bar);

    Memo1 = new QPlainTextEdit(GroupBox4);
    Memo1->setFixedHeight(44);
    // Tab moves on rather than typing a tab, which a watermark line has no use for: the keyboard
    // would be caught in the field.
    Memo1->setTabChangesFocus(true);
    v->addWidget(Memo1);

    QWidget *opacityRow = nullptr;
    TrackBar1 = percentRow(GroupBox4, tr("Opacity:"), 0, WatermarkSettings::MaxOpacity, 100, Edit2,
                           UpDown2, &opacityRow);
    v->addWidget(opacityRow);

    // Wrapped in a widget like the percent rows, so that the caption and the list are hidden
    // together.
    auto *appears = new QWidget(GroupBox4);
    auto *h = new QHBoxLayout(appears);
    h->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(appears);
    //: Where the text appears next to the watermark's picture
    QLabel *caption = ui::captionFor(ComboBox1, tr("Appears:"));
    caption->setProperty(RowCaption, true);
    // The order is the meaning of textPlacement: 0 left, 1 top, 2 right, 3 bottom.
    ComboBox1->addItems({tr("Left"), tr("Top"), tr("Right"), tr("Bottom")});
    ComboBox1->setCurrentIndex(0);
    h->addWidget(caption);
    h->addWidget(ComboBox1);
    h->addStretch(1);
    v->addWidget(appears);
    return GroupBox4;
}

QGroupBox *TMarkForm::buildImageGroup()
{
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *v = new QVBoxLayout(GroupBox1);
    v->setContentsMargins(8, 4, 8, 6);
    v->setSpacing(3);
    auto *file = new QHBoxLayout;
    //: Check box: the watermark's picture part
    CheckBox6 = new QCheckBox(tr("Image"), GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    // The path can be chosen but not typed, so a new name gets in here only after its picture has
    // been read.
    Edit1->setReadOnly(true);
    SpeedButton19 = new QToolButton(GroupBox1);
    //: Button: choose a picture file
    SpeedButton19->setText(tr("Open"));
    file->addWidget(CheckBox6);
    file->addSpacing(6);
    file->addWidget(Edit1, 1);
    file->addWidget(SpeedButton19);
    v->addLayout(file);

    // The size slider starts at MinImageSize, while the opacity slider goes down to 0.
    QWidget *sizeRow = nullptr, *opacityRow = nullptr;
    TrackBar3 = percentRow(GroupBox1, tr("Size:"), WatermarkSettings::MinImageSize,
                           WatermarkSettings::MaxImageSize, 100, Edit4, UpDown4, &sizeRow);
    TrackBar2 = percentRow(GroupBox1, tr("Opacity:"), 0, WatermarkSettings::MaxOpacity, 100, Edit3,
                           UpDown3, &opacityRow);
    v->addWidget(sizeRow);
    v->addWidget(opacityRow);
    return GroupBox1;
}

QGroupBox *TMarkForm::buildFrameGroup()
{
    GroupBox5 = new QGroupBox(this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    auto *v = new QVBoxLayout(GroupBox5);
    v->setContentsMargins(8, 4, 8, 6);
    v->setSpacing(3);
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    //: Check box: a frame around the watermark
    CheckBox5 = new QCheckBox(tr("Frame"), GroupBox5);
    // 0 is a valid size: the frame then still has an outline, one pixel wide.
    Edit9 = numberBox(GroupBox5, QStringLiteral("0"), 36);
    UpDown9 = new TUpDown(Edit9, 0, WatermarkSettings::MaxBorderSize, GroupBox5);
    Panel5 = new TColorPanel(GroupBox5);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setToolTip(tr("Border colour"));
    Panel5->setColor(WatermarkSettings().borderColor);
    Panel6 = new TColorPanel(GroupBox5);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setToolTip(tr("Background colour"));
    Panel6->setColor(WatermarkSettings().background);
    top->addWidget(CheckBox5);
    top->addSpacing(12);
    top->addWidget(ui::captionFor(Edit9, tr("Border Size:")));
    top->addWidget(Edit9);
    top->addWidget(UpDown9);
    top->addWidget(Panel5);
    top->addSpacing(12);
    top->addWidget(ui::captionFor(Panel6, tr("Background:")));
    top->addWidget(Panel6);
    top->addStretch(1);
    v->addLayout(top);
    QWidget *opacityRow = nullptr;
    TrackBar4 = percentRow(GroupBox5, tr("Opacity:"), 0, WatermarkSettings::MaxOpacity, 50, Edit5,
                           UpDown5, &opacityRow);
    v->addWidget(opacityRow);
    return GroupBox5;
}

// Takes a snapshot of the controls without checking it. Steps, font size and border size stay as
// typed text, and the composition reports a bad one; opacities and image size come from the
// sliders and so are always within range.
WatermarkSettings TMarkForm::Settings() const
{
    WatermarkSettings s;
    s.enabled = CheckBox1->isChecked();
    // checkedId() is -1 when no button is down; that becomes position 0, the top left.
    s.position = std::max(0, m_positions->checkedId());
    s.single = RadioButton1->isChecked();
    s.xStep = Edit7->text();
    s.yStep = Edit8->text();
    s.textOn = CheckBox4->isChecked();
    s.text = Memo1->toPlainText();
    s.fontIndex = FontName->currentIndex();
    s.fontSize = FontSize->text();
    // Bold and underline together give 1 | 4 = 5.
    s.fontStyle = (BoldButton->isChecked() ? 1 : 0) | (ItalicButton->isChecked() ? 2 : 0)
                  | (UnderlineButton->isChecked() ? 4 : 0);
    s.fontAlign = RightAlign->isChecked() ? 3 : CenterAlign->isChecked() ? 2 : LeftAlign->isChecked() ? 1 : 0;
    s.fontColor = ColorSelect->Color();
    s.textOpacity = TrackBar1->value();
    s.imageOn = CheckBox6->isChecked();
    s.imageFile = Edit1->text();
    s.imageSize = TrackBar3->value();
    s.textPlacement = ComboBox1->currentIndex();
    s.imageOpacity = TrackBar2->value();
    s.frameOn = CheckBox5->isChecked();
    s.borderSize = Edit9->text();
    s.borderColor = Panel5->Color();
    s.background = Panel6->Color();
    s.frameOpacity = TrackBar4->value();
    return s;
}

// Shows the settings without drawing the preview. The guard's former value is kept and put back,
// because callers such as LoadSettings() may already hold it and must not lose it here.
void TMarkForm::setSettings(const WatermarkSettings &s)
{
    const bool held = m_previewGuard;
    m_previewGuard = true;
    CheckBox1->setChecked(s.enabled);
    // A position outside 0 to 8 leaves the current cell chosen instead of indexing past the array.
    if (s.position >= 0 && s.position <= 8)
        SpeedButtons[s.position]->setChecked(true);
    (s.single ? RadioButton1 : RadioButton2)->setChecked(true);
    Edit7->setText(s.xStep);
    Edit8->setText(s.yStep);
    CheckBox4->setChecked(s.textOn);
    // Setting equal text again would throw away the cursor position and the undo history.
    if (Memo1->toPlainText() != s.text)
        Memo1->setPlainText(s.text);
    // An index outside the list becomes -1, nothing selected; ComposeWatermark() then passes an
    // empty face, which stands for the default font.
    FontName->setCurrentIndex(s.fontIndex >= 0 && s.fontIndex < FontName->count() ? s.fontIndex : -1);
    FontSize->setText(s.fontSize);
    BoldButton->setChecked(s.fontStyle & 1);
    ItalicButton->setChecked(s.fontStyle & 2);
    UnderlineButton->setChecked(s.fontStyle & 4);
    LeftAlign->setChecked(s.fontAlign == 1);
    CenterAlign->setChecked(s.fontAlign == 2);
    RightAlign->setChecked(s.fontAlign == 3);
    ColorSelect->setColor(s.fontColor);
    // The slider clamps the value to its range, so an opacity beyond the limit is shown, and later
    // read back, as the limit.
    TrackBar1->setValue(s.textOpacity);
    CheckBox6->setChecked(s.imageOn);
    Edit1->setText(s.imageFile);
    TrackBar3->setValue(s.imageSize);
    ComboBox1->setCurrentIndex(s.textPlacement >= 0 && s.textPlacement < ComboBox1->count() ? s.textPlacement : -1);
    TrackBar2->setValue(s.imageOpacity);
    CheckBox5->setChecked(s.frameOn);
    Edit9->setText(s.borderSize);
    Panel5->setColor(s.borderColor);
    Panel6->setColor(s.background);
    TrackBar4->setValue(s.frameOpacity);

    // The number boxes follow their sliders, also where a slider did not move.
    UpDown2->setPosition(TrackBar1->value());
    UpDown3->setPosition(TrackBar2->value());
    UpDown4->setPosition(TrackBar3->value());
    UpDown5->setPosition(TrackBar4->value());
    // toggled is raised only when a box really changes, so visibility is applied here as well;
    // otherwise a box that already had the loaded state could leave its controls wrongly shown.
    CheckBox1Click();
    showGroupControls(GroupBox4, CheckBox4);
    showGroupControls(GroupBox1, CheckBox6);
    showGroupControls(GroupBox5, CheckBox5);
    m_previewGuard = held;
}

// Composes from what the controls show now, for the preview as well as for a file. An AppError
// from the composition passes through to the caller.
void TMarkForm::ComposeWatermark(const QImage &S, QImage &D, bool preview, const QString &path)
{
    WatermarkSettings s = Settings();
    const QString face = FontName->currentIndex() >= 0 ? FontName->currentText() : QString();
    watermark::ComposeWatermark(s, face, Image3, S, D, preview, path);
    // The composition replaces an empty text by one space in s. Writing that back keeps the box
    // equal to what was drawn; while the text part is off, the box is left alone.
    if (s.textOn && Memo1->toPlainText() != s.text) {
        const bool held = m_previewGuard;
        // Changing the text raises textChanged, which would ask for another composition in the
        // middle of this one.
        m_previewGuard = true;
        Memo1->setPlainText(s.text);
        // setPlainText() puts the cursor at the start; moved to the end, the user's typing goes on
        // after the space.
        Memo1->moveCursor(QTextCursor::End);
        m_previewGuard = held;
    }
}

void TMarkForm::LoadSettings()
{
    const bool held = m_previewGuard;
    m_previewGuard = true;
    // Starts from the values now in the controls, so whatever the loader does not set stays as it
    // is shown.
    WatermarkSettings s = Settings();
    try {
        watermark::loadSettings(watermark::markIniPath(), s, FontName->count(), Image3);
    } catch (const AppError &) {
        // A failed load may have filled s in part. What was read is shown, the guard is put back,
        // and only then does the error go on; with the guard left set, the preview would never be
        // drawn again.
        setSettings(s);
        m_previewGuard = held;
        throw;
    }
    setSettings(s);
    m_previewGuard = held;
}

void TMarkForm::SaveSettings() { watermark::saveSettings(watermark::markIniPath(), Settings()); }

// The form for callers that cannot handle an exception: the constructor and the Reset button. The
// error is shown, and the dialog stays usable with what could be read.
void TMarkForm::loadReportingErrors()
{
    try {
        LoadSettings();
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
}

// Builds the filter from the formats this Qt installation can read, so the list follows the
// installed image plugins. Suffixes with the same name share an entry: jpeg and jpg become "JPEG
// (*.jpeg *.jpg)".
QString TMarkForm::PictureFilter()
{
    struct Known {
        const char *suffix;
        const char *name;
    };
    static const Known names[] = {
        {"bmp", "Windows BMP"}, {"cur", "Cursor"}, {"gif", "CompuServe GIF"}, {"icns", "Apple Icon"},
        {"ico", "Icon"}, {"jp2", "JPEG2000"}, {"jpeg", "JPEG"}, {"jpg", "JPEG"}, {"pbm", "Portable Bitmap"},
        {"pgm", "Portable Graymap"}, {"png", "PNG"}, {"ppm", "Portable Pixmap"}, {"svg", "SVG"},
        {"svgz", "SVG"}, {"tga", "Targa"}, {"tif", "TIFF"}, {"tiff", "TIFF"}, {"wbmp", "Wireless Bitmap"},
        {"webp", "WebP"}, {"xbm", "X11 Bitmap"}, {"xpm", "X11 Pixmap"}, {"heic", "HEIF"}, {"heif", "HEIF"},
    };
    QStringList all;
    QList<QPair<QString, QStringList>> formats; // name → patterns, in the readers' order
    for (const QByteArray &f : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(f).toLower();
        const QString pattern = QStringLiteral("*.") + suffix;
        // Suffixes are compared in lower case, so "PNG" and "png" count as one.
        if (all.contains(pattern))
            continue;
        all << pattern;
        // A suffix that is not in the table goes by its own capitals, for example "PCX".
        QString name = suffix.toUpper();
        for (const Known &k : names)
            if (suffix == QLatin1String(k.suffix))
                name = QString::fromLatin1(k.name);
        // A linear search in a list rather than a map, which would sort the entries by name.
        auto it = std::find_if(formats.begin(), formats.end(), [&](const auto &e) { return e.first == name; });
        if (it == formats.end())
            formats.append({name, {pattern}});
        else
            it->second << pattern;
    }
    // The two general entries come first, then one for each format name.
    QStringList entries;
    //: Open dialog filter: all picture files (%1 is the list of patterns)
    entries << tr("一般图像文件 (%1)").arg(all.join(u' '));
    //: Open dialog filter: all files
    entries << tr("所有文件 (*.*)");
    for (const auto &f : std::as_const(formats))
        entries << QStringLiteral("%1 (%2)").arg(f.first, f.second.join(u' '));
    // Qt's file dialogs expect filters separated by two semicolons.
    return entries.join(QStringLiteral(";;"));
}

void TMarkForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred the first time only, so that a dialog shown again stays where the user moved it.
    // With 1920 x 1080 pixels available, the centre (959, 539) less the dialog's own (383, 232)
    // puts it at (576, 307).
    if (!m_centred) {
        m_centred = true;
        if (QScreen *screen = (parentWidget() ? parentWidget()->screen() : this->screen()))
            move(screen->availableGeometry().center() - rect().center());
    }
    FormShow();
}

// Draws on each showing, which gives the constructor's settings their first picture.
void TMarkForm::FormShow() { SpeedButton10Click(); }

// Redraws the preview from the controls; the change handlers end here. Image2, the sample picture,
// is not altered, so each drawing starts from the plain picture.
void TMarkForm::SpeedButton10Click()
{
    if (m_previewGuard)
        return;
    // Held during the composition because ComposeWatermark() may write to the text box. The guard
    // is cleared on the error path too, or no later change would be drawn.
    m_previewGuard = true;
    try {
        QImage D;
        ComposeWatermark(Image2, D, true, QString());
        // The result can be larger than the sample when the watermark sticks out; the label takes
        // its size and the scroll area does the rest.
        Image1->setFixedSize(D.size());
        Image1->setPixmap(QPixmap::fromImage(D));
    } catch (const AppError &e) {
        // The preview keeps its last picture; the next change draws again.
        m_previewGuard = false;
        ui::showError(e.message());
        return;
    }
    m_previewGuard = false;
}

// With the watermark off, just this check box, OK and Cancel remain, so it can be switched on
// again or the choice saved.
void TMarkForm::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{GroupBox3, GroupBox2, GroupBox1, GroupBox4, GroupBox5, Button3})
        w->setVisible(on);
}

// The check box itself is left out, or a part once switched off could not be switched on again.
// Layouts are not widgets and need no handling: they close up around hidden controls.
void TMarkForm::showGroupControls(QGroupBox *group, QCheckBox *box)
{
    // Rows of several controls are widgets of their own and go as one.
    for (QWidget *w : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != box)
            w->setVisible(box->isChecked());
}

// Visibility is set before the redraw and does not depend on the guard, so it is also right while
// settings are being loaded.
void TMarkForm::CheckBox4Click()
{
    showGroupControls(GroupBox4, CheckBox4);
    SpeedButton10Click();
}

void TMarkForm::CheckBox5Click()
{
    showGroupControls(GroupBox5, CheckBox5);
    SpeedButton10Click();
}

void TMarkForm::CheckBox6Click()
{
    showGroupControls(GroupBox1, CheckBox6);
    SpeedButton10Click();
}

// A cancelled colour dialog returns nothing, and then neither the swatch nor the preview changes.
// The colour is converted to the dialog's QColor and back to the integer form of the settings.
void TMarkForm::chooseColor(TColorPanel *panel)
{
    if (auto chosen = ui::color(this, watermark::colorFromValue(panel->Color()))) {
        panel->setColor(watermark::valueFromColor(*chosen));
        SpeedButton10Click();
    }
}

void TMarkForm::ColorSelectClick() { chooseColor(ColorSelect); }
void TMarkForm::Panel5Click() { chooseColor(Panel5); }
void TMarkForm::Panel6Click() { chooseColor(Panel6); }

// Opens the font dialog with the current face, size, style and colour, and spreads the answer over
// the separate controls. With no face selected it starts from the application's font.
void TMarkForm::ToolButton1Click()
{
    QFont initial = FontName->currentIndex() >= 0 ? QFont(FontName->currentText()) : QFont();
    bool ok = false;
    const int points = FontSize->text().toInt(&ok);
    // setPointSize() does not accept zero or less, and the box may hold any text; the font then
    // keeps the size it came with.
    if (ok && points > 0)
        initial.setPointSize(points);
    initial.setBold(BoldButton->isChecked());
    initial.setItalic(ItalicButton->isChecked());
    initial.setUnderline(UnderlineButton->isChecked());
    const std::optional<ui::FontChoice> choice =
        ui::font(this, {initial, watermark::colorFromValue(ColorSelect->Color())});
    if (!choice)
        return;
    const QFont &chosen = choice->font;
    const bool held = m_previewGuard;
    // Up to six controls change below; the guard turns that into the single redraw at the end.
    m_previewGuard = true;
    ColorSelect->setColor(watermark::valueFromColor(choice->color));
    // MatchFixedString alone ignores case, hence the second flag. A family that is not in the list
    // leaves the selected face as it was, while colour, size and style are still taken over.
    const int index = FontName->findText(chosen.family(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        FontName->setCurrentIndex(index);
    // A font sized in pixels reports -1 for both point sizes; the test below then keeps the number
    // in the box.
    const int size = chosen.pointSize() > 0 ? chosen.pointSize() : qRound(chosen.pointSizeF());
    if (size > 0)
        FontSize->setText(QString::number(size));
    // The settings have no bit for strike-out. A struck-out font leaves these three buttons up;
    // otherwise they follow the chosen font.
    BoldButton->setChecked(false);
    ItalicButton->setChecked(false);
    UnderlineButton->setChecked(false);
    if (!chosen.strikeOut()) {
        BoldButton->setChecked(chosen.bold());
        ItalicButton->setChecked(chosen.italic());
        UnderlineButton->setChecked(chosen.underline());
    }
    m_previewGuard = held;
    SpeedButton10Click();
}

void TMarkForm::SpeedButton19Click()
{
    const QString current = Edit1->text();
    // The file dialog starts at the current picture if that file still exists, and otherwise gets
    // no starting point.
    const QString startIn = QFileInfo(current).isFile() ? current : QString();
    //: Button: choose a picture file
    const QString path = ui::openFile(this, tr("Open"), startIn, PictureFilter());
    if (path.isEmpty())
        return;
    // Read before anything is changed, so a file that cannot be read leaves the dialog as it was.
    const QImage picture = watermark::loadPicture(path);
    if (picture.isNull()) {
        // Keep the image and its file name: the video must not fall back to another picture.
        ui::showError(tr("'%1' is not a picture that can be read.").arg(path));
        return;
    }
    // The preview draws Image3, while the video overlay reads the file named in Edit1. Both must
    // change together, or the video would show another picture than the preview.
    Image3 = picture;
    const bool held = m_previewGuard;
    m_previewGuard = true;
    Edit1->setText(path);
    m_previewGuard = held;
    SpeedButton10Click();
}

// A failed save is shown and the dialog still closes as accepted, so acceptance alone does not
// tell that Mark.ini was written.
void TMarkForm::Button1Click()
{
    try {
        SaveSettings();
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    accept();
}

// Nothing is saved: Mark.ini is written by the OK button's handler alone in this dialog.
void TMarkForm::Button2Click() { reject(); }

void TMarkForm::Button3Click() { loadReportingErrors(); }
