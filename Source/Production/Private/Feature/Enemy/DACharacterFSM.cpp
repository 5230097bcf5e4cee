/*
 * Picks the montage and push-back a character gets for a hit, from lists and maps held on a data
 * asset. In the hurt, block and death getters the knockback level selects a group of lists, the
 * hit direction narrows it to one entry, and TakeEntry turns that entry into the two outputs.
 * Several getters fall back to a neighbouring list when the preferred one is empty; if nothing is
 * found, the montage is null. External montages are found by tag and weapon pair. Qi-drain pairs
 * are drawn by weight from the caller's random stream, while the other random picks use the global
 * generator.
 */
#include "Feature/Enemy/DACharacterFSM.h"

#include "Animation/AnimMontage.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(HurtInAirAnimMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HurtInAirStart, CPF_Edit);
    REFLECT_PROPERTY(Struct, HurtInAirEnd, CPF_Edit);
    REFLECT_PROPERTY(Struct, DeadInAirEnd, CPF_Edit);
}

IMPLEMENT_STRUCT(HurtInAirAnimWithPushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HurtInAirPushBackVelocity, CPF_Edit);
    REFLECT_PROPERTY(Struct, HurtInAirAnimMontage, CPF_Edit);
}

IMPLEMENT_STRUCT(MultipleMontages, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Montages, CPF_Edit);
}

// One weapon-specific row of an external montage set: FindExternalMontages uses it only when both
// hands match and its montage list is not empty.
IMPLEMENT_STRUCT(MultipleMontagesHandedWeapon, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, MultipleMontages, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeLeftHanded, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeRightHanded, CPF_Edit);
}

// A candidate for the Qi-drain draw. An entry without FilterTags is a general fallback, one with
// tags needs at least one exact match, and Direction counts only when the caller asks for
// direction filtering.
IMPLEMENT_STRUCT(QiDrainPairAnimation, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SampleWeight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FilterTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Direction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideKnockback, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OverriddenKnockbackLevel, CPF_Edit | CPF_BlueprintVisible);
}

// DefaultMontages serves the weapon pairs that no row in MultipleMontagesHandedWeapon covers.
IMPLEMENT_STRUCT(ExternalMontages, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DefaultMontages, CPF_Edit);
    REFLECT_PROPERTY(Struct, MultipleMontagesHandedWeapon, CPF_Edit);
}

