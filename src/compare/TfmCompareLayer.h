#pragma once

#include "CompareWindowBase.h"
#include "LayerSetStore.h"

#include <QHash>
#include <QIcon>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
namespace kinetrix::imaging::editor {
class LayerView;
}

// "비교분석(레이어)": photographs of the current member stacked as layers over the first
// one, moved, resized, turned, made transparent, hidden, reordered and blended, and kept
// as named layer sets.
class TfmCompareLayer : public CompareWindowBase {
    Q_OBJECT
public:
    TfmCompareLayer(TdmDBCommon &dm, Hooks hooks, QWidget *parent = nullptr);

    kinetrix::imaging::editor::LayerView *view() const { return ImageEnView1; }

protected:
    Dataset readSets(const QString &memberUid) override;
    void placePicture(const QImage &picture, const QString &pictureId) override;
    void loadSet(int recNo) override;
    void clearView() override { btnDeleteAllClick(); }

private:
    QWidget *buildRightPanel();
    QWidget *buildLayerControls(QWidget *parent);
    QWidget *buildLayerEffects(QWidget *parent);
    void buildViewMenu();
    void connectControls();
    // The current layer's settings in the controls, and the strip rebuilt.
    void showLayerSettings();
    void rebuildStrip();
    QIcon layerIcon(const QImage &picture);
    void layerChanged(); // a setting of the current layer changed
    void setTransparency(int value);
    void btnDeleteSelectedClick();
    void btnDeleteAllClick();
    void btnUpClick();
    void btnDownClick();

    LayerSetStore m_store;
    kinetrix::imaging::editor::LayerView *ImageEnView1;
    QListWidget *imgMThumbView;
    QCheckBox *chkRotate;
    QPushButton *btnDeleteSelected;
    QPushButton *btnDeleteAll;
    QPushButton *btnUp;
    QPushButton *btnDown;
    QCheckBox *chkAutoFit;
    QCheckBox *chkOutline;
    QCheckBox *chkLayer;
    QComboBox *cbbBlend;
    QSlider *tbTransparency;
    QSpinBox *edtTransparency;
    QHash<qint64, QIcon> m_icons; // strip icons by picture
    bool m_showing = false; // controls are being filled from the layer
};
