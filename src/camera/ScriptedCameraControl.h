#pragma once

#include "CameraControl.h"

#include <QList>
#include <array>

// Camera-control properties from a script instead of a device: the synthetic camera's, so
// the control dialog can be tried and tested without hardware. Every set() is recorded.
class ScriptedCameraControl final : public CameraControl {
public:
    struct Entry {
        bool available = false;
        CameraControlRange range;
        int value = 0;
        bool automatic = false;
        bool hasAuto = false; // whether automatic mode can be switched on
    };
    struct Call {
        ControlProperty property;
        bool automatic;
        int value;
        bool reset;
    };

    // Pan, tilt, exposure, iris and focus; no roll and no zoom. Exposure is in powers of
    // two of a second (-13 … -1) and starts automatic, as does focus.
    static ScriptedCameraControl standard();

    void setEntry(ControlProperty property, const Entry &entry) { m_entries[index(property)] = entry; }
    const Entry &entry(ControlProperty property) const { return m_entries[index(property)]; }
    const QList<Call> &calls() const { return m_calls; }

    bool isAvailable(ControlProperty property) const override { return entry(property).available; }
    CameraControlRange range(ControlProperty property) const override { return entry(property).range; }
    int value(ControlProperty property) const override { return entry(property).value; }
    bool isAuto(ControlProperty property) const override { return entry(property).automatic; }
    bool hasAuto(ControlProperty property) const override { return entry(property).hasAuto; }
    void set(ControlProperty property, bool automatic, int value, bool reset) override;
    QString exposureText() const override;

private:
    static std::size_t index(ControlProperty property) { return std::size_t(property); }

    std::array<Entry, kCameraPropertyCount> m_entries;
    QList<Call> m_calls;
};