IMPLEMENT_CLASS(UDACharacterFSM, "/Script/Production")
{
    // Shared by the whole property list below: editable in the editor and visible to Blueprints,
    // whereas the structs flagged with CPF_Edit alone are not exposed to Blueprint graphs.
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, HurtKnockBackNonePushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackNoneFront, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackNoneBack, Edit);
    REFLECT_PROPERTY(Class, DirectionalHurtKnockBackNoneFront, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackNormalPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackNormalFront, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackNormalLeft, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackNormalRight, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackNormalBack, Edit);
    REFLECT_PROPERTY(Class, DirectionalHurtKnockBackNormalFront, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackHeavyPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackHeavyFront, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackHeavyBack, Edit);
    REFLECT_PROPERTY(Class, DirectionalHurtKnockBackHeavyFront, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackKnockDownPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackKnockDownFront, Edit);
    REFLECT_PROPERTY(Class, HurtKnockBackKnockDownBack, Edit);
    REFLECT_PROPERTY(Class, DirectionalHurtKnockBackKnockDownFront, Edit);
    REFLECT_PROPERTY(Class, ReboundAnimation, Edit);
    REFLECT_PROPERTY(Class, ReboundAnimations, Edit);
    REFLECT_PROPERTY(Class, HurtInAirAnimMontage, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackNonePushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackNoneFront, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackNoneBack, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackNormalPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackNormalFront, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackNormalLeft, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackNormalRight, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackNormalBack, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackHeavyPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackHeavyFront, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackHeavyBack, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackKnockDownPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackKnockDownFront, Edit);
    REFLECT_PROPERTY(Class, ShieldHurtKnockBackKnockDownBack, Edit);
    REFLECT_PROPERTY(Class, DeadNormalPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, DeadNormalFront, Edit);
    REFLECT_PROPERTY(Class, DirectionalDeadNormalFront, Edit);
    REFLECT_PROPERTY(Class, DeadNormalLeft, Edit);
    REFLECT_PROPERTY(Class, DeadNormalRight, Edit);
    REFLECT_PROPERTY(Class, DeadNormalBack, Edit);
    REFLECT_PROPERTY(Class, DeadHeavyPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, DeadHeavyFront, Edit);
    REFLECT_PROPERTY(Class, DirectionalDeadHeavyFront, Edit);
    REFLECT_PROPERTY(Class, DeadHeavyBack, Edit);
    REFLECT_PROPERTY(Class, DeadKnockDownPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, DeadKnockDownFront, Edit);
    REFLECT_PROPERTY(Class, DirectionalDeadKnockDownFront, Edit);
    REFLECT_PROPERTY(Class, DeadKnockDownBack, Edit);
    REFLECT_PROPERTY(Class, DeadInPlace, Edit);
    REFLECT_PROPERTY(Class, GuardUp, Edit);
    REFLECT_PROPERTY(Class, BlockNoneKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, BlockKnockBackNone, Edit);
    REFLECT_PROPERTY(Class, DirectionalBlockKnockBackNone, Edit);
    REFLECT_PROPERTY(Class, BlockNormalKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, BlockKnockBackNormal, Edit);
    REFLECT_PROPERTY(Class, DirectionalBlockKnockBackNormal, Edit);
    REFLECT_PROPERTY(Class, BlockHeavyKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, BlockKnockBackHeavy, Edit);
    REFLECT_PROPERTY(Class, DirectionalBlockKnockBackHeavy, Edit);
    REFLECT_PROPERTY(Class, BlockKnockDownPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, BlockKnockDown, Edit);
    REFLECT_PROPERTY(Class, DirectionalBlockKnockDown, Edit);
    REFLECT_PROPERTY(Class, ShieldNoneKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldBlockKnockBackNone, Edit);
    REFLECT_PROPERTY(Class, ShieldNormalKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldBlockKnockBackNormal, Edit);
    REFLECT_PROPERTY(Class, ShieldHeavyKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldBlockKnockBackHeavy, Edit);
    REFLECT_PROPERTY(Class, ShieldKnockDownPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldBlockKnockDown, Edit);
    REFLECT_PROPERTY(Class, DeflectAnimMontages, Edit);
    REFLECT_PROPERTY(Class, PrepareToParryAnimMontages, Edit);
    REFLECT_PROPERTY(Class, ParryPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ParryAnimMontages, Edit);
    REFLECT_PROPERTY(Class, BlockWhilePrepareToParryPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, BlockWhilePrepareToParryAnimMontages, Edit);
    REFLECT_PROPERTY(Class, GetParryAnimMontages, Edit);
    REFLECT_PROPERTY(Class, DirectionalGetParryAnimMontages, Edit);
    REFLECT_PROPERTY(Class, GetDeflectAnimMontages, Edit);
    REFLECT_PROPERTY(Class, FearAnimMontages, Edit);
    REFLECT_PROPERTY(Class, FearRepositionAnimMontages, Edit);
    REFLECT_PROPERTY(Class, GuardBreakAnimation, Edit);
    REFLECT_PROPERTY(Class, GuardBreakKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, GuardBreakInAirMontageInfo, Edit);
    REFLECT_PROPERTY(Class, DirectionalGuardBreakMontages, Edit);
    REFLECT_PROPERTY(Class, PoiseBreakAnimation, Edit);
    REFLECT_PROPERTY(Class, PoiseBreakKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, ShieldBreakAnimMontages, Edit);
    REFLECT_PROPERTY(Class, ShieldBreakKnockBackPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, StunAnimMontage, Edit);
    REFLECT_PROPERTY(Class, FreezeAnimMontage, Edit);
    REFLECT_PROPERTY(Class, FreezePushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, BurnAnimMontages, Edit);
    REFLECT_PROPERTY(Class, StepEnemyAttackAnimMontage, Edit);
    REFLECT_PROPERTY(Class, ReactJumpOverlapAnimMontage, Edit);
    REFLECT_PROPERTY(Class, TurnLeftAnimMontage, Edit);
    REFLECT_PROPERTY(Class, TurnRightAnimMontage, Edit);
    REFLECT_PROPERTY(Class, TurnBackAnimMontage, Edit);
    REFLECT_PROPERTY(Class, QiDrainPairAnimations, Edit);
    REFLECT_PROPERTY(Class, QiDrainPairingOnGroundSpecial, Edit);
    REFLECT_PROPERTY(Class, SpecialHurtPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, SpecialHurtMontagesByName, Edit);
    REFLECT_PROPERTY(Class, DirectionalSpecialHurtMontagesByName, Edit);
    REFLECT_PROPERTY(Class, SpecialShieldHurtPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, SpecialShieldHurtMontagesByName, Edit);
    REFLECT_PROPERTY(Class, SpecialBlockPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, SpecialBlockMontagesByName, Edit);
    REFLECT_PROPERTY(Class, DirectionalSpecialBlockMontagesByName, Edit);
    REFLECT_PROPERTY(Class, SpecialShieldBlockPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, SpecialShieldBlockMontagesByName, Edit);
    REFLECT_PROPERTY(Class, SpecialDeadPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, SpecialDeadMontagesByName, Edit);
    REFLECT_PROPERTY(Class, DirectionalSpecialDeadMontagesByName, Edit);
    REFLECT_PROPERTY(Class, SpecialGuardBreakPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, SpecialGuardBreakMontagesByName, Edit);
    REFLECT_PROPERTY(Class, DirectionalSpecialGuardBreakMontagesByName, Edit);
    REFLECT_PROPERTY(Class, SpecialShieldBreakPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, SpecialShieldBreakMontagesByName, Edit);
    REFLECT_PROPERTY(Class, SpecialMontages, Edit);
    REFLECT_PROPERTY(Class, SpecialDirectionMontages, Edit);
    REFLECT_PROPERTY(Class, LevelSequences, Edit);
    REFLECT_PROPERTY(Class, ExternalMontages, Edit);
}

