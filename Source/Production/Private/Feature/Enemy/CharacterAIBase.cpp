#include "Feature/Enemy/CharacterAIBase.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/HitModel/DamageCalculation.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"
#include "GameFramework/Controller.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterAIBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, EnemyRank, Edit);
    REFLECT_PROPERTY(Class, OnExecuteCommand, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, CanTakeQiDrain, {}, Pure);
    REFLECT_PROPERTY(Class, StateTypesCanPassFallProofWall, Edit);
    REFLECT_PROPERTY(Class, WeaponTypeLeftHanded, Edit);
    REFLECT_PROPERTY(Class, WeaponTypeRightHanded, Edit);
    REFLECT_PROPERTY(Class, CharacterMovementType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentStateType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bCanNeverBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bCanNormallyBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bDirectControl, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DirectControlInput, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LocomotionInputScale, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetCurrentStateType, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterMovementType, {}, Pure);
    REFLECT_FUNCTION(Class, GetEnemyRank, {}, Pure);
    REFLECT_FUNCTION(Class, SetDirectControl, {"bEnabled", "Input"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetLocomotionInputScale, {"Scale"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsGuardUp, {}, Pure);
    REFLECT_PROPERTY(Class, Behavior, Edit);
    REFLECT_PROPERTY(Class, VoiceLines, CPF_Edit);
    REFLECT_PROPERTY(Class, GuardPoint, CPF_BlueprintVisible);
    ACharacterAIBase::RegisterHookReflection(Class);
}

ACharacterAIBase::ACharacterAIBase() : ACharacterAIBase(FObjectInitializer::Get()) {}

ACharacterAIBase::ACharacterAIBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    GuardPoint.MaxValue = 100.0f;
    GuardPoint.Value = 100.0f;
    NotifyCharacter.SetNumZeroed(static_cast<int32>(EAINotifyType::Max));
}

void ACharacterAIBase::SetPoolActive(bool bNewActive)
{
    ApplyPoolActiveState(bNewActive);
    if (bNewActive)
    {
        if (!GetController() && AIControllerClass)
        {
            SpawnDefaultController();
        }
    }
    else if (AController* OldController = GetController())
    {
        DetachFromControllerPendingDestroy();
        OldController->Destroy();
    }
    Super::SetPoolActive(bNewActive);
}

void ACharacterAIBase::SetDirectControl(bool bEnabled, const FVector2D& Input)
{
    bDirectControl = bEnabled;
    DirectControlInput = Input;
}

void ACharacterAIBase::SetLocomotionInputScale(float Scale)
{
    LocomotionInputScale = FMath::Clamp(Scale, 0.0f, 1.0f);
}

bool ACharacterAIBase::IsHoldingShield() const
{
    const auto IsShield = [](EAIWeaponType Type)
    { return Type == EAIWeaponType::Shield || Type == EAIWeaponType::SmallShield; };
    return IsShield(WeaponTypeLeftHanded) || IsShield(WeaponTypeRightHanded);
}

bool ACharacterAIBase::IsGuardUp() const
{
    if (IsHoldingShield() || bCanNeverBlock)
    {
        return false;
    }
    const bool bAutomaticGuardState =
        CurrentStateType == EFSMAIStateType::Idle || CurrentStateType == EFSMAIStateType::Hurt ||
        CurrentStateType == EFSMAIStateType::Block || CurrentStateType == EFSMAIStateType::GuardUp;
    const bool bNoTemporaryDefendFlag = GetTemporaryDefendFlag().DefendFlag == ECharacterDefendFlag::None;
    if (bCanNormallyBlock && bNoTemporaryDefendFlag && bAutomaticGuardState)
    {
        return true;
    }
    return bGuardUpFlag;
}

USoundSubtitleSetAsset* ACharacterAIBase::FindVoiceLine(const FGameplayTag& Tag) const
{
    USoundSubtitleSetAsset* const* Line = VoiceLines.Find(Tag);
    return Line ? *Line : nullptr;
}

void ACharacterAIBase::SetTemporaryGuardDown(float Seconds)
{
    bTemporaryGuardDown = true;
    TemporaryGuardDownRemaining = FMath::Max(Seconds, 0.0f);
}

void ACharacterAIBase::ClearTemporaryGuardDown()
{
    bTemporaryGuardDown = false;
    TemporaryGuardDownRemaining = 0.0f;
}

void ACharacterAIBase::OnDamageCalculate(DamageProperty& OutDamage, AActor* Target,
                                         const FHitResult& HitResult, const DamageCalculation& Calculation)
{
    Super::OnDamageCalculate(OutDamage, Target, HitResult, Calculation);
    switch (Calculation.OverrideGetDeflectedGuardDamageMode)
    {
    case EOverrideGetDeflectedGuardDamageMode::PureDamage:
        OutDamage.OverrideGetDeflectedGuardDamage = Calculation.OverrideGetDeflectedGuardDamage;
        break;
    case EOverrideGetDeflectedGuardDamageMode::Percentage:
        OutDamage.OverrideGetDeflectedGuardDamage =
            GuardPoint.MaxValue * Calculation.OverrideGetDeflectedGuardDamagePercentage;
        break;
    default:
        OutDamage.OverrideGetDeflectedGuardDamage = -1.0f;
        break;
    }
}

bool ACharacterAIBase::CanBypassFallProof() const
{
    if (bCanTakeQiDrain)
    {
        return false;
    }
    const int32 Bit = static_cast<int32>(CurrentStateType);
    return Bit < 32 && (StateTypesCanPassFallProofWall & (1 << Bit)) != 0;
}
