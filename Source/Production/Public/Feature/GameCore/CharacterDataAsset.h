// UCharacterDataAsset: the data asset that holds every character, combat and AI table of the
// game. The project configuration names it (UConfigGame::CharacterDataAsset) and
// UConfigGame::GetCharacterDataAsset loads it.
//
// Rules a caller must know:
// - Rows are looked up by table kind (EDataTableConfigType). A kind without a table, or whose
//   soft reference is empty, gives no row; the table is loaded synchronously on first use.
// - GetDataRow and GetAllRows answer for the table's row structure or a parent of it; a missing
//   row is reported by the table's row lookup.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Data/DataTable.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "UObject/SoftObjectPtr.h"

class PRODUCTION_API UCharacterDataAsset : public UPrimaryDataAsset
{
    DECLARE_CLASS(UCharacterDataAsset, UPrimaryDataAsset)
public:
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
    TSoftObjectPtr<UDataTable> PlayerLevelData;
    TSoftObjectPtr<UDataTable> LevelCompletionData;
    // Seconds of the qi-drain window after a death.
    float QiDrainWindowAfterDeadTime = 1.5f;

    // The table that row lookups of the kind read (null when the kind has none or it is unset).
    UDataTable* GetRowTable(EDataTableConfigType Type) const;
    // The same table as GetRowTable.
    UDataTable* GetDataTable(EDataTableConfigType Type) const { return GetRowTable(Type); }
    // The table whose rows GetAllRows lists; the enemy base kind lists the minion rows.
    UDataTable* GetAllRowsTable(EDataTableConfigType Type) const;

    template <class T> T* GetDataRow(EDataTableConfigType Type, FName RowName, const FString& Context) const
    {
        const UDataTable* Table = GetRowTable(Type);
        return Table ? Table->FindRow<T>(RowName, Context) : nullptr;
    }

    // Every row of the kind's table, in the table's order; empty when there is none.
    template <class T> TArray<T*> GetAllRows(EDataTableConfigType Type) const
    {
        TArray<T*> Rows;
        if (const UDataTable* Table = GetAllRowsTable(Type))
        {
            Table->GetAllRows<T>(TEXT("UCharacterDataAsset::GetAllRows"), Rows);
        }
        return Rows;
    }

private:
    const TSoftObjectPtr<UDataTable>* FindRowTableReference(EDataTableConfigType Type) const;
};
