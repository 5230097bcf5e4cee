/*
 * Registers the structs that describe enemy montages and their push-back, and picks the montage
 * with which an enemy reacts to a hit. SelectMontageFromVariants is the common last step: it
 * chooses among one entry's main montage and variations. SelectMontageFromVariantPair first
 * decides between a normal and a heavy entry, while SelectSpecialDirectionMontage first finds an
 * entry by hit tag and two directions. Both also hand back the push-back that goes with the chosen
 * entry.
 */
#include "Feature/Enemy/EnemyMontageTypes.h"

#include "Animation/AnimMontage.h"
#include "Data/CurveFloat.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(PushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, PushBackDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PushBackDistanceCurve, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimMontageWithPushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AnimationMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AnimationMontageVariations, CPF_Edit | CPF_BlueprintVisible);
    // The burning montage and its variations replace the ordinary pair as a whole; the two sets
    // are never mixed in one pick.
    REFLECT_PROPERTY(Struct, GetHitWithBurningBuffMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GetHitWithBurningBuffMontageVariations, CPF_Edit | CPF_BlueprintVisible);
    // Unless this flag is set, the selection functions ignore the entry's own PushBackVelocity.
    REFLECT_PROPERTY(Struct, bIsOverridePushBackDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(TaggedAnimMontageWithPushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Tag, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimMontageName, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Name, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MontageWithPushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

// IMPLEMENT_STRUCT written out: inside NamedMontages' own scope its name is its member, so the type
// is spelled ::NamedMontages and the reflected name given apart.
static void RegisterNamedMontagesBody(TStructBuilder<::NamedMontages>& Struct)
{
    REFLECT_PROPERTY(Struct, NamedMontages, CPF_Edit | CPF_BlueprintVisible);
}
UScriptStruct* NamedMontages::StaticStruct()
{
    // Keeps the registered struct between calls, so the type is built once and later calls get the
    // same pointer. It is atomic because StaticStruct may be called from several threads.
    static std::atomic<UScriptStruct*> Registered{nullptr};
    return ::UE::CoreUObject::Private::GetOrRegisterNativeStruct<::NamedMontages>(
        Registered, TEXT("NamedMontages"), TEXT("/Script/Production"),
        ::UE::CoreUObject::Private::SuperStructGetter<::NamedMontages>(), &RegisterNamedMontagesBody);
}
static void RegisterNamedMontagesDeferred()
{
    (void)::NamedMontages::StaticStruct();
}
// Constructed during static initialisation, this hands over the callback that asks for the struct,
// so registration does not hang on other code calling StaticStruct first.
static ::UE::CoreUObject::Private::FDeferredRegistration
    NamedMontagesDeferredRegistration(&RegisterNamedMontagesDeferred);

IMPLEMENT_STRUCT(AnimMontageNameWithProjectileReacting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProjectileMontageWithPushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(DesiredAttackDirectionAnimMontage, "/Script/Production")
{
    // Looked up by the hit's DesiredDirection, as the second of the two direction keys.
    REFLECT_PROPERTY(Struct, DesiredAttackDirectionMontages, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(TaggedDirectionAnimMontageWithPushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Tag, CPF_Edit | CPF_BlueprintVisible);
    // Looked up by the hit's effective damage direction, as the first key; the value found holds
    // the second map.
    REFLECT_PROPERTY(Struct, SpecialMontages, CPF_Edit | CPF_BlueprintVisible);
}

// Carries both input and output of SelectSpecialDirectionMontage: the caller fills HitTag and
// Damage, the function fills the two Out fields. The properties lack CPF_Edit because they hold
// one request and not authored data.
IMPLEMENT_STRUCT(SpecialDirectionMontageRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTag, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Damage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OutMontage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OutPushBackVelocity, CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimationDeflect, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, NormalDeflectMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, HeavyDeflectMontage, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(InAirMontageInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, InAirStart, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, InAirEnd, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, InAirPushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(TurnAnimMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TurnAnimations, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bUseGameplayTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TurnTagAnimations, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FearRepositionAnimMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FearReposition, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ActiveDistance, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(LevelSequenceInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, MovieSceneSequencePlaybackSettings, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LevelSequence, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimationAssets, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, SuperGlidingStart, Edit);
    REFLECT_PROPERTY(Struct, StepEnemyAttack, Edit);
    REFLECT_PROPERTY(Struct, StepEnemyFollowUpAttack, Edit);
    REFLECT_PROPERTY(Struct, SpiritRush, Edit);
    REFLECT_PROPERTY(Struct, GuardBreakPushBackVelocity, Edit);
    REFLECT_PROPERTY(Struct, GuardBreakAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, DirectionalGuardBreakAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, GuardBreakInAirMontageInfo, Edit);
    REFLECT_PROPERTY(Struct, DeflectInAirPushBackVelocity, Edit);
    REFLECT_PROPERTY(Struct, DeflectSuperGlidingMontages, Edit);
    REFLECT_PROPERTY(Struct, DeflectProjectileSuperGlidingMontages, Edit);
    // Death knock-backs come in three strengths, each with one push-back velocity shared by its
    // front and back entries.
    REFLECT_PROPERTY(Struct, DeadKnockBackNormalPushBackVelocity, Edit);
    REFLECT_PROPERTY(Struct, DeadKnockBackNormalFront, Edit);
    REFLECT_PROPERTY(Struct, DeadKnockBackNormalBack, Edit);
    REFLECT_PROPERTY(Struct, DeadKnockBackHeavyPushBackVelocity, Edit);
    REFLECT_PROPERTY(Struct, DeadKnockBackHeavyFront, Edit);
    REFLECT_PROPERTY(Struct, DeadKnockBackHeavyBack, Edit);
    REFLECT_PROPERTY(Struct, DeadKnockBackInsanePushBackVelocity, Edit);
    REFLECT_PROPERTY(Struct, DeadKnockBackInsaneFront, Edit);
    REFLECT_PROPERTY(Struct, DeadKnockBackInsaneBack, Edit);
    REFLECT_PROPERTY(Struct, JumpSkillAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, InAirLightAttackAnimMontages, Edit);
    REFLECT_PROPERTY(Struct, JumpStartIdle, Edit);
    REFLECT_PROPERTY(Struct, JumpStartForward, Edit);
    REFLECT_PROPERTY(Struct, JumpStartLeft, Edit);
    REFLECT_PROPERTY(Struct, JumpStartRight, Edit);
    REFLECT_PROPERTY(Struct, JumpEndIdle, Edit);
    REFLECT_PROPERTY(Struct, JumpEndForward, Edit);
    REFLECT_PROPERTY(Struct, JumpEndLeft, Edit);
    REFLECT_PROPERTY(Struct, JumpEndRight, Edit);
    REFLECT_PROPERTY(Struct, WallJumpStart, Edit);
    REFLECT_PROPERTY(Struct, WallJumpSnap, Edit);
    REFLECT_PROPERTY(Struct, WallJumpOut, Edit);
    REFLECT_PROPERTY(Struct, QiDrainAttack, Edit);
    REFLECT_PROPERTY(Struct, QiDrainFail, Edit);
    REFLECT_PROPERTY(Struct, QiDrainInAir, Edit);
    REFLECT_PROPERTY(Struct, PlungeAttackStart, Edit);
    REFLECT_PROPERTY(Struct, PlungeAttackEndLevel, Edit);
    REFLECT_PROPERTY(Struct, ShadowStormAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, InstanceSkillInAirAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, OverheatInstanceSkillInAirAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, InstanceSkillFailAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, StartFreeze, Edit);
    REFLECT_PROPERTY(Struct, EndFreezeHit, Edit);
    // The freeze endings with and without a hit each have a push-back of their own.
    REFLECT_PROPERTY(Struct, EndFreezeHitPushBackVelocity, Edit);
    REFLECT_PROPERTY(Struct, EndFreezeNoHit, Edit);
    REFLECT_PROPERTY(Struct, EndFreezeNoHitPushBackVelocity, Edit);
    REFLECT_PROPERTY(Struct, ReviveGetUp, Edit);
    REFLECT_PROPERTY(Struct, SpecialMontages, Edit);
}

// Picks one montage with equal weight for the main montage and every variation. A stream, when
// given, decides the order of picks across calls; without one each pick is independent.
UAnimMontage*
AnimMontageWithPushBackVelocity::SelectMontageFromVariants(const DamageProperty& Damage,
                                                           UniqueRandomIndex* ShuffleStream) const
{
    // A burning hit falls back to the ordinary montages when the entry has no burning ones at all.
    // Either a burning montage or a burning variation is enough to switch.
    const bool bBurning = Damage.bIsBurningBuffActive &&
                          (GetHitWithBurningBuffMontage || !GetHitWithBurningBuffMontageVariations.IsEmpty());
    UAnimMontage* Montage = bBurning ? GetHitWithBurningBuffMontage : AnimationMontage;
    const TArray<UAnimMontage*>& Variations =
        bBurning ? GetHitWithBurningBuffMontageVariations : AnimationMontageVariations;
    // With no variations there is nothing to choose, so the stream is not advanced. The result is
    // null if the main montage is unset too.
    if (Variations.IsEmpty())
    {
        return Montage;
    }
    // Works on a copy, because the main montage is added to the list and the entry itself must
    // stay unchanged. Two variations and a main montage give three candidates, with the main one
    // at index 2.
    TArray<UAnimMontage*> Candidates = Variations;
    if (Montage)
    {
        Candidates.Add(Montage);
    }
    int32 Index = 0;
    if (ShuffleStream)
    {
        // One stream can serve entries of different lengths, so it is resized when the count
        // differs. Lists of equal length carry on with the stream as it stands.
        if (ShuffleStream->GetSize() != Candidates.Num())
        {
            ShuffleStream->SetSize(Candidates.Num());
        }
        Index = ShuffleStream->GetNextIndex();
    }
    else
    {
        // RandRange includes both ends, hence the minus one: three candidates give 0, 1 or 2.
        Index = FMath::RandRange(0, Candidates.Num() - 1);
    }
    return Candidates.IsValidIndex(Index) ? Candidates[Index] : nullptr;
}

// Returns false when the chosen entry yields no montage. OutPushBack is written even then, so
// callers should look at the result first.
bool SelectMontageFromVariantPair(const AnimMontageWithPushBackVelocity& Normal,
                                  const AnimMontageWithPushBackVelocity& Heavy, const DamageProperty& Hit,
                                  UniqueRandomIndex* Bag, const PushBackVelocity& DefaultPushBack,
                                  UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack)
{
    // The heavy entry is used only if its main montage is set; otherwise a heavy hit plays the
    // normal reaction.
    const bool bHeavy = Hit.AttackType == EAttackType::Heavy && Heavy.AnimationMontage;
    const AnimMontageWithPushBackVelocity& Entry = bHeavy ? Heavy : Normal;
    OutMontage = Entry.SelectMontageFromVariants(Hit, Bag);
    // Push-back comes from the same entry as the montage, or from the caller's default if that
    // entry does not override it.
    OutPushBack = Entry.bIsOverridePushBackDistance ? Entry.PushBackVelocity : DefaultPushBack;
    return OutMontage != nullptr;
}

// Narrows the list in three steps: by hit tag, by effective damage direction, then by desired
// direction. When a step finds nothing it returns false and leaves the Out fields of the request
// as they were.
bool SelectSpecialDirectionMontage(SpecialDirectionMontageRequest& Request,
                                   const TArray<TaggedDirectionAnimMontageWithPushBackVelocity>& List)
{
    TArray<const TaggedDirectionAnimMontageWithPushBackVelocity*> Candidates;
    for (const TaggedDirectionAnimMontageWithPushBackVelocity& Entry : List)
    {
        // The validity test keeps an empty HitTag from matching entries whose tag was never set.
        // Entries without montages are dropped here so that they cannot win the draw.
        if (Entry.Tag.IsValid() && Entry.Tag == Request.HitTag && !Entry.SpecialMontages.IsEmpty())
        {
            // Stores pointers into List, which stay good because the list is not changed during
            // the call.
            Candidates.Add(&Entry);
        }
    }
    // Must come before the draw, since an empty list would make the range 0 to -1.
    if (Candidates.IsEmpty())
    {
        return false;
    }
    // Several entries may share one tag, and each has the same chance. Only the drawn entry is
    // searched from here on.
    const TaggedDirectionAnimMontageWithPushBackVelocity* Picked =
        Candidates[FMath::RandRange(0, Candidates.Num() - 1)];
    const DesiredAttackDirectionAnimMontage* ByDesired =
        Picked->SpecialMontages.Find(Request.Damage.GetEffectiveDamageDirection());
    if (!ByDesired || ByDesired->DesiredAttackDirectionMontages.IsEmpty())
    {
        return false;
    }
    const AnimMontageWithPushBackVelocity* Reaction =
        ByDesired->DesiredAttackDirectionMontages.Find(Request.Damage.DesiredDirection);
    if (!Reaction)
    {
        return false;
    }
    // No stream is passed, so repeated requests may pick the same variation twice in a row.
    Request.OutMontage = Reaction->SelectMontageFromVariants(Request.Damage, nullptr);
    // There is no caller default here as there is in SelectMontageFromVariantPair; without an
    // override the result is a default-constructed push-back.
    Request.OutPushBackVelocity =
        Reaction->bIsOverridePushBackDistance ? Reaction->PushBackVelocity : PushBackVelocity();
    return true;
}
