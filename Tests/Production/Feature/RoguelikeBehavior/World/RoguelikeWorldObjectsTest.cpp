// The run's world objects: the injected reward's override choices, its room search and its grant
// retries, the window's close step after a failed attempt; the key altar; the run healing spot;
// the hub gateway and the loadout station; the act door and the automatic choice trigger; the
// choice component's pick range.
#include "../../GameCore/GameCoreTestSupport.h"
#include "../RoguelikeTestRun.h"
#include "../../Skill/SkillTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "UObject/AssetRegistry.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeChoiceDoor.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/RoguelikeBehavior/Door/RoguelikeActDoor.h"
#include "Feature/RoguelikeBehavior/Door/RoguelikeAutoChoiceTrigger.h"
#include "Feature/RoguelikeBehavior/Door/RoguelikeChoiceComponent.h"
#include "Feature/RoguelikeBehavior/Door/RoguelikeChoiceDoor.h"
#include "Feature/RoguelikeBehavior/World/RoguelikeAltar.h"
#include "Feature/RoguelikeBehavior/World/RoguelikeHealingSpot.h"
#include "Feature/RoguelikeBehavior/World/RoguelikeInjectedRewardComponent.h"
#include "Feature/RoguelikeBehavior/World/RoguelikeLoadoutStation.h"
#include "Feature/RoguelikeBehavior/World/RoguelikeRunGateway.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records what the run's dynamic events deliver. The lists keep order and number, so a test can
// compare a whole list and thereby catch a second or a late outcome as well as a wrong one.
class URoguelikeWorldListener : public UObject
{
    DECLARE_CLASS(URoguelikeWorldListener, UObject)
public:
    TArray<bool> Grants;
    TArray<FName> Acts;
    TArray<int32> Commits;
    void HandleCommitted(int32 ChoiceIndex) { Commits.Add(ChoiceIndex); }
    int32 Finished = 0;
    void HandleFinished() { ++Finished; }
    void HandleGranted(bool bIsSuccess) { Grants.Add(bIsSuccess); }
    void HandleAct(FName ActId) { Acts.Add(ActId); }
};
} // namespace
namespace
{
// A choice reward of two options whose pick is refused until bAccept.
class URoguelikeTestChoicePayload : public URoguelikeRewardPayload
{
    DECLARE_CLASS(URoguelikeTestChoicePayload, URoguelikeRewardPayload)
public:
    bool bAccept = false;
    // Makes a grant open the choice window and wait for a pick, instead of finishing at once.
    bool RequiresChoice() const override { return true; }
    TArray<FGameplayTag> GetChoiceOptions(UObject* Player) const override
    {
        (void)Player;
        return {SkillTestTags::Ember, SkillTestTags::Frost};
    }
    bool GrantChoice(UObject* Target, FGameplayTag OptionTag) override
    {
        (void)Target;
        (void)OptionTag;
        return bAccept;
    }
};
// Nothing is loaded from this path: the test of the choice window registers a config object made
// in memory under it.
constexpr const TCHAR* RewardConfigPath = TEXT("/Game/Data/DA_RogueWorldRewards.DA_RogueWorldRewards");
} // namespace
IMPLEMENT_CLASS(URoguelikeTestChoicePayload, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(URoguelikeWorldListener, "/Script/ProductionTests")
{
    // Dynamic delegates find their handler by name, so each function bound with AddDynamic is
    // registered here with its parameter names. A new handler needs its own line.
    REFLECT_FUNCTION(Class, HandleGranted, {"bIsSuccess"});
    REFLECT_FUNCTION(Class, HandleAct, {"ActId"});
    REFLECT_FUNCTION(Class, HandleCommitted, {"ChoiceIndex"});
    REFLECT_FUNCTION(Class, HandleFinished, {});
}

namespace
{
class RoguelikeWorldObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are the class default object, which outlives a single test. The delay is
        // read before a test changes it, and TearDown writes it back.
        SavedDelay = GetDefault<URoguelikeSettings>()->RewardPopupDelay;
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        // Puts an empty save in the slot first and then makes a save with that slot name current,
        // so the game has a slot behind its current data.
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UMainSaveGame>(), TEXT("Slot1"), 0));
        Game->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), FName(TEXT("Slot1")));
        Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game);
        ASSERT_NE(Roguelike, nullptr);
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Player = Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        Player->GetCharacterMovement()->DisableMovement();
        Listener = NewObject<URoguelikeWorldListener>();
        // The fixture is no UObject and holds the listener by a raw pointer, which does not keep
        // it from garbage collection. Rooting does, until TearDown takes it off the root.
        Listener->AddToRoot();
    }
    void TearDown() override
    {
        // Drops a random generator that a test installed, also when that test ended early, so the
        // next one draws normally.
        FMath::ResetRandomGenerator();
        // The run is ended while the game instance still exists, hence before Runs.Stop(). This is
        // also called for tests that never began a run.
        Roguelike->EndRun();
        GetMutableDefault<URoguelikeSettings>()->RewardPopupDelay = SavedDelay;
        Listener->RemoveFromRoot();
        Runs.Stop();
    }
    // Builds an actor whose only added component is the injected reward. Spawning is deferred so
    // that the room path and the listener are in place before FinishSpawning leads to begin play,
    // where the first search for the room takes place. The tests pass a path that leads to no room
    // and announce the room's end themselves.
    URoguelikeInjectedRewardComponent* SpawnInjected(const TCHAR* RoomPath)
    {
        AActor* Owner = Runs.World()->SpawnActorDeferred<AActor>(AActor::StaticClass(), FTransform());
        auto* Injected = NewObject<URoguelikeInjectedRewardComponent>(Owner, TEXT("InjectedReward"));
        Injected->RewardCombatRoom = TSoftObjectPtr<ACombatRoom>(FSoftObjectPath(RoomPath));
        Injected->RegisterComponent();
        Injected->OnRewardGrantedEvent.AddDynamic(Listener, &URoguelikeWorldListener::HandleGranted);
        Owner->FinishSpawning(FTransform());
        return Injected;
    }
    // Turns seconds into whole frames at 60 a second, rounded up: 4.5 becomes 270 frames.
    void Seconds(float Time) { Runs.GetLoop().TickFrames(FMath::CeilToInt(Time * 60.0f)); }

    // Before the world starts: the choice window's cards need the charms' skill information.
    FScopedSkillCatalogue Catalogue;
    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    URoguelikeSubsystem* Roguelike = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    URoguelikeWorldListener* Listener = nullptr;
    float SavedDelay = 0.0f;
};
} // namespace

