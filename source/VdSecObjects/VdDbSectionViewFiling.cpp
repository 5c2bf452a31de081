// The view's filing: the base view's record, then version 3 and the fields (see the header).

#include "VdDbSectionView.h"

#include "VdDbSectionStyleSet.h"
#include "VdDbSectionViewBandSet.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdRsSectionViewProjectionSet.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcGeDwgIO.h"

#include <cmath>

// Saves and restores a section view as one flat run of fields, so writer and reader must agree on
// order and types. dwgOutFields writes only the newest layout; dwgInFields checks the version and
// hands the rest to readFields, which still understands versions 1 and 2. The style, band, label,
// alignment, intertrack and projection sets file themselves in place, and a failure in one of them
// ends the run at once, while the plain writes after the version are judged by the filer's status
// at the end. A new field needs a higher version and its own branch in readFields.
Acad::ErrorStatus VdDbSectionView::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbBaseView::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writePoint3d(m_position);
    filer->writeDouble(m_leftOffset);
    filer->writeDouble(m_rightOffset);
    filer->writeDouble(m_datumElevation);
    filer->writeDouble(m_maximumElevation);
    filer->writeBoolean(m_offsetDynamic != 0);
    filer->writeBoolean(m_elevationDynamic != 0);
    filer->writeDouble(m_scaleHorizontal);
    filer->writeDouble(m_scaleVertical);
    filer->writeString(m_clipSurface);
    filer->writeBoolean(m_overrideStyleSet != 0);
    if (const Acad::ErrorStatus es = m_sectionStyleSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeSoftPointerId(m_clipSection);
    filer->writeBoolean(m_showTooltip != 0);
    filer->writeSoftPointerId(m_sectionViewGroupId);
    filer->writeHardPointerId(m_sampleLineId);
    // subWorldDraw empties and refills both lists, so the filed copies serve only until the next
    // draw.
    AcGeDwgIO::outFields(filer, m_segmentStarts);
    AcGeDwgIO::outFields(filer, m_segmentEnds);
    if (const Acad::ErrorStatus es = m_bandSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_labelSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_alignmentSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_intertrackSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_projectionSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeBoolean(m_showGeology != 0);
    filer->writeBoolean(m_overloadStyle != 0);
    filer->writeHardPointerId(m_sectionStyleId);
    filer->writeDouble(m_groundOffset);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSectionView::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbBaseView::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // The host keeps an object refused this way as a proxy, so data from a newer version survives
    // instead of being misread.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // A version 0 record ends here; the members keep the values they had before the read.
    if (version == 0)
        return filer->filerStatus();
    // A refused read is undone by the host's whole-object read (the view's own state is read
    // back), so the fields are read in place.
    return readFields(filer, version);
}

Acad::ErrorStatus VdDbSectionView::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    // The fields are ints but are filed as Booleans, so whatever was nonzero when written comes
    // back as 1.
    const auto flag = [filer](int& field) {
        Adesk::Boolean value = false;
        filer->readBoolean(&value);
        field = value ? 1 : 0;
    };
    // The scales go through locals so that a refused value never reaches the members.
    double horizontal = 0.0;
    double vertical = 0.0;
    filer->readPoint3d(&m_position);
    filer->readDouble(&m_leftOffset);
    filer->readDouble(&m_rightOffset);
    filer->readDouble(&m_datumElevation);
    filer->readDouble(&m_maximumElevation);
    flag(m_offsetDynamic);
    flag(m_elevationDynamic);
    filer->readDouble(&horizontal);
    filer->readDouble(&vertical);
    // A scale the setters refuse is refused here too: the transforms divide by it.
    if (filer->filerStatus() == Acad::eOk &&
        (!(horizontal > 0.0) || !std::isfinite(horizontal) || !(vertical > 0.0) || !std::isfinite(vertical)))
    {
        // The test is written as !(x > 0.0) so that NaN fails it as well as zero and negatives.
        // The filer is marked too, so a caller that looks only at its status sees the failure.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    m_scaleHorizontal = horizontal;
    m_scaleVertical = vertical;
    m_clipSurface = vdstReadString(filer);
    flag(m_overrideStyleSet);
    if (const Acad::ErrorStatus es = m_sectionStyleSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    // Version 3 files the tooltip flag between two ids; older versions have the flag followed by
    // one Int32.
    if (version >= 3)
    {
        AcDbSoftPointerId clip;
        AcDbSoftPointerId group;
        filer->readSoftPointerId(&clip);
        flag(m_showTooltip);
        filer->readSoftPointerId(&group);
        m_clipSection = clip;
        m_sectionViewGroupId = group;
    }
    else
    {
        flag(m_showTooltip);
        Adesk::Int32 dropped = 0;
        // The old number has no member any more, but it must be consumed or the sample line id
        // after it would be read from the wrong place.
        filer->readInt32(&dropped);
    }
    AcDbHardPointerId line;
    filer->readHardPointerId(&line);
    m_sampleLineId = line;
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, m_segmentStarts); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, m_segmentEnds); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_bandSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_labelSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    // A version 1 record goes straight from the labels to its end, so these three sets stay as
    // they were.
    if (version >= 2)
    {
        if (const Acad::ErrorStatus es = m_alignmentSet->dwgInFields(filer); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = m_intertrackSet->dwgInFields(filer); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = m_projectionSet->dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    if (version >= 3)
    {
        flag(m_showGeology);
        flag(m_overloadStyle);
        AcDbHardPointerId style;
        filer->readHardPointerId(&style);
        m_sectionStyleId = style;
        filer->readDouble(&m_groundOffset);
    }
    return filer->filerStatus();
}
