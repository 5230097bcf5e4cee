/*
 * Checks how the player's animation data asset picks montages for deflects, landings and tagged
 * special hits, without a world or a player. Each test fills AnimationAssets directly and then
 * asks the getters what they would play. SwapAnimationAssets lays a second set over the edited
 * one, and ResetAnimationAssets takes it away again, so several tests compare results before,
 * during and after a swap. The fixture makes a new asset for each test and fixes the random seed,
 * which makes the draws repeatable.
 */
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Animation/AnimMontage.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "GameplayTagContainer.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// One data asset and its montages; the random source seeded and restored after each case.
class DAPlayerFSMTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FMath::RandInit(42);
        Data = Keep(NewObject<UDAPlayerFSM>());
    }
    void TearDown() override
    {
        FMath::ResetRandomGenerator();
        // Everything passed through Keep is marked here, the data asset included, so objects from
        // one test can be collected and don't pile up over the run.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Returns the pointer it was given, so a creation can be wrapped in place. Objects made
    // without it are not marked in TearDown.
    template <class T> T* Keep(T* Object)
    {
        Garbage.Add(Object);
        return Object;
    }
    UAnimMontage* Montage() { return Keep(NewObject<UAnimMontage>()); }
    // Leaving out Heavy gives an entry whose heavy montage is null, the case in which a heavy hit
    // has to take the normal one.
    static AnimationDeflect Deflect(UAnimMontage* Normal, UAnimMontage* Heavy = nullptr)
    {
        AnimationDeflect Out;
        Out.NormalDeflectMontage.AnimationMontage = Normal;
        Out.HeavyDeflectMontage.AnimationMontage = Heavy;
        return Out;
    }
    static DamageProperty Hit(EHitDirection Direction, EAttackType Type = EAttackType::Normal)
    {
        DamageProperty Out;
        Out.HitDirection = Direction;
        Out.AttackType = Type;
        return Out;
    }
    // Runs one deflect lookup and returns its montage, or null if none was found. Stream may be
    // null; passing the same one to several calls carries its shuffle bag from draw to draw.
    UAnimMontage* DeflectFor(const DamageProperty& Damage, PushBackVelocity* OutPushBack = nullptr,
                             UniqueRandomIndex* Stream = nullptr) const
    {
        UAnimMontage* Out = nullptr;
        PushBackVelocity PushBack;
        const bool bFound = Data->GetDeflectMontage(Stream, Damage, Out, PushBack);
        // The return value and the montage must agree on every lookup, so each test that goes
        // through this helper checks that too.
        EXPECT_EQ(bFound, Out != nullptr);
        if (OutPushBack)
        {
            *OutPushBack = PushBack;
        }
        return Out;
    }

    UDAPlayerFSM* Data = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

TEST_F(DAPlayerFSMTest, DeflectTriesTheDirectionKeysOfTheHitInOrder)
{
    UAnimMontage* BackLeft = Montage();
    UAnimMontage* FrontLeft = Montage();
    Data->AnimationAssets.DeflectSuperGlidingMontages.Add(EHitDirection::BackLeft, Deflect(BackLeft));
    struct Case
    {
        EHitDirection Direction;
        bool bWithFrontLeft;
        UAnimMontage* Expected;
    };
    // The row order matters: FrontLeft is added by the first row that asks for it and stays in the
    // map, so the rows without it have to come first. Adding it again in later rows replaces the
    // value under the same key.
    const Case Cases[] = {
        {EHitDirection::FrontRight, false, BackLeft}, // FrontRight, BackRight, FrontLeft, BackLeft...
        {EHitDirection::FrontLeft, false, nullptr},   // FrontLeft only
        {EHitDirection::None, false, nullptr},
        {EHitDirection::BackRight, false, BackLeft},
        {EHitDirection::Left, false, nullptr},
        {EHitDirection::FrontRight, true, FrontLeft}, // FrontLeft comes before BackLeft
        {EHitDirection::BackLeft, true, BackLeft},
        {EHitDirection::Right, true, FrontLeft},
        {EHitDirection::None, true, FrontLeft},
    };
    for (const Case& C : Cases)
    {
        if (C.bWithFrontLeft)
        {
            Data->AnimationAssets.DeflectSuperGlidingMontages.Add(EHitDirection::FrontLeft,
                                                                  Deflect(FrontLeft));
        }
        EXPECT_EQ(DeflectFor(Hit(C.Direction)), C.Expected)
            << "from " << static_cast<int>(C.Direction) << " with FrontLeft " << C.bWithFrontLeft;
    }
}

TEST_F(DAPlayerFSMTest, DeflectKeyThatComesAgainDrawsItsVariantAgain)
{
    // Half of the shuffle bag is empty. FrontRight tries its own key three times in a row, so one
    // of the draws always finds the montage; FrontLeft tries its key once, so every other draw of
    // the bag comes up empty.
    UAnimMontage* Variant = Montage();
    AnimationDeflect Entry = Deflect(Variant);
    // The entry now has two variants, the montage and a null, so each full bag gives one of each.
    // Even if one bag ends with the null and the next begins with it, the third draw is the
    // montage.
    Entry.NormalDeflectMontage.AnimationMontageVariations.Add(nullptr);
    Data->AnimationAssets.DeflectSuperGlidingMontages.Add(EHitDirection::FrontRight, Entry);
    UniqueRandomIndex Stream;
    for (int32 Draw = 0; Draw < 6; ++Draw)
    {
        EXPECT_EQ(DeflectFor(Hit(EHitDirection::FrontRight), nullptr, &Stream), Variant);
    }
    Data->AnimationAssets.DeflectSuperGlidingMontages.Reset();
    Data->AnimationAssets.DeflectSuperGlidingMontages.Add(EHitDirection::FrontLeft, Entry);
    // A new stream starts with a full bag. Six draws then empty three bags of two, which gives
    // exactly three nulls whatever order each bag is in.
    UniqueRandomIndex FreshStream;
    int32 Empty = 0;
    for (int32 Draw = 0; Draw < 6; ++Draw)
    {
        Empty += DeflectFor(Hit(EHitDirection::FrontLeft), nullptr, &FreshStream) == nullptr ? 1 : 0;
    }
    EXPECT_EQ(Empty, 3);
}

TEST_F(DAPlayerFSMTest, DeflectPicksHeavyOnlyWhenSetAndThePushBackOfItsSet)
{
    UAnimMontage* Normal = Montage();
    UAnimMontage* Heavy = Montage();
    UAnimMontage* Projectile = Montage();
    UDAPlayerFSM::FAnimationAssets& Edited = Data->AnimationAssets;
    // This push-back belongs to the whole set. An entry without its own override reports it, hence
    // the 30 expected for the normal montage below.
    Edited.DeflectInAirPushBackVelocity.PushBackDistance = 30.0f;
    Edited.DeflectSuperGlidingMontages.Add(EHitDirection::FrontLeft, Deflect(Normal));
    AnimationDeflect WithOverride = Deflect(Projectile);
    WithOverride.NormalDeflectMontage.bIsOverridePushBackDistance = true;
    WithOverride.NormalDeflectMontage.PushBackVelocity.PushBackDistance = 75.0f;
    Edited.DeflectProjectileSuperGlidingMontages.Add(EHitDirection::FrontLeft, WithOverride);

    PushBackVelocity PushBack;
    EXPECT_EQ(DeflectFor(Hit(EHitDirection::FrontLeft, EAttackType::Heavy), &PushBack), Normal)
        << "a heavy hit without a heavy montage takes the normal one";
    EXPECT_EQ(PushBack.PushBackDistance, 30.0f);
    // The map's index operator needs a key that is already present; FrontLeft was added above, so
    // this replaces its entry.
    Edited.DeflectSuperGlidingMontages[EHitDirection::FrontLeft] = Deflect(Normal, Heavy);
    EXPECT_EQ(DeflectFor(Hit(EHitDirection::FrontLeft, EAttackType::Heavy)), Heavy);
    // The heavy montage is set by now, yet an Unblock hit still takes the normal one. Only the
    // Heavy attack type selects the other.
    EXPECT_EQ(DeflectFor(Hit(EHitDirection::FrontLeft, EAttackType::Unblock)), Normal);

    DamageProperty Shot = Hit(EHitDirection::FrontLeft);
    Shot.bIsProjectileAttack = true;
    EXPECT_EQ(DeflectFor(Shot, &PushBack), Projectile);
    EXPECT_EQ(PushBack.PushBackDistance, 75.0f) << "the entry's own push-back overrides";
    // The projectile flag is still set on Shot, so this shows that bDeflectAsMelee takes
    // precedence over it.
    Shot.bDeflectAsMelee = true;
    EXPECT_EQ(DeflectFor(Shot), Normal) << "a projectile deflected as melee uses the melee map";

    // A swapped entry wins for its key and brings its own set's push-back.
    UAnimMontage* Swapped = Montage();
    UDAPlayerFSM::FAnimationAssets Swap;
    Swap.DeflectInAirPushBackVelocity.PushBackDistance = 5.0f;
    Swap.DeflectSuperGlidingMontages.Add(EHitDirection::FrontLeft, Deflect(Swapped));
    Data->SwapAnimationAssets(Swap);
    EXPECT_EQ(DeflectFor(Hit(EHitDirection::FrontLeft), &PushBack), Swapped);
    EXPECT_EQ(PushBack.PushBackDistance, 5.0f);
    Data->ResetAnimationAssets();
    EXPECT_EQ(DeflectFor(Hit(EHitDirection::FrontLeft), &PushBack), Normal);
    EXPECT_EQ(PushBack.PushBackDistance, 30.0f);
}

TEST_F(DAPlayerFSMTest, SwappingOneLandingChangesOnlyThatLanding)
{
    UAnimMontage* Idle = Montage();
    UAnimMontage* Forward = Montage();
    UAnimMontage* Left = Montage();
    UAnimMontage* Right = Montage();
    UAnimMontage* SwappedIdle = Montage();
    Data->AnimationAssets.JumpEndIdle = Idle;
    Data->AnimationAssets.JumpEndForward = Forward;
    Data->AnimationAssets.JumpEndLeft = Left;
    Data->AnimationAssets.JumpEndRight = Right;
    UDAPlayerFSM::FAnimationAssets Swap;
    // The other landings in the swap stay null, and a null falls through to the edited set. That
    // is why a swap can replace a single montage.
    Swap.JumpEndIdle = SwappedIdle;
    Data->SwapAnimationAssets(Swap);
    EXPECT_EQ(Data->GetJumpEndIdle(), SwappedIdle);
    EXPECT_EQ(Data->GetJumpEndForward(), Forward);
    EXPECT_EQ(Data->GetJumpEndLeft(), Left);
    EXPECT_EQ(Data->GetJumpEndRight(), Right);
    // Arrays: an empty swapped array falls back to the edited one.
    Data->AnimationAssets.PlungeAttackEndLevel.Add(Idle);
    // The array was filled after the swap took effect and is found at once, so the fallback reads
    // the edited set at the time of the call.
    EXPECT_EQ(Data->GetEntry(&UDAPlayerFSM::FAnimationAssets::PlungeAttackEndLevel).Num(), 1);
    Data->ResetAnimationAssets();
    EXPECT_EQ(Data->GetJumpEndIdle(), Idle);
}

TEST_F(DAPlayerFSMTest, SpecialMontagePicksAmongValidEntriesOfTheTagSwappedFirst)
{
    const FGameplayTag Burn = FGameplayTag::RequestGameplayTag(FName(TEXT("StatusEffect.Burn")), false);
    // This is the parent of the Burn tag. Its entry must not turn up for a Burn request, so the
    // lookup can't treat a parent tag as a match.
    const FGameplayTag Other = FGameplayTag::RequestGameplayTag(FName(TEXT("StatusEffect")), false);
    ASSERT_TRUE(Burn.IsValid());
    auto Special = [](FGameplayTag Tag, UAnimMontage* Montage, float OverridePushBack)
    {
        TaggedAnimMontageWithPushBackVelocity Out;
        Out.Tag = Tag;
        Out.AnimationMontage = Montage;
        Out.bIsOverridePushBackDistance = OverridePushBack > 0.0f;
        // An entry without the override flag still carries 99, so the zero expected below shows
        // that the stored distance is ignored unless the flag is set.
        Out.PushBackVelocity.PushBackDistance = OverridePushBack > 0.0f ? OverridePushBack : 99.0f;
        return Out;
    };
    UAnimMontage* A = Montage();
    UAnimMontage* B = Montage();
    UAnimMontage* S = Montage();
    Data->AnimationAssets.SpecialMontages = {Special(Burn, A, 0.0f), Special(Burn, B, 20.0f),
                                             Special(Burn, nullptr, 0.0f), Special(Other, S, 0.0f)};
    DamageProperty Damage;
    UAnimMontage* Out = nullptr;
    PushBackVelocity PushBack;
    TSet<UAnimMontage*> Seen;
    // Two entries qualify, and 32 draws make it very unlikely that one of them stays unseen. The
    // fixed seed keeps the outcome the same from run to run.
    for (int32 Draw = 0; Draw < 32; ++Draw)
    {
        ASSERT_TRUE(Data->GetSpecialMontage(Burn, Damage, Out, PushBack));
        EXPECT_EQ(PushBack.PushBackDistance, Out == B ? 20.0f : 0.0f) << "zero unless overridden";
        Seen.Add(Out);
    }
    EXPECT_EQ(Seen.Num(), 2) << "both valid entries of the tag, never the one without a montage";
    // Out still holds the montage of the last draw here. A failed lookup has to set it to null,
    // not leave the old value.
    EXPECT_FALSE(Data->GetSpecialMontage(FGameplayTag(), Damage, Out, PushBack));
    EXPECT_EQ(Out, nullptr);

    UDAPlayerFSM::FAnimationAssets Swap;
    Swap.SpecialMontages = {Special(Burn, S, 0.0f)};
    Data->SwapAnimationAssets(Swap);
    // The dead montage is looked up by the tag carried in the damage. The swap holds one candidate
    // for it, so the pick is certain even though A and B remain in the edited set.
    Damage.SpecialMontageDamageData.Dead.Tag = Burn;
    ASSERT_TRUE(Data->GetSpecialDeadMontage(Damage, Out, PushBack));
    EXPECT_EQ(Out, S) << "the swapped candidates replace the edited ones";
}
