// CutSceneData: one row of a cutscene table: the level sequence it plays and, once started, the
// actor that plays it. A table is played as a queue of its rows.
//
// Rules a caller must know:
// - A row's unique identifier (UCutSceneManager::MakeCutsceneUniqueID) is the table's name, the
//   row's name and the sequence's name joined by "."; a row without a sequence has none.
// - Only LevelSequence comes from content; the other members are run-time state of a queue entry,
//   and a row read from a table starts with their defaults. A copy copies all of them.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataTable.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ULevelSequence;

struct PRODUCTION_API CutSceneData : public FTableRowBase
{
    DECLARE_STRUCT(CutSceneData, FTableRowBase)

    ULevelSequence* LevelSequence = nullptr;
    TWeakObjectPtr<AActor> ActiveLevelSequenceActor;
    // The actor goes when the queue finishes or the entry is dropped (a preloaded one may stay).
    bool bDestroyActorWhenDone = true;
    TWeakObjectPtr<AActor> TransformOriginActor;
    TWeakObjectPtr<AActor> CameraReturnLookAtActor;
    // The identifier once the row was claimed for saving.
    FName CutsceneUniqueID;
    bool bPlayOncePerPlaythrough = false;
};
