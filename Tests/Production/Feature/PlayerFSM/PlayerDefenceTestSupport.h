// Test support of the guard and dodge suites: a player whose charms and passives are a list the
// test writes, a graph of Idle, Guard, Dodge and LightAttack built in code (entered by named
// notify events, left at the animation's end), and enemies holding guard points that attack it.
#pragma once

#include "ChooserTable.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "PlayerFSMTestSupport.h"

class ACharacterAIBase;
class UAnimMontageInfo;

class ASkilledPlayer : public ARecordingPlayer
{
    DECLARE_CLASS(ASkilledPlayer, ARecordingPlayer)
public:
    // Equipped charms and passives by row name, with their configured value (NaN: none).
    TMap<FName, float> Equipped;
    void Equip(const TCHAR* RowName, float Value = NAN) { Equipped.Add(FName(RowName), Value); }

    bool IsPassiveSkillTagNameActive(FName RowName) const override { return Equipped.Contains(RowName); }
    float GetPassiveSkillFloat(FName RowName, float Default) const override;
};

// Event names of the graph's notify-event transitions.
namespace DefenceGraphEvents
{
inline constexpr const TCHAR* Guard = TEXT("Guard");
inline constexpr const TCHAR* Dodge = TEXT("Dodge");
inline constexpr const TCHAR* Attack = TEXT("Attack");
inline constexpr const TCHAR* Leave = TEXT("Leave");
} // namespace DefenceGraphEvents

class FDefenceGame
{
public:
    FDefenceGame();
    ~FDefenceGame();

    bool IsReady() const { return Game.IsReady(); }
    FPlayerFSMGame& Base() { return Game; }
    FEngineTestFixture& Fixture() { return Game.Fixture(); }

    // Idle -> Guard ("Guard"), Idle/Dodge/LightAttack -> Dodge ("Dodge"), Idle -> LightAttack
    // ("Attack"), Guard/Dodge/LightAttack -> Idle ("Leave" and at the animation's end), Dodge ->
    // LightAttack (the carried repeat attack, or Attack), Guard -> Dodge (the iron-guard
    // transition on Dodge, in the Block sub-state, fully cancelling).
    ASkilledPlayer* SpawnPlayer();
    // An enemy with Guard of 300 guard points, Distance ahead of the player.
    ACharacterAIBase* SpawnEnemy(float Guard = 300.0f, float Distance = 200.0f);
    void Fire(ACharacterBase* Character, const TCHAR* Name) { Game.FireEvent(Character, Name); }
    void Tick(float Seconds);
    // Defend pressed: the player's own handler starts the hold time.
    static void PressDefend(ACharacterPlayerBase* Player);
    // A hit of the attacker, resolved by the player's active state.
    static DamageResult Hit(ACharacterPlayerBase* Player, AActor* Attacker, EAttackType Type,
                            TFunction<void(DamageProperty&)> Edit = nullptr,
                            const FHitResult& Where = FHitResult());
    static FString ActiveName(const ACharacterBase* Character);

    // A montage info of Length seconds, kept until the end of the test.
    UAnimMontageInfo* Info(float Length);
    // An object of the class, marked as garbage at the end of the test.
    template <class T> T* New()
    {
        T* Object = NewObject<T>();
        Garbage.Add(Object);
        return Object;
    }
    // A chooser table whose rows answer Result when Predicate holds for the parameter of type T.
    template <class T> UChooserTable* Table(TArray<TPair<TFunction<bool(const T&)>, UAnimMontageInfo*>> Rows);

private:
    UChooserTable* NewTable();

    FPlayerFSMGame Game;
    TArray<UObject*> Garbage;
    int32 Built = 0;
};

template <class T>
UChooserTable* FDefenceGame::Table(TArray<TPair<TFunction<bool(const T&)>, UAnimMontageInfo*>> Rows)
{
    UChooserTable* Out = NewTable();
    for (TPair<TFunction<bool(const T&)>, UAnimMontageInfo*>& Row : Rows)
    {
        TFunction<bool(const T&)> Predicate = Row.Key;
        Out->AddRow(Row.Value).Predicates.Add(
            [Predicate](const FChooserEvaluationContext& Context)
            {
                const T* Param = Context.GetParam<T>();
                return Param && Predicate(*Param);
            });
    }
    return Out;
}
