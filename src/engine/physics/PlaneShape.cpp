/*
 * Builds circles and turned boxes on the ground plane and decides exactly whether two of them
 * share a point. The factories clean their input (non-negative sizes, unit axes) and derive the
 * bounds from it; the pair tests rely on those fields without checking them again. Overlap picks
 * the pair test from the two kinds.
 */
#include "engine/physics/PlaneShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool CircleCircle(const PlaneShape& a, const PlaneShape& b) {
    float r = a.Radius + b.Radius;
    return (a.Center - b.Center).SqrMagnitude() <= r * r;
}

bool CircleBox(const PlaneShape& circle, const PlaneShape& box) {
    Vec2 d = circle.Center - box.Center;
    // Closest point of the box to the circle's centre, in the box's own frame.
    float lx = std::clamp(Vec2::Dot(d, box.AxisX), -box.HalfSize.x, box.HalfSize.x);
    float lz = std::clamp(Vec2::Dot(d, box.AxisZ), -box.HalfSize.y, box.HalfSize.y);
    Vec2 closest = box.AxisX * lx + box.AxisZ * lz;
    // Both points are relative to the box's centre. A circle centre inside the box is its own
    // closest point, so the distance is then zero up to rounding.
    return (d - closest).SqrMagnitude() <= circle.Radius * circle.Radius;
}

// Half the length of the box's projection onto a unit axis.
float ProjectedRadius(const PlaneShape& box, Vec2 axis) {
    return box.HalfSize.x * std::fabs(Vec2::Dot(box.AxisX, axis)) +
           box.HalfSize.y * std::fabs(Vec2::Dot(box.AxisZ, axis));
}

bool BoxBox(const PlaneShape& a, const PlaneShape& b) {
    Vec2 d = b.Center - a.Center;
    const Vec2 axes[4] = {a.AxisX, a.AxisZ, b.AxisX, b.AxisZ};
    for (Vec2 axis : axes) {
        // Strictly greater, so touching boxes overlap: aligned half sizes of 1 with centres 2
        // apart give 2 > 2, which separates nothing.
        if (std::fabs(Vec2::Dot(d, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis))
            return false;  // a separating axis
    }
    return true;
}

}  // namespace

PlaneShape PlaneShape::Circle(Vec2 center, float radius) {
    PlaneShape s;
    s.Kind = ShapeKind::Circle;
    s.Center = center;
    s.Radius = std::fabs(radius);
    s.Bounds = {{center.x - s.Radius, center.y - s.Radius}, {center.x + s.Radius, center.y + s.Radius}};
    return s;
}

PlaneShape PlaneShape::Box(Vec2 center, Vec2 halfSize, Vec2 axisX) {
    PlaneShape s;
    s.Kind = ShapeKind::Box;
    s.Center = center;
    s.HalfSize = {std::fabs(halfSize.x), std::fabs(halfSize.y)};
    float len = axisX.Magnitude();
    // A length near zero, or NaN, fails the comparison and takes +X instead of dividing.
    s.AxisX = len > 1e-12f ? axisX / len : Vec2{1, 0};
    s.AxisZ = {-s.AxisX.y, s.AxisX.x};
    // World extents of the turned box: half size {2, 1} with AxisX {0, 1} has AxisZ {-1, 0}, so ex
    // = 1 and ez = 2.
    float ex = s.HalfSize.x * std::fabs(s.AxisX.x) + s.HalfSize.y * std::fabs(s.AxisZ.x);
    float ez = s.HalfSize.x * std::fabs(s.AxisX.y) + s.HalfSize.y * std::fabs(s.AxisZ.y);
    s.Bounds = {{center.x - ex, center.y - ez}, {center.x + ex, center.y + ez}};
    return s;
}

PlaneShape PlaneShape::BoxYaw(Vec2 center, Vec2 halfSize, float yawDegrees) {
    float a = yawDegrees * Deg2Rad;
    return Box(center, halfSize, {std::cos(a), -std::sin(a)});
}

bool PlaneShape::Overlap(const PlaneShape& a, const PlaneShape& b) {
    if (a.Kind == ShapeKind::Circle)
        return b.Kind == ShapeKind::Circle ? CircleCircle(a, b) : CircleBox(a, b);
    // CircleBox wants the circle first; overlap is symmetric, so swapping is harmless.
    return b.Kind == ShapeKind::Circle ? CircleBox(b, a) : BoxBox(a, b);
}

}  // namespace engine
