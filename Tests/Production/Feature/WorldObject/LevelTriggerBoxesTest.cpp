// The level trigger boxes: the base's class filter, once-per-playthrough name and switch-off, the
// location name's language column, the area box that goes after its first entry, the garbage
// box, and the movement-limiting box's hold counter.
#include "../GameCore/GameCoreTestSupport.h"
#include "Components/BoxComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/DisplayLocationWidget.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/WorldObject/AreaDiscoveryTriggerBox.h"
#include "Feature/WorldObject/CollectGarbageTriggerBox.h"
#include "Feature/WorldObject/DisplayLocationTriggerBox.h"
#include "Feature/WorldObject/LimitMovementEventActor.h"
#include "Feature/WorldObject/TriggerBoxBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The resting place of the player, more than 2000 cm from the nearest box, so that spawning the
// actors or the boxes starts no overlap by accident.
const FVector Away(-2000.0, 0.0, 100.0);
// Shared by the test box and the listener, so that the box's virtual functions and its delegates
// appear in one order.
TArray<FString> GBoxEvents;

class ATestTriggerBox : public ATriggerBoxBase
{
    // Each of the box's hooks writes its own prefix: "native" for the C++ hook, "script" for the
    // overridable event. The plain "begin" and "end" come from the listener below, through the
    // delegates.
    DECLARE_CLASS(ATestTriggerBox, ATriggerBoxBase)
protected:
    void NativeTriggerBoxBeginOverlap(AActor* OtherActor) override
    {
        GBoxEvents.Add(TEXT("native begin ") + OtherActor->GetName());
    }
    void NativeTriggerBoxEndOverlap(AActor* OtherActor) override
    {
        GBoxEvents.Add(TEXT("native end ") + OtherActor->GetName());
    }
    void OnTriggerBoxBeginOverlap_Implementation(AActor* OtherActor) override
    {
        GBoxEvents.Add(TEXT("script begin ") + OtherActor->GetName());
    }
    void OnTriggerBoxEndOverlap_Implementation(AActor* OtherActor) override
    {
        GBoxEvents.Add(TEXT("script end ") + OtherActor->GetName());
    }
};

class UBoxEventListener : public UObject
{
    // Takes the overlapping actor as a parameter, so each entry ends with the actor's name and
    // shows who caused it.
    DECLARE_CLASS(UBoxEventListener, UObject)
public:
    void HandleBegin(AActor* OtherActor) { GBoxEvents.Add(TEXT("begin ") + OtherActor->GetName()); }
    void HandleEnd(AActor* OtherActor) { GBoxEvents.Add(TEXT("end ") + OtherActor->GetName()); }
};

