/*
 * Spawns Niagara effects in a real test world and checks when they finish and what becomes of the
 * component afterwards. The fixture builds a game, a system with a 1 s duration and 0.5 s
 * particles, and a listener that counts finished events. Spawn binds that listener to a new
 * component, and FramesUntilFinished ticks the world until the count leaves zero. The count is
 * shared by the effects spawned in a test, so it has to be set back to 0 before another effect is
 * timed.
 */
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Counts the finished events of the effects it listens to.
class UTestEffectListener : public UObject
{
    DECLARE_CLASS(UTestEffectListener, UObject)
public:
    int32 Finished = 0;
    void HandleFinished(UNiagaraComponent* Component)
    {
        (void)Component;
        ++Finished;
    }
};

IMPLEMENT_CLASS(UTestEffectListener, "/Script/NiagaraTests")
{
    // In Unreal a dynamic delegate reaches its handler through reflection, so the handler that
    // Spawn passes to AddDynamic is registered here by name.
    REFLECT_FUNCTION(Class, HandleFinished, {"Component"});
}

namespace
{
class FNiagaraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use Game, System
        // and Listener without checking them.
        ASSERT_TRUE(Game->IsReady());
        System = NewObject<UNiagaraSystem>(Game->GameInstance(), FName(TEXT("NS_HitSpark")));
        System->Duration = 1.0f;
        System->ParticleLifetime = 0.5f;
        Listener = NewObject<UTestEffectListener>(Game->GameInstance());
    }
    void TearDown() override { Game.Reset(); }

    UNiagaraComponent* Spawn(bool bAutoDestroy = false, ENCPoolMethod Pooling = ENCPoolMethod::None)
    {
        // The component is activated by the spawn call itself and the listener is bound only
        // afterwards, so a finish inside the call would not be counted.
        UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAtLocation(
            Game->World(), System, FVector(1.0, 2.0, 3.0), FRotator::ZeroRotator, FVector(1.0), bAutoDestroy,
            true, Pooling);
        if (Component)
        {
            Component->OnSystemFinished.AddDynamic(Listener, &UTestEffectListener::HandleFinished);
        }
        return Component;
    }
    // Frames of 1/60 s until the effect finishes (at most Limit).
    int32 FramesUntilFinished(int32 Limit = 600)
    {
        // The tick comes before the check, so the result is the number of ticks run, starting at
        // 1. If Finished is already above zero on entry, the answer is 1 whatever the effect does.
        for (int32 Frame = 1; Frame <= Limit; ++Frame)
        {
            Game->TickFrames(1);
            if (Listener->Finished > 0)
            {
                return Frame;
            }
        }
        // -1 means that Limit ran out; it can't equal an expected frame count, so a stuck effect
        // fails the comparison instead of hanging the test.
        return -1;
    }

    TUniquePtr<FEngineTestFixture> Game;
    UNiagaraSystem* System = nullptr;
    UTestEffectListener* Listener = nullptr;
};

TEST_F(FNiagaraTest, EffectFinishesAfterItsDurationAndParticleLifeScaledByTimeDilation)
{
    struct FCase
    {
        float Dilation;
        // The 1.5 s of effect time divided by the dilation, at 60 frames per second: 1.5 / 0.5 = 3
        // s gives 180 frames, and 1.5 / 2 = 0.75 s gives 45.
        int32 ExpectedFrames;
    };
    // Duration 1 s plus particles living 0.5 s: 90 frames at 60 per second.
    for (const FCase& Case : {FCase{1.0f, 90}, FCase{0.5f, 180}, FCase{2.0f, 45}})
    {
        SCOPED_TRACE(Case.Dilation);
        Listener->Finished = 0;
        UNiagaraComponent* Effect = Spawn();
        ASSERT_NE(Effect, nullptr);
        Effect->SetCustomTimeDilation(Case.Dilation);
        EXPECT_TRUE(Effect->IsActive());
        EXPECT_EQ(FramesUntilFinished(), Case.ExpectedFrames);
        EXPECT_TRUE(Effect->IsComplete());
        // Ten frames past the end show that the finished event is not sent a second time.
        Game->TickFrames(10);
        EXPECT_EQ(Listener->Finished, 1);
    }
}

