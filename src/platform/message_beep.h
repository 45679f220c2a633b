// Beeps by message type, with a sink the window layer installs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The beep types the program asks for.
inline constexpr std::uint32_t kBeepHand = 0x10;      // error
inline constexpr std::uint32_t kBeepQuestion = 0x20;  // question
inline constexpr std::uint32_t kBeepAsterisk = 0x40;  // information

// What actually sounds a beep. The window layer installs the toolkit's beep; until
// then a beep is silent.
using BeepSink = std::function<void(std::uint32_t type)>;

// Installs the sink and gives back the one it replaces. An empty sink is silent.
BeepSink SetBeepSink(BeepSink sink);

// Notes the type among the recent beeps and passes it to the sink.
void MessageBeep(std::uint32_t type);

// The types asked for most recently, oldest first; the last kRecentBeepCount are kept.
inline constexpr std::size_t kRecentBeepCount = 16;
std::vector<std::uint32_t> RecentBeeps();
void ClearRecentBeeps();
