/*
 * Plays montages on the owning character's mesh, remembers the latest play and tracks the point
 * where a montage counts as recovered. Both play calls go through InternalPlayMontage and then ask
 * the owner for a push if a direction is given. A copy of the play record travels in the end
 * delegate to HandleMontageEnded, which compares play IDs so that the late end of an older play
 * can't disturb a newer one. Playing and the montage queries rely on CharacterOwner, which
 * OnRegister sets.
 */
#include "Feature/Character/Component/CharacterPlayMontageComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterPlayMontageComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DACharacterPushConfigurations, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LastPlayMontageInfo, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RecoveryMontageInstanceID, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RecoverySectionName, CPF_BlueprintVisible);
    // Dynamic delegates find their target by function name, so this has to stay reflected for the
    // binding in BeginPlay to work.
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {});
}

namespace
{
UAnimInstance* GetOwnerAnimInstance(const ACharacterBase* Owner)
{
    const USkeletalMeshComponent* Mesh = Owner ? Owner->GetMesh() : nullptr;
    return Mesh ? Mesh->GetAnimInstance() : nullptr;
}
} // namespace

UCharacterPlayMontageComponent::UCharacterPlayMontageComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

UCharacterPlayMontageComponent::UCharacterPlayMontageComponent(const FObjectInitializer& ObjectInitializer)
    : UCharacterPlayMontageComponent()
{
    (void)ObjectInitializer;
}

void UCharacterPlayMontageComponent::OnRegister()
{
    Super::OnRegister();
    // Known from registration on, so that a state machine started at begin play (before this
    // component's own begin play) can already play through it.
    CharacterOwner = Cast<ACharacterBase>(GetOwner());
}

void UCharacterPlayMontageComponent::BeginPlay()
{
    Super::BeginPlay();
    if (ACharacterBase* Owner = CharacterOwner.Get())
    {
        Owner->OnEventAnimationRecovery.AddUniqueDynamic(
            this, &UCharacterPlayMontageComponent::OnAnimationRecovery);
    }
}

void UCharacterPlayMontageComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ACharacterBase* Owner = CharacterOwner.Get())
    {
        Owner->OnEventAnimationRecovery.RemoveDynamic(this,
                                                      &UCharacterPlayMontageComponent::OnAnimationRecovery);
    }
    Super::EndPlay(EndPlayReason);
}

// The push needs a MontageInfo of the push-back type and a nonzero direction; otherwise the
// montage plays without one.
float UCharacterPlayMontageComponent::PlayMontage(const CharacterPlayMontageInfo& PlayInfo,
                                                  const FVector& PushDirection)
{
    const float Length = InternalPlayMontage(PlayInfo);
    ACharacterBase* Owner = CharacterOwner.Get();
    UAnimMontageWithPushBack* PushBack = Cast<UAnimMontageWithPushBack>(PlayInfo.MontageInfo);
    if (Owner && PushBack && !PushDirection.IsZero())
    {
        Owner->ActivatePushBackFromMontageInfo(PushBack, PushDirection, true);
    }
    return Length;
}

// Unlike PlayMontage, this passes the montage info on whatever its type, together with the
// caller's tag.
float UCharacterPlayMontageComponent::PlayMontageWithPushBackTag(const CharacterPlayMontageInfo& PlayInfo,
                                                                 const FVector& PushDirection,
                                                                 const FGameplayTag& PushTag)
{
    const float Length = InternalPlayMontage(PlayInfo);
    if (ACharacterBase* Owner = CharacterOwner.Get(); Owner && !PushDirection.IsZero())
    {
        Owner->ActivatePushBackWithMontage(PlayInfo.MontageInfo, PushDirection, PushTag, true);
    }
    return Length;
}

