/*
 * Registers the mesh settings with reflection, each flagged CPF_Config so that the engine
 * configuration can supply its value on the default object.
 */
#include "RecastNavMesh.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARecastNavMesh, "/Script/NavigationSystem", CLASS_Config | CLASS_DefaultConfig)
{
    REFLECT_PROPERTY(Class, CellSize, CPF_Config);
    REFLECT_PROPERTY(Class, CellHeight, CPF_Config);
    REFLECT_PROPERTY(Class, TileSizeUU, CPF_Config);
    REFLECT_PROPERTY(Class, AgentRadius, CPF_Config);
    REFLECT_PROPERTY(Class, AgentHeight, CPF_Config);
    REFLECT_PROPERTY(Class, AgentMaxStepHeight, CPF_Config);
    REFLECT_PROPERTY(Class, AgentMaxSlope, CPF_Config);
}
