#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The map is flat: Recast's up axis (y) carries nothing, map x is Recast x and map y is Recast z.
constexpr float kCellHeight = 0.1f;
constexpr float kGroundBottom = -1.0f;
constexpr float kGroundTop = 1.0f;
constexpr int kWalkableHeightCells = 3;  // Recast's minimum; there are no ceilings on a flat map
constexpr int kWalkableClimbCells = 1;
// A battle field is about 34,000 cells; a grid several times that is a mistake of units, not a
// map. Refusing it keeps any scene's bake under a tenth of a second, even in a sanitizer build,
// where 450,000 cells took a quarter of a second.
constexpr int kMaxCells = 150'000;
constexpr float kMaxContourError = 0.5f;     // cells; coarser outlines cut corners of obstacles
constexpr unsigned short kWalkableFlag = 1;  // Detour's default filter skips polygons without flags
constexpr float kDetailSampleCells = 6.0f;
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;
constexpr float kSamePointTolerance = 1e-3f;

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool allFinite(const NavPolygon& polygon) {
  return std::all_of(polygon.begin(), polygon.end(), finite);
}

// Even-odd rule, so either winding works and a polygon of zero area contains nothing.
bool polygonContains(const NavPolygon& polygon, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

bool fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

bool validSettings(const NavBakeSettings& s, std::string* error) {
  if (!(std::isfinite(s.cellSize) && s.cellSize > 0.0f)) {
    return fail(error, "cell size must be a positive number");
  }
  if (!(std::isfinite(s.agentRadius) && s.agentRadius >= 0.0f)) {
    return fail(error, "agent radius must be zero or more");
  }
  if (!(std::isfinite(s.snapDistance) && s.snapDistance >= 0.0f)) {
    return fail(error, "snap distance must be zero or more");
  }
  if (!(std::isfinite(s.minIslandArea) && s.minIslandArea >= 0.0f)) {
    return fail(error, "minimum island area must be zero or more");
  }
  if (std::ceil(s.agentRadius / s.cellSize) >= 255.0f) {
    return fail(error, "agent radius is too large for the cell size");
  }
  return true;
}

bool validInput(const NavBakeInput& input, std::string* error) {
  if (!validSettings(input.settings, error)) return false;
  if (input.area.size() < 3) return fail(error, "walkable area needs at least three points");
  if (!allFinite(input.area)) return fail(error, "walkable area has a point that is not finite");
  for (size_t i = 0; i < input.obstacles.size(); ++i) {
    if (!allFinite(input.obstacles[i])) {
      return fail(error, "obstacle " + std::to_string(i) + " has a point that is not finite");
    }
  }
  return true;
}

// An outline with its bounding box, so that most cells are told apart without the edge walk.
struct Outline {
  const NavPolygon* points;
  Vec2 lo, hi;

  explicit Outline(const NavPolygon& p) : points(&p), lo(p[0]), hi(p[0]) {
    for (Vec2 q : p) {
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
  }
  bool contains(Vec2 q) const {
    return q.x >= lo.x && q.x <= hi.x && q.y >= lo.y && q.y <= hi.y && polygonContains(*points, q);
  }
};

// Marks every cell whose centre lies outside the area or inside an obstacle as not walkable.
// This runs before erosion so that the agent radius keeps fighters off obstacles too.
void markWalkableCells(const NavBakeInput& input, rcCompactHeightfield& chf) {
  const Outline area(input.area);
  std::vector<Outline> cutters;
  for (const NavPolygon& obstacle : input.obstacles) {
    if (obstacle.size() >= 3) cutters.emplace_back(obstacle);
  }
  for (int z = 0; z < chf.height; ++z) {
    for (int x = 0; x < chf.width; ++x) {
      const Vec2 centre{chf.bmin[0] + (x + 0.5f) * chf.cs, chf.bmin[2] + (z + 0.5f) * chf.cs};
      bool walkable = area.contains(centre);
      for (size_t k = 0; walkable && k < cutters.size(); ++k) {
        if (cutters[k].contains(centre)) walkable = false;
      }
      if (walkable) continue;
      const rcCompactCell& cell = chf.cells[x + z * chf.width];
      for (unsigned i = cell.index, end = cell.index + cell.count; i < end; ++i) {
        chf.areas[i] = RC_NULL_AREA;
      }
    }
  }
}

}  // namespace

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::bake(const NavBakeInput& input, std::string* error) {
  if (!validInput(input, error)) return nullptr;
  const NavBakeSettings& s = input.settings;

  Vec2 lo = input.area[0];
  Vec2 hi = input.area[0];
  for (Vec2 p : input.area) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const double cellsX = std::ceil((static_cast<double>(hi.x) - lo.x) / s.cellSize);
  const double cellsY = std::ceil((static_cast<double>(hi.y) - lo.y) / s.cellSize);
  if (cellsX < 1 || cellsY < 1) {
    fail(error, "walkable area has no extent");
    return nullptr;
  }
  if (cellsX * cellsY > kMaxCells) {
    fail(error, "walkable area is too large for the cell size");
    return nullptr;
  }
  const int width = static_cast<int>(cellsX);
  const int height = static_cast<int>(cellsY);
  const float bmin[3] = {lo.x, kGroundBottom, lo.y};
  const float bmax[3] = {lo.x + width * s.cellSize, kGroundTop, lo.y + height * s.cellSize};

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, s.cellSize, kCellHeight)) {
    fail(error, "out of memory for the height field");
    return nullptr;
  }
  // One ground quad over the whole grid; the triangles wind so that they face up, else Recast
  // sees their back and finds nothing walkable.
  const float ground[12] = {bmin[0], 0, bmin[2], bmax[0], 0, bmin[2],
                            bmax[0], 0, bmax[2], bmin[0], 0, bmax[2]};
  const int triangles[6] = {0, 3, 2, 0, 2, 1};
  const unsigned char groundAreas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  if (!rcRasterizeTriangles(&ctx, ground, 4, triangles, groundAreas, 2, *solid)) {
    fail(error, "could not rasterise the ground");
    return nullptr;
  }
  // rcFilterLedgeSpans is left out on purpose: on a flat map it only eats the border and the
  // edges of holes.

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, kWalkableHeightCells, kWalkableClimbCells, *solid, *chf)) {
    fail(error, "could not build the compact height field");
    return nullptr;
  }
  solid.reset();
  markWalkableCells(input, *chf);

  const int radiusCells = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  if (radiusCells > 0 && !rcErodeWalkableArea(&ctx, radiusCells, *chf)) {
    fail(error, "could not erode the walkable area");
    return nullptr;
  }
  const float cellArea = s.cellSize * s.cellSize;
  const int minRegionCells = static_cast<int>(s.minIslandArea / cellArea);
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, minRegionCells, std::max(minRegionCells, 20))) {
    fail(error, "could not partition the walkable area");
    return nullptr;
  }

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, kMaxContourError, 0, *contours)) {
    fail(error, "could not trace the outlines of the walkable area");
    return nullptr;
  }
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *polys)) {
    fail(error, "could not build the polygon mesh");
    return nullptr;
  }
  if (polys->npolys == 0) {
    fail(error, "nothing is walkable once obstacles and the agent radius are taken away");
    return nullptr;
  }
  // A sample distance of 0 (no height samples, all a flat map needs) sends this Recast build into
  // an unbounded loop; a coarse sampling costs little on flat ground.
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *chf, kDetailSampleCells * s.cellSize, 1.0f, *detail)) {
    fail(error, "could not build the detail mesh");
    return nullptr;
  }
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = kWalkableFlag;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  std::copy(polys->bmin, polys->bmin + 3, params.bmin);
  std::copy(polys->bmax, polys->bmax + 3, params.bmax);
  params.walkableHeight = kWalkableHeightCells * kCellHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = kWalkableClimbCells * kCellHeight;
  params.cs = s.cellSize;
  params.ch = kCellHeight;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    fail(error, "could not build the navigation data");
    return nullptr;
  }
  std::unique_ptr<NavMesh> result(new NavMesh());
  result->settings_ = s;
  result->polygonCount_ = polys->npolys;
  result->mesh_ = dtAllocNavMesh();
  if (!result->mesh_ || dtStatusFailed(result->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh takes the data only when it loads
    fail(error, "could not load the navigation data");
    return nullptr;
  }
  result->query_ = dtAllocNavMeshQuery();
  if (!result->query_ || dtStatusFailed(result->query_->init(result->mesh_, 2048))) {
    fail(error, "could not prepare path queries");
    return nullptr;
  }
  return result;
}

