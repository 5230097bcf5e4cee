// The skill menu and its passive skill page: pages by MovePage and MoveToPage (a negative offset
// wraps), visibility and focus by page, the lore toggle on every description panel, the canvas
// moved onto a widget; the passive page's any-of requirements, its unlock animation once per save
// and only with equipped skills, and pressing to learn.
#include "Feature/Player/Controller/Widget/Skill/SkillMenuUI.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/HorizontalBox.h"
#include "Components/Overlay.h"
#include "Components/RichTextBlock.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Codex/CodexMenuWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CurrencyDisplayWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillWidget.h"
#include "Feature/Player/Controller/Widget/Skill/PassiveSkillWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "SkillMenuTestGame.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The page, the menu and the learn listener all write to this one list, so a test can check the
// order between them, such as "success" before "learned".
TArray<FString> GMenuEvents;
} // namespace

// Replaces the page's three unlock events with log entries. The menu layout uses this class for
// both the passive and the defense page.
class UTestPassivePage : public UPassiveSkillWidget
{
    DECLARE_CLASS(UTestPassivePage, UPassiveSkillWidget)
protected:
    void OnUnlockingEvent_Implementation(UBaseSkillIconWidget*) override { GMenuEvents.Add(TEXT("unlocking")); }
    void OnStopUnlockingEvent_Implementation(UBaseSkillIconWidget*) override { GMenuEvents.Add(TEXT("stop")); }
    void OnUnlockingSuccess_Implementation(UBaseSkillIconWidget*) override { GMenuEvents.Add(TEXT("success")); }
};
IMPLEMENT_CLASS(UTestPassivePage, "/Script/ProductionTests") {}

// Adds nothing to the icon; it gives the layout below a class of its own to construct the page's
// icons from.
class UTestPassiveIcon : public UUpgradeSkillIconWidget
{
    DECLARE_CLASS(UTestPassiveIcon, UUpgradeSkillIconWidget)
};
IMPLEMENT_CLASS(UTestPassiveIcon, "/Script/ProductionTests") {}

// Dynamic delegates bind to a function of a UObject, so the test needs this small object instead
// of a lambda.
class UTestLearnListener : public UObject
{
    DECLARE_CLASS(UTestLearnListener, UObject)
public:
    void HandleLearned() { GMenuEvents.Add(TEXT("learned")); }
};
IMPLEMENT_CLASS(UTestLearnListener, "/Script/ProductionTests")
{
    // The handler has to be known to reflection, because a dynamic delegate finds and calls its
    // function that way.
    REFLECT_FUNCTION(Class, HandleLearned, {});
}

// Logs each page change with the page's number, so moving to InnerPower reads "page 3".
class UTestSkillMenu : public USkillMenuUI
{
    DECLARE_CLASS(UTestSkillMenu, USkillMenuUI)
protected:
    void OnMoveToPageEvent_Implementation(ESkillMenuPage InPage) override
    {
        GMenuEvents.Add(FString::Printf(TEXT("page %d"), static_cast<int32>(InPage)));
    }
};
IMPLEMENT_CLASS(UTestSkillMenu, "/Script/ProductionTests") {}

