// The equip skill list and the equip menu on a fixed frame step: what the list holds and in which
// order, its slot marks and unlock animation; the menu's swap, move out of a locked slot, tap and
// hold, unequip cell, back to the setup panel on the next frame, closing countdown, disabled
// selection and slot switching with its wrap.
#include "Feature/Player/Controller/Widget/Skill/EquipSkillWidget.h"

#include "SkillMenuTestGame.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/WrapBox.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillSetupWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Receives the equip menu's three delegates and keeps them as text in the order they arrive. It is
// a UObject because dynamic delegates bind to UObject functions.
class UEquipMenuRecorder : public UObject
{
    DECLARE_CLASS(UEquipMenuRecorder, UObject)
public:
    void HandleCleared() { Events.Add(TEXT("cleared")); }
    void HandleClosed() { Events.Add(TEXT("closed")); }
    void HandleSelected(int32 SkillIndex, ESkillType SkillType)
    {
        // The kind comes before the index, the reverse of the parameters, and keeps its enum
        // prefix: slot 0 of the instant skills gives "selected ESkillType::Instant 0".
        Events.Add(FString::Printf(TEXT("selected %s %d"), *UEnum::GetValueAsString(SkillType), SkillIndex));
    }
    TArray<FString> Events;
};
IMPLEMENT_CLASS(UEquipMenuRecorder, "/Script/ProductionTests")
{
    // Dynamic delegates find their target by function name, so a handler has to be registered here
    // before OpenMenu can bind it. The parameter names follow the order of the C++ signature.
    REFLECT_FUNCTION(Class, HandleCleared, {});
    REFLECT_FUNCTION(Class, HandleClosed, {});
    REFLECT_FUNCTION(Class, HandleSelected, {"SkillIndex", "SkillType"});
}

namespace
{
using namespace SkillTestTags;

// Last slot reported for each skill tag; a later report for the same tag replaces the earlier one.
// It is global because the class that writes to it outlives a single test. FindRef gives 0 for a
// missing tag, so an expected 3 or -1 proves that a report came in, while 0 would not.
TMap<FGameplayTag, int32> GSlotMarks;

// A list icon that records the slot the list reports for its skill.
UClass* RecordingIconClass()
{
    // The static makes the class once, on the first call, and every later list reuses it rather
    // than building a second class of the same name.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UUpgradeSkillIconWidget::StaticClass(), TEXT("WBP_RecordingUpgradeIcon_C"));
        // The mark is stored under the icon's current tag, so an icon must have its skill before
        // its slot is reported.
        Builder.Override(TEXT("SetSkillSlot"), [](UBaseSkillIconWidget* Icon, int32 SlotIndex)
                         { GSlotMarks.Add(Icon->GetSkillTag(), SlotIndex); });
        return Builder.Finish();
    }();
    return Class;
}

