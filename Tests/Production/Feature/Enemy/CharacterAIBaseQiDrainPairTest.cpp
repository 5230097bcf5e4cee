// The enemy's side of a qi drain's pair animation: the chooser first, then the montage data's tag
// selection (match-count groups, weighted draws on the enemy's seeded stream, the empty-filter
// pass, the follow-up's direction), the override asset, bad content; and the filter tag of a
// finishing drain against the player's combat room.
#include "Animation/AnimMontage.h"
#include "ChooserTable.h"
#include "Engine/World.h"
#include "Feature/Character/PairAnimationData.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Enemy/AIAnimationChooserComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "NativeGameplayTags.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The two test tags are siblings under one parent, so neither contains the other, and a match on X
// says nothing about Y. They are also separate from the real drain filter tags, which the cases
// use only where those matter.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_QiDrainPairTest_X, "QiDrainPairTest.X");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_QiDrainPairTest_Y, "QiDrainPairTest.Y");

constexpr EQiDrainDirection Front = EQiDrainDirection::Forward;
constexpr EQiDrainDirection Back = EQiDrainDirection::Backward;

// One authored entry: its weight, filter tags and direction.
struct FEntry
{
    // The direction comes last and has a default, so a case can write {1, {X}} for a forward entry
    // and name a direction only where it matters.
    float Weight;
    TArray<FGameplayTag> Tags;
    EQiDrainDirection Direction = Front;
};

FGameplayTagContainer Tags(std::initializer_list<FGameplayTag> List)
{
    FGameplayTagContainer Result;
    for (const FGameplayTag& Tag : List)
    {
        Result.AddTag(Tag);
    }
    return Result;
}

class CharacterAIBaseQiDrainPairTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use Enemy without a
    // null check. The fixed seed makes weighted draws repeat from run to run.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        Enemy->QiDrainPairAnimationRandom.Initialize(1);
    }

    // Montage data whose entry I plays the player's montage PlayerMontages[I].
    UDACharacterFSM* Data(const TArray<FEntry>& Entries)
    {
        UDACharacterFSM* Asset = NewObject<UDACharacterFSM>();
        for (const FEntry& Authored : Entries)
        {
            QiDrainPairAnimation& Entry = Asset->QiDrainPairAnimations.AddDefaulted_GetRef();
            // Fresh montages per entry give it an identity: ChosenIndex finds the entry by
            // comparing the AnimMontage pointer. AnimMontage is the player's half of the pair and
            // PairMontage the enemy's.
            Entry.AnimMontage = NewObject<UAnimMontage>();
            Entry.PairMontage = NewObject<UAnimMontage>();
            Entry.SampleWeight = Authored.Weight;
            Entry.FilterTags = Tags({});
            for (const FGameplayTag& Tag : Authored.Tags)
            {
                Entry.FilterTags.AddTag(Tag);
            }
            Entry.Direction = Authored.Direction;
            // The knockback override is the same on all entries, so a test can check that it
            // reaches the choice whichever entry wins.
            Entry.bOverrideKnockback = true;
            Entry.OverriddenKnockbackLevel = EKnockbackLevel::Heavy;
        }
        return Asset;
    }
    // The entry whose montage the choice plays; -1 for none (or a foreign montage).
    static int32 ChosenIndex(const UDACharacterFSM& Asset, const QiDrainPairChoice& Choice)
    {
        for (int32 Index = 0; Index < Asset.QiDrainPairAnimations.Num(); ++Index)
        {
            if (Asset.QiDrainPairAnimations[Index].AnimMontage == Choice.AnimMontage)
            {
                return Index;
            }
        }
        return -1;
    }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
};
} // namespace

