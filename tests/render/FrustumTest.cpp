/*
 * Builds a frustum from a matrix and checks which spheres, given by centre and radius, it reports
 * as touching the volume. The perspective case has no view matrix, so its centres are in camera
 * space; the orthographic one includes a view, so its centres are in world space.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Frustum.h"

namespace {

// A camera at the origin looking down +z (left-handed), 90 degrees wide, 1..100 deep.
TEST(FrustumTest, KeepsWhatTouchesTheViewAndDropsWhatLiesOutside) {
    // With 90 degrees and a square aspect the side planes are x = ±z and y = ±z.
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const render::Frustum frustum(projection);
    struct Case {
        glm::vec3 center;
        float radius;
        bool expected;
        const char* what;
    };
    // The sphere at x = 11, z = 10 has its centre outside, but only 1 / sqrt(2) = 0.71 from the
    // right plane, less than its radius of 1.
    const Case cases[] = {
        {{0, 0, 10}, 0.5f, true, "straight ahead"},
        {{0, 0, -5}, 1.0f, false, "behind the camera"},
        {{0, 0, 0.2f}, 1.0f, true, "straddling the near plane"},
        {{0, 0, 150}, 10.0f, false, "beyond the far plane"},
        {{0, 0, 105}, 10.0f, true, "reaching back over the far plane"},
        {{30, 0, 10}, 1.0f, false, "far off to the right"},
        {{11, 0, 10}, 1.0f, true, "its edge inside the right plane"},
        {{0, -30, 10}, 1.0f, false, "far below"},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.Intersects(c.center, c.radius), c.expected) << c.what;
}

TEST(FrustumTest, OrthographicBoxOfTheSun) {
    // The view looks straight down, so up has to be +z: +y would be parallel to it and give no
    // valid basis.
    const glm::mat4 sun = glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 140.0f) *
                          glm::lookAtLH(glm::vec3(0, 60, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    const render::Frustum frustum(sun);
    EXPECT_TRUE(frustum.Intersects({0, 0, 0}, 0.5f));
    // Reaches from 9.3 to 10.3, across the side at 10.
    EXPECT_TRUE(frustum.Intersects({9.8f, 0, 0}, 0.5f));
    EXPECT_FALSE(frustum.Intersects({12, 0, 0}, 0.5f));
    EXPECT_FALSE(frustum.Intersects({0, 0, -12}, 0.5f));
}

}  // namespace
