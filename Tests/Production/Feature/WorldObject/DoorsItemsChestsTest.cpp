// Doors, keys, items and chests: the door's approach onto its stand point, one-way and valve
// gates, key locks (saved and picked up in play), what a door may be used in, the input it gives
// back; items' inspect and save; the chest's walk, its payloads applied at the end of the opening
// in list order, its saving, and the openings that would have lost their rewards.
#include "../GameCore/GameCoreTestSupport.h"
#include "../Skill/SkillTestSupport.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/ArrowComponent.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetInspect.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/WorldObject/Chest.h"
#include "Feature/WorldObject/ChestPayloads.h"
#include "Feature/WorldObject/Door.h"
#include "Feature/WorldObject/DoorKey.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The shared log of what happened and in what order. The door events, the montage player and the
// recording payloads all write to it, so one comparison can check the order between them. It
// outlives a test, so the fixture empties it before and after.
TArray<FString> GWorldEvents;
// The montages of the running test by the name the events give them.
TMap<const UAnimMontage*, FString> GMontageLabels;

// Stands in for the player's state machine: records the forced montage and plays it.
class UDoorMontagePlayer : public UObject
{
    DECLARE_CLASS(UDoorMontagePlayer, UObject)
public:
    ACharacterPlayerBase* Player = nullptr;
    // Logs the label and priority first, with "?" for a montage that MakeMontage did not create,
    // and then plays it if the mesh has an animation instance. Without one the line is still
    // logged but nothing plays, which some tests depend on.
    void HandleForcePlay(const ForcePlayAnimMontageParams& Params)
    {
        const FString* Label = GMontageLabels.Find(Params.AnimMontage);
        GWorldEvents.Add(FString::Printf(TEXT("player plays %s (%d)"), Label ? **Label : TEXT("?"),
                                         Params.Priority));
        if (UAnimInstance* Anim = Player->GetMesh()->GetAnimInstance())
        {
            Anim->Montage_Play(Params.AnimMontage);
        }
    }
};

