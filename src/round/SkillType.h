#pragma once
#include <string>

// The three skills a player can buy during a round. The values index every per-skill table (costs,
// durations, buttons), so the order is fixed; Max is the number of skills, not a skill.
enum class SkillType : int { Speed = 0, Feather = 1, Shield = 2, Max = 3 };

// The enumerator's name ("Speed", "Max"), or the number for a value without one, for log lines.
std::string SkillTypeName(SkillType type);
