#pragma once
// The interface of a subassembly kind: outside modules derive a kind from it and register one
// object of it with the corridors module (vdcrRegisterSubassemblyBaseClass), which owns it from
// then on. One kind object serves every subassembly of its kind in every drawing: everything
// of one subassembly reaches the kind through a calculated state or through the subassembly's
// applied subassembly, and the kind keeps nothing per subassembly between calls.
//
// The virtual operations keep their order (kinds override them by slot). A kind implements at
// least calculate and baseClassName; every other operation answers "nothing offered" in the
// base: type 0, no targets, no parameters, no distance to a surface (1e20), no grips, no
// dimensions.
//
// The registry name (baseClassName) is the key of the registry and what every subassembly
// stores; the name "MarkerPoint" (exactly so) marks the kind whose first point is published as
// a marker point for the subassemblies calculated after it.

#include "VdCorObjectsExport.h"
#include "VdCr.h"
#include "VdCrParam.h"

#include "db/AcDb.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripOperations.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcDbDimension;
class AcGePoint3d;
class AcGiWorldDraw;
class VdCrCalculatedState;
class VdRsAppliedSubassembly;
class VdRsTarget;

class VD_COROBJECTS_API VdCrSubassembly
{
public:
    // One grip of a kind: the kind's own identifier of the grip, which nobody else interprets,
    // and its place (offset as x, elevation as y, in the coordinates of the calculation).
    struct GripData
    {
        int gripId = 0;
        AcGePoint2d point;
    };

    // The kind of subassembly: 0 ordinary; 2 to 5 superelevation elements.
    virtual VdCr::SubassemblyType type() const;
    // Appends new targets (the caller owns them) for the subassembly of the state; the base
    // forgets what the list held, deleting nothing.
    virtual void GetTargets(AcArray<VdRsTarget*>& targets, VdCrCalculatedState& state) const;
    // Fill the list with the kind's declarations of its input, output and grip values; the base
    // empties it. The option of the input parameters belongs to the kinds.
    virtual void GetInputParameters(AcArray<VdCrParam>& params, int option) const;
    virtual void GetOutputParameters(const VdRsAppliedSubassembly& applied, AcArray<VdCrParam>& params) const;
    virtual void GetGripPontsParameters(AcArray<VdCrParam>& params) const;
    virtual bool hasDistanceToSurface() const;
    // The distance from the subassembly just calculated on the state to a surface; 1e20 (none)
    // in the base.
    virtual double distanceToSurface(VdCrCalculatedState& state) const;
    // The one computation: points, links, shapes and output values into the state; true when
    // the geometry is complete.
    virtual bool calculate(VdCrCalculatedState& state) = 0;
    // Whether the subassembly may be calculated while its base subassembly has no result; false
    // in the base.
    virtual bool canBeCalculatedWithoutBaseSubassembly(VdCrCalculatedState& state) const;
    // The registry name.
    virtual CString baseClassName() const = 0;
    // Grips of the kind for the applied subassembly; eOk when grips were added. The base offers
    // none and answers eNotImplementedYet.
    virtual Acad::ErrorStatus getGripPoints(const VdRsAppliedSubassembly& applied, AcArray<GripData>& grips,
                                            double viewUnitSize, int gripSize, const AcGeVector3d& viewDirection,
                                            int bitFlags, VdCr::CalculateMode mode) const;
    // Records a grip's drag (offset in section units) in the applied subassembly; eOk when the
    // kind changed its values. Base: eNotImplementedYet.
    virtual Acad::ErrorStatus moveGripPointAt(VdRsAppliedSubassembly& applied, const GripData& grip,
                                              const AcGeVector3d& offset, int bitFlags,
                                              VdCr::CalculateMode mode) const;
    // Draws the grip's glyph around the origin; the answer is not used. Base: false.
    virtual bool grip_worldDraw(const VdRsAppliedSubassembly& applied, const GripData& grip, AcGiWorldDraw* worldDraw,
                                const AcDbObjectId& entityId, AcDbGripOperations::DrawType drawType,
                                AcGePoint3d* imageGripPoint, double gripSize, VdCr::CalculateMode mode) const;
    // Appends dynamic dimensions of the grip that carry the callback and the application data;
    // the dimension answered stays with the grip. Base: none (null).
    virtual AcDbDimension* dim_gripDimensionFunc(VdRsAppliedSubassembly* applied, GripData* grip,
                                                 const AcDbObjectId& entityId, AcArray<AcDbDimData*>& dimData,
                                                 DimDataSetValueFuncPtr setValue, double dimScale, void* appData,
                                                 VdCr::CalculateMode mode);
    // Records a value typed into one of the kind's dimensions. Base: the X axis.
    virtual AcGeVector3d dim_setDimValueFunc(VdRsAppliedSubassembly* applied, GripData* grip, double newValue,
                                             const AcGeVector3d& offset, VdCr::CalculateMode mode);
    // Rewrites the dimension's text after a move. Base: nothing.
    virtual void dim_changeText(const VdRsAppliedSubassembly* applied, GripData* grip, AcDbDimension* dimension,
                                VdCr::CalculateMode mode);
    virtual ~VdCrSubassembly();

    // The display name of the kind.
    CString name() const;
    void setName(const CString& name);

protected:
    VdCrSubassembly() = default;
    // A copy starts without a display name; an assigned kind keeps its own.
    VdCrSubassembly(const VdCrSubassembly& source);
    VdCrSubassembly& operator=(const VdCrSubassembly& source);

    // Appends the comma-separated codes of the text to the list (which is not emptied first):
    // each code trimmed of blanks, an empty part between commas an empty code, a trailing comma
    // nothing more, an empty or blank text nothing.
    void getCodesFromString(const CString& text, AcArray<CString>& codes) const;

private:
    CString m_name;
};
