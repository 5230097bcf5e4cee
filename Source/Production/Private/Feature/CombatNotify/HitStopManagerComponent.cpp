/*
 * Starts hit stops on the owner and on the actor it damages while a hit-stop notify is active. The
 * owner's notify-added event stores a configuration and opens the window, its damage results use
 * that configuration, and the notify-removed event closes the window. A single configuration is
 * held, so a newly added notify replaces it. The owner is stopped at most once per window, whereas
 * each accepted hit acts on its victim.
 */
#include "Feature/CombatNotify/HitStopManagerComponent.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyHitStop.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/HitStoppableInterface.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHitStopManagerComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitStopConfig, CPF_BlueprintVisible | CPF_Transient);
    // Dynamic delegates call their targets by function name, so the handlers bound in BeginPlay
    // must be reflected.
    REFLECT_FUNCTION(Class, OnAnimNotifyStateAdded, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnAnimNotifyStateRemoved, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnEventDamageResult, {"Result"});
}

namespace
{
// "HitStop.X": under "HitStop" and exactly two levels deep.
bool IsDirectHitStopChild(const FGameplayTag& Tag)
{
    if (!Tag.IsValid() || !Tag.MatchesTag(TAG_HitStop))
    {
        return false;
    }
    // MatchesTag also accepts the parent itself and deeper descendants. Counting dots excludes
    // them: "HitStop" has 0, "HitStop.Light" has 1 and passes, "HitStop.Light.Air" has 2.
    int32 Dots = 0;
    for (const TCHAR Character : Tag.GetTagName().ToString())
    {
        Dots += Character == TEXT('.') ? 1 : 0;
    }
    return Dots == 1;
}
} // namespace

void UHitStopManagerComponent::BeginPlay()
{
    Super::BeginPlay();
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner()))
    {
        Owner->OnAnimNotifyStateAdded.AddUniqueDynamic(this,
                                                       &UHitStopManagerComponent::OnAnimNotifyStateAdded);
        Owner->OnAnimNotifyStateRemoved.AddUniqueDynamic(this,
                                                         &UHitStopManagerComponent::OnAnimNotifyStateRemoved);
        Owner->OnEventDamageResult.AddUniqueDynamic(this, &UHitStopManagerComponent::OnEventDamageResult);
    }
}

void UHitStopManagerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner()))
    {
        Owner->OnAnimNotifyStateAdded.RemoveDynamic(this, &UHitStopManagerComponent::OnAnimNotifyStateAdded);
        Owner->OnAnimNotifyStateRemoved.RemoveDynamic(this,
                                                      &UHitStopManagerComponent::OnAnimNotifyStateRemoved);
        Owner->OnEventDamageResult.RemoveDynamic(this, &UHitStopManagerComponent::OnEventDamageResult);
    }
    Super::EndPlay(EndPlayReason);
}

// A custom configuration wins over the table; otherwise the first row with exactly the notify's
// tag is copied out. On failure OutConfig stays untouched.
bool UHitStopManagerComponent::FindConfig(const UNotifyHitStop& Notify, ::HitStopConfig& OutConfig)
{
    if (Notify.bUseCustomConfig)
    {
        OutConfig = Notify.CustomConfig;
        return true;
    }
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    if (Config && IsDirectHitStopChild(Notify.ConfigTag))
    {
        for (const HitStopConfigTableRow* Row :
             Config->GetAllRows<HitStopConfigTableRow>(EDataTableConfigType::HitStopDataTable))
        {
            if (Row && IsDirectHitStopChild(Row->ConfigTag) && Row->ConfigTag == Notify.ConfigTag)
            {
                OutConfig = *Row;
                return true;
            }
        }
    }
    // Reached without a data asset, with a tag that is not a direct child of HitStop, or when no
    // row matches.
    UE_LOG(LogSlowTime, Warning, TEXT("Hit stop: no hit-stop row for %s"), *Notify.ConfigTag.ToString());
    return false;
}

void UHitStopManagerComponent::OnAnimNotifyStateAdded(UAnimNotifyState* NotifyState)
{
    const UNotifyHitStop* Notify = Cast<UNotifyHitStop>(NotifyState);
    ::HitStopConfig Found;
    // The lookup fills a local, so a notify of another type or a failed lookup leaves the current
    // window as it was.
    if (!Notify || !FindConfig(*Notify, Found))
    {
        return;
    }
    HitStopConfig = Found;
    bConfigActive = true;
    bOwnerStopped = false;
}

void UHitStopManagerComponent::OnAnimNotifyStateRemoved(UAnimNotifyState* NotifyState)
{
    if (Cast<UNotifyHitStop>(NotifyState))
    {
        bConfigActive = false;
    }
}

void UHitStopManagerComponent::OnEventDamageResult(const DamageResult& Result)
{
    if (!bConfigActive)
    {
        return;
    }
    const USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    // Hits during slow time start no hit stop. bOwnerStopped is not set either, so a later hit in
    // the same window can still stop the owner.
    if (SlowTime && SlowTime->IsSlowTimeEnabled())
    {
        return;
    }
    const int32 Resolve = static_cast<int32>(Result.Resolve);
    // The mask has one bit per resolve value: value 3 tests 1 << 3, which is 8. Values of 32 and
    // up have no bit, so they are not ignored, and the bound keeps the shift within range.
    if (Resolve < 32 && (HitStopConfig.IgnoredDamageResolveFlags & (1 << Resolve)) != 0)
    {
        return;
    }
    const HitStopCurveConfig* Override = HitStopConfig.CurveConfigDamageResolveOverride.Find(Result.Resolve);
    const HitStopCurveConfig& CurveConfig = Override ? *Override : HitStopConfig.DefaultCurveConfig;

    // Tested after the filters above, so an ignored hit does not use up the owner's one stop.
    if (!bOwnerStopped)
    {
        bOwnerStopped = true;
        if (IHitStoppableInterface* Owner = Cast<IHitStoppableInterface>(GetOwner()))
        {
            Owner->StartHitStop(CurveConfig.Curve);
        }
    }
    // Null when the damaged actor is gone or does not implement the interface; the owner has been
    // handled by then.
    IHitStoppableInterface* Victim = Cast<IHitStoppableInterface>(Result.DamagedActor.Get());
    if (!Victim)
    {
        return;
    }
    // The enemy curve needs both the setting and a hit without super armor. A super armor hit
    // falls through to the shared curve, or to StopHitStop if that curve is of type GlobalTime.
    if (CurveConfig.bUseEnemyCurve && !Result.bIsSuperArmorHit)
    {
        Victim->StartHitStop(CurveConfig.EnemyCurve);
    }
    else if (CurveConfig.Curve.HitStopType == EHitStopType::GlobalTime)
    {
        // The world already slows: the victim drops a run of its own.
        Victim->StopHitStop();
    }
    else
    {
        Victim->StartHitStop(CurveConfig.Curve);
    }
}