// A play map with an empty save, a possessed player at X 0 facing +X, and listeners for the forced
// montages and the door events. The chest tests build on it as well.
class WorldPickupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UMainSaveGame>(), TEXT("Slot1"), 0));
        // Gives the game a current save under the slot's name, which the identifiers and door
        // states recorded below belong to.
        Game->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), FName(TEXT("Slot1")));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Player = Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        Player->GetCharacterMovement()->DisableMovement();
        // With the movement mode off this adds a second guard: if an approach or a walk turns
        // movement on again, the player keeps its height.
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        MontagePlayer = NewObject<UDoorMontagePlayer>();
        MontagePlayer->Player = Player;
        // AddDynamic binds by reflected function, so HandleForcePlay has to be registered in the
        // class's IMPLEMENT_CLASS block further down.
        Player->OnForcePlayAnimMontageEvent.AddDynamic(MontagePlayer, &UDoorMontagePlayer::HandleForcePlay);
        // Emptied before the listeners are added, so a test starts with a log of its own events.
        GWorldEvents.Reset();
        // These events are static and outlive the test's world. The handles are kept because
        // TearDown must take the lambdas off again; left in place, they would log everything twice
        // in the next test.
        OpenedHandle = ADoor::OnAnyDoorOpened().AddLambda(
            [](const ADoor& Door) { GWorldEvents.Add(TEXT("opened ") + Door.UniqueID.ToString()); });
        SavedHandle = ADoor::OnAnyDoorPassageSaved().AddLambda(
            [](const ADoor& Door) { GWorldEvents.Add(TEXT("saved ") + Door.UniqueID.ToString()); });
    }
    void TearDown() override
    {
        ADoor::OnAnyDoorOpened().Remove(OpenedHandle);
        ADoor::OnAnyDoorPassageSaved().Remove(SavedHandle);
        // The object was made outside the world, so stopping the world doesn't dispose of it.
        MontagePlayer->MarkAsGarbage();
        GWorldEvents.Reset();
        // The keys are plain pointers to this test's montages; a later montage at the same address
        // would otherwise find an old label.
        GMontageLabels.Reset();
        Runs.Stop();
    }

    // Makes a montage that has just a length and a label. Several doors ask for the same name, so
    // the object gets a unique one, while the log keeps showing the plain name given here.
    UAnimMontage* MakeMontage(const TCHAR* Name, float Length)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>(
            GetTransientPackage(), UAnimMontage::StaticClass(),
            MakeUniqueObjectName(GetTransientPackage(), UAnimMontage::StaticClass(), Name));
        Montage->SequenceLength = Length;
        GMontageLabels.Add(Montage, Name);
        return Montage;
    }
    // Called by tests that need the player's montage to really run. Without it, HandleForcePlay
    // finds no instance and logs only.
    void GiveThePlayerAnAnimInstance()
    {
        Player->GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
        Player->GetMesh()->InitializeAnimScriptInstance();
    }

    // A door 200 cm before the player (+X), facing back at it (-X), so the player stands on its
    // front side; its stand points 60 cm before and behind it.
    ADoor* SpawnDoor(FName ID, const std::function<void(ADoor&)>& SetUp = {}, double Yaw = 180.0)
    {
        // With yaw 180 the door's own +X points at the player, so relative offsets count backwards
        // from X 200: the front stand point (60) is at X 140, the back one (-60) at 260, the front
        // close trigger (150) at 50 and the back one (-150) at 350. With yaw 0 they are mirrored,
        // and the player faces the back.
        const FTransform Where(FRotator(0.0, Yaw, 0.0), FVector(200.0, 0.0, 100.0));
        ADoor* Door = Runs.World()->SpawnActorDeferred<ADoor>(ADoor::StaticClass(), Where);
        Door->UniqueID = ID;
        Door->FontDoorLocation->SetRelativeLocation(FVector(60.0, 0.0, 0.0));
        // 180 on top of the door's 180 gives a world yaw of 0, so a player on the front point
        // looks along +X at the door.
        Door->FontDoorLocation->SetRelativeRotation(FRotator(0.0, 180.0, 0.0));
        Door->BackOpenDoorLocation->SetRelativeLocation(FVector(-60.0, 0.0, 0.0));
        Door->FontDoorCloseTriggerBox->SetRelativeLocation(FVector(150.0, 0.0, 0.0));
        Door->BackDoorCloseTriggerBox->SetRelativeLocation(FVector(-150.0, 0.0, 0.0));
        // The door's montages need an animation instance to play on; this one is the plain base
        // class.
        Door->DoorMesh->SetAnimInstanceClass(UAnimInstance::StaticClass());
        Door->DoorMesh->InitializeAnimScriptInstance();
        Door->OpeningDoorAnimation.DoorMeshMontage = MakeMontage(TEXT("DoorOpen"), 1.0f);
        Door->OpeningDoorAnimation.CharacterMontage = MakeMontage(TEXT("PlayerOpen"), 1.0f);
        Door->LockedDoorAnimation.DoorMeshMontage = MakeMontage(TEXT("DoorLocked"), 0.5f);
        Door->LockedDoorAnimation.CharacterMontage = MakeMontage(TEXT("PlayerLocked"), 0.5f);
        if (SetUp)
        {
            // Runs after the defaults and before the spawn is finished, so locks, keys and gate
            // switches are in place when the door begins play.
            SetUp(*Door);
        }
        Door->FinishSpawning(Where);
        return Door;
    }
    // The use (unless it began already) until the player stands on the point (at most 3 s), then the
    // door's montage to its end.
    void Use(ADoor& Door)
    {
        // A test may begin the use itself to look at the state before the first frame, and then
        // call this to finish it; a second begin is skipped.
        if (!Door.IsApproaching())
        {
            // An ASSERT leaves this helper but not the test that called it, so the test's own
            // checks still run after a failure here.
            ASSERT_TRUE(Door.CanInteract(Player, 60.0f));
            IInteractableInterface::Execute_OnBeginInteract(&Door, Player);
        }
        for (int32 Frame = 0; Frame < 180 && Door.IsApproaching(); ++Frame)
        {
            Runs.GetLoop().TickFrames(1);
        }
        ASSERT_FALSE(Door.IsApproaching());
        // 70 frames are about 1.17 s, enough for the longest door montage of 1 s to end.
        Runs.GetLoop().TickFrames(70);
        // No ground here: the moved player would count as falling.
        Player->GetCharacterMovement()->DisableMovement();
    }
    // Reads the collision rather than a flag of the door, so it tells whether the player could
    // really pass.
    bool IsBlocking(const ADoor& Door) const
    {
        return Door.DoorCollision->GetCollisionEnabled() == ECollisionEnabled::QueryAndPhysics;
    }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UDoorMontagePlayer* MontagePlayer = nullptr;
    FDelegateHandle OpenedHandle;
    FDelegateHandle SavedHandle;
};
} // namespace

IMPLEMENT_CLASS(UDoorMontagePlayer, "/Script/ProductionTests")
{
    // The parameter name given here belongs to the signature that the dynamic binding in SetUp
    // calls through.
    REFLECT_FUNCTION(Class, HandleForcePlay, {"Params"});
}

