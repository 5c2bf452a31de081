/*
 * Holds two radius-keyed row arrays, grades and widths, plus scalar limits, answers value queries
 * by linear interpolation, and reads and writes the whole as XML. The file-local templates do the
 * sorting, searching and interpolating once for both row types; the public methods pass in their
 * own array and accessor. Queries assume ascending radius and do not sort, so rows edited through
 * the array accessors must be sorted first. The value -1e20 marks undefined throughout: it is
 * stored in rows, skipped by interpolation and returned when there is no answer.
 */
#include "VdAgTableSuperElevation.h"

#include "VdAgConstants.h"

#include "VdUtXMLDocument.h"
#include "vdstNumberText.h"

#include <stdexcept>

namespace vdAgTableSuperElevation
{
// Compared with == and !=, so it must stay the same literal as the -1e20 defaults of the row
// structs and of the maximum grade in the header.
constexpr double kUndefined = -1e20;
// Numbers of the file carry 8 decimals.
constexpr int kFilePrecision = 8;

// Ascending by radius: each position takes the smallest radius of the rest, exchanging every
// later row with a strictly smaller radius on the way.
template <class Row> void sortByRadius(AcArray<Row>& rows)
{
    // Radii 800, 400, 650 become 400, 800, 650 after the first pass and 400, 650, 800 after the
    // second. Rows with radius -1e20 end up at the front. The exchanges can reverse rows of equal
    // radius.
    for (int i = 0; i + 1 < rows.length(); ++i)
        for (int k = i + 1; k < rows.length(); ++k)
            if (rows[i].curveRadius > rows[k].curveRadius)
            {
                const Row row = rows[i];
                rows[i] = rows[k];
                rows[k] = row;
            }
}

// The comparison is exact, without tolerance. Undefined rows are not skipped, so the index counts
// positions in the full array and searching for -1e20 finds a row whose radius is undefined.
template <class Row> int findRadius(const AcArray<Row>& rows, double radius)
{
    for (int i = 0; i < rows.length(); ++i)
        if (rows[i].curveRadius == radius)
            return i;
    return -1;
}

// A row takes part in the queries only with a defined radius and value; rows holding -1e20 stay
// in the array for saving.
template <class Row, class Value> bool isDefined(const Row& row, Value value)
{
    // The value argument is an accessor such as gradeOf or widthOf, which lets one template serve
    // both row types.
    return row.curveRadius != kUndefined && value(row) != kUndefined;
}

// The ordinate of the polyline through the defined rows (radius, value), both ends extended
// horizontally, at the radius.
template <class Row, class Value>
double valueAt(const AcArray<Row>& all, Value value, double radius, int extrapolate)
{
    // Dropping undefined rows first makes the interpolation bridge them: with 500, 650 and 700
    // where 650 has no value, a radius of 600 is interpolated between 500 and 700.
    AcArray<Row> rows;
    for (const Row& row : all)
        if (isDefined(row, value))
            rows.append(row);
    // Must come before first() and last(), which need at least one row.
    if (rows.isEmpty())
        return kUndefined;
    const Row& first = rows.first();
    const Row& last = rows.last();
    // With the default grades, radius 300 gives 0.06 and radius 5000 gives 0.02 when
    // extrapolating; otherwise both give -1e20.
    if (radius < first.curveRadius || radius > last.curveRadius)
        return extrapolate != 0 ? value(radius < first.curveRadius ? first : last) : kUndefined;
    for (int i = 0; i < rows.length(); ++i)
    {
        // An exact hit is answered before any interval is tried, so of several rows with the same
        // radius the first one counts.
        if (rows[i].curveRadius == radius)
            return value(rows[i]);
        // Both comparisons are strict, so rb is greater than ra and the division below cannot be
        // by zero, even with duplicate radii in the array.
        if (i + 1 < rows.length() && rows[i].curveRadius < radius && radius < rows[i + 1].curveRadius)
        {
            const double ra = rows[i].curveRadius;
            const double rb = rows[i + 1].curveRadius;
            // For the default grades at radius 575: 0.06 + (0.05 - 0.06) * (575 - 500) / (650 -
            // 500) = 0.055.
            return value(rows[i]) + (value(rows[i + 1]) - value(rows[i])) * (radius - ra) / (rb - ra);
        }
    }
    // With sorted rows an ordinary radius has returned by now; a NaN radius fails every comparison
    // and also ends here.
    return kUndefined; // rows out of order
}

double gradeOf(const VdAgTableSuperElevation::SuperElevationGrade& row)
{
    return row.fullGrade;
}

double widthOf(const VdAgTableSuperElevation::SuperElevationWidth& row)
{
    return row.additionalWidth;
}

CString numberText(double value)
{
    return vdstDoubleToString(value, kFilePrecision, 0, L'0');
}

// The number of the text, or -1e20 when it does not read.
double rowNumber(const CString& text)
{
    // The return value of the conversion decides, not what a failed conversion may have left in
    // the variable.
    double value = kUndefined;
    if (!vdstStringToDouble(text, value))
        return kUndefined;
    return value;
}

// The first child element of the name; null when none.
VdUtXMLNode childElement(const VdUtXMLDocument& document, VdUtXMLNode parent, const wchar_t* name)
{
    // Looks at direct children only, and the first match wins if an element is repeated.
    for (VdUtXMLNode child = document.getFirstChildNode(parent); child; child = document.getNextSibling(child))
        if (document.getNodeName(child) == name)
            return child;
    return VdUtXMLNode();
}

// The scalar elements of the file, in file order, with the fields they fill.
struct ScalarField
{
    const wchar_t* element;
    // A pointer to member, so one loop can fill differently named fields. The fields are private;
    // their addresses are taken inside loadFrom, which has access.
    double VdAgTableSuperElevation::*field;
};
} // namespace vdAgTableSuperElevation