// Starts a game for each test and opens the list or the menu on its controller. Tests prepare the
// save record first and open the widget afterwards, since what the widget shows is built from that
// record.
class EquipSkillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GSlotMarks.Reset();
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        // The settings object is the class default, shared by the whole process, so the old value
        // is kept here and put back in TearDown.
        bPreviousSpending = Settings->bAllowHubExpSpending;
        Settings->bAllowHubExpSpending = true;
        // Set before the game starts. Four charm slots let the tests use charm index 3 and step
        // through four charm icons.
        Test.Slots.WithConfig()->InitialCharmSlots = 4;
        ASSERT_TRUE(Test.Start(2));
        // These shortcuts are filled in by Start, so they can be read only after it has succeeded.
        Controller = Test.Controller;
        Player = Test.Player;
        Skills = Test.Skills;
        Player->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 5);
        Recorder = NewObject<UEquipMenuRecorder>();
    }
    void TearDown() override
    {
        GetMutableDefault<UStageRunSettings>()->bAllowHubExpSpending = bPreviousSpending;
        // The recorder is made anew for each test and has no owner to release it, so it is marked
        // for collection here.
        Recorder->MarkAsGarbage();
        GSlotMarks.Reset();
    }

    // Returns a reference, so tests can write the record directly and set up states without going
    // through the skill manager, such as a skill sitting in a locked slot.
    SkillCharacterData& Record() { return Test.Record(); }
    void Own(const FGameplayTag& Tag, int32 Level = 0) { Test.Own(Tag, Level); }
    UEquipSkillListWidget* OpenList(bool bShowsUnowned = false, bool bShowsSlots = true)
    {
        UEquipSkillListWidget* List = CreateWidget<UEquipSkillListWidget>(Controller);
        EXPECT_NE(List, nullptr);
        for (const ESkillType Kind : {ESkillType::Instant, ESkillType::IgniteSkill, ESkillType::Passive})
        {
            // The icon classes and both flags are set before AddToViewport, because the list is
            // expected to be filled as soon as this function returns.
            List->SkillClasses.Add(Kind, RecordingIconClass());
        }
        List->bShowsUnownedSkills = bShowsUnowned;
        List->bShowsEquippedSlots = bShowsSlots;
        List->AddToViewport();
        return List;
    }
    UEquipSkillWidget* OpenMenu()
    {
        UEquipSkillWidget* Menu = CreateWidget<UEquipSkillWidget>(Controller);
        EXPECT_NE(Menu, nullptr);
        // The handlers are bound before the menu is shown, so an event raised while it opens would
        // be recorded too. The tests' exact event counts therefore also show that opening raises
        // none.
        Menu->OnSkillSlotSelectionCleared.AddDynamic(Recorder, &UEquipMenuRecorder::HandleCleared);
        Menu->OnClosingFinished.AddDynamic(Recorder, &UEquipMenuRecorder::HandleClosed);
        Menu->OnSkillSlotSelected.AddDynamic(Recorder, &UEquipMenuRecorder::HandleSelected);
        Menu->AddToViewport();
        return Menu;
    }
    static TArray<FGameplayTag> Tags(const TArray<UUpgradeSkillIconWidget*>& Icons)
    {
        TArray<FGameplayTag> Out;
        for (const UUpgradeSkillIconWidget* Icon : Icons)
        {
            Out.Add(Icon->GetSkillTag());
        }
        return Out;
    }
    // Searches the instant, ignite and charm lists in that order and returns the first match, or
    // null when the skill is not listed. Callers use the result directly, so the tag must be in
    // the list.
    static UUpgradeSkillIconWidget* ListIcon(UEquipSkillListWidget& List, const FGameplayTag& Tag)
    {
        for (TArray<UUpgradeSkillIconWidget*>* Icons :
             {&List.InstanceSkillIconList, &List.IgniteSkillIconList, &List.CharmSkillIconList})
        {
            for (UUpgradeSkillIconWidget* Icon : *Icons)
            {
                if (Icon->GetSkillTag() == Tag)
                {
                    return Icon;
                }
            }
        }
        return nullptr;
    }
    // Selects the slot on the setup panel, as a click on its icon does.
    static void SelectSlot(UEquipSkillWidget& Menu, ESkillType Kind, int32 Index)
    {
        // The index is not checked and must be within the icons of that kind. Going through Click
        // keeps the menu's own selection path, including its event.
        Menu.EquipSkillSetup->SlotIconsOf(Kind)[Index]->Click();
    }
    void TickFrames(int32 Frames) { Test.TickFrames(Frames); }

    FSkillMenuTestGame Test;
    // These references bind to members of Test, so Test has to stay declared above them: members
    // are initialised in declaration order.
    FScopedSkillCatalogue& Catalogue = Test.Catalogue;
    FGameRuns& Game = Test.Game;
    APlayerController* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
    UEquipMenuRecorder* Recorder = nullptr;
    bool bPreviousSpending = false;
};
} // namespace

