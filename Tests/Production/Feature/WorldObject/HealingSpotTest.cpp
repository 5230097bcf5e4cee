// The healing spot: the walk onto the mark, the kneel until its "Loop" section, the restore and
// the checkpoint at the arrow, the skill switcher, the get-up and the finish; first and later
// montages, a spot used up across reloads, and content that would leave the rest hanging.
#include "Feature/WorldObject/HealingSpot.h"
#include "../GameCore/GameCoreTestSupport.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The spot and the montage player append to this shared log in call order, so a test can compare
// the whole array and catch a missing, extra or misplaced step. SetUp and TearDown empty it,
// because a global outlives each fixture.
TArray<FString> GSpotEvents;
// The montages of the running test by the name the events give them.
TMap<const UAnimMontage*, FString> GMontageLabels;

// Stands in for the player's state machine: plays the forced montage on the animation instance.
class USpotMontagePlayer : public UObject
{
    DECLARE_CLASS(USpotMontagePlayer, UObject)
public:
    // Must be set before the delegate can fire: HandleForcePlay uses it, its mesh and its
    // animation instance without a check.
    ACharacterPlayerBase* Player = nullptr;
    // The event is logged before the montage starts, so whatever playing it sets off comes later
    // in the log.
    void HandleForcePlay(const ForcePlayAnimMontageParams& Params)
    {
        // A montage that MakeMontage did not create has no label and shows up as "play ?".
        const FString* Label = GMontageLabels.Find(Params.AnimMontage);
        GSpotEvents.Add(TEXT("play ") + (Label ? *Label : FString(TEXT("?"))));
        Player->GetMesh()->GetAnimInstance()->Montage_Play(Params.AnimMontage);
    }
};

// Adds a log entry to two steps of the real spot and then runs the base version, so the behaviour
// under test is unchanged. Logging first keeps "restore" ahead of any event that the base call
// causes.
class ARecordingHealingSpot : public AHealingSpot
{
    DECLARE_CLASS(ARecordingHealingSpot, AHealingSpot)
public:
    bool RestoreAtSpot() override
    {
        GSpotEvents.Add(TEXT("restore"));
        bLastSaved = AHealingSpot::RestoreAtSpot();
        return bLastSaved;
    }
    void FinishInteraction() override
    {
        GSpotEvents.Add(TEXT("finish"));
        AHealingSpot::FinishInteraction();
    }
    // Keeps the answer of the latest restore, since during a normal use the call is made inside
    // the spot, where a test cannot read its result.
    bool bLastSaved = false;
};

