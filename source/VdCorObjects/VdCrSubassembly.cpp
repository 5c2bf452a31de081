/*
 * Supplies the fallback behaviour a subassembly kind gets for each operation it does not override.
 * The fallbacks that fill targets or parameters empty the caller's list, while the grip and
 * dimension ones leave their arguments untouched and answer through the return value alone. None
 * of them reads the calculated state or the applied subassembly. The one field is the display
 * name, which no other operation here consults, so no order of calls is needed. Derived kinds also
 * get a helper that splits comma-separated code text.
 */
#include "VdCrSubassembly.h"

// A derived kind's implicit copy constructor runs this one for the base part, so the kind's own
// fields are copied while m_name is default-constructed empty.
VdCrSubassembly::VdCrSubassembly(const VdCrSubassembly& /*source*/) {}

VdCrSubassembly& VdCrSubassembly::operator=(const VdCrSubassembly& /*source*/)
{
    return *this;
}

VdCrSubassembly::~VdCrSubassembly() = default;

VdCr::SubassemblyType VdCrSubassembly::type() const
{
    return VdCr::kSubassemblyOrdinary;
}

// The targets belong to whoever handed the list in: they are forgotten, not deleted.
void VdCrSubassembly::GetTargets(AcArray<VdRsTarget*>& targets, VdCrCalculatedState& /*state*/) const
{
    targets.removeAll();
}

void VdCrSubassembly::GetInputParameters(AcArray<VdCrParam>& params, int /*option*/) const
{
    params.removeAll();
}

void VdCrSubassembly::GetOutputParameters(const VdRsAppliedSubassembly& /*applied*/, AcArray<VdCrParam>& params) const
{
    params.removeAll();
}

void VdCrSubassembly::GetGripPontsParameters(AcArray<VdCrParam>& params) const
{
    params.removeAll();
}

bool VdCrSubassembly::hasDistanceToSurface() const
{
    return false;
}

double VdCrSubassembly::distanceToSurface(VdCrCalculatedState& /*state*/) const
{
    // Agrees with the false from hasDistanceToSurface; a kind that overrides only one of the two
    // would contradict itself.
    return 1e20;
}

bool VdCrSubassembly::canBeCalculatedWithoutBaseSubassembly(VdCrCalculatedState& /*state*/) const
{
    return false;
}

Acad::ErrorStatus VdCrSubassembly::getGripPoints(const VdRsAppliedSubassembly& /*applied*/,
                                                 AcArray<GripData>& /*grips*/, double /*viewUnitSize*/,
                                                 int /*gripSize*/, const AcGeVector3d& /*viewDirection*/,
                                                 int /*bitFlags*/, VdCr::CalculateMode /*mode*/) const
{
    // The grip list is not emptied here, unlike the parameter lists, so entries already in it
    // stay.
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdCrSubassembly::moveGripPointAt(VdRsAppliedSubassembly& /*applied*/, const GripData& /*grip*/,
                                                   const AcGeVector3d& /*offset*/, int /*bitFlags*/,
                                                   VdCr::CalculateMode /*mode*/) const
{
    return Acad::eNotImplementedYet;
}

bool VdCrSubassembly::grip_worldDraw(const VdRsAppliedSubassembly& /*applied*/, const GripData& /*grip*/,
                                     AcGiWorldDraw* /*worldDraw*/, const AcDbObjectId& /*entityId*/,
                                     AcDbGripOperations::DrawType /*drawType*/, AcGePoint3d* /*imageGripPoint*/,
                                     double /*gripSize*/, VdCr::CalculateMode /*mode*/) const
{
    return false;
}

AcDbDimension* VdCrSubassembly::dim_gripDimensionFunc(VdRsAppliedSubassembly* /*applied*/, GripData* /*grip*/,
                                                      const AcDbObjectId& /*entityId*/,
                                                      AcArray<AcDbDimData*>& /*dimData*/,
                                                      DimDataSetValueFuncPtr /*setValue*/, double /*dimScale*/,
                                                      void* /*appData*/, VdCr::CalculateMode /*mode*/)
{
    return nullptr;
}

AcGeVector3d VdCrSubassembly::dim_setDimValueFunc(VdRsAppliedSubassembly* /*applied*/, GripData* /*grip*/,
                                                  double /*newValue*/, const AcGeVector3d& /*offset*/,
                                                  VdCr::CalculateMode /*mode*/)
{
    return AcGeVector3d::kXAxis;
}

void VdCrSubassembly::dim_changeText(const VdRsAppliedSubassembly* /*applied*/, GripData* /*grip*/,
                                     AcDbDimension* /*dimension*/, VdCr::CalculateMode /*mode*/)
{
}

CString VdCrSubassembly::name() const
{
    return m_name;
}

void VdCrSubassembly::setName(const CString& name)
{
    m_name = name;
}

// For example, "a, b,,c," gives "a", "b", an empty code and "c"; the final comma leaves an empty
// rest, which ends the loop.
void VdCrSubassembly::getCodesFromString(const CString& text, AcArray<CString>& codes) const
{
    CString rest = text;
    rest.Trim();
    while (!rest.IsEmpty())
    {
        const int comma = rest.Find(L',');
        if (comma < 0)
        {
            // The last code needs no trimming of its own, since rest is trimmed before every pass.
            codes.append(rest);
            return;
        }
        CString code = rest.Left(comma);
        // Removes blanks standing before the comma, as in "a ,b"; the leading ones went with the
        // trim of rest.
        code.Trim();
        codes.append(code);
        // Skipping the comma itself shortens rest on every pass, even when the code is empty, so
        // the loop must end.
        rest = rest.Mid(comma + 1);
        // Without this trim, "a, " would leave a blank rest and yield a second code.
        rest.Trim();
    }
}