// Runs the game on a test map with a possessed player and one enemy, both parked away from the
// boxes. The tests then teleport them in and out.
class LevelTriggerBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Player = Runs.World()->SpawnActor<ACharacterPlayerBase>(Away, FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        // With movement off neither gravity nor the walk shifts the player, so it overlaps a box
        // only when a test puts it there.
        Player->GetCharacterMovement()->DisableMovement();
        // The movement box and the banner act on the controller, so the player must be the pawn of
        // the one the tests look at.
        Controller->Possess(Player);
        // An ACharacterBase that is not a player, for the checks that a box ignores others. It
        // stands 500 cm to the side, clear of the player.
        Enemy =
            Runs.World()->SpawnActor<ACharacterBase>(Away + FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        Listener = NewObject<UBoxEventListener>();
        GBoxEvents.Reset();
    }
    void TearDown() override
    {
        // The listener and the log are dealt with first, while the game still runs; Stop comes
        // last.
        Listener->MarkAsGarbage();
        GBoxEvents.Reset();
        Runs.Stop();
    }

    template <class T> T* SpawnBox(const FVector& Location, const std::function<void(T&)>& SetUpBox = {})
    {
        const FTransform Where(Location);
        T* Box = Runs.World()->SpawnActorDeferred<T>(T::StaticClass(), Where);
        // The extent is half the size, so a box at X 500 reaches from 400 to 600. It is set before
        // FinishSpawning, so the box has its final size when play begins for it.
        Cast<UBoxComponent>(Box->GetCollisionComponent())->SetBoxExtent(FVector(100.0));
        if (SetUpBox)
        {
            SetUpBox(*Box);
        }
        Box->FinishSpawning(Where);
        return Box;
    }
    ATestTriggerBox* SpawnBaseBox(const std::function<void(ATestTriggerBox&)>& SetUpBox = {})
    {
        ATestTriggerBox* Box = SpawnBox<ATestTriggerBox>(FVector(500.0, 0.0, 100.0), SetUpBox);
        // Bound after the spawn, which loses nothing, as nobody stands in the box yet.
        Box->OnEventTriggerBoxBeginOverlap.AddDynamic(Listener, &UBoxEventListener::HandleBegin);
        Box->OnEventTriggerBoxEndOverlap.AddDynamic(Listener, &UBoxEventListener::HandleEnd);
        return Box;
    }
    // Moving an actor updates its overlaps within the call, so the tests can check the log
    // straight away without ticking a frame.
    static void Enter(AActor& Actor, const AActor& Box) { Actor.SetActorLocation(Box.GetActorLocation()); }
    // 1000 cm above the starting place, so an actor that leaves comes down on no box and not on
    // the enemy's spot either.
    static void Leave(AActor& Actor) { Actor.SetActorLocation(Away + FVector(0.0, 0.0, 1000.0)); }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    ACharacterBase* Enemy = nullptr;
    UBoxEventListener* Listener = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ATestTriggerBox, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UBoxEventListener, "/Script/ProductionTests")
{
    // The delegates find their handlers by name, so both need an entry here, with the parameter's
    // name.
    REFLECT_FUNCTION(Class, HandleBegin, {"OtherActor"});
    REFLECT_FUNCTION(Class, HandleEnd, {"OtherActor"});
}

TEST_F(LevelTriggerBoxesTest, TheBaseRaisesItsEventsInOrderForItsClassOnly)
{
    // The class filter is set before begin play. The enemy goes in and out first, so an entry
    // caused by it could not be hidden among the player's.
    ATestTriggerBox* Box =
        SpawnBaseBox([](ATestTriggerBox& B) { B.OverlapActorClass = ACharacterPlayerBase::StaticClass(); });
    Enter(*Enemy, *Box);
    Leave(*Enemy);
    EXPECT_TRUE(GBoxEvents.IsEmpty()) << "an enemy is not of the player class";
    Enter(*Player, *Box);
    Leave(*Player);
    const FString P = Player->GetName();
    // Three steps for each crossing, in a fixed order: the native hook, then the delegate, then
    // the script event.
    EXPECT_EQ(GBoxEvents,
              TArray<FString>({TEXT("native begin ") + P, TEXT("begin ") + P, TEXT("script begin ") + P,
                               TEXT("native end ") + P, TEXT("end ") + P, TEXT("script end ") + P}));
}

TEST_F(LevelTriggerBoxesTest, ANamedBoxBeginsOncePerPlaythroughButEndsEveryTime)
{
    ATestTriggerBox* Box = SpawnBaseBox(
        [](ATestTriggerBox& B)
        {
            // The name is used only with this flag; together they make the box remember its first
            // entry in the level's save data.
            B.bUseSaveGameObjectName = true;
            B.ObjectName = FName(TEXT("Bridge"));
        });
    for (int32 Walk = 0; Walk < 2; ++Walk)
    {
        Enter(*Player, *Box);
        Leave(*Player);
    }
    const FString P = Player->GetName();
    // Two walks give nine entries, not twelve: the first walk logs all six steps, the second only
    // the three of its end. Code that pairs begins with ends cannot rely on them matching for a
    // named box.
    EXPECT_EQ(GBoxEvents,
              TArray<FString>({TEXT("native begin ") + P, TEXT("begin ") + P, TEXT("script begin ") + P,
                               TEXT("native end ") + P, TEXT("end ") + P, TEXT("script end ") + P,
                               TEXT("native end ") + P, TEXT("end ") + P, TEXT("script end ") + P}));
    // The second entry must not add the name again, so the list holds it exactly once.
    EXPECT_EQ(Game->LevelsProgressionSaveData.ObjectNames, TArray<FName>({FName(TEXT("Bridge"))}));

    // A save that holds the name (a later session) keeps a new box of that name quiet too.
    GBoxEvents.Reset();
    // The new box shares only the name with the old one, so its silence must come from the save
    // data and not from a flag in the first box.
    ATestTriggerBox* Later = SpawnBaseBox(
        [](ATestTriggerBox& B)
        {
            B.bUseSaveGameObjectName = true;
            B.ObjectName = FName(TEXT("Bridge"));
        });
    Enter(*Player, *Later);
    // Only the begins are looked for; ends are still allowed, as shown above.
    EXPECT_FALSE(GBoxEvents.ContainsByPredicate([](const FString& E) { return E.Contains(TEXT("begin")); }));
}