class HealingSpotTest : public ::testing::Test
{
protected:
    // Order matters here: the run supplies the world and its controller, the player needs both,
    // and the montage player needs the player. The log is emptied last, which drops anything
    // recorded during possession or setup.
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        // The slot on disk starts as a blank save, and a separate object becomes the current one.
        // Checkpoint data found in "Slot1" later must therefore have been written by the spot.
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UMainSaveGame>(), TEXT("Slot1"), 0));
        Game->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), FName(TEXT("Slot1")));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Player =
            Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        // No ground here: the player stays where the walk puts it (its states may switch walking on).
        Player->GetCharacterMovement()->DisableMovement();
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        Player->GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
        // Creates the instance that Anim() and HandleForcePlay fetch from the mesh, so it has to
        // happen before any montage plays.
        Player->GetMesh()->InitializeAnimScriptInstance();
        MontagePlayer = NewObject<USpotMontagePlayer>();
        MontagePlayer->Player = Player;
        Player->OnForcePlayAnimMontageEvent.AddDynamic(MontagePlayer, &USpotMontagePlayer::HandleForcePlay);
        // The kneel enters "Loop" after 0.5 s and then repeats, so it does not end by itself. The
        // get-up has no loop and runs out after 1 s.
        Kneel = MakeMontage(TEXT("Kneel"), 2.0f, true);
        GetUp = MakeMontage(TEXT("GetUp"), 1.0f, false);
        GSpotEvents.Reset();
    }
    void TearDown() override
    {
        // Done while the run is still up. The labels go too, since their keys point to montages of
        // this run.
        MontagePlayer->MarkAsGarbage();
        GSpotEvents.Reset();
        GMontageLabels.Reset();
        Runs.Stop();
    }
    // A montage whose "Loop" section (when it has one) starts after 0.5 s and repeats itself.
    UAnimMontage* MakeMontage(const TCHAR* Name, float Length, bool bWithLoop)
    {
        // Every test makes a "Kneel" in the same transient package, so the object name has to be
        // made unique. The event label stays the plain name passed in.
        UAnimMontage* Montage = NewObject<UAnimMontage>(
            GetTransientPackage(), UAnimMontage::StaticClass(),
            MakeUniqueObjectName(GetTransientPackage(), UAnimMontage::StaticClass(), Name));
        GMontageLabels.Add(Montage, Name);
        Montage->SequenceLength = Length;
        // The next section decides how the montage goes on: "Loop" leads into the repeating part,
        // while NAME_None lets it play to its end and stop.
        Montage->AddSection(FName(TEXT("Enter")), 0.0f, bWithLoop ? FName(TEXT("Loop")) : NAME_None);
        if (bWithLoop)
        {
            // Naming itself as the next section makes it repeat. With a length of 2 s, each pass
            // covers 0.5 s to 2 s.
            Montage->AddSection(FName(TEXT("Loop")), 0.5f, FName(TEXT("Loop")));
        }
        return Montage;
    }
    // A spot 300 cm before the player, its arrow 100 cm before it, turned to face +Y.
    ARecordingHealingSpot* Spawn(const std::function<void(ARecordingHealingSpot&)>& SetUpSpot = {},
                                 FName ID = FName(TEXT("Spot_A")))
    {
        const FTransform Where(FVector(300.0, 0.0, 100.0));
        // Spawning is deferred so that the identifier, arrow and montages are in place before
        // FinishSpawning. A spot with a used identifier is expected to know it as soon as Spawn
        // returns.
        auto* Spot = Runs.World()->SpawnActorDeferred<ARecordingHealingSpot>(
            ARecordingHealingSpot::StaticClass(), Where);
        Spot->UniqueID = ID;
        // Relative to the spot at (300, 0, 100), this puts the mark at (200, 0, 50) in the world.
        Spot->ArrowInterpComp->SetRelativeLocation(FVector(-100.0, 0.0, -50.0));
        Spot->ArrowInterpComp->SetRelativeRotation(FRotator(0.0, 90.0, 0.0));
        Spot->FirstInteractMontage = TSoftObjectPtr<UAnimMontage>(Kneel);
        Spot->FirstInteractEndMontage = TSoftObjectPtr<UAnimMontage>(GetUp);
        // Runs after the defaults, so a test can replace or clear any of them, and still before
        // spawning finishes.
        if (SetUpSpot)
        {
            SetUpSpot(*Spot);
        }
        Spot->FinishSpawning(Where);
        return Spot;
    }
    UAnimInstance* Anim() const { return Player->GetMesh()->GetAnimInstance(); }
    // Gives up silently after MaxFrames; the default 600 frames are 10 s of game time. Callers
    // have to check the outcome themselves. The condition is tested before each tick, so one that
    // already holds costs no frame.
    void TickUntil(const std::function<bool()>& Done, int32 MaxFrames = 600)
    {
        for (int32 Frame = 0; Frame < MaxFrames && !Done(); ++Frame)
        {
            Runs.GetLoop().Tick(1.0 / 60.0);
        }
    }
    // The whole use: the walk, the kneel until the restore, the get-up to its end.
    void Rest(AHealingSpot& Spot)
    {
        IInteractableInterface::Execute_OnBeginInteract(&Spot, Player);
        // Looks for any "restore" in the log, so the log must hold none from an earlier use, or
        // the wait ends before the first frame.
        TickUntil([&] { return GSpotEvents.Contains(TEXT("restore")); });
        // Null means all playing montages, and a blend-out of 0 leaves no fade. This ends a get-up
        // early, and also a looping kneel that would otherwise go on.
        Anim()->Montage_Stop(0.0f, nullptr);
    }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    USpotMontagePlayer* MontagePlayer = nullptr;
    UAnimMontage* Kneel = nullptr;
    UAnimMontage* GetUp = nullptr;
};
} // namespace

