#pragma once
// The straight element of a constrained polyline. Its definition kind (LineConstraintType)
// says which fields of a point set it uses and how its start and end follow from them:
//   kinds 0 and 3: start and end;
//   kind 1: the free point and the junction (the tangent point on the anchor curve); start is
//           the junction when the line was added to the end of its anchor, else the free point;
//   kind 2: the junction on the anchor and a vector (unit direction times length); the line
//           runs from the junction along the vector when added to the end, else into it.
// start and end read the actual set; the pass-through points 1 and 3 read the definition set
// with the same rule, point 2 is their middle.

#include "VdRsPolyEntity.h"

class VD_OBJECTS_API VdRsPolyEntityTangent : public VdRsPolyEntity
{
public:
    enum LineConstraintType : int
    {
        kLineTwoPoints = 0,    // fixed: start and end point
        kLineThroughPoint = 1, // floating: through a free point, touching its anchor curve
        kLineContinuation = 2, // floating: continues its anchor's direction for a length
        kLineBetweenCurves = 3 // free: touches both neighbours
    };

    // One point set of a straight element.
    struct LineGeometry
    {
        AcGePoint3d start;
        AcGePoint3d end;
        AcGePoint3d freePoint;
        AcGePoint3d junction;
        AcGeVector3d vector;
    };

    explicit VdRsPolyEntityTangent(AcDbObject* owner = nullptr);
    ~VdRsPolyEntityTangent() override;

    AcGePoint3d startPoint() const override;
    int setStartPoint(const AcGePoint3d& point) override;
    AcGePoint3d endPoint() const override;
    int setEndPoint(const AcGePoint3d& point) override;
    AcGePoint3d passThroughPoint1() const override;
    int setPassThroughPoint1(const AcGePoint3d& point) override;
    // The middle of pass-through points 1 and 3.
    AcGePoint3d passThroughPoint2() const override;
    // Does nothing: 0.
    int setPassThroughPoint2(const AcGePoint3d& point) override;
    AcGePoint3d passThroughPoint3() const override;
    int setPassThroughPoint3(const AcGePoint3d& point) override;
    double length() const override;
    EntityType type() const override;
    // The middle of start and end.
    AcGePoint3d midPoint() const override;
    // A host line from pass-through point 1 to 3 answers.
    int getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
    VdRsPolyEntity* copy() const override;

    double midEasting() const;
    double midNorthing() const;

    LineConstraintType lineConstraint() const;
    void setLineConstraint(LineConstraintType kind);
    int isModified() const;
    void setIsModified(int modified);
    int addedToEnd() const;
    void setAddedToEnd(int addedToEnd);
    const LineGeometry& definition() const;
    void setDefinition(const LineGeometry& geometry);
    const LineGeometry& actual() const;
    void setActual(const LineGeometry& geometry);

private:
    LineConstraintType m_lineConstraint = kLineTwoPoints;
    int m_isModified = 0;
    int m_addedToEnd = 0;
    LineGeometry m_definition;
    LineGeometry m_actual;
};