TEST_F(RoguelikeWorldObjectsTest, OverrideRoomTypesSkipMaxAndCarryNoStamp)
{
    URoguelikeInjectedRewardComponent* Injected = SpawnInjected(TEXT("/Game/Maps/Nowhere.Nowhere:Room"));
    // Max is dropped and the others keep their order, so Key, given third, ends up at index 1.
    Injected->SetOverrideRoomTypes({ERoguelikeRoomType::Heal, ERoguelikeRoomType::Max, ERoguelikeRoomType::Key});
    ASSERT_EQ(Injected->GetOverrideChoices().Num(), 2);
    EXPECT_EQ(Injected->GetOverrideChoices()[0].RoomType, ERoguelikeRoomType::Heal);
    EXPECT_EQ(Injected->GetOverrideChoices()[1].RoomType, ERoguelikeRoomType::Key);
    EXPECT_EQ(Injected->GetOverrideChoices()[1].Stamp, ERoguelikeStampType::None);
    // Index 2 would fit the three kinds passed in, but the list kept only two. The refused pick
    // leaves the component open for the valid one that follows.
    Injected->SetPickedChoice(2);
    EXPECT_FALSE(Injected->IsRoomTypePicked()) << "out of range";
    Injected->SetPickedChoice(1);
    EXPECT_EQ(Injected->GetPickedRoomType(), ERoguelikeRoomType::Key);
    Injected->SetOverrideRoomTypes({ERoguelikeRoomType::Exp});
    EXPECT_EQ(Injected->GetOverrideChoices().Num(), 2) << "ignored once a kind is picked";
}

