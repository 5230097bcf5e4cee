#include "Feature/Encounter/Pool/EffectPoolBase.h"

#include "../../Level/LevelTestSupport.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Loading/LevelWarmUpModule.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "GameFramework/Character.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A character made without a mesh.
class ATestMeshlessCharacter : public ACharacter
{
    DECLARE_CLASS(ATestMeshlessCharacter, ACharacter)
public:
    ATestMeshlessCharacter()
        : ACharacter(FObjectInitializer::Get().DoNotCreateDefaultSubobject(ACharacter::MeshComponentName))
    {
    }
};

// A warm-up actor in the game's level test map, configured before its begin play.
class EffectPoolBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Looping = NewObject<UNiagaraSystem>();
        Looping->bLooping = true;
        Looping->ParticleLifetime = 0.5f;
        Short = NewObject<UNiagaraSystem>();
        Short->Duration = 1.0f;
        Short->ParticleLifetime = 0.0f;
        Sparks = NewObject<UParticleSystem>();
        Sparks->bLooping = true;
        Sparks->ParticleLifetime = 0.25f;
    }

    AEffectPoolBase* Spawn(TFunctionRef<void(AEffectPoolBase&)> Configure)
    {
        AEffectPoolBase* Actor = Game.World()->SpawnActorDeferred<AEffectPoolBase>(AEffectPoolBase::StaticClass(), FTransform());
        Configure(*Actor);
        Actor->FinishSpawning(FTransform());
        return Actor;
    }

    FTimerManager& Timers() const { return Game.World()->GetTimerManager(); }
    void Advance(double Seconds) { Game.Runs().GetLoop().AdvanceSeconds(Seconds); }

    FLevelTestGame Game;
    UNiagaraSystem* Looping = nullptr;
    UNiagaraSystem* Short = nullptr;
    UParticleSystem* Sparks = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ATestMeshlessCharacter, "/Script/ProductionTests") {}

TEST_F(EffectPoolBaseTest, WithTheDefaultsTheGateSeesItFinishedAtThreeSecondsAndItGoesFiveLater)
{
    AEffectPoolBase* Actor = Spawn([&](AEffectPoolBase& Pool)
                                   {
                                       Pool.NiagaraEffects = {Looping, nullptr, Looping};
                                       Pool.Particle = {Sparks, nullptr};
                                   });
    ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(Game.World());
    ASSERT_NE(Gate, nullptr);
    const TWeakObjectPtr<UObject> Weak(Actor);
    EXPECT_TRUE(Gate->WarmUpModule->PendingParticipants.Contains(Weak) ||
                Gate->WarmUpModule->WaitingParticipants.Contains(Weak) ||
                Gate->WarmUpModule->StartedParticipants.Contains(Weak))
        << "registered with the gate";
    ASSERT_EQ(Actor->PendingNiagaraComponents.Num(), 2) << "unset systems are skipped";
    ASSERT_EQ(Actor->PendingParticleComponents.Num(), 1);
    TArray<UNiagaraComponent*> Niagara = Actor->PendingNiagaraComponents;
    UParticleSystemComponent* Particle = Actor->PendingParticleComponents[0];
    for (UNiagaraComponent* Component : Niagara)
    {
        EXPECT_EQ(Component->GetAttachParent(), Actor->Root);
        EXPECT_TRUE(Component->IsHiddenInGame());
        EXPECT_TRUE(Component->IsActive());
    }
    EXPECT_EQ(Particle->GetAttachParent(), Actor->Root);
    EXPECT_TRUE(Particle->IsHiddenInGame());

    Advance(2.9);
    EXPECT_FALSE(ILevelWarmUpInterface::Execute_IsLevelWarmUpFinished(Actor));
    Advance(0.11);
    EXPECT_TRUE(ILevelWarmUpInterface::Execute_IsLevelWarmUpFinished(Actor));
    // Deactivated gracefully: each leaves its list when its last particles died.
    Advance(0.6);
    EXPECT_TRUE(Actor->PendingNiagaraComponents.IsEmpty());
    EXPECT_TRUE(Actor->PendingParticleComponents.IsEmpty());
    EXPECT_FALSE(Niagara[0]->IsActive());
    EXPECT_FALSE(Niagara[0]->OnSystemFinished.Contains(Actor, TEXT("OnNiagaraEffectFinished")));

    Advance(4.3);
    EXPECT_TRUE(Weak.IsValid()) << "still there 4.9 s after the warm-up";
    Advance(0.2);
    EXPECT_FALSE(Weak.IsValid()) << "destroyed 5 s after the warm-up";
}