namespace
{
// The passive page's icons, by tag, in its first list.
TArray<FGameplayTag> GPageIcons;

// The name is what counts: the widgets get the names of the fields through which tests reach them,
// such as PassiveSkillUI, and "Target" is looked up by name. The child is added at once, so the
// parent must exist first and the child has its slot when this returns.
template <class T> T* AddNamed(UWidgetTree& Tree, UPanelWidget* Parent, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    Parent->AddChild(Widget);
    return Widget;
}

// Runs when a page is created and reads GPageIcons at that moment, so a test has to fill the list
// before calling Show; later changes reach only pages made afterwards.
void BuildPassiveLayout(UUserWidget&, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    AddNamed<USkillDescriptionWidget>(Tree, Root, TEXT("SkillDescriptionUI"));
    // All icons go into this list and the other two stay empty, which is why the tests look only
    // at BurningStormSkillIconWidgets.
    UHorizontalBox* List = AddNamed<UHorizontalBox>(Tree, Root, TEXT("BurningStormList"));
    for (const FGameplayTag& Tag : GPageIcons)
    {
        UTestPassiveIcon* Icon = Tree.ConstructWidget<UTestPassiveIcon>(UTestPassiveIcon::StaticClass());
        // The tag is set before the icon joins the list, so the page never meets an icon without
        // its skill.
        Icon->SetSkillTag(Tag);
        List->AddChild(Icon);
    }
    AddNamed<UHorizontalBox>(Tree, Root, TEXT("InnerCoreList"));
    AddNamed<UHorizontalBox>(Tree, Root, TEXT("InfernalBurstList"));
}

// SkillCanvas and Target are siblings under the root canvas, so both have canvas slots in the same
// coordinates. The pages sit inside SkillCanvas, in slots left at the origin. The navigation test
// needs both arrangements.
void BuildMenuLayout(UUserWidget&, UWidgetTree& Tree)
{
    UCanvasPanel* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    UCanvasPanel* Canvas = AddNamed<UCanvasPanel>(Tree, Root, TEXT("SkillCanvas"));
    AddNamed<UEquipSkillWidget>(Tree, Canvas, TEXT("EquipSkillUI"));
    AddNamed<UTestPassivePage>(Tree, Canvas, TEXT("PassiveSkillUI"));
    AddNamed<UTestPassivePage>(Tree, Canvas, TEXT("DefenseSkillUI"));
    AddNamed<UCodexMenuWidget>(Tree, Canvas, TEXT("CodexUI"));
    AddNamed<UCurrencyDisplayWidget>(Tree, Canvas, TEXT("CurrencyDisplay"));
    UOverlay* Target = AddNamed<UOverlay>(Tree, Root, TEXT("Target"));
    // A position away from the origin makes the canvas's move visible. The slot is there to cast
    // because AddNamed has already put Target into the root canvas.
    Cast<UCanvasPanelSlot>(Target->Slot)->SetPosition(FVector2D(300.0, 40.0));
}

class SkillMenuTest : public ::testing::Test
{
protected:
    // Layouts are registered before any widget is created, since creating one is what runs its
    // builder.
    void SetUp() override
    {
        GMenuEvents.Reset();
        GPageIcons.Reset();
        UUserWidget::RegisterLayout(UTestPassivePage::StaticClass(), BuildPassiveLayout);
        UUserWidget::RegisterLayout(UTestSkillMenu::StaticClass(), BuildMenuLayout);
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        // The old value is read before it is overwritten and before the assertion below can fail.
        // Googletest runs TearDown even after a failed SetUp, so the value put back there is
        // always the real one.
        bPreviousSpending = Settings->bAllowHubExpSpending;
        Settings->bAllowHubExpSpending = true;
        ASSERT_TRUE(Test.Start(3));
        // The purse belongs to the player, which exists only after Start. The 50 Exp is the amount
        // the currency display must show, and it covers the cost of 10 in the learning test.
        Test.Player->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 50);
    }
    // The settings object and the registered layouts outlive the fixture, so they are put back
    // here; otherwise later tests in the same process would run with them.
    void TearDown() override
    {
        GetMutableDefault<UStageRunSettings>()->bAllowHubExpSpending = bPreviousSpending;
        UUserWidget::UnregisterLayout(UTestPassivePage::StaticClass());
        UUserWidget::UnregisterLayout(UTestSkillMenu::StaticClass());
        GMenuEvents.Reset();
        GPageIcons.Reset();
    }
    // Adding the widget to the viewport opens it as the game would. A failed creation is reported
    // and returned as null, so callers assert on the result before using it.
    template <class T> T* Show()
    {
        T* Widget = CreateWidget<T>(Test.Controller, T::StaticClass());
        EXPECT_NE(Widget, nullptr);
        if (Widget)
        {
            Widget->AddToViewport();
        }
        return Widget;
    }
    // This is the catalogue's own entry, not a copy, so a change made through it is what the page
    // reads.
    UPassiveSkillInfo& Vigor() { return *Test.Catalogue.Catalogue->PassiveSkills[0]; }

    FSkillMenuTestGame Test;
    bool bPreviousSpending = false;
};
} // namespace

