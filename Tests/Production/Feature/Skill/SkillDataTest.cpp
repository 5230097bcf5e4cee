// The skill data: which tags name skills, how the catalogue and the level lookups answer, and the
// counts, read flags and run-end clean-up of the saved skill record.
#include "../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "NativeGameplayTags.h"
#include "SkillTestSupport.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Registered on purpose, so that it is refused for its depth and not for being unknown to the
// registry.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagFiveDeep, "Player.Skill.Passive.CheatVigor.Extra");
// Has the right depth and is registered, which leaves the wrong root as the only reason to refuse
// it.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagOutsideSkills, "Player.Move.LATK.CheatStep");

// A tag of the name that the tag registry does not know (as a save or a table may hold one).
FGameplayTag UnregisteredTag(const TCHAR* Name)
{
    // Imports the tag from text through reflection instead of requesting it from the registry. The
    // SkillTag property of OwnedSkillData is borrowed only because it has the tag type; no such
    // record is created.
    FGameplayTag Tag;
    const FProperty* Property = OwnedSkillData::StaticStruct()->FindPropertyByName(FName("SkillTag"));
    EXPECT_TRUE(Property && Property->ImportTextWhole(Name, &Tag)) << Name;
    return Tag;
}
} // namespace

TEST(SkillTags, AValidTagIsAKnownTagUnderItsRootWithFourComponents)
{
    using namespace SkillTestTags;
    struct FCase
    {
        const char* What;
        FGameplayTag Tag;
        // The first flag is the answer expected from the general check, the other three from the
        // check for each kind. In every row the first is set exactly when one of the others is.
        bool bAny, bInstant, bIgnite, bPassive;
    };
    // The roots show that a kind's own tag names no skill, and the bullet-time charm that a native
    // declaration under the passive root is not enough. The last row has the right root and depth
    // and fails only because the registry does not know it.
    const FCase Cases[] = {
        {"the empty tag", FGameplayTag(), false, false, false, false},
        {"the skill root", TAG_Player_Skill, false, false, false, false},
        {"the instant root", TAG_Player_Skill_Instant, false, false, false, false},
        {"the ignite root", TAG_Player_Skill_IgniteSkill, false, false, false, false},
        {"the passive root", TAG_Player_Skill_Passive, false, false, false, false},
        {"an instant skill", Dash.GetTag(), true, true, false, false},
        {"an ignite skill", Blaze.GetTag(), true, false, true, false},
        {"a passive skill", Vigor.GetTag(), true, false, false, true},
        {"five components", TagFiveDeep, false, false, false, false},
        {"the native bullet-time charm", TAG_Player_Skill_Passive_CHM_054_AimBulletTime, false, false, false,
         false},
        {"four components outside the skills", TagOutsideSkills, false, false, false, false},
        {"an unregistered tag of a valid shape", UnregisteredTag(TEXT("Player.Skill.Passive.CheatNowhere")),
         false, false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        EXPECT_EQ(USkillManagerSubsystem::IsValidSkillTag(Case.Tag), Case.bAny);
        EXPECT_EQ(USkillManagerSubsystem::IsValidInstantSkillTag(Case.Tag), Case.bInstant);
        EXPECT_EQ(USkillManagerSubsystem::IsValidIgniteSkillTag(Case.Tag), Case.bIgnite);
        EXPECT_EQ(USkillManagerSubsystem::IsValidPassiveSkillTag(Case.Tag), Case.bPassive);
    }
}

TEST(SkillCatalogue, LevelLookupsOutsideTheLevelsGiveTheDefaultEntry)
{
    UPassiveSkillInfo* Empty = NewObject<UPassiveSkillInfo>();
    // The highest level is an index, so an info without levels answers -1, and level 0 is already
    // out of range.
    EXPECT_EQ(Empty->GetMaxSkillLevel(), -1);
    EXPECT_EQ(Empty->GetPassiveSkillLevelInfo(0).ExpCost, 1);
    EXPECT_EQ(Empty->GetPassiveSkillLevelInfo(0).Config, nullptr);

    UInstantSkillInfo* Instant = NewObject<UInstantSkillInfo>();
    // Two entries mean levels 0 and 1. Their costs, 7 and 9, differ from the default entry's 1, so
    // a fallback cannot pass for a real level.
    Instant->InstantSkillLevelInfos.SetNum(2);
    Instant->InstantSkillLevelInfos[0].ExpCost = 7;
    Instant->InstantSkillLevelInfos[1].ExpCost = 9;
    Instant->InstantSkillLevelInfos[1].SkillLevelDescription = FText::FromString(TEXT("harder"));
    UIgniteSkillInfo* Ignite = NewObject<UIgniteSkillInfo>();
    Ignite->IgniteSkillLevelInfos.SetNum(1);
    Ignite->IgniteSkillLevelInfos[0].ExpCost = 4;
    Ignite->IgniteSkillLevelInfos[0].Montages.FinisherMontages.SetNum(2);
    struct FCase
    {
        const USkillInfo* Info;
        int32 Level;
        int32 ExpCost;
    };
    // Both ends are covered: -1 and 2 lie outside the instant skill's two levels and 1 outside the
    // ignite skill's only one, and all of them cost the default 1.
    const FCase Cases[] = {{Instant, -1, 1}, {Instant, 0, 7}, {Instant, 1, 9}, {Instant, 2, 1},
                           {Ignite, 0, 4},   {Ignite, 1, 1},  {Empty, 0, 1}};
    for (const FCase& Case : Cases)
    {
        // Called through the base class, so each kind has to answer from its own list of levels.
        EXPECT_EQ(Case.Info->GetSkillLevelInfo(Case.Level).ExpCost, Case.ExpCost)
            << *Case.Info->GetClass()->GetName() << " level " << Case.Level;
    }
    // The typed getters must follow the same rule for the fields that only their entry type or the
    // filled level carries: level 1 keeps its text, level 2 gives an empty one.
    EXPECT_EQ(Instant->GetInstantSkillLevelInfo(1).SkillLevelDescription.ToString(), TEXT("harder"));
    EXPECT_TRUE(Instant->GetInstantSkillLevelInfo(2).SkillLevelDescription.IsEmpty());
    EXPECT_EQ(Ignite->GetIgniteSkillLevelInfo(0).Montages.FinisherMontages.Num(), 2);
    EXPECT_TRUE(Ignite->GetIgniteSkillLevelInfo(1).Montages.FinisherMontages.IsEmpty());
}

TEST(SkillCatalogue, LookupsTakeTheFirstMatchInKindOrderAndSkipEmptyEntries)
{
    using namespace SkillTestTags;
    FScopedSkillCatalogue Scoped;
    UPlayerSkillData* Catalogue = Scoped.Catalogue;
    // The instant skill's tag listed once more as an ignite skill, and an empty entry in each list.
    UIgniteSkillInfo* Twin = NewObject<UIgniteSkillInfo>();
    Twin->SkillTag = Dash.GetTag();
    // Placed in front, so the ignite lookup meets it first and the joined list below has it at
    // index 2.
    Catalogue->IgniteSkills.Insert(Twin, 0);
    // Moves the real instant skill to index 1, and the lookup has to step over the null entry to
    // reach it.
    Catalogue->InstantSkills.Insert(nullptr, 0);
    Catalogue->CharmPassiveSkills.Insert(nullptr, 0);

    EXPECT_EQ(Catalogue->GetSkillInfo(Dash.GetTag()), Catalogue->InstantSkills[1])
        << "instant wins over ignite";
    EXPECT_EQ(Catalogue->GetIgniteSkillInfo(Dash.GetTag()), Twin);
    // The charm list now starts with a null entry as well, so this lookup also covers the skipping
    // there.
    const UPassiveSkillInfo* Charm = Catalogue->GetPassiveSkillInfo(Ember.GetTag());
    ASSERT_NE(Charm, nullptr) << "charms are found by the passive lookup";
    EXPECT_EQ(Charm->PassiveSkillType, EPassiveSkillType::Charm);
    EXPECT_EQ(Catalogue->GetSkillInfo(Ember.GetTag()), Charm);
    EXPECT_EQ(Catalogue->GetSkillInfo(Unknown.GetTag()), nullptr);
    // The empty tag matches nothing, and the null entries are not taken as a match for it either.
    EXPECT_EQ(Catalogue->GetSkillInfo(FGameplayTag()), nullptr);

    const TArray<USkillInfo*> All = Catalogue->GetAllSkillInfos();
    // Two instant and two ignite entries, one passive and three charms, each list with its
    // inserted entry. In that order the passive is at 4, the null charm at 5 and the first real
    // charm at 6.
    ASSERT_EQ(All.Num(), 8);
    EXPECT_EQ(All[0], nullptr) << "empty entries are kept";
    EXPECT_EQ(All[2], Twin);
    EXPECT_EQ(All[4], Catalogue->PassiveSkills[0]);
    EXPECT_EQ(All[6], Charm);
}

namespace
{
class SkillRecordQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
    }
    // A reference into the live progression data. The tests fill it directly, past the manager's
    // checks, because some of them need an owned tag that the catalogue does not know.
    SkillCharacterData& Record() const
    {
        return Game.GameInstance()->GetProgressionDataRef().SkillCharacterData;
    }
    static OwnedSkillData Owned(FGameplayTag Tag, int32 Level, bool bTemporary, bool bRead = false)
    {
        OwnedSkillData Entry;
        Entry.SkillTag = Tag;
        Entry.SkillLevel = Level;
        Entry.bIsTemporary = bTemporary;
        Entry.bReadInfo = bRead;
        return Entry;
    }

    // Declared before Game, so it is constructed first and destroyed last, and the game runs
    // entirely within its lifetime.
    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    USkillManagerSubsystem* Skills = nullptr;
};
} // namespace

