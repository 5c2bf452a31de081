#pragma once
// A drawing with the geology module loaded for the geological section view tests: the classes
// of the view, its style, band set and band styles registered for the test when the module does
// not register them (yet), and taken away again after it.

#include "SampleLineTestSupport.h"

#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyle.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbGeologySectionViewStyle.h"

#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <vector>

class SectionViewTestBase : public SampleLineTestBase
{
protected:
    void SetUp() override
    {
        SampleLineTestBase::SetUp();
        // Parents before children.
        registerIfMissing(L"VdDbGeologySectionView", &VdDbGeologySectionView::rxInit, VdDbGeologySectionView::gpDesc);
        registerIfMissing(L"VdDbGeologySectionViewStyle", &VdDbGeologySectionViewStyle::rxInit, VdDbGeologySectionViewStyle::gpDesc);
        registerIfMissing(L"VdDbGeologySectionViewBandSet", &VdDbGeologySectionViewBandSet::rxInit, VdDbGeologySectionViewBandSet::gpDesc);
        registerIfMissing(L"VdDbGeologySectionViewBandStyle", &VdDbGeologySectionViewBandStyle::rxInit, VdDbGeologySectionViewBandStyle::gpDesc);
        registerIfMissing(L"VdDbGeologySectionViewBandStyleSection", &VdDbGeologySectionViewBandStyleSection::rxInit, VdDbGeologySectionViewBandStyleSection::gpDesc);
        if (!m_registered.empty())
            acrxBuildClassHierarchy();
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        // The class statics are cleared too: the host leaves them pointing at the deleted class.
        for (auto it = m_registered.rbegin(); it != m_registered.rend(); ++it)
        {
            if (**it != nullptr)
                deleteAcRxClass(**it);
            **it = nullptr;
        }
        m_registered.clear();
        SampleLineTestBase::TearDown();
    }

private:
    void registerIfMissing(const wchar_t* name, void (*init)(), AcRxClass*& desc)
    {
        if (acrxClassDictionary->at(name) != nullptr)
            return;
        init();
        m_registered.push_back(&desc);
    }

    std::vector<AcRxClass**> m_registered;
};