TEST_F(WorldPickupsTest, ADoorSteersThePlayerOntoItsPointOpensAndSavesThePassage)
{
    ADoor* Door = SpawnDoor(TEXT("Door_A"));
    EXPECT_TRUE(IsBlocking(*Door));
    // Begun by hand so that the state can be checked before a frame has passed: the door already
    // lets the player through and the input is already taken.
    IInteractableInterface::Execute_OnBeginInteract(Door, Player);
    EXPECT_TRUE(Door->bIsFrontDoor);
    EXPECT_FALSE(IsBlocking(*Door));
    EXPECT_TRUE(Player->IsNotifyCharacterActive(int32(EPlayerNotifyType::PreventInputMovement)));
    EXPECT_TRUE(Player->IsNotifyCharacterActive(int32(EPlayerNotifyType::PreventDesiredMovement)));
    EXPECT_FALSE(Player->IsEnableAllInput());
    // The opening is announced at the start of the use, before the player has moved. The save is
    // announced later, after the montage.
    EXPECT_EQ(GWorldEvents, TArray<FString>({TEXT("opened Door_A")}));
    Runs.GetLoop().TickFrames(1);
    const double FirstStep = Player->GetActorLocation().X;
    EXPECT_GT(FirstStep, 0.0);
    // The front stand point is at X 140, so one frame must bring the player part of the way and
    // not onto it.
    EXPECT_LT(FirstStep, 140.0) << "eased, not snapped";
    Use(*Door);
    EXPECT_NEAR(Player->GetActorLocation().X, 140.0, 10.0);
    EXPECT_NEAR(Player->GetActorLocation().Z, 100.0, 0.01) << "at the player's own height";
    // Everything from here on is the state after the montage: input returned, notifies cleared and
    // the passage recorded.
    EXPECT_TRUE(Door->bWasOpened);
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_FALSE(Player->IsNotifyCharacterActive(int32(EPlayerNotifyType::PreventInputMovement)));
    EXPECT_FALSE(Door->IsDoorAnimating());
    EXPECT_TRUE(GWorldEvents.Contains(TEXT("player plays PlayerOpen (-1)"))) << *FString::Join(GWorldEvents, TEXT(", "));
    ASSERT_TRUE(Game->HasDoorID(TEXT("Door_A")));
    // The side is stored along with the identifier, so a reloaded door can open the same way.
    EXPECT_TRUE(Game->GetDoorData(TEXT("Door_A")).bIsOpenFontDoor);
    const ::CheckPointData Saved = Game->GetCurrentCheckPointData();
    EXPECT_EQ(Saved.UniqueID, FName(TEXT("Door_A")));
    // X 200 plus 150: the trigger on the side the player is heading for. A load therefore puts the
    // player past the door, not in front of it.
    EXPECT_NEAR(Saved.CurrentPlayerTransform.GetLocation().X, 350.0, 0.01) << "the far close trigger";
    EXPECT_NEAR(Saved.CurrentPlayerTransform.GetLocation().Z, Player->GetActorLocation().Z, 0.01);
    EXPECT_FALSE(Door->CanInteract(Player, 60.0f)) << "an open door";
    EXPECT_TRUE(GWorldEvents.Contains(TEXT("saved Door_A")));
}

TEST_F(WorldPickupsTest, AOneWayGateOpensOnlyFromItsFront)
{
    // Turned round, the player stands behind it.
    ADoor* Back = SpawnDoor(TEXT("OneWay_Back"), [](ADoor& D) { D.bIsOneWayGate = true; }, 0.0);
    // The use is accepted from the wrong side too; it just ends in the locked animation. That is
    // why Use can check CanInteract here as well.
    Use(*Back);
    EXPECT_FALSE(Back->bIsFrontDoor);
    EXPECT_FALSE(Back->bWasOpened);
    EXPECT_TRUE(IsBlocking(*Back)) << "closed again once the locked animation ended";
    EXPECT_TRUE(GWorldEvents.Contains(TEXT("player plays PlayerLocked (-1)")));
    // A refused opening must leave no trace in the save, or the gate would stand open after a
    // load.
    EXPECT_FALSE(Game->HasDoorID(TEXT("OneWay_Back")));
    EXPECT_TRUE(Back->CanInteract(Player, 60.0f)) << "usable again";
    // The second gate is spawned in the same place, so the first has to go, and the player has to
    // return from the stand point to the start.
    Back->Destroy();
    Player->SetActorLocationAndRotation(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);

    ADoor* Front = SpawnDoor(TEXT("OneWay_Front"), [](ADoor& D) { D.bIsOneWayGate = true; });
    Use(*Front);
    EXPECT_TRUE(Front->bWasOpened);
    EXPECT_TRUE(Game->HasDoorID(TEXT("OneWay_Front")));
}

TEST_F(WorldPickupsTest, AKeyDoorOpensWithAKeyTakenBeforeOrDuringPlay)
{
    // Recorded before the door is spawned, since the door decides whether it is locked as it
    // begins play.
    Game->AddObjectUniqueID(TEXT("Key_Saved"));
    ADoor* SavedKeyDoor = SpawnDoor(TEXT("Door_SavedKey"), [](ADoor& D) { D.KeyUniqueID = TEXT("Key_Saved"); });
    EXPECT_FALSE(SavedKeyDoor->bIsLocking) << "the key was picked up before the level loaded";
    SavedKeyDoor->Destroy();

    ADoorKey* Key = Runs.World()->SpawnActorDeferred<ADoorKey>(ADoorKey::StaticClass(),
                                                               FTransform(FVector(0.0, 100.0, 100.0)));
    // Turned off before the spawn is finished, so taking the key below has no information to show.
    Key->bIsShowInfo = false;
    Key->FinishSpawning(FTransform(FVector(0.0, 100.0, 100.0)));
    // Two doors share one key. The count of 2 below shows that the doors enter themselves in the
    // key's list, as the test never fills it.
    ADoor* First = SpawnDoor(TEXT("Door_Key1"), [Key](ADoor& D) { D.Key = Key; });
    ADoor* Second = SpawnDoor(TEXT("Door_Key2"), [Key](ADoor& D) { D.Key = Key; });
    EXPECT_TRUE(First->bIsLocking);
    EXPECT_EQ(Key->Doors.Num(), 2);
    Use(*First);
    EXPECT_FALSE(First->bWasOpened) << "locked: the locked animation only";

    // One use of the key has to unlock both doors, including the second, which nobody has tried to
    // open.
    IInteractableInterface::Execute_OnBeginInteract(Key, Player);
    EXPECT_FALSE(First->bIsLocking);
    EXPECT_FALSE(Second->bIsLocking);
    EXPECT_FALSE(IsValid(Key)) << "the key is used up";
}