VdAgTableSuperElevation::VdAgTableSuperElevation(const CString& name) : m_name(name)
{
    // Listed in ascending radius because the constructor does not sort; keep that order when
    // changing rows.
    for (const SuperElevationGrade& row :
         {SuperElevationGrade(400.0, 0.06), SuperElevationGrade(450.0, 0.06), SuperElevationGrade(500.0, 0.06),
          SuperElevationGrade(650.0, 0.05), SuperElevationGrade(700.0, 0.04), SuperElevationGrade(800.0, 0.03),
          SuperElevationGrade(1000.0, 0.03), SuperElevationGrade(3000.0, 0.02)})
        m_grades.append(row);
    // Also ascending. The closing pair 600 and 610 brings the widening down to zero over a short
    // span: about 0.2 at radius 605, and 0 beyond 610 when extrapolating.
    for (const SuperElevationWidth& row :
         {SuperElevationWidth(60.0, 1.4), SuperElevationWidth(70.0, 1.3), SuperElevationWidth(80.0, 1.2),
          SuperElevationWidth(90.0, 1.1), SuperElevationWidth(100.0, 1.0), SuperElevationWidth(150.0, 0.9),
          SuperElevationWidth(200.0, 0.8), SuperElevationWidth(300.0, 0.6), SuperElevationWidth(400.0, 0.5),
          SuperElevationWidth(500.0, 0.5), SuperElevationWidth(600.0, 0.4), SuperElevationWidth(610.0, 0.0)})
        m_widths.append(row);
}

// load works on such a copy and assigns it back, so a new member must be copied by both operations
// or it is lost on loading.
VdAgTableSuperElevation::VdAgTableSuperElevation(const VdAgTableSuperElevation& other) = default;

VdAgTableSuperElevation& VdAgTableSuperElevation::operator=(const VdAgTableSuperElevation& other) = default;

VdAgTableSuperElevation::~VdAgTableSuperElevation() = default;

// Moves rows, so indices obtained earlier from findRadiusForGrade no longer apply.
void VdAgTableSuperElevation::sortSuperElevationGradeArray()
{
    vdAgTableSuperElevation::sortByRadius(m_grades);
}

void VdAgTableSuperElevation::sortSuperElevationWidthArray()
{
    vdAgTableSuperElevation::sortByRadius(m_widths);
}

