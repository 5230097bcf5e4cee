#include "Feature/Player/CharacterPlayerBase.h"

#include "Data/DataAsset.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterPlayerBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PlayerCurrencyComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DAPlayerAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DefaultDAPlayerAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetDAPlayerAnimationToDefault, {}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, OnRespawnPlayer, CPF_BlueprintAssignable);
}

ACharacterPlayerBase::ACharacterPlayerBase()
{
    PlayerCurrencyComponent =
        CreateDefaultSubobject<UPlayerCurrencyComponent>(TEXT("PlayerCurrencyComponent"));
}

ACharacterPlayerBase::ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PlayerCurrencyComponent =
        CreateDefaultSubobject<UPlayerCurrencyComponent>(TEXT("PlayerCurrencyComponent"));
}
