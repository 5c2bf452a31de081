#pragma once
// The utilities module's settings object: the module keeps no settings of its own, so it holds
// nothing; the application object keeps one.

class VdUtSettings
{
public:
    VdUtSettings() = default;
    VdUtSettings(const VdUtSettings&) = default;
    VdUtSettings& operator=(const VdUtSettings&) = default;
    virtual ~VdUtSettings();
};
