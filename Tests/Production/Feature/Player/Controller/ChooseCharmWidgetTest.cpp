// The charm pick screen on a fixed frame step: its cards for the known tags, the hold that picks
// (and its release or a navigation that cancels), one pick announced to the opener, the roguelike
// fallback and its refusal, the pick nobody would take, the back action, the loadout button, the
// pick counter and the rarity tint.
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/StackCountWidget.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CharmChoiceWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CharmLoadoutWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CharmRarityTabWidget.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Components/ScrollBox.h"
#include "EnhancedInputComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "NiagaraSystemWidget.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UObjectGlobals.h"
#include "UINavPCComponent.h"

#include <gtest/gtest.h>

// The opener of a pick screen: records the picks and the close.
class UCharmPickRecorder : public UObject
{
    DECLARE_CLASS(UCharmPickRecorder, UObject)
public:
    // The text puts the tag after the word "picked", so a comparison checks which charm was
    // announced as well as that one was.
    void HandlePicked(FGameplayTag ChosenOptionId)
    {
        Events.Add(TEXT("picked ") + ChosenOptionId.ToString());
    }
    void HandleClosed() { Events.Add(TEXT("closed")); }
    // Both handlers write to this one list, so a test can check the number of calls and the order
    // of a pick and a close together.
    TArray<FString> Events;
};
// OpenScreen binds both handlers with AddDynamic. Dynamic delegates reach their target through
// reflection, so each handler has to be registered here under its own name, with its parameter
// names.
IMPLEMENT_CLASS(UCharmPickRecorder, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandlePicked, {"ChosenOptionId"});
    REFLECT_FUNCTION(Class, HandleClosed, {});
}

