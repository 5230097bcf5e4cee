/*
 * Checks two things: how GetDeadAnimMontage turns a hit's level and directions into a death
 * montage and a push-back, and when a named montage entry counts as valid. The fixture names each
 * montage after the list or map that holds it, so the returned name and distance together tell
 * which branch answered. The pick within a list is random, so each test that picks keeps a
 * scripted random source alive around the call.
 */
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/GameCore/Types/HitModelTypes.h"

#include "Animation/AnimMontage.h"
#include "Tests/ScriptedRandom.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Death montages named by their list: each list holds a first and a last entry, each list has its
// own push-back distance, and the directional entries of the normal and heavy fronts bring their
// own push-back (the heavy map has no Right entry; the knock-down back list is empty).
class DACharacterFSMDeathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Asset = NewObject<UDACharacterFSM>();
        Fill(Asset->DeadNormalFront, TEXT("NormalFront"));
        Fill(Asset->DeadNormalLeft, TEXT("NormalLeft"));
        Fill(Asset->DeadNormalRight, TEXT("NormalRight"));
        Fill(Asset->DeadNormalBack, TEXT("NormalBack"));
        Fill(Asset->DeadHeavyFront, TEXT("HeavyFront"));
        Fill(Asset->DeadHeavyBack, TEXT("HeavyBack"));
        Fill(Asset->DeadKnockDownFront, TEXT("KnockDownFront"));
        Asset->DirectionalDeadNormalFront.Add(ESimpleDirection::Right, Entry(TEXT("NormalDirRight"), 70.0f));
        Asset->DirectionalDeadNormalFront.Add(ESimpleDirection::Left, Entry(TEXT("NormalDirLeft"), 60.0f));
        Asset->DirectionalDeadHeavyFront.Add(ESimpleDirection::Left, Entry(TEXT("HeavyDirLeft"), 50.0f));
        // The list distances 1, 2 and 3 share no value with the entries' own 50, 60 and 70, so a
        // distance alone shows whether the level or the entry supplied it.
        Asset->DeadNormalPushBackVelocity.PushBackDistance = 1.0f;
        Asset->DeadHeavyPushBackVelocity.PushBackDistance = 2.0f;
        Asset->DeadKnockDownPushBackVelocity.PushBackDistance = 3.0f;
    }
    void TearDown() override
    {
        // The montages were created inside the asset, so they are marked before it. The fixture's
        // plain pointers do not keep objects alive; marking lets a later collection reclaim them.
        for (UAnimMontage* Montage : Montages)
        {
            Montage->MarkAsGarbage();
        }
        Asset->MarkAsGarbage();
    }

    // A negative distance means the entry has no push-back of its own. With 70 the override flag
    // is set and 70 must be returned; with the default the flag stays clear but -1 is still
    // stored, so a result of -1 would show that the flag was ignored.
    AnimMontageWithPushBackVelocity Entry(const TCHAR* Name, float OwnPushBack = -1.0f)
    {
        AnimMontageWithPushBackVelocity Result;
        Result.AnimationMontage = NewObject<UAnimMontage>(Asset, FName(Name));
        Montages.Add(Result.AnimationMontage);
        Result.bIsOverridePushBackDistance = OwnPushBack >= 0.0f;
        Result.PushBackVelocity.PushBackDistance = OwnPushBack;
        return Result;
    }
    // The order matters: "NormalFront" adds NormalFrontFirst at index 0 and NormalFrontLast at
    // index 1, which is how the tests see which end of the list the scripted random chose.
    void Fill(UDACharacterFSM::FMontageList& List, const FString& Name)
    {
        List.Add(Entry(*(Name + TEXT("First"))));
        List.Add(Entry(*(Name + TEXT("Last"))));
    }

    UDACharacterFSM* Asset = nullptr;
    TArray<UAnimMontage*> Montages;
};
} // namespace

