#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;

namespace kinetrix::imaging::editor {
class ImageEditorView;
}

// The picture panels of the multi-photo windows side by side in a horizontally scrolling
// box, with the bar above them: "창넓이:" slider and spin box, "전체창에 적용",
// "기본크기로...", "창설정 저장", "자동맞춤", "출력". A click on a picture selects its panel
// (blue), a click on a caption bar marks that panel red; the width controls act on the
// selected panel or, with "전체창에 적용", on all. The frame knows nothing of the database.
class MultiPictureFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 200;
    static constexpr int kMaxWidth = 800;
    static constexpr int kDefaultWidth = 200;

    // captions: the fixed caption of each panel ("자세1" ...); empty ones are set per picture.
    MultiPictureFrame(const QStringList &captions, QWidget *parent = nullptr);

    int panelCount() const { return int(m_panels.size()); }

    // Panels.
    void hideAll();
    // Shows the picture with its drawing in panel `index`; false (panel hidden) when the
    // picture is empty or cannot be read.
    bool showPicture(int index, const QByteArray &jpeg, const QByteArray &drawing, const QString &imageId,
                     const QString &caption = {});
    bool isShown(int index) const;
    QString imageId(int index) const; // empty for a hidden panel
    QString caption(int index) const;
    kinetrix::imaging::editor::ImageEditorView *view(int index) const;
    void replaceDrawing(int index, const QByteArray &drawing);
    // Says "n장 중 k장 표시" when there are more pictures than panels.
    void setPictureTotal(int total);

    // Selection, colours and widths.
    int selectedPanel() const { return m_selected; }
    QColor panelColour(int index) const;
    int panelWidth(int index) const;
    // The width of every panel, the slider and the spin box (the saved default).
    void setAllWidths(int width);
    int sliderWidth() const;

    // For reports: every shown panel's picture with its drawing baked on at print resolution
    // for a box of boxMm (JPEG); hidden panels give empty entries.
    QList<QByteArray> reportImages(QSizeF boxMm, int dpi) const;
    // The caption of every shown panel; empty for hidden ones.
    QStringList shownCaptions() const;

    // Shows the loading message and hides the panels for its lifetime.
    class Loading {
    public:
        explicit Loading(MultiPictureFrame &frame);
        ~Loading();
        Loading(const Loading &) = delete;
        Loading &operator=(const Loading &) = delete;

    private:
        MultiPictureFrame &m_frame;
    };
    bool isLoadingShown() const;

    QSlider *tbWidth;
    QSpinBox *speWidth;
    QCheckBox *chkApplyAll;
    QPushButton *btnDefaultSize;
    QPushButton *btnSaveWindow;
    QCheckBox *chkAutoFit;
    QPushButton *btnPrint;

signals:
    void pictureDoubleClicked(int index);
    void saveWidthClicked();
    void printClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Panel {
        QFrame *frame;
        QLabel *caption;
        kinetrix::imaging::editor::ImageEditorView *view;
        QString fixedCaption;
        QString imageId; // the picture shown; empty while hidden
    };
    QWidget *buildBar();
    void addPanel(QWidget *row, const QString &caption, int index);
    void selectPanel(int index);
    void markPanel(int index);
    void colourPanels(int index, const QColor &colour);
    void applyWidth(int width);
    void btnDefaultSizeClick();
    void chkAutoFitClick(bool checked);
    void fitToWidth(kinetrix::imaging::editor::ImageEditorView *view);
    void placeLoadingLabel();

    QList<Panel> m_panels;
    int m_selected = 0;
    QScrollArea *m_scroll;
    QLabel *lblLoading;
    QLabel *lblShownCount;
};