namespace
{
using namespace SkillTestTags;

// Fixture for one running game with a controller, a sound log and an opener. Cases open screens
// through OpenScreen, move time with TickFrames and then read Result, Opener->Events and Played().
class ChooseCharmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the game starts. The pick counter case relies on this 5 as the upper number
        // of its "7/5" text and as the size of its stack.
        Slots.WithConfig()->PermanentPickThreshold = 5;
        ASSERT_TRUE(Game.Start());
        // Each case gets a new save object before any screen opens; cases below write pick counts
        // and equipped charms through the game instance's progression data.
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Controller = Game.World()->SpawnActor<APlayerController>();
        ASSERT_NE(Controller, nullptr);
        Sounds = UUISoundSubsystem::Get(Game.World());
        ASSERT_NE(Sounds, nullptr);
        Opener = NewObject<UCharmPickRecorder>();
    }
    void TearDown() override
    {
        // The handler is static and so shared by every screen in the process. A case binds a
        // lambda that captures its own locals by reference; left bound, it would be called with
        // dangling references by a later case.
        UChooseCharmWidget::RoguelikePickHandler().Unbind();
        Opener->MarkAsGarbage();
    }

    // A shown pick screen with the tags; bListen binds the recording opener.
    UChooseCharmWidget* OpenScreen(const TArray<FGameplayTag>& Tags, bool bListen = true,
                                   ERoguelikeRoomType Reward = ERoguelikeRoomType::Charm,
                                   UClass* CardClass = nullptr, UClass* ScreenClass = nullptr)
    {
        // A null ScreenClass means the plain native screen. A case passes its own class when a
        // setting has to be in place from the moment the widget is created.
        UChooseCharmWidget* Screen = Cast<UChooseCharmWidget>(CreateWidgetOfClass(
            Controller, ScreenClass ? ScreenClass : UChooseCharmWidget::StaticClass()));
        EXPECT_NE(Screen, nullptr);
        Screen->bPlayUISounds = true;
        if (CardClass)
        {
            // The card class has to be set before SetupCharmChoices below, which makes the cards;
            // a later change would not reach cards that already exist.
            Screen->CharmChoiceWidgetClass = CardClass;
        }
        // Leaving the pick delegate unbound is what sends a pick on to the roguelike handler, so
        // bListen = false is how a case reaches that fallback. The close delegate is bound either
        // way.
        if (bListen)
        {
            Screen->OnExternalOptionPicked.AddDynamic(Opener, &UCharmPickRecorder::HandlePicked);
        }
        Screen->OnCharmWidgetClosed.AddDynamic(Opener, &UCharmPickRecorder::HandleClosed);
        Screen->AddToViewport();
        // The return value goes into the fixture because OpenScreen returns the screen itself.
        // Each call overwrites it, so a case that opens two screens has to check Result before the
        // second one.
        Result = Screen->SetupCharmChoices(Tags, Reward);
        return Screen;
    }
    // Gives null for an index without a card and for a widget of another type, so callers assert
    // on the result before using it where the card might be missing.
    UCharmChoiceWidget* Card(UChooseCharmWidget& Screen, int32 Index)
    {
        return Screen.CharmWidgetChoices.IsValidIndex(Index)
                   ? Cast<UCharmChoiceWidget>(Screen.CharmWidgetChoices[Index])
                   : nullptr;
    }
    // Runs the whole engine loop at a fixed 1/60 s, so a frame count is an exact span whatever the
    // machine's speed: 30 frames are 0.5 s and 54 are 0.9 s.
    void TickFrames(int32 Frames)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Game.GetLoop().Tick(1.0 / 60.0);
        }
    }
    // Joins the names of all sounds played since the last ClearPlayedSounds, in order. One string
    // comparison then checks kind, count and order, and a failure prints the whole sequence; no
    // sound gives an empty string.
    FString Played() const
    {
        TArray<FString> Names;
        for (const EUISound Sound : Sounds->GetPlayedSounds())
        {
            Names.Add(UEnum::GetValueAsString(Sound));
        }
        return FString::Join(Names, TEXT(", "));
    }

    // The order of these three matters: members are built top to bottom and destroyed in reverse,
    // so the catalogue and the slot settings exist before the game object and outlive it.
    FScopedSkillCatalogue Catalogue;
    FScopedStageRunSlots Slots;
    FGameRuns Game;
    APlayerController* Controller = nullptr;
    UUISoundSubsystem* Sounds = nullptr;
    UCharmPickRecorder* Opener = nullptr;
    bool Result = false;
};
} // namespace

TEST_F(ChooseCharmTest, KnownTagsGetCardsTheFirstFocusedAndNoneClosesTheScreen)
{
    UChooseCharmWidget* Screen = OpenScreen({Ember.GetTag(), Unknown.GetTag(), Frost.GetTag()});
    EXPECT_TRUE(Result);
    ASSERT_EQ(Screen->CharmWidgetChoices.Num(), 2) << "the unknown tag gets no card";
    EXPECT_EQ(Screen->GetCurrentComponent(), Screen->CharmWidgetChoices[0]);
    EXPECT_EQ(Screen->GetRewardType(), ERoguelikeRoomType::Charm);

    // The first screen is still open while this one is set up and refused, so the single "closed"
    // in the opener's list belongs to the empty screen.
    UChooseCharmWidget* Empty = OpenScreen({Unknown.GetTag()});
    EXPECT_FALSE(Result);
    EXPECT_TRUE(Empty->IsClosing());
    EXPECT_FALSE(Empty->IsInViewport());
    EXPECT_EQ(Opener->Events, TArray<FString>({TEXT("closed")}));
}

