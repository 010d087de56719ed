// The sides in pixels a cell draws its entry's icon at: at rest, and raised under the pointer (the
// theme's larger hover rectangle). An entry image is made for both, so neither is enlarged.
#pragma once

namespace zelk {

struct IconSides {
    int rest = 0;
    int hover = 0;

    constexpr IconSides() = default;
    // One size for both: a theme whose hover rectangle is no larger, or a single drawn size.
    constexpr IconSides(int side) : rest(side), hover(side) {}  // implicit: one side stands for both
    constexpr IconSides(int restSide, int hoverSide) : rest(restSide), hover(hoverSide) {}

    // The side the image itself is made at; 0 when no drawn size is known.
    constexpr int Largest() const { return rest > hover ? rest : hover; }
    constexpr bool IsSet() const { return Largest() > 0; }
    // The resting size when it is smaller than the largest and is kept as an image of its own.
    constexpr bool HasSmallerRest() const { return rest > 0 && rest < Largest(); }

    friend constexpr bool operator==(const IconSides&, const IconSides&) = default;
};

}  // namespace zelk
