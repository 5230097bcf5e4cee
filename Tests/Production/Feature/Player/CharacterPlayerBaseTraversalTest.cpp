/*
 * Drives a spawned player through ground height checks, capsule profile switches, enemy touches,
 * air sounds, death boxes and falls out of the world. The fixture gives each test a new player,
 * and the test adds a floor or moves the capsule where the ground matters. Handlers and per-frame
 * functions are mostly called directly, so the fields they read have to be set before the call.
 * The last test instead moves the player into a box and lets the overlap do the calling.
 */
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Checkpoint/DeathTriggerBox.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandReactJumpOverlap.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Traversal/LedgeLandingAssistComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/DamageType.h"
#include "PlayerCharacterTestSupport.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// An enemy that keeps the commands it is sent in order of arrival, so a test can count them and
// compare their pointers to see whether one object was sent twice.
class ATraversalTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ATraversalTestEnemy, ACharacterAIBase)
public:
    void HandleCommand(UCommandBase* Command) { Commands.Add(Command); }
    TArray<UCommandBase*> Commands;
};

// The player standing with the bottom of its capsule at Drop above a floor whose top is at z 0
// (no floor for a pit); plunge heights 200 to 5000.
class PlayerTraversalTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because SpawnPlayer and Game depend on what it prepares. A
        // failed ASSERT in SetUp makes gtest skip the test body, which is why the tests use Player
        // without a null check.
        PlayerCharacterTest::SetUp();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        // Set here rather than taken from the class defaults, so the limit cases in the plunge
        // test keep their meaning if the defaults change.
        Player->MinPlungeAttackHeight = 200.0f;
        Player->MaxPlungeAttackHeight = 5000.0f;
        HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    }

    // Returns the actor so that the caller can destroy it; a floor left behind would turn a later
    // pit case into one with ground.
    AActor* AddFloor()
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(FVector(500.0, 500.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        // Box extents are half sizes, so the box is 20 units thick; centred at z -10 it spans -20
        // to 0.
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
        return Actor;
    }
    // An actor's location is the centre of its capsule, so the half height is added to the drop:
    // with a half height of 90, a drop of 200 puts the centre at 290 and the bottom at 200.
    void PlaceAbove(double Drop) { Player->SetActorLocation(FVector(0.0, 0.0, Drop + HalfHeight)); }

    USoundBase* MakeSound()
    {
        USoundBase* Sound = NewObject<USoundBase>();
        // A looping sound does not run out by itself, so when it stops in a test, the player
        // stopped it.
        Sound->bLooping = true;
        return Sound;
    }
    // Gives -1 when the world has no cutscene manager, which callers can tell from a manager with
    // no requests yet. Tests compare against a count taken beforehand, so the counter need not
    // start at 0.
    int32 CutsceneRequests() const
    {
        const UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
        return Cutscenes ? Cutscenes->CutsceneRequestCount : -1;
    }

    ACharacterPlayerBase* Player = nullptr;
    double HalfHeight = 0.0;
};

// One row of the plunge test: Drop is the distance from the capsule's bottom to z 0, and
// bCanPlunge is the answer expected from both plunge queries.
struct PlungeCase
{
    const char* Label;
    bool bFloor;
    double Drop;
    bool bCanPlunge;
};
} // namespace

IMPLEMENT_CLASS(ATraversalTestEnemy, "/Script/ProductionTests")
{
    // Dynamic delegates find their target by its reflected name, so AddUniqueDynamic can reach
    // HandleCommand only once it is registered here.
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"});
}

// Both limits count as inside: 200 and 5000 pass, 199 and 5000.5 do not. The pit's 3000 would fit
// the range, but with no ground below there is nothing to plunge onto.
TEST_F(PlayerTraversalTest, PlungeNeedsGroundWithinBothHeightsIncluded)
{
    const PlungeCase Cases[] = {
        {"drop at the minimum", true, 200.0, true},
        {"drop just below the minimum", true, 199.0, false},
        {"drop at the maximum", true, 5000.0, true},
        {"drop half a unit above the maximum", true, 5000.5, false},
        {"bottomless pit", false, 3000.0, false},
    };
    for (const PlungeCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        AActor* Floor = Case.bFloor ? AddFloor() : nullptr;
        PlaceAbove(Case.Drop);
        EXPECT_EQ(Player->GetCanPlungeAttack(), Case.bCanPlunge);
        EXPECT_EQ(Player->IsWithinPlungeAttackHeight(), Case.bCanPlunge);
        // Each row builds its own floor, so it is removed before the next one; otherwise the pit
        // row would find ground.
        if (Floor)
        {
            Floor->Destroy();
        }
    }
}