TEST_F(EquipSkillTest, TheListHoldsOwnedThenDiscoveredSkillsAndNeverPermanentPassives)
{
    Own(Frost.GetTag());
    Own(Vigor.GetTag());
    // Discovered but not owned: this entry alone brings Ember into the list.
    Record().DiscoverySkills.Add(Ember.GetTag());
    {
        UEquipSkillListWidget* List = OpenList();
        EXPECT_TRUE(List->InstanceSkillIconList.IsEmpty()) << "Dash is unlocked but neither owned nor discovered";
        EXPECT_EQ(Tags(List->CharmSkillIconList), TArray<FGameplayTag>({Frost.GetTag(), Ember.GetTag()}))
            << "owned Frost before discovered Ember; the permanent Vigor is absent";
        EXPECT_EQ(List->CharmSkillListBox->GetChildAt(0), List->CharmSkillUnSelectSkill) << "unequip cell first";
        // A kind without a list counts as zero icons.
        EXPECT_EQ(List->GetSkillIconCount(ESkillType::None), 0);
        List->RemoveFromParent();
    }
    // With unowned skills shown, Dash appears as well. The charm list stays the same: Frost and
    // Ember were already in it, and Vigor is still left out.
    UEquipSkillListWidget* All = OpenList(true);
    ASSERT_EQ(All->InstanceSkillIconList.Num(), 1);
    EXPECT_EQ(All->InstanceSkillIconList[0]->GetLevelValue(), -1) << "listed unowned, level -1";
    EXPECT_FALSE(All->InstanceSkillIconList[0]->bSkillLearn);
    EXPECT_EQ(Tags(All->CharmSkillIconList), TArray<FGameplayTag>({Frost.GetTag(), Ember.GetTag()}));
}

TEST_F(EquipSkillTest, TheListMarksEquippedSlotsOnlyWhenAskedAndPlaysNoUnlockOnAFreshSave)
{
    Own(Ember.GetTag());
    Own(Frost.GetTag());
    // Ember goes into the last of four slots, index 3, which cannot be confused with FindRef's
    // default of 0.
    Record().EquippedCharmPassiveSkills = {FGameplayTag(), FGameplayTag(), FGameplayTag(), Ember.GetTag()};
    {
        UEquipSkillListWidget* List = OpenList();
        EXPECT_EQ(GSlotMarks.FindRef(Ember.GetTag()), 3);
        EXPECT_EQ(GSlotMarks.FindRef(Frost.GetTag()), -1);
        // Slot 0 is the one being selected and it is empty, yet Ember in slot 3 shows its
        // ornament: the ornament marks a skill equipped in any slot of the kind.
        List->CheckSelectSkill(0, ESkillType::Passive);
        EXPECT_EQ(ListIcon(*List, Ember.GetTag())->Ornate->GetVisibility(), ESlateVisibility::HitTestInvisible);
        List->RemoveFromParent();
    }
    // Clears the 3 from the first list. The -1 expected below must then come from the new list, as
    // a missing entry would read 0.
    GSlotMarks.Reset();
    UEquipSkillListWidget* Unmarked = OpenList(false, false);
    EXPECT_EQ(GSlotMarks.FindRef(Ember.GetTag()), -1);
    Unmarked->CheckSelectSkill(0, ESkillType::Passive);
    EXPECT_EQ(ListIcon(*Unmarked, Ember.GetTag())->Ornate->GetVisibility(), ESlateVisibility::Collapsed);

    // A fresh save: no instant or ignite slot entries, so no skill plays its unlock.
    Own(Dash.GetTag());
    Record().EquippedInstantSkills.Reset();
    Unmarked->RemoveFromParent();
    OpenList();
    EXPECT_TRUE(Record().PlayedUnlockAnimSkills.IsEmpty());
    // Two empty entries are enough to end the fresh state: what counts is that the slots exist,
    // not that they hold a skill. Dash then plays its unlock and is recorded as played; the owned
    // charms are not.
    Record().EquippedInstantSkills = {FGameplayTag(), FGameplayTag()};
    UEquipSkillListWidget* Unlocking = OpenList();
    EXPECT_EQ(Record().PlayedUnlockAnimSkills, TArray<FGameplayTag>({Dash.GetTag()}));
    EXPECT_EQ(Unlocking->UnlockingInstanceSkillIconList.Num(), 1);
}

