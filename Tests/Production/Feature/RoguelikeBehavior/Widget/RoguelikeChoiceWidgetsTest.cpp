// The roguelike's reward-choice screen and door-choice screen: the hold-to-pick card's frame
// steps, release and lock, the cards built per option, the lock while an outside listener decides,
// and the door icons per stamp.
#include "../../GameCore/GameCoreTestSupport.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/RoguelikeBehavior/Widget/RoguelikeChoiceDoorMenu.h"
#include "Feature/RoguelikeBehavior/Widget/RoguelikeEndScreenMenu.h"
#include "Feature/RoguelikeBehavior/Widget/RoguelikeRewardOptionCard.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeChoiceDoor.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardCard.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardChoice.h"
#include "GameFramework/PlayerController.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records picks and doors in order. Its handlers are reflected because the screens' dynamic
// delegates call them through reflection.
class URoguelikeChoiceListener : public UObject
{
    DECLARE_CLASS(URoguelikeChoiceListener, UObject)
public:
    TArray<FGameplayTag> Picks;
    void HandlePicked(FGameplayTag ChosenOptionId) { Picks.Add(ChosenOptionId); }
    TArray<int32> Doors;
    void HandleDoor(int32 ChoiceIndex) { Doors.Add(ChoiceIndex); }
};
} // namespace
IMPLEMENT_CLASS(URoguelikeChoiceListener, "/Script/ProductionTests")
{
    // The parameter names given here are those of the handlers above.
    REFLECT_FUNCTION(Class, HandlePicked, {"ChosenOptionId"});
    REFLECT_FUNCTION(Class, HandleDoor, {"ChoiceIndex"});
}

namespace
{
// Content's door-choice screen (the native class is abstract).
class UTestChoiceDoorWidget : public UWidgetRoguelikeChoiceDoor
{
    DECLARE_CLASS(UTestChoiceDoorWidget, UWidgetRoguelikeChoiceDoor)
};

// The name is more than a label: the tests later read widgets such as ProgressBar and TitleText
// through card members of the same name.
template <class T> T* AddTo(UWidgetTree& Tree, UOverlay* Root, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), Name);
    Root->AddChild(Widget);
    return Widget;
}

class RoguelikeChoiceWidgetsTest : public ::testing::Test
{
protected:
    // The layouts are registered before any card is created. They stand in for the widget tree
    // that a designed asset would supply, so the native card classes have texts, images and a
    // button to work with.
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Runs.World()->GetFirstPlayerController();
        UUserWidget::RegisterLayout(URoguelikeRewardOptionCard::StaticClass(),
                                    [](UUserWidget&, UWidgetTree& Tree)
                                    {
                                        UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
                                        Tree.RootWidget = Root;
                                        // The option card is the one that is held to pick, so its
                                        // tree has a progress bar where the reward card below has
                                        // a button.
                                        AddTo<URichTextBlock>(Tree, Root, TEXT("SkillName"));
                                        AddTo<URichTextBlock>(Tree, Root, TEXT("SkillDescription"));
                                        AddTo<UImage>(Tree, Root, TEXT("VideoImage"));
                                        AddTo<UImage>(Tree, Root, TEXT("LearnUI"));
                                        AddTo<UProgressBar>(Tree, Root, TEXT("ProgressBar"));
                                    });
        UUserWidget::RegisterLayout(UWidgetRoguelikeRewardCard::StaticClass(),
                                    [](UUserWidget&, UWidgetTree& Tree)
                                    {
                                        UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
                                        Tree.RootWidget = Root;
                                        AddTo<UTextBlock>(Tree, Root, TEXT("TitleText"));
                                        AddTo<UTextBlock>(Tree, Root, TEXT("DescriptionText"));
                                        AddTo<UButton>(Tree, Root, TEXT("PickButton"));
                                    });
        Listener = NewObject<URoguelikeChoiceListener>();
        // The fixture's raw pointer does not count for the garbage collector, so the listener is
        // rooted until TearDown.
        Listener->AddToRoot();
    }
    // Layouts are registered per class and not per test, so they are taken back here; otherwise
    // later tests would build their cards from them.
    void TearDown() override
    {
        UUserWidget::UnregisterLayout(URoguelikeRewardOptionCard::StaticClass());
        UUserWidget::UnregisterLayout(UWidgetRoguelikeRewardCard::StaticClass());
        Listener->RemoveFromRoot();
        Runs.Stop();
    }
    // Makes a card that stands outside any choice screen, so its presses count without an active
    // screen or a cooldown. Its picks go to the same list that the screens' listener fills, which
    // lets a test count them in one place.
    URoguelikeRewardOptionCard* MakeCard(float Duration)
    {
        auto* Card = CreateWidget<URoguelikeRewardOptionCard>(Controller, URoguelikeRewardOptionCard::StaticClass());
        Card->HoldToPickDuration = Duration;
        Card->OptionId = TAG_Item_CharmSlot;
        Card->OnPicked.AddLambda([this](FGameplayTag Tag) { Listener->Picks.Add(Tag); });
        return Card;
    }
    // No layout is registered for the choice screen, so its container is built and assigned by
    // hand. It must be there before ShowOptions, which puts the cards into it.
    UWidgetRoguelikeRewardChoice* MakeChoice()
    {
        auto* Choice = CreateWidget<UWidgetRoguelikeRewardChoice>(Controller, UWidgetRoguelikeRewardChoice::StaticClass());
        Choice->CardContainer = Choice->WidgetTree->ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass());
        Choice->WidgetTree->RootWidget = Choice->CardContainer;
        return Choice;
    }

    FGameRuns Runs;
    APlayerController* Controller = nullptr;
    URoguelikeChoiceListener* Listener = nullptr;
};
} // namespace
IMPLEMENT_CLASS(UTestChoiceDoorWidget, "/Script/ProductionTests") {}