TEST_F(ChooseCharmTest, AFullHoldPicksOnceAndAReleaseOrANavigationCancels)
{
    UChooseCharmWidget* Screen = OpenScreen({Ember.GetTag(), Frost.GetTag()});
    UCharmChoiceWidget* First = Card(*Screen, 0);
    UCharmChoiceWidget* Second = Card(*Screen, 1);
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);

    // The case calls the select handlers directly instead of sending keys, so the hold's timing
    // depends on nothing but the frames ticked between start and stop.
    Screen->OnStartSelect(First);
    TickFrames(54); // 0.9 s
    Screen->OnStopSelect(First);
    EXPECT_FLOAT_EQ(First->GetHoldProgress(), 0.0f) << "released at 0.9 s: cancelled";
    EXPECT_EQ(Screen->HoldSound, nullptr);

    Screen->OnStartSelect(First);
    TickFrames(30);
    // The hold is 0.5 s old at this point and gets no OnStopSelect: the change of focus alone has
    // to end it.
    Screen->NavigateTo(Second);
    EXPECT_FALSE(First->IsHolding()) << "navigating away cancels the hold";

    Screen->OnStartSelect(Second);
    // 61 frames are about 1.017 s, just past a hold that was still incomplete at 0.9 s. The hold
    // on the second card starts from zero; the frames spent on the first card do not count towards
    // it.
    TickFrames(61);
    EXPECT_TRUE(Screen->IsPicked());
    // Comparing the whole list also shows that the two cancelled holds on Ember's card announced
    // nothing.
    EXPECT_EQ(Opener->Events, TArray<FString>({TEXT("picked ") + Frost.GetTag().ToString()}));
    EXPECT_FALSE(First->GetIsEnabled());
    EXPECT_FALSE(Second->GetIsEnabled());
    // The move to the second card came from the code, not the keys: it is silent.
    EXPECT_EQ(Played(), FString(TEXT("EUISound::HoldStart, EUISound::HoldStart, EUISound::HoldStart, "
                                     "EUISound::HoldComplete")));

    // Completes a card by hand after the pick. The opener's list must stay at one entry, or a late
    // completion would hand out a second charm.
    Second->Select();
    EXPECT_EQ(Opener->Events.Num(), 1) << "a later completion finds no binding";
    Screen->CloseWidget();
    Screen->CloseWidget();
    EXPECT_EQ(Opener->Events.Last(), TEXT("closed"));
    EXPECT_EQ(Opener->Events.Num(), 2) << "closed once";
}

TEST_F(ChooseCharmTest, WithoutAListenerTheRoguelikeRunTakesThePickOrNobodyDoes)
{
    TArray<FGameplayTag> Asked;
    bool bAccept = false;
    // Captures by reference, so flipping bAccept further down changes the answer of the handler
    // that is already bound, and Asked collects each tag it is offered.
    UChooseCharmWidget::RoguelikePickHandler().BindLambda(
        [&](FGameplayTag Tag)
        {
            Asked.Add(Tag);
            return bAccept;
        });
    UChooseCharmWidget* Screen = OpenScreen({Ember.GetTag()}, false);
    // Calls the pick directly and skips the hold. The refusal has to leave the screen as it was,
    // because the same screen is used for the accepted pick a few lines on.
    Screen->OnSkillChoiceSelected(Ember.GetTag());
    EXPECT_FALSE(Screen->IsPicked()) << "refused by the roguelike run";
    EXPECT_TRUE(Card(*Screen, 0)->GetIsEnabled());
    EXPECT_EQ(Played(), FString()) << "no sound for a refused pick";
    bAccept = true;
    Screen->OnSkillChoiceSelected(Ember.GetTag());
    EXPECT_TRUE(Screen->IsPicked());
    // Two requests, one refused and one accepted: the handler is asked again for each attempt, and
    // the earlier refusal is not remembered.
    EXPECT_EQ(Asked.Num(), 2);

    UChooseCharmWidget::RoguelikePickHandler().Unbind();
    // The sound list runs on across screens. Emptying it here makes the last check of the case
    // speak for the orphan screen alone.
    Sounds->ClearPlayedSounds();
    // With no listener on the delegate and no handler bound, there is nobody left to take the
    // pick.
    UChooseCharmWidget* Orphan = OpenScreen({Ember.GetTag()}, false);
    Orphan->OnSkillChoiceSelected(Ember.GetTag());
    EXPECT_FALSE(Orphan->IsPicked());
    EXPECT_TRUE(Orphan->IsClosing()) << "a pick nobody takes closes the screen";
    EXPECT_EQ(Played(), FString());
    EXPECT_TRUE(Game.Log().Contains(TEXT("nobody takes the pick")));
}