TEST_F(EffectPoolBaseTest, DelaysOfZeroStillWaitTheSmallestDelay)
{
    for (const float Duration : {0.0f, -1.0f, 0.0001f})
    {
        AEffectPoolBase* Actor = Spawn([&](AEffectPoolBase& Pool)
                                       {
                                           Pool.WarmUpDuration = Duration;
                                           Pool.DestroyDelayAfterWarmUp = 0.0f;
                                       });
        EXPECT_FALSE(Actor->IsLevelWarmUpFinished()) << Duration << ": not at once";
        EXPECT_NEAR(Timers().GetTimerRemaining(Actor->GetWarmUpTimer()), AEffectPoolBase::MinimumDelay, 1e-6)
            << Duration;
        Game.TickFrames(1);
        EXPECT_TRUE(Actor->IsLevelWarmUpFinished()) << Duration;
        const TWeakObjectPtr<AEffectPoolBase> Weak(Actor);
        Game.TickFrames(1);
        EXPECT_FALSE(Weak.IsValid()) << Duration << ": empty lists still finish and go";
    }
}

TEST_F(EffectPoolBaseTest, AnEffectThatFinishesFirstLeavesItsListAndIsNotStoppedAgain)
{
    AEffectPoolBase* Actor = Spawn([&](AEffectPoolBase& Pool) { Pool.NiagaraEffects = {Short, Looping}; });
    ASSERT_EQ(Actor->PendingNiagaraComponents.Num(), 2);
    UNiagaraComponent* First = Actor->PendingNiagaraComponents[0];
    UNiagaraComponent* Second = Actor->PendingNiagaraComponents[1];
    Advance(1.1);
    ASSERT_EQ(Actor->PendingNiagaraComponents.Num(), 1);
    EXPECT_EQ(Actor->PendingNiagaraComponents[0], Second) << "the last entry takes the finished one's place";
    EXPECT_FALSE(First->OnSystemFinished.Contains(Actor, TEXT("OnNiagaraEffectFinished")));
    // A finished event for a component that is not listed changes nothing.
    Actor->OnNiagaraEffectFinished(First);
    Actor->OnNiagaraEffectFinished(nullptr);
    EXPECT_EQ(Actor->PendingNiagaraComponents.Num(), 1);
    Advance(2.0);
    EXPECT_TRUE(Actor->IsLevelWarmUpFinished());
    EXPECT_EQ(Second->GetExecutionState(), ENiagaraExecutionState::InactiveClear);
}

TEST_F(EffectPoolBaseTest, TheNiagaraEffectsFollowTheOwnersMeshWhenItHasOne)
{
    ACharacter* WithMesh = Game.World()->SpawnActor<ACharacter>();
    ACharacter* Meshless = Game.World()->SpawnActor<ATestMeshlessCharacter>();
    ASSERT_NE(WithMesh->GetMesh(), nullptr);
    ASSERT_EQ(Meshless->GetMesh(), nullptr);
    struct FCase
    {
        const TCHAR* Name;
        ACharacter* Owner;
        bool bOnMesh;
    };
    for (const FCase& Case : {FCase{TEXT("mesh"), WithMesh, true}, FCase{TEXT("no mesh"), Meshless, false},
                              FCase{TEXT("no owner"), nullptr, false}})
    {
        AEffectPoolBase* Actor = Spawn([&](AEffectPoolBase& Pool)
                                       {
                                           Pool.OwnerCharacter = Case.Owner;
                                           Pool.NiagaraEffects = {Looping};
                                           Pool.Particle = {Sparks};
                                       });
        ASSERT_EQ(Actor->PendingNiagaraComponents.Num(), 1) << Case.Name;
        EXPECT_EQ(Actor->PendingNiagaraComponents[0]->GetAttachParent(),
                  Case.bOnMesh ? static_cast<USceneComponent*>(WithMesh->GetMesh()) : Actor->Root)
            << Case.Name;
        EXPECT_EQ(Actor->PendingParticleComponents[0]->GetAttachParent(), Actor->Root) << Case.Name;
        Actor->Destroy();
    }
}

TEST_F(EffectPoolBaseTest, EndPlayStopsEveryEffectAtOnceAndCancelsBothTimers)
{
    AEffectPoolBase* Actor = Spawn([&](AEffectPoolBase& Pool)
                                   {
                                       Pool.NiagaraEffects = {Looping, Looping};
                                       Pool.Particle = {Sparks};
                                   });
    const TArray<UNiagaraComponent*> Niagara = Actor->PendingNiagaraComponents;
    UParticleSystemComponent* Particle = Actor->PendingParticleComponents[0];
    const FTimerHandle WarmUp = Actor->GetWarmUpTimer();
    Advance(1.0);
    ASSERT_TRUE(Timers().IsTimerActive(WarmUp));
    Actor->Destroy();
    EXPECT_FALSE(Timers().IsTimerActive(WarmUp));
    EXPECT_FALSE(Timers().IsTimerActive(Actor->GetDestroyTimer()));
    EXPECT_TRUE(Actor->PendingNiagaraComponents.IsEmpty());
    EXPECT_TRUE(Actor->PendingParticleComponents.IsEmpty());
    for (UNiagaraComponent* Component : Niagara)
    {
        EXPECT_TRUE(Component->IsComplete()) << "stopped at once, not gracefully";
    }
    EXPECT_TRUE(Particle->HasCompleted());
    EXPECT_FALSE(Actor->IsLevelWarmUpFinished());
}
