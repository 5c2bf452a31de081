#pragma once
// The style of a violation-check band ("Контроль нарушений", band kind 4): a set of design
// limits for a vertical profile, each with its own switch, and the components with which the
// band marks where the profile breaks them. validateProfile checks a profile against the
// limits; drawBand shows the result in a band: hatched cells across the band where the grade
// is flatter than the minimum, a filled circle with the letter of the violation kind at every
// other violation, and one selection marker with its message per mark in the band record's
// error lists.
//
// The style also serves the alignments module: the profile-error provider builds a temporary
// style from an alignment error style (the second constructor), runs validateProfile and
// destroys it. Such a style holds only the base's three components: it is complete for
// validateProfile and for nothing else.
//
// Grades are plain ratios (0.005 = 5 per mille), radii and lengths drawing units. Switches are
// 0 off, non-zero on. Limits are stored as given, without range checks.
//
// Filing: the base band style's record; version (UInt32, 1); then checkGeometry (Boolean),
// checkGradeMinimum (Boolean), gradeMinimum, checkGrade (Boolean), gradeIn, gradeOut,
// checkGradeChange (Boolean), gradeChangeCrest, gradeChangeSag, checkRadius (Boolean),
// radiusCrest, radiusSag, checkLength (Boolean), length (Doubles). Version 0 reads no own field;
// a newer version is refused with 301 and nothing changes.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileViewBandStyle.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGeCircArc2d;
class AcGiWorldDraw;
class AcRxObject;
class VdDbAlignmentErrorStyle;
class VdDbProfile;
class VdDbProfileView;
class VdGeParabola;
class VdRsDisplayHatchStyle;
class VdRsDisplayStyle;
class VdRsProfileViewBand;