TEST_F(SkillMenuTest, PagesMoveByOffsetWrapEvenBelowZeroAndShowOnlyTheCurrentPage)
{
    UTestSkillMenu* Menu = Show<UTestSkillMenu>();
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->CurrentPage, ESkillMenuPage::Instant) << "starts on the equip page";
    EXPECT_EQ(Menu->PreviousPage, ESkillMenuPage::Ignite);
    EXPECT_EQ(Menu->CurrencyDisplay->DisplayedCurrency, 50) << "bound to the player's purse";

    struct FCase
    {
        int32 Offset;
        ESkillMenuPage Expected;
    };
    // Offsets add up, each case starting where the last one ended. MovePage cycles through two
    // pages, so an even offset stays and an odd one switches. From Instant, 1 gives Ignite, 1
    // Instant, 2 Instant, -3 Ignite, -3 Instant and -1000001 Ignite. The negative cases matter
    // because in C++ -3 % 2 is -1, which is no page.
    const FCase Cases[] = {
        {1, ESkillMenuPage::Ignite},  {1, ESkillMenuPage::Instant}, {2, ESkillMenuPage::Instant},
        {-3, ESkillMenuPage::Ignite}, {-3, ESkillMenuPage::Instant}, {-1000001, ESkillMenuPage::Ignite},
    };
    for (const FCase& Case : Cases)
    {
        Menu->MovePage(Case.Offset);
        EXPECT_EQ(Menu->CurrentPage, Case.Expected) << Case.Offset;
    }
    // The last case ended on Ignite, so the passive page must be the visible one and the equip
    // page collapsed and fully transparent.
    EXPECT_EQ(Menu->PassiveSkillUI->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Menu->EquipSkillUI->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_FLOAT_EQ(Menu->EquipSkillUI->GetRenderOpacity(), 0.0f);

    // The defense page only by MoveToPage; from it, MovePage(-1) goes to the passive page.
    Menu->MoveToPage(ESkillMenuPage::Charm);
    EXPECT_EQ(Menu->DefenseSkillUI->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Menu->PassiveSkillUI->GetVisibility(), ESlateVisibility::Collapsed);
    Menu->MovePage(-1);
    EXPECT_EQ(Menu->CurrentPage, ESkillMenuPage::Ignite);
    // PreviousPage holds the page just left, even though MovePage alone never leads to Charm.
    EXPECT_EQ(Menu->PreviousPage, ESkillMenuPage::Charm);

    // An unbound page is skipped, not focused.
    Menu->CodexUI = nullptr;
    // CodexUI is the page cleared above. The move still sets CurrentPage and raises its event,
    // although there is no widget to show or focus.
    Menu->MoveToPage(ESkillMenuPage::InnerPower);
    EXPECT_EQ(Menu->CurrentPage, ESkillMenuPage::InnerPower);
    EXPECT_EQ(GMenuEvents.Last(), TEXT("page 3"));
    Menu->RemoveFromParent();
}

TEST_F(SkillMenuTest, TheLoreToggleReachesEveryPanelAndTheCanvasMovesOntoAWidget)
{
    UTestSkillMenu* Menu = Show<UTestSkillMenu>();
    ASSERT_NE(Menu, nullptr);
    // The passive and defense pages are two instances of one class, each with a panel of its own,
    // so a toggle that reached only one of them would show up here.
    USkillDescriptionWidget* Panels[] = {Menu->EquipSkillUI->SkillDescriptionUI, Menu->PassiveSkillUI->SkillDescriptionUI,
                                         Menu->DefenseSkillUI->SkillDescriptionUI};
    Menu->ToggleDescription();
    for (USkillDescriptionWidget* Panel : Panels)
    {
        // The null check in this first loop also covers the second one, because a failed assertion
        // ends the test.
        ASSERT_NE(Panel, nullptr);
        EXPECT_TRUE(Panel->bShowLore);
    }
    Menu->ToggleDescription();
    for (USkillDescriptionWidget* Panel : Panels)
    {
        EXPECT_FALSE(Panel->bShowLore) << "twice restores the descriptions";
    }

    // The canvas takes over the position of the target's slot, so it lands at (300, 40).
    Menu->NavigateToMenu(Menu->GetWidgetFromName(TEXT("Target")));
    EXPECT_EQ(Cast<UCanvasPanelSlot>(Menu->SkillCanvas->Slot)->GetPosition(), FVector2D(300.0, 40.0));
    // EquipSkillUI lies in a slot at (0, 0) inside SkillCanvas, so the canvas comes back from
    // (300, 40) to the origin.
    Menu->NavigateToMenu(Menu->EquipSkillUI);
    EXPECT_EQ(Cast<UCanvasPanelSlot>(Menu->SkillCanvas->Slot)->GetPosition(), FVector2D(0.0, 0.0))
        << "a widget in a canvas at the origin";
    // A null widget is accepted, and the canvas is still at the origin where the previous call
    // left it.
    Menu->NavigateToMenu(nullptr);
    EXPECT_EQ(Cast<UCanvasPanelSlot>(Menu->SkillCanvas->Slot)->GetPosition(), FVector2D(0.0, 0.0));
    Menu->RemoveFromParent();
}