TEST_F(FNiagaraTest, GracefulDeactivateWaitsForTheParticlesAndImmediateEndsAtOnce)
{
    UNiagaraComponent* Graceful = Spawn();
    Game->TickFrames(6);
    Graceful->Deactivate();
    EXPECT_FALSE(Graceful->IsComplete());
    // Six frames are only 0.1 s into the 1 s duration. Deactivating cuts off the remaining 0.9 s,
    // and the 0.5 s particle life is what is left to wait for: 30 frames, not 84.
    EXPECT_EQ(FramesUntilFinished(), 30);

    Listener->Finished = 0;
    UNiagaraComponent* Immediate = Spawn();
    Game->TickFrames(6);
    Immediate->DeactivateImmediate();
    EXPECT_TRUE(Immediate->IsComplete());
    // No tick runs between the call and this check, so the event must be sent from within
    // DeactivateImmediate.
    EXPECT_EQ(Listener->Finished, 1);

    // Activating with reset starts the timeline over.
    Listener->Finished = 0;
    Immediate->Activate(true);
    EXPECT_EQ(FramesUntilFinished(), 90);
}

TEST_F(FNiagaraTest, SpawnOptionsDecideWhatHappensWhenTheEffectEnds)
{
    // A weak pointer, because this component destroys itself when it ends and a raw pointer
    // couldn't be asked about that later.
    const TWeakObjectPtr<UNiagaraComponent> Destroyed = Spawn(true);
    UNiagaraComponent* Pooled = Spawn(false, ENCPoolMethod::AutoRelease);
    Pooled->SetVariableFloat(TEXT("User.Intensity"), 3.0f);
    // Written with the User. prefix and read without it: both spellings must reach the same
    // parameter.
    EXPECT_FLOAT_EQ(Pooled->GetVariableFloat(TEXT("Intensity")), 3.0f);
    // 100 frames lie past the 90 that both effects need, so both have ended before the checks.
    Game->TickFrames(100);
    EXPECT_FALSE(Destroyed.IsValid());
    ASSERT_TRUE(IsValid(Pooled));
    EXPECT_EQ(UNiagaraFunctionLibrary::GetNumPooledComponents(Game->World()), 1);
    // The next pooled spawn of the same system reuses it, with its parameters reset.
    UNiagaraComponent* Reused = Spawn(false, ENCPoolMethod::AutoRelease);
    EXPECT_EQ(Reused, Pooled);
    EXPECT_TRUE(Reused->IsActive());
    EXPECT_FLOAT_EQ(Reused->GetVariableFloat(TEXT("Intensity")), 0.0f);
    // The count covers components resting in the pool, so drawing the only one brings it from 1
    // back to 0.
    EXPECT_EQ(UNiagaraFunctionLibrary::GetNumPooledComponents(Game->World()), 0);
    EXPECT_EQ(Reused->GetComponentLocation(), FVector(1.0, 2.0, 3.0));

    // With auto activation off the component is still made and returned, but stays inactive even
    // though it is set to destroy itself.
    UNiagaraComponent* Dormant = UNiagaraFunctionLibrary::SpawnSystemAtLocation(
        Game->World(), System, FVector::ZeroVector, FRotator::ZeroRotator, FVector(1.0), true, false);
    ASSERT_NE(Dormant, nullptr);
    EXPECT_FALSE(Dormant->IsActive());
    EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(Game->World(), nullptr, FVector::ZeroVector),
              nullptr);
}

TEST_F(FNiagaraTest, AttachedEffectFollowsItsSocketAndCarriesTags)
{
    AActor* Actor = Game->World()->SpawnActor<AActor>();
    USceneComponent* Root = NewObject<USceneComponent>(Actor, FName(TEXT("Root")));
    Actor->SetRootComponent(Root);
    Root->RegisterComponent();
    Actor->SetActorLocation(FVector(100.0, 0.0, 0.0));
    // NAME_None attaches to the root itself. The offset is kept relative, so the effect sits at
    // (100, 0, 0) + (0, 0, 50) and follows when the actor moves to x = 200.
    UNiagaraComponent* Effect = UNiagaraFunctionLibrary::SpawnSystemAttached(
        System, Root, NAME_None, FVector(0.0, 0.0, 50.0), FRotator::ZeroRotator,
        EAttachLocation::KeepRelativeOffset, true);
    ASSERT_NE(Effect, nullptr);
    Effect->ComponentTags.Add(TEXT("Cindervane"));
    EXPECT_EQ(Effect->GetOwner(), Actor);
    EXPECT_EQ(Effect->GetComponentLocation(), FVector(100.0, 0.0, 50.0));
    Actor->SetActorLocation(FVector(200.0, 0.0, 0.0));
    EXPECT_EQ(Effect->GetComponentLocation(), FVector(200.0, 0.0, 50.0));
    EXPECT_TRUE(Effect->ComponentHasTag(TEXT("Cindervane")));
}
} // namespace
