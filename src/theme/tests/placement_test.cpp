/*
 * Tests how theme placements become pixel rectangles and points within a parent rectangle. A
 * positive absolute value counts from the near edge. A negative one counts from the far edge, with
 * -1 the edge itself. A percentage drops its sign and is taken of the parent's extent through the
 * float 0.01f, which truncates results a pixel short. ResolveRect cuts extents wider than the
 * parent and centres by separately passed flags, and ResolvePoint centres only when given a size.
 * Arithmetic saturates at 32 bits. ScalePlacement and ScaleCoordinate scale absolute values for a
 * display scale and leave percentages as they are.
 */
#include "theme/placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zelk {
namespace {

// 400 by 300 at the origin, the parent for most cases.
constexpr Rect kLayout{0, 0, 400, 300};

Placement Declared(int x1, int y1, int x2, int y2, std::uint32_t flags = 0) {
    Placement p;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.flags = flags;
    return p;
}

// The argument order is x1, x2, y1, y2, not the order of the corners.
Placement WithPercent(Placement p, bool x1, bool x2, bool y1, bool y2) {
    p.percent = PercentFlags{x1, x2, y1, y2};
    return p;
}

TEST(ResolveAxisTest, AbsolutePercentAndFarEdgeValues) {
    struct Case {
        int value;
        bool percent;
        Rect parent;
        int x;  // ResolveX
        int y;  // ResolveY
    };
    // -10 resolves as right + 1 + value = 400 + 1 - 10 = 391. 50 % is 400 * 50 * 0.0099999998 =
    // 199.99, truncated to 199. In the parent 200 wide from 100, 33 % gives 65.99, so 65, and 100
    // + 65 = 165. -5 gives 300 + 1 - 5 = 296.
    const Case cases[] = {
        {10, false, kLayout, 10, 10},
        {-10, false, kLayout, 391, 291},
        {-1, false, kLayout, 400, 300},
        {0, true, kLayout, 0, 0},
        {50, true, kLayout, 199, 149},   // 0.01f is below 0.01: whole results lose a pixel
        {100, true, kLayout, 399, 299},
        {-25, true, kLayout, 99, 74},    // the sign of a percentage is dropped
        {-100, true, kLayout, 399, 299},
        {33, true, {100, 50, 300, 150}, 100 + 65, 50 + 32},
        {-5, false, {100, 50, 300, 150}, 296, 146},
        // An empty parent: absolute values stay, -1 is the edge, every percentage is 0.
        {7, false, {}, 7, 7},
        {-1, false, {}, 0, 0},
        {80, true, {}, 0, 0},
        {-80, true, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.percent ? "%" : ""));
        EXPECT_EQ(ResolveX(c.value, c.percent, c.parent), c.x);
        EXPECT_EQ(ResolveY(c.value, c.percent, c.parent), c.y);
    }
}