// Returns 0 and leaves the last record untouched if the owner, mesh, montage or anim instance is
// missing.
float UCharacterPlayMontageComponent::InternalPlayMontage(const CharacterPlayMontageInfo& PlayInfo)
{
    ACharacterBase* Owner = CharacterOwner.Get();
    UAnimMontage* Montage = PlayInfo.GetMontage();
    UAnimInstance* AnimInstance = GetOwnerAnimInstance(Owner);
    if (!Owner || !Owner->GetMesh() || !Montage || !AnimInstance)
    {
        return 0.0f;
    }
    const float Length = AnimInstance->Montage_Play(Montage, PlayInfo.PlayRate,
                                                    EMontagePlayReturnType::MontageLength, 0.0f, true);
    if (PlayInfo.OnEnded.IsBound())
    {
        FOnMontageEnded EndDelegate;
        // The delegate keeps its own copy of the record, since LastPlayMontageInfo may describe
        // another play by the time this one ends. The component is held weakly; once it is gone,
        // the callback runs only for an interrupted end whose skip flag is off.
        EndDelegate.BindLambda(
            [WeakThis = TWeakObjectPtr<UCharacterPlayMontageComponent>(this),
             Record = PlayInfo](UAnimMontage* EndedMontage, bool bInterrupted) mutable
            {
                if (UCharacterPlayMontageComponent* Component = WeakThis.Get())
                {
                    Component->HandleMontageEnded(EndedMontage, bInterrupted, Record);
                }
                else if (!Record.bIsSkipPreviousMontageEndedEvent && bInterrupted)
                {
                    Record.OnEnded.ExecuteIfBound(EndedMontage, true);
                }
            });
        // Has to follow Montage_Play, because the delegate is attached to the montage's active
        // instance.
        AnimInstance->Montage_SetEndDelegate(EndDelegate, Montage);
    }
    LastPlayMontageInfo = PlayInfo;
    LastPlayMontageInfo.bIsPlaying = true;
    LastPlayMontageInfo.bIsRecovered = false;
    if (!PlayInfo.MontageInfo->SectionName.IsNone())
    {
        AnimInstance->Montage_JumpToSection(PlayInfo.MontageInfo->SectionName, Montage);
    }
    return Length;
}

// Runs the callback at most once per record. An interrupted end with the skip flag off is reported
// at once, even for an older play. Other ends are reported only if their play is still the last
// one: when the last PlayID is 8, record 7 gets no callback for a normal end.
void UCharacterPlayMontageComponent::HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted,
                                                        CharacterPlayMontageInfo Record)
{
    bool bCalled = false;
    if (!Record.bIsSkipPreviousMontageEndedEvent && bInterrupted)
    {
        Record.OnEnded.ExecuteIfBound(Montage, true);
        bCalled = true;
    }
    // Compared after the callback above, which may have started a new play and so replaced
    // LastPlayMontageInfo.
    if (LastPlayMontageInfo.PlayID != Record.PlayID)
    {
        return;
    }
    // The flags are cleared first: the callback may start the next play, whose record must keep
    // its own.
    LastPlayMontageInfo.bIsPlaying = false;
    LastPlayMontageInfo.bIsRecovered = false;
    if (!bCalled)
    {
        Record.OnEnded.ExecuteIfBound(Montage, bInterrupted);
    }
}

// Works on a copy, so the stored flags stay as they are. A montage that no longer plays counts as
// recovered: stored flags of playing true and recovered false come back as false and true once it
// has stopped.
CharacterPlayMontageInfo UCharacterPlayMontageComponent::GetLastPlayMontageInfo() const
{
    const ACharacterBase* Owner = CharacterOwner.Get();
    UAnimMontage* Montage = LastPlayMontageInfo.GetMontage();
    if (!Owner || !Montage)
    {
        return CharacterPlayMontageInfo();
    }
    CharacterPlayMontageInfo Info = LastPlayMontageInfo;
    const UAnimInstance* AnimInstance = GetOwnerAnimInstance(Owner);
    Info.bIsPlaying = AnimInstance && AnimInstance->Montage_IsPlaying(Montage);
    Info.bIsRecovered = Info.bIsRecovered || !Info.bIsPlaying;
    return Info;
}

// An overridden duration wins, even if it is 0. Otherwise the push lasts as long as the montage,
// or 0 without a valid one.
float UCharacterPlayMontageComponent::PushDuration(const CharacterPushConfiguration& Configuration,
                                                   const UAnimMontageInfo* MontageInfo) const
{
    if (Configuration.bOverridePushDuration)
    {
        return Configuration.OverriddenPushDuration;
    }
    return MontageInfo && MontageInfo->IsMontageInfoValid() && MontageInfo->Montage
               ? MontageInfo->Montage->GetPlayLength()
               : 0.0f;
}