TEST_F(RoguelikeWorldObjectsTest, TheRoomIsLookedForTwentyTimesHalfASecondApart)
{
    URoguelikeInjectedRewardComponent* Injected = SpawnInjected(TEXT("/Game/Maps/Nowhere.Nowhere:Room"));
    EXPECT_EQ(Injected->GetBindRetryCount(), 1) << "the first attempt at begin play";
    // Nine half-second intervals follow the attempt at begin play: 1 + 9 = 10.
    Seconds(4.5f);
    EXPECT_EQ(Injected->GetBindRetryCount(), 10);
    // The last ten attempts need five seconds. The sixth second shows that the count stays at 20
    // and, with the single log entry below, that the search has stopped.
    Seconds(6.0f);
    EXPECT_EQ(Injected->GetBindRetryCount(), 20);
    EXPECT_TRUE(Runs.Log().Contains(TEXT("gave up after 20 attempts")));
    EXPECT_EQ(Runs.Log().Count(TEXT("gave up after 20 attempts")), 1);
}

TEST_F(RoguelikeWorldObjectsTest, WithoutARunTheGrantFailsAfterNineteenRetries)
{
    // With no delay the first attempt comes at the room's end, so the times below measure the
    // retries alone.
    GetMutableDefault<URoguelikeSettings>()->RewardPopupDelay = 0.0f;
    URoguelikeInjectedRewardComponent* Injected = SpawnInjected(TEXT("/Game/Maps/Nowhere.Nowhere:Room"));
    Injected->SetPickedRoomType(ERoguelikeRoomType::Heal);
    Injected->OnRewardCombatRoomEnd();
    // Nineteen retries half a second apart end at 9.5 seconds. The test looks at 9 and again at
    // 10, on either side of that moment.
    Seconds(9.0f);
    EXPECT_TRUE(Listener->Grants.IsEmpty()) << "still retrying";
    Seconds(1.0f);
    EXPECT_EQ(Listener->Grants, TArray<bool>({false}));
    // Four more retry intervals pass, in which a timer left running would report a second failure.
    Seconds(2.0f);
    EXPECT_EQ(Listener->Grants.Num(), 1) << "one outcome";
}

TEST_F(RoguelikeWorldObjectsTest, APickAfterTheRoomEndedIsGrantedAfterThePopupDelay)
{
    GetMutableDefault<URoguelikeSettings>()->RewardPopupDelay = 1.5f;
    // Gives the subsystem a run state, so the grant does not go into the retries that the test
    // above goes through.
    Roguelike->BeginRoguelikeTutorialContext(Runs.World());
    URoguelikeInjectedRewardComponent* Injected = SpawnInjected(TEXT("/Game/Maps/Nowhere.Nowhere:Room"));
    Injected->OnRewardCombatRoomEnd();
    // Longer than the 1.5 second delay, so it is the missing pick that holds the grant back and
    // not the delay.
    Seconds(2.0f);
    EXPECT_TRUE(Listener->Grants.IsEmpty()) << "no kind picked: the grant waits";
    Injected->SetPickedRoomType(ERoguelikeRoomType::Heal);
    // The delay counts from the pick, as the room ended earlier. At 1.4 seconds nothing has come,
    // and at 1.6 the outcome is there.
    Seconds(1.4f);
    EXPECT_TRUE(Listener->Grants.IsEmpty());
    Seconds(0.2f);
    // The test's reward configuration has no Heal entry: the attempt fails and the pick is cleared.
    EXPECT_EQ(Listener->Grants, TArray<bool>({false}));
    EXPECT_FALSE(Injected->IsRoomTypePicked());
}