// A valve gate can be passed once: it opens unsaved, and it closes, locks and saves when the
// player reaches the far trigger.
TEST_F(WorldPickupsTest, AValveGateClosesAndLocksOnlyAtItsFarTrigger)
{
    ADoor* Gate = SpawnDoor(TEXT("Valve"), [](ADoor& D) { D.bIsValveGate = true; });
    Use(*Gate);
    ASSERT_TRUE(Gate->bWasOpened);
    EXPECT_FALSE(Game->HasDoorID(TEXT("Valve"))) << "a valve gate's opening is not saved";
    FHitResult Hit;
    // The overlap handler is called directly, with a trigger of the test's choice. The player
    // opened the gate from the front, so the front trigger is the near one, at X 50.
    Gate->OnDoorCloseBeginOverlap(Gate->FontDoorCloseTriggerBox, Player, nullptr, 0, false, Hit);
    EXPECT_TRUE(Gate->bWasOpened) << "the near trigger does nothing";
    // Put where a player who had passed through would stand; the far trigger is at X 350, the
    // position the checkpoint must hold.
    Player->SetActorLocation(FVector(350.0, 0.0, 100.0));
    Gate->OnDoorCloseBeginOverlap(Gate->BackDoorCloseTriggerBox, Player, nullptr, 0, false, Hit);
    EXPECT_FALSE(Gate->bWasOpened);
    EXPECT_TRUE(Gate->bIsLocking);
    EXPECT_TRUE(IsBlocking(*Gate));
    // The identifier appears now, at the closing, and for a valve gate it means passed and locked
    // rather than open.
    EXPECT_TRUE(Game->HasDoorID(TEXT("Valve")));
    EXPECT_NEAR(Game->GetCurrentCheckPointData().CurrentPlayerTransform.GetLocation().X, 350.0, 0.01);
}

TEST_F(WorldPickupsTest, SavedDoorsStartOpenAndSavedValveGatesLocked)
{
    // The second value is the side the door was opened from: false comes back below as
    // bIsFrontDoor being false.
    Game->AddDoorID(TEXT("Saved_Door"), false);
    Game->AddDoorID(TEXT("Saved_Valve"), true);
    ADoor* Door = SpawnDoor(TEXT("Saved_Door"));
    EXPECT_TRUE(Door->bWasOpened);
    EXPECT_FALSE(Door->bIsFrontDoor) << "the saved side";
    EXPECT_FALSE(IsBlocking(*Door));
    // An empty log also means that no opened or saved event went out: restoring a door is not an
    // opening.
    EXPECT_TRUE(GWorldEvents.IsEmpty()) << "no player part plays";
    // The same kind of saved entry leads to the opposite state here, because the switch is set
    // before the door reads it.
    ADoor* Valve = SpawnDoor(TEXT("Saved_Valve"), [](ADoor& D) { D.bIsValveGate = true; });
    EXPECT_FALSE(Valve->bWasOpened);
    EXPECT_TRUE(Valve->bIsLocking);
}

TEST_F(WorldPickupsTest, ADoorCannotBeUsedWhileThePlayerIsBusy)
{
    ADoor* Door = SpawnDoor(TEXT("Busy"));
    ASSERT_TRUE(Door->CanInteract(Player, 0.0f)) << "the interactor's cone is not used";
    // Each case puts the player in a state, checks the refusal and undoes it. The check after the
    // undo makes sure that no case passes because of one before it.
    struct FCase
    {
        const TCHAR* Name;
        std::function<void()> Make;
        std::function<void()> Undo;
    };
    const FCase Cases[] = {
        {TEXT("falling"), [this] { Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling); },
         [this] { Player->GetCharacterMovement()->DisableMovement(); }},
        {TEXT("in a combat room"), [this] { Player->bIsInCombatRoom = true; },
         [this] { Player->bIsInCombatRoom = false; }},
        {TEXT("not idle"), [this] { Player->SetCurrentStateType(EFSMPlayerStateType::Attacking); },
         [this] { Player->SetCurrentStateType(EFSMPlayerStateType::Idle); }},
        {TEXT("not a player"), [] {}, [] {}},
    };
    for (const FCase& Case : Cases)
    {
        Case.Make();
        // The last case changes nothing about the player; it offers the door itself as the
        // interactor, an actor that is not a player.
        AActor* Interactor = FString(Case.Name) == TEXT("not a player") ? static_cast<AActor*>(Door) : Player;
        EXPECT_FALSE(Door->CanInteract(Interactor, 60.0f)) << Case.Name;
        Case.Undo();
        EXPECT_TRUE(Door->CanInteract(Player, 60.0f)) << Case.Name;
    }
    // A locked try whose door montage still plays.
    Door->SetLockDoor(true);
    IInteractableInterface::Execute_OnBeginInteract(Door, Player);
    // The wait from Use without its 70 extra frames, so the checks that follow fall inside the
    // locked montage.
    for (int32 Frame = 0; Frame < 180 && Door->IsApproaching(); ++Frame)
    {
        Runs.GetLoop().TickFrames(1);
    }
    // The approach may leave the player falling, which alone would refuse the use. Turning
    // movement off leaves the running montage as the one reason.
    Player->GetCharacterMovement()->DisableMovement();
    EXPECT_TRUE(Door->IsDoorAnimating());
    EXPECT_FALSE(Door->CanInteract(Player, 60.0f)) << "mid-montage";
    // The locked montage lasts 0.5 s, or 30 frames, so 40 are enough to end it.
    Runs.GetLoop().TickFrames(40);
    Player->GetCharacterMovement()->DisableMovement();
    EXPECT_TRUE(Door->CanInteract(Player, 60.0f)) << "the locked animation ended";
}