// The pit has to be measured before the floor is added. Over it the height reads 1000, the length
// of the trace, although the player is placed at 3000. With a floor the height is the real drop,
// and the limit for being away from the ground lies somewhere from 150 up to 300.
TEST_F(PlayerTraversalTest, AwayFromGroundAndJumpHeightMeasureTheGroundBelow)
{
    PlaceAbove(3000.0);
    EXPECT_TRUE(Player->IsAwayFromGround()) << "over a pit";
    EXPECT_FLOAT_EQ(Player->GetPlayerJumpHeight(), 1000.0f) << "no ground within the trace: its length";
    AddFloor();
    PlaceAbove(300.0);
    EXPECT_TRUE(Player->IsAwayFromGround());
    EXPECT_NEAR(Player->GetPlayerJumpHeight(), 300.0f, 0.5f);
    PlaceAbove(150.0);
    EXPECT_FALSE(Player->IsAwayFromGround());
    EXPECT_NEAR(Player->GetPlayerJumpHeight(), 150.0f, 0.5f);
}

// Both switches count their nested calls. Disabling at 0 must leave 0: a count of -1 would swallow
// the next enable. The plunge count runs 0, 0, 1, 2, 1. Gliding gets two enables, stays on after
// one disable and goes off only after the second.
TEST_F(PlayerTraversalTest, NestedSwitchesNeverGoBelowZero)
{
    EXPECT_TRUE(Player->DisablePlungeAttack());
    EXPECT_EQ(Player->PlungeAttackEnableCount, 0);
    EXPECT_TRUE(Player->EnablePlungeAttack());
    EXPECT_TRUE(Player->EnablePlungeAttack());
    EXPECT_TRUE(Player->DisablePlungeAttack());
    EXPECT_EQ(Player->PlungeAttackEnableCount, 1);

    Player->DisableSuperGliding();
    EXPECT_FALSE(Player->IsSuperGliding());
    Player->EnableSuperGliding();
    Player->EnableSuperGliding();
    Player->DisableSuperGliding();
    EXPECT_TRUE(Player->IsSuperGliding());
    Player->DisableSuperGliding();
    EXPECT_FALSE(Player->IsSuperGliding());
}

TEST_F(PlayerTraversalTest, OnlyTheStatesOfTheMaskPassFallProofWalls)
{
    // The rows below hold only for this default mask, so a changed default stops the test here
    // instead of showing up as puzzling row failures.
    ASSERT_EQ(Player->StateTypesCanPassFallProofWall, 136);
    const std::pair<EFSMPlayerStateType, bool> Cases[] = {
        {EFSMPlayerStateType::Hurt, true},
        {EFSMPlayerStateType::Blocking, true},
        {EFSMPlayerStateType::Idle, false},
        {EFSMPlayerStateType::HurtInAir, false},
    };
    for (const auto& [Type, bPasses] : Cases)
    {
        // The state type is written directly, so no state is entered and the mask check alone
        // decides the result.
        Player->CurrentStateType = Type;
        EXPECT_EQ(Player->CanBypassFallProof(), bPasses) << static_cast<int32>(Type);
    }
}

TEST_F(PlayerTraversalTest, AirProfileSwitchesAndComesBack)
{
    UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
    // Read before the first switch, since this is the profile that mode 0 has to bring back.
    const FName Ground = Capsule->GetCollisionProfileName();
    Player->InAirCollisionProfile = FName(TEXT("IgnoreAllCollision"));
    Player->ModifyCollisionProfile(1);
    EXPECT_EQ(Player->CollisionProfileMode, 1);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName(TEXT("IgnoreAllCollision")));
    Player->ModifyCollisionProfile(0);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), Ground);

    // With no air profile set, the mode is still recorded but the capsule keeps its profile. Code
    // that asks for the mode can therefore not conclude from it which profile is in use.
    Player->InAirCollisionProfile = NAME_None;
    Player->ModifyCollisionProfile(1);
    EXPECT_EQ(Player->CollisionProfileMode, 1);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), Ground) << "an empty profile is not applied";
}

