#include "Feature/Enemy/AIAnimationChooserComponent.h"
#include "Feature/Enemy/AnimInstanceAIBase.h"
#include "Feature/Enemy/BodyPartCutComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/CharacterAIMeleeBase.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/DAEnemyBodyParts.h"
#include "ProductionProjectDir.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BrainComponent.h"
#include "ChooserTable.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/HitModel/AttackManagerComponent.h"
#include "Feature/HitModel/AttackTraceShapeComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
FEngineTestOptions OnDisk()
{
    FEngineTestOptions Options;
    Options.bMemoryFileSystem = false;
    return Options;
}

// Spawned as the spawners and the character pool spawn enemies: by class, deferred, always, with
// the scale multiplied with the root's, and no AI possession before it finishes.
ACharacterAIBase* SpawnLikeAPool(UWorld& World, UClass* Class, const FVector& Location)
{
    ACharacterAIBase* Minion = World.SpawnActorDeferred<ACharacterAIBase>(
        Class, FTransform(Location), nullptr, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn,
        ESpawnActorScaleMethod::MultiplyWithRoot);
    if (Minion)
    {
        Minion->AutoPossessAI = EAutoPossessAI::Disabled;
        Minion->FinishSpawning(FTransform(Location));
    }
    return Minion;
}

// A class made from content stays for the process, but the assets its defaults name are freed
// with the test that loaded them: once the test's world is gone, the class and its package go too,
// so a later run loads the class afresh from its file.
struct FContentClassUnloader
{
    const TCHAR* ClassPath = nullptr;
    ~FContentClassUnloader()
    {
        if (UClass* Class = FindObject<UClass>(nullptr, ClassPath))
        {
            Class->GetOutermost()->MarkAsGarbage();
            Class->MarkAsGarbage();
        }
    }
};
// The minion's content class, read from the project's content folder.
UClass* LoadMinionClass()
{
    FAssetRegistry::Get().SetContentDir(GetProductionProjectDir() + TEXT("/Content"));
    return LoadClass<ACharacterAIBase>(nullptr, TEXT("/Game/Characters/Enemy/BP_Minion.BP_Minion_C"));
}
} // namespace

TEST(MinionContentClass, MinionsSpawnedByTheContentClassCarryTheArenaMinionsSettings)
{
    const FContentClassUnloader Unloader{TEXT("/Game/Characters/Enemy/BP_Minion.BP_Minion_C")};
    FEngineTestFixture Game(OnDisk());
    ASSERT_TRUE(Game.IsReady());
    UClass* MinionClass = LoadMinionClass();
    ASSERT_NE(MinionClass, nullptr) << *Game.Log().Text();
    EXPECT_FALSE(Game.Log().Contains(TEXT("was skipped")))
        << "every default of the class fits: " << *Game.Log().Text();

    for (const FVector& Location : {FVector(0, 0, 100), FVector(300, 0, 100)})
    {
        ACharacterAIBase* Minion = SpawnLikeAPool(*Game.World(), MinionClass, Location);
        ASSERT_NE(Minion, nullptr);
        Game.TickFrames(1);
        EXPECT_EQ(Minion->GetClass(), MinionClass);
        EXPECT_EQ(Minion->ConfigType, EDataTableConfigType::AIMinion);
        EXPECT_EQ(Minion->GetCharacterConfigID(), FName(TEXT("Minion")));
        EXPECT_EQ(Minion->StateMachineGraph, FString(TEXT("/Game/Characters/Enemy/FSM_Minion")));
        EXPECT_EQ(GetPathNameSafe(Minion->ConfigAIAnimMontages),
                  FString(TEXT("/Game/Characters/Enemy/DA_MinionMontages.DA_MinionMontages")));
        ASSERT_NE(Minion->FSMComponent, nullptr);
        EXPECT_NE(Minion->FSMComponent->StateMachineClass, nullptr) << "the graph loaded at begin play";
        EXPECT_EQ(Minion->GetMesh()->AnimClass, UAnimInstanceAIBase::StaticClass());
        EXPECT_NE(Cast<UAnimInstanceAIBase>(Minion->GetMesh()->GetAnimInstance()), nullptr);
        ASSERT_NE(Minion->AnimationChooserComponent, nullptr);
        EXPECT_EQ(Minion->AnimationChooserComponent->GetOwner(), Minion);
        EXPECT_EQ(GetPathNameSafe(Minion->AnimationChooserComponent->HurtChooserTable),
                  FString(TEXT("/Game/Characters/Enemy/CT_MinionHurt.CT_MinionHurt")));
        ASSERT_NE(Minion->BodyPartCutComp, nullptr);
        EXPECT_EQ(GetPathNameSafe(Minion->BodyPartCutComp->BodyParts),
                  FString(TEXT("/Game/Characters/Enemy/DA_MinionBodyParts.DA_MinionBodyParts")));
    }
}