TEST_F(LevelTriggerBoxesTest, ABoxThatSwitchesOffFiresOnceUntilSwitchedOn)
{
    ATestTriggerBox* Box = SpawnBaseBox([](ATestTriggerBox& B) { B.bShouldDisableAfterTriggered = true; });
    Enter(*Player, *Box);
    Leave(*Player);
    Enter(*Player, *Box);
    Leave(*Player);
    const FString P = Player->GetName();
    // The first entry turns the collision off while the player is still inside, so not even its
    // end is reported, and the second walk finds nothing to overlap.
    EXPECT_EQ(GBoxEvents,
              TArray<FString>({TEXT("native begin ") + P, TEXT("begin ") + P, TEXT("script begin ") + P}));
    EXPECT_EQ(Box->GetCollisionComponent()->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Box->GetCollisionComponent()->GetGenerateOverlapEvents());
    // Turning the box on again also arms it again: the next entry logs three more steps, which
    // makes 3 + 3 = 6.
    Box->SetTriggerBoxCollisionEnabled(true);
    EXPECT_EQ(Box->GetCollisionComponent()->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
    Enter(*Player, *Box);
    EXPECT_EQ(GBoxEvents.Num(), 6);
}

TEST_F(LevelTriggerBoxesTest, TheLocationNameReadsTheLanguageColumnAndEnglishForTheRest)
{
    // Each column holds its own language code, so a wrong column shows up in the failure as the
    // code that was read instead.
    FieldNameDataTable Row;
    Row.Field_name_th = FName(TEXT("th"));
    Row.Field_name_en = FName(TEXT("en"));
    Row.Field_name_cn = FName(TEXT("cn"));
    Row.Field_name_fr = FName(TEXT("fr"));
    Row.Field_name_es = FName(TEXT("es"));
    Row.Field_name_ru = FName(TEXT("ru"));
    Row.Field_name_it = FName(TEXT("it"));
    Row.Field_name_de = FName(TEXT("de"));
    Row.Field_name_ja = FName(TEXT("ja"));
    struct FCase
    {
        ESubtitleLanguageSelector Language;
        const TCHAR* Expected;
    };
    // Brazilian Portuguese has no column in the row and stands for all such languages: it has to
    // fall back to English rather than return an empty name.
    const FCase Cases[] = {
        {ESubtitleLanguageSelector::English, TEXT("en")},
        {ESubtitleLanguageSelector::Thai, TEXT("th")},
        {ESubtitleLanguageSelector::Chinese, TEXT("cn")},
        {ESubtitleLanguageSelector::French, TEXT("fr")},
        {ESubtitleLanguageSelector::Spanish, TEXT("es")},
        {ESubtitleLanguageSelector::Russian, TEXT("ru")},
        {ESubtitleLanguageSelector::Italian, TEXT("it")},
        {ESubtitleLanguageSelector::German, TEXT("de")},
        {ESubtitleLanguageSelector::Japanese, TEXT("ja")},
        {ESubtitleLanguageSelector::PortugueseBrazil, TEXT("en")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ADisplayLocationTriggerBox::GetLocalizedFieldName(Row, Case.Language), FName(Case.Expected))
            << int32(Case.Language);
    }
}

TEST_F(LevelTriggerBoxesTest, ALocationBoxWithABadRowStaysAndTheAreaBoxGoesEvenWithoutItsRow)
{
    auto* Location = SpawnBox<ADisplayLocationTriggerBox>(FVector(500.0, 0.0, 100.0),
                                                          [](ADisplayLocationTriggerBox& B)
                                                          {
                                                              // No table row has this name. The destroy flag is
                                                              // set all the same, to show that a failed lookup
                                                              // ends the trigger before the box is removed.
                                                              B.LocationID = FName(TEXT("Nowhere"));
                                                              B.bIsDestroyAfterTrigger = true;
                                                          });
    Enter(*Player, *Location);
    Leave(*Player);
    EXPECT_TRUE(IsValid(Location)) << "no row: nothing happens and the box stays";

    // At X 900 the box covers 800 to 1000, apart from the location box that still stands at 400 to
    // 600.
    auto* Area = SpawnBox<AAreaDiscoveryTriggerBox>(FVector(900.0, 0.0, 100.0));
    Area->AreaDiscoveryData.AreaKey = FName(TEXT("Bamboo"));
    Enter(*Enemy, *Area);
    EXPECT_TRUE(IsValid(Area)) << "an enemy does nothing";
    Enter(*Player, *Area);
    // Destroy marks the actor at once, but its memory stays until the next collection. The pointer
    // can be tested here only because no frame has run in between.
    EXPECT_FALSE(IsValid(Area));
}

TEST_F(LevelTriggerBoxesTest, TheGarbageBoxAsksForACollectionAndGoes)
{
    auto* Box = SpawnBox<ACollectGarbageTriggerBox>(FVector(500.0, 0.0, 100.0));
    Enter(*Enemy, *Box);
    EXPECT_FALSE(GEngine->IsGarbageCollectionForced());
    Enter(*Player, *Box);
    // Entering only asks for the collection; it does not run inside the overlap call, where the
    // box itself is still in use.
    EXPECT_TRUE(GEngine->IsGarbageCollectionForced());
    EXPECT_FALSE(IsValid(Box));
    // After this frame the destroyed box may have been freed, so Box must not be used any more.
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(GEngine->IsGarbageCollectionForced()) << "the frame's end collected";

    auto* Kept = SpawnBox<ACollectGarbageTriggerBox>(
        FVector(900.0, 0.0, 100.0), [](ACollectGarbageTriggerBox& B) { B.bIsDestroyAfterTriggered = false; });
    Enter(*Player, *Kept);
    EXPECT_TRUE(IsValid(Kept));
    // Runs the collection that the second box asked for, so that no request is left pending in the
    // engine when the test ends.
    Runs.GetLoop().TickFrames(1);
}

TEST_F(LevelTriggerBoxesTest, TwoMovementBoxesNeedBothExitsAndTheDisarmStays)
{
    const auto Limit = [](ALimitMovementEventActor& B)
    {
        // InputMovement is listed twice on purpose: the counter goes up once per entry, so the
        // exit has to take off just as many as the entry added.
        B.LimitPlayerInputAction = {EPlayerInputAction::InputMovement, EPlayerInputAction::Attack,
                                    EPlayerInputAction::InputMovement};
        B.bIsLimitMovementToWalk = true;
    };
    // In Y the first box covers -100 to 100 and the second 50 to 250, so they share the strip from
    // 50 to 100.
    auto* First = SpawnBox<ALimitMovementEventActor>(FVector(500.0, 0.0, 100.0), Limit);
    auto* Second = SpawnBox<ALimitMovementEventActor>(FVector(500.0, 150.0, 100.0), Limit);
    constexpr int32 Hold = ALimitMovementEventActor::MovementHoldCounterIndex;
    // Returns -1 if the character has no such slot, which keeps a missing counter apart from one
    // that stands at 0.
    const auto Counter = [this] {
        return Player->GetNotifyCharacter().IsValidIndex(Hold) ? int32(Player->GetNotifyCharacter()[Hold])
                                                               : -1;
    };
    ASSERT_EQ(Counter(), 0);
    // The combat stance is set first so that the disarm on entry can be seen.
    Player->PlayerActionMode = EPlayerActionMode::Combat;

    Player->SetActorLocation(FVector(500.0, 75.0, 100.0)); // inside both
    EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Normal) << "disarmed on entry";
    // Two boxes with two InputMovement entries each make 4. The Attack entry does not count here.
    EXPECT_EQ(Counter(), 4) << "two entries per box";
    EXPECT_TRUE(Controller->IsForceHidePlayerHUD());
    EXPECT_TRUE(Player->GetInputBufferComponent()->IsWalkToggle());
    Player->SetActorLocation(FVector(500.0, 200.0, 100.0)); // left the first only
    // Leaving the first box takes off its own two and leaves the second box's two, so the player
    // is still held. With a plain flag the first exit would have freed it.
    EXPECT_EQ(Counter(), 2);
    EXPECT_TRUE(Player->IsNotifyCharacterActive(Hold));
    // Put back by hand while still inside, so that the check after leaving shows whether the exit
    // changes the stance.
    Player->PlayerActionMode = EPlayerActionMode::Combat;
    Leave(*Player);
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Combat) << "leaving does not touch the stance";
    EXPECT_FALSE(Controller->IsForceHidePlayerHUD());
    EXPECT_FALSE(Player->GetInputBufferComponent()->IsWalkToggle());

    // An exit without an entry never goes below 0; an enemy does nothing.
    Second->NotifyActorEndOverlap(Player);
    // The end is raised by hand with no entry before it. A counter below 0 would swallow part of
    // the next entry, and the hold would then end too early.
    EXPECT_EQ(Counter(), 0);
    Enter(*Enemy, *First);
    EXPECT_EQ(Counter(), 0);
}

