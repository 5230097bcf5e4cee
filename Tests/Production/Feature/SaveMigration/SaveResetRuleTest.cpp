// Save reset rules: what each rule takes away and refunds in the main save, what it reports, and
// which settings fail the step.
#include "Feature/SaveMigration/SaveResetRule.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "Feature/SaveMigration/SaveResetRule_ForceEndActiveRun.h"
#include "Feature/SaveMigration/SaveResetRule_RefundRemovedSkill.h"
#include "Feature/SaveMigration/SaveResetRule_RefundShopSkill.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
FGameplayTag Tag(const TCHAR* Name)
{
    return FGameplayTag::RequestGameplayTag(FName(Name));
}

// The skill that the rules act on. Other is the control: it sits in the same lists and has to
// survive.
const TCHAR* const Removed = TEXT("Character.Type.Fire");
const TCHAR* const Other = TEXT("AI.GetDeflect");

// Filled by position in the case table: {true, false, 100, 30} is an owned, permanent skill, 100
// Exp and a recorded payment of 30. bTemporary has no effect when bOwned is false.
struct FSaveSetup
{
    bool bOwned = false;
    bool bTemporary = false;
    // -1: no Exp entry.
    int32 Exp = -1;
    // -1: no recorded payment.
    int32 Payment = -1;
};

// Builds a save with the removed skill spread over the places a rule has to clean. The other skill
// is owned in all setups, so a rule that clears too much is noticed.
UMainSaveGame* MakeSave(const FSaveSetup& Setup)
{
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    ::CharacterProgressionData& Progression = Save->CharacterProgressionData;
    ::SkillCharacterData& Skills = Progression.SkillCharacterData;
    Skills.OwnedSkills.Add({Tag(Other), 1, false, false});
    if (Setup.bOwned)
    {
        Skills.OwnedSkills.Add({Tag(Removed), 2, Setup.bTemporary, false});
        // The skill stands twice in this list and in the passive list, so removing just the first
        // match would fail the test.
        Skills.EquippedInstantSkills = {Tag(Removed), Tag(Removed)};
        Skills.EquippedIgniteSkills = {Tag(Other), Tag(Removed), FGameplayTag()};
        Skills.EquippedPassiveSkills = {Tag(Removed), Tag(Other), Tag(Removed)};
        // Four places, two of them empty. A rule has to empty the place it clears and not shorten
        // the list.
        Skills.EquippedCharmPassiveSkills = {Tag(Other), Tag(Removed), FGameplayTag(), FGameplayTag()};
    }
    // Zero would still create an entry; only a negative value leaves Exp out.
    if (Setup.Exp >= 0)
    {
        Progression.Currencies.Add(EPlayerCurrencyType::Exp, Setup.Exp);
    }
    // A second currency that no rule may touch. The test expects the 7 to be there afterwards.
    Progression.Currencies.Add(EPlayerCurrencyType::RunExp, 7);
    if (Setup.Payment >= 0)
    {
        Progression.StageRunProgression.SkillPermanentPayments.Add(Tag(Removed), Setup.Payment);
    }
    // Filled even when the skill is not owned, and with the removed skill twice. After the shop
    // rule only the other skill may be left.
    Progression.StageRunProgression.UnlockedShopSkills = {Tag(Removed), Tag(Other), Tag(Removed)};
    return Save;
}

int32 ExpOf(const UMainSaveGame& Save)
{
    const int32* Exp = Save.CharacterProgressionData.Currencies.Find(EPlayerCurrencyType::Exp);
    return Exp ? *Exp : -1;
}

// A null name gives an empty tag, a setting the rule has to refuse. The signature is the same as
// that of MakeShopRule, so the case table can hold either one.
USaveResetRule* MakeRemovedSkillRule(const TCHAR* SkillTag, int32 Cost)
{
    USaveResetRule_RefundRemovedSkill* Rule = NewObject<USaveResetRule_RefundRemovedSkill>();
    Rule->SkillTag = SkillTag ? Tag(SkillTag) : FGameplayTag();
    Rule->UnlockCost = Cost;
    return Rule;
}

// The price is what the rule refunds for an owned skill. A recorded payment is refunded on top of
// it.
USaveResetRule* MakeShopRule(const TCHAR* SkillTag, int32 Price)
{
    USaveResetRule_RefundShopSkill* Rule = NewObject<USaveResetRule_RefundShopSkill>();
    Rule->ShopSkillTag = SkillTag ? Tag(SkillTag) : FGameplayTag();
    Rule->OriginalPrice = Price;
    return Rule;
}
} // namespace