namespace {

struct Snapped {
  dtPolyRef ref = 0;
  float pos[3] = {0, 0, 0};
};

std::optional<Snapped> snap(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vec2 p,
                            float distance) {
  if (!finite(p)) return std::nullopt;
  const float centre[3] = {p.x, 0.0f, p.y};
  const float extents[3] = {distance, kGroundTop - kGroundBottom, distance};
  Snapped s;
  if (dtStatusFailed(query.findNearestPoly(centre, extents, &filter, &s.ref, s.pos)) || !s.ref) {
    return std::nullopt;
  }
  return s;
}

Vec2 planar(const float* pos) { return {pos[0], pos[2]}; }

bool samePoint(Vec2 a, Vec2 b) { return (a - b).length() <= kSamePointTolerance; }

}  // namespace

std::optional<Vec2> NavMesh::nearestWalkable(Vec2 p) {
  const dtQueryFilter filter;
  const std::optional<Snapped> s = snap(*query_, filter, p, settings_.snapDistance);
  if (!s) return std::nullopt;
  return planar(s->pos);
}

std::optional<NavPath> NavMesh::findPath(Vec2 start, Vec2 end) {
  const dtQueryFilter filter;
  const std::optional<Snapped> from = snap(*query_, filter, start, settings_.snapDistance);
  const std::optional<Snapped> to = snap(*query_, filter, end, settings_.snapDistance);
  if (!from || !to) return std::nullopt;

  dtPolyRef route[kMaxPathPolygons];
  int routeLength = 0;
  const dtStatus status = query_->findPath(from->ref, to->ref, from->pos, to->pos, &filter, route,
                                           &routeLength, kMaxPathPolygons);
  if (dtStatusFailed(status) || routeLength == 0) return std::nullopt;

  NavPath path;
  float target[3] = {to->pos[0], to->pos[1], to->pos[2]};
  // A partial route stops on the polygon nearest to the end; walk to that polygon's nearest point.
  if (dtStatusDetail(status, DT_PARTIAL_RESULT) || route[routeLength - 1] != to->ref) {
    path.partial = true;
    query_->closestPointOnPoly(route[routeLength - 1], to->pos, target, nullptr);
  }
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(from->pos, target, route, routeLength, corners,
                                              nullptr, nullptr, &cornerCount, kMaxCorners))) {
    return std::nullopt;
  }
  path.corners.push_back(start);
  if (!samePoint(planar(from->pos), start)) path.corners.push_back(planar(from->pos));
  // The straight path starts on the snapped start, which is already in the list.
  for (int i = 1; i < cornerCount; ++i) path.corners.push_back(planar(&corners[i * 3]));
  if (cornerCount <= 1 && !samePoint(planar(target), path.corners.back())) {
    path.corners.push_back(planar(target));
  }
  if (!samePoint(planar(target), end)) path.partial = true;
  return path;
}

}  // namespace engine
