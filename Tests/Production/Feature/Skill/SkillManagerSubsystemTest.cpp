// The skill manager: what reaches the save and which events its listeners hear, in order.
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "SkillTestSupport.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Records the manager's events as short lines.
class USkillEventListener : public UObject
{
    DECLARE_CLASS(USkillEventListener, UObject)
public:
    void HandleInstant() { Events.Add(TEXT("instant")); }
    // An invalid tag is written as a dash, so an event without a skill reads "ignite - -1" and
    // stays distinct from one that names its skill.
    void HandleIgnite(FGameplayTag EquippedSkillTag, int32 SlotIndex)
    {
        Events.Add(FString::Printf(TEXT("ignite %s %d"),
                                   EquippedSkillTag.IsValid() ? *EquippedSkillTag.ToString() : TEXT("-"),
                                   SlotIndex));
    }
    void HandleAdded() { Events.Add(TEXT("added")); }
    void HandleCharm() { Events.Add(TEXT("charm")); }

    TArray<FString> Events;
};
} // namespace

IMPLEMENT_CLASS(USkillEventListener, "/Script/ProductionTests")
{
    // Dynamic delegates find their function by name, so every handler that SetUp binds has to be
    // registered here, with its parameters in the order of the signature.
    REFLECT_FUNCTION(Class, HandleInstant, {});
    REFLECT_FUNCTION(Class, HandleIgnite, {"EquippedSkillTag", "SlotIndex"});
    REFLECT_FUNCTION(Class, HandleAdded, {});
    REFLECT_FUNCTION(Class, HandleCharm, {});
}

namespace
{
class SkillManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        // Gives the manager's saving a target. The slot name has to match the one Saved() looks
        // for.
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Listener = NewObject<USkillEventListener>();
        Skills->OnInstantSkillChanged.AddDynamic(Listener, &USkillEventListener::HandleInstant);
        Skills->OnIgniteSkillEquipChanged.AddDynamic(Listener, &USkillEventListener::HandleIgnite);
        Skills->OnAddedOwnedSkill.AddDynamic(Listener, &USkillEventListener::HandleAdded);
        Skills->OnCharmEquipChanged.AddDynamic(Listener, &USkillEventListener::HandleCharm);
    }

    // Tells only whether the slot exists. Once one save has been written it stays true, so a check
    // that nothing was saved must come before the first successful change.
    static bool Saved() { return UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot1"), 0); }

    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    USkillManagerSubsystem* Skills = nullptr;
    USkillEventListener* Listener = nullptr;
};
} // namespace

TEST_F(SkillManager, ARefusedAddWritesNothingAndTellsNobody)
{
    using namespace SkillTestTags;
    // Level 3 is past the skill's last level, while level 2 is accepted below. The next two calls
    // fail because the catalogue has no entry for the tag.
    EXPECT_FALSE(Skills->AddOwnedSkill(Dash.GetTag(), 3, false));
    EXPECT_FALSE(Skills->AddOwnedSkill(Unknown.GetTag(), 0, false));
    EXPECT_FALSE(Skills->AddOwnedSkill(FGameplayTag(), 0, false));
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(Listener->Events.IsEmpty());

    EXPECT_TRUE(Skills->AddOwnedSkill(Dash.GetTag(), 2, true));
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Listener->Events, TArray<FString>({TEXT("added")}));
    // Ownership is asked for a level: an entry at level 2 answers yes for 2 and no for 3.
    EXPECT_TRUE(Skills->IsSkillOwned(Dash.GetTag(), 2));
    EXPECT_FALSE(Skills->IsSkillOwned(Dash.GetTag(), 3));
    // Adding again may lower the level and turn the entry permanent.
    EXPECT_TRUE(Skills->AddOwnedSkill(Dash.GetTag(), 0, false));
    EXPECT_FALSE(Skills->IsSkillOwned(Dash.GetTag(), 1));
    // Entry 0 is the one first added as temporary. Finding it permanent shows that the second add
    // updated it in place instead of appending another.
    EXPECT_FALSE(
        Game.GameInstance()->CurrentCharacterProgressionData.SkillCharacterData.OwnedSkills[0].bIsTemporary);
}

