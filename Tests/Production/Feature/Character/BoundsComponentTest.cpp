#include "Feature/Character/BoundsComponent.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
struct FaceCase
{
    const char* Name;
    FVector Location;
    FRotator Rotation;
    FVector Scale;
    FVector Extent;
    FVector Expected[6];
};

// Each face centre is the box centre plus or minus one of the box's own axes times the scaled
// extent on that axis, listed +X, -X, +Y, -Y, +Z, -Z.
const FaceCase FaceCases[] = {
    {"unrotated at the origin",
     FVector::ZeroVector,
     FRotator::ZeroRotator,
     FVector(1.0),
     FVector(1.0, 2.0, 3.0),
     {{1, 0, 0}, {-1, 0, 0}, {0, 2, 0}, {0, -2, 0}, {0, 0, 3}, {0, 0, -3}}},
    {"moved and scaled per axis",
     FVector(10.0, 20.0, 30.0),
     FRotator::ZeroRotator,
     FVector(2.0, 3.0, 0.5),
     FVector(1.0, 2.0, 4.0),
     {{12, 20, 30}, {8, 20, 30}, {10, 26, 30}, {10, 14, 30}, {10, 20, 32}, {10, 20, 28}}},
    // A quarter turn of yaw points the box's X axis along world Y and its Y axis along world -X.
    {"turned a quarter of yaw",
     FVector(0.0, 0.0, 100.0),
     FRotator(0.0, 90.0, 0.0),
     FVector(1.0),
     FVector(1.0, 2.0, 3.0),
     {{0, 1, 100}, {0, -1, 100}, {-2, 0, 100}, {2, 0, 100}, {0, 0, 103}, {0, 0, 97}}},
};
} // namespace

TEST(BoundsComponent, FaceCentresFollowTheBoxAxesAndScale)
{
    for (const FaceCase& Case : FaceCases)
    {
        SCOPED_TRACE(Case.Name);
        UBoundsComponent* Bounds = NewObject<UBoundsComponent>();
        Bounds->SetBoxExtent(Case.Extent, false);
        Bounds->SetWorldTransform(FTransform(Case.Rotation.Quaternion(), Case.Location, Case.Scale));
        const TArray<FVector> Centers = Bounds->GetBoxFaceCenters();
        ASSERT_EQ(Centers.Num(), 6);
        for (int32 Index = 0; Index < 6; ++Index)
        {
            EXPECT_TRUE(Centers[Index].Equals(Case.Expected[Index], 1e-9))
                << "face " << Index << ": " << ::testing::PrintToString(Centers[Index]);
        }
        Bounds->MarkAsGarbage();
    }
}