TEST_F(EquipSkillTest, EquippingSwapsAnInstantSkillAndMovesAnIgniteSkillOutOfALockedSlot)
{
    Own(Dash.GetTag());
    Own(Blaze.GetTag());
    // Dash starts in slot 1 and slot 0 is empty, so equipping it to slot 0 must turn {none, Dash}
    // into {Dash, none}.
    Record().EquippedInstantSkills = {FGameplayTag(), Dash.GetTag()};
    Record().EquippedIgniteSkills = {FGameplayTag(), FGameplayTag(), Blaze.GetTag()};
    // Guards the setup: if slot 2 were unlocked, the second half would test an ordinary swap
    // instead of a move out of a locked slot.
    ASSERT_FALSE(Skills->IsIgniteSlotUnlocked(2));
    UEquipSkillWidget* Menu = OpenMenu();

    SelectSlot(*Menu, ESkillType::Instant, 0);
    EXPECT_TRUE(Menu->IsSelectingSkillList());
    EXPECT_TRUE(Menu->EquipSkillList->IsFocusing());
    // Called directly rather than through an icon, so the result does not depend on press timing.
    Menu->EquipSkill(0, ESkillType::Instant, Dash.GetTag());
    EXPECT_EQ(Record().EquippedInstantSkills, TArray<FGameplayTag>({Dash.GetTag(), FGameplayTag()}))
        << "swapped out of the other unlocked slot";
    // The swapping icon is the one of the slot that gave the skill up, not of the slot that
    // received it.
    EXPECT_EQ(Menu->SwappingIconWidget, Menu->EquipSkillSetup->GetInstanceSkillIconWidgetBySkillSlotIndex(1));

    // Cleared by hand so that the ignite case starts with no swap pending from the instant one.
    Menu->SwappingIconWidget = nullptr;
    SelectSlot(*Menu, ESkillType::IgniteSkill, 0);
    Menu->EquipSkill(0, ESkillType::IgniteSkill, Blaze.GetTag());
    EXPECT_EQ(Record().EquippedIgniteSkills, TArray<FGameplayTag>({Blaze.GetTag(), FGameplayTag(), FGameplayTag()}))
        << "moved out of the locked slot 2";
    EXPECT_EQ(Menu->SwappingIconWidget, Menu->EquipSkillSetup->GetIgniteSkillIconWidgetBySkillSlotIndex(2));
    // The two slot selections are the whole record: equipping, swapping and moving raise none of
    // the three events.
    EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("selected ESkillType::Instant 0"),
                                                 TEXT("selected ESkillType::IgniteSkill 0")}));
}

TEST_F(EquipSkillTest, ATapEquipsAHoldLearnsAndTheUnequipCellEmptiesTheSlot)
{
    Own(Dash.GetTag());
    UEquipSkillWidget* Menu = OpenMenu();
    UEquipSkillListWidget* List = Menu->EquipSkillList;
    ASSERT_EQ(List->InstanceSkillIconList.Num(), 1);
    UUpgradeSkillIconWidget* DashIcon = List->InstanceSkillIconList[0];
    SelectSlot(*Menu, ESkillType::Instant, 1);

    DashIcon->Pressed();
    EXPECT_TRUE(Menu->IsPressingSkill()) << "a learnable skill holds";
    // 20 frames at 60 per second are 0.33 s, short of the 0.5 s at which a press becomes a hold,
    // so the release counts as a tap.
    TickFrames(20);
    DashIcon->Released();
    EXPECT_EQ(Skills->GetEquippedInstantSkillTagFromSlot(1), Dash.GetTag()) << "a tap of 0.33 s equips";

    // Slot 1 is still the selected slot after the tap, so the unequip cell acts on it without
    // another selection.
    List->InstanceUnSelectSkill->Click();
    EXPECT_FALSE(Skills->GetEquippedInstantSkillTagFromSlot(1).IsValid()) << "the unequip cell empties it";

    DashIcon->Hover();
    DashIcon->Pressed();
    // 31 frames are about 0.52 s, just past the 0.5 s limit, so the press has passed to the
    // description panel but nothing is learned yet.
    TickFrames(31);
    EXPECT_TRUE(Menu->SkillDescriptionUI->IsPressingLearn()) << "after 0.5 s the panel's hold takes over";
    // Another 95 frames, about 1.6 s, let the panel's hold finish. The level goes from 0 to 1 and
    // no further, although the icon is still pressed.
    TickFrames(95);
    OwnedSkillData Owned;
    ASSERT_TRUE(Skills->GetOwnedSkill(Dash.GetTag(), Owned));
    EXPECT_EQ(Owned.SkillLevel, 1) << "the panel's hold learned one level";
    EXPECT_FALSE(Skills->GetEquippedInstantSkillTagFromSlot(1).IsValid()) << "a hold does not equip";
    DashIcon->Released();

    // Frost was not owned in this test, so the commit must leave slot 1 empty.
    Menu->CommitEquipSkillList(Frost.GetTag());
    EXPECT_FALSE(Skills->GetEquippedInstantSkillTagFromSlot(1).IsValid()) << "an unowned skill is not equipped";
}