TEST_F(LevelTriggerBoxesTest, TheControllerShowsOneLocationBannerAtATime)
{
    // No widget class is set yet, so the call has to do nothing rather than fail.
    Controller->ShowDisplayLocation(FText::FromString(TEXT("Bamboo Grove")), nullptr, 3.0f);
    Runs.GetLoop().TickFrames(2);
    EXPECT_FALSE(Controller->DisplayLocationWidget.IsValid()) << "no banner class: nothing";

    // The class is a soft pointer, so the test fills it with the native widget class and needs no
    // asset.
    Controller->DisplayLocationWidgetClass =
        TSoftClassPtr<UDisplayLocationWidget>(UDisplayLocationWidget::StaticClass());
    Controller->ShowDisplayLocation(FText::FromString(TEXT("Bamboo Grove")), nullptr, 3.0f);
    // The banner is looked for only after two frames, not right after the call.
    Runs.GetLoop().TickFrames(2);
    UDisplayLocationWidget* Banner = Controller->DisplayLocationWidget.Get();
    ASSERT_NE(Banner, nullptr);
    EXPECT_EQ(Banner->GetName(), TEXT("Display Location Widget"));
    EXPECT_TRUE(Banner->IsInViewport());
    EXPECT_EQ(Banner->GetLocationName().ToString(), TEXT("Bamboo Grove"));
    // Being in this list is what lets the banner disappear together with the rest of the player's
    // widgets.
    EXPECT_TRUE(Controller->PlayerWidgets.Contains(Banner)) << "hidden with the others";

    // While it is on screen a second name waits for nothing: it is not shown.
    Controller->ShowDisplayLocation(FText::FromString(TEXT("Old Well")), nullptr, 3.0f);
    Runs.GetLoop().TickFrames(2);
    // Both the widget and its text are compared: the second name must neither make a new banner
    // nor overwrite the text of the one on screen.
    EXPECT_EQ(Controller->DisplayLocationWidget.Get(), Banner);
    EXPECT_EQ(Banner->GetLocationName().ToString(), TEXT("Bamboo Grove"));
}