int VdAgTableSuperElevation::findRadiusForGrade(double radius) const
{
    return vdAgTableSuperElevation::findRadius(m_grades, radius);
}

int VdAgTableSuperElevation::findRadiusForWidth(double radius) const
{
    return vdAgTableSuperElevation::findRadius(m_widths, radius);
}

double VdAgTableSuperElevation::maxRadius() const
{
    using namespace vdAgTableSuperElevation;
    // Scans from the end because a row with a radius but no grade can be last: if the 3000 row had
    // grade -1e20, the result would be 1000.
    for (int i = m_grades.length() - 1; i >= 0; --i)
        if (isDefined(m_grades[i], gradeOf))
            return m_grades[i].curveRadius;
    return kUndefined;
}

// The output is written in every case, so callers must test it for -1e20 before calculating with
// it.
void VdAgTableSuperElevation::getSuperElevationGrade(double radius, double& grade, int extrapolate) const
{
    grade = vdAgTableSuperElevation::valueAt(m_grades, vdAgTableSuperElevation::gradeOf, radius, extrapolate);
}

void VdAgTableSuperElevation::getSuperElevationWidth(double radius, double& width, int extrapolate) const
{
    width = vdAgTableSuperElevation::valueAt(m_widths, vdAgTableSuperElevation::widthOf, radius, extrapolate);
}

int VdAgTableSuperElevation::load(const CString& path)
{
    using namespace vdAgTableSuperElevation;
    VdUtXMLDocument document;
    if (!document.load(path))
        return 0;
    const VdUtXMLNode root = document.getRootNode();
    if (document.getNodeName(root) != g_strAgXmlTable)
        return 0;
    // A file of another format version cannot be read as this one.
    if (document.getNodeAttribute(root, g_strAgXmlVersion) != vdstIntegerToString(kCurrentVersionNumber, 0, L'0'))
        return 0;
    // Read into a copy, taken whole at the end: the arrays start empty, the rest keeps its
    // value where the file holds none.
    VdAgTableSuperElevation read(*this);
    // loadFrom appends, so without this the file's rows would be added to the present ones. An
    // array element absent from the file therefore leaves that array empty.
    read.m_grades.setLogicalLength(0);
    read.m_widths.setLogicalLength(0);
    // Fills only the copy. The file path is not part of the document and comes through unchanged
    // from the copied table.
    read.loadFrom(document, root);
    *this = read;
    return 1;
}

void VdAgTableSuperElevation::loadFrom(const VdUtXMLDocument& document, const VdUtXMLNode& root)
{
    using namespace vdAgTableSuperElevation;
    // Taken unconditionally, unlike the description, which is replaced only if its element exists.
    m_name = document.getNodeAttribute(root, g_strAgXmlName);
    if (const VdUtXMLNode description = childElement(document, root, g_strAgXmlDescription))
        m_description = document.getNodeText(description);
    if (const VdUtXMLNode grades = childElement(document, root, g_strAgXmlGradeArray))
    {
        for (VdUtXMLNode row = document.getFirstChildNode(grades); row; row = document.getNextSibling(row))
            if (document.getNodeName(row) == g_strAgXmlGrade)
                m_grades.append(SuperElevationGrade(rowNumber(document.getNodeAttribute(row, g_strAgXmlCurveRadius)),
                                                    rowNumber(document.getNodeAttribute(row, g_strAgXmlFullGrade))));
        // The file may list rows in any order; sorting here establishes the order the queries rely
        // on. Rows whose radius did not read move to the front.
        sortSuperElevationGradeArray();
    }
    if (const VdUtXMLNode widths = childElement(document, root, g_strAgXmlWidthArray))
    {
        for (VdUtXMLNode row = document.getFirstChildNode(widths); row; row = document.getNextSibling(row))
            if (document.getNodeName(row) == g_strAgXmlWidth)
                m_widths.append(SuperElevationWidth(rowNumber(document.getNodeAttribute(row, g_strAgXmlCurveRadius)),
                                                    rowNumber(document.getNodeAttribute(row, g_strAgXmlAdditionalWidth))));
        sortSuperElevationWidthArray();
    }
    // Elements are looked up by name, so their order in the file does not matter. A new limit
    // needs an entry here and in the matching list of save.
    const ScalarField scalars[] = {
        {g_strAgXmlMaxGrade, &VdAgTableSuperElevation::m_maxGrade},
        {g_strAgXmlMinShoulderWidth, &VdAgTableSuperElevation::m_minShoulderWidth},
        {g_strAgXmlShoulderDistSameDir, &VdAgTableSuperElevation::m_shoulderElevationDistSameDir},
        {g_strAgXmlShoulderDistOppositeDir, &VdAgTableSuperElevation::m_shoulderElevationDistOppositeDir},
        {g_strAgXmlMinSuperElevationDist, &VdAgTableSuperElevation::m_minSuperElevationDist},
        {g_strAgXmlTangentMinLengthSameDirection, &VdAgTableSuperElevation::m_minTangentLengthSameDir},
        {g_strAgXmlTangentMinLengthOppositeDirection, &VdAgTableSuperElevation::m_minTangentLengthOppositeDir},
    };
    for (const ScalarField& scalar : scalars)
        if (const VdUtXMLNode element = childElement(document, root, scalar.element))
        {
            // Parsed into a local so that text which does not read leaves the field untouched.
            double value = 0.0;
            if (vdstStringToDouble(document.getNodeText(element), value))
                this->*scalar.field = value;
        }
}