TEST_F(RoguelikeWorldObjectsTest, TheAltarSpendsOneKeyPerFrame)
{
    ARoguelikeAltar* Altar = Runs.World()->SpawnActor<ARoguelikeAltar>(FVector(100.0, 0.0, 100.0), FRotator());
    Altar->OnFinishedInteractedAnim.AddDynamic(Listener, &URoguelikeWorldListener::HandleFinished);
    // A reference to the listener's counter, so each check reads the current value.
    const int32& Finished = Listener->Finished;
    // The refusals come in order: first no run state, then a run without a key. Neither plays the
    // finishing event nor uses the altar up.
    IInteractableInterface::Execute_OnBeginInteract(Altar, Player);
    EXPECT_EQ(Finished, 0) << "no run state";
    Roguelike->BeginRoguelikeTutorialContext(Runs.World());
    IInteractableInterface::Execute_OnBeginInteract(Altar, Player);
    EXPECT_EQ(Finished, 0) << "no key";
    EXPECT_TRUE(Altar->CanInteract(Player, 90.0f)) << "still usable";
    Roguelike->AddRunKeys(3);
    // Three keys drop to two although the altar is used twice, because no frame runs between the
    // calls. After the tick below the next use is accepted and leaves one.
    IInteractableInterface::Execute_OnBeginInteract(Altar, Player);
    IInteractableInterface::Execute_OnBeginInteract(Altar, Player);
    EXPECT_EQ(Roguelike->GetRunKeys(), 2) << "two uses in one frame spend one key";
    EXPECT_EQ(Finished, 1);
    Runs.GetLoop().TickFrames(1);
    IInteractableInterface::Execute_OnBeginInteract(Altar, Player);
    EXPECT_EQ(Roguelike->GetRunKeys(), 1);
    EXPECT_TRUE(Altar->IsInteracted());
    // Having been used does not lock the altar, unlike an object that can be used once.
    EXPECT_TRUE(Altar->CanInteract(Player, 90.0f)) << "retriggerable";
}

TEST_F(RoguelikeWorldObjectsTest, TheRunHealingSpotRestoresItsFractionsWithoutACheckpoint)
{
    // Deferred, so the ID, the fractions and the interpolation time are set before begin play.
    ARoguelikeHealingSpot* Spot = Runs.World()->SpawnActorDeferred<ARoguelikeHealingSpot>(
        ARoguelikeHealingSpot::StaticClass(), FTransform(FVector(300.0, 0.0, 100.0)));
    Spot->UniqueID = TEXT("RunSpot");
    Spot->HealthRestoreFraction = 0.25f;
    // Above 1 on purpose: the restored share must stop at the full Qi value.
    Spot->QiRestoreFraction = 2.0f;
    Spot->InterpTimePlayerLocation = 0.0f;
    Spot->FinishSpawning(FTransform(FVector(300.0, 0.0, 100.0)));
    // A maximum of 90 makes a quarter 22.5, so the rounding up shows: 10 + 23 = 33, where an
    // unrounded amount would give 32.5.
    Player->SetMaxHitPoint(90.0f);
    Player->SetHitPoint(10.0f);
    // A copy, not a reference, so the comparison below would notice a checkpoint written by the
    // spot.
    const ::CheckPointData Before = Game->GetCurrentCheckPointData();
    IInteractableInterface::Execute_OnBeginInteract(Spot, Player);
    Runs.GetLoop().TickFrames(3);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 33.0f) << "ceil(0.25 x 90) = 23 added";
    EXPECT_EQ(Player->GetQiValue(), Player->GetMaxQiValue()) << "the fraction is clamped to 1";
    EXPECT_EQ(Game->GetCurrentCheckPointData().UniqueID, Before.UniqueID) << "no checkpoint";
    EXPECT_FALSE(Game->HasObjectUniqueID(TEXT("RunSpot"))) << "no used-spot record";
}

TEST_F(RoguelikeWorldObjectsTest, AGatewayWhoseRunDoesNotStartStaysUsableWithInputOn)
{
    ARoguelikeRunGateway* Gateway = Runs.World()->SpawnActor<ARoguelikeRunGateway>(FVector(100.0, 0.0, 100.0),
                                                                                   FRotator());
    Gateway->RunId = TEXT("NoSuchRun");
    // The gateway is passed as its own interactor: a valid actor, but not one a player controls.
    IInteractableInterface::Execute_OnBeginInteract(Gateway, Gateway);
    EXPECT_FALSE(Gateway->IsInteracted()) << "not a controllable interactor";
    IInteractableInterface::Execute_OnBeginInteract(Gateway, Player);
    EXPECT_FALSE(Gateway->IsInteracted());
    // A start that fails must not leave the player without input, since no travel follows that
    // would bring it back.
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_TRUE(Runs.Log().Contains(TEXT("run \"NoSuchRun\" did not start")));
    Gateway->RunId = NAME_None;
    IInteractableInterface::Execute_OnBeginInteract(Gateway, Player);
    EXPECT_FALSE(Gateway->IsInteracted());
    // The one entry is from the named run above, so the use without a run name added no further
    // message.
    EXPECT_EQ(Runs.Log().Count(TEXT("did not start")), 1) << "a gateway without a run does nothing";
}

