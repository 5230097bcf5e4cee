/*
 * Changes a character's animation play rate while the notify state is active, either to a fixed
 * rate or blended from a start to an end rate. NotifyBegin stores the state's length per mesh and
 * starts a timer on the character; NotifyTick turns the elapsed time into an alpha for RateAt, and
 * NotifyEnd drops both and sets the final rate. While slow time is enabled, begin and tick hold
 * the rate at 1 instead.
 */
#include "Feature/CombatNotify/NotifyPlayRate.h"

#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(NotifyPlayRate, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bSetNotifyEnd, Edit);
    REFLECT_PROPERTY(Class, PlayRateStart, Edit);
    REFLECT_PROPERTY(Class, PlayRateEnd, Edit);
    REFLECT_PROPERTY(Class, BlendOption, Edit);
    REFLECT_PROPERTY(Class, Curve, Edit);
}

namespace
{
ACharacterBase* CharacterOf(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
}

bool IsSlowTimeOn(const UObject* WorldContext)
{
    // A missing subsystem counts as slow time being off.
    const USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(WorldContext);
    return SlowTime && SlowTime->IsSlowTimeEnabled();
}
} // namespace

FString NotifyPlayRate::GetNotifyName() const
{
    return TEXT("Play Rate");
}

float NotifyPlayRate::RateAt(float Alpha) const
{
    // Without an end rate of its own the blend returns to normal speed.
    const float End = bSetNotifyEnd ? PlayRateEnd : 1.0f;
    float Rate = 0.0f;
    if (BlendOption == EAlphaBlendOption::Custom)
    {
        float Scale = 1.0f;
        if (Curve && Curve->FloatCurve.GetNumKeys() > 0)
        {
            float First = 0.0f;
            float Last = 0.0f;
            Curve->GetTimeRange(First, Last);
            // Alpha is stretched over the curve's own key range: with keys from 2 to 4, an alpha
            // of 0.25 samples at 2.5.
            Scale = Curve->GetFloatValue(First + (Last - First) * Alpha);
        }
        // Here the curve scales a linear blend: from 0.5 to 1 at alpha 0.5 the blend is 0.75, and
        // a curve value of 2 makes it 1.5.
        Rate = (PlayRateStart + (End - PlayRateStart) * Alpha) * Scale;
    }
    else
    {
        Rate = PlayRateStart +
               FAlphaBlend::AlphaToBlendOption(Alpha, BlendOption, Curve) * (End - PlayRateStart);
    }
    // A curve or blend can reach zero or below; the floor keeps the animation moving forward, so
    // it can still reach its end.
    return FMath::Max(Rate, 0.01f);
}

void NotifyPlayRate::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = CharacterOf(MeshComp);
    if (!Character)
    {
        return;
    }
    if (IsSlowTimeOn(Character))
    {
        Character->SetAnimationPlayRate(1.0f);
        return;
    }
    Character->SetAnimationPlayRate(PlayRateStart);
    if (IsBlending())
    {
        // Keyed by mesh because one notify object serves each mesh that plays the animation.
        Durations.Add(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp), TotalDuration);
        Character->StartNotifyStateTimer(this);
    }
}

void NotifyPlayRate::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    ACharacterBase* Character = CharacterOf(MeshComp);
    if (!Character)
    {
        return;
    }
    // Returning before the timer is ticked means that slow time does not advance the blend.
    if (IsSlowTimeOn(Character))
    {
        Character->SetAnimationPlayRate(1.0f);
        return;
    }
    if (!IsBlending())
    {
        return;
    }
    const float Elapsed = Character->TickNotifyStateTimer(this, FrameDeltaTime);
    const float* Duration = Durations.Find(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    // A missing or zero duration gives alpha 0 and avoids dividing by zero; the clamp covers a
    // last tick that overshoots the end.
    const float Alpha = Duration && *Duration != 0.0f ? FMath::Clamp(Elapsed / *Duration, 0.0f, 1.0f) : 0.0f;
    Character->SetAnimationPlayRate(RateAt(Alpha));
}

void NotifyPlayRate::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // Removed before the owner is checked, so the entry goes even if the character is no longer
    // found.
    Durations.Remove(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    ACharacterBase* Character = CharacterOf(MeshComp);
    if (!Character)
    {
        return;
    }
    Character->SetAnimationPlayRate(bSetNotifyEnd ? PlayRateEnd : 1.0f);
    if (IsBlending())
    {
        Character->ClearNotifyStateTimer(this);
    }
}
