#include "VdDbGeologySectionViewBandSet.h"

#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologySectionViewBand.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbGeologySectionViewBandSet)
VD_ACRX_DEFINE_RXINIT(VdDbGeologySectionViewBandSet, VdDbLabelSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologySectionViewBandSet(); },
                      ACRX_T("VDDBGEOLOGYSECTIONVIEWBANDSET"), VDGO_APP_TEXT(L"Набор полосок окна разреза"))

VdDbGeologySectionViewBandSet::VdDbGeologySectionViewBandSet() = default;

VdDbGeologySectionViewBandSet::VdDbGeologySectionViewBandSet(const VdDbGeologySectionViewBandSet& source)
    : VdDbGeologySectionViewBandSet()
{
    *this = source;
}

VdDbGeologySectionViewBandSet& VdDbGeologySectionViewBandSet::operator=(const VdDbGeologySectionViewBandSet& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    m_insertBlock = source.m_insertBlock;
    m_blockName = source.m_blockName;
    clearBands();
    for (const VdRsGeologySectionViewBand* band : source.m_top)
        append(m_top, new VdRsGeologySectionViewBand(*band), VdRsGeologySectionViewBand::kTop);
    for (const VdRsGeologySectionViewBand* band : source.m_bottom)
        append(m_bottom, new VdRsGeologySectionViewBand(*band), VdRsGeologySectionViewBand::kBottom);
    return *this;
}

VdDbGeologySectionViewBandSet::~VdDbGeologySectionViewBandSet()
{
    clearBands();
}

void VdDbGeologySectionViewBandSet::clearBands()
{
    for (AcArray<VdRsGeologySectionViewBand*>* bands : {&m_top, &m_bottom})
    {
        for (VdRsGeologySectionViewBand* band : *bands)
            delete band;
        bands->setLogicalLength(0);
    }
}

void VdDbGeologySectionViewBandSet::createDefault()
{
    assertWriteEnabled();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId folderId = VdGoStyleManager::styleRoot(VdGo::kStyleSectionViewBandSection, db);
    if (folderId.isNull())
        return;
    AcDbObjectId standard;
    AcDbObjectId distances;
    {
        AcDbObjectPointer<VdDbTreeNode> folder(folderId, AcDb::kForRead);
        if (folder.openStatus() != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdGoStyleManager", __LINE__, folder.openStatus());
            return;
        }
        standard = folder->at(CString(L"Стандартный"));
        distances = folder->at(CString(L"Расстояния"));
    }
    auto* band = new VdRsGeologySectionViewBand(VdRsGeologySectionViewBand::kSection);
    band->setStyle(standard);
    band->setGap(5.0);
    bandBottomAppend(band);
    if (distances.isNull())
        return;
    auto* second = new VdRsGeologySectionViewBand(VdRsGeologySectionViewBand::kSection);
    second->setStyle(distances);
    bandBottomAppend(second);
}

void VdDbGeologySectionViewBandSet::setOwnerDbObject(AcDbObject* owner)
{
    m_owner = owner;
    assertReadEnabled();
    for (const AcArray<VdRsGeologySectionViewBand*>* bands : {&m_top, &m_bottom})
        for (VdRsGeologySectionViewBand* band : *bands)
            band->setOwnerDbObject(ownerDbObject());
}

AcDbObject* VdDbGeologySectionViewBandSet::ownerDbObject() const
{
    return m_owner != nullptr ? m_owner : const_cast<VdDbGeologySectionViewBandSet*>(this);
}

void VdDbGeologySectionViewBandSet::assertReadEnabled() const
{
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbGeologySectionViewBandSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

int VdDbGeologySectionViewBandSet::bandTopCount() const
{
    assertReadEnabled();
    return m_top.length();
}

int VdDbGeologySectionViewBandSet::bandBottomCount() const
{
    assertReadEnabled();
    return m_bottom.length();
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::bandTopAt(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < m_top.length() ? m_top[index] : nullptr;
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::bandBottomAt(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < m_bottom.length() ? m_bottom[index] : nullptr;
}

int VdDbGeologySectionViewBandSet::bandTopAppend(VdRsGeologySectionViewBand* band)
{
    assertWriteEnabled();
    return append(m_top, band, VdRsGeologySectionViewBand::kTop);
}

int VdDbGeologySectionViewBandSet::bandBottomAppend(VdRsGeologySectionViewBand* band)
{
    assertWriteEnabled();
    return append(m_bottom, band, VdRsGeologySectionViewBand::kBottom);
}

int VdDbGeologySectionViewBandSet::append(AcArray<VdRsGeologySectionViewBand*>& bands, VdRsGeologySectionViewBand* band,
                                          int location)
{
    band->setOwnerDbObject(ownerDbObject());
    band->setPrevBand(bands.isEmpty() ? nullptr : bands.last());
    band->setNextBand(nullptr);
    if (!bands.isEmpty())
        bands.last()->setNextBand(band);
    band->setLocation(static_cast<VdRsGeologySectionViewBand::BandLocation>(location));
    bands.append(band);
    return bands.length() - 1;
}

int VdDbGeologySectionViewBandSet::insertBlock() const
{
    assertReadEnabled();
    return m_insertBlock;
}

void VdDbGeologySectionViewBandSet::setInsertBlock(int insert)
{
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString VdDbGeologySectionViewBandSet::blockName() const
{
    assertReadEnabled();
    return m_blockName;
}

void VdDbGeologySectionViewBandSet::setBlockName(const CString& name)
{
    assertWriteEnabled();
    m_blockName = name;
}