IMPLEMENT_CLASS(USpotMontagePlayer, "/Script/ProductionTests")
{
    // Registers the handler by name with the class, for the dynamic binding made in SetUp.
    REFLECT_FUNCTION(Class, HandleForcePlay, {"Params"});
}
IMPLEMENT_CLASS(ARecordingHealingSpot, "/Script/ProductionTests") {}

TEST_F(HealingSpotTest, AUseWalksKneelsRestoresAtLoopSavesAndGetsUp)
{
    // Both values start well below their maximum, so the restore is visible as 10 to 100 and 0 to
    // 5.
    Player->HitPoint.MaxValue = 100.0f;
    Player->HitPoint.Value = 10.0f;
    Player->Qi.MaxValue = 5;
    Player->Qi.Value = 0;
    ARecordingHealingSpot* Spot = Spawn();
    ASSERT_TRUE(IInteractableInterface::Execute_CanInteract(Spot, Player, 45.0f));
    IInteractableInterface::Execute_OnBeginInteract(Spot, Player);
    EXPECT_FALSE(Player->IsEnableAllInput());
    EXPECT_TRUE(Spot->IsInterpolating());

    // 1 s at 60 frames: the walk ends on the first frame its elapsed time is above 1 s.
    Runs.GetLoop().TickFrames(60);
    // Sixty frames add up to 1 s but not more, so the walk still counts as running although the
    // player has reached the mark. That allows the position to be checked before the kneel begins.
    EXPECT_TRUE(Spot->IsInterpolating());
    const FVector Feet = Player->GetCharacterFeetLocation();
    const FVector Mark = Spot->ArrowInterpComp->GetComponentLocation();
    EXPECT_TRUE(Feet.Equals(Mark, 0.5))
        << Feet.X << " " << Feet.Y << " " << Feet.Z << " vs " << Mark.X << " " << Mark.Y << " " << Mark.Z;
    // From the mark at x = 200 the root at x = 300 lies along +X, which is yaw 0. The arrow's own
    // yaw of 90 does not turn the player; it is used for the checkpoint below.
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 0.0, 0.5) << "facing the spot's root";
    EXPECT_TRUE(GSpotEvents.IsEmpty());
    Runs.GetLoop().TickFrames(2);
    EXPECT_FALSE(Spot->IsInterpolating());
    EXPECT_TRUE(Spot->IsWaitingForLoop());
    EXPECT_EQ(GSpotEvents, TArray<FString>({TEXT("play Kneel")}));
    EXPECT_EQ(Player->GetHitPoint(), 10.0f) << "nothing before the Loop section";

    // "Loop" starts 0.5 s into the kneel, about 30 frames, far inside the limit of 600.
    TickUntil([&] { return !Spot->IsWaitingForLoop(); });
    EXPECT_EQ(GSpotEvents, TArray<FString>({TEXT("play Kneel"), TEXT("restore"), TEXT("play GetUp")}));
    EXPECT_EQ(Player->GetHitPoint(), 100.0f);
    EXPECT_EQ(Player->GetQiValue(), 5);
    EXPECT_TRUE(Spot->bLastSaved);
    EXPECT_FALSE(Player->IsEnableAllInput()) << "input off while getting up";

    // The checkpoint: the arrow raised by the capsule half-height, with the arrow's rotation.
    const FVector Expected =
        Mark + FVector(0.0, 0.0, Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
    const UCheckPointComponent* CheckPoint = Player->GetCheckPointComponent();
    EXPECT_TRUE(CheckPoint->SpawnLocation.Equals(Expected, 0.01));
    EXPECT_TRUE(CheckPoint->FallingSpawnLocation.Equals(Expected, 0.01));
    // The arrow's 90, not the 0 that the player faces while resting.
    EXPECT_NEAR(CheckPoint->SpawnRotation.Yaw, 90.0, 0.01);
    // Read back from the slot rather than from the current save object, which proves that the
    // restore wrote to disk.
    const auto* OnDisk = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot1"), 0));
    ASSERT_NE(OnDisk, nullptr);
    EXPECT_EQ(OnDisk->CurrentLevelProgressionSaveData.CheckPointData.UniqueID, FName(TEXT("Spot_A")));
    EXPECT_TRUE(
        OnDisk->CurrentLevelProgressionSaveData.CheckPointData.CurrentPlayerTransform.GetLocation().Equals(
            Expected, 0.01));
    EXPECT_TRUE(Game->HasObjectUniqueID(FName(TEXT("Spot_A"))));

    // The get-up is left to run out here, as Rest is not used, so the finish comes from the
    // montage's natural end.
    TickUntil([&] { return GSpotEvents.Contains(TEXT("finish")); });
    EXPECT_EQ(GSpotEvents.Last(), TEXT("finish"));
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_EQ(Spot->GetActiveEndMontage(), nullptr);
    // Spawned without bInfiniteRestore, so a single use is all it allows.
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Spot, Player, 180.0f)) << "used up";
}