TEST_F(WorldPickupsTest, ADoorThatTookNoInputGivesNoneBack)
{
    ADoor* Door = SpawnDoor(TEXT("NoInput"), [](ADoor& D) { D.bIsDisableAllInput = false; });
    // The count is 1 before the door is used. A door that gave back input it never took would
    // bring it to 0 and end the other block early.
    Player->DisableAllInput(); // held by something else (a cutscene)
    Use(*Door);
    EXPECT_TRUE(Door->bWasOpened);
    EXPECT_EQ(Player->GetDisableInputCount(), 1) << "the other owner's block stands";
    Player->EnableAllInput();
}

// ---- Items ------------------------------------------------------------------------------------------------

TEST_F(WorldPickupsTest, ItemsShowTheirInspectAndRememberBeingTaken)
{
    Controller->WidgetInspectClass = TSoftClassPtr<UWidgetInspect>(UWidgetInspect::StaticClass());
    // Spawns an item that saves under the given identifier. The fields are set before the spawn is
    // finished, so an item whose identifier is already saved can start as taken.
    const auto SpawnItem = [this](FName ID, bool bRepeat)
    {
        AItemBase* Item = Runs.World()->SpawnActorDeferred<AItemBase>(AItemBase::StaticClass(),
                                                                      FTransform(FVector(100.0, 0.0, 100.0)));
        Item->bSave = true;
        Item->UniqueID = ID;
        Item->bCanBeRepeatInteract = bRepeat;
        // Makes the item use the name set on it here, which the inspect widget must then show.
        Item->bOverrideItemData = true;
        Item->ItemName = FText::FromString(TEXT("Old coin"));
        Item->FinishSpawning(FTransform(FVector(100.0, 0.0, 100.0)));
        return Item;
    };
    AItemBase* Repeatable = SpawnItem(TEXT("Item_Repeat"), true);
    IInteractableInterface::Execute_OnBeginInteract(Repeatable, Player);
    EXPECT_FALSE(Repeatable->IsInteracted()) << "a repeatable item is never marked taken";
    // The inspect is not opened within the interaction itself; it is pending until the next frame,
    // hence the single tick.
    EXPECT_TRUE(Controller->IsInspectPending());
    Runs.GetLoop().TickFrames(1);
    ASSERT_NE(Controller->WidgetInspect, nullptr);
    EXPECT_EQ(Controller->WidgetInspect->GetItemName().ToString(), FString(TEXT("Old coin")));
    EXPECT_EQ(Controller->WidgetInspect->GetItemActor(), Repeatable);
    // Closed so that the next item doesn't meet an inspect that is still open.
    Controller->WidgetInspect->CloseInspect();

    AItemBase* Once = SpawnItem(TEXT("Item_Once"), false);
    IInteractableInterface::Execute_OnBeginInteract(Once, Player);
    EXPECT_TRUE(Once->IsInteracted());
    EXPECT_TRUE(Game->HasObjectUniqueID(TEXT("Item_Once")));
    // A second actor with the same identifier plays the part of the item after a reload.
    AItemBase* Reloaded = SpawnItem(TEXT("Item_Once"), false);
    EXPECT_TRUE(Reloaded->IsInteracted()) << "taken after a reload";

    // No identifier is set on this one although it saves, so it has to make its own, starting with
    // the map's name.
    AItemBase* Made = Runs.World()->SpawnActorDeferred<AItemBase>(AItemBase::StaticClass(), FTransform());
    Made->bSave = true;
    Made->FinishSpawning(FTransform());
    EXPECT_TRUE(Made->UniqueID.ToString().StartsWith(*(Runs.World()->GetMapName() + TEXT("_"))));
}

// ---- Chests -----------------------------------------------------------------------------------------------

