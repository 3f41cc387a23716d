/*
 * Drives the watermark dialog TMarkForm through its own controls and compares its boxes, its
 * preview picture and the Mark.ini it writes. Before each case init removes Mark.ini and installs
 * a responder that stands in for the message, font, colour and file dialogs. The responder records
 * each request in m_asked and answers from m_answer, so cases set the answer before the click that
 * opens a dialog. The form loads Mark.ini while it is constructed, so a case has to write the file
 * first.
 */
#include "platform/ui/Dialogs.h"
#include "tests/watermark/Fixtures.h"
#include "config/Settings.h"
#include "watermark/TMarkForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace fixtures;

// The slots share one data folder and the two dialog fields, which init resets. A form lives
// inside its case, so no control state passes from one case to the next.
class TestMarkForm : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Lies in the folder given to the settings as their data folder, where the form looks for it
    // by itself; no path is passed to the form.
    QString m_ini;
    // The dialogs requested since init or the last clear, in order. An empty list proves that
    // nothing was reported.
    QList<ui::DialogRequest> m_asked;
    // The answer to dialogs other than messages. Its type must suit the request: a list of font
    // and colour, a colour alone, or a path.
    QVariant m_answer;

    // The picture as last drawn. Comparing two of these shows whether an action redrew the preview
    // with a visible change.
    QImage preview(TMarkForm &f) { return f.Image1->pixmap().toImage(); }

    // A centred single text in red, bold, size 20, with image and frame off. Cases rely on these
    // numbers, such as position 4, the image size 100 and FontColor=255.
    static QByteArray storedIni()
    {
        return "[Other]\nWaterMark=1\n[Position]\nPosition=4\nSingle=1\nX=0\nY=0\n"
               "[Text]\nEnabled=1\nText=Hello\nFontName=0\nFontSize=20\nFontStyle=1\nFontAlign=2\n"
               "FontColor=255\nOpacity=100\n[Image]\nEnabled=0\nFileName=\nSize=100\nPosition=0\nOpacity=100\n"
               "[Frame]\nEnabled=0\nBorderSize=0\nBorderColor=0\nBackground=0\nOpacity=50\n";
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the first form, since each form reads Mark.ini from this folder when
        // it is constructed.
        config::settings().setDataFolder(m_dir.path());
        m_ini = m_dir.filePath("Mark.ini");
    }
    void init()
    {
        // A file saved by an earlier case would otherwise be loaded by the cases that expect none,
        // and would spoil their check that none was written.
        QFile::remove(m_ini);
        m_asked.clear();
        m_answer = QVariant(int(QMessageBox::Ok));
        ui::setResponder([this](const ui::DialogRequest &r) {
            m_asked << r;
            // Messages get their OK whatever m_answer holds, so a case can prepare a font or
            // colour and still have an error message closed properly.
            return r.kind == ui::DialogRequest::Message ? QVariant(int(QMessageBox::Ok)) : m_answer;
        });
    }
    // The responder refers to this object, so it must not outlive it. This runs after a failed
    // case too.
    void cleanup() { ui::setResponder({}); }

    void layoutAndDesign()
    {
        TMarkForm f;
        QCOMPARE(f.windowTitle(), QString("Water Mark"));
        QCOMPARE(f.size(), QSize(768, 466));
        QCOMPARE(f.CheckBox1->text(), QString("Add Water Mark to video"));
        QCOMPARE(f.ComboBox1->count(), 4);
        QCOMPARE(f.ComboBox1->itemText(3), QString("Bottom"));
        QCOMPARE(f.FontName->toolTip(), QString("Font Name"));
        QCOMPARE(f.FontName->statusTip(), QString("Select font name"));
        QCOMPARE(f.ColorSelect->toolTip(), QString("Select char color"));
        QCOMPARE(f.Image2.size(), QSize(320, 240));
        QCOMPARE(f.UpDown7->Min(), -100);
        QCOMPARE(f.UpDown4->Max(), 300);
        QStringList faces;
        for (int i = 0; i < f.FontName->count(); ++i)
            faces << f.FontName->itemText(i);
        // The list must match fontFamilies() entry by entry, because Mark.ini stores the font as
        // an index into it.
        QCOMPARE(faces, watermark::fontFamilies());
    }

    // A missing file is no error: every value is read as 0, and that is not the same as the design
    // values which remain after a bad value.
    void missingFileOpensWithZeros()
    {
        TMarkForm f;
        QVERIFY(m_asked.isEmpty());
        QVERIFY(!f.CheckBox1->isChecked());
        // isHidden instead of isVisible, because the form is not shown here and isVisible would be
        // false for all of its controls anyway.
        for (QWidget *w : std::initializer_list<QWidget *>{f.GroupBox1, f.GroupBox2, f.GroupBox3, f.GroupBox4,
                                                           f.GroupBox5, f.Button3})
            QVERIFY(w->isHidden());
        QVERIFY(f.RadioButton2->isChecked());
        QCOMPARE(f.Edit7->text(), QString("0"));
        QCOMPARE(f.Memo1->toPlainText(), QString("0"));
        QCOMPARE(f.FontName->currentIndex(), 0);
        QCOMPARE(f.FontSize->text(), QString("0"));
        // The value 0 lies below this slider's range, so it stops at 10 and its box follows it.
        // The slider below can go down to 0.
        QCOMPARE(f.TrackBar3->value(), 10);
        QCOMPARE(f.Edit4->text(), QString("10"));
        QCOMPARE(f.TrackBar4->value(), 0);
        QCOMPARE(f.Edit5->text(), QString("0"));
        QCOMPARE(f.Edit1->text(), QString("0"));
        QCOMPARE(f.Image3.size(), QSize(330, 50)); // the placeholder stays
        // Opening the dialog must not create the file; only confirming it may.
        QVERIFY(!QFile::exists(m_ini));
    }

    void badValueStillOpensTheDialog()
    {
        // The bad value stands after the position values, so those are already loaded when the
        // load stops at Enabled=yes.
        writeFile(m_ini, "[Other]\nWaterMark=1\n[Position]\nPosition=2\nSingle=1\nX=5\nY=9\n[Text]\nEnabled=yes\n");
        TMarkForm f;
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].text, QString("'yes' is not a valid integer value"));
        QVERIFY(f.CheckBox1->isChecked());
        QVERIFY(!f.GroupBox3->isHidden());
        QVERIFY(f.SpeedButtons[2]->isChecked());
        QCOMPARE(f.Edit8->text(), QString("9"));
        // the rest keeps the design values
        QCOMPARE(f.TrackBar4->value(), 50);
        QCOMPARE(f.Edit5->text(), QString("50"));
        QCOMPARE(f.TrackBar3->value(), 100);
        QVERIFY(f.RadioButton1->isChecked());
        // and the preview works
        f.show();
        QVERIFY(!preview(f).isNull());
        // Still one message: showing the form draws the preview without reporting the load error
        // again.
        QCOMPARE(m_asked.size(), 1);
    }

    void slidersAndBoxesInStep_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("slider");
        QTest::addColumn<QString>("box");
        QTest::newRow("slider moved") << "slide 250" << 250 << "250";
        QTest::newRow("number typed") << "type 250" << 250 << "250";
        // The slider stops at its limit of 300 but must not write that back, so the box keeps the
        // 500 that was typed.
        QTest::newRow("number beyond the range") << "type 500" << 300 << "500";
        QTest::newRow("arrow up") << "up" << 101 << "101";
        // The arrow counts from the number just typed: 42 goes to 41, not from the stored 100 to
        // 99.
        QTest::newRow("arrow down from a typed number") << "type 42;down" << 41 << "41";
        // 5 lies below the slider's least value of 10. If it were corrected at once, the user
        // could not get to 50 by typing.
        QTest::newRow("typing 5 on the way to 50") << "type 5;type 50" << 50 << "50";
    }
    void slidersAndBoxesInStep()
    {
        QFETCH(QString, action);
        QFETCH(int, slider);
        QFETCH(QString, box);
        writeFile(m_ini, storedIni());
        TMarkForm f;
        f.show();
        // The stored settings have the image off. Without this, changing its size would leave the
        // preview as it was and the last check would fail.
        f.CheckBox6->setChecked(true);
        const QImage before = preview(f);
        // An action is a list of steps split at semicolons. The number follows the word and a
        // blank, so it begins at index 6 after "slide" and at 5 after "type".
        for (const QString &step : action.split(';')) {
            if (step.startsWith("slide"))
                f.TrackBar3->setValue(step.mid(6).toInt());
            else if (step.startsWith("type"))
                f.Edit4->setText(step.mid(5));
            else
                (step == "up" ? f.UpDown4->upButton() : f.UpDown4->downButton())->click();
        }
        QCOMPARE(f.TrackBar3->value(), slider);
        QCOMPARE(f.Edit4->text(), box);
        QVERIFY(preview(f) != before);
    }

    void emptiedStepBoxReportsAtOnce()
    {
        writeFile(m_ini, storedIni());
        TMarkForm f;
        f.show();
        const QImage before = preview(f);
        // The message comes with the change itself, not on leaving the box, and the preview keeps
        // the last picture that could be composed.
        f.Edit7->setText(QString());
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].text, QString("'' is not a valid integer value"));
        QCOMPARE(preview(f), before);
        f.Edit7->setText("40");
        // The count is unchanged, so the valid number was accepted without another message.
        QCOMPARE(m_asked.size(), 1);
        QVERIFY(preview(f) != before);
    }

    void clearedTextBecomesASpace()
    {
        writeFile(m_ini, storedIni());
        TMarkForm f;
        f.show();
        const QImage withText = preview(f);
        f.Memo1->clear();
        // Composing replaces an empty text by a space in the settings, and the form carries that
        // space back into the box.
        QCOMPARE(f.Memo1->toPlainText(), QString(" "));
        // A space draws nothing, so the preview has to equal the bare sample picture.
        QCOMPARE(preview(f), f.Image2.convertToFormat(QImage::Format_RGB32));
        QVERIFY(withText != preview(f));
        QVERIFY(m_asked.isEmpty());
    }

    void groupCheckBoxesShowTheirControls()
    {
        writeFile(m_ini, storedIni());
        TMarkForm f;
        f.show();
        const QImage withText = preview(f);
        f.CheckBox4->setChecked(false);
        for (QWidget *w : std::initializer_list<QWidget *>{f.ToolButton1, f.FontName, f.FontSize, f.Memo1, f.TrackBar1,
                                                           f.Edit2, f.ComboBox1, f.BoldButton, f.ColorSelect})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        // The check box that hides its group has to stay, or the group could not be switched on
        // again.
        QVERIFY(f.CheckBox4->isVisible());
        QCOMPARE(preview(f), f.Image2.convertToFormat(QImage::Format_RGB32));
        f.CheckBox4->setChecked(true);
        QVERIFY(f.Memo1->isVisible());
        // Equal to the first preview, so hiding the controls lost none of their values.
        QCOMPARE(preview(f), withText);
    }

    void switchedOffAndConfirmed()
    {
        writeFile(m_ini, storedIni());
        TMarkForm f;
        f.show();
        f.CheckBox1->setChecked(false);
        QVERIFY(!f.GroupBox3->isVisible());
        QVERIFY(!f.Button3->isVisible());
        // Set to the opposite of what the dialog is about to choose, so the check below shows that
        // OK changed the running state and not just the file.
        watermark::setWatermarkEnabled(true);
        f.Button1->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!watermark::WatermarkEnabled());
        const QByteArray saved = readFile(m_ini);
        QVERIFY(saved.startsWith("[Other]\nWaterMark=0\n"));
        // Switching the watermark off does not drop its settings. They are saved and are there
        // again when it is switched on.
        QVERIFY(saved.contains("Text=Hello\n"));
        QVERIFY(saved.contains("FontAlign=2\n"));
    }

    void okWithABadBoxStillCloses()
    {
        writeFile(m_ini, storedIni());
        TMarkForm f;
        f.FontSize->setText("big");
        // Changing the box may have reported the bad number already. From here on only messages
        // caused by the OK button count.
        m_asked.clear();
        f.Button1->click();
        // The message does not keep the dialog open: it is accepted with the bad text still in the
        // box.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].text, QString("'big' is not a valid integer value"));
    }

    void cancelLeavesTheFile()
    {
        TMarkForm f;
        f.show();
        // Makes a change that OK would have saved, so the missing file afterwards means something.
        f.CheckBox1->setChecked(true);
        f.Button2->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(m_ini));
    }

    void fontDialog_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<bool>("faceSelected");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("color"); // chosen in the same dialog
        QTest::newRow("bold underlined") << "DejaVu Serif" << false << true << 5 << QColor(0x12, 0x34, 0x56);
        // A font with strikeout ends with style 0 although it is bold and underlined too, and the
        // buttons pressed before are released.
        QTest::newRow("with strikeout no button") << "DejaVu Serif" << true << true << 0 << QColor(Qt::white);
        // An unknown face leaves the selection in the list alone, while size, style and colour are
        // still taken over.
        QTest::newRow("face not in the list") << "No Such Face" << false << false << 5 << QColor(Qt::red);
    }
    void fontDialog()
    {
        QFETCH(QString, face);
        QFETCH(bool, strikeOut);
        QFETCH(bool, faceSelected);
        QFETCH(int, style);
        QFETCH(QColor, color);
        writeFile(m_ini, storedIni());
        TMarkForm f;
        // Added to the stored bold, so the dialog must open with both. The chosen font is not
        // italic, so style 5 afterwards also proves that this button was released.
        f.ItalicButton->setChecked(true);
        const QString before = f.FontName->currentText();
        QFont chosen(face, 20);
        chosen.setBold(true);
        chosen.setUnderline(true);
        chosen.setStrikeOut(strikeOut);
        // The font dialog takes and returns the font and the colour together, in this order.
        m_answer = QVariantList{chosen, color};
        f.ToolButton1->click();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].kind, ui::DialogRequest::Font);
        // The request carries the same pair, so it shows what the dialog was preset with: size and
        // style from the controls and the swatch's colour.
        const QFont initial = m_asked[0].initial.toList().value(0).value<QFont>();
        QCOMPARE(initial.pointSize(), 20);
        QVERIFY(initial.bold() && initial.italic());
        QCOMPARE(m_asked[0].initial.toList().value(1).value<QColor>(), QColor(Qt::red)); // FontColor=255
        QCOMPARE(f.ColorSelect->Color(), watermark::valueFromColor(color));
        QCOMPARE(f.Settings().fontColor, watermark::valueFromColor(color));
        QCOMPARE(f.FontName->currentText(), faceSelected ? face : before);
        QCOMPARE(f.FontSize->text(), QString("20"));
        QCOMPARE(f.Settings().fontStyle, style);
    }

    // The font dialog itself, as a user answers it: preset with the swatch's colour, which its
    // colour choice changes; OK hands both to the watermark, Cancel neither.
    void fontDialogWithColour_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void fontDialogWithColour()
    {
        QFETCH(bool, ok);
        // Without a responder the real dialogs open, and the timer below answers them.
        ui::setResponder({});
        writeFile(m_ini, storedIni());
        TMarkForm f;
        const QString faceBefore = f.FontName->currentText();
        // The last face in the list, while the stored index 0 selects the first, so the change can
        // be seen wherever more than one font is installed.
        const QString face = f.FontName->itemText(f.FontName->count() - 1);
        QString presetColor;
        bool colorChosen = false, answered = false;
        QTimer answer;
        // The click on the tool button blocks until the dialog closes, so the answers come from
        // this timer. One call presets the font and starts the colour choice, a later one answers
        // the colour dialog, and another presses the final button.
        connect(&answer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *colors = qobject_cast<QColorDialog *>(modal)) {
                colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
                colors->accept();
                colorChosen = true;
                return;
            }
            auto *fonts = modal ? modal->findChild<QFontDialog *>() : nullptr;
            auto *swatch = modal ? modal->findChild<QPushButton *>("color") : nullptr;
            // The modal window may not be up yet, or may be another one; then the next call tries
            // again.
            if (!fonts || !swatch)
                return;
            // An empty preset means that the font dialog is met for the first time. The tooltip is
            // read before anything changes the swatch.
            if (presetColor.isEmpty()) {
                presetColor = swatch->toolTip();
                fonts->setCurrentFont(QFont(face, 33));
                // The colour dialog, answered above; from the event loop, since this timer does
                // not fire again while its own call waits in that dialog.
                QMetaObject::invokeMethod(swatch, &QPushButton::click, Qt::QueuedConnection);
                return;
            }
            // Waits for the colour dialog to be answered, and keeps a further call from pressing
            // the button twice.
            if (!colorChosen || answered)
                return;
            answered = true;
            auto *buttons = modal->findChild<QDialogButtonBox *>();
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        // Must be running before the click below, which does not return until the dialog is
        // closed.
        answer.start(50);
        f.ToolButton1->click();
        answer.stop();
        QVERIFY(answered);
        QCOMPARE(presetColor, QColor(Qt::red).name()); // FontColor=255
        // The colour #123456 is stored with red in the lowest byte, which makes it 0x563412. After
        // Cancel the red 255 from the file remains.
        QCOMPARE(f.ColorSelect->Color(), ok ? qint32(0x563412) : qint32(255));
        QCOMPARE(f.FontSize->text(), ok ? QString("33") : QString("20"));
        QCOMPARE(f.FontName->currentText(), ok ? face : faceBefore);
    }

    void colourSwatches()
    {
        writeFile(m_ini, storedIni());
        TMarkForm f;
        m_answer = QColor(0x12, 0x34, 0x56);
        QTest::mouseClick(f.Panel6, Qt::LeftButton);
        QCOMPARE(f.Panel6->Color(), qint32(0x563412));
        QCOMPARE(m_asked.size(), 1);
        // The dialog has to open with the swatch's current colour, which is the stored 0, black.
        QCOMPARE(m_asked[0].initial.value<QColor>(), QColor(Qt::black));
        m_answer = QColor();  // cancelled
        // The invalid colour that stands for Cancel must leave the swatch alone, not turn it
        // black.
        f.ColorSelectClick();
        QCOMPARE(f.ColorSelect->Color(), qint32(255));
    }

    // From the keyboard: the arrows go along a group's swatches without wrapping, Space chooses;
    // a screen reader hears the chosen colour as the swatch's description.
    void colourSwatchesByKeyboard()
    {
        writeFile(m_ini, storedIni());
        TMarkForm f;
        f.CheckBox1->setChecked(true);
        f.CheckBox5->setChecked(true); // the frame group with its two swatches
        f.show();
        f.activateWindow();
        // Keyboard focus exists only in the active window, and a window becomes active some time
        // after it is shown. Without waiting, the focus checks could run too early.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Panel5->setFocus();
        QTest::keyClick(f.Panel5, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), f.Panel6);
        QTest::keyClick(f.Panel6, Qt::Key_Right);
        // The second arrow has no swatch to go to, so the focus stays on the last one instead of
        // jumping to the first.
        QCOMPARE(QApplication::focusWidget(), f.Panel6);
        QTest::keyClick(f.Panel6, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f.Panel5);
        // Moving the focus alone must not open the colour dialog; only Space does that below.
        QVERIFY(m_asked.isEmpty());
        m_answer = QColor(0x12, 0x34, 0x56);
        QTest::keyClick(f.Panel5, Qt::Key_Space);
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(f.Panel5->Color(), qint32(0x563412));
        QCOMPARE(f.Panel5->accessibleDescription(), QString("#123456"));
    }

    void openPicture_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("errors");
        QTest::newRow("a picture") << "pic.png" << true << 0;
        // The file dialog reports Cancel as an empty path, which must not be treated as a file
        // that could not be read.
        QTest::newRow("cancelled") << "" << false << 0;
        QTest::newRow("not a picture") << "text.png" << false << 1;
    }
    void openPicture()
    {
        QFETCH(QString, answer);
        QFETCH(bool, taken);
        QFETCH(int, errors);
        solid(12, 6, Qt::green).save(m_dir.filePath("pic.png"));
        // Named like a picture but holding plain text, so the failure comes from reading it and
        // not from its extension.
        writeFile(m_dir.filePath("text.png"), "no picture");
        TMarkForm f;
        m_answer = answer.isEmpty() ? QString() : m_dir.filePath(answer);
        f.SpeedButton19->click();
        QCOMPARE(m_asked[0].kind, ui::DialogRequest::OpenFile);
        const QStringList filter = m_asked[0].filter.split(";;");
        QVERIFY(filter[0].startsWith(QString::fromUtf8("一般图像文件 (")));
        QVERIFY(filter[0].contains("*.png") && filter[0].contains("*.jpg"));
        QCOMPARE(filter[1], QString::fromUtf8("所有文件 (*.*)"));
        QVERIFY(filter.contains("PNG (*.png)"));
        // With no Mark.ini the box starts with "0", and it returns to or keeps that when the
        // choice is cancelled or unreadable.
        QCOMPARE(f.Edit1->text(), taken ? m_dir.filePath(answer) : QString("0"));
        // The former picture survives a failed choice too: the placeholder of 330 x 50 stays in
        // place.
        QCOMPARE(f.Image3.size(), taken ? QSize(12, 6) : QSize(330, 50));
        // The first request is the file dialog itself; an unreadable file adds one message to it.
        QCOMPARE(m_asked.size(), 1 + errors);
    }

    void resetReloadsWithoutRedrawing()
    {
        writeFile(m_ini, storedIni());
        TMarkForm f;
        f.show();
        f.SpeedButtons[0]->click();
        f.Memo1->setPlainText("Changed");
        f.TrackBar1->setValue(30);
        f.BoldButton->click();
        // Taken after all the edits, so it shows the changed text at its new position and opacity.
        const QImage edited = preview(f);
        f.Button3->click();
        QVERIFY(f.SpeedButtons[4]->isChecked());
        QCOMPARE(f.Memo1->toPlainText(), QString("Hello"));
        QCOMPARE(f.TrackBar1->value(), 100);
        QCOMPARE(f.Edit2->text(), QString("100"));
        QVERIFY(f.BoldButton->isChecked());
        // The controls are back at the stored values, yet the preview still shows the edits. It is
        // drawn again at the next change of a control.
        QCOMPARE(preview(f), edited);
        f.TrackBar2->setValue(99);
        QVERIFY(preview(f) != edited);
    }

    void hiddenInstanceComposesTheFile()
    {
        writeFile(m_ini, storedIni());
        // Not shown on purpose: composing has to work from the loaded values alone, without a
        // visible preview.
        TMarkForm f;
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QString png = m_dir.filePath("imagetmp.png");
        // The picture serves as source and as result, and false selects the mode that writes the
        // PNG.
        f.ComposeWatermark(picture, picture, false, png);
        const QImage out = QImage(png).convertToFormat(QImage::Format_ARGB32);
        const QRect box = litBox(out);
        QVERIFY(!box.isEmpty());
        // Position 4 with both steps 0 is the centre. A text of odd width or height cannot be
        // centred exactly, so one pixel of play is allowed.
        QVERIFY(qAbs(box.center().x() - 100) <= 1 && qAbs(box.center().y() - 50) <= 1); // centred
        QCOMPARE(maxAlpha(out), 255);
    }
};

// The only way to this class from outside, as it is declared in this source. The caller owns the
// object, which has no parent.
QObject *newMarkFormTest() { return new TestMarkForm; }

#include "tst_markform.moc"