IMPLEMENT_CLASS(UConfigAIAnimMontageHurt, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, KnockBackNoneFront, Edit);
    REFLECT_PROPERTY(Class, KnockBackNoneLeft, Edit);
    REFLECT_PROPERTY(Class, KnockBackNoneRight, Edit);
    REFLECT_PROPERTY(Class, KnockBackNoneBack, Edit);
    REFLECT_PROPERTY(Class, KnockBackNormalFront, Edit);
    REFLECT_PROPERTY(Class, KnockBackNormalLeft, Edit);
    REFLECT_PROPERTY(Class, KnockBackNormalRight, Edit);
    REFLECT_PROPERTY(Class, KnockBackNormalBack, Edit);
    REFLECT_PROPERTY(Class, KnockBackHeavyFront, Edit);
    REFLECT_PROPERTY(Class, KnockBackHeavyBack, Edit);
    REFLECT_PROPERTY(Class, KnockBackKnockDownFront, Edit);
    REFLECT_PROPERTY(Class, KnockBackKnockDownBack, Edit);
    // The strings name the parameters in declaration order, so they have to follow any change to
    // the signature of GetAnimMontage.
    REFLECT_FUNCTION(Class, GetAnimMontage, {"KnockbackLevel", "Direction"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
using FMontageList = UDACharacterFSM::FMontageList;
using FDirectionalMontages = UDACharacterFSM::FDirectionalMontages;

// The entry resolved for the hit, with its own push-back when it overrides the list's.
void TakeEntry(const AnimMontageWithPushBackVelocity* Entry, const PushBackVelocity& ListPushBack,
               const DamageProperty& Prop, UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack)
{
    // A null entry is an accepted input and means nothing was found; the montage is then null, but
    // the list's push-back is still written below.
    OutMontage = Entry ? Entry->SelectMontageFromVariants(Prop, nullptr) : nullptr;
    // The && binds before the ?:, so the entry's own push-back is read only when the entry exists
    // and its override flag is set.
    OutPushBack = Entry && Entry->bIsOverridePushBackDistance ? Entry->PushBackVelocity : ListPushBack;
}

// The first non-empty list of the candidates, in order; null when all are empty.
const FMontageList* FirstNonEmpty(std::initializer_list<const FMontageList*> Lists)
{
    for (const FMontageList* List : Lists)
    {
        // The list pointers are dereferenced unchecked, so callers pass addresses of members and
        // never null.
        if (!List->IsEmpty())
        {
            return List;
        }
    }
    return nullptr;
}

// Keeps the random list, the per-side map and the push-back of one knockback level together, so
// that GetBlockMontage can swap all three at once. The pointers refer to members of the asset and
// own nothing.
struct FBlockFamily
{
    const FMontageList* List;
    const FDirectionalMontages* Directional;
    const PushBackVelocity* PushBack;
};
} // namespace

// Uniform pick: RandHelper(3) gives 0, 1 or 2. An empty list gives null instead of an out-of-range
// index. The pointer refers into the list itself, so it is good only while that list is unchanged.
const AnimMontageWithPushBackVelocity* UDACharacterFSM::SelectRandomEntry(const FMontageList& List)
{
    return List.Num() > 0 ? &List[FMath::RandHelper(List.Num())] : nullptr;
}

// The same uniform pick for lists of plain montages, which carry no push-back. Null can mean an
// empty list or a null element that was drawn.
UAnimMontage* UDACharacterFSM::RandomMontage(const TArray<UAnimMontage*>& List)
{
    return List.Num() > 0 ? List[FMath::RandHelper(List.Num())] : nullptr;
}

// Prefers the entry authored for the side of a frontal hit and otherwise draws from Front. For
// example, a FrontRight hit with only a Left entry in the map finds nothing under Right and ends
// in the random Front pick.
const AnimMontageWithPushBackVelocity*
UDACharacterFSM::SelectDirectionalEntry(const FMontageList& Front, const FDirectionalMontages& Directional,
                                        const DamageProperty& Prop)
{
    // The two directions come from different sources: the effective damage direction must be
    // Forward before the finer HitDirection is used to tell left from right.
    if (Prop.GetEffectiveDamageDirection() == ESimpleDirection::Forward && Directional.Num() > 0)
    {
        const AnimMontageWithPushBackVelocity* Entry = nullptr;
        if (Prop.HitDirection == EHitDirection::FrontRight)
        {
            Entry = Directional.Find(ESimpleDirection::Right);
        }
        else if (Prop.HitDirection == EHitDirection::FrontLeft)
        {
            Entry = Directional.Find(ESimpleDirection::Left);
        }
        // A hit that is neither FrontRight nor FrontLeft leaves Entry null, as does a side missing
        // from the map; both continue to the Front list.
        if (Entry)
        {
            return Entry;
        }
    }
    return SelectRandomEntry(Front);
}

// The switch only gathers pointers to the lists of one knockback level, and the entry is chosen
// once afterwards. That keeps the direction rules identical for the four levels.
void UDACharacterFSM::GetHurtMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                     PushBackVelocity& OutPushBack) const
{
    const FMontageList* Front = nullptr;
    const FMontageList* Back = nullptr;
    const FDirectionalMontages* Directional = nullptr;
    const PushBackVelocity* PushBack = nullptr;
    switch (Prop.KnockbackLevel)
    {
    case EKnockbackLevel::None:
        Front = &HurtKnockBackNoneFront, Back = &HurtKnockBackNoneBack;
        Directional = &DirectionalHurtKnockBackNoneFront, PushBack = &HurtKnockBackNonePushBackVelocity;
        break;
    case EKnockbackLevel::Normal:
        Front = &HurtKnockBackNormalFront, Back = &HurtKnockBackNormalBack;
        Directional = &DirectionalHurtKnockBackNormalFront, PushBack = &HurtKnockBackNormalPushBackVelocity;
        break;
    case EKnockbackLevel::Heavy:
        Front = &HurtKnockBackHeavyFront, Back = &HurtKnockBackHeavyBack;
        Directional = &DirectionalHurtKnockBackHeavyFront, PushBack = &HurtKnockBackHeavyPushBackVelocity;
        break;
    case EKnockbackLevel::KnockDown:
        Front = &HurtKnockBackKnockDownFront, Back = &HurtKnockBackKnockDownBack;
        Directional = &DirectionalHurtKnockBackKnockDownFront,
        PushBack = &HurtKnockBackKnockDownPushBackVelocity;
        break;
    default:
        // An unknown level clears the montage but leaves OutPushBack as the caller passed it, so
        // callers should test the montage before using the push-back.
        OutMontage = nullptr;
        return;
    }
    const ESimpleDirection Direction = Prop.GetEffectiveDamageDirection();
    // Forward hits may use the per-side map, backward hits use Back unless it is empty, and the
    // remaining directions draw from Front. A Heavy hit from behind with an empty
    // HurtKnockBackHeavyBack therefore plays a front montage, still with the Heavy push-back.
    const AnimMontageWithPushBackVelocity* Entry =
        Direction == ESimpleDirection::Forward    ? SelectDirectionalEntry(*Front, *Directional, Prop)
        : Direction == ESimpleDirection::Backward ? SelectRandomEntry(Back->IsEmpty() ? *Front : *Back)
                                                  : SelectRandomEntry(*Front);
    TakeEntry(Entry, *PushBack, Prop, OutMontage, OutPushBack);
}