namespace
{
// Records when it is applied, in the order the chest applies its payloads.
class UChestRecordingPayload : public UChestInstancedBase
{
    DECLARE_CLASS(UChestRecordingPayload, UChestInstancedBase)
public:
    FString Label;
    // A chest leaves out a payload that answers false here, so a test can force that case.
    bool bCanApply = true;
    void ApplyChestPayload(AActor* Player) override
    {
        GWorldEvents.Add(TEXT("apply ") + Label + (Player ? TEXT("") : TEXT(" without player")));
    }
    bool CanApplyPayload() override { return bCanApply; }
    // The ordering test logs this for the payload that can't be applied and not for the other two:
    // it is a chance to react to being left out.
    void PreparePayload() override { GWorldEvents.Add(TEXT("prepare ") + Label); }
};
} // namespace
IMPLEMENT_CLASS(UChestRecordingPayload, "/Script/ProductionTests") {}

namespace
{
// Adds a chest 300 cm ahead of the player. The chest takes whatever OpenMontage holds when it is
// spawned, so a test must set the montage first.
class ChestTest : public WorldPickupsTest
{
protected:
    AChest* SpawnChest(FName ID, const std::function<void(AChest&)>& SetUp = {})
    {
        const FTransform Where(FVector(300.0, 0.0, 100.0));
        AChest* Chest = Runs.World()->SpawnActorDeferred<AChest>(AChest::StaticClass(), Where);
        Chest->UniqueID = ID;
        // The mark the player walks to: X 300 minus 100 is 200, on the player's side of the chest.
        Chest->ArrowInterpComp->SetRelativeLocation(FVector(-100.0, 0.0, 0.0));
        // Null unless the test has made a montage, which gives the chest that finishes straight
        // after the walk.
        Chest->PlayerOpenChestAnim = OpenMontage;
        if (SetUp)
        {
            SetUp(*Chest);
        }
        Chest->FinishSpawning(Where);
        return Chest;
    }
    // The chest is made the payload's outer, so the payload belongs to the chest that will apply
    // it.
    UChestRecordingPayload* Payload(AChest& Chest, const TCHAR* Label)
    {
        auto* Made = NewObject<UChestRecordingPayload>(&Chest);
        Made->Label = Label;
        return Made;
    }
    // The walk (1 s) and the opening montage (1 s), with some frames to spare.
    void Open(AChest& Chest)
    {
        IInteractableInterface::Execute_OnBeginInteract(&Chest, Player);
        // 62 frames are a little over 1 s, enough for the walk. A test in which the 1 s montage
        // really plays has to tick another 70 frames of its own.
        Runs.GetLoop().TickFrames(62);
    }
    UAnimMontage* OpenMontage = nullptr;
};
} // namespace

TEST_F(ChestTest, PayloadsAreAppliedInListOrderWhenTheOpeningMontageEnds)
{
    // Needed here because the rewards wait for the montage's end, and that requires one that truly
    // plays.
    GiveThePlayerAnAnimInstance();
    OpenMontage = MakeMontage(TEXT("OpenChest"), 1.0f);
    int32 Finished = 0;
    AChest* Chest = SpawnChest(TEXT("Chest_Order"));
    UChestRecordingPayload* Skipped = Payload(*Chest, TEXT("skipped"));
    Skipped->bCanApply = false;
    // Four entries for two rewards: the null and the one that can't be applied must both drop out
    // without disturbing the order of the others.
    Chest->ChestInstancedTypes = {Payload(*Chest, TEXT("heal")), nullptr, Skipped, Payload(*Chest, TEXT("exp"))};
    const FDelegateHandle Handle = AChest::OnAnyChestOpened().AddLambda([&Finished](const AChest&) { ++Finished; });
    const float Before = Player->GetHitPoint();
    IInteractableInterface::Execute_OnBeginInteract(Chest, Player);
    // The list to apply is settled when the use begins, not when the montage ends.
    EXPECT_EQ(Chest->GetApplyList().Num(), 2);
    // The chest counts as open from the start of the walk, which keeps a second use from starting
    // meanwhile.
    EXPECT_TRUE(Chest->IsChestOpen());
    EXPECT_FALSE(Player->IsEnableAllInput());
    EXPECT_FALSE(Chest->CanInteract(Player, 90.0f));
    Runs.GetLoop().TickFrames(62);
    EXPECT_EQ(GWorldEvents, TArray<FString>({TEXT("prepare skipped"), TEXT("player plays OpenChest (-1)")}))
        << "nothing is given before the montage ends";
    // The walk aims at the feet, so the mark is compared with the feet location rather than the
    // capsule's centre.
    EXPECT_NEAR(Player->GetCharacterFeetLocation().X, 200.0, 0.01) << "on the mark";
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 0.0, 0.5) << "facing the chest";
    Runs.GetLoop().TickFrames(70);
    EXPECT_EQ(GWorldEvents, TArray<FString>({TEXT("prepare skipped"), TEXT("player plays OpenChest (-1)"),
                                             TEXT("apply heal"), TEXT("apply exp")}));
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_EQ(Finished, 1);
    EXPECT_TRUE(Game->HasObjectUniqueID(TEXT("Chest_Order")));
    // The recording payloads only log, so the label "heal" must not have changed the player.
    EXPECT_EQ(Player->GetHitPoint(), Before);
    // The lambda refers to a local variable of this test; left bound to the static event, it would
    // write to it after the test is over.
    AChest::OnAnyChestOpened().Remove(Handle);

    AChest* Reloaded = SpawnChest(TEXT("Chest_Order"));
    EXPECT_TRUE(Reloaded->IsChestOpen()) << "saved open";
    // The end of the montage is reported by hand. The restored chest has an empty list to apply,
    // so the log must stay at its four lines.
    Reloaded->OnOpenChestAnimEnd(OpenMontage, false);
    EXPECT_EQ(GWorldEvents.Num(), 4) << "a chest restored open gives nothing";
}

