// The hub skill screen: tab cycling over three tabs, a re-selected tab without its sound, the
// automatic slot selection (Instant only, never in a fight), the neighbour flags of a selected
// slot with its label, and the view mode's charm loadout.
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"

#include "SkillMenuTestGame.h"
#include "Components/RichTextBlock.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/UISoundSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/CharmLoadoutWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillSetupWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillWidget.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Filled by the overrides of the recording class. It sits at file level because those lambdas
// capture nothing and outlive any one fixture, so entries stay until a test, OpenHub, SetUp or
// TearDown resets them.
TArray<FString> GHubEvents;

UClass* RecordingHubClass()
{
    // Built on the first call and kept for the whole process; later calls return the same class.
    // The overrides must therefore not capture a fixture, which is gone after its test.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UHubSkillUI::StaticClass(), TEXT("WBP_RecordingHubSkill_C"));
        Builder.Override(TEXT("OnTabSelected"), [](UHubSkillUI*, ESkillMenuPage Tab)
                         { GHubEvents.Add(TEXT("tab ") + UEnum::GetValueAsString(Tab)); });
        // The two flags print as 1 or 0, left neighbour first: an open left side and a closed
        // right side give "switch 1 0".
        Builder.Override(TEXT("OnUpdateSwitchSlotUI"), [](UHubSkillUI*, bool bCanLeft, bool bCanRight)
                         { GHubEvents.Add(FString::Printf(TEXT("switch %d %d"), bCanLeft, bCanRight)); });
        // Set on the default object, so each hub created from this class starts with the prefix.
        // The label is the prefix and the slot's index plus one: index 0 reads "Slot 1".
        Builder.EditDefaultObject([](UObject* Defaults)
                                  { static_cast<UHubSkillUI*>(Defaults)->SlotLabelPrefix = FText::FromString(TEXT("Slot ")); });
        return Builder.Finish();
    }();
    return Class;
}

class HubSkillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GHubEvents.Reset();
        // A fatal failure here leaves SetUp and skips the test body, so no test runs with the
        // pointers below still null.
        ASSERT_TRUE(Test.Start(2));
        Controller = Test.Controller;
        Player = Test.Player;
        Sounds = UUISoundSubsystem::Get(Game.World());
        ASSERT_NE(Sounds, nullptr);
    }
    void TearDown() override { GHubEvents.Reset(); }

    UHubSkillUI* OpenHub()
    {
        auto* Hub = Cast<UHubSkillUI>(CreateWidgetOfClass(Controller, RecordingHubClass()));
        EXPECT_NE(Hub, nullptr);
        Hub->bPlayUISounds = true;
        Hub->AddToViewport();
        // Cleared only after the hub is in the viewport, so whatever opening it played or reported
        // is dropped and the tests count from zero. The sounds belong to the world's subsystem,
        // not to one hub.
        Sounds->ClearPlayedSounds();
        GHubEvents.Reset();
        return Hub;
    }
    // Counts only the Tab sounds since the last clear, so other interface sounds do not disturb
    // the numbers.
    int32 TabSounds() const
    {
        return Sounds->GetPlayedSounds().FilterByPredicate([](EUISound Sound) { return Sound == EUISound::Tab; }).Num();
    }

    FSkillMenuTestGame Test;
    // Catalogue and Game are aliases into Test and own nothing. They stay below it because members
    // are initialised in declaration order.
    FScopedSkillCatalogue& Catalogue = Test.Catalogue;
    FGameRuns& Game = Test.Game;
    APlayerController* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UUISoundSubsystem* Sounds = nullptr;
};
} // namespace

TEST_F(HubSkillTest, TabsCycleOverThreeAndTheSameTabPlaysNoSound)
{
    UHubSkillUI* Hub = OpenHub();
    Hub->SelectTab(ESkillMenuPage::InnerPower, false);
    Hub->HandleNextTabAction();
    EXPECT_EQ(Hub->GetSelectedPage(), ESkillMenuPage::Ignite) << "from Inner Power, next is Ignite";
    // Each step moves the selection, so Inner Power is selected again to try the other direction
    // from the same start.
    Hub->SelectTab(ESkillMenuPage::InnerPower, false);
    Hub->HandlePreviousTabAction();
    EXPECT_EQ(Hub->GetSelectedPage(), ESkillMenuPage::Charm) << "and previous is Charm";
    Hub->CycleTab(true);
    EXPECT_EQ(Hub->GetSelectedPage(), ESkillMenuPage::Instant);
    // The page was set five times but only three sounds are counted, which fits one each for next,
    // previous and CycleTab and none for the two direct SelectTab calls.
    EXPECT_EQ(TabSounds(), 3);

    // The comparison below is against the whole log, so the entries of the earlier tabs have to go
    // first.
    GHubEvents.Reset();
    Hub->HandleInstantClicked();
    EXPECT_EQ(TabSounds(), 3) << "the selected tab again: no sound";
    EXPECT_EQ(GHubEvents, TArray<FString>({TEXT("tab ESkillMenuPage::Instant")})) << "but selected again";
}

