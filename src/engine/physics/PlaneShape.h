#pragma once
// A trigger volume flattened onto the X–Z ground plane, in world units. Plane points
// are Vec2{x, z}: Vec2::y holds the world Z coordinate.
//
// Shapes are closed sets: two shapes overlap when they share at least one point, so
// touching edges count and a zero-sized shape still overlaps whatever contains it.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind : uint8_t { Circle, Box };

// Axis-aligned bounds on the plane (Min.y / Max.y are world Z).
struct PlaneBounds {
    Vec2 Min, Max;
    bool Overlaps(const PlaneBounds& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y;
    }
};

struct PlaneShape {
    ShapeKind Kind = ShapeKind::Circle;
    Vec2 Center;
    float Radius = 0;      // circles
    Vec2 HalfSize;         // boxes: half extents along AxisX and AxisZ
    Vec2 AxisX{1, 0};      // boxes: unit direction of the box's local X on the plane
    Vec2 AxisZ{0, 1};      // boxes: unit direction of its local Z, AxisX turned +90°
    PlaneBounds Bounds;    // kept in step with the fields above by the factories

    static PlaneShape Circle(Vec2 center, float radius);
    // A box whose local X points along axisX (normalised here; a zero axis means +X).
    static PlaneShape Box(Vec2 center, Vec2 halfSize, Vec2 axisX);
    // A box turned about +Y by yawDegrees (the engine's sense: +X turns toward -Z).
    static PlaneShape BoxYaw(Vec2 center, Vec2 halfSize, float yawDegrees);

    // Exact test: circle–circle by distance, circle–box by the closest point of the box,
    // box–box by separating axes (the four edge normals).
    static bool Overlap(const PlaneShape& a, const PlaneShape& b);
    // Bounds first, then the exact test: what the contact step runs per candidate pair.
    static bool Touching(const PlaneShape& a, const PlaneShape& b) {
        return a.Bounds.Overlaps(b.Bounds) && Overlap(a, b);
    }
    // All bounds finite (and their sum too): a shape that is not takes part in no contact.
    bool IsFinite() const {
        float sum = Bounds.Min.x + Bounds.Min.y + Bounds.Max.x + Bounds.Max.y;
        return sum - sum == 0.0f;  // NaN for an infinite or NaN sum
    }
};

}  // namespace engine
