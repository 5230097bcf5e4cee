#include "Instance/SMInstanceTickable.h"

#include "Instance/SMInstance.h"

FSMInstanceTickable::FSMInstanceTickable(USMInstance& InInstance)
    : FTickableGameObject(ETickableTickType::Conditional), Instance(InInstance)
{
}

void FSMInstanceTickable::Tick(float DeltaTime)
{
    Instance.Tick(DeltaTime);
}

ETickableTickType FSMInstanceTickable::GetTickableTickType() const
{
    return Instance.IsTickTypeConditional() ? ETickableTickType::Conditional : ETickableTickType::Never;
}

bool FSMInstanceTickable::IsTickable() const
{
    return Instance.IsTickable();
}

bool FSMInstanceTickable::IsTickableWhenPaused() const
{
    return Instance.IsTickableWhenPaused();
}

UWorld* FSMInstanceTickable::GetTickableGameObjectWorld() const
{
    return Instance.GetWorld();
}
