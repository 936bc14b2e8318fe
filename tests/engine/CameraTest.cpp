/*
 * Checks that a camera's mappings between world and screen agree with each other and with the
 * matrices used for drawing, and that the main camera is chosen correctly. The parameterised
 * fixture runs its tests once in perspective and once in orthographic projection, from the same
 * tilted view. The remaining tests use plain worlds, where exact pixels and the order of cameras
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Takes away the part of the offset that runs along the ray and measures the rest. This needs a
// direction of length 1. From the origin along +z, the point (3, 4, 10) loses its 10 and leaves
// (3, 4, 0), a distance of 5. The ray counts as an endless line, so points behind its origin are
// measured too.
float DistanceToRay(const Ray& ray, glm::vec3 p) {
    glm::vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

class CameraTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        world.input().SetScreenSize({540, 960});
        camera = world.CreateObject("camera")->AddComponent<Camera>();
        camera->orthographic = GetParam();
        camera->orthographicSize = 6;
        camera->transform().SetPosition({1, 10, -5});
        // Turned about two axes, so a swapped axis or a wrong rotation order would show in the
        // results.
        camera->transform().SetEulerAngles({60, 20, 0});
    }
    World world;
    Camera* camera = nullptr;
};

}  // namespace

TEST_P(CameraTest, ScreenPointsAndRaysRoundTrip) {
    const std::vector<glm::vec3> points = {{1, 0, 1}, {-3, 0, 4}, {4, 2, 2}, {0, -1, 8}};
    for (glm::vec3 p : points) {
        glm::vec3 s = camera->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f) << "in front of the camera";
        Ray ray = camera->ScreenPointToRay(glm::vec2(s));
        // DistanceToRay below relies on this length.
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_LT(DistanceToRay(ray, p), 1e-3f) << p.x << "," << p.y << "," << p.z;
        // The z of a screen point is its depth, and it picks the one point on the pixel's ray that
        // is mapped back.
        glm::vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_LT(glm::distance(back, p), 1e-3f);
    }
}

TEST_P(CameraTest, ScreenAxesFollowTheCamera) {
    Transform& t = camera->transform();
    glm::vec3 ahead = t.Position() + t.Forward() * 10.0f;
    glm::vec3 centre = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
    // Depth is the distance along the view in world units, the same in both projections, and not a
    // clip-space value.
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint(ahead + t.Right()).x, centre.x);
    EXPECT_GT(camera->WorldToScreenPoint(ahead + t.Up()).y, centre.y);

    // The matrices the renderer draws with agree: depth grows with distance, inside -1..1.
    glm::mat4 pv = camera->ProjectionMatrix() * camera->ViewMatrix();
    glm::vec4 nearClip = pv * glm::vec4(t.Position() + t.Forward() * 2.0f, 1.0f);
    glm::vec4 farClip = pv * glm::vec4(t.Position() + t.Forward() * 50.0f, 1.0f);
    // Dividing by w matters in perspective; an orthographic projection leaves it at 1.
    float nearDepth = nearClip.z / nearClip.w, farDepth = farClip.z / farClip.w;
    EXPECT_LT(nearDepth, farDepth);
    EXPECT_GT(nearDepth, -1.0f);
    EXPECT_LT(farDepth, 1.0f);
    glm::vec4 rightClip = pv * glm::vec4(ahead + t.Right(), 1.0f);
    EXPECT_GT(rightClip.x / rightClip.w, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraProjectionTest, OrthographicSizeIsHalfTheVisibleHeight) {
    World world;
    // Size 4 shows 8 units over 1000 pixels, or 125 pixels a unit. The 500 pixel width then covers
    // 4 units, so x = 2 lies on the right edge.
    world.input().SetScreenSize({500, 1000});
    auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4;
    // Unrotated: looks along +z, so world y is screen up and world x screen right.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 4, 10}).y, 1000.0f, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, -4, 10}).y, 0.0f, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({2, 0, 10}).x, 500.0f, 1e-3f);
    // Pixel (0, 0) is the bottom-left corner. Orthographic rays run parallel, so the corner moves
    // the origin and not the direction.
    Ray ray = camera->ScreenPointToRay({0, 0});
    EXPECT_NEAR(glm::distance(ray.direction, glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
    EXPECT_NEAR(ray.origin.x, -2.0f, 1e-5f);
    EXPECT_NEAR(ray.origin.y, -4.0f, 1e-5f);
}

TEST(CameraProjectionTest, MainPrefersTheTaggedActiveCamera) {
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* plain = world.CreateObject("plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), plain);
    auto* tagged = world.CreateObject("main")->AddComponent<Camera>();
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), plain);
    auto* deep = world.CreateObject("overlay")->AddComponent<Camera>();
    deep->depth = -1;
    // Sorted by depth: the overlay was created last but comes first with -1. The inactive tagged
    // camera is left out.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{deep, plain}));
    world.DestroyImmediate(&deep->gameObject());
    // The plain camera was the last usable one, so switching off the component alone leaves no
    // main camera.
    plain->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
    {
        World other;  // only the current world's cameras count
        EXPECT_EQ(Camera::Main(), nullptr);
        other.CreateObject("c")->AddComponent<Camera>();
    }
    // The inner world is gone by now and the outer one is current again, so its camera is found
    // once more.
    plain->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), plain);
}
