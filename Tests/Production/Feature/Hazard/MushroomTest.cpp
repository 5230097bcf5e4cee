// The mushroom: a touch sets it off, its blast hits every damageable actor around it and sets off
// idle neighbours, its death is saved when asked and survives a reload and the player's respawns.
#include "Feature/Projectile/Mushroom.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Hazard/HazardEvents.h"
#include "Feature/Hazard/Notify/MushRoomExplodeNotify.h"
#include "Feature/Hazard/Notify/MushroomDeadNotify.h"
#include "HazardTestSupport.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Keeps no hit counter of its own: blasts that reach it are seen in Victims, which is filled from
// the FHazardEvents broadcast.
class AMushroomTestWalker : public ACharacterBase
{
    DECLARE_CLASS(AMushroomTestWalker, ACharacterBase)
public:
    AMushroomTestWalker() : AMushroomTestWalker(FObjectInitializer::Get()) {}
    explicit AMushroomTestWalker(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
        GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
    }
};

class MushroomTest : public ::testing::Test
{
protected:
    // Both delegates are static and outlive the test, and the lambdas capture this fixture, so
    // TearDown has to remove them or a later broadcast would call into a destroyed object.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Handle = AMushroom::OnAnyMushroomState().AddLambda(
            [this](const AMushroom& Mushroom, MushRoomState State) { States.Add({Mushroom.GetFName(), State}); });
        HitHandle = FHazardEvents::OnAnyHit().AddLambda(
            [this](const AActor&, const AActor& Victim, EHazardKind) { Victims.Add(&Victim); });
    }
    void TearDown() override
    {
        AMushroom::OnAnyMushroomState().Remove(Handle);
        FHazardEvents::OnAnyHit().Remove(HitHandle);
    }

    // UniqueId and bIsSaved have to be set before FinishSpawning: a mushroom whose id is in the
    // save is expected to be Dead as soon as this returns, and one with NAME_None gets an id made
    // for it. The distances in the tests are chosen against the activation radius of 60 and the
    // blast radius of 200.
    AMushroom* SpawnMushroom(const FVector& Location, FName UniqueId = NAME_None, bool bIsSaved = false)
    {
        FActorSpawnParameters Params;
        Params.bDeferConstruction = true;
        auto* Mushroom =
            Game.World()->SpawnActor<AMushroom>(AMushroom::StaticClass(), FTransform(Location), Params);
        if (!Mushroom)
        {
            return nullptr;
        }
        Mushroom->UniqueId = UniqueId;
        Mushroom->bIsSaved = bIsSaved;
        Mushroom->ExplodeDamage = 30.0f;
        Mushroom->ActivateCollider->SetSphereRadius(60.0f, false);
        Mushroom->ExplodeCollider->SetSphereRadius(200.0f, false);
        Mushroom->FinishSpawning(FTransform(Location));
        return Mushroom;
    }

    AMushroomTestWalker* SpawnWalker(const FVector& Location)
    {
        return Cast<AMushroomTestWalker>(
            Game.World()->SpawnActor(AMushroomTestWalker::StaticClass(), &Location, nullptr));
    }

    // Calls the overlap handler directly, so a test can set a mushroom off without anyone standing
    // in its activation sphere.
    static void Touch(AMushroom& Mushroom, AActor* Other)
    {
        Mushroom.HitActivatedCollision(Mushroom.ActivateCollider, Other, nullptr, 0, false, FHitResult());
    }

    // Hands out a reference to the save data and not a copy, so a death recorded later shows up
    // here. It is reached through the game instance, which is why the fixture starts with
    // UProductionGameInstance.
    TArray<FName>& SavedObjects() { return IProductionGameInstance::Get()->GetCurrentLevelProgressionSaveData().ObjectID; }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    FDelegateHandle Handle;
    TArray<TPair<FName, MushRoomState>> States;
    FDelegateHandle HitHandle;
    // Every actor a hazard hit, once a hit.
    TArray<const AActor*> Victims;
};
} // namespace

IMPLEMENT_CLASS(AMushroomTestWalker, "/Script/ProductionTests") {}