TEST_F(ChooseCharmTest, BackClosesOnlyACancellablePickAndTheLoadoutNeedsACharmReward)
{
    UChooseCharmWidget* Roguelike = OpenScreen({Ember.GetTag()}, true, ERoguelikeRoomType::Heal);
    // bCanCancel is left at its default here, and the back action has to be ignored.
    Roguelike->OnReturn();
    EXPECT_FALSE(Roguelike->IsClosing()) << "a roguelike pick cannot be cancelled";
    // The loadout button is brought up to date while the screen ticks, so its state is read after
    // two frames, not straight after opening.
    TickFrames(2);
    EXPECT_FALSE(Roguelike->IsLoadoutAvailable());
    EXPECT_EQ(Roguelike->SkillLoadout_Button->GetVisibility(), ESlateVisibility::Collapsed);
    Roguelike->CloseWidget();

    Sounds->ClearPlayedSounds();
    UChooseCharmWidget* StageRun = OpenScreen({Ember.GetTag()});
    // Set after the screen has opened: OnReturn goes by the value at the time of the call, not by
    // one taken during setup.
    StageRun->bCanCancel = true;
    TickFrames(2);
    EXPECT_TRUE(StageRun->IsLoadoutAvailable());
    EXPECT_EQ(StageRun->SkillLoadout_Button->GetVisibility(), ESlateVisibility::Visible);
    StageRun->OnReturn();
    EXPECT_TRUE(StageRun->IsClosing());
    // Leaving by the back action must not count as a pick, although the screen ends up closing in
    // both cases.
    EXPECT_FALSE(StageRun->IsPicked());
    EXPECT_EQ(Played(), FString(TEXT("EUISound::Back")));
}

