#pragma once
// The part that section nodes and strata share: the numbers of the borders through the record,
// each at most once, resolved through the owning section within the record set of the record's
// own draw mode. Places outside the list answer null (a border), -1 (a number) or change
// nothing (a removal).

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdRsObject.h"

#include "ge/AcGeArrays.h"
#include "rx/AdeskTypes.h"

class AcDbObject;
class VdDbGeologySection;
class VdRsGeologySectionBorder;

class VD_GEOOBJECTS_API VdRsGeologySectionBorderNumbers : public VdRsObject
{
public:
    ~VdRsGeologySectionBorderNumbers() override;

    VdGo::SectionDrawMode drawMode() const;

    void borderAppend(VdRsGeologySectionBorder* border);
    void borderAppend(long number);
    VdRsGeologySectionBorder* borderAt(int index) const;
    long borderNumberAt(int index) const;
    int borderCount() const;
    void borderRemoveAt(int index);
    void borderRemoveAll();
    VdRsGeologySectionBorder* borderFind(long number) const;
    int borderContains(long number) const;
    void borderRemove(long number);

    VdDbGeologySection* ownerSection() const;

protected:
    VdRsGeologySectionBorderNumbers(AcDbObject* owner, VdGo::SectionDrawMode mode);
    // Starts without an owner (the derived record assigns).
    VdRsGeologySectionBorderNumbers();
    VdRsGeologySectionBorderNumbers& operator=(const VdRsGeologySectionBorderNumbers& source);

    // Fields filed by the derived records, in their own places of the stream.
    AcGeIntArray m_borderNumbers;
    Adesk::Int32 m_drawMode = VdGo::kSectionDrawModeMain;

private:
    bool holds(int index) const { return index >= 0 && index < m_borderNumbers.length(); }
};
