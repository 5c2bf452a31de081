#pragma once
// An intertrack dimension of a section view: a chain of dimension segments drawn at one
// elevation between consecutive alignments of a list, the alignments named by their record
// numbers in the view's alignment set (VdRsSectionViewAlignmentSet). It keeps no geometry of
// its own: offsets and elevations come from those records every time. The dimension elevation
// E is the dimension value added to a reference chosen by the dimension type (VdSc::
// DimensionType): none (E is the value), the highest or the lowest of its alignments, the top
// or the bottom of the view's window. A listed number whose record is gone is passed over.
//
// Filing, version 1: number (Int32), name, description (String), visibility (Boolean), label
// style (hard pointer), dimension type (Int32), dimension value (Double), the alignment
// numbers (an Int32 count and the numbers). Version 0 reads nothing more; a newer version is
// refused with 301; a refused read leaves the intertrack as it was.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"
#include "VdSc.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class VdDbSectionView;
class VdRsSectionViewAlignment;

class VD_SECOBJECTS_API VdRsSectionViewIntertrack : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Number -1, empty texts, visible, no style, 2 above the highest alignment, no alignments.
    explicit VdRsSectionViewIntertrack(AcDbObject* owner = nullptr);
    // Every field but the owner: a copy has none until its set gives it one.
    VdRsSectionViewIntertrack(const VdRsSectionViewIntertrack& source);
    VdRsSectionViewIntertrack& operator=(const VdRsSectionViewIntertrack& source);
    ~VdRsSectionViewIntertrack() override;

    int number() const;
    CString name() const;
    // 0 and no change for an empty name, the current one in any letter case, or one another
    // intertrack of the owner view carries; else 1.
    int setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    int visibility() const;
    void setVisibility(int visibility);
    AcDbObjectId labelStyleId() const;
    void setLabelStyleId(const AcDbObjectId& id);
    VdSc::DimensionType dimensionType() const;
    void setDimensionType(VdSc::DimensionType type);
    double dimensionValue() const;
    void setDimensionValue(double value);

    // 1 when at least two alignments are listed.
    int isValid() const;
    int count() const;
    // The index must lie within the list.
    int numberAt(int index) const;
    int contains(int number) const;
    // The alignment record of the listed number at the index in the owner view's set; null
    // when there is none.
    VdRsSectionViewAlignment* at(int index) const;
    // Appends the number (duplicates too) and, when sort is non-zero, sorts the list.
    void append(int number, int sort);
    void removeAt(int index);
    void removeAll();
    // Removes the first entry of the number: 1; 0 when it is not listed.
    int removeAtNumbet(int number);
    // Orders the list by the records' offsets, ascending; equal offsets are never exchanged.
    void sortAlignment();

    // The highest and the lowest elevation of the listed alignments (the most negative and the
    // largest finite double when none is found).
    double dimensionValueAbove() const;
    double dimensionValueBelow() const;
    // E: the reference of the dimension type plus the value (the value for type 0 and others).
    double dimensionElevation() const;
    // Makes E the elevation (types 0 to 4; others: no change).
    void setDimensionElevation(double elevation);
    // (offset, E) per listed alignment, and the middles between consecutive ones.
    AcGePoint2dArray dimensionPointEndArray() const;
    AcGePoint2dArray dimensionPointMidArray() const;

    VdDbSectionView* ownerSectionView() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    friend class VdRsSectionViewIntertrackSet;

    void copyFields(const VdRsSectionViewIntertrack& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // The reference of the dimension type (0 for type 0 and others).
    double base() const;
    // The alignment record of a number in the owner view's set, or null.
    VdRsSectionViewAlignment* record(int number) const;

    int m_number = -1;
    CString m_name;
    CString m_description;
    int m_visibility = 1;
    AcDbObjectId m_labelStyleId;
    VdSc::DimensionType m_dimensionType = VdSc::kDimensionAbove;
    double m_dimensionValue = 2.0;
    AcGeIntArray m_alignments;
};
