#pragma once
// The equal-point tolerance the value kinds and the station equations compare with: 1e-8
// (a hundred-thousandth of a millimetre in metres), set on the process-wide tolerance
// AcGeContext::gTol for as long as the scope lives and then put back to the caller's value, so
// that nothing outside these computations sees it. Scopes nest; each puts back what it found.

class VdStToleranceScope
{
public:
    static constexpr double kEqualPoint = 1e-8;

    VdStToleranceScope();
    ~VdStToleranceScope();
    VdStToleranceScope(const VdStToleranceScope&) = delete;
    VdStToleranceScope& operator=(const VdStToleranceScope&) = delete;

private:
    double m_callerEqualPoint;
};
