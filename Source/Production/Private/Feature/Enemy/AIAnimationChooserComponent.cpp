/*
 * Chooses the animation an enemy plays when it dies, is hurt, has its guard broken, is deflected
 * or parried, or is caught in a paired Qi drain. BeginPlay looks up the owning enemy once, and
 * each evaluation needs both that enemy and its own chooser table, giving null if either is
 * missing. An evaluation copies the hit's data and the enemy's present state into a parameter
 * struct and hands it with the table to FAnimationChooser. The structs are registered for
 * reflection here, so their members can be read by property. Evaluations change nothing in the
 * component; they only return the choice.
 */
#include "Feature/Enemy/AIAnimationChooserComponent.h"

#include "ChooserTable.h"
#include "Feature/Character/AnimationChooser.h"
#include "Feature/Character/PairAnimationData.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

// A member added to one of these parameter structs needs its own line in the matching block, or
// reflection will not know of it. This struct alone carries the Qi drain and in-air flags.
IMPLEMENT_STRUCT(AIDeadAnimationChooserParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, KnockbackLevel, CPF_Edit);
    REFLECT_PROPERTY(Struct, DamageDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, HitDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsQiDrainEanbled, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsInAir, CPF_Edit);
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
}

IMPLEMENT_STRUCT(AIHurtAnimationChooserParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, KnockbackLevel, CPF_Edit);
    REFLECT_PROPERTY(Struct, DamageDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, HitDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
}

// Holds the hurt inputs plus the enemy's weapon types, so a guard break can be chosen by what the
// enemy carries in each hand.
IMPLEMENT_STRUCT(AIGuardBreakAnimationChooserParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, KnockbackLevel, CPF_Edit);
    REFLECT_PROPERTY(Struct, DamageDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, HitDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeLeftHanded, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeRightHanded, CPF_Edit);
}

// Has no field for the last montage; EvaluateGetDeflected gives that to the chooser as a separate
// argument instead.
IMPLEMENT_STRUCT(AIGetDeflectedAnimationChooserParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, AttackDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeLeftHanded, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeRightHanded, CPF_Edit);
}

IMPLEMENT_STRUCT(AIGetParryAnimationChooserParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, PreferDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeLeftHanded, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeRightHanded, CPF_Edit);
}

// Describes a search for paired animation data rather than for a montage, so it holds only a
// direction and the filter tags.
IMPLEMENT_STRUCT(AIQiDrainPairAnimationChooserParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, QiDrainDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, FilterTags, CPF_Edit);
}

// The tables are editable properties. One left unset does not fail loudly: the evaluation that
// uses it simply returns null.
IMPLEMENT_CLASS(UAIAnimationChooserComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DeadChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, GetQiDrainChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, GetDeflectedChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, HurtChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, GetParryChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, GuardBreakChooserTable, CPF_Edit);
}

UAIAnimationChooserComponent::UAIAnimationChooserComponent()
{
    // The component works only when one of its evaluations is called, so it has no need to tick.
    PrimaryComponentTick.bCanEverTick = false;
}

void UAIAnimationChooserComponent::BeginPlay()
{
    Super::BeginPlay();
    // An owner of another class gives null here, and every evaluation then returns null, as it
    // also does before BeginPlay has run.
    CharacterAI = Cast<ACharacterAIBase>(GetOwner());
}

// The evaluations call this after their own null check, so the enemy is known to exist by then.
AnimMontageMetadata UAIAnimationChooserComponent::LastMontageMetadata() const
{
    return FAnimationChooser::GetLastMontageMetadata(CharacterAI.Get(), false);
}

// Takes no damage argument but reads the enemy's last taken damage, so the fatal hit must be
// recorded on the enemy before this is called.
UAnimMontageInfo* UAIAnimationChooserComponent::EvaluateDead() const
{
    ACharacterAIBase* Enemy = CharacterAI.Get();
    if (!Enemy || !DeadChooserTable)
    {
        return nullptr;
    }
    const DamageProperty Damage = Enemy->GetLastTakenDamage();
    AIDeadAnimationChooserParams Param;
    Param.KnockbackLevel = Damage.KnockbackLevel;
    // The effective direction is worked out by the damage itself, while HitDirection is passed on
    // as stored; a table can use either.
    Param.DamageDirection = Damage.GetEffectiveDamageDirection();
    Param.HitDirection = Damage.HitDirection;
    Param.bIsQiDrainEanbled = Enemy->IsQiDrainAvailable();
    Param.bIsInAir = Enemy->IsFalling();
    Param.HitTags = Damage.HitTags;
    Param.LastMontageMetadata = LastMontageMetadata();
    // The last montage's metadata goes in twice: as the request to the chooser and as a field of
    // Param that the table can read.
    return FAnimationChooser::ChooseAnimMontageInfo(Enemy, DeadChooserTable, Param.LastMontageMetadata,
                                                    Param);
}