TEST_F(RoguelikeWorldObjectsTest, TheLoadoutStationHoldsOneBindingAndLetsGoAtEndPlay)
{
    ARoguelikeLoadoutStation* Station =
        Runs.World()->SpawnActor<ARoguelikeLoadoutStation>(FVector(100.0, 0.0, 100.0), FRotator());
    IInteractableInterface::Execute_OnBeginInteract(Station, Player);
    IInteractableInterface::Execute_OnBeginInteract(Station, Player);
    EXPECT_EQ(Station->MenuController.Get(), Controller);
    EXPECT_FALSE(Station->WidgetInteractComp->IsVisible()) << "prompt hidden while open";
    int32 Bindings = 0;
    Controller->SkillSwitcherClosedDelegate.AddLambda([&Bindings] { ++Bindings; });
    // Moves the controller out of GameMode first. Without this the mode check after the broadcast
    // would pass even if the station did nothing.
    Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, false, true); // as the open switcher
    // The event is fired by hand instead of closing a real menu, so the checks below see the
    // station's own handler at work.
    Controller->SkillSwitcherClosedDelegate.Broadcast();
    EXPECT_EQ(Station->MenuController.Get(), nullptr) << "released by the close";
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(Runs.World())) << "the hub plays on";
    EXPECT_TRUE(Station->WidgetInteractComp->IsVisible());
    // Binds once more, because the close released the station and end play would otherwise have
    // nothing to let go of.
    IInteractableInterface::Execute_OnBeginInteract(Station, Player);
    Station->Destroy();
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Controller->SkillSwitcherClosedDelegate.IsBoundToObject(Station));
}

TEST_F(RoguelikeWorldObjectsTest, ALockedActDoorRequestsNoActUntilUnlocked)
{
    Roguelike->OnActRequested.AddDynamic(Listener, &URoguelikeWorldListener::HandleAct);
    // Deferred, so the act and the lock are set before begin play. The yaw of 180 turns the door's
    // forward direction back towards the player at the origin.
    ARoguelikeActDoor* Door = Runs.World()->SpawnActorDeferred<ARoguelikeActDoor>(
        ARoguelikeActDoor::StaticClass(), FTransform(FRotator(0.0, 180.0, 0.0), FVector(200.0, 0.0, 100.0)));
    Door->ActId = TEXT("ActB");
    Door->SetLockDoor(true);
    Door->FinishSpawning(FTransform(FRotator(0.0, 180.0, 0.0), FVector(200.0, 0.0, 100.0)));
    EXPECT_FALSE(Door->bIsSave) << "act doors do not save";
    IInteractableInterface::Execute_OnBeginInteract(Door, Player);
    EXPECT_TRUE(Listener->Acts.IsEmpty());
    // Lets 120 frames pass with the lock on. The single entry expected at the end also rules out a
    // late request from the locked use.
    Runs.GetLoop().TickFrames(120);
    Door->SetLockDoor(false);
    IInteractableInterface::Execute_OnBeginInteract(Door, Player);
    EXPECT_EQ(Listener->Acts, TArray<FName>({TEXT("ActB")}));
    // The event belongs to the subsystem, so the listener is taken off it before TearDown unroots
    // the listener.
    Roguelike->OnActRequested.RemoveAll(Listener);
}

