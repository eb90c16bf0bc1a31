#pragma once
#include <optional>

struct Camera;

// A camera that circles a point: yaw about the world's y axis (0 looks from +z, growing towards +x),
// elevation above the horizontal (±89 degrees, so the view never flips), distance to the centre.
// Every change is immediate. Over a floor the eye stays above it.
class OrbitCamera {
public:
    // centre: the model's box centre; radius: its bounding sphere's (above 0); floor: the height the
    // eye stays above, none to reach every side.
    OrbitCamera(const float centre[3], float radius, std::optional<float> floor);

    // The start view: from the front (+z), 35 degrees towards +x, 30 degrees up, at the distance where
    // the bounding sphere fills 80 % of the window's smaller side for this aspect (width / height).
    void frame(float aspect);
    // A drag in pixels: right turns the eye towards -x around the centre, down raises it.
    void orbit(float dxPixels, float dyPixels);
    // Wheel notches: positive moves towards the centre, by a fixed ratio each.
    void dolly(int notches);
    // A drag in pixels moves the centre in the view's plane, so that the model follows the pointer.
    void pan(float dxPixels, float dyPixels, int viewportHeight);

    // Position, unit direction and an up vector of unit length perpendicular to it; pitch 0.
    void writeTo(Camera& camera) const;
    // The same view as a level camera (up y, horizontal direction) pitched by the elevation, as the
    // fly camera holds its view.
    void writeLevelTo(Camera& camera) const;

    float distance() const { return distance_; }
    float yawDegrees() const { return yaw_; }
    float elevationDegrees() const { return elevation_; }
    // Since the last frame(): false while the start view is untouched.
    bool moved() const { return moved_; }
    float framedAspect() const { return aspect_; }

private:
    void keepAboveFloor();
    void offset(float out[3]) const;

    float home_[3];
    float centre_[3];
    float radius_;
    std::optional<float> floor_;
    float yaw_ = 0;
    float elevation_ = 0;
    float distance_ = 1;
    float framing_ = 1;
    float aspect_ = 0;
    bool moved_ = false;
};
