#pragma once

#include <cstdint>
#include <vector>

#include "ColourCloud.h"

// A picture's colours as points inside the cube: each point sits at its colour and is drawn in
// it, larger the more pixels it stands for. Points of one size are drawn from one array.

// Takes the points to draw. Without any (as at start) nothing is drawn and C is not bound.
void SetCloudPoints(const std::vector<CloudPoint>& points);
bool HasCloud();

// A count's size step: the whole part of its base-2 logarithm (1 pixel is step 0).
int SizeStep(std::uint64_t count);
// The diameter in pixels of a step's points; it follows the window width as the lines do.
float PointSize(int step, float windowWidth);

// While the cloud shows, the faces are dimmed to this fraction of their colours: a point whose
// colour lies on a face would otherwise vanish into it.
inline constexpr float FaceShadeUnderCloud = 0.3f;
bool CloudShown();
// The polygon-offset factor that pushes the filled faces back far enough behind a point lying
// on one of them for the whole of the widest point to show: a square of side s spans at most
// s times the face's steepest depth slope.
float FaceOffsetUnderCloud();

// The points in the current model-view, while the cloud shows.
void DrawCloud();
