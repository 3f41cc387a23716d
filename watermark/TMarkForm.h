#pragma once
#include "watermark/WatermarkSettings.h"

#include <QDialog>
#include <QFrame>
#include <QImage>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QToolButton;

// Spin arrows bound to an edit box: the box shows the position as decimal text. Typing keeps
// whatever was typed (the box may hold no number for a while); the arrows step from the typed
// number, held to the range.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(QLineEdit *associate, int min, int max, QWidget *parent);
    int Position() const;
    void setPosition(int position);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

private:
    void step(int delta);
    QLineEdit *m_edit;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_min, m_max;
};

// A colour swatch that is clicked to choose another colour; holds a stored colour value
// (0x00BBGGRR) so that what was loaded is saved back unchanged. From the keyboard, Space or Enter
// chooses, the arrow keys go to the group's other swatches; a screen reader sees a button whose
// description is the colour.
class TColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit TColorPanel(QWidget *parent);
    qint32 Color() const { return m_value; }
    void setColor(qint32 value);
Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveToNeighbour(int step);
    qint32 m_value = 0;
};

// The watermark dialog ("Water Mark"): switches the watermark on or off for the video, edits its
// text, image and frame and where it sits, and previews the result on a sample picture at every
// change. The settings live in its controls; creating it loads Mark.ini, "OK" saves it.
class TMarkForm : public QDialog {
    Q_OBJECT
public:
    explicit TMarkForm(QWidget *parent = nullptr);

    // The settings as the controls hold them, and back into the controls.
    WatermarkSettings Settings() const;
    void setSettings(const WatermarkSettings &s);

    // Composes with the controls' settings and the current image (see watermark::ComposeWatermark);
    // an emptied text box is given a single space. Throws AppError.
    void ComposeWatermark(const QImage &S, QImage &D, bool preview, const QString &path);

    void LoadSettings(); // Mark.ini into the controls; throws AppError at a bad value
    void SaveSettings(); // the controls into Mark.ini; throws AppError

    // The filter list of the "Open" picture dialog: every format Qt reads, then all files, then
    // one entry per format.
    static QString PictureFilter();

    // Controls, by group.
    QCheckBox *CheckBox1;              // "Add Water Mark to video"

    QGroupBox *GroupBox3;              // preview
    QScrollArea *ScrollBox1;
    QLabel *Image1;                    // the preview picture
    QImage Image2;                     // the sample picture the preview is drawn on
    QImage Image3;                     // the current watermark image, colour with its alpha mask

    QGroupBox *GroupBox1;              // image
    QCheckBox *CheckBox6;
    QLineEdit *Edit1;
    QToolButton *SpeedButton19;        // "Open"
    QSlider *TrackBar3;                // size
    QLineEdit *Edit4;
    TUpDown *UpDown4;
    QSlider *TrackBar2;                // image opacity
    QLineEdit *Edit3;
    TUpDown *UpDown3;

    QGroupBox *GroupBox4;              // text
    QCheckBox *CheckBox4;
    QToolButton *ToolButton1;          // font dialog
    QComboBox *FontName;
    QLineEdit *FontSize;
    TUpDown *UpDown1;
    TColorPanel *ColorSelect;
    QToolButton *BoldButton;
    QToolButton *ItalicButton;
    QToolButton *UnderlineButton;
    QToolButton *LeftAlign;
    QToolButton *CenterAlign;
    QToolButton *RightAlign;
    QPlainTextEdit *Memo1;
    QSlider *TrackBar1;                // text opacity
    QLineEdit *Edit2;
    TUpDown *UpDown2;
    QComboBox *ComboBox1;              // "Appears:"

    QGroupBox *GroupBox5;              // frame
    QCheckBox *CheckBox5;
    QLineEdit *Edit9;                  // border size
    TUpDown *UpDown9;
    TColorPanel *Panel5;               // border colour
    TColorPanel *Panel6;               // background
    QSlider *TrackBar4;                // frame opacity
    QLineEdit *Edit5;
    TUpDown *UpDown5;

    QGroupBox *GroupBox2;              // position
    QToolButton *SpeedButtons[9];      // SpeedButton10..SpeedButton18, rows of three
    QLineEdit *Edit7;                  // X step
    TUpDown *UpDown7;
    QLineEdit *Edit8;                  // Y step
    TUpDown *UpDown8;
    QRadioButton *RadioButton1;        // "Single"
    QRadioButton *RadioButton2;        // "Tile"

    QPushButton *Button3;              // "Reset"
    QPushButton *Button1;              // "OK"
    QPushButton *Button2;              // "Cancel"

    // Handlers.
    void FormShow();
    void SpeedButton10Click();         // preview refresh, wired to every control that changes it
    void CheckBox1Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void ColorSelectClick();
    void Panel5Click();
    void Panel6Click();
    void ToolButton1Click();
    void SpeedButton19Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void nameControls();
    QGroupBox *buildPreviewGroup();
    QGroupBox *buildPositionGroup();
    QGroupBox *buildTextGroup();
    QGroupBox *buildImageGroup();
    QGroupBox *buildFrameGroup();
    // A slider with its number box and arrows, kept in step; the row is added to the group.
    QSlider *percentRow(QWidget *group, const QString &label, int min, int max, int value, QLineEdit *&edit,
                        TUpDown *&upDown, QWidget **row);
    void showGroupControls(QGroupBox *group, QCheckBox *box);
    void chooseColor(TColorPanel *panel);
    void loadReportingErrors();

    // Held while the preview is drawn and while the settings are loaded, so that the control
    // changes they make do not start another preview.
    bool m_previewGuard = false;
    QButtonGroup *m_positions;
    bool m_centred = false;
};