// Runs one enemy through a table of montage data with no chooser table set, so the answer comes
// from the tag selection alone. The selection narrows by direction if there is a follow-up, then
// takes the entries with the most exact tag matches, then those without filter tags, then any
// entry.
TEST_F(CharacterAIBaseQiDrainPairTest, TheMontageDataChoiceFollowsTagsWeightsAndDirection)
{
    const FGameplayTag X = TAG_QiDrainPairTest_X;
    const FGameplayTag Y = TAG_QiDrainPairTest_Y;
    struct FCase
    {
        const char* Name;
        TArray<FEntry> Entries;
        FGameplayTagContainer Filter;
        // The requested direction, which limits the pick only when bFollowUp is set. The last case
        // asks for Back without a follow-up and still gets the forward entry.
        EQiDrainDirection Direction;
        bool bFollowUp;
        // Index into Entries. It must be a valid index, because the checks below use it to read
        // the asset's entry; cases that expect no answer belong in BadContentGivesNoPairAnimation.
        int32 Expected;
        // True when a follow-up was asked for but no entry faces its direction. The choice then
        // still succeeds and tells the caller to give up the follow-up target.
        bool bDropFollowUp;
    };
    // Example for the first row: with the filter {X, Y} the entries score 1, 2 and 0 matches, so
    // index 1 forms the top group alone. In the follow-up row index 0 scores 2 but faces Front, so
    // the request for Back removes it and index 1 wins with a single match.
    const FCase Cases[] = {
        {"the group with the most matches wins",
         {{1, {X}}, {1, {X, Y}}, {1, {}}},
         Tags({X, Y}),
         Front,
         false,
         1,
         false},
        {"a lone match is taken whatever its weight",
         {{0.01f, {X}}, {100, {}}},
         Tags({X}),
         Front,
         false,
         0,
         false},
        {"a tag listed twice counts twice", {{1, {X, X}}, {1, {X, Y}}}, Tags({X}), Front, false, 0, false},
        {"no parent-tag matching",
         {{1, {TAG_QiDrainFilter}}, {1, {}}},
         Tags({TAG_QiDrainFilter_DeathBlow}),
         Front,
         false,
         1,
         false},
        {"a weight of 0 never takes part in the tag pick",
         {{0, {X}}, {1, {}}},
         Tags({X}),
         Front,
         false,
         1,
         false},
        {"no match: the entries without filter tags", {{1, {Y}}, {1, {}}}, Tags({X}), Front, false, 1, false},
        {"no match and no unfiltered entry: any entry", {{1, {Y}}}, Tags({X}), Front, false, 0, false},
        {"the follow-up restricts to its direction",
         {{1, {X, Y}, Front}, {1, {X}, Back}},
         Tags({X, Y}),
         Back,
         true,
         1,
         false},
        {"nothing faces the follow-up: it is dropped, the pick is unrestricted",
         {{1, {X}, Front}},
         Tags({X}),
         Back,
         true,
         0,
         true},
        {"without a follow-up the direction is free",
         {{1, {X, Y}, Front}, {1, {X}, Back}},
         Tags({X, Y}),
         Back,
         false,
         0,
         false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UDACharacterFSM* Asset = Data(Case.Entries);
        Enemy->ConfigAIAnimMontages = Asset;
        QiDrainPairChoice Choice;

        ASSERT_TRUE(Enemy->ChooseQiDrainPairAnimation(Case.Direction, Case.Filter, Case.bFollowUp, Choice));

        EXPECT_EQ(ChosenIndex(*Asset, Choice), Case.Expected);
        EXPECT_EQ(Choice.PairMontage, Asset->QiDrainPairAnimations[Case.Expected].PairMontage);
        // The choice reports the direction of the picked entry, not the requested one. In the
        // dropped follow-up case Back is requested and Front comes back.
        EXPECT_EQ(Choice.Direction, Asset->QiDrainPairAnimations[Case.Expected].Direction);
        EXPECT_TRUE(Choice.bOverrideKnockback);
        EXPECT_EQ(Choice.OverriddenKnockbackLevel, EKnockbackLevel::Heavy);
        EXPECT_TRUE(Choice.bUseHurtOrDeadAnimation) << "a montage-data entry always sets the choice flag";
        EXPECT_EQ(Choice.bDropFollowUpTarget, Case.bDropFollowUp);
    }
}

// Predicts the weighted draw with a second stream of the same seed, for the three ways a group can
// form. This pins down both the weights and the use of the enemy's own stream.
TEST_F(CharacterAIBaseQiDrainPairTest, AGroupIsDrawnByWeightFromTheEnemysStream)
{
    const FGameplayTag X = TAG_QiDrainPairTest_X;
    // The same two groups for the tag pick and the empty-filter pass, and a whole list for the
    // any-entry draw; weights 1 and 3.
    struct FCase
    {
        const char* Name;
        TArray<FEntry> Entries;
        int32 First;
        int32 Second;
    };
    // The weight of 5 belongs to an entry outside the group. If it leaked into the draw, the total
    // would be 9 instead of 4 and the predicted index would no longer hold. The last case has
    // neither a match for X nor an unfiltered entry, so the whole list is drawn from.
    const FCase Cases[] = {
        {"tag group", {{1, {X}}, {3, {X}}, {5, {}}}, 0, 1},
        {"empty-filter pass", {{1, {}}, {3, {}}, {5, {TAG_QiDrainPairTest_Y}}}, 0, 1},
        {"any entry", {{1, {TAG_QiDrainPairTest_Y}}, {3, {TAG_QiDrainPairTest_Y}}}, 0, 1},
    };
    const FGameplayTagContainer Filter = Tags({X});
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UDACharacterFSM* Asset = Data(Case.Entries);
        Enemy->ConfigAIAnimMontages = Asset;
        TSet<int32> Seen;
        for (int32 Draw = 1; Draw <= 16; ++Draw)
        {
            // Seeds far apart, so that the first fractions spread over [0, 1).
            const int32 Seed = Draw * 104729;
            // Reseeding before each draw makes it depend on the seed alone, not on how many
            // numbers earlier draws used.
            Enemy->QiDrainPairAnimationRandom.Initialize(Seed);
            const FRandomStream Copy(Seed);
            // The weights 1 and 3 add up to 4, so the first entry owns the lowest quarter of the
            // range. A fraction of 0.2 gives 0.8 and picks First; 0.25 gives exactly 1.0 and picks
            // Second. This holds only if the pick uses the first number of the stream, so an extra
            // random call before it would break the test.
            const int32 Expected = Copy.GetFraction() * 4.0f < 1.0f ? Case.First : Case.Second;
            QiDrainPairChoice Choice;
            ASSERT_TRUE(Enemy->ChooseQiDrainPairAnimation(Front, Filter, false, Choice));
            EXPECT_EQ(ChosenIndex(*Asset, Choice), Expected) << "seed " << Seed;
            Seen.Add(ChosenIndex(*Asset, Choice));
        }
        // Without this check the test could pass with seeds that all fall on one side of the
        // boundary.
        EXPECT_EQ(Seen.Num(), 2) << "both entries come out over the seeds";
    }
}

