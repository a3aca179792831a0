/*
 * Builds the standard scripted properties, and applies and records set() calls against them.
 */
#include "ScriptedCameraControl.h"

#include <algorithm>
#include <cmath>

ScriptedCameraControl ScriptedCameraControl::standard()
{
    ScriptedCameraControl control;
    control.setEntry(ControlProperty::Pan, {true, {-180, 180, 10, 0}, 0, false, false});
    control.setEntry(ControlProperty::Tilt, {true, {-90, 90, 10, 0}, 20, false, false});
    control.setEntry(ControlProperty::Exposure, {true, {-13, -1, 1, -6}, -7, true, true});
    control.setEntry(ControlProperty::Iris, {true, {0, 10, 1, 5}, 5, false, false});
    control.setEntry(ControlProperty::Focus, {true, {0, 250, 5, 0}, 40, true, true});
    return control;
}

void ScriptedCameraControl::set(ControlProperty property, bool automatic, int value, bool reset)
{
    Entry &e = m_entries[index(property)];
    if (!e.available)
        return;
    // Only available properties are logged, and the call is recorded with the value as requested,
    // before clamping.
    m_calls.append({property, automatic, value, reset});
    // Automatic holds only where the entry allows it, so set(Pan, true, …) leaves Pan manual.
    e.automatic = automatic && e.hasAuto;
    // A reset restores the default; otherwise the value is clamped, so Tilt set to 120 becomes 90.
    e.value = reset ? e.range.defaultValue : std::clamp(value, e.range.minimum, e.range.maximum);
}

QString ScriptedCameraControl::exposureText() const
{
    const Entry &e = entry(ControlProperty::Exposure);
    // The value is a power-of-two exponent: the standard -7 gives 2^-7 s, that is 1/128 s.
    return e.available ? exposureSecondsText(std::pow(2.0, e.value)) : QString();
}