// Works like GetHurtMontage but on the shield lists, with no per-side maps. Only the Normal level
// has left and right lists of its own; the other levels know just front and back.
void UDACharacterFSM::GetShieldHurtMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                           PushBackVelocity& OutPushBack) const
{
    const ESimpleDirection Direction = Prop.GetEffectiveDamageDirection();
    const FMontageList* List = nullptr;
    const PushBackVelocity* PushBack = nullptr;
    // Back is chosen only for a backward hit with a non-empty list. Front is returned even if it
    // is empty, which later yields a null montage. The lambda takes references and returns their
    // addresses, so it must be given members, not temporaries.
    auto BackOrFront = [Direction](const FMontageList& Front, const FMontageList& Back)
    { return Direction == ESimpleDirection::Backward && !Back.IsEmpty() ? &Back : &Front; };
    switch (Prop.KnockbackLevel)
    {
    case EKnockbackLevel::None:
        List = BackOrFront(ShieldHurtKnockBackNoneFront, ShieldHurtKnockBackNoneBack);
        PushBack = &ShieldHurtKnockBackNonePushBackVelocity;
        break;
    case EKnockbackLevel::Normal:
        PushBack = &ShieldHurtKnockBackNormalPushBackVelocity;
        if (Direction == ESimpleDirection::Left)
        {
            // The order is the preference: a left hit with empty left and right lists but a filled
            // back list plays a back montage. Front comes last, as the general fallback.
            List = FirstNonEmpty({&ShieldHurtKnockBackNormalLeft, &ShieldHurtKnockBackNormalRight,
                                  &ShieldHurtKnockBackNormalBack, &ShieldHurtKnockBackNormalFront});
        }
        else if (Direction == ESimpleDirection::Right)
        {
            // A right hit tries its own list, then back, then front.
            List = FirstNonEmpty({&ShieldHurtKnockBackNormalRight, &ShieldHurtKnockBackNormalBack,
                                  &ShieldHurtKnockBackNormalFront});
        }
        else
        {
            List = BackOrFront(ShieldHurtKnockBackNormalFront, ShieldHurtKnockBackNormalBack);
        }
        break;
    case EKnockbackLevel::Heavy:
        List = BackOrFront(ShieldHurtKnockBackHeavyFront, ShieldHurtKnockBackHeavyBack);
        PushBack = &ShieldHurtKnockBackHeavyPushBackVelocity;
        break;
    case EKnockbackLevel::KnockDown:
        List = BackOrFront(ShieldHurtKnockBackKnockDownFront, ShieldHurtKnockBackKnockDownBack);
        PushBack = &ShieldHurtKnockBackKnockDownPushBackVelocity;
        break;
    default:
        OutMontage = nullptr;
        return;
    }
    // List is null only when FirstNonEmpty found nothing. PushBack has been set by then, since the
    // default case has already returned, so dereferencing it is valid.
    TakeEntry(List ? SelectRandomEntry(*List) : nullptr, *PushBack, Prop, OutMontage, OutPushBack);
}

// Chooses a death montage. Heavy and KnockDown share one branch with front and back lists only,
// while None and Normal share the DeadNormal lists, which also cover left and right.
void UDACharacterFSM::GetDeadAnimMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                         PushBackVelocity& OutPushBack) const
{
    const ESimpleDirection Direction = Prop.GetEffectiveDamageDirection();
    switch (Prop.KnockbackLevel)
    {
    case EKnockbackLevel::Heavy:
    case EKnockbackLevel::KnockDown:
    {
        const bool bHeavy = Prop.KnockbackLevel == EKnockbackLevel::Heavy;
        const FMontageList& Back = bHeavy ? DeadHeavyBack : DeadKnockDownBack;
        const PushBackVelocity& ListPushBack =
            bHeavy ? DeadHeavyPushBackVelocity : DeadKnockDownPushBackVelocity;
        // A backward hit with a filled Back list draws from it. Other cases go to
        // SelectDirectionalEntry, which applies the per-side map to Forward hits only, so a left
        // or right hit, or a backward one with an empty Back list, draws from the front list.
        const AnimMontageWithPushBackVelocity* Entry =
            Direction == ESimpleDirection::Backward && Back.Num() > 0
                ? SelectRandomEntry(Back)
                : SelectDirectionalEntry(bHeavy ? DeadHeavyFront : DeadKnockDownFront,
                                         bHeavy ? DirectionalDeadHeavyFront : DirectionalDeadKnockDownFront,
                                         Prop);
        TakeEntry(Entry, ListPushBack, Prop, OutMontage, OutPushBack);
        return;
    }
    // None has no death lists of its own, so a killing hit without knockback dies with the Normal
    // montages and push-back.
    case EKnockbackLevel::None:
    case EKnockbackLevel::Normal:
    {
        const AnimMontageWithPushBackVelocity* Entry = nullptr;
        switch (Direction)
        {
        case ESimpleDirection::Forward:
            Entry = SelectDirectionalEntry(DeadNormalFront, DirectionalDeadNormalFront, Prop);
            break;
        case ESimpleDirection::Left:
            // Here an empty side list is not replaced by another one: the montage becomes null,
            // and only the push-back of the family is delivered.
            Entry = SelectRandomEntry(DeadNormalLeft);
            break;
        case ESimpleDirection::Right:
            Entry = SelectRandomEntry(DeadNormalRight);
            break;
        // Takes Backward and also a direction of None, so a hit without a direction uses the back
        // list.
        default:
            Entry = SelectRandomEntry(DeadNormalBack);
            break;
        }
        TakeEntry(Entry, DeadNormalPushBackVelocity, Prop, OutMontage, OutPushBack);
        return;
    }
    }
    // Reached only for a level outside the four handled above; OutPushBack then stays as the
    // caller passed it.
    OutMontage = nullptr;
}