TEST_F(HealingSpotTest, AWalkOfNoDurationMovesNothingAndKneelsOnTheSecondFrame)
{
    ARecordingHealingSpot* Spot = Spawn([](ARecordingHealingSpot& S) { S.InterpTimePlayerLocation = 0.0f; });
    const FVector Start = Player->GetActorLocation();
    IInteractableInterface::Execute_OnBeginInteract(Spot, Player);
    Runs.GetLoop().TickFrames(1);
    // The comparison is exact: with no duration the player is not even placed on the mark, but
    // stays at (0, 0, 100).
    EXPECT_EQ(Player->GetActorLocation(), Start);
    EXPECT_TRUE(GSpotEvents.IsEmpty());
    Runs.GetLoop().TickFrames(1);
    EXPECT_EQ(GSpotEvents, TArray<FString>({TEXT("play Kneel")}));
}

TEST_F(HealingSpotTest, LaterUsesOfAnInfiniteSpotPlayTheOtherMontagesAndAUsedSpotStaysUsed)
{
    UAnimMontage* Again = MakeMontage(TEXT("KneelAgain"), 2.0f, true);
    ARecordingHealingSpot* Spot = Spawn(
        [&](ARecordingHealingSpot& S)
        {
            S.bInfiniteRestore = true;
            // Only the later montage is replaced. FirstInteractMontage is still the Kneel from
            // Spawn, so the log shows which of the two was chosen.
            S.InteractMontage = TSoftObjectPtr<UAnimMontage>(Again);
        });
    Rest(*Spot);
    ASSERT_EQ(GSpotEvents[0], TEXT("play Kneel"));
    EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Spot, Player, 180.0f));
    // Without this, the "restore" of the first use would end the wait in the second Rest at once,
    // and index 0 would still read "play Kneel".
    GSpotEvents.Reset();
    // The first use left the player on the mark; this gives the second one a walk again.
    Player->SetActorLocation(FVector(0.0, 0.0, 100.0));
    Rest(*Spot);
    ASSERT_FALSE(GSpotEvents.IsEmpty());
    EXPECT_EQ(GSpotEvents[0], TEXT("play KneelAgain"));

    // A spot of the same identifier in a reloaded level is used already; a finite one refuses.
    ARecordingHealingSpot* Reloaded = Spawn({}, FName(TEXT("Spot_A")));
    // Nobody has used this actor. It can know of the earlier use only through the identifier
    // "Spot_A", which it shares with the first spot.
    EXPECT_TRUE(Reloaded->bIsInteracted);
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Reloaded, Player, 180.0f));
    // Spots placed without an identifier get different ones.
    ARecordingHealingSpot* One = Spawn({}, NAME_None);
    ARecordingHealingSpot* Two = Spawn({}, NAME_None);
    EXPECT_FALSE(One->UniqueID.IsNone());
    EXPECT_NE(One->UniqueID, Two->UniqueID);
}

