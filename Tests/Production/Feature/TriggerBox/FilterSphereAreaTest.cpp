// The filter sphere's aura: the player's set and the set of each character inside, applied once
// while the owner lives, taken off by its death and, for the player, by its return to the pool.
#include "Feature/TriggerBox/FilterSphereArea.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Puts an aura on a living owner and calls its overlap, tick, damage and end-play handlers
// directly, then reads the result from a character's attack damage. The numbers are chosen so that
// each state has its own value: 10 is no set, 15 the inside set, 20 the player's set and 25 both.
// The fixture builds the player, then the owner, then the sphere on the owner's root. Visitors
// stand 1000 cm out, beyond the 200 cm radius, so only an explicit Enter call registers them.
class AFilterSphereTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AFilterSphereTestCharacter, ACharacterBase)
};

// Both sets change the same variable with override mode None, so one damage number shows which of
// them are applied.
FilterContainer Entry(EMathOperation Operation, float Value)
{
    FilterContainer Result;
    Result.FilterVariableID = EFilterVariableID::Damage;
    Result.FilterData.MathOperation = Operation;
    Result.FilterData.Value = Value;
    Result.FilterData.OverrideMode = EFilterOverrideMode::None;
    return Result;
}

// A player far away, an aura owner at the origin (its sphere 200 cm round): the player's set
// doubles the damage, the set of those inside adds 5. Every character's damage is 10.
class FilterSphereAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Character(FVector(5000.0, 0.0, 0.0));
        UGameplayStatics::GetPlayerController(Game.World(), 0)->Possess(Player);
        Owner = Character(FVector::ZeroVector);
        Sphere = AddSphere(*Owner);
    }

    AFilterSphereTestCharacter* Character(const FVector& Location)
    {
        AFilterSphereTestCharacter* Spawned = Game.World()->SpawnActor<AFilterSphereTestCharacter>(
            Location, FRotator::ZeroRotator, FActorSpawnParameters());
        Spawned->GetCharacterMovement()->GravityScale = 0.0f;
        // Hit points must be above zero, because the sphere treats an owner at zero as dead and
        // applies nothing.
        Spawned->HitPoint.MaxValue = Spawned->HitPoint.Value = 100.0f;
        Spawned->SetBaseStatusAttackDamage(10);
        return Spawned;
    }

    UFilterSphereArea* AddSphere(AActor& SphereOwner)
    {
        UFilterSphereArea* Added = NewObject<UFilterSphereArea>(&SphereOwner, TEXT("FilterSphere"));
        Added->SetSphereRadius(200.0f, false);
        Added->AutoAddPlayerFilters = {Entry(EMathOperation::Multiplicative, 2.0f)};
        Added->OverlappedAddFilters = {Entry(EMathOperation::Additive, 5.0f)};
        Added->SetupAttachment(SphereOwner.GetRootComponent());
        Added->RegisterComponent();
        // Registering may already begin play when the owner is in play, so the guard makes sure
        // that it runs once either way.
        if (!Added->HasBegunPlay())
        {
            Added->BeginPlay();
        }
        return Added;
    }

    // Calls the handler itself, so no movement or collision has to happen first.
    void Enter(AActor* Actor) { Sphere->OnSphereBeginOverlap(Sphere, Actor, nullptr, 0, false, FHitResult()); }

    // The hit points drop before the broadcast, so a listener that looks at them already finds a
    // dead character.
    void Kill(ACharacterBase* Character)
    {
        Character->HitPoint.Value = 0.0f;
        Character->OnEventCharacterTakeDamage.Broadcast(FHitResult(), DamageProperty(), DamageResult());
    }

    static int32 Damage(const ACharacterBase* Character) { return Character->GetBaseStatusAttackDamage(); }

    FEngineTestFixture Game;
    AFilterSphereTestCharacter* Player = nullptr;
    AFilterSphereTestCharacter* Owner = nullptr;
    UFilterSphereArea* Sphere = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AFilterSphereTestCharacter, "/Script/ProductionTests") {}