// Looks at HitDirection directly rather than at the effective damage direction, so the per-side
// entry applies to hits from the back corners as well as the front ones.
void UDACharacterFSM::GetBlockMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                      PushBackVelocity& OutPushBack) const
{
    FBlockFamily Family;
    switch (Prop.KnockbackLevel)
    {
    case EKnockbackLevel::None:
        Family = {&BlockKnockBackNone, &DirectionalBlockKnockBackNone, &BlockNoneKnockBackPushBackVelocity};
        break;
    case EKnockbackLevel::Normal:
        Family = {&BlockKnockBackNormal, &DirectionalBlockKnockBackNormal,
                  &BlockNormalKnockBackPushBackVelocity};
        break;
    case EKnockbackLevel::Heavy:
        Family = {&BlockKnockBackHeavy, &DirectionalBlockKnockBackHeavy,
                  &BlockHeavyKnockBackPushBackVelocity};
        break;
    case EKnockbackLevel::KnockDown:
        // With no knock-down block montages the whole Heavy family takes over, including its map
        // and push-back. The test looks at the list alone: entries in DirectionalBlockKnockDown
        // are not consulted while BlockKnockDown is empty.
        Family =
            BlockKnockDown.IsEmpty()
                ? FBlockFamily{&BlockKnockBackHeavy, &DirectionalBlockKnockBackHeavy,
                               &BlockHeavyKnockBackPushBackVelocity}
                : FBlockFamily{&BlockKnockDown, &DirectionalBlockKnockDown, &BlockKnockDownPushBackVelocity};
        break;
    default:
        OutMontage = nullptr;
        return;
    }
    const AnimMontageWithPushBackVelocity* Entry = nullptr;
    // BackRight shares the Right entry with FrontRight, and BackLeft shares Left with FrontLeft in
    // the branch below. A hit from another direction leaves Entry null.
    if (Prop.HitDirection == EHitDirection::FrontRight || Prop.HitDirection == EHitDirection::BackRight)
    {
        Entry = Family.Directional->Find(ESimpleDirection::Right);
    }
    else if (Prop.HitDirection == EHitDirection::FrontLeft || Prop.HitDirection == EHitDirection::BackLeft)
    {
        Entry = Family.Directional->Find(ESimpleDirection::Left);
    }
    // A per-side entry wins over the random list. Once one is found there is no second try, so if
    // it resolves to a null montage, null is the result.
    TakeEntry(Entry ? Entry : SelectRandomEntry(*Family.List), *Family.PushBack, Prop, OutMontage,
              OutPushBack);
}

// Direction plays no part here: the knockback level alone selects the list, and the entry is then
// drawn at random.
void UDACharacterFSM::GetShieldBlockMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                            PushBackVelocity& OutPushBack) const
{
    const FMontageList* List = nullptr;
    const PushBackVelocity* PushBack = nullptr;
    switch (Prop.KnockbackLevel)
    {
    case EKnockbackLevel::None:
        List = &ShieldBlockKnockBackNone, PushBack = &ShieldNoneKnockBackPushBackVelocity;
        break;
    case EKnockbackLevel::Normal:
        List = &ShieldBlockKnockBackNormal, PushBack = &ShieldNormalKnockBackPushBackVelocity;
        break;
    case EKnockbackLevel::Heavy:
        List = &ShieldBlockKnockBackHeavy, PushBack = &ShieldHeavyKnockBackPushBackVelocity;
        break;
    case EKnockbackLevel::KnockDown:
        // Only the list falls back to Heavy; the push-back on the next line stays that of
        // KnockDown, unlike in GetBlockMontage, where both change together.
        List = ShieldBlockKnockDown.IsEmpty() ? &ShieldBlockKnockBackHeavy : &ShieldBlockKnockDown;
        PushBack = &ShieldKnockDownPushBackVelocity;
        break;
    default:
        OutMontage = nullptr;
        return;
    }
    TakeEntry(SelectRandomEntry(*List), *PushBack, Prop, OutMontage, OutPushBack);
}

// Knockback level is not consulted. A FrontRight or FrontLeft hit may use an entry from the map,
// and the rest draw from GuardBreakAnimation.
void UDACharacterFSM::GetGuardBreakAnimation(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                             PushBackVelocity& OutPushBack) const
{
    // Written up front because GuardBreakAnimation holds plain montages without a push-back, so
    // the random path at the end relies on this value. The map path overwrites it through
    // TakeEntry.
    OutPushBack = GuardBreakKnockBackPushBackVelocity;
    const AnimMontageWithPushBackVelocity* Entry = nullptr;
    if (Prop.HitDirection == EHitDirection::FrontRight)
    {
        Entry = DirectionalGuardBreakMontages.Find(ESimpleDirection::Right);
    }
    else if (Prop.HitDirection == EHitDirection::FrontLeft)
    {
        Entry = DirectionalGuardBreakMontages.Find(ESimpleDirection::Left);
    }
    if (Entry)
    {
        TakeEntry(Entry, GuardBreakKnockBackPushBackVelocity, Prop, OutMontage, OutPushBack);
        return;
    }
    OutMontage = RandomMontage(GuardBreakAnimation);
}