// A pooled minion is spawned by class, so what it fights with lives on the class: its sword trace
// (registered with its attack manager under "Sword"), its AI controller and its combat tree.
// Possessed, it runs the tree; when it dies the tree stops, so a dead member asks for no token.
TEST(MinionContentClass, APooledMinionFightsWithItsSwordAndItsTreeStopsWhenItDies)
{
    const FContentClassUnloader Unloader{TEXT("/Game/Characters/Enemy/BP_Minion.BP_Minion_C")};
    FEngineTestFixture Game(OnDisk());
    ASSERT_TRUE(Game.IsReady());
    UClass* MinionClass = LoadMinionClass();
    ASSERT_NE(MinionClass, nullptr) << *Game.Log().Text();
    ASSERT_TRUE(MinionClass->IsChildOf(ACharacterAIMeleeBase::StaticClass()));

    ACharacterAIBase* Minion = SpawnLikeAPool(*Game.World(), MinionClass, FVector(0, 0, 100));
    ASSERT_NE(Minion, nullptr);
    Game.TickFrames(1);
    ASSERT_NE(Minion->AttackManagerComp, nullptr);
    const UAttackTraceShapeComponent* Trace =
        Cast<UAttackTraceShapeComponent>(Minion->AttackManagerComp->GetAttackComponent(FName(TEXT("Sword"))));
    ASSERT_NE(Trace, nullptr) << "the class's sword trace serves the attack windows of the slot Sword";
    EXPECT_EQ(Trace->GetOwner(), Minion);
    EXPECT_EQ(GetNameSafe(Minion->Behavior), FString(TEXT("BT_MinionCombat")));

    Minion->SpawnDefaultController();
    const AAIController* Controller = Cast<AAIController>(Minion->GetController());
    ASSERT_NE(Controller, nullptr) << "the class names the enemies' AI controller";
    Game.TickFrames(2);
    ASSERT_NE(Controller->GetBrainComponent(), nullptr);
    EXPECT_TRUE(Controller->GetBrainComponent()->IsRunning()) << *Game.Log().Text();

    Minion->RunDyingCleanUp();
    EXPECT_FALSE(Controller->GetBrainComponent()->IsRunning()) << "a dead minion's tree stops";
}

// Two content minions, spawned as a pool spawns them, and the minion's strike (its command-attack
// montage) for the first to play.
class MinionStrike : public testing::Test
{
protected:
    const FContentClassUnloader Unloader{TEXT("/Game/Characters/Enemy/BP_Minion.BP_Minion_C")};
    FEngineTestFixture Game{OnDisk()};
    UAnimMontage* Strike = nullptr;
    ACharacterAIBase* Striker = nullptr;
    ACharacterAIBase* Other = nullptr;

    // The striker at the origin facing +X, the other minion at OtherLocation (both 1 m up).
    void SpawnStrikerAndOther(const FVector& OtherLocation)
    {
        ASSERT_TRUE(Game.IsReady());
        UClass* MinionClass = LoadMinionClass();
        Strike = LoadObject<UAnimMontage>(
            nullptr, TEXT("/Game/Characters/Enemy/Attacks/AM_MinionCommandSlash.AM_MinionCommandSlash"));
        ASSERT_TRUE(MinionClass && Strike) << *Game.Log().Text();
        Striker = SpawnLikeAPool(*Game.World(), MinionClass, FVector(0, 0, 100));
        Other = SpawnLikeAPool(*Game.World(), MinionClass, OtherLocation + FVector(0, 0, 100));
        ASSERT_TRUE(Striker && Other);
    }
};

// The minion's strike is an enemy's weapon: it keeps the team test, so the sword passes through
// another minion of its side that stands in its reach.
TEST_F(MinionStrike, AMinionsStrikeDoesNotHurtAnotherMinion)
{
    ASSERT_NO_FATAL_FAILURE(SpawnStrikerAndOther(FVector(100, 0, 0)));
    ACharacterAIBase* Ally = Other;
    Striker->SpawnDefaultController();
    Ally->SpawnDefaultController();
    Game.TickFrames(2);
    ASSERT_EQ(Striker->GetTeamAttitudeTowards(*Ally), ETeamAttitude::Friendly);
    const float AllyHitPoints = Ally->GetHitPoint();
    ASSERT_GT(Striker->GetMesh()->GetAnimInstance()->Montage_Play(Strike), 0.0f);
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(Ally->GetHitPoint(), AllyHitPoints) << "the strike hurt a minion of its own side";
}

// The minion's strike turns it to its attacking target while it winds up, wherever it happened to
// face when it stopped, so the strike's window opens with the target in front of it; from the end
// of the wind-up on it keeps its heading, so a target that moves away then is not followed.
TEST_F(MinionStrike, AMinionsStrikeTurnsItToItsTargetBeforeItsWindowOpens)
{
    ASSERT_NO_FATAL_FAILURE(SpawnStrikerAndOther(FVector(0, 100, 0)));
    ACharacterAIBase* Target = Other;
    Game.TickFrames(1);
    ASSERT_NEAR(Striker->GetActorRotation().Yaw, 0.0, 1e-3) << "the striker faces away from its target";
    Striker->SetAttackingTarget(Target);

    ASSERT_GT(Striker->GetMesh()->GetAnimInstance()->Montage_Play(Strike), 0.0f);
    Game.AdvanceSeconds(0.38);
    EXPECT_NEAR(Striker->GetActorRotation().Yaw, 90.0, 1.0) << "the wind-up turns the striker to its target";

    Target->SetActorLocation(FVector(-100, 0, 100));
    Game.AdvanceSeconds(0.2);
    EXPECT_NEAR(Striker->GetActorRotation().Yaw, 90.0, 1.0) << "the strike itself keeps its heading";
}