int VdAgTableSuperElevation::save(const CString& path) const
{
    using namespace vdAgTableSuperElevation;
    VdUtXMLDocument document;
    try
    {
        const VdUtXMLNode root = document.createNode(g_strAgXmlTable, VdUtXMLNode());
        document.setNodeAttribute(root, g_strAgXmlVersion, vdstIntegerToString(kCurrentVersionNumber, 0, L'0'));
        document.setNodeAttribute(root, g_strAgXmlName, m_name);
        document.setNodeText(document.createNode(g_strAgXmlDescription, root), m_description);
        const VdUtXMLNode grades = document.createNode(g_strAgXmlGradeArray, root);
        // Rows are written in array order, undefined ones included; save is const and does not
        // sort.
        for (int i = 0; i < m_grades.length(); ++i)
        {
            const VdUtXMLNode row = document.createNode(g_strAgXmlGrade, grades);
            document.setNodeAttribute(row, g_strAgXmlCurveRadius, numberText(m_grades[i].curveRadius));
            document.setNodeAttribute(row, g_strAgXmlFullGrade, numberText(m_grades[i].fullGrade));
        }
        const VdUtXMLNode widths = document.createNode(g_strAgXmlWidthArray, root);
        for (int i = 0; i < m_widths.length(); ++i)
        {
            const VdUtXMLNode row = document.createNode(g_strAgXmlWidth, widths);
            document.setNodeAttribute(row, g_strAgXmlCurveRadius, numberText(m_widths[i].curveRadius));
            document.setNodeAttribute(row, g_strAgXmlAdditionalWidth, numberText(m_widths[i].additionalWidth));
        }
        const std::pair<const wchar_t*, double> scalars[] = {
            {g_strAgXmlMaxGrade, m_maxGrade},
            {g_strAgXmlMinShoulderWidth, m_minShoulderWidth},
            {g_strAgXmlShoulderDistSameDir, m_shoulderElevationDistSameDir},
            {g_strAgXmlShoulderDistOppositeDir, m_shoulderElevationDistOppositeDir},
            {g_strAgXmlMinSuperElevationDist, m_minSuperElevationDist},
            {g_strAgXmlTangentMinLengthSameDirection, m_minTangentLengthSameDir},
            {g_strAgXmlTangentMinLengthOppositeDirection, m_minTangentLengthOppositeDir},
        };
        for (const auto& [element, value] : scalars)
            document.setNodeText(document.createNode(element, root), numberText(value));
    }
    catch (const std::exception&)
    {
        return 0; // the element names are fixed; nothing here should throw
    }
    // The path is used only here, after the complete document has been built, so a failure while
    // building it returns before any file is written.
    return document.save(path) ? 1 : 0;
}