TEST_F(RoguelikeChoiceWidgetsTest, HoldingACardCountsAtMostOneStepPerFrame)
{
    URoguelikeRewardOptionCard* Instant = MakeCard(0.0f);
    Instant->HandleNavButtonPressed();
    // The tests pass frame times straight to AdvanceHold instead of ticking the game, which makes
    // the elapsed time exact.
    Instant->AdvanceHold(0.001f);
    EXPECT_TRUE(Instant->bPicked) << "a duration of 0 picks on the first frame";
    EXPECT_EQ(Listener->Picks.Num(), 1);
    // The time passed here is far more than the duration of 0, so it is the picked state that
    // stops a second pick.
    Instant->HandleNavButtonPressed();
    Instant->AdvanceHold(1.0f);
    EXPECT_EQ(Listener->Picks.Num(), 1) << "a picked card does nothing";

    URoguelikeRewardOptionCard* Card = MakeCard(1.0f);
    Card->HandleNavButtonPressed();
    // A long frame is cut to 0.1 s, so one hitch cannot complete a hold. With a duration of 1 s,
    // the bar then stands at 0.1.
    Card->AdvanceHold(0.3f);
    EXPECT_FLOAT_EQ(Card->HoldElapsed, 0.1f) << "a 0.3 s frame counts 0.1 s";
    EXPECT_NEAR(Card->ProgressBar->GetPercent(), 0.1f, 1e-5f);
    // Eight more steps bring the hold to 0.1 + 8 * 0.1 = 0.9 s, just short of the pick at 1 s.
    for (int32 Frame = 0; Frame < 8; ++Frame)
    {
        Card->AdvanceHold(0.1f);
    }
    EXPECT_NEAR(Card->ProgressBar->GetPercent(), 0.9f, 1e-4f);
    Card->HandleNavButtonReleased();
    EXPECT_FALSE(Card->bHolding);
    EXPECT_FLOAT_EQ(Card->HoldElapsed, 0.0f);
    EXPECT_FLOAT_EQ(Card->ProgressBar->GetPercent(), 0.0f) << "released at 90 %";
    // A fresh hold starts from zero after the release. It is built up to 0.1 so that the reset by
    // losing focus has something to clear.
    Card->HandleNavButtonPressed();
    Card->AdvanceHold(0.1f);
    Card->OnNavigatedFrom_Implementation();
    EXPECT_FLOAT_EQ(Card->ProgressBar->GetPercent(), 0.0f) << "losing focus resets too";
    // Still the single pick of the first card; neither broken hold may add one.
    EXPECT_EQ(Listener->Picks.Num(), 1);
}

