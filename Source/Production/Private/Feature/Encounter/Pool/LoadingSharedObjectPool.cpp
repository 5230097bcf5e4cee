#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"

#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ALoadingObjectPool, "/Script/Production") {}

IMPLEMENT_CLASS(ALoadingSharedObjectPool, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PoolSpawnOptions, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SharedObjectPoolComp, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetSharedObjectPoolComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ALoadingSharedObjectPool::ALoadingSharedObjectPool() : ALoadingSharedObjectPool(FObjectInitializer::Get()) {}

ALoadingSharedObjectPool::ALoadingSharedObjectPool(const FObjectInitializer& ObjectInitializer)
    : ALoadingObjectPool(ObjectInitializer)
{
    SharedObjectPoolComp = CreateDefaultSubobject<USharedObjectPool>(TEXT("Shared Object Pool Component"));
}