TEST(ResolveRectTest, DeclaredRectsAgainstTheLayout) {
    struct Case {
        const char* what;
        Placement placement;
        std::optional<CenteringSize> size;
        Rect expected;
    };
    // A 500-wide rectangle exceeds the 400-wide parent and is cut to end at its edge. One only 100
    // wide is kept even where it runs past the edge.
    const Case cases[] = {
        {"far-edge right", Declared(10, 0, -10, 10), {}, {10, 0, 391, 10}},
        {"right edge itself", Declared(10, 0, -1, 10), {}, {10, 0, 400, 10}},
        {"percent", WithPercent(Declared(50, 0, 100, 100), true, true, false, true), {}, {199, 0, 399, 299}},
        {"negative percent", WithPercent(Declared(-25, 0, 300, 10), true, false, false, false), {}, {99, 0, 300, 10}},
        {"wider than the parent", Declared(0, 0, 500, 100), {}, {0, 0, 400, 100}},
        {"taller than the parent", Declared(5, 0, 50, 400), {}, {5, 0, 50, 300}},
        {"narrower but sticking out stays", Declared(350, 0, 450, 10), {}, {350, 0, 450, 10}},
        {"counted from the far edge", Declared(-50, 0, -1, 10), {}, {351, 0, 400, 10}},
        {"centred, odd width loses a pixel", Declared(0, 0, 101, 20, kCenterHorizontally), {}, {150, 0, 250, 20}},
        {"centred both ways by size", Declared(0, 0, 100, 20, kCenterHorizontally | kCenterVertically),
         CenteringSize{40, 30}, {180, 135, 220, 165}},
        {"centred vertically only", Declared(3, 0, 9, 50, kCenterVertically), {}, {3, 125, 9, 175}},
        {"root", Declared(0, 0, -1, -1), {}, kLayout},
        // An inverted rectangle centres by its extent without the sign, so it comes out upright.
        {"inverted centred", Declared(300, 0, 100, 10, kCenterHorizontally), {}, {100, 0, 300, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResolveRect(c.placement, kLayout, c.placement.flags, c.size), c.expected);
    }
}

// Only the flags argument counts, and the placement's own flags are ignored.
TEST(ResolveRectTest, FlagsArePassedSeparatelyFromThePlacement) {
    const Placement centred = Declared(0, 0, 100, 20, kCenterHorizontally | kCenterVertically);
    EXPECT_EQ(ResolveRect(centred, kLayout, 0), (Rect{0, 0, 100, 20}));
    EXPECT_EQ(ResolveRect(Declared(0, 0, 100, 20), kLayout, kCenterHorizontally), (Rect{150, 0, 250, 20}));
}

// In the 200 by 100 cell, 10 % gives 19.99, so 19, and 9.99, so 9, giving 119 and 109. -10 counts
// from 300, giving 291. 50 % of 100 gives 49, plus 100 is 149.
TEST(ResolveRectTest, ResolvesWithinAnOffsetParent) {
    const Rect cell{100, 100, 300, 200};
    EXPECT_EQ(ResolveRect(Declared(0, 0, -1, -1), cell, 0), cell);
    EXPECT_EQ(ResolveRect(WithPercent(Declared(10, 10, -10, 50), true, false, true, true), cell, 0),
              (Rect{119, 109, 291, 149}));
    EXPECT_EQ(ResolveRect(Declared(0, 0, 40, 20, kCenterHorizontally | kCenterVertically), cell,
                          kCenterHorizontally | kCenterVertically),
              (Rect{180, 140, 220, 160}));
}

// With a size of 60 by 20, x = 100 + 10 + 100 - 30 = 180 and y = 100 + 10 + 50 - 10 = 150. Without
// a size the point stays at 110, 110.
TEST(ResolvePointTest, CentresByTheParentsHalfExtentOnlyWithASize) {
    const Rect parent{100, 100, 300, 200};
    PolygonPoint point;
    point.x = 10;
    point.y = 10;
    EXPECT_EQ(ResolvePoint(point, parent, kCenterHorizontally, CenteringSize{60, 20}), (Point{180, 110}));
    EXPECT_EQ(ResolvePoint(point, parent, kCenterHorizontally | kCenterVertically), (Point{110, 110}));
    EXPECT_EQ(ResolvePoint(point, parent, kCenterVertically, CenteringSize{60, 20}), (Point{110, 150}));

    // 50 % of 200 is 99 from 100, giving 199. -1 is the bottom edge, 200.
    PolygonPoint percent;
    percent.x = 50;
    percent.xPercent = true;
    percent.y = -1;
    EXPECT_EQ(ResolvePoint(percent, parent, 0), (Point{199, 200}));
}

TEST(ResolveRectTest, AbsurdCoordinatesSaturateInsteadOfOverflowing) {
    // Its extent, 4294967295, does not fit in 32 bits.
    const Rect huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    // Far-edge counting and percentages of the widest parent stay inside 32 bits.
    EXPECT_EQ(ResolveX(INT_MIN, false, kLayout), 400 + 1 + static_cast<long long>(INT_MIN));
    // 10 + INT_MAX would overflow and stops at INT_MAX.
    EXPECT_EQ(ResolveX(INT_MAX, false, Rect{10, 0, 20, 0}), INT_MAX);
    EXPECT_EQ(ResolveX(-1, false, huge), INT_MAX);
    EXPECT_EQ(ResolveX(INT_MAX, true, huge), INT_MAX);
    EXPECT_EQ(ResolveX(INT_MIN, true, huge), INT_MAX);
    // 100 % of the widest parent: trunc(100 * 0.0099999998 * 4294967295) = 4294967199.
    EXPECT_EQ(ResolveX(100, true, huge), 2147483551);

    const Rect all = ResolveRect(Declared(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kCenterHorizontally | kCenterVertically),
                                 huge, kCenterHorizontally | kCenterVertically, CenteringSize{INT_MIN, INT_MAX});
    // Resolves to (0, 0, -1, -1); centred by half the parent's extent and half the given size.
    EXPECT_EQ(all, (Rect{-1 - (1 << 30), 1073741822, (1 << 30) - 1, -1073741824}));
    const Point p = ResolvePoint(PolygonPoint{INT_MAX, INT_MIN, false, false, 3}, huge, 3, CenteringSize{INT_MIN, INT_MIN});
    EXPECT_EQ(p, (Point{INT_MAX, INT_MAX}));
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// A rect declared at 100 % and resolved at 200 % against a parent twice as large lands on twice
// the pixels: near-edge offsets, far-edge offsets (-1 stays the edge) and percentages alike.
TEST(ScalePlacementTest, ResolvedAtTwiceTheScaleInATwiceAsLargeParentIsTwiceTheRect) {
    // Scaling -11 gives -21. At 400 wide it resolves to 390, and at 800 wide to 800 + 1 - 21 =
    // 780, exactly twice.
    const DisplayScale at200 = DisplayScale::FromPercent(200);
    const Placement cases[] = {Declared(10, 5, -11, -6), Declared(0, 0, -1, -1), Declared(3, 40, 50, 60)};
    for (const Placement& declared : cases) {
        const Rect small = ResolveRect(declared, kLayout, declared.flags);
        const Rect large = ResolveRect(ScalePlacement(declared, at200), Rect{0, 0, 800, 600}, declared.flags);
        EXPECT_EQ(large, (Rect{small.left * 2, small.top * 2, small.right * 2, small.bottom * 2}))
            << declared.x1 << "," << declared.y1 << "," << declared.x2 << "," << declared.y2;
    }
    // Percentages x1 and x2 and y2 are kept, and only the absolute y1 doubles from 10 to 20.
    Placement percent = Declared(25, 10, -25, 90);
    percent.percent = PercentFlags{true, true, false, true};
    const Placement scaled = ScalePlacement(percent, at200);
    EXPECT_EQ(scaled.x1, 25);
    EXPECT_EQ(scaled.x2, -25);
    EXPECT_EQ(scaled.y1, 20);
    EXPECT_EQ(scaled.y2, 90);
}

// A negative value is scaled as its distance inside the far edge. For -2 at 150 %, 1 becomes 1.5,
// rounded to 2, giving -3. For -11 at 300 %, 10 becomes 30, giving -31. INT_MIN saturates, and a
// percentage comes back unchanged.
TEST(ScalePlacementTest, FarEdgeDistancesScaleWithTheNearEdgeRounding) {
    struct Case {
        int percent;
        int value;
        int scaled;
    };
    // -3 lies 2 pixels inside the far edge: 2.5 at 125 % rounds to 3, so -4; 3.5 at 175 % to 4, -5.
    const Case cases[] = {{125, -1, -1}, {125, -3, -4}, {175, -3, -5}, {150, -2, -3}, {300, -11, -31},
                          {125, 2, 3},   {175, 2, 4},   {100, -3, -3}, {300, INT_MIN, INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleCoordinate(c.value, false, DisplayScale::FromPercent(c.percent)), c.scaled)
            << c.percent << " % of " << c.value;
        EXPECT_EQ(ScaleCoordinate(c.value, true, DisplayScale::FromPercent(c.percent)), c.value);
    }
    // x is absolute, -3, so at 150 % it becomes -4. y is a percentage and stays 6, and the flags
    // pass through.
    PolygonPoint point{-3, 6, false, true, kCenterHorizontally};
    const PolygonPoint scaled = ScalePolygonPoint(point, DisplayScale::FromPercent(150));
    EXPECT_EQ(scaled.x, -4);
    EXPECT_EQ(scaled.y, 6);
    EXPECT_EQ(scaled.flags, kCenterHorizontally);
}

}  // namespace
}  // namespace zelk