TEST_F(RoguelikeChoiceWidgetsTest, OneCardPerOptionWithThePassedNamesWhereThereIsNoSkill)
{
    UWidgetRoguelikeRewardChoice* Choice = MakeChoice();
    // ShowOptions reports false when it has no class to build cards from, so a caller can tell
    // that nothing is shown.
    EXPECT_FALSE(Choice->ShowOptions({TAG_Item_CharmSlot}, {})) << "no card class";
    Choice->CardWidgetClass = UWidgetRoguelikeRewardCard::StaticClass();
    // Three options meet two names on purpose. The cards follow the options, so the third is built
    // all the same and its title stays empty.
    const TArray<FGameplayTag> Ids = {TAG_Item_CharmSlot, TAG_Item_ReviveSlot, TAG_Item_AttackUpgrade};
    ASSERT_TRUE(Choice->ShowOptions(Ids, {FText::FromString(TEXT("One")), FText::FromString(TEXT("Two"))}));
    ASSERT_EQ(Choice->CardContainer->GetChildrenCount(), 3);
    const auto Title = [Choice](int32 Index)
    { return Cast<UWidgetRoguelikeRewardCard>(Choice->CardContainer->GetChildAt(Index))->TitleText->GetText().ToString(); };
    EXPECT_EQ(Title(0), FString(TEXT("One")));
    EXPECT_EQ(Title(2), FString()) << "past the end of the names";
    // Nothing was in the container before, so there was no card to copy the spacing from and 20
    // left and right is used.
    const auto* Slot = Cast<UHorizontalBoxSlot>(Choice->CardContainer->GetChildAt(0)->Slot);
    ASSERT_NE(Slot, nullptr);
    EXPECT_EQ(Slot->Padding, FMargin(20.0f, 0.0f, 20.0f, 0.0f)) << "the fallback spacing";

    // A rebuild copies the first card's spacing.
    Cast<UHorizontalBoxSlot>(Choice->CardContainer->GetChildAt(0)->Slot)->SetPadding(FMargin(5.0f));
    // Three cards are replaced by one, which takes over the padding of 5 set on the old first card
    // instead of the fallback of 20.
    ASSERT_TRUE(Choice->ShowOptions({TAG_Item_CharmSlot}, {}));
    // The slot is fetched again because the rebuild put a new card, with a new slot, at index 0.
    EXPECT_EQ(Cast<UHorizontalBoxSlot>(Choice->CardContainer->GetChildAt(0)->Slot)->Padding, FMargin(5.0f));
}

TEST_F(RoguelikeChoiceWidgetsTest, AnOutsideListenerGetsThePickAndTheScreenStaysLocked)
{
    UWidgetRoguelikeRewardChoice* Choice = MakeChoice();
    // Setting either card class is enough for ShowOptions; this one gives the cards that are held
    // to pick.
    Choice->OptionCardClass = URoguelikeRewardOptionCard::StaticClass();
    ASSERT_TRUE(Choice->ShowOptions({TAG_Item_CharmSlot, TAG_Item_ReviveSlot}, {}));
    Choice->OnExternalOptionPicked.AddDynamic(Listener, &URoguelikeChoiceListener::HandlePicked);
    // With an outside listener bound, the screen passes the tag on and stays locked, since the
    // decision is no longer its own. The second call is therefore dropped.
    Choice->OnOptionPicked(TAG_Item_ReviveSlot);
    Choice->OnOptionPicked(TAG_Item_CharmSlot);
    EXPECT_EQ(Listener->Picks, TArray<FGameplayTag>({TAG_Item_ReviveSlot})) << "locked after the first pick";
    ASSERT_TRUE(Choice->ShowOptions({TAG_Item_CharmSlot}, {}));
    Choice->OnOptionPicked(TAG_Item_CharmSlot);
    EXPECT_EQ(Listener->Picks.Num(), 2) << "unlocked by the rebuild";

    // Without a listener, a pick the run refuses (not among its pending options) unlocks the
    // screen and resets the cards.
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Runs.GameInstance());
    // The subsystem is put by hand into the state of waiting for a charm choice. No options are
    // listed as pending, so the pick below is bound to be refused.
    Roguelike->RewardChoiceWidget =
        CreateWidget<UChooseCharmWidget>(Controller, UChooseCharmWidget::StaticClass());
    Roguelike->RunState.PendingRewardType = ERoguelikeRoomType::Charm;
    UWidgetRoguelikeRewardChoice* Alone = MakeChoice();
    Alone->OptionCardClass = URoguelikeRewardOptionCard::StaticClass();
    ASSERT_TRUE(Alone->ShowOptions({TAG_Item_CharmSlot}, {}));
    auto* Card = Cast<URoguelikeRewardOptionCard>(Alone->CardContainer->GetChildAt(0));
    // Set by hand because this card was never held. Without it, the check that the refusal resets
    // the cards would pass without proving anything.
    Card->bPicked = true;
    Alone->OnOptionPicked(TAG_Item_CharmSlot);
    EXPECT_FALSE(Alone->IsPickInProgress());
    EXPECT_FALSE(Card->bPicked);
    // Clears what was set on the subsystem by hand before TearDown stops the game.
    Roguelike->RewardChoiceWidget = nullptr;
    Roguelike->RunState.PendingRewardType = ERoguelikeRoomType::Max;
}