TEST_F(SkillMenuTest, RequirementsAreAnyOfAndTheUnlockPlaysOncePerSaveWithEquippedSkills)
{
    // A fresh skill info is used, so that changing its requirements leaves the catalogue alone.
    UPassiveSkillInfo* Info = NewObject<UPassiveSkillInfo>();
    Info->RequireSkillTags = {SkillTestTags::Dash, SkillTestTags::Blaze};
    TArray<OwnedSkillData> Owned;
    EXPECT_FALSE(UPassiveSkillWidget::MeetsRequirements(*Info, Owned));
    OwnedSkillData Blaze;
    Blaze.SkillTag = SkillTestTags::Blaze;
    Owned.Add(Blaze);
    // Dash is still missing and only Blaze is owned, so a check that wanted all the tags would
    // fail here.
    EXPECT_TRUE(UPassiveSkillWidget::MeetsRequirements(*Info, Owned)) << "owning one of A or B suffices";
    // An empty requirement list passes even when nothing is owned, unlike the two-tag list above.
    Info->RequireSkillTags.Reset();
    EXPECT_TRUE(UPassiveSkillWidget::MeetsRequirements(*Info, TArray<OwnedSkillData>()));

    // Owned skills but nothing equipped: no unlock animation.
    GPageIcons = {SkillTestTags::Vigor};
    Test.Own(SkillTestTags::Dash);
    UTestPassivePage* Page = Show<UTestPassivePage>();
    ASSERT_NE(Page, nullptr);
    // This has to be an assertion, because the test later reads element 0 of the list.
    ASSERT_EQ(Page->BurningStormSkillIconWidgets.Num(), 1);
    EXPECT_TRUE(Test.Record().PlayedUnlockAnimSkills.IsEmpty());
    Page->RemoveFromParent();

    // With an instant and an ignite skill equipped: once, recorded in the live record.
    Test.Own(SkillTestTags::Blaze);
    // Assigning to element 0 relies on the record already holding a slot of each kind, which is
    // why the fixture starts the game with instant and ignite slots unlocked.
    Test.Record().EquippedInstantSkills[0] = SkillTestTags::Dash;
    Test.Record().EquippedIgniteSkills[0] = SkillTestTags::Blaze;
    // A second page is opened because the first one looked at the record while nothing was
    // equipped. Opening it is enough to play the animation and record Vigor.
    Page = Show<UTestPassivePage>();
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(Test.Record().PlayedUnlockAnimSkills, TArray<FGameplayTag>({SkillTestTags::Vigor.GetTag()}));
    // A further refresh of the same icons finds Vigor already in the record and must not add it
    // again.
    Page->RefreshIcons(Page->BurningStormSkillIconWidgets);
    EXPECT_EQ(Test.Record().PlayedUnlockAnimSkills.Num(), 1) << "never twice";
    EXPECT_EQ(Page->BurningStormSkillIconWidgets[0]->GetVisibility(), ESlateVisibility::SelfHitTestInvisible)
        << "a root without requirements after its first refresh";
    Page->RemoveFromParent();
}

TEST_F(SkillMenuTest, PressingALearnableSkillHoldsAndTheCompletedHoldLearnsIt)
{
    // The cost is set before the page opens and lies below the 50 Exp in the purse, so the skill
    // can be learned.
    Vigor().PassiveSkillLevelInfos[0].ExpCost = 10;
    GPageIcons = {SkillTestTags::Vigor};
    UTestPassivePage* Page = Show<UTestPassivePage>();
    ASSERT_NE(Page, nullptr);
    UUpgradeSkillIconWidget* Icon = Page->BurningStormSkillIconWidgets[0];
    UTestLearnListener* Listener = NewObject<UTestLearnListener>(Page);
    // The listener writes to the same log as the page, which fixes the order: the page's success
    // event first, then the learned delegate.
    Page->OnPassiveSkillLearned.AddDynamic(Listener, &UTestLearnListener::HandleLearned);

    // An early release stops the first learn.
    Page->Pressed(Icon);
    EXPECT_TRUE(Page->bPressing);
    Page->Released(Icon);
    EXPECT_FALSE(Page->bPressing);
    EXPECT_EQ(FString::Join(GMenuEvents, TEXT(", ")), TEXT("unlocking, stop"));

    // Clears "unlocking, stop" from the broken-off press, so the log of the completed one is
    // compared alone.
    GMenuEvents.Reset();
    Page->Pressed(Icon);
    // One frame is needed between the press and the check: Pressed sets bPressing, but the
    // description panel begins its hold only when the page ticks.
    Test.TickFrames(1);
    EXPECT_TRUE(Page->SkillDescriptionUI->IsPressingLearn()) << "the tick starts the panel's hold";
    // The panel is given Vigor explicitly, and LearnSkill is then called directly, so the test
    // does not have to wait for the hold to run out.
    Page->SkillDescriptionUI->Show(SkillTestTags::Vigor);
    Page->LearnSkill();
    EXPECT_EQ(FString::Join(GMenuEvents, TEXT(", ")), TEXT("unlocking, success, learned"));
    EXPECT_FALSE(Page->bPressing);
    OwnedSkillData Owned;
    EXPECT_TRUE(Test.Skills->GetOwnedSkill(SkillTestTags::Vigor, Owned));

    // At its maximum level a press starts no hold.
    GMenuEvents.Reset();
    // The skill learned above is now at its maximum, so the same icon that reacted before must
    // neither set bPressing nor raise an event.
    Page->Pressed(Icon);
    EXPECT_FALSE(Page->bPressing);
    EXPECT_TRUE(GMenuEvents.IsEmpty());
    Page->RemoveFromParent();
}
