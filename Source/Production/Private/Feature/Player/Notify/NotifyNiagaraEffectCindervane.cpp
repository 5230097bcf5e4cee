/*
 * Spawns Niagara effects and plays sounds from animation notifies, with a second asset used while
 * the owning player's burning buff is active. ChooseCindervane makes that choice for the one-shot
 * effect, the timed effect and the sound alike. The timed notify marks its component with the
 * notify's own object name at begin and finds it again by that name at end, so it need not
 * remember which variant was spawned. The conditional class contributes only a check of the
 * player's overheat and Qi in ValidateParameters.
 */
#include "Feature/Player/Notify/NotifyNiagaraEffectCindervane.h"

#include "Audio/SoundBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/CombatNotify/Effect/NotifyEffectReflection.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayNiagaraEffectCindervane, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ParticleDefault, Edit);
    REFLECT_PROPERTY(Class, ParticleCindervane, Edit);
    // The placement properties are registered by one helper, which the timed class below calls
    // too, so both expose the same set.
    ReflectNotifyEffectPlacement(Class);
}

IMPLEMENT_CLASS(UNotifyTimedNiagaraEffectCindervane, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ParticleDefault, Edit);
    REFLECT_PROPERTY(Class, ParticleCindervane, Edit);
    REFLECT_PROPERTY(Class, bDestroyAtEnd, Edit);
    REFLECT_PROPERTY(Class, bForceDestroyOnCutscene, Edit);
    ReflectNotifyEffectPlacement(Class);
}

IMPLEMENT_CLASS(UNotifyConditionalTimedNiagara, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsCheckQi, Edit);
    REFLECT_PROPERTY(Class, bIsCheckOverHeat, Edit);
}

IMPLEMENT_CLASS(UNotifyPlaySound, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DefaultSound, Edit);
    REFLECT_PROPERTY(Class, CindervaneSound, Edit);
    REFLECT_PROPERTY(Class, VolumeMultiplier, Edit);
    REFLECT_PROPERTY(Class, PitchMultiplier, Edit);
}

namespace
{
// Accepts a null mesh and gives null for it, which lets callers resolve the player before they
// test the mesh.
ACharacterPlayerBase* PlayerOf(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
}

// The Cindervane variant while the owner is the player with its buff burning and the variant is
// set; the default otherwise.
template <class T> T* ChooseCindervane(const USkeletalMeshComponent* MeshComp, T* Default, T* Cindervane)
{
    const ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    // Default is returned as it is, even when null; the timed and sound callers test the result
    // before using it.
    return Cindervane && Player && Player->IsBurningBuffActive() ? Cindervane : Default;
}
} // namespace

// ---- One-shot -----------------------------------------------------------------------------------

void UNotifyPlayNiagaraEffectCindervane::Notify(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (!MeshComp)
    {
        return;
    }
    // The variant is fixed at spawn time: a buff that starts or runs out later does not change an
    // effect already playing.
    const FNotifyEffectDescription Description =
        DescribeNotifyEffect(*this, ChooseCindervane(MeshComp, ParticleDefault, ParticleCindervane));
    // The component is stored under its mesh, so GetSpawnedEffect answers for the mesh it is asked
    // about and not for the latest spawn.
    SpawnedEffect.Set(MeshComp, FNotifyEffects::Spawn(Description, MeshComp));
}

UNiagaraComponent*
UNotifyPlayNiagaraEffectCindervane::GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const
{
    return SpawnedEffect.Get(MeshComp);
}

// ---- Timed --------------------------------------------------------------------------------------

void UNotifyTimedNiagaraEffectCindervane::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                      UAnimSequenceBase* Animation, float TotalDuration,
                                                      const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    UNiagaraSystem* Particle = ChooseCindervane(MeshComp, ParticleDefault, ParticleCindervane);
    // A socket name that the mesh does not have means no effect at all, and nothing is then
    // recorded for the end to find.
    if (!Particle || !MeshComp || !MeshComp->DoesSocketExist(SocketName))
    {
        return;
    }
    const FNotifyEffectDescription Description = DescribeNotifyEffect(*this, Particle);
    // bDestroyAtEnd is used at both ends, inverted here and as it stands in EndTimedEffect, so the
    // two calls have to be changed together.
    UNiagaraComponent* Effect = FNotifyEffects::Spawn(Description, MeshComp, !bDestroyAtEnd);
    // The object name is the key for the later lookup. A detached effect without it would fail the
    // tag check in GetSpawnedEffect and the end would not find it.
    FNotifyEffects::TagTimedEffect(Effect, GetFName(), bForceDestroyOnCutscene);
    if (!Attached)
    {
        // A detached effect is no child of the mesh: remember it so that the end finds it.
        DetachedEffect.Set(MeshComp, Effect);
    }
}

void UNotifyTimedNiagaraEffectCindervane::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                    UAnimSequenceBase* Animation,
                                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The effect is looked up by name and not chosen again, because the buff may have changed
    // since the begin and ChooseCindervane could now point to the other variant.
    FNotifyEffects::EndTimedEffect(GetSpawnedEffect(MeshComp), GetFName(), bDestroyAtEnd);
}

UNiagaraComponent*
UNotifyTimedNiagaraEffectCindervane::GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const
{
    // Effects attached to the mesh are searched first; the remembered component is consulted only
    // if that search finds nothing.
    if (UNiagaraComponent* AttachedEffect = FNotifyEffects::FindTimedEffect(MeshComp, GetFName()))
    {
        return AttachedEffect;
    }
    UNiagaraComponent* Detached = DetachedEffect.Get(MeshComp);
    // A remembered component counts only while it still carries this notify's name as a tag;
    // otherwise it is treated as if no effect were running.
    return Detached && Detached->ComponentTags.Contains(GetFName()) ? Detached : nullptr;
}

// ---- Conditional timed --------------------------------------------------------------------------

bool UNotifyConditionalTimedNiagara::ValidateParameters(USkeletalMeshComponent* MeshComp)
{
    // The base check comes first, and its refusal is final: the player conditions can only forbid
    // more, never allow more.
    if (!Super::ValidateParameters(MeshComp))
    {
        return false;
    }
    const ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    // Overheat and Qi are read from the player, so for any other owner there is nothing to test
    // and the effect is allowed.
    if (!Player)
    {
        return true;
    }
    // Each flag enables one reason to skip, and a single reason is enough. With both flags off,
    // the base result decides alone.
    const bool bSkipForOverheat = bIsCheckOverHeat && Player->IsOverheat();
    // Qi at its minimum counts as used up: with a MinValue of 0, a value of 0 skips the effect and
    // a value of 1 lets it play.
    const bool bSkipForQi = bIsCheckQi && Player->GetQiValue() <= Player->Qi.MinValue;
    return !bSkipForOverheat && !bSkipForQi;
}

// ---- Sound --------------------------------------------------------------------------------------

void UNotifyPlaySound::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    USoundBase* Sound = ChooseCindervane(MeshComp, DefaultSound, CindervaneSound);
    if (!MeshComp || !Sound)
    {
        return;
    }
    // The sound is placed at the mesh's present position and is not attached, so it does not
    // follow the character afterwards.
    UGameplayStatics::PlaySoundAtLocation(MeshComp, Sound, MeshComp->GetComponentLocation(),
                                          FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier);
}