TEST_F(RoguelikeChoiceWidgetsTest, DoorIconsComeFromTheStampsOwnMap)
{
    auto* Door = CreateWidget<UWidgetRoguelikeChoiceDoor>(Controller, UTestChoiceDoorWidget::StaticClass());
    ASSERT_NE(Door, nullptr);
    // Empty textures are enough, as the icons are compared by pointer and never drawn.
    UTexture2D* Plain = NewObject<UTexture2D>();
    UTexture2D* Stalker = NewObject<UTexture2D>();
    Door->RewardTypeIcon.Add(ERoguelikeRoomType::Charm, Plain);
    // Charm is entered in the plain map and the stalker map but not in the elite one. The elite
    // lookup must then give null instead of borrowing one of the others.
    Door->StalkerRewardTypeIcon.Add(ERoguelikeRoomType::Charm, Stalker);
    EXPECT_EQ(Door->GetRewardTypeIcon(ERoguelikeRoomType::Charm, ERoguelikeStampType::None), Plain);
    EXPECT_EQ(Door->GetRewardTypeIcon(ERoguelikeRoomType::Charm, ERoguelikeStampType::Elite), nullptr)
        << "no fall-back between the maps";
    EXPECT_EQ(Door->GetRewardTypeIcon(ERoguelikeRoomType::Charm, ERoguelikeStampType::Stalker), Stalker);
    // No description was entered for Heal, and the result is an empty text rather than an error.
    EXPECT_TRUE(Door->GetRewardTypeDescription(ERoguelikeRoomType::Heal).IsEmpty());
    Door->OnChoiceSelected.AddUniqueDynamic(Listener, &URoguelikeChoiceListener::HandleDoor);
    // No doors were set on this screen, so the check covers just the broadcast: the index goes out
    // as it was passed.
    Door->SelectChoice(1);
    EXPECT_EQ(Listener->Doors, TArray<int32>({1}));
}

TEST_F(RoguelikeChoiceWidgetsTest, APressCountsOnlyOnTheActiveScreenAfterItsNavigationCooldown)
{
    auto* Game = Cast<AControllerPlayerBase>(Controller);
    ASSERT_NE(Game, nullptr);
    UWidgetRoguelikeRewardChoice* Choice = MakeChoice();
    Choice->OptionCardClass = URoguelikeRewardOptionCard::StaticClass();
    ASSERT_TRUE(Choice->ShowOptions({TAG_Item_CharmSlot}, {}));
    auto* Card = Cast<URoguelikeRewardOptionCard>(Choice->CardContainer->GetChildAt(0));
    ASSERT_NE(Card, nullptr);
    // The same press is tried three times, with one condition changed before each retry: first the
    // screen is not active, then it is active but still cooling down, then both conditions are
    // met.
    Card->HandleNavButtonPressed();
    EXPECT_FALSE(Card->bHolding) << "not the active screen";
    // Makes the screen that was already built the active one, which also starts its navigation
    // cooldown.
    Game->GoToBuiltWidget(Choice, false, false, 100);
    Card->HandleNavButtonPressed();
    EXPECT_FALSE(Card->bHolding) << "the navigation cooldown after the screen became active";
    // Thirty frames are enough to outlast the cooldown.
    Runs.GetLoop().TickFrames(30);
    Card->HandleNavButtonPressed();
    EXPECT_TRUE(Card->bHolding);
}

