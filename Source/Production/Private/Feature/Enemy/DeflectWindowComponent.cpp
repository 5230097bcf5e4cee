#include "Feature/Enemy/DeflectWindowComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDeflectWindowComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, Close, {}, FUNC_BlueprintCallable);
}

void UDeflectWindowComponent::Open(const FGameplayTagContainer& InAcceptedTags,
                                   const FGameplayTagContainer& InParryTags)
{
    bWindowOpen = true;
    bWindowUsed = false;
    AcceptedTags = InAcceptedTags;
    ParryTags = InParryTags;
}

void UDeflectWindowComponent::Close()
{
    bWindowOpen = false;
    bWindowUsed = false;
    AcceptedTags.Reset();
    ParryTags.Reset();
}