TEST_F(RoguelikeWorldObjectsTest, TheAutomaticTriggerFiresOnlyForThePlayerInARun)
{
    ARoguelikeAutoChoiceTrigger* Trigger =
        Runs.World()->SpawnActor<ARoguelikeAutoChoiceTrigger>(FVector(100.0, 0.0, 100.0), FRotator());
    AActor* Other = Runs.World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator());
    // The overlap is reported by a direct call, so neither movement nor collision takes part. The
    // two calls separate the reasons for staying untriggered: the wrong actor first, then the
    // right one without a run.
    Trigger->NotifyActorBeginOverlap(Other);
    EXPECT_FALSE(Trigger->bTriggered) << "not the player";
    Trigger->NotifyActorBeginOverlap(Player);
    EXPECT_FALSE(Trigger->bTriggered) << "no run";
}

TEST_F(RoguelikeWorldObjectsTest, AChoiceComponentCommitsNothingOutsideItsChoicesAndNothingWithoutThem)
{
    AActor* Owner = Runs.World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator());
    auto* Choice = NewObject<URoguelikeChoiceComponent>(Owner, TEXT("Choice"));
    Choice->RegisterComponent();
    // Marks the run as running without starting one, so the choices below can be put in place by
    // hand.
    RoguelikeTestRun::SetRunning(*Roguelike, true);
    Roguelike->OnChoiceCommitted.AddDynamic(Listener, &URoguelikeWorldListener::HandleCommitted);
    // Two default entries make 0 and 1 the valid indexes. Index 2 is the first one past the end,
    // and 1 the last that must go through.
    Roguelike->DoorChoices = {RoguelikeDoorChoiceData(), RoguelikeDoorChoiceData()};
    Choice->OnChoiceSelected(2);
    EXPECT_TRUE(Listener->Commits.IsEmpty()) << "index 2 of two";
    Choice->OnChoiceSelected(1);
    EXPECT_EQ(Listener->Commits, TArray<int32>({1}));
    Roguelike->OnChoiceCommitted.RemoveAll(Listener);
    // Empties the offer while the run is still marked as running, so the absent widget is due to
    // the missing choices.
    Roguelike->DoorChoices.Reset();
    Choice->OpenChoiceWidget();
    EXPECT_EQ(Choice->BoundChoiceWidget.Get(), nullptr) << "no choices, no widget";
    EXPECT_TRUE(Runs.Log().Contains(TEXT("no door choices on offer")));
    // Pins the defaults of a choice nobody filled in: it reads as a Charm room without a stamp.
    const RoguelikeDoorChoiceData Empty;
    EXPECT_EQ(Empty.RoomType, ERoguelikeRoomType::Charm);
    EXPECT_EQ(Empty.Stamp, ERoguelikeStampType::None);
}

