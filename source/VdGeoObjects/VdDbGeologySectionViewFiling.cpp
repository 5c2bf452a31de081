// The view's filing: the base view's record, then version 1 and the fields (see the header).

#include "VdDbGeologySectionView.h"

#include "VdDbGeologySectionViewBandSet.h"
#include "VdRsGeologySectionViewLabelSet.h"
#include "vdgoFiling.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcGeDwgIO.h"

#include <utility>

namespace vdDbGeologySectionViewFiling
{
// A failed read leaves the value false and gives 0. The failure is not reported from here: the
// filer keeps it in its status, which dwgInFields checks before it takes the record over.
int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

// A point list as AcGeDwgIO files it (Int32 count, then the points), its count first checked
// against what the record still holds; the list is replaced only when read whole.
Acad::ErrorStatus readPoints(AcDbDwgFiler* filer, AcGePoint2dArray& points)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Keeps a damaged count from driving the loop. Setting the filer's status as well makes the
    // whole record fail, not just this list.
    if (count < 0 || !vdgoCountFits(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcGePoint2dArray read;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcGePoint2d point;
        if (const Acad::ErrorStatus es = filer->readPoint2d(&point); es != Acad::eOk)
            return es;
        read.append(point);
    }
    points = std::move(read);
    return Acad::eOk;
}
} // namespace vdDbGeologySectionViewFiling

// The order and the types of the writes are the record's format: dwgInFields reads the same
// sequence, so a change here needs the same change there and a new version number.
Acad::ErrorStatus VdDbGeologySectionView::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbBaseView::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // A hard pointer keeps the sample line from being purged while the view refers to it; the soft
    // pointer to the section gives no such protection.
    filer->writeHardPointerId(m_sampleLineId);
    filer->writeSoftPointerId(m_sectionId);
    filer->writeBoolean(m_showTooltip != 0);
    filer->writeBoolean(m_clipLabels != 0);
    filer->writeBoolean(m_autoUpdate != 0);
    filer->writeBoolean(m_useFaults != 0);
    // Filed as a count and then the points, the form readPoints expects; the wipeouts and both
    // segment lists are written the same way.
    AcGeDwgIO::outFields(filer, m_faults);
    filer->writeBoolean(m_useWipeoutInView != 0);
    filer->writeBoolean(m_useWipeoutInBand != 0);
    AcGeDwgIO::outFields(filer, m_wipeouts);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_startStation);
    filer->writeDouble(m_startElevation);
    filer->writeDouble(m_endStation);
    filer->writeDouble(m_endElevation);
    filer->writeDouble(m_scaleHorizontal);
    filer->writeDouble(m_scaleVertical);
    filer->writeBoolean(m_stationDynamic != 0);
    filer->writeBoolean(m_elevationDynamic != 0);
    filer->writeInt32(m_sectionDrawMode);
    // The lines of the last draw are filed too, so their markers can be resolved in a view that
    // was read but not yet drawn again.
    AcGeDwgIO::outFields(filer, m_segmentStarts);
    AcGeDwgIO::outFields(filer, m_segmentEnds);
    if (const Acad::ErrorStatus es = m_bandSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_labelSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeBoolean(m_overloadStyle != 0);
    filer->writeSoftPointerId(m_sectionStyleId);
    // The single writes above are not checked one by one; an error in any of them shows in the
    // filer's status here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologySectionView::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbGeologySectionViewFiling;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbBaseView::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Makes AutoCAD keep an object from a newer version as a proxy instead of misreading it.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has nothing after its number, so the view keeps the values it has.
    if (version != 1)
        return filer->filerStatus();

    // The record is read into a view outside the drawing and taken over only when it was read
    // whole, the band set and the label set included.
    VdDbGeologySectionView staged;
    // From here on an early return drops the staged view and leaves this one as it was, apart from
    // the base part read above.
    VdDbGeologySectionView& v = staged;
    AcDbHardPointerId line;
    filer->readHardPointerId(&line);
    v.m_sampleLineId = line;
    AcDbSoftPointerId section;
    filer->readSoftPointerId(&section);
    v.m_sectionId = section;
    v.m_showTooltip = readFlag(filer);
    v.m_clipLabels = readFlag(filer);
    v.m_autoUpdate = readFlag(filer);
    v.m_useFaults = readFlag(filer);
    if (const Acad::ErrorStatus es = readPoints(filer, v.m_faults); es != Acad::eOk)
        return es;
    v.m_useWipeoutInView = readFlag(filer);
    v.m_useWipeoutInBand = readFlag(filer);
    if (const Acad::ErrorStatus es = readPoints(filer, v.m_wipeouts); es != Acad::eOk)
        return es;
    filer->readPoint3d(&v.m_position);
    filer->readDouble(&v.m_startStation);
    filer->readDouble(&v.m_startElevation);
    filer->readDouble(&v.m_endStation);
    filer->readDouble(&v.m_endElevation);
    // Read into locals first, so that the staged view keeps its constructed scale when a filed one
    // is refused: a filed 0 changes nothing.
    double horizontal = 0.0;
    double vertical = 0.0;
    filer->readDouble(&horizontal);
    filer->readDouble(&vertical);
    // A scale the setters ignore (0, not finite) reads as the default: the way back divides by it.
    if (isUsableScale(horizontal))
        v.m_scaleHorizontal = horizontal;
    if (isUsableScale(vertical))
        v.m_scaleVertical = vertical;
    v.m_stationDynamic = readFlag(filer);
    v.m_elevationDynamic = readFlag(filer);
    Adesk::Int32 mode = 0;
    filer->readInt32(&mode);
    v.m_sectionDrawMode = mode;
    if (const Acad::ErrorStatus es = readPoints(filer, v.m_segmentStarts); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readPoints(filer, v.m_segmentEnds); es != Acad::eOk)
        return es;
    // The band set and the label set read their own records, in the order they were written; the
    // fields after them can be found only if each reads exactly what it wrote.
    if (const Acad::ErrorStatus es = v.m_bandSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = v.m_labelSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    v.m_overloadStyle = readFlag(filer);
    AcDbSoftPointerId style;
    filer->readSoftPointerId(&style);
    v.m_sectionStyleId = style;
    // The one check for all the single reads above whose status was not looked at; it must come
    // before anything is taken over.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // The two segment lists go together: a record whose lists disagree is not taken.
    if (v.m_segmentStarts.length() != v.m_segmentEnds.length())
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }

    // Nothing can return an error from here on, so the view takes over the whole record or none of
    // it.
    copyMembers(staged);
    m_segmentStarts = std::move(staged.m_segmentStarts);
    m_segmentEnds = std::move(staged.m_segmentEnds);
    // Swapping hands this view's former sets to the staged view, which goes out of scope with them
    // on return.
    std::swap(m_bandSet, staged.m_bandSet);
    std::swap(m_labelSet, staged.m_labelSet);
    // After the swap each set still names the view it came from. The staged view ends with this
    // call, so the sets kept here must be given this view as owner.
    m_bandSet->setOwnerDbObject(this);
    m_labelSet->setOwnerDbObject(this);
    // The former sets are given the staged view as owner, so that they do not refer to this view
    // while it is being destroyed.
    staged.m_bandSet->setOwnerDbObject(&staged);
    staged.m_labelSet->setOwnerDbObject(&staged);
    return Acad::eOk;
}
