#pragma once
// The type of value a settings key holds. The numbers are stored in the settings file:
// never renumber them.
namespace engine {

enum class SettingKind { Int = 0, Float = 1, String = 2 };

}  // namespace engine
