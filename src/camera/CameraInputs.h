#pragma once

#include "CameraSource.h"

#include <memory>

// The inputs a capture dialog offers: the machine's cameras, followed by the synthetic test
// camera when there is no real camera or when asked for. Delegates to whichever input is
// chosen, so dialogs see one CameraSource.
class CameraInputs final : public CameraSource {
    Q_OBJECT
public:
    // `real` may be null (no camera support). Takes ownership of both.
    CameraInputs(std::unique_ptr<CameraSource> real, std::unique_ptr<CameraSource> synthetic,
                 bool alwaysOfferSynthetic, QObject *parent = nullptr);
    // The machine's cameras through Qt Multimedia plus the synthetic camera.
    static std::unique_ptr<CameraInputs> forThisMachine(bool alwaysOfferSynthetic);

    QStringList inputs() const override;
    void select(int index, int instance = 0) override;
    int selectedIndex() const override { return m_index; }
    bool isConnected() const override { return active() && active()->isConnected(); }
    bool connectInput() override;
    void run() override;
    void pause() override;
    bool isRunning() const override { return active() && active()->isRunning(); }
    void disconnectInput() override;
    QStringList formats() const override;
    void selectFormat(int index) override;
    QList<CameraProperty> properties() const override;
    void setPropertyValue(const QString &name, int value) override;
    QImage currentFrame() const override;
    CameraControl *cameraControl() override;
    std::optional<double> levelDegrees() const override;

private:
    int realCount() const;
    bool offersSynthetic() const;
    CameraSource *active() const;

    std::unique_ptr<CameraSource> m_real;
    std::unique_ptr<CameraSource> m_synthetic;
    bool m_alwaysSynthetic;
    int m_index = 0;
};