TEST_F(SkillRecordQueries, CountsTakeTheCataloguesListsAndPassivesCountCharmsOnly)
{
    using namespace SkillTestTags;
    // An empty entry still counts towards the total: one real instant skill and this one give 2.
    Catalogue.Catalogue->InstantSkills.Add(nullptr);
    Record().OwnedSkills = {Owned(Dash.GetTag(), 0, false), Owned(Vigor.GetTag(), 0, false),
                            Owned(Ember.GetTag(), 0, true), Owned(Unknown.GetTag(), 0, false)};
    struct FCase
    {
        ESkillType Type;
        float Count;
        float Total;
    };
    // The passive count of 1 is Ember alone, since Vigor is a passive but no charm. The unknown
    // tag has no kind and so appears in no count.
    const FCase Cases[] = {{ESkillType::Instant, 1.0f, 2.0f},
                           {ESkillType::IgniteSkill, 0.0f, 1.0f},
                           {ESkillType::Passive, 1.0f, 2.0f},
                           {ESkillType::None, 0.0f, 0.0f}};
    for (const FCase& Case : Cases)
    {
        const SkillCountInfo Info = Skills->GetSkillCountInfo(Case.Type);
        EXPECT_EQ(Info.SkillCount, Case.Count) << int(Case.Type);
        EXPECT_EQ(Info.SkillTotal, Case.Total) << int(Case.Type);
    }

    const TArray<OwnedSkillData> Charms = Skills->GetOwnedCharmSkills();
    ASSERT_EQ(Charms.Num(), 1);
    EXPECT_EQ(Charms[0].SkillTag, Ember.GetTag());
    // The full list is not filtered by the catalogue, so the unknown tag is included.
    EXPECT_EQ(Skills->GetAllOwnedSkills().Num(), 4);
    EXPECT_TRUE(Skills->GetOwnedIgniteSkills().IsEmpty());
    OwnedSkillData Entry;
    EXPECT_TRUE(Skills->GetOwnedSkill(Ember.GetTag(), Entry));
    EXPECT_TRUE(Entry.bIsTemporary);
    EXPECT_FALSE(Skills->GetOwnedSkill(Blaze.GetTag(), Entry));
}

