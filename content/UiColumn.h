#pragma once
// Rows stacked one after another on a card: down from its top edge (rows anchored at the
// top) or up from its bottom edge (rows anchored at the bottom). Each row's place follows
// from the rows before it, so adding, removing or moving a row takes no sums by hand.

namespace content {

class Column {
public:
    // The first row's top edge `top` under the parent's top edge, then `gap` between rows.
    static Column fromTop(float top, float gap) { return {-1.0f, top, gap}; }
    // The first row's bottom edge `bottom` over the parent's bottom edge, then `gap`
    // between rows, going up.
    static Column fromBottom(float bottom, float gap) { return {1.0f, bottom, gap}; }

    // The next row of this height: the y its node is anchored at (its top edge in a column
    // from the top, its bottom edge in one from the bottom).
    float next(float height) { return next(height, gap_); }
    // The same, set `gap` from the row before in place of the column's own gap.
    float next(float height, float gap) {
        if (rows_ > 0) edge_ += gap;
        const float at = direction_ * edge_;
        edge_ += height;
        ++rows_;
        return at;
    }

private:
    Column(float direction, float start, float gap) : direction_(direction), edge_(start), gap_(gap) {}

    float direction_;  // -1 down from the top, +1 up from the bottom
    float edge_;       // how far the column has come from its edge
    float gap_;
    int rows_ = 0;
};

}  // namespace content
