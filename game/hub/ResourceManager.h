#pragma once
// The keys of every saved progress value in the preference store.
#include "engine/core/Component.h"

namespace game {

class ResourceManager : public eng::Behaviour {
 public:
  // int: 0 until the first boot has written the first-run values, then 1.
  static constexpr const char* IsGameFirstTimeOpen = "isGameFirstTimeOpen";
  // int: 1 once the intro scene has been played through.
  static constexpr const char* ISPlayIntro_1 = "ISPlayIntro_1";
  // int: school funds; may go negative.
  static constexpr const char* Money = "scoreValue";
  static constexpr const char* Diamond = "diamond";
  static constexpr const char* StudentCount = "StudentCount";
  static constexpr const char* StudentHappiness = "StudentHappiness";
  static constexpr const char* TeacherCount = "TeacherCount";
  static constexpr const char* TeacherHappiness = "TeacherHappiness";
  static constexpr const char* Like = "Like";
  static constexpr const char* DisLike = "DisLike";
  static constexpr const char* MAX_TEACHER = "maxteacher";
  static constexpr const char* MAX_STUDENT = "maxstudent";
  // int: the current day; grows past the end of the day list (the boot maps it back).
  static constexpr const char* Level = "level";
  // string: exactly "ON" or "OFF".
  static constexpr const char* SOUND = "sound";
  static constexpr const char* HAPTIC = "haptic";
  // int: count of unlocked upgrades; string: JSON list of the bought upgrade indices.
  static constexpr const char* MetaAssets = "MetaAssets";
  // string: JSON list of the day scenes in which a request was rejected.
  static constexpr const char* RejectionLevels = "RejectionLevels";
  // int: 0 not chosen, 1 girl, 2 boy.
  static constexpr const char* PrincipalGender = "PrincipalGender";
  static constexpr const char* Hair = "hair";
  static constexpr const char* Cap = "cap";
  static constexpr const char* Outfit = "Outfit";
  static constexpr const char* Skin = "Skin";
  // int: leaderboard place, smaller is better, never below 1.
  static constexpr const char* SchoolRank = "SchoolRank";

  // Shown after the two happiness values; not a key.
  static constexpr const char* PERCENT_SIGN = "%";
};

}  // namespace game
