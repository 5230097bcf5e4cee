/*
 * Checks the input buffer's press, hold, release and double-click timing, then its direction and
 * axis arithmetic. Tests that need time to pass own an FBuffer, whose component stands alone
 * without a world and ages just through Tick, in steps of 1/60 s. Buffering mode changes what
 * ages: press windows and hold times stand still, while release windows go on running out.
 */
#include "Feature/Player/Input/InputBufferComponent.h"

#include "Engine/EngineBaseTypes.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Frame = 1.0f / 60.0f;

// A buffer driven frame by frame, as the engine would tick it.
struct FBuffer
{
    // Nothing else refers to the component, so it is rooted to keep garbage collection away until
    // the destructor releases it.
    FBuffer() : Buffer(NewObject<UInputBufferComponent>()) { Buffer->AddToRoot(); }
    ~FBuffer() { Buffer->RemoveFromRoot(); }
    void Tick(int32 Frames = 1)
    {
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            Buffer->TickComponent(Frame, LEVELTICK_All, nullptr);
        }
    }
    // Lets a test write Buffer->X for the component and Buffer.Tick() for the passing of time.
    UInputBufferComponent* operator->() const { return Buffer; }
    UInputBufferComponent* Buffer;
};
constexpr EPlayerInputAction Attack = EPlayerInputAction::Attack;
} // namespace

TEST(InputBuffer, PressWindowRunsOutUnlessBuffering)
{
    struct Case
    {
        bool bBuffering;
        int32 FramesPressing;
    };
    // 0.2 s minus the elapsed time stays >= 0 for 11 frames at 1/60 (float steps), then drops.
    for (const Case C : {Case{false, 12}, Case{true, 600}})
    {
        FBuffer Buffer;
        if (C.bBuffering)
        {
            Buffer->EnableBufferingInput();
        }
        // The first duration is the press window, the second the double-click interval.
        Buffer->ExecutePress(Attack, 0.2f, 0.3f);
        int32 Frames = 0;
        // The limit of 600 frames ends the loop in the buffering case, where the window never
        // closes.
        while (Buffer->IsPressing(Attack) && Frames < 600)
        {
            Buffer.Tick();
            ++Frames;
        }
        if (C.bBuffering)
        {
            EXPECT_EQ(Frames, 600) << "the window stands still while buffering";
            EXPECT_TRUE(Buffer->IsDoubleClick(Attack) == false);
        }
        else
        {
            EXPECT_GE(Frames, 11);
            EXPECT_LE(Frames, 13);
        }
    }
}

