#pragma once
// A pit dug around one well of a utility line so that the well can be built: rectangular in
// plan with walls sloping outwards, a sand base under the well. Its trench (VdDbNetTrench)
// creates, numbers, files, calculates and draws it.
//
// The well is round when |shaftDiameter| > 1e-10, else rectangular, A along the pit's local x
// (its `direction`) by B along local y. The pit bottom is the well plus the work zone w on every
// side (L1 x L2); each wall runs out h / m for a depth h (m the slope `grade`); the pit reaches
// from the bottom of the sand base to the top of the well (depth hs + H). Layer volumes follow
// the prismoidal formula. Lengths in drawing units (metres).
//
// Filing, version 2: the fields of version 1 (ids, names, sizes, position, direction, user
// parameters, outputs, description, colour) followed by the bucket kind, capacity class and
// capacity; a version 1 record keeps the construction values of those three (3, 5, 0). A newer
// version is refused with 301; version 0 reads nothing more; a refused read leaves the pit as
// it was.

#include "VdNetObjectsExport.h"

#include "VdDbNetTrench.h"
#include "VdRsObject.h"
#include "vdntTrenchBucket.h"

#include "db/AcCmColor.h"
#include "db/AcDbArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbPolyline;
class AcGiWorldDraw;

class VD_NETOBJECTS_API VdRsNetTrenchDitch : public VdRsObject
{
    friend class VdDbNetTrench;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };
    enum PropertyType : int
    {
        kNumber = 0,
        kShaftNumber = 1,
        kNetName = 2,
        kShaftMark = 3,
        kShaftDiameter = 4,
        kShaftA = 5,
        kShaftB = 6,
        kGrade = 7,
        kSandBaseHeight = 8,
        kShaftHeight = 9,
        kDensity = 10,
        kShortage = 11,
        kWorkZone = 12,
        kBottomArea = 13,
        kUpArea = 14,
        kDitchVolume = 15,
        kShaftVolume = 16,
        kDeltaVolume = 17,
        kSandVolume = 18,
        kManualDiggingVolume = 19,
        kMechanizedDiggingVolume = 20,
        kFilingUpVolume = 21,
        kExcessVolume = 22,
        kExcessWeight = 23,
        kPerimeter = 24,
        kDescription = 25
    };

    VdRsNetTrenchDitch(const VdRsNetTrenchDitch& source);
    VdRsNetTrenchDitch& operator=(const VdRsNetTrenchDitch& source);
    ~VdRsNetTrenchDitch() override;

    // A free copy (no owner) of the inputs and user parameters; position at the origin, no
    // index in group, outputs zero. The caller owns it.
    VdRsNetTrenchDitch* getCopy() const;
    void copyUserParams(const VdRsNetTrenchDitch* other);

    void resetInputParams();
    void resetUserParams();
    void resetOutputParams();
    void resetAll();

    int number() const;
    void setNumber(int number);
    int indexInGroup() const { return m_indexInGroup; }
    void setIndexInGroup(int index) { m_indexInGroup = index; }
    int shaftId() const;
    void setShaftId(int id);
    CString netName() const;
    void setNetName(const CString& name);
    int shaftNumber() const;
    void setShaftNumber(int number);
    CString shaftMark() const;
    void setShaftMark(const CString& mark);
    double shaftDiameter() const;
    // Clears A and B, then stores the diameter.
    void setShaftDiameter(double value);
    double shaftA() const;
    // Clears the diameter, then stores the side (likewise setShaftB).
    void setShaftA(double value);
    double shaftB() const;
    void setShaftB(double value);
    double shaftHeight() const;
    void setShaftHeight(double value);
    AcGePoint3d shaftPosition() const;
    void setShaftPosition(const AcGePoint3d& point);
    AcGeVector2d direction() const;
    void setDirection(const AcGeVector2d& direction);
    double grade() const;
    // Values at or below 1e-10 are stored as 1e-10.
    void setGrade(double value);
    double sandBaseHeight() const;
    void setSandBaseHeight(double value);
    double density() const;
    void setDensity(double value);
    double workZone() const;
    void setWorkZone(double value);
    VdDbNetTrench::BucketType bucketType() const;
    void setBucketType(VdDbNetTrench::BucketType type);
    VdDbNetTrench::BucketVolumeType bucketVolumeType() const;
    void setBucketVolumeType(VdDbNetTrench::BucketVolumeType type);
    double bucketVolume() const;
    void setBucketVolume(double value);
    double shortage() const;
    void setShortage(double value);
    CString description() const;
    void setDescription(const CString& text);
    AcCmColor color() const;
    virtual Acad::ErrorStatus setColor(const AcCmColor& color, int unused = 1);
    virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex, int unused = 1);

    double bottomArea() const;
    void setBottomArea(double value);
    double upArea() const;
    void setUpArea(double value);
    double ditchVolume() const;
    void setDitchVolume(double value);
    double shaftVolume() const;
    void setShaftVolume(double value);
    double sandVolume() const;
    void setSandVolume(double value);
    double filingUpVolume() const;
    void setFilingUpVolume(double value);
    double excessVolume() const;
    void setExcessVolume(double value);
    double excessWeight() const;
    void setExcessWeight(double value);
    double manualDiggingVolume() const;
    void setManualDiggingVolume(double value);
    double mechanizedDiggingVolume() const;
    void setMechanizedDiggingVolume(double value);
    double perimeter() const;
    void setPerimeter(double value);
    // The pit less the well.
    double deltaVolume() const;

    // Properties: 1 when the number has that value type (and, for setters, is settable).
    // Property 0 is the index in group, else the 1-based place in the trench's pit list (0
    // without a trench or when the trench does not list the pit).
    int getProperty(PropertyType property, int& value) const;
    int getProperty(PropertyType property, double& value) const;
    int getProperty(PropertyType property, CString& value) const;
    int setProperty(PropertyType property, const int& value);
    // The slope (7) is bounded as setGrade bounds it.
    int setProperty(PropertyType property, const double& value);
    int setProperty(PropertyType property, const CString& value);
    static CString propertyName(PropertyType property);

    // Every output from the inputs, then marks the trench for an update.
    void calculate();
    // The top edge in plan: a new open polyline of five vertices (the last repeats the first),
    // turned by the direction about the well. The caller owns it.
    AcDbPolyline* upContour() const;
    // True inside or on the top edge, or within `tolerance` of it.
    bool isPointInside(const AcGePoint3d& point, double tolerance) const;
    virtual bool subWorldDraw(AcGiWorldDraw* worldDraw);
    // Appends the dimensioned sketch of the pit in its own frame (see VdRsNetTrenchDitchSketch.cpp);
    // the entities belong to the caller.
    void getPreviewEntities(AcDbVoidPtrArray& entities) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    VdRsNetTrenchDitch();

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    double* doubleField(PropertyType property);
    bool isRound() const;
    // Bottom sides along local x and y.
    double bottomSideX() const;
    double bottomSideY() const;
    // The widening of the top over a layer of depth h (each wall runs out h / m).
    double widening(double depth) const;
    // The volume of a layer of depth h resting on the bottom, by the prismoidal formula.
    double prismoid(double depth) const;

    int m_number = -1;
    int m_indexInGroup = -1;
    int m_shaftId = -1;
    CString m_netName;
    int m_shaftNumber = -1;
    double m_shaftDiameter = 0.0;
    double m_shaftA = 0.0;
    double m_shaftB = 0.0;
    double m_shaftHeight = 0.0;
    AcGePoint3d m_shaftPosition;
    AcGeVector2d m_direction;
    CString m_shaftMark;
    double m_workZone = 0.0;
    double m_grade = 2.0;
    double m_sandBaseHeight = 0.0;
    double m_density = 0.0;
    vdnt::TrenchBucket m_bucket;
    double m_shortage = 0.0;
    CString m_description;
    AcCmColor m_color;
    double m_bottomArea = 0.0;
    double m_upArea = 0.0;
    double m_ditchVolume = 0.0;
    double m_shaftVolume = 0.0;
    double m_sandVolume = 0.0;
    double m_filingUpVolume = 0.0;
    double m_excessVolume = 0.0;
    double m_excessWeight = 0.0;
    double m_manualDiggingVolume = 0.0;
    double m_mechanizedDiggingVolume = 0.0;
    double m_perimeter = 0.0;
};