TEST_F(HubSkillTest, AutoSelectionOpensTheListOnInstantOnlyAndNeverInAFight)
{
    UHubSkillUI* Hub = OpenHub();
    UEquipSkillWidget* Equip = Hub->EquipSkillUI;
    ASSERT_NE(Equip, nullptr);
    // The second argument asks for the automatic slot selection. Charm is tried first, while the
    // list is still closed; after the Instant step an open list would say nothing about Charm.
    Hub->SelectTab(ESkillMenuPage::Charm, true);
    EXPECT_FALSE(Equip->IsSelectingSkillList()) << "Charm only focuses its first slot";
    Hub->SelectTab(ESkillMenuPage::Instant, true);
    EXPECT_TRUE(Equip->IsSelectingSkillList());
    EXPECT_EQ(Equip->GetSelectedSlotType(), ESkillType::Instant);
    EXPECT_EQ(Hub->SkillSlotText->GetText().ToString(), TEXT("Slot 1"));
    EXPECT_EQ(Hub->SlotDetail->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    Equip->Back();
    // The detail is read two frames after Back, which leaves room for a hide that happens on a
    // later tick.
    Game.GetLoop().Tick(1.0 / 60.0);
    Game.GetLoop().Tick(1.0 / 60.0);
    EXPECT_EQ(Hub->SlotDetail->GetVisibility(), ESlateVisibility::Collapsed);

    UObject* Enemy = NewObject<UObject>(Game.World());
    // A plain object is enough as a fight source: being registered is what counts. It is
    // registered before the second hub opens and removed at the end.
    UPlayerFightSubsystem::Get(Game.World())->RegisterFightSource(Enemy);
    UHubSkillUI* Fighting = OpenHub();
    // Asks for the editable mode on purpose; that IsInViewMode still answers true shows the fight
    // overriding the request.
    Fighting->SetViewMode(false);
    EXPECT_TRUE(Fighting->IsLockedByFight());
    EXPECT_TRUE(Fighting->IsInViewMode()) << "a fight forces view mode";
    Fighting->SelectTab(ESkillMenuPage::Instant, true);
    EXPECT_FALSE(Fighting->EquipSkillUI->IsSelectingSkillList()) << "nothing is selected in a fight";
    UPlayerFightSubsystem::Get(Game.World())->UnregisterFightSource(Enemy);
}

TEST_F(HubSkillTest, ASelectedSlotReportsWhichNeighboursAreUnlocked)
{
    UHubSkillUI* Hub = OpenHub();
    Hub->SelectTab(ESkillMenuPage::Ignite, false);
    UEquipSkillSetupWidget* Setup = Hub->EquipSkillUI->EquipSkillSetup;
    // Index 1 has a neighbour on both sides, so one click tests both flags. The tab was selected
    // without the automatic selection, so this click is what picks the slot.
    Setup->SlotIconsOf(ESkillType::IgniteSkill)[1]->Click();
    EXPECT_EQ(GHubEvents.Last(), TEXT("switch 1 0")) << "slot 0 unlocked, slot 2 locked";
    EXPECT_EQ(Hub->SkillSlotText->GetText().ToString(), TEXT("Slot 2"));
}

TEST_F(HubSkillTest, ViewModeShowsTheCharmLoadoutInsteadOfTheEquipMenu)
{
    UHubSkillUI* Hub = OpenHub();
    // The mode is set before the tab is selected, in both halves, and both widgets are checked
    // each time: one has to be shown and the other collapsed.
    Hub->SetViewMode(true);
    Hub->SelectTab(ESkillMenuPage::Charm, false);
    EXPECT_EQ(Hub->CharmLoadOut->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    EXPECT_EQ(Hub->EquipSkillUI->GetVisibility(), ESlateVisibility::Collapsed);
    Hub->SetViewMode(false);
    Hub->SelectTab(ESkillMenuPage::Charm, false);
    EXPECT_EQ(Hub->CharmLoadOut->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Hub->EquipSkillUI->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
}

TEST_F(HubSkillTest, TheSelectKeyOnAListSkillTapsItIntoTheSelectedSlot)
{
    Test.Own(SkillTestTags::Dash);
    UHubSkillUI* Hub = OpenHub();
    UEquipSkillWidget* Equip = Hub->EquipSkillUI;
    ASSERT_NE(Equip, nullptr);
    Hub->SelectTab(ESkillMenuPage::Instant, false);
    // The slot is chosen first; it is the target that the tap on the list skill fills.
    Equip->EquipSkillSetup->SlotIconsOf(ESkillType::Instant)[0]->Click();
    UUpgradeSkillIconWidget* Dash = nullptr;
    for (UUpgradeSkillIconWidget* Icon : Equip->EquipSkillList->InstanceSkillIconList)
    {
        // Null icons are passed over and an earlier find is kept when the current icon does not
        // match. If no icon carries the tag, Dash stays null and the assertion below stops the
        // test.
        Dash = Icon && Icon->GetSkillTag() == SkillTestTags::Dash ? Icon : Dash;
    }
    ASSERT_NE(Dash, nullptr);
    // No frame passes between press and release, so this is the shortest possible press and counts
    // as a tap.
    Hub->OnStartSelect(Dash);
    Hub->OnStopSelect(Dash);
    EXPECT_EQ(Test.Record().GetEquippedInstantSkill(0), SkillTestTags::Dash.GetTag()) << "a tap equips";

    // Any other component passes the key on untouched.
    Hub->OnStartSelect(nullptr);
    Hub->OnStopSelect(nullptr);
    EXPECT_EQ(Test.Record().GetEquippedInstantSkill(0), SkillTestTags::Dash.GetTag());
}
