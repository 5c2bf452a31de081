#pragma once
// A border of a geological section: the chain of nodes, in order along the line, that
// separates strata, with the numbers of the strata it bounds. Both lists may repeat a number.
// Numbers are resolved through the owning section within the record set of the border's own
// draw mode.
//
// Filing: version (UInt32, 1), number (Int32), strata numbers and node numbers (integer
// lists), draw mode (Int32). Version 0 reads nothing more; a newer version answers 301 and
// changes nothing.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdRsObject.h"

#include "ge/AcGeArrays.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class VdDbGeologySection;
class VdRsGeologySectionPoint;
class VdRsGeologySectionStratum;

class VD_GEOOBJECTS_API VdRsGeologySectionBorder : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsGeologySectionBorder(AcDbObject* owner = nullptr,
                                      VdGo::SectionDrawMode mode = VdGo::kSectionDrawModeMain);
    // Starts without an owner and then assigns, so the copy refers to the source's owner.
    VdRsGeologySectionBorder(const VdRsGeologySectionBorder& source);
    VdRsGeologySectionBorder& operator=(const VdRsGeologySectionBorder& source);
    ~VdRsGeologySectionBorder() override;

    long number() const;
    void setNumber(long number);
    VdGo::SectionDrawMode drawMode() const;

    // Nodes, in order along the border; a node may stand more than once.
    void pointAppend(VdRsGeologySectionPoint* point);
    VdRsGeologySectionPoint* pointAt(int index) const;
    // Null when the border does not list the number.
    VdRsGeologySectionPoint* pointAtNumber(long number) const;
    int pointCount() const;
    void pointRemoveAt(int index);
    void pointRemoveAll();
    // Removes every occurrence of the node's number.
    void pointRemove(VdRsGeologySectionPoint* point);

    // Strata bounded by the border; a number may stand more than once.
    void stratumAppend(VdRsGeologySectionStratum* stratum);
    void stratumAppend(long number);
    VdRsGeologySectionStratum* stratumAt(int index) const;
    long stratumNumberAt(int index) const;
    int stratumCount() const;
    void stratumRemoveAt(int index);
    void stratumRemoveAll();
    // Removes the first occurrence.
    void stratumRemove(long number);
    VdRsGeologySectionStratum* stratumFind(long number) const;
    int stratumContains(long number) const;

    VdDbGeologySection* ownerSection() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    Adesk::Int32 m_number = -1;
    AcGeIntArray m_pointNumbers;
    AcGeIntArray m_strataNumbers;
    Adesk::Int32 m_drawMode = VdGo::kSectionDrawModeMain;
};

// Number lists that link section records to one another (nodes and strata to borders, borders to strata).
namespace vdRsGeologySection
{
// Appends a record number unless the list already holds it.
inline void appendUniqueNumber(AcGeIntArray& numbers, long number)
{
    if (!numbers.contains(static_cast<int>(number)))
        numbers.append(static_cast<int>(number));
}

// Drops the first occurrence of a record number; a number the list lacks leaves it unchanged.
inline void removeFirstNumber(AcGeIntArray& numbers, long number)
{
    int index = 0;
    if (numbers.find(static_cast<int>(number), index))
        numbers.removeAt(index);
}
} // namespace vdRsGeologySection