// A touch counts only in the air mode and only when the other component is the enemy's own
// capsule. Two such touches deliver the same command object twice, so a receiver that keeps the
// pointer does not hold a separate record of each touch.
TEST_F(PlayerTraversalTest, AirborneTouchOfAnEnemyCapsuleSendsOneReusedCommand)
{
    auto* Enemy = Game.World()->SpawnActor<ATraversalTestEnemy>();
    ASSERT_NE(Enemy, nullptr);
    Enemy->OnExecuteCommand.AddUniqueDynamic(Enemy, &ATraversalTestEnemy::HandleCommand);
    UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
    UPrimitiveComponent* Weapon = NewObject<UBoxComponent>(Enemy);

    Player->OnBeginOverlapInAir(Capsule, Enemy, Enemy->GetCapsuleComponent(), 0, false, FHitResult());
    EXPECT_TRUE(Enemy->Commands.IsEmpty()) << "on the ground";

    // This mode switch is what makes the handler accept touches; the same call with the same
    // capsule was ignored just before.
    Player->ModifyCollisionProfile(1);
    Player->OnBeginOverlapInAir(Capsule, Enemy, Weapon, 0, false, FHitResult());
    EXPECT_TRUE(Enemy->Commands.IsEmpty()) << "not the enemy's capsule";
    // The player's own capsule is passed as the touched one and must add nothing, so the count
    // below comes from the two enemy touches alone.
    Player->OnBeginOverlapInAir(Capsule, Player, Capsule, 0, false, FHitResult());
    Player->OnBeginOverlapInAir(Capsule, Enemy, Enemy->GetCapsuleComponent(), 0, false, FHitResult());
    Player->OnBeginOverlapInAir(Capsule, Enemy, Enemy->GetCapsuleComponent(), 0, false, FHitResult());
    ASSERT_EQ(Enemy->Commands.Num(), 2);
    auto* Command = Cast<UCommandReactJumpOverlap>(Enemy->Commands[0]);
    ASSERT_NE(Command, nullptr);
    EXPECT_EQ(Enemy->Commands[1], Command);
    EXPECT_EQ(Command->Issuer.Get(), Player);
    EXPECT_EQ(Command->GetOuter(), Player);
}

// TickUpdateSoundInAir is called by hand at each change of bIsFloating: the first call starts the
// sound, a repeated one keeps the same component, and the one after gliding ends begins the fade
// out. Each pass ends with no gliding sound, which lets the next pass start afresh.
TEST_F(PlayerTraversalTest, GlidingSoundFadesInOverItsDurationAndOutWhenGlidingEnds)
{
    const float FadeIns[] = {0.0f, 0.5f};
    for (const float FadeIn : FadeIns)
    {
        SCOPED_TRACE(FadeIn);
        Player->SoundGliding = MakeSound();
        Player->SoundGlidingFadeInDuration = FadeIn;
        Player->SoundGlidingFadeOutDuration = 0.25f;
        Player->bIsFloating = true;
        ASSERT_NE(Player->SoundGliding, nullptr);
        Player->TickUpdateSoundInAir();
        UAudioComponent* Gliding = Player->GlidingSound.Get();
        ASSERT_NE(Gliding, nullptr);
        EXPECT_EQ(Gliding->Sound, Player->SoundGliding);
        if (FadeIn == 0.0f)
        {
            EXPECT_FLOAT_EQ(Gliding->GetEffectiveVolume(), 1.0f) << "full volume at once";
        }
        else
        {
            // Some frames into the half-second fade the volume must be partway, and after 30 more
            // it must be full. The wide bounds leave the exact shape of the fade open.
            Game.TickFrames(15);
            EXPECT_GT(Gliding->GetEffectiveVolume(), 0.2f);
            EXPECT_LT(Gliding->GetEffectiveVolume(), 0.8f);
            Game.TickFrames(30);
            EXPECT_FLOAT_EQ(Gliding->GetEffectiveVolume(), 1.0f);
        }
        Player->TickUpdateSoundInAir();
        EXPECT_EQ(Player->GlidingSound.Get(), Gliding) << "one sound while gliding";
        Player->bIsFloating = false;
        Player->TickUpdateSoundInAir();
        // The player lets go of the sound as soon as gliding ends, while the component itself goes
        // on fading. A new glide can then start its own sound without waiting.
        EXPECT_FALSE(Player->GlidingSound.IsValid());
        EXPECT_EQ(Gliding->GetPlayState(), EAudioComponentPlayState::FadingOut);
        // Held weakly because the component may be destroyed once the fade is over; the raw
        // pointer must not be used after these frames.
        const TWeakObjectPtr<UAudioComponent> Faded(Gliding);
        Game.TickFrames(30);
        EXPECT_FALSE(Faded.IsValid() && Faded->IsPlaying()) << "faded out and gone";
    }
}

