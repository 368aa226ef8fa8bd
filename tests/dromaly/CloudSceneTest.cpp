// The cloud's part of the scene without drawing: size steps and point sizes, and the C key,
// bound only while there is a cloud.
#include <gtest/gtest.h>

#include "CloudScene.h"
#include "CubeScene.h"
#include "Keys.h"

namespace {

class CloudScene : public ::testing::Test {
protected:
    void SetUp() override { view = ViewState{}; }
    void TearDown() override { SetCloudPoints({}); }
};

TEST_F(CloudScene, StepIsTheWholeBaseTwoLogarithmOfTheCount)
{
    const std::pair<std::uint64_t, int> steps[] = {{1, 0},    {2, 1},     {3, 1},         {4, 2},
                                                   {1023, 9}, {1024, 10}, {16777216, 24}, {std::uint64_t(1) << 40, 40}};
    for (const auto& [count, step] : steps)
        EXPECT_EQ(SizeStep(count), step) << count;
}

TEST_F(CloudScene, PointsGrowWithTheStepAndTheWindowWidth)
{
    EXPECT_FLOAT_EQ(PointSize(0, 450), 2.0f);
    EXPECT_FLOAT_EQ(PointSize(10, 450), 7.0f);
    EXPECT_FLOAT_EQ(PointSize(10, 900), 14.0f);
    EXPECT_LT(PointSize(3, 450), PointSize(4, 450));
}

TEST_F(CloudScene, CIsBoundOnlyWhileThereIsACloud)
{
    for (int key : {'C', 'c'})
        EXPECT_FALSE(HandleKey(key)) << key;
    EXPECT_FALSE(HasCloud());
    EXPECT_FALSE(CloudShown());

    SetCloudPoints({{0.25f, 0.5f, 0.75f, 3}, {1, 0, 0, 1000}});
    EXPECT_TRUE(HasCloud());
    EXPECT_TRUE(CloudShown());
    EXPECT_TRUE(HandleKey('c'));
    EXPECT_FALSE(view.showCloud);
    EXPECT_FALSE(CloudShown());
    EXPECT_TRUE(HandleKey('C'));
    EXPECT_TRUE(view.showCloud);
    // The other keys are as they were, and the table still holds nineteen.
    int count = 0;
    KeyBindings(count);
    EXPECT_EQ(count, 19);
    EXPECT_TRUE(HandleKey('b'));
    EXPECT_TRUE(view.seeThrough);
    EXPECT_FALSE(HandleKey('x'));
}

TEST_F(CloudScene, FacesArePushedBackByTheWidestPoint)
{
    view.windowWidth = 450;
    SetCloudPoints({{0.5f, 0.5f, 0.5f, 1024}, {0.1f, 0.2f, 0.3f, 1}});
    EXPECT_FLOAT_EQ(FaceOffsetUnderCloud(), PointSize(10, 450) + 1);
    SetCloudPoints({});
    EXPECT_FALSE(HasCloud());
}

} // namespace