TEST_F(SkillRecordQueries, UnreadSkillsAreCountedByKindUntilMarkedRead)
{
    using namespace SkillTestTags;
    // Vigor is unread but no charm and Ember is a charm but read, so nothing is left to report for
    // the passive kind.
    Record().OwnedSkills = {Owned(Vigor.GetTag(), 0, false), Owned(Ember.GetTag(), 0, false, true),
                            Owned(Dash.GetTag(), 0, false), Owned(Unknown.GetTag(), 0, false)};
    EXPECT_TRUE(Skills->HasUnreadSkillOfType(ESkillType::Instant));
    EXPECT_FALSE(Skills->HasUnreadSkillOfType(ESkillType::Passive)) << "the unread passive is no charm";
    EXPECT_FALSE(Skills->HasUnreadSkillOfType(ESkillType::IgniteSkill));
    // The result tells whether the flag changed: true the first time, false once the skill is
    // already read.
    EXPECT_TRUE(Skills->MarkSkillAsRead(Dash.GetTag()));
    EXPECT_FALSE(Skills->MarkSkillAsRead(Dash.GetTag()));
    EXPECT_FALSE(Skills->MarkSkillAsRead(Blaze.GetTag())) << "not owned";
    EXPECT_FALSE(Skills->HasUnreadSkillOfType(ESkillType::Instant));
}