class VD_PRFOBJECTS_API VdDbProfileViewBandStyleError : public VdDbProfileViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewBandStyleError);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The kind codes of validateProfile's records. kErrorSeveral only in merged records: more
    // than one check failed at the same PVI. kErrorNone never comes from validation.
    enum ErrorType : int
    {
        kErrorNone = 0,
        kErrorGeometry = 1,    // a PVI strictly inside a transition spiral of the plan
        kErrorGrade = 2,       // tangent grade above its maximum
        kErrorGradeChange = 3, // grade difference at a PVI without a curve above its maximum
        kErrorRadius = 4,      // vertical curve radius below its minimum
        kErrorLength = 5,      // vertical curve or tangent shorter than the minimum
        kErrorSeveral = 6
    };

    // Band height 5, title "Контроль нарушений", the limits of a new alignment error style and,
    // after the base's three, the components "Значок ошибки" (3, colour 1), "Символ ошибки"
    // (4, colour 5), "Зона минимального уклона" (5) and the hatch component "Зона минимального
    // уклона" (0, SOLID).
    VdDbProfileViewBandStyleError();
    // The base defaults with the fourteen profile limits of the alignment error style; no
    // violation components (see the header comment).
    explicit VdDbProfileViewBandStyleError(const VdDbAlignmentErrorStyle* style);
    VdDbProfileViewBandStyleError(const VdDbProfileViewBandStyleError& source);
    // The base part (components copied deep), then the fourteen limits.
    VdDbProfileViewBandStyleError& operator=(const VdDbProfileViewBandStyleError& source);
    ~VdDbProfileViewBandStyleError() override;

    // A new style equal to this one, outside any database; the caller owns it.
    AcRxObject* clone() const override;
    // Assigns another violation-check style; an object of any other class answers
    // eWrongObjectType and changes nothing.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    // The style has no label layouts: only the write check.
    void createDefault() override;

    // --- Limits ---
    int checkGeometry() const;
    void setCheckGeometry(int check);
    int checkGradeMinimum() const;
    void setCheckGradeMinimum(int check);
    double gradeMinimum() const;
    void setGradeMinimum(double grade);
    int checkGrade() const;
    void setCheckGrade(int check);
    // Maximum grade of the tangent entering, and of the tangent leaving, a PVI.
    double gradeIn() const;
    void setGradeIn(double grade);
    double gradeOut() const;
    void setGradeOut(double grade);
    int checkGradeChange() const;
    void setCheckGradeChange(int check);
    // Maximum grade difference at a crest break and at a sag break (PVIs without a curve).
    double gradeChangeCrest() const;
    void setGradeChangeCrest(double grade);
    double gradeChangeSag() const;
    void setGradeChangeSag(double grade);
    int checkRadius() const;
    void setCheckRadius(int check);
    // Minimum radius of a crest (convex) and of a sag (concave) vertical curve.
    double radiusCrest() const;
    void setRadiusCrest(double radius);
    double radiusSag() const;
    void setRadiusSag(double radius);
    int checkLength() const;
    void setCheckLength(int check);
    // Minimum projection length of a vertical curve and minimum length of a tangent.
    double length() const;
    void setLength(double length);

    // --- Components (plan-view lists; only a default-constructed style has them) ---
    VdRsDisplayStyle* displaySign() const;          // 3: the filled circle
    VdRsDisplayStyle* displaySymbol() const;        // 4: the letter
    VdRsDisplayStyle* displayRegion() const;        // 5: the low-grade cell's properties
    VdRsDisplayHatchStyle* displayHatchRegion() const; // hatch 0: the low-grade cell's pattern

    // Checks the profile (open for read) against the switched-on limits. The five output arrays
    // are emptied first. codes, stations and messages are parallel, one entry per record: with
    // merge non-zero one record per PVI for the PVI checks (code of the first failed check, or
    // kErrorSeveral, and one message line per failed check), otherwise one record per failed
    // check; a short tangent always gives its own record (kErrorLength at its middle station).
    // Records follow the PVIs; the tangent leaving a PVI follows the PVI's record. ranges holds
    // the ranges flatter than the minimum grade (x start, y end station, merged where they
    // touch) in station order, rangeMessages a message each. Nothing is written to the command
    // line. 1 when any record or range resulted, else 0 (also when the alignment yields none).
    int validateProfile(const VdDbProfile* profile, AcArray<int>& codes, AcArray<double>& stations,
                        AcArray<CString>& messages, int merge, AcArray<AcGePoint2d>& ranges,
                        AcArray<CString>& rangeMessages) const;

    // Draws the violations of the profile in the band whose bottom edge is at offset: the
    // low-grade ranges as hatched cells clipped to the view's stations, then a circle and a
    // letter per record. The band's error lists are emptied and refilled with one marker
    // (2147483647 downwards) and one message per mark. 0 and nothing drawn (lists untouched)
    // for a 3-D view, a superimposed profile or a style whose three violation components are
    // all off; 0 after emptying the lists when the profile has no violation; else 1.
    int drawBand(AcGiWorldDraw* worldDraw, double offset, VdDbProfileView* view, VdDbProfile* profile,
                 VdRsProfileViewBand* band) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Appends the start and end stations of every range of the profile where the grade
    // magnitude is below the minimum, merged where they touch or overlap, to starts and ends
    // (which it does not empty). 1 when there is a range, else 0.
    int getGradeMinimumRegion(const VdDbProfile* profile, double gradeMinimum, AcArray<double>& starts,
                              AcArray<double>& ends) const;
    // The range of a vertical curve (station-elevation coordinates) where the grade magnitude is
    // below |gradeMinimum|: x start, y end station; 1 when there is one, else 0.
    int getGradeMinimumRegionForVerticalCurve(const AcGeCircArc2d& curve, double gradeMinimum,
                                              AcGePoint2d& range) const;
    int getGradeMinimumRegionForVerticalCurve(const VdGeParabola& curve, double gradeMinimum,
                                              AcGePoint2d& range) const;

private:
    friend class VdDbProfileViewBandStyleErrorTestAccess;

    // The fourteen limits, in filing order.
    struct Limits
    {
        int checkGeometry = 1;
        int checkGradeMinimum = 1;
        double gradeMinimum = 0.005;
        int checkGrade = 1;
        double gradeIn = 0.008;
        double gradeOut = 0.018;
        int checkGradeChange = 1;
        double gradeChangeCrest = 0.012;
        double gradeChangeSag = 0.012;
        int checkRadius = 1;
        double radiusCrest = 10000.0;
        double radiusSag = 10000.0;
        int checkLength = 1;
        double length = 200.0;
    };

    Limits m_limits;
};
