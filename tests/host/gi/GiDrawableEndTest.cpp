// The end of a drawable that holds a graphics node is told to the handler the graphics system
// installs; one without a node ends silently.

#include "GiTestDrawable.h"

#include <gtest/gtest.h>

#include <vector>

namespace giDrawableEndTest
{
namespace
{
std::vector<const AcGiDrawable*> g_ended;

void recordEnd(AcGiDrawable* drawable)
{
    g_ended.push_back(drawable);
}

// Installs the recording handler for the test and puts back the one it found.
struct EndHandlerScope
{
    vdhost::GiDrawableEndHandler previous = vdhost::setGiDrawableEndHandler(&recordEnd);
    EndHandlerScope() { g_ended.clear(); }
    ~EndHandlerScope() { vdhost::setGiDrawableEndHandler(previous); }
    EndHandlerScope(const EndHandlerScope&) = delete;
    EndHandlerScope& operator=(const EndHandlerScope&) = delete;
};
} // namespace

TEST(GiDrawableEnd, OnlyADrawableHoldingANodeTellsTheHandlerOfItsEnd)
{
    EndHandlerScope scope;
    // Any address serves as the node: the drawable only keeps it.
    static int nodeAnchor = 0;
    auto* node = reinterpret_cast<AcGsNode*>(&nodeAnchor);

    auto* plain = new GiTestDrawable;
    auto* cached = new GiTestDrawable;
    auto* released = new GiTestDrawable;
    cached->setGsNode(node);
    released->setGsNode(node);
    released->setGsNode(nullptr);
    EXPECT_EQ(cached->gsNode(), node);
    const AcGiDrawable* cachedAddress = cached;

    delete plain;
    delete released;
    EXPECT_TRUE(g_ended.empty());
    delete cached;
    ASSERT_EQ(g_ended.size(), 1u);
    EXPECT_EQ(g_ended[0], cachedAddress);

    // With no handler installed a drawable with a node ends quietly.
    vdhost::setGiDrawableEndHandler(nullptr);
    {
        GiTestDrawable orphan;
        orphan.setGsNode(node);
    }
    EXPECT_EQ(g_ended.size(), 1u);
    EXPECT_EQ(vdhost::setGiDrawableEndHandler(&recordEnd), nullptr);
}
} // namespace giDrawableEndTest