// Falling is a negative Z speed and the comparison is strict: -600 at a threshold of 600 stays
// silent, -601 starts the sound. Gliding overrides speed, so it stops the sound although the
// velocity has not changed.
TEST_F(PlayerTraversalTest, FallingSoundStartsOnlyBeyondTheThreshold)
{
    Player->SoundFalling = MakeSound();
    Player->FallingSoundVelocityThreshold = 600.0f;
    UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    Movement->Velocity = FVector(0.0, 0.0, -600.0);
    Player->TickUpdateSoundInAir();
    EXPECT_FALSE(Player->FallingSound.IsValid()) << "exactly at the threshold";
    Movement->Velocity = FVector(0.0, 0.0, -601.0);
    Player->TickUpdateSoundInAir();
    UAudioComponent* Falling = Player->FallingSound.Get();
    ASSERT_NE(Falling, nullptr);
    EXPECT_TRUE(Falling->IsPlaying());
    Player->bIsFloating = true;
    Player->TickUpdateSoundInAir();
    EXPECT_FALSE(Player->FallingSound.IsValid()) << "gliding stops the falling sound";

    // The velocity is still -601, beyond the threshold, so the missing sound asset is the only
    // reason that nothing starts here.
    Player->bIsFloating = false;
    Player->SoundFalling = nullptr;
    Player->TickUpdateSoundInAir();
    EXPECT_FALSE(Player->FallingSound.IsValid()) << "nothing to spawn: tried again next tick";
}

// The active flag and the component's tick go on and off together. A disabled assist ignores the
// activation altogether, so it costs no tick.
TEST_F(PlayerTraversalTest, LedgeAssistActivatesOnlyWhenEnabled)
{
    ULedgeLandingAssistComponent* Assist = Player->LedgeLandingAssistComp;
    ASSERT_NE(Assist, nullptr);
    EXPECT_TRUE(Assist->bEnabled) << "enabled unless content turns it off";
    Assist->bEnabled = false;
    Player->ActivateLedgeLandingAssist();
    EXPECT_FALSE(Assist->bAssistActive);
    EXPECT_FALSE(Assist->IsComponentTickEnabled());
    Assist->bEnabled = true;
    Player->ActivateLedgeLandingAssist();
    EXPECT_TRUE(Assist->bAssistActive);
    EXPECT_TRUE(Assist->IsComponentTickEnabled());
    Player->DeactivateLedgeLandingAssist();
    EXPECT_FALSE(Assist->bAssistActive);
    EXPECT_FALSE(Assist->IsComponentTickEnabled());
}

TEST_F(PlayerTraversalTest, ResetVelocityStopsTheMovement)
{
    // Has a sideways and a downward part, so a reset that cleared only one of them would fail.
    Player->GetCharacterMovement()->Velocity = FVector(100.0, 0.0, -50.0);
    EXPECT_EQ(Player->ResetVelocity(), Player->GetCharacterMovement());
    EXPECT_EQ(Player->GetCharacterMovement()->Velocity, FVector::ZeroVector);
}

