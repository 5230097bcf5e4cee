// The conversation's choice widgets: the panel shows with its fade, hiding discards every
// sub-choice even when it is hidden already, and a choice's click raises its event and makes the
// speaking character play the row's montage, only in a world with the cutscene manager.
#include "Feature/NPC/Widget/WidgetMainChoiceDialog.h"
#include "Feature/NPC/Widget/WidgetSubChoiceDialog.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/NPC/NPCBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Raised by the overridden events of the two test widgets below. They are global because the
// widgets have no link to the fixture, which sets them back to 0 before each test.
int32 GFadeIns = 0;
int32 GChoiceClicks = 0;
} // namespace

class UTestMainChoiceDialog : public UWidgetMainChoiceDialog
{
    DECLARE_CLASS(UTestMainChoiceDialog, UWidgetMainChoiceDialog)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The box carries the name of the panel's SubChoiceDialogVerticalBox member, through which
        // the tests reach it. Widgets are bound to members by name, so the two must stay the same.
        Tree.RootWidget = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(),
                                                             TEXT("SubChoiceDialogVerticalBox"));
    }
    void OnEvenFadeInChoice_Implementation() override { ++GFadeIns; }
};
IMPLEMENT_CLASS(UTestMainChoiceDialog, "/Script/ProductionTests") {}

class UTestSubChoiceDialog : public UWidgetSubChoiceDialog
{
    DECLARE_CLASS(UTestSubChoiceDialog, UWidgetSubChoiceDialog)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // Named after the ChoiceDialogButton member for the same reason; the click test presses
        // the button through that member.
        Tree.RootWidget = Tree.ConstructWidget<UButton>(UButton::StaticClass(), TEXT("ChoiceDialogButton"));
    }
    void OnEvenChoiceDialogButtonClicked_Implementation() override { ++GChoiceClicks; }
};
IMPLEMENT_CLASS(UTestSubChoiceDialog, "/Script/ProductionTests") {}

namespace
{
class ChoiceDialogWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GFadeIns = 0;
        GChoiceClicks = 0;
    }
    // Returns null when the game does not start on the map, so callers must check the controller
    // before they create widgets with it.
    APlayerController* Start(const TCHAR* Map)
    {
        return Game.Start(nullptr, Map) ? Game.GameInstance()->GetFirstLocalPlayerController() : nullptr;
    }
    // Enters the choice in both places that hiding has to empty: the box that displays it and the
    // panel's own array.
    UTestSubChoiceDialog* AddChoice(UTestMainChoiceDialog& Panel, APlayerController* Controller)
    {
        UTestSubChoiceDialog* Choice = CreateWidget<UTestSubChoiceDialog>(Controller);
        Panel.SubChoiceDialogVerticalBox->AddChild(Choice);
        Panel.WidgetSubChoiceDialog.Add(Choice);
        return Choice;
    }

    FGameRuns Game;
};
} // namespace

TEST_F(ChoiceDialogWidgetsTest, HidingDiscardsTheChoicesEvenWhenThePanelIsHidden)
{
    APlayerController* Controller = Start(GameCoreTestMaps::Play);
    ASSERT_NE(Controller, nullptr);
    UTestMainChoiceDialog* Panel = CreateWidget<UTestMainChoiceDialog>(Controller);
    ASSERT_NE(Panel, nullptr);
    Panel->AddToViewport();
    Panel->SetVisibility(ESlateVisibility::Collapsed);
    Panel->ShowMainChoiceDialog();
    EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::Visible);
    // A panel that ignores the mouse still counts as shown, so showing it again must not reset it
    // to Visible.
    Panel->SetVisibility(ESlateVisibility::HitTestInvisible);
    Panel->ShowMainChoiceDialog();
    EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::HitTestInvisible) << "already shown: left as it is";
    // The fade event comes with each call, even the one that left the visibility alone.
    EXPECT_EQ(GFadeIns, 2);

    for (const bool bHiddenFirst : {false, true})
    {
        SCOPED_TRACE(bHiddenFirst ? "hidden already" : "shown");
        // Weak pointers do not keep the choices alive, so they can tell whether hiding really
        // destroyed them or merely took them out of the panel.
        TArray<TWeakObjectPtr<UTestSubChoiceDialog>> Choices = {AddChoice(*Panel, Controller),
                                                                AddChoice(*Panel, Controller)};
        if (bHiddenFirst)
        {
            Panel->SetVisibility(ESlateVisibility::Collapsed);
        }
        Panel->HideMainChoiceDialog();
        EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::Collapsed);
        EXPECT_TRUE(Panel->WidgetSubChoiceDialog.IsEmpty());
        EXPECT_EQ(Panel->SubChoiceDialogVerticalBox->GetChildrenCount(), 0);
        for (const TWeakObjectPtr<UTestSubChoiceDialog>& Choice : Choices)
        {
            // No tick runs between hiding and this check, so the choices must be gone as soon as
            // the call returns.
            EXPECT_FALSE(Choice.IsValid()) << "destroyed";
        }
        // Shown again, so that the second pass starts like the first and collapses the panel
        // itself.
        Panel->SetVisibility(ESlateVisibility::Visible);
    }
}

TEST_F(ChoiceDialogWidgetsTest, AClickPlaysTheRowsMontageOnTheSpeakerOnlyWithTheCutsceneManager)
{
    struct FCase
    {
        const TCHAR* Map;
        bool bMontage;
        int32 Clicks;
        bool bPlays;
    };
    // Without a montage the click still raises its event and the speaker plays nothing. Without
    // the cutscene manager the click does nothing at all, even though the row has a montage.
    const FCase Cases[] = {
        {GameCoreTestMaps::Play, true, 1, true},
        {GameCoreTestMaps::Play, false, 1, false},
        {GameCoreTestMaps::NoCutSceneManager, true, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message()
                     << std::string(Case.Map) << (Case.bMontage ? " with" : " without") << " a montage");
        GChoiceClicks = 0;
        APlayerController* Controller = Start(Case.Map);
        ASSERT_NE(Controller, nullptr);
        // Confirms that the maps differ in the way the cases rely on; otherwise the last case
        // could pass or fail for another reason.
        EXPECT_EQ(UCutSceneManager::Get(Game.World()) != nullptr,
                  FString(Case.Map) == GameCoreTestMaps::Play);
        ANPCBase* Speaker = Game.World()->SpawnActor<ANPCBase>();
        ASSERT_NE(Speaker, nullptr);
        UTestSubChoiceDialog* Choice = CreateWidget<UTestSubChoiceDialog>(Controller);
        ASSERT_NE(Choice, nullptr);
        EXPECT_EQ(Choice->SelectedChoiceColor.GetSpecifiedColor(), FLinearColor(1.0f, 0.0f, 1.0f, 1.0f));
        ChoiceDialogDataTable Row;
        // Made in every case, but put into the row only where the case asks for it.
        UAnimMontage* Montage = NewObject<UAnimMontage>(Choice);
        Row.AnimMontage = Case.bMontage ? Montage : nullptr;
        // The row and the speaker must both be set before the click, which takes the montage from
        // one and plays it on the other.
        Choice->SetChoiceDialogData(Row);
        Choice->SetNPC(Speaker);
        Choice->AddToViewport();
        Choice->ChoiceDialogButton->Click();
        EXPECT_EQ(GChoiceClicks, Case.Clicks);
        EXPECT_EQ(Speaker->GetCurrentAnimMontage(), Case.bPlays ? Montage : nullptr);
        // Each case runs its own game on its own map, so this one ends before the next begins.
        Game.Stop();
    }
}