TEST_F(HealingSpotTest, AKneelWithoutALoopSectionRestoresWhenItEndsAndIsLogged)
{
    UAnimMontage* NoLoop = MakeMontage(TEXT("KneelNoLoop"), 0.5f, false);
    ARecordingHealingSpot* Spot = Spawn([&](ARecordingHealingSpot& S)
                                        { S.FirstInteractMontage = TSoftObjectPtr<UAnimMontage>(NoLoop); });
    IInteractableInterface::Execute_OnBeginInteract(Spot, Player);
    // 300 frames are 5 s, ample for a walk of 1 s and a kneel of 0.5 s.
    TickUntil([&] { return GSpotEvents.Contains(TEXT("restore")); }, 300);
    ASSERT_TRUE(GSpotEvents.Contains(TEXT("restore"))) << "the rest never hangs";
    // The log has to name the montage, so that the content lacking the section can be found.
    EXPECT_TRUE(Runs.Log().Contains(TEXT("KneelNoLoop")));
    EXPECT_FALSE(Spot->IsWaitingForLoop());
    TickUntil([&] { return GSpotEvents.Contains(TEXT("finish")); }, 300);
    EXPECT_TRUE(Player->IsEnableAllInput());
}

TEST_F(HealingSpotTest, MissingMontagesShortenTheSequence)
{
    ARecordingHealingSpot* Spot = Spawn(
        [](ARecordingHealingSpot& S)
        {
            S.FirstInteractMontage.Reset();
            S.FirstInteractEndMontage.Reset();
        });
    IInteractableInterface::Execute_OnBeginInteract(Spot, Player);
    // No frame is ticked between the start and this check: with neither montage set, the whole use
    // runs inside OnBeginInteract, without a walk.
    EXPECT_EQ(GSpotEvents, TArray<FString>({TEXT("restore"), TEXT("finish")}));
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_FALSE(Spot->IsInterpolating());

    // A montage that does not load is named in the log and left out.
    GSpotEvents.Reset();
    // Has an identifier of its own, because "Spot_A" is already used by now and would make this
    // spot start as used. "Spot_B" below serves the same purpose.
    ARecordingHealingSpot* Broken = Spawn(
        [](ARecordingHealingSpot& S)
        {
            S.FirstInteractMontage =
                TSoftObjectPtr<UAnimMontage>(FSoftObjectPath(TEXT("/Game/Missing/AM_Kneel.AM_Kneel")));
            S.FirstInteractEndMontage.Reset();
        },
        FName(TEXT("Spot_Broken")));
    Player->SetActorLocation(FVector(0.0, 0.0, 100.0));
    IInteractableInterface::Execute_OnBeginInteract(Broken, Player);
    EXPECT_EQ(GSpotEvents, TArray<FString>({TEXT("restore"), TEXT("finish")}));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("/Game/Missing/AM_Kneel")));

    // A kneel without a get-up: the use finishes with the restore.
    GSpotEvents.Reset();
    ARecordingHealingSpot* NoGetUp =
        Spawn([](ARecordingHealingSpot& S) { S.FirstInteractEndMontage.Reset(); }, FName(TEXT("Spot_B")));
    Rest(*NoGetUp);
    EXPECT_EQ(GSpotEvents, TArray<FString>({TEXT("play Kneel"), TEXT("restore"), TEXT("finish")}));
    EXPECT_TRUE(Player->IsEnableAllInput());
}