TEST(InputBuffer, HoldTimeGrowsByTwiceTheFrameTime)
{
    FBuffer Buffer;
    Buffer->ExecutePress(Attack, 0.0f, 0.3f);
    EXPECT_FALSE(Buffer->IsPressing(Attack)) << "a zero press duration records no press window";
    // 30 frames are 0.5 s of real time but count as 30 * 2 / 60 = 1.0 s of holding, so limits
    // compared with this value are reached in half the time.
    Buffer.Tick(30);
    EXPECT_NEAR(Buffer->GetHoldingDuration(Attack), 1.0f, 1e-5f);
    Buffer->ExecutePress(Attack, 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(Buffer->GetHoldingDuration(Attack), 0.0f)
        << "a press again without a release restarts it";
    EXPECT_TRUE(Buffer->IsHolding(Attack));
    Buffer.Tick(30);
    EXPECT_NEAR(Buffer->GetHoldingDuration(Attack), 1.0f, 1e-5f);
    Buffer->EnableBufferingInput();
    Buffer.Tick(30);
    EXPECT_NEAR(Buffer->GetHoldingDuration(Attack), 1.0f, 1e-5f) << "holds stand still while buffering";
    Buffer->ConsumeHold(Attack);
    EXPECT_FALSE(Buffer->IsHolding(Attack));
    EXPECT_TRUE(Buffer->HasBeenReleased(Attack));
    // ConsumeHold opened a release window of its own: it is still open after 17 frames and closed
    // after 19.
    Buffer.Tick(17);
    EXPECT_TRUE(Buffer->HasBeenReleased(Attack)) << "release windows age while buffering";
    Buffer.Tick(2);
    EXPECT_FALSE(Buffer->HasBeenReleased(Attack));
}

// With an interval of 0.3 s, 6 frames (0.1 s) make a double click and 24 frames (0.4 s) do not.
TEST(InputBuffer, SecondPressInsideTheIntervalIsADoubleClick)
{
    struct Case
    {
        int32 FramesApart;
        bool bDoubleClick;
    };
    for (const Case C : {Case{6, true}, Case{24, false}})
    {
        FBuffer Buffer;
        Buffer->ExecutePress(Attack, 0.2f, 0.3f);
        Buffer->ExecuteRelease(Attack, 0.1f);
        Buffer.Tick(C.FramesApart);
        EXPECT_FALSE(Buffer->IsDoubleClick(Attack));
        Buffer->ExecutePress(Attack, 0.2f, 0.3f);
        EXPECT_EQ(Buffer->IsDoubleClick(Attack), C.bDoubleClick) << C.FramesApart << " frames apart";
        Buffer->ExecutePress(Attack, 0.2f, 0.3f);
        // Holds for both cases: 6 frames apart the count goes 1, 2 and stays at 2; 24 frames apart
        // the second press starts again at 1 and this one makes it 2.
        EXPECT_EQ(Buffer->ActionsDoubleClick[Attack].ClickCount, 2) << "a third press never counts above 2";
        EXPECT_EQ(Buffer->ActionsInputPress.Num(), 1) << "no duplicates";
    }
}

TEST(InputBuffer, ZeroReleaseIsSeenUntilTheNextTick)
{
    FBuffer Buffer;
    Buffer->ExecutePress(Attack, 0.2f, 0.3f);
    // A zero duration still has to be visible once, or a release that falls between two ticks
    // would be lost.
    Buffer->ExecuteRelease(Attack, 0.0f);
    EXPECT_TRUE(Buffer->HasBeenReleased(Attack));
    EXPECT_FALSE(Buffer->IsHolding(Attack));
    Buffer.Tick();
    EXPECT_FALSE(Buffer->HasBeenReleased(Attack));
    EXPECT_TRUE(Buffer->HasAnyInput()) << "the press window still runs";
    Buffer->ResetAllActions();
    EXPECT_FALSE(Buffer->HasAnyInput());
}

TEST(InputBuffer, CircularDirectionFollowsTheAxes)
{
    struct Case
    {
        float Forward, Right;
        float Weight;
        FVector2D Circular, InSquare;
    };
    // Circular is the unit direction with forward as X, and the weight is the length limited to 1.
    // For (0.3, 0.4) that gives 0.5 and (0.6, 0.8); InSquare is their product times about 1.414,
    // so (0.424, 0.566), limited to 1 for a full single axis.
    const Case Cases[] = {
        {1.0f, 1.0f, 1.0f, FVector2D(0.70710678, 0.70710678), FVector2D(0.9999996, 0.9999996)},
        {0.3f, 0.4f, 0.5f, FVector2D(0.6, 0.8), FVector2D(0.4242640, 0.5656854)},
        {1.0f, 0.0f, 1.0f, FVector2D(1.0, 0.0), FVector2D(1.0, 0.0)},
        {0.0f, 0.0f, 0.0f, FVector2D(0.0, 0.0), FVector2D(0.0, 0.0)},
    };
    for (const Case& C : Cases)
    {
        FBuffer Buffer;
        // Shows that directions are still computed while buffering; Diagonal below ticks without
        // it.
        Buffer->EnableBufferingInput();
        Buffer->InputMoveForward = C.Forward;
        Buffer->InputMoveRight = C.Right;
        Buffer.Tick();
        EXPECT_NEAR(Buffer->GetInputDirectionCircularWeight(), C.Weight, 1e-6) << C.Forward << "," << C.Right;
        EXPECT_NEAR(Buffer->GetInputDirectionCircular().X, C.Circular.X, 1e-6);
        EXPECT_NEAR(Buffer->GetInputDirectionCircular().Y, C.Circular.Y, 1e-6);
        EXPECT_NEAR(Buffer->GetInputDirectionCircularInSquare().X, C.InSquare.X, 1e-6);
        EXPECT_NEAR(Buffer->GetInputDirectionCircularInSquare().Y, C.InSquare.Y, 1e-6);
    }
    FBuffer Diagonal;
    Diagonal->InputMoveForward = 1.0f;
    Diagonal->InputMoveRight = 1.0f;
    Diagonal.Tick();
    EXPECT_LT(Diagonal->GetInputDirectionCircularInSquare().X, 1.0)
        << "the factor is slightly below the root of two";
}

TEST(InputBuffer, CalulateInputRangeQuantisesAnAxis)
{
    struct Case
    {
        float Value, Tolerance, Walk, Expected;
    };
    // Below the tolerance a non-zero value becomes the walk value, above it a full 1, both with
    // the sign kept. Zero stays zero, and a value equal to the tolerance comes back unchanged.
    const Case Cases[] = {
        {0.05f, 0.1f, 0.3f, 0.3f}, {-0.2f, 0.1f, 0.3f, -1.0f},  {0.0f, 0.1f, 0.3f, 0.0f},
        {0.1f, 0.1f, 0.3f, 0.1f},  {-0.05f, 0.1f, 0.3f, -0.3f},
    };
    for (const Case& C : Cases)
    {
        EXPECT_EQ(UInputBufferComponent::CalulateInputRange(C.Value, C.Tolerance, C.Walk), C.Expected)
            << C.Value;
    }
}

TEST(InputBuffer, WalkToggleNestsAndNeverGoesBelowZero)
{
    FBuffer Buffer;
    // If this went to -1, the two calls with true would reach just 1 and the next false would
    // already end the walk.
    Buffer->SetWalkToggle(false);
    EXPECT_EQ(Buffer->WalkToggleCount, 0);
    Buffer->SetWalkToggle(true);
    Buffer->SetWalkToggle(true);
    Buffer->SetWalkToggle(false);
    EXPECT_TRUE(Buffer->IsWalkToggle());
    Buffer->SetWalkToggle(false);
    EXPECT_FALSE(Buffer->IsWalkToggle());
}

TEST(InputBuffer, TicksWhilePausedAndCountsEveryAction)
{
    FBuffer Buffer;
    EXPECT_TRUE(Buffer->PrimaryComponentTick.bTickEvenWhenPaused);
    EXPECT_EQ(Buffer->InputActionCounts.Num(), PlayerInputActionCount);
}
