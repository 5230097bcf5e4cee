// UNotifyUniqueRandomBullet: the montage window of a unique random bullet area. Its begin draws the
// area from the level's shared pool at the owner (attached to it with bAttachToOwner) and hands it
// the window's settings, so the first bullet flies at once; its end returns the area.
//
// Rules a caller must know:
// - The notify is shared by every mesh playing the montage: it keeps one area per mesh, and an end
//   returns only the area its own begin drew, and only while that same use is still out.
// - Without a level pool, or with a class that is no area, the window places nothing (logged).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Projectile/BulletClass.h"
#include "UObject/WeakObjectPtr.h"

class AUniqueRandomBulletArea;
class USkeletalMeshComponent;

class PRODUCTION_API UNotifyUniqueRandomBullet : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyUniqueRandomBullet, UAnimNotifyState)
public:
    UClass* UniqueRandomBulletAreaClass = nullptr;
    bool bAttachToOwner = false;
    ::BulletClass BulletClass;
    float TargetRadius = 500.0f;
    float BulletCooldown = 0.5f;
    bool bUseMaxBulletCount = false;
    int32 MaxBulletCount = 1;
    TArray<ECollisionChannel> ObjectTypes;
    bool bNerfWhenOwnerOneHP = false;
    int32 NerfMaxBulletCount = 1;
    bool bShowDebug = false;

    // The area of the mesh's running window, or null.
    AUniqueRandomBulletArea* GetSpawnedArea(USkeletalMeshComponent* Mesh) const;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    struct FSpawnedArea
    {
        TWeakObjectPtr<AUniqueRandomBulletArea> Area;
        int32 UseCount = 0;
    };
    TMap<TWeakObjectPtr<USkeletalMeshComponent>, FSpawnedArea> SpawnedAreas;
};
