#pragma once
// The road's surface, its curbs and the land below, built from axis-aligned rectangles in
// a platform's own frame (y = 0 is the top of the road).
#include "content/track/TrackArt.h"

namespace content::track {

struct Rect {
    float x0, x1, z0, z1;
    float width() const { return x1 - x0; }
    float length() const { return z1 - z0; }
    Vec3 centre(float y) const { return {(x0 + x1) / 2, y, (z0 + z1) / 2}; }
};

// Stone tiles on a solid floor held up by pillars; lane marks along the longer side when
// `laneMarks` is set.
void roadSlab(GameObject& root, const Rect& r, bool laneMarks = true);
// A low solid wall along one edge, so steering cannot take the runner off the road there.
void curb(GameObject& root, const Rect& r);
// Fields and trees far below, around the road's area.
void groundUnder(GameObject& root, const Rect& road);

// The usual straight: road from z0 to z1 centred on x, with a curb on both sides.
void straight(GameObject& root, float x, float z0, float z1);
// A hole in a straight: the road stops at z0 and goes on at z1, with striped edges.
void gapEdges(GameObject& root, float x, float z0, float z1);

}  // namespace content::track