TEST_F(ChestTest, AChestWithoutAnOpeningMontageFinishesAfterItsWalk)
{
    AChest* Chest = SpawnChest(TEXT("Chest_NoMontage"));
    // OpenMontage is still null here, so there is no montage end to wait for and the rewards must
    // follow the walk.
    Chest->ChestInstancedTypes = {Payload(*Chest, TEXT("heal"))};
    Open(*Chest);
    EXPECT_EQ(GWorldEvents, TArray<FString>({TEXT("apply heal")}));
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_TRUE(Game->HasObjectUniqueID(TEXT("Chest_NoMontage")));

    // A montage but no animation instance to play it: the same.
    OpenMontage = MakeMontage(TEXT("OpenChest"), 1.0f);
    AChest* Second = SpawnChest(TEXT("Chest_NoAnim"));
    Second->ChestInstancedTypes = {Payload(*Second, TEXT("exp"))};
    Open(*Second);
    // Only the last line is compared, since the log still holds what the first chest did.
    EXPECT_EQ(GWorldEvents.Last(), FString(TEXT("apply exp")));
    EXPECT_TRUE(Player->IsEnableAllInput());
}

TEST_F(ChestTest, APlayerWithoutAControllerLeavesTheChestClosedAndUnsaved)
{
    AChest* Chest = SpawnChest(TEXT("Chest_NoController"));
    Chest->ChestInstancedTypes = {Payload(*Chest, TEXT("heal"))};
    IInteractableInterface::Execute_OnBeginInteract(Chest, Player);
    // Taken away in the middle of the walk, after the chest has already been marked as open.
    Controller->UnPossess();
    Runs.GetLoop().TickFrames(62);
    EXPECT_TRUE(GWorldEvents.IsEmpty());
    // The chest goes back to closed and stays out of the save, so the reward isn't lost; the input
    // is returned as well.
    EXPECT_FALSE(Chest->IsChestOpen());
    EXPECT_FALSE(Game->HasObjectUniqueID(TEXT("Chest_NoController")));
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_TRUE(Runs.Log().Contains(TEXT("can be opened again")));
    // With the controller back, the same chest runs through the whole opening again, and the log
    // shows the reward once.
    Controller->Possess(Player);
    Open(*Chest);
    EXPECT_EQ(GWorldEvents, TArray<FString>({TEXT("apply heal")})) << "opened again, the reward given";
}

TEST_F(ChestTest, TheSaveFollowsTheChestsTwoSwitches)
{
    struct FCase
    {
        bool bLevel;
        bool bImmediately;
    };
    // All four combinations. The identifier is built from the two flags, for example Chest_10 for
    // level record without immediate save, so each chest has its own entry.
    for (const FCase Case : {FCase{true, true}, FCase{true, false}, FCase{false, true}, FCase{false, false}})
    {
        const FName ID(*FString::Printf(TEXT("Chest_%d%d"), int32(Case.bLevel), int32(Case.bImmediately)));
        AChest* Chest = SpawnChest(ID, [Case](AChest& C)
                                   {
                                       C.bUseLevelProgressionSave = Case.bLevel;
                                       C.bSaveImmediately = Case.bImmediately;
                                   });
        Open(*Chest);
        // The record is chosen by bUseLevelProgressionSave alone. bSaveImmediately changes neither
        // result, and an identifier is found in exactly one of the two places.
        EXPECT_EQ(Game->HasObjectInCurrentLevelProgressionSaveData(ID), Case.bLevel) << *ID.ToString();
        EXPECT_EQ(Game->HasObjectUniqueID(ID), !Case.bLevel) << *ID.ToString();
    }
}

TEST_F(ChestTest, PayloadKindsGiveWhatTheyHold)
{
    AChest* Chest = SpawnChest(TEXT("Chest_Kinds"));
    auto* Heal = NewObject<UChestHealInstance>(Chest);
    Heal->HealAmount = 10.0f;
    auto* Exp = NewObject<UChestPlayerExpInstance>(Chest);
    Exp->GainExpAmount = 25;
    auto* Key = NewObject<UChestKeyInstance>(Chest);
    auto* Tags = NewObject<UChestObjectProgressInstance>(Chest);
    // The same tag twice, to show that the second is dropped.
    Tags->ObjectProgressTags = {TAG_Item, TAG_Item};
    Chest->ChestInstancedTypes = {Heal, Exp, Key, Tags};
    // Set below the maximum so that the heal of 10 has room: 50 becomes 60.
    Player->SetHitPoint(50.0f);
    // Compared as a difference, so the test doesn't depend on what a new player starts with.
    const int32 ExpBefore = Player->GetPlayerCurrencyComponent()->GetCurrency(EPlayerCurrencyType::Exp);
    Open(*Chest);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 60.0f);
    EXPECT_EQ(Player->GetPlayerCurrencyComponent()->GetCurrency(EPlayerCurrencyType::Exp), ExpBefore + 25);
    // No run is started here. The key payload reports that in the log, and the payloads after it
    // are still applied.
    EXPECT_TRUE(Runs.Log().Contains(TEXT("no live roguelike run"))) << "a key outside a run gives nothing";
    EXPECT_EQ(Game->GetProgressionDataRef().ObjectProgressTags, TArray<FGameplayTag>({TAG_Item}))
        << "a tag already present is not added twice";
}