UAnimMontageInfo* UAIAnimationChooserComponent::EvaluateHurt(const DamageProperty& Damage) const
{
    ACharacterAIBase* Enemy = CharacterAI.Get();
    if (!Enemy || !HurtChooserTable)
    {
        return nullptr;
    }
    AIHurtAnimationChooserParams Param;
    Param.KnockbackLevel = Damage.KnockbackLevel;
    Param.DamageDirection = Damage.GetEffectiveDamageDirection();
    Param.HitDirection = Damage.HitDirection;
    Param.HitTags = Damage.HitTags;
    const SpecialMontageDamageData& Special = Damage.SpecialMontageDamageData;
    // The special hurt tag is added only if the special montage is aimed at the enemy and
    // overrides the hurt. It must come after HitTags is copied, since that assignment would wipe
    // it out. A hit with two tags then reaches the table with three, unless the special tag was
    // among them, and Damage itself stays unchanged.
    if (Special.Target == ESpecialMontageTarget::Enemy && Special.bOverrideHurt)
    {
        Param.HitTags.AddTag(Special.Hurt.Tag);
    }
    Param.LastMontageMetadata = LastMontageMetadata();
    return FAnimationChooser::ChooseAnimMontageInfo(Enemy, HurtChooserTable, Param.LastMontageMetadata,
                                                    Param);
}

// Works like EvaluateHurt but passes the hit tags on as they are, without the special hurt tag.
UAnimMontageInfo* UAIAnimationChooserComponent::EvaluateGuardBreak(const DamageProperty& Damage) const
{
    ACharacterAIBase* Enemy = CharacterAI.Get();
    if (!Enemy || !GuardBreakChooserTable)
    {
        return nullptr;
    }
    AIGuardBreakAnimationChooserParams Param;
    Param.KnockbackLevel = Damage.KnockbackLevel;
    Param.DamageDirection = Damage.GetEffectiveDamageDirection();
    Param.HitDirection = Damage.HitDirection;
    Param.HitTags = Damage.HitTags;
    Param.LastMontageMetadata = LastMontageMetadata();
    // These are the weapons of the enemy whose guard breaks; nothing about the other side's weapon
    // is filled in here.
    Param.WeaponTypeLeftHanded = Enemy->WeaponTypeLeftHanded;
    Param.WeaponTypeRightHanded = Enemy->WeaponTypeRightHanded;
    return FAnimationChooser::ChooseAnimMontageInfo(Enemy, GuardBreakChooserTable, Param.LastMontageMetadata,
                                                    Param);
}

UAnimMontageInfo* UAIAnimationChooserComponent::EvaluateGetDeflected(const DamageProperty& Damage) const
{
    ACharacterAIBase* Enemy = CharacterAI.Get();
    if (!Enemy || !GetDeflectedChooserTable)
    {
        return nullptr;
    }
    AIGetDeflectedAnimationChooserParams Param;
    Param.HitTags = Damage.HitTags;
    // The direction comes from the hit's DesiredDirection, not from the damage or hit direction
    // that the hurt and guard break choices use.
    Param.AttackDirection = Damage.DesiredDirection;
    Param.WeaponTypeLeftHanded = Enemy->WeaponTypeLeftHanded;
    Param.WeaponTypeRightHanded = Enemy->WeaponTypeRightHanded;
    return FAnimationChooser::ChooseAnimMontageInfo(Enemy, GetDeflectedChooserTable, LastMontageMetadata(),
                                                    Param);
}

// Takes only tags and a preferred direction, so it can be called without any damage data.
UAnimMontageInfo* UAIAnimationChooserComponent::EvaluateGetParry(const FGameplayTagContainer& HitTags,
                                                                 ESimpleDirection PreferDirection) const
{
    ACharacterAIBase* Enemy = CharacterAI.Get();
    if (!Enemy || !GetParryChooserTable)
    {
        return nullptr;
    }
    AIGetParryAnimationChooserParams Param;
    Param.HitTags = HitTags;
    Param.PreferDirection = PreferDirection;
    Param.WeaponTypeLeftHanded = Enemy->WeaponTypeLeftHanded;
    Param.WeaponTypeRightHanded = Enemy->WeaponTypeRightHanded;
    // The request starts from the last montage's metadata, and only its direction is replaced. The
    // preferred direction thus reaches both the table, through Param, and the chooser's request.
    AnimMontageMetadata Request = LastMontageMetadata();
    Request.Direction = PreferDirection;
    return FAnimationChooser::ChooseAnimMontageInfo(Enemy, GetParryChooserTable, Request, Param);
}

UQiDrainPairAnimationData*
UAIAnimationChooserComponent::EvaluateGetQiDrainChooser(const FGameplayTagContainer& FilterTags,
                                                        EQiDrainDirection QiDrainDirection) const
{
    ACharacterAIBase* Enemy = CharacterAI.Get();
    if (!Enemy || !GetQiDrainChooserTable)
    {
        return nullptr;
    }
    AIQiDrainPairAnimationChooserParams Param;
    Param.QiDrainDirection = QiDrainDirection;
    Param.FilterTags = FilterTags;
    // The chooser returns a general object, so the cast gives null both when nothing was chosen
    // and when the choice is of another class. The last montage plays no part in this call.
    return Cast<UQiDrainPairAnimationData>(FAnimationChooser::ChooseObject(
        Enemy, GetQiDrainChooserTable, Param, UQiDrainPairAnimationData::StaticClass()));
}
