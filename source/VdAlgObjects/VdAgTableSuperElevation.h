#pragma once
// A superelevation table: the design standard of one class of road that the superelevation of a
// curve reads. It gives the full superelevation grade (a fraction: 0.06 is 6 %) and the
// additional lane width (drawing units) by curve radius (drawing units), a maximum grade, and
// six limits of the runoff calculation. A table is no drawing object: drawings name it, and it
// lives in its own XML file of the table folder (VdAgTableSuperElevationManager).
//
// Both row arrays are kept in ascending order of radius: load sorts them, and a caller that
// edits an array sorts it before the table is queried or saved. -1e20 is the undefined value:
// a row whose radius or value holds it stays in the array for saving, but the value queries and
// maxRadius pass over it.
//
// File format version kCurrentVersionNumber (1): the document element "TableSuperElevation"
// with the attributes "Version" and "Name", and the children "Description", "GradeArray" (rows
// "Grade" with "curveRadius" and "fullGrade"), "WidthArray" (rows "Width" with "curveRadius" and
// "AdditionalWidth"), "MaxGrade", "MinShoulderWidth", "ShoulderElevationDistSameDir",
// "ShoulderElevationDistOppositeDir", "MinSuperElevationDist", "TangentMinLengthSameDirection"
// and "TangentMinLengthOppositeDirection". Numbers are written with 8 decimals, -1e20 as ".".

#include "VdAlgObjectsExport.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdAgTableSuperElevationManager;
class VdUtXMLDocument;
class VdUtXMLNode;

class VD_ALGOBJECTS_API VdAgTableSuperElevation
{
public:
    static constexpr int kCurrentVersionNumber = 1;

    // A row of the grade array; both fields -1e20 by default.
    struct SuperElevationGrade
    {
        SuperElevationGrade() = default;
        SuperElevationGrade(double radius, double grade) : curveRadius(radius), fullGrade(grade) {}
        double curveRadius = -1e20;
        double fullGrade = -1e20;
    };
    // A row of the width array; both fields -1e20 by default.
    struct SuperElevationWidth
    {
        SuperElevationWidth() = default;
        SuperElevationWidth(double radius, double width) : curveRadius(radius), additionalWidth(width) {}
        double curveRadius = -1e20;
        double additionalWidth = -1e20;
    };

    // The table with the standard rows and limits, and no maximum grade (-1e20).
    explicit VdAgTableSuperElevation(const CString& name);
    VdAgTableSuperElevation(const VdAgTableSuperElevation& other);
    VdAgTableSuperElevation& operator=(const VdAgTableSuperElevation& other);
    virtual ~VdAgTableSuperElevation();

    CString name() const { return m_name; }
    CString description() const { return m_description; }
    void setDescription(const CString& description) { m_description = description; }

    double maxGrade() const { return m_maxGrade; }
    void setMaxGrade(double grade) { m_maxGrade = grade; }
    double minShoulderWidth() const { return m_minShoulderWidth; }
    void setMinShoulderWidth(double width) { m_minShoulderWidth = width; }
    double shoulderElevationDistSameDir() const { return m_shoulderElevationDistSameDir; }
    void setShoulderElevationDistSameDir(double dist) { m_shoulderElevationDistSameDir = dist; }
    double shoulderElevationDistOppositeDir() const { return m_shoulderElevationDistOppositeDir; }
    void setShoulderElevationDistOppositeDir(double dist) { m_shoulderElevationDistOppositeDir = dist; }
    double minSuperElevationDist() const { return m_minSuperElevationDist; }
    void setMinSuperElevationDist(double dist) { m_minSuperElevationDist = dist; }
    double minTangentLengthSameDir() const { return m_minTangentLengthSameDir; }
    void setMinTangentLengthSameDir(double length) { m_minTangentLengthSameDir = length; }
    double minTangentLengthOppositeDir() const { return m_minTangentLengthOppositeDir; }
    void setMinTangentLengthOppositeDir(double length) { m_minTangentLengthOppositeDir = length; }

    AcArray<SuperElevationGrade>& superElevationGradeArray() { return m_grades; }
    const AcArray<SuperElevationGrade>& superElevationGradeArray() const { return m_grades; }
    AcArray<SuperElevationWidth>& superElevationWidthArray() { return m_widths; }
    const AcArray<SuperElevationWidth>& superElevationWidthArray() const { return m_widths; }
    // Ascending by radius (rows of equal radius in no kept order).
    void sortSuperElevationGradeArray();
    void sortSuperElevationWidthArray();

    // The index of the first row of exactly that radius; -1 when none.
    int findRadiusForGrade(double radius) const;
    int findRadiusForWidth(double radius) const;
    // The radius of the last defined grade row: the largest once sorted; -1e20 without one.
    double maxRadius() const;
    // The value at the radius, interpolated linearly between the neighbouring rows; outside the
    // rows' range the nearer end row's value when extrapolate is non-zero, else -1e20. -1e20
    // for an empty array.
    void getSuperElevationGrade(double radius, double& grade, int extrapolate) const;
    void getSuperElevationWidth(double radius, double& width, int extrapolate) const;

    // Reads the table file: 1 when it was read, and the arrays then hold the file's rows only.
    // 0, the table unchanged, when the file is no readable table (missing, not well-formed,
    // another document element) or of another format version. Values that do not read give
    // -1e20 in a row and leave a limit as it was.
    int load(const CString& path);
    // Writes the table file, replacing one that exists; 1, or 0 when it cannot be written.
    int save(const CString& path) const;

protected:
    friend class VdAgTableSuperElevationManager;
    void setName(const CString& name) { m_name = name; }
    // The file the table folder read the table from or saved it to; empty while it has none.
    CString filePath() const { return m_filePath; }
    void setFilePath(const CString& path) { m_filePath = path; }

private:
    void loadFrom(const VdUtXMLDocument& document, const VdUtXMLNode& root);

    CString m_name;
    CString m_filePath;
    CString m_description;
    AcArray<SuperElevationGrade> m_grades;
    double m_maxGrade = -1e20;
    AcArray<SuperElevationWidth> m_widths;
    double m_minShoulderWidth = 1.5;
    double m_shoulderElevationDistSameDir = 10.0;
    double m_shoulderElevationDistOppositeDir = 20.0;
    double m_minSuperElevationDist = 50.0;
    double m_minTangentLengthSameDir = 100.0;
    double m_minTangentLengthOppositeDir = 60.0;
};
