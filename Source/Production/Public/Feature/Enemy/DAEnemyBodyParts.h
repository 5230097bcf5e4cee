// UDAEnemyBodyParts: how an enemy's body parts are cut: the bone hidden for each part, the effects
// of the severed part and of the stump, the cut sound, and the blood parameters raised on the
// mesh's materials.
//
// Rules a caller must know: a part without an entry in Parts cannot be cut.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class UNiagaraSystem;
class USoundBase;

// One effect placed at a socket of the enemy's mesh.
struct PRODUCTION_API BodyPartEffect
{
    DECLARE_STRUCT(BodyPartEffect)
    UNiagaraSystem* System = nullptr;
    FName Socket;
    FVector LocationOffset = FVector::ZeroVector;
    FRotator RotationOffset = FRotator::ZeroRotator;
};

struct PRODUCTION_API BodyPartCutSettings
{
    DECLARE_STRUCT(BodyPartCutSettings)
    // Hidden to sever the part; the bones below it go with it.
    FName HiddenBone;
    // The flying part, spawned in the world.
    BodyPartEffect SeveredPart;
    // Left on the stump, attached to the mesh.
    BodyPartEffect StumpBlood;
    USoundBase* CutSound = nullptr;
};

class PRODUCTION_API UDAEnemyBodyParts : public UDataAsset
{
    DECLARE_CLASS(UDAEnemyBodyParts, UDataAsset)
public:
    UDAEnemyBodyParts();
    explicit UDAEnemyBodyParts(const FObjectInitializer& ObjectInitializer);

    TMap<EBodyPart, BodyPartCutSettings> Parts;
    // Set on the mesh's materials by every cut.
    TMap<FName, float> BloodMaterialParameters;
};