TEST_F(SkillRecordQueries, TheRunsEndDropsTemporarySkillsAndTheSlotsThatHeldThem)
{
    using namespace SkillTestTags;
    SkillCharacterData& Data = Record();
    // Only Vigor is permanent, so each slot list below mixes or holds tags that are about to lose
    // their owner.
    Data.OwnedSkills = {Owned(Dash.GetTag(), 0, true), Owned(Vigor.GetTag(), 0, false),
                        Owned(Blaze.GetTag(), 0, true), Owned(Ember.GetTag(), 0, true)};
    Data.EquippedInstantSkills = {Dash.GetTag(), Dash.GetTag()};
    Data.EquippedIgniteSkills = {Blaze.GetTag(), Unknown.GetTag()};
    Data.EquippedPassiveSkills = {Vigor.GetTag(), Dash.GetTag()};
    Data.EquippedCharmPassiveSkills = {Ember.GetTag(), FGameplayTag(), FGameplayTag(), FGameplayTag()};
    Data.TemporaryEquippedCharmPassiveSkills = {Frost.GetTag()};

    Data.RemoveTemporarySkills();
    ASSERT_EQ(Data.OwnedSkills.Num(), 1);
    EXPECT_EQ(Data.OwnedSkills[0].SkillTag, Vigor.GetTag());
    // Instant slots are emptied in place, so the list keeps its length of two.
    EXPECT_EQ(Data.EquippedInstantSkills, TArray<FGameplayTag>({FGameplayTag(), FGameplayTag()}));
    // The list had two entries and is brought to three. The unknown tag goes too: it was never
    // owned, so being temporary is not what decides here.
    EXPECT_EQ(Data.EquippedIgniteSkills,
              TArray<FGameplayTag>({FGameplayTag(), FGameplayTag(), FGameplayTag()}))
        << "three slots, none holding a skill no longer owned";
    // Plain passives are removed from the list instead of leaving an empty slot behind.
    EXPECT_EQ(Data.EquippedPassiveSkills, TArray<FGameplayTag>({Vigor.GetTag()}));
    EXPECT_EQ(Data.EquippedCharmPassiveSkills[0], Ember.GetTag()) << "charm slots are left alone";
    // The temporary charm list is cleared as a whole, without looking at who owns what.
    EXPECT_TRUE(Data.TemporaryEquippedCharmPassiveSkills.IsEmpty());
}

TEST_F(SkillRecordQueries, AMissingSkillTagRowIsReportedOnceWithItsName)
{
    EXPECT_FALSE(Skills->GetSkillTag(FName("Charm_999_Nowhere")).IsValid());
    // Looks up the same missing row a second time and simply answers false; the log count below
    // shows that the name was not reported again.
    EXPECT_FALSE(Skills->IsPassiveSkillTagNameActive(FName("Charm_999_Nowhere")));
    EXPECT_EQ(Game.Log().Count(TEXT("Charm_999_Nowhere")), 1);
}

TEST_F(SkillRecordQueries, ThePlayedUnlockAnimationsAreKeptOncePerSkill)
{
    using namespace SkillTestTags;
    // The same tag twice and an empty one must leave a single entry, because both the duplicate
    // and the empty tag are dropped.
    Record().AddPlayedUnlockAnimSkill(Dash.GetTag());
    Record().AddPlayedUnlockAnimSkill(Dash.GetTag());
    Record().AddPlayedUnlockAnimSkill(FGameplayTag());
    EXPECT_EQ(Record().PlayedUnlockAnimSkills, TArray<FGameplayTag>({Dash.GetTag()}));
}
