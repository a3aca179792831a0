/*
 * Joins a real and a synthetic CameraSource into one list: real entries first, then the synthetic
 * entries when offered, so index realCount() selects the synthetic source. Each call goes to
 * active(), worked out from m_index every time. Signals from a child pass on only while that child
 * is active, except inputsChanged, which always passes. A null child is skipped throughout.
 */
#include "CameraInputs.h"

#include "QtCameraSource.h"
#include "SyntheticCameraSource.h"

CameraInputs::CameraInputs(std::unique_ptr<CameraSource> real, std::unique_ptr<CameraSource> synthetic,
                           bool alwaysOfferSynthetic, QObject *parent)
    : CameraSource(parent), m_real(std::move(real)), m_synthetic(std::move(synthetic)),
      m_alwaysSynthetic(alwaysOfferSynthetic)
{
    for (CameraSource *source : {m_real.get(), m_synthetic.get()}) {
        if (!source)
            continue;
        // The check runs on each emission, so changing input changes which child's frames get
        // through without reconnecting anything.
        connect(source, &CameraSource::newFrame, this, [this, source] {
            if (source == active())
                emit newFrame();
        });
        connect(source, &CameraSource::inputsChanged, this, &CameraSource::inputsChanged);
        // One lambda serves both signals: the member pointer is captured and emitted on this.
        for (auto signal : {&CameraSource::deviceSelected, &CameraSource::deviceLost})
            connect(source, signal, this, [this, source, signal] {
                if (source == active())
                    emit(this->*signal)();
            });
    }
}

std::unique_ptr<CameraInputs> CameraInputs::forThisMachine(bool alwaysOfferSynthetic)
{
    return std::make_unique<CameraInputs>(std::make_unique<QtCameraSource>(), std::make_unique<SyntheticCameraSource>(),
                                          alwaysOfferSynthetic);
}

int CameraInputs::realCount() const { return m_real ? int(m_real->inputs().size()) : 0; }

// With alwaysOfferSynthetic false the synthetic entry is listed only while no real camera is, so
// plugging one in removes it and shifts the indices.
bool CameraInputs::offersSynthetic() const { return m_synthetic && (m_alwaysSynthetic || realCount() == 0); }

QStringList CameraInputs::inputs() const
{
    QStringList list = m_real ? m_real->inputs() : QStringList();
    if (offersSynthetic())
        list += m_synthetic->inputs();
    return list;
}

CameraSource *CameraInputs::active() const
{
    const int real = realCount();
    // Only index real maps to the synthetic source: with 2 cameras, 0–1 go to the real source, 2
    // to the synthetic, 3 to none.
    if (m_index >= 0 && m_index < real)
        return m_real.get();
    if (m_index == real && offersSynthetic())
        return m_synthetic.get();
    return nullptr;
}

void CameraInputs::select(int index, int instance)
{
    // An index with no source is still stored; the synthetic source is always told 0, since its
    // entries start after the real ones.
    m_index = index;
    if (CameraSource *source = active())
        source->select(source == m_real.get() ? index : 0, instance);
}

bool CameraInputs::connectInput()
{
    CameraSource *source = active();
    return source && source->connectInput();
}

void CameraInputs::run()
{
    if (CameraSource *source = active())
        source->run();
}

void CameraInputs::pause()
{
    if (CameraSource *source = active())
        source->pause();
}

void CameraInputs::disconnectInput()
{
    // Both, so that switching inputs never leaves the other one streaming.
    for (CameraSource *source : {m_real.get(), m_synthetic.get()})
        if (source && source->isConnected())
            source->disconnectInput();
}

// This and each call below give an empty result or null when no source is active.
QStringList CameraInputs::formats() const
{
    CameraSource *source = active();
    return source ? source->formats() : QStringList();
}

void CameraInputs::selectFormat(int index)
{
    if (CameraSource *source = active())
        source->selectFormat(index);
}

QList<CameraProperty> CameraInputs::properties() const
{
    CameraSource *source = active();
    return source ? source->properties() : QList<CameraProperty>();
}

void CameraInputs::setPropertyValue(const QString &name, int value)
{
    if (CameraSource *source = active())
        source->setPropertyValue(name, value);
}

QImage CameraInputs::currentFrame() const
{
    CameraSource *source = active();
    return source ? source->currentFrame() : QImage();
}

CameraControl *CameraInputs::cameraControl()
{
    CameraSource *source = active();
    return source ? source->cameraControl() : nullptr;
}

std::optional<double> CameraInputs::levelDegrees() const
{
    CameraSource *source = active();
    return source ? source->levelDegrees() : std::nullopt;
}