TEST_F(SkillManager, EachChangeTellsItsListenersInOrder)
{
    using namespace SkillTestTags;
    struct FCase
    {
        const char* What;
        // Kept as a callable so that the change happens inside the loop, after the event list was
        // reset, and not while the table is being built.
        TFunction<bool()> Call;
        bool bResult;
        TArray<FString> Events;
    };
    const FString Blazing = Blaze.GetTag().ToString();
    // The rows share one manager and build on each other: the unequip needs the equip before it,
    // and the temporary charm is refused because the row above put it in a slot. A slot of -1
    // comes with changes that name no slot, such as a removal, an unequip by tag or a clear.
    const FCase Cases[] = {
        {"removing an unowned skill still tells the ignite listeners",
         [&] { return Skills->RemoveOwnedSkill(Dash.GetTag()); },
         false,
         {TEXT("ignite - -1")}},
        {"equipping an ignite skill names its slot",
         [&] { return Skills->EquipIgniteSkill(1, Blaze.GetTag()); },
         true,
         {TEXT("ignite ") + Blazing + TEXT(" 1")}},
        {"unequipping it by tag names the tag",
         [&] { return Skills->UnequipIgniteSkillWithSkillTag(Blaze.GetTag()); },
         true,
         {TEXT("ignite ") + Blazing + TEXT(" -1")}},
        {"an ignite slot outside the three",
         [&] { return Skills->EquipIgniteSkill(3, Blaze.GetTag()); },
         false,
         {}},
        {"a charm in a slot",
         [&] { return Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 3); },
         true,
         {TEXT("instant"), TEXT("charm")}},
        {"the same charm as a temporary one",
         [&] { return Skills->EquipTemporaryCharmPassiveSkill(Ember.GetTag()); },
         false,
         {}},
        {"unequipping an instant skill nobody wears",
         [&] { return Skills->UnequipInstantSkillWithSkillTag(Dash.GetTag()); },
         true,
         {TEXT("instant")}},
        {"clearing the instant slots",
         [&]
         {
             // The call returns nothing, so the lambda supplies the result itself. Unlike the
             // ignite clear, this one sends no event.
             Skills->ClearEquippedInstantSkills();
             return true;
         },
         true,
         {}},
        {"clearing the ignite slots",
         [&]
         {
             // The ignite slots are already empty at this point, as the unequip row took the only
             // skill out, and the listeners are told all the same.
             Skills->ClearEquippedIgniteSkills();
             return true;
         },
         true,
         {TEXT("ignite - -1")}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Listener->Events.Reset();
        EXPECT_EQ(Case.Call(), Case.bResult);
        // Compares the whole list, so a missing event, an extra one or a changed order fails
        // alike.
        EXPECT_EQ(Listener->Events, Case.Events);
    }
}

TEST_F(SkillManager, WithoutACatalogueNothingCanBeAddedButUnknownPassivesCanBeWorn)
{
    using namespace SkillTestTags;
    // Kept so that the manager gets its catalogue back at the end of the test.
    UPlayerSkillData* const Configured = Skills->PlayerSkillData;
    Skills->PlayerSkillData = nullptr;
    EXPECT_FALSE(Skills->AddOwnedSkill(Vigor.GetTag(), 0, false));
    EXPECT_FALSE(Skills->EquipIgniteSkill(0, Blaze.GetTag()));
    // Ember is a charm worn here as a plain passive, and the next line puts the plain passive
    // Vigor in a charm slot. With no catalogue to tell their kinds, both are accepted.
    EXPECT_TRUE(Skills->EquipPassiveSkill(Ember.GetTag()));
    EXPECT_TRUE(Skills->EquipCharmPassiveSkill(Vigor.GetTag(), false, 0));
    Skills->PlayerSkillData = Configured;
}

TEST_F(SkillManager, TheEquippedListsAreCopiesAndThePassiveTagsJoinAllThree)
{
    using namespace SkillTestTags;
    // One tag goes into each of the three lists, so each getter can be checked for its own tag
    // alone.
    ASSERT_TRUE(Skills->EquipPassiveSkill(Vigor.GetTag()));
    ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 1));
    ASSERT_TRUE(Skills->EquipTemporaryCharmPassiveSkill(Frost.GetTag()));

    EXPECT_EQ(Skills->GetAllEquippedPassiveSkill(), TArray<FGameplayTag>({Vigor.GetTag()}));
    const TArray<FGameplayTag> Charms = Skills->GetAllEquippedCharmSkill();
    // Guards the index 1 read below; a shorter list would end the test here instead of reading
    // past its end.
    ASSERT_GE(Charms.Num(), 2);
    EXPECT_FALSE(Charms[0].IsValid()) << "the empty slots stay in the copy";
    EXPECT_EQ(Charms[1], Ember.GetTag());
    TArray<FGameplayTag> Temporary = Skills->GetAllEquippedTemporaryCharmSkill();
    EXPECT_EQ(Temporary, TArray<FGameplayTag>({Frost.GetTag()}));
    // Only the local array is emptied; asking the manager again must still give the one temporary
    // charm.
    Temporary.Reset();
    EXPECT_EQ(Skills->GetAllEquippedTemporaryCharmSkill().Num(), 1) << "a copy, not the record";

    const FGameplayTagContainer All = Skills->GetEquippedPassiveSkillTags();
    // One tag from each list. The empty charm slots add nothing to the container.
    EXPECT_EQ(All.Num(), 3);
    // The exact match matters, since the ordinary one would also accept a tag through its parents.
    EXPECT_TRUE(All.HasTagExact(Vigor.GetTag()) && All.HasTagExact(Ember.GetTag()) &&
                All.HasTagExact(Frost.GetTag()));
}