TEST_F(HealingSpotTest, TheSwitcherBindsItsCloseOnceAndTheCloseGetsThePlayerUp)
{
    ARecordingHealingSpot* Spot = Spawn([](ARecordingHealingSpot& S) { S.bShowSkillSwitcherWidget = true; });
    Rest(*Spot);
    // The get-up is held back although the restore is done and Rest has stopped the kneel; only
    // the close may start it.
    EXPECT_EQ(GSpotEvents, TArray<FString>({TEXT("play Kneel"), TEXT("restore")}))
        << "waiting for the switcher";
    EXPECT_TRUE(Controller->SkillSwitcherClosedDelegate.IsBoundToObject(Spot));
    // A second restore while the first binding is still waiting. If it bound again, the single
    // broadcast below would log two get-ups.
    Spot->RestoreAtSpot();
    Controller->SkillSwitcherClosedDelegate.Broadcast();
    // Counts one kind of event instead of comparing the whole log, which now holds a second
    // "restore" from the direct call.
    EXPECT_EQ(GSpotEvents.FilterByPredicate([](const FString& E) { return E == TEXT("play GetUp"); }).Num(),
              1)
        << "bound once: one close, one get-up";
    EXPECT_FALSE(Controller->SkillSwitcherClosedDelegate.IsBoundToObject(Spot));
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
}

TEST_F(HealingSpotTest, ThePromptComesBackOnlyForAUsableInfiniteSpotStillHovered)
{
    struct FCase
    {
        bool bInfinite;
        bool bHovered;
        bool bPromptAfter;
    };
    // Each condition is dropped once from the case where both hold: infinite but not hovered, and
    // hovered but used up, both leave the prompt hidden.
    const FCase Cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    int32 Index = 0;
    for (const FCase& Case : Cases)
    {
        // Each round gets a new identifier, Spot_0 to Spot_2, so the use recorded in one round
        // does not make the next spot refuse.
        ARecordingHealingSpot* Spot = Spawn(
            [&](ARecordingHealingSpot& S)
            {
                S.bInfiniteRestore = Case.bInfinite;
                // With no montages the use is over when OnBeginInteract returns, so the prompt can
                // be checked without ticking.
                S.FirstInteractMontage.Reset();
                S.FirstInteractEndMontage.Reset();
            },
            FName(*FString::Printf(TEXT("Spot_%d"), Index++)));
        ASSERT_TRUE(IInteractableInterface::Execute_CanInteract(Spot, Player, 180.0f));
        // Spots of earlier rounds stay in the world at the same place. Clearing the list makes the
        // entry added below the only one hovered.
        Player->InteractorComp->OverlappedActors.Reset();
        if (Case.bHovered)
        {
            OverlappedActor Entry;
            Entry.Actor = Spot;
            Entry.bHover = true;
            Player->InteractorComp->OverlappedActors.Add(Entry);
        }
        IInteractableInterface::Execute_OnBeginInteract(Spot, Player);
        EXPECT_EQ(Spot->WidgetInteractComp->IsVisible(), Case.bPromptAfter)
            << Case.bInfinite << " " << Case.bHovered;
    }
}

TEST_F(HealingSpotTest, SaveCheckPointAnswersWhetherTheCheckpointWasWritten)
{
    ARecordingHealingSpot* Spot = Spawn();
    IInteractableInterface::Execute_OnBeginInteract(Spot, Player);
    EXPECT_TRUE(Spot->SaveCheckPoint());
    // Without a save slot to write, nothing is written.
    Game->CurrentSaveGameData = nullptr;
    EXPECT_FALSE(Spot->SaveCheckPoint());
}
