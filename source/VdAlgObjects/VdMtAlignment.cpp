#include "VdMtAlignment.h"

VdMtAlignment::VdMtAlignment() = default;

VdMtAlignment::VdMtAlignment(const VdRsAlignmentPlan& plan)
{
    m_plan = plan;
}

VdMtAlignment::VdMtAlignment(const VdMtAlignment& source)
{
    *this = source;
}

VdMtAlignment& VdMtAlignment::operator=(const VdMtAlignment& source)
{
    if (this == &source)
        return *this;
    m_plan = source.m_plan;
    m_vertexes = source.m_vertexes;
    m_spirals = source.m_spirals;
    return *this;
}

VdMtAlignment::~VdMtAlignment() = default;

void VdMtAlignment::loadPlan(const VdRsAlignmentPlan& plan)
{
    m_plan = plan;
}

void VdMtAlignment::savePlan(VdRsAlignmentPlan& plan) const
{
    plan = m_plan;
}

AcArray<VdMtAlignment::VertexSmooth>& VdMtAlignment::getVertexes()
{
    return m_vertexes;
}

AcArray<VdMtAlignment::SegmentSpiral>& VdMtAlignment::getSpirals()
{
    return m_spirals;
}