TEST_F(FilterSphereAreaTest, EachActorIsRegisteredOnceAndOnlyCharactersGetFilters)
{
    AFilterSphereTestCharacter* Visitor = Character(FVector(0.0, 1000.0, 0.0));
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    Enter(Visitor);
    // A second set would give 10 + 5 + 5 = 20, not 15.
    Enter(Visitor);
    Enter(Prop);
    EXPECT_EQ(Damage(Visitor), 15) << "twice in without leaving: one set";
    EXPECT_EQ(Sphere->OverlappedActors.Num(), 2) << "the prop is registered without filters";

    // One end of overlap undoes both entries, since the actor was registered once.
    Sphere->OnSphereEndOverlap(Sphere, Visitor, nullptr, 0);
    EXPECT_EQ(Damage(Visitor), 10);
    EXPECT_EQ(Sphere->OverlappedActors.Num(), 1);

    // No damage event is sent here, so the checks made on entry and on tick are tested rather than
    // the death handler.
    Owner->HitPoint.Value = 0.0f;
    Enter(Visitor);
    EXPECT_EQ(Damage(Visitor), 10) << "nothing while the owner is dead";
    Sphere->TickComponent(0.0f, LEVELTICK_All, nullptr);
    EXPECT_FALSE(Sphere->ArePlayerFiltersAdded());
    EXPECT_EQ(Damage(Player), 10);
}

TEST_F(FilterSphereAreaTest, TheFirstTickAppliesThePlayersSetOnceAndThePlayerInsideGetsBothSets)
{
    Game.TickFrames(1);
    ASSERT_TRUE(Sphere->ArePlayerFiltersAdded());
    EXPECT_EQ(Damage(Player), 20);
    // A set applied again on each frame would already show as 40 here.
    Game.TickFrames(2);
    EXPECT_EQ(Damage(Player), 20) << "applied once";

    Enter(Player);
    // 10 x 2 + 5 = 25; adding before doubling would give 30, so this also pins how the two
    // operations combine.
    EXPECT_EQ(Damage(Player), 25) << "the player inside gets both sets";
}

TEST_F(FilterSphereAreaTest, DeathTakesEveryFilterOffAndAPoolReturnReappliesThePlayersSetOnce)
{
    AFilterSphereTestCharacter* Visitor = Character(FVector(0.0, 1000.0, 0.0));
    Sphere->TickComponent(0.0f, LEVELTICK_All, nullptr);
    Enter(Visitor);
    ASSERT_EQ(Damage(Player), 20);
    ASSERT_EQ(Damage(Visitor), 15);

    // Only the player's set goes with the pool return. The visitor stays registered and keeps its
    // 15.
    Owner->OnPoolEndEventDelegate.Broadcast();
    EXPECT_EQ(Damage(Player), 10) << "a pool return takes the player's set off";
    Sphere->TickComponent(0.0f, LEVELTICK_All, nullptr);
    Sphere->TickComponent(0.0f, LEVELTICK_All, nullptr);
    EXPECT_EQ(Damage(Player), 20) << "and the next tick puts it back, once";
    EXPECT_EQ(Damage(Visitor), 15);

    // Death, unlike the pool return, also clears the visitors' sets and the list of registered
    // actors.
    Kill(Owner);
    EXPECT_EQ(Damage(Player), 10);
    EXPECT_EQ(Damage(Visitor), 10);
    EXPECT_TRUE(Sphere->OverlappedActors.IsEmpty());
    Sphere->TickComponent(0.0f, LEVELTICK_All, nullptr);
    EXPECT_EQ(Damage(Player), 10) << "nothing while the owner stays dead";
}

TEST_F(FilterSphereAreaTest, AnAuraOfAPropKeepsItsFiltersAndEndPlayUnbindsItsHandlers)
{
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    UFilterSphereArea* PropSphere = AddSphere(*Prop);
    EXPECT_EQ(PropSphere->GetOwnerCharacter(), nullptr);
    AFilterSphereTestCharacter* Visitor = Character(FVector(0.0, 1000.0, 0.0));
    PropSphere->OnSphereBeginOverlap(PropSphere, Visitor, nullptr, 0, false, FHitResult());
    // A prop has no damage event to broadcast, so the handler is called by hand.
    PropSphere->OnTakeDamage(FHitResult(), DamageProperty(), DamageResult());
    EXPECT_EQ(Damage(Visitor), 15) << "no owner's death to end them";

    // Others may listen to the owner's delegates too, so the counts are taken first and must fall
    // by exactly one each.
    const int32 DamageBindings = Owner->OnEventCharacterTakeDamage.GetBindings().Num();
    const int32 PoolEndBindings = Owner->OnPoolEndEventDelegate.GetBindings().Num();
    Sphere->EndPlay(EEndPlayReason::Destroyed);
    EXPECT_EQ(Sphere->OnComponentBeginOverlap.GetBindings().Num(), 0);
    EXPECT_EQ(Sphere->OnComponentEndOverlap.GetBindings().Num(), 0);
    EXPECT_EQ(Owner->OnEventCharacterTakeDamage.GetBindings().Num(), DamageBindings - 1);
    EXPECT_EQ(Owner->OnPoolEndEventDelegate.GetBindings().Num(), PoolEndBindings - 1);
}