TEST_F(PlayerTraversalTest, KillingBoxKillsAndOtherBoxesPlayTheFallCutsceneOnce)
{
    // An empty table is enough, because the test counts cutscene requests and does not need one to
    // play.
    Player->DeadByTriggerBoxCutSceneDataTable = NewObject<UDataTable>();
    // Starts above 0 so that the 0 read after the kill shows that dying empties the qi.
    Player->Qi.SetValue(3);
    auto* Fall = Game.World()->SpawnActor<ADeathTriggerBox>();
    const int32 Before = CutsceneRequests();
    ASSERT_GE(Before, 0);

    Player->OnEnterDeathTriggerBox(Fall);
    EXPECT_EQ(CutsceneRequests(), Before + 1);
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    EXPECT_TRUE(Cutscenes->LastRequestedCutsceneContext.bIsForceStopAllPreviousCutscene);
    EXPECT_FALSE(Cutscenes->LastRequestedCutsceneContext.bIsSaveUniqueID);
    EXPECT_TRUE(Game.Controller()->IsForceHidePlayerHUD());
    EXPECT_TRUE(Player->IsPlayingDeadByTriggerBoxCutscene());
    // A newly spawned box, so it is refused because the fall cutscene is playing and not because
    // the same box was seen before.
    Player->OnEnterDeathTriggerBox(Game.World()->SpawnActor<ADeathTriggerBox>());
    EXPECT_EQ(CutsceneRequests(), Before + 1) << "a second box while the cutscene plays";
    EXPECT_GT(Player->GetHitPoint(), 0.0f);

    // The test has not ended the fall cutscene at this point, and the killing box still takes
    // effect once boxes are enabled again. The disable switch covers killing boxes as well.
    auto* Kill = Game.World()->SpawnActor<ADeathTriggerBox>();
    Kill->bKillPlayer = true;
    Player->SetIsDisableDeadTriggerBox(true);
    Player->OnEnterDeathTriggerBox(Kill);
    EXPECT_GT(Player->GetHitPoint(), 0.0f) << "boxes disabled";
    Player->SetIsDisableDeadTriggerBox(false);
    Player->OnEnterDeathTriggerBox(Kill);
    EXPECT_EQ(Player->GetHitPoint(), 0.0f);
    EXPECT_EQ(Player->GetQiValue(), 0);
    EXPECT_TRUE(Player->bIsDeadInCombat);
}

// Unlike the trigger boxes, a fall out of the world asks for the cutscene on every call: two falls
// give two requests, and the trigger box cutscene is not reported as playing.
TEST_F(PlayerTraversalTest, FallingOutOfTheWorldPlaysTheCutsceneEveryTimeOrKills)
{
    Player->DeadByTriggerBoxCutSceneDataTable = NewObject<UDataTable>();
    auto* World = NewObject<UDamageType>();
    World->bCausedByWorld = true;
    const int32 Before = CutsceneRequests();
    Player->FellOutOfWorld(*World);
    Player->FellOutOfWorld(*World);
    EXPECT_EQ(CutsceneRequests(), Before + 2);
    EXPECT_FALSE(Player->IsPlayingDeadByTriggerBoxCutscene());
    // The engine's default FellOutOfWorld destroys the actor, so this shows that the player
    // handles the fall without it.
    EXPECT_FALSE(Player->IsActorBeingDestroyed());
    EXPECT_FALSE(Player->bIsDeadInCombat);

    // The default damage type has bCausedByWorld off, which leads to death instead of the
    // cutscene. This has to come after the two falls, because a dead player makes no further
    // requests.
    Player->FellOutOfWorld(*GetDefault<UDamageType>());
    EXPECT_TRUE(Player->bIsDeadInCombat) << "damage not caused by the world";
    Player->FellOutOfWorld(*World);
    EXPECT_EQ(CutsceneRequests(), Before + 2) << "already dead";
}

TEST_F(PlayerTraversalTest, DeathBoxTellsTheCharacterThatEntersIt)
{
    PlaceAbove(1000.0);
    FActorSpawnParameters Params;
    // Deferred so that bKillPlayer is set before FinishSpawning completes the box and it begins to
    // act.
    Params.bDeferConstruction = true;
    auto* Kill =
        Game.World()->SpawnActor<ADeathTriggerBox>(FVector(0.0, 0.0, -3000.0), FRotator::ZeroRotator, Params);
    ASSERT_NE(Kill, nullptr);
    Kill->bKillPlayer = true;
    Kill->FinishSpawning(FTransform(FVector(0.0, 0.0, -3000.0)));
    ASSERT_GT(Player->GetHitPoint(), 0.0f);
    // Moving the actor updates its overlaps, and the box's own overlap handling then reaches the
    // player. The player started about 4000 units above, and the check before this line proves
    // that spawning the box alone did no harm.
    Player->SetActorLocation(FVector(0.0, 0.0, -3000.0));
    EXPECT_EQ(Player->GetHitPoint(), 0.0f);
    EXPECT_TRUE(Player->bIsDeadInCombat);
}
