// What a primitive's lineweight stands for, as the views and the plan sheet both resolve it:
// ByLayer the layer's weight, ByBlock the weight of the drawable that drew it nested (and that
// one's layer when it is ByLayer itself), a weight of its own as it is; what resolves to no
// weight (the default, ByBlock outside a block, a layer without a weight) stays negative, and a
// view draws it one pixel wide.

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "gi/GiTraitValues.h"
#include "gs/GsTraitResolver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gsTraitResolverTest
{
namespace
{
AcDbObjectId addLayer(AcDbDatabase& db, const wchar_t* name, AcDb::LineWeight weight)
{
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    EXPECT_EQ(layer->setLineWeight(weight), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();
    return id;
}
} // namespace

TEST(GsTraitResolver, LineweightsResolveThroughTheLayerAndTheBlock)
{
    AcDbDatabase db;
    const AcDbObjectId heavy = addLayer(db, L"Heavy", AcDb::kLnWt050);
    const AcDbObjectId plain = addLayer(db, L"Plain", AcDb::kLnWtByLwDefault);
    struct Case
    {
        AcDb::LineWeight weight;
        AcDbObjectId layer;
        AcDb::LineWeight ownWeight;
        AcDbObjectId ownLayer;
        int nesting;
        int expected;
    };
    const Case cases[] = {
        {AcDb::kLnWt035, heavy, AcDb::kLnWt100, heavy, 0, 35},          // its own weight
        {AcDb::kLnWt000, heavy, AcDb::kLnWt100, heavy, 1, 0},           // its own, even 0
        {AcDb::kLnWtByLayer, heavy, AcDb::kLnWt100, plain, 0, 50},      // the layer's
        {AcDb::kLnWtByLayer, plain, AcDb::kLnWt100, heavy, 1, -3},      // a layer with none
        {AcDb::kLnWtByLayer, AcDbObjectId(), AcDb::kLnWt100, heavy, 0, -1}, // no layer
        {AcDb::kLnWtByBlock, plain, AcDb::kLnWt070, plain, 1, 70},      // the block's own
        {AcDb::kLnWtByBlock, plain, AcDb::kLnWtByLayer, heavy, 2, 50},  // the block's layer's
        {AcDb::kLnWtByBlock, heavy, AcDb::kLnWt070, heavy, 0, -2},      // no block about it
        {AcDb::kLnWtByLwDefault, heavy, AcDb::kLnWt070, heavy, 1, -3},  // the default
    };
    vdhost::GsTraitResolver resolver(0x000000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.weight));
        SCOPED_TRACE(c.nesting);
        vdhost::GiTraitValues traits, own;
        traits.lineWeight = c.weight;
        traits.layer = c.layer;
        own.lineWeight = c.ownWeight;
        own.layer = c.ownLayer;
        EXPECT_EQ(int(resolver.lineWeight(traits, own, c.nesting)), c.expected);
        // In a view: hundredths of a millimetre at 96 pixels per inch, one pixel at least.
        const double pixels = c.expected < 0 ? 1.0 : std::max(1.0, c.expected / 100.0 * 96.0 / 25.4);
        EXPECT_DOUBLE_EQ(resolver.lineWeightPixels(traits, own, c.nesting), pixels);
    }
}
} // namespace gsTraitResolverTest
