/*
 * Bakes navigation meshes from small polygons and judges the paths, nearest points and error texts
 * that come back. Paths are checked by plain geometry on the same polygons the bake was given,
 * without asking the mesh, so the two views have to agree. The fixture's tests share one mesh of
 * the test map, baked before the first of them runs, while the bake tests each make their own from
 * inputs that are broken, degenerate or close to a size limit. The last test goes through the
 * navigation system and reads its failure from the log.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "tests/support/current_context.h"

namespace engine {
namespace {

NavPolygon box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The test map, 20 x 12 like a battle field:
//   - a pillar at x 4..6, y 3..9 to walk around;
//   - a wall at x 12..13 across the whole map, open only at y 5.5..6.5 (the gap);
//   - a closed ring of walls around x 16..19, y 8..11: its inside is an island nobody reaches.
const NavPolygon kArea = box(0, 0, 20, 12);
// Both wall pieces overshoot the area, to y -1 and y 13, so no strip along the border stays open
// and the gap is the one way across. The order matters for reading failures: whereItGoesWrong
// reports an obstacle by its index here.
const std::vector<NavPolygon> kObstacles = {
    box(4, 3, 6, 9),                                // 0 pillar
    box(12, -1, 13, 5.5f), box(12, 6.5f, 13, 13),   // 1, 2 wall and its gap
    box(16, 8, 19, 8.5f),  box(16, 10.5f, 19, 11),  // 3, 4 ring, bottom and top
    box(16, 8, 16.5f, 11), box(18.5f, 8, 19, 11),   // 5, 6 ring, left and right
};

// Even-odd rule: counts the edges crossed by a ray from q towards +x. For the pillar and q (5, 6),
// the right edge at x 6 flips the flag and the left one at x 4 does not, so q is inside. On a box
// the low x and y sides count as inside and the high ones as outside. An empty polygon contains
// nothing, as the loop never runs.
bool inside(const NavPolygon& p, Vec2 q) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // Comparing both ends with the same strict test counts a vertex at the ray's height once, and
    // skips horizontal edges, which would divide by zero in the next line.
    if ((p[i].y > q.y) != (p[j].y > q.y) &&
        q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
      in = !in;
    }
  }
  return in;
}

std::string describe(const std::vector<Vec2>& corners) {
  std::ostringstream out;
  for (Vec2 c : corners) out << " (" << c.x << ", " << c.y << ")";
  return out.str();
}

// Sum of the leg lengths; a path of no corners or a single one has length 0.
double length(const std::vector<Vec2>& corners) {
  double total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += (corners[i] - corners[i - 1]).length();
  return total;
}

// Uses the raw polygons without the agent radius, so a point hugging a wall still counts as free
// here.
bool blocked(Vec2 p) {
  if (!inside(kArea, p)) return true;
  for (const NavPolygon& o : kObstacles) {
    if (inside(o, p)) return true;
  }
  return false;
}

// Where a path leaves walkable ground: a point of a leg inside an obstacle or outside the area.
// A start off walkable ground only has its first leg, the way onto the mesh, excused. Empty when
// the path is sound.
std::string whereItGoesWrong(const std::vector<Vec2>& corners) {
  // A blocked start moves the first checked leg from 0->1 to 1->2. With no corners the loops below
  // have nothing to do and the path passes.
  const size_t firstChecked = !corners.empty() && blocked(corners[0]) ? 2 : 1;
  for (size_t i = firstChecked; i < corners.size(); ++i) {
    // 51 samples per leg, both ends included. The map's diagonal is about 23.3, so samples lie at
    // most 0.47 apart and a leg cannot cross even the 0.5 thick ring walls unseen. A leg that just
    // clips a corner may still slip between two samples.
    for (int step = 0; step <= 50; ++step) {
      const Vec2 p = corners[i - 1] + (corners[i] - corners[i - 1]) * (step / 50.0f);
      for (size_t k = 0; k < kObstacles.size(); ++k) {
        if (inside(kObstacles[k], p)) {
          std::ostringstream out;
          out << "leg " << i - 1 << "->" << i << " enters obstacle " << k << " at (" << p.x << ", "
              << p.y << ")";
          return out.str();
        }
      }
      if (!inside(kArea, p)) {
        std::ostringstream out;
        out << "leg " << i - 1 << "->" << i << " leaves the area at (" << p.x << ", " << p.y << ")";
        return out.str();
      }
    }
  }
  return {};
}

class NavMeshMap : public ::testing::Test {
 protected:
  // Runs once for the whole suite. The baked mesh leaves its unique_ptr and belongs to the static
  // pointer until TearDownTestSuite deletes it, so tests must not free or replace it.
  static void SetUpTestSuite() {
    std::string error;
    mesh_ = NavMesh::bake({kArea, kObstacles, {}}, &error).release();
    ASSERT_NE(mesh_, nullptr) << "the test map does not bake: " << error;
  }
  static void TearDownTestSuite() {
    delete mesh_;
    // Leaves no dangling pointer should the suite be set up again in the same process, as when
    // tests are repeated.
    mesh_ = nullptr;
  }
  static NavMesh* mesh_;
};
NavMesh* NavMeshMap::mesh_ = nullptr;

// Reached is a path that ends at the requested end, Partial one flagged as stopping short of it,
// and NoPath an empty optional.
enum class Expect { Reached, Partial, NoPath };

struct Scenario {
  const char* name;
  Vec2 start;
  Vec2 end;
  Expect expect;
  // Further checks of a found path; answers what is wrong, or empty.
  std::function<std::string(const NavPath&)> check;
};

// Looks for the first leg that meets the middle line of the wall and interpolates its height
// there. A leg from (12, 5.8) to (13, 6) gives 5.8 + 0.2 * 0.5 / 1 = 5.9, which lies in the gap.
// Later crossings are not looked at.
std::string crossesWallAtGap(const NavPath& path) {
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const Vec2 a = path.corners[i - 1];
    const Vec2 b = path.corners[i];
    // A positive product means both ends are on the same side of the line. The test has no
    // direction, so it serves paths going either way.
    if ((a.x - 12.5f) * (b.x - 12.5f) > 0) continue;
    const float y = a.y + (b.y - a.y) * (12.5f - a.x) / (b.x - a.x);
    if (y < 5.5f || y > 6.5f) return "crosses the wall line at y " + std::to_string(y);
    return {};
  }
  return "never crosses the wall line x = 12.5";
}

TEST_F(NavMeshMap, Scenarios) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The pillar's lower length bound is a tent from (2, 6) over (5, 9) to (8, 6), about 8.49 less
  // 0.1 of slack; a line straight through the pillar would be only 6 long. Ends off the mesh come
  // in two kinds: near ones, like x -0.5, are joined to it, while ones as far out as x -10 or x 40
  // give no path.
  const std::vector<Scenario> scenarios = {
      {"straight",
       {1, 10.5f},
       {10, 10.5f},
       Expect::Reached,
       [](const NavPath& p) {
         return p.corners.size() == 2 ? std::string{} : "a clear line needs no corner between";
       }},
      {"around the pillar",
       {2, 6},
       {8, 6},
       Expect::Reached,
       [](const NavPath& p) {
         // Around the pillar's end: at least up to y 9 (or down to 3) and back.
         return length(p.corners) > 2 * std::hypot(3.0, 3.0) - 0.1 && length(p.corners) < 12
                    ? std::string{}
                    : "length " + std::to_string(length(p.corners)) + " is not a detour round it";
       }},
      {"through the gap", {10, 2}, {16, 2}, Expect::Reached, crossesWallAtGap},
      {"back through the gap", {15, 11}, {10, 11}, Expect::Reached, crossesWallAtGap},
      {"start just outside the area",
       {-0.5f, 6},
       {2, 6},
       Expect::Reached,
       [](const NavPath& p) {
         // The first corner stays the raw start at x -0.5, so the joining point is an extra
         // corner: start, join, end makes at least three.
         return p.corners.size() >= 3 && p.corners[1].x >= 0 && p.corners[1].x < 0.5f
                    ? std::string{}
                    : "the second corner should be where the path joins the mesh";
       }},
      {"start inside the pillar", {4.5f, 6}, {2, 6}, Expect::Reached, nullptr},
      {"end inside the pillar",
       {2, 6},
       {5, 6},
       Expect::Partial,
       [](const NavPath& p) {
         // Allows x between 3.6 and 4.4, but whereItGoesWrong already rejects points from x 4 on,
         // so the path has to end in front of the face.
         const Vec2 last = p.corners.back();
         return std::abs(last.x - 4) < 0.4f && std::abs(last.y - 6) < 0.1f
                    ? std::string{}
                    : "should stop at the pillar's near face, by (3.8, 6)";
       }},
      {"end on the walled island", {10, 10}, {17.5f, 9.5f}, Expect::Partial, nullptr},
      {"start far outside", {-10, 6}, {2, 6}, Expect::NoPath, nullptr},
      {"end far outside", {2, 6}, {40, 6}, Expect::NoPath, nullptr},
      {"start not a number", {nan, 6}, {2, 6}, Expect::NoPath, nullptr},
      {"end not a number", {2, 6}, {2, nan}, Expect::NoPath, nullptr},
      {"start is end", {2, 2}, {2, 2}, Expect::Reached, nullptr},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    const std::optional<NavPath> path = mesh_->findPath(s.start, s.end);
    if (s.expect == Expect::NoPath) {
      // The message is built only when the expectation fails, which is when path holds a value, so
      // the dereference never meets an empty optional.
      EXPECT_FALSE(path) << s.name << ": expected no path, got" << describe(path->corners);
      continue;
    }
    // The lines below dereference path, hence an assert. It ends the whole test, so the scenarios
    // after a missing path do not run.
    ASSERT_TRUE(path) << s.name << ": expected a path, got none";
    const std::string corners = describe(path->corners);
    ASSERT_FALSE(path->corners.empty()) << s.name << ": no corners";
    // Compared exactly: even a start off the mesh comes back as given, not moved to the nearest
    // walkable point.
    EXPECT_EQ(path->corners.front(), s.start)
        << s.name << ": first corner is not the start:" << corners;
    EXPECT_EQ(path->partial, s.expect == Expect::Partial) << s.name << ": partial flag," << corners;
    if (s.expect == Expect::Reached) {
      EXPECT_LT((path->corners.back() - s.end).length(), 1e-3f)
          << s.name << ": does not end at the end:" << corners;
    }
    EXPECT_EQ(whereItGoesWrong(path->corners), "") << s.name << ":" << corners;
    // Scenarios with a null check rely on the general checks above alone.
    if (s.check) {
      EXPECT_EQ(s.check(*path), "") << s.name << ":" << corners;
    }
  }
}

TEST_F(NavMeshMap, NearestWalkableKeepsTheAgentRadiusFromObstacles) {
  // The point is outside the pillar but only 0.1 from its face at x 4. The answer may reach x 3.9,
  // which is 3.8 with 0.1 of tolerance. A query at (-10, -10) is too far from the mesh and gets no
  // point.
  const std::optional<Vec2> p = mesh_->nearestWalkable({3.9f, 6});
  ASSERT_TRUE(p);
  EXPECT_LE(p->x, 3.8f + 0.1f);
  EXPECT_FALSE(mesh_->nearestWalkable({-10, -10}));
}

struct BadBake {
  const char* name;
  NavBakeInput input;
  const char* reason;  // part of the error text
};

TEST(NavMeshBake, BadInputIsAnErrorNotACrash) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  NavBakeSettings zeroCell;
  zeroCell.cellSize = 0;
  NavBakeSettings wideAgent;
  wideAgent.agentRadius = 1.5f;
  NavBakeSettings hugeRadius;
  hugeRadius.agentRadius = 1000;
  // Each input is area, obstacles, settings. Similar shapes fail for different reasons: the
  // diagonal line spans a 10 x 10 extent but covers no ground, while the flat one has no height at
  // all. An agent of radius 1.5 takes 3 off a width of 2 and leaves nothing, whereas a radius of
  // 1000 is refused as a setting.
  const std::vector<BadBake> cases = {
      {"empty area", {{}, {}, {}}, "at least three points"},
      {"two points", {{{0, 0}, {5, 5}}, {}, {}}, "at least three points"},
      {"zero-area area", {{{0, 0}, {5, 5}, {10, 10}}, {}, {}}, "walkable"},
      {"flat area", {{{0, 0}, {10, 0}, {5, 0}}, {}, {}}, "no extent"},
      {"area not a number", {{{0, 0}, {nan, 0}, {5, 5}}, {}, {}}, "not finite"},
      {"obstacle not a number", {kArea, {{{1, 1}, {2, nan}, {2, 2}}}, {}}, "obstacle 0"},
      {"obstacle covers all", {kArea, {box(-1, -1, 21, 13)}, {}}, "nothing is walkable"},
      {"zero cell size", {kArea, {}, zeroCell}, "cell size"},
      {"agent wider than the area", {box(0, 0, 2, 2), {}, wideAgent}, "nothing is walkable"},
      {"radius beyond the grid", {box(0, 0, 2, 2), {}, hugeRadius}, "agent radius"},
      {"too fine a grid", {box(0, 0, 1e6f, 1e6f), {}, {}}, "too large"},
      // A field about four and a half times a battle's at the same cells: slow to bake and
      // surely a mistake.
      {"just past the largest grid", {box(0, 0, 39, 39), {}, {}}, "too large"},
  };
  for (const BadBake& c : cases) {
    std::string error;
    const std::unique_ptr<NavMesh> mesh = NavMesh::bake(c.input, &error);
    EXPECT_EQ(mesh, nullptr) << c.name << ": baked a mesh";
    EXPECT_NE(error.find(c.reason), std::string::npos)
        << c.name << ": error \"" << error << "\" does not mention \"" << c.reason << "\"";
  }
}

// Together with the 39 x 39 case above, this pins the size limit for default settings between 38
// and 39 units a side.
TEST(NavMeshBake, AFieldJustInsideTheLargestGridBakes) {
  std::string error;
  const std::unique_ptr<NavMesh> mesh = NavMesh::bake({box(0, 0, 38, 38), {}, {}}, &error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_TRUE(mesh->findPath({1, 1}, {37, 37}));
}

// An empty polygon, a point, a line and a flat triangle are accepted as obstacles, though such
// shapes fail the bake when given as the area.
TEST(NavMeshBake, DegenerateObstaclesCutNothing) {
  const std::vector<NavPolygon> obstacles = {
      {}, {{5, 5}}, {{3, 3}, {9, 3}}, {{3, 6}, {9, 6}, {6, 6}}};  // a line across the map
  std::string error;
  std::unique_ptr<NavMesh> mesh = NavMesh::bake({kArea, obstacles, {}}, &error);
  ASSERT_NE(mesh, nullptr) << error;
  // The straight way up x 6 crosses both the line at y 3 and the flat triangle at y 6. Had either
  // cut the mesh, the path would need more than its two end corners.
  const std::optional<NavPath> path = mesh->findPath({6, 2}, {6, 10});
  ASSERT_TRUE(path);
  EXPECT_EQ(path->corners.size(), 2u) << describe(path->corners);
}

TEST(NavMeshBake, ConcaveAreaBendsAroundItsInnerCorner) {
  // An L: the bottom bar and the left bar; the straight line from one tip to the other cuts
  // across the missing quarter.
  const NavPolygon l = {{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 10}, {0, 10}};
  std::string error;
  std::unique_ptr<NavMesh> mesh = NavMesh::bake({l, {}, {}}, &error);
  ASSERT_NE(mesh, nullptr) << error;
  // The midpoint of the straight line is (5.25, 5.25), well inside the missing quarter, so a
  // direct path would be wrong.
  const std::optional<NavPath> path = mesh->findPath({9, 1.5f}, {1.5f, 9});
  ASSERT_TRUE(path);
  EXPECT_FALSE(path->partial);
  // Erosion rounds the inner corner, so it may take one or two corners to turn it.
  ASSERT_GE(path->corners.size(), 3u) << describe(path->corners);
  ASSERT_LE(path->corners.size(), 4u) << describe(path->corners);
  // Visits only the corners between start and end; these must turn close to (3, 3) and stay out of
  // the quarter beyond it.
  for (size_t i = 1; i + 1 < path->corners.size(); ++i) {
    const Vec2 c = path->corners[i];
    EXPECT_LT((c - Vec2{3, 3}).length(), 0.4f) << "corner " << i << describe(path->corners);
    EXPECT_FALSE(c.x > 3 && c.y > 3)
        << "corner " << i << " is off the L" << describe(path->corners);
  }
}

TEST(NavigationSystem, AnswersNoPathWithoutAMeshAndDropsTheOldMeshOnAFailedBake) {
  Log log;
  // Has to be in place before the system is used, since the failed bake below is read back from
  // this log.
  test_support::CurrentContext context{log};

  NavigationSystem nav;
  EXPECT_FALSE(nav.findPath({1, 1}, {2, 2}));
  ASSERT_TRUE(nav.bake(kArea, kObstacles));
  EXPECT_TRUE(nav.findPath({1, 1}, {2, 2}));

  // An empty area fails after a good bake. The old mesh must go with it, or paths would be
  // answered for a map that is no longer there.
  EXPECT_FALSE(nav.bake({}, {}));
  EXPECT_FALSE(nav.hasMesh());
  EXPECT_FALSE(nav.findPath({1, 1}, {2, 2}));
  // Guards back(), which is undefined on an empty list.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("at least three points"), std::string::npos)
      << log.lines().back();

  ASSERT_TRUE(nav.bake(kArea, {}));
  nav.clear();
  EXPECT_FALSE(nav.findPath({1, 1}, {2, 2}));
}

}  // namespace
}  // namespace engine
