#pragma once

namespace kelvara {

// The levels (`current_level`, one above the level the player is shown) from which each kind
// of falling object comes. The spawn rules read them; the tutorial's texts and the help name
// them as the player counts.
namespace spawn_gate {

inline constexpr int rocks = 4;
// The blue, rock-absorbing kind first, alone.
inline constexpr int power_ups = 6;
// The green kind, which stops the shrinking, joins the blue one.
inline constexpr int two_power_up_kinds = 11;
// The red kind, which makes the ball grow, joins them; the tutorial's play phases bring it one
// level earlier than the endless game.
inline constexpr int every_power_up_kind_endless = 21;
inline constexpr int every_power_up_kind_tutorial = 20;
inline constexpr int level_reducers = 16;
inline constexpr int fifty_reducers = 31;
inline constexpr int seventy_reducers = 51;

}  // namespace spawn_gate

}  // namespace kelvara