TEST_F(RoguelikeWorldObjectsTest, AWindowOpenedAfterAFailedAttemptIsClosedAndGivesTheInputBack)
{
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    // Both settings are shared through the class default object, so their values are kept here and
    // put back at the end of the test.
    const TSoftObjectPtr<URoguelikeRewardConfig> SavedConfig = Settings->RewardConfig;
    const TSoftClassPtr<UChooseCharmWidget> SavedWidget = Settings->RewardChoiceWidgetClass;
    URoguelikeRewardConfig* Config = NewObject<URoguelikeRewardConfig>();
    // The settings refer to the config by a soft pointer, which does not keep it alive, so it is
    // rooted for the length of the test.
    Config->AddToRoot();
    auto* Payload = NewObject<URoguelikeTestChoicePayload>(Config);
    RoguelikeRewardEntry Entry;
    Entry.Payload = Payload;
    Entry.MaxChoiceOptions = 3;
    Config->RewardEntries.Add(ERoguelikeRoomType::Charm, Entry);
    // Makes the soft pointer below resolve to the object in memory.
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(RewardConfigPath), Config);
    Settings->RewardConfig = TSoftObjectPtr<URoguelikeRewardConfig>(FSoftObjectPath(RewardConfigPath));
    Settings->RewardChoiceWidgetClass = TSoftClassPtr<UChooseCharmWidget>(UChooseCharmWidget::StaticClass());
    Settings->RewardPopupDelay = 0.0f;
    Roguelike->BeginRoguelikeTutorialContext(Runs.World());

    URoguelikeInjectedRewardComponent* Injected = SpawnInjected(TEXT("/Game/Maps/Nowhere.Nowhere:Room"));
    // The room's end comes first, so the pick on the next line is the last condition. With a delay
    // of 0 the window opens within that call, and no frame has to run.
    Injected->OnRewardCombatRoomEnd();
    Injected->SetPickedRoomType(ERoguelikeRoomType::Charm);
    ASSERT_TRUE(Injected->IsChoiceOpen()) << Listener->Grants.Num() << *Runs.Log().Text();
    // Matches the entry's MaxChoiceOptions of 3, although the payload offers two tags.
    EXPECT_EQ(Injected->GetChoiceCount(), 3);
    EXPECT_FALSE(Player->IsEnableAllInput());
    // The payload still refuses, so this attempt reports a failure, returns the input and clears
    // the picked kind. The second attempt relies on all three.
    Injected->HandleChoicePicked(SkillTestTags::Ember); // refused
    EXPECT_EQ(Listener->Grants, TArray<bool>({false}));
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_FALSE(Injected->IsRoomTypePicked()) << "a refused pick may be picked again";

    // The same payload now accepts, so the second attempt differs from the first only in its
    // answer and in the option picked.
    Payload->bAccept = true;
    Injected->SetPickedRoomType(ERoguelikeRoomType::Charm);
    ASSERT_TRUE(Injected->IsChoiceOpen()) << "a second window";
    EXPECT_FALSE(Player->IsEnableAllInput());
    Injected->HandleChoicePicked(SkillTestTags::Frost);
    // The list holds both attempts in order, which shows that the second window did not report the
    // first one's failure again.
    EXPECT_EQ(Listener->Grants, TArray<bool>({false, true})) << "one outcome per attempt";
    EXPECT_FALSE(Injected->IsChoiceOpen());
    EXPECT_TRUE(Player->IsEnableAllInput()) << "the second window gave the input back";
    EXPECT_TRUE(Injected->IsRewardGranted());

    Settings->RewardConfig = SavedConfig;
    Settings->RewardChoiceWidgetClass = SavedWidget;
    // The path is unregistered before the config loses its root, so the registry does not go on
    // offering an object that may be collected.
    FAssetRegistry::Get().Unregister(FSoftObjectPath(RewardConfigPath));
    Config->RemoveFromRoot();
}

TEST_F(RoguelikeWorldObjectsTest, TheAltarsFourKindsReachTheRewardManager)
{
    ARoguelikeAltar* Altar = Runs.World()->SpawnActor<ARoguelikeAltar>(FVector(100.0, 0.0, 100.0), FRotator());
    Roguelike->BeginRoguelikeTutorialContext(Runs.World());
    // One key for each of the four uses, which the count of 0 at the end confirms.
    Roguelike->AddRunKeys(4);
    struct FCase
    {
        int32 Random;
        const TCHAR* Kind;
    };
    // Over a range of 32768 values each of four kinds has 8192. The first three numbers are the
    // lowest of their quarters, and 32767 is the highest of the last, so both ends of the range
    // are covered.
    for (const FCase& Case : {FCase{0, TEXT("Charm")}, FCase{8192, TEXT("Exp")}, FCase{16384, TEXT("TempMaxQi")},
                              FCase{32767, TEXT("TempMaxHP")}})
    {
        // The lambda captures the number by value, so the generator does not depend on the loop's
        // case staying alive.
        FMath::SetRandomGenerator([Value = Case.Random] { return Value; });
        IInteractableInterface::Execute_OnBeginInteract(Altar, Player);
        // The altar takes one use per frame, so without this tick the next kind would never be
        // drawn.
        Runs.GetLoop().TickFrames(1);
        // The test's run has no reward configuration: the manager names the kind it was asked for.
        EXPECT_TRUE(Runs.Log().Contains(FString::Printf(TEXT("[GrantRoomReward] No %s reward"), Case.Kind)))
            << Case.Kind;
    }
    FMath::ResetRandomGenerator();
    EXPECT_EQ(Roguelike->GetRunKeys(), 0);
}