// The host's door-choice screen: one entry per door, the first focused; the entry selected picks
// its own door, and the screen leaves.
TEST_F(RoguelikeChoiceWidgetsTest, TheHostsDoorMenuPicksTheDoorOfTheSelectedEntry)
{
    auto* Game = Cast<AControllerPlayerBase>(Controller);
    ASSERT_NE(Game, nullptr);
    // Opened through the controller so that it becomes the active menu and has a focused entry to
    // navigate from.
    auto* Menu = Cast<URoguelikeChoiceDoorMenu>(Game->GoToWidget(URoguelikeChoiceDoorMenu::StaticClass(), false, false, 0));
    ASSERT_NE(Menu, nullptr);
    Menu->OnChoiceSelected.AddUniqueDynamic(Listener, &URoguelikeChoiceListener::HandleDoor);
    RoguelikeDoorChoiceData Heal;
    Heal.RoomType = ERoguelikeRoomType::Heal;
    // The two doors differ in their data, but what the screen reports is the position: entry 0 is
    // the default door and entry 1 the Heal door.
    Menu->SetChoices({RoguelikeDoorChoiceData(), Heal});
    ASSERT_EQ(Menu->Entries.Num(), 2);
    EXPECT_EQ(Menu->GetCurrentComponent(), Menu->Entries[0]);
    Menu->NavigateInDirection(EUINavigation::Down);
    ASSERT_EQ(Menu->GetCurrentComponent(), Menu->Entries[1]);
    // Selecting acts on the focused entry. After one step down that is entry 1, so the listener
    // gets 1 and the screen removes itself.
    Menu->SelectCurrent();
    EXPECT_EQ(Listener->Doors, TArray<int32>({1}));
    EXPECT_FALSE(Menu->IsInViewport());
    // Two entries become one and not three, so the old ones are dropped before the new ones are
    // added.
    Menu->SetChoices({Heal});
    EXPECT_EQ(Menu->Entries.Num(), 1) << "new choices replace the old entries";
}

// The host's end screen takes the keys itself when the run adds it, and its one entry (or leaving
// it) tells the run the screen is done, once.
TEST_F(RoguelikeChoiceWidgetsTest, TheHostsEndScreenIsTheActiveMenuAndItsEntryEndsTheScreen)
{
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    // This fixture does not manage the hub level, so the test clears it and restores it itself.
    const TSoftObjectPtr<UWorld> SavedHub = Settings->HubLevel;
    Settings->HubLevel.Reset();
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Runs.World());
    ASSERT_NE(Roguelike, nullptr);
    auto* Screen = CreateWidget<URoguelikeEndScreenMenu>(Controller, URoguelikeEndScreenMenu::StaticClass());
    ASSERT_NE(Screen, nullptr);
    // The subsystem must hold this very screen, because the test detects the end of the screen by
    // this pointer being cleared.
    Roguelike->EndScreenWidget = Screen;
    // Adding it to the viewport is all the run does here; the screen has to make itself the active
    // menu and focus its entry, without GoToWidget.
    Screen->AddToViewport(200);
    const UUINavPCComponent* Navigation = Screen->GetUINavPC();
    ASSERT_NE(Navigation, nullptr);
    EXPECT_EQ(Navigation->GetActiveWidget(), Screen);
    ASSERT_NE(Screen->ContinueEntry, nullptr);
    EXPECT_EQ(Screen->GetCurrentComponent(), Screen->ContinueEntry);
    Screen->SelectCurrent();
    EXPECT_EQ(Roguelike->EndScreenWidget, nullptr);
    EXPECT_FALSE(Screen->IsInViewport());
    EXPECT_EQ(Navigation->GetActiveWidget(), nullptr);
    // The pointer is put back to catch a second report: had OnReturn told the run again, it would
    // be null once more, as it was after SelectCurrent.
    Roguelike->EndScreenWidget = Screen;
    Screen->OnReturn();
    EXPECT_EQ(Roguelike->EndScreenWidget, Screen) << "done once";
    // Cleared by hand, since the second call left it set on purpose.
    Roguelike->EndScreenWidget = nullptr;
    Settings->HubLevel = SavedHub;
}
