#include "VdDbGeologySection.h"

#include "vdgoRegistration.h"

VD_ACRX_DEFINE_DESC(VdDbGeologySection)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySection, VdDbStyleEntity, 29, 6, 0, []() -> AcRxObject* { return new VdDbGeologySection(); },
    ACRX_T("VDDBGEOLOGYSECTION"), VDGO_APP_TEXT(L"Разрез"))

VdDbGeologySection::VdDbGeologySection() = default;

VdDbGeologySection::~VdDbGeologySection() = default;

AcDbObjectId VdDbGeologySection::geologyExtendedDataId() const
{
    assertReadEnabled();
    return m_extendedDataId;
}

void VdDbGeologySection::setGeologyExtendedDataId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_extendedDataId = id;
}
