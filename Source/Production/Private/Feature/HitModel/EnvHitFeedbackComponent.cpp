/*
 * Plays a sound and spawns a Niagara effect where a hit lands, chosen by the surface that was hit.
 * PlayFeedback gets the entry from FindFeedback, checks the minimum interval, then works out a
 * location and a facing for both. LastFeedbackTime links the calls, and it moves only when a hit
 * passes both the lookup and the interval.
 */
#include "Feature/HitModel/EnvHitFeedbackComponent.h"

#include "Audio/SoundBase.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnvHitFeedback, Log, All);

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(EnvHitFeedback, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Sound, Edit);
    REFLECT_PROPERTY(Struct, Effect, Edit);
    REFLECT_PROPERTY(Struct, EffectScale, Edit);
}

IMPLEMENT_CLASS(UDAEnvHitFeedback, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Surfaces, Edit);
    REFLECT_PROPERTY(Class, MeshSurfaces, Edit);
}

IMPLEMENT_CLASS(UEnvHitFeedbackComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FeedbackData, Edit);
    REFLECT_PROPERTY(Class, SurfaceTag, Edit);
    REFLECT_PROPERTY(Class, MinInterval, Edit);
}

const EnvHitFeedback* UEnvHitFeedbackComponent::FindFeedback(const FHitResult& HitResult) const
{
    if (!FeedbackData)
    {
        return nullptr;
    }
    // The component's own tag wins; the mesh table is consulted only when that tag is unset, so
    // one component can override what its mesh says.
    FGameplayTag Surface = SurfaceTag;
    if (!Surface.IsValid())
    {
        const UStaticMeshComponent* MeshComponent = Cast<UStaticMeshComponent>(HitResult.GetComponent());
        UStaticMesh* Mesh = MeshComponent ? MeshComponent->GetStaticMesh() : nullptr;
        const FGameplayTag* MeshSurface =
            Mesh ? FeedbackData->MeshSurfaces.Find(TSoftObjectPtr<UStaticMesh>(Mesh)) : nullptr;
        Surface = MeshSurface ? *MeshSurface : FGameplayTag();
    }
    return Surface.IsValid() ? FeedbackData->Surfaces.Find(Surface) : nullptr;
}

bool UEnvHitFeedbackComponent::PlayFeedback(const FHitResult& HitResult)
{
    const UWorld* World = GetWorld();
    // A hit without an entry leaves before the time is stamped, so it does not use up the
    // interval.
    const EnvHitFeedback* Feedback = World ? FindFeedback(HitResult) : nullptr;
    if (!Feedback)
    {
        return false;
    }
    const double Now = World->GetTimeSeconds();
    // With MinInterval 0.2, a hit at 10.1 after one at 10.0 is dropped and does not prolong the
    // wait. This is game time, so slow motion stretches the interval in real time.
    if (Now - LastFeedbackTime < MinInterval)
    {
        return false;
    }
    LastFeedbackTime = Now;

    FVector Location = HitResult.ImpactPoint;
    // A trace that begins inside geometry has no meaningful impact point, so the nearest point on
    // the collision is used. A negative distance means the query failed, and the trace start
    // stays.
    if (HitResult.bStartPenetrating)
    {
        Location = HitResult.TraceStart;
        FVector Closest;
        const UPrimitiveComponent* Component = HitResult.GetComponent();
        if (Component && Component->GetClosestPointOnCollision(HitResult.TraceStart, Closest) >= 0.0f)
        {
            Location = Closest;
        }
    }
    FVector Facing = HitResult.ImpactNormal;
    // Without a normal the effect faces back along the trace. A trace of zero length gives no
    // direction either, hence the second test and the up vector.
    if (Facing.IsNearlyZero())
    {
        Facing = (HitResult.TraceStart - HitResult.TraceEnd).GetSafeNormal();
    }
    if (Facing.IsNearlyZero())
    {
        Facing = FVector::UpVector;
    }
    const FRotator Rotation = Facing.Rotation();

    if (Feedback->Sound)
    {
        UGameplayStatics::PlaySoundAtLocation(this, Feedback->Sound, Location);
    }
    if (UNiagaraSystem* System = Cast<UNiagaraSystem>(Feedback->Effect))
    {
        UNiagaraFunctionLibrary::SpawnSystemAtLocation(this, System, Location, Rotation,
                                                       Feedback->EffectScale);
    }
    else if (Feedback->Effect)
    {
        UE_LOG(LogEnvHitFeedback, Warning, TEXT("%s: the effect %s is not a Niagara system; none spawned"),
               *GetName(), *Feedback->Effect->GetName());
    }
    return true;
}
