/*
 * Maps skill values to text with a switch; a value with no case, such as 7, comes out as its
 * digits.
 */
#include "round/SkillType.h"

std::string SkillTypeName(SkillType type) {
    switch (type) {
        case SkillType::Speed:
            return "Speed";
        case SkillType::Feather:
            return "Feather";
        case SkillType::Shield:
            return "Shield";
        case SkillType::Max:
            return "Max";
    }
    return std::to_string(static_cast<int>(type));
}
