// The inner power page on a fixed frame step: the hold that learns exactly one level (and the
// release, navigation and unlearnable item that end it), the view-only mode, the first panel that
// lists a tag, the panel's information and the shop's level line.
#include "Feature/Player/Controller/Widget/Skill/InnerPowerWidget.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerDescriptionUI.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerItemUI.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Lines written by the recording panels of every page a test opens. Like the panel class it
// outlives the fixture, so SetUp and TearDown both empty it.
TArray<FString> GPanelEvents;

UClass* RecordingPanelClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UInnerPowerDescriptionUI::StaticClass(),
                                       TEXT("WBP_RecordingInnerPowerPanel_C"));
        Builder.Override(TEXT("OnShowDescription"),
                         [](UInnerPowerDescriptionUI* Panel, const InnerPowerInfo& Info)
                         {
                             // One line per description shown, for example "PanelA CheatDash level
                             // -1/2 next 1 exp 5": panel name, last part of the tag, current and
                             // maximum level, cost of the next level, Exp at hand.
                             GPanelEvents.Add(FString::Printf(
                                 TEXT("%s %s level %d/%d next %d exp %d"), *Panel->GetName(),
                                 *Info.Tag.GetTagLeafName().ToString(), Info.CurrentLevel, Info.MaxLevel,
                                 Info.LevelUpRequirePoint, Info.CurrentSkillPoint));
                         });
        return Builder.Finish();
    }();
    return Class;
}
} // namespace

// A page of two items (WB_Item_1, WB_Item_2) and two panels (PanelA, PanelB).
class UTestInnerPowerPage : public UInnerPowerWidget
{
    DECLARE_CLASS(UTestInnerPowerPage, UInnerPowerWidget)
protected:
    // Builds the tree in code, so the page needs no widget asset. The names matter, since the
    // fixture finds items and panels by them, and so does the order: PanelA comes before PanelB
    // and has to win when both list a tag.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        for (const TCHAR* Name : {TEXT("WB_Item_1"), TEXT("WB_Item_2")})
        {
            Column->AddChild(
                Tree.ConstructWidget<UInnerPowerItemUI>(UInnerPowerItemUI::StaticClass(), FName(Name)));
        }
        for (const TCHAR* Name : {TEXT("PanelA"), TEXT("PanelB")})
        {
            // Panels are made from the recording class, so each description they show lands in
            // GPanelEvents.
            Column->AddChild(
                Tree.ConstructWidget<UInnerPowerDescriptionUI>(RecordingPanelClass(), FName(Name)));
        }
    }
};
IMPLEMENT_CLASS(UTestInnerPowerPage, "/Script/ProductionTests") {}

class UInnerPowerLearnRecorder : public UObject
{
    DECLARE_CLASS(UInnerPowerLearnRecorder, UObject)
public:
    // Collects every broadcast instead of setting a flag, so a level announced twice would show as
    // two entries.
    void HandleLearned(FGameplayTag SkillTag) { Learned.Add(SkillTag); }
    TArray<FGameplayTag> Learned;
};
IMPLEMENT_CLASS(UInnerPowerLearnRecorder, "/Script/ProductionTests")
{
    // The dynamic delegate binds a reflected function, so HandleLearned has to be registered here
    // before AddDynamic can use it.
    REFLECT_FUNCTION(Class, HandleLearned, {"SkillTag"});
}

namespace
{
using namespace SkillTestTags;

class InnerPowerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GPanelEvents.Reset();
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        // The settings live in the class default object, which the whole process shares. The old
        // value is saved before anything can fail, so TearDown restores the right one even when
        // SetUp stops early.
        bPreviousSpending = Settings->bAllowHubExpSpending;
        Settings->bAllowHubExpSpending = true;
        ASSERT_TRUE(Game.Start());
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        // Player 0's controller: the panels read the Exp of player 0.
        Controller = UGameplayStatics::GetPlayerController(Game.World(), 0);
        ASSERT_NE(Controller, nullptr);
        // Exp is held in two places, the game instance's progression data and the player's
        // currency component. Both are set to 5 here, and the test of an unaffordable item has to
        // set both to 0.
        Game.GameInstance()->GetProgressionDataRef().Currencies.Add(EPlayerCurrencyType::Exp, 5);
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        Player->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 5);
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
    }
    void TearDown() override
    {
        GetMutableDefault<UStageRunSettings>()->bAllowHubExpSpending = bPreviousSpending;
        GPanelEvents.Reset();
    }

    // Opens a page with Dash on the first item and Vigor on the second. Tags and mode are set
    // after the widget exists, so FillPage is called last to bring them onto the page.
    UTestInnerPowerPage* OpenPage(bool bViewOnly)
    {
        UTestInnerPowerPage* Page = CreateWidget<UTestInnerPowerPage>(Controller);
        EXPECT_NE(Page, nullptr);
        Page->AddToViewport();
        Item(*Page, 0)->InnerPowerTag = Dash.GetTag();
        Item(*Page, 1)->InnerPowerTag = Vigor.GetTag();
        Panel(*Page, TEXT("PanelA"))->RequireSkillTags.AddTag(Dash.GetTag());
        // Dash is listed by both panels and Vigor by PanelB alone, so navigating to Dash shows
        // whether the first match is taken.
        Panel(*Page, TEXT("PanelB"))->RequireSkillTags.AddTag(Dash.GetTag());
        Panel(*Page, TEXT("PanelB"))->RequireSkillTags.AddTag(Vigor.GetTag());
        Page->bViewOnlyMode = bViewOnly;
        Page->FillPage();
        return Page;
    }
    // Index counts from 0 and the widget names from 1: Index 0 finds WB_Item_1. The result is null
    // if the tree has no such item.
    static UInnerPowerItemUI* Item(UInnerPowerWidget& Page, int32 Index)
    {
        return Page.WidgetTree->FindWidget<UInnerPowerItemUI>(
            FName(*FString::Printf(TEXT("WB_Item_%d"), Index + 1)));
    }
    static UInnerPowerDescriptionUI* Panel(UInnerPowerWidget& Page, const TCHAR* Name)
    {
        return Page.WidgetTree->FindWidget<UInnerPowerDescriptionUI>(FName(Name));
    }
    // Runs whole frames of 1/60 s, so hold times follow from the count and not from the machine:
    // 84 frames are 1.4 s, 30 are 0.5 s.
    void TickFrames(int32 Frames)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Game.GetLoop().Tick(1.0 / 60.0);
        }
    }
    // Gives -1 for a skill that is not owned, as the panel does. The first learned level is 0, so
    // 0 means owned.
    int32 DashLevel() const
    {
        OwnedSkillData Owned;
        return Skills->GetOwnedSkill(Dash.GetTag(), Owned) ? Owned.SkillLevel : -1;
    }

    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    APlayerController* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
    bool bPreviousSpending = false;
};
} // namespace

