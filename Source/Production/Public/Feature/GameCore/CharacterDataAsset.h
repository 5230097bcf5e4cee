// UCharacterDataAsset: the data asset that holds every character, combat and AI table of the
// game. The project configuration names it (UConfigGame::CharacterDataAsset) and
// UConfigGame::GetCharacterDataAsset loads it.
//
// GetDataRow<T> finds a row by table type and row name: each type reads only its own table (some
// types select none), the table is loaded synchronously when needed, and the row structure must be
// T or a child of it. It answers null otherwise, and the caller keeps its own defaults.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Data/DataTable.h"
#include "Feature/GameCore/CharacterDataTypes.h"
#include "UObject/SoftObjectPtr.h"

class UCharacterDataAsset : public UPrimaryDataAsset
{
    DECLARE_CLASS(UCharacterDataAsset, UPrimaryDataAsset)
public:
    // The table that TableType selects, loaded; null for a type without a table or an unset one.
    UDataTable* GetDataTable(EDataTableConfigType TableType) const;

    template <class T>
    T* GetDataRow(EDataTableConfigType TableType, FName RowName, const FString& ContextString) const
    {
        const UDataTable* Table = GetDataTable(TableType);
        return Table ? Table->FindRow<T>(RowName, ContextString, false) : nullptr;
    }

    TSoftObjectPtr<UDataTable> PlayerData;
    TSoftObjectPtr<UDataTable> AIMinionData;
    TSoftObjectPtr<UDataTable> ChiAttackData;
    TSoftObjectPtr<UDataTable> ChiGuardData;
    TSoftObjectPtr<UDataTable> EnemyInteractionData;
    TSoftObjectPtr<UDataTable> SoftLockData;
    TSoftObjectPtr<UDataTable> QuickShotData;
    TSoftObjectPtr<UDataTable> IronGuardData;
    TSoftObjectPtr<UDataTable> FieldNameData;
    TSoftObjectPtr<UDataTable> QiData;
    TSoftObjectPtr<UDataTable> LockTargetData;
    TSoftObjectPtr<UDataTable> ButtonData;
    TSoftObjectPtr<UDataTable> TutorialTextData;
    TSoftObjectPtr<UDataTable> StatusEffectProfileDataTable;
    TSoftObjectPtr<UDataTable> AttackableActorDataTable;
    TSoftObjectPtr<UDataTable> InteractableAttackableActorDataTable;
    TSoftObjectPtr<UDataTable> HitStopConfigDataTable;
    TSoftObjectPtr<UDataTable> CodexInfoDataTable;
    // No table type selects it.
    TSoftObjectPtr<UDataTable> PlayerLevelData;
    TSoftObjectPtr<UDataTable> LevelCompletionData;
    // Seconds of the qi-drain window after a death.
    float QiDrainWindowAfterDeadTime = 1.5f;

private:
    const TSoftObjectPtr<UDataTable>* FindTableReference(EDataTableConfigType TableType) const;
};