TEST_F(MushroomTest, ATouchSetsItOffItsBlastHitsEveryoneAroundAndChainsIdleNeighbours)
{
    // With a blast radius of 200, the neighbour at 150 and the target at 120 are in reach, while
    // the mushroom at 1000 and the walker at 2000 aren't.
    AMushroom* First = SpawnMushroom(FVector(0.0, 0.0, 0.0));
    AMushroom* Neighbour = SpawnMushroom(FVector(150.0, 0.0, 0.0));
    AMushroom* Far = SpawnMushroom(FVector(1000.0, 0.0, 0.0));
    auto* Target = Game.World()->SpawnActor<AHazardTestTarget>(FVector(0.0, 120.0, 0.0), FRotator::ZeroRotator);
    const FVector Away(0.0, -2000.0, 0.0);
    auto* Walker =
        Cast<AMushroomTestWalker>(Game.World()->SpawnActor(AMushroomTestWalker::StaticClass(), &Away, nullptr));
    ASSERT_TRUE(First && Neighbour && Far && Target && Walker);
    EXPECT_EQ(First->GetState(), MushRoomState::Idle);
    EXPECT_EQ(First->ExplodeCollider->GetCollisionEnabled(), ECollisionEnabled::NoCollision);

    Touch(*First, Target);
    EXPECT_EQ(First->GetState(), MushRoomState::Idle) << "only characters set it off";
    Touch(*First, Walker);
    EXPECT_EQ(First->GetState(), MushRoomState::Explode);

    // The activation montage's "Explode" notify.
    UMushRoomExplodeNotify* ExplodeNotify = NewObject<UMushRoomExplodeNotify>();
    EXPECT_EQ(ExplodeNotify->GetNotifyName(), FString(TEXT("Explode")));
    ExplodeNotify->Notify(First->MeshComponent, nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(First->GetState(), MushRoomState::AfterExplode);
    EXPECT_EQ(Target->Hits, 1) << "no team check: every damageable actor in reach";
    EXPECT_FLOAT_EQ(Target->LastDamage.AttackDamage, 30.0f);
    EXPECT_EQ(Neighbour->GetState(), MushRoomState::Explode) << "an idle neighbour goes off";
    EXPECT_EQ(Far->GetState(), MushRoomState::Idle);
    // The blast's collider gets one frame to go off before it is checked.
    Game.TickFrames(1);
    EXPECT_EQ(First->ExplodeCollider->GetCollisionEnabled(), ECollisionEnabled::NoCollision)
        << "the blast lasts an instant";
    Touch(*First, Walker);
    EXPECT_EQ(First->GetState(), MushRoomState::AfterExplode) << "no second activation";

    UMushroomDeadNotify* DeadNotify = NewObject<UMushroomDeadNotify>();
    DeadNotify->Notify(Far->MeshComponent, nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Far->GetState(), MushRoomState::Idle) << "only a blown-up mushroom dies";
    DeadNotify->Notify(First->MeshComponent, nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(First->GetState(), MushRoomState::Dead);
    // This mesh belongs to a walker and not to a mushroom; the notify has to accept such an owner
    // and do nothing.
    ExplodeNotify->Notify(Walker->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(SavedObjects().IsEmpty()) << "an unsaved mushroom records nothing";
}

TEST_F(MushroomTest, ASavedDeathSurvivesARespawnAndAReloadAndAnUnsavedOneComesBack)
{
    AMushroom* Saved = SpawnMushroom(FVector(0.0, 0.0, 0.0), FName(TEXT("Mushroom_Cave")), true);
    AMushroom* Unsaved = SpawnMushroom(FVector(0.0, 2000.0, 0.0), FName(TEXT("Mushroom_Pond")), false);
    ASSERT_TRUE(Saved && Unsaved);
    for (AMushroom* Mushroom : {Saved, Unsaved})
    {
        // Setting the state by hand stands in for the touch, so no character is needed.
        Mushroom->SetState(MushRoomState::Explode);
        Mushroom->Explode();
        Mushroom->Dead();
        // The second death mustn't record the id again; if it did, the count below would be 2.
        Mushroom->Dead();
    }
    // Counts the matches, since Contains would also pass with a duplicate in the list.
    EXPECT_EQ(SavedObjects().FilterByPredicate([](FName ID) { return ID == FName(TEXT("Mushroom_Cave")); }).Num(), 1);
    EXPECT_FALSE(SavedObjects().Contains(FName(TEXT("Mushroom_Pond"))));

    Saved->OnPlayerRespawn();
    Unsaved->OnPlayerRespawn();
    EXPECT_EQ(Saved->GetState(), MushRoomState::Dead);
    EXPECT_EQ(Unsaved->GetState(), MushRoomState::Idle) << "it forgets its death";

    // The same placed mushroom on the next load.
    Saved->Destroy();
    // A new object with the old id: Saved is destroyed, so the Dead state has to come from the
    // recorded id.
    AMushroom* Reloaded = SpawnMushroom(FVector(0.0, 0.0, 0.0), FName(TEXT("Mushroom_Cave")), true);
    ASSERT_NE(Reloaded, nullptr);
    EXPECT_EQ(Reloaded->GetState(), MushRoomState::Dead);
}

TEST_F(MushroomTest, AMushroomWithoutAnIdGetsTheSameOneFromItsMapAndNameAtEveryLoad)
{
    AMushroom* Mushroom = SpawnMushroom(FVector(0.0, 0.0, 0.0));
    ASSERT_NE(Mushroom, nullptr);
    const FString Id = Mushroom->UniqueId.ToString();
    const FString Suffix = FString(TEXT("_")) + Mushroom->GetName();
    // The id is expected to be a prefix, an underscore and the actor's name. These checks pin the
    // name at the end and a prefix that isn't empty, but not the prefix's exact text.
    EXPECT_TRUE(Id.EndsWith(*Suffix));
    EXPECT_FALSE(Id.StartsWith(TEXT("_")));
}

TEST_F(MushroomTest, ARespawnWithACharacterStillInsideSetsItOffAgainAndTellsTheStatesInOrder)
{
    AMushroom* Mushroom = SpawnMushroom(FVector(0.0, 0.0, 0.0));
    AMushroomTestWalker* Walker = SpawnWalker(FVector(20.0, 0.0, 0.0));
    ASSERT_TRUE(Mushroom && Walker);
    // The walker stands 20 from the centre, inside the activation radius of 60, so its spawn may
    // already have raised the overlap. Touch is sent if that hasn't happened.
    if (Mushroom->GetState() == MushRoomState::Idle)
    {
        Touch(*Mushroom, Walker);
    }
    Mushroom->Explode();
    Mushroom->Dead();
    ASSERT_EQ(Mushroom->GetState(), MushRoomState::Dead);
    // Drops the states told so far, so the list holds just what the respawn tells.
    States.Reset();

    // Switching the activation sphere back on finds the walker inside: it goes off again.
    Mushroom->OnPlayerRespawn();
    EXPECT_EQ(Mushroom->GetState(), MushRoomState::Explode);
    // Idle has to be told before the sphere is switched on. The overlap is raised during that
    // switch, so in the other order Explode would be told first and Idle last, leaving listeners
    // with a state the mushroom is no longer in.
    ASSERT_EQ(States.Num(), 2);
    EXPECT_EQ(States[0].Value, MushRoomState::Idle);
    EXPECT_EQ(States[1].Value, MushRoomState::Explode) << "the last state told is the state it is in";
}

TEST_F(MushroomTest, EachBlastHitsEveryActorInsideItsSphereOnceAndNoneOutside)
{
    AMushroom* Mushroom = SpawnMushroom(FVector(0.0, 0.0, 0.0));
    AMushroomTestWalker* NearWalker = SpawnWalker(FVector(60.0, 0.0, 0.0));
    // A centre at 180 is inside the blast radius of 200; the next walker, at 400, is well outside.
    AMushroomTestWalker* EdgeWalker = SpawnWalker(FVector(0.0, 180.0, 0.0));
    AMushroomTestWalker* FarWalker = SpawnWalker(FVector(0.0, -400.0, 0.0));
    // Two boxes of one actor in the sphere.
    auto* TwoBoxes =
        Game.World()->SpawnActor<AHazardTestTarget>(FVector(-100.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_TRUE(Mushroom && NearWalker && EdgeWalker && FarWalker && TwoBoxes);
    // The boxes are centred at Y 0 and Y 30 and both lie wholly inside the sphere, so one blast
    // finds the actor twice and must still damage it once.
    TwoBoxes->AddSecondBox();
    const auto HitsOn = [this](const AActor* Actor)
    { return Victims.FilterByPredicate([Actor](const AActor* A) { return A == Actor; }).Num(); };
    // At 60 from the centre the near walker's capsule reaches the activation sphere, so its
    // overlap may have set the mushroom off already.
    if (Mushroom->GetState() == MushRoomState::Idle)
    {
        Touch(*Mushroom, NearWalker);
    }
    Mushroom->Explode();
    EXPECT_EQ(HitsOn(NearWalker), 1) << "a character standing by the mushroom";
    EXPECT_EQ(HitsOn(EdgeWalker), 1) << "a character at the sphere's edge";
    EXPECT_EQ(HitsOn(FarWalker), 0);
    EXPECT_EQ(TwoBoxes->Hits, 1) << "one hit for an actor with two shapes inside";

    // A later blast (the sphere off in between) hits it again.
    Game.TickFrames(1);
    // The mushroom isn't put back to Idle first; a direct call to Explode blasts again. The totals
    // go from 1 to 2, so the record of who was hit has to last for one blast and not for the
    // mushroom's whole life.
    Mushroom->Explode();
    EXPECT_EQ(TwoBoxes->Hits, 2);
    EXPECT_EQ(HitsOn(NearWalker), 2);
}
