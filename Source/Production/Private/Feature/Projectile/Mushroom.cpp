#include "Feature/Projectile/Mushroom.h"

#include "Components/SkeletalMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(MushRoomState, "/Script/Production")
{
    Enum.Value(MushRoomState::Idle, "Idle");
    Enum.Value(MushRoomState::Explode, "Explode");
    Enum.Value(MushRoomState::AfterExplode, "AfterExplode");
    Enum.Value(MushRoomState::Dead, "Dead");
}

IMPLEMENT_CLASS(AMushroom, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, MeshComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CurrentState, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bIsSaved, Edit);
    REFLECT_PROPERTY(Class, UniqueId, Edit);
    REFLECT_FUNCTION(Class, SetState, {"State"}, FUNC_BlueprintCallable);
}

AMushroom::AMushroom()
{
    PrimaryActorTick.bCanEverTick = true;
    MeshComponent = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mushroom"));
    SetRootComponent(MeshComponent);
}

AMushroom* AMushroom::FindNearestLivingMushroom(const AActor* Origin, const TArray<AActor*>& Actors)
{
    if (!Origin)
    {
        return nullptr;
    }
    AMushroom* Nearest = nullptr;
    double NearestDistance = 0.0;
    for (AActor* Actor : Actors)
    {
        AMushroom* Mushroom = Cast<AMushroom>(Actor);
        if (!Mushroom || Mushroom->CurrentState == MushRoomState::Dead)
        {
            continue;
        }
        const double Distance = FVector::Dist(Origin->GetActorLocation(), Mushroom->GetActorLocation());
        if (!Nearest || Distance < NearestDistance)
        {
            Nearest = Mushroom;
            NearestDistance = Distance;
        }
    }
    return Nearest;
}