TEST_F(EquipSkillTest, BackRefocusesTheSetupNextFrameThenStartsTheCountdownOnce)
{
    UEquipSkillWidget* Menu = OpenMenu();
    SelectSlot(*Menu, ESkillType::Instant, 0);
    Menu->Back();
    EXPECT_FALSE(Menu->IsSelectingSkillList());
    EXPECT_FALSE(Menu->EquipSkillSetup->IsFocusing());
    // The single event is the selection made above; a second one here would mean the clearing was
    // sent too early.
    EXPECT_TRUE(Recorder->Events.Num() == 1) << "not cleared in the same frame";
    // Focus returns to the setup panel on the next frame, so the test has to tick before it can
    // see the focus and the "cleared" event.
    TickFrames(2);
    EXPECT_TRUE(Menu->EquipSkillSetup->IsFocusing());
    EXPECT_EQ(Recorder->Events.Last(), TEXT("cleared"));

    // With no slot selected any more, going back closes the menu. The second call arrives while it
    // is already closing.
    Menu->HandleBack();
    EXPECT_TRUE(Menu->IsClosing());
    Menu->HandleBack();
    TickFrames(2);
    // Filters for "closed" because the record also holds the earlier selection and clearing.
    EXPECT_EQ(Recorder->Events.FilterByPredicate([](const FString& Event) { return Event == TEXT("closed"); }).Num(), 1)
        << "closed once; the second back was ignored";
}

TEST_F(EquipSkillTest, ADisabledKindIsHoveredButNotSelectedAndSwitchingWrapsPastHiddenSlots)
{
    UEquipSkillWidget* Menu = OpenMenu();
    // Disabling a kind blocks its selection but not its hover: the list still switches to ignite
    // skills, while the click leaves the setup panel in charge.
    Menu->EnableSelectSkill(ESkillType::IgniteSkill, false);
    UUpgradeSkillIconWidget* Ignite = Menu->EquipSkillSetup->SlotIconsOf(ESkillType::IgniteSkill)[0];
    Ignite->Hover();
    EXPECT_EQ(Menu->EquipSkillList->GetCurrentSkillType(), ESkillType::IgniteSkill) << "the list follows the hover";
    Ignite->Click();
    EXPECT_FALSE(Menu->IsSelectingSkillList());

    const TArray<UUpgradeSkillIconWidget*>& Charms = Menu->EquipSkillSetup->SlotIconsOf(ESkillType::Passive);
    // Four icons come from the InitialCharmSlots set in SetUp; the steps below depend on that
    // number.
    ASSERT_EQ(Charms.Num(), 4);
    // Hiding index 1 leaves 0, 2 and 3 to step through. Going forward from 3 wraps to 0, and the
    // next step passes over 1 and lands on 2.
    Charms[1]->SetVisibility(ESlateVisibility::Collapsed);
    Charms[3]->Click();
    Menu->SwitchSelectedSlot(true);
    EXPECT_EQ(Menu->EquipSkillSetup->GetSelectingSkillIconWidget(), Charms[0]) << "wrapped from the last slot";
    Menu->SwitchSelectedSlot(true);
    EXPECT_EQ(Menu->EquipSkillSetup->GetSelectingSkillIconWidget(), Charms[2]) << "the hidden slot is skipped";

    // The flag is set directly on the panel, with no fight running. The click on slot 0 is then
    // ignored and the selection stays on slot 2.
    Menu->EquipSkillSetup->bLockedByFight = true;
    Charms[0]->Click();
    EXPECT_EQ(Menu->EquipSkillSetup->GetSelectingSkillIconWidget(), Charms[2]) << "locked by a fight";
}