// Adds the sources one at a time, from the lowest priority to the highest: the default asset, the
// override asset, then the chooser table. The lower ones stay in place, so a wrong order would
// show up as a foreign montage.
TEST_F(CharacterAIBaseQiDrainPairTest, TheChooserAndTheOverrideAssetAnswerFirst)
{
    UDACharacterFSM* Default = Data({{1, {}}});
    UDACharacterFSM* Override = Data({{1, {}}});
    Enemy->ConfigAIAnimMontages = Default;
    Enemy->OverrideConfigAIAnimMontages = Override;
    const FGameplayTagContainer None;
    QiDrainPairChoice Choice;

    ASSERT_TRUE(Enemy->ChooseQiDrainPairAnimation(Front, None, false, Choice));
    EXPECT_EQ(ChosenIndex(*Default, Choice), 0) << "the override asset waits for bOverrideAnimMontages";

    Enemy->bOverrideAnimMontages = true;
    ASSERT_TRUE(Enemy->ChooseQiDrainPairAnimation(Front, None, false, Choice));
    EXPECT_EQ(ChosenIndex(*Override, Choice), 0);

    // The override flag stays on while the list is emptied, so the answer has to come from the
    // default asset again.
    Override->QiDrainPairAnimations.Reset();
    ASSERT_TRUE(Enemy->ChooseQiDrainPairAnimation(Front, None, false, Choice));
    EXPECT_EQ(ChosenIndex(*Default, Choice), 0) << "an override without an answer falls back";

    UQiDrainPairAnimationData* Pair = NewObject<UQiDrainPairAnimationData>();
    Pair->AnimMontage = NewObject<UAnimMontage>();
    Pair->PairMontage = NewObject<UAnimMontage>();
    // The predicate captures this by reference and copies the parameters into it at evaluation. It
    // therefore has to live as long as the table is being asked.
    AIQiDrainPairAnimationChooserParams Asked;
    UChooserTable* Table = NewObject<UChooserTable>();
    // The predicate accepts any request, so the row always answers; its real job is to record what
    // the enemy passes to the chooser.
    Table->AddRow(Pair).Predicates.Add(
        [&Asked](const FChooserEvaluationContext& Context)
        {
            Asked = *Context.GetParam<AIQiDrainPairAnimationChooserParams>();
            return true;
        });
    Enemy->AnimationChooserComponent->GetQiDrainChooserTable = Table;
    const FGameplayTagContainer Filter = Tags({TAG_QiDrainFilter_DeathBlow});

    ASSERT_TRUE(Enemy->ChooseQiDrainPairAnimation(Back, Filter, true, Choice));
    EXPECT_EQ(Choice.AnimMontage, Pair->AnimMontage);
    EXPECT_EQ(Choice.PairMontage, Pair->PairMontage);
    // The test sets no direction on the pair data, and the choice reports the requested Back. The
    // follow-up is kept as well, unlike with montage data that has no entry facing that way.
    EXPECT_EQ(Choice.Direction, Back);
    EXPECT_FALSE(Choice.bUseHurtOrDeadAnimation) << "the chooser's own flag";
    EXPECT_FALSE(Choice.bDropFollowUpTarget);
    EXPECT_EQ(Asked.QiDrainDirection, Back);
    EXPECT_TRUE(Asked.FilterTags.HasTagExact(TAG_QiDrainFilter_DeathBlow));

    // With chooser data the flag follows the asset, so switching it on changes the next choice.
    // Montage data entries set it regardless.
    Pair->bUseHurtOrDeadAnimation = true;
    ASSERT_TRUE(Enemy->ChooseQiDrainPairAnimation(Front, Filter, false, Choice));
    EXPECT_TRUE(Choice.bUseHurtOrDeadAnimation);
}