TEST_F(InnerPowerTest, AHoldOfOneAndAHalfSecondsLearnsExactlyOneLevel)
{
    UTestInnerPowerPage* Page = OpenPage(false);
    UInnerPowerItemUI* DashItem = Item(*Page, 0);
    UInnerPowerLearnRecorder* Recorder = NewObject<UInnerPowerLearnRecorder>(Page);
    // Bound before the first press, so the list compared below covers every level learned in this
    // test.
    Page->OnSkillLearned.AddDynamic(Recorder, &UInnerPowerLearnRecorder::HandleLearned);
    Page->NavigateTo(DashItem);
    EXPECT_EQ(FString::Join(GPanelEvents, TEXT("; ")), TEXT("PanelA CheatDash level -1/2 next 1 exp 5"))
        << "the first panel that lists the tag shows it; unowned: -1 and the cost of level 0";
    EXPECT_EQ(Panel(*Page, TEXT("PanelB"))->GetVisibility(), ESlateVisibility::Collapsed);

    Page->OnStartSelect(DashItem);
    TickFrames(84); // 1.4 s
    Page->OnStopSelect(DashItem);
    EXPECT_EQ(Page->GetHeldItem(), nullptr) << "released at 1.4 s";
    EXPECT_EQ(DashLevel(), -1);

    Page->OnStartSelect(DashItem);
    // 90 frames make the 1.5 s; the 91st is a margin, so a tiny rounding error in the summed frame
    // times cannot leave the hold just short.
    TickFrames(91);
    EXPECT_EQ(DashLevel(), 0);
    EXPECT_EQ(Recorder->Learned, TArray<FGameplayTag>({Dash.GetTag()})) << "told once";
    // Two more seconds without a release or a new press. A hold that restarted by itself would
    // need only 1.5 s and would raise the level to 1.
    TickFrames(120);
    EXPECT_EQ(DashLevel(), 0) << "a further level needs a new press";

    Page->OnStartSelect(DashItem);
    // Half a second in, well before the hold could complete, so it is the navigation that ends it.
    TickFrames(30);
    Page->NavigateTo(Item(*Page, 1));
    EXPECT_EQ(Page->GetHeldItem(), nullptr) << "navigating away cancels";
}

TEST_F(InnerPowerTest, AnUnlearnableItemNeverHoldsAndViewOnlyModeHidesTheUnowned)
{
    // Both stores of Exp go to 0 before the page opens, so neither can make the first level, which
    // costs 1, look affordable.
    Player->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 0);
    Game.GameInstance()->GetProgressionDataRef().Currencies.Add(EPlayerCurrencyType::Exp, 0);
    UTestInnerPowerPage* Page = OpenPage(false);
    Page->NavigateTo(Item(*Page, 0));
    Page->OnStartSelect(Item(*Page, 0));
    EXPECT_EQ(Page->GetHeldItem(), nullptr) << "unaffordable";

    // Only Dash becomes owned, at level 0; Vigor stays unowned, which gives the view-only page one
    // item of each kind.
    ASSERT_TRUE(Skills->AddOwnedSkill(Dash.GetTag(), 0, false));
    UTestInnerPowerPage* View = OpenPage(true);
    EXPECT_EQ(Item(*View, 0)->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Item(*View, 1)->GetVisibility(), ESlateVisibility::Collapsed) << "unowned in view-only mode";
    View->NavigateTo(Item(*View, 0));
    View->OnStartSelect(Item(*View, 0));
    EXPECT_EQ(View->GetHeldItem(), nullptr) << "nothing is learned in view-only mode";

    Item(*View, 1)->bShowWhileUnOwnedInViewMode = true;
    // The item's flag is applied when the page is filled, so FillPage has to run again before the
    // visibility is read.
    View->FillPage();
    EXPECT_EQ(Item(*View, 1)->GetVisibility(), ESlateVisibility::Visible);
}

TEST_F(InnerPowerTest, TheShopLevelLineNamesTheLevelAndItsMaximum)
{
    // Level -1 means not owned and gives an empty line. A maximum of -1 leaves out the part after
    // the slash: (2, -1) reads "Current: 2", while (2, 5) reads "Current: 2/5".
    EXPECT_TRUE(UInnerPowerDescriptionUI::MakeLevelLine(-1, 3).IsEmpty());
    EXPECT_EQ(UInnerPowerDescriptionUI::MakeLevelLine(2, -1).ToString(), TEXT("Current: 2"));
    EXPECT_EQ(UInnerPowerDescriptionUI::MakeLevelLine(2, 5).ToString(), TEXT("Current: 2/5"));
}
