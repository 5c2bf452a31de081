#pragma once
// A drawing with the geology module loaded in which the band set, band style and view style
// classes of the geological section views (and the geology sample line's) are registered for the
// test when the module does not register them yet, and taken away again after it.

#include "SampleLineTestSupport.h"

#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyle.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbGeologySectionViewStyle.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <vector>

class SectionViewBandTestBase : public SampleLineTestBase
{
protected:
    void SetUp() override
    {
        SampleLineTestBase::SetUp();
        registerIfMissing<VdDbGeologySectionViewBandSet>(L"VdDbGeologySectionViewBandSet");
        registerIfMissing<VdDbGeologySectionViewBandStyle>(L"VdDbGeologySectionViewBandStyle");
        registerIfMissing<VdDbGeologySectionViewBandStyleSection>(L"VdDbGeologySectionViewBandStyleSection");
        registerIfMissing<VdDbGeologySectionViewStyle>(L"VdDbGeologySectionViewStyle");
        acrxBuildClassHierarchy();
    }
    void TearDown() override
    {
        // The objects of the classes go with the drawings, then the classes and their pointers
        // (the registry leaves them), most derived first.
        acDocManager->closeAll();
        for (auto it = m_registered.rbegin(); it != m_registered.rend(); ++it)
        {
            deleteAcRxClass(*it->desc);
            *it->desc = nullptr;
        }
        m_registered.clear();
        SampleLineTestBase::TearDown();
    }

private:
    struct Registered
    {
        AcRxClass** desc;
    };
    template <class T> void registerIfMissing(const wchar_t* name)
    {
        if (acrxClassDictionary->at(name) != nullptr)
            return;
        T::rxInit();
        m_registered.push_back(Registered{&T::gpDesc});
    }
    std::vector<Registered> m_registered;
};
