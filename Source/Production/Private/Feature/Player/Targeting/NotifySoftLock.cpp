/*
 * Opens a soft-lock window on the owner of the mesh when the notify state begins and closes it
 * when the state ends. For a player, the settings are resolved first, from the notify or from a
 * SoftLock data row, and handed to the player's soft-lock component, which then searches for a
 * target straight away. For an AI character the window only switches its USoftLockAIComponent on
 * and off and sets its speed from the notify's own value. Owners of other kinds are ignored.
 */
#include "Feature/Player/Targeting/NotifySoftLock.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/SoftLockAIComponent.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Targeting/TargetingDataRows.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogNotifySoftLock, Log, All);

IMPLEMENT_CLASS(UNotifySoftLock, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsOverrideSoftLockData, Edit);
    REFLECT_PROPERTY(Class, SoftLockConfigID, Edit);
    REFLECT_PROPERTY(Class, SoftLockRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, bRotateToTargetOnly, Edit);
    REFLECT_PROPERTY(Class, SoftLockRadius, Edit);
    REFLECT_PROPERTY(Class, SoftLockAngle, Edit);
    REFLECT_PROPERTY(Class, bIsFallbackToTargetOutside, Edit);
    REFLECT_PROPERTY(Class, bUseCameraForward, Edit);
    REFLECT_PROPERTY(Class, bIsOldTargetFirstPriority, Edit);
    REFLECT_PROPERTY(Class, bIsBackward, Edit);
    REFLECT_PROPERTY(Class, PriorityCharacterTypes, Edit);
}

// Starts from the notify's own values and lets a data row replace them, so there is a usable
// result even without a config or a row. With bIsOverrideSoftLockData set, the table is not
// consulted at all.
SoftLockWindowSettings UNotifySoftLock::ResolveSettings() const
{
    SoftLockWindowSettings Settings;
    Settings.SoftLockAngle = SoftLockAngle;
    Settings.SoftLockRotateSpeed = SoftLockRotateSpeed;
    Settings.SoftLockRadius = SoftLockRadius;
    Settings.bIsFallbackToTargetOutside = bIsFallbackToTargetOutside;
    Settings.bUseCameraForward = bUseCameraForward;
    Settings.bIsOldTargetFirstPriority = bIsOldTargetFirstPriority;
    Settings.bIsBackward = bIsBackward;
    Settings.bRotateToTargetOnly = bRotateToTargetOnly;
    Settings.PriorityCharacterTypes = PriorityCharacterTypes;
    if (bIsOverrideSoftLockData)
    {
        return Settings;
    }
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    const SoftLockDataTable* Row =
        Config ? Config->GetDataRow<SoftLockDataTable>(EDataTableConfigType::SoftLock, SoftLockConfigID,
                                                       TEXT("UNotifySoftLock"))
               : nullptr;
    // A None id counts as a deliberate lack of a row and stays silent; only an id that was filled
    // in but not found is worth a warning.
    if (!Row && !SoftLockConfigID.IsNone())
    {
        UE_LOG(LogNotifySoftLock, Warning,
               TEXT("%s: no SoftLock row \"%s\"; the notify's own values are used"), *GetName(),
               *SoftLockConfigID.ToString());
    }
    // The row replaces every setting except PriorityCharacterTypes, which is still the notify's
    // own value at this point.
    if (Row)
    {
        Settings.SoftLockRadius = Row->SoftLockRadius;
        Settings.SoftLockAngle = Row->SoftLockAngle;
        Settings.SoftLockRotateSpeed = Row->SoftLockRotateSpeed;
        Settings.bUseCameraForward = Row->bUseCameraForward;
        Settings.bIsFallbackToTargetOutside = Row->bFallbackToTargetOutside;
        Settings.bIsOldTargetFirstPriority = Row->bIsOldTargetFirstPriority;
        Settings.bIsBackward = Row->bIsBackward;
        Settings.bRotateToTargetOnly = Row->bRotateToTargetOnly;
    }
    return Settings;
}

void UNotifySoftLock::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                  float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Owner))
    {
        USoftLockPlayerComponent* SoftLock = Player->SoftLockPlayerComp;
        if (!SoftLock)
        {
            return;
        }
        const SoftLockWindowSettings Settings = ResolveSettings();
        // The window has to be open before the search below, because the search reads its radius,
        // angle and direction rules from the active window.
        SoftLock->BeginSoftLockWindow(Settings);
        // A window that only rotates keeps a living target it already has. Without one it still
        // searches once, or it would have nothing to turn to.
        if (!(Settings.bRotateToTargetOnly && SoftLock->IsCurrentTargetValid()))
        {
            // Radius 0 makes the search use the window's own radius, and the forced flag gets past
            // the rotate-only check in UpdateSoftLockTarget.
            SoftLock->UpdateSoftLockTarget(0.0f, true);
        }
        return;
    }
    if (Cast<ACharacterAIBase>(Owner))
    {
        if (USoftLockAIComponent* SoftLock = Owner->FindComponentByClass<USoftLockAIComponent>())
        {
            SoftLock->EnableSoftLock();
            SoftLock->SetSoftLockSpeed(SoftLockRotateSpeed);
        }
    }
}

void UNotifySoftLock::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Owner))
    {
        if (Player->SoftLockPlayerComp)
        {
            // Pairs with BeginSoftLockWindow, which counts open windows; a begin without this call
            // would leave the component in its window mode.
            Player->SoftLockPlayerComp->EndSoftLockWindow();
        }
        return;
    }
    if (Cast<ACharacterAIBase>(Owner))
    {
        if (USoftLockAIComponent* SoftLock = Owner->FindComponentByClass<USoftLockAIComponent>())
        {
            SoftLock->DisableSoftLock();
        }
    }
}
