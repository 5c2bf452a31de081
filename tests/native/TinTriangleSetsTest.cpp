// The triangulation keeps giving the same triangles where several triangulations are equally
// good (ties of the empty-circle test, points on an edge, duplicates within the tolerance): the
// triangle sets of the point sets in TinTriangleSets.h against those kept in the data file.

#include "TinTriangleSets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace tinTriangleSetsTest
{
namespace
{
using namespace tintest;

struct KeptSet
{
    int code = 0;
    int points = 0;
    TriangleSet triangles;
};

// The data file: per case "case NAME", "code C", "points N", "triangles T", then T lines of
// three corners (0-based point numbers).
std::map<std::string, KeptSet> readKeptSets()
{
    std::map<std::string, KeptSet> kept;
    std::ifstream in(std::string(VD_TEST_DATA_DIR) + "/native/tin-triangle-sets.txt");
    std::string word, name;
    while (in >> word)
    {
        if (word == "#")
        {
            std::getline(in, word);
            continue;
        }
        if (word != "case" || !(in >> name))
            break;
        KeptSet set;
        std::string key;
        std::size_t count = 0;
        in >> key >> set.code >> key >> set.points >> key >> count;
        set.triangles.resize(count);
        for (auto& t : set.triangles)
            in >> t[0] >> t[1] >> t[2];
        if (!in)
            break;
        kept[name] = std::move(set);
    }
    return kept;
}

TEST(TinTriangleSets, EveryPointSetGivesTheTrianglesItGaveBefore)
{
    const std::map<std::string, KeptSet> kept = readKeptSets();
    const std::vector<SetCase> cases = triangleSetCases();
    ASSERT_EQ(kept.size(), cases.size()) << "the data file lists other cases";
    for (const SetCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto it = kept.find(c.name);
        ASSERT_NE(it, kept.end());
        const KeptSet& before = it->second;
        EXPECT_EQ(c.tin.code, before.code);
        EXPECT_EQ(static_cast<int>(c.tin.points.size()), before.points);
        const TriangleSet now = triangleSet(c.tin);
        if (now == before.triangles)
            continue;
        // The first triangles that differ, either way.
        std::ostringstream diff;
        int shown = 0;
        for (const auto& t : now)
            if (shown < 5 && !std::binary_search(before.triangles.begin(), before.triangles.end(), t))
            {
                diff << " new " << t[0] << ' ' << t[1] << ' ' << t[2] << ';';
                ++shown;
            }
        for (const auto& t : before.triangles)
            if (shown < 10 && !std::binary_search(now.begin(), now.end(), t))
            {
                diff << " gone " << t[0] << ' ' << t[1] << ' ' << t[2] << ';';
                ++shown;
            }
        ADD_FAILURE() << now.size() << " triangles against " << before.triangles.size() << ":" << diff.str();
    }
}

// The kept data belongs to these point sets: on the points of this run every kept triangle
// turns counter-clockwise (exactly) and together they cover the area this run's triangles do.
TEST(TinTriangleSets, KeptTrianglesCoverTheirPointSets)
{
    const std::map<std::string, KeptSet> kept = readKeptSets();
    const std::vector<SetCase> cases = triangleSetCases();
    for (const SetCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto it = kept.find(c.name);
        ASSERT_NE(it, kept.end());
        double keptArea = 0.0, nowArea = 0.0;
        for (const auto& t : it->second.triangles)
        {
            ASSERT_LT(std::max({t[0], t[1], t[2]}), static_cast<int>(c.tin.points.size()));
            const Point& a = c.tin.points[t[0]];
            const Point& b = c.tin.points[t[1]];
            const Point& d = c.tin.points[t[2]];
            ASSERT_GT(exactOrient(a, b, d), 0);
            keptArea += area(a, b, d);
        }
        for (const auto& t : c.tin.corners)
            nowArea += area(c.tin.points[t[0]], c.tin.points[t[1]], c.tin.points[t[2]]);
        EXPECT_NEAR(keptArea, nowArea, 1e-9 * nowArea);
    }
}
} // namespace
} // namespace tinTriangleSetsTest