TEST(SaveResetRule, RefundsAndRemovals)
{
    struct FCase
    {
        const char* Name;
        FSaveSetup Setup;
        // Also used after the rule has run, to tell the shop cases from the others.
        USaveResetRule* (*MakeRule)(const TCHAR*, int32);
        const TCHAR* RuleTag;
        int32 Amount;
        bool bResult;
        int32 ExpectedExp;
        const TCHAR* ExpectedReason; // null: no report entry
    };
    // A removed skill refunds its cost: 100 + 40 = 140. A shop skill refunds price and payment
    // separately: owned and paid gives 100 + 25 + 30 = 155, paid only 130, owned only 125. A
    // temporary skill or a cost of zero refunds and reports nothing, yet the skill is still
    // removed. A negative amount or an empty tag fails with Exp unchanged, even with a payment of
    // 30 on record.
    const FCase Cases[] = {
        {"removed skill owned",
         {true, false, 100, -1},
         MakeRemovedSkillRule,
         Removed,
         40,
         true,
         140,
         TEXT("Refund for removed skill Character.Type.Fire")},
        {"removed skill, no Exp entry yet",
         {true, false, -1, -1},
         MakeRemovedSkillRule,
         Removed,
         40,
         true,
         40,
         TEXT("Refund for removed skill Character.Type.Fire")},
        {"removed skill not owned",
         {false, false, 100, -1},
         MakeRemovedSkillRule,
         Removed,
         40,
         true,
         100,
         nullptr},
        {"removed skill temporary",
         {true, true, 100, -1},
         MakeRemovedSkillRule,
         Removed,
         40,
         true,
         100,
         nullptr},
        {"removed skill free", {true, false, 100, -1}, MakeRemovedSkillRule, Removed, 0, true, 100, nullptr},
        {"removed skill negative cost",
         {true, false, 100, -1},
         MakeRemovedSkillRule,
         Removed,
         -1,
         false,
         100,
         nullptr},
        {"removed skill empty tag",
         {true, false, 100, -1},
         MakeRemovedSkillRule,
         nullptr,
         40,
         false,
         100,
         nullptr},
        {"shop skill owned and paid",
         {true, false, 100, 30},
         MakeShopRule,
         Removed,
         25,
         true,
         155,
         TEXT("Refund for Character.Type.Fire")},
        {"shop skill paid, no longer owned",
         {false, false, 100, 30},
         MakeShopRule,
         Removed,
         25,
         true,
         130,
         TEXT("Refund for Character.Type.Fire")},
        {"shop skill owned, no payment",
         {true, false, 100, -1},
         MakeShopRule,
         Removed,
         25,
         true,
         125,
         TEXT("Refund for Character.Type.Fire")},
        {"shop skill neither paid nor owned",
         {false, false, 100, -1},
         MakeShopRule,
         Removed,
         25,
         true,
         100,
         nullptr},
        {"shop skill temporary", {true, true, 100, -1}, MakeShopRule, Removed, 25, true, 100, nullptr},
        {"shop skill negative price", {true, false, 100, 30}, MakeShopRule, Removed, -5, false, 100, nullptr},
        {"shop skill empty tag", {true, false, 100, 30}, MakeShopRule, nullptr, 25, false, 100, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        UMainSaveGame* Save = MakeSave(Case.Setup);
        // A new context for each case, so the report entries counted below come from this rule
        // alone.
        FSaveMigrationContext Context;
        Context.MainSave = Save;
        Context.CurrentStepVersion = TEXT("0.9.2.0");
        USaveResetRule* Rule = Case.MakeRule(Case.RuleTag, Case.Amount);

        EXPECT_EQ(Rule->Apply(Context), Case.bResult) << Case.Name;
        // Checked for failing rules as well: they must not have paid out anything before they gave
        // up.
        EXPECT_EQ(ExpOf(*Save), Case.ExpectedExp) << Case.Name;
        EXPECT_EQ(*Save->CharacterProgressionData.Currencies.Find(EPlayerCurrencyType::RunExp), 7)
            << Case.Name;
        if (Case.ExpectedReason)
        {
            // Price and payment together make one entry. The 155 case reports a single refund of
            // 55.
            ASSERT_EQ(Context.ReportEntries.Num(), 1) << Case.Name;
            EXPECT_EQ(Context.ReportEntries[0].StepVersion, FString(TEXT("0.9.2.0"))) << Case.Name;
            EXPECT_EQ(Context.ReportEntries[0].Description.ToString(), FString(Case.ExpectedReason))
                << Case.Name;
            // A missing Exp entry is -1 in the setup but counts as a balance of 0. The case
            // without an entry therefore expects 40 - 0 = 40 and not 41.
            EXPECT_EQ(Context.ReportEntries[0].RefundedExp, Case.ExpectedExp - FMath::Max(Case.Setup.Exp, 0))
                << Case.Name;
        }
        else
        {
            EXPECT_TRUE(Context.ReportEntries.IsEmpty()) << Case.Name;
        }
        // The lists are checked only when the rule succeeded; for a failed rule the test looks at
        // Exp and the report.
        if (Case.bResult)
        {
            // Whatever was refunded, the skill is gone from every list; the other skill stays.
            const ::SkillCharacterData& Skills = Save->CharacterProgressionData.SkillCharacterData;
            EXPECT_FALSE(Skills.IsOwnedSkill(Tag(Removed))) << Case.Name;
            EXPECT_TRUE(Skills.IsOwnedSkill(Tag(Other))) << Case.Name;
            EXPECT_FALSE(Skills.EquippedInstantSkills.Contains(Tag(Removed))) << Case.Name;
            EXPECT_FALSE(Skills.EquippedPassiveSkills.Contains(Tag(Removed))) << Case.Name;
            EXPECT_FALSE(Skills.EquippedCharmPassiveSkills.Contains(Tag(Removed))) << Case.Name;
            // The charm slots keep their four places; a removal only empties one.
            EXPECT_EQ(Skills.EquippedCharmPassiveSkills.Num(), 4) << Case.Name;
            EXPECT_EQ(Skills.EquippedIgniteSkills.Find(Tag(Removed)), INDEX_NONE) << Case.Name;
        }
        // The payment record and the unlocked list belong to the shop rule, so they are not
        // checked for the other one. The record has to go once it is paid back, and both copies of
        // the skill leave the list.
        if (Case.MakeRule == MakeShopRule && Case.bResult)
        {
            const StageRunProgressionData& StageRun = Save->CharacterProgressionData.StageRunProgression;
            EXPECT_FALSE(StageRun.SkillPermanentPayments.Contains(Tag(Removed))) << Case.Name;
            EXPECT_EQ(StageRun.UnlockedShopSkills, TArray<FGameplayTag>({Tag(Other)})) << Case.Name;
        }
    }
}

TEST(SaveResetRule, RulesWithoutAMainSaveFail)
{
    // The main save is left unset. Tag and amount are valid, so the missing save is the reason for
    // the failure and not a bad setting.
    FSaveMigrationContext Context;
    EXPECT_FALSE(MakeRemovedSkillRule(Removed, 10)->Apply(Context));
    EXPECT_FALSE(MakeShopRule(Removed, 10)->Apply(Context));
    // The context itself refuses a refund when there is no save to pay it into.
    EXPECT_FALSE(Context.AddRefund(10, FText::FromString(TEXT("x"))));
}

TEST(SaveResetRule, EndingTheRunsIsReportedOncePerMigration)
{
    // No main save is set here either, and the rule still succeeds: it needs only the context.
    FSaveMigrationContext Context;
    Context.CurrentStepVersion = TEXT("0.9.1.0");
    // Two separate rule objects share one context, as when two rules of a migration both end the
    // runs. The second has to succeed too, but without another entry.
    for (int32 Rule = 0; Rule < 2; ++Rule)
    {
        EXPECT_TRUE(NewObject<USaveResetRule_ForceEndActiveRun>()->Apply(Context));
    }
    // The rule marks both run saves for deletion in the context.
    EXPECT_TRUE(Context.bDeleteStageRunSave);
    EXPECT_TRUE(Context.bDeleteRunSave);
    ASSERT_EQ(Context.ReportEntries.Num(), 1);
    EXPECT_EQ(Context.ReportEntries[0].Description.ToString(),
              FString(TEXT("The run in progress was ended by the update")));
    // The entry only informs the player; ending a run pays nothing back.
    EXPECT_EQ(Context.ReportEntries[0].RefundedExp, 0);
}