TEST_F(ChooseCharmTest, TheCardCountsItsPicksAndTintsOnlyAColouredRarity)
{
    // Seven picks against a threshold of five separate the two displays: the text shows the real
    // count, "7/5", while the stack stops at 5 of 5.
    Game.GameInstance()->GetProgressionDataRef().StageRunProgression.CharmPickCounts.Add(Ember.GetTag(), 7);
    // Entry 1 has to be Frost's skill, since the second card is the one expected to be Epic.
    // Ember's skill is left alone and counts as Common in the tint check.
    Catalogue.Catalogue->CharmPassiveSkills[1]->CharmRarity = ECharmRarity::Epic;
    // A static local, so the generated class is built once per process, even if the case is
    // repeated. The settings go into the default object because the cards are already filled in
    // when OpenScreen returns.
    static UClass* CardClass = []
    {
        FGeneratedClassBuilder Builder(UCharmChoiceWidget::StaticClass(), TEXT("WBP_CountingCharmCard_C"));
        Builder.EditDefaultObject(
            [](UObject* Defaults)
            {
                auto* Card = static_cast<UCharmChoiceWidget*>(Defaults);
                Card->PickCountFormat = FText::FromString(TEXT("{0}/{1}"));
                // Common is the one rarity given a colour, which makes the Epic card take the
                // white fallback.
                Card->RarityIconColors.Add(ECharmRarity::Common, FLinearColor(0.5f, 0.25f, 0.0f, 1.0f));
            });
        return Builder.Finish();
    }();
    UChooseCharmWidget* Screen =
        OpenScreen({Ember.GetTag(), Frost.GetTag()}, true, ERoguelikeRoomType::Charm, CardClass);

    UCharmChoiceWidget* Common = Card(*Screen, 0);
    UCharmChoiceWidget* Epic = Card(*Screen, 1);
    ASSERT_NE(Epic, nullptr);
    EXPECT_EQ(Common->PickText->GetText().ToString(), TEXT("7/5")) << "the format gets 7 and 5";
    EXPECT_EQ(Common->PickStack->GetFilledCount(), 5);
    EXPECT_EQ(Common->PickStack->GetMaxCount(), 5);
    EXPECT_EQ(Common->ImageIcon->ColorAndOpacity, FLinearColor(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(Epic->ImageIcon->ColorAndOpacity, FLinearColor::White) << "no colour for Epic: white";
}

TEST_F(ChooseCharmTest, TheLoadoutListsPermanentThenTemporaryCharmsAndDisablesLockedSlots)
{
    SkillCharacterData& Record = Game.GameInstance()->GetProgressionDataRef().SkillCharacterData;
    // Four permanent slots, two of them empty, and one temporary charm below make the five icons.
    // Frost is equipped both ways, so the list must not merge duplicates.
    Record.EquippedCharmPassiveSkills = {Ember.GetTag(), Frost.GetTag(), FGameplayTag(), FGameplayTag()};
    Record.TemporaryEquippedCharmPassiveSkills = {Frost.GetTag()};
    const int32 Unlocked = USkillManagerSubsystem::Get(Game.World())->GetUnlockedCharmSlotCount();
    ASSERT_EQ(Unlocked, 1) << "the test's stage-run settings unlock one charm slot";
    UCharmLoadoutWidget* Loadout = CreateWidget<UCharmLoadoutWidget>(Controller);
    ASSERT_NE(Loadout, nullptr);
    Loadout->AddToViewport();
    ASSERT_EQ(Loadout->CharmIcons.Num(), 5);
    // With one slot unlocked, index 0 is enabled and 1 to 3 are disabled, whether filled (Frost)
    // or empty. The temporary charm at index 4 is enabled although its index lies past the
    // unlocked count: the lock applies to permanent slots.
    const TArray<TPair<FGameplayTag, bool>> Expected = {{Ember.GetTag(), true},
                                                        {Frost.GetTag(), false},
                                                        {FGameplayTag(), false},
                                                        {FGameplayTag(), false},
                                                        {Frost.GetTag(), true}};
    for (int32 Index = 0; Index < Expected.Num(); ++Index)
    {
        SCOPED_TRACE(Index);
        EXPECT_EQ(Loadout->CharmIcons[Index]->GetSkillTag(), Expected[Index].Key);
        EXPECT_EQ(Loadout->CharmIcons[Index]->GetIsEnabled(), Expected[Index].Value);
    }
    EXPECT_EQ(Loadout->GetCurrentComponent(), Loadout->CharmIcons[0]);
    // The record lists Ember as equipped without it being owned, and the icon reports that as
    // level -1 instead of inventing a level.
    EXPECT_EQ(Loadout->CharmIcons[0]->GetLevelValue(), -1) << "not owned";

    UCharmRarityTabWidget* Tab = CreateWidget<UCharmRarityTabWidget>(Controller);
    ASSERT_NE(Tab, nullptr);
    UTexture2D* EpicBackground = NewObject<UTexture2D>();
    Tab->RarityLabels.Add(ECharmRarity::Epic, FText::FromString(TEXT("Epic")));
    Tab->RarityBackgrounds.Add(ECharmRarity::Epic, EpicBackground);
    Tab->SetRarityTab(ECharmRarity::Epic);
    EXPECT_EQ(Tab->RarityText->GetText().ToString(), TEXT("Epic"));
    EXPECT_EQ(Tab->Background->Brush.ResourceObject, EpicBackground);
    // Rare is in neither map. The same tab is reused so that values from Epic are there to be
    // cleared or kept: the label is cleared, the background is not.
    Tab->SetRarityTab(ECharmRarity::Rare);
    EXPECT_TRUE(Tab->RarityText->GetText().IsEmpty()) << "no label: empty";
    EXPECT_EQ(Tab->Background->Brush.ResourceObject, EpicBackground) << "no texture: the brush stays";
}

namespace
{
// The loadout and scroll actions of the screen and card classes below (kept for the process).
UInputAction* TestAction(const TCHAR* Name)
{
    UInputAction* Action = NewObject<UInputAction>(nullptr, FName(Name));
    // A static pointer does not keep an object from garbage collection, so the action is rooted.
    // The generated classes below hold it in their defaults for the rest of the process.
    Action->AddToRoot();
    return Action;
}
UInputAction* LoadoutAction()
{
    // Made on the first call and the same object ever after. RunBindings compares actions by
    // pointer, so the class defaults and the test have to share this one.
    static UInputAction* Action = TestAction(TEXT("IA_TestOpenLoadout"));
    return Action;
}
UInputAction* ScrollAction()
{
    static UInputAction* Action = TestAction(TEXT("IA_TestScrollDescription"));
    return Action;
}

// Runs every binding of the component for the action with the value.
int32 RunBindings(const UEnhancedInputComponent& Input, const UInputAction* Action, float Value)
{
    FInputActionInstance Instance(Action);
    Instance.Value = FInputActionValue(Value);
    int32 Run = 0;
    for (const FEnhancedInputActionEventBinding& Binding : Input.GetActionEventBindings())
    {
        if (Binding.GetAction() == Action)
        {
            Binding.Execute(Instance);
            ++Run;
        }
    }
    return Run;
}
} // namespace

TEST_F(ChooseCharmTest, TheLoadoutAndScrollActionsLiveWithTheScreenAndAPickBurnsTheFireDust)
{
    // The action sits in the class defaults because the card binds its input while the screen is
    // being opened; setting it on a finished card would come too late.
    static UClass* CardClass = []
    {
        FGeneratedClassBuilder Builder(UCharmChoiceWidget::StaticClass(), TEXT("WBP_ScrollingCharmCard_C"));
        Builder.EditDefaultObject([](UObject* Defaults)
                                  { static_cast<UCharmChoiceWidget*>(Defaults)->ScrollAction = ScrollAction(); });
        return Builder.Finish();
    }();
    static UClass* ScreenClass = []
    {
        FGeneratedClassBuilder Builder(UChooseCharmWidget::StaticClass(), TEXT("WBP_LoadoutChooseCharm_C"));
        Builder.EditDefaultObject(
            [](UObject* Defaults)
            {
                auto* Screen = static_cast<UChooseCharmWidget*>(Defaults);
                // Both values are needed: the action gives the screen an input component to bind,
                // and the loadout class is what that action creates.
                Screen->OpenLoadoutAction = LoadoutAction();
                Screen->CharmLoadoutWidgetClass = UCharmLoadoutWidget::StaticClass();
            });
        return Builder.Finish();
    }();
    UChooseCharmWidget* Screen = OpenScreen({Ember.GetTag(), Frost.GetTag()}, true,
                                            ERoguelikeRoomType::Charm, CardClass, ScreenClass);
    UCharmChoiceWidget* First = Card(*Screen, 0);
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Screen->LoadoutInput, nullptr);
    ASSERT_NE(First->ScrollInput, nullptr);
    EXPECT_TRUE(Controller->IsInputComponentInStack(Screen->LoadoutInput));
    EXPECT_TRUE(Controller->IsInputComponentInStack(First->ScrollInput));

    // The description scrolls by the axis times the step, within its range, only with focus.
    First->Scroll_Description->ScrollOffsetOfEnd = 25.0f;
    First->Scroll_Description->SetScrollOffset(12.0f);
    // Each of the three bindings moves the offset by 10, against the sign of the axis: 12, 2, 0,
    // 0. The call with -1 below goes 10, 20 and then 25, the end of the range, instead of 30.
    EXPECT_EQ(RunBindings(*First->ScrollInput, ScrollAction(), 1.0f), 3) << "started, ongoing, triggered";
    EXPECT_FLOAT_EQ(First->Scroll_Description->GetScrollOffset(), 0.0f) << "12 - 3 x 10, held at 0";
    RunBindings(*First->ScrollInput, ScrollAction(), -1.0f);
    EXPECT_FLOAT_EQ(First->Scroll_Description->GetScrollOffset(), 25.0f) << "held at the end";
    UCharmChoiceWidget* Second = Card(*Screen, 1);
    Second->Scroll_Description->ScrollOffsetOfEnd = 25.0f;
    // Uses -1 because that would raise the offset from 0 if the card reacted; +1 would leave it at
    // 0 with or without focus.
    RunBindings(*Second->ScrollInput, ScrollAction(), -1.0f);
    EXPECT_FLOAT_EQ(Second->Scroll_Description->GetScrollOffset(), 0.0f) << "no focus, no scroll";

    const auto OpenedLoadouts = [Screen]
    {
        int32 Count = 0;
        for (TObjectIterator<UCharmLoadoutWidget> It; It; ++It)
        {
            // Counts live loadouts whose parent is this screen. Without the two conditions,
            // loadouts left by other cases and not yet collected would be counted too.
            Count += IsValid(*It) && It->ParentWidget == Screen ? 1 : 0;
        }
        return Count;
    };
    RunBindings(*Screen->LoadoutInput, LoadoutAction(), 1.0f);
    EXPECT_EQ(OpenedLoadouts(), 0) << "before the first tick no loadout is offered";
    TickFrames(2);
    RunBindings(*Screen->LoadoutInput, LoadoutAction(), 1.0f);
    EXPECT_EQ(OpenedLoadouts(), 1) << "the action opens it";

    Screen->OnSkillChoiceSelected(Ember.GetTag());
    ASSERT_NE(First->NS_FireDust, nullptr);
    EXPECT_TRUE(First->NS_FireDust->IsSystemActive());
    EXPECT_FALSE(Second->NS_FireDust->IsSystemActive()) << "only the picked card burns";
    TickFrames(11);
    EXPECT_TRUE(First->NS_FireDust->IsSystemActive()) << "0.183 s of 0.2";
    // 13 frames since the pick are about 0.217 s, past the 0.2 s the dust burns.
    TickFrames(2);
    EXPECT_FALSE(First->NS_FireDust->IsSystemActive());

    // Both components are copied out first, so the checks after closing do not depend on what the
    // widgets keep in their members once they are torn down.
    UEnhancedInputComponent* LoadoutInput = Screen->LoadoutInput;
    UEnhancedInputComponent* ScrollInput = First->ScrollInput;
    Screen->CloseWidget();
    EXPECT_FALSE(Controller->IsInputComponentInStack(LoadoutInput)) << "popped at destruct";
    EXPECT_FALSE(Controller->IsInputComponentInStack(ScrollInput));
}

// A closed screen stops being the player's active menu: a menu opened after it would otherwise
// take it as its parent and show it again on its way back.
TEST_F(ChooseCharmTest, AClosedScreenIsNoLongerTheActiveMenu)
{
    UUINavPCComponent* Navigation = NewObject<UUINavPCComponent>(Controller);
    Navigation->RegisterComponent();
    UChooseCharmWidget* Screen = OpenScreen({Ember.GetTag(), Frost.GetTag()});
    Navigation->SetActiveWidget(Screen);
    // Confirms that the screen really was the active menu; without this, the null check at the end
    // would also pass for a screen that never became active.
    ASSERT_EQ(Navigation->GetActiveWidget(), Screen);
    Screen->CloseWidget();
    TickFrames(3);
    EXPECT_FALSE(Screen->IsInViewport());
    EXPECT_EQ(Navigation->GetActiveWidget(), nullptr);
}