// Prefers the montage mapped to the direction and otherwise draws from the general list. None
// skips the lookup, so an entry stored under None would not be used.
UAnimMontage* UDACharacterFSM::GetGetParryAnimMontage(ESimpleDirection Direction) const
{
    if (Direction != ESimpleDirection::None)
    {
        if (UAnimMontage* const* Montage = DirectionalGetParryAnimMontages.Find(Direction))
        {
            // A key that is present decides the result even if its montage is null; the random
            // list is used only when the key is missing.
            return *Montage;
        }
    }
    return RandomMontage(GetParryAnimMontages);
}

// Gathers the montages of all matching map entries and draws one uniformly, so several matching
// keys compete equally, whether they match closely or through a distant parent.
UAnimMontage* UDACharacterFSM::GetGetDeflectAnimMontage(const FGameplayTag& Tag) const
{
    TArray<UAnimMontage*> Candidates;
    for (const auto& Pair : GetDeflectAnimMontages)
    {
        // MatchesTag also accepts parents of Tag: a tag A.B matches the keys A.B and A, but a tag
        // A does not match the key A.B. An invalid tag collects nothing and leads to null.
        if (Tag.IsValid() && Tag.MatchesTag(Pair.Key))
        {
            Candidates.Add(Pair.Value);
        }
    }
    return RandomMontage(Candidates);
}

// The first tag in the container that has an entry wins, so the order of the tags matters when
// several of them are mapped.
AnimMontageWithPushBackVelocity UDACharacterFSM::GetReboundAnimation(const FGameplayTagContainer& Tags) const
{
    for (const FGameplayTag& Tag : Tags)
    {
        if (const AnimMontageWithPushBackVelocity* Entry = ReboundAnimations.Find(Tag))
        {
            return *Entry;
        }
    }
    // No match yields a default-constructed entry rather than a pointer, so callers detect the
    // miss by its contents.
    return AnimMontageWithPushBackVelocity();
}

// Returns a copy, so the caller may keep it independently of the array. An empty array gives a
// default-constructed value.
HurtInAirAnimWithPushBackVelocity UDACharacterFSM::GetHurtInAirAnimMontage() const
{
    return HurtInAirAnimMontage.Num() > 0
               ? HurtInAirAnimMontage[FMath::RandHelper(HurtInAirAnimMontage.Num())]
               : HurtInAirAnimWithPushBackVelocity();
}

FearRepositionAnimMontage UDACharacterFSM::GetRandomFearRepositionAnimMontage() const
{
    return FearRepositionAnimMontages.Num() > 0
               ? FearRepositionAnimMontages[FMath::RandHelper(FearRepositionAnimMontages.Num())]
               : FearRepositionAnimMontage();
}