// The out parameters are written only when the result is true, so callers must check it before
// they use them.
bool UCharacterPlayMontageComponent::GetPushConfiguration(const UAnimMontageInfo* MontageInfo,
                                                          const FGameplayTag& PushTag,
                                                          CharacterPushConfiguration& OutConfiguration,
                                                          float& OutDuration) const
{
    if (!DACharacterPushConfigurations || DACharacterPushConfigurations->PushConfigurations.IsEmpty())
    {
        return false;
    }
    const CharacterPushConfiguration* Found = DACharacterPushConfigurations->PushConfigurations.Find(PushTag);
    if (!Found)
    {
        return false;
    }
    OutConfiguration = *Found;
    OutDuration = PushDuration(OutConfiguration, MontageInfo);
    return true;
}

// Takes the configuration from the montage info itself if it overrides it, else from the asset
// entry for its tag, which may not exist.
bool UCharacterPlayMontageComponent::GetMontagePushConfiguration(const UAnimMontageWithPushBack* MontageInfo,
                                                                 CharacterPushConfiguration& OutConfiguration,
                                                                 float& OutDuration) const
{
    if (!MontageInfo || !MontageInfo->IsMontageInfoValid())
    {
        return false;
    }
    if (!MontageInfo->bOverrideConfiguration)
    {
        return GetPushConfiguration(MontageInfo, MontageInfo->PushConfigurationTag, OutConfiguration,
                                    OutDuration);
    }
    OutConfiguration = MontageInfo->OverriddenConfiguration;
    OutDuration = PushDuration(OutConfiguration, MontageInfo);
    return true;
}

// A montage waiting at its recovery point doesn't count as playing. If that point is instance 7 in
// section Idle, instance 7 is ignored there but counts in any other section.
bool UCharacterPlayMontageComponent::IsPlayingMontage() const
{
    const UAnimInstance* AnimInstance = GetOwnerAnimInstance(CharacterOwner.Get());
    if (!AnimInstance)
    {
        return false;
    }
    for (const FAnimMontageInstance* Instance : AnimInstance->GetMontageInstances())
    {
        // A desired weight of 0 means the instance is blending out, so it is passed over even if
        // it still plays.
        if (!Instance || !Instance->Montage || Instance->GetDesiredWeight() <= 0.0f || !Instance->IsPlaying())
        {
            continue;
        }
        const bool bParkedAtRecovery = Instance->GetInstanceID() == RecoveryMontageInstanceID &&
                                       Instance->GetCurrentSection() == RecoverySectionName;
        if (!bParkedAtRecovery)
        {
            return true;
        }
    }
    return false;
}

// Stops only the montage that sits in its recovery section; before it gets there, the call does
// nothing.
void UCharacterPlayMontageComponent::StopMontage()
{
    const UAnimInstance* AnimInstance = GetOwnerAnimInstance(CharacterOwner.Get());
    FAnimMontageInstance* Instance =
        AnimInstance ? AnimInstance->GetMontageInstanceForID(RecoveryMontageInstanceID) : nullptr;
    if (!Instance || !Instance->IsActive() || Instance->GetInstanceID() != RecoveryMontageInstanceID ||
        Instance->GetCurrentSection() != RecoverySectionName)
    {
        return;
    }
    // Uses the montage's own blend-out and marks the stop as an interruption, which a bound end
    // callback then sees.
    Instance->Stop(FMontageBlendSettings(Instance->Montage->BlendOut), true);
}

// An ID without a live instance keeps the earlier point. ID and section are stored as a pair
// because IsPlayingMontage and StopMontage match on both.
void UCharacterPlayMontageComponent::SetRecoveryPoint(int32 MontageInstanceID, FName SectionName)
{
    const UAnimInstance* AnimInstance = GetOwnerAnimInstance(CharacterOwner.Get());
    const FAnimMontageInstance* Instance = MontageInstanceID != INDEX_NONE && AnimInstance
                                               ? AnimInstance->GetMontageInstanceForID(MontageInstanceID)
                                               : nullptr;
    if (!Instance)
    {
        return;
    }
    RecoveryMontageInstanceID = MontageInstanceID;
    RecoverySectionName = SectionName.IsNone() ? Instance->GetCurrentSection() : SectionName;
}

// A recovery event that arrives after the montage has stopped changes nothing.
void UCharacterPlayMontageComponent::OnAnimationRecovery()
{
    const UAnimInstance* AnimInstance = GetOwnerAnimInstance(CharacterOwner.Get());
    UAnimMontage* Montage = LastPlayMontageInfo.GetMontage();
    if (AnimInstance && Montage && AnimInstance->Montage_IsPlaying(Montage))
    {
        LastPlayMontageInfo.bIsRecovered = true;
    }
}
