/*
 * Fixes exact hash values for built-in types, for the two combining functions and for byte arrays,
 * so a change to the arithmetic shows up even when the new hashes would serve equally well. Single
 * values and combinations are checked from tables, while array hashes are only compared with one
 * another.
 */
#include "Templates/TypeHash.h"

#include <gtest/gtest.h>

namespace
{
enum class EColour : uint8
{
    Red = 3,
    Blue = 200
};

enum EPlain
{
    Plain_First = 12
};
} // namespace

TEST(TypeHash, BuiltInTypesHashAsTheEngineDoes)
{
    struct FCase
    {
        const char* Name;
        uint32 Actual;
        uint32 Expected;
    };
    // Small integers are widened with their sign, so int8 -1 fills all 32 bits. A 64-bit value
    // gives low half + high half * 23, wrapping at 32 bits: for int64 -1 that is 24 * -1, or
    // 0xFFFFFFE8. Floats hash by bit pattern, except that -0 must match +0 because the two compare
    // equal. The pointer loses its low four bits, so 0x1230 becomes 0x123.
    const FCase Cases[] = {
        {"int32 5", GetTypeHash(int32(5)), 5u},
        {"int32 -1", GetTypeHash(int32(-1)), 0xFFFFFFFFu},
        {"int8 -1", GetTypeHash(int8(-1)), 0xFFFFFFFFu},
        {"uint8 200", GetTypeHash(uint8(200)), 200u},
        {"uint16", GetTypeHash(uint16(65535)), 65535u},
        {"bool", GetTypeHash(true), 1u},
        {"char", GetTypeHash('A'), 65u},
        {"uint64 high and low", GetTypeHash(uint64(0x0000000100000002ull)), 2u + 23u},
        {"int64 -1", GetTypeHash(int64(-1)), 0xFFFFFFE8u},
        {"long long", GetTypeHash(7LL), 7u},
        {"enum class", GetTypeHash(EColour::Blue), 200u},
        {"plain enum", GetTypeHash(Plain_First), 12u},
        {"float 1", GetTypeHash(1.0f), 0x3F800000u},
        {"float -0 as +0", GetTypeHash(-0.0f), GetTypeHash(0.0f)},
        {"double -0 as +0", GetTypeHash(-0.0), GetTypeHash(0.0)},
        {"double 1", GetTypeHash(1.0), 0x3FF00000u * 23u},
        {"pointer", GetTypeHash(reinterpret_cast<int32*>(0x1230)), 0x123u},
        {"null", GetTypeHash(nullptr), 0u},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Actual, Case.Expected) << Case.Name;
    }
}

TEST(TypeHash, HashCombineIsTheJenkinsMix)
{
    struct FCase
    {
        uint32 A;
        uint32 C;
        uint32 Combined;
        uint32 CombinedFast;
    };
    // The second and third rows swap the same inputs and differ in both result columns, so
    // argument order matters to both functions.
    const FCase Cases[] = {
        {0u, 0u, 0xbd49d10du, 0x9e3779b9u},
        {1u, 2u, 0x763e8277u, 0x9e3779fau},
        {2u, 1u, 0x5323368du, 0x9e377a38u},
        {0xdeadbeefu, 0x12345678u, 0x76cdb869u, 0x4d2b4543u},
        {0xffffffffu, 0xffffffffu, 0xbe40531au, 0x21c88688u},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(HashCombine(Case.A, Case.C), Case.Combined) << Case.A << ", " << Case.C;
        EXPECT_EQ(HashCombineFast(Case.A, Case.C), Case.CombinedFast) << Case.A << ", " << Case.C;
    }
    // Evaluated while compiling, so it also requires HashCombine to stay constexpr.
    static_assert(HashCombine(1u, 2u) != HashCombine(2u, 1u), "order matters");
}

TEST(TypeHash, ArrayHashDependsOnEveryByteAndThePreviousHash)
{
    const char Text[] = "sword";
    const char Other[] = "swore";
    // Text and the literal are separate arrays with equal content, so the hash must not depend on
    // the address. Length 5 leaves out the terminator.
    EXPECT_EQ(GetArrayHash(Text, 5), GetArrayHash("sword", 5));
    // The words differ only in their last byte, which a loop ending one byte early would miss.
    EXPECT_NE(GetArrayHash(Text, 5), GetArrayHash(Other, 5));
    EXPECT_NE(GetArrayHash(Text, 5, 1), GetArrayHash(Text, 5, 2));
}
