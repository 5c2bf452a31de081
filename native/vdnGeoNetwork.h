// The planar network of a geological section (the model is stated in
// VdMathematicsNativeGeology.h): nodes, straight edges, the faces they bound, and the checks
// and queries the geology routines share. Node and edge numbers here are 0-based.
#ifndef VDNGEONETWORK_H
#define VDNGEONETWORK_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vdn::geo
{
// Status codes shared by the geology routines.
constexpr int kRemark = 1;
constexpr int kBadInput = 2;
constexpr int kNoRoom = 3;
constexpr int kInvalid = 4;
constexpr int kNothingThere = 5;
constexpr int kNotDefined = 6;
constexpr int kSameStation = 7;
constexpr int kMaxElement = 999;

// Fault codes of VD_IG_R24.
constexpr int kFaultNodeNumber = 11;  // an edge names no node, or a run names nodes wrongly
constexpr int kFaultEdge = 12;        // an edge of no length, or one edge given twice
constexpr int kFaultCrossing = 13;    // two edges cross, or an edge runs through a node
constexpr int kFaultDangling = 14;    // a node on one edge only, or a loose node after the columns
constexpr int kFaultOutline = 15;     // the outline is not one ring, or the network falls apart
constexpr int kFaultNotFinite = 16;   // a coordinate not finite

struct Point
{
    double x = 0.0, y = 0.0;
};

struct Edge
{
    int a = 0, b = 0;
    bool outline = false;
};

// The faces of a network: rings of node numbers, each run once around with the face on its
// left (bounded faces counter-clockwise), and for every half-edge the face on its left. Half-edge
// 2e runs a -> b of edge e, 2e + 1 runs b -> a.
struct Faces
{
    std::vector<std::vector<int>> rings; // bounded faces
    std::vector<int> leftFace;           // per half-edge: its bounded face, -1 the outside
    std::vector<double> area;            // per bounded face
};

class Network
{
public:
    std::vector<Point> nodes;
    std::vector<Edge> edges;
    int columnNodes = 0; // d: nodes 0..d-1 are column nodes

    // Reads a line buffer (start, end; 1-based, a negative start an outline edge). False when
    // a number is out of range.
    bool readLines(const int* lines, int count);
    // Writes the edges back as a line buffer.
    void writeLines(int* lines) const;
    // Whether the nodes and edges fit buffers of the given record counts.
    bool fits(int nodeCapacity, int lineCapacity) const;
    // Writes the nodes (x, y a record) and the lines back, with their counts.
    void write(double* nodes, int* nodeCount, int* lines, int* lineCount) const;

    // Outgoing half-edges of every node, counter-clockwise by direction.
    void buildStars(std::vector<std::vector<int>>& stars) const;
    // The faces; false when the rings do not close (a network that is not planar).
    bool buildFaces(Faces& faces) const;

    // 0 for a valid network, else the first fault code found (see VD_IG_R24).
    int validate() const;

    // Removes edges with the same face on both sides (dangling or loose pieces) until none is
    // left, then every non-column node on no edge; node numbers after d close up.
    void clean();
    // Removes the nodes that `keep` marks false (never a column node) and the edges at them,
    // numbering the rest in order.
    void removeNodes(const std::vector<char>& keep);

    // The node at p within tol, or -1.
    int nodeAt(Point p, double tol) const;
    // A tolerance for coincidence, from the size of the network.
    double tolerance() const;

    std::size_t degree(int node) const;
};

// Twice the signed area of a ring (counter-clockwise positive).
double ringArea2(const std::vector<Point>& nodes, const std::vector<int>& ring);
// Where p lies against the ring: 0 outside, 1 inside, 2 on its boundary (within tol).
int ringLocate(const std::vector<Point>& nodes, const std::vector<int>& ring, Point p, double tol);
// A point strictly inside the face left of half-edge a -> b of the ring (near that edge's middle).
Point pointInside(const std::vector<Point>& nodes, const std::vector<int>& ring);
// Whether segments ab and cd share a point other than a common end (exact predicates).
bool segmentsMeet(Point a, Point b, Point c, Point d);
// Whether p lies on segment ab, strictly between its ends.
bool onSegmentInterior(Point a, Point b, Point p);
} // namespace vdn::geo



namespace vdn::geo
{
// A section as the routines receive it: nodes, lines and the column runs. The node count is
// the one given, or, where a routine is not handed it, the highest node number the lines and
// runs name.
struct Section
{
    Network net;
    std::vector<int> runFirst, runLast; // 0-based column nodes of each run, inclusive

    // Reads the buffers; false when a number is out of range or a run is malformed.
    bool read(const double* nodes, int nodeCount, const int* contents, int contentsCount, const int* lines,
              int lineCount);
    // Reads the buffers and checks the network: kBadInput when they do not read (or hold no run
    // where `runsRequired`), kInvalid when the network is not valid, else 0.
    int readValid(const double* nodes, int nodeCount, const int* contents, int contentsCount, const int* lines,
                  int lineCount, bool runsRequired = false);
    // The highest node number the lines and runs name.
    static int namedNodes(const int* contents, int contentsCount, const int* lines, int lineCount);
    // The column nodes d: the last node of the last run.
    int columns() const { return net.columnNodes; }
    // The run holding column node v, or -1.
    int runOf(int v) const;
};

// The face a column segment (column nodes a and b, a above b) lies in, or -1: the bounded face
// beside it when it is an edge (the inner side), else the face of the sector at a (or b) that
// the segment's direction falls in.
int columnSegmentFace(const Network& net, const Faces& faces, const std::vector<std::vector<int>>& stars,
                      const std::unordered_map<std::uint64_t, int>& edgeIndex, int a, int b);
// A contact of a face with a column segment (from column node `upper` to the next): the
// segment is split at the nodes lying on it, each piece touching one face.
struct ColumnContact
{
    int upper;
    int face;
    double length;
};
std::vector<ColumnContact> columnContacts(const Section& s, const Faces& faces);

// The element of each face of a section, as the strata polygons give it: the element of the
// column segments the face touches (the longest contact when several elements touch it); for a
// face touching none, the element below the column node its profile triple names (the profile
// list as VD_IG_H7Q writes it: the top chain, 0, triples); then each override (point pairs,
// four doubles a pair, and their ints) whose first point, else second, lies inside a face gives
// that face its int. `descriptive` holds a record per column node.
struct FaceElements
{
    std::vector<int> ids;          // per face
    std::vector<char> onColumn;    // per face: whether it touches a column segment
    std::vector<int> overrideFace; // per override: the face it gave its element, -1 none
    bool mixed = false;            // a face touched by several elements
};
FaceElements faceElements(const Section& s, const Faces& faces, const int* descriptive, const int* profile,
                          int profileCount, const double* pairs, const int* pairInts, int pairCount);

// Hands an edited network back: kInvalid when it is no longer valid, kNoRoom when it does not
// fit the buffers (nothing written either way), else the nodes and lines written and 0.
int writeEdited(const Network& net, double* nodes, int* nodeCount, int nodeCapacity, int* lines, int* lineCount,
                int lineCapacity);
// The top and bottom chains of the outline, left to right (0-based nodes); false when the
// outline edges are not one ring.
bool outlineChains(const Network& net, std::vector<int>& top, std::vector<int>& bottom);
// The key of the unordered node pair a, b.
std::uint64_t pairKey(int a, int b);
// Edge numbers by their node pairs.
std::unordered_map<std::uint64_t, int> indexEdges(const Network& net);
} // namespace vdn::geo
#endif