TEST_F(ChestTest, AStatUpgradeWithoutAnItemRowIsAppliedAtOnce)
{
    AChest* Chest = SpawnChest(TEXT("Chest_Stat"));
    auto* Stat = NewObject<UChestStatProgressionInstance>(Chest);
    // The type selects the counter that is raised, here AttackUpgradeCount, and UpgradeCount says
    // by how much.
    Stat->StatProgressionType = EStatProgressionType::Attack;
    Stat->UpgradeCount = 2;
    Chest->ChestInstancedTypes = {Stat};
    UPlayerStatProgressionComponent* Stats = Player->GetPlayerStatProgressionComponent();
    ASSERT_NE(Stats, nullptr);
    const int32 Before = Game->GetProgressionDataRef().AttackUpgradeCount;
    Open(*Chest);
    EXPECT_EQ(Game->GetProgressionDataRef().AttackUpgradeCount, Before + 2);
    // With no item row there is nothing to show, so the upgrade must not wait for an inspect to be
    // closed.
    EXPECT_FALSE(Controller->IsInspectPending());
    // The lookup from type to item tag is static and needs neither a chest nor a world.
    EXPECT_EQ(UChestStatProgressionInstance::GetItemTagOfType(EStatProgressionType::ReviveSlot), TAG_Item_ReviveSlot);
    EXPECT_EQ(UChestStatProgressionInstance::GetItemTagOfType(EStatProgressionType::MaxHitPoint),
              TAG_Item_MaxHitPointUpgrade);
}

TEST_F(WorldPickupsTest, ADoorWithNothingToPlayIsUsableAgainAtOnce)
{
    // No door montage for the locked try: nothing could end the locked animation.
    ADoor* Door = SpawnDoor(TEXT("Door_NoAnim"),
                            [](ADoor& D)
                            {
                                // Both lines run before the door begins play. The player's part of
                                // the locked animation stays, but the door's own end is what would
                                // free the door.
                                D.LockedDoorAnimation.DoorMeshMontage = nullptr;
                                D.SetLockDoor(true);
                            });
    Use(*Door);
    EXPECT_FALSE(Door->bWasOpened);
    EXPECT_FALSE(Door->IsDoorAnimating());
    // Blocking again right after the failed try, although the approach had opened the way to the
    // stand point.
    EXPECT_TRUE(IsBlocking(*Door));
    EXPECT_TRUE(Door->CanInteract(Player, 60.0f));
}

namespace
{
// The chest fixture with a skill catalogue. Members are constructed before SetUp runs, and SetUp
// starts the world, so the catalogue is in place in time without a SetUp of its own.
class ChestSkillTest : public ChestTest
{
protected:
    // Before the world starts: the skill manager reads the catalogue when it starts.
    FScopedSkillCatalogue Catalogue;
};
} // namespace

TEST_F(ChestSkillTest, ALearnedSkillGoesToTheFirstFreeUnlockedSlot)
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Runs.World());
    ASSERT_NE(Skills, nullptr);
    AChest* Chest = SpawnChest(TEXT("Chest_Skill"));
    auto* Learn = NewObject<UChestLearnSkillInstance>(Chest);
    Learn->LearnNewSkillTag = SkillTestTags::Dash;
    // Puts the learned skill in a slot as well; with the popup and the inspect off below, learning
    // has nothing to wait for.
    Learn->bAutoEquip = true;
    Learn->bShowSkillPopup = false;
    Learn->bIsShowInspect = false;
    auto* Unknown = NewObject<UChestLearnSkillInstance>(Chest);
    // A tag the catalogue doesn't hold. It stands second in the list, so its failure must leave
    // the skill learned before it untouched.
    Unknown->LearnNewSkillTag = SkillTestTags::Unknown;
    Unknown->bAutoEquip = true;
    Chest->ChestInstancedTypes = {Learn, Unknown};
    // The test's own precondition: with slot 0 locked, the first free slot would be another one
    // and the check below would mean nothing.
    ASSERT_TRUE(Skills->IsInstantSlotUnlocked(0));
    Open(*Chest);
    EXPECT_TRUE(Skills->IsSkillOwned(SkillTestTags::Dash, 0));
    EXPECT_TRUE(Skills->HasEquippedInstantSkillWithSkillTag(SkillTestTags::Dash));
    EXPECT_TRUE(Skills->HasEquippedInstantSkill(0)) << "slot 0 first";
    EXPECT_TRUE(Runs.Log().Contains(TEXT("could not be learned"))) << "a skill outside the catalogue";
}