// Draws uniformly among the valid entries carrying the tag. The return value tells whether a
// montage came out; when no entry matches, both outputs are left untouched.
bool UDACharacterFSM::GetRandomSpecialMontage(const FGameplayTag& Tag, const DamageProperty& Prop,
                                              UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const
{
    TArray<const TaggedAnimMontageWithPushBackVelocity*> Candidates;
    for (const TaggedAnimMontageWithPushBackVelocity& Entry : SpecialMontages)
    {
        // Equality is exact here, unlike the parent matching in GetGetDeflectAnimMontage: an entry
        // tagged A is not picked for A.B.
        if (Entry.IsValid() && Entry.Tag == Tag)
        {
            // Pointers into SpecialMontages avoid copying the entries; they hold because the array
            // does not change during this call.
            Candidates.Add(&Entry);
        }
    }
    if (Candidates.IsEmpty())
    {
        return false;
    }
    const TaggedAnimMontageWithPushBackVelocity* Entry = Candidates[FMath::RandHelper(Candidates.Num())];
    OutMontage = Entry->SelectMontageFromVariants(Prop, nullptr);
    // There is no list-wide push-back for these entries, so without an override the result is a
    // default-constructed one.
    OutPushBack = Entry->bIsOverridePushBackDistance ? Entry->PushBackVelocity : PushBackVelocity();
    // The drawn entry may still resolve to no montage; the result is then false although
    // OutPushBack has been written.
    return OutMontage != nullptr;
}

void UDACharacterFSM::GetPoiseBreakAnimation(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const
{
    OutMontage = PoiseBreakAnimation;
    OutPushBack = PoiseBreakKnockBackPushBackVelocity;
}

// The push-back is written even when the list is empty and the montage is null.
void UDACharacterFSM::GetShieldBreakAnimMontage(UAnimMontage*& OutMontage,
                                                PushBackVelocity& OutPushBack) const
{
    OutMontage = RandomMontage(ShieldBreakAnimMontages);
    OutPushBack = ShieldBreakKnockBackPushBackVelocity;
}

void UDACharacterFSM::GetFreezeAnimMontage(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const
{
    OutMontage = RandomMontage(FreezeAnimMontage);
    OutPushBack = FreezePushBackVelocity;
}

// Resolves a tag and a weapon pair to a montage list, shared by the three getters below. Null
// means the tag is invalid or has no entry, while a known tag can still give an empty default
// list. The list belongs to the asset and must not be kept across edits to it.
const TArray<UAnimMontage*>* UDACharacterFSM::FindExternalMontages(const FGameplayTag& Tag,
                                                                   EAIWeaponType LeftHanded,
                                                                   EAIWeaponType RightHanded) const
{
    // The leading :: names the global struct, because inside this class the member
    // ExternalMontages hides the type of the same name.
    const ::ExternalMontages* Entry = Tag.IsValid() ? ExternalMontages.Find(Tag) : nullptr;
    if (!Entry)
    {
        return nullptr;
    }
    for (const MultipleMontagesHandedWeapon& Element : Entry->MultipleMontagesHandedWeapon)
    {
        // Both hands must match exactly, and a matching row with no montages is passed over. The
        // first row that qualifies wins, so the order of rows matters if a pair occurs twice.
        if (Element.WeaponTypeLeftHanded == LeftHanded && Element.WeaponTypeRightHanded == RightHanded &&
            !Element.MultipleMontages.Montages.IsEmpty())
        {
            return &Element.MultipleMontages.Montages;
        }
    }
    return &Entry->DefaultMontages.Montages;
}

UAnimMontage* UDACharacterFSM::GetMontageAtIndex(const FGameplayTag& Tag, int32 Index,
                                                 EAIWeaponType LeftHanded, EAIWeaponType RightHanded) const
{
    const TArray<UAnimMontage*>* Montages = FindExternalMontages(Tag, LeftHanded, RightHanded);
    // The index applies to the list that was resolved, so the same index can mean another montage
    // for another weapon pair. An index outside the list, including a negative one, gives null.
    return Montages && Montages->IsValidIndex(Index) ? (*Montages)[Index] : nullptr;
}

UAnimMontage* UDACharacterFSM::GetRandomMontage(const FGameplayTag& Tag, EAIWeaponType LeftHanded,
                                                EAIWeaponType RightHanded) const
{
    const TArray<UAnimMontage*>* Montages = FindExternalMontages(Tag, LeftHanded, RightHanded);
    return Montages ? RandomMontage(*Montages) : nullptr;
}

bool UDACharacterFSM::GetExternalMontageData(const FGameplayTag& Tag, EAIWeaponType LeftHanded,
                                             EAIWeaponType RightHanded,
                                             TArray<UAnimMontage*>& OutMontages) const
{
    const TArray<UAnimMontage*>* Montages = FindExternalMontages(Tag, LeftHanded, RightHanded);
    // An unknown tag and an empty list are reported alike as false, and OutMontages then keeps its
    // earlier contents.
    if (!Montages || Montages->IsEmpty())
    {
        return false;
    }
    // Replaces whatever the caller's array held; nothing is appended.
    OutMontages = *Montages;
    return true;
}

// Returns a montage alone, without a push-back, and has no fallback between lists: an empty list
// for the chosen level and direction gives null.
UAnimMontage* UConfigAIAnimMontageHurt::GetAnimMontage(EKnockbackLevel KnockbackLevel,
                                                       ESimpleDirection Direction) const
{
    // None and Normal have the same four directions, so one inner switch serves both and this flag
    // selects the list within each case.
    const bool bNone = KnockbackLevel == EKnockbackLevel::None;
    switch (KnockbackLevel)
    {
    case EKnockbackLevel::None:
    case EKnockbackLevel::Normal:
        switch (Direction)
        {
        case ESimpleDirection::Forward:
            return UDACharacterFSM::RandomMontage(bNone ? KnockBackNoneFront : KnockBackNormalFront);
        case ESimpleDirection::Left:
            return UDACharacterFSM::RandomMontage(bNone ? KnockBackNoneLeft : KnockBackNormalLeft);
        case ESimpleDirection::Right:
            return UDACharacterFSM::RandomMontage(bNone ? KnockBackNoneRight : KnockBackNormalRight);
        case ESimpleDirection::Backward:
            return UDACharacterFSM::RandomMontage(bNone ? KnockBackNoneBack : KnockBackNormalBack);
        default:
            return nullptr;
        }
    case EKnockbackLevel::Heavy:
        // Heavy has no side lists, so a left, right or undirected hit plays the front montages;
        // KnockDown below does the same.
        return UDACharacterFSM::RandomMontage(Direction == ESimpleDirection::Backward ? KnockBackHeavyBack
                                                                                      : KnockBackHeavyFront);
    case EKnockbackLevel::KnockDown:
        return UDACharacterFSM::RandomMontage(
            Direction == ESimpleDirection::Backward ? KnockBackKnockDownBack : KnockBackKnockDownFront);
    }
    return nullptr;
}

// ---- Qi-drain pair animations ------------------------------------------------------------------

namespace
{
bool TakesPartInQiDrainPick(const QiDrainPairAnimation& Entry, bool bFilterDirection,
                            EQiDrainDirection Direction)
{
    // A weight of zero or less takes an entry out of the tagged and untagged picks entirely, even
    // if it would be the only candidate. Direction is compared only when filtering is on.
    return Entry.SampleWeight > 0.0f && (!bFilterDirection || Entry.Direction == Direction);
}

// One of the candidates (indices into List, in list order) drawn by SampleWeight; a lone candidate
// is taken without a draw.
const QiDrainPairAnimation* DrawQiDrainCandidate(const TArray<QiDrainPairAnimation>& List,
                                                 const TArray<int32>& Candidates, const FRandomStream& Random)
{
    if (Candidates.IsEmpty())
    {
        return nullptr;
    }
    // GetFraction advances the stream, so skipping the draw also leaves the stream where it was.
    // Removing this shortcut would shift later draws from the same seed.
    if (Candidates.Num() == 1)
    {
        return &List[Candidates[0]];
    }
    TArray<float> Weights;
    Weights.Reserve(Candidates.Num());
    // Weights is built in the order of Candidates, so position k in one belongs to position k in
    // the other.
    for (const int32 Index : Candidates)
    {
        Weights.Add(List[Index].SampleWeight);
    }
    // Two lookups are needed: the pick is a position in Candidates, which in turn holds the index
    // into List. With Candidates {2, 5}, a pick of 1 returns List[5].
    return &List[Candidates[FGameCoreLibrary::PickWeightedIndex(Weights, Random.GetFraction())]];
}
} // namespace

// Counts how many of FilterTags occur in ContextTags. With context {A.B, C} and filter {A, C} the
// count is 1, since exact matching does not let A.B stand for A.
int32 UDACharacterFSM::CountExactTagMatches(const FGameplayTagContainer& ContextTags,
                                            const FGameplayTagContainer& FilterTags)
{
    int32 Count = 0;
    for (const FGameplayTag& Tag : FilterTags.GetGameplayTagArray())
    {
        Count += ContextTags.HasTagExact(Tag) ? 1 : 0;
    }
    return Count;
}

// Finds the entries sharing the most tags with the context and draws among the ties by weight.
// Weight never outranks tag count: an entry with two matches beats one with a single match,
// however heavy the latter is.
const QiDrainPairAnimation*
UDACharacterFSM::GetTaggedQiDrainPairAnimation(const FGameplayTagContainer& ContextTags,
                                               bool bFilterDirection, EQiDrainDirection Direction,
                                               const FRandomStream& Random) const
{
    int32 BestCount = 0;
    TArray<int32> Best;
    for (int32 Index = 0; Index < QiDrainPairAnimations.Num(); ++Index)
    {
        const QiDrainPairAnimation& Entry = QiDrainPairAnimations[Index];
        if (!TakesPartInQiDrainPick(Entry, bFilterDirection, Direction))
        {
            continue;
        }
        const int32 Count = CountExactTagMatches(ContextTags, Entry.FilterTags);
        // Zero matches are rejected outright because BestCount starts at 0 and such entries would
        // otherwise tie with it. This also leaves entries without FilterTags to the fallback in
        // GetQiDrainPairAnimation.
        if (Count == 0 || Count < BestCount)
        {
            continue;
        }
        // A higher count discards the earlier ties. Counts of 1, 2, 0, 2 for entries 0 to 3 give
        // Best {0}, then {1}, and finally {1, 3}.
        if (Count > BestCount)
        {
            BestCount = Count;
            Best.Reset();
        }
        Best.Add(Index);
    }
    return DrawQiDrainCandidate(QiDrainPairAnimations, Best, Random);
}

// Tries the tagged entries first and then the ones without FilterTags. An entry whose tags do not
// match the context is not used in either step, so the result can be null even when the list is
// not empty.
const QiDrainPairAnimation* UDACharacterFSM::GetQiDrainPairAnimation(const FGameplayTagContainer& ContextTags,
                                                                     bool bFilterDirection,
                                                                     EQiDrainDirection Direction,
                                                                     const FRandomStream& Random) const
{
    // A null result here means Best was empty, so the stream has not been advanced and the
    // fallback below starts from the same state.
    if (const QiDrainPairAnimation* Tagged =
            GetTaggedQiDrainPairAnimation(ContextTags, bFilterDirection, Direction, Random))
    {
        return Tagged;
    }
    TArray<int32> Unfiltered;
    for (int32 Index = 0; Index < QiDrainPairAnimations.Num(); ++Index)
    {
        const QiDrainPairAnimation& Entry = QiDrainPairAnimations[Index];
        // The weight and direction rules still apply to the fallback, so an untagged entry with
        // the wrong direction is skipped when filtering is on.
        if (TakesPartInQiDrainPick(Entry, bFilterDirection, Direction) && Entry.FilterTags.Num() == 0)
        {
            Unfiltered.Add(Index);
        }
    }
    return DrawQiDrainCandidate(QiDrainPairAnimations, Unfiltered, Random);
}

// Draws from the whole list by weight, ignoring tags and direction.
const QiDrainPairAnimation* UDACharacterFSM::GetRandomQiDrainPairAnimation(const FRandomStream& Random) const
{
    // A lone entry is returned without looking at its weight, even if that is 0, and without a
    // draw from the stream. The tagged and untagged picks differ here, since they drop such an
    // entry.
    if (QiDrainPairAnimations.Num() <= 1)
    {
        return QiDrainPairAnimations.IsEmpty() ? nullptr : &QiDrainPairAnimations[0];
    }
    // A negative weight would pull the running sum back: it counts as 0.
    TArray<float> Weights;
    float Total = 0.0f;
    for (const QiDrainPairAnimation& Entry : QiDrainPairAnimations)
    {
        // Entries that cannot win are added as 0 instead of being left out, so a position in
        // Weights is also the index in QiDrainPairAnimations. Weights 2, -1, 3 become 2, 0, 3 with
        // a total of 5.
        Weights.Add(FMath::Max(Entry.SampleWeight, 0.0f));
        Total += Weights.Last();
    }
    // With several entries but no positive weight there is nothing to draw from, so the result is
    // null and the stream is not advanced.
    if (Total <= 0.0f)
    {
        return nullptr;
    }
    // The picked position indexes the list directly, with no candidate table in between. The
    // pointer refers into the asset's array and is good only while that array is unchanged.
    return &QiDrainPairAnimations[FGameCoreLibrary::PickWeightedIndex(Weights, Random.GetFraction())];
}