TEST_F(DACharacterFSMDeathTest, TheHitsLevelAndDirectionPickTheDeathMontage)
{
    // DamageDirection selects the list, and HitDirection refines a Forward hit only: Left with
    // FrontRight still expects NormalLeftLast. Level None is expected to act like Normal, and
    // direction None like Backward. A back-side HitDirection matches no directional entry, so
    // Forward with BackRight ends in the front list with distance 1.
    struct Case
    {
        EKnockbackLevel Level;
        ESimpleDirection Direction;
        EHitDirection HitDirection;
        const TCHAR* Montage; // "" for none
        float PushBack;
    };
    // The random pick always takes the last entry of a list.
    const Case Cases[] = {
        {EKnockbackLevel::Normal, ESimpleDirection::Forward, EHitDirection::FrontRight,
         TEXT("NormalDirRight"), 70.0f},
        {EKnockbackLevel::None, ESimpleDirection::Forward, EHitDirection::FrontLeft, TEXT("NormalDirLeft"),
         60.0f},
        {EKnockbackLevel::Normal, ESimpleDirection::Forward, EHitDirection::BackRight,
         TEXT("NormalFrontLast"), 1.0f},
        {EKnockbackLevel::Normal, ESimpleDirection::Left, EHitDirection::FrontRight, TEXT("NormalLeftLast"),
         1.0f},
        {EKnockbackLevel::Normal, ESimpleDirection::Right, EHitDirection::None, TEXT("NormalRightLast"),
         1.0f},
        {EKnockbackLevel::Normal, ESimpleDirection::Backward, EHitDirection::None, TEXT("NormalBackLast"),
         1.0f},
        {EKnockbackLevel::Normal, ESimpleDirection::None, EHitDirection::None, TEXT("NormalBackLast"), 1.0f},
        {EKnockbackLevel::Heavy, ESimpleDirection::Forward, EHitDirection::FrontLeft, TEXT("HeavyDirLeft"),
         50.0f},
        // The heavy map has no Right entry: the front list answers.
        {EKnockbackLevel::Heavy, ESimpleDirection::Forward, EHitDirection::FrontRight, TEXT("HeavyFrontLast"),
         2.0f},
        {EKnockbackLevel::Heavy, ESimpleDirection::Backward, EHitDirection::FrontLeft, TEXT("HeavyBackLast"),
         2.0f},
        {EKnockbackLevel::Heavy, ESimpleDirection::Left, EHitDirection::None, TEXT("HeavyFrontLast"), 2.0f},
        // An empty knock-down back list falls back to the front; without a map, no direction pick.
        {EKnockbackLevel::KnockDown, ESimpleDirection::Backward, EHitDirection::None,
         TEXT("KnockDownFrontLast"), 3.0f},
        {EKnockbackLevel::KnockDown, ESimpleDirection::Forward, EHitDirection::FrontRight,
         TEXT("KnockDownFrontLast"), 3.0f},
    };
    // Random is not passed to the call; it takes effect by being alive, so it must stay in scope
    // for the whole loop.
    FScriptedRandom Random({FScriptedRandom::One});
    for (const Case& C : Cases)
    {
        DamageProperty Prop;
        Prop.KnockbackLevel = C.Level;
        Prop.DamageDirection = C.Direction;
        Prop.HitDirection = C.HitDirection;
        // Both outputs are created anew for each case, so a result left from the case before
        // cannot satisfy the checks.
        UAnimMontage* Montage = nullptr;
        PushBackVelocity PushBack;
        Asset->GetDeadAnimMontage(Prop, Montage, PushBack);
        SCOPED_TRACE(testing::Message() << "level " << int32(C.Level) << ", direction " << int32(C.Direction)
                                        << ", hit " << int32(C.HitDirection));
        // This stops the test instead of continuing, because the next check dereferences the
        // montage.
        ASSERT_NE(Montage, nullptr);
        EXPECT_EQ(Montage->GetName(), FString(C.Montage));
        EXPECT_EQ(PushBack.PushBackDistance, C.PushBack);
    }
}

TEST_F(DACharacterFSMDeathTest, TheOverriddenDirectionWinsAndAnEmptyListGivesNoMontage)
{
    // Zero selects the first entry of a list, the opposite end from the test above.
    FScriptedRandom Random({FScriptedRandom::Zero});
    DamageProperty Prop;
    Prop.KnockbackLevel = EKnockbackLevel::Normal;
    Prop.DamageDirection = ESimpleDirection::Forward;
    // Without the override, Forward with FrontLeft would give NormalDirLeft and 60. With it the
    // hit counts as Right, and the FrontLeft hit direction no longer matters.
    Prop.bIsOverrideDamageDirection = true;
    Prop.OverrideDamageDirection = ESimpleDirection::Right;
    Prop.HitDirection = EHitDirection::FrontLeft;
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    Asset->GetDeadAnimMontage(Prop, Montage, PushBack);
    ASSERT_NE(Montage, nullptr);
    EXPECT_EQ(Montage->GetName(), FString(TEXT("NormalRightFirst")));

    // Montage still points at NormalRightFirst here, so the null result proves that the call
    // clears its output. An empty right list does not fall back to the front, unlike the empty
    // knock-down back list.
    Asset->DeadNormalRight.Reset();
    Asset->GetDeadAnimMontage(Prop, Montage, PushBack);
    EXPECT_EQ(Montage, nullptr);
}

TEST(AnimMontageName, IsValidOnlyWithANameAndAMontage)
{
    // The same montage goes into both slots below, so only the slot it sits in can change the
    // answer.
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    AnimMontageNameWithProjectileReacting Named;
    EXPECT_FALSE(Named.IsValid());
    Named.Name = FName(TEXT("Stagger"));
    EXPECT_FALSE(Named.IsValid()) << "a name without a montage";
    Named.ProjectileMontageWithPushBackVelocity.AnimationMontage = Montage;
    EXPECT_FALSE(Named.IsValid()) << "the projectile montage does not count";
    Named.MontageWithPushBackVelocity.AnimationMontage = Montage;
    EXPECT_TRUE(Named.IsValid());
    // Taking the name away while both montages stay set shows that the name is required on its own
    // account.
    Named.Name = NAME_None;
    EXPECT_FALSE(Named.IsValid()) << "a montage without a name";
    Montage->MarkAsGarbage();
}
