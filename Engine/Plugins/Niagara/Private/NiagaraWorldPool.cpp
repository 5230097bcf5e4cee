/*
 * Keeps finished effect components in one list of weak pointers, which Give appends to and Take
 * searches by asset.
 */
#include "NiagaraWorldPool.h"

#include "NiagaraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNiagaraWorldPool, "/Script/Niagara") {}

UNiagaraComponent* UNiagaraWorldPool::Take(UNiagaraSystem* System)
{
    // Walking from the end keeps the indexes still to visit valid after RemoveAt, and finds the
    // latest returned match first. Entries whose component is gone are dropped on the way.
    for (int32 Index = Resting.Num() - 1; Index >= 0; --Index)
    {
        UNiagaraComponent* Component = Resting[Index].Get();
        if (!Component)
        {
            Resting.RemoveAt(Index);
            continue;
        }
        if (Component->GetAsset() == System)
        {
            Resting.RemoveAt(Index);
            return Component;
        }
    }
    return nullptr;
}

void UNiagaraWorldPool::Give(UNiagaraComponent* Component)
{
    // A component given twice must rest once, or two spawns could take the same one.
    for (const TWeakObjectPtr<UNiagaraComponent>& Entry : Resting)
    {
        if (Entry.Get() == Component)
        {
            return;
        }
    }
    Resting.Add(Component);
}

int32 UNiagaraWorldPool::GetNumResting() const
{
    int32 Count = 0;
    for (const TWeakObjectPtr<UNiagaraComponent>& Entry : Resting)
    {
        Count += Entry.Get() ? 1 : 0;
    }
    return Count;
}