// Checks that unusable content makes the choice return false instead of handing out half a pair.
// The cases ask with a follow-up, so dropping the direction limit must not produce an answer
// either.
TEST_F(CharacterAIBaseQiDrainPairTest, BadContentGivesNoPairAnimation)
{
    struct FCase
    {
        const char* Name;
        TFunction<void()> Arrange;
    };
    const FCase Cases[] = {
        {"no montage data", [&] { Enemy->ConfigAIAnimMontages = nullptr; }},
        {"an empty list", [&] { Enemy->ConfigAIAnimMontages = Data({}); }},
        {"several entries and no weight above 0",
         [&] {
             // With two entries a weighted draw is needed, and neither 0 nor -2 can take part in
             // it, so nothing is left to pick.
             Enemy->ConfigAIAnimMontages = Data({{0, {}}, {-2, {}}});
         }},
        {"an entry without the enemy's montage",
         [&]
         {
             Enemy->ConfigAIAnimMontages = Data({{1, {}}});
             Enemy->ConfigAIAnimMontages->QiDrainPairAnimations[0].PairMontage = nullptr;
         }},
        {"a chooser answer without the player's montage",
         [&]
         {
             // The montage data is valid here on purpose. The chooser's row has no predicates and
             // answers, and its missing player montage ends the choice; there is no fallback to
             // the montage data.
             Enemy->ConfigAIAnimMontages = Data({{1, {}}});
             UChooserTable* Table = NewObject<UChooserTable>();
             UQiDrainPairAnimationData* Pair = NewObject<UQiDrainPairAnimationData>();
             Pair->PairMontage = NewObject<UAnimMontage>();
             Table->AddRow(Pair);
             Enemy->AnimationChooserComponent->GetQiDrainChooserTable = Table;
         }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Enemy->AnimationChooserComponent->GetQiDrainChooserTable = nullptr;
        Case.Arrange();
        QiDrainPairChoice Choice;
        EXPECT_FALSE(Enemy->ChooseQiDrainPairAnimation(Front, FGameplayTagContainer(), true, Choice));
    }
    // The last case leaves a chooser table behind, which would answer before the montage data in
    // the check below.
    Enemy->AnimationChooserComponent->GetQiDrainChooserTable = nullptr;
    UDACharacterFSM* Lone = Data({{0, {}}});
    Enemy->ConfigAIAnimMontages = Lone;
    QiDrainPairChoice Choice;
    EXPECT_TRUE(Enemy->ChooseQiDrainPairAnimation(Front, FGameplayTagContainer(), false, Choice))
        << "a lone entry is the any-entry answer whatever its weight";
}

// Starts from a lethal hit in the room's final moment, where the answer is the finishing tag, and
// lets each case change one condition. Rank decides before the room does: an Elite or Boss gets
// the death blow tag even without a room or as its last enemy.
TEST_F(CharacterAIBaseQiDrainPairTest, ALethalDrainTagsDeathBlowsAndTheRoomsLastEnemy)
{
    const FGameplayTag DeathBlow = TAG_QiDrainFilter_DeathBlow;
    const FGameplayTag Finishing = TAG_QiDrainFilter_CombatRoomFinishing;
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    ASSERT_NE(Room, nullptr);
    ACharacterAIBase* Other = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Other, nullptr);
    // Two waves, the last one spawning three enemies.
    Room->CombatRoomData.WaveList = {::Wave(), ::Wave()};
    // Three spawns in the last wave allow a half-finished state: a SpawnedInEntry of 3 means the
    // wave is done, while 2 means one enemy is still to come, so killing the only living one does
    // not finish the room.
    Room->CombatRoomData.WaveList[1].SpawnParameters.SetNum(1);
    Room->CombatRoomData.WaveList[1].SpawnParameters[0].SpawnAmount = 3;

    struct FCase
    {
        const char* Name;
        // Takes the damage by reference because one case alters the hit itself, while others alter
        // the enemy or the room.
        TFunction<void(DamageProperty&)> Arrange;
        bool bInRoom;
        FGameplayTag Expected;
    };
    const FCase Cases[] = {
        {"a hit that does not kill has no tag", [&](DamageProperty&) { Enemy->SetHitPoint(500.0f); }, false,
         FGameplayTag()},
        {"a hit the enemy would block kills nothing",
         [](DamageProperty& Damage) { Damage.AttackType = EAttackType::Normal; }, false, FGameplayTag()},
        {"no room: finishing", [](DamageProperty&) {}, false, Finishing},
        {"an Elite always gets the death blow",
         [&](DamageProperty&) { Enemy->EnemyRank = EEnemyRank::Elite; }, false, DeathBlow},
        {"a Boss in the room's last moment too",
         [&](DamageProperty&) { Enemy->EnemyRank = EEnemyRank::Boss; }, true, DeathBlow},
        {"the last living enemy of the last wave: finishing", [](DamageProperty&) {}, true, Finishing},
        {"another living member: death blow", [&](DamageProperty&) { Room->SpawnedMembers.Add(Other); }, true,
         DeathBlow},
        {"another member that is dead: finishing",
         [&](DamageProperty&)
         {
             Room->SpawnedMembers.Add(Other);
             Other->SetHitPoint(0.0f);
         },
         true, Finishing},
        {"the last wave still spawns: death blow",
         [&](DamageProperty&) { Room->SpawnWaves[1]->SpawnedInEntry = 2; }, true, DeathBlow},
        {"not the last wave: death blow", [&](DamageProperty&) { Room->CurrentWaveIndex = 0; }, true,
         DeathBlow},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A drain hit is unblockable; the idle enemy guards against anything else.
        DamageProperty Damage;
        // Against the 50 hit points set below, 100 damage kills. The first case raises the enemy
        // to 500, so the same hit leaves it alive and yields an empty tag.
        Damage.AttackDamage = 100.0f;
        Damage.AttackType = EAttackType::Unblock;
        Enemy->EnemyRank = EEnemyRank::General;
        Enemy->SetMaxHitPoint(1000.0f);
        Enemy->SetHitPoint(50.0f);
        Other->SetMaxHitPoint(100.0f);
        Other->SetHitPoint(100.0f);
        // The cases share the enemy, the other member and the room, so whatever one of them
        // changed is put back here. The waves are initialised before SpawnWaves[1] is used, and
        // Arrange runs last so that its change is not overwritten.
        Room->OnInitSpawnWaves();
        Room->CurrentWaveIndex = 1;
        Room->SpawnWaves[1]->SpawnedInEntry = 3;
        Room->SpawnedMembers = {Enemy};
        Case.Arrange(Damage);

        // Without bInRoom the enemy is still listed in the room's SpawnedMembers, but null is
        // passed, so the result depends on the room argument alone.
        EXPECT_EQ(Enemy->GetQiDrainFinishFilterTag(Damage, Case.bInRoom ? Room : nullptr), Case.Expected);
    }
}
