/*
 * Checks how a pickable weapon deals with a possessed player: when it refuses interaction, when
 * its prompt shows, which montage it asks the player to play and when it is taken away. SetUp has
 * the player possessed before any weapon is spawned, and the weapons hook themselves to the
 * player's respawn event without help from the tests. Interaction goes straight through the
 * interface's Execute_ calls, with no input or trace. A small listener object records the montage
 * requests that the player broadcasts.
 */
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for whatever plays the montage. A dynamic delegate binds to a UObject and a reflected
// function, so a plain lambda or struct wouldn't do. It keeps a copy of each request in order of
// arrival.
class UPickableWeaponMontageLog : public UObject
{
    DECLARE_CLASS(UPickableWeaponMontageLog, UObject)
public:
    void HandleForcedMontage(const ForcePlayAnimMontageParams& Params) { Forced.Add(Params); }
    TArray<ForcePlayAnimMontageParams> Forced;
};

class PickableWeaponPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // Away from the origin on purpose of the montage test: a transform left at its default
        // wouldn't match this location.
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(100.0, 200.0, 0.0),
                                                                FRotator(0.0, 30.0, 0.0));
        APlayerController* Controller = Game.World()->GetFirstPlayerController();
        if (!Controller)
        {
            Controller = Game.World()->SpawnActor<APlayerController>();
        }
        ASSERT_TRUE(Player && Controller);
        Controller->Possess(Player);
    }
    // Construction is deferred so that the prompt's class is in place before spawning finishes,
    // because the weapon makes its prompt from it. Returns null if the spawn fails, which the
    // tests check.
    APickableWeapon* SpawnWeapon()
    {
        FActorSpawnParameters Params;
        Params.bDeferConstruction = true;
        auto* Weapon = Cast<APickableWeapon>(
            Game.World()->SpawnActor(APickableWeapon::StaticClass(), nullptr, nullptr, Params));
        if (Weapon)
        {
            Weapon->WidgetInteractableTemplate = UWidgetInteractable::StaticClass();
            Weapon->FinishSpawning(FTransform::Identity);
        }
        return Weapon;
    }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UPickableWeaponMontageLog, "/Script/ProductionTests")
{
    // Binding with AddDynamic finds the handler through reflection, so it has to be registered
    // here under its exact name.
    REFLECT_FUNCTION(Class, HandleForcedMontage, {"Params"});
}

TEST_F(PickableWeaponPlayerTest, AFloatingOrBlockedWeaponRefusesInteraction)
{
    struct FCase
    {
        bool bFloating;
        bool bBlocked;
        bool bExpected;
    };
    const FCase Cases[] = {
        {false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    APickableWeapon* Weapon = SpawnWeapon();
    ASSERT_NE(Weapon, nullptr);
    // One weapon goes through all four rows. Both flags are set each time, so no row depends on
    // the one before.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "floating " << Case.bFloating << ", blocked " << Case.bBlocked);
        Weapon->SetFloating(Case.bFloating);
        Weapon->SetInteractionBlocked(Case.bBlocked);
        EXPECT_EQ(IInteractableInterface::Execute_CanInteract(Weapon, Player, 45.0f), Case.bExpected);
    }
}

TEST_F(PickableWeaponPlayerTest, ThePromptIsMadeOnceAndShownOnlyWhileHovered)
{
    APickableWeapon* Weapon = SpawnWeapon();
    ASSERT_NE(Weapon, nullptr);
    UWidgetInteractable* Prompt = Weapon->WidgetInteractable;
    ASSERT_NE(Prompt, nullptr);
    EXPECT_EQ(Weapon->WidgetInteractComp->GetInteractableWidget(), Prompt);
    EXPECT_EQ(Weapon->WidgetInteractComp->GetAttachParent(), Weapon->CapsuleComponent);
    EXPECT_EQ(Weapon->InteractCapsuleComponent->GetAttachParent(), Weapon->CapsuleComponent);
    EXPECT_FALSE(Weapon->WidgetInteractComp->GetVisibleFlag()) << "no prompt before the hover";

    IInteractableInterface::Execute_OnHoverStartInteract(Weapon, nullptr, Player);
    EXPECT_TRUE(Weapon->WidgetInteractComp->GetVisibleFlag());
    // A second hover start without a stop must neither hide the prompt nor make another. The
    // single stop that follows hides it, so hovers aren't counted.
    IInteractableInterface::Execute_OnHoverStartInteract(Weapon, nullptr, Player);
    EXPECT_TRUE(Weapon->WidgetInteractComp->GetVisibleFlag());
    IInteractableInterface::Execute_OnHoverStopInteract(Weapon, nullptr, Player);
    EXPECT_FALSE(Weapon->WidgetInteractComp->GetVisibleFlag());
    EXPECT_EQ(Weapon->WidgetInteractable, Prompt) << "made once";
}

TEST_F(PickableWeaponPlayerTest, InteractingPlaysTheWeaponsMontageOnThePlayerWhereItStands)
{
    APickableWeapon* Weapon = SpawnWeapon();
    UPickableWeaponMontageLog* Log = NewObject<UPickableWeaponMontageLog>();
    ASSERT_TRUE(Weapon && Log);
    Player->OnForcePlayAnimMontageEvent.AddDynamic(Log, &UPickableWeaponMontageLog::HandleForcedMontage);

    // The first two calls each lack one condition, first the montage and then a player as the one
    // interacting. The third has both and is the only one to be recorded.
    IInteractableInterface::Execute_OnBeginInteract(Weapon, Player);
    EXPECT_TRUE(Log->Forced.IsEmpty()) << "no montage authored";
    Weapon->InteractAnimation = NewObject<UAnimMontage>();
    IInteractableInterface::Execute_OnBeginInteract(Weapon, Game.World()->SpawnActor<AActor>());
    EXPECT_TRUE(Log->Forced.IsEmpty()) << "only a player plays it";
    IInteractableInterface::Execute_OnBeginInteract(Weapon, Player);
    ASSERT_EQ(Log->Forced.Num(), 1);
    EXPECT_EQ(Log->Forced[0].AnimMontage, Weapon->InteractAnimation);
    EXPECT_TRUE(Log->Forced[0].bSetTransform);
    EXPECT_TRUE(Log->Forced[0].Transform.GetLocation().Equals(Player->GetActorLocation(), 1.0e-6));
    Player->OnForcePlayAnimMontageEvent.RemoveAll(Log);
}

TEST_F(PickableWeaponPlayerTest, ThePlayersRespawnTakesAwayEveryWeaponStillBoundToIt)
{
    APickableWeapon* First = SpawnWeapon();
    APickableWeapon* Second = SpawnWeapon();
    APickableWeapon* Gone = SpawnWeapon();
    ASSERT_TRUE(First && Second && Gone);
    EXPECT_TRUE(Player->OnPreRespawnPlayer.IsAlreadyBound(First, &APickableWeapon::OnPlayerRespawn));
    // Destroyed before the broadcast, so this weapon has to leave the player's event by itself;
    // otherwise the event would keep a listener that is gone.
    Gone->Destroy();
    EXPECT_FALSE(Player->OnPreRespawnPlayer.IsAlreadyBound(Gone, &APickableWeapon::OnPlayerRespawn))
        << "end play unbinds";
    Player->OnPreRespawnPlayer.Broadcast();
    // A destroyed actor is marked at once but freed only by a later garbage collection, so the
    // plain pointers can still be asked here.
    EXPECT_FALSE(IsValid(First));
    EXPECT_FALSE(IsValid(Second));
}
